/*
 * Checks how Camera maps points between screen pixels, viewport fractions and world space, and how
 * its settings are kept. The tests that convert points first fix the Screen resolution, since
 * pixel positions and the default aspect follow from it, then compare results with trigonometry or
 * send points there and back. In a screen or viewport point, z is the depth in front of the camera
 * in world units.
 */
#include "engine/rendering/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace engine;

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ScreenPointsRoundTripAtADepth) {
    Screen::SetResolution(1080, 1920);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camera->transform()->SetPosition({0, 30, -30});
    camera->transform()->SetEulerAngles({20, 0, 0});
    // Pixel (540, 960) is the middle of a 1080 x 1920 screen, so the point lies on the view axis
    // and its distance from the camera equals the depth, whatever the tilt.
    const Vector3 center = camera->ScreenToWorldPoint({540, 960, 2});
    EXPECT_NEAR((center - camera->transform()->position()).magnitude(), 2, 1e-4f);
    const Vector3 top = camera->ScreenToWorldPoint({540, 1920, 2});
    // Half the view's height at depth 2 is 2 tan 30 degrees.
    EXPECT_NEAR((top - center).magnitude(), 2 * std::tan(30 * Mathf::Deg2Rad), 1e-4f);
    const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({100, 1500, 2}));
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 1500, 1e-2f);
    EXPECT_NEAR(back.z, 2, 1e-4f);
}

TEST_F(CameraTest, AnOrthographicViewKeepsItsSizeAtAnyDepth) {
    Screen::SetResolution(1000, 2000);
    auto* camera = GameObject::Create("1normal 2D Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    // Half the height is the orthographic size, 1, and half the width is 1 x 1000/2000 = 0.5, so
    // the top-right pixel lands on (0.5, 1) at each depth.
    for (float depth : {0.5f, 2.0f, 10.0f}) {
        const Vector3 p = camera->ScreenToWorldPoint({1000, 2000, depth});
        EXPECT_NEAR(p.x, 0.5f, 1e-5f);
        EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, ASetAspectReplacesTheScreensUntilReset) {
    Screen::SetResolution(1080, 1920);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The horizontal extent follows the aspect in use.
    const Vector3 right = camera->ScreenToWorldPoint({1080, 960, 1});
    // No field of view is set here, so this relies on a default of 60 degrees: tan 30 at depth 1,
    // times the aspect of 2.
    EXPECT_NEAR(right.x, 2.0f * std::tan(30 * Mathf::Deg2Rad), 1e-4f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ADisabledCameraKeepsItsSettings) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    EXPECT_TRUE(camera->enabled());
    camera->SetFieldOfView(71);
    camera->SetFarClipPlane(3000);
    camera->SetEnabled(false);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->fieldOfView(), 71);
    EXPECT_EQ(camera->farClipPlane(), 3000);
}

TEST_F(CameraTest, ViewportPointsRunAcrossTheViewportAndRoundTrip) {
    Screen::SetResolution(1000, 2000);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetRect({0.5f, 0.0f, 0.5f, 0.5f}); // the bottom-right quarter
    struct Case {
        Vector3 screen;
        Vector3 viewport;
    };
    // The viewport covers x 500 to 1000 and y 0 to 1000, so pixel (750, 500) is (250/500,
    // 500/1000) = (0.5, 0.5), and depth passes through unchanged.
    for (const Case& c :
         {Case{{500, 0, 3}, {0, 0, 3}}, Case{{1000, 1000, 3}, {1, 1, 3}}, Case{{750, 500, 4}, {0.5f, 0.5f, 4}}}) {
        const Vector3 v = camera->ScreenToViewportPoint(c.screen);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-5f);
        const Vector3 s = camera->ViewportToScreenPoint(c.viewport);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
    camera->transform()->SetPosition({1, 2, 3});
    const Vector3 world = camera->ViewportToWorldPoint({0.5f, 0.5f, 5});
    // The unrotated camera looks along +z, so depth 5 from z = 3 gives 8.
    EXPECT_NEAR(world.z, 8, 1e-4f);
    const Vector3 back = camera->WorldToViewportPoint(camera->ViewportToWorldPoint({0.2f, 0.9f, 5}));
    EXPECT_NEAR(back.x, 0.2f, 1e-4f);
    EXPECT_NEAR(back.y, 0.9f, 1e-4f);
}
