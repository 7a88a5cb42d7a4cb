#pragma once
#include "foundation/utilities/time/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Path texts, directory walks and moves. Paths are plain UTF-8 texts; on the phones
// and the headless build both directory separators are '/'. Stateless; any thread.
// The directory operations block and pass file-system errors on as
// std::filesystem::filesystem_error, except GetFiles, which logs and skips what it
// cannot list.
namespace VARNOK::Components::Utilities {

class FileUtility {
public:
    static constexpr char DirectorySeparatorChar = '/';
    static constexpr char AltDirectorySeparatorChar = '/';

    // Empty for empty input; otherwise every '/' becomes '\'.
    static std::string ConvertToPathWithBackSlashes(std::string_view path);
    // Empty for empty input; otherwise every '\' becomes '/'.
    static std::string ConvertToPathWithForwardSlashes(std::string_view path);
    // Empty for empty input; otherwise the alternative separator becomes the main one.
    static std::string ConvertSlashesToSystemSeperatorChar(std::string_view path);
    // False for web and ftp addresses (scheme in any letter case), true otherwise.
    static bool IsLocalPath(std::string_view path);
    // The platform's combination: a rooted second path replaces the first.
    static std::string CombinePaths(std::string_view pathA, std::string_view pathB, bool fixSlashesToMatchSystem);
    // The path relative to the current directory ("../x" when it lies beside it).
    static std::string ConvertAbsolutePathToAssetFolderRelativePath(std::string_view absolutePath,
                                                                    bool fixSlashesToMatchSystem);
    static std::string ConvertAssetFolderRelativePathToAbsolutePath(std::string_view assetFolderRelativePath,
                                                                    bool fixSlashesToMatchSystem);

    // Full paths of the files matching the pattern ('*' any run, '?' one character;
    // "*.*" matches every file) in the directory and below, breadth-first: all files
    // of a directory before those of its subdirectories, level by level. Listings
    // are in name order, so a walk is reproducible. Lazy: directories are read as
    // the caller advances, and each begin() starts again from the top.
    class FileSequence {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;
            using pointer = const std::string*;
            using reference = const std::string&;

            iterator() = default;
            reference operator*() const;
            pointer operator->() const { return &**this; }
            iterator& operator++();
            void operator++(int) { ++*this; }
            // Copies share one walk, as input iterators do.
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.AtEnd() ? b.AtEnd() : (!b.AtEnd() && a.m_walk == b.m_walk);
            }

        private:
            friend class FileSequence;
            struct Walk;
            explicit iterator(std::shared_ptr<Walk> walk);
            bool AtEnd() const;
            std::shared_ptr<Walk> m_walk;
        };

        FileSequence(std::string directoryPath, std::string fileSearchPattern)
            : m_directory(std::move(directoryPath)), m_pattern(std::move(fileSearchPattern)) {}
        iterator begin() const;
        iterator end() const { return iterator(); }
        std::vector<std::string> ToList() const { return {begin(), end()}; }

    private:
        std::string m_directory;
        std::string m_pattern;
    };
    static FileSequence GetFiles(std::string_view directoryPath, std::string_view fileSearchPattern);

    // A file's size and dates in local time. Where the file system keeps no birth
    // time the creation date reads as the last write.
    struct FileDetails {
        std::string path;
        uint64_t length = 0;
        DateTime creationTime;
        DateTime lastWriteTime;
    };
    // None for a path that is not a readable regular file.
    static std::optional<FileDetails> GetFileDetails(std::string_view filePath);
    // The details of each file GetFiles lists, in its order; a file that vanished
    // between listing and reading is left out.
    static std::vector<FileDetails> GetFilesWithDetails(std::string_view directoryPath,
                                                        std::string_view fileSearchPattern);

    // Moves a directory. When the two paths differ only in letter case, it is first
    // moved to a temporary name beside it, so the rename also works on file systems
    // that ignore case. A missing source or an existing target is an error.
    static void MoveDirectory(std::string_view path, std::string_view newPath);

    // The file-name pattern match used by GetFiles.
    static bool MatchesSearchPattern(std::string_view fileName, std::string_view pattern);
};

} // namespace VARNOK::Components::Utilities
