#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/AwardId.h"
#include "progression/records/BoardThemeData.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/EarnCoinsData.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/UpgradeType.h"
#include "social/records/CollectCoinsDummy.h"
#include "storage/save/facades/DataManager.h"

namespace Data::Migration {

// The save facade of the legacy player-data migration for the values that cannot
// be copied as they are: some members write a converted value straight into the
// cloud record, the others parse one of the compact texts of the legacy key table
// and hand the result back for the caller to store. Nothing here saves or raises
// an event.
//
// Two choices keep migrated players whole: the power-up and upgrade maps keep every
// key the record had (at 0 when the legacy file has no value), since grants of a
// type the map lacks would otherwise do nothing; and a pending-reward text whose
// bundled themes were cut apart by the list separator is joined again, while a
// piece that reads as no reward at all is skipped instead of queued empty.
class MigrationSave : public DataManager<MigrationSave> {
public:
    using ThemeMap = OrderedMap<HoverboardThemes::ThemeIdentifier, Info::BoardThemeData>;

    static constexpr char DATA_CHUNK_SEPARATOR = ';';
    static constexpr char DATA_ASSIGNATION_SEPARATOR = '=';
    static constexpr char DATA_VALUE_GROUP_SEPARATOR = ',';
    static constexpr char DATA_VALUE_SEPARATOR = ':';
    static constexpr char DATA_THEME_IDENTIFIER_SEPARATOR = '#';

    static void MigrateUnlockedOutfits(const OrderedMap<Characters::CharacterId, std::vector<int32_t>>& migrateDict);
    // Element i of the array is the count of the character with value i. Raises when
    // a character has no catalogue model.
    static void MigrateCharacters(const std::vector<int32_t>& characterTokens);
    static void MigrateBoards(std::string unlockedHoverboards);
    static void MigratePendingRewards(std::string_view rewardsAsString);
    static void MigrateBoardThemeData(std::string_view data);
    // Nothing for an empty text or other than one or two themes. Raises for a theme
    // without "#", a value that is no flag, and an unknown or repeated theme.
    static std::optional<ThemeMap> GetCustomizationValues(std::string_view rawValues);
    // Nothing when any entry is malformed. Raises for a flag or number that does not read.
    static std::optional<std::vector<CollectCoinsDummy>> ParseDummyData(std::string_view rawData);
    static bool TryParseDummy(std::string_view rawDummyData, CollectCoinsDummy& dummy);
    static OrderedMap<EarnCoinsData::Id, std::string> MigrateEarnCurrencyData(std::string_view rawList);
    static OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>
    MigrateAwardProgress(std::string_view rawProgress);
    // A default award record for fields that do not read.
    static std::shared_ptr<PersistentAwardProgress> ParseAwardProgress(std::string_view val);
    // Both take the place of the whole map, the fresh record's entries included: the
    // facades grant catalogued types that a map lacks.
    static void SetPowerups(const OrderedMap<UpgradeType, int32_t>& powerups);
    static void SetUpgrades(const OrderedMap<UpgradeType, int32_t>& upgrades);

private:
    static void LogError(std::string_view message);
    static std::vector<std::string> RewardTexts(std::string_view rewardsAsString);
    static std::shared_ptr<PersistentAwardProgress> ReadAwardFields(const std::vector<std::string_view>& fields);
};

} // namespace Data::Migration
