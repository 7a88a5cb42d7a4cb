#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/AwardId.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/Stat.h"
#include "progression/records/Trophies.h"
#include "storage/save/facades/DataManager.h"

// The player's progress in the cloud record of the active save game (the missions'
// version alone is in the local record): the mission set with its progress and
// skips, the achievement slots after the missions, the high score, old trophies,
// the awards' bookkeeping, lifetime statistics, opened boxes per kind, the run
// count, the selected character, outfit and board, games not yet reported to the
// social backend and the weekly gift's unlock time. No member saves or marks a
// record dirty. Positions outside the mission, skip and achievement lists read as
// 0 or false and are ignored on writes.
class PlayerSave : public DataManager<PlayerSave> {
public:
    using CloudData = Data::Save::Internal::CloudData;

    static inline Event<> highScoreChanged;
    // Raised by SetStatValue only when the value changed.
    static inline Event<Stat, int32_t> statChanged;
    // Not saved: the score the game-over screen's brag checks compare against.
    static inline int32_t bragScoreThreshold = 0;

    // Missions.
    static int32_t currentMissionSet();
    static void SetCurrentMissionSet(int32_t value);
    // The record's field is runsCompletedInCurrentMissionSet.
    static int32_t runsCompletedInCurrentMissionsSet();
    static void SetRunsCompletedInCurrentMissionsSet(int32_t value);
    // Never below 1 when read.
    static int32_t missionSetCompletedCount();
    static void SetMissionSetCompletedCount(int32_t value);
    static int32_t missionsVersion();
    static void SetMissionsVersion(int32_t value);
    static int32_t currentSkipForVideoMissionIndex();
    static void SetCurrentSkipForVideoMissionIndex(int32_t value);
    static DateTime currentSkipForVideoIndexSetAt();
    static void SetCurrentSkipForVideoIndexSetAt(DateTime value);
    static DateTime lastTimeMissionWasSkippedForVideo();
    static void SetLastTimeMissionWasSkippedForVideo(DateTime value);
    static bool hasSkippedMissionForVideoThisSet();
    static void SetHasSkippedMissionForVideoThisSet(bool value);

    static bool HasSkippedMission(int32_t slot);
    static void SetSkipMission(int32_t slot, bool skipped);
    static void ResetSkipMissions();

    // Slots 0-2 are the missions; slot s from 3 on is also achievement position
    // s - 3 while the migrated achievement list reaches it, and is then read from
    // there and written to both.
    static void InitializeCurrentMissionProgress(int32_t slotCount);
    static void LoadCurrentMissionProgress(std::vector<int32_t> progress);
    // Without a list nothing changes.
    static void LoadAchievementProgress(const std::optional<std::vector<int32_t>>& progress);
    static int32_t GetCurrentMissionProgress(int32_t slot);
    static void SetCurrentMissionProgress(int32_t slot, int32_t value);
    static int32_t GetAchievementProgress(int32_t position);

    // Scores and runs.
    static int32_t highScore();
    // Stores the score even when it is lower; counts a beaten high score.
    static void SetHighScore(int32_t score);
    static int32_t timesHighScoreBeaten();
    static void SetTimesHighScoreBeaten(int32_t value);
    static int32_t completedRunCount();
    static void SetCompletedRunCount(int32_t value);
    static int32_t unreportedGames();
    static void SetUnreportedGames(int32_t value);
    static DateTime unreportedGamesTimeStamp();
    static void SetUnreportedGamesTimeStamp(DateTime value);
    static DateTime weeklyGiftUnlockTime();
    static void SetWeeklyGiftUnlockTime(DateTime value);

    // Selection. A stored id that names no character or board (damaged or outside
    // data) reads as the default, so no catalogue lookup meets an undefined id.
    static Characters::CharacterId currentCharacterId();
    static void SetCurrentCharacterId(Characters::CharacterId value);
    static Info::Boards::BoardId currentBoardId();
    static void SetCurrentBoardId(Info::Boards::BoardId value);
    static Info::Boards::BoardId previousBoardId();
    static void SetPreviousBoardId(Info::Boards::BoardId value);
    // The current character's selected outfit: 0 without a selection, without
    // outfits or past them. Selecting 0 removes the selection.
    static int32_t currentOutfitIndex();
    static void SetCurrentOutfitIndex(int32_t outfitIndex);

    // Trophies, statistics and boxes; the lists grow to their enumeration's size
    // when a save holds fewer entries.
    static void UnlockTrophy(Info::Trophies::Trophy trophy);
    static int32_t GetTrophyAchievementProgressCount();
    static int32_t GetStatValue(Stat stat);
    static void SetStatValue(Stat stat, int32_t value);
    static int32_t GetMysteryBoxesOpened(MysteryBox::Type type);
    static void IncrementMysteryBoxesOpened(MysteryBox::Type type);
    static void MigrateMysteryBoxOpened(MysteryBox::Type type, int32_t count);

    // Awards, handed out by reference.
    static OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>& awardsProgress();
    static void SetAwardsProgress(OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>> value);
    static OrderedMap<AwardId, bool>& awardIsNew();
    static void SetAwardIsNew(OrderedMap<AwardId, bool> value);
    static OrderedMap<AwardId, bool>& awardHasPayedOut();
    static void SetAwardHasPayedOut(OrderedMap<AwardId, bool> value);
    static bool awardsFirstLoaded();
    static void SetAwardsFirstLoaded(bool value);

private:
    static std::vector<int32_t>& SizedStatValues();
    static std::vector<int32_t>& SizedMysteryBoxesOpened();
};
