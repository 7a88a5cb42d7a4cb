/*
 * Copies the template, remembers the newest copy, then parents and positions it. Earlier copies
 * are not destroyed, only no longer tracked.
 */
#include "foundation/components/InstantiatePrefabComponent.h"

#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::Templates {

ENGINE_REMAP_REFERENCES(InstantiatePrefabComponent, engine::Behaviour)

engine::GameObject* InstantiatePrefabComponent::InstantiatePrefab() {
    engine::GameObject* prefab = _prefab.get();
    if (!prefab) return _prefabInstance.get();
    engine::GameObject* copy = engine::Instantiate(prefab);
    // Stored before the null check, so a failed copy also clears the previous instance.
    _prefabInstance = engine::Ref<engine::GameObject>(copy);
    if (!copy) return nullptr;
    if (engine::GameObject* parent = _parent.get()) {
        copy->transform()->SetParent(parent->transform(), false);
    } else {
        // A scene set-up error: the copy stays at the scene root.
        SDebug::LogError("[InstantiatePrefabComponent] a template is set but no parent on " + gameObject()->name(),
                         this);
    }
    // Applied after parenting, so that the position counts from the parent.
    copy->transform()->SetLocalPosition(_prefabLocalPosition);
    return copy;
}

} // namespace VARNOK::Common::Templates
