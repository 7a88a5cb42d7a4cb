#pragma once
#include <cstdint>
#include <string_view>

// Editor-time folder copies; the running game copies nothing and reports false.
namespace VARNOK::Components::Utilities {

class CopyFolderUtility {
public:
    enum class CopyMode : int32_t { OverwriteParentAndKeepChildren = 0, OverwriteParentAndChildren = 2 };

    static bool CopyFolder(std::string_view, std::string_view, CopyMode) { return false; }
    static bool CopyFilesInFolder(std::string_view, std::string_view, bool, bool) { return false; }
};

} // namespace VARNOK::Components::Utilities
