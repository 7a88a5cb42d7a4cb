#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// Scene-object helpers: hierarchy path names, cloning, adding missing components,
// resetting local transforms, detaching and destroying, the destroyed-object test,
// ordering children and a breadth-first component search. Main thread only.
namespace VARNOK::Common::Utilities {

class GameObjectUtil {
public:
    // A search result with its depth below the search root and its place in the walk.
    struct HierarchyDepthContainer {
        engine::Component* Component = nullptr;
        int32_t HierarchyCount = 0;
        int32_t Index = 0;
    };
    static constexpr int32_t kAnyDepth = std::numeric_limits<int32_t>::max();

    // "/Root/Child".
    static std::string GetLongName(const engine::Component* component);
    static std::string GetLongName(const engine::GameObject* gameObject);

    // A clone of the object; none for none.
    static engine::GameObject* Instantiate(const engine::GameObject* gameObject);
    static engine::GameObject* Instantiate(const engine::Transform* transform);
    static engine::Transform* InstantiateTransform(const engine::GameObject* gameObject);
    static engine::Transform* InstantiateTransform(const engine::Transform* transform);

    template <class T>
    static T* AddComponentIfMissing(engine::GameObject* gameObject) {
        if (T* existing = gameObject->GetComponent<T>()) return existing;
        return gameObject->AddComponent<T>();
    }
    template <class T>
    static T* AddComponentIfMissing(const engine::Component* component) {
        return AddComponentIfMissing<T>(component->gameObject());
    }

    static void ResetLocal(engine::Transform* transform);
    static void ResetLocalPosition(engine::Transform* transform);
    static void ResetLocalRotation(engine::Transform* transform);
    static void ResetLocalScale(engine::Transform* transform);

    // Detaches the object, then destroys it at the end of the frame.
    static void UnparentAndDestroy(engine::Transform* transform);
    static void UnparentAndDestroy(engine::GameObject* gameObject);

    // True for an object whose destruction the engine has started; false for none
    // and for a live object. (A reference kept across the end of the frame reads none.)
    static bool IsDestroyed(const engine::Object* object);

    // -1, 0 or 1 by z, front to back; 0 when either is NaN.
    static int32_t ComparePositionZ(const engine::Vector3& a, const engine::Vector3& b);
    // Orders the children by the comparison, then each child's children, all the way down.
    static void SortTransformChildren(engine::Transform* parent,
                                      const std::function<int32_t(engine::Transform*, engine::Transform*)>& comparison);
    static bool IsPrefab(const engine::GameObject*) { return false; }

    // Components of a type on the root and its descendants, by depth and, within a
    // depth, in the engine's depth-first order. Depth 0 is the root itself.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenBFS(const engine::GameObject* root, bool includeInactive = false,
                                                      bool includeSelf = true, int32_t searchDepth = kAnyDepth) {
        std::vector<T*> out;
        GetComponentsInChildrenBFS<T>(root, includeInactive, &out, includeSelf, searchDepth);
        return out;
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenBFS(const engine::Component* root, bool includeInactive = false,
                                                      bool includeSelf = true, int32_t searchDepth = kAnyDepth) {
        return GetComponentsInChildrenBFS<T>(root->gameObject(), includeInactive, includeSelf, searchDepth);
    }
    // Appends to the caller's list without clearing it; nothing without a list. The
    // working lists stay with the thread: the track's selection calls this every few frames.
    template <class T>
    static void GetComponentsInChildrenBFS(const engine::GameObject* root, bool includeInactive,
                                           std::vector<T*>* result, bool includeSelf = true,
                                           int32_t searchDepth = kAnyDepth) {
        if (!result) return;
        thread_local std::vector<T*> found;
        thread_local std::vector<engine::Component*> walk;
        thread_local std::vector<engine::Component*> ordered;
        found.clear();
        root->GetComponentsInChildren<T>(found, includeInactive);
        walk.assign(found.begin(), found.end());
        OrderByDepth(root, walk, includeSelf, searchDepth, ordered);
        for (engine::Component* c : ordered)
            result->push_back(static_cast<T*>(c));
    }
    template <class T>
    static void GetComponentsInChildrenBFS(const engine::Component* root, bool includeInactive, std::vector<T*>* result,
                                           bool includeSelf = true, int32_t searchDepth = kAnyDepth) {
        GetComponentsInChildrenBFS<T>(root->gameObject(), includeInactive, result, includeSelf, searchDepth);
    }
    // By a type record: components whose dynamic type is a `type` (a subclass counts
    // when its own record has been described).
    static std::vector<engine::Component*>
    GetComponentsInChildrenBFS(const engine::GameObject* root, const VARNOK::Components::Utilities::TypeInfo& type,
                               bool includeInactive = false, bool includeSelf = true, int32_t searchDepth = kAnyDepth);
    static std::vector<engine::Component*>
    GetComponentsInChildrenBFS(const engine::Component* root, const VARNOK::Components::Utilities::TypeInfo& type,
                               bool includeInactive = false, bool includeSelf = true, int32_t searchDepth = kAnyDepth) {
        return GetComponentsInChildrenBFS(root->gameObject(), type, includeInactive, includeSelf, searchDepth);
    }

private:
    // Fills `ordered` (cleared first) with the components of `walk` by depth.
    static void OrderByDepth(const engine::GameObject* root, const std::vector<engine::Component*>& walk,
                             bool includeSelf, int32_t searchDepth, std::vector<engine::Component*>& ordered);
};

// A scene object with the world position it had when the record was made.
struct GameObjectPositionWrapper {
    engine::Ref<engine::GameObject> GameObject;
    engine::Vector3 Position;
    bool ParentIsSelector = false;

    // Throws std::invalid_argument for none.
    GameObjectPositionWrapper(engine::GameObject* gameObject, bool parentIsSelector);
    GameObjectPositionWrapper(const engine::Component* component, bool parentIsSelector);
};

} // namespace VARNOK::Common::Utilities

namespace VARNOK::Components::Utilities {

class GameObjectUtil {
public:
    // The target's T, or a new one; only a new one is hidden from the inspector when asked.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* target, bool willForceHideInInspector = false) {
        if (!target) return nullptr;
        if (T* existing = target->GetComponent<T>()) return existing;
        T* added = target->AddComponent<T>();
        if (willForceHideInInspector) added->SetHideFlags(added->hideFlags() | engine::HideFlags::HideInInspector);
        return added;
    }
};

} // namespace VARNOK::Components::Utilities
