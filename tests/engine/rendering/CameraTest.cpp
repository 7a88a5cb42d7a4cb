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
