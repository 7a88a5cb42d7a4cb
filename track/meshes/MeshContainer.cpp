/*
 * Keeps two parallel caches, one keyed by source mesh pointer and one by group pointer, each
 * paired with a map of waiting callbacks. A key counts as in progress while it has a waiting entry
 * and no stored result. Adding a result stores it, takes the waiting entry off the map and calls
 * its callbacks. The shared templates hold the lookup, serving and withdrawal logic for both key
 * kinds.
 */
#include "track/meshes/MeshContainer.h"

#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include <algorithm>

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

void MeshContainer::SubclassInitialize() {
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::DynamicManagers, false);
}

template <class K>
void MeshContainer::Serve(std::unordered_map<K, Waiters>& waiting, K key, const ModelInfo& result) {
    auto it = waiting.find(key);
    if (it == waiting.end()) return;
    // A callback may register or withdraw others: serve from a copy taken off the map.
    Waiters waiters = std::move(it->second);
    // Once erased, a key without a stored result no longer counts as in progress. A callback that
    // registers for the same key opens a fresh entry, which this loop does not serve.
    waiting.erase(it);
    for (auto& [owner, callback] : waiters)
        callback(result);
}

template <class K>
void MeshContainer::RemoveOwner(std::unordered_map<K, Waiters>& waiting, K key, const void* owner) {
    auto found = waiting.find(key);
    if (found == waiting.end()) return;
    Waiters& waiters = found->second;
    auto it = std::find_if(waiters.begin(), waiters.end(), [owner](const auto& w) { return w.first == owner; });
    // The entry stays even when its last waiter leaves, because its presence is what marks the
    // merge as running.
    if (it != waiters.end()) waiters.erase(it);
}

template <class K>
bool MeshContainer::TryGet(const std::unordered_map<K, ModelInfo>& combined, K key, ModelInfo& combinedMeshInfo) {
    auto it = combined.find(key);
    if (it == combined.end()) return false;
    // The copy shares the mesh and materials with the cache through shared pointers. On a miss the
    // caller's object is left untouched.
    combinedMeshInfo = it->second;
    return true;
}

bool MeshContainer::TryGetMesh(MeshKey originalMesh, ModelInfo& combinedMeshInfo) const {
    return TryGet(_combinedMeshes, originalMesh, combinedMeshInfo);
}

void MeshContainer::AddMesh(MeshKey originalMesh, const ModelInfo& combinedMeshInfo) {
    // Storing comes before serving, so a callback that asks for this mesh again already finds a
    // result.
    _combinedMeshes.try_emplace(originalMesh, combinedMeshInfo);
    Serve(_combinedMeshCallbacks, originalMesh, combinedMeshInfo);
}

bool MeshContainer::IsMeshCombineInProgress(MeshKey mesh) const {
    return !HasCombinedMesh(mesh) && _combinedMeshCallbacks.contains(mesh);
}

void MeshContainer::AddMeshCombinedCallback(MeshKey mesh, const void* owner, Callback meshReceiveCallback) {
    // Indexing creates a missing entry, so registering also marks a mesh without a result as in
    // progress. The callback is not called here, even when a result is already stored.
    _combinedMeshCallbacks[mesh].emplace_back(owner, std::move(meshReceiveCallback));
}

void MeshContainer::RemoveMeshCombinedCallback(MeshKey mesh, const void* owner) {
    RemoveOwner(_combinedMeshCallbacks, mesh, owner);
}

void MeshContainer::NotifyMeshCombineFailed(MeshKey mesh) {
    auto it = _combinedMeshCallbacks.find(mesh);
    if (it == _combinedMeshCallbacks.end()) return;
    Waiters waiters = std::move(it->second);
    // A moved-from vector has unspecified content, so it is emptied explicitly. This happens
    // before the callbacks run, since a registration for another mesh may rehash the map and
    // invalidate the iterator.
    it->second.clear();
    for (auto& [owner, callback] : waiters)
        callback(ModelInfo{});
}

void MeshContainer::AddGroup(GroupKey group, const ModelInfo& combinedMeshInfo) {
    _combinedMeshesGroups.try_emplace(group, combinedMeshInfo);
    Serve(_combinedMeshGroupCallbacks, group, combinedMeshInfo);
}

bool MeshContainer::TryGetGroupMesh(GroupKey group, ModelInfo& combinedMeshInfo) const {
    return TryGet(_combinedMeshesGroups, group, combinedMeshInfo);
}

void MeshContainer::NotifyMeshGroupCombineCanceled(GroupKey group) {
    Serve(_combinedMeshGroupCallbacks, group, ModelInfo{});
}

bool MeshContainer::IsMeshGroupCombineInProgress(GroupKey group) const {
    return !HasGroupMesh(group) && _combinedMeshGroupCallbacks.contains(group);
}

void MeshContainer::AddMeshGroupCombinedCallback(GroupKey group, const void* owner, Callback meshReceiveCallback) {
    _combinedMeshGroupCallbacks[group].emplace_back(owner, std::move(meshReceiveCallback));
}

void MeshContainer::RemoveMeshGroupCombinedCallback(GroupKey group, const void* owner) {
    RemoveOwner(_combinedMeshGroupCallbacks, group, owner);
}
