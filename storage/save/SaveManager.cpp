#include "storage/save/SaveManager.h"

#include "engine/loop/Application.h"
#include "engine/loop/MainThread.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/UrlEscape.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Utils.h"
#include "startup/records/Globals.h"
#include "storage/RecordCopy.h"
#include "storage/files/FileUtil.h"
#include "storage/save/facades/DataManager.h"
#include "storage/save/files/SaveGame.h"
#include "storage/save/files/SaveWriter.h"
#include "storage/save/hooks/SaveAccount.h"
#include "storage/save/hooks/SaveCloudSync.h"
#include "storage/save/migration/LegacyMigration.h"

#include <filesystem>
#include <system_error>

using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::IDirectory;
using Tessal::Common::Utility::SafeFileSystem;

namespace {

constexpr const char* kDebugOnlyMessage =
    "DEBUG is not enabled - you cannot delete files with current project settings!";
constexpr const char* kDebugSwitchMessage =
    "DEBUG is not enabled - you cannot switch to another save game with current project settings!";

struct State {
    bool staticInitDone = false;
    bool hasInited = false;
    std::string savePath;      // empty without a user-data folder
    std::string localFilePath; // likewise
    std::shared_ptr<SafeFileSystem> fileSystem;
    std::shared_ptr<SaveGame> activeSaveGame;
    std::shared_ptr<SaveGame> throwAwaySaveGame; // set while the player's save is set aside
    std::shared_ptr<SaveGame> setAsideSaveGame;
    Connection onAuthenticated;
    Connection onAppRefresh;
    Connection onReadFailedToCloudSave;
};

State& S() {
    static State state;
    return state;
}

std::string Join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

// ---- Set-up

void SaveManager::StaticInit() {
    State& s = S();
    if (s.staticInitDone) return;
    s.staticInitDone = true;
    // A finished write's failure reaches the handlers on the main thread, at the next frame.
    static const bool notifying = [] {
        SaveWriter::Instance().SetNotifier([] { engine::MainThread::Post([] { DeliverWriteOutcomes(); }); });
        return true;
    }();
    (void)notifying;

    const std::string& userData = engine::Application::persistentDataPath();
    if (userData.empty()) {
        LogError("No user-data folder is known: the save game is kept in memory only and not written");
    } else {
        s.savePath = Join(userData, SAVE_FOLDER_NAME);
        s.localFilePath = Join(s.savePath, LOCAL_FILE);
        CreateSaveFolderIfNeeded(s.savePath);
        s.fileSystem = SafeFileSystem::Create(s.savePath, std::nullopt, 0)->WithBackups(NUMBER_OF_BACKUPS);
    }
    s.onAuthenticated = SaveAccount::authenticated.Subscribe([] { OnAuthenticated(); });
    s.onAppRefresh = AppRefresh::refresh.Subscribe([](RefreshType type) { OnAppRefresh(type); });
    s.onReadFailedToCloudSave =
        saveGameReadFailed.Subscribe([](DataFileType type) { SaveCloudSync::OnSaveGameReadFailed(type); });
    SetupSaveGame(false, "");
}

void SaveManager::CreateSaveFolderIfNeeded(const std::string& basePath) {
    std::error_code error;
    if (std::filesystem::is_directory(basePath, error)) return;
    std::filesystem::create_directories(basePath, error);
    if (error) LogError("Could not create the save folder " + basePath + ": " + error.message());
}

std::shared_ptr<SaveGame> SaveManager::NewSaveGame(const std::string& cloudFile) {
    return std::make_shared<SaveGame>(
        S().fileSystem, LOCAL_FILE, cloudFile, [](DataFileType type) { saveGameReadFailed.Invoke(type); },
        [](DataFileType type) { saveGameWriteFailed.Invoke(type); });
}

void SaveManager::Init() {
    StaticInit();
    Load();
    // Before anything a migration might do, so facades it uses bind without re-entering Init.
    S().hasInited = true;
    Data::Migration::LegacyMigration::RunIfDue();
    saveGameChanged.Invoke();
}

void SaveManager::InitOnDemand() {
    StaticInit();
    if (S().hasInited) return;
    Init();
    if (!engine::Application::isEditor())
        LogError("SaveManager lazy initialized while not in editor - this should not happen! " + Utils::stackTrace());
}

void SaveManager::Load() {
    StaticInit();
    S().activeSaveGame->Load();
}

void SaveManager::Save() {
    StaticInit();
    S().activeSaveGame->Save();
    saveComplete.Invoke();
}

void SaveManager::WaitForWrites() {
    SaveWriter::Instance().WaitAll();
    DeliverWriteOutcomes();
}

uint64_t SaveManager::WriteTicket() {
    return SaveWriter::Instance().Ticket();
}

SaveManager::WriteState SaveManager::StateOfWrites(uint64_t ticket) {
    if (!SaveWriter::Instance().Done(ticket)) return WriteState::Pending;
    const std::shared_ptr<SaveGame>& save = S().activeSaveGame;
    return save && save->writeFailed() ? WriteState::Failed : WriteState::Written;
}

void SaveManager::DeliverWriteOutcomes() {
    if (const std::shared_ptr<SaveGame>& save = S().activeSaveGame) save->DeliverWriteOutcomes();
}

std::vector<std::string> SaveManager::LastSaveErrors() {
    StaticInit();
    return S().activeSaveGame->lastSaveErrors();
}

bool SaveManager::hasInited() {
    return S().hasInited;
}

std::shared_ptr<SaveGame> SaveManager::activeSaveGame() {
    StaticInit();
    return S().activeSaveGame;
}

void SaveManager::BeginThrowAwaySave() {
    StaticInit();
    State& s = S();
    if (s.throwAwaySaveGame) return;
    auto copy = std::make_shared<SaveGame>(
        nullptr, LOCAL_FILE, GetCurrentCloudFilename(), [](DataFileType) {}, [](DataFileType) {});
    // Copies that share no object with the player's records: a change to the copy's
    // shared parts (tournament data, award progress, ...) must not reach them.
    copy->local() = storage::DeepCopy(s.activeSaveGame->readLocal());
    copy->cloud() = storage::DeepCopy(s.activeSaveGame->readCloud());
    copy->localDebug() = storage::DeepCopy(s.activeSaveGame->readLocalDebug());
    s.setAsideSaveGame = s.activeSaveGame;
    s.throwAwaySaveGame = copy;
    s.activeSaveGame = copy;
    saveGameChanged.Invoke();
}

void SaveManager::EndThrowAwaySave() {
    State& s = S();
    if (!s.throwAwaySaveGame) return;
    // A save game set up meanwhile (an account switch) stays; otherwise the player's comes back.
    if (s.activeSaveGame == s.throwAwaySaveGame) s.activeSaveGame = s.setAsideSaveGame;
    s.throwAwaySaveGame.reset();
    s.setAsideSaveGame.reset();
    saveGameChanged.Invoke();
}

bool SaveManager::IsThrowAwaySaveActive() {
    return S().throwAwaySaveGame != nullptr;
}

// ---- Account tags and file names

std::string SaveManager::GetTessalTag() {
    const std::string& tag = SaveAccount::tessalTag();
    return tag.empty() ? GetSavedTessalTag() : tag;
}

std::string SaveManager::GetSavedTessalTag() {
    return engine::PlayerPrefs::GetString(LAST_USED_TESSALTAG_KEY, "");
}

std::string SaveManager::GetOldTessalTags() {
    return engine::PlayerPrefs::GetString(OLD_TESSALTAGS_KEY, "");
}

void SaveManager::SaveTessalTag(const std::string& s) {
    const std::string last = GetSavedTessalTag();
    if (last != s) {
        std::string old = GetOldTessalTags();
        if (!old.empty()) old += ", ";
        old += last;
        engine::PlayerPrefs::SetString(OLD_TESSALTAGS_KEY, old);
    }
    engine::PlayerPrefs::SetString(LAST_USED_TESSALTAG_KEY, s);
    engine::PlayerPrefs::SaveInBackground();
}

std::string SaveManager::FileNameSafe(const std::string& tag) {
    // The data escape, and '.' and '~' too: no name of dots, none that reads as a backup.
    std::string safe;
    for (char c : engine::EscapeUrlData(tag)) {
        if (c == '.')
            safe += "%2E";
        else if (c == '~')
            safe += "%7E";
        else
            safe += c;
    }
    return safe;
}

std::string SaveManager::CloudFileNameFor(const std::string& tag) {
    return CLOUD_FILE_PREFIX + FileNameSafe(tag);
}

std::string SaveManager::GetCurrentCloudFilename() {
    return CloudFileNameFor(GetSavedTessalTag());
}

std::string SaveManager::GetCloudFileName(const std::string& tessalTag) {
    return CloudFileNameFor(tessalTag.empty() ? GetTessalTag() : tessalTag);
}

std::string SaveManager::GetCloudFolderFullPath() {
    StaticInit();
    return S().savePath;
}

std::string SaveManager::GetCloudFileFullPath(const std::string& tessalTag) {
    StaticInit();
    if (S().savePath.empty()) return {};
    return Join(S().savePath, GetCloudFileName(tessalTag));
}

// ---- Save game per account

void SaveManager::SetupSaveGame(bool shouldRemigrate, const std::string& fakeTag) {
    State& s = S();
    const std::string tag = fakeTag.empty() ? GetTessalTag() : fakeTag;
    const std::string saved = GetSavedTessalTag();
    const bool firstTag = saved.empty() && !tag.empty();
    if (shouldRemigrate || firstTag) {
        MigrateCloudSaveFile(CloudFileNameFor(saved), CloudFileNameFor(tag));
        saveFileMigrated.Invoke(firstTag, shouldRemigrate);
    } else {
        s.activeSaveGame = NewSaveGame(CloudFileNameFor(tag));
        s.activeSaveGame->Load();
    }
    const bool changed = saved != tag;
    SaveTessalTag(tag);
    saveGameChanged.Invoke();
    if (changed) {
        if (!shouldRemigrate && !firstTag) accountSwitched.Invoke();
        StartAppRefreshIfReady();
    }
}

void SaveManager::MigrateCloudSaveFile(const std::string& oldFileName, const std::string& newFileName) {
    State& s = S();
    if (!s.activeSaveGame) {
        s.activeSaveGame = NewSaveGame(oldFileName);
        s.activeSaveGame->Load();
    }
    s.activeSaveGame->Save();
    s.activeSaveGame->MigrateToCloud(newFileName);
}

void SaveManager::StartAppRefreshIfReady() {
    if (SaveCloudSync::operationInProgress())
        AppRefresh::QueueAppRefresh();
    else
        AppRefresh::StartRefresh(RefreshType::UI | RefreshType::Data, nullptr);
}

void SaveManager::OnAuthenticated() {
    StaticInit();
    const std::shared_ptr<SaveGame>& save = S().activeSaveGame;
    // The same fields as PreferencesSave.cloudSaveOptedOut and UserSave.cloudSaveEverEnabled,
    // read here directly so that a sign-in before Init does not initialise through a facade.
    if (GetTessalTag() == GetSavedTessalTag() || save->readLocal().cloudSaveOptedOut) return;
    SetupSaveGame(!save->readLocal().cloudSaveEverEnabled, "");
}

void SaveManager::OnAppRefresh(RefreshType type) {
    if (AppRefresh::HasFlag(type, RefreshType::Data)) Init();
}

// ---- Developer operations

bool SaveManager::DebugAllowed() {
    return Globals::DEBUG;
}

void SaveManager::DebugSaveGameChange(const std::string& fakeTag) {
    if (!DebugAllowed()) {
        LogError(kDebugSwitchMessage);
        return;
    }
    StaticInit();
    SetupSaveGame(false, fakeTag);
    OnAuthenticated();
}

void SaveManager::DeleteFolderDebug() {
    if (!DebugAllowed()) {
        LogError(kDebugOnlyMessage);
        return;
    }
    StaticInit();
    State& s = S();
    // A write still queued would bring back what is deleted here.
    WaitForWrites();
    if (!s.fileSystem || !s.fileSystem->exists()) return;
    try {
        s.fileSystem->Delete(true);
    } catch (const std::exception& error) {
        LogError(std::string("Could not delete the save folder: ") + error.what());
    }
    s.activeSaveGame = NewSaveGame(GetCloudFileName(""));
    saveGameChanged.Invoke();
}

void SaveManager::DeleteFileCopies(const std::string& path) {
    for (const FileUtil::FileRecord& file : FileUtil::GetFilesForPath(path, false)) {
        std::error_code error;
        if (!std::filesystem::remove(file.FullName, error)) {
            if (error) LogError("Could not delete " + file.FullName + ": " + error.message());
            continue;
        }
        SDebug::Log("File deleted: " + file.FullName);
    }
}

void SaveManager::DeleteFilesDebug(bool deleteLocal, bool deleteCloud) {
    if (!DebugAllowed()) {
        LogError(kDebugOnlyMessage);
        return;
    }
    StaticInit();
    State& s = S();
    if (s.savePath.empty()) return;
    WaitForWrites(); // as for the folder
    if (deleteLocal) DeleteFileCopies(s.localFilePath);
    if (deleteCloud) DeleteFileCopies(GetCloudFileFullPath(""));
    s.activeSaveGame = NewSaveGame(GetCloudFileName(""));
    saveGameChanged.Invoke();
}

void SaveManager::LogError(std::string_view message, const engine::Object* context) {
    SDebug::LogError("[SaveGame] " + std::string(message), context);
}

void SaveManager::ResetForTests() {
    for (auto reset : detail::FacadeResets())
        reset();
    S() = State{};
}
