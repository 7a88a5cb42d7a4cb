#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "storage/io/Stream.h"

// Whole-stream operations: exact reads, reading to the end, copying, and
// little-endian 32-bit integers.
namespace Tessal::Common::Utility::StreamExtensions {

// Fills buffer[offset, offset + count) or fails with EndOfStreamException. An
// offset at or past the buffer's end is refused, so an empty buffer always is.
void ReadFully(Stream& s, std::span<uint8_t> buffer, int32_t offset, int32_t count);
void ReadFully(Stream& s, std::span<uint8_t> buffer);

// The rest of the stream: on a seekable stream from its position to its length
// (allocated once), otherwise in 1024-byte blocks.
std::vector<uint8_t> ReadAllBytes(Stream& stream);

// Copies the rest of `stream` in 1024-byte blocks; returns the bytes copied.
int32_t CopyTo(Stream& stream, Stream& destination);

int32_t ReadInt32(Stream& inputStream);
void WriteInt32(Stream& outputStream, int32_t value);

} // namespace Tessal::Common::Utility::StreamExtensions
