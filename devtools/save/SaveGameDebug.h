#pragma once
#include "storage/files/PathHandling.h"

#include <string>
#include <string_view>
#include <vector>

// Developer tooling over the save folder on a desktop: named snapshots of the
// editor's save folder and switching between them, copies of the device's save
// folder to and from the external storage, and the three kinds of player state
// (the legacy player info, the cloud and the local record) as JSON files in the
// temporary folder. Every copy checks its source first, builds the new tree in a
// staging folder beside the target and swaps it in by renames, so a failed copy
// leaves the target as it was; failures are logged as errors and returned, and a
// reload or refresh follows only a copy that worked. Main thread only.
namespace DevTools {

class SaveGameDebug {
public:
    static constexpr const char* SAVE_INFO_FILE = "active.txt";
    static constexpr const char* NOT_AVAILABLE = "N/A";
    static constexpr const char* TMP_PLAYER_INFO_FILE = "tmp_playerinfo.json";
    static constexpr const char* TMP_CLOUD_FILE = "tmp_cloud.json";
    static constexpr const char* TMP_LOCAL_FILE = "tmp_local.json";

    // Folders, from the application's data folder and the device's folders.
    static std::string debugSaveDirectory();
    static std::string saveRootDirectory();
    static std::string gameSaveDirectory();
    static std::string saveInfoPath();
    static std::string actualSavePath();
    static std::string externalSavePath();
    static std::string tmpPlayerInfoPath();
    static std::string tmpCloudPath();
    static std::string tmpLocalPath();

    // The snapshot last switched to: from "active.txt" the first time, "N/A" without it.
    static std::string lastLoadedSave();
    static void SetLastLoadedSave(const std::string& name);
    // The snapshots' names, in name order.
    static std::vector<std::string> GetPossibleSaves();
    // A snapshot name names one folder: not empty, no separator, not "." or "..".
    static bool IsPlainSaveName(std::string_view name);

    // Makes `to` a copy of the tree `from`; false, with `to` unchanged and the
    // reason in `error`, when `from` is no folder or the copy fails.
    static bool CopySaveFiles(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Copies the snapshot onto the editor's save root, remembers it and refreshes
    // a running game; false and nothing changed for a bad name or a failed copy.
    static bool SwitchSaveGame(const std::string& name);
    static bool StoreSaveGame(const std::string& name);
    static void OpenDebugSaveDirectory();
    static void OpenGameSaveDirectory();

    // Developer builds only (the whole library is). The export copies the device's
    // save onto the external folder; the import takes the external folder only
    // when every file in it is an intact save file, then reloads and refreshes.
    static bool ExportPlayerInfoToExternal();
    static bool ImportPlayerInfoFromExternal();
    // The import's work from any folder: refused unless every file in it is an
    // intact save file; then copied over the save, reloaded and refreshed.
    static bool ImportSaveFolder(const std::string& folder);
    // True when every file below the folder passes its integrity frame.
    static bool HoldsIntactSaveFiles(const std::string& folder, std::string* error = nullptr);

    // Saves the game first, then writes the three JSON files (the player info as
    // empty text when the legacy files cannot be read).
    static bool ExportToFiles();
    // Reads all three files before changing anything; false when one is missing.
    static bool ImportFromFiles();
    static bool FilesExist();
    // Opens the three files with the desktop's default application for each, in
    // the order player info, cloud, local; nothing outside a desktop editor.
    static void OpenFiles();
    // The program and arguments that open each file (none without a desktop).
    static std::vector<std::vector<std::string>>
    OpenFilesCommands(Tessal::Common::Utility::PathHandling::DesktopEditor editor);

    static void ResetForTests();

private:
    static inline std::string _lastLoadedSave;
};

} // namespace DevTools
