// The video overlay's close button on phones with and without a top band: a tap
// reaches it where it shows, below the band, and not where it was laid out.
#include "ads/setup/VideoAdsOverlayCloseButton.h"

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/ScreenControllerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class VideoAdsOverlayCloseButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::NativeBridge::ResetForTests();
        Utilities::SafeArea::ResetForTests();
    }
    void TearDown() override {
        Utilities::SafeArea::ResetForTests();
        engine::NativeBridge::ResetForTests();
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        UiTest::TearDown();
    }
    // An iPhone whose view controller reports a top band of that many points of 480.
    void Phone(int32_t topInsetPoints) {
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = topInsetPoints;
        viewController.answers["_GetBottomInsetInPoints"] = 0;
        viewController.answers["_GetDeviceHeightInPoints"] = 480;
        viewController.answers["_GetIsSimulator"] = false;
    }
    // The overlay's close button in the top right corner, anchored to the root.
    engine::GameObject* CloseButton(bool withWidget = true) {
        engine::GameObject* root = MakeRoot();
        engine::GameObject* button = nullptr;
        if (withWidget) {
            button = Button(root, "CloseButton", {100, 220, 0}, 30, 30, 5);
            // Its edges held to the root's: 85..115 across and 205..235 up on the 240 × 480 root.
            button->GetComponent<engine::ui::Widget>()->SetAnchor(root->transform(), 205, 445, -5, -5);
        } else {
            button = Child(root, "CloseButton", {100, 220, 0});
        }
        button->AddComponent<VideoAdsOverlayCloseButton>();
        return button;
    }
    // Whether a tap at the UI point reaches the button and is told to it.
    bool TapReaches(engine::GameObject* button, float x, float y) {
        const int before = Events(button).Count("click");
        const engine::Vector2 at = Screen(x, y);
        const bool hit = engine::ui::Query::HitTest(at.x, at.y).object == button;
        Tap(at);
        return hit && Events(button).Count("click") > before;
    }

    FakeJavaClass viewController{
        IOSViewController::NATIVE_CLASS,
        {},
        {"_GetTopInsetInPoints", "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints", "_GetIsSimulator"}};
};

TEST_F(VideoAdsOverlayCloseButtonTest, BelowATopBandTheButtonIsTappedWhereItShows) {
    struct Case {
        int32_t bandPoints;
        bool reachedAtLayout;
        bool reachedBelowBand;
    };
    // Moved by the band's 30 units, the button's 30-unit box leaves its laid-out place.
    const Case cases[] = {{0, true, false}, {30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.bandPoints));
        engine::Engine::Shutdown();
        engine::NativeBridge::ResetForTests();
        Utilities::SafeArea::ResetForTests();
        Phone(c.bandPoints);
        engine::GameObject* button = CloseButton();
        Frame();
        EXPECT_EQ(Utilities::SafeArea::IsRestricted(), c.bandPoints > 0);
        EXPECT_EQ(TapReaches(button, 100, 220), c.reachedAtLayout);
        EXPECT_EQ(TapReaches(button, 100, 190), c.reachedBelowBand) << "30 units lower";
    }
}

TEST_F(VideoAdsOverlayCloseButtonTest, AButtonWithoutAWidgetSaysSoAndStaysPut) {
    engine::ScopedLogCapture log;
    Phone(30);
    engine::GameObject* button = CloseButton(false);
    Frame();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Error getting close button on VideoAdsOverlayCloseButton!"));
    EXPECT_EQ(button->transform()->localPosition(), (engine::Vector3{100, 220, 0}));
}

} // namespace

namespace {

// The game's own video overlay, its ad components put on as the game scene does.
class GameVideoOverlayTest : public ScreenControllerTest {
protected:
    void TearDown() override {
        ScreenControllerTest::TearDown();
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    }
    // How far the close button's centre moves, in screen pixels, once it shows on a
    // phone with a top band of that many points (of 480); the tap at its new centre
    // closes the overlay.
    float CloseButtonMoveOnPhone(int32_t bandPoints) {
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = bandPoints;
        viewController.answers["_GetBottomInsetInPoints"] = 0;
        viewController.answers["_GetDeviceHeightInPoints"] = 480;
        viewController.answers["_GetIsSimulator"] = false;
        UIScreenController& screens = Controller();
        AdOverlayComponents::Attach(screens);
        engine::GameObject& close = *screens.videoAdsOverlayCloseButton;
        const engine::Vector2 laidOut = engine::ui::Query::ScreenCenter(close);
        screens.ShowVideoAdsTransitionOverlay("earn_coins");
        Frames(250); // past the overlay's 4 s of input lock
        EXPECT_TRUE(close.activeInHierarchy());
        const engine::Vector2 shown = engine::ui::Query::ScreenCenter(close);
        EXPECT_EQ(engine::ui::Query::HitTest(shown.x, shown.y).object, &close);
        Tap(shown);
        EXPECT_FALSE(screens.IsVideoAdsOverlayVisible()) << "the tap where it shows closes the overlay";
        EXPECT_FLOAT_EQ(shown.x, laidOut.x);
        return laidOut.y - shown.y;
    }

    FakeJavaClass viewController{
        IOSViewController::NATIVE_CLASS,
        {},
        {"_GetTopInsetInPoints", "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints", "_GetIsSimulator"}};
};

TEST_F(GameVideoOverlayTest, WithoutATopBandTheCloseButtonStaysWhereItIsLaidOut) {
    EXPECT_FLOAT_EQ(CloseButtonMoveOnPhone(0), 0.0f);
}

TEST_F(GameVideoOverlayTest, BelowATopBandTheCloseButtonShowsLowerByTheBand) {
    // 30 of the screen's 480 units, 4 pixels each.
    EXPECT_FLOAT_EQ(std::abs(CloseButtonMoveOnPhone(30)), 120.0f);
    EXPECT_TRUE(Utilities::SafeArea::IsRestricted());
}

} // namespace
