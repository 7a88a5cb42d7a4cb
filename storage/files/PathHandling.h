#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text-level conversion between paths relative to a base folder and absolute
// paths, used by developer tools to find editor folders ("../EditorCache/Save")
// and to show them in the desktop file browser. Nothing here touches the disk
// except the existence test of OpenPathInExplorer.
namespace Tessal::Common::Utility {

class PathHandling {
public:
    enum class DesktopEditor { None, MacOS, Windows };

    // Backslashes and "/" become the platform separator.
    static std::string UnifyDirectorySeparators(std::string_view path);

    // A relative path without ".." is appended to the base text as it stands (so it
    // needs a leading separator); each ".." climbs one folder, from the base or from
    // the folder named just before it.
    static std::string RelativeToAbsolutePath(std::string_view filePath, std::string_view basePath);
    // A path at or below the base loses the base prefix (keeping its leading
    // separator); any other path climbs from the base with "..".
    static std::string AbsoluteToRelativePath(std::string_view filePath, std::string_view basePath);

    // Shows a folder, or a file selected in its folder, when running in a desktop
    // editor; does nothing elsewhere or for a path that does not exist.
    static void OpenPathInExplorer(std::string_view path);
    // The program and its arguments OpenPathInExplorer starts (empty: nothing).
    // Arguments are passed as a vector, never through a shell.
    static std::vector<std::string> ExplorerCommand(std::string_view path, DesktopEditor editor);
    static DesktopEditor CurrentDesktopEditor();
};

} // namespace Tessal::Common::Utility
