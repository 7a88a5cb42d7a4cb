/*
 * Provides the fixture for collection tests, with in-memory doubles for the services the
 * collection talks to. SetUp writes the outfits to a temporary resource folder, starts the save,
 * installs the doubles and initialises the character manager last; TearDown resets the managers
 * and then takes the doubles out. Tests steer the doubles through their public fields and read
 * back what the recording ones gathered. The doubles are members of the fixture, so each test
 * starts with new ones.
 */
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "analytics/facade/Flurry.h"
#include "engine/resources/Resources.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/BoardPromotions.h"
#include "progression/hooks/BoardScreenView.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/LimitedBoardOffer.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/hooks/CatalogueText.h"
#include "progression/rewards/CooldownManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/rewards/RewardRandom.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveTestSupport.h"
#include "support/FileTestSupport.h"
#include "support/RemoteSettingsTestSupport.h"

// Doubles of the services around the collection, each set by the tests that need it.
using FakeSettings = settingstest::RemoteMap;

class FakeEvent : public LiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return character; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return board; }
    // Built from the single character, so the list and GetCharacterValue agree: one entry when it
    // is set, none when it is not.
    std::vector<Characters::CharacterId> GetCharacterList() const override {
        return character ? std::vector{*character} : std::vector<Characters::CharacterId>{};
    }
    OvEventType type = OvEventType::None;
    std::optional<Characters::CharacterId> character;
    std::optional<Info::Boards::BoardId> board;
};

// Holds at most one running event; with none running, every query for an event gives null.
class FakeLiveEvents : public ILiveEvents {
public:
    // Asking for None matches whatever event is running, while another type has to equal the
    // running one. The pointer leads into `running`, so it is valid only until the next Run or a
    // reset of that field.
    const LiveEvents::IActiveEvent* GetActiveEventManager(OvEventType desiredEventType) const override {
        if (!running) return nullptr;
        return desiredEventType == OvEventType::None || desiredEventType == running->type ? &*running : nullptr;
    }
    // An empty optional never equals a board, so no board counts as awarded until huntBoard is
    // set.
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId board) const override { return huntBoard == board; }
    void Run(OvEventType type) {
        // Replaces the whole event, which also clears the character and board of the one before,
        // so set those after calling Run.
        running.emplace();
        running->type = type;
    }
    std::optional<FakeEvent> running;
    std::optional<Info::Boards::BoardId> huntBoard;
};

class FakeRestrictions : public IIncentiveRestrictions {
public:
    bool isRestricted() const override { return ageRestricted; }
    bool isFacebookIncentivesDisallowed() const override { return countryDisallowed; }
    bool ageRestricted = false;
    bool countryDisallowed = false;
};

// The screen controller's requests: the popup calls in order as "Queue:Name",
// "Push:Name", "Close", "Celebration", "LoggedIn" and "Refresh:Name", the
// celebrations pushed, the slide-ins' tiers, and the rewards paid (each reported
// paid, as the controller does) once `pays` is set.
class RecordingScreens : public IScreenRequests {
public:
    void QueuePopup(std::string_view name) override { calls.push_back("Queue:" + std::string(name)); }
    void PushPopup(std::string_view name) override { calls.push_back("Push:" + std::string(name)); }
    void ClosePopup() override { calls.push_back("Close"); }
    // Recorded twice: in `calls` for its order among the other requests, and in `pushed` as a
    // plain count.
    void PushCelebrationPopup() override {
        calls.push_back("Celebration");
        ++pushed;
    }
    // Only answers the question; a push that comes while `blocked` is set is still recorded.
    bool IsCelebrationPopupBlocked() const override { return blocked; }
    void
    PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) override {
        // While `pays` is off the request is dropped: the reward is neither listed nor reported as
        // paid.
        if (!pays) return;
        // Listed before the report, so a payout set off by RewardPaidOut would come after this one
        // in the list.
        paid.push_back(reward->CelebrationRewardOrigin);
        RewardManager::RewardPaidOut(reward);
    }
    void QueueSlideIn(const SlideIn& slideIn) override { slideIns.push_back(slideIn.awardTierType); }
    // Only a successful login leaves an entry; a failed one leaves no trace in `calls`.
    void FacebookLogIn(bool loggedIn) override {
        if (loggedIn) calls.push_back("LoggedIn");
    }
    void RefreshLoadedScreen(std::string_view name) override { calls.push_back("Refresh:" + std::string(name)); }

    std::vector<std::string> calls;
    int pushed = 0;
    bool blocked = false;
    std::vector<AwardTierType> slideIns;
    bool pays = false;
    std::vector<UI::Screens::RewardManagement::CelebrationRewardOrigin> paid;
};

class RecordingAnalytics : public IFlurry {
public:
    // Copies the name into a string, since the view may not outlive the call, and keeps the events
    // in the order they were logged.
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    std::vector<RecordedEvent> events;
};

class FakeTitles : public ICatalogueText {
public:
    // A key without a text gives an empty string, so tests need to fill in only the titles they
    // check.
    std::string Get(std::string_view key) const override {
        // The map compares plain strings, so the view has to be turned into one for the lookup.
        auto found = texts.find(std::string(key));
        return found == texts.end() ? std::string() : found->second;
    }
    std::map<std::string, std::string> texts;
};

// Hands out scripted draws. A range draw takes the next offset: k >= 0 gives
// min + k, k < 0 gives maxExclusive + k; with nothing scripted it gives min. Every
// range asked for is recorded.
class ScriptedRandom : public IRewardRandom {
public:
    // Range and SeparateRange use scripts of their own, so a draw from one never uses up an offset
    // meant for the other.
    int32_t Range(int32_t min, int32_t maxExclusive) override { return Draw(ranges, min, maxExclusive); }
    float value() override {
        // Counted before the script is looked at, so draws that fall back to 0 are included.
        ++valueDraws;
        if (values.empty()) return 0.0f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    int32_t SeparateRange(int32_t min, int32_t maxExclusive) override { return Draw(separate, min, maxExclusive); }

    std::deque<int32_t> ranges;
    std::deque<float> values;
    std::deque<int32_t> separate;
    // Takes the bounds of both Range and SeparateRange draws, mixed in call order.
    std::vector<std::pair<int32_t, int32_t>> rangeCalls;
    int valueDraws = 0;

private:
    int32_t Draw(std::deque<int32_t>& script, int32_t min, int32_t maxExclusive) {
        // Recorded first, so draws over an empty range or without a script are listed too.
        rangeCalls.emplace_back(min, maxExclusive);
        // An empty range leaves the script untouched, so the next offset waits for the next real
        // draw.
        if (maxExclusive <= min || script.empty()) return min;
        const int32_t k = script.front();
        script.pop_front();
        // For min 0 and maxExclusive 5, k = 2 gives 2 and k = -1 gives 4, the last value of the
        // range. The offset is not clamped, so the script has to fit the range.
        return k >= 0 ? min + k : maxExclusive + k;
    }
};

// The outfits of the tests: rivet has two token outfits (priced 4 with the higher
// UI priority listed first, then 2) and a free one; volt a new outfit and a free
// one; a limited character a free outfit.
constexpr const char* kTestOutfits = R"({"outfitSets": [
  {"_serializedCharacter": "rivet", "outfitList": [
    {"title": "RIVET_4", "unlockType": "Tokens", "uiPriority": 2, "price": 4},
    {"title": "RIVET_2", "unlockType": "Tokens", "uiPriority": 1, "price": 2},
    {"title": "RIVET_FREE", "unlockType": "Coins", "uiPriority": 3, "price": 0}]},
  {"_serializedCharacter": "volt", "outfitList": [
    {"title": "VOLT_NEW", "unlockType": "Coins", "uiPriority": 1, "price": 900, "isNewInThisUpdate": true},
    {"title": "VOLT_FREE", "unlockType": "Coins", "uiPriority": 2, "price": 0}]},
  {"_serializedCharacter": "buenosAiresCharacter01", "outfitList": [
    {"title": "BA_FREE", "unlockType": "Coins", "uiPriority": 1, "price": 0, "isNewInThisUpdate": true}]}
]})";

// A fresh save with every neighbour installed and the managers as at start-up.
class CollectionTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // The resource root is shared by the whole process, so it is kept here for TearDown to
        // restore.
        previousRoot = engine::Resources::Root();
        // The file has to be there before the character manager is initialised at the end.
        resources.Write("Info/Outfits.json", outfits);
        engine::Resources::SetRoot(resources.path().string());
        SaveManager::Init();
        RemoteSettings::Install(&settings);
        LiveEvents::Install(&events);
        IncentiveRestrictions::Install(&restrictions);
        Flurry::Install(&analytics);
        CatalogueText::Install(&titles);
        RewardRandom::UseScriptedForTests(&random);
        ScreenRequests::Install(&screens);
        // Comes last, so that the resources, the save and all the doubles are in place for
        // whatever it reads.
        CharacterManager::Init();
    }
    void TearDown() override {
        // The managers are reset while the doubles are still installed, so a service used during a
        // reset is still there.
        AwardsManager::ResetForTests();
        MissionsManager::ResetForTests();
        CooldownManager::ResetForTests();
        RewardManager::ResetForTests();
        Data::Managers::BoardManager::ResetForTests();
        CharacterManager::ResetForTests();
        // These switches are static and would carry over into the next test if one had turned them
        // on.
        Globals::DEBUG_DISPLAY_ALL_CHARS = false;
        Globals::DEBUG_DISPLAY_ALL_BOARDS = false;
        // From here the hooks let go of the doubles, which are destroyed with the fixture; a hook
        // left installed would point to a dead object.
        ScreenRequests::Remove(&screens);
        RewardRandom::UseScriptedForTests(nullptr);
        CatalogueText::Remove(CatalogueText::instance());
        Flurry::Remove(Flurry::instance());
        IncentiveRestrictions::Remove(IncentiveRestrictions::instance());
        LiveEvents::Remove(LiveEvents::instance());
        RemoteSettings::Remove(RemoteSettings::instance());
        engine::Resources::SetRoot(previousRoot);
        SaveTest::TearDown();
    }

    // Sets the manual clock to a local time of the process's zone.
    void SetLocalNow(const DateTime& local) { clock.SetUtcTicks(local.ToUniversalTime().Ticks()); }
    // Takes the ticks as they are, without the zone conversion that SetLocalNow makes.
    void SetUtcNow(const DateTime& utc) { clock.SetUtcTicks(utc.Ticks()); }

    // SetUp writes this to the file, so a fixture that wants other outfits has to change it before
    // calling this SetUp; a change in a test body comes too late.
    std::string outfits = kTestOutfits;
    TempFolder resources;
    std::string previousRoot;
    FakeSettings settings;
    FakeLiveEvents events;
    FakeRestrictions restrictions;
    RecordingAnalytics analytics;
    FakeTitles titles;
    ScriptedRandom random;
    RecordingScreens screens;
};
