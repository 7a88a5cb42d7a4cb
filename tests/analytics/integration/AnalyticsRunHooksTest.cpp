/*
 * Raises the game's signals for runs, deaths, screens and missions and checks the events that the
 * integration posts in answer. The fixture launches a sampled player before it subscribes, so the
 * launch's own events stay out of the list, and it reduces each event to a name and one number.
 * Most checks drain that list, so a comparison covers only the steps since the last drain. Time
 * has two sources: the fake tick count for absences and the stepped frames for a run's frame
 * figures.
 */
#include "analytics/integration/AnalyticsIntegration.h"

#include "engine/native/SystemInfo.h"
#include "game/run/Game.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "progression/collection/BoardManager.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/HoverboardThemes.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "support/OnlineSettingsCache.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;
using VARNOK::Orvane::Game;

// The number depends on the event: a game id, the automatic-continue flag, a mission's source id
// or an added item's instance id. Events with none of these keep 0.
struct Posted {
    std::string name;
    int64_t detail = 0;
    // Lets gtest compare whole vectors of records in one check.
    bool operator==(const Posted&) const = default;
};
// gtest finds this overload by argument-dependent lookup and uses it to show both lists when a
// comparison fails.
void PrintTo(const Posted& p, std::ostream* os) {
    *os << p.name << "(" << p.detail << ")";
}

// A sampled player in the menu, with the run's events raised as the game raises them.
class AnalyticsRunHooksTest : public PlatformTest {
protected:
    // The settings, the key and the sampled state are saved before the integration is created, and
    // the frame after that starts it. Tests therefore begin with an active integration and an
    // empty list.
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        BuildConfiguration config;
        config.settingsFileSecret = settingscache::kFileSecret;
        BuildConfiguration::Replace(config);
        AnalyticsManager::ResetClockForTests();
        engine::SystemInfo::SetTickCountSource([this] { return ticks; });
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", "0.1"}},
                             settingscache::kFileSecret);
        Info::OnlineSettings::ResetForTests();
        AnalyticsSave::SetAnalyticsSamplingKey(0.01f);
        VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(SampleState::SampleKeyIncluded);
        VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(
            Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion);
        integration = AnalyticsIntegration::Instance();
        Frame();
        posted = AnalyticsIntegration::OnEventPosted.Subscribe([this](const IOrvaneBaseEvent& event) {
            // Casts that don't match give null and leave the number as it is, so an event type not
            // named here needs no branch.
            Posted p{std::string(dynamic_cast<const AnalyticsEvent&>(event).EventName())};
            if (const auto* started = dynamic_cast<const GameStartedEvent*>(&event)) p.detail = started->GameID;
            if (const auto* died = dynamic_cast<const PlayerDiedEvent*>(&event)) p.detail = died->GameID;
            if (const auto* summary = dynamic_cast<const RunSummaryEvent*>(&event)) p.detail = summary->GameID;
            // A flag stored as a number: 1 for an automatic continue, 0 for another one.
            if (const auto* continued = dynamic_cast<const GameContinuedEvent*>(&event))
                p.detail = continued->AutoRevive;
            if (const auto* mission = dynamic_cast<const MissionCompletedEvent*>(&event)) p.detail = mission->SourceId;
            if (const auto* added = dynamic_cast<const OrvaneItemAddedEvent*>(&event)) p.detail = added->InstanceId;
            events.push_back(p);
        });
    }
    // The engine stops before the strings, settings and configuration that it ran on are reset.
    // One test calls this and SetUp by hand for each of its rows, so the pair has to be
    // repeatable.
    void TearDown() override {
        engine::Engine::Shutdown();
        posted.Disconnect();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        engine::SystemInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // A fresh game raises both signals, the run start with each flag false. A revive raises only
    // the run start, with other flags.
    void StartGame() {
        Game::OnGameStarted.Invoke();
        Game::OnRunStarted.Invoke(false, false, false, false);
    }
    // Hands the list over and leaves an empty one behind, so the next call returns only what was
    // posted in between.
    std::vector<Posted> Take() { return std::exchange(events, {}); }

    uint32_t ticks = 3'600'000;
    AnalyticsIntegration* integration = nullptr;
    std::vector<Posted> events;
    Connection posted;
};

// The summary goes out with the death, so the game's end that follows must not add another. The
// first game of the session flushes and brings the counter back to 0; the second has id 1 and only
// raises the counter to 1.
TEST_F(AnalyticsRunHooksTest, ADeathPostsTheDeathAndOneSummaryAndGameIdsCountWithinTheSession) {
    ASSERT_TRUE(integration->IsActive());
    StartGame();
    Game::OnPlayerDied.Invoke(false);
    Game::OnGameEnded.Invoke();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"game_started", 0}, {"player_died", 0}, {"run_summary", 0}}));
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush(), 0) << "the session's first game flushes";

    StartGame();
    Game::OnPlayerDied.Invoke(false);
    Game::OnGameEnded.Invoke();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"game_started", 1}, {"player_died", 1}, {"run_summary", 1}}));
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush(), 1) << "the second game is only counted";

    // Half an hour away starts a new session: its games count from 0 again.
    integration->OnApplicationFocus(false);
    ticks += 1'800'001;
    integration->OnApplicationFocus(true);
    // Drops what the return itself posted, so the next comparison sees just the game start.
    Take();
    StartGame();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"game_started", 0}}));
}

// A death signalled with true lets the run go on: death and summary are posted, then a continue
// marked 1. The revive posts a continue marked 0 and no game_started, so the game id stays 0
// throughout. The final death gets a summary of its own.
TEST_F(AnalyticsRunHooksTest, AHoverboardCrashGoesOnAsAnAutomaticContinueAndARevivePostsAContinue) {
    StartGame();
    Game::OnPlayerDied.Invoke(true);
    EXPECT_EQ(Take(), (std::vector<Posted>{
                          {"game_started", 0}, {"player_died", 0}, {"run_summary", 0}, {"game_continued", 1}}));
    Game::OnRunStarted.Invoke(true, true, true, false);
    EXPECT_EQ(Take(), (std::vector<Posted>{{"game_continued", 0}}));
    Game::OnPlayerDied.Invoke(false);
    Game::OnGameEnded.Invoke();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"player_died", 0}, {"run_summary", 0}}));
}

// Without a death the summary waits for the game's end. A second end signal finds no run in
// progress and posts nothing.
TEST_F(AnalyticsRunHooksTest, QuittingFromThePauseScreenPostsTheSummaryAtTheGamesEnd) {
    StartGame();
    Take();
    Game::OnGameEnded.Invoke();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"run_summary", 0}}));
    Game::OnGameEnded.Invoke();
    EXPECT_TRUE(Take().empty()) << "one summary per run";
    EXPECT_FALSE(integration->IsRunInProgress());
}

// A missing value means that the event carries no such field, which differs from an empty text.
struct AbilityCase {
    const char* name;
    bool firstActive;
    bool secondActive;
    std::optional<std::string> types;
    std::optional<std::string> descriptions;
};

// The list order puts the first theme's ability ahead of the second's. With both active the types
// read Teleport, then Jumper, and the descriptions follow the same order, so the entries of the
// two texts match up by position.
TEST_F(AnalyticsRunHooksTest, AGameStartNamesTheBoardsActiveAbilitiesInTheirListOrder) {
    using BoardId = Info::Boards::BoardId;
    const AbilityCase cases[] = {
        {"none active", false, false, std::nullopt, std::nullopt},
        {"the second", false, true, "Jumper", "Super jump"},
        {"both", true, true, "Teleport,Jumper", "Zap sideways,Super jump"},
    };
    // The descriptions and the board title are localized, so a small English locale is written
    // before the strings are loaded.
    resources.Write("Tessal/LocalizationManager/LocaleData.json",
                    R"({"_locales": [{"nativeName": "English", "isEnabled": true, "language": "en", "region": "",)"
                    R"( "extraRegions": []}]})");
    resources.Write("Tessal/LocalizationManager/text/en_locale.json",
                    R"({"HOVERBOARDS_SUPERHERO": "Superhero",)"
                    R"( "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION": "Zap sideways",)"
                    R"( "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION": "Super jump"})");
    // Both keep what they have loaded, so they are reset before Init reads the files just written.
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    PlayerSave::SetCurrentBoardId(BoardId::theoriginal);
    PlayerSave::SetCurrentOutfitIndex(0);
    for (const auto theme :
         {HoverboardThemes::ThemeIdentifier::heroboardTheme01, HoverboardThemes::ThemeIdentifier::heroboardTheme02})
        Data::Managers::BoardManager::SetThemeAcquired(BoardId::theoriginal, theme);
    // Keeps copies of the whole events, since the fixture's record has room for one number and not
    // for the ability texts.
    std::vector<GameStartedEvent> started;
    Connection startedEvents = AnalyticsIntegration::OnEventPosted.Subscribe([&started](const IOrvaneBaseEvent& e) {
        if (const auto* game = dynamic_cast<const GameStartedEvent*>(&e)) started.push_back(*game);
    });
    for (const AbilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Managers::BoardManager::SetThemeActive(
            BoardId::theoriginal, HoverboardThemes::ThemeIdentifier::heroboardTheme01, c.firstActive);
        Data::Managers::BoardManager::SetThemeActive(
            BoardId::theoriginal, HoverboardThemes::ThemeIdentifier::heroboardTheme02, c.secondActive);
        started.clear();
        StartGame();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].BoardAbilityTypesAdded, c.types);
        EXPECT_EQ(started[0].BoardAbilityDescriptionsAdded, c.descriptions);
        EXPECT_EQ(started[0].Board, "Superhero");
        EXPECT_EQ(started[0].CharacterOutfit, std::nullopt) << "the default outfit has no title";
    }
}

// The screens in the order shown and the comma-joined trail expected from them.
struct MenusCase {
    std::vector<std::string> screens;
    std::string menusBefore;
};

// The trail keeps the last three screens, so A to E gives C,D,E. A purchase popup at the end is
// dropped before the cut: with StorePopup as the fourth screen, the three before it all remain. A
// screen shown twice in a row counts once. A popup that stands alone is kept, as the last row
// shows.
TEST_F(AnalyticsRunHooksTest, TheMenusBeforeAPurchaseAreTheLastThreeWithoutThePurchasesOwnPopup) {
    const MenusCase cases[] = {
        {{}, ""},
        {{"FrontScreen"}, "FrontScreen"},
        {{"FrontScreen", "StoreScreen", "NotEnoughCurrencyPopup", "StorePopup"},
         "FrontScreen,StoreScreen,NotEnoughCurrencyPopup"},
        {{"FrontScreen", "CharacterScreen", "CelebrationPopup"}, "FrontScreen,CharacterScreen"},
        {{"FrontScreen", "StoreScreen", "StoreScreen", "CharacterScreen"}, "FrontScreen,StoreScreen,CharacterScreen"},
        {{"A", "B", "C", "D", "E"}, "C,D,E"},
        {{"CelebrationPopup"}, "CelebrationPopup"},
    };
    for (const MenusCase& c : cases) {
        // The trail builds up from screen to screen, so each row needs a new integration; SetUp
        // also renews the pointer used below.
        TearDown();
        SetUp();
        std::string trace;
        for (const std::string& screen : c.screens) {
            UIScreenController::OnChangedScreen.Invoke(screen);
            trace += screen + " ";
        }
        EXPECT_EQ(integration->GetMenusBeforeString(true), c.menusBefore) << trace;
    }
}

TEST_F(AnalyticsRunHooksTest, TheDeathAndSummaryCarryTheRunsFrameRateAndLongestFrame) {
    // The figures start at -1, so an event that isn't posted fails the checks.
    int32_t maxFrameTime = -1;
    int32_t framerate = -1;
    Connection figures = AnalyticsIntegration::OnEventPosted.Subscribe([&](const IOrvaneBaseEvent& e) {
        if (const auto* died = dynamic_cast<const PlayerDiedEvent*>(&e)) maxFrameTime = died->MaxFrameTime2s;
        if (const auto* summary = dynamic_cast<const RunSummaryEvent*>(&e)) framerate = summary->Framerate;
    });
    StartGame();
    // The long frame stands between two even stretches of one second each, so the maximum has to
    // be kept from the middle of the run and not taken from its last frame.
    Frames(40, 0.025);
    Frames(1, 0.1);
    Frames(40, 0.025);
    Game::OnPlayerDied.Invoke(false);
    EXPECT_EQ(maxFrameTime, 100) << "the 100 ms frame, in milliseconds";
    EXPECT_NEAR(framerate, 37, 1) << "81 frames in 2.1 s";
}

TEST_F(AnalyticsRunHooksTest, ADeathBeforeAnyTrackedTimeReportsNoFrameRate) {
    // Dividing 0 by 0 in floating point gives NaN, and converting that to an integer is undefined
    // in C++, so this case needs a plain 0. Starting from -1 shows that a summary really arrived
    // with that value.
    int32_t framerate = -1;
    Connection figures = AnalyticsIntegration::OnEventPosted.Subscribe([&](const IOrvaneBaseEvent& e) {
        if (const auto* summary = dynamic_cast<const RunSummaryEvent*>(&e)) framerate = summary->Framerate;
    });
    // No frame between the start and the death: the tracker's rate is 0 frames over 0 s.
    StartGame();
    Game::OnPlayerDied.Invoke(false);
    EXPECT_EQ(framerate, 0);
}

// The flag posts a purchase within this row; one from an earlier row still counts until a flush.
struct FrontScreenCase {
    const char* name;
    bool purchaseBefore;
    const char* screen;
    bool flushes;
};

// A purchase is remembered across other screens: the second row buys and shows the store without a
// flush, and the third flushes at the front screen. That flush uses the purchase up, so the fourth
// row leaves the counter alone.
TEST_F(AnalyticsRunHooksTest, TheFrontScreenFlushesOnlyAfterAPurchaseSinceTheLastFlush) {
    // In order: each case starts from where the one before left off.
    const FrontScreenCase cases[] = {
        {"no purchase", false, "FrontScreen", false},
        {"a purchase, another screen", true, "StoreScreen", false},
        {"then the front screen", false, "FrontScreen", true},
        {"the front screen again", false, "FrontScreen", false},
        {"a purchase, straight to the front", true, "FrontScreen", true},
    };
    for (const FrontScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Not zero, so that a flush shows as 0 and its absence as the same 5.
        VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush(5);
        if (c.purchaseBefore)
            integration->PostEvent(OrvaneIngameCurrencyPurchaseEvent(
                "hoverboard", InAppItemModel::ItemType::Hoverboards, 77, "StoreScreen", std::nullopt,
                Integration::InGameCurrencyType::Coins, -300, 281));
        UIScreenController::OnChangedScreen.Invoke(c.screen);
        EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush(), c.flushes ? 0 : 5);
    }
}

// A skip signalled with true posts an added item, and the later completion of the mission with the
// same index, here 1, carries that item's id as its source. Missions 0 and 2 had no such skip and
// carry -1. The skip signalled with false posts nothing, so five signals give four events.
TEST_F(AnalyticsRunHooksTest, AMissionCompletedAfterAVideoSkipCarriesTheSkipsId) {
    MissionsManager::onMissionComplete.Invoke("done", 0);
    MissionsManager::Instance().OnMissionSkipped.Invoke(false, 1);
    MissionsManager::Instance().OnMissionSkipped.Invoke(true, 1);
    MissionsManager::onMissionComplete.Invoke("done", 1);
    MissionsManager::onMissionComplete.Invoke("done", 2);
    const std::vector<Posted> got = Take();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Posted{"mission_completed", -1}));
    EXPECT_EQ(got[1].name, "item_added") << "a skip with keys is its purchase, not a gain";
    // The id isn't known beforehand, so it is only checked to be a real one here and then matched
    // with the completion's below.
    EXPECT_NE(got[1].detail, -1);
    EXPECT_EQ(got[2], (Posted{"mission_completed", got[1].detail}));
    EXPECT_EQ(got[3], (Posted{"mission_completed", -1}));
}

TEST_F(AnalyticsRunHooksTest, GamesStartedBeforeTheMenuAreCountedButNotReported) {
    // Takes down the integration that the fixture launched and repeats the set-up by hand from the
    // base class, because here a run has to begin before the integration exists.
    TearDown();
    PlatformTest::SetUp();
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    BuildConfiguration config;
    config.settingsFileSecret = settingscache::kFileSecret;
    BuildConfiguration::Replace(config);
    settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                         {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", "0.1"}},
                         settingscache::kFileSecret);
    Info::OnlineSettings::ResetForTests();
    AnalyticsSave::SetAnalyticsSamplingKey(0.01f);
    VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
    VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(SampleState::SampleKeyIncluded);
    // The run controller's own start puts the game in the menu; a run then begins
    // before analytics starts, however late its settings bring it up.
    auto* game = engine::GameObject::Create("Game")->AddComponent<Game>();
    Frame();
    game->IsInGame.SetValue(true);
    integration = AnalyticsIntegration::Instance();
    Frame();
    posted = AnalyticsIntegration::OnEventPosted.Subscribe([this](const IOrvaneBaseEvent& event) {
        events.push_back({std::string(dynamic_cast<const AnalyticsEvent&>(event).EventName())});
    });
    EXPECT_FALSE(integration->IsReadyToPostGameEvents());
    // The counter is compared with its value before the signal, which shows that the game is
    // counted although no event goes out.
    const int32_t before = VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush();
    Game::OnGameStarted.Invoke();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush(), before + 1);
    game->IsInGame.SetValue(false);
    // The menu is what opens the way for game events. The first reported game has id 0, so the
    // unreported one before it took no id.
    Game::OnMenuScreenShown.Invoke();
    Game::OnGameStarted.Invoke();
    EXPECT_EQ(Take(), (std::vector<Posted>{{"game_started", 0}}));
}

} // namespace
