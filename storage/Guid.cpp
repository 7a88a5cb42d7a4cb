/*
 * Converts 16-byte identifiers to and from text and creates random ones. TryParse picks a text
 * form by length or opening brace and hands it to ParseDigits or ParseHexForm. Both move a shared
 * position through the text, stop at the first mismatch and build the result with FromFields,
 * which puts the numbers into stored byte order; ToString reverses that order. Bad text gives an
 * empty optional, while NewGuid throws when it gets no random bytes.
 */
#include "storage/Guid.h"

#include "foundation/extensions/StringExtensions.h"

#include <openssl/rand.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace storage {

namespace {

// Returns 0 to 15, or -1 for any other character; callers test the sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly `digits` hexadecimal digits at text[pos].
bool ReadHex(std::string_view text, size_t& pos, int digits, uint64_t& value) {
    // Checked before any indexing. On failure `pos` stays put, though `value` may hold a partial
    // number.
    if (pos + static_cast<size_t>(digits) > text.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        int d = HexDigit(text[pos + static_cast<size_t>(i)]);
        if (d < 0) return false;
        value = value << 4 | static_cast<uint64_t>(d);
    }
    pos += static_cast<size_t>(digits);
    return true;
}

// Moves on only after a match, so a caller can try another character at the same place, as
// ReadHexNumber does with 'x' and 'X'.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Shifts give the same layout whatever the host's byte order: 0x00112233 is stored as 33 22 11 00.
// `rest` must point to eight bytes already in text order.
Guid FromFields(uint32_t a, uint16_t b, uint16_t c, const uint8_t* rest) {
    Guid g;
    for (int i = 0; i < 4; ++i)
        g.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(a >> (8 * i));
    g.bytes[4] = static_cast<uint8_t>(b);
    g.bytes[5] = static_cast<uint8_t>(b >> 8);
    g.bytes[6] = static_cast<uint8_t>(c);
    g.bytes[7] = static_cast<uint8_t>(c >> 8);
    std::memcpy(g.bytes.data() + 8, rest, 8);
    return g;
}

// 8-4-4-4-12 with hyphens, or 32 digits in a row.
std::optional<Guid> ParseDigits(std::string_view t, bool hyphens) {
    size_t pos = 0;
    uint64_t a, b, c, d, e;
    if (!ReadHex(t, pos, 8, a)) return std::nullopt;
    if (hyphens && !Expect(t, pos, '-')) return std::nullopt;
    if (!ReadHex(t, pos, 4, b)) return std::nullopt;
    if (hyphens && !Expect(t, pos, '-')) return std::nullopt;
    if (!ReadHex(t, pos, 4, c)) return std::nullopt;
    if (hyphens && !Expect(t, pos, '-')) return std::nullopt;
    if (!ReadHex(t, pos, 4, d)) return std::nullopt;
    if (hyphens && !Expect(t, pos, '-')) return std::nullopt;
    if (!ReadHex(t, pos, 12, e)) return std::nullopt;
    if (pos != t.size()) return std::nullopt;
    // The fourth group goes high byte first, so 8a3b becomes 8a, 3b. The last group's 48 bits
    // follow, with shifts running from 40 down to 0.
    uint8_t rest[8] = {static_cast<uint8_t>(d >> 8), static_cast<uint8_t>(d)};
    for (int i = 0; i < 6; ++i)
        rest[2 + i] = static_cast<uint8_t>(e >> (8 * (5 - i)));
    return FromFields(static_cast<uint32_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c), rest);
}

// {0xaaaaaaaa,0xbbbb,0xcccc,{0xdd,0xdd,0xdd,0xdd,0xdd,0xdd,0xdd,0xdd}}; each number
// has 1 to its width's digits.
bool ReadHexNumber(std::string_view t, size_t& pos, int maxDigits, uint64_t& value) {
    if (!(Expect(t, pos, '0') && (Expect(t, pos, 'x') || Expect(t, pos, 'X')))) return false;
    size_t start = pos;
    value = 0;
    while (pos < t.size() && HexDigit(t[pos]) >= 0) {
        // Tested before the digit is added: with a width of 2, 0x123 fails at the 3 instead of
        // losing a digit in the caller's cast.
        if (static_cast<int>(pos - start) == maxDigits) return false;
        value = value << 4 | static_cast<uint64_t>(HexDigit(t[pos]));
        ++pos;
    }
    // A bare "0x" without digits fails.
    return pos > start;
}

// Expects text without white space, which TryParse removes first. The || chain runs left to right,
// each call continuing where the last one stopped.
std::optional<Guid> ParseHexForm(std::string_view t) {
    size_t pos = 0;
    uint64_t a, b, c;
    uint8_t rest[8];
    if (!Expect(t, pos, '{') || !ReadHexNumber(t, pos, 8, a) || !Expect(t, pos, ',') || !ReadHexNumber(t, pos, 4, b) ||
        !Expect(t, pos, ',') || !ReadHexNumber(t, pos, 4, c) || !Expect(t, pos, ',') || !Expect(t, pos, '{'))
        return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        uint64_t v;
        if (!ReadHexNumber(t, pos, 2, v)) return std::nullopt;
        rest[i] = static_cast<uint8_t>(v);
        if (i < 7 && !Expect(t, pos, ',')) return std::nullopt;
    }
    // One brace closes the inner list, the other the whole; anything after them is rejected.
    if (!Expect(t, pos, '}') || !Expect(t, pos, '}') || pos != t.size()) return std::nullopt;
    return FromFields(static_cast<uint32_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c), rest);
}

} // namespace

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    // Text order: the three little-endian groups reversed, then the last eight bytes.
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        uint8_t b = bytes[static_cast<size_t>(order[i])];
        text.push_back(hex[b >> 4]);
        text.push_back(hex[b & 15]);
    }
    return text;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Tessal::Common::Extensions::StringExtensions::Trim(text);
    // The length tests cannot take a valid {0x...} text by mistake: its shortest form, with one
    // digit per number, has 47 characters.
    if (text.size() == 32) return ParseDigits(text, false);
    if (text.size() == 36) return ParseDigits(text, true);
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        return ParseDigits(text.substr(1, 36), true);
    // White space is dropped everywhere, even inside a number. The cast to unsigned char is needed
    // because std::isspace is undefined for negative char values.
    if (!text.empty() && text.front() == '{') {
        std::string compact;
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(c);
        return ParseHexForm(compact);
    }
    return std::nullopt;
}

// Takes bytes already in stored order and does no reordering; the caller must supply 16 readable
// bytes.
Guid Guid::FromBytes(const uint8_t* sixteen) {
    Guid g;
    std::memcpy(g.bytes.data(), sixteen, 16);
    return g;
}

Guid Guid::NewGuid() {
    Guid guid;
    // RAND_bytes returns 1 on success; any other result throws, so no identifier is returned
    // without random content.
    if (RAND_bytes(guid.bytes.data(), static_cast<int>(guid.bytes.size())) != 1)
        throw std::runtime_error("No random bytes for a new GUID");
    // The version is the high nibble of the third group, stored little-endian; the
    // variant (binary 10) the top bits of the fourth.
    guid.bytes[7] = static_cast<uint8_t>((guid.bytes[7] & 0x0F) | 0x40);
    // For example, 0xFF becomes 0xBF, so the fourth group's text starts with 8, 9, a or b. With
    // the version nibble also fixed, 122 bits stay random.
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

} // namespace storage
