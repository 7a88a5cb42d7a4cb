/*
 * Measures goals against saved player stats, optionally less an offset recorded per stat, so that
 * a tier can count only what was gained since. Stat changes trigger the checks, and recording new
 * offsets also ends the migration state in which offsets are ignored.
 */
#include "progression/awards/kinds/StatAward.h"

#include <algorithm>
#include <limits>

#include "progression/stats/StatTools.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

const AwardStatGoal* AsStatGoal(const AwardGoal* goal) {
    return dynamic_cast<const AwardStatGoal*>(goal);
}

} // namespace

StatAward::StatAward(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> record,
                     StateChangedHandler handler)
    : Award(awardData, std::move(record), std::move(handler)) {
    // Set only for an award that asks for both migration and offsets and whose record has not
    // migrated yet.
    _shouldMigrateToUseStatOffset =
        !savedProgress->hasMigratedToUseStatOffset && awardData.migrateToUseStatOffset && awardData.useStatOffset;
}

int32_t StatAward::OffsetForStat(Stat stat) const {
    // While migration is pending, the whole stat value counts, as if no offset existed.
    if (!_awardData.useStatOffset || _shouldMigrateToUseStatOffset) return 0;
    const auto found = savedProgress->statOffset.find(stat);
    return found == savedProgress->statOffset.end() ? 0 : found->second;
}

int32_t StatAward::GetProgressForGoal(const AwardGoal* goal) {
    const AwardStatGoal* statGoal = AsStatGoal(goal);
    if (!statGoal) return 0;
    // Subtracts in 64 bits and clamps after, so an extreme offset cannot wrap the result.
    const int64_t progress = static_cast<int64_t>(StatTools::GetValue(statGoal->stat)) - OffsetForStat(statGoal->stat);
    return static_cast<int32_t>(
        std::clamp<int64_t>(progress, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool StatAward::IsGoalAccomplished(const AwardGoal* goal) {
    const AwardStatGoal* statGoal = AsStatGoal(goal);
    if (!statGoal) return false;
    // In 64 bits: a large offset plus the target must not wrap.
    return static_cast<int64_t>(StatTools::GetValue(statGoal->stat)) >=
           static_cast<int64_t>(statGoal->goal) + OffsetForStat(statGoal->stat);
}

void StatAward::RecordNewOffsets() {
    // Rebases just the stats used by the progress tier's goals; offsets of other stats stay as
    // saved.
    if (const AwardTier* tier = progressTier())
        for (const auto& goal : tier->listGoals)
            if (const AwardStatGoal* statGoal = AsStatGoal(goal.get()))
                savedProgress->statOffset[statGoal->stat] = StatTools::GetValue(statGoal->stat);
    savedProgress->hasMigratedToUseStatOffset = true;
    _shouldMigrateToUseStatOffset = false;
}

void StatAward::ActivateCurrentAwardTier() {
    m_statChanged = PlayerSave::statChanged.Subscribe([this](Stat stat, int32_t value) { OnStatChanged(stat, value); });
    CheckAndUpdateProgress();
}

void StatAward::DeactivateCurrentAwardTier() {
    m_statChanged.Disconnect();
}

void StatAward::OnStatChanged(Stat stat, int32_t) {
    // Both flags stay true when the tier has no goals or there is no tier, which also ends the
    // listening.
    bool allMet = true;
    bool walkedAll = true;
    if (const AwardTier* tier = progressTier()) {
        for (const auto& goal : tier->listGoals) {
            const AwardStatGoal* statGoal = AsStatGoal(goal.get());
            // A goal on another stat or of another kind may still be open, so the subscription is
            // kept.
            if (!statGoal || statGoal->stat != stat) {
                walkedAll = false;
                break;
            }
            allMet = allMet && IsGoalAccomplished(statGoal);
        }
    }
    // Disconnect before the check: the check can move on to the next tier, which subscribes
    // through this same connection, and a later disconnect would cut that one off.
    if (walkedAll && allMet) m_statChanged.Disconnect();
    CheckAndUpdateProgress();
}
