// The board bundle sale's timers and purchase, and the first-purchase bonus watch.
#include "store/promotions/PromotionTestSupport.h"

#include <gtest/gtest.h>

#include "events/offers/LimitedBoardPopupManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "startup/AppRefreshHandler.h"
#include "store/promotions/BoardBundlePopupManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "ui/framework/controller/UIScreenController.h"

namespace promotions {
namespace {

using Data::Managers::BoardManager;
using UI::Screens::BoardBundlePopupManager;
using UI::Screens::FirstPurchaseBonusManager;
using Theme = HoverboardThemes::ThemeIdentifier;
using BoardId = Info::Boards::BoardId;

// Runs the sale from local noon on 5 March 2026. Both of its events are written to the shared log,
// so a test can check which came and in what order, and the sale's dates come from two settings
// keys that Dates fills.
class BoardBundleSaleTest : public PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        BoardBundlePopupManager::ResetForTests();
        // The subscriptions are kept in the base fixture's list, which PromotionTest::TearDown
        // clears, so no lambda is called after its fixture is gone.
        connections.push_back(
            BoardBundlePopupManager::onBoardBundleStartedHandler.Subscribe([this] { log.push_back("sale started"); }));
        connections.push_back(
            BoardBundlePopupManager::onBoardBundleExpiredHandler.Subscribe([this] { log.push_back("sale expired"); }));
        Local(2026, 3, 5, 12);
    }
    void TearDown() override {
        BoardBundlePopupManager::ResetForTests();
        PromotionTest::TearDown();
    }
    void Dates(const std::string& start, const std::string& expiry) {
        // All settings are wiped, not just the two dates, so an empty argument means that the key
        // is absent rather than left from an earlier call.
        settings.values.clear();
        if (!start.empty()) settings.values["hoverboard_starttime_mumbaiBoard02"] = start;
        if (!expiry.empty()) settings.values["hoverboard_expiretime_mumbaiBoard02"] = expiry;
    }
    // Large steps stand in for waiting: two steps of 1800 seconds move the clock on by an hour,
    // and timers that come due are handled within those steps.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Step(clock, seconds);
    }
};

TEST_F(BoardBundleSaleTest, TheBoardAndThemesComeFromTheSecondTier) {
    BoardBundlePopupManager& sale = BoardBundlePopupManager::instance();
    EXPECT_EQ(sale.GetBoardType(), BoardId::mumbaiBoard02);
    EXPECT_EQ(sale.firstCustomSet(), Theme::mumbaiBoard02Theme01);
    EXPECT_EQ(sale.secondCustomSet(), Theme::mumbaiBoard02Theme02);
    EXPECT_EQ(sale.bundleBoardProductId(), InAppData::ConvertBoardTypeToDynamicPurchaseId(BoardId::mumbaiBoard02));
    EXPECT_FALSE(sale.IsBoardBundleSaleActive());
    EXPECT_FALSE(sale.ShouldButtonBeVisible());
}

TEST_F(BoardBundleSaleTest, OnlyFutureMomentsAreArmed) {
    struct Case {
        const char* name;
        const char* start;
        const char* expiry;
        bool startTimer;
        bool expiryTimer;
    };
    // Dates read day first. At noon on 5 March the row "over" has its expiry on 4 March and arms
    // nothing; read month first, 04-03 would be 3 April and a timer would run. "started" has just
    // its expiry ahead, and "disabled" is no date, so it arms no expiry timer.
    const Case cases[] = {
        {"both ahead", "06-03-2026 00:00:00", "10-03-2026 00:00:00", true, true},
        {"started", "01-03-2026 00:00:00", "10-03-2026 00:00:00", false, true},
        {"over", "01-03-2026 00:00:00", "04-03-2026 00:00:00", false, false},
        {"disabled", "01-03-2026 00:00:00", "disabled", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is dropped and the dates are written before instance() is called, because
        // the timers are checked right after that call with no frame in between.
        BoardBundlePopupManager::ResetForTests();
        Dates(c.start, c.expiry);
        BoardBundlePopupManager& sale = BoardBundlePopupManager::instance();
        EXPECT_EQ(sale.startTimerRunning(), c.startTimer);
        EXPECT_EQ(sale.expireTimerRunning(), c.expiryTimer);
    }
}

TEST_F(BoardBundleSaleTest, AResumeReArmsTheTimersFromTheSettingsThen) {
    Dates("01-03-2026 00:00:00", "05-03-2026 13:00:00");
    BoardBundlePopupManager& sale = BoardBundlePopupManager::instance();
    ASSERT_TRUE(sale.expireTimerRunning());
    // The expiry moves from 13:00 to 14:00 and a start appears at 12:30. The resume has to drop
    // the old timer as well as arm the new ones.
    Dates("05-03-2026 12:30:00", "05-03-2026 14:00:00");
    UIScreenController::OnApplicationResumed.Invoke();
    EXPECT_TRUE(sale.startTimerRunning());
    Take();
    // The steps end at 12:30, 13:00 and 13:30. A timer left over from the first settings would log
    // an expiry at 13:00, so a lone start in the log shows that it is gone.
    Frames(3, 1800.0); // to 13:30
    EXPECT_EQ(Take(), storeflow::Log{"sale started"});
    Frames(2, 1800.0);
    EXPECT_EQ(Take(), storeflow::Log{"sale expired"});
}

TEST_F(BoardBundleSaleTest, ABundleBoughtShowsItsBoardAndThemes) {
    struct Case {
        const char* product;
        bool second;
    };
    // The first tier first: the second's payout owns both themes.
    for (const Case& c :
         {Case{BoardBundlePopupManager::BUNDLE_TIER_01, false}, Case{BoardBundlePopupManager::BUNDLE_TIER_02, true}}) {
        SCOPED_TRACE(c.product);
        FreshPlayer();
        BoardManager::ResetDisplayedCustomSets(BoardId::mumbaiBoard02);
        // Both sets are hidden first, so a set found on display later was put there by the
        // purchase.
        BoardManager::DisplayCustomSet(0, false);
        BoardManager::DisplayCustomSet(1, false);
        int called = 0;
        BoardBundlePopupManager::instance().PurchaseBoardBundle(c.product, [&called] { ++called; });
        Complete(c.product, std::string("tx-") + c.product);
        EXPECT_EQ(called, 1);
        // The limited-board popup presents the bought board until it closes.
        EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), BoardId::mumbaiBoard02);
        UIScreenController::OnPopupClosed.Invoke("LimitedBoardPopup");
        EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), BoardId::mumbaiBoard01);
        EXPECT_TRUE(BoardManager::IsThemeActive(BoardId::mumbaiBoard02, Theme::mumbaiBoard02Theme01));
        EXPECT_TRUE(BoardManager::ShouldCustomSetBeDisplayed(0));
        // Tier one brings set 0 alone, tier two brings sets 0 and 1.
        EXPECT_EQ(BoardManager::ShouldCustomSetBeDisplayed(1), c.second);
        const storeflow::Log taken = Take();
        EXPECT_NE(
            std::find_if(taken.begin(), taken.end(),
                         [](const std::string& line) { return line.starts_with("flurry Hoverboard bought Id="); }),
            taken.end());
    }
}

TEST_F(BoardBundleSaleTest, AnotherProductsOutcomeLeavesThePurchasePending) {
    int called = 0;
    BoardBundlePopupManager& sale = BoardBundlePopupManager::instance();
    sale.PurchaseBoardBundle(BoardBundlePopupManager::BUNDLE_TIER_01, [&called] { ++called; });
    // A coin pack answered meanwhile, bought and then refused.
    Complete(std::string(InAppData::IN_APP_TIER1), "tx-coins");
    Answer(std::string(InAppData::IN_APP_TIER2), InApp::InAppManager::PurchaseResult::Failed);
    EXPECT_EQ(called, 0);
    // Emptying the log drops what the coin packs wrote, so the line looked for below can come from
    // the bundle alone.
    Take();
    Complete(BoardBundlePopupManager::BUNDLE_TIER_01, "tx-bundle");
    EXPECT_EQ(called, 1);
    const storeflow::Log taken = Take();
    EXPECT_NE(std::find_if(taken.begin(), taken.end(),
                           [](const std::string& line) { return line.starts_with("flurry Hoverboard bought Id="); }),
              taken.end());
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), BoardId::mumbaiBoard02);
    // The purchase is over: a later bundle bought elsewhere calls nothing here.
    Complete(BoardBundlePopupManager::BUNDLE_TIER_02, "tx-later");
    EXPECT_EQ(called, 1);
}

// Starts with the promise open: the bonus character is locked and the player has no purchases. The
// watch runs as an engine routine, so a change of state is noticed during Frames and not at the
// moment the save changes.
class FirstPurchaseBonusTest : public PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        FirstPurchaseBonusManager::ResetForTests();
        AppRefreshHandler::ResetForTests();
        screens.exists = true;
        connections.push_back(FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.Subscribe(
            [this] { log.push_back("bonus inactive"); }));
        CharacterManager::LockCharacter(FirstPurchaseBonusManager::kBonusCharacter);
        // Lines written by the setup itself are thrown away, so a test's first look at the log
        // holds what the test caused.
        Take();
    }
    void TearDown() override {
        FirstPurchaseBonusManager::ResetForTests();
        PromotionTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Step(clock, 1.0 / 60.0);
    }
    // What the watch announced since the last look (the save's lines left out).
    storeflow::Log Announced() {
        storeflow::Log announced;
        for (std::string& line : Take())
            if (!line.starts_with("save ")) announced.push_back(std::move(line));
        return announced;
    }
};

TEST_F(FirstPurchaseBonusTest, StatesFromPurchasesAndOwnership) {
    struct Case {
        const char* name;
        int32_t purchases;
        int32_t restored;
        bool owned;
        bool open;
        bool collecting;
    };
    // Two facts decide the state. Without the character, zero purchases means open, and one
    // purchase, bought or restored, means collecting. With the character owned neither state
    // holds, whether the count is 0 or 1.
    const Case cases[] = {
        {"new player", 0, 0, false, true, false}, {"bought", 1, 0, false, false, true},
        {"restored", 0, 1, false, false, true},   {"owned without a purchase", 0, 0, true, false, false},
        {"collected", 1, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSave::SetInAppConsumablePurchaseCount(c.purchases);
        UserSave::SetInAppRestoredPurchaseCount(c.restored);
        if (c.owned)
            CharacterManager::UnlockCharacter(FirstPurchaseBonusManager::kBonusCharacter, false);
        else
            CharacterManager::LockCharacter(FirstPurchaseBonusManager::kBonusCharacter);
        EXPECT_EQ(FirstPurchaseBonusManager::isFirstPurchaseBonusActive(), c.open);
        EXPECT_EQ(FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus(), c.collecting);
        FirstPurchaseBonusManager::StartStateCheckCoroutine();
        // The watch takes up its work just in the open state; in the other four rows the call
        // leaves nothing running.
        EXPECT_EQ(FirstPurchaseBonusManager::running(), c.open);
        FirstPurchaseBonusManager::ResetForTests();
    }
}

TEST_F(FirstPurchaseBonusTest, TheTesterOperationsGoBackToOpenOrToCollecting) {
    struct Case {
        const char* name;
        void (*operation)();
        bool open;
        bool collecting;
    };
    const Case cases[] = {
        {"reset", &FirstPurchaseBonusManager::ResetFirstPurchaseBonus, true, false},
        {"collect", &FirstPurchaseBonusManager::ActivateCollectState, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done, with every kind of purchase counted.
        UserSave::SetInAppConsumablePurchaseCount(2);
        UserSave::SetInAppNonConsumablePurchaseCount(2);
        UserSave::SetInAppRestoredPurchaseCount(2);
        UserSave::SetInAppLegacyPurchaseCount(2);
        CharacterManager::UnlockCharacter(FirstPurchaseBonusManager::kBonusCharacter, false);
        c.operation();
        // Both operations lock the character again. After a reset the counted purchases no longer
        // stand in the way and the promise is open; after a collect the player still counts as a
        // buyer, so the bonus is waiting.
        EXPECT_FALSE(CharacterManager::IsCharacterOwned(FirstPurchaseBonusManager::kBonusCharacter));
        EXPECT_EQ(FirstPurchaseBonusManager::isFirstPurchaseBonusActive(), c.open);
        EXPECT_EQ(FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus(), c.collecting);
    }
}

TEST_F(FirstPurchaseBonusTest, TheEndOfThePromiseIsAnnouncedOnce) {
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    // The second start must not add a second watch, which would announce the end twice.
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    Frames(3);
    EXPECT_TRUE(Announced().empty());
    UserSave::SetInAppConsumablePurchaseCount(1);
    Frames(3);
    // The banner is asked for before the event is raised, and the watch then ends by itself.
    EXPECT_EQ(Announced(), (storeflow::Log{"slide-in FirstPurchaseBonus", "bonus inactive"}));
    EXPECT_FALSE(FirstPurchaseBonusManager::running());
}

TEST_F(FirstPurchaseBonusTest, TheAnnouncementWaitsForTheScreens) {
    screens.exists = false;
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    Frames(2);
    UserSave::SetInAppConsumablePurchaseCount(1);
    // The purchase ended the promise, but with no screens to show the banner neither it nor the
    // event comes. The watch keeps waiting, and both follow once screens exist.
    Frames(5);
    EXPECT_TRUE(Announced().empty());
    screens.exists = true;
    Frames(2);
    EXPECT_EQ(Announced(), (storeflow::Log{"slide-in FirstPurchaseBonus", "bonus inactive"}));
}

TEST_F(FirstPurchaseBonusTest, ADataRefreshRestartsTheWatchOverTheNewData) {
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    Frames(2);
    // The refreshed data still has the promise open: the watch starts again quietly.
    engine::RoutineHandle refresh = AppRefreshHandler::StartRefresh(RefreshType::Data);
    // The refresh stops the watch at once, before a frame has run, so it cannot look at data that
    // is being replaced. The watch is back within three frames.
    EXPECT_FALSE(FirstPurchaseBonusManager::running());
    Frames(3);
    EXPECT_FALSE(engine::Routines::IsRunning(refresh));
    EXPECT_TRUE(FirstPurchaseBonusManager::running());
    EXPECT_TRUE(Announced().empty());
    // New data that ends the promise (a purchase saved elsewhere) drops the watch
    // without a banner.
    UserSave::SetInAppConsumablePurchaseCount(1);
    // No frame runs between the new count and the refresh. The old watch would otherwise see the
    // purchase itself and announce it.
    SaveManager::Save();
    SavePath();
    AppRefreshHandler::StartRefresh(RefreshType::Data);
    Frames(3);
    EXPECT_FALSE(FirstPurchaseBonusManager::running());
    EXPECT_TRUE(Announced().empty());
    // A refresh of the interface alone leaves a running watch alone.
    UserSave::SetInAppConsumablePurchaseCount(0);
    SaveManager::Save();
    SavePath();
    // The count is back at zero and the character is still locked, so the promise is open and this
    // start takes effect.
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
    AppRefreshHandler::StartRefresh(RefreshType::UI);
    Frames(3);
    EXPECT_TRUE(FirstPurchaseBonusManager::running());
}

} // namespace
} // namespace promotions
