#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Whole-buffer gzip (RFC 1952) over zlib, as the analytics upload sends its chunks.
// Safe from any thread.
namespace VARNOK::Components::Compression {

class GZip {
public:
    // At zlib's default level; an empty input gives a valid, empty gzip stream.
    static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> inputBytes);
    // Throws std::runtime_error for damaged or cut input.
    static std::vector<uint8_t> DecompressBytes(std::span<const uint8_t> inputBytes);
};

} // namespace VARNOK::Components::Compression
