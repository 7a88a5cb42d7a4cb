/*
 * Checks a RenderTexture's counters, its settings before and after creation, and how a camera's
 * viewport and target texture change its pixel conversions. Settings can change until the texture
 * is created, either by Create or by a camera taking it as target, and again after Release. The
 * camera shares ownership of its target, so the texture lives until both the camera and the test
 * let go.
 */
#include "engine/rendering/RenderTexture.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

class RenderTextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
    }
    // The active texture and the screen are static state, so they are put back here to keep one
    // test from affecting the next.
    void TearDown() override {
        RenderTexture::SetActive(nullptr);
        Screen::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(RenderTextureTest, TexturesAreCountedAsTheyAreMadeAndDestroyed) {
    // The counters run on across tests, so only differences from these starting values are
    // compared.
    const int64_t made = RenderTexture::createdCount(), gone = RenderTexture::destroyedCount();
    {
        auto a = std::make_shared<RenderTexture>(600, 400, 24, RenderTextureFormat::ARGB32);
        auto b = std::make_shared<RenderTexture>(300, 200, 16);
        a->SetName("CharacterPreview");
        EXPECT_EQ(RenderTexture::createdCount() - made, 2);
        EXPECT_EQ(RenderTexture::liveCount() - (made - gone), 2);
        EXPECT_EQ(a->width(), 600);
        EXPECT_EQ(a->format(), RenderTextureFormat::ARGB32);
        EXPECT_EQ(b->format(), RenderTextureFormat::Default);
        EXPECT_EQ(a->name(), "CharacterPreview");
        auto* camera = GameObject::Create("Preview Camera")->AddComponent<Camera>();
        camera->SetTargetTexture(a);
        EXPECT_TRUE(a->IsCreated()) << "a camera drawing into it creates it";
        b.reset();
        EXPECT_EQ(RenderTexture::destroyedCount() - gone, 1);
        // After this the local pointer is the last owner of a, so the end of the block destroys it
        // and the count reaches 2.
        Engine::Shutdown(); // the camera lets go of its target
    }
    EXPECT_EQ(RenderTexture::destroyedCount() - gone, 2);
}

TEST_F(RenderTextureTest, SettingsAreKeptAndFixedOnceCreated) {
    RenderTexture texture(0, 256, 20);
    EXPECT_EQ(texture.width(), 1) << "a side below 1 pixel becomes 1";
    // The requested depth of 20 is not kept as given; it becomes 24.
    EXPECT_EQ(texture.depth(), 24);
    ScopedLogCapture log;
    // A sample count of 3 is not accepted and leaves the value at 1, while 4 below is kept.
    texture.SetAntiAliasing(3);
    EXPECT_EQ(texture.antiAliasing(), 1);
    texture.SetAntiAliasing(4);
    texture.SetWrapMode(TextureWrapMode::Clamp);
    texture.SetWidth(512);
    EXPECT_TRUE(texture.Create());
    // The change is refused with an error and the width stays 512, until Release allows it again.
    texture.SetWidth(128);
    EXPECT_EQ(texture.width(), 512);
    EXPECT_TRUE(log->Contains(LogType::Error, "cannot change while the texture is created"));
    texture.Release();
    texture.SetWidth(128);
    EXPECT_EQ(texture.width(), 128);
    EXPECT_EQ(texture.antiAliasing(), 4);
    EXPECT_EQ(texture.wrapMode(), TextureWrapMode::Clamp);
}

TEST_F(RenderTextureTest, ACameraConvertsPointsWithinItsViewportAndTarget) {
    Screen::SetResolution(1000, 2000);
    auto* camera = GameObject::Create("Clip Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    EXPECT_EQ(camera->cullingMask(), ~0);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Skybox);
    // The right half of the screen.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera->pixelRect(), Rect(500, 0, 500, 2000));
    EXPECT_EQ(camera->pixelWidth(), 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.25f);
    // The viewport spans x 500 to 1000, so its middle is pixel 750 and not the screen's 500.
    const Vector3 centre = camera->ScreenToWorldPoint({750, 1000, 1});
    EXPECT_NEAR(centre.x, 0, 1e-6f);
    // Half the height is 1 and half the width is 1 x 0.25, so this point is the viewport's
    // top-right corner, pixel (1000, 2000).
    const Vector3 back = camera->WorldToScreenPoint({0.25f, 1, 1});
    EXPECT_NEAR(back.x, 1000, 1e-3f);
    EXPECT_NEAR(back.y, 2000, 1e-3f);
    // A viewport is cut to the target.
    camera->SetRect({0.8f, -1, 0.5f, 3});
    // In x, 0.8 + 0.5 = 1.3 is cut to 1, and in y the range -1 to 2 is cut to 0 to 1.
    EXPECT_FLOAT_EQ(camera->rect().xMax(), 1);
    EXPECT_FLOAT_EQ(camera->rect().x, 0.8f);
    EXPECT_EQ(camera->rect().y, 0);
    EXPECT_EQ(camera->rect().height, 1);
    // Into a texture, the texture's pixels count.
    camera->SetRect({0, 0, 1, 1});
    camera->SetTargetTexture(std::make_shared<RenderTexture>(300, 200, 24));
    EXPECT_EQ(camera->pixelWidth(), 300);
    // The aspect is now 300/200 = 1.5, whatever the screen's size.
    EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
    camera->SetCullingMask(1 << 29);
    EXPECT_TRUE(camera->SeesLayer(29));
    EXPECT_FALSE(camera->SeesLayer(0));
}
