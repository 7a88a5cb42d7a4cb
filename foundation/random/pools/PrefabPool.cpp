#include "foundation/random/pools/PrefabPool.h"

#include "foundation/random/pools/SpawnPool.h"
#include "foundation/random/pools/Stowage.h"

#include <algorithm>
#include <string>

namespace VARNOK::Components::Utilities {

namespace {

// At least three digits: 1 gives "001", 1234 gives "1234".
std::string ThreeDigits(int32_t n) {
    std::string digits = std::to_string(n);
    if (n >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

} // namespace

PrefabPool::PrefabPool(engine::Transform* prefabTransform)
    : prefab(prefabTransform), prefabGO(prefabTransform ? prefabTransform->gameObject() : nullptr) {}

std::shared_ptr<PrefabPool> PrefabPool::CloneDefinition() const {
    auto copy = std::make_shared<PrefabPool>();
    copy->prefab = prefab;
    copy->prefabGO = prefabGO;
    copy->preloadAmount = preloadAmount;
    copy->spareAmount = spareAmount;
    copy->limitInstances = limitInstances;
    copy->limitAmount = limitAmount;
    copy->limitFIFO = limitFIFO;
    copy->cullDespawned = cullDespawned;
    copy->cullAbove = cullAbove;
    return copy;
}

void PrefabPool::inspectorInstanceConstructor() {
    prefabGO = prefab ? prefab->gameObject() : nullptr;
    _spawned.clear();
    _despawned.clear();
}

int32_t PrefabPool::PreloadTarget() const {
    const int32_t ready = preloadAmount + spareAmount;
    return limitInstances ? std::min(ready, limitAmount) : ready;
}

engine::Transform* PrefabPool::SpawnInstance(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (limitInstances && limitFIFO && static_cast<int32_t>(_spawned.size()) >= limitAmount && !_spawned.empty())
        Despawn(_spawned.front(), true);

    if (_despawned.empty()) {
        ++loadedOnDemand;
        return SpawnNew(position, rotation);
    }

    auto record = std::prev(_despawned.end());
    engine::Transform* instance = record->transform.get();
    if (!engine::IsAlive(instance)) {
        // Drop the dead record so the pool stays consistent, then report.
        DropRecord(_despawned, record);
        throw MissingReferenceException("Make sure you didn't delete a despawned instance directly.");
    }
    record->inUse = true;
    const bool firstSpare = record->spare;
    record->spare = false;
    _spawned.splice(_spawned.end(), _despawned, record);
    instance->SetPositionAndRotation(position, rotation);
    instance->gameObject()->SetActive(true);
    if (firstSpare) TellSpareReceivers(*instance);
    maxActive = std::max(maxActive, static_cast<int32_t>(_spawned.size()));
    return instance;
}

engine::Transform* PrefabPool::SpawnNew(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!initialized) {
        initialized = true;
        if (engine::GameObject* go = prefabGO.get())
            if (auto* behaviour = go->GetComponent<IPrefabBehaviour>()) behaviour->Initialize();
    }
    if (limitInstances && totalCount() >= limitAmount) return nullptr;
    if (!spawnPool || !prefabGO) return nullptr;

    engine::Transform* group = spawnPool->group;
    engine::Vector3 where = position;
    engine::Quaternion turn = rotation;
    if (group && where == engine::Vector3::zero()) where = group->position();
    if (group && turn == engine::Quaternion::identity()) turn = group->rotation();

    engine::GameObject* created = spawnPool->InstantiatePrefab(prefabGO.get(), where, turn);
    if (!engine::IsAlive(created)) return nullptr;
    engine::Transform* instance = created->transform();

    InstanceList fresh;
    fresh.emplace_back(instance, this);
    fresh.back().node = fresh.begin();
    fresh.back().inUse = true;
    Stowage::RegisterInstance(&fresh.back());

    created->SetName(created->name() + ThreeDigits(totalCount() + 1));
    if (!spawnPool->dontReparent && group) instance->SetParent(group, SpawnPool::KeepWorldPosition(instance));
    _spawned.splice(_spawned.end(), fresh);
    return instance;
}

engine::Transform* PrefabPool::MakeIdleInstance() {
    const bool spare = totalCount() >= preloadAmount;
    struct Making {
        bool was = s_makingSpare;
        ~Making() { s_makingSpare = was; }
    } making;
    s_makingSpare = spare;
    engine::Transform* instance = SpawnNew();
    if (!instance) return nullptr;
    PooledInstanceData* record = Stowage::GetInstanceData(instance);
    Despawn(*record, false);
    if (spare) {
        record->spare = true;
        _despawned.splice(_despawned.begin(), _despawned, record->node);
        // Room for its receivers now, so that its first hand-out takes nothing from the heap.
        instance->gameObject()->GetComponentsInChildren(m_spareReceivers, true);
        m_spareReceivers.clear();
    }
    return instance;
}

void PrefabPool::TellSpareReceivers(engine::Transform& instance) {
    m_spareReceivers.clear();
    instance.gameObject()->GetComponentsInChildren(m_spareReceivers, true);
    for (size_t i = 0; i < m_spareReceivers.size(); ++i)
        m_spareReceivers[i]->OnSpareFirstSpawned();
    m_spareReceivers.clear();
}

void PrefabPool::DespawnInstance(engine::Transform* instance, bool sendEventMessage) {
    PooledInstanceData* record = Stowage::GetInstanceData(instance);
    if (!record || record->pool != this || !record->inUse)
        throw std::invalid_argument("PrefabPool.DespawnInstance: the instance is not spawned from this pool");
    Despawn(*record, sendEventMessage);
}

void PrefabPool::Despawn(PooledInstanceData& record, bool sendEventMessage) {
    record.inUse = false;
    _despawned.splice(_despawned.end(), _spawned, record.node);
    engine::Transform* instance = record.transform.get();
    if (instance) {
        if (sendEventMessage && spawnPool && spawnPool->sendEngineEvents)
            SpawnPool::BroadcastDespawned(instance, *spawnPool);
        instance->gameObject()->SetActive(false);
        if (spawnPool && spawnPool->group)
            instance->SetParent(spawnPool->group, SpawnPool::KeepWorldPosition(instance));
    }
    if (cullDespawned && totalCount() > cullAbove && spawnPool) Stowage::TriggerPoolBalancing(spawnPool);
}

void PrefabPool::DropRecord(InstanceList& list, InstanceList::iterator record) {
    Stowage::UnregisterInstance(&*record);
    list.erase(record);
}

void PrefabPool::SelfDestruct() {
    for (InstanceList* list : {&_despawned, &_spawned}) {
        for (PooledInstanceData& record : *list) {
            Stowage::UnregisterInstance(&record);
            engine::Transform* instance = record.transform.get();
            if (instance && engine::IsAlive(instance->gameObject())) {
                if (spawnPool)
                    spawnPool->DestroyInstance(instance->gameObject());
                else
                    InstanceHandler::DestroyInstance(instance->gameObject());
            }
        }
    }
    _despawned.clear();
    _spawned.clear();
    prefab.reset();
    prefabGO.reset();
    spawnPool = nullptr;
}

} // namespace VARNOK::Components::Utilities
