// The consumables popup in the menu as a player meets it: opened by name, the coins
// and video buttons tapped through the hit test, the videos played by the test's
// ad system.
#include "ui/store/popups/ConsumablesPopup.h"

#include "engine/ui/widgets/Label.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/rewards/CooldownManager.h"
#include "storage/save/InventorySave.h"
#include "store/InAppManager.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/StoreVideos.h"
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
    bool IsLocationAvailable(const std::string&) const override { return true; }
    bool IsCached(const std::string&) const override { return true; }
    void Show(const std::string& location, std::function<void()> onWatched) override {
        shown.push_back(location);
        if (!hold) onWatched();
    }
    int32_t CoinsForVideoAmount() override { return 0; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
    bool hold = false;
    std::vector<std::string> shown;
};

class ConsumablesPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        UI::ColorData::ResetForTests();
        CooldownManager::ResetForTests();
        SellConsumable::ResetForTests();
        ConsumablesPopup::RegisterTemplate();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "ConsumablesPopup");
        RegisterScreen("FrontScreen");
        StoreVideos::Install(&videos);
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        StoreVideos::Remove(&videos);
        InApp::InAppManager::ResetForTests();
        ScreenControllerTest::TearDown();
        SellConsumable::ResetForTests();
        CooldownManager::ResetForTests();
        UI::ColorData::ResetForTests();
        world.Down();
    }
    ConsumablesPopup& Open() {
        controller->PushPopup("ConsumablesPopup");
        Frames(2);
        auto* popup = dynamic_cast<ConsumablesPopup*>(controller->GetScreenFromCache("ConsumablesPopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    bool IsOpen() const { return controller->GetCurrentPopupName() == "ConsumablesPopup"; }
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
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : analytics.events)
            if (e.starts_with(prefix)) ++n;
        return n;
    }

    storetest::StoreWorld world;
    Videos videos;
};

TEST_F(ConsumablesPopupTest, TheMenuSellsHoverboardsWhateverWasLastOfferedInARun) {
    SellConsumable::SetActiveConsumable(&SellableConsumable::scorebooster());
    ConsumablesPopup& popup = Open();
    EXPECT_EQ(popup._consumableTitle->text(),
              std::string(Strings::Get(SellableConsumable::hoverboard().header()).value_or("")));
    EXPECT_EQ(popup._consumablePrice->text(), "300");
    EXPECT_EQ(Helper::GetAdLocationInfo(false), "hoverboard_popup_videos");
    EXPECT_EQ(Helper::GetConsumableRewardForVideo(false), 3);
    world.settings.values["consumable_video_reward_hoverboard"] = "5";
    EXPECT_EQ(Helper::GetConsumableRewardForVideo(false), 5);
}

TEST_F(ConsumablesPopupTest, CoinsBuyOneHoverboardAndTheCounterFollows) {
    InventorySave::SetCoins(1000);
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("CoinsButton"));
    EXPECT_EQ(InventorySave::coins(), 700);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 1);
    EXPECT_EQ(Count("Purchase hoverboard from popup Bought in run=False video status=AvailableNotUsed"), 1);
    EXPECT_FALSE(popup.helper()->purchaseInProgress());
}

TEST_F(ConsumablesPopupTest, TwoVideosWithinTheCooldownPayAndThenTheButtonGoesWithTheStateCooldown) {
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    EXPECT_EQ(popup.trackingState(), State::Fill);
    ASSERT_TRUE(TapNamed("VideoButton"));
    ASSERT_TRUE(TapNamed("VideoButton"));
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 6);
    EXPECT_EQ(videos.shown, (std::vector<std::string>{"hoverboard_popup_videos", "hoverboard_popup_videos"}));
    EXPECT_FALSE(popup._watchVideoButton->activeSelf());
    EXPECT_EQ(popup.trackingState(), State::Cooldown);
    EXPECT_EQ(Count("Purchase hoverboard from popup Bought in run=False video status=Used"), 2);
    // Still within 28800 seconds when opened again.
    controller->ClosePopup();
    Frames(1);
    Open();
    EXPECT_FALSE(popup._watchVideoButton->activeSelf());
    EXPECT_EQ(popup.trackingState(), State::Cooldown);
}

TEST_F(ConsumablesPopupTest, AnOverlayClosedByHandPaysNothingUsesNoChargeAndLogsNothing) {
    videos.hold = true;
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ConsumablesPopup& popup = Open();
    ASSERT_TRUE(TapNamed("VideoButton"));
    EXPECT_TRUE(popup.isVideoPlaying());
    UIScreenController::OnOverlayManuallyClosed.Invoke();
    EXPECT_FALSE(popup.isVideoPlaying());
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards);
    EXPECT_EQ(CooldownManager::GetChargesUsed("hoverboard"), 0);
    EXPECT_EQ(Count("Purchase hoverboard from popup"), 0);
    EXPECT_TRUE(popup._watchVideoButton->activeSelf()) << "offered again";
}

TEST_F(ConsumablesPopupTest, ATapBesideThePopupClosesItInTheMenu) {
    ConsumablesPopup& popup = Open();
    // Above the popup's body, on the screen-wide background.
    engine::Vector2 at = engine::ui::Query::ScreenCenter(*popup._bgFill->gameObject());
    at.y += 700.0f;
    const engine::GameObject* hit = engine::ui::Query::HitTest(at.x, at.y).object;
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Background");
    Tap(at);
    Frames(1);
    EXPECT_FALSE(IsOpen());
}

} // namespace
