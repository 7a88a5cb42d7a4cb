// The shipped chunks' traffic and scenery as a run meets them: cars beside the track,
// the ferry along the harbour, and the start's scenery whose meshes are merged.
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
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
#include "track/placeholders/SpawnOnceOnStartPlaceholderLifecycle.h"
#include "track/placeholders/TrackEventPlaceholderLifecycle.h"
#include "track/selectors/Selector.h"

#include <memory>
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
