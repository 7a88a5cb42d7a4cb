/*
 * Serves a borrowed span of bytes through the Stream interface in one direction: Read advances a
 * single cursor, Consumed reports it, and asking for length or position, seeking or writing
 * throws, so code reading from it has to manage with Read alone.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

#include "storage/Exceptions.h"
#include "storage/io/Stream.h"

namespace fuzzsupport {

using Tessal::Common::Utility::NotSupportedException;
using Tessal::Common::Utility::SeekOrigin;
using Tessal::Common::Utility::Stream;

// A stream that cannot seek over the fuzzer's bytes, handing out at most `chunk`
// bytes per read.
class ForwardOnlyStream : public Stream {
public:
    // The default chunk sets no limit of its own; a chunk of 0 makes each read return 0, just as
    // at the end.
    explicit ForwardOnlyStream(std::span<const uint8_t> data, size_t chunk = SIZE_MAX) : m_data(data), m_chunk(chunk) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        CheckBuffer(buffer.size(), offset, count);
        // With 10 bytes, chunk 4 and count 8, successive reads give 4, 4, 2, then 0. The
        // subtraction cannot wrap, as m_position never passes the size.
        size_t n = std::min({static_cast<size_t>(count), m_chunk, m_data.size() - m_position});
        std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(m_position), n, buffer.begin() + offset);
        m_position += n;
        return static_cast<int32_t>(n);
    }
    void Write(std::span<const uint8_t>, int32_t, int32_t) override { throw NotSupportedException(); }
    int64_t Seek(int64_t, SeekOrigin) override { throw NotSupportedException(); }
    int64_t Length() const override { throw NotSupportedException(); }
    void SetLength(int64_t) override { throw NotSupportedException(); }
    int64_t Position() const override { throw NotSupportedException(); }
    void SetPosition(int64_t) override { throw NotSupportedException(); }
    void Flush() override {}
    size_t Consumed() const { return m_position; }

private:
    // Not owned: the bytes must outlive the stream.
    std::span<const uint8_t> m_data;
    size_t m_chunk;
    size_t m_position = 0;
};

} // namespace fuzzsupport
