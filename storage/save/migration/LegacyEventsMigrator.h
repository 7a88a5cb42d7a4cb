#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/records/CharacterNameEventData.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/Value.h"
#include "storage/json/text/JsonObject.h"
#include "storage/save/migration/LegacyKeyReader.h"
#include "storage/save/migration/LegacySideFiles.h"

namespace Data::Migration {

// The steps of the legacy events, ads, tournament and friends data: they carry the
// key table's rows and the side files' objects into the save facades, each failure
// reported under the last key, member or statistic read. Part of PlayerInfoMigrator.
class LegacyEventsMigrator {
public:
    using KeyTable = LegacyKeyReader::KeyTable;
    using FriendMap = LegacySideFiles::FriendMap;
    using JsonDict = LegacySideFiles::JsonDict;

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

    static bool MigrateEventsSave(const KeyTable& mainPlayerData);
    static bool MigrateAdsSave(const KeyTable& mainPlayerData, const JsonDict& adSystemData);
    static void MigrateZurEraSave(const KeyTable& mainPlayerData, const JsonDict& manager, const JsonDict& playerIds,
                                  const JsonDict& ranks);
    static void MigrateSocialSave(const std::optional<FriendMap>& socialData);

    static std::shared_ptr<CharacterNameEventData>
    DeserializeCharacterEventDataFromJson(std::string_view characterNameData);
    static bool InterstitialStatsTryGetValueNotNull(const storage::ValueDict& dict, std::string_view key,
                                                    storage::Value& obj);

    static const std::string& lastInterstitialStatsKey() { return _lastInterstitialStatsKey; }
    // Launch state.
    static void Reset() {
        _lastInterstitialStatsKey.clear();
        JsonObjectWrapper::lastLoadedKey.reset();
    }

private:
    static void ReadInterstitialStats(const storage::ValueDict& stats);
    static void ReadManagerData(const JsonDict& manager);
    static void ReadPlayerIds(const JsonDict& playerIds);
    static void ReadRanks(const JsonDict& ranks);

    static inline std::string _lastInterstitialStatsKey;
};

} // namespace Data::Migration
