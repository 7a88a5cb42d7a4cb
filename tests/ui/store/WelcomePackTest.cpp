// The welcome pack's popup, store cell and sticker as a player meets them: the
// popup queued through the screen controller, the cell in the store's limited
// deals, buy buttons tapped through the hit test and purchases and restores run on
// the simulated Android store.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/resources/Resources.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/Layers.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "progression/rewards/RewardManager.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/purchase/StoreScreens.h"
#include "support/EnglishTexts.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/front/WelcomePackButtonHelper.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/welcomepack/WelcomePackBannerHelper.h"
#include "ui/store/welcomepack/WelcomePackPopup.h"
#include "ui/store/welcomepack/WelcomePackStickerHelper.h"
#include "ui/store/welcomepack/WelcomePackTemplates.h"

namespace {

using Data::Managers::BoardManager;
using UI::WelcomePack::WelcomePackBannerHelper;
using UI::WelcomePack::WelcomePackPopup;
using UI::WelcomePack::WelcomePackStickerHelper;
using Answer = offertest::Script::Answer;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using BoardId = Info::Boards::BoardId;

// The pack's product id, used to script what the account owns, to start a purchase without a view
// and to look up the price.
constexpr const char* kPack = "com.tessal.orvaneskarrows.welcomepacktier02";
// The event's text up to the source. A test appends the source it expects, such as "Closed", and
// counts the events logged with the whole text.
constexpr const char* kEvent = "welcome_pack_purchased source_of_purchase=";

// Fixture in which the pack is running and not yet owned. A test opens the popup or the store's
// cell, taps its buy button, and lets the simulated store answer from the script. It then compares
// the save with the balances noted at set-up and looks at the celebration list, the log and the
// calls the store received.
class WelcomePackTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        engine::Resources::RegisterTemplate<WelcomePackPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "WelcomePackPopup");
        // The store's own template in place of the plain screen.
        StoreScreen::ResetForTests();
        StoreScreen::RegisterTemplate();
        // The three lines from here put the pack on offer: an install version, a start time of now
        // and the pack's board not yet owned. The tests that end the pack change the start time or
        // the board.
        UserSave::SetFirstInstalledVersion("1.89.0");
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow());
        BoardManager::LockBoard(BoardId::starterPackBoard01);
        // Noted last, after the rest of the set-up, so that the tests can check what was added
        // without knowing the starting balance.
        coinsBefore = InventorySave::coins();
        keysBefore = InventorySave::keys();
    }
    // Undoes the set-up in reverse: the store's template is withdrawn before the base fixture
    // goes.
    void TearDown() override {
        StoreScreen::UnregisterTemplate();
        StoreScreen::ResetForTests();
        OfferPopupTest::TearDown();
    }

    WelcomePackPopup& OpenPopup() {
        controller->QueuePopup("WelcomePackPopup");
        Frames(3);
        auto* popup = dynamic_cast<WelcomePackPopup*>(controller->GetScreenFromCache("WelcomePackPopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Gives the first active cell, or null when the store did not come up or shows no such cell,
    // so callers check the result before using it.
    WelcomePackBannerHelper* ShowStoreCell() {
        controller->SwitchScreen("StoreScreen");
        Frames(3);
        UIScreen* store = controller->GetScreenFromCache("StoreScreen");
        if (!store) return nullptr;
        for (auto* cell : store->gameObject()->GetComponentsInChildren<WelcomePackBannerHelper>(false))
            return cell;
        return nullptr;
    }
    // Taps the shown object of that name under the cell.
    bool TapInCell(WelcomePackBannerHelper& cell, const std::string& name) {
        // Other store cells may have a button of the same name, so objects that are hidden or not
        // under this cell are passed over.
        for (engine::GameObject* found : engine::ui::Query::FindByName(name)) {
            if (!found->activeInHierarchy() || !found->transform()->IsChildOf(cell.transform())) continue;
            const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*found);
            const auto hit = engine::ui::Query::HitTest(centre.x, centre.y);
            // The object at the button's centre must be the button itself. If something covers it,
            // the failure names the path of what does, and no tap is sent.
            EXPECT_EQ(hit.object, found) << name << " is covered by "
                                         << (hit.object ? engine::ui::Query::PathOf(*hit.object) : "nothing");
            if (hit.object != found) return false;
            Tap(centre);
            return true;
        }
        ADD_FAILURE() << "no shown " << name;
        return false;
    }
    size_t Calls(const std::string& method) const { return script->CallsOf(method).size(); }
    std::vector<RewardManager::RewardPtr> Rewards() const { return RewardManager::GetRewardsToUnlockForCelebration(); }
    // A missing label reads as "?", so the comparison fails with a readable message where
    // following an empty reference would end the run.
    static std::string Label(const engine::Ref<engine::ui::Label>& label) { return label ? label->text() : "?"; }

    int32_t coinsBefore = 0;
    int32_t keysBefore = 0;
};

// The view the buy starts from, and whether the store account already has the pack.
struct BuyCase {
    const char* name;
    bool fromPopup;      // else the store's cell
    bool earlierOnStore; // the account bought the pack before: the restore returns it
};

class WelcomePackBuyTest : public WelcomePackTest, public ::testing::WithParamInterface<BuyCase> {};

// The tap first asks the store for a restore. If that returns the pack, the board is owned and no
// purchase starts; otherwise one purchase follows. Both ways credit 95000 coins and 25 keys, but a
// fresh purchase alone is celebrated.
TEST_P(WelcomePackBuyTest, BuyingRestoresFirstAndPurchasesOnlyWhileTheBoardIsMissing) {
    const BuyCase c = GetParam();
    // The simulated store answers a restore from this list. Left empty, the restore brings nothing
    // and the flow goes on to the purchase.
    if (c.earlierOnStore) script->owned = {kPack};
    WelcomePackBannerHelper* cell = nullptr;
    WelcomePackPopup* popup = nullptr;
    if (c.fromPopup) {
        popup = &OpenPopup();
        ASSERT_TRUE(popup->isActive());
    } else {
        cell = ShowStoreCell();
        ASSERT_NE(cell, nullptr) << "the store shows the pack's cell while it runs";
    }
    // Cleared after the view is open, so the counts below cover the tap and what follows from it.
    analytics.events.clear();
    const bool tapped = c.fromPopup ? TapNamed(*popup, "BuyButton") : TapInCell(*cell, "BuyButton");
    ASSERT_TRUE(tapped);
    Settle();

    EXPECT_EQ(Calls("restoreNonConsumablePurchases"), 1u);
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::starterPackBoard01));
    // Paid once by the purchase flow, whichever way the pack came.
    EXPECT_EQ(InventorySave::coins(), coinsBefore + 95000);
    EXPECT_EQ(InventorySave::keys(), keysBefore + 25);
    const auto rewards = Rewards();
    if (c.earlierOnStore) {
        EXPECT_EQ(Calls("startPurchase"), 0u) << "the restore gave the board";
        EXPECT_TRUE(rewards.empty()) << "a restore celebrates nothing";
        // For a restored pack the popup logs the source "Purchased" once, while the cell logs
        // nothing under it. A fresh purchase is logged with the name of the view it came from.
        EXPECT_EQ(Logged(std::string(kEvent) + "Purchased"), c.fromPopup ? 1 : 0);
    } else {
        EXPECT_EQ(Calls("startPurchase"), 1u);
        // The size is asserted before the entries are read by index. The board comes first and the
        // coins second.
        ASSERT_EQ(rewards.size(), 4u);
        EXPECT_EQ(rewards[0]->rewardType, RewardType::welcomePackBoard);
        EXPECT_EQ(rewards[1]->rewardType, RewardType::coins);
        EXPECT_EQ(rewards[1]->amount, 95000);
        for (const auto& reward : rewards)
            EXPECT_EQ(reward->CelebrationRewardOrigin, Origin::BundleUnlock) << "shown, not paid again";
        EXPECT_EQ(Logged(std::string(kEvent) + (c.fromPopup ? "WelcomePackPopup" : "StoreScreen")), 1);
    }
    if (c.fromPopup) {
        EXPECT_FALSE(popup->isActive()) << "a success for the pack closes the popup";
    }
    // The cell stays on screen after the purchase, so it has to change to its purchased look,
    // where the popup simply closes.
    if (cell) {
        EXPECT_EQ(Label(cell->_buyButtonLabel), Text("STORE_CELL_PURCHASED"));
        EXPECT_TRUE(cell->_buyButtonCheckedSprite->gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Views, WelcomePackBuyTest,
                         ::testing::Values(BuyCase{"popup_fresh", true, false}, BuyCase{"popup_restored", true, true},
                                           BuyCase{"cell_fresh", false, false}, BuyCase{"cell_restored", false, true}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// The screens without the contacting-store overlay, as while it has not come up
// yet: a second tap reaches the buy button.
struct NoOverlay : StoreScreens {
    // Does nothing, so no overlay comes between the two taps; the rest of StoreScreens is left as
    // it is.
    void ShowInAppPurchaseOverlay(std::string) override {}
};

// Both taps must reach the button, which the two asserts confirm, and still the store sees one
// restore and one purchase. The second tap therefore has to be turned away by the buying flow, not
// by something lying over the button.
TEST_F(WelcomePackTest, TwoQuickTapsAskForOneRestoreAndAtMostOnePurchase) {
    NoOverlay screens;
    StoreScreens::UseForTests(&screens);
    // The store sheet stays up: the purchase has no answer yet at the second tap.
    script->purchases.push_back({Answer::Silent, "1"});
    WelcomePackPopup& popup = OpenPopup();
    ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    Frames(10);
    // The override is a local object, so the pointer to it is taken back before the test ends.
    StoreScreens::UseForTests(nullptr);
    EXPECT_EQ(Calls("restoreNonConsumablePurchases"), 1u);
    EXPECT_EQ(Calls("startPurchase"), 1u);
}

// The cell is shown first and the popup opened over it, so two views hear the same success. If
// each of them paid, the balance would rise by 190000 and not 95000, and the celebration list
// would hold eight entries and not four.
TEST_F(WelcomePackTest, APurchaseSeenByThePopupAndTheStoreCellIsCreditedAndCelebratedOnce) {
    WelcomePackBannerHelper* cell = ShowStoreCell();
    ASSERT_NE(cell, nullptr);
    WelcomePackPopup& popup = OpenPopup();
    ASSERT_TRUE(cell->isActiveAndEnabled()) << "the store's cell hears the purchase under the popup";
    ASSERT_TRUE(TapNamed(popup, "BuyButton"));
    Settle();
    EXPECT_EQ(InventorySave::coins(), coinsBefore + 95000);
    EXPECT_EQ(Rewards().size(), 4u) << "one celebration of the four contents";
    EXPECT_EQ(Label(cell->_buyButtonLabel), Text("STORE_CELL_PURCHASED"));
    // The celebration shows the contents and pays nothing more.
    Frames(600);
    CloseAll();
    // Checked again after the celebration has had 600 frames to run and the popups are closed, as
    // a reward paid out during it would show up here.
    EXPECT_EQ(InventorySave::coins(), coinsBefore + 95000);
    EXPECT_EQ(InventorySave::keys(), keysBefore + 25);
}

TEST_F(WelcomePackTest, APurchaseDeliveredWithNoViewOpenIsStillCredited) {
    // A pending purchase the store delivers at start-up, no pack view on screen.
    script->purchases.push_back({Answer::Complete, "1"});
    // Started directly on the manager, so neither the popup nor the cell has a part in it. The
    // credit must come from the purchase flow itself, while the celebration list stays empty.
    InApp::InAppManager::instance()->StartPurchase(kPack);
    Settle();
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::starterPackBoard01));
    EXPECT_EQ(InventorySave::coins(), coinsBefore + 95000);
    EXPECT_TRUE(Rewards().empty());
}

TEST_F(WelcomePackTest, ThePopupShowsThePacksContentsAndPrice) {
    WelcomePackPopup& popup = OpenPopup();
    EXPECT_EQ(Label(popup._title), Text("WELCOME_PACK_TITLE"));
    EXPECT_EQ(Label(popup._subtitle), Text("LIMITED_TIME_OFFER"));
    // Coins as a bare number, keys and hoverboards after an "x".
    EXPECT_EQ(Label(popup._cell1Label), "95000");
    EXPECT_EQ(Label(popup._cell2Label), "x25");
    EXPECT_EQ(Label(popup._cell3Label), "x50");
    EXPECT_EQ(Label(popup._boardName), Text(Info::Boards::boardData().at(BoardId::starterPackBoard01).name));
    // Compared with the product record's own price text, so the test does not depend on a currency
    // or a format.
    EXPECT_EQ(Label(popup._buyButtonLabel), InAppData::Find(kPack)->localizedPrice());
    ASSERT_TRUE(popup._timer);
    // Closing without buying is logged as a source of its own. The inactive popup below shows that
    // the tap got through.
    TapNamed(popup, "CloseButton");
    Frames(3);
    EXPECT_FALSE(popup.isActive());
    EXPECT_EQ(Logged(std::string(kEvent) + "Closed"), 1);
}

// The board's render object changes layer with what lies over the popup: to _2DGUI while the cover
// is up, and back to _2DOVERLAYCLIP once it is closed.
TEST_F(WelcomePackTest, TheBoardGoesUnderTheOverlayWhileAnotherPopupCoversThePopup) {
    WelcomePackPopup& popup = OpenPopup();
    engine::GameObject* board = popup._hoverBoardRenderObject.get();
    ASSERT_NE(board, nullptr);
    const Layers& layers = Layers::Instance();
    controller->PushPopup("Cover");
    Frames(2);
    EXPECT_EQ(board->layer(), layers._2DGUI);
    TapClose("Cover");
    Frames(2);
    EXPECT_EQ(board->layer(), layers._2DOVERLAYCLIP);
}

// Either condition ends the pack: four days since the start is past its three, and an owned board
// ends it with time still left. The popup comes up in both cases and closes itself afterwards.
TEST_F(WelcomePackTest, APopupShownAfterThePackEndedClosesOnTheNextFrame) {
    struct Case {
        const char* name;
        int days; // since the pack started
        bool boardOwned;
        bool stays;
    };
    for (const Case c : {Case{"running", 1, false, true}, Case{"after_three_days", 4, false, false},
                         Case{"board_owned", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromDays(c.days));
        // The board is set in both branches, so a case does not depend on what the one before it
        // left in the save.
        if (c.boardOwned)
            BoardManager::UnlockBoard(BoardId::starterPackBoard01);
        else
            BoardManager::LockBoard(BoardId::starterPackBoard01);
        controller->QueuePopup("WelcomePackPopup");
        // A single frame first, so the popup is fetched from the cache as soon as it is up. The
        // next three give it time to close.
        Frames(1);
        auto* popup = dynamic_cast<WelcomePackPopup*>(controller->GetScreenFromCache("WelcomePackPopup"));
        ASSERT_NE(popup, nullptr);
        Frames(3);
        EXPECT_EQ(popup->isActive(), c.stays);
        CloseAll();
    }
}

TEST_F(WelcomePackTest, TheStickerFollowsTheTestPayload) {
    struct Case {
        const char* payload; // none: the test does not run, its default payload ("A") holds
        bool percent;
    };
    ABTest::ABTestManager::Initialize();
    engine::GameObject* asset = engine::GameObject::CreateAsset("StickerTemplate");
    engine::GameObject* made = UI::WelcomePack::WelcomePackTemplates::Sticker(*asset, 0, 0);
    engine::GameObject* holder = engine::Instantiate(made);
    // Starts inactive, because the sticker is redrawn by being switched on: the loop sets a
    // payload, activates the holder, checks the labels and switches it off again.
    holder->SetActive(false);
    auto* sticker = holder->GetComponent<WelcomePackStickerHelper>();
    // Exactly "A" gives the percentage. A lower-case "a" and an empty payload both give the
    // multiplier, so the comparison heeds case and an empty text does not fall back to the
    // default.
    for (const Case c : {Case{"A", true}, Case{"B", false}, Case{"a", false}, Case{"", false}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.payload ? c.payload : "none");
        // Tests the pointer and not the text: the empty payload is still set as a payload, and
        // nullptr alone switches the debug payload off.
        if (c.payload)
            ABTest::ABTestManager::EnableDebugPayload(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER, c.payload);
        else
            ABTest::ABTestManager::DisableDebugPayload(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER);
        holder->SetActive(true);
        Frames(1);
        EXPECT_EQ(sticker->_percentLabel->gameObject()->activeSelf(), c.percent);
        EXPECT_EQ(sticker->_multiplyLabel->gameObject()->activeSelf(), !c.percent);
        EXPECT_EQ(sticker->_valueLabel->gameObject()->activeSelf(), !c.percent);
        // Both looks state the same offer: 75 percent off leaves a quarter of the price, which is
        // four times the value, hence "X4".
        if (c.percent) {
            EXPECT_EQ(sticker->_percentLabel->text(),
                      Tessal::Common::Extensions::StringExtensions::Format(Text("DISCOUNT_BUTTON_COOL_OFF"), 75));
        } else {
            EXPECT_EQ(sticker->_multiplyLabel->text(), "X4");
            EXPECT_EQ(sticker->_valueLabel->text(), Text("SALE_SUMMER_BANNER"));
        }
        holder->SetActive(false);
    }
    ABTest::ABTestManager::DisableDebugPayload(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER);
    engine::Destroy(holder);
    engine::Destroy(asset);
    ABTest::ABTestManager::ResetForTests();
}

TEST_F(WelcomePackTest, AFaultyPercentTranslationIsShownAsWrittenAndLogged) {
    TempFolder folder;
    // The earlier texts' root is kept so that DropEnglishTexts can bring it back at the end, while
    // the temporary folder still exists.
    const std::string previousRoot =
        UseEnglishTexts(folder, R"({"DISCOUNT_BUTTON_COOL_OFF": "{0}% off {1}", "SALE_SUMMER_BANNER": "Sale"})");
    // The strings are initialised again, since the fixture had already loaded the shipped texts.
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    for (const Strings::Language& language : Strings::languages)
        Strings::SetLanguage(language);
    ABTest::ABTestManager::Initialize();
    ABTest::ABTestManager::EnableDebugPayload(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER, "A");
    engine::GameObject* asset = engine::GameObject::CreateAsset("StickerTemplate");
    engine::GameObject* made = UI::WelcomePack::WelcomePackTemplates::Sticker(*asset, 0, 0);
    engine::GameObject* holder = engine::Instantiate(made);
    holder->SetActive(false);
    auto* sticker = holder->GetComponent<WelcomePackStickerHelper>();
    {
        // Capturing starts just before the sticker is switched on and ends with this block, so the
        // warning counted comes from drawing the label.
        engine::ScopedLogCapture log;
        holder->SetActive(true);
        Frames(1);
        // One value is passed: {0} becomes 75, and {1}, which has nothing to fill it, stays as
        // written. The fault must appear as a warning and not as an exception.
        EXPECT_EQ(sticker->_percentLabel->text(), "75% off {1}");
        EXPECT_GT(log->Count(engine::LogType::Warning), 0);
        EXPECT_EQ(log->Count(engine::LogType::Exception), 0);
    }
    ABTest::ABTestManager::DisableDebugPayload(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER);
    engine::Destroy(holder);
    engine::Destroy(asset);
    ABTest::ABTestManager::ResetForTests();
    DropEnglishTexts(previousRoot);
}

TEST_F(WelcomePackTest, TheCellAsksForAStoreRebuildWhenThePackRunsOut) {
    WelcomePackBannerHelper* cell = ShowStoreCell();
    ASSERT_NE(cell, nullptr);
    Frames(2);
    // Checked while the pack still runs; without it, a request left over from showing the store
    // would let the last check pass.
    EXPECT_FALSE(StoreScreen::refreshRequested());
    // Moves the start back to one second past the three days while the cell is on screen, so the
    // cell has to notice the end by itself.
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromDays(3) - TimeSpan::FromSeconds(1));
    Frames(2);
    EXPECT_TRUE(StoreScreen::refreshRequested());
}

TEST_F(WelcomePackTest, TheFrontButtonCountsDownAndQueuesThePopup) {
    engine::GameObject* button = engine::GameObject::Create("WelcomePackButton");
    auto* helper = button->AddComponent<UI::WelcomePack::WelcomePackButtonHelper>();
    // The button is built by hand here, so its label is attached before the first frame in which
    // the helper could write the time.
    helper->_timerLabel = button->AddComponent<engine::ui::Label>();
    Frames(2);
    EXPECT_EQ(helper->_timerLabel->text(), Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(
                                               UI::WelcomePackManager::welcomePackTimeLeft()));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(helper->_timerLabel->text().empty());
    // Calls the click handler directly, as this bare object has no button to tap. The popup is
    // queued, so it takes a few frames to become the current one.
    helper->OnWelcomePackButtonClicked();
    Frames(3);
    EXPECT_EQ(controller->GetCurrentPopupName(), "WelcomePackPopup");
    engine::Destroy(button);
}

} // namespace
