/*
 * Converts numbers to text and back through to_chars and from_chars, so the process locale plays
 * no part. The three formatters share one helper and differ only in precision. Both integer
 * readers share one scan that yields a sign and a magnitude, and each then applies its own range.
 * Float text is first rewritten into a form from_chars accepts; because from_chars reports
 * overflow and underflow with the same error, the decimal exponent of the rewritten text tells
 * them apart. No state is kept between calls.
 */
#include "storage/serialization/InvariantText.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/Base64.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tessal::Common::Serialization::InvariantText {

namespace {

std::string FormatGeneral(double value, int precision) {
    // to_chars would spell these nan and inf, so the words that ParseDouble accepts are returned
    // before it is reached.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which compares equal to 0 and would otherwise print as -0.
    if (value == 0) return "0";
    char buffer[64];
    // The general form picks fixed or scientific exactly as the managed general format
    // does (scientific when the exponent is below -4 or at least the precision) and
    // drops trailing zeros; to_chars ignores the process locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string text(buffer, result.ptr);
    // to_chars marks the exponent with a small e, as in 1e+20; no other letter can occur here,
    // since NaN and the infinities have already returned.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

using Tessal::Common::Extensions::StringExtensions;

// An optional sign and decimal digits, blanks around them allowed. The first fault
// from the left decides: digits past 64 bits are out of range even when a bad
// character follows them.
IntegerForm ReadSignAndDigits(std::string_view text, bool& negative, uint64_t& magnitude) {
    text = StringExtensions::Trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // Written only when a sign is present, so callers must start it at false.
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text and a lone sign both end here. Blanks between sign and digits are not trimmed, so
    // "- 5" fails in the loop instead.
    if (text.empty()) return IntegerForm::Malformed;
    magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return IntegerForm::Malformed;
        auto digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, because the product could wrap unnoticed. With magnitude
        // 1844674407370955161, digit 5 gives a limit equal to it and passes (the largest 64-bit
        // value), while digit 6 gives a limit one lower and is out of range.
        if (magnitude > (UINT64_MAX - digit) / 10) return IntegerForm::OutOfRange;
        magnitude = magnitude * 10 + digit;
    }
    return IntegerForm::Valid;
}

} // namespace

std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}
// 0.1 + 0.2 shows the difference: 0.3 with 15 digits, 0.30000000000000004 with 17.
std::string FormatDouble17(double value) {
    return FormatGeneral(value, 17);
}
std::string FormatSingle(float value) {
    // Widening to double is exact, so the rounding to 7 digits is the only one: 0.1f, held as
    // 0.10000000149..., prints as 0.1.
    return FormatGeneral(static_cast<double>(value), 7);
}

IntegerForm ReadInt64(std::string_view text, int64_t& value) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (IntegerForm form = ReadSignAndDigits(text, negative, magnitude); form != IntegerForm::Valid) return form;
    constexpr uint64_t maxPositive = static_cast<uint64_t>(INT64_MAX);
    if (negative) {
        if (magnitude > maxPositive + 1) return IntegerForm::OutOfRange;
        // The magnitude of INT64_MIN, 9223372036854775808, has no positive int64_t counterpart to
        // negate, so it is mapped by hand.
        value = magnitude == maxPositive + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > maxPositive) return IntegerForm::OutOfRange;
        value = static_cast<int64_t>(magnitude);
    }
    return IntegerForm::Valid;
}

IntegerForm ReadUInt64(std::string_view text, uint64_t& value) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (IntegerForm form = ReadSignAndDigits(text, negative, magnitude); form != IntegerForm::Valid) return form;
    // "-0" reads as 0; any other negative number is well formed but does not fit, hence OutOfRange
    // and not Malformed.
    if (negative && magnitude != 0) return IntegerForm::OutOfRange;
    value = magnitude;
    return IntegerForm::Valid;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    int64_t value = 0;
    if (ReadInt64(text, value) != IntegerForm::Valid) return std::nullopt;
    return value;
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
    uint64_t value = 0;
    if (ReadUInt64(text, value) != IntegerForm::Valid) return std::nullopt;
    return value;
}

// Strips group separators and checks the float grammar; empty on a bad form.
static std::string NormalizeFloat(std::string_view text) {
    std::string out;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A leading plus is dropped because from_chars rejects it: "+1,234.5E3" becomes
        // "1234.5e3".
        if (text[i] == '-') out.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            out.push_back(c);
        } else if (c == ',' && !point && digits) {
            // Group sizes are not checked, so "1,2,34" reads as 1234. A comma before the first
            // digit or after the point stops the scan, and the text is then rejected.
            continue;
        } else if (c == '.' && !point) {
            point = true;
            out.push_back(c);
        } else {
            break;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "-" do not.
    if (!digits) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            out.push_back(text[i]);
            expDigits = true;
        }
        if (!expDigits) return {};
    }
    // Whatever stopped the scan early makes the whole text invalid, such as the second point in
    // "1.2.3".
    if (i != text.size()) return {};
    return out;
}

// The power of ten of the leading non-zero digit of a normalized float text (sign,
// digits, point, exponent); tells overflow from underflow.
static int64_t DecimalExponent(const std::string& normalized) {
    // Traced: "0012.5e3" has 4 integer digits with the first non-zero one at index 2, giving 4 - 1
    // - 2 + 3 = 4 (12500 is 1.25e4). "0.005e2" has its first non-zero fraction digit at index 2,
    // giving -3 + 2 = -1.
    size_t i = normalized[0] == '-' ? 1 : 0;
    int64_t integerDigits = 0, leadingInteger = -1, leadingFraction = -1, fractionIndex = 0;
    bool point = false;
    for (; i < normalized.size() && normalized[i] != 'e'; ++i) {
        char c = normalized[i];
        if (c == '.') {
            point = true;
        } else if (!point) {
            if (c != '0' && leadingInteger < 0) leadingInteger = integerDigits;
            ++integerDigits;
        } else {
            if (c != '0' && leadingFraction < 0 && leadingInteger < 0) leadingFraction = fractionIndex;
            ++fractionIndex;
        }
    }
    int64_t exponent = 0;
    if (i < normalized.size()) {
        bool negative = false;
        size_t j = i + 1;
        if (j < normalized.size() && (normalized[j] == '+' || normalized[j] == '-')) negative = normalized[j++] == '-';
        // Capped after each digit, so an exponent of any length cannot overflow the 64-bit sum.
        for (; j < normalized.size(); ++j)
            exponent = std::min<int64_t>(exponent * 10 + (normalized[j] - '0'), 1 << 30);
        if (negative) exponent = -exponent;
    }
    if (leadingInteger >= 0) return integerDigits - 1 - leadingInteger + exponent;
    if (leadingFraction >= 0) return -(leadingFraction + 1) + exponent;
    return INT64_MIN / 2; // zero
}

std::optional<double> ParseDouble(std::string_view text) {
    text = StringExtensions::Trim(text);
    // The words match by exact case and must be tested first, since NormalizeFloat turns letters
    // like these away.
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    std::string normalized = NormalizeFloat(text);
    if (normalized.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    // from_chars leaves `value` untouched in this case, so the answer comes from the text: 1e400
    // has exponent 400 and gives none, -1e-400 has exponent -400 and gives -0.0.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is an error.
        if (DecimalExponent(normalized) > 0) return std::nullopt;
        return normalized[0] == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != normalized.data() + normalized.size()) return std::nullopt;
    return value;
}

bool IsDoubleOverflow(std::string_view text) {
    // Repeats the parse because ParseDouble returns none for malformed text as well; malformed
    // text and the word Infinity normalize to empty and answer false.
    std::string normalized = NormalizeFloat(StringExtensions::Trim(text));
    if (normalized.empty()) return false;
    double value = 0;
    auto [end, ec] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    (void)end;
    return ec == std::errc::result_out_of_range && DecimalExponent(normalized) > 0;
}

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    return Utility::Base64::Encode(std::span<const uint8_t>(bytes));
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    // Only these four white space characters are dropped; any other stray character reaches the
    // decoder.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!(c == ' ' || c == '\t' || c == '\r' || c == '\n')) compact.push_back(c);
    return Utility::Base64::Decode(compact);
}

} // namespace Tessal::Common::Serialization::InvariantText
