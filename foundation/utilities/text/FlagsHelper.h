#pragma once
#include "foundation/utilities/text/EnumUtility.h"

#include <cstdint>
#include <type_traits>

// Bit tests and updates on flag enumerations with 32-bit numbers.
namespace VARNOK::Common::Utilities::Flags {

class FlagsHelper {
public:
    // True when the two share at least one bit; a flag of 0 is never set.
    template <class T>
    static bool IsSet(T flags, T flag) {
        return (Bits(flags) & Bits(flag)) != 0;
    }
    template <class T>
    static void Set(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) | Bits(flag));
    }
    template <class T>
    static void Unset(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) & ~Bits(flag));
    }
    // ORs every declared value of T into flags.
    template <class T>
    static void SetEverything(T& flags) {
        for (T value : EnumUtility::Values<T>())
            Set(flags, value);
    }
    template <class T>
    static void SetNothing(T& flags) {
        flags = static_cast<T>(0);
    }

private:
    template <class T>
    static uint32_t Bits(T value) {
        static_assert(std::is_enum_v<T> && sizeof(T) == 4, "flag enumerations have 32-bit numbers");
        return static_cast<uint32_t>(value);
    }
};

} // namespace VARNOK::Common::Utilities::Flags
