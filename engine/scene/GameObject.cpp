/*
 * Creates, finds, copies and destroys scene objects, leaving the bookkeeping to EngineCore, whose
 * object list the searches walk directly. The copying functions build on one another: the parented
 * Instantiate does the cloning, and the posed and asleep forms wrap it.
 */
#include "engine/scene/GameObject.h"

#include "engine/loop/Debug.h"
#include "engine/loop/EngineCore.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return EngineCore::Get().NewObject(std::move(name), false);
}

GameObject* GameObject::CreateAsset(std::string name) {
    return EngineCore::Get().NewObject(std::move(name), true);
}

Scene* GameObject::scene() const {
    if (m_asset) return nullptr;
    // Only the root's scene field is read, so an object moved under another root answers with that
    // root's scene.
    return m_transform->root()->gameObject()->m_scene;
}

void GameObject::SetActive(bool active) {
    EngineCore::Get().SetActive(*this, active);
}

void GameObject::SetLayer(int32_t layer) {
    // A rejected value leaves the old layer in place.
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31.", this);
        return;
    }
    m_layer = layer;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    EngineCore::Get().Attach(*this, std::move(component));
}

GameObject* GameObject::Find(std::string_view path) {
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "/Menu/List/Row" gives first "Menu" and rest "List/Row"; a plain "Row" leaves rest empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& owned : EngineCore::Get().objects) {
        GameObject* go = owned.get();
        if (!go || go->m_asset || !go->m_activeInHierarchy || go->name() != first) continue;
        bool isRoot = go->m_transform->parent() == nullptr;
        // A leading or inner slash ties the first name to a root; a bare name matches an active
        // object at whatever depth.
        if ((rooted || slash != std::string_view::npos) && !isRoot) continue;
        if (rest.empty()) return go;
        Transform* found = go->m_transform->Find(rest);
        // A miss or an inactive result does not end the search, as another root of the same name
        // may hold the path.
        if (found && found->gameObject()->m_activeInHierarchy) return found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& owned : EngineCore::Get().objects) {
        GameObject* go = owned.get();
        if (go && !go->m_asset && go->m_activeInHierarchy && go->m_tag == tag) return go;
    }
    return nullptr;
}

GameObject* Instantiate(const GameObject* original) {
    return Instantiate(original, nullptr, false);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("The object to instantiate is null.");
        return nullptr;
    }
    GameObject* copy = EngineCore::Get().Clone(*original, nullptr);
    if (parent) {
        // The copy stays off while it changes parent, then takes the original's own flag, not its
        // state in the hierarchy. InstantiateAsleep relies on this: its original is off at that
        // moment, so the copy ends up off too.
        copy->SetActive(false);
        copy->transform()->SetParent(parent, worldPositionStays);
        copy->SetActive(original->activeSelf());
    }
    return copy;
}

GameObject* InstantiateAsleep(GameObject* original, Transform* parent) {
    // Passing the null on logs the error and returns null, and keeps the calls below from
    // dereferencing it.
    if (!original) return Instantiate(original, parent, false);
    const bool active = original->activeSelf();
    original->SetActive(false);
    GameObject* copy = Instantiate(original, parent, false);
    // Restores the flag read before the switch-off, so an original that was already off stays off.
    original->SetActive(active);
    return copy;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* copy = Instantiate(original, parent, false);
    // The pose comes after parenting, so that the change of parent cannot alter it.
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

void Destroy(Object* object, float delay) {
    // Null is ignored here and in the two functions below, so callers need no check of their own.
    if (object) EngineCore::Get().RequestDestroy(*object, delay);
}

void DestroyImmediate(Object* object) {
    if (object) EngineCore::Get().DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) EngineCore::Get().KeepAcrossLoads(*object);
}

} // namespace engine
