#pragma once
#include <atomic>
#include <type_traits>
#include <utility>

// The install slot of an interface through which a lower library calls one above
// it, or one not built yet. Each slot header names the library that installs the
// slot and what its callers do while nothing is installed.
//
//  - One object per interface at a time, not owned: whoever installs it removes it
//    before it goes.
//  - Install replaces whatever was installed: the later install wins.
//  - Remove(x) clears the slot only while x is the installed object, so a late
//    remover never clears a newer install.
//  - instance() is none until something is installed and after its Remove.
//  - The pointer is atomic (release on Install and Remove, acquire on instance()):
//    a worker thread may read the slot while the main thread installs; what the
//    object does when called from there is the object's own business.
//  - A slot class's forwarders are one line each: Call<&IX::Method>(args...) reads
//    the slot once and calls the installed object, or gives the value-initialised
//    result (false, zero, none, empty, or nothing) while nothing is installed;
//    CallOr<&IX::Method>(fallback, args...) gives `fallback` instead.
template <class Interface>
class HookSlot {
public:
    static Interface* instance() { return s_installed.load(std::memory_order_acquire); }
    static void Install(Interface* implementation) { s_installed.store(implementation, std::memory_order_release); }
    static void Remove(Interface* implementation) {
        s_installed.compare_exchange_strong(implementation, nullptr, std::memory_order_acq_rel,
                                            std::memory_order_acquire);
    }

private:
    template <auto method, class... Args>
    using CallResult = std::invoke_result_t<decltype(method), Interface*, Args...>;

protected:
    template <auto method, class... Args>
    static CallResult<method, Args...> Call(Args&&... args) {
        if (Interface* installed = instance()) return (installed->*method)(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<CallResult<method, Args...>>) return CallResult<method, Args...>{};
    }
    template <auto method, class Fallback, class... Args>
    static CallResult<method, Args...> CallOr(Fallback&& fallback, Args&&... args) {
        if (Interface* installed = instance()) return (installed->*method)(std::forward<Args>(args)...);
        return std::forward<Fallback>(fallback);
    }

private:
    static inline std::atomic<Interface*> s_installed{nullptr};
};
