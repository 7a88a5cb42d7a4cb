#pragma once
#include <boost/describe/enum_to_string.hpp>

#include <string>
#include <type_traits>

// The member name of a described enumeration value, or its number when no member
// has it (a combination of flags).
template <class E>
std::string EnumText(E value) {
    if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
