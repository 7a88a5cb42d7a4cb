#pragma once
#include <algorithm>

#include "storage/Exceptions.h"
#include "storage/io/Stream.h"

namespace storagetest {

using namespace Tessal::Common::Utility;

// A stream that cannot seek, optionally handing out at most `chunk` bytes per read;
// it counts how far the reader got.
class ForwardOnlyStream : public Stream {
public:
    explicit ForwardOnlyStream(std::vector<uint8_t> data, int32_t chunk = 1 << 30)
        : m_data(std::move(data)), m_chunk(chunk) {}
    explicit ForwardOnlyStream(std::string_view text, int32_t chunk = 1 << 30)
        : ForwardOnlyStream(std::vector<uint8_t>(text.begin(), text.end()), chunk) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return true; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        CheckBuffer(buffer.size(), offset, count);
        size_t n = std::min({static_cast<size_t>(count), static_cast<size_t>(m_chunk), m_data.size() - m_position});
        std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(m_position), n, buffer.begin() + offset);
        m_position += n;
        ++reads;
        return static_cast<int32_t>(n);
    }
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        written.insert(written.end(), buffer.begin() + offset, buffer.begin() + offset + count);
    }
    int64_t Seek(int64_t, SeekOrigin) override { throw NotSupportedException(); }
    int64_t Length() const override { throw NotSupportedException(); }
    void SetLength(int64_t) override { throw NotSupportedException(); }
    int64_t Position() const override { throw NotSupportedException(); }
    void SetPosition(int64_t) override { throw NotSupportedException(); }
    void Flush() override { ++flushes; }
    void Dispose() override { disposed = true; }

    size_t Consumed() const { return m_position; }
    std::vector<uint8_t> written;
    int reads = 0;
    int flushes = 0;
    bool disposed = false;

private:
    std::vector<uint8_t> m_data;
    int32_t m_chunk;
    size_t m_position = 0;
};

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace storagetest
