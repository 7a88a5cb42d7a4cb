/*
 * Keeps a locked list of weak references to created objects, so being listed never keeps one
 * alive. Register adds to it, and LiveObjects returns owning pointers to those still held
 * elsewhere.
 */
#include "engine/resources/ScriptableObject.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<ScriptableObject>> objects; // creation order
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

} // namespace

void ScriptableObject::Register(const std::shared_ptr<ScriptableObject>& object) {
    Registry& registry = Objects();
    std::lock_guard lock(registry.mutex);
    auto& list = registry.objects;
    // Expired entries are dropped at each new registration, which keeps the list from growing
    // without bound; the order of the rest is kept.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& weak) { return weak.expired(); }), list.end());
    list.push_back(object);
}

std::vector<std::shared_ptr<ScriptableObject>> ScriptableObject::LiveObjects() {
    Registry& registry = Objects();
    std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<ScriptableObject>> live;
    live.reserve(registry.objects.size());
    for (const auto& weak : registry.objects)
        if (auto object = weak.lock()) live.push_back(std::move(object));
    return live;
}

} // namespace engine
