/*
 * Covers three parts of the scenery: distant objects drawn closer and smaller than they stand,
 * pieces placed where the environment kind changes, and ground models combined into ready-made
 * bases. The distant tests feed travelled distance and a camera position to the controller and
 * read back true positions from its spawners. The transition tests send a sequence of kinds and
 * list what was placed. The asset tests combine a ground group and look up the resulting models by
 * base. The controllers and the manager are reached through Instance(), and random values come
 * from seeded generators, so results repeat.
 */
#include "track/scenery/DistantEnvironmentController.h"

#include "engine/scene/GameObject.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/pools/Stowage.h"
#include "support/ThemeTestSupport.h"
#include "track/meshes/AssetManager.h"
#include "track/meshes/CombineableMesh.h"
#include "track/scenery/EnvironmentTransitionController.h"
#include "track/scenery/TransitionConfig.h"

using namespace themetest;
using VARNOK::Common::Utilities::MTRandomGen;
using VARNOK::Common::Utilities::VarnokRandom;
using VARNOK::Components::Utilities::Stowage;

namespace {

// Two generators made from one seed give the same sequence, which lets a test detect whether a
// value was drawn.
VarnokRandom Seeded(uint32_t seed) {
    return VarnokRandom(std::make_shared<MTRandomGen>(seed));
}

engine::Transform* Template(const std::string& name) {
    return engine::GameObject::CreateAsset(name)->transform();
}

// Takes chance out of placement: the probability is 1 and both ends of the offset range are equal.
// The default offset of 250 has a projection factor of 1, so an object's true z equals the grid
// position at which it was tried. Spacing and kinds are then what decides.
DistantObjectConfig Config(const std::string& name, float minBetween, float offset = 250,
                           DistantEnvironmentSide side = DistantEnvironmentSide::Right) {
    DistantObjectConfig config;
    config._name = name;
    config._prefabs = {Template(name)};
    config._environmentSide = side;
    config._projectionSourceOffsetXMin = offset;
    config._projectionSourceOffsetXMax = offset;
    config._minDistanceBetween = minBetween;
    config._spawnProbability = 1;
    return config;
}

// Reads the true positions in spawn order, not the transforms' own, which hold the projected place
// and change with the camera.
std::vector<float> TrueZ(const DistantObjectSpawner& spawner) {
    std::vector<float> z;
    for (engine::Transform* t : spawner.SpawnedTransforms())
        z.push_back(t->gameObject()->GetComponent<DistantObject>()->TrueSpawnPosition().z);
    return z;
}

} // namespace

class DistantSceneryTest : public ThemeTest {
protected:
    DistantEnvironmentController* Make(const Theme& theme) {
        auto* controller = DistantEnvironmentController::Instance();
        // The controller gets the address of the fixture's generator and a lambda over this, both
        // valid for one test only, so a test that uses the controller has to go through Make. The
        // lambda reads kind when called, so a test can change the kind later.
        controller->SetRandom(&random);
        controller->SetKindLookup([this](float) { return kind; });
        controller->Setup(theme);
        return controller;
    }
    VarnokRandom random = Seeded(7);
    EnvironmentKind kind = EnvironmentKind::FillersLow;
};

TEST_F(DistantSceneryTest, ProjectionFactorBySideOffset) {
    // The rows fit f = |x| / (250 + (|x| - 250) / 3). For 1000 that is 1000 / (250 + 250) = 2, for
    // 100 it is 100 / (250 - 50) = 0.5. The sign does not matter, so both sides of the track
    // project alike.
    const struct { float x, f; } cases[] = {{250, 1}, {1000, 2}, {-1000, 2}, {100, 0.5f}, {1750, 1750.0f / 750}};
    for (const auto& c : cases)
        EXPECT_NEAR(DistantEnvironmentController::ProjectionFactor(c.x), c.f, 1e-5) << c.x;
}

TEST_F(DistantSceneryTest, ObjectsStandProjectedTowardsTheCamera) {
    Theme theme;
    theme._distantObjectConfigs = {Config("far", 90, 1000)};
    auto* controller = Make(theme);
    controller->SetLastCharacterGamePositionZ(0);
    controller->UpdateDistantEnvironment(100, engine::Vector3(0, 0, 0));
    const auto& spawned = controller->Spawners()[0].SpawnedTransforms();
    ASSERT_EQ(spawned.size(), 1u);
    auto* object = spawned[0]->gameObject()->GetComponent<DistantObject>();
    // p = 0 + 100 - 100 + 1260; f = 2 pushes the true place to 2520, drawn half way at half size.
    EXPECT_EQ(object->TrueSpawnPosition(), engine::Vector3(1000, 0, 2520));
    EXPECT_EQ(spawned[0]->position(), engine::Vector3(500, 0, 1260));
    EXPECT_FLOAT_EQ(spawned[0]->localScale().x, 0.5f);
    // The drawn place is worked out again from the true one: 2520 - 520 = 2000 units ahead, halved
    // to 1000, gives 520 + 1000 = 1520. The x stays at 1000 / 2 = 500.
    object->UpdateDistantObject(engine::Vector3(0, 0, 520));
    EXPECT_EQ(spawned[0]->position(), engine::Vector3(500, 0, 1520));
}

TEST_F(DistantSceneryTest, PositionsFollowTheNinetyUnitGrid) {
    Theme theme;
    theme._distantObjectConfigs = {Config("a", 90)};
    auto* controller = Make(theme);
    controller->SetLastCharacterGamePositionZ(1000);
    // 30 is less than one step of 90, so nothing is tried and the distance is carried over to the
    // next call.
    controller->UpdateDistantEnvironment(30, {});
    EXPECT_TRUE(controller->Spawners()[0].SpawnedTransforms().empty());
    // 200 more with 30 carried: tries at 1200 + 1030 and 1200 + 1120, carries 50.
    controller->UpdateDistantEnvironment(200, {0, 0, 1200});
    EXPECT_EQ(TrueZ(controller->Spawners()[0]), (std::vector<float>{2230, 2320}));
    EXPECT_FLOAT_EQ(controller->DistanceSinceLastSpawnCheck(), 50);
}

TEST_F(DistantSceneryTest, BothConfigurationsPlaceAtOnePositionWithTheirOwnSpacing) {
    Theme theme;
    theme._distantObjectConfigs = {Config("a", 90), Config("b", 180)};
    auto* controller = Make(theme);
    // 360.5 holds four whole steps of 90, so positions 1260 to 1530 are tried. The second
    // configuration needs 180 between its objects and takes every other one. The placement of one
    // does not use up the position for the other.
    controller->UpdateDistantEnvironment(360.5f, {0, 0, -2000});
    EXPECT_EQ(TrueZ(controller->Spawners()[0]), (std::vector<float>{1260, 1350, 1440, 1530}));
    EXPECT_EQ(TrueZ(controller->Spawners()[1]), (std::vector<float>{1260, 1440}));
    EXPECT_FLOAT_EQ(controller->LastSpawnGamePositionZ(), 1530);
}

TEST_F(DistantSceneryTest, GlobalSpacingCountsFromTheLastPlacementOfAny) {
    Theme theme;
    theme._distantObjectGlobalConfig._globalMinDistanceBetween = 180;
    theme._distantObjectConfigs = {Config("a", 90), Config("b", 90)};
    auto* controller = Make(theme);
    // With a global distance of 180, the tries at 1350 and 1530 fall too close to the last
    // placement and both configurations skip them. At 1260 and 1440 both still place, so an object
    // set at the same position does not block the other configuration.
    controller->UpdateDistantEnvironment(360.5f, {0, 0, -2000});
    EXPECT_EQ(TrueZ(controller->Spawners()[0]), (std::vector<float>{1260, 1440}));
    EXPECT_EQ(TrueZ(controller->Spawners()[1]), (std::vector<float>{1260, 1440}));
}

TEST_F(DistantSceneryTest, KindsLimitWhereAConfigurationAppears) {
    Theme theme;
    DistantObjectConfig tube = Config("tube", 90);
    tube._environmentKind = {EnvironmentKind::Tube};
    theme._distantObjectConfigs = {tube};
    auto* controller = Make(theme);
    controller->UpdateDistantEnvironment(400, {});
    EXPECT_TRUE(controller->Spawners()[0].SpawnedTransforms().empty());
    // The lookup answers Tube from here on. The earlier tries are not made up for: 400 left 40
    // over, and with 200 more two new positions are tried.
    kind = EnvironmentKind::Tube;
    controller->UpdateDistantEnvironment(200, {});
    EXPECT_FALSE(controller->Spawners()[0].SpawnedTransforms().empty());
}

TEST_F(DistantSceneryTest, StandingStillTriesNothing) {
    Theme theme;
    theme._distantObjectConfigs = {Config("a", 90)};
    auto* controller = Make(theme);
    controller->UpdateDistantEnvironment(30, {});
    // Neither a distance of 0 nor a step back may touch the carried 30, or a pause in the run
    // would shift the grid.
    controller->UpdateDistantEnvironment(0, {});
    controller->UpdateDistantEnvironment(-50, {});
    EXPECT_FLOAT_EQ(controller->DistanceSinceLastSpawnCheck(), 30);
}

TEST_F(DistantSceneryTest, MenuViewIsRebuiltFromTheOrigin) {
    Theme theme;
    theme._distantObjectConfigs = {Config("a", 90)};
    auto* controller = Make(theme);
    // The second round must give the same twelve positions, so showing the menu again has to clear
    // the earlier objects and restart from 0 instead of adding to them.
    for (int round = 0; round < 2; ++round) {
        controller->OnMenuScreenShown();
        // Tried at 0, 90, ... 1080; the one at 0 is already behind the camera's 90.
        std::vector<float> expected;
        for (float z = 90; z <= 1080; z += 90)
            expected.push_back(z);
        EXPECT_EQ(TrueZ(controller->Spawners()[0]), expected) << "round " << round;
    }
}

TEST_F(DistantSceneryTest, UnusableConfigurationsAreRefused) {
    engine::ScopedLogCapture log;
    Theme theme;
    DistantObjectConfig noTemplate = Config("none", 90);
    noTemplate._prefabs.clear();
    DistantObjectConfig reachesZero = Config("zero", 90);
    // The range now runs from -100 to 250 and includes 0, where the projection factor would be 0
    // and the drawn position could not be divided by it.
    reachesZero._projectionSourceOffsetXMin = -100;
    theme._distantObjectConfigs = {Config("zero spacing", 0), reachesZero, noTemplate, Config("good", 90)};
    auto* controller = Make(theme);
    // Refused configurations leave no gap: the good one is fourth in the theme but first among the
    // spawners. Each of the three others logs one error.
    ASSERT_EQ(controller->Spawners().size(), 1u);
    EXPECT_EQ(controller->Spawners()[0].Config._name, "good");
    EXPECT_EQ(log->Count(engine::LogType::Error), 3u);
    EXPECT_EQ(Stowage::GetPrefabPool(controller->Spawners()[0].Config._prefabs[0].get())->preloadAmount, 14);

    Theme onlyBad;
    // The controller was active with the good configuration, so this also shows that a failed
    // Setup switches it off and does not keep the earlier theme running.
    onlyBad._distantObjectConfigs = {Config("zero spacing", 0)};
    EXPECT_FALSE(controller->Setup(onlyBad));
    EXPECT_FALSE(controller->Active());
}

class TransitionTest : public ThemeTest {
protected:
    TransitionConfig TubeConfig() {
        TransitionConfig config;
        config._environmentKind = EnvironmentKind::Tube;
        config._transitionStart.Add(Template("tube start"), 1);
        config._transitionEnd.Add(Template("tube end"), 1);
        return config;
    }
    std::vector<std::string> Placed(const EnvironmentTransitionController& controller) {
        std::vector<std::string> names;
        // Cuts the name at the first bracket, which removes a suffix added to instances; a name
        // without one is kept whole, because find then returns npos. The position is cut to a
        // whole number.
        for (engine::Transform* t : controller.SpawnedTransitions())
            names.push_back(t->name().substr(0, t->name().find('(')) + "@" +
                            std::to_string(static_cast<int>(t->position().z)));
        return names;
    }
};

TEST_F(TransitionTest, PiecesWhereTheKindChanges) {
    std::vector<TransitionConfig> configs{TubeConfig()};
    auto* controller = EnvironmentTransitionController::Instance();
    VarnokRandom random = Seeded(3);
    // The kind changes to Tube at 900, which places the start piece, and away from it at 1260,
    // which places the end piece. The second Tube at 1080 is no change. FillersLow has no
    // configuration of its own, so nothing is placed at 0.
    const std::pair<EnvironmentKind, int32_t> route[] = {{EnvironmentKind::FillersLow, 0},
                                                         {EnvironmentKind::Tube, 900},
                                                         {EnvironmentKind::Tube, 1080},
                                                         {EnvironmentKind::FillersLow, 1260}};
    for (const auto& [kind, z] : route)
        controller->OnEnvironmentChanged(kind, z, configs, random);
    EXPECT_EQ(Placed(*controller), (std::vector<std::string>{"tube start@900", "tube end@1260"}));
    controller->OnGameEnded();
    EXPECT_TRUE(controller->SpawnedTransitions().empty());
    EXPECT_EQ(controller->LastEnvironmentKind(), EnvironmentKind::None());
}

TEST_F(TransitionTest, ExcludedNeighbourPlacesNothingAndDrawsNoValue) {
    TransitionConfig config = TubeConfig();
    config._transitionEnd.ExcludeEnvironments = {EnvironmentKind::Station};
    VarnokRandom random = Seeded(5);
    VarnokRandom twin = Seeded(5);
    // Starts from a set pointer on purpose: a refused lookup has to reset it to null, so that a
    // caller cannot go on with an old prefab.
    engine::Transform* prefab = Template("stale");
    EXPECT_FALSE(config.TryGetEndPrefab(EnvironmentKind::Station, random, prefab));
    EXPECT_EQ(prefab, nullptr);
    // Equal values show that the refusal drew nothing. An extra draw would shift each later choice
    // made from the same generator.
    EXPECT_EQ(random.Value(), twin.Value());
    EXPECT_TRUE(config.TryGetEndPrefab(EnvironmentKind::FillersLow, random, prefab));
    EXPECT_EQ(prefab->name(), "tube end");

    std::vector<TransitionConfig> configs{config};
    auto* controller = EnvironmentTransitionController::Instance();
    controller->OnEnvironmentChanged(EnvironmentKind::Tube, 0, configs, random);
    // Counts from here because entering Tube may itself have placed a start piece; the test is
    // about the end piece alone.
    const size_t before = controller->SpawnedTransitions().size();
    controller->OnEnvironmentChanged(EnvironmentKind::Station, 180, configs, random);
    EXPECT_EQ(controller->SpawnedTransitions().size(), before);
    // The last kind moves on even when no piece was placed, so the next change is judged against
    // Station and not against Tube.
    EXPECT_EQ(controller->LastEnvironmentKind(), EnvironmentKind::Station);
}

class AssetManagerTest : public ThemeTest {
protected:
    static GroundAssetGroup Ground() { return GroundModels(); }
};

TEST_F(AssetManagerTest, EighteenCombinedBasesWithNamesAndPools) {
    auto* manager = AssetManager::Instance();
    manager->CombineGroundModels(Ground());
    EXPECT_EQ(manager->CombinedModelCount(), 18);
    // The vertex counts grow by 6 with each track: 12, 18, 24, 30. The shadow, gate and special
    // variants keep the count of their track number, so a part dropped or combined twice would
    // show here. The preload column is the pool size asked for each base.
    const struct {
        EnvironmentBaseInfo base;
        int32_t vertices;
        int32_t preload;
    } cases[] = {
        {EnvironmentBaseInfo::Tracks0, 12, 2},
        {EnvironmentBaseInfo::Tracks1, 18, 2},
        {EnvironmentBaseInfo::Tracks2, 24, 4},
        {EnvironmentBaseInfo::Tracks2ShadowMid, 24, 8},
        {EnvironmentBaseInfo::Tracks3, 30, 18},
        {EnvironmentBaseInfo::Tracks3ShadowMid, 30, 15},
        {EnvironmentBaseInfo::Tracks3ShadowStart, 30, 4},
        {EnvironmentBaseInfo::Tracks3Gates, 30, 2},
        {EnvironmentBaseInfo::Tracks3Special, 30, 2},
    };
    for (const auto& c : cases) {
        engine::Transform* model = manager->GetEnvironmentBaseModel(c.base);
        ASSERT_NE(model, nullptr) << EnvironmentBaseInfo::GetName(c.base);
        EXPECT_EQ(model->name(), EnvironmentBaseInfo::GetName(c.base));
        const auto& mesh = model->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << model->name();
        EXPECT_EQ(mesh->name(), model->name());
        EXPECT_EQ(model->localPosition(), engine::Vector3(0, -500, 0));
        EXPECT_EQ(Stowage::GetPrefabPool(model)->preloadAmount, c.preload) << model->name();
    }
    // Left and right parts stand one lane apart.
    const auto& tracks2 = manager->GetEnvironmentBaseModel(EnvironmentBaseInfo::Tracks2)
                              ->gameObject()
                              ->GetComponent<engine::MeshFilter>();
    // The first vertex belongs to the left part, so it shows that this part was shifted by a lane
    // width of 20 before combining.
    EXPECT_FLOAT_EQ(tracks2->sharedMesh()->vertices().front().x, -20);
    EXPECT_EQ(manager->GetEnvironmentBaseModel(EnvironmentBaseInfo(EnvironmentBaseKind::None, 2)), nullptr);
}

TEST_F(AssetManagerTest, RegularBaseWithAMissingSideIsLoggedAndSkipped) {
    engine::ScopedLogCapture log;
    GroundAssetGroup ground = Ground();
    // Removes a piece that stands in different slots of the two bases. With one track the ground
    // is on both sides, so the base cannot be built and the error names both as null. With two
    // tracks it is in the middle, and a missing middle does not stop the combination.
    ground.GroundShadowMid = nullptr;
    auto* manager = AssetManager::Instance();
    manager->CombineGroundModels(ground);
    EXPECT_EQ(manager->GetEnvironmentBaseModel(EnvironmentBaseInfo::Tracks1ShadowMid), nullptr);
    EXPECT_NE(manager->GetEnvironmentBaseModel(EnvironmentBaseInfo::Tracks2ShadowMid), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Can't combine regular track models (not Gates/Special), one of the sides is null, "
                              "left = 'null' right = 'null'"));
}

TEST_F(AssetManagerTest, BasePrefabsFromTheTable) {
    GroundAssetGroup ground = Ground();
    // Lists the left, middle and right prefab of a base by name, with a null slot shown as empty.
    // The lookup is static and reads the ground group directly, so nothing has to be combined
    // first.
    auto names = [&](const EnvironmentBaseInfo& base) {
        std::vector<std::string> out;
        for (engine::Transform* t : AssetManager::GetEnvironmentBasePrefabs(base, ground))
            out.push_back(t ? t->name() : "empty");
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(EnvironmentBaseInfo::Tracks2), (V{"Track", "Ground", "Track"}));
    // Special bases have a middle part alone. Empty sides are therefore normal for them, while for
    // a regular base they are the error tested above.
    EXPECT_EQ(names(EnvironmentBaseInfo::Tracks3Special), (V{"empty", "TracksSpecial", "empty"}));
    EXPECT_EQ(names(EnvironmentBaseInfo::Tracks1ShortShadowEnd),
              (V{"GroundShortShadowEnd", "TrackShortShadowEnd", "GroundShortShadowEnd"}));
    EXPECT_EQ(names(EnvironmentBaseInfo(EnvironmentBaseKind::None, 2)), (V{"empty", "empty", "empty"}));
}
