#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A scene object: a name, an active flag, a layer, a tag, a transform and a list
// of components. Objects are owned by the engine; game code holds GameObject*
// within a call and Ref<GameObject> across frames.
namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new active object at the root of the scene being built, else the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    // A template object that belongs to no scene and gets no callbacks.
    static GameObject* CreateAsset(std::string name);
    // "Root/Child/Grandchild" over active objects of the loaded scenes.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const;
    bool isAsset() const { return m_asset; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int32_t layer() const { return m_layer; }
    void SetLayer(int32_t layer);
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // The first component that is a T (of class T or derived from it, or of a class
    // that also derives from the interface T), in the order they were added.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return m_transform;
        } else {
            for (const auto& c : m_components)
                if (T* t = detail::ComponentCast<T>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (T* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, this object first, components in their order on each object.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class EngineCore;
    friend class Transform;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene = nullptr; // set on root objects; children ask their root
    std::string m_tag = "Untagged";
    int32_t m_layer = 0;
    int32_t m_index = -1; // position in the engine's object list
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_asset = false;
};

// Copies an object tree with its components; the copy is active if the original was.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
struct Vector3;
struct Quaternion;
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies a component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original) {
    static_assert(std::is_base_of_v<Component, T>);
    GameObject* copy = Instantiate(original->gameObject());
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Removes an object or component at the end of the frame, or after `delay`
// seconds of game time.
void Destroy(Object* object, float delay = 0);
// Removes it now. Avoid inside the callbacks of the object itself.
void DestroyImmediate(Object* object);
// Keeps a root object across single scene loads.
void DontDestroyOnLoad(GameObject* object);

// Active objects of the loaded scenes, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace engine

#include "engine/scene/GameObject.inl"
