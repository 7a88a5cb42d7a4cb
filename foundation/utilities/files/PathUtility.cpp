#include "foundation/utilities/files/PathUtility.h"

#include "foundation/utilities/files/FileUtility.h"

namespace VARNOK::Components::Utilities {

std::string PathUtility::CombinePaths(std::initializer_list<std::string_view> paths) {
    std::string combined;
    for (std::string_view piece : paths)
        combined = FileUtility::CombinePaths(combined, piece, false);
    return combined;
}

} // namespace VARNOK::Components::Utilities
