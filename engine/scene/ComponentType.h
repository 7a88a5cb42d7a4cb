#pragma once
// What a component is, without asking the language's run-time type names: every
// component knows the id of its own class (given when it is added, copied with it),
// and what a class of component is or is not is learnt once per pair of classes,
// then read from a table. Main thread only, as the scene is.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// The class's name as the compiler spells it in a signature of the template: a text
// made once per class, for the developer tools that tell classes apart by name.
template <class T>
constexpr std::string_view SignatureOf() {
    return __PRETTY_FUNCTION__;
}

// Ids count up from 1 in the order classes are first asked about; 0 is no id. Each id
// keeps its class's size, so a check can read a component's own bytes, and the
// signature its name is read from.
uint32_t NextComponentTypeId(size_t size, std::string_view signature);
// The size of the class of that id; 0 for no id.
size_t ComponentTypeSize(uint32_t id);
// The qualified name of the class of that id ("Menus::UIModelController"); empty for no id.
std::string_view ComponentTypeName(uint32_t id);

template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId(sizeof(T), SignatureOf<T>());
    return id;
}

// For each component class (by its id), what it is as each asked-for class (by that
// class's id): 0 not learnt yet, 1 it is one, 2 it is not. One row of
// g_componentTypeRoom cells per class, made room for as ids are given.
constexpr int8_t kTypeUnknown = 0, kTypeIs = 1, kTypeIsNot = 2;
inline std::vector<int8_t> g_componentTypeVerdicts;
inline uint32_t g_componentTypeRoom = 0;

inline int8_t KnownVerdict(uint32_t type, uint32_t asked) {
    if (type >= g_componentTypeRoom || asked >= g_componentTypeRoom) return kTypeUnknown;
    return g_componentTypeVerdicts[size_t(type) * g_componentTypeRoom + asked];
}
void LearnVerdict(uint32_t type, uint32_t asked, bool is);

} // namespace detail
} // namespace engine
