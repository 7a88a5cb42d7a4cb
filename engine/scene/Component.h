#pragma once
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <unordered_map>

// A part of a scene object. Components are created by GameObject::AddComponent
// and owned by their object. Transform is the one component every object has.
namespace engine {

class GameObject;
class Transform;
class Component;
class ReferenceVisitor;

namespace detail {
template <class T>
T* ComponentCast(Component* component);
inline size_t ComponentSize(const Component& component);
inline uint32_t ComponentTypeOf(const Component& component);
} // namespace detail

// Originals to clones, filled while a hierarchy is instantiated, so components
// can point their references at the copy instead of the template.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { m_map[original] = clone; }
    template <class T>
    T* Find(const T* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Points a reference into the cloned hierarchy when it pointed into the original.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* clone = Find<T>(ref.get())) ref = Ref<T>(clone);
    }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    // Kept beside the object: every collider, ray and pose read asks for it.
    Transform* transform() const { return m_transform; }
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // Tells the visitor each reference the class lists (ENGINE_REFERENCES), its bases' first.
    virtual void VisitReferences(ReferenceVisitor& visitor) const { (void)visitor; }

protected:
    Component() = default;
    // A copy belongs to no object until the engine attaches it.
    Component(const Component& other) : Object(other) {}
    // Called on a clone after its whole hierarchy was copied.
    virtual void OnInstantiated(const CloneMap& map) { (void)map; }

private:
    friend class GameObject;
    friend class EngineCore;
    template <class T>
    friend T* detail::ComponentCast(Component* component);
    friend size_t detail::ComponentSize(const Component& component);
    friend uint32_t detail::ComponentTypeOf(const Component& component);
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr; // its object's, set with m_gameObject
    Cloner m_cloner = nullptr;
    uint32_t m_typeId = 0; // its own class's (engine/scene/ComponentType.h); 0 when unknown
};

namespace detail {
// The size of the component's own class (0 when unknown): a check of a copy reads its bytes.
inline size_t ComponentSize(const Component& component) {
    return ComponentTypeSize(component.m_typeId);
}

// The id of the component's own class; 0 when unknown.
inline uint32_t ComponentTypeOf(const Component& component) {
    return component.m_typeId;
}

// The component as a T, or none when it is not one; dynamic_cast's answer, learnt
// once per pair of classes.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        const uint32_t type = component->m_typeId;
        if (type == 0) return dynamic_cast<T*>(component);
        const uint32_t asked = ComponentTypeId<std::remove_cv_t<T>>();
        if constexpr (std::is_base_of_v<Component, T>) {
            if (type == asked) return static_cast<T*>(component);
        }
        switch (KnownVerdict(type, asked)) {
        case kTypeIsNot:
            return nullptr;
        case kTypeIs:
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>(component);
            else
                return dynamic_cast<T*>(component); // across to an interface
        default: {
            T* found = dynamic_cast<T*>(component);
            LearnVerdict(type, asked, found != nullptr);
            return found;
        }
        }
    }
}
} // namespace detail

} // namespace engine
