/*
 * Runs the carry-over of the legacy player data: CanMigrate checks the marker and the file, then
 * Migrate loads the whole legacy state into one PlayerInfoData, hands it to the steps, sets the
 * marker and saves. Loading is complete before the first step writes, so a player-data file that
 * cannot be read changes nothing. SavePlayerInfoData mirrors LoadPlayerInfoData, and the two must
 * keep the same field order. The steps share the last key read, held by LegacyKeyReader, which a
 * failure report names.
 */
#include "storage/save/migration/PlayerInfoMigrator.h"

#include <filesystem>

#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/migration/LegacySecrets.h"

namespace Data::Migration {

namespace {

using Tessal::Common::Utility::BinaryReader;
using Tessal::Common::Utility::BinaryWriter;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::MemoryStream;

constexpr size_t kPayloadCapacity = 8192;
constexpr int32_t kPlayerDataRedundancy = 1;
constexpr int32_t kPlayerDataSlots = 5;

} // namespace

// ---- The driver

std::string PlayerInfoMigrator::UserDataPath() {
    return LegacySideFiles::UserDataPath();
}

// Loading and saving both use this path. The empty folder has to be caught here, because joining
// an empty path with the file name would give a bare relative "playerdata" and so point into the
// working directory.
std::optional<std::string> PlayerInfoMigrator::GetSavePath() {
    const std::string folder = UserDataPath();
    if (folder.empty()) return std::nullopt;
    return (std::filesystem::path(folder) / PLAYER_DATA_FILENAME).string();
}

// On false the path is an empty string and not the caller's old value, so the answer must be
// tested before the path is used.
bool PlayerInfoMigrator::TryGetLoadPaths(std::string& path) {
    std::optional<std::string> found = GetSavePath();
    path = found.value_or(std::string());
    return found.has_value();
}

bool PlayerInfoMigrator::CanMigrate() {
    // The marker comes first: once it is set, no path is built and no file is looked up.
    if (UserSave::hasMigratedPlayerInfo()) return false;
    std::string path;
    if (!TryGetLoadPaths(path)) return false;
    return !FileUtil::GetFilesForPath(path, false).empty();
}

void PlayerInfoMigrator::Migrate() {
    try {
        // A raise here goes straight to the catch with the marker still unset, so CanMigrate keeps
        // answering true for as long as the file is there.
        const PlayerInfoData data = LoadPlayerInfoData();
        const KeyTable& keys = data.mainPlayerInfoData;
        // Every step runs, whatever the ones before it answered.
        const bool counted[] = {
            MigrateInventorySave(keys), MigratePowerups(data.upgradeAmounts), MigrateUpgrades(data.upgradeTiers),
            MigratePlayerSave(keys),    MigrateVarnokAnalyticsSave(keys),     MigrateAdsSave(keys, data.adSystemData),
            MigrateEventsSave(keys),    MigratePreferencesSave(keys),         MigrateAnalyticsSave(keys),
            MigrateUserSave(keys),      MigrateOnboardingSave(keys),
        };
        MigrateZurEraSave(keys, data.zurEraManager, data.zurEraPlayerIds, data.zurEraRanks);
        MigrateSocialSave(data.socialData);
        // One general message covers the whole pass, hence the break: if the second and the fifth
        // step both answered false, the line is still logged once.
        for (bool succeeded : counted)
            if (!succeeded) {
                SDebug::LogError("[PlayerInfoMigrator] Some legacy data could not be migrated; the rest is kept and "
                                 "the migration is not run again");
                break;
            }
        // The marker is set before the save so that it goes out together with the migrated values.
        // Set afterwards, it would be absent from this save, and a restart could apply the legacy
        // amounts and rewards a second time.
        UserSave::SetHasMigratedPlayerInfo(true);
        SaveManager::Save();
    } catch (const std::exception& error) {
        LogMigrationFail(LastKeyName(), error);
    }
}

bool PlayerInfoMigrator::Guarded(const std::function<void()>& rows) {
    return MigrationFailureReport::Guarded(rows);
}

std::string PlayerInfoMigrator::LastKeyName() {
    return LegacyKeyReader::LastKeyName();
}

void PlayerInfoMigrator::LogMigrationFail(const std::string& lastKey, const std::exception& exception) {
    MigrationFailureReport::Log(lastKey, exception);
}

void PlayerInfoMigrator::ResetForTests() {
    // Clears only the launch state held by the two helper classes. The migrated marker belongs to
    // UserSave and stays as it is.
    LegacyKeyReader::Reset();
    LegacyEventsMigrator::Reset();
}

// ---- The player-data file

PlayerInfoData PlayerInfoMigrator::LoadPlayerInfoData() {
    std::string path;
    if (!TryGetLoadPaths(path)) throw Tessal::Common::Utility::InvalidOperationException("File path invalid");
    const std::vector<uint8_t> payload = FileUtil::Load(path, LegacySecrets::PLAYER_INFO_SECRET, std::nullopt, false);
    MemoryStream stream(payload, false);
    BinaryReader reader(stream);
    PlayerInfoData data;
    reader.ReadInt32(); // the format version; every version is read alike
    // The reader is sequential, so these reads must follow the order of the writes in
    // SavePlayerInfoData: version, key table, amounts, tiers. The last two tables have the same
    // type, so swapping them would still compile and would put tiers where amounts belong.
    data.mainPlayerInfoData = FileUtil::ReadEnumStringDictionary<Key>(reader);
    data.upgradeAmounts = FileUtil::ReadEnumIntDictionary<PowerupTypeLegacy>(reader);
    data.upgradeTiers = FileUtil::ReadEnumIntDictionary<PowerupTypeLegacy>(reader);

    // A side file whose JSON root is something other than an object, such as an array, counts as
    // an empty object, so the later steps can rely on getting a dictionary.
    const auto objectOf = [](const storage::Value& value) { return value.IsDict() ? value.AsDict() : JsonDict(); };
    data.zurEraManager = objectOf(LoadZurEraJsonFile(ZURERA_FILENAME_MANAGER));
    data.zurEraPlayerIds = objectOf(LoadZurEraJsonFile(ZURERA_FILENAME_PLAYER_IDS));
    data.zurEraRanks = objectOf(LoadZurEraJsonFile(ZURERA_FILENAME_RANKS));
    data.socialData = LoadSocialDataFile();
    data.adSystemData = LoadAdSystemDataFile();
    return data;
}

void PlayerInfoMigrator::SavePlayerInfoData(const PlayerInfoData& playerInfoData) {
    std::optional<std::string> path = GetSavePath();
    // Without a path the method returns before the side files as well, so nothing is written at
    // all.
    if (!path) {
        SDebug::LogError("[PlayerInfoMigrator] No user-data folder: the legacy files are not written");
        return;
    }
    std::vector<uint8_t> reserved;
    // Reserving sets the capacity but leaves the size at 0, so the buffer given to the stream has
    // room and no content. Resizing instead would put 8192 zero bytes in it.
    reserved.reserve(kPayloadCapacity);
    MemoryStream stream(std::move(reserved));
    BinaryWriter writer(stream);
    writer.Write(VERSION);
    FileUtil::WriteEnumStringDictionary<Key>(writer, playerInfoData.mainPlayerInfoData);
    FileUtil::WriteEnumIntDictionary<PowerupTypeLegacy>(writer, playerInfoData.upgradeAmounts);
    FileUtil::WriteEnumIntDictionary<PowerupTypeLegacy>(writer, playerInfoData.upgradeTiers);
    const std::vector<uint8_t> bytes = stream.ToArray();
    FileUtil::Save(*path, bytes, LegacySecrets::PLAYER_INFO_SECRET, 0, static_cast<int32_t>(bytes.size()),
                   kPlayerDataRedundancy, kPlayerDataSlots, std::nullopt);

    SaveZurEraJsonFile(ZURERA_FILENAME_MANAGER, playerInfoData.zurEraManager);
    SaveZurEraJsonFile(ZURERA_FILENAME_PLAYER_IDS, playerInfoData.zurEraPlayerIds);
    SaveZurEraJsonFile(ZURERA_FILENAME_RANKS, playerInfoData.zurEraRanks);
    SaveSocialDataFile(playerInfoData.socialData);
    SaveAdSystemDataFile(playerInfoData.adSystemData);
}

} // namespace Data::Migration
