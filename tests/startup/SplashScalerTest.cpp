#include "startup/SplashScaler.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace {

class SplashScalerTest : public EngineTest {};

TEST_F(SplashScalerTest, FitsTheScreenWidthOnceAndAgainWhenAsked) {
    engine::ScopedLogCapture log;
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->transform()->SetLocalScale({1, 1, 3});
    SplashScaler* scaler = splash->AddComponent<SplashScaler>();
    Frame();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Camera reference was missing on the SplashScaler object."));
    EXPECT_FALSE(scaler->passed);
    scaler->cam = camera;
    struct Case {
        int32_t width, height;
    };
    for (const Case c : {Case{1080, 1920}, Case{1536, 2048}}) {
        engine::Screen::SetResolution(c.width, c.height);
        scaler->repositionNow = true;
        Frame();
        const float width = 10.0f * static_cast<float>(c.width) / static_cast<float>(c.height);
        const engine::Vector3 scale = splash->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, width) << c.width;
        EXPECT_FLOAT_EQ(scale.y, width * 2.1653333f) << c.width;
        EXPECT_FLOAT_EQ(scale.z, 3) << "depth scale kept";
        EXPECT_EQ(splash->transform()->localPosition(), (engine::Vector3{0, 0, 4}));
        EXPECT_TRUE(scaler->passed);
    }
    // Placed once: a later screen change is not followed until asked.
    engine::Screen::SetResolution(1000, 1000);
    Frame();
    EXPECT_FLOAT_EQ(splash->transform()->localScale().x, 10.0f * 1536 / 2048);
}

} // namespace
