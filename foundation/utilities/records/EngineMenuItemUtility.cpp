/*
 * Normalises separators to '\' first, so one test per character turns either slash into an arrow;
 * two adjacent separators give two arrows.
 */
#include "foundation/utilities/records/EngineMenuItemUtility.h"

#include "foundation/utilities/files/FileUtility.h"

namespace VARNOK::Components::Utilities {

std::string EngineMenuItemUtility::ConvertToMenuPathWithArrows(std::string_view path) {
    std::string out;
    for (char c : FileUtility::ConvertToPathWithBackSlashes(path)) {
        if (c == '\\')
            out += "->";
        else
            out += c;
    }
    return out;
}

} // namespace VARNOK::Components::Utilities
