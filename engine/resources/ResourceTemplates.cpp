/*
 * Keeps one lazily built template object per registered path. Registering stores a builder, and
 * the first LoadTemplate runs it on a new object that later loads find in the same map. The map
 * has no lock, so its functions must stay on one thread.
 */
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

#include <map>

namespace engine {

namespace {

struct TemplateEntry {
    Resources::TemplateBuilder builder;
    Ref<GameObject> built; // empty until first load, and again after a shutdown
};

std::map<std::string, TemplateEntry, std::less<>>& Templates() {
    static std::map<std::string, TemplateEntry, std::less<>> templates;
    return templates;
}

// The object is named after the last segment, as a template file would be.
std::string LastSegment(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    TemplateEntry& entry = Templates()[std::move(path)];
    entry.builder = std::move(builder);
    // Registering a path again empties the ref, so the next load runs the new builder instead of
    // returning the earlier object.
    entry.built.reset();
}

bool Resources::HasTemplate(std::string_view path) {
    return Templates().find(path) != Templates().end();
}

void Resources::UnregisterTemplate(std::string_view path) {
    auto it = Templates().find(path);
    if (it != Templates().end()) Templates().erase(it);
}

std::vector<std::string> Resources::TemplatePaths() {
    std::vector<std::string> paths;
    paths.reserve(Templates().size());
    for (const auto& [path, entry] : Templates())
        paths.push_back(path);
    return paths;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    if (it == Templates().end()) return nullptr;
    TemplateEntry& entry = it->second;
    if (GameObject* built = entry.built.get()) return built;
    GameObject* root = GameObject::CreateAsset(LastSegment(path));
    // Stored before the builder runs, so a builder that loads its own path gets this object rather
    // than starting another build. Map entries stay in place, so entry remains valid if the
    // builder registers other templates.
    entry.built = root;
    try {
        if (entry.builder) entry.builder(*root);
    } catch (const std::exception& e) {
        Debug::LogError("Template '" + std::string(path) + "' failed to build: " + e.what());
    }
    return entry.built.get();
}

} // namespace engine
