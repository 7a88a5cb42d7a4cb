// Version repair of MissionsManager: progress saved with older mission tables is
// moved onto the current ones.
#include "progression/missions/MissionsManager.h"

#include <algorithm>

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "progression/missions/MissionsValidation.h"
#include "storage/save/facades/PlayerSave.h"

void MissionsManager::ApplyChangesToProgressIfNecessary() {
    const int32_t saved = PlayerSave::missionsVersion();
    // A version from a newer release is not undone; it is only marked as current.
    for (int32_t version = std::max(saved, 0) + 1; version <= MissionsData::MISSIONS_VERSION; ++version)
        ApplyChangesForVersion(version);
    PlayerSave::SetMissionsVersion(MissionsData::MISSIONS_VERSION);
}

void MissionsManager::ApplyChangesForVersion(int32_t versionNumber) {
    ClearReplacedMissions(versionNumber);
    ShiftPastInsertedSets(versionNumber);
}

// A replaced mission starts over; progress of the old mission means nothing to it.
void MissionsManager::ClearReplacedMissions(int32_t versionNumber) {
    const int32_t story = missionSetStoryCount();
    const int32_t current = currentMissionSet();
    if (current < 0 || current >= missionSetCount()) return;
    const bool inStory = current < story;
    const auto& list = inStory ? MissionsData::missionsModificationsForStoryline()
                               : MissionsData::missionsModificationsForRepeatable();
    for (const MissionIndicator& indicator : list) {
        if (indicator.versionNo != versionNumber) continue;
        const int32_t set = inStory ? indicator.missionSet - 1 : story - 1 + indicator.missionSet;
        if (set != current) continue;
        const int32_t slot = indicator.missionNumberInSet;
        PlayerSave::SetCurrentMissionProgress(slot, 0);
        if (m_currentRunProgress && slot >= 0 && slot < INDEX_COUNT)
            (*m_currentRunProgress)[static_cast<size_t>(slot)] = 0;
    }
}

// Sets inserted at or before the player's repeatable position move the player on by
// one each; the missions keep their progress, only their position changed.
void MissionsManager::ShiftPastInsertedSets(int32_t versionNumber) {
    const int32_t story = missionSetStoryCount();
    const int32_t current = currentMissionSet();
    if (current < story) return;
    const auto& inserted = MissionsData::missionsInsertedForRepeatable();
    const auto entry = inserted.find(versionNumber);
    if (entry == inserted.end()) return;
    int32_t position = current - story;
    const std::vector<int32_t>& positions = entry->second;
    for (int32_t insertedAt : positions)
        if (insertedAt - 1 <= position) ++position;
    if (engine::Application::isEditor()) {
        for (size_t i = 1; i < positions.size(); ++i)
            if (positions[i - 1] >= positions[i])
                SDebug::LogError("The missionsInsertedForRepeatable (in MissionsData) dictionary contains unsorted "
                                 "arrays as values ");
    }
    const int32_t moved = std::clamp(story + position, 0, missionSetCount());
    // Past the last set the player stays where they are.
    if (moved < missionSetCount()) InitCurrentMissionSet(moved, MISSION_COUNT_IN_SET, false);
}

void MissionsManager::ValidateMissions() {
    const MissionTables tables{MissionsData::missionTemplates(), MissionsData::storylineMissions(),
                               MissionsData::repeatableMissions()};
    const auto hasText = [](std::string_view key) { return !Localization::LocalizedView(key).empty(); };
    for (const std::string& finding : FindMissionTableFaults(tables, hasText))
        SDebug::LogError(finding);
}
