/*
 * Checks and joins the two parts of a loader asset's location, a folder and a bare name. The
 * constructor accepts any folder; Directory tests it on each call, and FullPath passes its empty
 * result on.
 */
#include "foundation/utilities/reflection/AssetLoaderPathAttribute.h"

#include "foundation/logging/Log.h"
#include "foundation/utilities/files/FileUtility.h"

#include <filesystem>

namespace VARNOK::Components::Utilities {

AssetLoaderPathAttribute::AssetLoaderPathAttribute(std::string_view directoryPath, std::string assetName)
    : _assetName(std::move(assetName)) {
    // Without this, a folder given as "Assets/Config/Resources/" would fail the "/Resources"
    // suffix test in Directory.
    while (!directoryPath.empty() && directoryPath.back() == '/')
        directoryPath.remove_suffix(1);
    _directory = directoryPath;
}

std::optional<std::string> AssetLoaderPathAttribute::Directory() const {
    // The slash is part of both tests, so "Assets/Resources" passes and "Assets" or
    // "Assets/MyResources" does not. Only the first failure is logged.
    if (!_directory.starts_with("Assets/")) {
        Log::Utilities().LogErrorFormat(ErrorDirectoryAssets, _directory);
        return std::nullopt;
    }
    if (!_directory.ends_with("/Resources")) {
        Log::Utilities().LogErrorFormat(ErrorDirectoryResources, _directory);
        return std::nullopt;
    }
    return _directory;
}

std::optional<std::string> AssetLoaderPathAttribute::FullPath() const {
    std::optional<std::string> directory = Directory();
    if (!directory) return std::nullopt;
    return FileUtility::ConvertToPathWithForwardSlashes(
        FileUtility::CombinePaths(*directory, AssetNameWithFileExtension(), false));
}

std::string AssetLoaderPathAttribute::GetFullSystemPathTo(std::string_view assetFolderRelativePath) {
    std::string relative(assetFolderRelativePath);
    // The joined path then uses one separator style throughout the relative part.
    for (char& c : relative)
        if (c == FileUtility::AltDirectorySeparatorChar) c = FileUtility::DirectorySeparatorChar;
    return FileUtility::CombinePaths(std::filesystem::current_path().string(), relative, false);
}

} // namespace VARNOK::Components::Utilities
