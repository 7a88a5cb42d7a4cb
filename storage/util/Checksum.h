#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/io/Stream.h"

// Digests and checksums of bytes, text and streams. Digests go through libcrypto,
// CRC-32 through zlib (the gzip/PNG polynomial). Text is hashed as its UTF-8 bytes.
// Each call owns its hash state, so the functions are safe from any thread.
namespace Tessal::Common::Utility {

class Checksum {
public:
    static std::vector<uint8_t> ComputeSHA1(std::span<const uint8_t> data);
    static std::vector<uint8_t> ComputeMD5(std::span<const uint8_t> data);
    static std::vector<uint8_t> ComputeSHA256(std::span<const uint8_t> data);
    static std::vector<uint8_t> ComputeSHA1(std::string_view text);
    static std::vector<uint8_t> ComputeMD5(std::string_view text);
    static std::vector<uint8_t> ComputeSHA256(std::string_view text);

    // The unsigned CRC-32 bits returned as a signed value.
    static int32_t ComputeCrc32(std::span<const uint8_t> data);
    // Range errors name "offset" or "length".
    static int32_t ComputeCrc32(std::span<const uint8_t> data, int32_t offset, int32_t length);
    // From the stream's current position to its end.
    static int32_t ComputeCrc32(Stream& stream);
};

} // namespace Tessal::Common::Utility
