// The menu cameras follow the screen change; the camera operations popups use; the
// touch thresholds of the interface camera.
#include "ScreenControllerTestSupport.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/input/EventCamera.h"
#include "ui/framework/resizers/UICameraScreenClipping.h"

#include <gtest/gtest.h>

namespace {

// Adds four stand-alone cameras and a snapshot of their switches to the screen controller fixture.
// Some tests rebuild the engine with another resolution or density first, since the root and
// controller take their measures when they are built.
class MenuCamerasTest : public ScreenControllerTest {
protected:
    engine::Camera* MakeCamera(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    // The order is fixed: 3D, 3D clip, 3D overlay, 2D overlay clipping. A snapshot compares equal
    // to four equal flags only if the cameras switch together.
    std::vector<bool> MenuCameras() const {
        return {controller->Camera3D->enabled(), controller->Camera3DClip->enabled(),
                controller->Camera3DOverlay->enabled(), controller->CameraOverlay2dClipping->enabled()};
    }
};

TEST_F(MenuCamerasTest, TheMenuCamerasAreOffForTheRunsScreenBeforeItShowsAndOnForAnyOther) {
    RegisterScreen("FrontScreen");
    RegisterScreen("IngameUI");
    Controller();
    // The cameras are assigned after Controller(), so these replace whatever it has set up, and
    // before the first push, so the controller's handlers switch these.
    controller->Camera3D = MakeCamera("Camera3D");
    controller->Camera3DClip = MakeCamera("Camera3DClip");
    controller->Camera3DOverlay = MakeCamera("Camera3DOverlay");
    controller->CameraOverlay2dClipping = MakeCamera("CameraOverlay2dClipping");
    std::vector<std::vector<bool>> seen;
    // Both notices record a snapshot, so one PushScreen adds two entries to the list. The pair
    // shows on which side of the change each notice falls.
    connections.push_back(
        UIScreenController::OnWillShowScreen.Subscribe([&](const std::string&) { seen.push_back(MenuCameras()); }));
    connections.push_back(UIScreenController::OnWillNavigateToScreen.Subscribe(
        [&](const std::string&) { seen.push_back(MenuCameras()); }));
    const std::vector<bool> on(4, true), off(4, false);
    controller->PushScreen("IngameUI");
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{on, off}))
        << "switched off by the controller's own handler of the navigation notice";
    // The second push starts with the cameras still off from the first one, so its pair must read
    // off, then on.
    seen.clear();
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{off, on}));
}

TEST_F(MenuCamerasTest, TheInterfaceCamerasClickThresholdIsATenthOfTheDensity) {
    struct Case {
        float dpi;
        float click;
    };
    // The threshold is the density divided by ten, so 320 gives 32 and 420 gives 42. A density of
    // 0 means there is none to go by, and the threshold is then 30, as it would be for 300.
    const Case cases[] = {{0.0f, 30.0f}, {320.0f, 32.0f}, {420.0f, 42.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // Each case needs a fresh engine: the density has to be in place before the root and
        // controller are built, and first() must find this round's camera, not one left from the
        // round before.
        engine::Engine::Shutdown();
        engine::Screen::SetDpi(c.dpi);
        root = MakeRoot();
        Controller();
        const engine::ui::EventCamera* camera = engine::ui::EventCamera::first();
        EXPECT_FLOAT_EQ(camera->clickThreshold(), c.click);
        // The drag threshold stays at 1 for every density in the table; only the click threshold
        // scales.
        EXPECT_FLOAT_EQ(camera->dragThreshold(), 1.0f);
    }
}

TEST_F(MenuCamerasTest, CameraOperationsChangeOnlyWhatTheyName) {
    engine::Camera* camera = MakeCamera("Clip");
    // Four different numbers, so a setter that wrote to the wrong side of the rectangle would show
    // up in the checks.
    camera->SetRect({0.1f, 0.2f, 0.5f, 0.6f});
    UIScreenController::SetViewportRectXForCamera(camera, 0.3f);
    UIScreenController::SetViewportRectYForCamera(camera, 0.1f);
    UIScreenController::SetViewportRectWidthForCamera(camera, 0.4f);
    EXPECT_FLOAT_EQ(camera->rect().x, 0.3f);
    EXPECT_FLOAT_EQ(camera->rect().y, 0.1f);
    EXPECT_FLOAT_EQ(camera->rect().width, 0.4f);
    // The height has not been set yet, so it must still be the 0.6 from the start.
    EXPECT_FLOAT_EQ(camera->rect().height, 0.6f);
    UIScreenController::SetViewportRectHeightForCamera(camera, 0.2f);
    EXPECT_FLOAT_EQ(camera->rect().height, 0.2f);
    // A null camera must be accepted quietly; the test passes here simply by not crashing.
    UIScreenController::SetViewportRectXForCamera(nullptr, 0.5f);

    UIScreenController::SetCameraToOrtographic(camera, true);
    EXPECT_TRUE(camera->orthographic());
    // The near plane goes behind the camera in orthographic mode and returns to 0.1 when
    // perspective is restored below.
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), -5.0f);
    camera->SetFieldOfView(50.0f);
    UIScreenController::CalculateCameraFieldOfView(camera, 640.0f, 450.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f) << "an orthographic camera is left alone";
    UIScreenController::SetCameraToOrtographic(camera, false);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.1f);
}

// On a 1080×1920 screen with a 568-high root the interface is 319.5 units wide: a
// popup's 274 take part of it, a screen's 326 are cut to the whole width.
TEST_F(MenuCamerasTest, AClipCameraIsNarrowedAgainOnlyThroughItsScreenClipping) {
    // The resolution comes before the new root, which derives the interface's width from it: 568 ×
    // 1080 / 1920 = 319.5.
    engine::Screen::SetResolution(1080, 1920);
    engine::Engine::Shutdown();
    root = MakeRoot(568);
    engine::Camera* clipped = MakeCamera("Camera3DClip");
    // With this off, the widths checked below come from the explicit calls and not from the
    // component's own start.
    clipped->gameObject()->AddComponent<UICameraScreenClipping>()->_setClippingOnStart = false;
    engine::Camera* plain = MakeCamera("Camera3D");
    // Half the width is neither the popup's share (274 / 319.5, about 0.858) nor the full screen,
    // so any recalculation of this camera would be noticed. It has no clipping component and must
    // keep its rectangle.
    plain->SetRect({0, 0, 0.5f, 1});
    Frame();
    UIScreenController::RecalculateViewportRectForClipCamera(clipped, true);
    EXPECT_NEAR(clipped->rect().width, 274.0f / 319.5f, 1e-5f) << "a popup's width";
    // 326 / 319.5 is about 1.02, more than the screen holds, so the width is held at 1.
    UIScreenController::RecalculateViewportRectForClipCamera(clipped, false);
    EXPECT_NEAR(clipped->rect().width, 1.0f, 1e-5f) << "a screen's, cut to the screen";
    UIScreenController::RecalculateViewportRectForClipCamera(plain, true);
    EXPECT_EQ(plain->rect(), engine::Rect(0, 0, 0.5f, 1));
    UIScreenController::RecalculateViewportRectForClipCamera(nullptr, true);
}

TEST_F(MenuCamerasTest, TheFieldOfViewShowsTheDesignedWidthAtItsDistance) {
    struct Case {
        engine::Rect viewport;
        float degrees;
    };
    // 640 wide at 450 on the 960×1920 screen, and on a square viewport of it.
    const Case cases[] = {{{0, 0, 1, 1}, 65.12537f}, {{0, 0, 1, 0.5f}, 35.41706f}};
    // The second viewport is half the screen's height, 960 by 960 pixels. The angle therefore has
    // to follow the shape of the camera's own rectangle, not that of the screen alone.
    for (const Case& c : cases) {
        engine::Camera* camera = MakeCamera("Clip");
        camera->SetRect(c.viewport);
        UIScreenController::CalculateCameraFieldOfView(camera, 640.0f, 450.0f);
        EXPECT_NEAR(camera->fieldOfView(), c.degrees, 1e-3f);
    }
    engine::Camera* camera = MakeCamera("Flat");
    camera->SetFieldOfView(50.0f);
    // The capture must exist before the call, so that the one error reported for a distance of 0
    // is counted. The earlier 50 degrees must survive, since no angle can be worked out from a
    // zero distance.
    engine::ScopedLogCapture log;
    UIScreenController::CalculateCameraFieldOfView(camera, 640.0f, 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f) << "no distance, no field of view";
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

} // namespace

// The controller's clip camera draws the clipped models within the interface's
// design width from the start, and within a popup's when a popup asks for it; the
// other menu cameras keep the whole screen.
TEST_F(MenuCamerasTest, TheScenesClipCameraKeepsToTheDesignWidth) {
    engine::Screen::SetResolution(1920, 1080);
    engine::Engine::Shutdown();
    root = MakeRoot(540);
    Controller();
    // This is 960 units, wider than both designs, so nothing is cut: a screen takes 326 / 960,
    // about 0.34, and a popup 274 / 960, about 0.285.
    const float uiWidth = 540.0f * 1920.0f / 1080.0f;
    // Unlike in the tests above, this camera is the one the controller has after its own setup,
    // and its rectangle is checked before any recalculation is asked for.
    engine::Camera* clip = controller->Camera3DClip.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->rect().width, 326.0f / uiWidth, 1e-5f);
    // The strip is centred: what is left of the width, about 0.66, is split evenly, so it starts
    // at about 0.33.
    EXPECT_NEAR(clip->rect().x, (1.0f - 326.0f / uiWidth) * 0.5f, 1e-5f);
    EXPECT_EQ(controller->Camera3D->rect(), engine::Rect(0, 0, 1, 1));
    UIScreenController::RecalculateViewportRectForClipCamera(clip, true);
    EXPECT_NEAR(clip->rect().width, 274.0f / uiWidth, 1e-5f);
    // Going back to the screen's width must give the first value again, so the result may not
    // depend on the rectangle the popup left behind.
    UIScreenController::RecalculateViewportRectForClipCamera(clip, false);
    EXPECT_NEAR(clip->rect().width, 326.0f / uiWidth, 1e-5f);
}
