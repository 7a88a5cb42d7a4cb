/*
 * Provides exact reads, whole-stream reads, copying and little-endian integers on top of Stream,
 * whose Read may return fewer bytes than requested. ReadInt32 and the seekable path of
 * ReadAllBytes rely on ReadFully, which either fills the range or throws. Sizes are held to the
 * int32_t range.
 */
#include "storage/files/StreamExtensions.h"

#include <limits>

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility::StreamExtensions {

void ReadFully(Stream& s, std::span<uint8_t> buffer) {
    ReadFully(s, buffer, 0, static_cast<int32_t>(buffer.size()));
}

void ReadFully(Stream& s, std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    // An offset equal to the size is refused even for a count of 0, so an empty buffer throws.
    if (offset < 0 || static_cast<size_t>(offset) >= buffer.size()) throw ArgumentOutOfRangeException("offset");
    // Subtracting avoids the overflow that offset + count could cause; the check above ensures the
    // difference is positive.
    if (count < 0 || static_cast<size_t>(count) > buffer.size() - static_cast<size_t>(offset))
        throw ArgumentOutOfRangeException("count");
    while (count > 0) {
        int32_t n = s.Read(buffer, offset, count);
        // Bytes read before the end stay in the buffer and are consumed from the stream.
        if (n <= 0) throw EndOfStreamException();
        offset += n;
        count -= n;
    }
}

std::vector<uint8_t> ReadAllBytes(Stream& stream) {
    if (stream.CanSeek()) {
        // What is left from the current position, not the whole length.
        int64_t remaining = stream.Length() - stream.Position();
        if (remaining < 0) remaining = 0;
        if (remaining > std::numeric_limits<int32_t>::max()) throw OverflowException();
        std::vector<uint8_t> bytes(static_cast<size_t>(remaining));
        // Skipped when nothing is left, since ReadFully rejects an empty buffer.
        if (remaining > 0) ReadFully(stream, bytes);
        return bytes;
    }
    std::vector<uint8_t> bytes;
    uint8_t block[1024];
    for (;;) {
        int32_t n = stream.Read(block, 0, static_cast<int32_t>(sizeof block));
        if (n < 1) break;
        if (bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw OverflowException();
        bytes.insert(bytes.end(), block, block + n);
    }
    return bytes;
}

int32_t CopyTo(Stream& stream, Stream& destination) {
    uint8_t block[1024];
    int64_t total = 0;
    for (;;) {
        int32_t n = stream.Read(block, 0, static_cast<int32_t>(sizeof block));
        if (n <= 0) break;
        destination.Write(block, 0, n);
        total += n;
    }
    // Checked after the loop, so the destination has already received everything when this throws.
    if (total > std::numeric_limits<int32_t>::max()) throw OverflowException();
    return static_cast<int32_t>(total);
}

int32_t ReadInt32(Stream& inputStream) {
    uint8_t bytes[4];
    ReadFully(inputStream, bytes);
    // The lowest byte comes first: 01 02 00 00 gives 1 + 512 = 513. Widening to unsigned keeps the
    // shift by 24 from overflowing a signed int.
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

void WriteInt32(Stream& outputStream, int32_t value) {
    // Unsigned shifts give the two's complement bytes: -2 is written as FE FF FF FF.
    auto v = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
    outputStream.Write(bytes);
}

} // namespace Tessal::Common::Utility::StreamExtensions
