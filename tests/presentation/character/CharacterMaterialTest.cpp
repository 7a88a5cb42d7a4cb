/*
 * Tests how a material is chosen by shader and performance level, copied, given its texture and
 * handed to a callback. A request that is not forced uses the device's level, while a forced one
 * uses the level passed in and falls back from Shine to Default. The fixture sets the device level
 * through a debug override, and the fake bundles supply or hold back textures. Missing textures
 * and missing materials are covered too: in both cases the callback still runs once.
 */
#include "presentation/character/CharacterMaterial.h"

#include "engine/loop/Debug.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;
using Shader = CharacterMaterial::CharacterMaterialShaderType;
using Level = DeviceInfo::PerformanceLevel;

class CharacterMaterialTest : public PresentationTest {
protected:
    void TearDown() override {
        DeviceInfo::ResetForTests();
        PresentationTest::TearDown();
    }
    // The device profile made anew at the level, through the testers' override.
    static void SetDeviceLevel(Level level) {
        const bool debug = Globals::DEBUG;
        Globals::DEBUG = true;
        DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(level));
        DeviceInfo::ResetForTests();
        ASSERT_EQ(DeviceInfo::Instance().performanceLevel(), level);
        DebugSave::SetOverridePerformanceLevel(-1);
        Globals::DEBUG = debug;
    }
    std::vector<std::shared_ptr<engine::TexturedMaterial>> Request(const std::string& texture, Shader shader,
                                                                   bool force, Level forced) {
        // The callback writes to this local by reference, so the helper is only fit for
        // synchronous requests, which finish before it returns.
        std::vector<std::shared_ptr<engine::TexturedMaterial>> delivered;
        CharacterMaterial::Request(texture, shader, force, forced, false,
                                   [&](std::shared_ptr<engine::TexturedMaterial> m) { delivered.push_back(m); });
        return delivered;
    }
};

// LOD numbers rise with the level: Low is LOD0, Medium LOD1 and High LOD2. On a High device with
// Low passed in, Shine gives avatar_shine_LOD2 when not forced but avatar_default_LOD0 when
// forced.
TEST_F(CharacterMaterialTest, TheTablePicksTheMaterialOfTheLevelAndShineOnlyWhenNotForced) {
    struct Case {
        Level device;
        Shader shader;
        bool force;
        Level forced;
        std::string material;
    };
    const Case cases[] = {
        {Level::High, Shader::Shine, false, Level::Low, "avatar_shine_LOD2"},
        {Level::Low, Shader::Shine, false, Level::High, "avatar_shine_LOD0"},
        {Level::High, Shader::Default, false, Level::Low, "avatar_default_LOD2"},
        {Level::Medium, Shader::Additive, false, Level::Low, "avatar_additive_LOD1"},
        {Level::High, Shader::Shine, true, Level::Low, "avatar_default_LOD0"},
        {Level::Low, Shader::Shine, true, Level::High, "avatar_default_LOD2"},
        {Level::High, Shader::Additive, true, Level::Medium, "avatar_additive_LOD1"},
        {Level::Low, Shader::Additive, true, Level::Medium, "avatar_additive_LOD1"},
        {Level::High, Shader::Default, true, Level::Low, "avatar_default_LOD0"},
    };
    bundles.textures["skin"] = Texture();
    for (const Case& c : cases) {
        SetDeviceLevel(c.device);
        const auto delivered = Request("skin", c.shader, c.force, c.forced);
        ASSERT_EQ(delivered.size(), 1u) << c.material;
        ASSERT_TRUE(delivered[0]);
        EXPECT_EQ(delivered[0]->name(), c.material);
        EXPECT_NE(delivered[0], engine::MaterialResources::Load("Materials/" + c.material)) << "a copy, not the asset";
        EXPECT_EQ(delivered[0]->mainTexture(), bundles.textures["skin"]);
    }
    // Checked after all cases, since setting a texture on the asset itself would show up in every
    // later copy.
    EXPECT_EQ(engine::MaterialResources::Load("Materials/avatar_default_LOD0")->mainTexture(), nullptr)
        << "the built-in material is never changed";
}

TEST_F(CharacterMaterialTest, EveryPairOfTheTableHasItsPath) {
    // Covers all nine pairs of shader and level, using the level's numeric value as the LOD
    // number.
    for (auto shader : {Shader::Default, Shader::Additive, Shader::Shine})
        for (auto level : {Level::Low, Level::Medium, Level::High})
            EXPECT_EQ(CharacterMaterial::GetMaterialPath(shader, level),
                      "Materials/" + MaterialName(shader, static_cast<int>(level)));
}

TEST_F(CharacterMaterialTest, TwoRequestsGiveTwoDistinctCopies) {
    bundles.textures["skin"] = Texture();
    const auto first = Request("skin", Shader::Default, true, Level::Low);
    const auto second = Request("skin", Shader::Default, true, Level::Low);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0], second[0]);
    // Colouring one copy must not show on the other, which proves that they share no state.
    first[0]->SetColor(engine::Color::red());
    EXPECT_EQ(second[0]->color(), engine::Color::white());
}

// No such texture is registered, so the first request fails and is repeated once. The caller then
// gets the material without a texture rather than nothing.
TEST_F(CharacterMaterialTest, AMissingTextureIsAskedForTwiceAndTheMaterialStillArrivesOnce) {
    const auto delivered = Request("nowhere", Shader::Additive, true, Level::Low);
    EXPECT_EQ(bundles.Count("texture nowhere"), 2);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0]->mainTexture(), nullptr);
}

TEST_F(CharacterMaterialTest, AnAsynchronousTextureCompletesTheMaterialWhenItArrives) {
    bundles.deferred = true;
    bundles.textures["late"] = Texture();
    std::vector<std::shared_ptr<engine::TexturedMaterial>> delivered;
    // Called directly and not through the helper, because the callback runs only in DeliverPending
    // and needs a list that is still alive then.
    CharacterMaterial::Request("late", Shader::Default, true, Level::Low, true,
                               [&](std::shared_ptr<engine::TexturedMaterial> m) { delivered.push_back(m); });
    EXPECT_TRUE(delivered.empty());
    bundles.DeliverPending();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]->mainTexture(), bundles.textures["late"]);
}

TEST_F(CharacterMaterialTest, AMissingMaterialResourceIsReportedAndDeliversNone) {
    engine::MaterialResources::Unregister("Materials/avatar_default_LOD0");
    engine::ScopedLogCapture log;
    const auto delivered = Request("skin", Shader::Default, true, Level::Low);
    // One delivery holding null: the callback runs even on failure, so callers must check the
    // pointer. The texture is not requested at all when there is no material to put it on.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Materials/avatar_default_LOD0"));
    EXPECT_EQ(bundles.TextureRequests(), 0);
}
