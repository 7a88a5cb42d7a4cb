// The shipped chunks' traffic and scenery as a run meets them: cars beside the track,
// the ferry along the harbour, and the start's scenery whose meshes are merged.
#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "foundation/components/DeselectMeComponent.h"
#include "foundation/components/InstantiatePrefabComponent.h"
#include "foundation/components/animation/AnimationInitializer.h"
#include "foundation/components/animation/AnimationPlaceholderInitializer.h"
#include "foundation/components/quality/QualityEnabler.h"
#include "foundation/components/quality/QualityToggle.h"
#include "foundation/components/stackable/StackablePrefabBuilderComponent.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/Game.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "support/RunTestSupport.h"
#include "track/CharacterPassTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/coins/CurveParent.h"
#include "track/content/TrackContent.h"
#include "track/meshes/MeshCombiner.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/OnActivationMeshCombineLauncher.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/movers/Activities.h"
#include "track/movers/TrackEvents.h"
#include "track/movers/Turns.h"
#include "track/placeholders/ModelSelectionPlaceholderLifecycle.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"
#include "track/placeholders/SpawnOnceOnStartPlaceholderLifecycle.h"
#include "track/placeholders/TrackEventPlaceholderLifecycle.h"
#include "track/selectors/Selector.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

class TrackContentRunTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Stowage::ResetForTests();
        // The simulated phone of the game: a Low device.
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        DeviceInfo::ResetForTests();
        hooks.InstallAll();
        BuildScene();
        std::string error;
        content = TrackContent::Load(error);
        ASSERT_TRUE(content) << error;
    }
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& chunk : chunks)
            if (chunk) engine::DestroyImmediate(chunk.get());
        content.reset();
        RunFixture::TearDown();
        Stowage::ResetForTests();
        DeviceInfo::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
    }
    float RunnerZ() const { return VARNOK::Orvane::Game::Charactercontroller()->transform()->position().z; }
    // A copy of the chunk at world z, its objects activated as the builder does.
    engine::GameObject* Lay(const std::string& name, float z) {
        engine::GameObject* chunk = engine::Instantiate(content->Chunk(name)->gameObject());
        chunk->transform()->SetPosition({0, 0, z});
        chunks.emplace_back(chunk);
        Frame();
        for (TrackObject* track : chunk->GetComponentsInChildren<TrackObject>(true))
            if (track->gameObject()->activeInHierarchy()) track->Activate();
        return chunk;
    }
    engine::Collider* Runner() {
        engine::GameObject* runner = engine::GameObject::Create("RunnerVolume");
        runner->SetTag("Player");
        auto* box = runner->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }

    std::unique_ptr<TrackContent> content;
    std::vector<engine::Ref<engine::GameObject>> chunks;
};

// The runner crossing the start chunk's line sends a car down the road beside the
// track toward it; the car turns off at the junction, slowing through the turn, and
// the crossing signal stands while the event plays.
TEST_F(TrackContentRunTest, TheStartsCarComesDownTheRoadAndTurnsOffSlowingAtTheJunction) {
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    std::vector<MovingCarTrackEvent*> events = chunk->GetComponentsInChildren<MovingCarTrackEvent>(true);
    ASSERT_EQ(events.size(), 1u);
    MovingCarTrackEvent* event = events[0];
    CharacterPassTrigger* pass = event->Trigger();
    ASSERT_NE(pass, nullptr);
    engine::Collider* runner = Runner();
    MovingCarActivity* car = nullptr;
    // The chance of a car is 0.6 at the slowest run speed: a few passes see one.
    for (int tries = 0; tries < 20 && !car; ++tries) {
        event->GetComponent<TrackObject>()->Deactivate();
        event->GetComponent<TrackObject>()->Activate();
        pass->OnTriggerEnter(*runner);
        car = chunk->GetComponentInChildren<MovingCarActivity>(true);
    }
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->Running());
    EXPECT_NE(car->GetComponent<DeceleratedLerpedTurn>(), nullptr);
    EXPECT_GT(car->Speed(), 159.0f);
    EXPECT_LT(car->Speed(), 261.0f);
    std::vector<TrackEventPlaceholderLifecycle*> signals =
        chunk->GetComponentsInChildren<TrackEventPlaceholderLifecycle>(true);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0]->GetPlaceholder()->HasSpawnedInstances()) << "the signal stands while the car is out";
    const engine::Vector3 start = car->transform()->position();
    EXPECT_LE(start.x, -45.0f) << "beside the track";
    bool turned = false, slowed = false;
    for (int frame = 0; frame < 120 && car->Running(); ++frame) {
        Frame();
        slowed = slowed || car->Acceleration < 0.9f;
        turned = turned || car->transform()->position().x < start.x - 20;
    }
    EXPECT_LT(car->transform()->position().z, start.z) << "toward the runner";
    EXPECT_TRUE(turned) << "off at the junction";
    EXPECT_TRUE(slowed) << "slower through the turn";
    event->GetComponent<TrackObject>()->Deactivate();
    EXPECT_FALSE(signals[0]->GetPlaceholder()->HasSpawnedInstances()) << "gone once the event stops";
}

// The start's ferry slides ahead along the harbour once its chunk comes into play.
TEST_F(TrackContentRunTest, TheStartsFerrySlidesAheadBesideTheTrack) {
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    auto* ferry = chunk->GetComponentInChildren<MovingObjectActivity>(true);
    ASSERT_NE(ferry, nullptr);
    EXPECT_TRUE(ferry->Running());
    EXPECT_GE(ferry->Speed(), 40.0f);
    EXPECT_LE(ferry->Speed(), 70.0f);
    ASSERT_NE(ferry->_movingObject.get(), nullptr);
    EXPECT_TRUE(ferry->_movingObject->GetPlaceholder()->HasSpawnedInstances()) << "its model";
    const float z = ferry->transform()->position().z;
    Frames(30);
    EXPECT_GT(ferry->transform()->position().z, z);
    EXPECT_GE(ferry->transform()->position().x, 45.0f);
}

// The start chunk's fence is one mesh while the chunk is in play and its pieces again
// once it leaves; its benches are merged once, when the chunk is made. The heavy
// merging is the start's, laid before the run gets going.
TEST_F(TrackContentRunTest, TheStartsSceneryIsMergedWithItsChunkOrOnceWhenTheChunkIsMade) {
    engine::GameObject* start = Lay("start_4", RunnerZ() + 100);
    auto* launcher = start->GetComponentInChildren<OnActivationMeshCombineLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    MeshCombiner* fence = launcher->Combiner();
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(fence->CombinedMeshRoot(), nullptr);
    EXPECT_EQ(fence->CombinedMeshRoot()->childCount(), 1) << "one merged mesh";
    auto fenceRenderers = [&] {
        int shown = 0;
        for (engine::MeshRenderer* renderer : launcher->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            shown += renderer->enabled() && renderer->transform()->parent() == launcher->transform() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(fenceRenderers(), 0) << "the pieces hidden behind the merged mesh";
    launcher->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(fenceRenderers(), 2);

    Frame();
    auto* benches = start->GetComponentInChildren<OnStartMeshCombineLauncher>(true);
    ASSERT_NE(benches, nullptr);
    auto* combiner = benches->GetComponent<MeshCombiner>();
    ASSERT_NE(combiner, nullptr);
    ASSERT_NE(combiner->CombinedMeshRoot(), nullptr);
    EXPECT_EQ(combiner->CombinedMeshRoot()->childCount(), 1) << "one merged mesh";
}

// The start's lamp posts are one model group: the first placeholder merges them
// through the work-load queue, a second copy shows the kept mesh without spawning.
TEST_F(TrackContentRunTest, TheLampPostsAreMergedOnceAndShownByEveryPlaceholderOfTheGroup) {
    engine::GameObject* first = Lay("start_4", RunnerZ() + 100);
    auto* lamps = first->GetComponentInChildren<ModelSelectionPlaceholderLifecycle>(true);
    ASSERT_NE(lamps, nullptr);
    // The chunk's selection reaches the placeholder.
    auto select = [](const ModelSelectionPlaceholderLifecycle& lifecycle) {
        std::vector<engine::GameObject*> chosen;
        std::vector<Selector*> nested;
        lifecycle.GetComponent<Selector>()->PerformSelection(chosen, nested);
    };
    select(*lamps);
    EXPECT_TRUE(lamps->IsCombiningMeshes() || lamps->UsingCombinedMesh());
    for (int frame = 0; frame < 30 && !lamps->UsingCombinedMesh(); ++frame)
        Frame();
    ASSERT_TRUE(lamps->UsingCombinedMesh());
    EXPECT_FALSE(lamps->GetPlaceholder()->HasSpawnedInstances()) << "the posts gone behind the merged mesh";
    for (int frame = 0; frame < 5 && !WorkLoadQueue::Instance()->IsIdle(); ++frame)
        Frame();
    EXPECT_TRUE(WorkLoadQueue::Instance()->IsIdle()) << "the queue's work done";
    engine::GameObject* second = Lay("start_4", RunnerZ() + 500);
    auto* again = second->GetComponentInChildren<ModelSelectionPlaceholderLifecycle>(true);
    select(*again);
    EXPECT_TRUE(again->UsingCombinedMesh()) << "the kept mesh, at once";
    EXPECT_FALSE(again->GetPlaceholder()->HasSpawnedInstances());
}

// The start's tree is planted once, when the chunk is made, and stays with it; on the
// Low phone its crown's two parts of one material become one.
TEST_F(TrackContentRunTest, TheStartsTreeIsPlantedOnceAndItsCrownMergedOnALowDevice) {
    ASSERT_EQ(DeviceInfo::Instance().performanceLevel(), DeviceInfo::PerformanceLevel::Low);
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    Frame();
    auto* tree = chunk->GetComponentInChildren<SpawnOnceOnStartPlaceholderLifecycle>(true);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->GetPlaceholder()->HasSpawnedInstances());
    engine::MeshFilter* crown = nullptr;
    for (engine::MeshFilter* filter : tree->gameObject()->GetComponentsInChildren<engine::MeshFilter>(true))
        if (filter->name() == "tree_crown") crown = filter;
    ASSERT_NE(crown, nullptr);
    for (int frame = 0; frame < 30 && crown->sharedMesh()->subMeshCount() > 1; ++frame)
        Frame();
    EXPECT_EQ(crown->sharedMesh()->subMeshCount(), 1);
    EXPECT_EQ(crown->sharedMesh()->name(), "tree_crown_combined");
    for (TrackObject* track : chunk->GetComponentsInChildren<TrackObject>(true))
        track->Deactivate();
    EXPECT_TRUE(tree->GetPlaceholder()->HasSpawnedInstances()) << "kept with the pooled chunk";
}

// The tutorial's jump chunk shows the jump it asks for: markers along an arc over the
// barriers, laid when the chunk's copy starts.
TEST_F(TrackContentRunTest, TheTutorialsJumpIsShownByMarkersAlongItsArc) {
    engine::GameObject* chunk = Lay("tutorial_jump_4", RunnerZ() + 100);
    auto* path = chunk->GetComponentInChildren<CurveParentRenderer>(true);
    ASSERT_NE(path, nullptr);
    const engine::Transform* nodes = path->transform()->Find("CurveNodes");
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->childCount(), 81) << "one every 0.0125 of the curve's time";
    const float start = nodes->GetChild(0)->position().y;
    const float top = nodes->GetChild(40)->position().y;
    const float end = nodes->GetChild(80)->position().y;
    EXPECT_NEAR(start, 1, 0.1f);
    EXPECT_NEAR(top, 22, 0.5f) << "over the barriers";
    EXPECT_NEAR(end, 1, 0.1f);
    EXPECT_LT(nodes->GetChild(0)->position().z, nodes->GetChild(80)->position().z);
}

namespace {

engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->name() == name) return t->gameObject();
    return nullptr;
}

} // namespace

// The flag's cloth gives the flag shader each vertex's height and depth as its second
// coordinates before its first frame.
TEST_F(TrackContentRunTest, TheFlagsClothCarriesItsVerticesHeightAndDepthForTheWave) {
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    Frame();
    Frame();
    engine::GameObject* cloth = Named(chunk, "flag_cloth");
    ASSERT_NE(cloth, nullptr);
    const std::shared_ptr<engine::Mesh>& mesh = cloth->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->uv2().size(), mesh->vertices().size());
    ASSERT_FALSE(mesh->vertices().empty());
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        EXPECT_FLOAT_EQ(mesh->uv2()[i].x, mesh->vertices()[i].y);
        EXPECT_FLOAT_EQ(mesh->uv2()[i].y, mesh->vertices()[i].z);
    }
}

// The extra effects of the start are the high devices': on the simulated Low phone the
// flag's beacon switches itself off and the plain puddle shows instead of the reflecting one.
TEST_F(TrackContentRunTest, TheStartsExtraEffectsGiveWayToTheirPlainFormsOnALowDevice) {
    DeviceInfo::InstallQualityQuery();
    ASSERT_EQ(DeviceInfo::Instance().performanceLevel(), DeviceInfo::PerformanceLevel::Low);
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    Frame();
    engine::GameObject* beacon = Named(chunk, "flag_beacon");
    ASSERT_NE(beacon, nullptr);
    ASSERT_NE(beacon->GetComponent<VARNOK::Common::Visuals::QualityEnabler>(), nullptr);
    EXPECT_FALSE(beacon->activeSelf());
    engine::GameObject* reflection = Named(chunk, "puddle_reflection");
    engine::GameObject* puddle = Named(chunk, "puddle");
    ASSERT_NE(reflection, nullptr);
    ASSERT_NE(puddle, nullptr);
    EXPECT_FALSE(reflection->activeInHierarchy());
    EXPECT_TRUE(puddle->activeInHierarchy());
    VARNOK::Common::Visuals::QualityManager::SetHighPerformanceDeviceQuery(nullptr);
}

// The footbridge's pillar reaches from the bridge (40 up) down to the ground: its cap at
// the top, segments of 12 down past the ground and its foot on the ground, all in one
// container that the editor's selection passes to the pillar.
TEST_F(TrackContentRunTest, TheFootbridgesPillarIsStackedDownToTheGround) {
    engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100);
    Frame();
    Frame();
    auto* pillar = chunk->GetComponentInChildren<VARNOK::Common::Components::StackablePrefabBuilderComponent>(true);
    ASSERT_NE(pillar, nullptr);
    ASSERT_EQ(pillar->transform()->childCount(), 1);
    engine::Transform* container = pillar->transform()->GetChild(0);
    EXPECT_EQ(container->name(), "StackablePrefabBuilder");
    auto* deselect = container->GetComponent<VARNOK::Common::Components::DeselectMeComponent>();
    ASSERT_NE(deselect, nullptr);
    EXPECT_EQ(deselect->DeselectMeMode(), VARNOK::Common::Components::DeselectMeMode::EnabledRedirectToParent);
    const float base = chunk->transform()->position().y;
    std::vector<float> segments;
    float cap = -1, foot = -1;
    for (int i = 0; i < container->childCount(); ++i) {
        const engine::Transform* piece = container->GetChild(i);
        const float y = piece->position().y - base;
        if (piece->name().find("_segment") != std::string::npos) segments.push_back(y);
        if (piece->name().find("_cap") != std::string::npos) cap = y;
        if (piece->name().find("_foot") != std::string::npos) foot = y;
    }
    EXPECT_FLOAT_EQ(cap, 40.0f);
    EXPECT_FLOAT_EQ(foot, 0.0f);
    std::sort(segments.begin(), segments.end());
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_FLOAT_EQ(segments[0], -8.0f);
    EXPECT_FLOAT_EQ(segments[3], 28.0f);
}

// Every copy of the start holds its own flag beside the road, made as the copy wakes.
TEST_F(TrackContentRunTest, EveryCopyOfTheStartHoldsItsOwnFlagBesideTheRoad) {
    using VARNOK::Common::Templates::InstantiatePrefabComponent;
    engine::GameObject* first = Lay("start_4", RunnerZ() + 100);
    engine::GameObject* second = Lay("start_4", RunnerZ() + 500);
    for (engine::GameObject* chunk : {first, second}) {
        auto* copy = chunk->GetComponentInChildren<InstantiatePrefabComponent>(true);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->PrefabInstance(), nullptr);
        EXPECT_EQ(copy->PrefabInstance()->transform()->parent(), copy->transform());
        EXPECT_NE(Named(copy->PrefabInstance(), "flag_cloth"), nullptr);
    }
    EXPECT_NE(first->GetComponentInChildren<InstantiatePrefabComponent>(true)->PrefabInstance(),
              second->GetComponentInChildren<InstantiatePrefabComponent>(true)->PrefabInstance());
}

// Every copy of the start's flag sways from the moment its copy wakes, started at a
// random time of the flag's own window, so that flags of chunks side by side are not in step.
TEST_F(TrackContentRunTest, EveryCopyOfTheStartsFlagSwaysFromARandomTimeOfItsWindow) {
    using VARNOK::Common::Templates::InstantiatePrefabComponent;
    engine::Random::InitState(11);
    std::set<float> starts;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* chunk = Lay("start_4", RunnerZ() + 100 + 400.0f * static_cast<float>(i));
        engine::GameObject* flag = chunk->GetComponentInChildren<InstantiatePrefabComponent>(true)->PrefabInstance();
        ASSERT_NE(flag, nullptr);
        ASSERT_NE(flag->GetComponent<VARNOK::Common::Visuals::AnimationInitializer>(), nullptr);
        engine::AnimationState* sway = flag->GetComponent<engine::Animation>()->GetState("flag_sway");
        ASSERT_NE(sway, nullptr);
        EXPECT_TRUE(sway->enabled()) << "swaying";
        // The copy has run one frame since it started.
        const float start = sway->time() - engine::Time::deltaTime();
        EXPECT_GE(start, -0.001f);
        EXPECT_LE(start, 0.501f);
        starts.insert(start);
    }
    EXPECT_EQ(starts.size(), 6u) << "no two in step";
}

// The open road's flags stand in a placeholder that starts each one it spawns anywhere
// in the two seconds of the sway, not only in the flag's own half second, and the flag
// keeps that window when the pool hands it out again.
TEST_F(TrackContentRunTest, TheOpenRoadsPlaceholderStartsItsFlagsAnywhereInTheSway) {
    using VARNOK::Common::Visuals::AnimationInitializer;
    engine::Random::InitState(5);
    std::vector<float> starts;
    auto spawnFlag = [&](engine::GameObject* chunk) -> engine::GameObject* {
        auto* window = chunk->GetComponentInChildren<VARNOK::Common::Visuals::AnimationPlaceholderInitializer>(true);
        if (!window) return nullptr;
        std::vector<engine::GameObject*> chosen;
        std::vector<Selector*> nested;
        window->GetComponent<Selector>()->PerformSelection(chosen, nested);
        Placeholder* placeholder = window->GetComponent<Placeholder>();
        if (!placeholder->HasSpawnedInstances()) return nullptr;
        return placeholder->transform()->GetChild(0)->gameObject();
    };
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* chunk = Lay("open_4", RunnerZ() + 100 + 400.0f * static_cast<float>(i));
        engine::GameObject* flag = spawnFlag(chunk);
        ASSERT_NE(flag, nullptr);
        const AnimationInitializer::Config kept = flag->GetComponent<AnimationInitializer>()->_config;
        EXPECT_FLOAT_EQ(kept.StartTimeMin, 0);
        EXPECT_FLOAT_EQ(kept.StartTimeMax, 2);
        engine::AnimationState* sway = flag->GetComponent<engine::Animation>()->GetState("flag_sway");
        EXPECT_TRUE(sway->enabled());
        EXPECT_GE(sway->time(), 0);
        EXPECT_LE(sway->time(), 2);
        starts.push_back(sway->time());
    }
    EXPECT_GT(*std::max_element(starts.begin(), starts.end()), 0.5f) << "past the flag's own window";
    EXPECT_EQ(std::set<float>(starts.begin(), starts.end()).size(), starts.size()) << "no two in step";
    // A flag back in the pool comes out again in a chunk laid later, with the placeholder's window.
    engine::GameObject* passed = chunks.front().get();
    for (TrackObject* track : passed->GetComponentsInChildren<TrackObject>(true))
        if (track->Active()) track->Deactivate();
    engine::GameObject* again = spawnFlag(Lay("open_4", RunnerZ() + 4000));
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->GetComponent<AnimationInitializer>()->_config.StartTimeMax, 2);
    EXPECT_LE(again->GetComponent<engine::Animation>()->GetState("flag_sway")->time(), 2);
}
