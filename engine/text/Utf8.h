#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 helpers. Text is UTF-8 everywhere; UTF-16 units appear where a
// format counts or escapes them (JSON \u escapes). Invalid input decodes to U+FFFD
// and unpaired surrogates encode as U+FFFD.
namespace engine::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point a UTF-16 pair of a high (D800–DBFF) and a low (DC00–DFFF) unit stands for.
constexpr int32_t CombineSurrogates(int32_t high, int32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Appends the UTF-8 form of a code point; surrogates and values beyond U+10FFFF
// become U+FFFD.
void Append(std::string& out, char32_t codePoint);
// The same, but a surrogate keeps its three-byte form so that a lone UTF-16 unit
// survives a round trip through UTF-8 (the JSON texts rely on that).
void AppendKeepingSurrogates(std::string& out, char32_t codePoint);

// Decodes one code point at text[index], advancing index past the bytes it used
// (one byte for an invalid sequence).
char32_t Decode(std::string_view text, size_t& index);

// Length of the sequence a lead byte starts (1 for an invalid lead byte).
inline int SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Whether `next` may stand at position `index` (1 to 3) of the sequence that `lead`
// starts, keeping it a shortest form of a scalar value; a byte that may not ends
// the sequence and is not part of it.
inline bool ContinuesSequence(uint8_t lead, int index, uint8_t next) {
    uint8_t lo = 0x80, hi = 0xBF;
    if (index == 1) {
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED)
            hi = 0x9F;
        else if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    }
    return next >= lo && next <= hi;
}

// Whether `bytes` (of SequenceLength(bytes[0])) is a valid, shortest-form sequence;
// returns its code point or U+FFFD.
char32_t DecodeSequence(const uint8_t* bytes, int length);

// Replaces invalid sequences by U+FFFD.
std::string Sanitize(std::string_view bytes);
bool IsValid(std::string_view bytes);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

// The reading side of AppendKeepingSurrogates: one code point at text[index], where
// a surrogate in its three-byte form is taken as it is and any other invalid
// sequence reads as U+FFFD of one byte. Inline: the JSON writer calls it per
// non-ASCII character.
inline char32_t DecodeKeepingSurrogates(std::string_view text, size_t& index) {
    const size_t at = index++;
    auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return lead;
    const auto length = static_cast<size_t>(SequenceLength(lead));
    if (length == 1 || at + length > text.size()) return kReplacement;
    char32_t value = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k) {
        auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (next & 0x3F);
    }
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < minimum || value > 0x10FFFF) return kReplacement;
    index = at + length;
    return value;
}
// Whether DecodeKeepingSurrogates reads every byte as part of a character, and the
// text with each byte it cannot read replaced by U+FFFD, as the JSON writer writes it.
bool IsValidKeepingSurrogates(std::string_view bytes);
std::string SanitizeKeepingSurrogates(std::string_view bytes);

// UTF-16 units of a text read by DecodeKeepingSurrogates.
std::u16string ToUtf16KeepingSurrogates(std::string_view text);

// How many UTF-16 units the text takes (texts are measured so where they are shown):
// two for a four-byte sequence, one for any other sequence or invalid byte.
size_t Utf16Length(std::string_view text);

} // namespace engine::Utf8
