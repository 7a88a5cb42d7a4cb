#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "storage/io/Utf8.h"

// The quoted form of a text in JSON, as both JSON writers write it: '"', '\' and
// the controls with a short form (\b \t \n \f \r) as those, every other character
// outside printable ASCII as \u escapes with lower-case digits, one per UTF-16 unit
// (a character beyond U+FFFF gives a surrogate pair). The writers differ only in how
// they read text that is no valid UTF-8, which `decode` tells: it reads one
// character from a non-ASCII byte. Both readers take the short escapes back alike.
namespace storage {

namespace detail {
// 0: written as it is; 'u': a \u escape; otherwise the letter of its short escape.
struct JsonEscapes {
    char form[256];
    constexpr JsonEscapes() : form() {
        for (int c = 0; c < 256; ++c)
            form[c] = c < 0x20 || c == 0x7F ? 'u' : c >= 0x80 ? '8' : 0;
        form[static_cast<int>('"')] = '"';
        form[static_cast<int>('\\')] = '\\';
        form[static_cast<int>('\b')] = 'b';
        form[static_cast<int>('\f')] = 'f';
        form[static_cast<int>('\n')] = 'n';
        form[static_cast<int>('\r')] = 'r';
        form[static_cast<int>('\t')] = 't';
    }
};
inline constexpr JsonEscapes kJsonEscapes;

inline char* WriteUnitEscape(char* to, uint32_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    to[0] = '\\';
    to[1] = 'u';
    to[2] = hex[(unit >> 12) & 0xF];
    to[3] = hex[(unit >> 8) & 0xF];
    to[4] = hex[(unit >> 4) & 0xF];
    to[5] = hex[unit & 0xF];
    return to + 6;
}

// Input bytes escaped per reservation, and the room they can take: six characters
// a byte, plus one character of up to four bytes begun just before the stop.
constexpr size_t kJsonEscapeChunk = 4096;
constexpr size_t JsonEscapeRoom(size_t bytes) {
    return 6 * bytes + 12;
}

// Escapes text[i, ...) to `to` until `stop` is reached (a character begun before it
// is finished); returns the end of the output and leaves i after the last byte read.
// Escapes the character at text[i], which is not written as it is.
template <char32_t (*decode)(std::string_view, size_t&)>
char* EscapeCharacter(char* to, std::string_view text, size_t& i) {
    auto c = static_cast<unsigned char>(text[i]);
    char form = kJsonEscapes.form[c];
    if (form == 'u') {
        ++i;
        return WriteUnitEscape(to, c);
    }
    if (form != '8') {
        to[0] = '\\';
        to[1] = form;
        ++i;
        return to + 2;
    }
    char32_t cp = decode(text, i);
    if (cp >= 0x10000) {
        cp -= 0x10000;
        to = WriteUnitEscape(to, 0xD800 + (cp >> 10));
        return WriteUnitEscape(to, 0xDC00 + (cp & 0x3FF));
    }
    return WriteUnitEscape(to, cp);
}

// Escapes text[i, ...) to `to` until `stop` is reached (a character begun before it
// is finished); returns the end of the output and leaves i after the last byte read.
template <char32_t (*decode)(std::string_view, size_t&)>
char* EscapeJsonText(char* to, std::string_view text, size_t& i, size_t stop) {
    const char* data = text.data();
    while (i < stop) {
        auto c = static_cast<unsigned char>(data[i]);
        if (kJsonEscapes.form[c] == 0) {
            *to++ = static_cast<char>(c);
            ++i;
            continue;
        }
        to = EscapeCharacter<decode>(to, text, i);
    }
    return to;
}

// Flags (in the high bit of each byte) the bytes of a word that are not written as
// they are: controls, '"', '\\', DEL and every non-ASCII byte. Flags above the lowest
// true one may be false.
inline uint64_t FlagEscapes(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const uint64_t quote = bytes ^ (kOnes * '"'), backslash = bytes ^ (kOnes * '\\');
    return (((bytes - kOnes * 0x20) & ~bytes) | (bytes + kOnes) | bytes | ((quote - kOnes) & ~quote) |
            ((backslash - kOnes) & ~backslash)) &
           kHighs;
}
} // namespace detail

// `Out` hands out room: char* Reserve(size_t n) gives room for n characters at the
// end, and Commit(char* end) keeps what was written up to `end`.
template <char32_t (*decode)(std::string_view, size_t&), class Out>
void WriteJsonString(Out& out, std::string_view text) {
    char* to = out.Reserve(detail::JsonEscapeRoom(std::min(text.size(), detail::kJsonEscapeChunk)) + 2);
    *to++ = '"';
    size_t i = 0;
    for (;;) {
        to = detail::EscapeJsonText<decode>(to, text, i, std::min(text.size(), i + detail::kJsonEscapeChunk));
        if (i >= text.size()) break;
        out.Commit(to);
        to = out.Reserve(detail::JsonEscapeRoom(std::min(text.size() - i, detail::kJsonEscapeChunk)) + 1);
    }
    *to++ = '"';
    out.Commit(to);
}

// The same for a short std::string, eight bytes at a time: its buffer holds
// capacity() + 1 bytes, so whole words can be read up to there.
template <char32_t (*decode)(std::string_view, size_t&), class Out>
void WriteJsonString(Out& out, const std::string& text) {
    const size_t size = text.size();
    if (size > 64) return WriteJsonString<decode>(out, std::string_view(text));
    // The escaped text, the quotes and a word written past the end.
    char* to = out.Reserve(detail::JsonEscapeRoom(size) + 2 + 8);
    *to++ = '"';
    const char* data = text.data();
    const size_t readable = text.capacity() + 1;
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= readable) {
            uint64_t bytes;
            std::memcpy(&bytes, data + i, 8);
            std::memcpy(to, &bytes, 8);
            const size_t valid = std::min<size_t>(8, size - i);
            uint64_t flagged = detail::FlagEscapes(bytes);
            if (valid < 8) flagged &= (uint64_t{1} << (8 * valid)) - 1;
            if (!flagged) {
                to += valid;
                i += valid;
                continue;
            }
            const auto plain = static_cast<size_t>(std::countr_zero(flagged)) / 8;
            to += plain;
            i += plain;
        } else if (detail::kJsonEscapes.form[static_cast<unsigned char>(data[i])] == 0) {
            *to++ = data[i++];
            continue;
        }
        to = detail::EscapeCharacter<decode>(to, text, i);
    }
    *to++ = '"';
    out.Commit(to);
}

// The same appended to a std::string.
template <char32_t (*decode)(std::string_view, size_t&)>
void AppendJsonString(std::string& out, std::string_view text) {
    struct Appender {
        std::string& text;
        char* Reserve(size_t n) {
            size_t used = text.size();
            text.resize(used + n);
            return text.data() + used;
        }
        void Commit(char* end) { text.resize(static_cast<size_t>(end - text.data())); }
    } appender{out};
    WriteJsonString<decode>(appender, text);
}

// The character the short escape with this letter (after the backslash) stands for;
// 0 for a letter that is none (\u is read apart).
constexpr char UnescapedJsonChar(int32_t letter) {
    switch (letter) {
    case '"':
    case '\\':
    case '/':
        return static_cast<char>(letter);
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

} // namespace storage
