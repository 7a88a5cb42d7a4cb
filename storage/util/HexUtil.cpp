/*
 * Converts bytes to hexadecimal text and back. ToHex can write either case, while FromHex reads
 * both, even mixed, by passing each character to ParseHexDigit.
 */
#include "storage/util/HexUtil.h"

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

std::string HexUtil::ToHex(std::span<const uint8_t> bytes, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high four bits come first: 0xAF gives 'A', then 'F'.
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

int32_t HexUtil::ParseHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw ArgumentException(std::string("Invalid hex digit: '") + c + "'", "c");
}

std::vector<uint8_t> HexUtil::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw ArgumentException("Hex text must have an even length", "hex");
    std::vector<uint8_t> bytes(hex.size() / 2);
    // "1f" gives 1 << 4 | 15 = 31. Empty text passes the length check and gives no bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(ParseHexDigit(hex[2 * i]) << 4 | ParseHexDigit(hex[2 * i + 1]));
    return bytes;
}

} // namespace Tessal::Common::Utility
