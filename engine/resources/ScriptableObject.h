#pragma once
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A data object that is no scene object: a settings asset and the like. Code makes
// one with CreateInstance or loads one from the resource folder; an asset lives
// while someone holds it. Every live one is listed, so that all loaded objects of a
// type, assets included, can be gathered. Main thread as a rule; the list is
// guarded by a lock.
namespace engine {

class ScriptableObject : public Object {
public:
    ~ScriptableObject() override = default;

    template <class T, class... Args>
    static std::shared_ptr<T> CreateInstance(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<ScriptableObject, T>);
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        object->SetName(std::move(name));
        Register(object);
        return object;
    }

    // A resource read as JSON into T's described fields (code defaults for what it
    // lacks), named after the last piece of its path; none when the resource is
    // missing. Each call makes a new object.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::optional<std::string> text = Resources::LoadText(path);
        if (!text) return nullptr;
        std::string_view name = path.substr(path.find_last_of('/') + 1);
        std::shared_ptr<T> object = CreateInstance<T>(std::string(name));
        if constexpr (settings_detail::kIsRecord<T>) {
            JsonError error;
            if (std::optional<JsonValue> json = Json::Parse(*text, &error))
                ReadSettings(*json, *object, path);
            else
                Debug::LogError("[ScriptableObject] \"" + std::string(path) + "\" is not valid JSON (" +
                                error.ToString() + "); using the defaults");
        }
        return object;
    }

    // Lets typed assets whose "type" is typeName be loaded (Resources::LoadAsset).
    template <class T>
    static void RegisterType(std::string typeName) {
        static_assert(std::is_base_of_v<ScriptableObject, T> && settings_detail::kIsRecord<T>);
        Resources::RegisterAssetType(std::move(typeName), [](const JsonValue& json, std::string_view path) {
            std::shared_ptr<T> object = CreateInstance<T>(std::string(path.substr(path.find_last_of('/') + 1)));
            ReadSettings(json, *object, path);
            return std::shared_ptr<ScriptableObject>(std::move(object));
        });
    }

    // Called once a typed asset's fields are read, before anyone sees it: a type
    // checks and converts what it was given here.
    virtual void OnAfterDeserialize() {}

    // Every live object of type T or one derived from it, in creation order.
    template <class T>
    static std::vector<std::shared_ptr<T>> FindObjectsOfTypeAll() {
        std::vector<std::shared_ptr<T>> out;
        for (std::shared_ptr<ScriptableObject>& object : LiveObjects())
            if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
        return out;
    }

protected:
    ScriptableObject() = default;
    ScriptableObject(const ScriptableObject& other) : Object(other) {}

private:
    static void Register(const std::shared_ptr<ScriptableObject>& object);
    static std::vector<std::shared_ptr<ScriptableObject>> LiveObjects();
};

} // namespace engine
