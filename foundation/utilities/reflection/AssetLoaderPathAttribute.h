#pragma once
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <optional>
#include <string>
#include <string_view>

// Names where a loader asset lives in the project: a resource folder under
// "Assets/" and the asset's name, so the running game loads it by that bare name.
// An invalid folder is logged on the Utilities category each time it is read.
namespace VARNOK::Components::Utilities {

class AssetLoaderPathAttribute : public Attribute {
public:
    static constexpr std::string_view ErrorDirectoryDoesNotExist =
        "The specified directory path does not exist. Specified path: {0}";
    static constexpr std::string_view ErrorDirectoryResources =
        "The specified directory path does not end with '.../Resources'. Specified path: {0}";
    static constexpr std::string_view ErrorDirectoryAssets =
        "The specified directory path does not start with 'Assets/'. Specified path: {0}";
    static constexpr std::string_view FileExtension = ".asset";

    // Trailing '/' are removed from the folder.
    AssetLoaderPathAttribute(std::string_view directoryPath, std::string assetName);

    // The folder when it is valid, else none.
    std::optional<std::string> Directory() const;
    const std::string& AssetName() const { return _assetName; }
    std::string AssetNameWithFileExtension() const { return _assetName + std::string(FileExtension); }
    // The folder joined with the asset's file name, in forward-slash form; none for an invalid folder.
    std::optional<std::string> FullPath() const;
    // The process's current directory joined with a project-relative path.
    static std::string GetFullSystemPathTo(std::string_view assetFolderRelativePath);

private:
    std::string _directory;
    std::string _assetName;
};

} // namespace VARNOK::Components::Utilities
