#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/meshes/MeshInfos.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// Marks a model template as one merge group: every copy of the template shares
// the group's merged model.
class CombineableMeshGroup : public engine::Behaviour {};

// Merged results per source mesh and per model group, so each is merged once, and
// the callbacks of objects waiting for a merge in progress. A waiting entry
// without callbacks means a merge is running and nobody waits for it. Callbacks
// are keyed by their owner so an owner can withdraw its own; an empty ModelInfo
// tells a waiter that the merge failed or was cancelled. Main thread only.
class MeshContainer : public VARNOK::Components::Utilities::SingletonBehaviour<MeshContainer> {
public:
    using Callback = std::function<void(const ModelInfo&)>;
    using MeshKey = const engine::Mesh*;
    using GroupKey = const CombineableMeshGroup*;

    void SubclassInitialize() override;

    bool TryGetMesh(MeshKey originalMesh, ModelInfo& combinedMeshInfo) const;
    bool HasCombinedMesh(MeshKey originalMesh) const { return _combinedMeshes.contains(originalMesh); }
    // Stores the first result for the mesh, then serves and drops its waiters.
    void AddMesh(MeshKey originalMesh, const ModelInfo& combinedMeshInfo);
    void RemoveMesh(MeshKey originalMesh) { _combinedMeshes.erase(originalMesh); }
    bool IsMeshCombineInProgress(MeshKey mesh) const;
    void NotifyMeshCombineInProgress(MeshKey mesh) { _combinedMeshCallbacks.try_emplace(mesh); }
    void AddMeshCombinedCallback(MeshKey mesh, const void* owner, Callback meshReceiveCallback);
    void RemoveMeshCombinedCallback(MeshKey mesh, const void* owner);
    // Tells the waiters; the entry stays, so the mesh still counts as in progress.
    void NotifyMeshCombineFailed(MeshKey mesh);

    // Keeps the first result for a group; waiters get the one given now.
    void AddGroup(GroupKey group, const ModelInfo& combinedMeshInfo);
    void RemoveGroup(GroupKey group) { _combinedMeshesGroups.erase(group); }
    bool TryGetGroupMesh(GroupKey group, ModelInfo& combinedMeshInfo) const;
    bool HasGroupMesh(GroupKey group) const { return _combinedMeshesGroups.contains(group); }
    void NotifyMeshGroupCombineInProgress(GroupKey group) { _combinedMeshGroupCallbacks.try_emplace(group); }
    // Waiters get an empty result, and the group is no longer in progress even when
    // nobody waited: a later copy of the template may start the merge again.
    void NotifyMeshGroupCombineCanceled(GroupKey group);
    bool IsMeshGroupCombineInProgress(GroupKey group) const;
    void AddMeshGroupCombinedCallback(GroupKey group, const void* owner, Callback meshReceiveCallback);
    void RemoveMeshGroupCombinedCallback(GroupKey group, const void* owner);

private:
    using Waiters = std::vector<std::pair<const void*, Callback>>;
    template <class K>
    static void Serve(std::unordered_map<K, Waiters>& waiting, K key, const ModelInfo& result);
    template <class K>
    static void RemoveOwner(std::unordered_map<K, Waiters>& waiting, K key, const void* owner);
    template <class K>
    static bool TryGet(const std::unordered_map<K, ModelInfo>& combined, K key, ModelInfo& combinedMeshInfo);

    std::unordered_map<MeshKey, ModelInfo> _combinedMeshes;
    std::unordered_map<MeshKey, Waiters> _combinedMeshCallbacks;
    std::unordered_map<GroupKey, ModelInfo> _combinedMeshesGroups;
    std::unordered_map<GroupKey, Waiters> _combinedMeshGroupCallbacks;
};
