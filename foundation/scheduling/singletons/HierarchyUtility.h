#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

// The fixed scene folders under which managers and other run-time objects are put:
// "_Root", "_Root/Dynamic", "_Root/Dynamic/Managers", "_Root/Manual" and
// "_Root/Manual/Managers". A folder is looked up by its path on every request and
// made, with its parents and its comment, when it is missing. Main thread only.
namespace VARNOK::Common::Utilities {

enum class HierarchyPathType : int32_t {
    Null = 0,
    Root = 1,
    Dynamic = 2,
    DynamicManagers = 3,
    Manual = 4,
    ManualManagers = 5,
};
BOOST_DESCRIBE_ENUM(HierarchyPathType, Null, Root, Dynamic, DynamicManagers, Manual, ManualManagers)

// A behaviour only by its base; all of it is static.
class HierarchyUtility : public engine::Behaviour {
public:
    // The folder's object, made if need be; none for Null and unknown values.
    static engine::GameObject* GetGameObjectByHierarchyPathType(HierarchyPathType hierarchyPathType);
    static bool _HasGameObjectByHierarchyPathString(std::string_view path);
    // The object at the path, or a new root object named after the path's last part.
    static engine::GameObject* _GetGameObjectByHierarchyPathString(std::string_view path);

    // Without a folder (Null) the child goes to the scene root.
    static void ReparentByHierarchyPathType(engine::Transform* childTransform, HierarchyPathType hierarchyPathType,
                                            bool worldPositionStays);
    static void ReparentByHierarchyPathType(engine::Transform* childTransform, HierarchyPathType hierarchyPathType,
                                            const engine::Vector3& newWorldPosition);
    static void Reparent(engine::Transform* childTransform, engine::Transform* parentTransform,
                         bool worldPositionStays);
    static void Reparent(engine::Transform* childTransform, engine::Transform* parentTransform,
                         const engine::Vector3& newLocalPosition);
    static void SetAsLastSibling(engine::Transform* transform) { transform->SetAsLastSibling(); }

    template <class T>
    static T* _GetComponentOrAddComponent(engine::GameObject* go) {
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }

    // The collider's box, else the renderer's, else empty bounds.
    static engine::Bounds GetBounds(const engine::GameObject* go);
    static bool HasBounds(const engine::GameObject* go);

    // Instantiates the templates in a row along z, each behind the previous one by its
    // depth plus the padding; returns the new objects in order.
    static std::vector<engine::GameObject*> InstantiatePrefabList(const std::vector<engine::GameObject*>& prefabGOs,
                                                                  engine::Transform* parentTransform,
                                                                  const engine::Vector3& paddingBetweenVector3);
};

} // namespace VARNOK::Common::Utilities
