#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <list>

namespace VARNOK::Components::Utilities {

class PrefabPool;

// The record of one pooled instance. It lives in a node of its pool's spawned or
// despawned list; moving between the two splices the node, so spawning and
// despawning never allocate.
class PooledInstanceData {
public:
    PooledInstanceData(engine::Transform* instance, PrefabPool* owner)
        : instanceId(instance ? instance->GetInstanceID() : 0), transform(instance), pool(owner) {}

    std::list<PooledInstanceData>::iterator node; // this record's place in its list
    bool inUse = false;
    bool spare = false; // made ahead beyond the preload and not handed out yet
    int32_t instanceId;
    engine::Ref<engine::Transform> transform; // reads empty once the instance is destroyed
    PrefabPool* pool;
};

} // namespace VARNOK::Components::Utilities
