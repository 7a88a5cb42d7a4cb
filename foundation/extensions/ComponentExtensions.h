/*
 * Lets code that holds a component add or fetch another one on the same game object, by forwarding
 * to that object.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/GameObjectExtensions.h"

namespace Tessal::Common::Extensions {

class ComponentExtensions {
public:
    // A new T on the component's object.
    template <class T>
    static T* AddComponent(const engine::Component* component) {
        return component->gameObject()->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAdd(const engine::Component* c) {
        // The component is dereferenced here, so it must not be null.
        return GameObjectExtensions::GetOrAdd<T>(c->gameObject());
    }
};

} // namespace Tessal::Common::Extensions
