#pragma once
#include "foundation/scheduling/singletons/SingletonException.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <atomic>
#include <mutex>
#include <string>

// Base of plain (non-component) single instances, made on first use and kept for the
// process. T describes exactly one constructor, not public and without parameters,
// and lets the base call it:
//
//   class Settings : public Singleton<Settings> {
//       friend class Singleton<Settings>;
//       Settings() = default;
//   public:
//       static void DescribeType(TypeBuilder<Settings>& type) { type.Constructor(MemberAccess::Private); }
//   };
//
// Any thread may read Instance. The constructor and Initialize run once, under a
// per-class lock; other threads see the instance only after Initialize has
// returned (acquire/release), while Initialize itself may read Instance.
namespace VARNOK::Components::Singletons {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Throws SingletonException when T breaks the constructor rule; an exception of the
    // constructor or of Initialize goes on to the caller.
    static T& Instance();
    static T& GetInstance() { return Instance(); }

protected:
    Singleton() = default;
    // One-time set-up, run right after construction.
    virtual void Initialize() {}

private:
    static void CheckConstructors();

    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::recursive_mutex s_lockObject;
    static inline T* s_created = nullptr; // set under s_lockObject before Initialize runs
};

template <class T>
void Singleton<T>::CheckConstructors() {
    using namespace VARNOK::Components::Utilities;
    const TypeInfo& type = TypeOf<T>();
    const auto constructors = ReflectionWrapper::GetConstructors(type, BindingFlags::Instance | BindingFlags::Public |
                                                                           BindingFlags::NonPublic);
    const std::string rule =
        "!\nSingletons must have exactly one constructor, it must be private and without parameters.";
    if (constructors.size() != 1)
        throw SingletonException("Singleton " + type.Name() + " has an invalid number of constructors" + rule);
    // A description that calls a callable constructor private counts as public.
    if (constructors[0]->IsPublic() || std::is_default_constructible_v<T>)
        throw SingletonException("Singleton " + type.Name() + " has a public constructor" + rule);
    if (!constructors[0]->ParameterTypes().empty())
        throw SingletonException("Singleton " + type.Name() + " constructor has parameters" + rule);
}

template <class T>
T& Singleton<T>::Instance() {
    if (T* instance = s_instance.load(std::memory_order_acquire)) return *instance;
    CheckConstructors();
    std::lock_guard lock(s_lockObject);
    if (T* instance = s_instance.load(std::memory_order_relaxed)) return *instance;
    // Initialize reading Instance on this thread gets the new object.
    if (s_created) return *s_created;
    s_created = new T();
    struct Publish {
        ~Publish() { s_instance.store(s_created, std::memory_order_release); }
    } publish;
    static_cast<Singleton*>(s_created)->Initialize();
    return *s_created;
}

} // namespace VARNOK::Components::Singletons
