#pragma once
#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/SettingsAsset.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Assets shipped with the game, by path relative to the resource root, the way
// component engines load them: "Settings/LogSettings" names no extension and finds
// the first of "<root>/Settings/LogSettings.json", ".txt", ".bytes", then a file of
// exactly that name (so "data/table.csv" works too).
//
//  - A missing resource reads as empty; a path that would leave the root (absolute,
//    "..", backslashes) is refused with an error. "." and doubled slashes are ignored.
//  - Loaded files are cached by path until UnloadAll (or SetRoot).
//  - Settings assets are records described with BOOST_DESCRIBE_STRUCT read from a
//    JSON object (engine/resources/SettingsAsset.h); one shared instance per (type, path),
//    holding the code defaults when the resource is absent or not valid JSON.
// Callable from any thread: the caches are guarded by locks, and a settings asset is
// built once even when several threads ask for it first at the same time.
namespace engine {

class GameObject;
class ScriptableObject;

class Resources {
public:
    // Larger files are refused as damaged.
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // The build's resource folder (else "resources" under the working directory)
    // until set. Setting it drops the caches.
    static std::string Root();
    static void SetRoot(std::string path);

    // Text with a leading UTF-8 byte-order mark removed.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);

    template <class T>
    static std::shared_ptr<T> LoadSettings(std::string_view path);

    // Typed assets: a JSON object whose "type" names a type registered with
    // ScriptableObject::RegisterType, its other members the type's described fields.
    // One shared object per path, kept until UnloadAll, so changes made to a loaded
    // asset last while it is cached. A file of no registered type is skipped with an
    // error naming it.
    static std::shared_ptr<ScriptableObject> LoadAsset(std::string_view path);
    // Every typed asset in the folder and its subfolders (".json" files, in path
    // order) that is a T or derived from it.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);
    static std::vector<std::shared_ptr<ScriptableObject>> LoadAllAssets(std::string_view folder);
    using AssetFactory = std::function<std::shared_ptr<ScriptableObject>(const JsonValue& json, std::string_view path)>;
    static void RegisterAssetType(std::string typeName, AssetFactory factory);

    // Forgets every cached file and settings asset; instances already handed out live on.
    static void UnloadAll();
    // Forgets the cached files and settings assets that nothing outside the caches
    // holds any more (a memory clean-up); what a shown screen or a running routine
    // still holds stays cached and shared. Returns how many were dropped.
    static size_t UnloadUnusedAssets();

    // Templates (prefabs). There are no asset files for them: code registers a
    // builder per path, and the first load builds a template object (an asset: in
    // no scene, no callbacks) that later loads return. Main thread only.
    using TemplateBuilder = std::function<void(GameObject& root)>;
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // nullptr, without an error, when no template is registered under the path.
    static GameObject* LoadTemplate(std::string_view path);
    static void UnregisterTemplate(std::string_view path);
    // A template class names its path and builds its root, and is registered by its
    // name: `static std::string TemplatePath();` and
    // `static void BuildTemplate(GameObject& root);`.
    template <class Template>
    static void RegisterTemplate() {
        RegisterTemplate(std::string(Template::TemplatePath()), &Template::BuildTemplate);
    }
    template <class Template>
    static void UnregisterTemplate() {
        UnregisterTemplate(Template::TemplatePath());
    }
    // Every registered path, in order.
    static std::vector<std::string> TemplatePaths();

private:
    using SettingsFactory = std::shared_ptr<void> (*)(const JsonValue* json, std::string_view path);
    static std::shared_ptr<void> LoadSettingsErased(std::type_index type, std::string_view path,
                                                    SettingsFactory factory);
};

// Template classes registered together, in the order written, and taken out in
// reverse: the last registered goes first.
template <class... Templates>
struct TemplateGroup {
    static void Register() { (Resources::RegisterTemplate<Templates>(), ...); }
    static void Unregister() { UnregisterFrom<Templates...>(); }

private:
    template <class First, class... Rest>
    static void UnregisterFrom() {
        if constexpr (sizeof...(Rest) > 0) UnregisterFrom<Rest...>();
        Resources::UnregisterTemplate<First>();
    }
};

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& asset : LoadAllAssets(folder))
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
    return out;
}

template <class T>
std::shared_ptr<T> Resources::LoadSettings(std::string_view path) {
    SettingsFactory factory = [](const JsonValue* json, std::string_view assetPath) -> std::shared_ptr<void> {
        auto record = std::make_shared<T>();
        if (json) ReadSettings(*json, *record, assetPath);
        return record;
    };
    return std::static_pointer_cast<T>(LoadSettingsErased(std::type_index(typeid(T)), path, factory));
}

} // namespace engine
