#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 16-byte globally unique identifier with the managed platform's layout: `bytes`
// holds the first group as a little-endian 32-bit integer, the second and third as
// little-endian 16-bit integers and the last eight bytes in text order, so the text
// aabbccdd-eeff-gghh-iijj-kkllmmnnoopp is stored dd cc bb aa ff ee hh gg ii jj ...
// This is also the order BSON carries.
namespace storage {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    // 32 lower-case hexadecimal digits grouped 8-4-4-4-12 with hyphens.
    std::string ToString() const;
    // Any standard text form: 32 digits, hyphenated, in braces or parentheses, or the
    // {0x...,0x...,0x...,{0x..,...}} form; white space around it is allowed.
    static std::optional<Guid> TryParse(std::string_view text);
    static Guid FromBytes(const uint8_t* sixteen);
    // A new random (version 4, RFC 4122 variant) identifier from the system's cryptographic source. Any thread.
    static Guid NewGuid();

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace storage
