#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/records/CharacterNameEventData.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/UpgradeType.h"
#include "social/records/Friend.h"
#include "storage/Value.h"
#include "storage/io/Stream.h"
#include "storage/json/JsonObject.h"
#include "storage/save/migration/LegacyText.h"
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
class PlayerInfoMigrator {
public:
    using KeyTable = OrderedMap<Key, std::string>;
    using PowerupTable = OrderedMap<PowerupTypeLegacy, int32_t>;
    using FriendMap = OrderedMap<std::string, Friend::Status>;
    using JsonDict = std::shared_ptr<storage::ValueDict>;

    static constexpr int32_t VERSION = 1;
    static constexpr uint8_t SOCIALDATA_VERSION = 2;
    static constexpr const char* ZURERA_FILENAME_MANAGER = "zurera_manager";
    static constexpr const char* ZURERA_FILENAME_PLAYER_IDS = "zurera_playerids";
    static constexpr const char* ZURERA_FILENAME_RANKS = "zurera_ranks";
    static constexpr const char* LAST_SEEN_BUNDLE_VERSION_KEY = "lastSeenBundleVersionKey";
    static constexpr const char* PLAYER_DATA_FILENAME = "playerdata";
    static constexpr const char* SOCIALDATA_FILENAME = "socialdata";
    static constexpr const char* ADSYSTEM_FOLDER = "AdSystem";
    static constexpr const char* ADSYSTEM_FILENAME = "showlimits";
    static constexpr const char* MIGRATION_SOURCE_ID = "PlayerInfoMigration";

    // A loose view of one object of a tournament side file that remembers the last
    // member read, for failure reports.
    class JsonObjectWrapper {
    public:
        explicit JsonObjectWrapper(JsonDict jsonObject) : _jsonObject(std::move(jsonObject)) {}
        template <class T>
        T Get(std::string_view key, T defaultValue) const {
            lastLoadedKey = std::string(key);
            return _jsonObject.Get<T>(key, defaultValue);
        }
        // None when the member is missing, null or has no text form.
        std::optional<std::string> GetText(std::string_view key) const;
        std::optional<std::vector<std::string>> GetTextList(std::string_view key) const;
        DateTime GetUnixTime(std::string_view key) const;
        // The member when it is an object; records the name first.
        JsonDict GetObject(std::string_view key) const;

        static inline std::optional<std::string> lastLoadedKey;
        Tessal::Common::JsonObject _jsonObject;
    };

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
    static bool TryLoadString(const KeyTable& dict, Key key, std::string& stringToSet);
    static bool TryLoadInt(const KeyTable& dict, Key key, int32_t& intToSet);
    static bool TryLoadLong(const KeyTable& dict, Key key, int64_t& longToSet);
    static bool TryLoadFloat(const KeyTable& dict, Key key, float& floatToSet);
    static bool TryLoadBool(const KeyTable& dict, Key key, bool& boolToSet);
    static bool TryLoadDateTime(const KeyTable& dict, Key key, DateTime& valueToSet);
    // A member name in its exact case, or a decimal number of any value.
    template <class E>
    static bool TryLoadEnum(const KeyTable& dict, Key key, E& enumToSet);
    // The default for a missing key or empty text; a bad piece raises.
    static std::vector<int32_t> LoadIntArray(const KeyTable& dict, Key key, std::vector<int32_t> defaultValue);
    static std::vector<bool> LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue);

    // Side files.
    static storage::Value LoadZurEraJsonFile(const std::string& file);
    static void SaveZurEraJsonFile(const std::string& file, const JsonDict& json);
    static std::optional<std::string> GetSocialDataSavePath();
    static std::optional<FriendMap> LoadSocialDataFile();
    // Raises for an unsupported version, a bad count or a payload that ends early.
    static FriendMap ReadSocialData(Tessal::Common::Utility::Stream& stream);
    static void SaveSocialDataFile(const std::optional<FriendMap>& friendStatus);
    static void WriteSocialData(Tessal::Common::Utility::Stream& stream, const std::optional<FriendMap>& friendStatus);
    static std::optional<std::string> GetAdSystemFolderPath();
    static std::string GetAdSystemFilePath(const std::string& folderPath);
    static JsonDict LoadAdSystemDataFile();
    static void SaveAdSystemDataFile(const JsonDict& adSystemData);
    // The binary date-time form: ticks in the low 62 bits, the kind in the top two.
    static int64_t ToBinary(DateTime value);
    static DateTime FromBinary(int64_t data);

    // Steps, in the order the driver runs them. The counted ones answer success.
    static bool MigrateInventorySave(const KeyTable& mainPlayerData);
    static bool MigratePowerups(const PowerupTable& upgradeAmounts);
    static bool MigrateUpgrades(const PowerupTable& upgradeTiers);
    static bool MigratePlayerSave(const KeyTable& mainPlayerData);
    static bool MigrateVarnokAnalyticsSave(const KeyTable& mainPlayerData);
    static bool MigrateAdsSave(const KeyTable& mainPlayerData, const JsonDict& adSystemData);
    static bool MigrateEventsSave(const KeyTable& mainPlayerData);
    static bool MigratePreferencesSave(const KeyTable& mainPlayerData);
    static bool MigrateAnalyticsSave(const KeyTable& mainPlayerData);
    static bool MigrateUserSave(const KeyTable& mainPlayerData);
    static bool MigrateOnboardingSave(const KeyTable& mainPlayerData);
    static void MigrateZurEraSave(const KeyTable& mainPlayerData, const JsonDict& manager, const JsonDict& playerIds,
                                  const JsonDict& ranks);
    static void MigrateSocialSave(const std::optional<FriendMap>& socialData);

    static OrderedMap<UpgradeType, int32_t> ConvertLegacyPowerupsToUpgrades(const PowerupTable& legacyPowerups);
    // Raises for a piece without "=" or a value that is no integer.
    static void MigrateStatistics(std::string_view s);
    static std::shared_ptr<CharacterNameEventData>
    DeserializeCharacterEventDataFromJson(std::string_view characterNameData);
    static bool InterstitialStatsTryGetValueNotNull(const storage::ValueDict& dict, std::string_view key,
                                                    storage::Value& obj);

    static Key lastKeyRead() { return _lastKeyRead; }
    static const std::string& lastInterstitialStatsKey() { return _lastInterstitialStatsKey; }
    // Launch state, for tests.
    static void ResetForTests();

private:
    static const std::string* Lookup(const KeyTable& dict, Key key);
    // Runs a step's rows; a failure is reported under the last key read.
    static bool Guarded(const std::function<void()>& rows);
    static std::string LastKeyName();
    static std::string UserDataPath();
    static void PayLegacySocialBonus(const KeyTable& mainPlayerData);
    static void ReadInterstitialStats(const storage::ValueDict& stats);
    static void ReadManagerData(const JsonDict& manager);
    static void ReadPlayerIds(const JsonDict& playerIds);
    static void ReadRanks(const JsonDict& ranks);

    static inline Key _lastKeyRead = Key::AmountOfCoins;
    static inline std::string _lastInterstitialStatsKey;
};

template <class E>
bool PlayerInfoMigrator::TryLoadEnum(const KeyTable& dict, Key key, E& enumToSet) {
    enumToSet = static_cast<E>(0);
    const std::string* text = Lookup(dict, key);
    if (!text) return false;
    std::optional<E> value = LegacyText::ParseEnum<E>(*text, false, true, true);
    if (!value) return false;
    enumToSet = *value;
    return true;
}

} // namespace Data::Migration
