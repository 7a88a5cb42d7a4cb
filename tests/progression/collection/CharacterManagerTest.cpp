/*
 * Drives the static CharacterManager through the save facades, the online settings, the clock and
 * the live events that the fixture supplies, then checks both the saved state and the
 * announcements it makes. A test first puts the shared record into a known state, calls the
 * manager, and reads the result back through the manager or InventorySave. Signals are written as
 * text into one list, so a comparison checks their order across signal types as well as their
 * content. Tests that loop over a table reuse one record for the whole table, so what one row
 * leaves behind must be overwritten or cleared before the next. A second group of tests fixes the
 * clock and the window settings to decide which characters can be offered.
 */
#include "engine/CountedAllocations.h"
#include "progression/CollectionFixture.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "progression/collection/CharacterManager.h"
#include "progression/collection/OnlineSettingsDates.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/files/SaveGame.h"

namespace {

using Id = Characters::CharacterId;
using Reward = UI::Screens::RewardManagement::CelebrationReward;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// Adds an event recorder and a few save helpers to the common collection fixture. The tests
// compare the recorder as a whole, so an extra, missing or reordered announcement fails them.
class CharacterManagerTest : public CollectionTest {
protected:
    // The base set-up runs first, so whatever it does happens before the recorder listens and
    // cannot show up in a test's expected events.
    void SetUp() override {
        CollectionTest::SetUp();
        connections.push_back(CharacterManager::characterTokenCollected.Subscribe(
            [this](Id id) { happened.push_back("token " + Name(id)); }));
        // The celebrate flag becomes a suffix, so a quiet unlock reads "character frank" and a
        // celebrated one "character frank celebrated".
        connections.push_back(CharacterManager::characterUnlocked.Subscribe([this](Id id, bool celebrate) {
            happened.push_back("character " + Name(id) + (celebrate ? " celebrated" : ""));
        }));
        connections.push_back(CharacterManager::outfitUnlocked.Subscribe(
            [this](Id id, int32_t index) { happened.push_back("outfit " + Name(id) + " " + std::to_string(index)); }));
    }
    static std::string Name(Id id) { return boost::describe::enum_to_string(id, "?"); }
    // Looks the id up with find instead of the index operator, because indexing a map would insert
    // an empty entry and so change the record under test. No entry reads as an empty list.
    static std::vector<int32_t> UnlockedOutfits(Id id) {
        auto& outfits = InventorySave::unlockedOutfits();
        auto found = outfits.find(id);
        return found == outfits.end() ? std::vector<int32_t>{} : found->second;
    }
    // Queues a token reward in the saved pending list and returns the same shared object, so a
    // test can later hand that very reward to the manager. The Uid is the list size before the
    // push plus one: 1 for the first reward in an empty list, 2 for the next.
    static std::shared_ptr<Reward> PendingTokens(Id id, int32_t amount) {
        auto reward = std::make_shared<Reward>();
        reward->rewardType = RewardType::token;
        reward->characterId = id;
        reward->amount = amount;
        reward->Uid = static_cast<int64_t>(InventorySave::pendingRewards().size()) + 1;
        InventorySave::pendingRewards().push_back(reward);
        return reward;
    }
    // Keeps the order in which the manager lists the characters, which one test compares. Forcing
    // is the default because most callers have just changed settings or ownership, and an unforced
    // call answers from the cached list.
    static std::vector<Id> OnOffer(bool force = true) {
        std::vector<Id> ids;
        for (const auto& [id, model] : CharacterManager::GetAvailableCharacters(force))
            ids.push_back(id);
        return ids;
    }
    static bool Lists(const std::vector<Id>& ids, Id id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

    std::vector<std::string> happened;
    // Declared after the event list, so it is destroyed before it; the subscribed callbacks write
    // to that list.
    std::vector<Connection> connections;
};

// Rivet costs 3 tokens. Its token outfits are then bought in priority order, not index order:
// outfit 2 for 2 tokens, then outfit 1 for 4.
TEST_F(CharacterManagerTest, TokensAreSpentOnTheCharacterThenItsTokenOutfitsByPriority) {
    struct Case {
        std::vector<int32_t> collections;
        bool owned;
        std::vector<int32_t> outfits;
        int32_t left;
        std::vector<std::string> events;
    };
    // With 7 tokens, 3 buy the character and 2 buy outfit 2; the remaining 2 are short of outfit
    // 1's price of 4 and stay collected. With 9, the sum 3 + 2 + 4 leaves nothing. In the row of
    // three collections the first single token buys nothing and is kept, and the second completes
    // the price of outfit 2. A collection of 0 tokens is still announced.
    const std::vector<Case> cases = {
        {{2}, false, {}, 2, {"token rivet"}},
        {{3}, true, {}, 0, {"token rivet", "character rivet celebrated"}},
        {{5}, true, {2}, 0, {"token rivet", "character rivet celebrated", "outfit rivet 2"}},
        {{7}, true, {2}, 2, {"token rivet", "character rivet celebrated", "outfit rivet 2"}},
        {{9}, true, {2, 1}, 0, {"token rivet", "character rivet celebrated", "outfit rivet 2", "outfit rivet 1"}},
        {{3, 1, 1},
         true,
         {2},
         0,
         {"token rivet", "character rivet celebrated", "token rivet", "token rivet", "outfit rivet 2"}},
        {{0}, false, {}, 0, {"token rivet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.collections));
        // Ownership, tokens, outfits and recorded events are all reset here, since a rivet left
        // owned by the previous row would spend its tokens on outfits straight away.
        InventorySave::unlockedCharacters() = {Id::slick};
        InventorySave::collectedCharacterTokens().clear();
        InventorySave::unlockedOutfits().clear();
        happened.clear();
        for (int32_t amount : c.collections)
            CharacterManager::CollectToken(Id::rivet, amount);
        EXPECT_EQ(CharacterManager::IsCharacterOwned(Id::rivet), c.owned);
        EXPECT_EQ(UnlockedOutfits(Id::rivet), c.outfits);
        EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::rivet), c.left);
        EXPECT_EQ(happened, c.events);
    }
}

TEST_F(CharacterManagerTest, UsefulTokensCountThePriceAndTheLockedTokenOutfitsLessThoseCollected) {
    // The character's price of 3 plus the prices of its two locked token outfits, 4 and 2. Slick
    // is already owned and gives 0.
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::rivet), 3 + 4 + 2);
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::dusk), 50);
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::slick), 0);
    CharacterManager::CollectToken(Id::dusk, 1);
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::dusk), 49);
    // Nine tokens buy the character and both outfits, so nothing is left that a further token
    // could pay for.
    CharacterManager::CollectToken(Id::rivet, 9);
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::rivet), 0);
    // Written straight into the record, because everything is already bought. The count is not
    // clamped at zero: 0 still needed less 1 collected gives -1.
    InventorySave::collectedCharacterTokens()[Id::rivet] = 1;
    EXPECT_EQ(CharacterManager::AmountOfUsefulTokens(Id::rivet), -1);
}

// Start-up reads the outfits, and a theme change's clean-up of unused assets keeps
// them: a mystery box in a run counts the useful tokens without reading the file
// (here changed on disk) or taking from the heap.
TEST_F(CharacterManagerTest, UsefulTokensAreCountedFromTheOutfitsReadAtStartUp) {
    // The file on disk now holds no outfits, so a count that read it again would miss the 4 and
    // the 2.
    resources.Write("Info/Outfits.json", R"({"outfitSets": []})");
    engine::Resources::UnloadUnusedAssets();
    const enginetest::AllocationScope scope;
    // The result goes into a local so that only the query itself runs between opening the
    // allocation scope and reading its counter.
    const int32_t useful = CharacterManager::AmountOfUsefulTokens(Id::rivet);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(useful, 3 + 4 + 2);
}

// Pending rewards are set against the useful count of the same character: 9 for rivet and 50 for
// dusk, as nothing has been collected yet.
TEST_F(CharacterManagerTest, ATokenIsUsefulUntilPendingTokenRewardsCoverWhatCanStillBeUsed) {
    EXPECT_TRUE(CharacterManager::IsTokenUseful(Id::rivet, nullptr, false));
    EXPECT_FALSE(CharacterManager::IsTokenUseful(Id::slick, nullptr, false));
    // Dusk's 40 must not be charged to rivet, or rivet would look covered at once. They also stay
    // below dusk's own 50, which keeps dusk useful in the last check.
    PendingTokens(Id::dusk, 40);
    // Five of rivet's nine tokens are now pending, so four more can still be used.
    PendingTokens(Id::rivet, 5);
    EXPECT_TRUE(CharacterManager::IsTokenUseful(Id::rivet, nullptr, true));
    // Brings rivet to 5 + 4 = 9, exactly the useful count. Equality is enough to make another
    // token useless, and the answer is no even when this reward itself is passed in.
    const auto covering = PendingTokens(Id::rivet, 4);
    EXPECT_FALSE(CharacterManager::IsTokenUseful(Id::rivet, covering.get(), false));
    EXPECT_TRUE(CharacterManager::IsTokenUseful(Id::dusk, nullptr, false));
}

TEST_F(CharacterManagerTest, UnlockingAlwaysAnnouncesAndLogsTheLowerCaseTitle) {
    // The title differs from the character's id and has capitals, so the logged value shows both
    // that the title is used and that it is lower-cased.
    titles.texts["CHARACTERS_FRANK"] = "Frank Zappa";
    CharacterManager::UnlockCharacter(Id::frank, false);
    // Unlocking an owned character adds no second entry to the saved list, yet it is announced and
    // logged again.
    CharacterManager::UnlockCharacter(Id::frank, true);
    EXPECT_EQ(InventorySave::unlockedCharacters(), (std::vector<Id>{Id::slick, Id::frank}));
    EXPECT_EQ(happened, (std::vector<std::string>{"character frank", "character frank celebrated"}));
    // An ASSERT, because the next lines index into the list and must not run if it is shorter.
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "Character unlocked");
    EXPECT_EQ(analytics.events[0].parameters.at("Id"), "frank zappa");

    CharacterManager::LockCharacter(Id::frank);
    // King was never unlocked, so locking it must leave the list alone. Neither lock adds an
    // event: the count below stays at the two unlocks.
    CharacterManager::LockCharacter(Id::king);
    EXPECT_FALSE(CharacterManager::IsCharacterOwned(Id::frank));
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Id::slick));
    EXPECT_EQ(happened.size(), 2u);
}

TEST_F(CharacterManagerTest, OutfitsUnlockOnceAndTheSelectionReadsZeroPastTheOutfits) {
    // Outfit 0 counts as unlocked with nothing saved for it, even for a character the player does
    // not own.
    EXPECT_TRUE(CharacterManager::IsOutfitUnlocked(Id::king, 0));
    CharacterManager::UnlockOutfit(Id::rivet, 3);
    // The index is stored once, but the signal fires for both calls, so a listener must cope with
    // repeats.
    CharacterManager::UnlockOutfit(Id::rivet, 3);
    EXPECT_EQ(UnlockedOutfits(Id::rivet), std::vector<int32_t>{3});
    EXPECT_EQ(happened, (std::vector<std::string>{"outfit rivet 3", "outfit rivet 3"}));

    struct Case {
        Id id;
        int32_t selected;
        int32_t reads;
        bool entry;
    };
    // An index past the outfits is saved as given and only reads as 0: rivet keeps its entry for
    // 4. Selecting 0 or a negative index leaves no entry at all. The row order matters, since
    // rivet's 0 follows a saved 4 and so shows that the old entry is removed.
    const Case cases[] = {
        {Id::rivet, 3, 3, true},   {Id::rivet, 4, 0, true}, {Id::rivet, 0, 0, false},
        {Id::rivet, -2, 0, false}, {Id::dusk, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        CharacterManager::SetOutfitSelectionIndex(c.id, c.selected);
        EXPECT_EQ(CharacterManager::GetOutfitIndex(c.id), c.reads);
        EXPECT_EQ(InventorySave::selectedOutfits().contains(c.id), c.entry);
    }
}

// A character that is not new counts as seen without having been marked, so only a new one depends
// on the saved mark.
TEST_F(CharacterManagerTest, OnlyCharactersNewInThisVersionWaitToBeSeen) {
    EXPECT_TRUE(CharacterManager::HasCharacterBeenSeen(Id::frank));
    EXPECT_FALSE(CharacterManager::HasCharacterBeenSeen(Id::buenosAiresCharacter01));
    CharacterManager::MarkCharacterAsSeen(Id::buenosAiresCharacter01);
    EXPECT_TRUE(CharacterManager::HasCharacterBeenSeen(Id::buenosAiresCharacter01));
}

TEST_F(CharacterManagerTest, TheTokenResetRunsOnceForUnlockedTokenCharacters) {
    // The saved flag is what makes the reset run once, so it has to be cleared before the call can
    // do anything.
    UserSave::SetHasResetTokensForUnlockedCharacters(false);
    InventorySave::unlockedCharacters() = {Id::slick, Id::rivet, Id::lucy};
    InventorySave::collectedCharacterTokens()[Id::rivet] = 7;
    InventorySave::collectedCharacterTokens()[Id::lucy] = 5; // not a token character
    InventorySave::collectedCharacterTokens()[Id::dusk] = 4; // not owned
    CharacterManager::CheckResetTokensForUnlockedCharacters();
    EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::rivet), 0);
    EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::lucy), 5);
    EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::dusk), 4);
    EXPECT_TRUE(UserSave::hasResetTokensForUnlockedCharacters());

    // The flag is set by now, so tokens gathered after the first reset survive a second call even
    // though rivet is owned.
    InventorySave::collectedCharacterTokens()[Id::rivet] = 2;
    CharacterManager::CheckResetTokensForUnlockedCharacters();
    EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::rivet), 2);
}

TEST_F(CharacterManagerTest, ADataRefreshRunsTheTokenResetAgainOtherRefreshesDoNot) {
    struct Case {
        RefreshType type;
        int32_t left;
    };
    // The refresh type has to equal Data exactly; Data combined with UI leaves the 6 tokens in
    // place. The test for the Data bit alone would let that middle row through.
    const Case cases[] = {{RefreshType::UI, 6}, {RefreshType::Data | RefreshType::UI, 6}, {RefreshType::Data, 0}};
    for (const Case& c : cases) {
        // Set again for each row, because a reset that has run leaves the flag set and would block
        // the next one.
        UserSave::SetHasResetTokensForUnlockedCharacters(false);
        InventorySave::unlockedCharacters() = {Id::rivet};
        InventorySave::collectedCharacterTokens()[Id::rivet] = 6;
        // The reset is not called directly here: it is reached through the refresh signal.
        AppRefresh::hasRefreshed.Invoke(c.type);
        EXPECT_EQ(CharacterManager::GetCollectedTokens(Id::rivet), c.left) << static_cast<int32_t>(c.type);
    }
}

TEST(OnlineSettingsDatesTest, DatesAreReadDayBeforeMonth) {
    struct Case {
        const char* text;
        bool parses;
        DateTime expected;
    };
    // One-digit days and months, surrounding spaces, a missing time and missing seconds are
    // accepted, and the missing parts read as zero. Year-first order, slashes and dates that do
    // not exist, such as 31 February or a month 13, are refused. "07-05-2020" tells the two
    // readings apart: it is 7 May, not 5 July.
    const Case cases[] = {
        {"23-12-2012 22:00:00", true, DateTime(2012, 12, 23, 22, 0, 0)},
        {"1-2-2020 3:04:05", true, DateTime(2020, 2, 1, 3, 4, 5)},
        {"07-05-2020", true, DateTime(2020, 5, 7)},
        {"07-05-2020 10:30", true, DateTime(2020, 5, 7, 10, 30, 0)},
        {"  16-04-2020 10:00:00 ", true, DateTime(2020, 4, 16, 10, 0, 0)},
        {"2020-04-16 10:00:00", false, {}},
        {"04/16/2020 10:00:00", false, {}},
        {"31-02-2020 10:00:00", false, {}},
        {"16-13-2020", false, {}},
        {"disabled", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        EXPECT_EQ(OnlineSettingsDates::TryParse(c.text, parsed), c.parses) << c.text;
        // The output is compared only after a successful parse; the test fixes nothing about its
        // value after a failed one.
        if (c.parses) {
            EXPECT_EQ(parsed, c.expected) << c.text;
        }
    }
}

constexpr Id kLimited = Id::buenosAiresCharacter01; // built-in window 16 April to 7 May 2020
// The setting names end in the enumerator's own name, so renaming the enumerator would also change
// which settings apply.
const std::string kStart = "character_starttime_buenosAiresCharacter01";
const std::string kExpire = "character_expiretime_buenosAiresCharacter01";

TEST_F(CharacterManagerTest, ALimitedCharacterIsOfferedStrictlyInsideItsWindow) {
    // An empty optional leaves the setting out altogether, which is not the same as a setting with
    // an unreadable value.
    struct Case {
        const char* name;
        std::optional<std::string> start;
        std::optional<std::string> expire;
        DateTime now;
        bool available;
    };
    const std::string start = "16-04-2020 10:00:00";
    const std::string end = "07-05-2020 10:00:00";
    // Both limits are exclusive, so the exact start and end instants give no. The two settings
    // fall back separately. A missing start uses the built-in 16 April, while a disabled or
    // unreadable one removes the start limit. A missing or unreadable end uses the built-in 7 May,
    // while "disabled" closes the window whatever the date. For example, with only an end in 2030,
    // 10 April 2020 is still too early.
    const Case cases[] = {
        {"built-in window", {}, {}, DateTime(2020, 4, 20), true},
        {"built-in start exactly", {}, {}, DateTime(2020, 4, 16), false},
        {"built-in end exactly", {}, {}, DateTime(2020, 5, 7), false},
        {"online, a second after the start", start, end, DateTime(2020, 4, 16, 10, 0, 1), true},
        {"online start exactly", start, end, DateTime(2020, 4, 16, 10, 0, 0), false},
        {"online end exactly", start, end, DateTime(2020, 5, 7, 10, 0, 0), false},
        {"online, a second before the end", start, end, DateTime(2020, 5, 7, 9, 59, 59), true},
        {"online, before the start", start, end, DateTime(2020, 4, 1), false},
        {"disabled", start, "disabled", DateTime(2020, 4, 20), false},
        {"start disabled: no start limit", "disabled", "01-01-2022 00:00:00", DateTime(2019, 6, 1), true},
        {"unreadable start: no start limit", "soon", "01-01-2022 00:00:00", DateTime(2019, 6, 1), true},
        {"unreadable end: the built-in end", {}, "never", DateTime(2020, 5, 1), true},
        {"unreadable end, after the built-in end", {}, "never", DateTime(2021, 1, 1), false},
        {"only an end: the built-in start", {}, "01-01-2030 00:00:00", DateTime(2020, 4, 10), false},
        {"only a start: the built-in end", "01-01-2021 00:00:00", {}, DateTime(2021, 6, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a row that sets no start or end would inherit the one from the row before.
        settings.values.clear();
        if (c.start) settings.values[kStart] = *c.start;
        if (c.expire) settings.values[kExpire] = *c.expire;
        SetLocalNow(c.now);
        EXPECT_EQ(CharacterManager::IsCharacterAvailable(kLimited), c.available);
    }
}

TEST_F(CharacterManagerTest, LiveEventsLendLimitedCharactersUnlessDisabled) {
    // Years after the built-in window, so any yes in the table must come from the running event.
    SetLocalNow(DateTime(2024, 3, 1));
    struct Case {
        OvEventType type;
        Id featured;
        bool disabled;
        bool available;
    };
    // An event lends a character only if it is of a lending type and features that same character:
    // a jackpot event featuring it, or a character event featuring tony, does not help. The
    // "disabled" end setting wins over an event that would otherwise lend it.
    const Case cases[] = {
        {OvEventType::ExpiredLimitedCharacter, kLimited, false, true},
        {OvEventType::CharacterDay, kLimited, false, true},
        {OvEventType::BiggerJackpot, kLimited, false, false},
        {OvEventType::ExpiredLimitedCharacter, Id::tony, false, false},
        {OvEventType::ExpiredLimitedCharacter, kLimited, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // The event has to be started before its character is set, because the next line writes
        // into the running event.
        events.Run(c.type);
        events.running->character = c.featured;
        settings.values.clear();
        if (c.disabled) settings.values[kExpire] = "disabled";
        EXPECT_EQ(CharacterManager::IsCharacterAvailable(kLimited), c.available);
    }
    events.running.reset();
    EXPECT_FALSE(CharacterManager::IsCharacterAvailable(kLimited));
}

TEST_F(CharacterManagerTest, CharactersWithoutATimeLimitOrUnderTheTesterSwitchAreAlwaysOffered) {
    SetLocalNow(DateTime(2024, 3, 1));
    // Lucy has no time limit, so even the value that closes a limited character's window has no
    // effect on her.
    settings.values["character_expiretime_lucy"] = "disabled";
    EXPECT_TRUE(CharacterManager::IsCharacterAvailable(Id::lucy));
    // Checked before the switch is turned on, to show that the switch alone changes the answer for
    // tony.
    EXPECT_FALSE(CharacterManager::IsCharacterAvailable(Id::tony));
    Globals::DEBUG_DISPLAY_ALL_CHARS = true;
    EXPECT_TRUE(CharacterManager::IsCharacterAvailable(Id::tony));
}

TEST_F(CharacterManagerTest, TheTimeLeftRunsToTheEndOfTheWindow) {
    SetLocalNow(DateTime(2020, 5, 1, 10, 0, 0));
    struct Case {
        Id id;
        std::optional<std::string> expire;
        TimeSpan left;
    };
    const DateTime now(2020, 5, 1, 10, 0, 0);
    // An end already past gives a negative span: 30 April 10:00 is one day before now. "disabled"
    // gives exactly zero, not a large negative span, and an unreadable end falls back to the
    // built-in 7 May. A character without a limit runs to the largest date, so its span is huge
    // but still finite.
    const Case cases[] = {
        {kLimited, {}, DateTime(2020, 5, 7) - now},
        {kLimited, "01-05-2020 12:00:00", TimeSpan::FromHours(2)},
        {kLimited, "30-04-2020 10:00:00", TimeSpan::FromDays(-1)},
        {kLimited, "disabled", TimeSpan::Zero()},
        {kLimited, "garbage", DateTime(2020, 5, 7) - now},
        {Id::lucy, {}, DateTime::MaxValue() - now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expire.value_or("<none>"));
        settings.values.clear();
        if (c.expire)
            settings.values[std::string(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE) + Name(c.id)] = *c.expire;
        EXPECT_EQ(CharacterManager::CharacterExpirationTimespan(c.id), c.left);
    }
    // The date for a disabled character is the smallest one, although the span above is zero;
    // callers cannot get one from the other by subtracting now.
    settings.values[kExpire] = "disabled";
    EXPECT_EQ(CharacterManager::CharacterExpirationDate(kLimited), DateTime::MinValue());
    EXPECT_EQ(CharacterManager::DefaultExpirationDateForCharacter(Id::lucy), DateTime::MaxValue());
}

TEST_F(CharacterManagerTest, TheListOnOfferLeavesOutWhatThePlayerCannotGetYet) {
    // The clock decides which limited characters have an open window, so the expected size of 18
    // holds only together with this date.
    SetLocalNow(DateTime(2024, 3, 1));
    std::vector<Id> ids = OnOffer();
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(std::vector<Id>(ids.begin(), ids.begin() + 5),
              (std::vector<Id>{Id::vidoza, Id::volt, Id::dusk, Id::rivet, Id::slick}));
    EXPECT_EQ(ids.back(), Id::baron);
    EXPECT_TRUE(Lists(ids, Id::facebookRewardCharacter01));

    struct Case {
        bool age;
        bool country;
        bool owned;
        bool listed;
    };
    // Either restriction alone hides the Facebook reward character, and owning it overrides both.
    // The last row shows that it is listed, unowned, once neither applies.
    const Case cases[] = {{true, false, false, false},
                          {false, true, false, false},
                          {true, true, true, true},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        restrictions.ageRestricted = c.age;
        restrictions.countryDisallowed = c.country;
        // Drops ownership from the previous row, which would otherwise keep the character listed
        // despite a restriction.
        InventorySave::unlockedCharacters() = {Id::slick};
        if (c.owned) InventorySave::unlockedCharacters().push_back(Id::facebookRewardCharacter01);
        EXPECT_EQ(Lists(OnOffer(), Id::facebookRewardCharacter01), c.listed) << c.age << c.country << c.owned;
    }

    // Hidden until owned, even inside its window; a limited character with an open window is listed.
    settings.values["character_starttime_duskChristmas"] = "01-01-2024 00:00:00";
    settings.values["character_expiretime_duskChristmas"] = "01-01-2025 00:00:00";
    settings.values["character_starttime_tony"] = "01-01-2024 00:00:00";
    settings.values["character_expiretime_tony"] = "01-01-2025 00:00:00";
    ids = OnOffer();
    EXPECT_FALSE(Lists(ids, Id::duskChristmas));
    EXPECT_TRUE(Lists(ids, Id::tony));
    InventorySave::unlockedCharacters().push_back(Id::duskChristmas);
    EXPECT_TRUE(Lists(OnOffer(), Id::duskChristmas));

    // An owned limited character stays listed after its window closed.
    settings.values.clear();
    InventorySave::unlockedCharacters().push_back(Id::tony);
    EXPECT_TRUE(Lists(OnOffer(), Id::tony));
}

// The open window for tony is not noticed until a forced call rebuilds the list, which then grows
// by exactly one. Code that changes settings or ownership must force a rebuild to see the effect.
TEST_F(CharacterManagerTest, TheCachedListChangesOnlyWhenForced) {
    SetLocalNow(DateTime(2024, 3, 1));
    const size_t before = OnOffer().size();
    settings.values["character_starttime_tony"] = "01-01-2024 00:00:00";
    settings.values["character_expiretime_tony"] = "01-01-2025 00:00:00";
    EXPECT_EQ(OnOffer(false).size(), before);
    EXPECT_EQ(OnOffer(true).size(), before + 1);
}

} // namespace

// A mystery box in a run and the menus' badges ask about characters, outfits and
// tokens between two saves: an answer reads the saved record and leaves it unchanged,
// so the next save has no record to encode and compare again.
TEST_F(CharacterManagerTest, QueriesLeaveTheSavedRecordUnchanged) {
    // Fills the record first, so that some queries find a real entry. Others ask about something
    // not saved, such as dusk's ownership, where a lookup that inserts a default would alter the
    // record.
    CharacterManager::UnlockCharacter(Id::rivet, false);
    CharacterManager::UnlockOutfit(Id::rivet, 2);
    CharacterManager::SetOutfitSelectionIndex(Id::rivet, 2);
    CharacterManager::CollectToken(Id::dusk, 1);
    PendingTokens(Id::dusk, 1);
    // The lambdas capture nothing, so they convert to plain function pointers; their results are
    // widened to one integer type to share a table.
    struct Query {
        const char* name;
        int64_t (*ask)();
    };
    const Query queries[] = {
        {"IsCharacterOwned", [] { return int64_t{CharacterManager::IsCharacterOwned(Id::rivet)}; }},
        {"IsCharacterOwned of one not owned", [] { return int64_t{CharacterManager::IsCharacterOwned(Id::dusk)}; }},
        {"IsOutfitUnlocked", [] { return int64_t{CharacterManager::IsOutfitUnlocked(Id::rivet, 2)}; }},
        {"GetCollectedTokens", [] { return int64_t{CharacterManager::GetCollectedTokens(Id::dusk)}; }},
        {"AmountOfUsefulTokens", [] { return int64_t{CharacterManager::AmountOfUsefulTokens(Id::rivet)}; }},
        {"IsTokenUseful", [] { return int64_t{CharacterManager::IsTokenUseful(Id::dusk, nullptr, false)}; }},
        {"GetOutfitIndex", [] { return int64_t{CharacterManager::GetOutfitIndex(Id::rivet)}; }},
        {"HasCharacterBeenSeen",
         [] { return int64_t{CharacterManager::HasCharacterBeenSeen(Id::buenosAiresCharacter01)}; }},
        {"GetAvailableCharacters",
         [] { return static_cast<int64_t>(CharacterManager::GetAvailableCharacters(true).size()); }},
    };
    for (const Query& query : queries) {
        // Saving before each query clears the changed state, so a change found afterwards belongs
        // to that query alone. The ASSERT confirms the clean start, without which the later check
        // would prove nothing.
        SaveManager::Save();
        ASSERT_FALSE(SaveManager::activeSaveGame()->cloudFile().changed()) << "the save took the changes";
        // The answer is dropped on purpose: only the effect on the saved record is checked.
        query.ask();
        EXPECT_FALSE(SaveManager::activeSaveGame()->cloudFile().changed()) << query.name;
    }
}
