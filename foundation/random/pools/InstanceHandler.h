#pragma once
#include "engine/Forward.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace VARNOK::Components::Utilities {

// Replaces how pooled instances are created or destroyed; empty hooks mean the engine's own.
using InstantiateDelegate =
    std::function<engine::GameObject*(engine::GameObject* prefab, const engine::Vector3&, const engine::Quaternion&)>;
using DestroyDelegate = std::function<void(engine::GameObject* instance)>;

// Process-wide hooks, used when a spawn pool has none of its own.
class InstanceHandler {
public:
    static inline InstantiateDelegate InstantiateDelegates;
    static inline DestroyDelegate DestroyDelegates;

    static engine::GameObject* InstantiatePrefab(engine::GameObject* prefab, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation);
    static void DestroyInstance(engine::GameObject* instance);
};

} // namespace VARNOK::Components::Utilities
