/*
 * Tests mesh merging, from a single merge up to the queue that spreads such work over frames.
 * MeshUtil merges a list of sources at once or as a routine that delivers its result through a
 * callback. MeshCombiner gathers the meshes of a chunk into batches, and CombineableMesh merges
 * the sub-meshes of one model on devices of the Low level. MeshContainer keeps finished merges and
 * the callbacks waiting for them. The container and the queue are reached through Instance(), so
 * work left in the queue by one case would carry over into the next.
 */
#include "track/meshes/MeshUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/ThemeTestSupport.h"
#include "track/builders/work/SteppedRoutine.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshCombiner.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/themes/PerformanceLevelModelSwap.h"

#include <optional>

using namespace themetest;
using engine::Vector3;

namespace {

// Each call makes a new material, so sources that are to share one must be given the same pointer.
std::shared_ptr<engine::Material> Mat(const std::string& shader) {
    return std::make_shared<engine::Material>(shader);
}

// Runs a routine to its end, counting steps.
int RunToEnd(engine::Routine routine) {
    SteppedRoutine stepped(std::move(routine));
    int steps = 0;
    // The call that finds the routine finished is counted too: a routine that yields three times
    // takes four steps.
    while (true) {
        ++steps;
        if (!stepped.MoveNext()) break;
    }
    return steps;
}

} // namespace

class MeshMergeTest : public ThemeTest {};

// One merge takes at most 65534 vertices in total: 30000 + 35534 passes, and one vertex more is
// refused. An empty list gives no result either.
TEST_F(MeshMergeTest, VertexLimitOfOneMerge) {
    const struct {
        std::vector<int32_t> sizes;
        bool merges;
    } cases[] = {
        {{65534}, true}, {{65535}, false}, {{30000, 35534}, true}, {{30000, 35535}, false}, {{}, false},
    };
    engine::GameObject* parent = engine::GameObject::Create("parent");
    for (const auto& c : cases) {
        std::vector<ObjectModelInfo> infos;
        int32_t total = 0;
        for (int32_t size : c.sizes) {
            engine::GameObject* go = MakeModel("m", MakeMesh("m", size), {Mat("A")});
            infos.push_back({go->GetComponent<engine::MeshRenderer>(), go->GetComponent<engine::MeshFilter>()});
            total += size;
        }
        // Stays empty when the callback is not called, which tells a refused merge from one that
        // delivers a mesh.
        std::optional<int32_t> received;
        RunToEnd(
            MeshUtil::CombineMeshesAsync(parent, infos, [&](const ModelInfo& m) { received = m.Mesh->vertexCount(); }));
        EXPECT_EQ(received.has_value(), c.merges) << total << " vertices";
        if (c.merges) {
            EXPECT_EQ(*received, total);
        }
        // The immediate variant must draw the limit at the same place; it reports a refusal by
        // returning an empty ModelInfo.
        EXPECT_EQ(static_cast<bool>(MeshUtil::CombineMeshes(parent, infos)), c.merges) << total << " vertices";
    }
}

TEST_F(MeshMergeTest, OneStepPerSourceMeshThenTheResult) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    std::vector<ObjectModelInfo> infos;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = MakeModel("m", MakeMesh("m", 3), {Mat("A")});
        infos.push_back({go->GetComponent<engine::MeshRenderer>(), go->GetComponent<engine::MeshFilter>()});
    }
    // A source without a mesh is passed over within a step.
    infos.insert(infos.begin() + 1, ObjectModelInfo{});
    int calls = 0;
    // The three real sources take a step apiece and the fourth step delivers the result. If the
    // empty entry took a step of its own, the count would be 5.
    EXPECT_EQ(RunToEnd(MeshUtil::CombineMeshesAsync(parent, infos, [&](const ModelInfo&) { ++calls; })), 4);
    EXPECT_EQ(calls, 1);
}

TEST_F(MeshMergeTest, StepwiseMergeKeepsThePlacesTheSourcesHadWhenItStarted) {
    // The whole group moves between steps, as when the track's origin shifts.
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* first = MakeModel("first", MakeMesh("first", 3), {Mat("A")}, parent->transform());
    engine::GameObject* second = MakeModel("second", MakeMesh("second", 3), {Mat("A")}, parent->transform());
    second->transform()->SetLocalPosition({0, 0, 50});
    std::optional<ModelInfo> received;
    SteppedRoutine merge(MeshUtil::CombineMeshesAsync(
        parent,
        {{first->GetComponent<engine::MeshRenderer>(), first->GetComponent<engine::MeshFilter>()},
         {second->GetComponent<engine::MeshRenderer>(), second->GetComponent<engine::MeshFilter>()}},
        [&](const ModelInfo& m) { received = m; }));
    // The merge has started once this step is done. Moving the parent now would give the second
    // mesh z -950 instead of 50 if its new world position were set against the parent's old one.
    ASSERT_TRUE(merge.MoveNext());
    parent->transform()->SetPosition({0, 0, -1000});
    while (merge.MoveNext()) {
    }
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->Mesh->vertexCount(), 6);
    // Index 4 is vertex 1 of the second mesh, after the three vertices of the first: x 1 comes
    // from the mesh itself, z 50 from its local position.
    EXPECT_EQ(received->Mesh->vertices()[4], Vector3(1, 0, 50));
}

TEST_F(MeshMergeTest, MissingCallbackIsLoggedAndNothingMerges) {
    engine::ScopedLogCapture log;
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* go = MakeModel("m", MakeMesh("m", 3), {Mat("A")});
    // The empty braces at the end pass a callback that holds no function. The routine must still
    // run to its end, with the error logged while the capture is active.
    RunToEnd(MeshUtil::CombineMeshesAsync(
        parent, {{go->GetComponent<engine::MeshRenderer>(), go->GetComponent<engine::MeshFilter>()}}, {}));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "No callback specified to receive combined mesh"));
}

TEST_F(MeshMergeTest, PositionsGoIntoParentSpaceAndSameMaterialsShareASubMesh) {
    auto a = Mat("A");
    auto b = Mat("B");
    engine::GameObject* parent = engine::GameObject::Create("parent");
    // The parent stands off the origin so that world space and parent space differ: vertex 1 of
    // the first mesh lies at (11, 0, 100) in the world and must come out as (11, 0, 0).
    parent->transform()->SetPosition({0, 0, 100});
    engine::GameObject* first = MakeModel("first", MakeMesh("first", 3, {{0, 1, 2}}), {a});
    first->transform()->SetPosition({10, 0, 100});
    auto twoSub = MakeMesh("second", 4, {{0, 1, 2}, {1, 2, 3}});
    twoSub->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    first->GetComponent<engine::MeshFilter>()->sharedMesh()->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    // The materials come as b, a while the first model has a at index 0, so sub-meshes have to be
    // matched by material and not by index.
    engine::GameObject* second = MakeModel("second", twoSub, {b, a});
    // Vertex 1 of this mesh, (1, 0, 0), is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to
    // (0, 7, 110); less the parent's z of 100 it ends at (0, 7, 10).
    second->transform()->SetPosition({0, 5, 110});
    second->transform()->SetLocalScale({2, 2, 2});
    second->transform()->SetEulerAngles({0, 0, 90});

    ModelInfo merged = MeshUtil::CombineMeshes(
        parent, std::vector<engine::MeshRenderer*>{first->GetComponent<engine::MeshRenderer>(),
                                                   second->GetComponent<engine::MeshRenderer>()});
    ASSERT_TRUE(merged);
    const engine::Mesh& mesh = *merged.Mesh;
    ASSERT_EQ(mesh.vertexCount(), 7);
    EXPECT_EQ(mesh.vertices()[1], Vector3(11, 0, 0));
    // Scaled by 2 and turned a quarter about z: x becomes y.
    EXPECT_EQ(mesh.vertices()[4], Vector3(0, 7, 10));
    // Normals turn but are not scaled.
    EXPECT_EQ(mesh.normals()[4], Vector3(-1, 0, 0));
    ASSERT_EQ(mesh.subMeshCount(), 2);
    ASSERT_EQ(merged.Materials.size(), 2u);
    EXPECT_EQ(merged.Materials[0], a);
    EXPECT_EQ(merged.Materials[1], b);
    // Indices of the second mesh are raised by the 3 vertices before it. Its {1, 2, 3} with
    // material a becomes {4, 5, 6} and joins the first mesh's {0, 1, 2}; its {0, 1, 2} with b
    // becomes {3, 4, 5}.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(MeshMergeTest, PerMaterialMergeCopiesOnlyUsedVertices) {
    auto a = Mat("A");
    auto b = Mat("B");
    engine::GameObject* parent = engine::GameObject::Create("parent");
    // The two sub-meshes use separate halves of the six vertices. Copying whole meshes would give
    // the result for a nine vertices, 6 + 3, instead of six.
    engine::GameObject* go = MakeModel("m", MakeMesh("m", 6, {{0, 1, 2}, {3, 4, 5, 3, 5, 4}}), {a, b});
    engine::GameObject* other = MakeModel("o", MakeMesh("o", 3, {{2, 1, 0}}), {a});
    std::vector<ModelInfo> result;
    const int steps = RunToEnd(MeshUtil::CombineMeshesPerMaterialAsync(
        parent,
        MeshUtil::GetMeshInfos(std::vector<engine::MeshRenderer*>{go->GetComponent<engine::MeshRenderer>(),
                                                                  other->GetComponent<engine::MeshRenderer>()}),
        [&](const std::vector<ModelInfo>& r) { result = r; }));
    EXPECT_EQ(steps, 4); // three sub-meshes, then the result
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].Materials[0], a);
    EXPECT_EQ(result[0].Mesh->vertexCount(), 6);
    // Vertices are renumbered in order of first use. The other mesh's {2, 1, 0} therefore follows
    // on as {3, 4, 5}, and in the result for b the old 3, 4, 5 become 0, 1, 2.
    EXPECT_EQ(result[0].Mesh->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(result[1].Mesh->vertexCount(), 3);
    EXPECT_EQ(result[1].Mesh->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 0, 2, 1}));
}

// Describes a chunk by pairs of vertex count and local z, so that a case reads as mesh sizes along
// the track.
class MeshCombinerTest : public ThemeTest {
protected:
    // The order of the pairs becomes the child order, which may differ from the order along z;
    // cases use this to show whether the combiner has sorted.
    engine::GameObject* Chunk(const std::vector<std::pair<int32_t, float>>& meshes) {
        engine::GameObject* root = engine::GameObject::Create("Chunk");
        auto material = Mat("A");
        for (size_t i = 0; i < meshes.size(); ++i) {
            engine::GameObject* go =
                MakeModel("part" + std::to_string(i), MakeMesh("p" + std::to_string(i), meshes[i].first), {material},
                          root->transform());
            go->transform()->SetLocalPosition({0, 0, meshes[i].second});
            go->AddComponent<CombineableMesh>();
        }
        return root;
    }
    // Gives one entry per batch object, in child order. A 0 stands for an object that exists but
    // holds no mesh, which is how undone and refused batches show up.
    static std::vector<int32_t> BatchSizes(MeshCombiner& combiner) {
        std::vector<int32_t> sizes;
        engine::Transform* root = combiner.CombinedMeshRoot();
        for (int32_t i = 0; i < root->childCount(); ++i) {
            auto* filter = root->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>();
            sizes.push_back(filter && filter->sharedMesh() ? filter->sharedMesh()->vertexCount() : 0);
        }
        return sizes;
    }
};

// A batch closes with the mesh that takes it past the target. In the first case 30000 + 30000
// passes 50000, so the batch ends at 60000 and the remaining 10000 + 30000 make 40000.
TEST_F(MeshCombinerTest, BatchesSplitEvenlyAlongTheTrack) {
    const struct {
        std::vector<std::pair<int32_t, float>> meshes;
        std::vector<int32_t> batches;
        // Counts the sources whose own renderer is off because a batch draws them. Sources of a
        // refused batch must stay on, or they would vanish from view.
        int disabled;
    } cases[] = {
        // 100000: two batches, target 50000, sorted by z (30000 at z 0 and 10, then 10000 at 20, 30000 at 30).
        {{{30000, 30}, {30000, 0}, {10000, 20}, {30000, 10}}, {60000, 40000}, 4},
        // Below the limit: one batch, in child order.
        {{{20000, 30}, {20000, 0}, {25000, 10}}, {65000}, 3},
        // 140000: target 46666; the mesh that crosses it stays, so the first batch
        // holds 80000, which no merge takes: its sources stay drawn.
        {{{40000, 0}, {40000, 10}, {30000, 20}, {30000, 30}}, {0, 60000}, 2},
    };
    for (const auto& c : cases) {
        engine::GameObject* chunk = Chunk(c.meshes);
        auto* combiner = chunk->AddComponent<MeshCombiner>();
        combiner->Combine(true);
        EXPECT_EQ(BatchSizes(*combiner), c.batches);
        int disabled = 0;
        for (auto* mesh : chunk->GetComponentsInChildren<CombineableMesh>(true))
            disabled += !mesh->MeshRenderer()->enabled();
        EXPECT_EQ(disabled, c.disabled);
    }
}

TEST_F(MeshCombinerTest, FirstBatchHoldsTheNearestMeshes) {
    // The parts are created out of z order. Without sorting, batch 0 would begin with the part at
    // z 30, and the front vertex would show it.
    engine::GameObject* chunk = Chunk({{30000, 30}, {30000, 0}, {10000, 20}, {30000, 10}});
    auto* combiner = chunk->AddComponent<MeshCombiner>();
    combiner->Combine(true);
    auto* filter = combiner->CombinedMeshRoot()->GetChild(0)->gameObject()->GetComponent<engine::MeshFilter>();
    // Meshes at z 0 and 10 (local to the chunk): positions keep their z.
    const auto& v = filter->sharedMesh()->vertices();
    EXPECT_FLOAT_EQ(v.front().z, 0);
    EXPECT_FLOAT_EQ(v.back().z, 10);
    EXPECT_EQ(filter->sharedMesh()->name(), "Chunk_combinedMesh");
}

TEST_F(MeshCombinerTest, UndoAndRedoReuseTheBatchObjects) {
    engine::GameObject* chunk = Chunk({{30000, 0}, {30000, 10}, {30000, 20}, {10000, 30}});
    auto* combiner = chunk->AddComponent<MeshCombiner>();
    // Repeating the cycle brings out piled-up objects: with new batch objects on each merge, five
    // cycles would leave ten children under the root instead of two.
    for (int cycle = 0; cycle < 5; ++cycle) {
        combiner->CombineInactive();
        EXPECT_EQ(BatchSizes(*combiner), (std::vector<int32_t>{60000, 40000})) << "cycle " << cycle;
        combiner->DestroyCombined();
        // Undoing empties the two batch objects but keeps them for the next merge, and the source
        // renderers have to be on again.
        EXPECT_EQ(BatchSizes(*combiner), (std::vector<int32_t>{0, 0}));
        for (auto* mesh : chunk->GetComponentsInChildren<CombineableMesh>(true)) {
            EXPECT_TRUE(mesh->MeshRenderer()->enabled());
        }
    }
    EXPECT_EQ(combiner->CombinedMeshRoot()->childCount(), 2);
}

TEST_F(MeshCombinerTest, InactiveMeshesOnlyWhenAsked) {
    engine::GameObject* chunk = Chunk({{100, 0}, {200, 10}});
    // Taken before the combiner is added, so index 1 is still the second pair, the part with 200
    // vertices.
    chunk->transform()->GetChild(1)->gameObject()->SetActive(false);
    auto* combiner = chunk->AddComponent<MeshCombiner>();
    combiner->Combine();
    EXPECT_EQ(BatchSizes(*combiner), (std::vector<int32_t>{100}));
    // Undone before the second merge, which then refills the same batch object: the list has one
    // entry of 300, not a second entry beside the 100.
    combiner->DestroyCombined();
    combiner->CombineInactive();
    EXPECT_EQ(BatchSizes(*combiner), (std::vector<int32_t>{300}));
}

class MeshContainerTest : public ThemeTest {};

TEST_F(MeshContainerTest, GroupKeepsTheFirstResultButWaitersGetTheOneGiven) {
    MeshContainer* container = MeshContainer::Instance();
    CombineableMeshGroup* group = engine::GameObject::Create("g")->AddComponent<CombineableMeshGroup>();
    ModelInfo first{MakeMesh("first", 3), {}};
    ModelInfo second{MakeMesh("second", 3), {}};
    // Stored before the callback is registered, so the waiter does not hear of this result; it is
    // called for the next AddGroup.
    container->AddGroup(group, first);
    std::vector<std::string> heard;
    container->AddMeshGroupCombinedCallback(group, this, [&](const ModelInfo& m) { heard.push_back(m.Mesh->name()); });
    // The second result goes to the waiter but does not replace the stored mesh, so a later lookup
    // still finds the first one.
    container->AddGroup(group, second);
    ModelInfo stored;
    ASSERT_TRUE(container->TryGetGroupMesh(group, stored));
    EXPECT_EQ(stored.Mesh->name(), "first");
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(container->IsMeshGroupCombineInProgress(group));
}

TEST_F(MeshContainerTest, CancelledGroupMergeIsNoLongerInProgress) {
    MeshContainer* container = MeshContainer::Instance();
    CombineableMeshGroup* group = engine::GameObject::Create("g")->AddComponent<CombineableMeshGroup>();
    // Nobody waits: the group must not stay "in progress" for good.
    container->NotifyMeshGroupCombineInProgress(group);
    EXPECT_TRUE(container->IsMeshGroupCombineInProgress(group));
    container->NotifyMeshGroupCombineCanceled(group);
    EXPECT_FALSE(container->IsMeshGroupCombineInProgress(group));

    int empty = 0;
    container->NotifyMeshGroupCombineInProgress(group);
    // A cancelled merge answers its waiters with an empty ModelInfo, which is what this callback
    // counts.
    container->AddMeshGroupCombinedCallback(group, this, [&](const ModelInfo& m) { empty += !m; });
    // The second argument identifies the waiter. Using the counter's address here gives this
    // callback a key of its own, so it can be withdrawn without removing the one registered under
    // this.
    container->AddMeshGroupCombinedCallback(group, &empty, [&](const ModelInfo&) { ADD_FAILURE() << "withdrawn"; });
    container->RemoveMeshGroupCombinedCallback(group, &empty);
    container->NotifyMeshGroupCombineCanceled(group);
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(container->IsMeshGroupCombineInProgress(group));
}

TEST_F(MeshContainerTest, MeshResultsServeWaitersOnce) {
    MeshContainer* container = MeshContainer::Instance();
    auto source = MakeMesh("src", 3);
    EXPECT_FALSE(container->IsMeshCombineInProgress(source.get()));
    container->NotifyMeshCombineInProgress(source.get());
    int calls = 0;
    container->AddMeshCombinedCallback(source.get(), this, [&](const ModelInfo&) { ++calls; });
    // A failure calls the waiter and also drops it, which is why the count is still 1 after
    // AddMesh below.
    container->NotifyMeshCombineFailed(source.get());
    EXPECT_EQ(calls, 1);
    // A failed merge stays in progress until a result arrives.
    EXPECT_TRUE(container->IsMeshCombineInProgress(source.get()));
    // For a mesh, the arriving result ends the progress state, whereas cancelling a group merge
    // ends it without any result.
    container->AddMesh(source.get(), {MakeMesh("merged", 3), {}});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(container->HasCombinedMesh(source.get()));
    EXPECT_FALSE(container->IsMeshCombineInProgress(source.get()));
    container->RemoveMesh(source.get());
    EXPECT_FALSE(container->HasCombinedMesh(source.get()));
}

class CombineableMeshTest : public ThemeTest {};

TEST_F(CombineableMeshTest, LowDeviceMergesSharedSubMeshesOnceForAllCopies) {
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Low);
    auto a = Mat("A");
    auto b = Mat("B");
    auto shared = MakeMesh("rock", 5, {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}});
    std::vector<CombineableMesh*> copies;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = MakeModel("rock", shared, {a, b, a});
        // The object is inactive while the component is added, so the flag is already set when
        // activation starts the component's work.
        go->SetActive(false);
        auto* mesh = go->AddComponent<CombineableMesh>();
        mesh->_combineSubmeshesLowEndDevice = true;
        go->SetActive(true);
        copies.push_back(mesh);
    }
    WorkLoadQueue* queue = WorkLoadQueue::Instance();
    // Two copies but a single job: the second copy relies on the merge already queued for the mesh
    // it shares with the first.
    EXPECT_EQ(queue->QueuedCount(), 1);
    queue->WorkUntilDone();
    for (CombineableMesh* mesh : copies) {
        const auto& merged = mesh->MeshFilter()->sharedMesh();
        EXPECT_EQ(merged->name(), "rock_combined");
        EXPECT_EQ(merged->subMeshCount(), 2);
        // Sub-meshes 0 and 2 both use material a, so {0, 1, 2} and {2, 3, 4} are joined and three
        // sub-meshes become two. The vertex indices stay as they were.
        EXPECT_EQ(merged->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 2, 3, 4}));
        EXPECT_EQ(mesh->MeshRenderer()->materials(), (std::vector<std::shared_ptr<engine::Material>>{a, b}));
    }
    // Pointers are compared, so both copies must show one mesh object and not two equal ones.
    EXPECT_EQ(copies[0]->MeshFilter()->sharedMesh(), copies[1]->MeshFilter()->sharedMesh());
}

TEST_F(CombineableMeshTest, ASwappedModelSharesItsMergeOnlyWithCopiesShowingTheSameMesh) {
    // One copy swaps to a lighter model before merging; a plain copy of the authored
    // model must not be handed the lighter model's merge.
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Low);
    auto a = Mat("A");
    auto b = Mat("B");
    auto authored = MakeMesh("rock", 5, {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}});
    // This mesh has 4 vertices against 5 in the authored one, so the counts at the end tell which
    // source each merge came from.
    auto light = MakeMesh("rockLow", 4, {{0, 1, 2}, {1, 2, 3}, {0, 2, 3}});
    engine::GameObject* swapped = MakeModel("rock", authored, {a, b, a});
    swapped->SetActive(false);
    // On the Low level this entry takes the place of the authored mesh. Both objects start from
    // the same mesh, so a merge looked up by that mesh would be handed to the wrong one.
    swapped->AddComponent<PerformanceLevelModelSwap>()->performanceLevelModel.LowPerformance = {light, {a, b, a}};
    auto* swappedMesh = swapped->AddComponent<CombineableMesh>();
    swappedMesh->_combineSubmeshesLowEndDevice = true;
    swapped->SetActive(true);
    engine::GameObject* plain = MakeModel("rock", authored, {a, b, a});
    plain->SetActive(false);
    auto* plainMesh = plain->AddComponent<CombineableMesh>();
    plainMesh->_combineSubmeshesLowEndDevice = true;
    plain->SetActive(true);
    WorkLoadQueue::Instance()->WorkUntilDone();
    EXPECT_EQ(swappedMesh->MeshFilter()->sharedMesh()->name(), "rockLow_combined");
    EXPECT_EQ(swappedMesh->MeshFilter()->sharedMesh()->vertexCount(), 4);
    EXPECT_EQ(plainMesh->MeshFilter()->sharedMesh()->name(), "rock_combined");
    EXPECT_EQ(plainMesh->MeshFilter()->sharedMesh()->vertexCount(), 5);
}

// Both sub-meshes use the same material and the flag is set, so the device level alone keeps a
// merge from being queued.
TEST_F(CombineableMeshTest, OtherDevicesKeepTheirSubMeshes) {
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Medium);
    auto a = Mat("A");
    auto shared = MakeMesh("rock", 5, {{0, 1, 2}, {1, 2, 3}});
    engine::GameObject* go = MakeModel("rock", shared, {a, a});
    go->SetActive(false);
    go->AddComponent<CombineableMesh>()->_combineSubmeshesLowEndDevice = true;
    go->SetActive(true);
    EXPECT_TRUE(WorkLoadQueue::Instance()->IsIdle());
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), shared);
}

class WorkLoadQueueTest : public ThemeTest {};

// Each job ends in its first step, so the jobs gone after one frame equal the steps taken: 30 - 23
// = 7, while 26 and 22 give 3, 12 gives 2, and 11 and 5 give 1.
TEST_F(WorkLoadQueueTest, BacklogThresholdsSetTheStepsPerFrame) {
    const struct {
        int queued;
        int leftAfterOneFrame;
    } cases[] = {{30, 23}, {26, 23}, {22, 19}, {12, 10}, {11, 10}, {5, 4}, {0, 0}};
    for (const auto& c : cases) {
        WorkLoadQueue* queue = WorkLoadQueue::Instance();
        for (int i = 0; i < c.queued; ++i)
            queue->EnqueueWork([]() -> engine::Routine { co_return; }());
        Frame();
        EXPECT_EQ(queue->QueuedCount(), c.leftAfterOneFrame) << c.queued << " queued";
        // The next case uses the same queue, and jobs left over would be added to its count.
        queue->WorkUntilDone();
    }
}

TEST_F(WorkLoadQueueTest, RelaxedFrameDoesNoWork) {
    WorkLoadQueue* queue = WorkLoadQueue::Instance();
    queue->EnqueueWork([]() -> engine::Routine { co_return; }());
    // The pause covers one frame: the first Frame leaves the job in place and the second finishes
    // it.
    queue->RelaxOneFrame();
    Frame();
    EXPECT_EQ(queue->QueuedCount(), 1);
    Frame();
    EXPECT_TRUE(queue->IsIdle());
}

TEST_F(WorkLoadQueueTest, NestedRoutinesRunToTheirEndFirst) {
    WorkLoadQueue* queue = WorkLoadQueue::Instance();
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* log) -> engine::Routine {
        log->push_back("inner 1");
        co_yield {};
        log->push_back("inner 2");
    };
    auto outer = [inner](std::vector<std::string>* log) -> engine::Routine {
        log->push_back("outer 1");
        engine::Routine nested = inner(log);
        // The job's steps go to the nested routine until it ends, so "outer 2" cannot be logged
        // before "inner 2".
        co_await std::move(nested);
        log->push_back("outer 2");
    };
    queue->EnqueueWork(outer(&order));
    const WorkLoadQueue::WorkId second = queue->EnqueueWork(inner(&order));
    // Cancelled before its first step, this job must log nothing; a second "inner 1" would show
    // that it ran.
    queue->CancelWork(second);
    queue->Work(); // outer 1, then inner 1 at once
    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner 1"}));
    queue->WorkUntilDone();
    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(WorkLoadQueueTest, CancellingTheRunningJobDropsItsNestedRoutines) {
    WorkLoadQueue* queue = WorkLoadQueue::Instance();
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* log) -> engine::Routine {
        log->push_back("inner 1");
        co_yield {};
        log->push_back("inner 2");
    };
    auto outer = [inner](std::vector<std::string>* log) -> engine::Routine {
        engine::Routine nested = inner(log);
        co_await std::move(nested);
        log->push_back("outer 2");
    };
    const WorkLoadQueue::WorkId running = queue->EnqueueWork(outer(&order));
    // This lambda is a temporary, gone before the queue runs the routine, so captures would
    // dangle. The pointer is passed as a parameter because parameters are copied into the
    // coroutine frame.
    queue->EnqueueWork([](std::vector<std::string>* log) -> engine::Routine {
        log->push_back("next");
        co_return;
    }(&order));
    // One step leaves the job suspended inside its nested routine, just after "inner 1".
    queue->Work();
    queue->CancelWork(12345); // unknown: nothing changes
    EXPECT_FALSE(queue->IsIdle());
    // Cancelling has to drop the nested routine together with the outer one: neither "inner 2" nor
    // "outer 2" may appear, and the queue goes on with the next job.
    queue->CancelWork(running);
    queue->WorkUntilDone();
    EXPECT_EQ(order, (std::vector<std::string>{"inner 1", "next"}));
}
