#pragma once
#include <string>
#include <string_view>

namespace VARNOK::Components::Utilities {

class EngineMenuItemUtility {
public:
    // "Tools/Build\Android" -> "Tools->Build->Android"; empty for empty input.
    static std::string ConvertToMenuPathWithArrows(std::string_view path);
};

} // namespace VARNOK::Components::Utilities
