#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The data folder of a headless session: made owner-only when missing (with every
// file the session creates owner-only too), held by this process alone through an
// exclusive lock on the folder itself (and on its lock file, which names the
// holder's pid) for as long as the process lives, and with a fresh cache folder
// where the one there cannot serve (a file, a link, a link loop: set aside, never
// deleted, since the cache is disposable but what sits at its name may not be).
// Nothing is written before the locks are held.
namespace headless {

inline constexpr const char* kLockFileName = "runner.lock";
inline constexpr const char* kCacheFolderName = "cache";

// Makes the folder ready and locks it; the exit status when it cannot be used
// (2, with the reason on stderr: not a folder, no access, in use by another session).
std::optional<int> OpenDataFolder(const std::filesystem::path& folder);
// The cache folder within it.
std::filesystem::path CacheFolder(const std::filesystem::path& folder);

} // namespace headless
