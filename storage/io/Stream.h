#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Byte streams as the storage layer passes them around: a stream may be readable,
// writable and seekable, and is never closed by an operation it is handed to.
// `Dispose` releases a stream explicitly; destruction releases what the stream owns.
namespace Tessal::Common::Utility {

enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;

    // Reads up to `count` bytes into buffer[offset..]; 0 only at the end of the data.
    virtual int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) = 0;
    virtual void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) = 0;
    // One byte, or -1 at the end.
    virtual int32_t ReadByte();
    virtual void WriteByte(uint8_t value);

    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Length() const = 0;
    virtual void SetLength(int64_t length) = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;
    virtual void Flush() = 0;
    virtual void Dispose() {}
    // The bytes from the position to the end when they lie in memory (none
    // otherwise), so readers can parse them in place and then Seek past them.
    virtual std::span<const uint8_t> BufferedRemainder() const { return {}; }

    int32_t Read(std::span<uint8_t> buffer) { return Read(buffer, 0, static_cast<int32_t>(buffer.size())); }
    void Write(std::span<const uint8_t> buffer) { Write(buffer, 0, static_cast<int32_t>(buffer.size())); }

protected:
    // The argument checks every implementation shares.
    static void CheckBuffer(size_t bufferSize, int32_t offset, int32_t count);
};

// A stream that passes bytes through in stream order: it has no position, and
// every call about one is a NotSupportedException "Seeking not supported.".
class UnseekableStream : public Stream {
public:
    bool CanSeek() const override { return false; }
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
};

// A stream over bytes in memory; it grows as it is written.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> data, bool writable = true);

    bool CanRead() const override { return !m_disposed; }
    bool CanSeek() const override { return !m_disposed; }
    bool CanWrite() const override { return !m_disposed && m_writable; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte() override;
    void WriteByte(uint8_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Length() const override;
    void SetLength(int64_t length) override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    void Flush() override {}
    void Dispose() override { m_disposed = true; }
    std::span<const uint8_t> BufferedRemainder() const override;

    // The bytes written so far (the whole length, whatever the position).
    std::vector<uint8_t> ToArray() const { return m_data; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    // Hands the bytes over, leaving the stream empty.
    std::vector<uint8_t> TakeData();

    using Stream::Read;
    using Stream::Write;

private:
    void CheckOpen() const;
    std::vector<uint8_t> m_data;
    size_t m_position = 0;
    bool m_writable = true;
    bool m_disposed = false;
};

// A read-only stream over bytes the caller keeps alive; nothing is copied.
class SpanStream : public Stream {
public:
    explicit SpanStream(std::span<const uint8_t> data) : m_data(data) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Length() const override { return static_cast<int64_t>(m_data.size()); }
    void SetLength(int64_t length) override;
    int64_t Position() const override { return static_cast<int64_t>(m_position); }
    void SetPosition(int64_t position) override { Seek(position, SeekOrigin::Begin); }
    void Flush() override {}
    std::span<const uint8_t> BufferedRemainder() const override {
        return m_position < m_data.size() ? m_data.subspan(m_position) : std::span<const uint8_t>();
    }

    using Stream::Read;
    using Stream::Write;

private:
    std::span<const uint8_t> m_data;
    size_t m_position = 0;
};

} // namespace Tessal::Common::Utility
