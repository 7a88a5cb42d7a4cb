/*
 * Turns the legacy key table and the two power-up tables into calls on the inventory and player
 * facades. Each step runs its rows inside one Guarded call, so an exception ends that step at the
 * failing row while the values written by earlier rows stay. Single values and texts are applied
 * only when their key was read, which leaves the facade's own value in place otherwise; the array
 * rows fall back on a default and run either way. Compact texts are parsed by LegacyText,
 * MigrationSave or MigrateStatistics.
 */
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "progression/records/DefinedEnum.h"
#include "storage/Exceptions.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/hooks/SaveCollection.h"
#include "storage/save/migration/MigrationSave.h"
#include "storage/save/migration/PlayerInfoMigrator.h"

// The steps of the legacy inventory, power-ups, upgrades and player progress.
namespace Data::Migration {

namespace {

using Info::Boards;
using Info::Trophies;
using Tessal::Common::Extensions::StringExtensions;

// These three sizes shape only the all-zero or all-false defaults passed to the array readers; the
// code here does not hold a loaded array to them.
constexpr size_t kMissionSlots = 3;
constexpr size_t kAchievementSlots = 41;
constexpr size_t kTrophySlots = 8;

} // namespace

bool PlayerInfoMigrator::MigrateInventorySave(const KeyTable& mainPlayerData) {
    return Guarded([&] {
        // Shared by the three rows below and used only after a successful read. The increases pass
        // a difference, not the legacy amount: with a balance of 120, a legacy amount of 500 gives
        // 380 and one of 50 gives -70, so the sum lands on the legacy amount. Passing the amount
        // itself would add it to what the player already has.
        int32_t amount = 0;
        // The balances become the legacy amounts through one increase each, so that
        // the change reaches the currency bookkeeping.
        if (TryLoadInt(mainPlayerData, Key::AmountOfCoins, amount))
            InventorySave::IncreaseCoins(SaturatingSubtract(amount, InventorySave::coins()), MIGRATION_SOURCE_ID);
        if (TryLoadInt(mainPlayerData, Key::AmountOfKeys, amount))
            InventorySave::IncreaseKeys(SaturatingSubtract(amount, InventorySave::keys()), MIGRATION_SOURCE_ID);
        if (TryLoadInt(mainPlayerData, Key::AmountOfUnrewardedCoins, amount)) InventorySave::SetUnrewardedCoins(amount);

        std::string text;
        if (TryLoadString(mainPlayerData, Key::CharacterLastSelectedThemes, text)) {
            // A refused selection is logged and the loop goes on, so it neither stops the
            // remaining rows nor makes the step fail.
            for (const auto& [character, outfit] :
                 LegacyText::convertStringToEnumIntDictionary<Characters::CharacterId>(text))
                if (!SaveCollection::SetOutfitSelectionIndex(character, outfit))
                    SDebug::LogError("[PlayerInfoMigrator] No character manager installed: the outfit selection of " +
                                     std::string(LegacyText::NameOf(character)) + " is not migrated");
        }
        if (TryLoadString(mainPlayerData, Key::CharacterThemesUnlocked, text))
            MigrationSave::MigrateUnlockedOutfits(
                LegacyText::convertStringToEnumIntArrayDictionary<Characters::CharacterId>(text));
        // Has no key check, unlike its neighbours: without the key the empty default is passed on.
        // The position in the array is the character's value, so the list must not be sorted or
        // compacted on the way.
        MigrationSave::MigrateCharacters(LoadIntArray(mainPlayerData, Key::CollectedCharacterTokens, {}));
        if (TryLoadString(mainPlayerData, Key::UnlockedHoverboardTypes, text)) MigrationSave::MigrateBoards(text);
        if (TryLoadString(mainPlayerData, Key::PendingRewards, text)) MigrationSave::MigratePendingRewards(text);
    });
}

bool PlayerInfoMigrator::MigratePowerups(const PowerupTable& upgradeAmounts) {
    return Guarded([&] { MigrationSave::SetPowerups(ConvertLegacyPowerupsToUpgrades(upgradeAmounts)); });
}

OrderedMap<UpgradeType, int32_t>
PlayerInfoMigrator::ConvertLegacyPowerupsToUpgrades(const PowerupTable& legacyPowerups) {
    OrderedMap<UpgradeType, int32_t> result;
    for (const auto& [legacy, count] : legacyPowerups) {
        std::optional<UpgradeType> type;
        // This type is mapped by hand because its name differs from that of its target; the other
        // types are carried over by an identical name.
        if (legacy == PowerupTypeLegacy::headstart500) {
            type = UpgradeType::headstart2000;
        } else {
            // The name is null for a number that the legacy enum does not define. It must be
            // tested before parsing, and the report below then shows the number instead.
            const char* name = LegacyText::NameOf(legacy);
            type = name ? LegacyText::ParseEnumExact<UpgradeType>(name) : std::nullopt;
            if (!type) {
                // The count of an unmatched type is dropped and reported, but nothing is raised,
                // so the other power-ups are still converted and the step can succeed.
                SaveAnalytics::LogEventWithAParameter("Migration unhandled upgrades", "Unhandled powerup",
                                                      name ? name : std::to_string(static_cast<int32_t>(legacy)));
                continue;
            }
        }
        // This placeholder does parse as an upgrade type, so it needs its own test; it is left out
        // without a report.
        if (*type == UpgradeType::_notset) continue;
        const auto found = result.find(*type);
        // Two legacy types can end in the same upgrade, so counts are added rather than
        // overwritten: with 2 already stored under headstart2000, a further 3 makes 5.
        result[*type] = SaturatingAdd(found == result.end() ? 0 : found->second, count);
    }
    return result;
}

bool PlayerInfoMigrator::MigrateUpgrades(const PowerupTable& upgradeTiers) {
    return Guarded([&] {
        OrderedMap<UpgradeType, int32_t> tiers;
        // The current record decides which upgrades are looked up, and a legacy tier whose type
        // the record lacks is ignored. The match is by numeric value, not by name as for the
        // power-ups, so both enums must keep their numbers aligned. The result is collected in a
        // separate map because SetUpgrades replaces the one being walked here.
        for (const auto& entry : InventorySave::upgrades()) {
            const auto legacy = static_cast<PowerupTypeLegacy>(static_cast<int32_t>(entry.first));
            if (const auto found = upgradeTiers.find(legacy); found != upgradeTiers.end())
                tiers[entry.first] = found->second;
        }
        MigrationSave::SetUpgrades(tiers);
    });
}

bool PlayerInfoMigrator::MigratePlayerSave(const KeyTable& mainPlayerData) {
    return Guarded([&] {
        const KeyTable& d = mainPlayerData;
        bool flag = false;
        int32_t number = 0;
        int64_t ticks = 0;
        std::string text;
        DateTime time;
        const Key skips[] = {Key::HasSkippedMission1, Key::HasSkippedMission2, Key::HasSkippedMission3};
        // Slots count from 0, so HasSkippedMission1 belongs to slot 0 and HasSkippedMission3 to
        // slot 2.
        for (int32_t slot = 0; slot < 3; ++slot)
            if (TryLoadBool(d, skips[slot], flag)) PlayerSave::SetSkipMission(slot, flag);
        PlayerSave::LoadCurrentMissionProgress(
            LoadIntArray(d, Key::CurrentMissionSetProgress, std::vector<int32_t>(kMissionSlots, 0)));
        if (TryLoadInt(d, Key::RunsCompletedInCurrentMission, number))
            PlayerSave::SetRunsCompletedInCurrentMissionsSet(number);
        if (TryLoadInt(d, Key::CurrentMissionSet, number)) PlayerSave::SetCurrentMissionSet(number);
        if (TryLoadInt(d, Key::MissionCompletedSum, number)) PlayerSave::SetMissionSetCompletedCount(number);
        PlayerSave::LoadAchievementProgress(
            LoadIntArray(d, Key::AchievementProgress, std::vector<int32_t>(kAchievementSlots, 0)));
        if (TryLoadInt(d, Key::MissionsVersionLastUpdate, number)) PlayerSave::SetMissionsVersion(number);
        if (TryLoadInt(d, Key::UnreportedGames, number)) PlayerSave::SetUnreportedGames(number);
        // The legacy ticks are local time and are converted before storing: on a device two hours
        // ahead of UTC, 14:00 is stored as 12:00. Marking them as UTC directly would shift the
        // moment by the device's offset.
        if (TryLoadLong(d, Key::UnreportedGamesTimestamp, ticks))
            PlayerSave::SetUnreportedGamesTimeStamp(DateTime(ticks, DateTimeKind::Local).ToUniversalTime());
        if (TryLoadInt(d, Key::HighestScore, number)) PlayerSave::SetHighScore(number);
        const std::vector<bool> trophies =
            LoadBoolArray(d, Key::UnlockedTrophies, std::vector<bool>(kTrophySlots, false));
        // The position is the trophy's numeric value, so a true third element unlocks the trophy
        // with value 2. An array longer than the enum gives undefined values, which the check
        // filters out. A false entry does nothing, so a trophy already unlocked is not taken back.
        for (size_t p = 0; p < trophies.size(); ++p) {
            const auto trophy = static_cast<Trophies::Trophy>(static_cast<int32_t>(p));
            if (trophies[p] && IsDefinedEnumValue(trophy)) PlayerSave::UnlockTrophy(trophy);
        }
        if (TryLoadString(d, Key::AwardStatus, text))
            PlayerSave::SetAwardsProgress(MigrationSave::MigrateAwardProgress(text));
        if (TryLoadDateTime(d, Key::LastTimeAWeeklyFacebookGiftWasCollected, time))
            PlayerSave::SetWeeklyGiftUnlockTime(time);
        // A malformed text raises here, and then the rows below, from the mystery boxes to the
        // board themes, do not run.
        if (TryLoadString(d, Key::Stats, text)) MigrateStatistics(text);
        if (TryLoadInt(d, Key::AmountOfMysteryBoxesOpened, number))
            PlayerSave::MigrateMysteryBoxOpened(MysteryBox::Type::Normal, number);
        if (TryLoadInt(d, Key::AmountOfSuperMysteryBoxesOpened, number))
            PlayerSave::MigrateMysteryBoxOpened(MysteryBox::Type::Super, number);
        if (TryLoadInt(d, Key::AmountOfMiniMysteryBoxesOpened, number))
            PlayerSave::MigrateMysteryBoxOpened(MysteryBox::Type::Mini, number);
        if (TryLoadInt(d, Key::NumberOfRuns, number)) PlayerSave::SetCompletedRunCount(number);
        // Stored as it is: the player save reads an undefined id as the default character.
        if (TryLoadInt(d, Key::CurrentCharacter, number))
            PlayerSave::SetCurrentCharacterId(static_cast<Characters::CharacterId>(number));
        Boards::BoardId board{};
        if (TryLoadEnum(d, Key::CurrentHoverboard, board)) PlayerSave::SetCurrentBoardId(board);
        if (TryLoadEnum(d, Key::PreviousHoverboard, board)) PlayerSave::SetPreviousBoardId(board);
        if (TryLoadString(d, Key::HoverboardCustomizationData, text)) MigrationSave::MigrateBoardThemeData(text);
    });
}

// Reads pieces such as "name=5;name=7" and stores each value as soon as its piece has been read,
// so pieces ahead of a malformed one are already applied when it raises.
void PlayerInfoMigrator::MigrateStatistics(std::string_view s) {
    if (s.empty()) return;
    for (std::string_view piece : StringExtensions::Split(s, ';')) {
        const size_t at = piece.find('=');
        // Without this check a piece lacking "=" would slip through: npos + 1 wraps to 0, and the
        // whole piece would be taken as the value.
        if (at == std::string_view::npos)
            throw Tessal::Common::Utility::FormatException("No statistic value in '" + std::string(piece) + "'");
        std::optional<Stat> stat = LegacyText::ParseEnum<Stat>(piece.substr(0, at), true, true, false);
        std::optional<int32_t> value = LegacyText::ParseInt32(piece.substr(at + 1));
        // An unknown statistic is skipped before its value is judged, so an unreadable number
        // raises only under a known name.
        if (!stat) continue;
        if (!value)
            throw Tessal::Common::Utility::FormatException("The statistic value '" + std::string(piece.substr(at + 1)) +
                                                           "' is no integer.");
        PlayerSave::SetStatValue(*stat, *value);
    }
}

} // namespace Data::Migration
