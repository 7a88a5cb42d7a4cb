#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The key-value preference store: int, float and text values by key, kept in
// "prefs.json" under the user-data folder (Application::persistentDataPath unless
// a folder is set), read on first use and written by Save.
//
//  - A key holds one type; setting another type replaces it, and getting it as a
//    different type returns the default.
//  - Save writes a temporary file (made anew, never through a link), flushes it to disk, keeps the previous file as
//    "prefs.json.bak" and renames the new one over it, so a cut write never leaves
//    the store without a complete file. Load falls back from a damaged file to the
//    complete temporary file, then to the backup, then to empty, with a warning;
//    a temporary left by a kill is removed there, and a link is never read.
//  - With no folder known (the user-data path still empty) values live in memory
//    only and Save reports the failure.
// Meant for the main thread; a lock makes stray calls from other threads safe.
namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the values when they changed since the last load or save, after the
    // background writes asked for earlier, and returns once they are on disk. False
    // when the file could not be written (the previous file is then left as it was).
    static bool Save();
    // The frame's save: hands a snapshot of the changed values to the store's writer
    // thread and returns at once; the writes happen in the order asked, as durably as
    // Save's. Reads see the new values at once. A failed write is logged and leaves
    // the values to be written by the next save. Returns a ticket for Written.
    static uint64_t SaveInBackground();
    // Whether every background write asked for up to the ticket is done.
    static bool Written(uint64_t ticket);
    // Whether the last background write done failed.
    static bool LastBackgroundWriteFailed();
    // Returns once every background write asked for so far is done (the quit).
    static void WaitForWrites();

    // Folder used instead of the user-data folder (tests); empty goes back to it.
    // Drops the values in memory: the next use loads from the new folder.
    static void SetStorageFolder(std::string folder);
    // Drops the values in memory and reads the file again, as after a restart.
    static void Reload();
};

} // namespace engine
