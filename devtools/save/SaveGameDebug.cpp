#include "devtools/save/SaveGameDebug.h"

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/AppRefreshHandler.h"
#include "storage/files/PathHandling.h"
#include "storage/files/TamperProofData.h"
#include "storage/io/FileStream.h"
#include "storage/io/Stream.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/migration/PlayerInfoMigrator.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Data::Migration {
// The legacy player info as one JSON object, member by member.
BOOST_DESCRIBE_STRUCT(PlayerInfoData, (),
                      (mainPlayerInfoData, upgradeAmounts, upgradeTiers, zurEraManager, zurEraPlayerIds, zurEraRanks,
                       socialData, adSystemData))
} // namespace Data::Migration

namespace DevTools {

namespace {

namespace fs = std::filesystem;
using Data::Migration::PlayerInfoData;
using Data::Migration::PlayerInfoMigrator;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

std::string Absolute(std::initializer_list<const char*> parts) {
    fs::path path(engine::Application::persistentDataPath());
    for (const char* part : parts)
        path /= part;
    return path.lexically_normal().string();
}

std::string TempFile(const char* name) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    return ((error ? fs::path("/tmp") : folder) / name).string();
}

void Fail(std::string* error, const std::string& message) {
    SDebug::LogError("SaveGameDebug: " + message);
    if (error) *error = message;
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return text;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

void RefreshRunningGame() {
    if (engine::Application::isPlaying()) AppRefreshHandler::StartRefresh(RefreshType::UI | RefreshType::Data);
}

// A free name beside `target` for the staging tree and for the tree it replaces.
fs::path Beside(const fs::path& target, const char* what) {
    for (int i = 0;; ++i) {
        fs::path candidate = target;
        candidate += std::string(".") + what + (i ? std::to_string(i) : std::string());
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
}

} // namespace

std::string SaveGameDebug::debugSaveDirectory() {
    return Absolute({"..", "..", "tools", "OldPlayerInfoVersions"});
}

std::string SaveGameDebug::saveRootDirectory() {
    return Absolute({"..", "EditorCache"});
}

std::string SaveGameDebug::gameSaveDirectory() {
    return Absolute({"..", "EditorCache", "Save"});
}

std::string SaveGameDebug::saveInfoPath() {
    return (fs::path(debugSaveDirectory()) / SAVE_INFO_FILE).string();
}

std::string SaveGameDebug::actualSavePath() {
    // Where the save manager keeps the records.
    return (fs::path(engine::Application::persistentDataPath()) / SaveManager::SAVE_FOLDER_NAME).string();
}

std::string SaveGameDebug::externalSavePath() {
    return (fs::path(DeviceUtility::GetAndroidExternalSavePath()) / "Save").string();
}

std::string SaveGameDebug::tmpPlayerInfoPath() {
    return TempFile(TMP_PLAYER_INFO_FILE);
}

std::string SaveGameDebug::tmpCloudPath() {
    return TempFile(TMP_CLOUD_FILE);
}

std::string SaveGameDebug::tmpLocalPath() {
    return TempFile(TMP_LOCAL_FILE);
}

std::string SaveGameDebug::lastLoadedSave() {
    if (_lastLoadedSave.empty()) _lastLoadedSave = ReadText(saveInfoPath()).value_or(NOT_AVAILABLE);
    return _lastLoadedSave;
}

void SaveGameDebug::SetLastLoadedSave(const std::string& name) {
    _lastLoadedSave = name;
    std::error_code error;
    fs::create_directories(debugSaveDirectory(), error);
    if (!WriteText(saveInfoPath(), name)) Fail(nullptr, "could not write " + saveInfoPath());
}

std::vector<std::string> SaveGameDebug::GetPossibleSaves() {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(debugSaveDirectory(), error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool SaveGameDebug::IsPlainSaveName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool SaveGameDebug::CopySaveFiles(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    const fs::path source = fs::weakly_canonical(fs::path(from), ec);
    if (ec || !fs::is_directory(source, ec)) {
        Fail(error, "there is no folder " + from + " to copy");
        return false;
    }
    const fs::path target = fs::weakly_canonical(fs::path(to), ec);
    if (ec || target.empty() || !target.has_relative_path()) {
        Fail(error, "cannot copy onto " + to);
        return false;
    }
    // The target must be neither the source nor inside it, nor hold it.
    const auto [s, t] = std::mismatch(source.begin(), source.end(), target.begin(), target.end());
    if (s == source.end() || t == target.end()) {
        Fail(error, "cannot copy " + from + " onto " + to + ": one holds the other");
        return false;
    }
    fs::create_directories(target.parent_path(), ec);
    const fs::path staging = Beside(target, "staging");
    fs::copy(source, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        Fail(error, "could not copy " + from + ": " + ec.message());
        return false;
    }
    const bool hadTarget = fs::exists(fs::symlink_status(target, ec));
    const fs::path old = Beside(target, "old");
    if (hadTarget) {
        fs::rename(target, old, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove_all(staging, ignored);
            Fail(error, "could not move " + to + " aside: " + ec.message());
            return false;
        }
    }
    fs::rename(staging, target, ec);
    if (ec) {
        std::error_code ignored;
        if (hadTarget) fs::rename(old, target, ignored);
        fs::remove_all(staging, ignored);
        Fail(error, "could not put the copy in place at " + to + ": " + ec.message());
        return false;
    }
    if (hadTarget) fs::remove_all(old, ec);
    return true;
}

bool SaveGameDebug::SwitchSaveGame(const std::string& name) {
    if (!IsPlainSaveName(name)) {
        Fail(nullptr, "\"" + name + "\" is no snapshot name");
        return false;
    }
    if (!CopySaveFiles((fs::path(debugSaveDirectory()) / name).string(), saveRootDirectory())) return false;
    SetLastLoadedSave(name);
    RefreshRunningGame();
    return true;
}

bool SaveGameDebug::StoreSaveGame(const std::string& name) {
    if (!IsPlainSaveName(name)) {
        Fail(nullptr, "\"" + name + "\" is no snapshot name");
        return false;
    }
    return CopySaveFiles(saveRootDirectory(), (fs::path(debugSaveDirectory()) / name).string());
}

void SaveGameDebug::OpenDebugSaveDirectory() {
    Tessal::Common::Utility::PathHandling::OpenPathInExplorer(debugSaveDirectory());
}

void SaveGameDebug::OpenGameSaveDirectory() {
    Tessal::Common::Utility::PathHandling::OpenPathInExplorer(gameSaveDirectory());
}

bool SaveGameDebug::HoldsIntactSaveFiles(const std::string& folder, std::string* error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) {
        Fail(error, "cannot list " + folder + ": " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        const std::string path = it->path().string();
        try {
            Tessal::Common::Utility::FileStream stream(path, Tessal::Common::Utility::FileMode::Open,
                                                       Tessal::Common::Utility::FileAccess::Read);
            Tessal::Common::Utility::StreamExtensions::ReadTamperProofPayload(stream);
        } catch (const std::exception& e) {
            Fail(error, path + " is no intact save file: " + e.what());
            return false;
        }
    }
    if (ec) {
        Fail(error, "cannot list " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

bool SaveGameDebug::ExportPlayerInfoToExternal() {
    try {
        return CopySaveFiles(actualSavePath(), externalSavePath());
    } catch (const std::exception& e) {
        Fail(nullptr, std::string("the export failed: ") + e.what());
        return false;
    }
}

bool SaveGameDebug::ImportPlayerInfoFromExternal() {
    try {
        return ImportSaveFolder(externalSavePath());
    } catch (const std::exception& e) {
        Fail(nullptr, std::string("the import failed: ") + e.what());
        return false;
    }
}

bool SaveGameDebug::ImportSaveFolder(const std::string& folder) {
    if (!HoldsIntactSaveFiles(folder)) return false;
    // No write of the old save may land after the copy.
    SaveManager::WaitForWrites();
    if (!CopySaveFiles(folder, actualSavePath())) return false;
    SaveManager::Load();
    RefreshRunningGame();
    return true;
}

bool SaveGameDebug::ExportToFiles() {
    std::string playerInfo;
    try {
        Tessal::Common::Serialization::TessalSerializer serializer;
        playerInfo = Tessal::Common::Utility::JsonSerializerExtensions::ToJson(
            serializer, PlayerInfoMigrator::LoadPlayerInfoData());
    } catch (const std::exception&) {
        playerInfo.clear(); // no legacy files: an empty export
    }
    // What the player did since the last save is written first, so the export is
    // the state on disk and in memory alike.
    SaveManager::Save();
    SaveManager::WaitForWrites();
    const SaveDataStrings records = DebugSave::debug_saveData();
    const bool written = WriteText(tmpPlayerInfoPath(), playerInfo) && WriteText(tmpCloudPath(), records.cloud) &&
                         WriteText(tmpLocalPath(), records.local);
    if (!written) Fail(nullptr, "could not write the exported files");
    return written;
}

bool SaveGameDebug::ImportFromFiles() {
    const std::optional<std::string> playerInfoText = ReadText(tmpPlayerInfoPath());
    const std::optional<std::string> cloud = ReadText(tmpCloudPath());
    const std::optional<std::string> local = ReadText(tmpLocalPath());
    if (!playerInfoText || !cloud || !local) {
        Fail(nullptr, "the exported files are not all there");
        return false;
    }
    std::optional<PlayerInfoData> playerInfo;
    if (!playerInfoText->empty()) {
        try {
            const storage::Value document =
                Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(*playerInfoText);
            if (!document.IsDict()) throw std::runtime_error("the text is no JSON object");
            Tessal::Common::Serialization::TessalSerializer serializer;
            playerInfo = serializer.ConvertValue<PlayerInfoData>(document);
        } catch (const std::exception& e) {
            Fail(nullptr, std::string("the player info could not be read: ") + e.what());
            return false;
        }
    }
    if (playerInfo) PlayerInfoMigrator::SavePlayerInfoData(*playerInfo);
    SaveDataStrings records;
    records.cloud = *cloud;
    records.local = *local;
    DebugSave::SetDebug_saveData(records);
    SaveManager::Save();
    return true;
}

bool SaveGameDebug::FilesExist() {
    std::error_code error;
    return fs::exists(tmpPlayerInfoPath(), error) && fs::exists(tmpCloudPath(), error) &&
           fs::exists(tmpLocalPath(), error);
}

std::vector<std::vector<std::string>>
SaveGameDebug::OpenFilesCommands(Tessal::Common::Utility::PathHandling::DesktopEditor editor) {
    using Editor = Tessal::Common::Utility::PathHandling::DesktopEditor;
    std::vector<std::vector<std::string>> commands;
    if (editor == Editor::None) return commands;
    for (const std::string& path : {tmpPlayerInfoPath(), tmpCloudPath(), tmpLocalPath()}) {
        // An argument vector, never a shell; Windows file names hold no double quote.
        if (editor == Editor::MacOS)
            commands.push_back({"open", path});
        else
            commands.push_back({"explorer.exe", "\"" + path + "\""});
    }
    return commands;
}

void SaveGameDebug::OpenFiles() {
    for (std::vector<std::string> command :
         OpenFilesCommands(Tessal::Common::Utility::PathHandling::CurrentDesktopEditor())) {
        std::vector<char*> argv;
        for (std::string& arg : command)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            Fail(nullptr, "could not start " + command.front());
            continue;
        }
        // The handle is let go: a detached reaper keeps the process from lingering.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
}

void SaveGameDebug::ResetForTests() {
    _lastLoadedSave.clear();
}

} // namespace DevTools
