#include "app/device/HeadlessDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace headless {

namespace fs = std::filesystem;

namespace {

int Refuse(const fs::path& folder, const std::string& why) {
    std::fprintf(stderr, "runner: cannot use data folder %s: %s\n", folder.c_str(), why.c_str());
    return 2;
}

// The pid the lock file names, for the message to a second session.
std::string Holder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

// A cache that cannot serve moves to a free name beside it.
bool SetAside(const fs::path& cache) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    for (int n = 0; n < 100; ++n) {
        fs::path aside = cache;
        aside += std::string(".broken-") + stamp + (n ? "-" + std::to_string(n) : "");
        std::error_code error;
        if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) continue;
        fs::rename(cache, aside, error);
        if (!error) {
            std::fprintf(stderr, "runner: the cache folder could not be used; it was set aside as %s\n",
                         aside.filename().c_str());
            return true;
        }
    }
    return false;
}

// The first part of the path that is a link whose target does not exist, if any.
std::optional<fs::path> LinkToNothing(const fs::path& path) {
    fs::path prefix;
    for (const fs::path& part : path) {
        prefix /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(prefix, error)) && !fs::exists(fs::status(prefix, error))) return prefix;
    }
    return std::nullopt;
}

} // namespace

fs::path CacheFolder(const fs::path& folder) {
    return folder / kCacheFolderName;
}

std::optional<int> OpenDataFolder(const fs::path& folder) {
    // What the session creates is its owner's alone: records, caches, preferences, the report.
    ::umask(077);
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // A link to nothing on the way is not followed to make folders wherever it points.
    if (status.type() == fs::file_type::not_found)
        if (const std::optional<fs::path> link = LinkToNothing(folder))
            return Refuse(folder, link->string() + " is a link to nothing (" + fs::read_symlink(*link, error).string() +
                                      "); make the folder it names or give another with --data");
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(folder, error);
        if (error) return Refuse(folder, error.message());
    } else if (error) {
        return Refuse(folder, error.message());
    } else if (status.type() != fs::file_type::directory) {
        return Refuse(folder, "it is not a folder");
    }
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return Refuse(folder, std::string("this user cannot read and write in it (") + std::strerror(errno) +
                                  "); give this user read and write access to it or give another folder with --data");

    // Held until the process ends; the kernel lets them go however the process ends.
    // The folder itself is what is locked: a lock file can be deleted from under a
    // session, a folder with the session's files in it cannot.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return Refuse(folder, std::string("cannot open it: ") + std::strerror(errno));
    const fs::path lockFile = folder / kLockFileName;
    const auto inUse = [&](const std::string& holder) {
        return Refuse(folder, "another session uses it" +
                                  (holder.empty() ? std::string() : " (process " + holder + ")") +
                                  "; wait for it to end or give another folder with --data");
    };
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(folderFd);
        if (why != EWOULDBLOCK) return Refuse(folder, std::string("cannot lock it: ") + std::strerror(why));
        // Read only: a refused session writes nothing, not even the lock file.
        const int named = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const std::string holder = named >= 0 ? Holder(named) : std::string();
        if (named >= 0) ::close(named);
        return inUse(holder);
    }
    // The lock file too, which is what a session of an earlier build holds.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Refuse(folder, std::string("cannot open its lock file: ") + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const std::string holder = Holder(fd);
        ::close(fd);
        if (why != EWOULDBLOCK) return Refuse(folder, std::string("cannot lock it: ") + std::strerror(why));
        return inUse(holder);
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The pid is only for the message to another session; the lock holds without it.
    }

    const fs::path cache = CacheFolder(folder);
    const fs::file_status cacheStatus = fs::symlink_status(cache, error);
    bool usable = !error && cacheStatus.type() == fs::file_type::directory;
    if (usable) {
        fs::directory_iterator probe(cache, error);
        usable = !error && ::access(cache.c_str(), R_OK | W_OK | X_OK) == 0;
    }
    if (!usable && cacheStatus.type() != fs::file_type::not_found && !SetAside(cache))
        return Refuse(folder, "its cache folder cannot be used or set aside");
    fs::create_directory(cache, error);
    if (error) return Refuse(folder, "cannot make its cache folder: " + error.message());
    return std::nullopt;
}

} // namespace headless
