// The quick store and the first-purchase bonus popup as a player meets them:
// opened through the screen controller, the store's events raised as the purchase
// flow raises them, the bonus ended by a purchase recorded in the save.
#include "ui/store/popups/StorePopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/config/ABTestManager.h"
#include "storage/save/facades/UserSave.h"
#include "store/offers/StoreABManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/resizers/ScrollViewHeightResizer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/popups/FirstPurchaseBonusPopup.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Bonus = UI::Screens::FirstPurchaseBonusManager;

// Runs the popup over a live screen controller with one front screen beneath it. Colours, bonus
// state and the purchase manager are statics, so they are reset around each test; otherwise one
// test would start from what the previous one left.
class StorePopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        UI::ColorData::ResetForTests();
        Bonus::ResetForTests();
        engine::Resources::RegisterTemplate<StorePopup>();
        engine::Resources::RegisterTemplate<FirstPurchaseBonusPopup>();
        // The part after the path prefix has to equal the name the tests hand to PushPopup and
        // GetScreenFromCache.
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "StorePopup");
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "FirstPurchaseBonusPopup");
        RegisterScreen("FrontScreen");
        manager = InApp::InAppManager::instance();
        // Controller() must come before the first use of the controller pointer, which is what it
        // sets up.
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        // The purchase manager is reset while the controller still exists, and the world goes down
        // last, after the other resets have run.
        InApp::InAppManager::ResetForTests();
        ScreenControllerTest::TearDown();
        Bonus::ResetForTests();
        UI::ColorData::ResetForTests();
        world.Down();
    }
    // Pushes the popup, lets two frames build it and fetches it from the cache by name. The cached
    // object serves later pushes too, so a test may keep the reference across ClosePopup, set
    // fields on it while it is closed and go on reading its buildCount.
    StorePopup& Open() {
        controller->PushPopup("StorePopup");
        Frames(2);
        auto* popup = dynamic_cast<StorePopup*>(controller->GetScreenFromCache("StorePopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Counts by component rather than by child, so another kind of object under the layout does
    // not change the result.
    static size_t CellsIn(UI::Generic::Layout::Layout* layout) {
        std::vector<StoreContainerSmall*> cells;
        layout->gameObject()->GetComponentsInChildren(cells);
        return cells.size();
    }

    storetest::StoreWorld world;
    InApp::InAppManager* manager = nullptr;
};

TEST_F(StorePopupTest, EveryActiveCoinAndKeyPackGetsACellInItsSection) {
    StorePopup& popup = Open();
    size_t coins = 0, keys = 0;
    // An offer that is not a coin pack is counted as a key pack. A third kind among the active
    // offers would therefore raise the key count and fail the comparison below.
    for (const auto& [id, offer] : InApp::InAppManager::GetActiveInAppOffers())
        (offer->itemType == InAppItemModel::ItemType::Coins ? coins : keys) += 1;
    // Without these two guards an empty offer list would pass, as zero cells equal zero offers.
    ASSERT_GT(coins, 0u);
    ASSERT_GT(keys, 0u);
    EXPECT_EQ(CellsIn(popup._contentLayoutCoins.get()), coins);
    EXPECT_EQ(CellsIn(popup._contentLayoutKeys.get()), keys);
    EXPECT_EQ(popup._header->text(), std::string(Strings::Get("STORE_TITLE").value_or("")));
}

TEST_F(StorePopupTest, APurchaseProductInformationOrNewSettingsWhileOpenRebuildTheCells) {
    StorePopup& popup = Open();
    const size_t coins = CellsIn(popup._contentLayoutCoins.get());
    const int32_t builds = popup.buildCount();
    // The three events are raised with no frame between them, and each must count. Starting from 1
    // the counter has to reach 4, so a change that merges requests made in the same frame fails
    // here.
    manager->onPurchaseSuccess.Invoke("some.pack", false);
    manager->onProductRequestDone.Invoke();
    RemoteSettings::finishedDownloading.Invoke();
    Frames(2);
    EXPECT_EQ(popup.buildCount(), builds + 3);
    EXPECT_EQ(CellsIn(popup._contentLayoutCoins.get()), coins) << "rebuilt, not added to";
    // Closed, it no longer listens.
    controller->ClosePopup();
    // The closed popup stays in the cache, so its counter can still be read. A subscription left
    // behind would push it to builds + 4.
    Frames(1);
    manager->onProductRequestDone.Invoke();
    EXPECT_EQ(popup.buildCount(), builds + 3);
}

TEST_F(StorePopupTest, ASaleStartedAfterTheFirstShowRebuildsAtEveryLaterShow) {
    StorePopup& popup = Open();
    // One hide-and-show cycle on the same popup object, whose build counter runs on from show to
    // show.
    auto reopen = [&] {
        controller->ClosePopup();
        Frames(1);
        controller->PushPopup("StorePopup");
        Frames(2);
    };
    // A cycle runs before the baseline is taken, so a rebuild made by the second show is not
    // mistaken for one made by an unchanged show.
    reopen();
    const int32_t builds = popup.buildCount();
    reopen();
    EXPECT_EQ(popup.buildCount(), builds) << "no change, no rebuild";
    // The end time lies past the signed 32-bit range and far ahead, so the sale counts as running.
    // From then on the shows give builds + 1 and builds + 2, although nothing changes between the
    // last two.
    world.settings.values["summer_sale_active"] = "true";
    world.settings.values["discount_end_time"] = "4000000000";
    reopen();
    EXPECT_EQ(popup.buildCount(), builds + 1);
    reopen();
    EXPECT_EQ(popup.buildCount(), builds + 2);
}

TEST_F(StorePopupTest, WhileTheBonusRunsTheListIsShorterAndItsEndRestoresTheHeightAndTheScrollNextFrame) {
    ASSERT_TRUE(Bonus::isFirstPurchaseBonusActive());
    StorePopup& popup = Open();
    engine::ui::Widget& list = *popup._scrollViewPanel->GetComponent<engine::ui::Widget>();
    // The bottom anchor is raised by 66 units, which takes that much off the list from below. With
    // a base of 10 the anchor would stand at 76.
    EXPECT_FLOAT_EQ(list.bottomAnchor.absolute, popup.baseBottomAnchor() + 66.0f);
    EXPECT_TRUE(popup._beatbotBanner->gameObject()->activeSelf());
    EXPECT_TRUE(popup._beatbotBanner->isSetUp());
    engine::ui::ScrollView& view = *popup._scrollView.get();
    // The list's start, where a reset puts it once the cells are laid out.
    Frames(3);
    view.ResetPosition();
    const float top = view.transform()->localPosition().y;
    // Moves the list 40 units away from its start. Without this shift the last check would hold
    // even if nothing had put the list back.
    view.MoveRelative({0.0f, 40.0f, 0.0f});
    // A purchase count of 1 ends the bonus. The banner and the height must follow within one
    // frame, while the scroll position is given two more.
    UserSave::SetInAppConsumablePurchaseCount(1);
    Frame();
    EXPECT_FALSE(popup._beatbotBanner->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(list.bottomAnchor.absolute, popup.baseBottomAnchor());
    Frames(2);
    EXPECT_NEAR(view.transform()->localPosition().y, top, 0.5f);
}

TEST_F(StorePopupTest, ThePeekMovesTheListAndBackOncePerPopupLife) {
    // The template's values, as a designer would set them.
    StorePopup& first = Open();
    controller->ClosePopup();
    Frames(1);
    // Set while the popup is closed because the peek starts with the show. The list begins 30
    // units off its rest, waits 0.1 s and returns along a straight curve in 0.3 s.
    first._shouldAnimate = true;
    first._scrollViewAnimationHeight = 30.0f;
    first._scrollViewAnimationTime = 0.3f;
    first._scrollViewAnimationStartDelay = 0.1f;
    first._scrollViewAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::ui::ScrollView& view = *first._scrollView.get();
    const float rest = view.transform()->localPosition().y;
    controller->PushPopup("StorePopup");
    Frame();
    EXPECT_TRUE(first.peekRunning());
    EXPECT_FALSE(view.enabled()) << "no input during the peek";
    // One frame after the push the start delay is still running, so the list stands at its full
    // offset.
    EXPECT_NEAR(view.transform()->localPosition().y, rest + 30.0f, 0.5f);
    // These frames have to cover the 0.1 s of delay and the 0.3 s of movement together; longer
    // timings above need more of them.
    Frames(40);
    EXPECT_FALSE(first.peekRunning());
    EXPECT_TRUE(view.enabled());
    EXPECT_NEAR(view.transform()->localPosition().y, rest, 0.5f);
    controller->ClosePopup();
    Frames(1);
    controller->PushPopup("StorePopup");
    Frame();
    // The test leaves the settings as they were and shows the same object again, so it is the
    // popup that remembers having played.
    EXPECT_FALSE(first.peekRunning()) << "played once";
}

TEST_F(StorePopupTest, APeekCurveAboveOneCarriesTheListPastItsRestBeforeTheEndSnapsIt) {
    StorePopup& popup = Open();
    controller->ClosePopup();
    Frames(1);
    popup._shouldAnimate = true;
    popup._scrollViewAnimationHeight = 30.0f;
    popup._scrollViewAnimationTime = 0.3f;
    popup._scrollViewAnimationStartDelay = 0.1f;
    // Up to 1.5 at the end: the last frames overshoot by up to half the distance.
    popup._scrollViewAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.5f);
    engine::ui::ScrollView& view = *popup._scrollView.get();
    engine::ui::Panel& clip = *popup._scrollViewPanel.get();
    const float rest = view.transform()->localPosition().y;
    controller->PushPopup("StorePopup");
    Frame();
    ASSERT_TRUE(popup.peekRunning());
    // The clip offset moves against the list to keep the view in place. At a curve value of 1.5
    // the list stands at rest - 15 and the clip at clipStart + 45.
    const float clipStart = clip.clipOffset().y;
    float lowest = rest + 30.0f;
    float highestClip = clipStart;
    // The limit of 60 frames ends the loop even if the peek never finishes, and the check after it
    // then reports that.
    for (int i = 0; i < 60 && popup.peekRunning(); ++i) {
        Frame();
        lowest = std::min(lowest, view.transform()->localPosition().y);
        highestClip = std::max(highestClip, clip.clipOffset().y);
    }
    EXPECT_FALSE(popup.peekRunning());
    // The deepest possible overshoot is 15 units, but frames sample the curve at steps and may
    // miss its end, so 5 is enough here, as 35 of a possible 45 is for the clip.
    EXPECT_LT(lowest, rest - 5.0f) << "the curve above 1 overshoots the rest";
    EXPECT_GT(highestClip, clipStart + 35.0f);
    EXPECT_FLOAT_EQ(view.transform()->localPosition().y, rest);
    EXPECT_FLOAT_EQ(clip.clipOffset().y, clipStart + 30.0f);
}

TEST_F(StorePopupTest, GetNowOpensTheQuickStoreWithoutALastPopupClosedInBetween) {
    RecordEvents();
    controller->PushPopup("FirstPurchaseBonusPopup");
    Frames(2);
    auto* bonus = dynamic_cast<FirstPurchaseBonusPopup*>(controller->GetScreenFromCache("FirstPurchaseBonusPopup"));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->_title->text(), std::string(Strings::Get("FIRST_PURCHASE_POPUP_HEADLINE").value_or("")));
    Take();
    engine::GameObject* button = nullptr;
    // Several objects may carry this name, so the one that is active in the hierarchy is tapped.
    for (engine::GameObject* found : engine::ui::Query::FindByName("GetNowButton"))
        if (found->activeInHierarchy()) button = found;
    ASSERT_NE(button, nullptr);
    TapOn(*button);
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "StorePopup");
    // The quick store takes over from the bonus popup directly. An event here would mean the
    // popups had run out for a moment in between.
    EXPECT_EQ(Count("LastPopupClosed"), 0);
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), "First purchase popup Result=Moved to store"),
              analytics.events.end());
}

TEST_F(StorePopupTest, ABannerSetUpTwiceChangesNothingTheSecondTime) {
    StorePopup& popup = Open();
    BeatBotBanner& banner = *popup._beatbotBanner.get();
    ASSERT_TRUE(banner.isSetUp());
    // The marker text would be overwritten if the second Setup did its work again.
    banner._beatBotHeader->SetText("changed");
    banner.Setup();
    EXPECT_EQ(banner._beatBotHeader->text(), "changed");
}

TEST_F(StorePopupTest, TheFirstPurchaseRemovesEveryBonusBannerObject) {
    // Opened for its side effect: the popup's set-up starts the watch that notices the purchase.
    Open();
    engine::GameObject* root = engine::GameObject::Create("Banner");
    auto* helper = root->AddComponent<FirstPurchaseBonusCharacterHelper>();
    helper->_rootGo = root;
    Frames(1);
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> banner(root);
    UserSave::SetInAppConsumablePurchaseCount(1);
    Frames(2);
    EXPECT_FALSE(banner);
}

TEST_F(StorePopupTest, TheStoreListMakesRoomForTheBannerWhileTheBonusRunsAndGivesItBackAfter) {
    Open(); // its set-up watches the bonus
    engine::GameObject* list = engine::GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    auto* resizer = list->AddComponent<ScrollViewHeightResizer>();
    resizer->_staticObjectsHeight = 150.0f;
    resizer->_topStaticObjectsHeight = 60.0f;
    engine::GameObject* holder = engine::GameObject::Create("BonusRoom");
    // The holder stays inactive until the helper has its resizer, because the helper acts when it
    // is activated.
    holder->SetActive(false);
    holder->transform()->SetParent(root->transform(), false);
    auto* helper = holder->AddComponent<FirstPurchaseBonusStoreHelper>();
    helper->_scrollViewHeightResizer = resizer;
    holder->SetActive(true);
    // The banner's room is 75 units in the whole and 50 at the top: 150 becomes 225 and 60 becomes
    // 110. The purchase must take off the same amounts.
    EXPECT_FLOAT_EQ(resizer->_staticObjectsHeight, 225.0f);
    EXPECT_FLOAT_EQ(resizer->_topStaticObjectsHeight, 110.0f);
    UserSave::SetInAppConsumablePurchaseCount(1);
    Frames(2);
    EXPECT_FLOAT_EQ(resizer->_staticObjectsHeight, 150.0f);
    EXPECT_FLOAT_EQ(resizer->_topStaticObjectsHeight, 60.0f);
}

TEST_F(StorePopupTest, AChangedStoreTestGroupRebuildsTheCellsAtTheNextShowWithThatGroupsPacks) {
    StoreABManager::ResetForTests();
    ABTest::ABTestManager::ResetForTests();
    ABTest::ABTestManager::Initialize();
    // Forces the group before the popup is first built, so the first cells already come from group
    // C.
    ABTest::ABTestManager::EnableDebugPayload(StoreABManager::TEST_ID, "C");
    StorePopup& popup = Open();
    auto reopen = [&] {
        controller->ClosePopup();
        Frames(1);
        controller->PushPopup("StorePopup");
        Frames(2);
    };
    reopen();
    const size_t coins = CellsIn(popup._contentLayoutCoins.get());
    const int32_t builds = popup.buildCount();
    reopen();
    EXPECT_EQ(popup.buildCount(), builds) << "the same group, no rebuild";
    // Group A offers no tier-1 coin pack.
    ABTest::ABTestManager::EnableDebugPayload(StoreABManager::TEST_ID, "A");
    reopen();
    EXPECT_EQ(popup.buildCount(), builds + 1);
    EXPECT_EQ(CellsIn(popup._contentLayoutCoins.get()), coins - 1);
    reopen();
    EXPECT_EQ(popup.buildCount(), builds + 1) << "rebuilt once for the change";
    // The fixture does not undo the forced group, so the test does. Use EXPECT rather than ASSERT
    // above, since an early return would skip these lines.
    ABTest::ABTestManager::DisableDebugPayload(StoreABManager::TEST_ID);
    ABTest::ABTestManager::ResetForTests();
    StoreABManager::ResetForTests();
}

} // namespace
