/*
 * Helpers for ordering and hashing text keys, naming scene objects by path, reading dates with a
 * fallback, labelling value ranges, sleeping and dumping the stack. Compare and GetHashCode pass
 * their bytes through the same Fold, which keeps equality and hash in step. GetLongName recurses
 * up the parent chain; the other functions work independently and keep no state between calls.
 */
#include "foundation/utilities/text/Utils.h"

#include "engine/rendering/Screen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <execinfo.h>
#include <thread>

using Tessal::Common::Extensions::AppendFormatted;
using Tessal::Common::Extensions::StringExtensions;

namespace {
char Fold(char c, bool ignoreCase) {
    return ignoreCase ? StringExtensions::ToLowerInvariant(c) : c;
}
} // namespace

int32_t Utils::StringComparer::Compare(std::string_view a, std::string_view b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Bytes compare as unsigned, so those above 127 sort after ASCII whether or not char is
        // signed.
        auto x = static_cast<unsigned char>(Fold(a[i], ignoreCase));
        auto y = static_cast<unsigned char>(Fold(b[i], ignoreCase));
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text sorts first: "ab" comes before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

size_t Utils::StringComparer::GetHashCode(std::string_view text) const {
    // FNV-1a over the folded bytes, so that equal keys hash alike.
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(Fold(c, ignoreCase));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

std::string Utils::GetLongName(const engine::Transform* transform) {
    // Null ends the recursion with empty text, so the root's own path starts with "/".
    if (!transform) return {};
    return GetLongName(transform->parent()) + "/" + transform->gameObject()->name();
}

DateTime Utils::StringToDateTime(std::string_view value, DateTime defaultValue) {
    if (value.empty()) return defaultValue;
    DateTime parsed;
    return DateTime::TryParse(value, parsed) ? parsed : defaultValue;
}

std::string Utils::GetIntBinaryString(int32_t n) {
    std::string bits(32, '0');
    // Testing bits on the unsigned value shows a negative number in two's complement: -1 gives 32
    // ones.
    auto u = static_cast<uint32_t>(n);
    for (int i = 0; i < 32; ++i)
        if (u & (1u << (31 - i))) bits[static_cast<size_t>(i)] = '1';
    return bits;
}

std::string Utils::GetContryCodeFromLocale(std::string_view deviceLocale) {
    if (deviceLocale.empty()) return {};
    std::string locale = StringExtensions::ToLowerInvariant(StringExtensions::Trim(deviceLocale));
    std::replace(locale.begin(), locale.end(), '-', '_');
    size_t first = locale.find('_');
    if (first == std::string::npos) return {};
    // A second separator, as in "zh-Hant-TW", makes the result empty.
    if (locale.find('_', first + 1) != std::string::npos) return {};
    return locale.substr(first + 1);
}

float Utils::GetAspectRatio() {
    float width = static_cast<float>(engine::Screen::width());
    float height = static_cast<float>(engine::Screen::height());
    return std::max(width, height) / std::min(width, height);
}

std::string Utils::GetBracketForValue(float value, std::span<const int32_t> bracket, bool withDetailedFirstBracket) {
    std::string text;
    if (bracket.empty()) return text;
    if (value <= static_cast<float>(bracket[0])) {
        if (withDetailedFirstBracket) {
            AppendFormatted(text, value, "0.");
        } else {
            text = "0-";
            AppendFormatted(text, bracket[0]);
        }
        return text;
    }
    for (size_t i = 1; i < bracket.size(); ++i) {
        if (value <= static_cast<float>(bracket[i])) {
            // The lower bound is one above the previous limit: with limits 10, 20, 50 a value of
            // 15 gives "11-20", and 60 leaves the loop and gives "50+".
            AppendFormatted(text, bracket[i - 1] + 1);
            text += '-';
            AppendFormatted(text, bracket[i]);
            return text;
        }
    }
    AppendFormatted(text, bracket.back());
    text += '+';
    return text;
}

void Utils::ThreadSleep(TimeSpan timeSpan) {
    // A tick is 100 ns, hence the ratio; a zero or negative span returns at once.
    if (timeSpan.Ticks() > 0)
        std::this_thread::sleep_for(std::chrono::duration<int64_t, std::ratio<1, 10000000>>(timeSpan.Ticks()));
}

std::string Utils::stackTrace() {
    void* frames[64];
    int count = backtrace(frames, 64);
    std::string trace;
    if (char** symbols = backtrace_symbols(frames, count)) {
        // Frame 0 is this function itself and is left out.
        for (int i = 1; i < count; ++i) {
            trace += symbols[i];
            trace += '\n';
        }
        // The array and its strings are one allocated block, so a single free releases both.
        std::free(symbols);
    }
    return trace;
}
