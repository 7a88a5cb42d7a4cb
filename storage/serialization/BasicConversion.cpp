/*
 * Converts a dynamically typed Value into the memory of a bool, char, real, decimal, date or
 * integer target described by a TypeDescriptor. ChangeType builds one BasicSource, which unboxes
 * enumerations and reads the value as number, text, bool or char, then passes it to the ChangeTo
 * function for the target kind. Integer targets are all written through StoreInteger, which checks
 * the range first. Failures are exceptions: invalid cast for an unsuitable source, format for
 * unreadable text, overflow for a number out of range.
 */
#include "storage/serialization/BasicConversion.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"
#include "storage/serialization/SerializationExceptions.h"

namespace Tessal::Common::Serialization {

using storage::TypeDescriptor;
using storage::TypeKind;
using storage::Value;
using storage::ValueKind;
using Tessal::Common::Extensions::StringExtensions;
using namespace Tessal::Common::Utility;
namespace Utf8 = Tessal::Common::Utility::Utf8;

namespace {

// A null value has no held type, so the message names it "null". The pointer belongs to the
// descriptor's string and is meant for immediate use.
const char* KindName(const Value& value) {
    const TypeDescriptor* type = value.HeldType();
    return type ? type->fullName.c_str() : "null";
}

[[noreturn]] void ThrowOverflow(const TypeDescriptor& target) {
    throw OverflowException("Value was either too large or too small for " + target.fullName + ".");
}

// Stores an exact integer into an integer target, range-checked.
void StoreInteger(const TypeDescriptor& target, void* out, bool negative, uint64_t magnitude) {
    // Sign and magnitude travel apart because no single 64-bit type holds both the lowest int64_t
    // and the highest uint64_t. The check comes before the store, so 300 for a byte target throws
    // and leaves out untouched.
    if (!storage::FitsRange(target.kind, negative, magnitude)) ThrowOverflow(target);
    storage::StoreFittingInteger(target.kind, out, negative, magnitude);
}

// Relies on the order of TypeKind: the integer kinds must stay together from SByte to UInt64, or
// another kind would be sent to ChangeToInteger.
bool IsIntegerKind(TypeKind kind) {
    return kind >= TypeKind::SByte && kind <= TypeKind::UInt64;
}

// A double rounded to the nearest integer, halves to even, into an integer target.
void StoreRounded(const TypeDescriptor& target, void* out, double value) {
    if (std::isnan(value) || std::isinf(value)) ThrowOverflow(target);
    // 2.5 becomes 2 and 3.5 becomes 4.
    double rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    // The bound is 2 to the 64th. It must be tested before the cast below, since casting a double
    // that does not fit uint64_t is undefined.
    if (std::fabs(rounded) >= 18446744073709551616.0) ThrowOverflow(target);
    // Tested on the rounded value: -0.4 rounds to negative zero, which is not below 0, so it is
    // stored as a plain 0 even in an unsigned target.
    bool negative = rounded < 0;
    uint64_t magnitude = static_cast<uint64_t>(std::fabs(rounded));
    StoreInteger(target, out, negative, magnitude);
}

// An enumeration converts as its underlying number.
Value Unboxed(const Value& value) {
    if (value.Kind() != ValueKind::Boxed) return value;
    const auto& box = value.Get<storage::BoxedValue>();
    // Relies on a boxed value being an enumeration with enumInfo; from here on it is treated like
    // any Int64.
    int64_t number = box.type->enumInfo->get(box.object.get());
    return Value(number);
}

// The value as the basic conversions read it. Casts that fail name the value as given.
struct BasicSource {
    explicit BasicSource(const Value& from)
        : given(from), value(Unboxed(from)), text(value.AsString()), number(BasicConversion::NumberOf(value)),
          isBool(value.Kind() == ValueKind::Bool), isChar(value.Kind() == ValueKind::Char) {}
    // A copy's text pointer would still aim into the first object's value, so copying is ruled
    // out.
    BasicSource(const BasicSource&) = delete;
    BasicSource& operator=(const BasicSource&) = delete;

    // Only a reference, so the caller's value must outlive this object.
    const Value& given;
    // Must stay declared before text and number: members are initialized in declaration order, and
    // both are read from it.
    Value value;
    const std::string* text; // into value
    // Empty for bool and char as well as text, which is why those two have flags of their own.
    std::optional<BasicConversion::Number> number;
    bool isBool;
    bool isChar;
};

void ChangeToBool(const TypeDescriptor& type, const BasicSource& source, void* out) {
    bool& result = *static_cast<bool*>(out);
    // Numbers are not rounded first, so 0.1 is true. A decimal is judged by its coefficient, which
    // makes 0.00 false whatever its scale.
    const auto& number = source.number;
    if (source.isBool)
        result = source.value.Get<bool>();
    else if (number)
        result = number->isInteger ? number->magnitude != 0
                 : number->decimal ? number->decimal->Coefficient() != 0
                                   : number->real != 0;
    else if (source.text) {
        // Only the two words are accepted, in any case and with space around them: " true " works,
        // while the text "1" is a format error although the number 1 converts.
        const std::string_view t = StringExtensions::Trim(*source.text);
        if (storage::EqualsIgnoreCase(t, "True"))
            result = true;
        else if (storage::EqualsIgnoreCase(t, "False"))
            result = false;
        else
            throw FormatException("String '" + *source.text + "' was not recognized as a valid Boolean.");
    } else
        BasicConversion::ThrowInvalidCast(source.given, type);
}

void ChangeToChar(const TypeDescriptor& type, const BasicSource& source, void* out) {
    if (source.isChar)
        *static_cast<char16_t*>(out) = source.value.Get<char16_t>();
    else if (source.number && source.number->isInteger)
        StoreInteger(type, out, source.number->negative, source.number->magnitude);
    else if (source.text) {
        // Counts UTF-16 units, not visible characters: a character that needs a surrogate pair
        // gives two units and is refused, as is empty text. Nothing is trimmed.
        std::u16string units = Utf8::ToUtf16(*source.text);
        if (units.size() != 1) throw FormatException("String must be exactly one character long.");
        *static_cast<char16_t*>(out) = units[0];
    } else
        BasicConversion::ThrowInvalidCast(source.given, type);
}

void ChangeToReal(const TypeDescriptor& type, const BasicSource& source, void* out) {
    const auto& number = source.number;
    double result = 0;
    if (source.isBool)
        result = source.value.Get<bool>() ? 1 : 0;
    else if (number) {
        // The sign is applied after the conversion to double, because negating the unsigned
        // magnitude would wrap round. Large magnitudes may lose their lowest digits in a double.
        if (number->isInteger)
            result =
                number->negative ? -static_cast<double>(number->magnitude) : static_cast<double>(number->magnitude);
        else
            result = number->decimal ? number->decimal->ToDouble() : number->real;
    } else if (source.text) {
        auto parsed = InvariantText::ParseDouble(*source.text);
        if (!parsed) {
            // Separates a number too large for a double from text that is no number at all, so the
            // caller gets the fitting exception.
            if (InvariantText::IsDoubleOverflow(*source.text)) ThrowOverflow(type);
            throw FormatException();
        }
        result = *parsed;
    } else
        BasicConversion::ThrowInvalidCast(source.given, type);
    // The work is done in double for both kinds and narrowed last; out must match the kind, as a
    // Single target has room for a float only.
    if (type.kind == TypeKind::Single)
        *static_cast<float*>(out) = static_cast<float>(result);
    else
        *static_cast<double*>(out) = result;
}

void ChangeToDecimal(const TypeDescriptor& type, const BasicSource& source, void* out) {
    const auto& number = source.number;
    storage::Decimal& result = *static_cast<storage::Decimal*>(out);
    if (source.isBool)
        result = storage::Decimal::FromInt64(source.value.Get<bool>() ? 1 : 0);
    else if (number && number->isInteger) {
        // Subtracting 1 before the cast keeps the lowest value in range: 5 goes through 4 and -4
        // to -5, and 2 to the 63rd ends exactly at the lowest int64_t. A negative number has a
        // magnitude of at least 1, so the subtraction cannot wrap.
        result = number->negative ? storage::Decimal::FromInt64(-static_cast<int64_t>(number->magnitude - 1) - 1)
                                  : storage::Decimal::FromUInt64(number->magnitude);
    } else if (number && number->decimal) {
        result = *number->decimal;
    } else if (number) {
        auto d = storage::Decimal::FromDouble(number->real);
        if (!d) ThrowOverflow(type);
        result = *d;
    } else if (source.text) {
        auto d = storage::Decimal::Parse(*source.text);
        // Unlike ChangeToReal, this makes no separate overflow case for text: whatever Parse
        // refuses is a format error.
        if (!d) throw FormatException();
        result = *d;
    } else
        BasicConversion::ThrowInvalidCast(source.given, type);
}

void ChangeToDateTime(const TypeDescriptor& type, const BasicSource& source, void* out) {
    // Only text converts to a date. The result is parsed into a local first, so a failed parse
    // leaves out unchanged.
    if (!source.text) BasicConversion::ThrowInvalidCast(source.given, type);
    ::DateTime result;
    if (!::DateTime::TryParse(*source.text, result, DateTimeStyles::None))
        throw FormatException("String was not recognized as a valid DateTime.");
    *static_cast<::DateTime*>(out) = result;
}

// Halves to even, then range-checked.
void StoreDecimalInteger(const TypeDescriptor& type, const storage::Decimal& decimal, void* out) {
    // Negative decimals go through int64_t and the rest through uint64_t, which together cover
    // every 64-bit target.
    auto whole = decimal.IsNegative() ? decimal.ToInt64() : std::optional<int64_t>();
    if (decimal.IsNegative()) {
        if (!whole) ThrowOverflow(type);
        // The sign is taken from the whole number, not the decimal: -0.4 gives 0 and is stored as
        // non-negative.
        StoreInteger(type, out, *whole < 0,
                     *whole < 0 ? static_cast<uint64_t>(-(*whole + 1)) + 1 : static_cast<uint64_t>(*whole));
    } else {
        auto u = decimal.ToUInt64();
        if (!u) ThrowOverflow(type);
        StoreInteger(type, out, false, *u);
    }
}

// A number text that does not parse: an overflow when it is a well-formed
// integer too large for 64 bits, a format error otherwise.
[[noreturn]] void ThrowTextNumber(const TypeDescriptor& type, std::string_view text) {
    std::string_view t = StringExtensions::Trim(text);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    // Set after the sign is dropped, so a lone "-" is a format error. "99999999999999999999" is an
    // overflow, "12a" a format error.
    bool digits = !t.empty();
    for (char c : t)
        if (c < '0' || c > '9') digits = false;
    if (digits) ThrowOverflow(type);
    throw FormatException();
}

void StoreTextInteger(const TypeDescriptor& type, const std::string& text, void* out) {
    // UInt64 needs its own parser because its upper half does not fit int64_t. The other kinds
    // parse as int64_t and are narrowed by StoreInteger, so "300" for a byte parses and then
    // overflows.
    if (type.kind == TypeKind::UInt64) {
        auto v = InvariantText::ParseUInt64(text);
        if (!v) ThrowTextNumber(type, text);
        StoreInteger(type, out, false, *v);
    } else {
        auto v = InvariantText::ParseInt64(text);
        if (!v) ThrowTextNumber(type, text);
        StoreInteger(type, out, *v < 0, *v < 0 ? static_cast<uint64_t>(-(*v + 1)) + 1 : static_cast<uint64_t>(*v));
    }
}

// The order matters: bool and char carry no number and come first, and decimal is tested before
// the real fallback because both have isInteger false.
void ChangeToInteger(const TypeDescriptor& type, const BasicSource& source, void* out) {
    const auto& number = source.number;
    if (source.isBool)
        StoreInteger(type, out, false, source.value.Get<bool>() ? 1 : 0);
    else if (source.isChar)
        StoreInteger(type, out, false, source.value.Get<char16_t>());
    else if (number && number->isInteger)
        StoreInteger(type, out, number->negative, number->magnitude);
    else if (number && number->decimal)
        StoreDecimalInteger(type, *number->decimal, out);
    else if (number)
        StoreRounded(type, out, number->real);
    else if (source.text)
        StoreTextInteger(type, *source.text, out);
    else
        BasicConversion::ThrowInvalidCast(source.given, type);
}

} // namespace

std::optional<BasicConversion::Number> BasicConversion::NumberOf(const Value& value) {
    // The unsigned cases below set only the magnitude, so they depend on a new Number being a
    // non-negative integer.
    Number n;
    auto fromSigned = [&](int64_t v) {
        n.negative = v < 0;
        // Negating the lowest int64_t directly would overflow, so 1 is added before and after:
        // -128 becomes -127, then 127, then 128.
        n.magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    };
    switch (value.Kind()) {
    case ValueKind::SByte:
        fromSigned(value.Get<int8_t>());
        break;
    case ValueKind::Byte:
        n.magnitude = value.Get<uint8_t>();
        break;
    case ValueKind::Int16:
        fromSigned(value.Get<int16_t>());
        break;
    case ValueKind::UInt16:
        n.magnitude = value.Get<uint16_t>();
        break;
    case ValueKind::Int32:
        fromSigned(value.Get<int32_t>());
        break;
    case ValueKind::UInt32:
        n.magnitude = value.Get<uint32_t>();
        break;
    case ValueKind::Int64:
        fromSigned(value.Get<int64_t>());
        break;
    case ValueKind::UInt64:
        n.magnitude = value.Get<uint64_t>();
        break;
    case ValueKind::Single:
        n.isInteger = false;
        n.real = value.Get<float>();
        break;
    case ValueKind::Double:
        n.isInteger = false;
        n.real = value.Get<double>();
        break;
    case ValueKind::Decimal:
        n.isInteger = false;
        // The exact decimal is kept and real is not filled in, so readers must look at decimal
        // before real.
        n.decimal = value.Get<storage::Decimal>();
        break;
    default:
        return std::nullopt;
    }
    return n;
}

// Has to throw on every call: the ChangeTo functions use it as their last branch, and
// ChangeToDateTime would otherwise read through a null text pointer.
void BasicConversion::ThrowInvalidCast(const Value& value, const TypeDescriptor& target) {
    throw InvalidCastException("Invalid cast from '" + std::string(KindName(value)) + "' to '" + target.fullName +
                               "'.");
}

// out must point to an object of the C++ type that matches type.kind, since the ChangeTo functions
// cast it unchecked. False means the target kind has no conversion here and out was not written; a
// conversion that fails throws instead.
bool BasicConversion::ChangeType(const TypeDescriptor& type, const Value& value, void* out) {
    const BasicSource source(value);
    switch (type.kind) {
    case TypeKind::Bool:
        ChangeToBool(type, source, out);
        return true;
    case TypeKind::Char:
        ChangeToChar(type, source, out);
        return true;
    case TypeKind::Single:
    case TypeKind::Double:
        ChangeToReal(type, source, out);
        return true;
    case TypeKind::Decimal:
        ChangeToDecimal(type, source, out);
        return true;
    case TypeKind::DateTime:
        ChangeToDateTime(type, source, out);
        return true;
    default:
        break;
    }
    if (IsIntegerKind(type.kind)) {
        ChangeToInteger(type, source, out);
        return true;
    }
    // Records, GUIDs, collections, dates with offset: no standard conversion.
    return false;
}

} // namespace Tessal::Common::Serialization
