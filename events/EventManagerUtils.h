#pragma once
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <type_traits>
#include <unordered_map>

// Member name -> value of an enumeration, built on first use per enumeration and
// kept for the life of the process: the event value is parsed on every query.
// Names compare exactly (letter case included).
class EventManagerUtils {
public:
    template <typename E>
    static const std::unordered_map<std::string, E>& GetCachedEventValueDict() {
        static_assert(std::is_enum_v<E>);
        static const std::unordered_map<std::string, E> values = [] {
            std::unordered_map<std::string, E> map;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
                [&](auto d) { map.emplace(d.name, d.value); });
            return map;
        }();
        return values;
    }
};
