/*
 * Folds pieces left to right through FileUtility::CombinePaths, and ChildPath tests a name before
 * it joins it.
 */
#include "foundation/utilities/files/PathUtility.h"

#include "foundation/utilities/files/FileUtility.h"

namespace VARNOK::Components::Utilities {

std::string PathUtility::CombinePaths(std::initializer_list<std::string_view> paths) {
    std::string combined;
    for (std::string_view piece : paths)
        combined = FileUtility::CombinePaths(combined, piece, false);
    return combined;
}

bool PathUtility::IsPlainFileName(std::string_view name) {
    // Both separators are refused on every platform, so "a\b" fails even where '\' is an ordinary
    // file-name character, while "a..b" passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> PathUtility::ChildPath(std::string_view folder, std::string_view name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    return FileUtility::CombinePaths(folder, name, false);
}

} // namespace VARNOK::Components::Utilities
