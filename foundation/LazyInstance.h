#pragma once
#include <memory>

// The one process-wide instance of a class, made on first use and dropped between
// test cases. Only the class's own source uses it, so each T has one slot.
//
//  - Get(make) makes the instance with `make` (returning a new T, written inside T so
//    a private constructor is reachable) the first time it is asked; Get(make, setUp)
//    then runs setUp on it with the slot already set, so what the set-up calls may
//    ask for the instance again.
//  - Existing() is the instance, or none before the first Get and after Reset.
//  - Reset() empties the slot, then destroys the instance; the next Get makes anew.
//  - The slot is a function-local static, made by the first of these calls, so the
//    instance left at exit goes in the reverse order of the slots' first use.
template <class T>
class LazyInstance {
public:
    template <class Make>
    static T& Get(Make make) {
        return Get(make, [](T&) {});
    }
    template <class Make, class SetUp>
    static T& Get(Make make, SetUp setUp) {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot.reset(make());
            setUp(*slot);
        }
        return *slot;
    }
    static T* Existing() { return Slot().get(); }
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
