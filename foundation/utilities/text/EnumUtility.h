#pragma once
#include "foundation/logging/SDebug.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Conversions between the values of an enumeration, their positions and their
// numbers. The values of T are its described members in ascending order of their
// numbers read as unsigned, so negative numbers come last.
namespace VARNOK::Common::Utilities {

class EnumUtility {
public:
    template <class T>
    static const std::vector<T>& Values() {
        static const std::vector<T> values = [] {
            using U = std::make_unsigned_t<std::underlying_type_t<T>>;
            std::vector<T> list;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>(
                [&](auto member) { list.push_back(member.value); });
            std::stable_sort(list.begin(), list.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
            return list;
        }();
        return values;
    }

    // The value's position, or -1 after an error line when T declares no such value.
    template <class T>
    static int32_t ConvertEnumValueToIndex(T enumValue) {
        const auto& values = Values<T>();
        auto found = std::find(values.begin(), values.end(), enumValue);
        if (found != values.end()) return static_cast<int32_t>(found - values.begin());
        std::string message = "Did not find enumvalue: ";
        Tessal::Common::Extensions::AppendFormatted(message, enumValue);
        message += " in Enum";
        SDebug::LogError(message);
        return -1;
    }

    // Throws std::out_of_range for a position outside the values.
    template <class T>
    static T ConvertIndexToEnumValue(int32_t index) {
        const auto& values = Values<T>();
        if (index < 0 || static_cast<size_t>(index) >= values.size())
            throw std::out_of_range("Index was outside the bounds of the array.");
        return values[static_cast<size_t>(index)];
    }

    // Also for a number that no member declares.
    template <class T>
    static T ConvertIntToEnumValue(int32_t i) {
        return static_cast<T>(i);
    }

    template <class T>
    static T ConvertIntToFlagEnumValue(int32_t i) {
        return ConvertIndexToEnumValue<T>(i);
    }

    template <class T>
    static std::vector<int32_t> ConvertEnumToIntArray() {
        static_assert(sizeof(std::underlying_type_t<T>) == 4, "the enumeration must have 32-bit numbers");
        std::vector<int32_t> numbers;
        for (T value : Values<T>())
            numbers.push_back(static_cast<int32_t>(value));
        return numbers;
    }
};

} // namespace VARNOK::Common::Utilities
