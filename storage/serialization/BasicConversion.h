#pragma once
#include <cstdint>
#include <optional>

#include "storage/Decimal.h"
#include "storage/TypeDescriptor.h"
#include "storage/Value.h"

// The standard conversions between the basic kinds of a value tree (numbers, bool,
// char, text, dates; an enumeration as its number) into a typed target: integers
// range-checked, reals rounded halves to even, text parsed in the invariant culture.
// Failures throw the conversion's exceptions. Stateless; used by the typed conversion.
namespace Tessal::Common::Serialization {

class BasicConversion {
public:
    // A number of the tree as an exact integer or a double.
    struct Number {
        bool isInteger = true;
        bool negative = false;
        uint64_t magnitude = 0; // integers
        double real = 0;        // floats
        std::optional<storage::Decimal> decimal;
    };

    static std::optional<Number> NumberOf(const storage::Value& value);
    [[noreturn]] static void ThrowInvalidCast(const storage::Value& value, const storage::TypeDescriptor& target);
    // Convert.ChangeType between the basic kinds; false for a target with no standard
    // conversion (records, GUIDs, collections, dates with offset).
    static bool ChangeType(const storage::TypeDescriptor& type, const storage::Value& value, void* out);
};

} // namespace Tessal::Common::Serialization
