/*
 * Keeps the non-zero execution orders in one table keyed by class.
 */
#include "engine/scene/ExecutionOrder.h"

#include "engine/scene/Behaviour.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, int32_t>& Orders() {
    static std::unordered_map<std::type_index, int32_t> orders;
    return orders;
}
} // namespace

void ExecutionOrder::Set(std::type_index type, int32_t order) {
    // Erasing zeros lets Any() turn false again and Of() skip the search.
    if (order == 0)
        Orders().erase(type);
    else
        Orders()[type] = order;
}

int32_t ExecutionOrder::Of(const Behaviour& behaviour) {
    const auto& orders = Orders();
    if (orders.empty()) return 0;
    // typeid gives the object's own class, so a derived class does not inherit its base's order.
    auto it = orders.find(std::type_index(typeid(behaviour)));
    return it == orders.end() ? 0 : it->second;
}

bool ExecutionOrder::Any() {
    return !Orders().empty();
}

} // namespace engine
