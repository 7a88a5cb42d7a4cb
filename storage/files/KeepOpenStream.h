#pragma once
#include "storage/io/Stream.h"

// A pass-through view of a stream that callbacks may dispose freely: disposing the
// view leaves the wrapped stream open, and later calls still pass through.
namespace Tessal::Common::Utility {

class KeepOpenStream : public Stream {
public:
    explicit KeepOpenStream(Stream& stream) : m_stream(stream) {}

    bool CanRead() const override { return m_stream.CanRead(); }
    bool CanSeek() const override { return m_stream.CanSeek(); }
    bool CanWrite() const override { return m_stream.CanWrite(); }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        return m_stream.Read(buffer, offset, count);
    }
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        m_stream.Write(buffer, offset, count);
    }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return m_stream.Seek(offset, origin); }
    int64_t Length() const override { return m_stream.Length(); }
    void SetLength(int64_t length) override { m_stream.SetLength(length); }
    int64_t Position() const override { return m_stream.Position(); }
    void SetPosition(int64_t position) override { m_stream.SetPosition(position); }
    void Flush() override { m_stream.Flush(); }
    void Dispose() override {}

    using Stream::Read;
    using Stream::Write;

private:
    Stream& m_stream;
};

} // namespace Tessal::Common::Utility
