#include "track/placeholders/ModelSelectionPlaceholderLifecycle.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "support/ThemeTestSupport.h"
#include "track/TrackObject.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/WorkLoadQueue.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/selectors/Selector.h"

#include <string>
#include <vector>

using namespace themetest;

namespace {

// A model group template: a track object with one model per vertex count.
engine::GameObject* GroupTemplate(const std::string& name, const std::vector<int32_t>& vertexCounts,
                                  bool group = true) {
    engine::GameObject* prop = engine::GameObject::CreateAsset(name);
    prop->AddComponent<TrackObject>();
    if (group) prop->AddComponent<CombineableMeshGroup>();
    auto material = std::make_shared<engine::Material>("Props");
    for (size_t i = 0; i < vertexCounts.size(); ++i) {
        engine::GameObject* model = MakeModel(name + "_part" + std::to_string(i), MakeMesh("m", vertexCounts[i]),
                                              {material}, prop->transform());
        model->AddComponent<CombineableMesh>();
    }
    return prop;
}

struct Spot {
    engine::GameObject* go = nullptr;
    ModelSelectionPlaceholderLifecycle* lifecycle = nullptr;

    int32_t Children() const { return go->transform()->childCount(); }
    const std::shared_ptr<engine::Mesh>& Shown() const { return go->GetComponent<engine::MeshFilter>()->sharedMesh(); }
    bool RendererOn() const { return go->GetComponent<engine::MeshRenderer>()->enabled(); }
    void Spawn() const { lifecycle->SpawnInstances(false, false, false); }
};

Spot MakeSpot(const std::string& name, engine::GameObject* prefab, bool instant = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<TrackObject>();
    go->AddComponent<Selector>();
    go->AddComponent<Placeholder>();
    go->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(prefab->transform());
    Spot spot{go, go->AddComponent<ModelSelectionPlaceholderLifecycle>()};
    spot.lifecycle->_combineModelsInstantly = instant;
    go->SetActive(true);
    return spot;
}

} // namespace

class ModelSelectionPlaceholderLifecycleTest : public ThemeTest {
protected:
    // Frames until the work-load queue has nothing left (bounded).
    void DrainQueue() {
        for (int i = 0; i < 100 && !WorkLoadQueue::Instance()->IsIdle(); ++i)
            Frame();
        EXPECT_TRUE(WorkLoadQueue::Instance()->IsIdle());
    }
    MeshContainer& Registry() { return *MeshContainer::Instance(); }
};

TEST_F(ModelSelectionPlaceholderLifecycleTest, TheFirstSpawnMergesTheGroupAndLaterOnesReuseIt) {
    engine::GameObject* crate = GroupTemplate("crate", {4, 6});
    const Spot first = MakeSpot("first", crate, true);
    first.Spawn();
    EXPECT_TRUE(first.lifecycle->UsingCombinedMesh());
    ASSERT_TRUE(first.Shown());
    EXPECT_EQ(first.Shown()->vertexCount(), 10);
    EXPECT_EQ(first.Shown()->name(), "first_combined");
    EXPECT_TRUE(first.RendererOn());
    EXPECT_EQ(first.Children(), 0) << "the models went back to the pool";
    EXPECT_TRUE(Registry().HasGroupMesh(crate->GetComponent<CombineableMeshGroup>()));

    const Spot second = MakeSpot("second", crate);
    second.Spawn();
    EXPECT_EQ(second.Children(), 0) << "nothing is spawned";
    EXPECT_EQ(second.Shown(), first.Shown());
    EXPECT_TRUE(second.RendererOn());
    EXPECT_TRUE(WorkLoadQueue::Instance()->IsIdle());
}

TEST_F(ModelSelectionPlaceholderLifecycleTest, AQueuedMergeServesTheSpotsThatWaitForIt) {
    engine::GameObject* crate = GroupTemplate("crate", {4, 6, 8});
    const Spot first = MakeSpot("first", crate);
    const Spot second = MakeSpot("second", crate);
    first.Spawn();
    EXPECT_TRUE(first.lifecycle->IsCombiningMeshes());
    EXPECT_EQ(first.Children(), 1) << "the models show until the merge is done";
    second.Spawn();
    EXPECT_TRUE(second.lifecycle->IsWaitingForGroup());
    EXPECT_EQ(second.Children(), 0);
    DrainQueue();
    EXPECT_FALSE(first.lifecycle->IsCombiningMeshes());
    EXPECT_FALSE(second.lifecycle->IsWaitingForGroup());
    ASSERT_TRUE(first.Shown());
    EXPECT_EQ(first.Shown()->vertexCount(), 18);
    EXPECT_EQ(second.Shown(), first.Shown());
    EXPECT_EQ(first.Children(), 0);
    EXPECT_EQ(second.Children(), 0);
}

TEST_F(ModelSelectionPlaceholderLifecycleTest, ACancelledMergeLetsWaitersShowTheirModelsAndCanStartAgain) {
    engine::GameObject* crate = GroupTemplate("crate", {4, 6});
    const CombineableMeshGroup* group = crate->GetComponent<CombineableMeshGroup>();
    const Spot first = MakeSpot("first", crate);
    const Spot second = MakeSpot("second", crate);
    first.Spawn();
    second.Spawn();
    first.lifecycle->Despawn();
    EXPECT_FALSE(first.lifecycle->IsCombiningMeshes());
    EXPECT_EQ(first.Children(), 0);
    EXPECT_FALSE(Registry().IsMeshGroupCombineInProgress(group)) << "the group is free again";
    EXPECT_FALSE(second.lifecycle->IsWaitingForGroup());
    EXPECT_EQ(second.Children(), 1) << "the waiter spawned its own models";
    DrainQueue();
    EXPECT_FALSE(Registry().HasGroupMesh(group)) << "the cancelled merge stored nothing";
    EXPECT_FALSE(second.lifecycle->UsingCombinedMesh());

    const Spot third = MakeSpot("third", crate);
    third.Spawn();
    EXPECT_TRUE(third.lifecycle->IsCombiningMeshes());
    DrainQueue();
    EXPECT_TRUE(third.lifecycle->UsingCombinedMesh());
    EXPECT_TRUE(Registry().HasGroupMesh(group));
}

TEST_F(ModelSelectionPlaceholderLifecycleTest, ADespawnedOrDestroyedWaiterIsNotServed) {
    engine::GameObject* crate = GroupTemplate("crate", {4, 6});
    const Spot first = MakeSpot("first", crate);
    const Spot despawned = MakeSpot("despawned", crate);
    const Spot destroyed = MakeSpot("destroyed", crate);
    first.Spawn();
    despawned.Spawn();
    destroyed.Spawn();
    despawned.lifecycle->Despawn();
    EXPECT_FALSE(despawned.lifecycle->IsWaitingForGroup());
    engine::DestroyImmediate(destroyed.go);
    DrainQueue();
    EXPECT_TRUE(first.lifecycle->UsingCombinedMesh());
    EXPECT_FALSE(despawned.lifecycle->UsingCombinedMesh());
    EXPECT_FALSE(despawned.Shown());
    EXPECT_EQ(despawned.Children(), 0);
}

TEST_F(ModelSelectionPlaceholderLifecycleTest, DespawningTheMergedSpotHidesTheMeshButKeepsTheGroup) {
    engine::GameObject* crate = GroupTemplate("crate", {4, 6});
    const Spot spot = MakeSpot("spot", crate, true);
    spot.Spawn();
    spot.lifecycle->Despawn();
    EXPECT_FALSE(spot.lifecycle->UsingCombinedMesh());
    EXPECT_FALSE(spot.Shown());
    EXPECT_FALSE(spot.RendererOn());
    EXPECT_TRUE(Registry().HasGroupMesh(crate->GetComponent<CombineableMeshGroup>()));
    spot.Spawn();
    EXPECT_TRUE(spot.lifecycle->UsingCombinedMesh());
    EXPECT_EQ(spot.Children(), 0);
}

TEST_F(ModelSelectionPlaceholderLifecycleTest, WhatCannotMergeKeepsItsModels) {
    const struct {
        const char* name;
        std::vector<int32_t> vertices;
        bool group;
        bool instant;
        bool logs;
    } cases[] = {
        {"no group", {4, 6}, false, false, false},
        {"no meshes", {}, true, false, false},
        {"over the vertex limit, queued", {40000, 30000}, true, false, true},
        {"over the vertex limit, at once", {40000, 30000}, true, true, true},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture log;
        engine::GameObject* prop = GroupTemplate(std::string("prop ") + c.name, c.vertices, c.group);
        const Spot spot = MakeSpot(c.name, prop, c.instant);
        const Spot waiter = MakeSpot(std::string(c.name) + " waiter", prop);
        spot.Spawn();
        waiter.Spawn();
        DrainQueue();
        EXPECT_FALSE(spot.lifecycle->UsingCombinedMesh()) << c.name;
        EXPECT_EQ(spot.Children(), 1) << c.name;
        EXPECT_EQ(waiter.Children(), 1) << c.name << ": the other spot shows its models too";
        EXPECT_FALSE(waiter.lifecycle->IsWaitingForGroup()) << c.name;
        if (const CombineableMeshGroup* group = prop->GetComponent<CombineableMeshGroup>()) {
            EXPECT_FALSE(Registry().IsMeshGroupCombineInProgress(group)) << c.name;
        }
        EXPECT_EQ(log->Contains(engine::LogType::Error, "Did not receive a combined mesh"), c.logs) << c.name;
    }
}
