#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

// Helpers of the native plugin bridges: the error kind they raise, and the hidden
// receiver objects to which native code sends its answers by object name.
namespace Tessal::Common::Plugins {

class PluginException : public std::runtime_error {
public:
    explicit PluginException(const std::string& message = {}) : std::runtime_error(message) {}
};

class PluginUtil {
public:
    // A new scene object, not saved with the scene, carrying a new T. Without a name
    // it is named after T, or after T with the next two-digit counter (01, 02, ...)
    // while an object of the name tried exists, so that native answers find it alone.
    template <class T>
    static T* CreateBridgeObject(const std::optional<std::string>& name, bool keepAcrossSceneLoads) {
        engine::GameObject* go =
            engine::GameObject::Create(name ? *name : UniqueName(VARNOK::Components::Utilities::TypeOf<T>().Name()));
        go->SetHideFlags(engine::HideFlags::DontSave);
        if (keepAcrossSceneLoads) engine::DontDestroyOnLoad(go);
        return go->template AddComponent<T>();
    }

private:
    static std::string UniqueName(const std::string& typeName) {
        std::string tried = typeName;
        for (int counter = 1; engine::GameObject::Find(tried); ++counter) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%02d", counter);
            tried = typeName + suffix;
        }
        return tried;
    }
};

} // namespace Tessal::Common::Plugins
