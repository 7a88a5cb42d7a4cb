#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <any>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// Helpers of the native plugin bridges: the error kind they raise, the hidden
// receiver objects to which native code sends its answers by object name, and the
// ticket table through which an answer finds the handler of its operation again.
namespace Tessal::Common::Plugins {

class PluginException : public std::runtime_error {
public:
    explicit PluginException(const std::string& message = {}) : std::runtime_error(message) {}
};

class PluginUtil {
public:
    // A waiting completion handler and its owner (compared by address), so that a
    // bridge that goes away can drop all of its own at once.
    struct Handler {
        const void* context = nullptr;
        std::any handler;
    };

    // The next number of the shared counter, which also numbers the social-network
    // sessions, so a session id never equals a ticket. Starts at 1; after the largest
    // number it starts again at 1, passing over tickets still checked in.
    static int32_t GetNextTicket();
    // 0, storing nothing, for an empty handler; otherwise a ticket no live entry holds.
    static int32_t CheckInHandler(std::any handler, const void* context);
    // The handler, which leaves the table; empty for 0 and unknown tickets. A ticket
    // serves one answer.
    static std::any CheckOutHandler(int32_t ticket);
    // Drops the owner's entries; their tickets, in increasing order.
    static std::vector<int32_t> RemoveHandlers(const void* context);
    static void RemoveAllHandlers();

    static size_t CountForTests();
    static void ResetForTests();
    static void SetNextTicketForTests(int32_t nextTicket);

    // A new scene object, not saved with the scene, carrying a new T. Without a name
    // it is named after T, or after T with the next two-digit counter (01, 02, ...)
    // while an object of the name tried exists, so that native answers find it alone.
    template <class T>
    static T* CreateBridgeObject(const std::optional<std::string>& name, bool keepAcrossSceneLoads) {
        engine::GameObject* go =
            engine::GameObject::Create(name ? *name : UniqueName(VARNOK::Components::Utilities::TypeOf<T>().Name()));
        return Furnish<T>(go, keepAcrossSceneLoads);
    }
    // The form every bridge uses: named after T, kept across scene loads.
    template <class T>
    static T* CreateBridgeObject() {
        return Furnish<T>(engine::GameObject::Create(UniqueName(VARNOK::Components::Utilities::TypeOf<T>().Name())),
                          true);
    }

private:
    template <class T>
    static T* Furnish(engine::GameObject* go, bool keepAcrossSceneLoads) {
        go->SetHideFlags(engine::HideFlags::DontSave);
        if (keepAcrossSceneLoads) engine::DontDestroyOnLoad(go);
        return go->template AddComponent<T>();
    }
    static int32_t NextTicketLocked();
    static inline int32_t _nextTicket = 1;
    static inline bool _wrapped = false; // the count has passed the largest ticket
    static inline std::unordered_map<int32_t, Handler> _sharedHandlerStore;
    static inline std::mutex _lock; // guards both fields above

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
