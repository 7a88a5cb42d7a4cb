#include "ui/ingame/gameover/GameOverScreen.h"

#include "../IngameTestSupport.h"
#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/SocialManager.h"
#include "social/records/Friend.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/ZurEraSave.h"
#include "support/OnlineSettingsCache.h"
#include "support/OnlineSettingsTestSupport.h"
#include "support/SafeAreaTestSupport.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/hooks/GameOverAds.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/ingame/gameover/DoubleCoinsVideoLooks.h"
#include "ui/ingame/gameover/GameOverTabHelper.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/social/gameover/GameOverCellHelper.h"
#include "ui/social/gameover/GameOverFriendsListHandler.h"
#include "ui/social/gameover/GameOverLeaderboardContent.h"
#include "ui/tournament/ZurEraOnlineScreen.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class Ads : public IGameOverAds {
public:
    bool IsDoubleCoinsVideoCached() const override { return videoCached; }
    void ShowDoubleCoinsVideo(std::function<void()> onWatched) override { onWatched(); }
    bool IsInterstitialCached() const override { return interstitialCached; }
    void ShowInterstitial() override { ++interstitials; }
    void LogAttemptToShowDoubleCoinsButton() override {}
    bool videoCached = false;
    bool interstitialCached = false;
    int interstitials = 0;
};

// The menu with the game scene beside it; a game over is the controller's, with
// the statistics a run would have left.
class GameOverScreenTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        settingscache::UseBuild("https://store.example/rate");
        settingscache::Use({});
        engine::Resources::RegisterTemplate<GameOverLeaderboardContent>();
        engine::Resources::RegisterTemplate<ZurEra::UI::GameOverZurEraContent>();
        engine::Resources::RegisterTemplate<GameOverScreen>();
        RewardManager::ResetForTests();
        GameOverAds::Install(&ads);
    }
    void TearDown() override {
        GameOverAds::Remove(&ads);
        RewardManager::ResetForTests();
        SocialManager::ResetForTests();
        engine::Resources::UnregisterTemplate<GameOverScreen>();
        engine::Resources::UnregisterTemplate<ZurEra::UI::GameOverZurEraContent>();
        engine::Resources::UnregisterTemplate<GameOverLeaderboardContent>();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        IngameTest::TearDown();
        controller = nullptr;
        screen = nullptr;
    }
    // A run of `meters` and `coins` ends; the high score stays above it unless a
    // test lowers it.
    void EndRun(float meters, int32_t coins, int32_t highScore = 1 << 30) {
        if (!controller) BuildGameScene();
        PlayerSave::SetHighScore(highScore);
        GameStats& stats = GameStats::Instance();
        stats.ResetGame();
        stats.SetMetersInCurrentGame(meters);
        stats.CalculateScore();
        stats.SetCoinsCollected(coins);
        controller->GameOverTriggered();
        Frame();
        screen = static_cast<GameOverScreen*>(controller->GetScreenFromCache(UIScreens::GAMEOVER_SCREEN));
        ASSERT_NE(screen, nullptr);
    }
    int CountEvents(const std::string& prefix) const {
        return static_cast<int>(std::count_if(analytics.lines.begin(), analytics.lines.end(),
                                              [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    engine::GameObject& Part(const std::string& name) const {
        return *screen->gameObject()->transform()->Find(name)->gameObject();
    }
    engine::GameObject* Child(const std::string& path) const {
        engine::Transform* found = screen->gameObject()->transform();
        size_t start = 0;
        while (found && start <= path.size()) {
            const size_t slash = path.find('/', start);
            found = found->Find(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return found ? found->gameObject() : nullptr;
    }

    // Moves to the first mission set with a mission that adds up every score and
    // answers its slot; -1 when there is none.
    static int32_t OnASetAddingUpEveryScore() {
        MissionsManager& missions = MissionsManager::Instance();
        for (int32_t set = 0; set < missions.missionSetCount(); ++set) {
            PlayerSave::SetCurrentMissionSet(-1);
            missions.SetCurrentMissionSet(set);
            const auto infos = missions.GetMissionInfo();
            for (size_t slot = 0; slot < infos.size(); ++slot)
                if (infos[slot].missionTemplate.missionTarget == MissionTarget::Score &&
                    !infos[slot].missionTemplate.singleRun)
                    return static_cast<int32_t>(slot);
        }
        return -1;
    }

    // The top bar's coin figure the player sees: on this screen the bar shows a second
    // coin label in place of its own.
    static std::string ShownTopBarCoins(const TopBar& bar) {
        std::string shown;
        int visible = 0;
        for (const char* path : {"Right/Coinbox/CurrencyTexts/Coins", "DummyCoins"}) {
            const engine::Transform* found = bar.transform()->Find(path);
            const auto* label = found ? found->gameObject()->GetComponent<engine::ui::Label>() : nullptr;
            if (label && label->finalAlpha() > 0.0f) {
                shown = label->text();
                ++visible;
            }
        }
        EXPECT_EQ(visible, 1) << "one coin label shows";
        return shown;
    }

    Ads ads;
    GameOverScreen* screen = nullptr;
};

TEST_F(GameOverScreenTest, OnlyAStrictlyBetterScoreIsANewHighScore) {
    struct Case {
        const char* name;
        int32_t storedAbove; // the stored high score less the run's score
        bool newHighScore;
    };
    // The new high score last: its reward stays queued in the save.
    const std::vector<Case> cases = {{"equal", 0, false}, {"worse", 5, false}, {"one better", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGameScene();
        GameStats& stats = GameStats::Instance();
        stats.ResetGame();
        stats.SetMetersInCurrentGame(400.0f);
        stats.CalculateScore();
        const int32_t score = stats.Score();
        ASSERT_GT(score, 0);
        EndRun(400.0f, 0, score + c.storedAbove);
        EXPECT_EQ(screen->isNewHighscore(), c.newHighScore);
        EXPECT_EQ(PlayerSave::highScore(), c.newHighScore ? score : score + c.storedAbove);
        // The new high score waits for its celebration before the coins count.
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), c.newHighScore ? 1 : 0);
        EXPECT_EQ(controller->GetCurrentPopupName() == UIScreens::CELEBRATION_POPUP, c.newHighScore);
        EXPECT_EQ(screen->countingUpCoins(), !c.newHighScore);
        TearDown();
        SetUp();
    }
}

// What listens as a run's results are prepared (the celebration tester) queues after
// the new high score, once a run, and the celebration waits for it.
TEST_F(GameOverScreenTest, ARewardQueuedAsTheResultsArePreparedFollowsTheHighScore) {
    using UI::Screens::RewardManagement::CelebrationReward;
    using UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using UI::Screens::RewardManagement::CelebrationRewardType;
    int prepared = 0;
    Connection tester = AwardScreens::onGameOverResultsPrepared.Subscribe([&] {
        ++prepared;
        auto reward = std::make_shared<CelebrationReward>();
        reward->CelebrationRewardOrigin = CelebrationRewardOrigin::MysteryBox;
        reward->rewardType = CelebrationRewardType::keys;
        reward->amount = 3;
        RewardManager::AddRewardToUnlock(reward);
    });
    EndRun(400.0f, 0, 0);
    ASSERT_TRUE(screen->isNewHighscore());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(InventorySave::pendingRewards().size(), 2u);
    // The one a single celebration shows.
    ASSERT_NE(InventorySave::lastAddedReward(), nullptr);
    EXPECT_EQ(InventorySave::lastAddedReward()->rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::CELEBRATION_POPUP);
    // Back on the screen for the same run: nothing is prepared again.
    controller->PushScreen(UIScreens::UPGRADE_SCREEN);
    Frame();
    controller->BackToPreviousScreen();
    Frame();
    EXPECT_EQ(prepared, 1);
}

TEST_F(GameOverScreenTest, TheRunsCoinsArePaidOnceAGameOver) {
    InventorySave::SetCoins(1000);
    EndRun(100.0f, 120);
    EXPECT_EQ(InventorySave::coins(), 1120);
    // The controller's second call after the celebration, say, pays nothing more.
    screen->SetupAfterMysteryBox();
    Seconds(4.0f);
    EXPECT_EQ(InventorySave::coins(), 1120);
    EXPECT_EQ(Child("GameOverContent/CoinsRow/CollectedCoins")->GetComponent<engine::ui::Label>()->text(), "120");
}

TEST_F(GameOverScreenTest, TheCountUpTakesLongerWithMoreCoins) {
    struct Case {
        int32_t coins;
        float seconds; // after the 1.2 s wait
    };
    const std::vector<Case> cases = {{0, 0.3f}, {50, 1.15f}, {100, 2.0f}, {900, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        EndRun(100.0f, c.coins);
        int frames = 0;
        while (screen->countingUpCoins() && frames < 600) {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 1.2f + c.seconds, 3.0f / 60.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverScreenTest, ATapCutsTheCountUpShortAndItCompletesOnce) {
    ads.interstitialCached = true;
    EndRun(300.0f, 150);
    Seconds(1.5f);
    ASSERT_TRUE(screen->countingUpCoins());
    ASSERT_TRUE(TapOn(*Child("GameOverContent/CountUpSkip")));
    EXPECT_FALSE(screen->countingUpCoins());
    EXPECT_EQ(Child("GameOverContent/CoinsRow/CollectedCoins")->GetComponent<engine::ui::Label>()->text(), "150");
    EXPECT_EQ(Child("GameOverContent/Score")->GetComponent<engine::ui::Label>()->text(),
              std::to_string(screen->scoreTo()));
    EXPECT_EQ(CountEvents("Interstitial Game Over Counter"), 1);
    ASSERT_TRUE(TapOn(*Child("GameOverContent/CountUpSkip")));
    Seconds(3.0f);
    EXPECT_EQ(CountEvents("Interstitial Game Over Counter"), 1);
}

// The double-up banner is offered on the coins of the run just ended, the first run's
// included, not on those of the run before; so are its attempt, logged once a showing,
// and its result, logged as the screen is left.
TEST_F(GameOverScreenTest, TheDoubleUpBannerFollowsTheRunJustEnded) {
    struct Case {
        int32_t coins;
        bool shown;
    };
    const Case runs[] = {{120, true}, {0, false}, {40, true}};
    ads.videoCached = true;
    for (const Case& run : runs) {
        SCOPED_TRACE(run.coins);
        analytics.lines.clear();
        EndRun(100.0f, run.coins);
        EXPECT_EQ(Child("GameOverContent/DoubleUpBanner")->activeInHierarchy(), run.shown);
        Seconds(4.0f);
        EXPECT_EQ(Child("GameOverContent/DoubleUpBanner")->activeInHierarchy(), run.shown);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
        const std::string shown = run.shown ? "True" : "False";
        std::vector<std::string> logged;
        std::copy_if(analytics.lines.begin(), analytics.lines.end(), std::back_inserter(logged),
                     [](const std::string& line) { return line.rfind("DoubleCoinsVideo", 0) == 0; });
        EXPECT_EQ(logged, (std::vector<std::string>{
                              "DoubleCoinsVideoAttempt HasFill=True IsCharged=True WasBannerShown=" + shown,
                              "DoubleCoinsVideoResult ElementShown=" + shown +
                                  " VideoPayoutAmount=500 IsDoubleCoinsVideoClicked=false"}));
    }
}

// A double-up video that ends after the game over is gone still pays its coins.
TEST_F(GameOverScreenTest, ADoubleUpVideoEndingAfterTheScreenIsGoneStillPays) {
    ads.videoCached = true;
    EndRun(100.0f, 700);
    auto* banner = Child("GameOverContent/DoubleUpBanner")->GetComponent<DoubleCoinsVideoBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(banner->payload().coinAmount, 700);
    const std::function<void()> watched = banner->payload().onWatchVideo;
    const int32_t before = InventorySave::coins();
    engine::DestroyImmediate(screen->gameObject());
    screen = nullptr;
    watched();
    EXPECT_EQ(InventorySave::coins(), before + 700);
}

TEST_F(GameOverScreenTest, TheDoubleUpPaysFrom500UpToTheCap) {
    struct Case {
        int32_t coins;
        const char* cap; // nullptr: the default 3000
        int32_t payout;
    };
    const std::vector<Case> cases = {
        {120, nullptr, 500}, {4000, nullptr, 3000}, {4000, "0", 4000}, {120, "-5", 500}, {2500, "3000", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.cap ? std::string(" cap ") + c.cap : std::string()));
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.cap) settings.emplace_back(GameOverScreen::DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY, c.cap);
        settingscache::Use(settings);
        EXPECT_EQ(GameOverScreen::DoubleUpPayout(c.coins), c.payout);
    }
}

TEST_F(GameOverScreenTest, TheRatingPopupComesEveryLimitRuns) {
    struct Case {
        const char* name;
        int32_t completedRuns; // before this game over counts it
        const char* limit;     // nullptr: the default 10
        bool never;
        bool queued;
    };
    const std::vector<Case> cases = {
        {"20th run, limit 10", 19, nullptr, false, true},
        {"25th run", 24, nullptr, false, false},
        {"limit 0", 19, "0", false, false},
        {"20th run, asked never to be asked", 19, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.limit) settings.emplace_back(GameOverScreen::RATING_POPUP_RUN_LIMIT_ONLINESETTINGS_KEY, c.limit);
        settingscache::Use(settings);
        PreferencesSave::SetNeverAskForRating(c.never);
        BuildGameScene();
        PlayerSave::SetCompletedRunCount(c.completedRuns);
        EndRun(100.0f, 0);
        Seconds(2.0f);
        EXPECT_FALSE(screen->countingUpCoins());
        EXPECT_EQ(controller->IsPopupInQueue(UIScreens::RATING_POPUP), c.queued);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverScreenTest, TheInterstitialSitsOnItsSlotAndAQueuedPopupDefersIt) {
    EndRun(100.0f, 0);
    Seconds(2.0f);
    ads.interstitialCached = true;
    // A fresh counter at every check after a long while: the counter restarts.
    settingscache::Use({{GameOverScreen::INTERSTITIAL_GAMEOVER_COUNTER_EXPIRE_TIME, "72000"}});
    std::vector<bool> allowed;
    const int32_t start = screen->interstitialCounter();
    ASSERT_EQ(start, 0) << "without a cached interstitial the count-up's check counted nothing";
    for (int i = 0; i < 7; ++i)
        allowed.push_back(screen->IsAllowedToShowInterstitial());
    // Checks at counters 0 to 6.
    EXPECT_EQ(allowed, (std::vector<bool>{false, true, false, false, false, false, true}));
    controller->QueuePopup(UIScreens::RATING_POPUP);
    Frame();
    EXPECT_FALSE(screen->IsAllowedToShowInterstitial());
    EXPECT_EQ(screen->interstitialCounter(), 7);
    // Closing the last popup tries again.
    const int before = ads.interstitials;
    controller->ClosePopup(UIScreens::RATING_POPUP);
    Frames(5);
    EXPECT_EQ(screen->interstitialCounter(), 8);
    EXPECT_EQ(ads.interstitials, before);
}

TEST_F(GameOverScreenTest, ShowSlotsOfOneOrNoneNeverShowTheInterstitial) {
    struct Case {
        const char* total;
        bool logged;
    };
    const std::vector<Case> cases = {{"1", false}, {"0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        settingscache::Use({{GameOverScreen::INTERSTITIAL_GAMEOVER_TOTAL_SHOW_SLOTS, c.total}});
        ads.interstitialCached = true;
        engine::ScopedLogCapture log;
        EndRun(100.0f, 0);
        Seconds(2.0f);
        bool any = false;
        for (int i = 0; i < 8; ++i)
            any = screen->IsAllowedToShowInterstitial() || any;
        EXPECT_FALSE(any);
        EXPECT_EQ(log->Contains("interstitial_game_over_total_show_slots is 0"), c.logged);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverScreenTest, TheModelOffsetFollowsTheAspect) {
    struct Case {
        int32_t width, height;
        float aspect;
        float modelOffset;
    };
    const std::vector<Case> cases = {
        {900, 2000, 0.45f, 50.0f}, {960, 1920, 0.5f, 50.0f - 40.0f * (0.04f / 0.29f)}, {1500, 2000, 0.75f, 10.0f}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_FLOAT_EQ(GameOverScreen::GetScreenAspect(), c.aspect);
        EXPECT_NEAR(GameOverScreen::CalculateModelOffset(), c.modelOffset, 1e-4f);
    }
}

} // namespace

namespace {

// The tournament tab's content, as the player first opens and then leaves it.
TEST_F(GameOverScreenTest, TheTournamentTabLoadsOnFirstOpeningAndLeavingItDropsAPayout) {
    ZurEra::HeldTournament tournament;
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    EndRun(100.0f, 5);
    Frames(30);
    auto* content = screen->gameObject()->GetComponentInChildren<ZurEra::UI::GameOverZurEraContent>(true);
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->hasInitialised());
    engine::GameObject* tab = Child("TopContainer/ZurEraTab");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(TapOn(*tab)) << "something covers the tournament tab";
    Frames(2);
    EXPECT_EQ(screen->activeTab(), GameOverScreen::ActiveTabState::ZurEra);
    EXPECT_TRUE(content->hasInitialised());
    EXPECT_EQ(content->currentState(), ZurEra::UI::ZurEraStates::Offline);
    EXPECT_EQ(content->contentList().size(), 11u) << "four empty placeholder ranks";
    EXPECT_TRUE(content->parts.loadingOverlay->activeSelf());
    EXPECT_EQ(tournament.refreshes, 1);

    tournament.ownScore = 40;
    tournament.Hold("dk-52", 52, "2027-01-04T12:00:00", false, {{"a", 800}});
    Frames(2);
    EXPECT_EQ(content->currentState(), ZurEra::UI::ZurEraStates::Normal);
    EXPECT_FALSE(content->parts.loadingOverlay->activeSelf());
    EXPECT_EQ(content->parts._scrollPanel->bottomAnchor.absolute,
              ZurEra::UI::GameOverZurEraContent::kBottomOffsetWithoutPromotion);

    // A payout under a popup: once the last popup closes the mark goes at once and the
    // rebuilt rows come back a few frames later with the overlay gone.
    controller->justPaidOutZurEra = true;
    content->parts.loadingOverlay->SetActive(true);
    controller->QueuePopup(UIScreens::RATING_POPUP);
    Frame();
    EXPECT_TRUE(controller->justPaidOutZurEra);
    controller->ClosePopup(UIScreens::RATING_POPUP);
    Frame();
    EXPECT_FALSE(controller->justPaidOutZurEra);
    Frames(6);
    EXPECT_FALSE(content->parts.loadingOverlay->activeSelf());
    EXPECT_EQ(tournament.refreshes, 1) << "the payout asks for nothing";

    controller->justPaidOutZurEra = true;
    ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
    Frames(2);
    EXPECT_FALSE(controller->justPaidOutZurEra) << "leaving the tab drops the payout mark";
    // So coming back asks for fresh data under the overlay.
    ASSERT_TRUE(TapOn(*tab));
    Frames(2);
    EXPECT_EQ(tournament.refreshes, 2);
    EXPECT_TRUE(content->parts.loadingOverlay->activeSelf());
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

} // namespace

namespace {

// Each game over gives its score with the coin bonus to the tournament, also one below
// the high score; a return to the screen for the same run gives nothing more.
TEST_F(GameOverScreenTest, EachRunsScoreGoesToTheTournamentOnce) {
    ZurEra::HeldTournament tournament;
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    EndRun(500.0f, 40);
    const int32_t first = screen->scoreTo();
    EXPECT_EQ(first, screen->scoreFrom() + GameStats::CoinToScoreConversion(40));
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    EndRun(120.0f, 0);
    const int32_t second = screen->scoreTo();
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    controller->PushScreen(UIScreens::GAMEOVER_SCREEN);
    Frame();
    EXPECT_EQ(tournament.submitted, (std::vector<int32_t>{first, second}));
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

// The awards read the run as it ended: counted, out of the run, before its coins
// and high score are kept.
TEST_F(GameOverScreenTest, TheAwardsHearTheScreenAfterTheRunIsCountedAndBeforeThePayout) {
    InventorySave::SetCoins(0);
    BuildGameScene();
    const int32_t runsBefore = PlayerSave::completedRunCount();
    struct Seen {
        int32_t completedRuns;
        bool inRun;
        int32_t coins;
        int32_t highScore;
    };
    std::vector<Seen> seen;
    Connection shown = AwardScreens::onGameOverScreenShown.Subscribe([&] {
        seen.push_back({PlayerSave::completedRunCount(), MissionsManager::Instance().inRun(), InventorySave::coins(),
                        PlayerSave::highScore()});
    });
    MissionsManager::Instance().SetInRun(true);
    EndRun(300.0f, 25, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].completedRuns, runsBefore + 1);
    EXPECT_FALSE(seen[0].inRun);
    EXPECT_EQ(seen[0].coins, 0);
    EXPECT_EQ(seen[0].highScore, 0);
    EXPECT_GT(PlayerSave::highScore(), 0);
    // The celebration of the new high score closes: then the coins are paid.
    controller->ClosePopup(UIScreens::CELEBRATION_POPUP);
    Frame();
    EXPECT_EQ(InventorySave::coins(), 25);
    // Back on the screen from the front screen: neither told nor paid again.
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    controller->PushScreen(UIScreens::GAMEOVER_SCREEN);
    Seconds(4.0f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(InventorySave::coins(), 25);
    EXPECT_EQ(Child("GameOverContent/Score")->GetComponent<engine::ui::Label>()->text(),
              std::to_string(screen->scoreTo()));
}

// The top bar's coin counter is held while the screen counts and runs from the balance
// before the run's coins to the balance after; its lock is let go at the end, and by a
// tap that cuts the count short.
TEST_F(GameOverScreenTest, TheTopBarsCoinsCountWithTheScreen) {
    struct Case {
        const char* name;
        bool tapped;
        bool left;
    };
    for (const Case& c : {Case{"to its end", false, false}, Case{"cut short", true, false},
                          Case{"left for the home screen", false, true}}) {
        SCOPED_TRACE(c.name);
        engine::Resources::RegisterTemplate<TopBar>();
        InventorySave::SetCoins(1000);
        const int32_t scoreSlot = OnASetAddingUpEveryScore();
        ASSERT_GE(scoreSlot, 0);
        EndRun(100.0f, 120);
        const int32_t missionBefore = PlayerSave::GetCurrentMissionProgress(scoreSlot);
        auto* bar = dynamic_cast<TopBar*>(controller->topBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(InventorySave::coins(), 1120) << "paid as the count starts";
        EXPECT_TRUE(bar->coinsLocked());
        Seconds(1.2f + 1.0f);
        ASSERT_TRUE(screen->countingUpCoins());
        const int32_t midway = std::stoi(ShownTopBarCoins(*bar));
        EXPECT_GT(midway, 1000);
        EXPECT_LT(midway, 1120);
        if (c.tapped) {
            ASSERT_TRUE(TapOn(*Child("GameOverContent/CountUpSkip")));
        } else if (c.left) {
            ASSERT_TRUE(TapOn(*Child("HomeButton")));
            Frames(2);
            ASSERT_FALSE(screen->isActive());
        } else {
            Seconds(1.5f);
        }
        EXPECT_FALSE(screen->countingUpCoins());
        EXPECT_FALSE(bar->coinsLocked());
        EXPECT_EQ(bar->coinsText(), "1120");
        EXPECT_EQ(ShownTopBarCoins(*bar), "1120");
        ASSERT_GT(screen->scoreTo(), screen->scoreFrom());
        EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(scoreSlot) - missionBefore,
                  screen->scoreTo() - screen->scoreFrom())
            << "the coin bonus counts for the missions";
        TearDown();
        engine::Resources::UnregisterTemplate<TopBar>();
        SetUp();
    }
}

// The count of the run's coins is an animation that runs to its end: the interface has
// not settled until the figures are final, whether the count ends or a tap cuts it short.
TEST_F(GameOverScreenTest, TheScreenSettlesOnlyOnceItsFiguresAreFinal) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "cut short" : "to its end");
        EndRun(100.0f, 120);
        const auto text = [&](const char* path) { return Child(path)->GetComponent<engine::ui::Label>()->text(); };
        Frames(10);
        EXPECT_FALSE(engine::ui::Readiness::IsReady()) << "waiting to count";
        Seconds(1.2f + 0.5f);
        ASSERT_TRUE(screen->countingUpCoins());
        EXPECT_FALSE(engine::ui::Readiness::IsReady()) << engine::ui::Readiness::Describe();
        if (tapped) {
            ASSERT_TRUE(TapOn(*Child("GameOverContent/CountUpSkip")));
        } else {
            Seconds(GameOverScreen::CountTime(120) - 0.5f + 0.1f);
        }
        Frame();
        EXPECT_TRUE(engine::ui::Readiness::IsReady()) << engine::ui::Readiness::Describe();
        EXPECT_EQ(text("GameOverContent/Score"), std::to_string(screen->scoreTo()));
        EXPECT_EQ(text("GameOverContent/CoinsRow/CollectedCoins"), "120");
        TearDown();
        SetUp();
    }
}

// Above 10,000 the top bar shows its counts compact on the front screen and in full on
// the game over, whose count writes the coin label itself: going home after each game
// over finds the coin and key labels as wide as before it, the coins on one line.
TEST_F(GameOverScreenTest, GameOversAboveTenThousandCoinsLeaveTheTopBarsLabelsAsWideAsBefore) {
    engine::Resources::RegisterTemplate<TopBar>();
    OnboardingSave::SetIsTutorialCompleted(true);
    InventorySave::SetCoins(416100);
    InventorySave::SetKeys(6);
    BuildGameScene();
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(40);
    auto* bar = dynamic_cast<TopBar*>(controller->topBar());
    ASSERT_NE(bar, nullptr);
    const auto label = [&](const char* path) {
        const engine::Transform* found = bar->transform()->Find(path);
        return found ? found->gameObject()->GetComponent<engine::ui::Label>() : nullptr;
    };
    const engine::ui::Label* coins = label("Right/Coinbox/CurrencyTexts/Coins");
    const engine::ui::Label* keys = label("Right/Coinbox/CurrencyTexts/Keys");
    ASSERT_TRUE(coins && keys);
    const int32_t coinsWidth = coins->width(), keysWidth = keys->width();
    ASSERT_EQ(coins->text(), "416.1k");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("game over " + std::to_string(run));
        EndRun(100.0f, 30);
        Seconds(1.2f + 1.0f);
        ASSERT_TRUE(TapOn(*Child("HomeButton")));
        Frames(60);
        ASSERT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
        EXPECT_EQ(coins->width(), coinsWidth);
        EXPECT_EQ(keys->width(), keysWidth);
        EXPECT_EQ(coins->text(), Tessal::Common::Extensions::MiscExtensions::FormatSI(InventorySave::coins()));
        EXPECT_EQ(coins->lineCount(), 1);
        EXPECT_EQ(keys->text(), "6");
        EXPECT_EQ(keys->printedText(), "6") << "the key count shows";
    }
    TearDown();
    engine::Resources::UnregisterTemplate<TopBar>();
    SetUp();
}

// A double-up video watched after the count-up: the top bar's coins count up to the
// new balance with the collected coins, which end on the doubled sum in the sun's colour.
TEST_F(GameOverScreenTest, AWatchedDoubleUpCountsTheTopBarsCoinsUpWithTheCollectedCoins) {
    engine::Resources::RegisterTemplate<TopBar>();
    InventorySave::SetCoins(1000);
    ads.videoCached = true;
    EndRun(100.0f, 120);
    auto* bar = dynamic_cast<TopBar*>(controller->topBar());
    ASSERT_NE(bar, nullptr);
    Seconds(1.2f + 2.0f + 0.2f);
    ASSERT_FALSE(screen->countingUpCoins());
    ASSERT_EQ(bar->coinsText(), "1120");
    auto* banner = Child("GameOverContent/DoubleUpBanner")->GetComponent<DoubleCoinsVideoBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->gameObject()->activeInHierarchy());
    ASSERT_EQ(banner->payload().coinAmount, 500);
    // The ad system's word that the video paid out.
    banner->payload().onWatchVideo();
    EXPECT_EQ(InventorySave::coins(), 1620);
    EXPECT_TRUE(bar->coinsLocked()) << "the balance waits for the count-up";
    Seconds(0.5f + 1.0f);
    const int32_t midway = std::stoi(ShownTopBarCoins(*bar));
    EXPECT_GT(midway, 1120);
    EXPECT_LT(midway, 1620);
    Seconds(1.5f);
    EXPECT_FALSE(bar->coinsLocked());
    EXPECT_EQ(bar->coinsText(), "1620");
    EXPECT_EQ(ShownTopBarCoins(*bar), "1620");
    const std::string sun = Tessal::Common::Extensions::MiscExtensions::ToUIHex(UI::ColorData::instance().sun);
    EXPECT_EQ(Child("GameOverContent/CoinsRow/CollectedCoins")->GetComponent<engine::ui::Label>()->text(), sun + "620");
    TearDown();
    engine::Resources::UnregisterTemplate<TopBar>();
    SetUp();
}

} // namespace

namespace {

// The tabs' stickers: the leaderboard's for a new high score, the tournament's while a
// finished tournament's result waits; each goes once its tab has been opened.
TEST_F(GameOverScreenTest, EachTabsStickerShowsUntilItsTabIsOpened) {
    struct Case {
        const char* name;
        bool newHighScore;
        bool resultWaiting;
        const char* opened; // the tab tapped; none when null
        bool back;          // then the game over's tab again
        bool leaderboardSticker;
        bool zurEraSticker;
    };
    const std::vector<Case> cases = {
        {"nothing to tell", false, false, nullptr, false, false, false},
        {"a new high score", true, false, nullptr, false, true, false},
        {"a result waiting", false, true, nullptr, false, false, true},
        {"both, the leaderboard opened", true, true, "TopContainer/LeaderboardTab", true, false, true},
        {"both, on the leaderboard", true, true, "TopContainer/LeaderboardTab", false, false, true},
        {"both, on the tournament", true, true, "TopContainer/ZurEraTab", false, true, false},
        // Back while the tournament still loads.
        {"both, the tournament opened", true, true, "TopContainer/ZurEraTab", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZurEra::HeldTournament tournament;
        tournament.Hold("se-1", 1, "2026-12-28T12:00:00", false, {}, "SE");
        ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
        ZurEraSave::SetLastZurEraResultAwardedID("old");
        ZurEraSave::SetPendingZurEraResultID(c.resultWaiting ? "new" : "old");
        BuildGameScene();
        GameStats::Instance().ResetGame();
        EndRun(400.0f, 0, c.newHighScore ? 0 : 1 << 30);
        if (c.newHighScore) controller->ClosePopup(UIScreens::CELEBRATION_POPUP);
        Frames(30);
        if (c.opened) {
            ASSERT_TRUE(TapOn(*Child(c.opened)));
            Frames(2);
        }
        if (c.back) {
            ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
            Frames(2);
        }
        EXPECT_EQ(Child("TopContainer/LeaderboardTab/Notification")->activeSelf(), c.leaderboardSticker);
        EXPECT_EQ(Child("TopContainer/ZurEraTab/Notification")->activeSelf(), c.zurEraSticker);
        ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
        TearDown();
        SetUp();
    }
}

// The tournament tab's breadcrumb: with the tournament's results waiting it shows the
// tournament's sticker while the leaderboard's tab is open, and nothing on the other two.
TEST_F(GameOverScreenTest, TheTournamentTabsBreadcrumbShowsWhileTheLeaderboardIsOpenAndResultsWait) {
    struct Case {
        const char* name;
        bool resultWaiting;
        const char* opened; // the tab tapped; none when null
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no result, the leaderboard", false, "TopContainer/LeaderboardTab", false},
        {"a result, the game over's tab", true, nullptr, false},
        {"a result, the leaderboard", true, "TopContainer/LeaderboardTab", true},
        {"a result, the tournament", true, "TopContainer/ZurEraTab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZurEra::HeldTournament tournament;
        tournament.Hold("se-1", 1, "2026-12-28T12:00:00", false, {}, "SE");
        ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
        ZurEraSave::SetLastZurEraResultAwardedID("old");
        ZurEraSave::SetPendingZurEraResultID(c.resultWaiting ? "new" : "old");
        BuildGameScene();
        GameStats::Instance().ResetGame();
        EndRun(400.0f, 0);
        Frames(30);
        if (c.opened) {
            ASSERT_TRUE(TapOn(*Child(c.opened)));
            Frames(2);
        }
        BreadCrumbHelper* badge = screen->_breadcrumb.get();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->transform()->parent(), Child("TopContainer/ZurEraTab")->transform());
        EXPECT_EQ(badge->currentState() == BreadCrumbHelper::BreadCrumbStates::zurEra, c.shown);
        EXPECT_EQ(badge->_sticker->enabled(), c.shown);
        EXPECT_EQ(badge->_zurEraIcon->enabled(), c.shown);
        ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// The owned double-coins badge: its star shows and plays a second in, every 5 s, and
// stops and hides away from the game over's tab; without the upgrade nothing runs.
TEST_F(GameOverScreenTest, TheDoubleCoinsBadgesStarPlaysEveryFiveSecondsOnTheGameOverTab) {
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        UserSave::SetHasDoubleCoinsUpgrade(owned);
        EndRun(100.0f, 0);
        engine::GameObject* star = Child("GameOverContent/DoubleCoinsActive/Star");
        ASSERT_NE(star, nullptr);
        auto* sparkle = Child("GameOverContent/DoubleCoinsActive/Star/Sparkle")->GetComponent<engine::Animation>();
        EXPECT_EQ(Child("GameOverContent/DoubleCoinsActive")->activeSelf(), owned);
        EXPECT_EQ(screen->starAnimationRunning(), owned);
        Seconds(0.9f);
        EXPECT_FALSE(star->activeSelf());
        Seconds(0.2f);
        EXPECT_EQ(star->activeSelf(), owned);
        EXPECT_EQ(sparkle->isPlaying(), owned);
        Seconds(1.0f);
        EXPECT_FALSE(sparkle->isPlaying()) << "a 0.6 s twinkle";
        Seconds(4.0f); // 5.1 s in: the second round
        EXPECT_EQ(sparkle->isPlaying(), owned);
        Frames(30);
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
        Frames(2);
        EXPECT_FALSE(screen->starAnimationRunning());
        EXPECT_FALSE(star->activeSelf());
        EXPECT_FALSE(sparkle->isPlaying());
        ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
        Frames(2);
        EXPECT_EQ(screen->starAnimationRunning(), owned) << "again with the tab";
        TearDown();
        SetUp();
    }
}

} // namespace

// ---- the friends strip

namespace {

class StripSocial : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        if (!accepts) return false;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override {}
    bool accepts = true;
    bool loggedIn = false;
    int logins = 0;
    std::function<void(bool)> pending;
};

class GameOverFriendsStripTest : public GameOverScreenTest {
protected:
    void SetUp() override {
        GameOverScreenTest::SetUp();
        // An adult: the strip offers the social login.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        SocialNetwork::Install(&social);
    }
    void TearDown() override {
        SocialNetwork::Remove(&social);
        Info::AgeRestriction::ResetForTests();
        HouseKeeper::SetFacebookPayoutActionToDefault();
        GameOverScreenTest::TearDown();
    }
    GameOverFriendsListHandler& Strip() const {
        return *Child("GameOverContent/BottomArea/FriendsList")->GetComponent<GameOverFriendsListHandler>();
    }
    engine::Transform& StripView() const { return *Strip()._scrollView->transform(); }
    bool StripDraggable() const { return Strip()._scrollView->uiScrollView()->enabled(); }
    // The cells the strip shows, left to right: me, + (add friends), -- (a placeholder) or the score.
    std::vector<std::string> ShownCells() const {
        std::vector<std::pair<int32_t, std::string>> cells;
        for (const auto& c : Strip()._scrollView->recycler()->activeContainers) {
            const auto* cell = c->prefabInstance->GetComponent<GameOverCellHelper>();
            std::string text = cell->_addFriendsContainer->activeSelf() ? "+"
                               : cell->isLocalUser()                    ? "me"
                                                                        : cell->_friendScore->text();
            cells.emplace_back(c->positionIndex, text);
        }
        std::sort(cells.begin(), cells.end());
        std::vector<std::string> out;
        for (const auto& [index, text] : cells)
            out.push_back(text);
        return out;
    }
    // The strip of a player without friends, from its first cell: the player, the
    // add-friends cell, then placeholders.
    std::vector<std::string> LeadingCells() const {
        std::vector<std::string> shown = ShownCells();
        shown.resize(std::min<size_t>(shown.size(), 4));
        return shown;
    }
    engine::GameObject* AddFriendsButton() const {
        for (const auto& c : Strip()._scrollView->recycler()->activeContainers) {
            const auto* cell = c->prefabInstance->GetComponent<GameOverCellHelper>();
            if (cell->_addFriendsContainer->activeSelf())
                return cell->_addFriendsContainer->transform()->Find("AddFriendsButton")->gameObject();
        }
        return nullptr;
    }

    StripSocial social;
};

} // namespace

// Offline, the strip's add-friends cell is the friends area's login part: the social
// network's button with its icon, and on iOS alone the game center's in its corner;
// elsewhere that button goes and the social one stays centred.
TEST_F(GameOverFriendsStripTest, TheAddFriendsCellIsTheLoginPartWithTheGameCentersButtonOnIOSAlone) {
    struct Case {
        engine::DeviceFlavour phone;
        bool gameCenter;
    } cases[] = {{engine::DeviceFlavour::Android, false}, {engine::DeviceFlavour::IOS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameCenter ? "iOS" : "Android");
        engine::Application::SetFlavour(c.phone);
        EndRun(100.0f, 10);
        Seconds(2.0f);
        engine::GameObject* social = AddFriendsButton();
        ASSERT_NE(social, nullptr);
        auto* login = social->transform()->parent()->gameObject()->GetComponent<GameOverOfflineHelper>();
        ASSERT_NE(login, nullptr) << "the add-friends cell is the login part";
        EXPECT_EQ(login->FacebookLoginButton.get(), social);
        ASSERT_NE(login->FacebookIcon.get(), nullptr);
        EXPECT_TRUE(login->FacebookIcon->gameObject()->activeInHierarchy());
        EXPECT_EQ(login->GameCenterLoginButton.get() != nullptr, c.gameCenter);
        if (c.gameCenter) {
            EXPECT_TRUE(login->GameCenterLoginButton->activeInHierarchy());
        }
        EXPECT_FLOAT_EQ(social->transform()->localPosition().x, 0.0f);
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverFriendsStripTest, OfflineTheStripShowsThePlayerTheAddFriendsCellAndPlaceholders) {
    EndRun(100.0f, 10);
    // After the count-up's slide onto the player.
    Seconds(2.0f);
    ASSERT_TRUE(Child("GameOverContent/BottomArea/FriendsList")->activeInHierarchy());
    EXPECT_EQ(Strip().content().size(), 14u);
    const std::vector<std::string> shown = ShownCells();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "me");
    EXPECT_EQ(shown[1], "+");
    EXPECT_EQ(shown[2], "--");
    EXPECT_EQ(shown[3], "--");
}

TEST_F(GameOverFriendsStripTest, TheCountUpSlidesTheStripOneCellOnceAShowing) {
    EndRun(100.0f, 10);
    // Waiting out the start delay: set one cell on, not yet moving, no dragging.
    const float before = StripView().localPosition().x;
    const float clipBefore = Strip()._scrollViewPanel->clipOffset().x;
    const float width = Strip()._scrollView->GetFirstVisibleContainerOnScreen()->width;
    ASSERT_GT(width, 0.0f);
    EXPECT_TRUE(Strip().hasPeekedList());
    EXPECT_FALSE(StripDraggable());
    Seconds(2.0f);
    EXPECT_NEAR(StripView().localPosition().x - before, width, 0.01f);
    EXPECT_NEAR(Strip()._scrollViewPanel->clipOffset().x - clipBefore, -width, 0.01f);
    EXPECT_TRUE(StripDraggable());

    // A second count-up start on the same showing leaves it.
    const float settled = StripView().localPosition().x;
    Strip().ScrollToMyPosition();
    Seconds(2.0f);
    EXPECT_EQ(StripView().localPosition().x, settled);

    // The next game over slides again.
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    EndRun(120.0f, 10);
    EXPECT_TRUE(Strip().hasPeekedList());
    EXPECT_FALSE(StripDraggable());
    Seconds(2.0f);
    EXPECT_TRUE(StripDraggable());
}

TEST_F(GameOverFriendsStripTest, TheNextGameOverShowsItsContentInTheCellsAlreadyMade) {
    EndRun(100.0f, 10);
    Seconds(2.0f);
    std::vector<engine::Ref<engine::GameObject>> made;
    for (const auto& c : Strip()._scrollView->recycler()->activeContainers)
        made.emplace_back(c->prefabInstance.get());
    ASSERT_FALSE(made.empty());
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    // An age-restricted player: the add-friends cell gives way to a placeholder.
    Info::AgeRestriction::ResetForTests();
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(2020, 1, 1));
    Info::AgeRestriction::RegisterConsent(true);
    EndRun(120.0f, 10);
    Seconds(2.0f);
    for (const engine::Ref<engine::GameObject>& cell : made)
        EXPECT_TRUE(cell) << "kept for the next showing";
    EXPECT_EQ(Strip().content().size(), 13u);
    const std::vector<std::string> shown = ShownCells();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "me");
    EXPECT_EQ(shown[1], "--");
    EXPECT_EQ(AddFriendsButton(), nullptr);
}

// The strip's cells are made on the switched-off copy as the controller starts: the
// first game over fills and shows those very cells, with the content a strip of new
// cells shows, and the next game over keeps them.
TEST_F(GameOverFriendsStripTest, TheCellsMadeAheadAreTheOnesTheGameOversShow) {
    BuildGameScene();
    Frames(2);
    const std::vector<GameOverScreen*> copies = engine::FindObjectsOfType<GameOverScreen>(true);
    ASSERT_EQ(copies.size(), 1u);
    const std::vector<GameOverFriendsListHandler*> strips =
        copies[0]->gameObject()->GetComponentsInChildren<GameOverFriendsListHandler>(true);
    ASSERT_EQ(strips.size(), 1u);
    engine::Transform* view = strips[0]->_scrollView->transform();
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int32_t i = 0; i < view->childCount(); ++i) {
        engine::GameObject* cell = view->GetChild(i)->gameObject();
        EXPECT_FALSE(cell->activeInHierarchy()) << "asleep until the game over";
        made.emplace_back(cell);
    }
    ASSERT_EQ(made.size(), static_cast<size_t>(GameOverFriendsListHandler::VISIBLE_ITEMS_IN_LIST));
    for (const float meters : {100.0f, 140.0f}) {
        SCOPED_TRACE(meters);
        if (meters > 100.0f) {
            // The next game over refills the cells of the last one (its slide made one more).
            made.clear();
            for (int32_t i = 0; i < view->childCount(); ++i)
                made.emplace_back(view->GetChild(i)->gameObject());
        }
        EndRun(meters, 10);
        ASSERT_EQ(screen, copies[0]);
        EXPECT_EQ(view->childCount(), static_cast<int32_t>(made.size())) << "no cell made at the game over";
        const auto& live = Strip()._scrollView->recycler()->activeContainers;
        ASSERT_EQ(live.size(), static_cast<size_t>(GameOverFriendsListHandler::VISIBLE_ITEMS_IN_LIST));
        for (const auto& cell : live) {
            EXPECT_TRUE(cell->prefabInstance->activeInHierarchy());
            EXPECT_NE(std::find(made.begin(), made.end(), cell->prefabInstance), made.end());
        }
        // After the count-up's slide onto the player.
        Seconds(2.0f);
        EXPECT_EQ(LeadingCells(), (std::vector<std::string>{"me", "+", "--", "--"}));
        engine::GameObject* addFriends = AddFriendsButton();
        ASSERT_NE(addFriends, nullptr);
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*addFriends);
        EXPECT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, addFriends) << "the add-friends cell is in reach";
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
    }
}

// The copy made at start is woken once and put back to sleep in the same call: no
// frame sees it, what its parts hear before the game over is dropped with them, and
// the first game over shows what it would have shown.
TEST_F(GameOverFriendsStripTest, TheCopyWokenAheadHearsNothingBeforeTheGameOverAndShowsAsItWould) {
    BuildGameScene();
    Frames(2);
    const std::vector<GameOverScreen*> copies = engine::FindObjectsOfType<GameOverScreen>(true);
    ASSERT_EQ(copies.size(), 1u);
    engine::GameObject* copy = copies[0]->gameObject();
    const auto anyAwake = [copy] {
        std::vector<engine::Transform*> parts;
        copy->GetComponentsInChildren(parts, true);
        return std::any_of(parts.begin(), parts.end(),
                           [](const engine::Transform* t) { return t->gameObject()->activeInHierarchy(); });
    };
    EXPECT_FALSE(anyAwake());
    // What the strip and the tabs listen to while shown.
    SocialManager::friendsChangedHandler().Invoke();
    UIScreenController::OnPopupShown.Invoke(std::string(UIScreens::CELEBRATION_POPUP));
    UIScreenController::OnLastPopupClosed.Invoke();
    Frames(2);
    EXPECT_FALSE(anyAwake());
    const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const engine::GameObject* hit = engine::ui::Query::HitTest(middle.x, middle.y).object;
    EXPECT_TRUE(!hit || !hit->transform()->IsChildOf(copy->transform())) << "nothing of it takes a tap";

    EndRun(100.0f, 10);
    ASSERT_EQ(screen, copies[0]);
    auto* tab = Child("LeaderboardContent/Leaderboard")->GetComponent<GameOverLeaderboardContent>();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->content().cells().empty()) << "the hidden tab made nothing";
    Seconds(2.0f);
    EXPECT_EQ(Strip().content().size(), 14u);
    EXPECT_EQ(LeadingCells(), (std::vector<std::string>{"me", "+", "--", "--"}));
    engine::GameObject* addFriends = AddFriendsButton();
    ASSERT_NE(addFriends, nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(TapOn(*addFriends)) << "the add-friends cell is in reach";
    EXPECT_EQ(social.logins, 1) << "and starts the login";
}

TEST_F(GameOverFriendsStripTest, AnAgeRestrictedPlayerSeesNoAddFriendsCell) {
    Info::AgeRestriction::ResetForTests();
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(2020, 1, 1));
    Info::AgeRestriction::RegisterConsent(true);
    EndRun(100.0f, 10);
    Seconds(2.0f);
    EXPECT_EQ(Strip().content().size(), 13u);
    const std::vector<std::string> shown = ShownCells();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "me");
    EXPECT_EQ(shown[1], "--");
    EXPECT_EQ(AddFriendsButton(), nullptr);
}

TEST_F(GameOverFriendsStripTest, LeavingTheScreenMidSlideLeavesTheStripDraggable) {
    EndRun(100.0f, 10);
    ASSERT_FALSE(StripDraggable());
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(3);
    EXPECT_TRUE(StripDraggable());
}

TEST_F(GameOverFriendsStripTest, TheAddFriendsCellStartsASocialLoginAndARefusalIsUndone) {
    struct Case {
        bool accepts;
        bool running;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.accepts ? "accepted" : "refused");
        social.accepts = c.accepts;
        social.logins = 0;
        EndRun(100.0f, 10);
        Seconds(3.0f);
        engine::GameObject* button = AddFriendsButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapOn(*button)) << "something covers the add-friends cell";
        EXPECT_EQ(social.logins, 1);
        EXPECT_EQ(Strip().facebookLoginRunning(), c.running);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
        // Leaving the screen ends the strip's part in a running login.
        EXPECT_FALSE(Strip().facebookLoginRunning());
    }
}

// ---- the leaderboard tab

// The leaderboard tab's list is made as the player opens the tab, not while the
// game-over tab shows, at the first game over and the next.
TEST_F(GameOverFriendsStripTest, TheLeaderboardsListIsMadeAsItsTabOpens) {
    for (const float score : {100.0f, 120.0f}) {
        SCOPED_TRACE(score);
        EndRun(score, 10);
        Seconds(3.0f);
        auto* tab = Child("LeaderboardContent/Leaderboard")->GetComponent<GameOverLeaderboardContent>();
        ASSERT_NE(tab, nullptr);
        if (score == 100.0f) {
            const auto* hidden = tab->_scrollView->recycler();
            EXPECT_TRUE(!hidden || hidden->activeContainers.empty()) << "nothing made while the tab is hidden";
            EXPECT_TRUE(tab->content().cells().empty());
        }
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
        Frames(3);
        // Offline: the player, then the twelve placeholders.
        ASSERT_EQ(tab->content().cells().size(), 13u);
        EXPECT_EQ(tab->content().cells()[0].cellType, LeaderboardCellType::Player);
        const auto* recycler = tab->_scrollView->recycler();
        ASSERT_NE(recycler, nullptr);
        EXPECT_FALSE(recycler->activeContainers.empty());
        ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
        Frames(2);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
    }
}

TEST_F(GameOverFriendsStripTest, TheLeaderboardTabListsTheFriendsAndItsBannerStartsALogin) {
    EndRun(100.0f, 10);
    Seconds(3.0f);
    ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
    Frames(3);
    auto* tab = Child("LeaderboardContent/Leaderboard")->GetComponent<GameOverLeaderboardContent>();
    ASSERT_NE(tab, nullptr);
    // Offline: the player, then the twelve placeholders.
    ASSERT_EQ(tab->content().cells().size(), 13u);
    EXPECT_EQ(tab->content().cells()[0].cellType, LeaderboardCellType::Player);
    EXPECT_TRUE(tab->_lockContent->activeSelf());
    engine::GameObject* login = Child("LeaderboardContent/Leaderboard/FacebookContent/Banner/LoginButton");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(TapOn(*login)) << "something covers the tab's login button";
    EXPECT_EQ(social.logins, 1);
    EXPECT_TRUE(tab->facebookLoginRunning());
    // Back on the game-over tab, the leaderboard's part in the login ends.
    ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
    Frames(2);
    EXPECT_FALSE(tab->facebookLoginRunning());
}

namespace {

// The leaderboard's and the tournament's contents come from their own templates, made
// under their tabs and spanning the area below the tabs; without a template the tab
// stays empty and the tabs still switch.
TEST_F(GameOverScreenTest, TheTabContentsComeFromTheirTemplatesAndSpanTheTabArea) {
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "templates registered" : "no templates");
        if (!registered) {
            engine::Resources::UnregisterTemplate<GameOverScreen>();
            engine::Resources::UnregisterTemplate<GameOverLeaderboardContent>();
            engine::Resources::UnregisterTemplate<ZurEra::UI::GameOverZurEraContent>();
            engine::Resources::RegisterTemplate<GameOverScreen>();
        }
        EndRun(100.0f, 0);
        Frames(30);
        const auto* area = Child("TabAreaBackground")->GetComponent<engine::ui::Widget>();
        ASSERT_NE(area, nullptr);
        for (const char* tab : {"LeaderboardContent", "ZurEraContent"}) {
            SCOPED_TRACE(tab);
            engine::Transform* holder = Child(tab)->transform();
            ASSERT_EQ(holder->childCount(), registered ? 1 : 0);
        }
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
        Frames(2);
        ASSERT_TRUE(TapOn(*Child("TopContainer/ZurEraTab")));
        Frames(2);
        EXPECT_EQ(screen->activeTab(), GameOverScreen::ActiveTabState::ZurEra);
        if (registered) {
            for (const char* path : {"LeaderboardContent/Leaderboard", "ZurEraContent/ZurEra"}) {
                SCOPED_TRACE(path);
                engine::GameObject* content = Child(path);
                ASSERT_NE(content, nullptr);
                const auto* widget = content->GetComponent<engine::ui::Widget>();
                ASSERT_NE(widget, nullptr);
                EXPECT_EQ(widget->width(), area->width());
                EXPECT_EQ(widget->height(), area->height());
                EXPECT_NEAR(content->transform()->position().y, area->transform()->position().y, 0.5f);
            }
            EXPECT_NE(screen->gameObject()->GetComponentInChildren<GameOverLeaderboardContent>(true), nullptr);
        }
        TearDown();
        SetUp();
    }
}

// The tab contents are made on the switched-off copy while the loading screen shows:
// the first game over shows those very objects, which stay asleep until then, and
// the next game over keeps them.
TEST_F(GameOverScreenTest, TheTabContentsMadeAheadAreTheOnesTheGameOversShow) {
    BuildGameScene();
    Frames(2);
    ASSERT_EQ(controller->GetScreenFromCache(UIScreens::GAMEOVER_SCREEN), nullptr);
    const std::vector<GameOverScreen*> copies = engine::FindObjectsOfType<GameOverScreen>(true);
    ASSERT_EQ(copies.size(), 1u) << "one copy made ahead";
    GameOverScreen* ahead = copies[0];
    EXPECT_FALSE(ahead->gameObject()->activeInHierarchy());
    std::vector<const engine::GameObject*> made;
    for (const char* path : {"LeaderboardContent/Leaderboard", "ZurEraContent/ZurEra"}) {
        engine::Transform* content = ahead->gameObject()->transform()->Find(path);
        ASSERT_NE(content, nullptr) << path;
        EXPECT_FALSE(content->gameObject()->activeInHierarchy());
        made.push_back(content->gameObject());
    }
    for (const float meters : {100.0f, 140.0f}) {
        SCOPED_TRACE(meters);
        EndRun(meters, 0);
        Frames(3);
        EXPECT_EQ(screen, ahead);
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
        Frames(2);
        EXPECT_EQ(Child("LeaderboardContent/Leaderboard"), made[0]);
        EXPECT_TRUE(made[0]->activeInHierarchy());
        ASSERT_TRUE(TapOn(*Child("TopContainer/ZurEraTab")));
        Frames(2);
        EXPECT_EQ(Child("ZurEraContent/ZurEra"), made[1]);
        EXPECT_TRUE(made[1]->activeInHierarchy());
        for (const char* tab : {"LeaderboardContent", "ZurEraContent"})
            EXPECT_EQ(Child(tab)->transform()->childCount(), 1) << tab;
        ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
        Frames(2);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
    }
}

// While the tournament loads, its overlay holds the tab's content but leaves the
// tabs to the player.
TEST_F(GameOverScreenTest, TheTournamentsLoadingOverlayLeavesTheTabsInReach) {
    ZurEra::HeldTournament tournament;
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    EndRun(100.0f, 5);
    Frames(30);
    for (const char* back : {"TopContainer/GameOverTab", "TopContainer/LeaderboardTab"}) {
        SCOPED_TRACE(back);
        ASSERT_TRUE(TapOn(*Child("TopContainer/ZurEraTab")));
        Frames(2);
        auto* content = screen->gameObject()->GetComponentInChildren<ZurEra::UI::GameOverZurEraContent>(true);
        ASSERT_NE(content, nullptr);
        engine::GameObject* overlay = content->parts.loadingOverlay.get();
        ASSERT_TRUE(overlay->activeInHierarchy());
        const engine::Vector2 list = engine::ui::Query::ScreenCenter(*content->parts._scrollPanel->gameObject());
        EXPECT_EQ(engine::ui::Query::HitTest(list.x, list.y).object, overlay) << "the list is under the overlay";
        ASSERT_TRUE(TapOn(*Child(back))) << "the overlay covers the tab";
        Frames(2);
        EXPECT_NE(screen->activeTab(), GameOverScreen::ActiveTabState::ZurEra);
    }
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

// The leaderboard's sticker for a friend passed in this session: a friend's score at
// least the session's first high score and below the high score now.
TEST_F(GameOverScreenTest, ABeatenFriendShowsTheLeaderboardsSticker) {
    struct Case {
        const char* name;
        std::vector<int32_t> friends;
        bool opened; // the leaderboard tab tapped, then the game over's again
        bool sticker;
    };
    // The session began at 1000; the high score is 5000 and this run stays below it.
    const std::vector<Case> cases = {
        {"no friends", {}, false, false},
        {"one passed", {3000}, false, true},
        {"one at the threshold", {1000}, false, true},
        {"one equal to the high score", {5000}, false, false},
        {"one passed before the session", {999}, false, false},
        {"one ahead, one passed", {9000, 2000}, false, true},
        {"one passed, the leaderboard seen", {3000}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGameScene();
        PlayerSave::bragScoreThreshold = 1000;
        SocialManager::FriendList friends;
        for (const int32_t score : c.friends) {
            auto f = std::make_shared<Friend>();
            f->userid = static_cast<int32_t>(friends.size()) + 1;
            f->score = score;
            friends.push_back(std::move(f));
        }
        SocialManager::instance()->ReplaceFriendsForTests(std::move(friends));
        EndRun(100.0f, 0, 5000);
        ASSERT_FALSE(screen->isNewHighscore());
        Frames(30);
        if (c.opened) {
            ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
            Frames(2);
            ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
            Frames(2);
        }
        EXPECT_EQ(Child("TopContainer/LeaderboardTab/Notification")->activeSelf(), c.sticker);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// On a notched phone the tabs move down by the top band and the tab area, with the
// contents anchored to it, keeps clear of both bands; the tabs stay within reach.
TEST_F(GameOverScreenTest, TheTabsAndTheTabAreaKeepClearOfTheSafeAreaBands) {
    struct Edges {
        float tabsY = 0, areaTop = 0, areaBottom = 0, contentHeight = 0;
        int32_t bandTop = 0, bandBottom = 0, raised = 0;
    };
    auto read = [this](bool notched, Edges& e) {
        std::unique_ptr<devicetest::NotchedPhone> phone;
        if (notched) phone = std::make_unique<devicetest::NotchedPhone>(30, 20);
        Connection raised = GameOverScreen::onAnchorsUpdated.Subscribe([&e] { ++e.raised; });
        EndRun(100.0f, 0);
        Frames(30);
        e.bandTop = Utilities::SafeArea::OFFSET_TOP();
        e.bandBottom = Utilities::SafeArea::OFFSET_BOTTOM();
        e.tabsY = Child("TopContainer")->transform()->localPosition().y;
        const auto* area = Child("TabAreaBackground")->GetComponent<engine::ui::Widget>();
        const float y = area->transform()->localPosition().y;
        e.areaTop = y + static_cast<float>(area->height()) * 0.5f;
        e.areaBottom = y - static_cast<float>(area->height()) * 0.5f;
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab"))) << "the tab is out of reach";
        Frames(2);
        e.contentHeight =
            static_cast<float>(Child("LeaderboardContent/Leaderboard")->GetComponent<engine::ui::Widget>()->height());
    };
    Edges plain, notched;
    read(false, plain);
    TearDown();
    SetUp();
    read(true, notched);
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    EXPECT_EQ(plain.raised, 0);
    EXPECT_FLOAT_EQ(plain.areaTop, 180.0f);
    EXPECT_FLOAT_EQ(plain.areaBottom, -176.0f);
    ASSERT_GT(notched.bandTop, 0);
    ASSERT_GT(notched.bandBottom, 0);
    EXPECT_EQ(notched.raised, 1);
    EXPECT_FLOAT_EQ(notched.tabsY, plain.tabsY - static_cast<float>(notched.bandTop));
    EXPECT_FLOAT_EQ(notched.areaTop, plain.areaTop - static_cast<float>(notched.bandTop));
    EXPECT_FLOAT_EQ(notched.areaBottom, plain.areaBottom + static_cast<float>(notched.bandBottom));
    EXPECT_FLOAT_EQ(notched.contentHeight, notched.areaTop - notched.areaBottom) << "the content follows the area";
}

} // namespace

namespace {

// After the payout a logged-in player's one-time reward is paid; a player who is not
// logged in is invited every sixth game over at most, and not again within five
// minutes; once the reward is paid, never.
TEST_F(GameOverFriendsStripTest, TheGameOverPaysTheLoginRewardOrInvitesToLogInNowAndThen) {
    struct Case {
        const char* name;
        bool loggedIn;
        bool paidBefore;
        std::vector<bool> invited; // per game over
        bool paid;
    };
    const std::vector<Case> cases = {
        {"not logged in", false, false, {false, false, false, false, true, false, false, false, false, false}, false},
        {"paid before", false, true, {false, false, false, false, false, false}, true},
        {"logged in", true, false, {false, false, false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FacebookRewardsInfo::ResetForTests();
        UserSave::SetHasPaidOutFacebookReward(c.paidBefore);
        social.loggedIn = c.loggedIn;
        std::vector<bool> invited;
        for (size_t run = 0; run < c.invited.size(); ++run) {
            EndRun(100.0f, 0);
            invited.push_back(controller->IsPopupInQueue(UIScreens::FACEBOOK_PROMOTION_POPUP));
            if (invited.back()) controller->ClosePopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
            controller->PushScreen(UIScreens::FRONT_SCREEN);
            Frame();
        }
        EXPECT_EQ(invited, c.invited);
        EXPECT_EQ(UserSave::hasPaidOutFacebookReward(), c.paid);
        TearDown();
        SetUp();
    }
}

// The character event's decorations show on the game-over tab while the selected
// character has its day, go away from the tab and while a popup is up, and come back
// when it closes.
TEST_F(GameOverScreenTest, TheCharacterDaysDecorationsShowOnlyOnTheGameOverTabWithoutAPopup) {
    using Id = Characters::CharacterId;
    // The live-event scheduler on the test's settings, for an adult who consented.
    struct Scheduler {
        Scheduler() {
            OnlineSettingsLookup::Install(&events);
            Info::AgeRestriction::ResetForTests();
            Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 1, 1));
            Info::AgeRestriction::RegisterConsent(true);
            OnboardingSave::SetIsTutorialCompleted(true);
        }
        ~Scheduler() {
            OvEventsManagerController::ResetForTests();
            OnlineSettingsLookup::Remove(&events);
            Info::AgeRestriction::ResetForTests();
        }
        settingstest::MapSettings events;
    } scheduler;
    settingstest::MapSettings& events = scheduler.events;
    const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    events.values = {{"event_id", "7"},
                     {"event_type", "CharacterDay"},
                     {"event_start", std::to_string(now - 60)},
                     {"event_end", std::to_string(now + 3600)},
                     {"event_value", boost::describe::enum_to_string(Id::king, "")}};
    OvEventsManagerController::ResetForTests();
    ASSERT_NE(OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None), nullptr);
    struct Case {
        const char* name;
        Id selected;
        bool shown;
    };
    for (const Case& c : {Case{"its character", Id::king, true}, Case{"another character", Id::slick, false}}) {
        SCOPED_TRACE(c.name);
        BuildGameScene();
        PlayerSave::SetCurrentCharacterId(c.selected);
        EndRun(100.0f, 0);
        Frames(30);
        engine::GameObject* effects = Child("GameOverContent/CharacterDayEffects");
        ASSERT_NE(effects, nullptr);
        EXPECT_EQ(effects->activeSelf(), c.shown);
        ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
        Frames(2);
        EXPECT_FALSE(effects->activeSelf());
        ASSERT_TRUE(TapOn(*Child("TopContainer/GameOverTab")));
        Frames(2);
        EXPECT_EQ(effects->activeSelf(), c.shown);
        controller->QueuePopup(UIScreens::RATING_POPUP);
        Frames(2);
        EXPECT_FALSE(effects->activeSelf()) << "a popup is up";
        controller->ClosePopup(UIScreens::RATING_POPUP);
        Frames(2);
        EXPECT_EQ(effects->activeSelf(), c.shown);
        TearDown();
        SetUp();
        OnboardingSave::SetIsTutorialCompleted(true);
    }
}

} // namespace

namespace {

// The middle area rests on what the bottom area shows: the friends list when it shows
// (always with the upgrade owned, under a banner only on a tall screen), else the
// purchase banner, else the double-up banner.
TEST_F(GameOverScreenTest, TheMiddleAreaRestsOnTheFriendsListOrTheBannerShown) {
    struct Case {
        const char* name;
        bool video;
        bool owned;
        int32_t width, height; // 0.5 is tall, 0.6 is not
        const char* below;
        float bottom; // the middle area's bottom edge on the game-over tab's content
    };
    const std::vector<Case> cases = {
        {"double-up, wide", true, false, 1200, 2000, "DoubleUpBanner", -75.0f},
        {"double-up, tall", true, false, 960, 1920, "BottomArea/FriendsList", -130.0f + 94.0f},
        {"purchase banner, wide", false, false, 1200, 2000, "DoubleCoinsBanner", -75.0f},
        {"upgrade owned, wide", false, true, 1200, 2000, "BottomArea/FriendsList", -130.0f - 9.0f},
    };
    const int32_t width = engine::Screen::width();
    const int32_t height = engine::Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        ads.videoCached = c.video;
        UserSave::SetHasDoubleCoinsUpgrade(c.owned);
        EndRun(100.0f, 120);
        Frames(2);
        const auto* middle = Child("GameOverContent/MiddleAnchor")->GetComponent<engine::ui::Widget>();
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(middle->bottomAnchor.target.get(), Child(std::string("GameOverContent/") + c.below)->transform());
        const float bottom = middle->transform()->localPosition().y - static_cast<float>(middle->height()) * 0.5f;
        EXPECT_NEAR(bottom, c.bottom, 0.5f);
        TearDown();
        SetUp();
    }
    engine::Screen::SetResolution(width, height);
}

// The play button is back in its normal look, in its colour, at each showing, also
// after the last one was left with the button held.
TEST_F(GameOverScreenTest, ThePlayButtonShowsInItsNormalLookAtEachShowing) {
    EndRun(100.0f, 0);
    Seconds(3.0f);
    auto* fill = Child("PlayButton")->GetComponent<engine::ui::Sprite>();
    const engine::Color colour(GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR);
    EXPECT_EQ(fill->color(), colour);
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*fill->gameObject());
    Touch(centre, engine::TouchPhase::Began);
    ASSERT_NE(fill->color(), colour) << "held: darker";
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    EndRun(100.0f, 0);
    EXPECT_EQ(fill->color(), colour);
    EXPECT_TRUE(Child("PlayButton/Overlay")->GetComponent<engine::ui::Sprite>()->enabled());
}

} // namespace

namespace {

// Offered the upgrade (no video to double up with), the purchase banner shows with its
// two stars; owned, it is not offered.
TEST_F(GameOverScreenTest, ThePurchaseBannerTwinklesWhileItIsOffered) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "offered");
        UserSave::SetHasDoubleCoinsUpgrade(owned);
        EndRun(100.0f, 30);
        Frames(2);
        engine::GameObject* panel = Child("GameOverContent/DoubleCoinsBanner");
        auto* banner = panel->GetComponent<DoubleCoinsVideoBanner>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(panel->activeInHierarchy(), !owned);
        EXPECT_EQ(banner->stars().size(), owned ? 0u : 2u);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// The coin icon stays beside the collected coins as their count grows.
TEST_F(GameOverScreenTest, TheCoinIconFollowsTheCollectedCoinsAsTheyCount) {
    EndRun(100.0f, 12000);
    Frames(2);
    engine::Transform* icon = Child("GameOverContent/CoinsRow/CoinIcon")->transform();
    const auto* label = Child("GameOverContent/CoinsRow/CollectedCoins")->GetComponent<engine::ui::Label>();
    ASSERT_EQ(label->text(), "0");
    const float atZero = icon->localPosition().x;
    EXPECT_GT(atZero, label->transform()->localPosition().x);
    Seconds(4.0f);
    ASSERT_EQ(label->text(), "12000");
    EXPECT_GT(icon->localPosition().x, atZero) << "five digits push the icon right";
    EXPECT_GT(icon->localPosition().x, label->transform()->localPosition().x);
}

} // namespace

namespace {

// The footer's three buttons: each is reported, home leads to the front screen, boosts
// to the upgrades, play into a new run.
TEST_F(GameOverScreenTest, EachFooterButtonIsReportedAndLeadsOn) {
    struct Case {
        const char* button;
        const char* reported;
        std::string_view leadsTo;
    };
    const std::vector<Case> cases = {
        {"HomeButton", "Home", UIScreens::FRONT_SCREEN},
        {"BoostsButton", "Boosts", UIScreens::UPGRADE_SCREEN},
        {"PlayButton", "Play", UIScreens::INGAME_SCREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EndRun(100.0f, 0);
        Seconds(3.0f);
        std::vector<std::string> asked;
        Connection navigating = UIScreenController::OnWillNavigateToScreen.Subscribe(
            [&asked](const std::string& name) { asked.push_back(name); });
        analytics.lines.clear();
        ASSERT_TRUE(TapOn(*Child(c.button)));
        Frames(2);
        EXPECT_EQ(CountEvents(std::string("Game Over Screen Buttons ButtonClicked=") + c.reported), 1);
        EXPECT_NE(std::find(asked.begin(), asked.end(), std::string(c.leadsTo)), asked.end());
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// The tapped tab's title takes the selected style and the other's the plain one; the
// tournament's title makes room for its country's flag.
// A tab change is logged by the tab tapped; the tab already shown, and the screen's own
// return to its first tab as it shows again, log nothing.
TEST_F(GameOverScreenTest, OnlyATappedChangeOfTabIsLogged) {
    EndRun(100.0f, 0);
    Frames(30);
    struct Step {
        const char* tab;
        const char* logged; // nullptr: nothing
    };
    const std::vector<Step> steps = {{"TopContainer/GameOverTab", nullptr},
                                     {"TopContainer/LeaderboardTab", "LeaderBoard"},
                                     {"TopContainer/LeaderboardTab", nullptr},
                                     {"TopContainer/ZurEraTab", "ZurEra"},
                                     {"TopContainer/GameOverTab", "GameOver"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab);
        analytics.lines.clear();
        ASSERT_TRUE(TapOn(*Child(step.tab)));
        Frames(2);
        EXPECT_EQ(CountEvents("Game Over Screen Tabs"), step.logged ? 1 : 0);
        if (step.logged) {
            EXPECT_EQ(CountEvents(std::string("Game Over Screen Tabs TabClicked=") + step.logged), 1);
        }
    }
    ASSERT_TRUE(TapOn(*Child("TopContainer/LeaderboardTab")));
    Frames(2);
    controller->PushScreen(UIScreens::UPGRADE_SCREEN);
    Frame();
    analytics.lines.clear();
    controller->BackToPreviousScreen();
    Frames(2);
    EXPECT_EQ(screen->activeTab(), GameOverScreen::ActiveTabState::GameOver);
    EXPECT_EQ(CountEvents("Game Over Screen Tabs"), 0);
}

TEST_F(GameOverScreenTest, TheTabsTitlesFollowTheTappedTabAndTheFlag) {
    ZurEra::HeldTournament tournament;
    tournament.chosen = "NO";
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    EndRun(100.0f, 0);
    Frames(30);
    const auto* leaderboard = Child("TopContainer/LeaderboardTab/Label")->GetComponent<engine::ui::Label>();
    const auto* zurEra = Child("TopContainer/ZurEraTab/Label")->GetComponent<engine::ui::Label>();
    const engine::Color selected(28.0f / 255.0f, 103.0f / 255.0f, 156.0f / 255.0f, 1.0f);
    const engine::Color plain(1.0f, 1.0f, 1.0f, 1.0f);
    struct Step {
        const char* tab;
        bool leaderboardSelected;
    };
    for (const Step& step : {Step{"TopContainer/ZurEraTab", false}, Step{"TopContainer/LeaderboardTab", true},
                             Step{"TopContainer/ZurEraTab", false}}) {
        SCOPED_TRACE(step.tab);
        ASSERT_TRUE(TapOn(*Child(step.tab)));
        Frames(2);
        EXPECT_EQ(leaderboard->color(), step.leaderboardSelected ? selected : plain);
        EXPECT_EQ(zurEra->color(), step.leaderboardSelected ? plain : selected);
        EXPECT_EQ(Child("TopContainer/LeaderboardTab/Active")->activeSelf(), step.leaderboardSelected);
        EXPECT_EQ(Child("TopContainer/ZurEraTab/Active")->activeSelf(), !step.leaderboardSelected);
    }
    EXPECT_FALSE(Child("TopContainer/ZurEraTab/Flag")->GetComponent<engine::ui::Sprite>()->spriteName().empty());
    EXPECT_FLOAT_EQ(zurEra->leftAnchor.absolute, GameOverTabHelper::ZURERA_LABEL_PIXEL_OFFSET_X);
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

} // namespace
