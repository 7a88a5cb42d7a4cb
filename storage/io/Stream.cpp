/*
 * Supplies the single-byte defaults and argument checks of Stream, along with its in-memory and
 * unseekable variants. MemoryStream and SpanStream both read by copying from m_data at m_position
 * and moving the position on, and share SeekTarget for their seeks. The position may lie past the
 * end: reads then return nothing, and a MemoryStream write fills the gap with zeros. MemoryStream
 * can be closed or read-only, SpanStream refuses writes outright, and UnseekableStream refuses
 * positioning calls.
 */
#include "storage/io/Stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

namespace {

// Where a seek in an in-memory stream lands; before the beginning is refused.
int64_t SeekTarget(int64_t offset, SeekOrigin origin, size_t position, size_t length) {
    int64_t base = origin == SeekOrigin::Begin     ? 0
                   : origin == SeekOrigin::Current ? static_cast<int64_t>(position)
                                                   : static_cast<int64_t>(length);
    // With a length of 10, an offset of -4 from the end lands at 6 and +5 lands at 15. The latter
    // is accepted, since only the lower bound is checked.
    int64_t target = base + offset;
    if (target < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
    return target;
}

} // namespace

int32_t Stream::ReadByte() {
    uint8_t byte = 0;
    // Going through an unsigned byte keeps data within 0 to 255, so -1 can stand for the end
    // without clashing with a byte of 0xFF.
    return Read(std::span<uint8_t>(&byte, 1), 0, 1) == 1 ? byte : -1;
}

void Stream::WriteByte(uint8_t value) {
    Write(std::span<const uint8_t>(&value, 1), 0, 1);
}

void Stream::CheckBuffer(size_t bufferSize, int32_t offset, int32_t count) {
    if (offset < 0) throw ArgumentOutOfRangeException("offset", "Non-negative number required.");
    if (count < 0) throw ArgumentOutOfRangeException("count", "Non-negative number required.");
    // Compares by subtraction so that offset + count cannot overflow; the first test keeps the
    // unsigned difference from wrapping. For a buffer of 10, offset 8 with count 3 fails because 2
    // < 3, while offset 10 with count 0 passes.
    if (static_cast<size_t>(offset) > bufferSize ||
        bufferSize - static_cast<size_t>(offset) < static_cast<size_t>(count))
        throw ArgumentException(
            "Offset and length were out of bounds for the array or count is greater than the number of elements from "
            "index to the end of the source collection.");
}

MemoryStream::MemoryStream(std::vector<uint8_t> data, bool writable) : m_data(std::move(data)), m_writable(writable) {}

void MemoryStream::CheckOpen() const {
    if (m_disposed) throw ObjectDisposedException("Cannot access a closed Stream.");
}

int32_t MemoryStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    CheckOpen();
    // Must come before the subtraction below, which would wrap to a huge size for a position past
    // the end.
    if (m_position >= m_data.size()) return 0;
    size_t n = std::min(static_cast<size_t>(count), m_data.size() - m_position);
    // An empty span or vector may have a null data pointer, which memcpy must not get even for
    // zero bytes.
    if (n) std::memcpy(buffer.data() + offset, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<int32_t>(n);
}

int32_t MemoryStream::ReadByte() {
    CheckOpen();
    // Answers from the vector directly, without the span and checks of the Stream default; at the
    // end the position stays put.
    return m_position < m_data.size() ? m_data[m_position++] : -1;
}

void MemoryStream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    CheckOpen();
    if (!m_writable) throw NotSupportedException("Stream does not support writing.");
    size_t end = m_position + static_cast<size_t>(count);
    // The vector grows before the copy, and new bytes start as zero. With 4 bytes held and the
    // position at 6, writing 2 gives a length of 8 with zeros at 4 and 5.
    if (end > m_data.size()) m_data.resize(end);
    if (count) std::memcpy(m_data.data() + m_position, buffer.data() + offset, static_cast<size_t>(count));
    m_position = end;
}

void MemoryStream::WriteByte(uint8_t value) {
    CheckOpen();
    if (!m_writable) throw NotSupportedException("Stream does not support writing.");
    if (m_position == m_data.size())
        m_data.push_back(value);
    else {
        // Past the end, the gap is zero-filled first; the length then equals the position and the
        // byte is appended. Inside the data, the byte is overwritten.
        if (m_position > m_data.size()) m_data.resize(m_position);
        if (m_position == m_data.size())
            m_data.push_back(value);
        else
            m_data[m_position] = value;
    }
    ++m_position;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    const int64_t target = SeekTarget(offset, origin, m_position, m_data.size());
    // Only the position moves here; the data grows when something is written there.
    m_position = static_cast<size_t>(target);
    return target;
}

int64_t MemoryStream::Length() const {
    CheckOpen();
    return static_cast<int64_t>(m_data.size());
}

void MemoryStream::SetLength(int64_t length) {
    CheckOpen();
    if (!m_writable) throw NotSupportedException("Stream does not support writing.");
    if (length < 0) throw ArgumentOutOfRangeException("value", "Non-negative number required.");
    m_data.resize(static_cast<size_t>(length));
    // Shrinking from 10 to 4 with the position at 8 pulls it back to 4; growing leaves it alone
    // and adds zeros.
    m_position = std::min(m_position, m_data.size());
}

int64_t MemoryStream::Position() const {
    CheckOpen();
    return static_cast<int64_t>(m_position);
}

void MemoryStream::SetPosition(int64_t position) {
    CheckOpen();
    if (position < 0) throw ArgumentOutOfRangeException("value", "Non-negative number required.");
    m_position = static_cast<size_t>(position);
}

std::vector<uint8_t> MemoryStream::TakeData() {
    std::vector<uint8_t> data = std::move(m_data);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The stream is
    // then empty and at position 0.
    m_data.clear();
    m_position = 0;
    return data;
}

// Gives a view into m_data without moving the position. The view is valid only until the data is
// resized, taken or destroyed. A closed stream gives an empty view instead of throwing.
std::span<const uint8_t> MemoryStream::BufferedRemainder() const {
    if (m_disposed || m_position >= m_data.size()) return {};
    return std::span<const uint8_t>(m_data).subspan(m_position);
}

// Callers should ask CanSeek first, as ReadBytes does, because length and position queries throw
// here just like seeks.
int64_t UnseekableStream::Seek(int64_t, SeekOrigin) {
    throw NotSupportedException("Seeking not supported.");
}
int64_t UnseekableStream::Length() const {
    throw NotSupportedException("Seeking not supported.");
}
int64_t UnseekableStream::Position() const {
    throw NotSupportedException("Seeking not supported.");
}
void UnseekableStream::SetPosition(int64_t) {
    throw NotSupportedException("Seeking not supported.");
}

int32_t SpanStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    // Unlike MemoryStream there is no closed state to check; the end is again reported as 0 bytes.
    if (m_position >= m_data.size()) return 0;
    size_t n = std::min(static_cast<size_t>(count), m_data.size() - m_position);
    if (n) std::memcpy(buffer.data() + offset, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<int32_t>(n);
}

// Throws before looking at the arguments, so even an empty write is refused.
void SpanStream::Write(std::span<const uint8_t>, int32_t, int32_t) {
    throw NotSupportedException("Stream does not support writing.");
}

void SpanStream::SetLength(int64_t) {
    throw NotSupportedException("Stream does not support writing.");
}

int64_t SpanStream::Seek(int64_t offset, SeekOrigin origin) {
    // SeekTarget throws before m_position is assigned, so a refused seek leaves the position as it
    // was.
    const int64_t target = SeekTarget(offset, origin, m_position, m_data.size());
    m_position = static_cast<size_t>(target);
    return target;
}

} // namespace Tessal::Common::Utility
