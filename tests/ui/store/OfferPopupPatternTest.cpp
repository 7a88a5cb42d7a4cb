// What every offer popup shares: the lookup of its own kind of promotion, kept for
// the popup's life; the purchase events only while shown; the board anchor scaled
// to the UI root's height and never taken from a popup that set it first; the two
// closing paths with the promotion's close analytics.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "progression/rewards/RewardManager.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/BoardBundlePopup.h"
#include "ui/store/offers/buying/BoardPromotionButtonHelper.h"
#include "ui/store/offers/buying/BoardPromotionPopup.h"
#include "ui/store/offers/buying/CharacterBoardPromotionPopup.h"
#include "ui/store/offers/teasers/BoardBundlePromoPopup.h"
#include "ui/store/offers/teasers/CharacterPromotionPopup.h"
#include "ui/store/offers/teasers/CurrencyPackPromotionPopup.h"
#include "ui/store/offers/teasers/MultiBoardPromotionPopup.h"

namespace {

using namespace VARNOK::Orvane::Promotion;
using UI::Popups::OfferPopup;

class OfferPatternTest : public offertest::OfferPopupTest {};

// Each popup looks for its own kind of promotion and must log its error and stay unfilled when it
// finds another. The rest of the loop drives the popup through cover, uncover and close, to show
// that an unfilled one takes part in none of it.
TEST_F(OfferPatternTest, APopupOpenedWhileAnotherKindIsCurrentStaysUnfilledAndInert) {
    struct Case {
        const char* popup;
        const char* error;
    };
    const Case cases[] = {
        {"BoardBundlePopup", "Current Promotion is not a board bundle promotion."},
        {"CharacterBoardPromotionPopup", "Current Promotion is not a character board promotion."},
        {"MultiBoardPromotionPopup", "Current Promotion is not a multi board promotion."},
        {"CurrencyPackPromotionPopup", "Current Promotion is not a currency pack promotion."},
        {"CharacterPromotionPopup", "Current Promotion is not a character promotion."},
        {"BoardBundlePromoPopup", "Current Promotion is not a board promotion."},
        {"BoardPromotionPopup", "Current Promotion is not a board promotion."},
    };
    // A duo promotion has none of these popups.
    Current<DuoPromotion>("DuoPromotion_Monaco");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // The last two rows expect the same message, so without clearing, the last would pass on
        // the error its predecessor logged.
        logs->Clear();
        auto& popup = Open<OfferPopup>(c.popup);
        EXPECT_TRUE(logs->Contains(engine::LogType::Error, c.error));
        EXPECT_FALSE(popup.isFilled());
        EXPECT_FALSE(popup._timer) << "no countdown made";
        EXPECT_FALSE(popup.purchaseEventsConnected()) << "shown, yet not listening";
        // Covered and uncovered, then closed: nothing of the popup runs.
        controller->PushPopup("Cover");
        Frames(2);
        TapClose("Cover");
        Frames(2);
        controller->ClosePopup();
        Frames(2);
        EXPECT_FALSE(popup.isFilled());
        // Still zero after each row, so the log of a shown bundle popup is not written for one
        // that was never filled.
        EXPECT_EQ(Logged("Board bundle popup shown"), 0);
    }
}

// The popup instance outlives its closing, and so does the promotion found at its first opening.
// Showing it again while a promotion of another kind is current must neither replace that
// promotion nor raise the unfilled state.
TEST_F(OfferPatternTest, APopupKeepsThePromotionItWasFilledWith) {
    auto first = Current<CharacterBoardPromotion>("CharacterBoardPromotion_Amsterdam");
    auto& popup = Open<UI::Popups::CharacterBoardPromotionPopup>("CharacterBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    // Copied as a string before closing, so that the later comparison is with the old text and not
    // with the label itself.
    const std::string title = popup._popupTitle->text();
    controller->ClosePopup();
    Frames(2);
    Current<MultiBoardPromotion>("MultiBoardPromotion_Cities");
    // Pushed by name again, so that the instance already held in popup is the one that gets shown.
    controller->PushPopup("CharacterBoardPromotionPopup");
    Frames(3);
    EXPECT_EQ(popup.promotion(), first);
    EXPECT_EQ(popup._popupTitle->text(), title);
    // Closing disconnects the purchase events, so being connected here means that the second
    // showing connected them again.
    EXPECT_TRUE(popup.purchaseEventsConnected());
}

TEST_F(OfferPatternTest, AfterHideNoPurchaseEventReachesThePopup) {
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<UI::Popups::BoardBundlePopup>("BoardBundlePopup");
    ASSERT_TRUE(popup.isFilled());
    EXPECT_TRUE(popup.purchaseEventsConnected());
    ASSERT_TRUE(TapNamed(popup, "CloseButton"));
    Frames(2);
    EXPECT_FALSE(popup.purchaseEventsConnected());
    // Both events are raised by hand for a product this very popup sells, so a handler left
    // connected would have a reason to react.
    InApp::InAppManager::instance()->onPurchaseSuccess.Invoke(UI::Popups::BoardBundlePopup::BUNDLE_TIER_2, false);
    InApp::InAppManager::instance()->onPurchaseFailure.Invoke(UI::Popups::BoardBundlePopup::BUNDLE_TIER_2,
                                                              InApp::InAppManager::PurchaseResult{});
    Frames(2);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_FALSE(Queued("LimitedBoardPopup"));
    // Looks for the traces of either handler: the purchase entry for the success event and the
    // failed entry for the failure event.
    for (const std::string& event : analytics.events) {
        EXPECT_EQ(event.find("Hoverboard bought"), std::string::npos) << event;
        EXPECT_EQ(event.find("=Failed"), std::string::npos) << event;
    }
}

class OfferAnchorTest : public offertest::OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        // Created before any popup opens, since a popup hands its board anchor to this controller
        // while it is being filled.
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    }
    Menus::UIModelController* models = nullptr;
};

// The UI root's height with the anchor scale and the y position expected for it.
struct AnchorCase {
    int32_t height;
    float scale;
    float y;
};

// A popup is loaded once per process life, so each height gets its own test.
class OfferAnchorHeightTest : public OfferAnchorTest, public ::testing::WithParamInterface<AnchorCase> {};

// The rows fit scale = 480 / height and y = -65 * (2 - height / 480). At 960 that gives 0.5 and 0,
// at 240 it gives 2 and -97.5, and at 480 the asset's own position is kept; x and z do not change
// with the height.
TEST_P(OfferAnchorHeightTest, TheBoardAnchorFollowsTheUiRootsHeight) {
    const AnchorCase c = GetParam();
    // Set before the popup opens, because the anchor is placed when the popup is filled.
    root->GetComponent<engine::ui::Root>()->SetManualHeight(c.height);
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<UI::Popups::BoardBundlePromoPopup>("BoardBundlePromoPopup");
    ASSERT_TRUE(popup.isFilled());
    engine::Transform* anchor = popup._boardAnchor.get();
    EXPECT_FLOAT_EQ(anchor->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(anchor->localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(anchor->localPosition().y, c.y);
    EXPECT_FLOAT_EQ(anchor->localPosition().z, 920.0f);
    // The popup has to publish its anchor on the controller and also remember that it did so; the
    // tests below rely on both halves.
    EXPECT_EQ(models->BoardPromotionPopupAnchor.get(), anchor->gameObject());
    EXPECT_TRUE(popup.ownsBoardAnchor());
}

// The asset's model position is (-2, -65, 920).
INSTANTIATE_TEST_SUITE_P(Heights, OfferAnchorHeightTest,
                         ::testing::Values(AnchorCase{480, 1.0f, -65.0f}, AnchorCase{960, 0.5f, 0.0f},
                                           AnchorCase{240, 2.0f, -97.5f}));

// An anchor already on the controller wins. The popup is still filled, but it leaves the
// controller's anchor alone and does not count itself as the owner.
TEST_F(OfferAnchorTest, APopupDoesNotTakeAnAnchorAnotherPopupSet) {
    engine::GameObject* first = engine::GameObject::Create("FirstPopupAnchor");
    models->BoardPromotionPopupAnchor = first;
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<UI::Popups::BoardBundlePromoPopup>("BoardBundlePromoPopup");
    ASSERT_TRUE(popup.isFilled());
    EXPECT_EQ(models->BoardPromotionPopupAnchor.get(), first);
    EXPECT_FALSE(popup.ownsBoardAnchor());
}

TEST_F(OfferAnchorTest, ASecondBoardPopupLeavesTheAnchorToTheFirst) {
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& first = Open<UI::Popups::BoardBundlePromoPopup>("BoardBundlePromoPopup");
    ASSERT_TRUE(first.isFilled());
    // The first popup is closed but not destroyed, so it keeps the anchor: ownership goes to
    // whoever set it first, not to whichever popup is on screen.
    CloseAll();
    Current<BoardPromotion>("BoardPromotion_HongKong");
    auto& second = Open<UI::Popups::BoardPromotionPopup>("BoardPromotionPopup");
    ASSERT_TRUE(second.isFilled());
    EXPECT_TRUE(first.ownsBoardAnchor());
    EXPECT_FALSE(second.ownsBoardAnchor());
    EXPECT_EQ(models->BoardPromotionPopupAnchor.get(), first._boardAnchor->gameObject());
}

TEST_F(OfferPatternTest, BothClosingPathsCloseThePopupAndLogTheClose) {
    struct Case {
        const char* asset;
        const char* popup;
        const char* event;
    };
    const Case cases[] = {
        // Closes itself.
        {"BoardBundlePromotion_Barcelona", "BoardBundlePopup",
         "Front Screen Promotion Popup board_bundle_barcelona=Closed"},
        // Closes the queue's front up to itself.
        {"CurrencyPackPromotion_SummerSale", "CurrencyPackPromotionPopup",
         "Front Screen Promotion Popup currency_summer_sale=Closed"},
    };
    // Stored before the loop, so that the settings are there when the summer sale row makes its
    // promotion current.
    world.settings.values = {
        {"discount_end_time", "4000000000"}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        Current<PromotionDefinition>(c.asset);
        auto& popup = Open<OfferPopup>(c.popup);
        ASSERT_TRUE(popup.isFilled());
        ASSERT_TRUE(TapNamed(popup, "CloseButton"));
        Frames(2);
        EXPECT_EQ(controller->GetCurrentPopupName(), "");
        EXPECT_FALSE(popup.isActive());
        // Exactly one entry: a closing path that reported the close twice would fail here, as
        // would one that reported nothing.
        EXPECT_EQ(Logged(c.event), 1);
    }
}

TEST_F(OfferPatternTest, TheBoardPromotionButtonQueuesTheSingleBoardPopup) {
    using UI::Popups::BoardPromotionButtonHelper;
    // Builds a small screen in code that holds nothing but the promotion button, so the test
    // reaches the helper through a real tap rather than a direct call.
    Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + "BoardShop", [](engine::GameObject& t) {
        t.AddComponent<screentest::TestScreen>();
        t.AddComponent<engine::ui::Panel>();
        engine::GameObject* button = engine::GameObject::CreateAsset("BoardPromotionButton");
        button->transform()->SetParent(t.transform(), false);
        auto* helper = button->AddComponent<BoardPromotionButtonHelper>();
        // The widget gets its size before the collider is fitted to it, since the collider takes
        // its extent from the widget and the tap has to hit it.
        button->AddComponent<engine::ui::Widget>()->SetDimensions(80, 30);
        button->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        // The callback gets its target as a plain Component and casts it back without a check.
        // That holds because the helper added above is passed as the target in the same call.
        button->AddComponent<engine::ui::ClickEvent>()->Add(
            *helper,
            [](engine::Component& c) { static_cast<BoardPromotionButtonHelper&>(c).BoardPromotionButtonClicked(); },
            "BoardPromotionButtonHelper.BoardPromotionButtonClicked");
    });
    auto promotion = Current<BoardPromotion>("BoardPromotion_HongKong");
    controller->PushScreen("BoardShop");
    Frames(3);
    // No popup may be up before the tap, otherwise the later check of the popup's name would prove
    // nothing about the button.
    ASSERT_EQ(controller->GetCurrentPopupName(), "");
    UIScreen* shop = controller->GetScreenFromCache("BoardShop");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapNamed(*shop, "BoardPromotionButton"));
    Frames(3);
    EXPECT_EQ(controller->GetCurrentPopupName(), "BoardPromotionPopup");
    // The cache is searched by name, and the cast yields null both for a missing screen and for
    // one of another type, so the next line covers both.
    auto* popup = dynamic_cast<UI::Popups::BoardPromotionPopup*>(controller->GetScreenFromCache("BoardPromotionPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isActive());
    EXPECT_EQ(popup->promotion(), promotion);
}

} // namespace
