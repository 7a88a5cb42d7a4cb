#pragma once
// Template bodies of GameObject.h.
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(source));
    } else if constexpr (std::is_default_constructible_v<T>) {
        // Like an engine copy of unserialised state: a fresh component.
        return std::make_unique<T>();
    } else {
        return nullptr;
    }
}
const std::vector<std::unique_ptr<GameObject>>& AllObjects();
} // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    static_cast<Component*>(raw)->m_cloner = &detail::CloneComponent<T>;
    static_cast<Component*>(raw)->m_typeId = detail::ComponentTypeId<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour*>(raw)->m_callbacks = Behaviour::CallbacksOf<T>();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && !m_asset) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int32_t i = 0; i < m_transform->childCount(); ++i) {
        if (T* found = m_transform->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && !m_asset) return;
    GetComponents(out);
    for (int32_t i = 0; i < m_transform->childCount(); ++i)
        m_transform->GetChild(i)->gameObject()->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = m_transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->m_activeInHierarchy && !go->m_asset) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    for (Transform* t = m_transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->m_activeInHierarchy && !go->m_asset) continue;
        go->GetComponents(out);
    }
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (const auto& owned : detail::AllObjects()) {
        GameObject* go = owned.get();
        if (!go || go->isAsset()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& owned : detail::AllObjects()) {
        GameObject* go = owned.get();
        if (!go || go->isAsset()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->GetComponents(out);
    }
    return out;
}

} // namespace engine
