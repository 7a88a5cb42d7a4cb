#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes to and from hexadecimal text, two digits per byte, high digit first.
namespace Tessal::Common::Utility {

class HexUtil {
public:
    static std::string ToHex(std::span<const uint8_t> bytes, bool lowerCase = false);
    // 0-9, A-F, a-f; anything else is an argument error.
    static int32_t ParseHexDigit(char c);
    // Odd length or a bad digit is an argument error.
    static std::vector<uint8_t> FromHex(std::string_view hex);
};

} // namespace Tessal::Common::Utility
