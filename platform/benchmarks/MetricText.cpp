/*
 * Turns numbers and the separator into text without touching the locale, since std::to_chars
 * ignores it. Special values are caught first by a shared helper, so the digit work sees finite
 * numbers only. Fixed rounds the decimal digits itself, as characters, while General leaves the
 * rounding to the library.
 */
#include "platform/benchmarks/MetricText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tessal::Common::Benchmarks::MetricText {

namespace {
bool Special(float value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}
} // namespace

std::string Fixed(float value, int32_t decimals) {
    std::string out;
    if (Special(value, out)) return out;
    // Round the exact decimal expansion (a float's ends within 149 places) half
    // away from zero: 0.125 gives 0.13.
    char buffer[256];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 150);
    std::string digits(buffer, result.ptr);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    // The extra zero guarantees a digit behind the last kept one, however many decimals are asked
    // for. Fixed(2.5, 0) keeps up to the point, reads the 5 behind it and gives 3.
    digits.append(static_cast<size_t>(std::max(0, decimals)) + 1, '0');
    const size_t keep = point + static_cast<size_t>(std::max(0, decimals)); // last kept digit index
    const bool roundUp = digits[keep + 1] >= '5';
    digits.resize(keep + 1);
    if (roundUp) {
        size_t i = digits.size();
        // The carry runs leftwards across the point: 9.96 to one decimal is cut to 9.9, both nines
        // turn to 0 and a leading 1 makes 10.0.
        while (i-- > 0) {
            if (digits[i] == '.') continue;
            if (digits[i] < '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    if (decimals <= 0) digits.pop_back(); // the point
    // Tested after rounding, so -0.001 to two decimals gives 0.00 without a minus.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero ? "-" : "") + digits;
}

std::string General(float value) {
    std::string out;
    if (Special(value, out)) return out;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    out.assign(buffer, result.ptr);
    // The exponent mark is a capital: 12345678 gives 1.234568E+07.
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string Integer(int32_t value) {
    return std::to_string(value);
}

std::string Separator(char16_t separator) {
    std::string out;
    engine::Utf8::Append(out, separator);
    return out;
}

} // namespace Tessal::Common::Benchmarks::MetricText
