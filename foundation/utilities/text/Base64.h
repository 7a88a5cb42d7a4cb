#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 in its one strict form (RFC 4648, section 4): the standard alphabet, a
// length that is a multiple of four, padding only at the end and only as much as
// the last group needs, and the unused bits of the last symbol zero, so each byte
// string has exactly one text. Receipts, keys and stored blobs all decode here.
namespace Tessal::Common::Utility {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // None for any text that is not the canonical form of some bytes; the empty
    // text is the empty byte string.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace Tessal::Common::Utility
