/*
 * Converts between code points, UTF-8 and UTF-16, replacing what it cannot read by U+FFFD. Two
 * readings exist: a strict one, where surrogates are invalid, and one that keeps surrogates in
 * their three-byte form. The templates ValidUnder, SanitizedUnder and Utf16Of hold the loops once
 * and take the decoder as a parameter, so each public pair differs only in the functions it plugs
 * in. The decoders advance the index by at least one byte per call, which is what ends these
 * loops.
 */
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace engine::Utf8 {

void Append(std::string& out, char32_t cp) {
    AppendKeepingSurrogates(out, cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
}

void AppendKeepingSurrogates(std::string& out, char32_t cp) {
    // Replaced before the branches, so the last one sees at most U+10FFFF, which fits four bytes.
    if (cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC gives 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Expects length to come from SequenceLength(b[0]) and that many bytes to be readable. The
// two-byte case needs no minimum check because such a lead is at least C2, whose smallest result
// is U+0080.
char32_t DecodeSequence(const uint8_t* b, int length) {
    switch (length) {
    case 1:
        return b[0] < 0x80 ? b[0] : kReplacement;
    case 2:
        if ((b[1] & 0xC0) != 0x80) return kReplacement;
        return static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
    case 3: {
        if ((b[1] & 0xC0) != 0x80 || (b[2] & 0xC0) != 0x80) return kReplacement;
        char32_t cp = static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        // Rejects overlong forms (E0 80 80 would give 0) and surrogates.
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
        return cp;
    }
    case 4: {
        if ((b[1] & 0xC0) != 0x80 || (b[2] & 0xC0) != 0x80 || (b[3] & 0xC0) != 0x80) return kReplacement;
        char32_t cp =
            static_cast<char32_t>(((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F));
        if (cp < 0x10000 || cp > 0x10FFFF) return kReplacement;
        return cp;
    }
    default:
        return kReplacement;
    }
}

// Number of continuation bytes after text[index] that belong to a well-formed
// prefix, so an invalid sequence is replaced once and decoding resumes after it.
static int ValidPrefix(std::string_view text, size_t index, int length) {
    // The count starts at 1 for the lead byte itself, so the caller always moves forward. For E2
    // 82 41 the result is 2: 82 may follow E2, 41 may not, and decoding resumes at 41.
    const auto* b = reinterpret_cast<const uint8_t*>(text.data()) + index;
    size_t available = text.size() - index;
    int n = 1;
    for (; n < length && static_cast<size_t>(n) < available; ++n)
        if (!ContinuesSequence(b[0], n, b[n])) break;
    return n;
}

char32_t Decode(std::string_view text, size_t& index) {
    auto lead = static_cast<uint8_t>(text[index]);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = SequenceLength(lead);
    if (length == 1) {
        ++index;
        return kReplacement;
    }
    int valid = ValidPrefix(text, index, length);
    // A sequence cut off by the end of the text lands here too, so DecodeSequence below never
    // reads past it.
    if (valid < length) {
        index += static_cast<size_t>(valid);
        return kReplacement;
    }
    char32_t cp = DecodeSequence(reinterpret_cast<const uint8_t*>(text.data()) + index, length);
    index += static_cast<size_t>(length);
    return cp;
}

template <char32_t (*decode)(std::string_view, size_t&)>
static bool ValidUnder(std::string_view bytes) {
    // Plain ASCII eight bytes at a time.
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copied rather than cast, since the text may start at any alignment.
        std::memcpy(&word, bytes.data() + i, 8);
        // A set top bit in any of the eight bytes ends the fast path; i still points at the start
        // of this word, so the loop below checks it byte by byte.
        if (word & 0x8080808080808080ull) break;
    }
    for (; i < bytes.size();) {
        auto lead = static_cast<uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The decoder moves i, and its U+FFFD alone does not tell an error from a real U+FFFD; the
        // start is kept to compare the bytes.
        size_t before = i;
        if (decode(bytes, i) == kReplacement) {
            // U+FFFD itself is valid when written out (EF BF BD).
            if (!(i - before == 3 && bytes.substr(before, 3) == "\xEF\xBF\xBD")) return false;
        }
    }
    return true;
}

template <char32_t (*decode)(std::string_view, size_t&), void (*append)(std::string&, char32_t)>
static std::string SanitizedUnder(std::string_view bytes) {
    if (ValidUnder<decode>(bytes)) return std::string(bytes);
    std::string out;
    // Only a first estimate: one bad byte can become three bytes of U+FFFD, and the string then
    // grows.
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();)
        append(out, decode(bytes, i));
    return out;
}

bool IsValid(std::string_view bytes) {
    return ValidUnder<Decode>(bytes);
}

std::string Sanitize(std::string_view bytes) {
    return SanitizedUnder<Decode, Append>(bytes);
}

bool IsValidKeepingSurrogates(std::string_view bytes) {
    return ValidUnder<DecodeKeepingSurrogates>(bytes);
}

// ED A0 80 comes back unchanged here as the surrogate D800, while Sanitize turns it into three
// U+FFFD.
std::string SanitizeKeepingSurrogates(std::string_view bytes) {
    return SanitizedUnder<DecodeKeepingSurrogates, AppendKeepingSurrogates>(bytes);
}

template <char32_t (*decode)(std::string_view, size_t&)>
static std::u16string Utf16Of(std::string_view text) {
    std::u16string out;
    // An upper bound: a sequence gives one unit, or two when it has four bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decode(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D give D83D and its lower ten
            // 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            // A surrogate kept by the decoder passes through as a single unit.
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    return Utf16Of<Decode>(text);
}

std::u16string ToUtf16KeepingSurrogates(std::string_view text) {
    return Utf16Of<DecodeKeepingSurrogates>(text);
}

std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // Only a high unit directly followed by a low one is a pair; the bounds test must come
        // before units[i + 1] is read. Any other surrogate goes to Append alone and becomes
        // U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            Append(out, CombineSurrogates(u, units[i + 1]));
            ++i;
        } else {
            Append(out, u);
        }
    }
    return out;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        // Clamped to the bytes left, so a four-byte lead cut short at the end counts as one unit.
        const size_t length = std::min<size_t>(SequenceLength(static_cast<uint8_t>(text[i])), text.size() - i);
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

} // namespace engine::Utf8
