/*
 * Maps the Stream operations onto POSIX calls on one descriptor, m_fd, where -1 means closed. The
 * kernel keeps the position, so reads, writes and seeks share it and no copy is cached here.
 * Operations check that the file is open before they use the descriptor, and Fail turns the errno
 * of a failed call into an exception.
 */
#include "storage/io/FileStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/resources/DeviceFlush.h"
#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

namespace {

// The error number comes in as a value, since building the message may change errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    std::string message = what + " '" + path.string() + "': " + std::strerror(error);
    if (error == ENOENT) throw FileNotFoundException(message, path.string());
    throw IOException(message);
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access)
    : m_path(path), m_access(access) {
    int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    switch (mode) {
    case FileMode::CreateNew:
        // With O_EXCL an existing file makes open fail, so CreateNew never takes over a file that
        // is already there.
        flags |= O_CREAT | O_EXCL;
        break;
    case FileMode::Create:
        flags |= O_CREAT | O_TRUNC;
        break;
    case FileMode::Open:
        break;
    case FileMode::OpenOrCreate:
        flags |= O_CREAT;
        break;
    case FileMode::Truncate:
        flags |= O_TRUNC;
        break;
    case FileMode::Append:
        // With O_APPEND each write lands at the file's end, wherever Seek has moved the position.
        flags |= O_CREAT | O_APPEND;
        break;
    }
    // Read access goes only with modes that keep existing content. The check runs before open, so
    // a refused combination neither creates nor truncates a file.
    if (access == FileAccess::Read && mode != FileMode::Open && mode != FileMode::OpenOrCreate)
        throw ArgumentException("Combining FileMode and FileAccess is invalid.", "access");
    flags |= O_CLOEXEC;
    // A signal can interrupt open before it finishes, so EINTR means try again.
    do {
        m_fd = ::open(path.c_str(), flags, 0644);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) Fail("Could not open", path, errno);
}

FileStream::~FileStream() {
    if (m_fd >= 0) ::close(m_fd);
}

void FileStream::CheckOpen() const {
    if (m_fd < 0) throw ObjectDisposedException("Cannot access a closed file.");
}

int32_t FileStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    // CanRead is also false for a closed file, so this check must come first to report the closing
    // rather than missing support.
    CheckOpen();
    if (!CanRead()) throw NotSupportedException("Stream does not support reading.");
    for (;;) {
        ssize_t n = ::read(m_fd, buffer.data() + offset, static_cast<size_t>(count));
        // Fewer bytes than asked is a normal result, and callers that need them all must loop; 0
        // for a positive count means the end.
        if (n >= 0) return static_cast<int32_t>(n);
        if (errno != EINTR) Fail("Could not read", m_path, errno);
    }
}

void FileStream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    CheckBuffer(buffer.size(), offset, count);
    CheckOpen();
    if (!CanWrite()) throw NotSupportedException("Stream does not support writing.");
    const uint8_t* p = buffer.data() + offset;
    size_t left = static_cast<size_t>(count);
    // The system may take only part of the data: if 4096 of 10000 bytes go, p moves on and 5904
    // remain.
    while (left > 0) {
        ssize_t n = ::write(m_fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not write", m_path, errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    off_t result = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (result < 0) Fail("Could not seek in", m_path, errno);
    return static_cast<int64_t>(result);
}

int64_t FileStream::Length() const {
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) Fail("Could not stat", m_path, errno);
    return static_cast<int64_t>(st.st_size);
}

void FileStream::SetLength(int64_t length) {
    CheckOpen();
    // Growth is filled with zeros. The position stays where it was, even when it now lies past a
    // shorter end.
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) Fail("Could not resize", m_path, errno);
}

int64_t FileStream::Position() const {
    CheckOpen();
    off_t result = ::lseek(m_fd, 0, SEEK_CUR);
    if (result < 0) Fail("Could not tell position in", m_path, errno);
    return static_cast<int64_t>(result);
}

void FileStream::Flush() {
    CheckOpen();
    // A file opened for reading has nothing to sync, so Flush then only checks that it is open.
    if (CanWrite() && engine::SyncToDevice(m_fd) != 0) Fail("Could not flush", m_path, errno);
}

void FileStream::Dispose() {
    if (m_fd >= 0) {
        ::close(m_fd);
        // Marks the file closed, so a second Dispose or the destructor does not close a number the
        // system may have given to another file.
        m_fd = -1;
    }
}

} // namespace Tessal::Common::Utility
