#pragma once
#include "foundation/extensions/StringExtensions.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The testers' choosers list an enumeration's member names and read the chosen
// name back.
namespace DevTools {

template <class E>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

template <class E>
std::string MemberName(E value) {
    std::string name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (name.empty() && member.value == value) name = member.name;
    });
    return name;
}

// The member of that name: exactly, or in any letter case; none for another text.
template <class E>
std::optional<E> ParseMember(std::string_view name, bool ignoreCase) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (found) return;
        const bool same = ignoreCase ? Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(name, member.name)
                                     : name == member.name;
        if (same) found = member.value;
    });
    return found;
}

} // namespace DevTools
