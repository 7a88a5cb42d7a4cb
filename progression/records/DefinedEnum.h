#pragma once
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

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
