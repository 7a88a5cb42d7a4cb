#include "foundation/random/pools/InstanceHandler.h"

#include "engine/scene/GameObject.h"

namespace VARNOK::Components::Utilities {

engine::GameObject* InstanceHandler::InstantiatePrefab(engine::GameObject* prefab, const engine::Vector3& position,
                                                       const engine::Quaternion& rotation) {
    if (InstantiateDelegates) return InstantiateDelegates(prefab, position, rotation);
    return engine::Instantiate(prefab, position, rotation);
}

void InstanceHandler::DestroyInstance(engine::GameObject* instance) {
    if (DestroyDelegates) {
        DestroyDelegates(instance);
        return;
    }
    engine::Destroy(instance);
}

} // namespace VARNOK::Components::Utilities
