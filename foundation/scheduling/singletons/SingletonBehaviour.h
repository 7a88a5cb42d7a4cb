#pragma once
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscription.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/PrefabPathAttribute.h"
#include "foundation/scheduling/singletons/SingletonBehaviourManager.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Scene-bound managers. SingletonBehaviour<T>::Instance() returns the live instance,
// else the latest registered one of exactly type T, else one found in the loaded
// scenes (one saved with a scene preferred), else one made from the template path that
// T states with PrefabPathAttribute, else one built on a new scene object. The instance
// is initialised once: Awake runs BaseInitialization, which registers it, keeps it
// across scene loads, resolves a second copy (the newer replaces the older, except
// that a copy made at run time never replaces one saved in a scene) and then calls
// SubclassInitialize, every manager's one-time hook. A manager that overrides Awake
// or OnDestroy calls the base's. SingletonBehaviour<> is the non-generic base.
// Main thread only.
namespace VARNOK::Components::Utilities {

template <class T = void>
class SingletonBehaviour;

template <>
class SingletonBehaviour<void> : public engine::Behaviour {
public:
    static constexpr std::string_view LogCategoryName = "Utilities";
    // Hidden in the hierarchy, not saved in the editor or a build, not editable, not
    // unloaded with unused assets: the flags of an object made at run time.
    static constexpr uint32_t kRuntimeFlags = 61;

    bool IsDestroyed() const { return m_life.isDestroyed; }
    // The engine instance id of the component's transform.
    int32_t ID() const;
    // Whether the object is one stored with a scene rather than made at run time.
    virtual bool IsSavedInHierarchy() const;
    virtual void SetIsSavedInHierarchy(bool value);
    static bool IsShuttingDown() { return false; }
    // The engine's liveness test: a component counts as absent once it, its object or
    // an object above it is being destroyed.
    static bool IsLive(const engine::Component* component);

    // The verbosity configured for "Utilities"; 0 when unset.
    static int32_t LogLevel();
    template <class... A>
    static void LogFormat(int32_t level, std::string_view format, const A&... args) {
        if (LogLevel() >= level) SDebug::LogFormat(format, args...);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        SDebug::LogWarningFormat(format, args...);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        SDebug::LogErrorFormat(format, args...);
    }

    // Instantiates the template at the resource path (a trailing ".prefab" is cut
    // with a warning); none, with an error, when there is no such template.
    static engine::GameObject* InstantiateGameObjectFromPath(std::string_view path);

    virtual engine::Object* GetInstance() const = 0;
    // The one-time initialisation hook of every manager.
    virtual void SubclassInitialize() {}
    virtual std::string ToString() const = 0;
    virtual bool Equals(const SingletonBehaviour<void>* other) const = 0;
    size_t GetHashCode() const { return std::hash<int32_t>{}(ID()); }

    void OnDestroy() override;

protected:
    SingletonBehaviour() = default;
    SingletonBehaviour(const SingletonBehaviour&) = default;

    // The simple name of the runtime type.
    std::string RuntimeTypeName() const;

private:
    friend class SingletonBehaviourManager;
    // A copy is a new manager: it has not been destroyed.
    struct Life {
        bool isDestroyed = false;
    };
    engine::FreshInCopies<Life> m_life;
};

template <class T>
class SingletonBehaviour : public SingletonBehaviour<void> {
public:
    // The one T, found, made or loaded and initialised; none after a logged failure.
    static T* Instance();
    // Throws when a different live instance is already set.
    static void SetInstance(T* value);
    // True when an instance exists or can be found; a found one becomes Instance.
    static bool IsInstantiated();
    static T* Instantiate() { return Instance(); }
    engine::Object* GetInstance() const override { return Instance(); }

    // The T of the template's copy, or the first T among its descendants.
    static T* InstantiateFromPath(std::string_view path);
    // A new scene object named after the type with a new T. A manager may declare its
    // own Construct with this signature; this one builds only T itself.
    static T* Construct(const TypeInfo& type);
    static bool HasPrefabPathAttribute() { return GetPrefabPathAttribute() != nullptr; }
    static const PrefabPathAttribute* GetPrefabPathAttribute() {
        return ReflectionWrapper::GetCustomAttribute<PrefabPathAttribute>(TypeOf<T>());
    }
    static bool HasExecuteInEditModeAttribute() { return GetExecuteInEditModeAttribute() != nullptr; }
    static const ExecuteInEditModeAttribute* GetExecuteInEditModeAttribute() {
        return ReflectionWrapper::GetCustomAttribute<ExecuteInEditModeAttribute>(TypeOf<T>());
    }

    bool IsInitialized() const { return _setup.initialized; }
    // Does nothing when initialised or initialising.
    void BaseInitialization();
    void Initialization();
    void DestroyNewMeOrOldInstance(SingletonBehaviour<void>* newSingleton, SingletonBehaviour<void>* oldSingleton);

    std::string ToString() const override;
    bool Equals(const SingletonBehaviour<void>* other) const override;

    void Awake() override { BaseInitialization(); }

protected:
    SingletonBehaviour() { s_existing.fetch_add(1, std::memory_order_relaxed); }
    // A copy is one more T to count; its setup starts fresh.
    SingletonBehaviour(const SingletonBehaviour& other) : SingletonBehaviour<void>(other) {
        s_existing.fetch_add(1, std::memory_order_relaxed);
    }
    ~SingletonBehaviour() override { s_existing.fetch_sub(1, std::memory_order_relaxed); }

private:
    // Every T, templates included, is built through this base, so with none in
    // existence the scene holds none either: the search, which looks at every
    // object, can be skipped (callers ask this per track segment).
    static bool NoneExists() {
        if constexpr (std::is_base_of_v<SingletonBehaviour<T>, T>)
            return s_existing.load(std::memory_order_relaxed) == 0;
        else
            return false;
    }
    static inline std::atomic<int32_t> s_existing{0};
    static const std::string& FullName() { return TypeOf<T>().FullName(); }
    static std::string InstanceText() {
        T* current = _instance.get();
        return current ? current->ToString() : std::string();
    }

    // A copy is a new manager: it has not been initialised.
    struct Setup {
        bool initialized = false;
        bool initializing = false;
    };
    engine::FreshInCopies<Setup> _setup;
    static inline const PrefabPathAttribute* _attribute = nullptr; // set once Instance has read it
    static inline engine::Ref<T> _instance;
};

template <class T>
T* SingletonBehaviour<T>::Instance() {
    if (IsInstantiated()) {
        LogFormat(2, "Singleton<{0}>.Instance - Retrieved", FullName());
    } else {
        if (const PrefabPathAttribute* attribute = GetPrefabPathAttribute()) {
            _attribute = attribute;
            const std::string& path = attribute->Path();
            // The template's T runs its initialisation while it is copied, which finds
            // it in the scene and makes it the instance.
            if (!InstantiateGameObjectFromPath(path)) {
                LogErrorFormat("Singleton<{0}>.Instance - Prefab not found: '{0}' looking for '{1}'", FullName(), path);
                return nullptr;
            }
            if (!IsLive(_instance.get())) {
                LogErrorFormat("Singleton<{0}>.Instance - Instantiated prefab '{1}' but didn't get any '{0}'",
                               FullName(), path);
                return nullptr;
            }
            LogFormat(1, "Singleton<{0}>.Instance - Instantiating from prefab '{1}'", FullName(), path);
        } else {
            SetInstance(T::Construct(TypeOf<T>()));
            if (!IsLive(_instance.get())) {
                LogErrorFormat("Singleton<{0}>.Instance - invoked Construct but didn't return a {0}", FullName());
                return nullptr;
            }
            LogFormat(1, "Singleton<{0}>.Instance - invoked Construct to get an instance", FullName());
        }
        _instance->SetIsSavedInHierarchy(false);
    }
    T* instance = _instance.get();
    instance->BaseInitialization();
    return instance;
}

template <class T>
void SingletonBehaviour<T>::SetInstance(T* value) {
    if (LogLevel() >= 1) LogFormat(1, "Instance setting to {0} ", value ? value->ToString() : std::string());
    if (!value) {
        _instance.reset();
        return;
    }
    T* current = _instance.get();
    if (current == value) {
        LogFormat(2, "Singleton<{0}>.Instance - Identical assignment from code", FullName());
        return;
    }
    if (IsLive(current))
        throw std::runtime_error("Attempting to set the " + TypeOf<T>().Name() + ".Instance it has already been set.");
    LogFormat(1, "Singleton<{0}>.Instance - Assigned from code", FullName());
    _instance = engine::Ref<T>(value);
    SingletonBehaviourManager::Instance().RegisterSingleton(value);
}

template <class T>
bool SingletonBehaviour<T>::IsInstantiated() {
    if (IsLive(_instance.get())) return true;
    if (T* registered = SingletonBehaviourManager::Instance().FindSingleton<T>()) {
        SetInstance(registered);
        return true;
    }
    if (NoneExists()) return false;
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    std::erase_if(found, [](T* candidate) { return !IsLive(candidate); });
    if (found.empty()) return false;
    // The first result is the fallback; only the later ones are tested.
    T* chosen = found.front();
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i]->IsSavedInHierarchy()) {
            chosen = found[i];
            break;
        }
    }
    SetInstance(chosen);
    return true;
}

template <class T>
T* SingletonBehaviour<T>::InstantiateFromPath(std::string_view path) {
    engine::GameObject* copy = InstantiateGameObjectFromPath(path);
    if (!copy) return nullptr;
    if (T* own = copy->GetComponent<T>()) return own;
    return copy->GetComponentInChildren<T>(true);
}

template <class T>
T* SingletonBehaviour<T>::Construct(const TypeInfo& type) {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return nullptr;
    } else {
        if (&type != &TypeOf<T>()) return nullptr;
        engine::GameObject* go = engine::GameObject::Create(type.Name());
        return go->AddComponent<T>();
    }
}

template <class T>
void SingletonBehaviour<T>::BaseInitialization() {
    if (_setup.initializing || _setup.initialized) return;
    _setup.initializing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_setup.initializing};
    Initialization();
    SubclassInitialize();
}

template <class T>
void SingletonBehaviour<T>::Initialization() {
    if (LogLevel() >= 3) LogFormat(3, "Start of... Singleton<{0}>.Initialization()", ToString());
    if (IsInitialized()) {
        LogWarningFormat("Initialization() called 2+ times on the same gameObject. How is that possible?");
    } else {
        _setup.initialized = true;
        if (LogLevel() >= 2) LogFormat(2, "Singleton<{0}>.Initialization - IsInitialized={1}", ToString(), true);
        if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(gameObject());
        auto& registry = SingletonBehaviourManager::Instance();
        if (LogLevel() >= 2)
            LogFormat(2, "CheckInstance() Before. _instance:{0} countOfAll:{1} ", InstanceText(),
                      registry.GetSingletonCount());
        T* instance = Instance();
        // None only after a logged failure; there is nothing to compare with then.
        if (instance && instance != this) DestroyNewMeOrOldInstance(this, instance);
        if (LogLevel() >= 2)
            LogFormat(2, "CheckInstance() After. _instance:{0} countOfAll:{1} ", InstanceText(),
                      registry.GetSingletonCount());
    }
    if (LogLevel() >= 3) LogFormat(3, "End of... Singleton<{0}>.Initialization()", ToString());
}

template <class T>
void SingletonBehaviour<T>::DestroyNewMeOrOldInstance(SingletonBehaviour<void>* newSingleton,
                                                      SingletonBehaviour<void>* oldSingleton) {
    const bool newSaved = newSingleton->IsSavedInHierarchy();
    const bool oldSaved = oldSingleton->IsSavedInHierarchy();
    if (LogLevel() >= 1)
        LogFormat(1, "DestroyNewMeOrOldInstance() comparing... New:{0} and Old:{1}", newSingleton->ToString(),
                  oldSingleton->ToString());
    auto& registry = SingletonBehaviourManager::Instance();
    if (oldSaved && !newSaved) {
        registry.UnregisterAndDestroySingleton(newSingleton);
        return;
    }
    if (oldSaved && LogLevel() >= 1)
        LogFormat(1,
                  "DestroyNewMeOrOldInstance() Both have IsSavedInHierarchy={0} but we choose to destroy the old={1}",
                  true, oldSingleton->ToString());
    registry.UnregisterAndDestroySingleton(oldSingleton);
    SetInstance(nullptr);
    SetInstance(dynamic_cast<T*>(newSingleton));
}

template <class T>
std::string SingletonBehaviour<T>::ToString() const {
    using Tessal::Common::Extensions::StringExtensions;
    if (!IsLive(this) || IsDestroyed())
        return StringExtensions::Format("[{0} (IsDestroyed={1})]", RuntimeTypeName(), IsDestroyed());
    if (_attribute)
        return StringExtensions::Format("[{0} (ID={1}, IsSavedInHierarchy={2}, Path={3})]", RuntimeTypeName(), ID(),
                                        IsSavedInHierarchy(), _attribute->Path());
    return StringExtensions::Format("[{0} (ID={1}, IsSavedInHierarchy={2})]", RuntimeTypeName(), ID(),
                                    IsSavedInHierarchy());
}

template <class T>
bool SingletonBehaviour<T>::Equals(const SingletonBehaviour<void>* other) const {
    return IsLive(other) && dynamic_cast<const T*>(other) != nullptr && other->ID() == ID();
}

} // namespace VARNOK::Components::Utilities

// The older, search-only base: the instance is the one T in the loaded scenes.
namespace Tessal::Common::Utility::Singleton {

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // The stored instance; searched for first when there is none (an error when none is found).
    static T* instance() {
        if (!Live(_instance.get())) UpdateInstance(false);
        return _instance.get();
    }
    static T* instanceOptional() {
        if (!Live(_instance.get())) UpdateInstance(true);
        return _instance.get();
    }
    // Exactly one T on the active objects of the loaded scenes becomes the instance.
    static void UpdateInstance(bool optional) {
        std::vector<T*> found = engine::FindObjectsOfType<T>();
        std::erase_if(found, [](T* candidate) { return !Live(candidate); });
        const std::string& name = VARNOK::Components::Utilities::TypeOf<T>().Name();
        if (found.size() == 1) {
            _instance = engine::Ref<T>(found.front());
        } else if (found.empty()) {
            if (!optional) SDebug::LogError("Requested singleton of type " + name + " not found.");
        } else {
            SDebug::LogError("Requested singleton of type " + name + " has " + std::to_string(found.size()) +
                             "instances.");
        }
    }

    void OnDestroy() override {
        if (_instance.get() == this) _instance.reset();
    }

protected:
    SingletonBehaviour() = default;
    SingletonBehaviour(const SingletonBehaviour&) = default;

private:
    static bool Live(const engine::Component* c) {
        return VARNOK::Components::Utilities::SingletonBehaviour<>::IsLive(c);
    }
    static inline engine::Ref<T> _instance;
};

} // namespace Tessal::Common::Utility::Singleton
