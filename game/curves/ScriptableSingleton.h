#pragma once
#include "engine/resources/ScriptableObject.h"

#include <memory>
#include <string_view>

// The base of a settings asset of which there is one per class: `instance()` loads
// the resource named after the class (T::kTypeName, at the root of the resource
// folder) the first time it is read, or makes one with the class's built-in
// defaults when there is none (then OnCreate runs), and keeps it for the process.
// A loaded asset is handed to OnLoaded, where a class checks what authored content
// cannot be trusted to hold. T derives from ScriptableSingleton<T>, is described
// with BOOST_DESCRIBE_CLASS and names itself in kTypeName. Main thread only.
template <class T>
class ScriptableSingleton : public engine::ScriptableObject {
public:
    static T& instance() {
        if (!_cachedInstance) {
            _cachedInstance = engine::ScriptableObject::Load<T>(_resourcePath());
            if (_cachedInstance) {
                _cachedInstance->OnLoaded();
            } else {
                _cachedInstance = engine::ScriptableObject::CreateInstance<T>(std::string(_fileName()));
                _cachedInstance->OnCreate();
            }
        }
        return *_cachedInstance;
    }
    // The next read loads again (tests change the resource folder).
    static void ResetForTests() { _cachedInstance.reset(); }

    static constexpr std::string_view _fileName() { return T::kTypeName; }
    static constexpr std::string_view _resourcePath() { return T::kTypeName; }

    // On an asset made because none could be loaded.
    virtual void OnCreate() {}
    // On an asset read from its resource.
    virtual void OnLoaded() {}

private:
    static inline std::shared_ptr<T> _cachedInstance;
};
