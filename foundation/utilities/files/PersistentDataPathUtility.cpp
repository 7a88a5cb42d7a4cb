/*
 * Turns a relative subdirectory and a file name into paths under m_parentPath, and creates or
 * deletes folders there. Both disk operations get their directory from
 * GetStorageLocationDirectory, so its checks run before the disk is touched. Those checks work on
 * the text alone, so the directory need not exist yet.
 */
#include "foundation/utilities/files/PersistentDataPathUtility.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/files/FileUtility.h"
#include "foundation/utilities/files/PathUtility.h"

#include <filesystem>
#include <stdexcept>

namespace VARNOK::Components::Utilities::IO {

namespace fs = std::filesystem;

namespace {

// A leading '\' counts too, because StaysInside and the returned paths treat it as '/'.
bool IsRooted(std::string_view path) {
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

// False when the path climbs above its start at any point ("a/../../b").
bool StaysInside(std::string_view relative) {
    int depth = 0;
    // Backslashes are converted first; where '/' is the only separator, "a\..\..\b" would
    // otherwise be one piece and its ".." would go unseen.
    for (const fs::path& part : fs::path(FileUtility::ConvertToPathWithForwardSlashes(relative))) {
        std::string piece = part.string();
        if (piece == "..") {
            // Fails at the first dip below the start, not on the final depth: "a/../../b" runs 1,
            // 0, -1 and is refused, though "b" would bring it back to 0.
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
    }
    return true;
}

} // namespace

PersistentDataPathUtility::PersistentDataPathUtility() : m_parentPath(engine::Application::persistentDataPath()) {}

std::string PersistentDataPathUtility::GetStorageLocationDirectory(std::string_view subdirectory) const {
    if (IsRooted(subdirectory))
        throw std::invalid_argument(
            engine::FormatIndexed("The subdirectory must be a relative path. value={0}", {std::string(subdirectory)}));
    if (!StaysInside(subdirectory))
        throw std::invalid_argument(engine::FormatIndexed(
            "The subdirectory must stay inside the parent path. value={0}", {std::string(subdirectory)}));
    return FileUtility::ConvertToPathWithForwardSlashes(FileUtility::CombinePaths(m_parentPath, subdirectory, false));
}

std::string PersistentDataPathUtility::CreateStorageLocation(std::string_view subdirectory,
                                                             std::string_view filename) const {
    // Only builds and checks the path; creating the folder waits until the file name has passed
    // its own checks.
    std::string directory = GetStorageLocationDirectory(subdirectory);
    if (filename.empty())
        throw std::invalid_argument(
            engine::FormatIndexed("The filename must exist. value={0}", {std::string(filename)}));
    if (!PathUtility::IsPlainFileName(filename))
        throw std::invalid_argument(
            engine::FormatIndexed("The filename must be a plain file name. value={0}", {std::string(filename)}));
    if (!fs::is_directory(directory)) fs::create_directories(directory);
    return FileUtility::ConvertToPathWithForwardSlashes(FileUtility::CombinePaths(directory, filename, false));
}

bool PersistentDataPathUtility::DeleteStorageLocation(std::string_view subdirectory) const {
    std::string directory = GetStorageLocationDirectory(subdirectory);
    if (!fs::is_directory(directory)) return false;
    fs::remove_all(directory);
    return true;
}

} // namespace VARNOK::Components::Utilities::IO
