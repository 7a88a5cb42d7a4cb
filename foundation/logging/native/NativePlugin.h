#pragma once
#include <string_view>

// The bridge to a native facade's class (its kNativeClassName), made once and kept
// for the process.
namespace VARNOK::Components::Native {

struct NativeClass {
    std::string_view name;
};

template <class Facade>
const NativeClass& NativePlugin() {
    static const NativeClass plugin{Facade::kNativeClassName};
    return plugin;
}

} // namespace VARNOK::Components::Native
