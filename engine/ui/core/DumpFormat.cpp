/*
 * Appends numbers, tuples, colours and quoted text to a dump string. Pair and Area go through
 * Numbers, which formats each value with Number, so rounding and trimming are the same in both.
 */
#include "engine/ui/core/DumpFormat.h"

#include "engine/math/Mathf.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace engine::ui::dump {

void Number(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
        return;
    }
    // The largest finite float needs 39 digits before the point; with a sign, the point and two
    // decimals it still fits.
    char buffer[64];
    // Rounded to hundredths first, so -0.001 prints as 0.
    double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (rounded == 0.0) rounded = 0.0;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // 3.10 becomes "3.1"; 12.00 becomes "12." here and loses its point in the next step. The
    // search for a point keeps the zeros of whole numbers such as 100.
    while (text.size() > 1 && text.back() == '0' && text.find('.') != std::string_view::npos)
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    out += text;
}

namespace {

// "(a, b, …)", each as Number writes it.
void Numbers(std::string& out, std::initializer_list<float> values) {
    out += '(';
    const char* separator = "";
    for (float value : values) {
        out += separator;
        Number(out, value);
        separator = ", ";
    }
    out += ')';
}

} // namespace

void Pair(std::string& out, Vector2 value) {
    Numbers(out, {value.x, value.y});
}

void Area(std::string& out, Rect value) {
    Numbers(out, {value.x, value.y, value.width, value.height});
}

void Colour(std::string& out, Color value) {
    // Clamping comes first, so a channel of 1.5 gives FF and each channel fits its two digits.
    auto byte = [](float c) { return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(value.r), byte(value.g), byte(value.b),
                  byte(value.a));
    out += buffer;
}

void Quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Only newlines, quotes and backslashes are changed; other characters, tabs included, go
        // out as they are.
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else
            out += c;
    }
    out += '"';
}

} // namespace engine::ui::dump
