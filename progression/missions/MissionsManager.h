#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Event.h"
#include "game/hooks/RunMissions.h"
#include "progression/missions/MissionsData.h"
#include "progression/records/MissionTarget.h"

// A mission as the screens show it: its template, progress and whether it is done.
struct MissionInfo {
    Mission mission;
    MissionTemplate missionTemplate;
    int32_t progress = 0;
    bool complete = false;
};

// What a mission cell is given by the screen that shows it: its slot, the screen
// (which the video skip asks about), its sizes, the mission and the owner's callback
// after the completion animation with the number of completed missions of the set.
struct MissionCellPayload {
    enum class Source : int32_t { PauseMenu = 0, ChallengesScreen = 1 };
    int32_t cellHeight = 0;
    int32_t missionIndex = 0;
    // 0 or less: the cell picks it from its height.
    int32_t headerHeight = 0;
    MissionInfo missionInfo;
    std::function<void(int32_t)> onMissionCellAnimationComplete;
    Source source = Source::ChallengesScreen;
};

// The mission engine. The player plays one mission set at a time (slots 0 to 2);
// the 41 platform achievements follow the slots as indexes 3 to 43 and are driven
// by the same rules. Every player action arrives through PlayerDidThis; progress is
// written into the save at once (saving to disk is left to the next save), a slot
// reaching its goal completes, and the third completion moves on to the next set:
// storyline sets 0 to 28 once, then repeatable sets 29 to 72 over and over. While a
// run is tracked (inRun) single-run missions count in the run's own progress and
// achievements are reported only when the run ends. No work per frame.
class MissionsManager : public IRunMissions {
public:
    // The video skip's answer to the last cell that asked; the cells report it.
    enum class VideoButtonTrackingState : int32_t {
        NotSet = 0,
        Fill = 1,             // offered, and a video is cached
        NoFill = 2,           // allowed, but no video is cached
        Cooldown = 3,         // too soon after the last video skip
        AlreadyUsedForSet = 4 // one video skip per set
    };
    static constexpr std::string_view OS_SKIP_WITH_VIDEO_COOLDOWN_VALUE_KEY =
        "mission_skip_with_video_cooldown_seconds";
    static constexpr std::string_view OS_MISSION_INDEX_UPDATE_INTERVAL =
        "mission_skip_with_video_index_update_interval_seconds";
    static constexpr int32_t _defaultSkipWithVideoCooldownSeconds = 28800;
    static constexpr int32_t _defaultMissionIndexUpdateInterval = 28800;
    static constexpr int32_t MISSION_COUNT_IN_SET = MissionsData::MISSION_COUNT_IN_SET;
    // Slots and achievements together.
    static constexpr int32_t INDEX_COUNT = MISSION_COUNT_IN_SET + 41;

    // A set was completed and the next one is in place.
    static inline Event<> onMissionSetComplete;
    // A slot's mission completed: its localized completion text and the slot.
    static inline Event<const std::string&, int32_t> onMissionComplete;
    // A slot's progress changed: slot and progress / goal.
    Event<int32_t, float> onMissionProgressed;
    // skippedWithVideo, slot.
    Event<bool, int32_t> OnMissionSkipped;
    VideoButtonTrackingState videoButtonState = VideoButtonTrackingState::NotSet;

    static MissionsManager& Instance();
    // Drops the engine and its subscriptions (tests).
    static void ResetForTests();

    int32_t currentMissionSet() const;
    // Values past the last set wrap into the repeatable sets; negative ones are refused.
    void SetCurrentMissionSet(int32_t value);
    int32_t missionSetCount() const;
    int32_t missionSetStoryCount() const;
    static int32_t GetNumberOfBasicMission();

    const std::vector<std::vector<Mission>>& missions() const;
    const std::array<Mission, INDEX_COUNT>& combinedArray();
    // Into the fixed tables (MissionsData), so that a set changed mid-run copies no texts.
    const std::array<const MissionTemplate*, INDEX_COUNT>& templates();

    bool inRun() const { return m_currentRunProgress.has_value(); }
    // true starts tracking a run; false ends it with the run-end mission work.
    void SetInRun(bool value);

    // The one call by which progress toward missions and achievements is reported;
    // missionToIgnore -1: no mission is left out.
    void PlayerDidThis(MissionTarget myTask, int32_t value, int32_t missionToIgnore);
    void RemoveProgressForThis(MissionTarget myTask);
    void ResetProgressForMissionIndex(int32_t questIndex);
    void OverWriteAchievementsProgress(MissionTarget myTask, int32_t value);
    void Complete(int32_t index, float completedFactor, bool sendEvenIfInRun);
    void CheckAllCompleteAndIncrement();
    void SyncAchievements();
    void InitCurrentMissionSet(int32_t missionSet, int32_t missionCount, bool resetProgress);
    void SetupDefaultMissionSetIfNeeded();
    void LogMissionSetRuns();

    std::array<MissionInfo, MISSION_COUNT_IN_SET> GetMissionInfo();
    MissionInfo GetMissionInfo(int32_t missionNumber);
    std::array<MissionInfo, MISSION_COUNT_IN_SET> GetNextMissionInfos();
    bool IsMissionTargetActive(MissionTarget target);

    // The slot counts as completed; the set moves on when it was the last open one.
    // Saves at once.
    void SkipMission(int32_t missionNumber, bool skippedWithVideo);
    // Moves the video-skip slot to another open slot when there is one.
    void DetermineNewSkipForVideoMissionIndex();
    // The chosen video-skip slot is older than the online interval.
    bool MissionIndexNeedsUpdating() const;
    // Whether the cell's slot may offer the video skip now; sets videoButtonState.
    bool CanThisMissionSkipWithVideo(const MissionCellPayload& payload);
    // The ad location of the video skip: the pause menu's during a run, else the tour's.
    static std::string_view GetCurrentLocationInfo(bool isInGame);

    // Moves progress saved with older mission tables onto the current ones, once,
    // at creation: replaced missions start over, inserted repeatable sets move the
    // player on.
    void ApplyChangesToProgressIfNecessary();
    void ApplyChangesForVersion(int32_t versionNumber);
    // Logs every inconsistency of the tables; inside the editor only.
    static void ValidateMissions();

    // 1, 2 or 4 times the value: the double-coins upgrade and the double-coins power-up.
    static int32_t ApplyCoinDoublers(int32_t value);
    static bool IsOneOf(MissionTarget needle, std::span<const MissionTarget> haystack);
    // The runner's landing at that world height: on the ground, coins collected in
    // the air start over.
    void OnChangeIsCharacterOnGround(float landingY);
    // The run's progress of an index while a run is tracked, else 0.
    int32_t RunProgress(int32_t index) const;

    // What the run reports.
    void ReportTimeDeath(int32_t seconds) override;
    void ReportLandOnTrainInRow() override;
    void RemoveLandOnTrainInRowProgress() override;
    void ReportHoverBoard() override;
    void ReportHoverBoardExpire() override;
    void ReportGuardJump() override;

private:
    MissionsManager();
    void UpdateOne(int32_t index, MissionTarget myTask, int32_t value);
    void CompleteSlot(int32_t index, float completedFactor);
    void CompleteSet();
    void ReportAchievement(int32_t index, float completedFactor);
    void EnsureAchievementProgress();
    int32_t GoalOf(int32_t index);
    int32_t NextSetAfter(int32_t missionSet) const;
    void ClearReplacedMissions(int32_t versionNumber);
    void ShiftPastInsertedSets(int32_t versionNumber);

    int32_t _currentMissionTemplateSetLoaded = -1;
    std::array<const MissionTemplate*, INDEX_COUNT> _templates{};
    std::optional<std::array<int32_t, INDEX_COUNT>> m_currentRunProgress;
    int32_t _currentMissionSetLoaded = -1;
    std::array<Mission, INDEX_COUNT> _combinedArray;
    std::vector<std::vector<Mission>> _missions;
    Connection m_refreshed;
    // The banner text of a completed mission, written over in place: a mission
    // completed mid-run takes nothing from the heap.
    static constexpr size_t kCompletionTextRoom = 256;
    std::string m_completionText;
    bool m_completionTextInUse = false;

    static std::unique_ptr<MissionsManager>& Slot();
};
