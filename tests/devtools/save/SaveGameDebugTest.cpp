/*
 * Exercises the developer tool that copies, stores, switches, exports and imports save games, on
 * real files in a temporary folder. The fixture lays out a small desktop project there and points
 * the save system, the preferences and the temporary directory at it before the save starts. The
 * tests then compare whole folder trees for the copying side and the coin count for the live save.
 * Since writing may still be under way after a save, they wait for the writes before files are
 * copied or reloaded. Refusals are checked twice over: by the returned value and by the data that
 * must not have changed.
 */
#include "devtools/save/SaveGameDebug.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/files/TamperProofData.h"
#include "storage/io/Stream.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/migration/PlayerInfoMigrator.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Data::Migration::Key;
using Data::Migration::PlayerInfoData;
using Data::Migration::PlayerInfoMigrator;
using Data::Migration::PowerupTypeLegacy;
using DevTools::SaveGameDebug;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// A desktop project in a test folder: the data folder project/Assets, so the
// editor's save root (and the simulated device's user data) is project/EditorCache
// and the snapshots lie in tools/OldPlayerInfoVersions; the temporary files in tmp/.
class SaveGameDebugTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(folder.path() / "project/Assets");
        fs::create_directories(folder.path() / "tmp");
        // An unset variable is remembered as an empty string, and the teardown turns that back
        // into an unset one.
        previousTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", (folder.path() / "tmp").c_str(), 1);
        // Set before the save manager starts, so that it finds and writes its files inside the
        // test folder.
        engine::Application::SetPersistentDataPath((folder.path() / "project/Assets").string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        DeviceUtility::Init();
        SaveGameDebug::ResetForTests();
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    void TearDown() override {
        // Outstanding writes are finished first, while the save and its folder still exist.
        SaveManager::WaitForWrites();
        SaveManager::ResetForTests();
        SaveGameDebug::ResetForTests();
        DeviceUtility::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        if (previousTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previousTmp.c_str(), 1);
        EngineTest::TearDown();
    }
    std::string Path(const std::string& relative) const { return (folder.path() / relative).string(); }
    // The files below a folder, relative, with their contents.
    std::vector<std::string> Tree(const std::string& relative) const {
        // Each line is "path=contents", so one comparison covers names, places and contents. Empty
        // folders leave no line.
        std::vector<std::string> lines;
        const fs::path root = folder.path() / relative;
        // A marker keeps a missing folder apart from one without files.
        if (!fs::exists(root)) return {"(none)"};
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                lines.push_back(fs::relative(entry.path(), root).generic_string() + "=" +
                                folder.Read(fs::relative(entry.path(), folder.path()).string()));
        // Directory iteration has no defined order, so the lines are sorted before they are
        // compared.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // A file inside an integrity frame, as the save writes them.
    void Framed(const std::string& relative, const std::string& payload) const {
        // The frame is built in memory around the payload and then written out as plain bytes, so
        // a test can damage it afterwards.
        Tessal::Common::Utility::MemoryStream stream;
        Tessal::Common::Utility::StreamExtensions::WriteTamperProofData(
            &stream, [&](Tessal::Common::Utility::Stream& out) {
                out.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()), 0,
                          static_cast<int32_t>(payload.size()));
            });
        const std::vector<uint8_t>& bytes = stream.Data();
        folder.Write(relative, std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder;
    std::string previousTmp;
};

TEST_F(SaveGameDebugTest, SnapshotNamesAreSingleFolderNames) {
    // Separators of either kind and the colon are refused, as are the names for the current and
    // the parent folder. Three dots have no special meaning and pass.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"before-tutorial", true}, {"v1.73 rich", true}, {"", false},     {".", false},      {"..", false},
        {"../../home", false},     {"a/b", false},       {"a\\b", false}, {"C:save", false}, {"...", true},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(SaveGameDebug::IsPlainSaveName(name), plain) << name;
    // There is a save to store, so the refusal below can only be due to the name.
    folder.Write("project/EditorCache/Save/local", "mine");
    // Taken from tools/OldPlayerInfoVersions, two steps up lead to the test folder itself, which
    // is where the next line looks.
    EXPECT_FALSE(SaveGameDebug::StoreSaveGame("../../escape"));
    EXPECT_FALSE(fs::exists(folder.path() / "escape"));
}

TEST_F(SaveGameDebugTest, ACopyMirrorsTheSourceAndAMissingSourceChangesNothing) {
    folder.Write("from/Save/local", "new local");
    folder.Write("from/Save/sub/cloud", "new cloud");
    folder.Write("to/Save/local", "old local");
    // Has no counterpart in the source; a copy that merely merged would leave it behind.
    folder.Write("to/stray", "not in the source");
    ASSERT_TRUE(SaveGameDebug::CopySaveFiles(Path("from"), Path("to")));
    EXPECT_EQ(Tree("to"), (std::vector<std::string>{"Save/local=new local", "Save/sub/cloud=new cloud"}));

    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // In the last three cases replacing the target would also touch the source, so they have to be
    // refused before anything is removed.
    const std::vector<Case> refused = {
        {"a missing source", Path("nowhere"), Path("to")},
        {"a file as source", Path("to/stray-file"), Path("to")},
        {"the target inside the source", Path("to"), Path("to/Save")},
        {"the source inside the target", Path("to/Save"), Path("to")},
        {"the source itself", Path("to"), Path("to")},
    };
    // The list above holds only paths; the file has to exist before the loop, so that it is
    // refused for being a file and not for being missing.
    folder.Write("to/stray-file", "x");
    const std::vector<std::string> before = Tree("to");
    for (const Case& c : refused) {
        std::string error;
        EXPECT_FALSE(SaveGameDebug::CopySaveFiles(c.from, c.to, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(Tree("to"), before) << c.what;
    }
    // Nothing is left beside the target.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("to."), std::string::npos) << entry.path();
}

TEST_F(SaveGameDebugTest, SwitchingToAMissingSnapshotKeepsTheSaveAndTheActiveName) {
    folder.Write("project/EditorCache/Save/local", "progress");
    EXPECT_EQ(SaveGameDebug::lastLoadedSave(), "N/A");
    EXPECT_FALSE(SaveGameDebug::SwitchSaveGame("gone"));
    EXPECT_EQ(Tree("project/EditorCache/Save"), (std::vector<std::string>{"local=progress"}));
    // The file with the active name is not created by a failed switch.
    EXPECT_FALSE(fs::exists(SaveGameDebug::saveInfoPath()));
    EXPECT_EQ(SaveGameDebug::lastLoadedSave(), "N/A");
}

TEST_F(SaveGameDebugTest, StoringTheSwitchedSnapshotUnderANewNameGivesTwoAlikeAndKeepsTheFirstActive) {
    // A snapshot mirrors the whole save root, with the Save folder inside it.
    folder.Write("tools/OldPlayerInfoVersions/rich/Save/local", "rich player");
    ASSERT_TRUE(SaveGameDebug::SwitchSaveGame("rich"));
    EXPECT_EQ(Tree("project/EditorCache/Save"), (std::vector<std::string>{"local=rich player"}));
    ASSERT_TRUE(SaveGameDebug::StoreSaveGame("rich copy"));
    EXPECT_EQ(Tree("tools/OldPlayerInfoVersions/rich"), Tree("tools/OldPlayerInfoVersions/rich copy"));
    // Storing does not change which snapshot is active; only the switch wrote this file.
    EXPECT_EQ(folder.Read("tools/OldPlayerInfoVersions/active.txt"), "rich");
    // The file with the active name lies among the snapshot folders and is not listed as one.
    EXPECT_EQ(SaveGameDebug::GetPossibleSaves(), (std::vector<std::string>{"rich", "rich copy"}));
    // A fresh process reads the active name from the file.
    SaveGameDebug::ResetForTests();
    EXPECT_EQ(SaveGameDebug::lastLoadedSave(), "rich");
}

TEST_F(SaveGameDebugTest, AnImportTakesOnlyAFolderOfIntactSaveFiles) {
    const std::string outside = Path("outside/Save");
    // One coin is the state that every refused import has to leave behind.
    InventorySave::SetCoins(1);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    EXPECT_FALSE(SaveGameDebug::ImportSaveFolder(outside)); // none there
    // Loading again reads the files, so this checks the save on disk and not just the values in
    // memory.
    SaveManager::Load();
    EXPECT_EQ(InventorySave::coins(), 1);

    // The folder outside gets 999 coins and the live save goes back to 1, so the count tells which
    // of the two is in use.
    InventorySave::SetCoins(999);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    ASSERT_TRUE(SaveGameDebug::CopySaveFiles(SaveGameDebug::actualSavePath(), outside));
    InventorySave::SetCoins(1);
    SaveManager::Save();
    SaveManager::WaitForWrites();

    // One file that is no save file spoils the folder, and so does a damaged frame.
    folder.Write("outside/Save/cloud_planted", "no frame at all");
    EXPECT_FALSE(SaveGameDebug::ImportSaveFolder(outside));
    Framed("outside/Save/cloud_planted", "framed");
    std::string bytes = folder.Read("outside/Save/cloud_planted");
    // The frame is written whole and then a single bit of its last byte is flipped, so this
    // refusal is about damage and not about a missing frame.
    bytes.back() ^= 1;
    folder.Write("outside/Save/cloud_planted", bytes);
    EXPECT_FALSE(SaveGameDebug::ImportSaveFolder(outside));
    SaveManager::Load();
    EXPECT_EQ(InventorySave::coins(), 1);

    // With the planted file gone, the same folder is accepted.
    fs::remove(folder.path() / "outside/Save/cloud_planted");
    EXPECT_TRUE(SaveGameDebug::ImportSaveFolder(outside));
    // Checked without a Load: the import itself brings the new values into memory.
    EXPECT_EQ(InventorySave::coins(), 999);
}

TEST_F(SaveGameDebugTest, OnTheSimulatedPhoneTheExternalFolderIsTheSaveItselfAndIsLeftAlone) {
    InventorySave::SetCoins(42);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    // Source and target would be the same folder here, so both directions report failure and the
    // 42 coins stay on disk.
    EXPECT_FALSE(SaveGameDebug::ExportPlayerInfoToExternal());
    EXPECT_FALSE(SaveGameDebug::ImportPlayerInfoFromExternal());
    SaveManager::Load();
    EXPECT_EQ(InventorySave::coins(), 42);
}

TEST_F(SaveGameDebugTest, TheExportHoldsUnsavedProgressAndTheImportBringsItBack) {
    // Fills several differently shaped parts of the legacy data, so that the round trip covers
    // plain text, a count, a nested dictionary and a dated record.
    PlayerInfoData legacy;
    legacy.mainPlayerInfoData[Key::AmountOfCoins] = "1200";
    legacy.upgradeAmounts[PowerupTypeLegacy::hoverboard] = 4;
    legacy.zurEraManager = std::make_shared<storage::ValueDict>();
    legacy.zurEraManager->Set("country", storage::Value("dk"));
    legacy.socialData.emplace();
    (*legacy.socialData)["friend"] = Friend::Status{DateTime(2016, 1, 2, 3, 4, 5, DateTimeKind::Utc), 3};
    PlayerInfoMigrator::SavePlayerInfoData(legacy);
    // Only in memory at this point; the export has to pick it up all the same.
    InventorySave::SetCoins(4321); // not saved yet
    ASSERT_TRUE(SaveGameDebug::ExportToFiles());
    EXPECT_TRUE(SaveGameDebug::FilesExist());
    EXPECT_EQ(InventorySave::coins(), 4321);

    // Both the live save and the legacy data are changed after the export, so the old values can
    // only come back from the exported files.
    InventorySave::SetCoins(5);
    legacy.mainPlayerInfoData[Key::AmountOfCoins] = "1";
    PlayerInfoMigrator::SavePlayerInfoData(legacy);
    ASSERT_TRUE(SaveGameDebug::ImportFromFiles());
    EXPECT_EQ(InventorySave::coins(), 4321);
    SaveManager::WaitForWrites();
    // The first check could be met by memory alone; after a fresh load the coins must come from
    // disk, so the import has saved them too.
    SaveManager::Load();
    EXPECT_EQ(InventorySave::coins(), 4321);
    const PlayerInfoData back = PlayerInfoMigrator::LoadPlayerInfoData();
    EXPECT_EQ(back.mainPlayerInfoData.at(Key::AmountOfCoins), "1200");
    EXPECT_EQ(back.upgradeAmounts.at(PowerupTypeLegacy::hoverboard), 4);
    ASSERT_TRUE(back.zurEraManager);
    EXPECT_EQ(*back.zurEraManager->Find("country"), storage::Value("dk"));
    ASSERT_TRUE(back.socialData);
    EXPECT_EQ(back.socialData->at("friend").gamesCashedIn, 3);
}

TEST_F(SaveGameDebugTest, WithoutLegacyFilesThePlayerInfoIsEmptyAndAMissingFileStopsTheImport) {
    InventorySave::SetCoins(77);
    ASSERT_TRUE(SaveGameDebug::ExportToFiles());
    // The file is still written, only without content, so the export always yields three files.
    EXPECT_EQ(folder.Read("tmp/tmp_playerinfo.json"), "");
    EXPECT_NE(folder.Read("tmp/tmp_cloud.json"), "");
    EXPECT_NE(folder.Read("tmp/tmp_local.json"), "");
    // One of the three files is enough to stop the import. The coins go from 77 to 1 afterwards,
    // so a partial import would show.
    fs::remove(folder.path() / "tmp/tmp_local.json");
    InventorySave::SetCoins(1);
    EXPECT_FALSE(SaveGameDebug::FilesExist());
    EXPECT_FALSE(SaveGameDebug::ImportFromFiles());
    EXPECT_EQ(InventorySave::coins(), 1);
}

} // namespace

namespace {

TEST_F(SaveGameDebugTest, TheExportedFilesOpenInOrderWithTheDesktopsDefaultApplication) {
    using Editor = Tessal::Common::Utility::PathHandling::DesktopEditor;
    // The expected order is player info, cloud, local.
    const std::string info = SaveGameDebug::tmpPlayerInfoPath();
    const std::string cloud = SaveGameDebug::tmpCloudPath();
    const std::string local = SaveGameDebug::tmpLocalPath();
    struct Case {
        Editor editor;
        std::vector<std::vector<std::string>> commands;
    };
    // Without a desktop editor there is nothing to open. On macOS the path is passed as it is, on
    // Windows it is wrapped in quotes.
    const std::vector<Case> cases = {
        {Editor::None, {}},
        {Editor::MacOS, {{"open", info}, {"open", cloud}, {"open", local}}},
        {Editor::Windows,
         {{"explorer.exe", "\"" + info + "\""},
          {"explorer.exe", "\"" + cloud + "\""},
          {"explorer.exe", "\"" + local + "\""}}},
    };
    for (const Case& c : cases) {
        // Only the command lists are compared; no application is started.
        EXPECT_EQ(SaveGameDebug::OpenFilesCommands(c.editor), c.commands) << static_cast<int>(c.editor);
    }
}

} // namespace
