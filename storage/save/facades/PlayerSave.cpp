/*
 * Reads and writes the player's progress, fitting saved lists and ids to what the running game
 * defines. Positions and enumerators pass ValidPosition or IsIndexOf before they index a list, and
 * the Sized helpers bring the statistics and box lists to size first. Stored ids are checked when
 * read, not when written. The outfit selection is kept in InventorySave under the current
 * character, so the character must be set before its outfit. Score and statistic events follow the
 * write, so a handler reads the new value; the remaining members pass a single field through.
 */
#include "storage/save/facades/PlayerSave.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

#include "progression/records/DefinedEnum.h"
#include "progression/records/Outfits.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/SaturatingMath.h"

namespace {

// Counts the enumerators at compile time from their Boost.Describe description, so E must be
// described. The count serves as a list size, which fits only enumerators numbered from 0 without
// gaps: values 0, 1 and 5 would give 3, and index 5 would be refused.
template <class E>
constexpr size_t MemberCount() {
    return boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value;
}

// With three entries, positions 0 to 2 pass, while -1 and 3 do not; an empty list refuses
// everything.
template <class List>
bool ValidPosition(const List& list, int32_t position) {
    return position >= 0 && static_cast<size_t>(position) < list.size();
}

// Goes through a signed 64-bit number so that a negative enumerator value is refused instead of
// being taken for a large index.
template <class E>
bool IsIndexOf(E value, size_t count) {
    const auto index = static_cast<int64_t>(value);
    return index >= 0 && static_cast<size_t>(index) < count;
}

} // namespace

bool PlayerSave::HasSkippedMission(int32_t slot) {
    const auto& skipped = cloud().hasSkippedMissions;
    return ValidPosition(skipped, slot) && skipped[static_cast<size_t>(slot)];
}

// Never grows the list: a slot without an entry stays unskipped.
void PlayerSave::SetSkipMission(int32_t slot, bool skipped) {
    auto& flags = editCloud().hasSkippedMissions;
    if (ValidPosition(flags, slot)) flags[static_cast<size_t>(slot)] = skipped;
}

void PlayerSave::ResetSkipMissions() {
    // Covers the three mission slots only; a flag stored at index 3 or later would keep its value.
    for (int32_t slot = 0; slot < 3; ++slot)
        SetSkipMission(slot, false);
}

void PlayerSave::InitializeCurrentMissionProgress(int32_t slotCount) {
    // Replaces the whole list, so earlier progress is gone. A negative count gives an empty list;
    // cast directly to size_t it would ask for a huge one.
    editCloud().currentMissionProgress.assign(static_cast<size_t>(std::max(0, slotCount)), 0);
}

void PlayerSave::LoadCurrentMissionProgress(std::vector<int32_t> progress) {
    editCloud().currentMissionProgress = std::move(progress);
}

void PlayerSave::LoadAchievementProgress(const std::optional<std::vector<int32_t>>& progress) {
    // An empty list differs from no list: it clears the achievements, and slots from 3 on then
    // read from the mission list again.
    if (progress) editCloud().achievementProgress = *progress;
}

int32_t PlayerSave::GetCurrentMissionProgress(int32_t slot) {
    const CloudData& record = cloud();
    // With two achievements, slot 4 reads position 1 here, while slot 5 would need position 2 and
    // falls through to the mission list.
    if (slot >= 3 && ValidPosition(record.achievementProgress, slot - 3))
        return record.achievementProgress[static_cast<size_t>(slot - 3)];
    if (ValidPosition(record.currentMissionProgress, slot))
        return record.currentMissionProgress[static_cast<size_t>(slot)];
    return 0;
}

void PlayerSave::SetCurrentMissionProgress(int32_t slot, int32_t value) {
    CloudData& record = editCloud();
    if (slot >= 3 && ValidPosition(record.achievementProgress, slot - 3))
        record.achievementProgress[static_cast<size_t>(slot - 3)] = value;
    // Not an else branch: the mission list keeps its own copy for slots from 3 on, which reads
    // fall back to when a shorter achievement list is loaded.
    if (ValidPosition(record.currentMissionProgress, slot))
        record.currentMissionProgress[static_cast<size_t>(slot)] = value;
}

// Takes the position without the offset of 3, so position 1 is the entry that slot 4 reaches.
int32_t PlayerSave::GetAchievementProgress(int32_t position) {
    const auto& progress = cloud().achievementProgress;
    return ValidPosition(progress, position) ? progress[static_cast<size_t>(position)] : 0;
}

void PlayerSave::SetHighScore(int32_t score) {
    CloudData& record = editCloud();
    // Must compare before the score is overwritten. With 500 stored, 800 raises the count, while
    // 500 or 300 leaves it alone.
    if (record.highScore < score) record.timesHighScoreBeaten = SaturatingAdd(record.timesHighScoreBeaten, 1);
    record.highScore = score;
    // Raised on each call, even when the score stays the same.
    highScoreChanged.Invoke();
}

// The fallback is only returned, not stored, so the record keeps the undefined id until a new
// character is set.
Characters::CharacterId PlayerSave::currentCharacterId() {
    const auto id = cloud().currentCharacterId;
    return IsDefinedEnumValue(id) ? id : Characters::CharacterId::slick;
}

Info::Boards::BoardId PlayerSave::currentBoardId() {
    const auto id = cloud().currentBoardId;
    return IsDefinedEnumValue(id) ? id : Info::Boards::BoardId::normal;
}

Info::Boards::BoardId PlayerSave::previousBoardId() {
    const auto id = cloud().previousBoardId;
    return IsDefinedEnumValue(id) ? id : Info::Boards::BoardId::normal;
}

// The character manager's selection rule, over the same inventory entries.
int32_t PlayerSave::currentOutfitIndex() {
    const auto character = currentCharacterId();
    // Searched with find, so that reading does not add an entry for a character without a
    // selection.
    const auto& selected = InventorySave::selectedOutfits();
    auto found = selected.find(character);
    if (found == selected.end() || found->second < 0) return 0;
    // An index equal to the theme count is still valid: with a count of 2, index 2 is kept and 3
    // reads as 0.
    return found->second > Outfits::GetThemeCount(character) ? 0 : found->second;
}

void PlayerSave::SetCurrentOutfitIndex(int32_t outfitIndex) {
    auto& selected = InventorySave::selectedOutfits();
    const auto character = currentCharacterId();
    // Erasing first lets 0 and negative indexes both end without an entry, which reads back as 0.
    // There is no upper check here; the getter handles an index that is too high.
    selected.erase(character);
    if (outfitIndex > 0) selected[character] = outfitIndex;
}

void PlayerSave::UnlockTrophy(Info::Trophies::Trophy trophy) {
    auto& flags = editCloud().unlockedTrophies;
    if (!IsIndexOf(trophy, static_cast<size_t>(Info::Trophies::TROPHY_COUNT))) return;
    // Only grows, with new flags false, so unlocked trophies survive and a longer list is not cut.
    if (flags.size() < static_cast<size_t>(Info::Trophies::TROPHY_COUNT))
        flags.resize(static_cast<size_t>(Info::Trophies::TROPHY_COUNT), false);
    flags[static_cast<size_t>(trophy)] = true;
}

int32_t PlayerSave::GetTrophyAchievementProgressCount() {
    const auto& flags = cloud().unlockedTrophies;
    // The smaller size keeps the end inside a short list and leaves flags beyond the known
    // trophies out of the count.
    const auto end = flags.begin() + static_cast<std::ptrdiff_t>(
                                         std::min(flags.size(), static_cast<size_t>(Info::Trophies::TROPHY_COUNT)));
    return static_cast<int32_t>(std::count(flags.begin(), end, true));
}

std::vector<int32_t>& PlayerSave::SizedStatValues() {
    auto& values = editCloud().statValues;
    // Matches the size exactly: missing statistics start at 0, and entries beyond the last
    // enumerator are dropped.
    if (values.size() != MemberCount<Stat>()) values.resize(MemberCount<Stat>(), 0);
    return values;
}

int32_t PlayerSave::GetStatValue(Stat stat) {
    // Sized (a change) only when it is not yet: reading alone leaves the record unchanged.
    const auto& values = cloud().statValues.size() == MemberCount<Stat>() ? cloud().statValues : SizedStatValues();
    return IsIndexOf(stat, values.size()) ? values[static_cast<size_t>(stat)] : 0;
}

void PlayerSave::SetStatValue(Stat stat, int32_t value) {
    // Read before the write, because the comparison below needs the previous value.
    const int32_t old = GetStatValue(stat);
    auto& values = SizedStatValues();
    if (!IsIndexOf(stat, values.size())) return;
    values[static_cast<size_t>(stat)] = value;
    if (value != old) statChanged.Invoke(stat, value);
}

std::vector<int32_t>& PlayerSave::SizedMysteryBoxesOpened() {
    auto& counts = editCloud().mysteryBoxesOpened;
    // Unlike the statistics, a longer list is left as it is, so counts beyond the known box types
    // stay in the save.
    if (counts.size() < MemberCount<MysteryBox::Type>()) counts.resize(MemberCount<MysteryBox::Type>(), 0);
    return counts;
}

int32_t PlayerSave::GetMysteryBoxesOpened(MysteryBox::Type type) {
    const auto& counts = cloud().mysteryBoxesOpened.size() >= MemberCount<MysteryBox::Type>()
                             ? cloud().mysteryBoxesOpened
                             : SizedMysteryBoxesOpened();
    return IsIndexOf(type, counts.size()) ? counts[static_cast<size_t>(type)] : 0;
}

void PlayerSave::IncrementMysteryBoxesOpened(MysteryBox::Type type) {
    auto& counts = SizedMysteryBoxesOpened();
    if (IsIndexOf(type, counts.size()))
        counts[static_cast<size_t>(type)] = SaturatingAdd(counts[static_cast<size_t>(type)], 1);
}

// Replaces the count instead of adding to it: migrating 10 over a stored 4 gives 10, and repeating
// it changes nothing.
void PlayerSave::MigrateMysteryBoxOpened(MysteryBox::Type type, int32_t count) {
    auto& counts = SizedMysteryBoxesOpened();
    if (IsIndexOf(type, counts.size())) counts[static_cast<size_t>(type)] = count;
}

int32_t PlayerSave::currentMissionSet() {
    return cloud().currentMissionSet;
}

void PlayerSave::SetCurrentMissionSet(int32_t value) {
    editCloud().currentMissionSet = value;
}

int32_t PlayerSave::runsCompletedInCurrentMissionsSet() {
    return cloud().runsCompletedInCurrentMissionSet;
}

void PlayerSave::SetRunsCompletedInCurrentMissionsSet(int32_t value) {
    editCloud().runsCompletedInCurrentMissionSet = value;
}

int32_t PlayerSave::missionSetCompletedCount() {
    // The minimum applies to the returned value only. With 0 stored this gives 1, so a caller that
    // adds one and writes back stores 2.
    return std::max(1, cloud().missionSetCompletedCount);
}

void PlayerSave::SetMissionSetCompletedCount(int32_t value) {
    editCloud().missionSetCompletedCount = value;
}

int32_t PlayerSave::missionsVersion() {
    return local().missionsVersion;
}

void PlayerSave::SetMissionsVersion(int32_t value) {
    editLocal().missionsVersion = value;
}

int32_t PlayerSave::currentSkipForVideoMissionIndex() {
    return cloud().currentSkipForVideoMissionIndex;
}

void PlayerSave::SetCurrentSkipForVideoMissionIndex(int32_t value) {
    editCloud().currentSkipForVideoMissionIndex = value;
}

DateTime PlayerSave::currentSkipForVideoIndexSetAt() {
    return cloud().currentSkipForVideoIndexSetAt;
}

void PlayerSave::SetCurrentSkipForVideoIndexSetAt(DateTime value) {
    editCloud().currentSkipForVideoIndexSetAt = value;
}

DateTime PlayerSave::lastTimeMissionWasSkippedForVideo() {
    return cloud().lastTimeMissionWasSkippedForVideo;
}

void PlayerSave::SetLastTimeMissionWasSkippedForVideo(DateTime value) {
    editCloud().lastTimeMissionWasSkippedForVideo = value;
}

bool PlayerSave::hasSkippedMissionForVideoThisSet() {
    return cloud().hasSkippedMissionForVideoThisSet;
}

void PlayerSave::SetHasSkippedMissionForVideoThisSet(bool value) {
    editCloud().hasSkippedMissionForVideoThisSet = value;
}

int32_t PlayerSave::highScore() {
    return cloud().highScore;
}

int32_t PlayerSave::timesHighScoreBeaten() {
    return cloud().timesHighScoreBeaten;
}

// Overwrites the same counter that SetHighScore advances.
void PlayerSave::SetTimesHighScoreBeaten(int32_t value) {
    editCloud().timesHighScoreBeaten = value;
}

int32_t PlayerSave::completedRunCount() {
    return cloud().completedRunCount;
}

void PlayerSave::SetCompletedRunCount(int32_t value) {
    editCloud().completedRunCount = value;
}

int32_t PlayerSave::unreportedGames() {
    return cloud().unreportedGames;
}

void PlayerSave::SetUnreportedGames(int32_t value) {
    editCloud().unreportedGames = value;
}

DateTime PlayerSave::unreportedGamesTimeStamp() {
    return cloud().unreportedGamesTimeStamp;
}

void PlayerSave::SetUnreportedGamesTimeStamp(DateTime value) {
    editCloud().unreportedGamesTimeStamp = value;
}

DateTime PlayerSave::weeklyGiftUnlockTime() {
    return cloud().weeklyGiftUnlockTime;
}

void PlayerSave::SetWeeklyGiftUnlockTime(DateTime value) {
    editCloud().weeklyGiftUnlockTime = value;
}

// Also changes which outfit currentOutfitIndex reports, since that is looked up by character.
void PlayerSave::SetCurrentCharacterId(Characters::CharacterId value) {
    editCloud().currentCharacterId = value;
}

void PlayerSave::SetCurrentBoardId(Info::Boards::BoardId value) {
    editCloud().currentBoardId = value;
}

void PlayerSave::SetPreviousBoardId(Info::Boards::BoardId value) {
    editCloud().previousBoardId = value;
}

// Changes made through the reference go straight into the record, and no event tells of them.
OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>& PlayerSave::awardsProgress() {
    return editCloud().awardsProgress;
}

// The map is moved in, but its entries are shared pointers: a progress object the caller still
// holds is the one in the record.
void PlayerSave::SetAwardsProgress(OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>> value) {
    editCloud().awardsProgress = std::move(value);
}

OrderedMap<AwardId, bool>& PlayerSave::awardIsNew() {
    return editCloud().awardIsNew;
}

void PlayerSave::SetAwardIsNew(OrderedMap<AwardId, bool> value) {
    editCloud().awardIsNew = std::move(value);
}

OrderedMap<AwardId, bool>& PlayerSave::awardHasPayedOut() {
    return editCloud().awardHasPayedOut;
}

void PlayerSave::SetAwardHasPayedOut(OrderedMap<AwardId, bool> value) {
    editCloud().awardHasPayedOut = std::move(value);
}

bool PlayerSave::awardsFirstLoaded() {
    return cloud().awardsFirstLoaded;
}

void PlayerSave::SetAwardsFirstLoaded(bool value) {
    editCloud().awardsFirstLoaded = value;
}
