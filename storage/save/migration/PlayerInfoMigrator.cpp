#include "storage/save/migration/PlayerInfoMigrator.h"

#include <filesystem>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/save/SaveManager.h"
#include "storage/save/UserSave.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/migration/LegacySecrets.h"

namespace Data::Migration {

namespace {

using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Utility::BinaryReader;
using Tessal::Common::Utility::BinaryWriter;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::MemoryStream;

constexpr const char* kMigrationErrorEvent = "PlayerInfo Migration error";
constexpr size_t kPayloadCapacity = 8192;
constexpr int32_t kPlayerDataRedundancy = 1;
constexpr int32_t kPlayerDataSlots = 5;

std::string TypeName(const std::exception& error) {
    return boost::core::demangle(typeid(error).name());
}

} // namespace

// ---- The driver

std::string PlayerInfoMigrator::UserDataPath() {
    return engine::Application::persistentDataPath();
}

std::optional<std::string> PlayerInfoMigrator::GetSavePath() {
    const std::string folder = UserDataPath();
    if (folder.empty()) return std::nullopt;
    return (std::filesystem::path(folder) / PLAYER_DATA_FILENAME).string();
}

bool PlayerInfoMigrator::TryGetLoadPaths(std::string& path) {
    std::optional<std::string> found = GetSavePath();
    path = found.value_or(std::string());
    return found.has_value();
}

bool PlayerInfoMigrator::CanMigrate() {
    if (UserSave::hasMigratedPlayerInfo()) return false;
    std::string path;
    if (!TryGetLoadPaths(path)) return false;
    return !FileUtil::GetFilesForPath(path, false).empty();
}

void PlayerInfoMigrator::Migrate() {
    try {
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
        for (bool succeeded : counted)
            if (!succeeded) {
                SDebug::LogError("[PlayerInfoMigrator] Some legacy data could not be migrated; the rest is kept and "
                                 "the migration is not run again");
                break;
            }
        UserSave::SetHasMigratedPlayerInfo(true);
        SaveManager::Save();
    } catch (const std::exception& error) {
        LogMigrationFail(LastKeyName(), error);
    }
}

bool PlayerInfoMigrator::Guarded(const std::function<void()>& rows) {
    try {
        rows();
        return true;
    } catch (const std::exception& error) {
        LogMigrationFail(LastKeyName(), error);
        return false;
    }
}

std::string PlayerInfoMigrator::LastKeyName() {
    const char* name = LegacyText::NameOf(_lastKeyRead);
    return name ? name : std::to_string(static_cast<int32_t>(_lastKeyRead));
}

void PlayerInfoMigrator::LogMigrationFail(const std::string& lastKey, const std::exception& exception) {
    const std::string type = TypeName(exception);
    const std::string fullText = type + ": " + exception.what();
    SDebug::LogError("Exception while migrating, lastKey: '" + lastKey + "'\n" + fullText);
    OrderedMap<std::string, std::string> parameters;
    parameters["Exception Type"] = fullText;
    parameters["Last loaded key"] = lastKey;
    parameters["Migrated from"] = engine::PlayerPrefs::HasKey(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      ? engine::PlayerPrefs::GetString(LAST_SEEN_BUNDLE_VERSION_KEY)
                                      : std::string();
    parameters[type] = lastKey;
    SaveAnalytics::LogEventWithSeveralParameters(kMigrationErrorEvent, parameters);
}

void PlayerInfoMigrator::ResetForTests() {
    _lastKeyRead = Key::AmountOfCoins;
    _lastInterstitialStatsKey.clear();
    JsonObjectWrapper::lastLoadedKey.reset();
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
    data.mainPlayerInfoData = FileUtil::ReadEnumStringDictionary<Key>(reader);
    data.upgradeAmounts = FileUtil::ReadEnumIntDictionary<PowerupTypeLegacy>(reader);
    data.upgradeTiers = FileUtil::ReadEnumIntDictionary<PowerupTypeLegacy>(reader);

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
    if (!path) {
        SDebug::LogError("[PlayerInfoMigrator] No user-data folder: the legacy files are not written");
        return;
    }
    std::vector<uint8_t> reserved;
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

// ---- Typed readers

const std::string* PlayerInfoMigrator::Lookup(const KeyTable& dict, Key key) {
    _lastKeyRead = key;
    const auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

bool PlayerInfoMigrator::TryLoadString(const KeyTable& dict, Key key, std::string& stringToSet) {
    stringToSet.clear();
    const std::string* text = Lookup(dict, key);
    if (!text) return false;
    stringToSet = *text;
    return true;
}

bool PlayerInfoMigrator::TryLoadInt(const KeyTable& dict, Key key, int32_t& intToSet) {
    intToSet = 0;
    const std::string* text = Lookup(dict, key);
    std::optional<int32_t> value = text ? LegacyText::ParseInt32(*text) : std::nullopt;
    if (value) intToSet = *value;
    return value.has_value();
}

bool PlayerInfoMigrator::TryLoadLong(const KeyTable& dict, Key key, int64_t& longToSet) {
    longToSet = 0;
    const std::string* text = Lookup(dict, key);
    std::optional<int64_t> value = text ? LegacyText::ParseInt64(*text) : std::nullopt;
    if (value) longToSet = *value;
    return value.has_value();
}

bool PlayerInfoMigrator::TryLoadFloat(const KeyTable& dict, Key key, float& floatToSet) {
    floatToSet = 0.0f;
    const std::string* text = Lookup(dict, key);
    std::optional<float> value = text ? LegacyText::ParseFloat(*text) : std::nullopt;
    if (value) floatToSet = *value;
    return value.has_value();
}

bool PlayerInfoMigrator::TryLoadBool(const KeyTable& dict, Key key, bool& boolToSet) {
    boolToSet = false;
    const std::string* text = Lookup(dict, key);
    std::optional<bool> value = text ? LegacyText::ParseBool(*text) : std::nullopt;
    if (value) boolToSet = *value;
    return value.has_value();
}

// The device's culture wrote most of these dates, so its reading wins when both read.
bool PlayerInfoMigrator::TryLoadDateTime(const KeyTable& dict, Key key, DateTime& valueToSet) {
    valueToSet = DateTime();
    const std::string* text = Lookup(dict, key);
    if (!text) return false;
    DateTime invariant;
    const bool readInvariant = LegacyText::TryParseInvariantDateTime(*text, invariant);
    DateTime device;
    if (LegacyText::TryParseDeviceDateTime(*text, device)) {
        valueToSet = device;
        return true;
    }
    valueToSet = readInvariant ? invariant : DateTime();
    return readInvariant;
}

std::vector<int32_t> PlayerInfoMigrator::LoadIntArray(const KeyTable& dict, Key key,
                                                      std::vector<int32_t> defaultValue) {
    const std::string* text = Lookup(dict, key);
    if (!text || text->empty()) return defaultValue;
    std::vector<int32_t> values;
    for (std::string_view piece : StringExtensions::Split(*text, ',')) {
        std::optional<int32_t> value = LegacyText::ParseInt32(piece);
        if (!value)
            throw Tessal::Common::Utility::FormatException("The array piece '" + std::string(piece) +
                                                           "' is no integer.");
        values.push_back(*value);
    }
    return values;
}

std::vector<bool> PlayerInfoMigrator::LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue) {
    const std::string* text = Lookup(dict, key);
    if (!text || text->empty()) return defaultValue;
    std::vector<bool> values;
    for (std::string_view piece : StringExtensions::Split(*text, ',')) {
        std::optional<bool> value = LegacyText::ParseBool(piece);
        if (!value)
            throw Tessal::Common::Utility::FormatException("The array piece '" + std::string(piece) + "' is no flag.");
        values.push_back(*value);
    }
    return values;
}

} // namespace Data::Migration
