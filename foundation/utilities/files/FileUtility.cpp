/*
 * Path text helpers, a lazy recursive file search, a directory move and file details. The text
 * helpers work on the characters alone, while the conversions between absolute and relative paths
 * also depend on the process's current directory. The search reads one directory at a time as its
 * iterator advances, logs directories it cannot read and goes on, and the detail listing is built
 * on top of it. The directory move reports failure by throwing.
 */
#include "foundation/utilities/files/FileUtility.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/Log.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

namespace VARNOK::Components::Utilities {

namespace fs = std::filesystem;
using Tessal::Common::Extensions::StringExtensions;
// The text utility that matches a beginning; this namespace has a StringUtility of its own.
using TextMatch = Tessal::Common::Utility::StringUtility;

namespace {

std::string Replace(std::string_view path, char from, char to) {
    std::string out(path);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

bool IsSeparator(char c) {
    return c == FileUtility::DirectorySeparatorChar || c == FileUtility::AltDirectorySeparatorChar;
}

// "a/b/" names the directory b, as "a/b" does.
fs::path DirectoryPath(std::string_view text) {
    fs::path path = fs::path(std::string(text)).lexically_normal();
    // A trailing slash survives normalizing as an empty last element. The root also has an empty
    // file name but must stay as it is.
    if (path.filename().empty() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

// '*' any run, '?' exactly one character.
bool MatchWildcard(std::string_view name, std::string_view pattern) {
    // starP is the last '*' met and starN the start of the text after its run. On a mismatch the
    // run grows by one character and matching resumes behind the star: for "aXbXc" and "a*Xc" the
    // first X fits, b does not fit c, and the run grows to "Xb" before the rest fits.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which match an empty run, may remain.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Names of one directory's entries of one kind, in name order.
std::vector<fs::path> List(const fs::path& directory, bool directories) {
    std::vector<fs::path> out;
    // Throws when the directory cannot be opened; Fill catches that. An entry whose type cannot be
    // read only sets ec and is in neither kind of list.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        std::error_code ec;
        bool isDirectory = entry.is_directory(ec);
        bool isFile = entry.is_regular_file(ec);
        if (directories ? isDirectory : (isFile && !isDirectory)) out.push_back(entry.path());
    }
    // The directory iterator gives entries in no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::string FileUtility::ConvertToPathWithBackSlashes(std::string_view path) {
    return Replace(path, '/', '\\');
}

std::string FileUtility::ConvertToPathWithForwardSlashes(std::string_view path) {
    return Replace(path, '\\', '/');
}

std::string FileUtility::ConvertSlashesToSystemSeperatorChar(std::string_view path) {
    return Replace(path, AltDirectorySeparatorChar, DirectorySeparatorChar);
}

bool FileUtility::IsLocalPath(std::string_view path) {
    // Converted first, so that a scheme written with backslashes is recognised too.
    std::string forward = ConvertToPathWithForwardSlashes(path);
    for (std::string_view scheme : {"http://", "https://", "ftp://"})
        if (TextMatch::Match(forward, scheme, TextMatch::MatchType::BeginsWith, true)) return false;
    return true;
}

std::string FileUtility::CombinePaths(std::string_view pathA, std::string_view pathB, bool fixSlashesToMatchSystem) {
    std::string combined;
    if (pathB.empty()) {
        combined = pathA;
    } else if (pathA.empty() || IsSeparator(pathB.front())) {
        // A second path that begins with a separator counts as rooted and replaces the first: "a"
        // and "/b" give "/b".
        combined = pathB;
    } else {
        combined = pathA;
        if (!IsSeparator(combined.back())) combined += DirectorySeparatorChar;
        combined += pathB;
    }
    return fixSlashesToMatchSystem ? ConvertSlashesToSystemSeperatorChar(combined) : combined;
}

std::string FileUtility::ConvertAbsolutePathToAssetFolderRelativePath(std::string_view absolutePath,
                                                                      bool fixSlashesToMatchSystem) {
    if (absolutePath.empty()) return {};
    const fs::path current = fs::current_path();
    const fs::path target = fs::absolute(fs::path(std::string(absolutePath))).lexically_normal();
    // Worked out from the text, without resolving links. A target outside the current directory
    // climbs with "..": from /data/app, /data/x.txt becomes "../x.txt".
    std::string relative = target.lexically_relative(current.lexically_normal()).generic_string();
    // The current directory itself is returned as an empty string.
    if (relative == ".") relative.clear();
    return fixSlashesToMatchSystem ? ConvertSlashesToSystemSeperatorChar(relative) : relative;
}

std::string FileUtility::ConvertAssetFolderRelativePathToAbsolutePath(std::string_view assetFolderRelativePath,
                                                                      bool fixSlashesToMatchSystem) {
    if (assetFolderRelativePath.empty()) return {};
    // Already rooted, so the current directory is not put in front.
    if (IsSeparator(assetFolderRelativePath.front())) {
        std::string path(assetFolderRelativePath);
        return fixSlashesToMatchSystem ? ConvertSlashesToSystemSeperatorChar(path) : path;
    }
    return CombinePaths(fs::current_path().string(), assetFolderRelativePath, fixSlashesToMatchSystem);
}

bool FileUtility::MatchesSearchPattern(std::string_view fileName, std::string_view pattern) {
    // Matches every name, also one without a dot such as "README", which the wildcard match would
    // refuse.
    if (pattern == "*.*") return true;
    return MatchWildcard(fileName, pattern);
}

// The state of one breadth-first search. The queue holds directories still to be read and files
// the matches of the current one only, so a large tree is not listed up front.
struct FileUtility::FileSequence::iterator::Walk {
    std::string pattern;
    std::deque<fs::path> queue;
    std::vector<std::string> files; // matches of the directory being yielded
    size_t index = 0;

    // Takes directories off the queue until one yields a file; false when none is left.
    bool Fill() {
        // Loops because a directory may hold no match; its subdirectories are queued all the same.
        while (index >= files.size()) {
            if (queue.empty()) return false;
            fs::path directory = std::move(queue.front());
            queue.pop_front();
            files.clear();
            index = 0;
            // Subdirectories and files are listed in separate tries, so a failure in one is logged
            // and does not prevent the other.
            try {
                for (fs::path& sub : List(directory, true))
                    queue.push_back(std::move(sub));
            } catch (const std::exception& e) {
                Log::Utilities().LogErrorFormat("{0}", e.what());
            }
            try {
                for (const fs::path& file : List(directory, false))
                    if (MatchesSearchPattern(file.filename().string(), pattern)) files.push_back(file.string());
            } catch (const std::exception& e) {
                files.clear();
                Log::Utilities().LogErrorFormat("{0}", e.what());
            }
        }
        return true;
    }
};

FileUtility::FileSequence::iterator::iterator(std::shared_ptr<Walk> walk) : m_walk(std::move(walk)) {
    // A null walk marks the end. Filling here puts a new iterator on the first match, or at the
    // end if there is none.
    if (!m_walk->Fill()) m_walk.reset();
}

bool FileUtility::FileSequence::iterator::AtEnd() const {
    return !m_walk;
}

const std::string& FileUtility::FileSequence::iterator::operator*() const {
    return m_walk->files[m_walk->index];
}

// Must not be called at the end, where there is no walk to advance.
FileUtility::FileSequence::iterator& FileUtility::FileSequence::iterator::operator++() {
    ++m_walk->index;
    if (!m_walk->Fill()) m_walk.reset();
    return *this;
}

FileUtility::FileSequence::iterator FileUtility::FileSequence::begin() const {
    // Each begin starts a new walk from the top directory, so a second loop over the same sequence
    // reads the disk again.
    auto walk = std::make_shared<iterator::Walk>();
    walk->pattern = m_pattern;
    walk->queue.push_back(fs::path(m_directory));
    return iterator(std::move(walk));
}

FileUtility::FileSequence FileUtility::GetFiles(std::string_view directoryPath, std::string_view fileSearchPattern) {
    return FileSequence(std::string(directoryPath), std::string(fileSearchPattern));
}

void FileUtility::MoveDirectory(std::string_view path, std::string_view newPath) {
    const fs::path source = DirectoryPath(path);
    const fs::path target = DirectoryPath(newPath);
    if (!fs::is_directory(source))
        throw fs::filesystem_error("MoveDirectory: no such directory", source, target,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    auto moveTo = [](const fs::path& from, const fs::path& to) {
        // rename() would silently replace an empty directory at the target.
        if (fs::exists(fs::symlink_status(to)))
            throw fs::filesystem_error("MoveDirectory: the target exists", from, to,
                                       std::make_error_code(std::errc::file_exists));
        fs::rename(from, to);
    };
    // Paths that differ only in case may name one directory on a volume that ignores case. The
    // check for an existing target would then find the source itself, so the directory is first
    // moved to another name.
    if (!StringExtensions::EqualsIgnoreCase(path, newPath)) {
        moveTo(source, target);
        return;
    }
    // The stop-over sits beside the directory: on the same volume, so the rename
    // cannot fail for crossing devices, and a failure leaves it next to the original.
    std::random_device seed;
    std::mt19937_64 random(seed());
    fs::path parent = source.has_parent_path() ? source.parent_path() : fs::path(".");
    fs::path stopOver;
    do {
        stopOver = parent / (".move-" + std::to_string(random()));
    } while (fs::exists(fs::symlink_status(stopOver)));
    fs::rename(source, stopOver);
    try {
        // The target is checked with the source out of the way, so whatever still exists there is
        // something else and is not replaced.
        moveTo(stopOver, target);
    } catch (...) {
        // Puts the directory back under its old name. An error in doing so is dropped, so that the
        // caller gets the exception that stopped the move.
        std::error_code ignored;
        fs::rename(stopOver, source, ignored);
        throw;
    }
}

namespace {

DateTime LocalTimeOf(int64_t seconds, int64_t nanoseconds) {
    // Nanoseconds become 100-ns ticks, rounded down: 250 ns give 2 ticks.
    return (Tessal::Common::Utility::TimeUtility::FromUnixTime(seconds) + TimeSpan::FromTicks(nanoseconds / 100))
        .ToLocalTime();
}

} // namespace

std::optional<FileUtility::FileDetails> FileUtility::GetFileDetails(std::string_view filePath) {
    const std::string path(filePath);
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return std::nullopt;
    // Directories, devices and other special files give no details.
    if (!S_ISREG(info.stx_mode)) return std::nullopt;
    FileDetails details;
    details.path = path;
    details.length = info.stx_size;
    details.lastWriteTime = LocalTimeOf(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    // Not every file system records a creation time; the mask tells whether it was filled in, and
    // the last write time stands in when it was not.
    details.creationTime = (info.stx_mask & STATX_BTIME) != 0
                               ? LocalTimeOf(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                               : details.lastWriteTime;
    return details;
}

std::vector<FileUtility::FileDetails> FileUtility::GetFilesWithDetails(std::string_view directoryPath,
                                                                       std::string_view fileSearchPattern) {
    std::vector<FileDetails> found;
    // A file deleted between the listing and this query gives no details and is left out.
    for (const std::string& file : GetFiles(directoryPath, fileSearchPattern))
        if (std::optional<FileDetails> details = GetFileDetails(file)) found.push_back(std::move(*details));
    return found;
}

} // namespace VARNOK::Components::Utilities
