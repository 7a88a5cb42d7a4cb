#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/records/CharacterNameEventData.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/UpgradeType.h"
#include "social/records/Friend.h"
#include "storage/Value.h"
#include "storage/io/Stream.h"
#include "storage/json/text/JsonObject.h"
#include "storage/save/migration/LegacyEventsMigrator.h"
#include "storage/save/migration/LegacyKeyReader.h"
#include "storage/save/migration/LegacySideFiles.h"
#include "storage/save/migration/LegacyText.h"
#include "storage/save/migration/MigrationFailureReport.h"
#include "storage/save/migration/PlayerInfoData.h"

namespace Data::Migration {

// Carries the progress that older versions of the game kept in the binary
// player-data file ("playerdata" in the user-data folder) and its side files over
// into the save facades, once per device. Run by the save manager's initialisation,
// after the save game is loaded and before the preference-key migration.
//
// The pass is marked done (UserSave::hasMigratedPlayerInfo) once it has read the
// file and run every step, even when a step failed: a failure is reported, and the
// values the other steps wrote stay. Running again would set the balances back to
// the legacy amounts and queue the legacy rewards again at every start and refresh.
// Only a file that cannot be read at all leaves the marker unset, as then nothing
// was applied. Without a user-data folder no path is built and nothing is read or
// written. The legacy files are never changed or removed by the migration.
//
// Its parts: LegacyKeyReader reads the key table, LegacySideFiles reads and writes
// the side files, LegacyEventsMigrator runs the events, ads, tournament and friends
// steps, and MigrationFailureReport reports a failed step.
class PlayerInfoMigrator {
public:
    using KeyTable = LegacyKeyReader::KeyTable;
    using PowerupTable = OrderedMap<PowerupTypeLegacy, int32_t>;
    using FriendMap = LegacySideFiles::FriendMap;
    using JsonDict = LegacySideFiles::JsonDict;

    static constexpr int32_t VERSION = 1;
    static constexpr uint8_t SOCIALDATA_VERSION = LegacySideFiles::SOCIALDATA_VERSION;
    static constexpr const char* ZURERA_FILENAME_MANAGER = "zurera_manager";
    static constexpr const char* ZURERA_FILENAME_PLAYER_IDS = "zurera_playerids";
    static constexpr const char* ZURERA_FILENAME_RANKS = "zurera_ranks";
    static constexpr const char* LAST_SEEN_BUNDLE_VERSION_KEY = MigrationFailureReport::LAST_SEEN_BUNDLE_VERSION_KEY;
    static constexpr const char* PLAYER_DATA_FILENAME = "playerdata";
    static constexpr const char* SOCIALDATA_FILENAME = LegacySideFiles::SOCIALDATA_FILENAME;
    static constexpr const char* ADSYSTEM_FOLDER = LegacySideFiles::ADSYSTEM_FOLDER;
    static constexpr const char* ADSYSTEM_FILENAME = LegacySideFiles::ADSYSTEM_FILENAME;
    static constexpr const char* MIGRATION_SOURCE_ID = "PlayerInfoMigration";

    using JsonObjectWrapper = LegacyEventsMigrator::JsonObjectWrapper;

    // The driver.
    static bool CanMigrate();
    // Never raises.
    static void Migrate();
    // Raises when the player-data file is missing or cannot be read.
    static PlayerInfoData LoadPlayerInfoData();
    // Writes the player-data file and the side files (developer tools).
    static void SavePlayerInfoData(const PlayerInfoData& playerInfoData);
    static bool TryGetLoadPaths(std::string& path);
    // None without a user-data folder.
    static std::optional<std::string> GetSavePath();
    static void LogMigrationFail(const std::string& lastKey, const std::exception& exception);

    // Typed readers of the key table; each first records the key as the last read.
    static bool TryLoadString(const KeyTable& dict, Key key, std::string& stringToSet) {
        return LegacyKeyReader::TryLoadString(dict, key, stringToSet);
    }
    static bool TryLoadInt(const KeyTable& dict, Key key, int32_t& intToSet) {
        return LegacyKeyReader::TryLoadInt(dict, key, intToSet);
    }
    static bool TryLoadLong(const KeyTable& dict, Key key, int64_t& longToSet) {
        return LegacyKeyReader::TryLoadLong(dict, key, longToSet);
    }
    static bool TryLoadFloat(const KeyTable& dict, Key key, float& floatToSet) {
        return LegacyKeyReader::TryLoadFloat(dict, key, floatToSet);
    }
    static bool TryLoadBool(const KeyTable& dict, Key key, bool& boolToSet) {
        return LegacyKeyReader::TryLoadBool(dict, key, boolToSet);
    }
    static bool TryLoadDateTime(const KeyTable& dict, Key key, DateTime& valueToSet) {
        return LegacyKeyReader::TryLoadDateTime(dict, key, valueToSet);
    }
    template <class E>
    static bool TryLoadEnum(const KeyTable& dict, Key key, E& enumToSet) {
        return LegacyKeyReader::TryLoadEnum(dict, key, enumToSet);
    }
    static std::vector<int32_t> LoadIntArray(const KeyTable& dict, Key key, std::vector<int32_t> defaultValue) {
        return LegacyKeyReader::LoadIntArray(dict, key, std::move(defaultValue));
    }
    static std::vector<bool> LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue) {
        return LegacyKeyReader::LoadBoolArray(dict, key, std::move(defaultValue));
    }

    // Side files.
    static storage::Value LoadZurEraJsonFile(const std::string& file) {
        return LegacySideFiles::LoadZurEraJsonFile(file);
    }
    static void SaveZurEraJsonFile(const std::string& file, const JsonDict& json) {
        LegacySideFiles::SaveZurEraJsonFile(file, json);
    }
    static std::optional<std::string> GetSocialDataSavePath() { return LegacySideFiles::GetSocialDataSavePath(); }
    static std::optional<FriendMap> LoadSocialDataFile() { return LegacySideFiles::LoadSocialDataFile(); }
    // Raises for an unsupported version, a bad count or a payload that ends early.
    static FriendMap ReadSocialData(Tessal::Common::Utility::Stream& stream) {
        return LegacySideFiles::ReadSocialData(stream);
    }
    static void SaveSocialDataFile(const std::optional<FriendMap>& friendStatus) {
        LegacySideFiles::SaveSocialDataFile(friendStatus);
    }
    static void WriteSocialData(Tessal::Common::Utility::Stream& stream, const std::optional<FriendMap>& friendStatus) {
        LegacySideFiles::WriteSocialData(stream, friendStatus);
    }
    static std::optional<std::string> GetAdSystemFolderPath() { return LegacySideFiles::GetAdSystemFolderPath(); }
    static std::string GetAdSystemFilePath(const std::string& folderPath) {
        return LegacySideFiles::GetAdSystemFilePath(folderPath);
    }
    static JsonDict LoadAdSystemDataFile() { return LegacySideFiles::LoadAdSystemDataFile(); }
    static void SaveAdSystemDataFile(const JsonDict& adSystemData) {
        LegacySideFiles::SaveAdSystemDataFile(adSystemData);
    }
    // The binary date-time form: ticks in the low 62 bits, the kind in the top two.
    static int64_t ToBinary(DateTime value) { return LegacySideFiles::ToBinary(value); }
    static DateTime FromBinary(int64_t data) { return LegacySideFiles::FromBinary(data); }

    // Steps, in the order the driver runs them. The counted ones answer success.
    static bool MigrateInventorySave(const KeyTable& mainPlayerData);
    static bool MigratePowerups(const PowerupTable& upgradeAmounts);
    static bool MigrateUpgrades(const PowerupTable& upgradeTiers);
    static bool MigratePlayerSave(const KeyTable& mainPlayerData);
    static bool MigrateVarnokAnalyticsSave(const KeyTable& mainPlayerData);
    static bool MigrateAdsSave(const KeyTable& mainPlayerData, const JsonDict& adSystemData) {
        return LegacyEventsMigrator::MigrateAdsSave(mainPlayerData, adSystemData);
    }
    static bool MigrateEventsSave(const KeyTable& mainPlayerData) {
        return LegacyEventsMigrator::MigrateEventsSave(mainPlayerData);
    }
    static bool MigratePreferencesSave(const KeyTable& mainPlayerData);
    static bool MigrateAnalyticsSave(const KeyTable& mainPlayerData);
    static bool MigrateUserSave(const KeyTable& mainPlayerData);
    static bool MigrateOnboardingSave(const KeyTable& mainPlayerData);
    static void MigrateZurEraSave(const KeyTable& mainPlayerData, const JsonDict& manager, const JsonDict& playerIds,
                                  const JsonDict& ranks) {
        LegacyEventsMigrator::MigrateZurEraSave(mainPlayerData, manager, playerIds, ranks);
    }
    static void MigrateSocialSave(const std::optional<FriendMap>& socialData) {
        LegacyEventsMigrator::MigrateSocialSave(socialData);
    }

    static OrderedMap<UpgradeType, int32_t> ConvertLegacyPowerupsToUpgrades(const PowerupTable& legacyPowerups);
    // Raises for a piece without "=" or a value that is no integer.
    static void MigrateStatistics(std::string_view s);
    static std::shared_ptr<CharacterNameEventData>
    DeserializeCharacterEventDataFromJson(std::string_view characterNameData) {
        return LegacyEventsMigrator::DeserializeCharacterEventDataFromJson(characterNameData);
    }
    static bool InterstitialStatsTryGetValueNotNull(const storage::ValueDict& dict, std::string_view key,
                                                    storage::Value& obj) {
        return LegacyEventsMigrator::InterstitialStatsTryGetValueNotNull(dict, key, obj);
    }

    static Key lastKeyRead() { return LegacyKeyReader::LastKey(); }
    static const std::string& lastInterstitialStatsKey() { return LegacyEventsMigrator::lastInterstitialStatsKey(); }
    // Launch state, for tests.
    static void ResetForTests();

private:
    // Runs a step's rows; a failure is reported under the last key read.
    static bool Guarded(const std::function<void()>& rows);
    static std::string LastKeyName();
    static std::string UserDataPath();
    static void PayLegacySocialBonus(const KeyTable& mainPlayerData);
};

} // namespace Data::Migration
