/*
 * Covers a theme from its text to the look of a run. One fixture parses theme text alone and
 * checks values and error messages. The other builds the game scene around a theme: Build loads
 * and edits the theme, lays a track that repeats one chunk and creates the look before it makes
 * the route manager and the scene; its tests then step frames and read back shader globals, placed
 * pieces and effects. The chunk is four blocks of 90 with a tube on the first two, so expected
 * positions repeat every 360.
 */
#include "track/TrackScene.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Resources.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/text/Layers.h"
#include "game/camera/MainCamera.h"
#include "support/RunTestSupport.h"
#include "support/TrackTestSupport.h"
#include "track/GamePositionRoot.h"
#include "track/content/ThemeContent.h"
#include "track/meshes/AssetManager.h"
#include "track/routes/RouteManager.h"
#include "track/scenery/DistantEnvironmentController.h"
#include "track/scenery/EnvironmentBackground.h"
#include "track/scenery/EnvironmentTransitionController.h"
#include "track/scenery/TransitionConfig.h"
#include "track/themes/RollImpactColorControl.h"
#include "track/themes/RunnerThemeEffects.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace runtest;
using namespace tracktest;
using engine::Shader;
using engine::Vector4;

namespace {

// A JSON member without enclosing braces or a trailing comma, so it has to be spliced in last. The
// faulty cases below show that a missing or unknown model name is refused.
const char* kGround = R"("ground": {"Ground": "g", "GroundShadowMid": "gs", "GroundShortShadowStart": "gs",
    "GroundShortShadowEnd": "gs", "Track": "t", "TrackShadowStart": "ts", "TrackShadowMid": "ts",
    "TrackShadowEnd": "ts", "TrackShortShadowStart": "ts", "TrackShortShadowEnd": "ts", "TracksGates": "tg",
    "TracksGatesShadow": "tg", "TracksSpecial": "sp"})";

// extra sits between distantFog and ground, so it must be empty or end with a comma. When it is
// empty the theme has no glow, roofedCulling or distant section.
std::string ThemeText(const std::string& extra) {
    return std::string(R"({"format": 1, "name": "Dock", "fog": {"color": [0.5, 0.5, 0.5], "start": 200, "end": 600},
        "background": {"start": 1100, "bottomColor": [0.2, 0.4, 0.6]},
        "distantFog": {"start": 800, "end": 800, "background": 1700}, )") +
           extra + kGround + "}";
}

// Returns null and fills error when the text is refused. The in-memory file is named Theme, which
// is what the error messages start with.
std::unique_ptr<ThemeContent> LoadTheme(const std::string& text, std::string& error) {
    return ThemeContent::Load(error, "Theme", SourceOf({{"Theme", text}}));
}

// Counts what the runner's effects ask of a theme effect.
class CountingEffect : public ThemeEffect {
public:
    // Keeps the transform it was given, so a test can tell which object the effect was started on,
    // and counts calls to catch a second start.
    void Initialize(engine::Transform* r) override {
        root = r;
        ++initializations;
    }
    void UpdateEffect() override { ++updates; }
    engine::Transform* root = nullptr;
    int initializations = 0;
    int updates = 0;
};

} // namespace

class ThemeContentTest : public TrackTest {};

TEST_F(ThemeContentTest, AFileReadsIntoTheThemeItNames) {
    std::string error;
    auto content = LoadTheme(ThemeText(R"("glow": {"color": [1, 0.8, 0.2, 1], "falloff": 240},
        "roofedCulling": {"high": ["Tube", "Station"], "low": ["Pillars"]}, )"),
                             error);
    ASSERT_TRUE(content) << error;
    const Theme& theme = *content->GetTheme();
    EXPECT_EQ(theme.name(), "Dock");
    EXPECT_EQ(theme._fogStartDistance, 200);
    EXPECT_EQ(theme._fogEndDistance, 600);
    EXPECT_EQ(theme._backgroundStartDistance, 1100);
    EXPECT_EQ(theme._distantBackgroundStartDistance, 1700);
    EXPECT_EQ(theme._background.GradientBottomColor, engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(theme._glowGoldFalloff, 240);
    EXPECT_TRUE(theme._glowGold);
    EXPECT_TRUE(theme._roofedCullingEnabled);
    EXPECT_EQ(theme._roofedCullingEnvironmentsHigh, (std::vector{EnvironmentType::Tube, EnvironmentType::Station}));
    EXPECT_EQ(theme._roofedCullingEnvironmentsLow, std::vector{EnvironmentType::Pillars});
    // Every ground model is a strip one lane wide and one block long.
    const engine::Transform* track = theme.GroundAssets().Track.get();
    ASSERT_NE(track, nullptr);
    const auto& mesh = track->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 4);
    // A block is 90 long, so the strip's far corner lies at z 90.
    EXPECT_EQ(mesh->vertices().back(), engine::Vector3(10, 0, 90));
}

TEST_F(ThemeContentTest, WithoutRoofsTheThemeCullsNoRoofs) {
    std::string error;
    // With no extra section, the two values read back are the defaults of a new theme, not
    // something from the text.
    auto content = LoadTheme(ThemeText(""), error);
    ASSERT_TRUE(content) << error;
    EXPECT_FALSE(content->GetTheme()->_roofedCullingEnabled);
    EXPECT_EQ(content->GetTheme()->_glowGoldFalloff, 200) << "a new theme's falloff";
}

TEST_F(ThemeContentTest, FaultyFilesAreRefusedWithThePlace) {
    const std::string ground(kGround);
    // expected is looked for anywhere in the message, so a short entry such as fog.start pins the
    // place and leaves the wording free.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {ThemeText(R"("roofedCulling": {"high": ["Tunnel"]}, )"),
         "roofedCulling.high[0]: no environment type named 'Tunnel'"},
        {ThemeText(R"("roofedCulling": {"high": ["All"]}, )"), "no environment type named 'All'"},
        {ThemeText(R"("glow": {"color": [1, 2, 0]}, )"), "glow.color[1]"},
        {ThemeText(R"("glow": {"color": [1, 1]}, )"), "glow.color: expected 3 or 4 channels"},
        {ThemeText(R"("sky": {}, )"), "unknown key 'sky'"},
        {ThemeText(R"("distant": {"objects": [{"name": "d", "side": "Up", "offsetX": [300, 400], "between": 90,
            "models": [{"name": "m", "size": [1, 1, 1]}]}]}, )"),
         "distant.objects[0].side: expected Left, Right or Both, got 'Up'"},
        {ThemeText(R"("distant": {"objects": [{"name": "d", "offsetX": [300, 400], "between": 90, "models": []}]}, )"),
         "distant.objects[0].models: needs at least one model"},
        {ThemeText(R"("distant": {"objects": [{"name": "d", "offsetX": [300, 400], "between": 90,
            "models": [{"name": "m", "size": [1, 1, 1], "details": [{"name": "e", "size": [1, 1, 1]}]}]}]}, )"),
         "details[0]: a detail names the least device level that keeps it"},
        {R"({"format": 1, "name": "x", "fog": {}, "ground": {"Ground": "g"}})", "ground: missing 'GroundShadowMid'"},
        {R"({"format": 1, "name": "x", "fog": {}, "ground": {"Grass": "g"}})",
         "ground.Grass: unknown ground model 'Grass'"},
        {R"({"format": 1, "name": "x", "fog": {"start": -1}, )" + ground + "}", "fog.start"},
        {R"({"format": 2, "name": "x", "fog": {}, )" + ground + "}", "format"},
        {R"({"name": "x", "fog": {}, )" + ground + "}", "missing 'format'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadTheme(c.text, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // rfind from position 0 can match at the start alone, which makes this a prefix test: the
        // message must open with the file's name.
        EXPECT_EQ(error.rfind("Theme: ", 0), 0u) << error;
    }
    std::string error;
    // A source with no files must fail with a message as well, not hand back an empty theme.
    EXPECT_FALSE(ThemeContent::Load(error, "Missing", SourceOf({})));
    EXPECT_FALSE(error.empty());
}

// The game scene with its look, on a track whose chunks lay tube segments.
class TrackSceneTest : public RunFixture {
protected:
    // Stowage, the shader globals and the theme manager are reached through static calls and would
    // carry over from an earlier test. The write counts of 0 expected further down rely on the
    // shader state starting afresh here.
    void SetUp() override {
        RunFixture::SetUp();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        engine::Shader::ResetForTests();
        ThemeManager::ResetForTests();
    }
    // The order follows who uses what. The template is unregistered before the content that
    // registered it goes, and the theme is released after RunFixture::TearDown, because
    // ThemeManager refers to it while the scene is taken down. The shader and Stowage state is
    // reset at the very end, after the steps that might still write to it.
    void TearDown() override {
        engine::Resources::UnregisterTemplate(TrackContent::RouteManagerTemplatePath);
        content.reset();
        RunFixture::TearDown();
        themeContent.reset();
        ThemeManager::ResetForTests();
        RunTrack::Remove(RunTrack::instance());
        FloatingOrigin::Remove(FloatingOrigin::instance());
        engine::Shader::ResetForTests();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
    }
    // With the shipped theme when themeExtra is none.
    void Build(const std::optional<std::string>& themeExtra, std::shared_ptr<ThemeEffect> effect = nullptr,
               const std::function<void(Theme&)>& edit = nullptr) {
        // The steps depend on their order: the theme is complete before CreateLook reads it, and
        // the route manager's template is registered before RouteManager::Instance() is called.
        std::string error;
        // An empty string is not none: Build("") loads the small Dock theme without extra
        // sections, std::nullopt the shipped one.
        themeContent = themeExtra ? LoadTheme(ThemeText(*themeExtra), error) : ThemeContent::Load(error);
        ASSERT_TRUE(themeContent) << error;
        if (effect) themeContent->GetTheme()->_effects.push_back(std::move(effect));
        if (edit) edit(*themeContent->GetTheme());
        Files files;
        // One chunk with a tube on blocks 0 and 1, in one section that is also the fallback, so
        // the track lays it over and over: with blocks of 90, tubes cover 0 to 180, 360 to 540 and
        // so on.
        files.chunks = R"({"chunks": [{"name": "a", "blocks": 4,
                                       "environments": [{"kind": "Tube", "block": 0, "blocks": 2}]}]})";
        files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "a"}]}]})";
        files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "s"}], "fallbackSection": "s"}],
                           "routeManager": {"defaultRoute": "main", "benchmarkRoute": "main"}})";
        content = LoadOrFail(files);
        content->RegisterManagerTemplate();
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        hooks.InstallAll();
        look = TrackScene::CreateLook(themeContent->GetTheme());
        EXPECT_FALSE(EnvironmentTransitionController::IsInstantiated()) << "the route manager makes it";
        RouteManager::Instance();
        BuildScene();
        // A fixed seed makes the choices drawn from this generator the same in each test run.
        game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(5u));
    }
    RunnerThemeEffects* Effects() const { return engine::FindObjectOfType<RunnerThemeEffects>(); }

    std::unique_ptr<ThemeContent> themeContent;
    std::unique_ptr<TrackContent> content;
    TrackScene::Look look;
};

TEST_F(TrackSceneTest, TheSceneTakesTheThemesLook) {
    Build(R"("roofedCulling": {"high": ["Tube"]}, )");
    EXPECT_EQ(look.themeName, "Dock");
    EXPECT_EQ(look.manager, ThemeManager::Instance());
    EXPECT_EQ(look.manager->GetTheme(), themeContent->GetTheme().get());
    // The reciprocals come from the distances in ThemeText: the fog runs from 200 to 600, giving
    // 1/400, and the background starts 500 past its end, at 1100. The distant fog starts and ends
    // at 800, a length of 0, for which 0 is expected instead of a division by zero. The distant
    // background at 1700 lies 900 past that end.
    const struct {
        const char* name;
        float value;
    } floats[] = {
        {"_FogStartDistance", 200},
        {"_FogEndDistance", 600},
        {"_FogTransitionLengthReciprocal", 1.0f / 400},
        {"_BackgroundToFogTransitionLengthReciprocal", 1.0f / 500},
        {"_DistantFogTransitionLengthReciprocal", 0},
        {"_DistantBackgroundToFogTransitionLengthReciprocal", 1.0f / 900},
    };
    for (const auto& f : floats) {
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(f.name), f.value) << f.name;
    }
    EXPECT_EQ(Shader::GetGlobalColor("_BackgroundGradientBottomColor"), engine::Color(0.2f, 0.4f, 0.6f, 1));

    // Every base of the table has its combined model: three strips side by side,
    // or the middle one alone for gates and specials.
    EXPECT_EQ(look.combinedBases, 18);
    // A strip has 4 vertices, so three side by side make 3 * 4 = 12, while the special base keeps
    // its single strip of 4.
    const struct {
        const EnvironmentBaseInfo& base;
        int32_t vertices;
    } bases[] = {{EnvironmentBaseInfo::Tracks3, 12},
                 {EnvironmentBaseInfo::Tracks0, 12},
                 {EnvironmentBaseInfo::Tracks3Special, 4}};
    for (const auto& b : bases) {
        engine::Transform* model = AssetManager::Instance()->GetEnvironmentBaseModel(b.base);
        ASSERT_NE(model, nullptr) << EnvironmentBaseInfo::GetName(b.base);
        const auto* filter = model->gameObject()->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh()) << EnvironmentBaseInfo::GetName(b.base);
        EXPECT_EQ(filter->sharedMesh()->vertexCount(), b.vertices);
    }
    EXPECT_TRUE(EnvironmentTransitionController::IsInstantiated());
    EXPECT_TRUE(DistantEnvironmentController::IsInstantiated());
    EXPECT_NE(engine::FindObjectOfType<EnvironmentBackground>(), nullptr);
    ASSERT_NE(Effects(), nullptr);
    EXPECT_EQ(Effects()->transform()->parent(), character->transform()) << "the effects ride the runner";
    // In the menu both culling blocks read the menu block.
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(-1000, -1000, 1000, 1000));
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword), Vector4(-1000, -1000, 1000, 1000));
}

TEST_F(TrackSceneTest, InARunTheTubesAheadBecomeCullingBlocks) {
    Build(R"("roofedCulling": {"high": ["Tube"]}, )");
    StartRunning();
    Frames(30);
    const auto& blocks = Effects()->Culling().Blocks();
    // Keeps an empty list from passing the loop unchecked; front() below needs an entry too.
    ASSERT_FALSE(blocks.empty());
    // Tubes lie on the first two of every four blocks: each culling block is 180 long
    // from a multiple of 360, with the high roof's end height.
    for (const auto& block : blocks) {
        EXPECT_EQ(static_cast<int32_t>(block->CullStartGameZ()) % 360, 0) << block->CullStartGameZ();
        EXPECT_EQ(block->CullEndGameZ() - block->CullStartGameZ(), 180);
        EXPECT_EQ(block->CullEndGameY(), 1000);
    }
    // The block at the front of the list is the one written to the shaders as current.
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), blocks.front()->ToVector4());
}

TEST_F(TrackSceneTest, TransitionPiecesStandWhereTheMainRouteEntersAndLeavesATubeUntilTheRunnerIsPast) {
    // The edit callback puts the config into the theme before the look is created. The two assets
    // have distinct names, which is how the spawned copies are told apart later.
    Build("", nullptr, [](Theme& theme) {
        TransitionConfig tube;
        tube._environmentKind = EnvironmentKind::Tube;
        tube._transitionStart.Add(engine::GameObject::CreateAsset("tube start")->transform(), 1);
        tube._transitionEnd.Add(engine::GameObject::CreateAsset("tube end")->transform(), 1);
        theme._environmentTransitionConfigs.push_back(std::move(tube));
    });
    StartRunning();
    auto* transitions = EnvironmentTransitionController::Instance();
    // The frame limit ends the loop if the runner never gets to 500; the assertion after it then
    // reports that instead of the test hanging.
    for (int frame = 0; frame < 600 && character->GamePosition().z < 500; ++frame)
        Frame();
    ASSERT_GE(character->GamePosition().z, 500);
    ASSERT_FALSE(transitions->SpawnedTransitions().empty());
    // Pieces stand at scene positions; adding this offset gives the game position, which is what
    // the grid of 360 applies to.
    const float offset = GamePositionRoot::Instance()->CurrentGameOffsetZ();
    // Tubes lie on the first two of every four blocks: a start piece where one
    // begins, an end piece where it ends, none left 170 behind the runner.
    for (engine::Transform* piece : transitions->SpawnedTransitions()) {
        // Rounded, because a float such as 359.99 cut down to 359 would fail the remainder check.
        const auto z = static_cast<int32_t>(std::lround(piece->position().z + offset));
        const bool start = piece->name().rfind("tube start", 0) == 0;
        EXPECT_TRUE(start || piece->name().rfind("tube end", 0) == 0) << piece->name();
        // For the tube from 360 to 540 the start piece gives 360 % 360 = 0 and the end piece 540 %
        // 360 = 180.
        EXPECT_EQ(z % 360, start ? 0 : 180) << piece->name() << " at " << z;
        EXPECT_EQ(piece->parent(), transitions->transform());
    }
    // Both sides are scene positions, so no offset is needed. With the runner at 500 the limit is
    // 330 in game terms: the pieces at 0 and 180 are gone and the one at 360 comes first.
    EXPECT_GE(transitions->SpawnedTransitions().front()->position().z, character->TransformPosition().z - 170);
    EXPECT_GT(transitions->SpawnedTransitions().front()->position().z + offset, 0) << "the first pieces are gone";
}

TEST_F(TrackSceneTest, DistantObjectsArePlacedAheadOfTheRunnerAndGoOnceTheCameraNears) {
    // Equal minimum and maximum offsets and a probability of 1 take chance out of the placement,
    // so the exact x of -1000 can be expected below.
    Build("", nullptr, [](Theme& theme) {
        DistantObjectConfig hills;
        hills._name = "hills";
        hills._prefabs = {engine::GameObject::CreateAsset("hill")->transform()};
        hills._environmentSide = DistantEnvironmentSide::Left;
        hills._projectionSourceOffsetXMin = 1000;
        hills._projectionSourceOffsetXMax = 1000;
        hills._minDistanceBetween = 180;
        hills._spawnProbability = 1;
        theme._distantObjectConfigs.push_back(std::move(hills));
    });
    auto* distant = DistantEnvironmentController::Instance();
    ASSERT_TRUE(distant->Active());
    StartRunning();
    for (int frame = 0; frame < 600 && character->GamePosition().z < 500; ++frame)
        Frame();
    ASSERT_GE(character->GamePosition().z, 500);
    // The theme text has no distant section, which leaves hills as the sole config and its spawner
    // as the first.
    const auto& placed = distant->Spawners()[0].SpawnedTransforms();
    ASSERT_FALSE(placed.empty());
    // The latest placement keeps 1260 ahead of the runner, give or take a grid step and the spacing.
    const float runnerZ = character->GamePosition().z;
    // With the runner at 500 the last placement may lie at 1760 at most and must lie beyond 1760 -
    // 90 - 180 = 1490.
    EXPECT_LE(distant->LastSpawnGamePositionZ(), runnerZ + 1260);
    EXPECT_GT(distant->LastSpawnGamePositionZ(), runnerZ + 1260 - 90 - 180);
    const float offset = GamePositionRoot::Instance()->CurrentGameOffsetZ();
    const engine::Vector3 camera = engine::FindObjectOfType<MainCamera>()->transform()->position();
    const float cameraZ = camera.z + offset;
    for (engine::Transform* t : placed) {
        const auto* object = t->gameObject()->GetComponent<DistantObject>();
        // 1000 to the left: drawn half way between the camera and its true place, at half size.
        EXPECT_FLOAT_EQ(object->TrueSpawnPosition().x, -1000);
        EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
        EXPECT_FLOAT_EQ(t->position().x, -500 + 0.5f * camera.x);
        // The drawn distance is half the true one, so 90 ahead as drawn means 180 ahead in its
        // true place.
        EXPECT_GE(t->position().z + offset, cameraZ + 90) << "passed objects go";
        // The camera may still move after the scenery in a frame: one frame's travel of slack.
        EXPECT_NEAR(t->position().z + offset, cameraZ + 0.5f * (object->TrueSpawnPosition().z - cameraZ), 2);
    }
}

TEST_F(TrackSceneTest, AThemeWithoutRoofedCullingSendsNoBlocks) {
    // The track still has its tubes; with no roofedCulling in the theme they must not turn into
    // blocks.
    Build("");
    StartRunning();
    Frames(30);
    EXPECT_TRUE(Effects()->Culling().Blocks().empty());
    // Writes are counted instead of comparing the value, because writing a default value would
    // look the same as not writing.
    EXPECT_EQ(Shader::GlobalWriteCount(RoofedCulling::CurrentCullingKeyword), 0);
    EXPECT_EQ(Shader::GlobalWriteCount(RoofedCulling::NextCullingKeyword), 0);
}

TEST_F(TrackSceneTest, TheThemesEffectsStartOnTheRunnerAndStepEveryFrame) {
    // The test keeps its own share of the effect, since Build moves the one it receives into the
    // theme.
    auto effect = std::make_shared<CountingEffect>();
    Build("", effect);
    EXPECT_EQ(effect->initializations, 1);
    EXPECT_EQ(effect->root, Effects()->transform());
    // Counted from here, as the effect may already have been stepped during Build.
    const int before = effect->updates;
    Frames(10);
    EXPECT_EQ(effect->updates - before, 10);
}

// The shipped theme's skyline: its layers are filled with drifting pieces from the
// left limit to past the right one, one landmark of the nearer layer is shown, and
// its distant scenery stands beside the route ahead of the runner.
TEST_F(TrackSceneTest, TheShippedThemesSkylineDriftsAndItsDistantSceneryStandsAhead) {
    Build(std::nullopt);
    const Theme& shipped = *themeContent->GetTheme();
    const Background& background = shipped._background;
    ASSERT_EQ(background.Layers.size(), 2u);
    Frames(2);
    for (const BackgroundLayer& layer : background.Layers) {
        ASSERT_FALSE(layer._movingSkylineFillObjects.empty()) << layer.Name;
        // The front piece is taken as the leftmost and compared alone; for the right side the loop
        // below looks through the pieces for the largest x, so it needs no order.
        EXPECT_LE(layer._movingSkylineFillObjects.front()->transform()->localPosition().x,
                  background.SkylineLeftLimit + 1)
            << layer.Name;
        float right = -1e9f;
        for (const BackgroundObject* piece : layer._movingSkylineFillObjects) {
            ASSERT_NE(piece->Drift(), nullptr) << layer.Name;
            right = std::max(right, piece->transform()->localPosition().x);
        }
        EXPECT_GE(right, background.SkylineRightLimit - 250) << layer.Name << ": filled to the right limit";
    }
    const BackgroundLayer& harbour = background.Layers[1];
    ASSERT_EQ(harbour._movingSingleObjects.size(), 2u);
    int shown = 0;
    for (const BackgroundObject* landmark : harbour._movingSingleObjects)
        shown += landmark->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one landmark crosses the sky at a time";

    auto* distant = DistantEnvironmentController::Instance();
    ASSERT_TRUE(distant->Active());
    StartRunning();
    BackgroundObject* piece = background.Layers[0]._movingSkylineFillObjects.front();
    const float before = piece->transform()->localPosition().x;
    for (int frame = 0; frame < 1200 && character->GamePosition().z < 2500; ++frame)
        Frame();
    EXPECT_GT(piece->transform()->localPosition().x, before) << "the skyline drifts with the camera";
    // Counted over the spawners, because with nothing placed the distance check would pass without
    // testing anything.
    size_t placed = 0;
    for (const auto& spawner : distant->Spawners())
        for (engine::Transform* t : spawner.SpawnedTransforms()) {
            ++placed;
            const auto* object = t->gameObject()->GetComponent<DistantObject>();
            ASSERT_NE(object, nullptr);
            EXPECT_GE(std::fabs(object->TrueSpawnPosition().x), 250) << "well off the track";
        }
    EXPECT_GT(placed, 0u);
}

// On the simulated phone, a Low device, the distant towers show their simpler mesh and
// the cranes lose the lights only stronger devices keep.
TEST_F(TrackSceneTest, TheShippedDistantSceneryFitsTheDevicesLevel) {
    Build(std::nullopt);
    auto* distant = DistantEnvironmentController::Instance();
    ASSERT_TRUE(distant->Active());
    StartRunning();
    // The loop runs until a piece of both kinds has been looked at, or for 12000 frames; the
    // checks after it fail if either kind never came up.
    bool tower = false, crane = false;
    // Placed after the frame's updates, a piece fits itself when it starts, a frame later:
    // only pieces already there a frame before are looked at.
    std::vector<engine::Transform*> before;
    for (int frame = 0; frame < 12000 && !(tower && crane); ++frame) {
        Frame();
        std::vector<engine::Transform*> now;
        for (const auto& spawner : distant->Spawners())
            for (engine::Transform* t : spawner.SpawnedTransforms()) {
                now.push_back(t);
                // before serves to compare addresses alone. Its pieces may have been destroyed
                // since, so objects are reached through the current spawner lists.
                if (std::find(before.begin(), before.end(), t) == before.end()) continue;
                // Copies are matched by prefix, so a suffix on their names does no harm. The mesh
                // name is compared whole, because tower_block_low also starts with tower_block.
                if (t->name().rfind("tower_block", 0) == 0) {
                    const auto* filter = t->gameObject()->GetComponent<engine::MeshFilter>();
                    EXPECT_EQ(filter->sharedMesh()->name(), "tower_block_low");
                    tower = true;
                }
                if (t->name().rfind("harbour_crane", 0) == 0) {
                    EXPECT_EQ(t->childCount(), 0) << "the lights are gone";
                    crane = true;
                }
            }
        // Replaced only after this frame's pieces were looked at; done sooner, new pieces would
        // find themselves in it and be checked too early.
        before = std::move(now);
    }
    EXPECT_TRUE(tower);
    EXPECT_TRUE(crane);
}

// The runner's effects carry the roll impact in the shipped theme's colours, and the
// camera that shows the track culls the transparent effects beyond the glow's falloff.
TEST_F(TrackSceneTest, TheRollImpactTakesTheThemesColoursAndTheCameraCullsTheGlowsBeyondItsFalloff) {
    Build(std::nullopt);
    const Theme& theme = *themeContent->GetTheme();
    auto* impact = Effects()->gameObject()->GetComponentInChildren<RollImpactColorControl>(true);
    ASSERT_NE(impact, nullptr);
    Frame();
    ASSERT_NE(impact->_rollImpactRockRenderer.get(), nullptr);
    EXPECT_EQ(impact->_rollImpactRockRenderer->material()->color(), theme._rollImpactRockColor);
    // If the theme's colour were plain white, an untinted material could match it by accident.
    EXPECT_NE(theme._rollImpactRockColor, engine::Color::white()) << "the harbour's own";
    ASSERT_NE(impact->_rollImpactDustParticles.get(), nullptr);
    EXPECT_EQ(impact->_rollImpactDustParticles->main.startColor.colorMin, theme._rollImpactDustColorMin);
    EXPECT_EQ(impact->_rollImpactDustParticles->main.startColor.colorMax, theme._rollImpactDustColorMax);

    auto* camera = engine::FindObjectOfType<MainCamera>()->GetComponent<engine::Camera>();
    // The camera is handed over before the refresh and its distances are read after it, so they
    // reflect the current theme.
    TrackScene::CullWith(*camera);
    look.manager->ForceRefresh();
    const int32_t layer = Layers::NameToLayer("TransparentFX");
    // An unknown layer must stop the test here: a negative number cast to size_t would index far
    // outside the distances.
    ASSERT_GE(layer, 0);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[static_cast<size_t>(layer)], theme._glowGoldFalloff);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[0], 0) << "the other layers reach the far plane";
}
