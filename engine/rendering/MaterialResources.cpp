/*
 * Keeps shared materials in one process-wide map keyed by path, created on first use. The map owns
 * a reference to each, so a material already loaded outlives its removal for as long as a caller
 * holds it.
 */
#include "engine/rendering/MaterialResources.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<TexturedMaterial>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<TexturedMaterial>, std::less<>> materials;
    return materials;
}

} // namespace

void MaterialResources::Register(std::string path, std::shared_ptr<TexturedMaterial> material) {
    Registry()[std::move(path)] = std::move(material);
}

void MaterialResources::Unregister(std::string_view path) {
    auto& registry = Registry();
    // Erasing by iterator reuses the string_view lookup; an unknown path is ignored.
    if (auto found = registry.find(path); found != registry.end()) registry.erase(found);
}

std::shared_ptr<TexturedMaterial> MaterialResources::Load(std::string_view path) {
    const auto& registry = Registry();
    const auto found = registry.find(path);
    // A path registered with a null material reads the same as an absent one.
    return found == registry.end() ? nullptr : found->second;
}

void MaterialResources::Clear() {
    Registry().clear();
}

} // namespace engine
