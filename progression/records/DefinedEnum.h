#pragma once
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <type_traits>

// Whether a value of a described enumeration is one of its members. Numbers read
// from saves or outside data pass through this before they are used as ids, so
// that an undefined id never reaches a catalogue lookup.
template <class E>
bool IsDefinedEnumValue(E value) {
    static_assert(std::is_enum_v<E>);
    bool defined = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { defined = defined || member.value == value; });
    return defined;
}

// A described enumeration's member name, or its number for a value that names no
// member, so that a key or a log line still tells which value it was.
template <class E>
std::string EnumMemberText(E value) {
    if (const char* name = boost::describe::enum_to_string(value, static_cast<const char*>(nullptr))) return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
