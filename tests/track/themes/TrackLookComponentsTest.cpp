#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/text/Layers.h"
#include "support/ThemeTestSupport.h"
#include "track/TrackObject.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshCombiner.h"
#include "track/meshes/OnActivationMeshCombineLauncher.h"
#include "track/scenery/MoveSceneObject.h"
#include "track/themes/CameraCulling.h"
#include "track/themes/Glow.h"
#include "track/themes/LogicAssetsManager.h"
#include "track/themes/PerformanceLevelModelSwap.h"
#include "track/themes/RollImpactColorControl.h"

using namespace themetest;
using engine::Vector3;

class TrackLookComponentsTest : public ThemeTest {
protected:
    void TearDown() override {
        Glow::IsCoinOwner = nullptr;
        ThemeTest::TearDown();
    }
};

TEST_F(TrackLookComponentsTest, LogicPiecesByTypeAndSequence) {
    engine::ScopedLogCapture log;
    auto* manager = LogicAssetsManager::Instance();
    manager->environment.tube = {engine::GameObject::CreateAsset("tube start")->transform(),
                                 engine::GameObject::CreateAsset("tube mid")->transform(), nullptr};
    using T = EnvironmentType;
    using S = EnvironmentSequence;
    const struct {
        T type;
        S sequence;
        const char* piece; // prefix of the spawned copy's name, or none
    } cases[] = {{T::Tube, S::Start, "tube start"}, {T::Tube, S::Mid, "tube mid"}, {T::Tube, S::End, nullptr},
                 {T::Tube, S::None, nullptr},       {T::Pillars, S::Mid, nullptr}, {T::Fillers, S::Mid, nullptr}};
    for (const auto& c : cases) {
        engine::Transform* piece = manager->SpawnEnvironmentSegmentLogic(c.type, c.sequence);
        if (c.piece) {
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->name().rfind(c.piece, 0), 0u) << piece->name();
            manager->DespawnEnvironmentSegmentLogic(piece);
        } else {
            EXPECT_EQ(piece, nullptr) << static_cast<int>(c.type) << "/" << static_cast<int>(c.sequence);
        }
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains("No logic defined for environment type Fillers"));
    EXPECT_TRUE(manager->HasEnvironmentSegmentLogic(T::Station));
    EXPECT_FALSE(manager->HasEnvironmentSegmentLogic(T::Gates));
}

TEST_F(TrackLookComponentsTest, DriftFollowsTheCameraSpeedInSteps) {
    engine::GameObject* go = engine::GameObject::Create("Skyline");
    auto* drift = go->AddComponent<MoveSceneObject>();
    drift->vector = {1, 0, 0};
    drift->SetSpeedMultiplier(0.5f);
    const struct {
        float cameraSpeed;
        float lastSpeed;
        float x;
    } steps[] = {{100, 100, 50}, {100.1f, 100, 100}, {100.2f, 100.2f, 150.1f}, {0, 0, 150.1f}};
    for (const auto& s : steps) {
        drift->Drift(s.cameraSpeed, 1);
        EXPECT_FLOAT_EQ(drift->LastCameraSpeed(), s.lastSpeed) << s.cameraSpeed;
        EXPECT_NEAR(go->transform()->localPosition().x, s.x, 1e-3) << s.cameraSpeed;
    }
    EXPECT_NEAR(drift->StartLocal().x, 150.1f, 1e-3);
}

TEST_F(TrackLookComponentsTest, AnObjectBelowItsLevelIsRemovedWhenItIsCreated) {
    using L = DeviceInfo::PerformanceLevel;
    const struct {
        L device;
        L minimum;
        bool stays;
    } cases[] = {{L::Low, L::Low, true},      {L::High, L::Low, true},  {L::Low, L::High, false},
                 {L::Medium, L::High, false}, {L::High, L::High, true}, {L::Low, L::Medium, false},
                 {L::Medium, L::Medium, true}};
    for (const auto& c : cases) {
        SetDeviceLevel(c.device);
        engine::GameObject* go = engine::GameObject::Create("Prop");
        go->SetActive(false);
        go->AddComponent<PerformanceLevelObjectDestroy>()->_minDevicePerformance = c.minimum;
        const engine::Ref<engine::GameObject> ref(go);
        go->SetActive(true);
        Frame();
        EXPECT_EQ(ref.get() != nullptr, c.stays)
            << static_cast<int>(c.device) << " device, minimum " << static_cast<int>(c.minimum);
    }
}

TEST_F(TrackLookComponentsTest, TheThemesGlowFalloffCullsTheTransparentEffectsLayerOfTheCullingCamera) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* culling = cameraObject->AddComponent<CameraCulling>();
    culling->_distances[3] = 40;
    auto theme = std::make_shared<Theme>();
    theme->_glowGoldFalloff = 175;
    MakeManager(theme);
    Frame();
    const int32_t layer = Layers::NameToLayer("TransparentFX");
    ASSERT_GE(layer, 0);
    std::array<float, 32> expected{};
    expected[3] = 40;
    expected[static_cast<size_t>(layer)] = 175;
    EXPECT_EQ(camera->layerCullDistances(), expected);
}

TEST_F(TrackLookComponentsTest, CoinGlowIsRemovedOnLowDevicesOnly) {
    struct CoinMark : engine::Behaviour {};
    Glow::IsCoinOwner = [](const engine::GameObject& go) { return go.GetComponent<CoinMark>() != nullptr; };
    const struct {
        DeviceInfo::PerformanceLevel level;
        bool coin;
        bool toggles;
    } cases[] = {{DeviceInfo::PerformanceLevel::Low, true, false},
                 {DeviceInfo::PerformanceLevel::Low, false, true},
                 {DeviceInfo::PerformanceLevel::Medium, true, true}};
    for (const auto& c : cases) {
        SetDeviceLevel(c.level);
        engine::GameObject* owner = engine::GameObject::Create("owner");
        owner->SetActive(false);
        if (c.coin) owner->AddComponent<CoinMark>();
        engine::GameObject* glowGo = engine::GameObject::Create("glow");
        glowGo->transform()->SetParent(owner->transform(), false);
        glowGo->AddComponent<engine::MeshRenderer>();
        auto* glow = glowGo->AddComponent<Glow>();
        owner->SetActive(true);
        EXPECT_EQ(glow->Renderer() != nullptr, c.toggles);
        glow->SetVisible(false);
        if (c.toggles) {
            EXPECT_FALSE(glow->Renderer()->enabled());
            EXPECT_FALSE(glow->enabled());
            glow->SetVisible(true);
            EXPECT_TRUE(glow->Renderer()->enabled());
        }
    }
}

TEST_F(TrackLookComponentsTest, ActivationMergesAndDeactivationUndoes) {
    engine::GameObject* chunk = engine::GameObject::Create("Chunk");
    chunk->SetActive(false);
    auto* trackObject = chunk->AddComponent<TrackObject>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* part =
            MakeModel("part", MakeMesh("p", 100), {std::make_shared<engine::Material>("A")}, chunk->transform());
        part->AddComponent<CombineableMesh>();
    }
    auto* launcher = chunk->AddComponent<OnActivationMeshCombineLauncher>();
    chunk->SetActive(true);
    for (int cycle = 0; cycle < 3; ++cycle) {
        trackObject->OnActivate.Invoke();
        auto* batch = launcher->Combiner()->CombinedMeshRoot()->GetChild(0)->gameObject();
        EXPECT_EQ(batch->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 300);
        trackObject->OnDeactivate.Invoke();
        EXPECT_EQ(batch->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
    }
    EXPECT_EQ(launcher->Combiner()->CombinedMeshRoot()->childCount(), 1);
}

TEST_F(TrackLookComponentsTest, StartLauncherMergesOnceOnTheFirstFrameInactivePartsToo) {
    engine::GameObject* scenery = engine::GameObject::Create("Scenery");
    std::vector<engine::MeshRenderer*> sources;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* part =
            MakeModel("part", MakeMesh("p", 10), {std::make_shared<engine::Material>("A")}, scenery->transform());
        part->AddComponent<CombineableMesh>();
        sources.push_back(part->GetComponent<engine::MeshRenderer>());
    }
    sources.back()->gameObject()->SetActive(false);
    scenery->AddComponent<OnStartMeshCombineLauncher>();
    ASSERT_EQ(scenery->GetComponent<MeshCombiner>(), nullptr);
    Frame();
    Frame();
    auto* combiner = scenery->GetComponent<MeshCombiner>();
    ASSERT_NE(combiner, nullptr);
    ASSERT_EQ(combiner->CombinedMeshRoot()->childCount(), 1);
    auto* batch = combiner->CombinedMeshRoot()->GetChild(0)->gameObject();
    EXPECT_EQ(batch->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 30);
    EXPECT_EQ(batch->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), "Scenery_combinedMesh");
    for (engine::MeshRenderer* source : sources) {
        EXPECT_FALSE(source->enabled());
    }
}

TEST_F(TrackLookComponentsTest, DebugGlowScalesTheGlowAndItsActiveChildren) {
    engine::GameObject* glowGo = engine::GameObject::Create("glow");
    glowGo->AddComponent<engine::MeshRenderer>();
    engine::GameObject* shown = engine::GameObject::Create("shown");
    shown->transform()->SetParent(glowGo->transform(), false);
    engine::GameObject* below = engine::GameObject::Create("below");
    below->transform()->SetParent(shown->transform(), false);
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    hidden->transform()->SetParent(glowGo->transform(), false);
    hidden->SetActive(false);
    hidden->transform()->SetLocalScale({3, 3, 3});
    auto* glow = glowGo->AddComponent<Glow>();
    const struct {
        bool enabled;
        Vector3 scale;
    } cases[] = {{false, Vector3::zero()}, {true, Vector3::one()}};
    for (const auto& c : cases) {
        glow->SetIsDebugGlowEnabled(c.enabled);
        EXPECT_EQ(glow->IsDebugGlowEnabled(), c.enabled);
        for (engine::GameObject* go : {glowGo, shown, below}) {
            EXPECT_EQ(go->transform()->localScale(), c.scale) << go->name() << " " << c.enabled;
        }
        EXPECT_EQ(hidden->transform()->localScale(), Vector3(3, 3, 3)) << c.enabled;
    }
}

TEST_F(TrackLookComponentsTest, RollImpactTakesTheThemesColours) {
    auto theme = std::make_shared<Theme>();
    theme->_rollImpactRockColor = engine::Color(0.4f, 0.3f, 0.2f, 1);
    theme->_rollImpactDustColorMin = engine::Color(0.1f, 0.1f, 0.1f, 1);
    theme->_rollImpactDustColorMax = engine::Color(0.9f, 0.8f, 0.7f, 1);
    MakeManager(theme);
    auto shared = std::make_shared<engine::Material>("Rock");
    engine::GameObject* rock = MakeModel("rock", MakeMesh("r", 3), {shared});
    engine::GameObject* dust = engine::GameObject::Create("dust");
    auto* particles = dust->AddComponent<engine::ParticleSystem>();
    auto* control = engine::GameObject::Create("impact")->AddComponent<RollImpactColorControl>();
    control->_rollImpactRockRenderer = engine::Ref<engine::Renderer>(rock->GetComponent<engine::MeshRenderer>());
    control->_rollImpactDustParticles = engine::Ref<engine::ParticleSystem>(particles);
    Frame();
    EXPECT_EQ(rock->GetComponent<engine::MeshRenderer>()->material()->color(), engine::Color(0.4f, 0.3f, 0.2f, 1));
    // The shared material stays as authored.
    EXPECT_EQ(shared->color(), engine::Color::white());
    EXPECT_EQ(particles->main.startColor.mode, engine::MinMaxGradient::Mode::TwoColors);
    EXPECT_EQ(particles->main.startColor.colorMax, engine::Color(0.9f, 0.8f, 0.7f, 1));
}
