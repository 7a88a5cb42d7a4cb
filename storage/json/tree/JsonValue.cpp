#include "storage/json/tree/JsonValue.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include <boost/core/demangle.hpp>

#include "foundation/extensions/StringExtensions.h"
#include "storage/TypeDescriptor.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"

#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"

namespace VARNOK::Components::Json {

JsonValue::JsonValue(JsonDictPtr value) noexcept {
    if (!value) return;
    new (&m_dict) JsonDictPtr(std::move(value));
    m_kind = JsonValueKind::Dict;
}

JsonValue::JsonValue(JsonListPtr value) noexcept {
    if (!value) return;
    new (&m_list) JsonListPtr(std::move(value));
    m_kind = JsonValueKind::List;
}

JsonValue JsonValue::Other(std::any value) {
    JsonValue result;
    if (!value.has_value()) return result;
    new (&result.m_other) std::any(std::move(value));
    result.m_kind = JsonValueKind::Other;
    return result;
}

// Copies what `other` holds when it comes as an lvalue, moves it when it comes as
// an rvalue.
template <class Source>
void JsonValue::AdoptResources(Source&& other) {
    switch (other.m_kind) {
    case JsonValueKind::String:
        new (&m_text) std::string(std::forward<Source>(other).m_text);
        break;
    case JsonValueKind::Dict:
        new (&m_dict) JsonDictPtr(std::forward<Source>(other).m_dict);
        break;
    case JsonValueKind::List:
        new (&m_list) JsonListPtr(std::forward<Source>(other).m_list);
        break;
    default:
        new (&m_other) std::any(std::forward<Source>(other).m_other);
        break;
    }
    m_kind = other.m_kind;
}

void JsonValue::CopyResources(const JsonValue& other) {
    AdoptResources(other);
}

void JsonValue::MoveResources(JsonValue& other) noexcept {
    AdoptResources(std::move(other));
}

void JsonValue::Release() noexcept {
    switch (m_kind) {
    case JsonValueKind::String:
        m_text.~basic_string();
        break;
    case JsonValueKind::Dict:
        m_dict.~shared_ptr();
        break;
    case JsonValueKind::List:
        m_list.~shared_ptr();
        break;
    default:
        m_other.~any();
        break;
    }
}

bool JsonValue::IsNumber() const {
    switch (Kind()) {
    case JsonValueKind::Int32:
    case JsonValueKind::Int64:
    case JsonValueKind::UInt64:
    case JsonValueKind::Double:
        return true;
    default:
        return false;
    }
}

JsonDictPtr JsonValue::AsDict() const {
    return m_kind == JsonValueKind::Dict ? m_dict : nullptr;
}

JsonListPtr JsonValue::AsList() const {
    return m_kind == JsonValueKind::List ? m_list : nullptr;
}

std::string JsonValue::TextForm() const {
    switch (Kind()) {
    case JsonValueKind::Null:
        return {};
    case JsonValueKind::Bool:
        return m_flag ? "True" : "False";
    case JsonValueKind::Int32:
        return std::to_string(m_int32);
    case JsonValueKind::Int64:
        return std::to_string(m_int64);
    case JsonValueKind::UInt64:
        return std::to_string(m_uint64);
    case JsonValueKind::Double:
        return Internal::FormatRoundTrip(m_real);
    case JsonValueKind::String:
        return m_text;
    case JsonValueKind::Dict:
        return "VARNOK.Components.Json.JsonDict";
    case JsonValueKind::List:
        return "VARNOK.Components.Json.JsonList";
    case JsonValueKind::Other:
        return boost::core::demangle(m_other.type().name());
    }
    return {};
}

namespace {

namespace Utf8 = Tessal::Common::Utility::Utf8;

[[noreturn]] void ThrowNotConvertible(const JsonValue& value, const char* target) {
    throw InvalidCastException("Invalid cast from '" + value.TextForm() + "' to '" + target + "'.");
}

[[noreturn]] void ThrowOverflow(const char* target) {
    throw OverflowException(std::string("Value was either too large or too small for ") + target + ".");
}

// Rounds to the nearest integer, ties to even, as the general conversion does.
double RoundToEven(double value) {
    return std::nearbyint(value);
}

template <class T>
T IntegerFrom(const JsonValue& value, const char* target) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    switch (value.Kind()) {
    case JsonValueKind::Null:
        return 0;
    case JsonValueKind::Bool:
        return *value.AsBool() ? 1 : 0;
    case JsonValueKind::Int32:
    case JsonValueKind::Int64: {
        int64_t v = value.AsInt32() ? *value.AsInt32() : *value.AsInt64();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) ThrowOverflow(target);
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi)) ThrowOverflow(target);
        }
        return static_cast<T>(v);
    }
    case JsonValueKind::UInt64: {
        uint64_t v = *value.AsUInt64();
        if (v > static_cast<uint64_t>(hi)) ThrowOverflow(target);
        return static_cast<T>(v);
    }
    case JsonValueKind::Double: {
        double v = RoundToEven(*value.AsDouble());
        // The bounds are exact in double for every target: the low one is a power of
        // two and the high one is approached through the next power of two.
        if (!(v >= static_cast<double>(lo) && v < static_cast<double>(hi) + 1.0)) ThrowOverflow(target);
        return static_cast<T>(v);
    }
    case JsonValueKind::String: {
        const std::string& text = *value.AsString();
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            try {
                v = Internal::ParseInt64(text);
            } catch (const OverflowException&) {
                ThrowOverflow(target);
            }
            if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) ThrowOverflow(target);
            return static_cast<T>(v);
        } else {
            uint64_t v = 0;
            try {
                v = Internal::ParseUInt64(text);
            } catch (const OverflowException&) {
                ThrowOverflow(target);
            }
            if (v > static_cast<uint64_t>(hi)) ThrowOverflow(target);
            return static_cast<T>(v);
        }
    }
    default:
        ThrowNotConvertible(value, target);
    }
}

double DoubleFrom(const JsonValue& value, const char* target) {
    switch (value.Kind()) {
    case JsonValueKind::Null:
        return 0;
    case JsonValueKind::Bool:
        return *value.AsBool() ? 1 : 0;
    case JsonValueKind::Int32:
        return *value.AsInt32();
    case JsonValueKind::Int64:
        return static_cast<double>(*value.AsInt64());
    case JsonValueKind::UInt64:
        return static_cast<double>(*value.AsUInt64());
    case JsonValueKind::Double:
        return *value.AsDouble();
    case JsonValueKind::String:
        return Internal::ParseDouble(*value.AsString());
    default:
        ThrowNotConvertible(value, target);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The integer texts of the invariant form, with the exceptions the general
// conversion raises; the overflow message names the target type.
template <class T, Tessal::Common::Serialization::InvariantText::IntegerForm (*read)(std::string_view, T&)>
T ParseInteger(std::string_view text, const char* overflow) {
    using Tessal::Common::Serialization::InvariantText::IntegerForm;
    T value = 0;
    switch (read(text, value)) {
    case IntegerForm::Valid:
        return value;
    case IntegerForm::Malformed:
        throw FormatException();
    case IntegerForm::OutOfRange:
        break;
    }
    throw OverflowException(overflow);
}

} // namespace

namespace {

// What a failed conversion names the target as.
template <class T>
constexpr const char* kTargetName = nullptr;
template <>
constexpr const char* kTargetName<int8_t> = "a signed byte";
template <>
constexpr const char* kTargetName<uint8_t> = "an unsigned byte";
template <>
constexpr const char* kTargetName<int16_t> = "an Int16";
template <>
constexpr const char* kTargetName<uint16_t> = "a UInt16";
template <>
constexpr const char* kTargetName<int32_t> = "an Int32";
template <>
constexpr const char* kTargetName<uint32_t> = "a UInt32";
template <>
constexpr const char* kTargetName<int64_t> = "an Int64";
template <>
constexpr const char* kTargetName<uint64_t> = "a UInt64";
template <>
constexpr const char* kTargetName<float> = "Single";
template <>
constexpr const char* kTargetName<double> = "Double";

} // namespace

template <class T>
T ConvertTo(const JsonValue& value) {
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(DoubleFrom(value, kTargetName<T>));
    else
        return IntegerFrom<T>(value, kTargetName<T>);
}

template int8_t ConvertTo<int8_t>(const JsonValue&);
template uint8_t ConvertTo<uint8_t>(const JsonValue&);
template int16_t ConvertTo<int16_t>(const JsonValue&);
template uint16_t ConvertTo<uint16_t>(const JsonValue&);
template int32_t ConvertTo<int32_t>(const JsonValue&);
template uint32_t ConvertTo<uint32_t>(const JsonValue&);
template int64_t ConvertTo<int64_t>(const JsonValue&);
template uint64_t ConvertTo<uint64_t>(const JsonValue&);
template float ConvertTo<float>(const JsonValue&);
template double ConvertTo<double>(const JsonValue&);

template <>
char16_t ConvertTo<char16_t>(const JsonValue& value) {
    switch (value.Kind()) {
    case JsonValueKind::Null:
        return 0;
    case JsonValueKind::Int32:
    case JsonValueKind::Int64:
    case JsonValueKind::UInt64:
        return static_cast<char16_t>(IntegerFrom<uint16_t>(value, "a character"));
    case JsonValueKind::String: {
        std::u16string units = Utf8::ToUtf16KeepingSurrogates(*value.AsString());
        if (units.size() != 1) throw FormatException("String must be exactly one character long.");
        return units[0];
    }
    default:
        ThrowNotConvertible(value, "Char");
    }
}

namespace Internal {

namespace {

using Wide = unsigned __int128;

constexpr uint64_t kPowers[] = {1ull,
                                10ull,
                                100ull,
                                1000ull,
                                10000ull,
                                100000ull,
                                1000000ull,
                                10000000ull,
                                100000000ull,
                                1000000000ull,
                                10000000000ull,
                                100000000000ull,
                                1000000000000ull,
                                10000000000000ull,
                                100000000000000ull,
                                1000000000000000ull,
                                10000000000000000ull,
                                100000000000000000ull,
                                1000000000000000000ull,
                                10000000000000000000ull};

// 10^q for q up to 22, the most that a 53-bit mantissa can be multiplied by in 128 bits.
constexpr size_t kMaxScale = 22;
struct WidePowers {
    Wide of[kMaxScale + 1];
    constexpr WidePowers() : of() {
        of[0] = 1;
        for (size_t q = 1; q <= kMaxScale; ++q)
            of[q] = of[q - 1] * 10;
    }
};
constexpr WidePowers kWidePowers;

static_assert(std::endian::native == std::endian::little, "digits are laid out as the bytes of words");

// Eight decimal digits of a value below 10^8 as the bytes of a word, the first in
// the lowest byte: split into halves of four digits, those into pairs and those
// into single digits, each split done on every lane of the word at once.
uint64_t EightDigits(uint32_t value) {
    const uint64_t halves = (value / 10000) | (uint64_t{value % 10000} << 32);
    const uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Full; // lane / 100
    const uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full; // lane / 10
    return (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030ull;
}

// The n digits of `value` (below 10^n, n at most 17), leading zeros included, at
// `to`, which has room for 17.
void WriteDigits(char* to, uint64_t value, int n) {
    char scratch[32] = {};
    const uint64_t words[] = {EightDigits(static_cast<uint32_t>(value / kPowers[16])),
                              EightDigits(static_cast<uint32_t>(value / kPowers[8] % kPowers[8])),
                              EightDigits(static_cast<uint32_t>(value % kPowers[8]))};
    std::memcpy(scratch, words, sizeof words);
    std::memcpy(to, scratch + 24 - n, 17);
}

// The round-trip digits of a positive double from 10^-6 up to 10^15, worked out
// exactly: there the value times 10^q is mantissa * 10^q / 2^shift with q at most
// 22, which fits in 128 bits. Its 15-digit rounding is taken when that reads back
// as the value, that is when it lies within half the gap to the neighbouring
// double on its side (ends included for an even mantissa, which wins the tie);
// else its 17-digit rounding. Both are correctly rounded, ties to even. Trailing
// zeros are dropped from `count`. False for other magnitudes (and some just above
// 10^-6, whose decimal exponent is first guessed one too low).
bool ExactRoundTripDigits(uint64_t bits, char* digits, int& count, int& exponent, int& precision) {
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const int binary = biased - 1023; // floor(log2(value))
    if (binary < -21 || binary > 49) return false;
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 52 - binary; // value = mantissa / 2^shift
    // floor(log10(value)) is floor(binary * log10(2)) or one more.
    int decimal = (binary * 78913) >> 18;
    if (decimal < -6) return false;
    Wide product17 = Wide{mantissa} * kWidePowers.of[16 - decimal];
    if ((product17 >> shift) >= kWidePowers.of[17]) {
        ++decimal;
        product17 = Wide{mantissa} * kWidePowers.of[16 - decimal];
    }
    if (decimal > 14) return false;
    const Wide unit = Wide{1} << shift, half = unit >> 1;
    // The scaled value rounded to an integer; `off` is how far that lies from it in
    // units of 2^-shift, `up` whether above it.
    auto roundOf = [&](Wide product, Wide& off, bool& up) {
        const Wide below = product >> shift, rest = product & (unit - 1);
        up = rest > half || (rest == half && (below & 1));
        off = up ? unit - rest : rest;
        return static_cast<uint64_t>(below + up);
    };
    Wide off = 0;
    bool up = false;
    uint64_t rounded = roundOf(Wide{mantissa} * kWidePowers.of[14 - decimal], off, up);
    // Half the gap below a power of two is half as wide as above it.
    const bool narrow = !up && off != 0 && mantissa == uint64_t{1} << 52;
    const Wide reach = narrow ? off * 4 : off * 2, bound = kWidePowers.of[14 - decimal];
    if (reach < bound || (reach == bound && (mantissa & 1) == 0)) {
        precision = 15;
    } else {
        precision = 17;
        rounded = roundOf(product17, off, up);
    }
    if (rounded == kPowers[precision]) {
        rounded = kPowers[precision - 1];
        ++decimal;
    }
    WriteDigits(digits, rounded, precision);
    count = precision;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    exponent = decimal;
    return true;
}

// The 17 significant digits of a normal double, correctly rounded (ties to even),
// when its scaled value is exact in 128 bits: value * 10^(16 - exponent) for a
// decimal exponent near the value's own. Trailing zeros are dropped from `count`;
// the exponent is corrected when the value lies in the decade below or rounds up
// into the next. False when 128 bits do not suffice.
bool SeventeenDigits(double value, int& exponent, char* digits, int& count) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return false;
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int binary = biased - 1075; // value = mantissa * 2^binary
    auto scaled = [&](int decimal, Wide& result) {
        const int q = 16 - decimal;
        // The mantissa (53 bits) times 10^22 (74 bits) is the most that fits.
        if (q < 0 || q > 22 || binary >= 0) return false;
        Wide power = kWidePowers.of[q];
        Wide product = Wide{mantissa} * power;
        const int shift = -binary;
        if (shift >= 128) return false;
        Wide quotient = product >> shift;
        Wide remainder = product - (quotient << shift);
        Wide half = Wide{1} << (shift - 1);
        if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
        result = quotient;
        return true;
    };
    const Wide low = kPowers[16], high = Wide{kPowers[16]} * 10;
    Wide digitsValue = 0;
    if (!scaled(exponent, digitsValue)) return false;
    if (digitsValue < low) {
        --exponent;
        if (!scaled(exponent, digitsValue)) return false;
    }
    if (digitsValue >= high) {
        if (digitsValue != high) return false;
        digitsValue = low;
        ++exponent;
    }
    if (digitsValue < low || digitsValue >= high) return false;
    WriteDigits(digits, static_cast<uint64_t>(digitsValue), 17);
    count = 17;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    return true;
}

// The general form of `count` significant digits (no trailing zeros) of decimal
// exponent `exponent` at `precision`: plain notation for exponents from -5 to
// precision - 1, else "1.5E+20"-style.
char* WriteGeneral(char* to, bool negative, const char* digits, int count, int exponent, int precision) {
    if (negative) *to++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *to++ = digits[0];
        if (count > 1) {
            *to++ = '.';
            std::memcpy(to, digits + 1, static_cast<size_t>(count - 1));
            to += count - 1;
        }
        *to++ = 'E';
        *to++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *to++ = '0';
        return std::to_chars(to, to + 4, magnitude).ptr;
    }
    if (exponent < 0) {
        *to++ = '0';
        *to++ = '.';
        for (int i = 1; i < -exponent; ++i)
            *to++ = '0';
        std::memcpy(to, digits, static_cast<size_t>(count));
        return to + count;
    }
    for (int i = 0; i <= exponent; ++i)
        *to++ = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
        *to++ = '.';
        std::memcpy(to, digits + exponent + 1, static_cast<size_t>(count - exponent - 1));
        to += count - exponent - 1;
    }
    return to;
}

} // namespace

char* WriteInteger(char* to, int64_t value) {
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *to++ = '-';
        magnitude = 0 - magnitude;
    }
    if (magnitude < 10) {
        *to = static_cast<char>('0' + magnitude);
        return to + 1;
    }
    // floor(log10) from the bit width, then one comparison.
    const int guess = (std::bit_width(magnitude) * 1233) >> 12;
    const int count = guess + (magnitude >= kPowers[guess]);
    // The leading digits as a word shifted down to them, then whole words of eight;
    // every store is a whole word within the room.
    auto store = [](char* at, uint64_t word) { std::memcpy(at, &word, 8); };
    auto leading = [&](uint64_t part, int digits) {
        store(to, EightDigits(static_cast<uint32_t>(part)) >> (8 * (8 - digits)));
    };
    if (count <= 8) {
        leading(magnitude, count);
    } else if (count <= 16) {
        leading(magnitude / kPowers[8], count - 8);
        store(to + count - 8, EightDigits(static_cast<uint32_t>(magnitude % kPowers[8])));
    } else {
        leading(magnitude / kPowers[16], count - 16);
        store(to + count - 16, EightDigits(static_cast<uint32_t>(magnitude / kPowers[8] % kPowers[8])));
        store(to + count - 8, EightDigits(static_cast<uint32_t>(magnitude % kPowers[8])));
    }
    return to + count;
}

char* WriteRoundTrip(char* to, double value) {
    char digits[24];
    int count = 0, exponent = 0, precision = 0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits >> 63;
    if (ExactRoundTripDigits(bits & ~(uint64_t{1} << 63), digits, count, exponent, precision))
        return WriteGeneral(to, negative, digits, count, exponent, precision);
    auto general = [&](int precision) {
        char* written = std::to_chars(to, to + kRoundTripRoom, value, std::chars_format::general, precision).ptr;
        for (char* c = to; c != written; ++c)
            if (*c == 'e') *c = 'E';
        return written;
    };
    // Subnormal numbers have too few bits for the shortcut below.
    if (!std::isfinite(value) || (value != 0 && std::fabs(value) < std::numeric_limits<double>::min())) {
        char* written = general(15);
        double back = 0;
        std::from_chars(to, written, back);
        return back == value ? written : general(17);
    }
    // The shortest digits that read back the same decide. Up to 15 of them are what
    // 15 significant digits give (any other 15-digit text of a normal number lies
    // several units in the last place away). Past 15 the value takes 17 significant
    // digits: when the shortest digits are 17 they are those, since the nearest
    // 17-digit text always reads back and the shortest form picks the nearest; 16
    // shortest digits say nothing about the 17th, which is worked out exactly.
    char shortest[32];
    const char* end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const char* p = shortest;
    if (negative) ++p;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.' && count < 20) digits[count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    precision = count > 15 ? 17 : 15;
    if (count == 16 && !SeventeenDigits(value, exponent, digits, count)) return general(17);
    return WriteGeneral(to, negative, digits, count, exponent, precision);
}

void AppendRoundTrip(std::string& out, double value) {
    char buffer[kRoundTripRoom];
    out.append(buffer, WriteRoundTrip(buffer, value));
}

std::string FormatRoundTrip(double value) {
    std::string text;
    AppendRoundTrip(text, value);
    return text;
}

int64_t ParseInt64(std::string_view text) {
    return ParseInteger<int64_t, Tessal::Common::Serialization::InvariantText::ReadInt64>(
        text, "Value was either too large or too small for an Int64.");
}

uint64_t ParseUInt64(std::string_view text) {
    return ParseInteger<uint64_t, Tessal::Common::Serialization::InvariantText::ReadUInt64>(
        text, "Value was either too large or too small for a UInt64.");
}

double ParseDouble(std::string_view text) {
    std::string_view t = Tessal::Common::Extensions::StringExtensions::Trim(text);
    // Most texts are already in the form the standard reader takes; only the rest
    // (a leading '+', range errors, malformed texts) needs the checks below.
    if (!t.empty() && t.front() != '+') {
        double fast = 0;
        auto result = std::from_chars(t.data(), t.data() + t.size(), fast);
        if (result.ec == std::errc() && result.ptr == t.data() + t.size() && std::isfinite(fast)) return fast;
    }
    // Checked by hand so that only the invariant form is read: sign, digits with at
    // most one point (a lone point is no number), then an optional exponent.
    std::string normalized;
    normalized.reserve(t.size() + 2);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        if (t[i] == '-') normalized.push_back('-');
        ++i;
    }
    size_t mantissaDigits = 0;
    int64_t integerDigits = 0;
    int64_t firstNonZero = -1; // index of the first non-zero mantissa digit
    bool seenPoint = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (IsDigit(c)) {
            if (c != '0' && firstNonZero < 0) firstNonZero = static_cast<int64_t>(mantissaDigits);
            ++mantissaDigits;
            if (!seenPoint) ++integerDigits;
            normalized.push_back(c);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            if (integerDigits == 0) normalized.push_back('0');
            normalized.push_back('.');
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) throw FormatException();
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativeExponent = t[i++] == '-';
        size_t exponentDigits = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i, ++exponentDigits)
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
        if (exponentDigits == 0) throw FormatException();
        if (negativeExponent) exponent = -exponent;
        normalized.push_back('e');
        normalized += std::to_string(exponent);
    }
    if (i != t.size()) throw FormatException();
    double value = 0;
    auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large is an overflow. The value's decimal
        // magnitude is where its first non-zero digit stands.
        if (firstNonZero < 0 || integerDigits - firstNonZero + exponent <= 0)
            return normalized.front() == '-' ? -0.0 : 0.0;
        throw OverflowException("Value was either too large or too small for a Double.");
    }
    if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size()) throw FormatException();
    if (std::isinf(value)) throw OverflowException("Value was either too large or too small for a Double.");
    return value;
}

} // namespace Internal

} // namespace VARNOK::Components::Json

namespace storage {

namespace {

template <class T>
const TypeDescriptor& TreeType(const char* name) {
    static const TypeDescriptor& descriptor = [name]() -> const TypeDescriptor& {
        TypeDescriptor& d = *new TypeDescriptor; // never destroyed, like every descriptor
        d.kind = TypeKind::Dynamic;
        d.fullName = name;
        detail::FillLifetime<T>(d);
        return d;
    }();
    return descriptor;
}

} // namespace

const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonValue>::Get() {
    return TreeType<VARNOK::Components::Json::JsonValue>("VARNOK.Components.Json.JsonValue");
}
const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonDictPtr>::Get() {
    return TreeType<VARNOK::Components::Json::JsonDictPtr>("VARNOK.Components.Json.JsonDict");
}
const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonListPtr>::Get() {
    return TreeType<VARNOK::Components::Json::JsonListPtr>("VARNOK.Components.Json.JsonList");
}
const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonDict>::Get() {
    return TreeType<VARNOK::Components::Json::JsonDict>("VARNOK.Components.Json.JsonDict");
}
const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonList>::Get() {
    return TreeType<VARNOK::Components::Json::JsonList>("VARNOK.Components.Json.JsonList");
}

} // namespace storage
