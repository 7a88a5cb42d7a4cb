/*
 * Packs bytes into Base64 symbols and unpacks them again without keeping state between calls. The
 * encoder indexes the alphabet table while the decoder inverts it by character ranges, so a change
 * to one side needs the same change in the other. Encoding takes three bytes at a time and pads
 * the remainder; decoding collects six bits per symbol and gives out a byte as soon as eight are
 * held.
 */
#include "foundation/utilities/text/Base64.h"

namespace Tessal::Common::Utility {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SymbolValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v =
            static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        // v has at most 24 bits, so this shift leaves an index below 64 without a mask.
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One or two bytes are left. The single byte 0x4D gives v = 0x4D0000, symbols 19 and 16, and
    // so "TQ==".
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    // Also guarantees at least four characters in a non-empty text, which makes the size() - 2
    // index below valid.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t symbols = text.size() - padding;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < symbols; ++i) {
        const int value = SymbolValue(text[i]);
        if (value < 0) return std::nullopt; // '=' before the end lands here too
        bits = bits << 6 | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>(bits >> held));
            // Drops the bits already written, so the final test sees just the unused ones: "TR=="
            // leaves 0001 and is refused.
            bits &= (1u << held) - 1;
        }
    }
    // What is left over is 0, 2 or 4 bits, and it must be zero: another text with
    // those bits set would name the same bytes.
    if (bits != 0) return std::nullopt;
    return out;
}

} // namespace Tessal::Common::Utility
