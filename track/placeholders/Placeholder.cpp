/*
 * Fills a placeholder with pooled instances, places them, and empties it again. SpawnInstances
 * takes the provider's chosen templates; for each one SpawnInstance gets an instance from Stowage,
 * has InitializeSpawnedInstance place it, switches it on and notes its track objects. Activate and
 * Deactivate work from those notes, and DespawnInstances drops them along with the instances.
 * Whether the placeholder is filled is judged by the children of its transform, not by the notes.
 */
#include "track/placeholders/Placeholder.h"

#include "engine/math/Quaternion.h"
#include "foundation/components/animation/IPlaceholderInitializer.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "track/TrackObject.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"
#include "track/selectors/Selector.h"

#include <algorithm>

using VARNOK::Common::Utilities::GameObjectUtil;
using VARNOK::Components::Utilities::Stowage;

namespace {
constexpr size_t kTrackObjectRoom = 16;
constexpr size_t kSpawnRoom = 4;
} // namespace

// Only the base is copied. The lists, the cached transform and the initialized flag start out
// fresh, so the copy looks up the initializers on its own object instead of holding pointers to
// those of the source.
Placeholder::Placeholder(const Placeholder& other) : engine::Behaviour(other) {
    _childTrackObjects.reserve(kTrackObjectRoom);
    _spawnScales.reserve(kSpawnRoom);
}

void Placeholder::Initialize() {
    _transform = transform();
    _initializers.clear();
    for (const auto& component : gameObject()->components())
        if (auto* initializer = dynamic_cast<IPlaceholderInitializer*>(component.get()))
            _initializers.push_back(initializer);
    _initialized = true;
}

bool Placeholder::HasSpawnedInstances() const {
    // The cached transform is null until Initialize has run, and the placeholder then reports
    // itself as empty, so callers run InitializeCheck first.
    const engine::Transform* own = _transform.get();
    return own && own->childCount() > 0;
}

void Placeholder::SpawnInstances(PlaceholderPrefabProviderBase& provider) {
    InitializeCheck();
    if (HasSpawnedInstances()) return;
    for (engine::Transform* prefab : provider.PrefabsToSpawn())
        SpawnInstance(prefab);
}

engine::GameObject* Placeholder::SpawnInstance(engine::Transform* prefab) {
    if (!prefab) return nullptr;
    engine::Transform* instance = Stowage::Spawn(prefab);
    if (!instance) {
        SDebug::LogError("Placeholder on [" + name() + "] failed to get object", this);
        return nullptr;
    }
    // Placement and the initializers come before SetActive, so the instance is already in its
    // final state when it is switched on.
    InitializeSpawnedInstance(instance, prefab->name());
    instance->gameObject()->SetActive(true);
    if (const PlaceholderPrefab* listed = instance->gameObject()->GetComponent<PlaceholderPrefab>())
        _childTrackObjects.insert(_childTrackObjects.end(), listed->TrackObjects().begin(),
                                  listed->TrackObjects().end());
    else
        CollectTrackObjects(instance, true);
    return instance->gameObject();
}

// The track object is taken before the nested-placeholder test, so one that sits on the nested
// placeholder's own object is listed while those below it are not. The instance root is exempt
// from the test; otherwise a template with a placeholder on its root would lose everything below
// it.
void Placeholder::CollectTrackObjects(engine::Transform* object, bool isInstanceRoot) {
    if (TrackObject* trackObject = object->gameObject()->GetComponent<TrackObject>())
        _childTrackObjects.emplace_back(trackObject);
    // A nested placeholder keeps the track objects of its own content.
    if (!isInstanceRoot && object->gameObject()->GetComponent<Placeholder>()) return;
    for (int32_t i = 0; i < object->childCount(); ++i)
        CollectTrackObjects(object->GetChild(i), false);
}

engine::Transform* Placeholder::InitializeSpawnedInstance(engine::Transform* instance, const std::string& newName) {
    InitializeCheck();
    instance->gameObject()->SetName(newName);
    // Read before reparenting and written back after it, so a change that SetParent makes to the
    // local scale does not stay.
    const engine::Vector3 scale = instance->localScale();
    instance->SetParent(transform(), true);
    instance->SetLocalScale(scale);
    instance->SetLocalPosition(engine::Vector3::zero());
    instance->SetLocalRotation(engine::Quaternion::identity());
    std::erase_if(_spawnScales, [](const auto& entry) { return !entry.first; });
    _spawnScales.emplace_back(instance, scale);
    for (IPlaceholderInitializer* initializer : _initializers)
        initializer->Initialize(*this, *instance);
    return instance;
}

void Placeholder::DespawnInstances() {
    InitializeCheck();
    engine::Transform* own = transform();
    // Despawning takes children off this transform, so the loop works from a list made beforehand.
    NestedScratch<engine::Transform*> children;
    for (int32_t i = 0; i < own->childCount(); ++i)
        children->push_back(own->GetChild(i));
    for (auto it = children->rbegin(); it != children->rend(); ++it) {
        engine::Transform* child = *it;
        auto noted = std::find_if(_spawnScales.begin(), _spawnScales.end(),
                                  [&](const auto& entry) { return entry.first.get() == child; });
        // An instance whose scale changed during play goes back to the pool with the scale noted
        // at spawn; a child without a note keeps the scale it has now.
        const engine::Vector3 scale = noted != _spawnScales.end() ? noted->second : child->localScale();
        if (Stowage::GetInstanceData(child)) {
            Stowage::Despawn(child);
            child->SetLocalScale(scale);
        } else {
            // Not from the pool (left from authoring): it goes for good.
            child->SetParent(nullptr, true);
            engine::Destroy(child->gameObject());
        }
        if (noted != _spawnScales.end()) _spawnScales.erase(noted);
    }
    _childTrackObjects.clear();
}

void Placeholder::Activate() {
    std::erase_if(_childTrackObjects, [](const engine::Ref<TrackObject>& t) { return !t; });
    // Works on a copy, so the loop holds even if a call to Activate leads back here and changes
    // the member list.
    NestedScratch<engine::Ref<TrackObject>> children;
    children->assign(_childTrackObjects.begin(), _childTrackObjects.end());
    for (const engine::Ref<TrackObject>& ref : *children)
        if (TrackObject* trackObject = ref.get(); trackObject && trackObject->gameObject()->activeInHierarchy())
            trackObject->Activate();
}

void Placeholder::Deactivate() {
    NestedScratch<engine::Ref<TrackObject>> children;
    children->assign(_childTrackObjects.begin(), _childTrackObjects.end());
    for (const engine::Ref<TrackObject>& ref : *children)
        if (TrackObject* trackObject = ref.get(); trackObject && trackObject->Active()) trackObject->Deactivate();
}

void Placeholder::GetSpawnedObjects(std::vector<Selector*>& selectors) const {
    const engine::Transform* own = transform();
    bool anyListed = false;
    for (int32_t i = 0; i < own->childCount(); ++i)
        if (const PlaceholderPrefab* listed = own->GetChild(i)->gameObject()->GetComponent<PlaceholderPrefab>()) {
            anyListed = true;
            for (const engine::Ref<Selector>& selector : listed->Selectors())
                if (selector) selectors.push_back(selector.get());
        }
    // The hierarchy walk is the fallback for content in which no child carries a
    // PlaceholderPrefab.
    if (anyListed) return;
    GameObjectUtil::GetComponentsInChildrenBFS<Selector>(gameObject(), true, &selectors);
}
