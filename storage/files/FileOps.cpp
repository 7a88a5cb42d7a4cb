/*
 * Wraps POSIX file calls so that failures become exceptions naming the step and the path. Files
 * are made through CreateNew, filled by WriteFully and, in the durable variants, flushed while the
 * descriptor is still open. A caller makes a replacement durable by calling WriteAllDurably on a
 * temporary name, Replace onto the final one, then SyncDirectory on its folder. The engine keeps
 * the switch that turns flushing off.
 */
#include "storage/files/FileOps.h"

#include "engine/loop/Clock.h"
#include "engine/resources/DeviceFlush.h"
#include "storage/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessal::Common::Utility::FileOps {

namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it on every way out, including a throw. The destructor drops
// close errors, so writers call release() and close the descriptor themselves to see them.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Leaves -1 behind, so the destructor cannot close a number that may by then belong to another
    // open file.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

Fd OpenOrThrow(const fs::path& path, int flags, const char* what) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0) ThrowErrno(what, path, errno);
    // Returned as a temporary, which needs no copy; a named Fd would not compile here, since
    // copying is deleted.
    return Fd(fd);
}

// A fresh file only its owner may read: whatever is at the path (a file left by a
// killed write, a planted link) goes first, and the creation never follows a link,
// so a name recreated in between is refused rather than written through.
Fd CreateNew(const fs::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("Could not delete", path, errno);
    return OpenOrThrow(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, "Could not create");
}

void Flush(int fd, const fs::path& path) {
    if (engine::SyncToDevice(fd) != 0) ThrowErrno("Could not flush", path, errno);
}

void WriteFully(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("Could not write", path, errno);
        }
        // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the other
        // 6.
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
}

// Reads the file to its end, a buffer at a time, handing each piece read to `take`.
template <size_t N, class Take>
void ReadChunks(int fd, const fs::path& path, Take take) {
    uint8_t buffer[N];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("Could not read", path, errno);
        }
        if (n == 0) break;
        // The piece lies in the local buffer, which the next read overwrites, so `take` must use
        // or copy it before returning.
        take(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
    }
}

} // namespace

void ThrowErrno(const std::string& what, const fs::path& path, int error) {
    std::string message = what + " '" + path.string() + "': " + std::strerror(error);
    if (error == ENOENT) throw FileNotFoundException(message, path.string());
    throw IOException(message);
}

void SetDeviceFlush(bool enabled) {
    engine::SetDeviceFlush(enabled);
}

bool DeviceFlush() {
    return engine::DeviceFlush();
}

void SyncFile(const fs::path& path) {
    if (!DeviceFlush()) return;
    Fd fd = OpenOrThrow(path, O_RDONLY, "Could not open");
    Flush(fd.get(), path);
}

void SyncDirectory(const fs::path& directory) {
    if (!DeviceFlush()) return;
    // The parent of a bare file name is an empty path, which stands for the current folder.
    Fd fd = OpenOrThrow(directory.empty() ? fs::path(".") : directory, O_RDONLY | O_DIRECTORY, "Could not open");
    // EINVAL is accepted because some file systems cannot sync a directory.
    if (engine::SyncToDevice(fd.get()) != 0 && errno != EINVAL) ThrowErrno("Could not flush", directory, errno);
}

void WriteNew(const fs::path& path, std::span<const uint8_t> bytes) {
    Fd fd = CreateNew(path);
    WriteFully(fd.get(), bytes, path);
    if (::close(fd.release()) != 0) ThrowErrno("Could not close", path, errno);
}

void WriteAllDurably(const fs::path& path, std::span<const uint8_t> bytes) {
    Fd fd = CreateNew(path);
    WriteFully(fd.get(), bytes, path);
    Flush(fd.get(), path);
    if (::close(fd.release()) != 0) ThrowErrno("Could not close", path, errno);
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
    Fd fd = OpenOrThrow(path, O_RDONLY, "Could not open");
    std::vector<uint8_t> bytes;
    ReadChunks<16384>(fd.get(), path,
                      [&](std::span<const uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
    return bytes;
}

void Replace(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("Could not move", from, errno);
}

void MoveNoReplace(const fs::path& from, const fs::path& to) {
    // link + unlink refuses an existing target without a check-then-act window.
    if (::link(from.c_str(), to.c_str()) != 0) {
        int error = errno;
        if (error == EEXIST) throw IOException("Could not move '" + from.string() + "': '" + to.string() + "' exists");
        if (error != EPERM && error != EXDEV && error != ENOTSUP) ThrowErrno("Could not move", from, error);
        // File systems without hard links: fall back to a checked rename.
        struct stat st {};
        // lstat sees the link itself, so a dangling link also counts as an existing target.
        if (::lstat(to.c_str(), &st) == 0)
            throw IOException("Could not move '" + from.string() + "': '" + to.string() + "' exists");
        Replace(from, to);
        return;
    }
    // Both names now lead to the same file; dropping the old one last means it is never without a
    // name.
    if (::unlink(from.c_str()) != 0) ThrowErrno("Could not move", from, errno);
}

void CopyDurably(const fs::path& from, const fs::path& to) {
    Fd in = OpenOrThrow(from, O_RDONLY, "Could not open");
    // The source is opened first, so a missing one fails before CreateNew removes the target.
    Fd out = CreateNew(to);
    ReadChunks<65536>(in.get(), from, [&](std::span<const uint8_t> piece) { WriteFully(out.get(), piece, to); });
    Flush(out.get(), to);
    if (::close(out.release()) != 0) ThrowErrno("Could not close", to, errno);
}

void DeleteIfExists(const fs::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("Could not delete", path, errno);
}

int64_t LastWriteTicks(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ThrowErrno("Could not read the time of", path, errno);
    // Nanoseconds are cut to whole ticks: 250 ns past a second adds 2.
    return engine::kUnixEpochTicks + static_cast<int64_t>(st.st_mtim.tv_sec) * 10'000'000 + st.st_mtim.tv_nsec / 100;
}

void SetLastWriteTicks(const fs::path& path, int64_t ticks) {
    int64_t sinceEpoch = ticks - engine::kUnixEpochTicks;
    int64_t seconds = sinceEpoch / 10'000'000;
    int64_t rest = sinceEpoch % 10'000'000;
    // tv_nsec must not be negative here. One tick before 1970 gives 0 seconds and rest -1, which
    // becomes second -1 with rest 9,999,999, or 999,999,900 ns.
    if (rest < 0) {
        rest += 10'000'000;
        --seconds;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(rest * 100);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) ThrowErrno("Could not set the time of", path, errno);
}

} // namespace Tessal::Common::Utility::FileOps
