#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/files/DataFileType.h"

class SaveGame;
template <class T>
class DataManager;

// The single owner of the player's save: the active save game of three record
// files in the folder "Save" under the user-data folder, a safe file system with
// 5 backup generations over it, and the account tag the cloud file is named by.
// It sets the save game up at start-up and whenever the account tag changes,
// writes it when asked and announces replacements, failures, carry-overs, account
// switches and finished saves. Every facade reaches the records through it. All
// members are static; the first use does the set-up. Main thread only; the writes
// themselves run on the save writer thread (storage/save/files/SaveWriter.h).
//
// The account tag comes from the backend and becomes part of a file name, so it
// is written with a safe alphabet (letters, digits, '_' and '-'; every other byte
// as %XX). Without a user-data folder no path is built: the records live in
// memory only and nothing is written.
class SaveManager {
public:
    static constexpr const char* SAVE_FOLDER_NAME = "Save";
    static constexpr const char* LOCAL_FILE = "local";
    static constexpr const char* CLOUD_FILE_PREFIX = "cloud";
    static constexpr const char* LAST_USED_TESSALTAG_KEY = "CloudSaveLastUsedTessalTag";
    static constexpr const char* OLD_TESSALTAGS_KEY = "CloudSaveOldTessalTags";
    static constexpr int32_t NUMBER_OF_BACKUPS = 5;

    // After the active save game was created, re-created or reloaded.
    static inline Event<> saveGameChanged;
    // Once per record whose load failed, whatever the error.
    static inline Event<DataFileType> saveGameReadFailed;
    // When writing a record failed with an input/output error.
    static inline Event<DataFileType> saveGameWriteFailed;
    // The cloud record was carried over to a new tag's file: (first tag, shouldRemigrate).
    static inline Event<bool, bool> saveFileMigrated;
    // The tag changed and the other account's save game was loaded instead.
    static inline Event<> accountSwitched;
    // At the end of every Save, once the changed records are handed to the save
    // writer (their writes' failures follow through saveGameWriteFailed).
    static inline Event<> saveComplete;

    static void Init();
    static void Load();
    // Hands the changed records to the save writer thread and returns: encoding and
    // the durable write happen off the frame; unchanged records cost nothing.
    static void Save();
    // Returns once every write handed over so far is done, its failures reported.
    static void WaitForWrites();
    // Whether the records handed over by the Saves made so far are on disk, for a
    // caller that must know without waiting (a purchase is closed at the store only
    // once its payout is written): take a ticket after the Save, check it in later
    // frames. Failed: the writes ended, but a record was not written.
    enum class WriteState { Pending, Written, Failed };
    static uint64_t WriteTicket();
    static WriteState StateOfWrites(uint64_t ticket);
    // Reports the failures of finished writes; run on the main thread after each
    // write (posted by the writer), so waiting is never needed to hear of them.
    static void DeliverWriteOutcomes();
    // The records the last Save did not write, each as "name: why"; empty when it
    // wrote every record (or found them unchanged). Waits for the writes first.
    static std::vector<std::string> LastSaveErrors();
    static bool hasInited();
    // Initialises on demand, then hands the facade the active save game.
    template <class T>
    static void Inject(DataManager<T>& manager);

    static std::string GetTessalTag();
    static std::string GetSavedTessalTag();
    static std::string GetOldTessalTags();
    static void SaveTessalTag(const std::string& s);
    static std::string GetCurrentCloudFilename();
    static std::string GetCloudFileName(const std::string& tessalTag);
    // Empty without a user-data folder.
    static std::string GetCloudFolderFullPath();
    static std::string GetCloudFileFullPath(const std::string& tessalTag);

    static void SetupSaveGame(bool shouldRemigrate, const std::string& fakeTag);
    static void MigrateCloudSaveFile(const std::string& oldFileName, const std::string& newFileName);
    static void StartAppRefreshIfReady();
    static void OnAuthenticated();
    static void OnAppRefresh(RefreshType type);
    static void CreateSaveFolderIfNeeded(const std::string& basePath);

    // Developer operations; each does nothing but log unless Globals::DEBUG is on.
    static void DebugSaveGameChange(const std::string& fakeTag);
    static void DeleteFolderDebug();
    static void DeleteFilesDebug(bool deleteLocal, bool deleteCloud);

    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void Log(std::string_view, const engine::Object* = nullptr) {}

    // The active save game (set up on first use).
    static std::shared_ptr<SaveGame> activeSaveGame();

    // Until EndThrowAwaySave the facades work on an in-memory copy of the records
    // that is never written, so a developer tool can play without touching the
    // player's save; End brings the player's save back unchanged. Not nested.
    static void BeginThrowAwaySave();
    static void EndThrowAwaySave();
    static bool IsThrowAwaySaveActive();

    // Forgets everything, facades included, as at process start (tests).
    static void ResetForTests();

private:
    static void StaticInit();
    static void InitOnDemand();
    static std::shared_ptr<SaveGame> NewSaveGame(const std::string& cloudFile);
    static std::string CloudFileNameFor(const std::string& tag);
    static std::string FileNameSafe(const std::string& tag);
    static void DeleteFileCopies(const std::string& path);
    static bool DebugAllowed();
};

template <class T>
void SaveManager::Inject(DataManager<T>& manager) {
    InitOnDemand();
    manager.SetSaveGame(activeSaveGame());
}
