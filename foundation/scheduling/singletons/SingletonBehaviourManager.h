#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// The process-wide registry of live scene singletons, in registration order, through
// which SingletonBehaviour<T> finds a second copy of a manager. Entries whose
// component or object has been destroyed are purged lazily. Main thread only.
namespace VARNOK::Components::Utilities {

template <class T>
class SingletonBehaviour;

class SingletonBehaviourManager {
public:
    using Entry = engine::Ref<SingletonBehaviour<void>>;

    // Made in memory on first use and kept for the process.
    static SingletonBehaviourManager& Instance();
    static bool IsInstantiated();
    // Makes sure the registry exists, then purges it.
    static void CheckInstance();

    // Throws when the singleton is not live.
    void RegisterSingleton(SingletonBehaviour<void>* singleton);
    // Removes the first entry that is the singleton (or equal to it); nothing when absent.
    void UnregisterSingleton(const SingletonBehaviour<void>* singleton);
    void UnregisterAndDestroySingleton(SingletonBehaviour<void>* singleton);
    // Marks it destroyed and destroys its whole object (at the end of the frame).
    static void DestroySingleton(SingletonBehaviour<void>* singletonToDestroy);

    SingletonBehaviour<void>* FindSingleton(const engine::GameObject* gameObject);
    bool HasSingleton(const engine::GameObject* gameObject) { return FindSingleton(gameObject) != nullptr; }
    // The most recently registered entry of exactly type T.
    template <class T>
    T* FindSingleton() {
        return static_cast<T*>(FindSingletonOfExactType(typeid(T)));
    }
    template <class T>
    bool HasSingleton() {
        return FindSingleton<T>() != nullptr;
    }
    int32_t GetSingletonCount() const { return static_cast<int32_t>(Singletons.size()); }
    // Entries that are a T, subclasses included.
    template <class T>
    int32_t GetSingletonCount() const {
        return CountMatching([](SingletonBehaviour<void>* s) { return dynamic_cast<T*>(s) != nullptr; });
    }
    // False when another entry has exactly the same runtime type.
    bool IsSingletonUniqueByType(const SingletonBehaviour<void>* singleton) const;

    void RemoveAnyNullOrMissing();
    void LogSingletons();
    std::string ToString() const { return "SingletonBehaviourManager"; }

    std::vector<Entry> Singletons;

private:
    SingletonBehaviourManager() = default;
    SingletonBehaviour<void>* FindSingletonOfExactType(const std::type_info& type);
    int32_t CountMatching(const std::function<bool(SingletonBehaviour<void>*)>& match) const;

    static std::unique_ptr<SingletonBehaviourManager> _instance;
};

} // namespace VARNOK::Components::Utilities
