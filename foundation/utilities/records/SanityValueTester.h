#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// A quick plausibility test for tuning values: texts must not be empty, floats and
// 32-bit integers must be above 0. Values of any other kind, and missing ones, pass.
namespace Utilities {

class SanityValueTester {
public:
    template <class T>
    static bool SanityCheck(const T& value) {
        bool isValid = true;
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
            if (value) StringCheck(value, isValid);
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            StringCheck(value, isValid);
        } else if constexpr (std::is_same_v<U, float>) {
            FloatCheck(value, isValid);
        } else if constexpr (std::is_same_v<U, int32_t>) {
            IntCheck(value, isValid);
        } else if constexpr (IsOptional<U>::value) {
            if (value) return SanityCheck(*value);
        }
        return isValid;
    }

    static void StringCheck(std::string_view value, bool& isValid) { isValid = !value.empty(); }
    // NaN is not above 0; positive infinity is.
    static void FloatCheck(float value, bool& isValid) { isValid = value > 0.0f; }
    static void IntCheck(int32_t value, bool& isValid) { isValid = value > 0; }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
};

} // namespace Utilities
