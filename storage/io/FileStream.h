#pragma once
#include <cstdint>
#include <filesystem>

#include "storage/io/Stream.h"

// A stream over a file descriptor, unbuffered: every Read and Write is one system
// call, so small writes should go through a BinaryWriter over a MemoryStream or a
// StreamWriter. Errors are IOException (FileNotFoundException for a missing file).
namespace Tessal::Common::Utility {

enum class FileMode : int32_t { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess : int32_t { Read = 1, Write = 2, ReadWrite = 3 };

class FileStream : public Stream {
public:
    FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool CanRead() const override { return m_fd >= 0 && m_access != FileAccess::Write; }
    bool CanSeek() const override { return m_fd >= 0; }
    bool CanWrite() const override { return m_fd >= 0 && m_access != FileAccess::Read; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Length() const override;
    void SetLength(int64_t length) override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override { Seek(position, SeekOrigin::Begin); }
    // Flushes to the device (fsync), so a following rename publishes complete data.
    void Flush() override;
    void Dispose() override;

    const std::filesystem::path& Path() const { return m_path; }

    using Stream::Read;
    using Stream::Write;

private:
    void CheckOpen() const;
    std::filesystem::path m_path;
    int m_fd = -1;
    FileAccess m_access;
};

} // namespace Tessal::Common::Utility
