/*
 * Holds stateless text helpers: matching, enumeration-name checks, two small text formats,
 * hexadecimal and line splitting. For the property format, AppendProperty writes a bracketed key
 * followed by its value, and ParseProperties reads such text back by calling GetNextKeyValuePair
 * repeatedly, each call starting where the last one ended. The parsers work on views into the
 * caller's text and copy the pieces into strings before returning them. Malformed hexadecimal and
 * a start index outside the text raise exceptions, while the property parser simply stops at what
 * it can't read.
 */
#include "foundation/utilities/text/StringUtility.h"

#include <stdexcept>

namespace Tessal::Common::Utility {

using Tessal::Common::Extensions::StringExtensions;

namespace {

bool StartsWith(std::string_view str, std::string_view pattern, bool ignoreCase) {
    // Keeps the substr below within the text. An empty pattern passes and matches any text.
    if (pattern.size() > str.size()) return false;
    std::string_view head = str.substr(0, pattern.size());
    return ignoreCase ? StringExtensions::EqualsIgnoreCase(head, pattern) : head == pattern;
}

bool EndsWith(std::string_view str, std::string_view pattern, bool ignoreCase) {
    if (pattern.size() > str.size()) return false;
    std::string_view tail = str.substr(str.size() - pattern.size());
    return ignoreCase ? StringExtensions::EqualsIgnoreCase(tail, pattern) : tail == pattern;
}

// Accepts one optional sign followed by at least one digit, so "-" alone fails. The number's size
// is not checked: a digit string too long for any integer type still counts.
bool IsInteger(std::string_view text) {
    size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

} // namespace

bool StringUtility::Match(std::string_view str, std::string_view pattern, MatchType matchType, bool ignoreCase) {
    switch (matchType) {
    case MatchType::Is:
        return ignoreCase ? StringExtensions::EqualsIgnoreCase(str, pattern) : str == pattern;
    case MatchType::EndsWith:
        return EndsWith(str, pattern, ignoreCase);
    case MatchType::BeginsWith:
        return StartsWith(str, pattern, ignoreCase);
    case MatchType::Contains:
        // Both sides are lowered into temporary strings, which costs two copies per call; the
        // case-sensitive search below needs none.
        if (ignoreCase)
            return StringExtensions::ToLowerInvariant(str).find(StringExtensions::ToLowerInvariant(pattern)) !=
                   std::string::npos;
        return str.find(pattern) != std::string_view::npos;
    }
    // Reached when matchType holds a number that none of the cases covers.
    return false;
}

// Accepts a comma-separated list in which every piece is a known name, in any case, or an integer.
// With the name Red, "red, 3" passes: the pieces are "red" and "3".
bool StringUtility::NamesEnumValue(const std::vector<std::string_view>& names, std::string_view text) {
    text = StringExtensions::Trim(text);
    if (IsInteger(text)) return true;
    size_t start = 0;
    // The <= lets a trailing comma produce one last empty piece, so "Red," fails unless an empty
    // name is listed.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece =
            StringExtensions::Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        bool known = IsInteger(piece);
        for (std::string_view name : names)
            known = known || StringExtensions::EqualsIgnoreCase(name, piece);
        if (!known) return false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

int32_t StringUtility::NonEscapedIndexOf(std::string_view text, int32_t startIndex, char ch) {
    // An index equal to the size is allowed and finds nothing; GetNextKeyValuePair passes one when
    // a bracket is the last character.
    if (startIndex < 0 || static_cast<size_t>(startIndex) > text.size())
        throw std::out_of_range("startIndex is outside the text");
    size_t found = text.find(ch, static_cast<size_t>(startIndex));
    if (found == std::string_view::npos) return -1;
    if (found > 0 && text[found - 1] == '\\') return -1;
    return static_cast<int32_t>(found);
}

// Returns the index where the next pair begins, or the text's size after the last pair. For
// "[a]1[b]2" from 0, open is 0, close is 2 and next is 4, so the key is "a", the value "1" and the
// result 4. On -1 both outputs stay empty.
int32_t StringUtility::GetNextKeyValuePair(std::string_view text, int32_t startIndex, std::optional<std::string>& key,
                                           std::optional<std::string>& value) {
    key.reset();
    value.reset();
    int32_t open = NonEscapedIndexOf(text, startIndex, '[');
    if (open < 0) return -1;
    int32_t close = NonEscapedIndexOf(text, open + 1, ']');
    if (close < 0) return -1;
    int32_t next = NonEscapedIndexOf(text, close + 1, '[');
    // With no further bracket found, the value runs to the end of the text.
    if (next < 0) next = static_cast<int32_t>(text.size());
    key = std::string(StringExtensions::Trim(text.substr(open + 1, close - open - 1)));
    value = std::string(StringExtensions::Trim(text.substr(close + 1, next - close - 1)));
    return next;
}

OrderedMap<std::string, std::string> StringUtility::ParseProperties(std::string_view text) {
    OrderedMap<std::string, std::string> props;
    int32_t start = 0;
    std::optional<std::string> key;
    std::optional<std::string> value;
    // Each successful call returns an index beyond the closing bracket, so start grows and the
    // loop ends. Text ahead of the first '[' is skipped.
    while (static_cast<size_t>(start) < text.size()) {
        int32_t next = GetNextKeyValuePair(text, start, key, value);
        if (next < 0) break;
        // Both optionals are set whenever next is not negative. A repeated key takes the later
        // value.
        props.insert_or_assign(std::move(*key), std::move(*value));
        start = next;
    }
    return props;
}

void StringUtility::AppendProperty(std::string& text, std::string_view key, std::string_view value) {
    using Tessal::Common::Extensions::kNewLine;
    // An empty value leaves no trace in the text, so reading it back gives no entry for that key.
    if (key.empty() || value.empty()) return;
    if (key.find_first_of("[]") != std::string_view::npos)
        SDebug::LogError("Property data should not contain '[' and ']' characters");
    text += '[';
    text += key;
    text += ']';
    text += kNewLine;
    text += value;
    text += kNewLine;
    text += kNewLine;
}

// Splits on the joint between sets first, then on semicolons. "(a;b);(c)" falls into "(a;b" and
// "c)"; removing the outer parentheses leaves "a;b" and "c", hence the sets {a, b} and {c}.
std::vector<std::vector<std::string>> StringUtility::ParseSets(std::string_view setsString) {
    constexpr std::string_view kSeparator = ");(";
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t found = setsString.find(kSeparator, start);
        std::string_view piece =
            setsString.substr(start, found == std::string_view::npos ? setsString.npos : found - start);
        // Dropping empty pieces here is what makes front().front() valid further down.
        if (!piece.empty()) pieces.push_back(piece);
        if (found == std::string_view::npos) break;
        start = found + kSeparator.size();
    }
    std::vector<std::vector<std::string>> sets;
    if (pieces.empty()) return sets;
    if (pieces.front().front() == '(') pieces.front().remove_prefix(1);
    // First and last may be the same piece, and removing its '(' can empty it, hence the second
    // emptiness test. "()" thus yields one set holding one empty string.
    if (!pieces.back().empty() && pieces.back().back() == ')') pieces.back().remove_suffix(1);
    for (std::string_view piece : pieces) {
        std::vector<std::string>& values = sets.emplace_back();
        size_t from = 0;
        // Empty values are kept: "a;;b" gives three, the middle one empty.
        for (;;) {
            size_t semicolon = piece.find(';', from);
            values.emplace_back(
                piece.substr(from, semicolon == std::string_view::npos ? piece.npos : semicolon - from));
            if (semicolon == std::string_view::npos) break;
            from = semicolon + 1;
        }
    }
    return sets;
}

std::string StringUtility::ToHexString(std::span<const uint8_t> bytes, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half of the byte comes first, so 0x1F becomes "1F"; FromHexString reads the
        // digits in that order.
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

int32_t StringUtility::ParseHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::invalid_argument("Value does not fall within the expected range.");
}

// "1F" gives 16 * 1 + 15 = 31. A bad digit throws out of ParseHexDigit, so no partial result is
// returned; empty text gives no bytes.
std::vector<uint8_t> StringUtility::FromHexString(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("Value does not fall within the expected range.");
    std::vector<uint8_t> bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(16 * ParseHexDigit(hex[2 * i]) + ParseHexDigit(hex[2 * i + 1]));
    return bytes;
}

} // namespace Tessal::Common::Utility

namespace VARNOK::Components::Utilities {

// Breaks at "\n", "\r" or "\r\n", and the breaks themselves are left out. "a\r\nb\n" gives "a",
// "b" and an empty last line; an empty source gives one empty line.
std::vector<std::string> StringUtility::SplitStringOnNewlines(std::string_view source) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(source.substr(start, i - start));
        // Steps over the second half of "\r\n", which would otherwise add an empty line.
        if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.emplace_back(source.substr(start));
    return lines;
}

} // namespace VARNOK::Components::Utilities
