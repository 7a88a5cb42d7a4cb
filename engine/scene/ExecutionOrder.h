#pragma once
#include <cstdint>
#include <typeindex>

// Per-class execution order of the Update, LateUpdate and FixedUpdate lists:
// lower runs earlier; classes without a setting run at 0 in enable order. Used
// by hooks that must bracket every other component.
namespace engine {

class Behaviour;

class ExecutionOrder {
public:
    template <class T>
    static void Set(int32_t order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int32_t order);
    static int32_t Of(const Behaviour& behaviour);
    static bool Any();
};

} // namespace engine
