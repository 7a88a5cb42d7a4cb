/*
 * Decodes the compact legacy texts of the player data into records of the current save. Some
 * methods write their result straight into the cloud save through editCloud, while ParseDummyData,
 * MigrateEarnCurrencyData and MigrateAwardProgress only return it and leave storing to the caller.
 * Nested texts are split one level at a time, each level with its own separator. The reaction to
 * bad input differs by method: some skip the entry, some fall back to a default record, and others
 * raise, so a caller has to know which one it uses.
 */
#include "storage/save/migration/MigrationSave.h"

#include <algorithm>
#include <exception>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/Exceptions.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/migration/LegacyText.h"

namespace Data::Migration {

namespace {

using Info::Boards;
using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Utility::FormatException;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardType;

constexpr size_t kDefaultDummyCount = 14;
constexpr int32_t kDummyProgressWrap = 26;
constexpr int32_t kDummyProgressStep = 25;
constexpr size_t kRewardMinimumParts = 9;

// ReadFlag, ReadInt and ReadEnumIgnoringCase turn LegacyText's empty answer into an exception, so
// one bad field abandons the whole record being read instead of leaving a default in it.
bool ReadFlag(std::string_view text) {
    std::optional<bool> flag = LegacyText::ParseBool(text);
    if (!flag) throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
    return *flag;
}

int32_t ReadInt(std::string_view text) {
    std::optional<int32_t> number = LegacyText::ParseInt32(text);
    if (!number) throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    return *number;
}

// Accepts a member name in any letter case or the number of a defined member; a number that no
// member has is refused like an unknown name.
template <class E>
E ReadEnumIgnoringCase(std::string_view text) {
    std::optional<E> value = LegacyText::ParseEnum<E>(text, true, true, false);
    if (!value)
        throw Tessal::Common::Utility::ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    return *value;
}

template <class T>
void AddDistinct(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` could not
    // make the loop run forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void MigrationSave::LogError(std::string_view message) {
    SDebug::LogError("[MigrationSave] " + std::string(message));
}

// Replaces the whole outfit map; characters missing from `migrateDict` lose what the save held for
// them.
void MigrationSave::MigrateUnlockedOutfits(
    const OrderedMap<Characters::CharacterId, std::vector<int32_t>>& migrateDict) {
    OrderedMap<Characters::CharacterId, std::vector<int32_t>> outfits;
    for (const auto& [character, indices] : migrateDict)
        outfits[character] = indices;
    editCloud().unlockedOutfits = std::move(outfits);
}

// The list is indexed by the numeric value of the character, and characters beyond its end count
// as unknown. Changes go directly into the save, so those made before a missing catalogue model
// raises stay in place.
void MigrationSave::MigrateCharacters(const std::vector<int32_t>& characterTokens) {
    auto& data = editCloud();
    for (Characters::CharacterId id : LegacyText::MembersByValue<Characters::CharacterId>()) {
        const auto model = Characters::characterData().find(id);
        if (model == Characters::characterData().end())
            throw Tessal::Common::Utility::InvalidOperationException(
                std::string("No catalogue model for the character ") + LegacyText::NameOf(id));
        const auto index = static_cast<size_t>(id);
        const bool known = index < characterTokens.size();
        // Only characters unlocked by tokens get a token count, which is 0 when the list is too
        // short to hold one.
        if (model->second.unlockType == PurchaseData::UnlockType::Tokens)
            data.collectedCharacterTokens[id] = known ? characterTokens[index] : 0;
        // This comparison applies to every unlock type: with a price of 30, an entry of 30 unlocks
        // the character and 29 does not. A character without an entry is not unlocked here, even
        // at price 0.
        if (known && characterTokens[index] >= model->second.Price) AddDistinct(data.unlockedCharacters, id);
    }
}

// Taken by value because the renaming edits the text. Boards are added to those already unlocked,
// and empty text changes nothing.
void MigrationSave::MigrateBoards(std::string unlockedHoverboards) {
    if (unlockedHoverboards.empty()) return;
    // Two boards of older versions were renamed.
    if (unlockedHoverboards.find("kitty") == std::string::npos) ReplaceAll(unlockedHoverboards, "fortune", "kitty");
    if (unlockedHoverboards.find("flamingo") == std::string::npos)
        ReplaceAll(unlockedHoverboards, "miaminewboard", "flamingo");
    auto& unlocked = editCloud().unlockedBoards;
    for (const auto& [board, owned] :
         LegacyText::convertStringToEnumBoolDictionary<Boards::BoardId>(unlockedHoverboards))
        if (owned) AddDistinct(unlocked, board);
}

// Each record's text ends in its bundled themes joined with the list separator, so
// a piece without a single field separator is a theme of the record before it.
std::vector<std::string> MigrationSave::RewardTexts(std::string_view rewardsAsString) {
    // For a full record A, a bare theme x and a full record B, the result is two texts: A with x
    // joined back on, and B. A bare piece at the very start has no record to join and becomes a
    // text of its own.
    std::vector<std::string> texts;
    for (std::string_view piece : StringExtensions::Split(rewardsAsString, DATA_CHUNK_SEPARATOR)) {
        if (piece.empty()) continue;
        if (piece.find(DATA_VALUE_GROUP_SEPARATOR) == std::string_view::npos && !texts.empty()) {
            texts.back() += DATA_CHUNK_SEPARATOR;
            texts.back() += piece;
        } else {
            texts.emplace_back(piece);
        }
    }
    return texts;
}

// Empty text leaves the pending rewards alone; any other text replaces the list, even if every
// record in it is skipped.
void MigrationSave::MigratePendingRewards(std::string_view rewardsAsString) {
    if (rewardsAsString.empty()) return;
    std::vector<std::shared_ptr<CelebrationReward>> rewards;
    for (const std::string& text : RewardTexts(rewardsAsString)) {
        auto reward = std::make_shared<CelebrationReward>();
        // Shorter texts are not handed to PopulateFromString; the reward keeps its initial type,
        // which the check below then tests.
        if (StringExtensions::Split(text, DATA_VALUE_GROUP_SEPARATOR).size() >= kRewardMinimumParts)
            reward->PopulateFromString(text);
        if (reward->rewardType == CelebrationRewardType::_notset) {
            LogError("Skipped a legacy pending reward that reads as no reward: " + text);
            continue;
        }
        rewards.push_back(std::move(reward));
    }
    editCloud().pendingRewards = std::move(rewards);
}

// Unlike MigratePendingRewards, empty text is not ignored here: it stores an empty map over the
// existing one.
void MigrationSave::MigrateBoardThemeData(std::string_view data) {
    OrderedMap<Boards::BoardId, ThemeMap> boards;
    if (!data.empty()) {
        for (std::string_view piece : StringExtensions::Split(data, DATA_CHUNK_SEPARATOR)) {
            // The try covers a single piece, so a malformed board is logged and the remaining
            // boards are still read.
            try {
                const size_t at = piece.find(DATA_ASSIGNATION_SEPARATOR);
                if (at == std::string_view::npos)
                    throw FormatException("No board name in '" + std::string(piece) + "'");
                const auto board = ReadEnumIgnoringCase<Boards::BoardId>(piece.substr(0, at));
                std::optional<ThemeMap> themes = GetCustomizationValues(piece.substr(at + 1));
                if (!themes) continue;
                // The first entry for a board wins; a later one raises and is logged by the catch
                // below.
                if (boards.contains(board))
                    throw Tessal::Common::Utility::ArgumentException(
                        "An item with the same key has already been added. Key: " + std::string(piece.substr(0, at)));
                boards[board] = std::move(*themes);
            } catch (const std::exception& error) {
                SDebug::LogError(std::string("HoverboardCustomizationData parse failed for item ERROR = ") +
                                 error.what());
            }
        }
    }
    editCloud().boardThemeData = std::move(boards);
}

// Nothing is returned for empty text or for more than two themes, and the caller then leaves the
// board out. A missing value part, a bad flag, or an unknown or repeated theme raises, which costs
// the board all its themes.
std::optional<MigrationSave::ThemeMap> MigrationSave::GetCustomizationValues(std::string_view rawValues) {
    if (rawValues.empty()) return std::nullopt;
    const std::vector<std::string_view> pieces = StringExtensions::Split(rawValues, DATA_VALUE_GROUP_SEPARATOR);
    if (pieces.size() != 1 && pieces.size() != 2) {
        SDebug::LogError("Incorrect number of themes for a specific board.");
        return std::nullopt;
    }
    ThemeMap themes;
    for (std::string_view piece : pieces) {
        const std::vector<std::string_view> parts = StringExtensions::Split(piece, DATA_THEME_IDENTIFIER_SEPARATOR);
        if (parts.size() < 2) throw FormatException("No theme values in '" + std::string(piece) + "'");
        const std::vector<std::string_view> values = StringExtensions::Split(parts[1], DATA_VALUE_SEPARATOR);
        // A wrong number of values drops only this theme, so the result can hold fewer themes than
        // the text, or none.
        if (values.size() != 3) {
            SDebug::LogError("Incorrect number of values for a specific theme.");
            continue;
        }
        Info::BoardThemeData theme;
        theme.isOwned = ReadFlag(values[0]);
        theme.isActive = ReadFlag(values[1]);
        theme.hasBeenSeen = ReadFlag(values[2]);
        std::optional<HoverboardThemes::ThemeIdentifier> id =
            LegacyText::ParseEnumExact<HoverboardThemes::ThemeIdentifier>(parts[0]);
        if (!id)
            throw Tessal::Common::Utility::ArgumentException("Requested value '" + std::string(parts[0]) +
                                                             "' was not found.");
        if (themes.contains(*id))
            throw Tessal::Common::Utility::ArgumentException("An item with the same key has already been added. Key: " +
                                                             std::string(parts[0]));
        themes[*id] = theme;
    }
    return themes;
}

// One record with the wrong number of fields discards the entire list, whereas an unreadable flag
// or number raises out of this method.
std::optional<std::vector<CollectCoinsDummy>> MigrationSave::ParseDummyData(std::string_view rawData) {
    if (rawData.empty()) return std::nullopt;
    std::vector<CollectCoinsDummy> dummies;
    for (std::string_view piece : StringExtensions::Split(rawData, DATA_CHUNK_SEPARATOR)) {
        CollectCoinsDummy dummy;
        if (!TryParseDummy(piece, dummy)) return std::nullopt;
        dummies.push_back(std::move(dummy));
    }
    // Only a full crew can be matched to the default names; the crew names the others when shown.
    if (dummies.size() == kDefaultDummyCount) {
        // Names are matched by position, so dummy 0 takes the first default name. This relies on
        // no record having been skipped, which the early return above ensures.
        const std::vector<CollectCoinsDummy> defaults = CollectCoinsDummyData::GetDefaultDummyList();
        for (size_t i = 0; i < dummies.size() && i < defaults.size(); ++i)
            dummies[i].name = defaults[i].name;
    }
    return dummies;
}

// `dummy` is assigned only on success. The first field is not read; a full crew gets its names in
// ParseDummyData.
bool MigrationSave::TryParseDummy(std::string_view rawDummyData, CollectCoinsDummy& dummy) {
    const std::vector<std::string_view> parts = StringExtensions::Split(rawDummyData, DATA_VALUE_SEPARATOR);
    if (parts.size() != 3) {
        // Four fields are refused without a log entry, any other wrong count with one.
        if (parts.size() != 4)
            SDebug::LogError("Unexpected number of parameters: " + std::string(rawDummyData) + ". Aborting parsing.");
        return false;
    }
    CollectCoinsDummy parsed;
    parsed.hasBeenCollected = ReadFlag(parts[1]);
    parsed.fakeProgress = ReadInt(parts[2]);
    // The step is taken at most once: 25 stays 25, 26 becomes 1 and 40 becomes 15.
    if (parsed.fakeProgress >= kDummyProgressWrap) parsed.fakeProgress -= kDummyProgressStep;
    dummy = std::move(parsed);
    return true;
}

OrderedMap<EarnCoinsData::Id, std::string> MigrationSave::MigrateEarnCurrencyData(std::string_view rawList) {
    OrderedMap<EarnCoinsData::Id, std::string> offers;
    if (rawList.empty()) return offers;
    const std::vector<std::string_view> pieces = StringExtensions::SplitAny(rawList, "=;");
    // The index moves by one, not by pairs, so a stray piece cannot shift the names and values
    // after it. For "A=1;B=2", with A and B as member names, the pieces are A, 1, B, 2; "1" names
    // no member and is passed over.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        if (std::optional<EarnCoinsData::Id> id = LegacyText::ParseEnumExact<EarnCoinsData::Id>(pieces[i]))
            offers[*id] = std::string(pieces[i + 1]);
    return offers;
}

OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>
MigrationSave::MigrateAwardProgress(std::string_view rawProgress) {
    OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>> awards;
    if (rawProgress.empty()) return awards;
    for (std::string_view piece : StringExtensions::Split(rawProgress, DATA_CHUNK_SEPARATOR)) {
        const size_t at = piece.find(DATA_ASSIGNATION_SEPARATOR);
        if (at == std::string_view::npos) continue;
        std::optional<AwardId> award = LegacyText::ParseEnum<AwardId>(piece.substr(0, at), true, true, false);
        // Unknown awards and repeats are dropped without a log entry, and the first occurrence is
        // kept.
        if (!award || awards.contains(*award)) continue;
        awards[*award] = ParseAwardProgress(piece.substr(at + 1));
    }
    return awards;
}

// Never raises for malformed fields: too few of them or an unreadable one gives a default record,
// so the award still gets its entry. A half-read record is thrown away, not returned.
std::shared_ptr<PersistentAwardProgress> MigrationSave::ParseAwardProgress(std::string_view val) {
    const std::vector<std::string_view> fields = StringExtensions::Split(val, DATA_VALUE_GROUP_SEPARATOR);
    if (fields.size() < 5) return std::make_shared<PersistentAwardProgress>();
    try {
        return ReadAwardFields(fields);
    } catch (const std::exception&) {
        return std::make_shared<PersistentAwardProgress>();
    }
}

std::shared_ptr<PersistentAwardProgress> MigrationSave::ReadAwardFields(const std::vector<std::string_view>& fields) {
    auto record = std::make_shared<PersistentAwardProgress>();
    record->activeTierType = ReadEnumIgnoringCase<AwardTierType>(fields[0]);
    record->currentActiveAwardState = ReadEnumIgnoringCase<AwardState>(fields[1]);
    record->progressTierType = ReadEnumIgnoringCase<AwardTierType>(fields[2]);
    record->currentProgressAwardState = ReadEnumIgnoringCase<AwardState>(fields[3]);
    // An unreadable date does not raise like the other fields; it falls back to the minimum date.
    record->lastActiveStateChangeDateTime = LegacyText::StringToDateTime(fields[4], Tessal::CDateTime::MIN_DATE_TIME);
    if (fields.size() == 5) return record;
    // The sixth field has two forms. A plain number such as "12" is a single offset, and the
    // method returns without looking at a seventh field.
    if (std::optional<int32_t> offset = LegacyText::ParseInt32(fields[5])) {
        record->offset = *offset;
        return record;
    }
    // Otherwise it is a list of stat and value pairs: "7#3%8#5" stores 3 for the stat numbered 7
    // and 5 for the one numbered 8, provided both numbers are defined members.
    for (std::string_view piece : StringExtensions::Split(fields[5], '%')) {
        const size_t at = piece.find('#');
        if (at == std::string_view::npos) throw FormatException("No stat value in '" + std::string(piece) + "'");
        record->statOffset[ReadEnumIgnoringCase<Stat>(piece.substr(0, at))] = ReadInt(piece.substr(at + 1));
    }
    if (fields.size() > 6) record->hasMigratedToUseStatOffset = ReadFlag(fields[6]);
    return record;
}

// Replaces the whole map, as SetUpgrades does; entries that are only in the save are lost.
void MigrationSave::SetPowerups(const OrderedMap<UpgradeType, int32_t>& powerups) {
    editCloud().powerups = powerups;
}

void MigrationSave::SetUpgrades(const OrderedMap<UpgradeType, int32_t>& upgrades) {
    editCloud().upgrades = upgrades;
}

} // namespace Data::Migration
