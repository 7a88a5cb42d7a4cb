#pragma once
#include <cstdint>

#include "storage/io/Stream.h"

// A read-only view of at most `length` bytes of another stream, counting what it
// passed on; once the bound is reached every read returns 0. It never seeks, never
// writes and never closes the wrapped stream.
namespace Tessal::Common::Utility {

class BoundedInputStream : public UnseekableStream {
public:
    // The stream must be readable; a negative length is refused (no count could
    // ever be passed on).
    BoundedInputStream(Stream& stream, int32_t length);

    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    void SetLength(int64_t length) override;
    void Flush() override {}
    void Dispose() override {}

    int32_t NumberOfBytesRead() const { return m_numberOfBytesRead; }

    using Stream::Read;
    using Stream::Write;

private:
    Stream& m_inner;
    int32_t m_length;
    int32_t m_numberOfBytesRead = 0;
};

} // namespace Tessal::Common::Utility
