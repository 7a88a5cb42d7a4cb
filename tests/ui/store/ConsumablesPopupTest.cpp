// The consumables popup in the menu as a player meets it: opened by name, the coins
// and video buttons tapped through the hit test, the videos played by the test's
// ad system.
#include "ui/store/popups/ConsumablesPopup.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/rewards/CooldownManager.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/InAppManager.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = ConsumablesPopup::VideoButtonTrackingState;
using Helper = ConsumablesPopupInternals::SellConsumablesHelper;

// Videos cached at every location; a show is watched at once, or held until the
// test closes the overlay by hand.
class Videos : public IStoreVideos {
public:
    // Saying yes to every location and cache question keeps video supply out of these tests; what
    // hides the button is then the cooldown.
    bool IsLocationAvailable(const std::string&) const override { return true; }
    bool IsCached(const std::string&) const override { return true; }
    // Without hold the payout runs inside this call, so a tap on the video button has already paid
    // when it returns.
    void Show(const std::string& location, std::function<void()> onWatched) override {
        shown.push_back(location);
        // The payout is kept and not run, which lets a test close the overlay first and pay later,
        // or never.
        if (hold)
            held = std::move(onWatched);
        else
            onWatched();
    }
    int32_t CoinsForVideoAmount() override { return 0; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
    bool hold = false;
    std::function<void()> held; // the payout of a held video
    std::vector<std::string> shown;
};

// The fixture puts the popup over a front screen, that is in the menu and not in a run, with the
// fake videos installed and the consumable and cooldown state reset on both sides of each test.
class ConsumablesPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        // These classes keep static state that outlives a test, so charges or an active consumable
        // from an earlier test would otherwise change the outcome here.
        UI::ColorData::ResetForTests();
        CooldownManager::ResetForTests();
        SellConsumable::ResetForTests();
        // The templates are registered before anything is pushed, since the popup is opened by its
        // resource name.
        engine::Resources::RegisterTemplate<ConsumablesPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "ConsumablesPopup");
        engine::Resources::RegisterTemplate<CoinBoxSizer>();
        registered.push_back(UIScreen::kCoinboxTemplate);
        RegisterScreen("FrontScreen");
        RegisterPopup("CoverPopup");
        // The fake is in place before the first popup opens, as the popup settles the video
        // button's state when it is shown.
        StoreVideos::Install(&videos);
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        anchor = engine::GameObject::Create("TutorialPopupAnchor");
        // The anchor is the parent the popup hangs its models under; tests count its children to
        // see that models are made once.
        models->TutorialPopupAnchor = anchor;
        Controller();
        // The menu's 3D camera, which the models are placed through.
        controller->Camera3D = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
        // A screen lies below the popup so that closing the popup returns to the menu.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        // The fake is a member of this fixture, so it has to be withdrawn before the fixture goes
        // away.
        StoreVideos::Remove(&videos);
        InApp::InAppManager::ResetForTests();
        ScreenControllerTest::TearDown();
        SellConsumable::ResetForTests();
        CooldownManager::ResetForTests();
        UI::ColorData::ResetForTests();
        world.Down();
    }
    // Returns the controller's cached popup. Tests keep this reference across a close and a second
    // Open and go on reading it, which relies on the cache handing out the same object.
    ConsumablesPopup& Open() {
        controller->PushPopup("ConsumablesPopup");
        Frames(2);
        auto* popup = dynamic_cast<ConsumablesPopup*>(controller->GetScreenFromCache("ConsumablesPopup"));
        // An expectation is used because GoogleTest's fatal assertions cannot stand in a function
        // that returns a value.
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // True only while this popup is the current one, so it is also false when another popup covers
    // it.
    bool IsOpen() const { return controller->GetCurrentPopupName() == "ConsumablesPopup"; }
    // Taps as a player would: the first active object of that name must itself be what the hit
    // test finds at its centre. A covered button gives false and no tap is sent.
    bool TapNamed(const char* name) {
        for (engine::GameObject* found : engine::ui::Query::FindByName(name)) {
            if (!found->activeInHierarchy()) continue;
            const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*found);
            if (engine::ui::Query::HitTest(centre.x, centre.y).object != found) return false;
            Tap(centre);
            Frames(1);
            return true;
        }
        return false;
    }
    // Matches on the start of the event text, so a test can leave off trailing parameters it does
    // not care about.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : analytics.events)
            if (e.starts_with(prefix)) ++n;
        return n;
    }

    // The models of the three consumables that are on.
    std::vector<UpgradeType> ModelsShown(const ConsumablesPopup& popup) const {
        // Uses the hierarchy's state, so a model under a switched-off parent counts as hidden, and
        // a model not yet made is skipped. The result follows the fixed order of the loop.
        std::vector<UpgradeType> shown;
        for (UpgradeType type : {UpgradeType::hoverboard, UpgradeType::headstart2000, UpgradeType::scorebooster})
            if (const engine::GameObject* model = popup.model(type); model && model->activeInHierarchy())
                shown.push_back(type);
        return shown;
    }

    storetest::StoreWorld world;
    Videos videos;
    Menus::UIModelController* models = nullptr;
    engine::GameObject* anchor = nullptr;
};

TEST_F(ConsumablesPopupTest, TheMenuSellsHoverboardsWhateverWasLastOfferedInARun) {
    // Another consumable is made active first, so the hoverboard title below cannot come from a
    // default.
    SellConsumable::SetActiveConsumable(&SellableConsumable::scorebooster());
    ConsumablesPopup& popup = Open();
    EXPECT_EQ(popup._consumableTitle->text(),
              std::string(Strings::Get(SellableConsumable::hoverboard().header()).value_or("")));
    EXPECT_EQ(popup._consumablePrice->text(), "300");
    EXPECT_EQ(Helper::GetAdLocationInfo(false), "hoverboard_popup_videos");
    // 3 is the reward with no setting present; the setting below replaces it with 5 at the next
    // call, without reopening the popup.
    EXPECT_EQ(Helper::GetConsumableRewardForVideo(false), 3);
    world.settings.values["consumable_video_reward_hoverboard"] = "5";
    EXPECT_EQ(Helper::GetConsumableRewardForVideo(false), 5);
}

TEST_F(ConsumablesPopupTest, CoinsBuyOneHoverboardAndTheCounterFollows) {
    InventorySave::SetCoins(1000);
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("CoinsButton"));
    // One hoverboard costs the 300 shown on the button: 1000 - 300 = 700.
    EXPECT_EQ(InventorySave::coins(), 700);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 1);
    // The status records that a video was on offer when the player chose to pay with coins.
    EXPECT_EQ(Count("Purchase hoverboard from popup Bought in run=False video status=AvailableNotUsed"), 1);
    EXPECT_FALSE(popup.helper()->purchaseInProgress());
}

TEST_F(ConsumablesPopupTest, TwoVideosWithinTheCooldownPayAndThenTheButtonGoesWithTheStateCooldown) {
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    EXPECT_EQ(popup.trackingState(), State::Fill);
    ASSERT_TRUE(TapNamed("VideoButton"));
    // The second tap can follow at once because the fake video has paid by the time the first
    // returns. It also proves that one use leaves the button in place.
    ASSERT_TRUE(TapNamed("VideoButton"));
    // Two videos at 3 hoverboards each make 6.
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 6);
    EXPECT_EQ(videos.shown, (std::vector<std::string>{"hoverboard_popup_videos", "hoverboard_popup_videos"}));
    // The second payout used the last charge, so the button goes at once and not only at the next
    // showing.
    EXPECT_FALSE(popup._watchVideoButton->activeSelf());
    EXPECT_EQ(popup.trackingState(), State::Cooldown);
    EXPECT_EQ(Count("Purchase hoverboard from popup Bought in run=False video status=Used"), 2);
    // Still within 28800 seconds when opened again.
    controller->ClosePopup();
    Frames(1);
    Open();
    // Opening works the state out again from the charges used; hardly any time has passed, so the
    // button must stay hidden.
    EXPECT_FALSE(popup._watchVideoButton->activeSelf());
    EXPECT_EQ(popup.trackingState(), State::Cooldown);
}

TEST_F(ConsumablesPopupTest, AnOverlayClosedByHandPaysNothingUsesNoChargeAndLogsNothing) {
    videos.hold = true;
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("VideoButton"));
    EXPECT_TRUE(popup.isVideoPlaying());
    // Raised directly, in place of a player closing the overlay. The held payout is never run.
    UIScreenController::OnOverlayManuallyClosed.Invoke();
    EXPECT_FALSE(popup.isVideoPlaying());
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards);
    // A charge is taken when a video pays and not when it starts, which is why the button is
    // offered again below.
    EXPECT_EQ(CooldownManager::GetChargesUsed("hoverboard"), 0);
    EXPECT_EQ(Count("Purchase hoverboard from popup"), 0);
    EXPECT_TRUE(popup._watchVideoButton->activeSelf()) << "offered again";
}

TEST_F(ConsumablesPopupTest, AVideoThatPaysAfterItsOverlayWasClosedByHandStillUsesItsChargeAndIsAnnounced) {
    videos.hold = true;
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("VideoButton"));
    UIScreenController::OnOverlayManuallyClosed.Invoke();
    ASSERT_FALSE(popup.isVideoPlaying());
    // Checked before the call below, since calling an empty std::function throws.
    ASSERT_TRUE(videos.held);
    analytics.events.clear();
    // The payout comes after the popup has already stopped waiting for the video. The reward, the
    // charge and the event must all still follow, or the player could get hoverboards without
    // using up a charge.
    videos.held();
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 3);
    EXPECT_EQ(CooldownManager::GetChargesUsed("hoverboard"), 1) << "a paid video uses its charge";
    EXPECT_EQ(Count("Purchase hoverboard from popup Bought in run=False video status=Used"), 1);
    // The late payout must not bring back the playing state that the manual close ended.
    EXPECT_FALSE(popup.isVideoPlaying());
}

TEST_F(ConsumablesPopupTest, TheOfferedVideoButtonIsInItsNormalLookWithOneTvIconFittedToItsPlace) {
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(popup._watchVideoButton->activeSelf());
    EXPECT_TRUE(popup._videoButtonNormalState->activeSelf());
    ASSERT_NE(popup.tvIcon(), nullptr);
    // The icon is a child of its container and takes the container's size, so its place and
    // measure are set by the layout.
    EXPECT_EQ(popup.tvIcon()->transform()->parent(), popup._videoTvIconContainer->transform());
    const auto* icon = popup.tvIcon()->GetComponent<engine::ui::Widget>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), popup._videoTvIconContainer->width());
    EXPECT_EQ(icon->height(), popup._videoTvIconContainer->height());
    // Shown again: the icon is made once.
    const engine::GameObject* first = popup.tvIcon();
    // Switched off by hand so that the second showing has to turn it on again; otherwise the last
    // look check would pass with nothing done.
    popup._videoButtonNormalState->SetActive(false);
    controller->ClosePopup();
    Frames(1);
    Open();
    EXPECT_EQ(popup.tvIcon(), first);
    // A second icon would leave the pointer check above intact if only the first were remembered,
    // so the children are counted as well.
    EXPECT_EQ(popup._videoTvIconContainer->transform()->childCount(), 1);
    EXPECT_TRUE(popup._videoButtonNormalState->activeSelf()) << "a cached video brings the normal look back";
    // TapNamed succeeds only when the hit test returns the button itself, so an icon or label that
    // caught the tap would fail here.
    EXPECT_TRUE(TapNamed("VideoButton")) << "the look's parts take no tap from the button";
}

TEST_F(ConsumablesPopupTest, ATapBesideThePopupClosesItInTheMenu) {
    ConsumablesPopup& popup = Open();
    // Above the popup's body, on the screen-wide background.
    engine::Vector2 at = engine::ui::Query::ScreenCenter(*popup._bgFill->gameObject());
    at.y += 700.0f;
    const engine::GameObject* hit = engine::ui::Query::HitTest(at.x, at.y).object;
    // The point is confirmed to lie on the background before the tap, so a change of layout fails
    // here and not as a popup that mysteriously stays open.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Background");
    Tap(at);
    Frames(1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ConsumablesPopupTest, TheMenuShowsTheHoverboardModelUnderTheTutorialAnchorAndClosingHidesIt) {
    SellConsumable::SetActiveConsumable(&SellableConsumable::headstart());
    ConsumablesPopup& popup = Open();
    // All three models are made and hung under the anchor, even though the menu shows only one.
    for (UpgradeType type : {UpgradeType::hoverboard, UpgradeType::headstart2000, UpgradeType::scorebooster}) {
        ASSERT_NE(popup.model(type), nullptr);
        EXPECT_EQ(popup.model(type)->transform()->parent(), anchor->transform());
    }
    // Headstart was made active above, yet the menu shows the hoverboard, in line with what it
    // sells.
    EXPECT_EQ(ModelsShown(popup), std::vector<UpgradeType>{UpgradeType::hoverboard});
    EXPECT_EQ(popup.model(UpgradeType::hoverboard)->transform()->localScale(),
              ConsumablesPopup::kHoverboardPlacement.scale);
    controller->ClosePopup();
    Frames(1);
    EXPECT_TRUE(ModelsShown(popup).empty());
    // Made once: the second showing uses the same models.
    engine::GameObject* first = popup.model(UpgradeType::hoverboard);
    Open();
    EXPECT_EQ(popup.model(UpgradeType::hoverboard), first);
    // Still three children after two showings; making the models again would give six.
    EXPECT_EQ(anchor->transform()->childCount(), 3);
}

TEST_F(ConsumablesPopupTest, APopupAboveHidesTheModelAndItComesBackWhenThatOneCloses) {
    ConsumablesPopup& popup = Open();
    ASSERT_EQ(ModelsShown(popup), std::vector<UpgradeType>{UpgradeType::hoverboard});
    controller->PushPopup("CoverPopup");
    Frames(2);
    ASSERT_EQ(controller->GetCurrentPopupName(), "CoverPopup");
    EXPECT_TRUE(ModelsShown(popup).empty());
    // This button belongs to the cover; the consumables popup is closed by a tap beside it
    // instead.
    ASSERT_TRUE(TapNamed("Close"));
    Frames(1);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(ModelsShown(popup), std::vector<UpgradeType>{UpgradeType::hoverboard});
}

TEST_F(ConsumablesPopupTest, ACoinPurchasePulsesTheGlowAndTheModelOnceThenRestsThemWhereTheyWere) {
    InventorySave::SetCoins(1000);
    ConsumablesPopup& popup = Open();
    engine::ui::Sprite& glow = *popup._glowSprite;
    engine::Transform& board = *popup.model(UpgradeType::hoverboard)->transform();
    // The rest values are read before the tap, while nothing is animating yet.
    const float restAlpha = popup.glowRestAlpha();
    const engine::Vector3 restScale = popup.glowRestScale();
    // If the glow already rested at full opacity, the peak check below could not fail.
    ASSERT_LT(restAlpha, 1.0f);
    ASSERT_TRUE(TapNamed("CoinsButton"));
    float topAlpha = glow.alpha(), topGlowScale = glow.transform()->localScale().x,
          topBoardScale = board.localScale().x;
    // Enough frames of 0.02 seconds to cover the whole pulse, with five to spare. An animation
    // time of 0.5 would give 25 + 5 = 30.
    const int frames = static_cast<int>(popup._animationTime / 0.02f) + 5;
    for (int i = 0; i < frames; ++i) {
        Frame(0.02);
        // The peaks are sampled once a frame and may fall between two frames, so the checks on
        // them allow a margin.
        topAlpha = std::max(topAlpha, glow.alpha());
        topGlowScale = std::max(topGlowScale, glow.transform()->localScale().x);
        topBoardScale = std::max(topBoardScale, board.localScale().x);
    }
    // The curve peaks at its middle: the glow goes fully opaque.
    EXPECT_NEAR(topAlpha, 1.0f, 0.05f);
    EXPECT_NEAR(topGlowScale, restScale.x * popup._glowAnimScaling, 0.05f);
    EXPECT_NEAR(topBoardScale, ConsumablesPopup::kHoverboardPlacement.scale.x * popup._modelAnimScaling, 0.3f);
    // At the end the values must equal the rest values and not just be near them, or repeated
    // purchases would let the glow and the model drift.
    EXPECT_FLOAT_EQ(glow.alpha(), restAlpha);
    EXPECT_EQ(glow.transform()->localScale(), restScale);
    EXPECT_EQ(board.localScale(), ConsumablesPopup::kHoverboardPlacement.scale);
}

TEST_F(ConsumablesPopupTest, TheMenuKeepsTheQuickCoinBoxHiddenAndTheShortLayout) {
    ConsumablesPopup& popup = Open();
    ASSERT_NE(popup.coinbox(), nullptr);
    EXPECT_FALSE(popup.coinbox()->activeSelf());
    // The short background height is what the menu uses, and the content panel keeps a top offset
    // of 0 with it.
    EXPECT_EQ(popup._bgFill->height(), 283);
    EXPECT_FLOAT_EQ(popup._contentPanel->topAnchor.absolute, 0.0f);
}

TEST_F(ConsumablesPopupTest, APulseCutShortByClosingLeavesNoTraceAtTheNextShowing) {
    InventorySave::SetCoins(1000);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("CoinsButton"));
    // Three frames make 0.06 seconds, which leaves the pulse unfinished; the assertion that
    // follows confirms it.
    Frames(3, 0.02);
    ASSERT_GT(popup._glowSprite->alpha(), popup.glowRestAlpha()) << "mid-pulse";
    // Beside the popup's body: the menu closes it.
    engine::Vector2 beside = engine::ui::Query::ScreenCenter(*popup._bgFill->gameObject());
    beside.y += 700.0f;
    Tap(beside);
    Frames(1);
    ASSERT_FALSE(IsOpen());
    Open();
    // The interrupted pulse never reached its own end, so the rest look has to be restored by the
    // closing or the next showing.
    EXPECT_FLOAT_EQ(popup._glowSprite->alpha(), popup.glowRestAlpha());
    EXPECT_EQ(popup._glowSprite->transform()->localScale(), popup.glowRestScale());
    EXPECT_EQ(popup.model(UpgradeType::hoverboard)->transform()->localScale(),
              ConsumablesPopup::kHoverboardPlacement.scale);
}

TEST_F(ConsumablesPopupTest, ASecondPurchaseAskedWhileOneRunsIsIgnored) {
    InventorySave::SetCoins(1000);
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    // A helper of the test's own, with no popup around it, so the guard being tested is the
    // helper's and not a disabled button.
    Helper helper(controller);
    int nested = 0, succeeded = 0;
    // The inventory announces the new amount before the purchase has answered.
    engine::Connection during = InventorySave::powerupsChanged.Subscribe([&](UpgradeType, int32_t) {
        // The second purchase is asked for from inside the first. Counting stops it from recursing
        // without end should the guard ever fail.
        if (nested++ == 0) helper.MakePurchase(false, [&] { ++succeeded; }, {});
    });
    helper.MakePurchase(false, [&] { ++succeeded; }, {});
    // One announcement means the nested request bought nothing. Had it gone through there would be
    // two, with two successes and 1000 - 600 = 400 coins left.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(InventorySave::coins(), 700);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 1);
    // The guard is released once the purchase has answered, so a later one can go ahead.
    EXPECT_FALSE(helper.purchaseInProgress());
}

} // namespace
