#pragma once
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdint>

// Scene-object helpers: an in-place duplicate, layers through a hierarchy, get-or-add
// and the first component up the parent chain. Main thread only.
namespace Tessal::Common::Extensions {

class GameObjectExtensions {
public:
    // A clone with the source's world position, parent, local scale and world rotation.
    static engine::GameObject* Duplicate(const engine::GameObject* object);
    // The object, then each child's object, depth first in child order.
    static void SetLayerRecursively(engine::GameObject* object, int32_t layer);
    // The same, but an object already on layerToSkip keeps it (its children are still visited).
    static void SetLayerRecursively(engine::GameObject* object, int32_t layer, int32_t layerToSkip);

    template <class T>
    static T* GetOrAdd(engine::GameObject* object) {
        T* existing = object->GetComponent<T>();
        if (existing && engine::IsAlive(existing)) return existing;
        return object->AddComponent<T>();
    }
    // The first T on the parent, its parent and so on; the object itself is not searched.
    template <class T>
    static T* GetComponentInParents(const engine::GameObject* object) {
        for (engine::Transform* t = object->transform()->parent(); t; t = t->parent())
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }
    // An editor aid: outside play mode it toggles the object off and on; in the game nothing.
    static void Blink(engine::GameObject* object);
};

// Scene-object removal, also reached as MiscExtensions::Destroy, Kill and KillChildren.
// Nothing for none or an object already being destroyed; while the game runs the
// engine's destroy at the end of the frame, outside it at once.
void Destroy(engine::Object* obj);
// Deactivates the object (it leaves the frame at once), then destroys it.
void Kill(engine::GameObject* object);
// Kill on each child's object, from the last child to the first.
void KillChildren(engine::Transform* trans);

} // namespace Tessal::Common::Extensions
