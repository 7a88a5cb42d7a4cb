/*
 * Passes reads through to another stream until a fixed number of bytes has been delivered, and
 * refuses writing and resizing.
 */
#include "storage/files/BoundedInputStream.h"

#include <algorithm>

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

BoundedInputStream::BoundedInputStream(Stream& stream, int32_t length) : m_inner(stream), m_length(length) {
    if (!stream.CanRead()) throw ArgumentException("Stream is not readable.", "stream");
    if (length < 0) throw ArgumentOutOfRangeException("length", "Value cannot be negative.");
}

int32_t BoundedInputStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "Value cannot be negative.");
    if (offset < 0) throw ArgumentOutOfRangeException("offset", "Value cannot be negative.");
    if (static_cast<int64_t>(buffer.size()) - offset < count)
        throw ArgumentException("Buffer too small for the given offset and count.", "count");
    // With a length of 10 and 8 bytes passed on, a request for 5 is cut to 2; at 10 it becomes 0
    // and the inner stream is not touched.
    int32_t allowed = std::min(count, m_length - m_numberOfBytesRead);
    if (allowed <= 0) return 0;
    int32_t n = m_inner.Read(buffer, offset, allowed);
    // Counts what arrived, not what was asked for, so a short read leaves the rest of the bound
    // for later.
    if (n > 0) m_numberOfBytesRead += n;
    return n;
}

void BoundedInputStream::Write(std::span<const uint8_t>, int32_t, int32_t) {
    throw NotSupportedException("Writing not supported.");
}
void BoundedInputStream::SetLength(int64_t) {
    throw NotSupportedException("Writing not supported.");
}

} // namespace Tessal::Common::Utility
