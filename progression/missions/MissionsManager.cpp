/*
 * Turns reports of what the player did into progress on the three missions of the current set and
 * on the achievements behind them. One index addresses both: 0 to 2 are the slots, 3 and up the
 * achievements. A report goes from PlayerDidThis through UpdateOne to Complete, which either
 * notifies the game service or finishes a slot and, with the third one done, moves to the next
 * set. Lasting progress lives in PlayerSave; single-run counts live in m_currentRunProgress, which
 * exists between SetInRun(true) and SetInRun(false). The mission and template arrays are caches
 * keyed by the saved set number.
 */
#include "progression/missions/MissionsManager.h"

#include <algorithm>
#include <string_view>

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/LazyInstance.h"
#include "foundation/extensions/KeptParameters.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "localization/Localized.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/GameServices.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/missions/Achievements.h"
#include "progression/missions/StayInOneLaneMission.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/GameStats.h"
#include "progression/stats/StatTools.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/facades/UserSave.h"

namespace {

// Made with the program, so that no frame that first asks registers its teardown.
const std::vector<Mission> kNoMissions;

// These repeat the sizes of the tables in MissionsData and must change with them. WrapMissionSet
// trusts them, and GetNextMissionInfos indexes _missions with its result without a further check.
constexpr int32_t kStorySetCount = 29;
constexpr int32_t kRepeatableSetCount = 44;
constexpr int32_t kSetCount = kStorySetCount + kRepeatableSetCount;
constexpr int32_t kSlots = MissionsManager::MISSION_COUNT_IN_SET;
constexpr float kLandingHeight = 1.0f;

// The sets after the last one start over at the first repeatable set; the
// storyline never returns.
int32_t WrapMissionSet(int32_t value) {
    // With 29 + 44 = 73 sets, 72 stays as it is, 73 becomes 29 + 44 % 44 = 29 and 74 becomes 30.
    // Negative values pass through unchanged, so callers deal with them first.
    if (value < kSetCount) return value;
    return kStorySetCount + (value - kStorySetCount) % kRepeatableSetCount;
}

void LogError(const std::string& message) {
    SDebug::LogError("[MissionsManager] " + message);
}

// "{0}_{1}": the current set + 1 and the completed sets.
std::string MissionSetAnalyticsText() {
    // Widened before adding 1, so the largest int32 cannot overflow. CompleteSet calls this before
    // it advances the set and the count: finishing set index 29 with 29 sets completed before
    // gives "30_29".
    return std::to_string(static_cast<int64_t>(PlayerSave::currentMissionSet()) + 1) + "_" +
           std::to_string(PlayerSave::missionSetCompletedCount());
}

// Leaves out empty when the kind has no key or the text is empty. Clearing instead of assigning a
// new string keeps the buffer's capacity for the next completion.
void CompletionText(const MissionTemplate& missionTemplate, int32_t goal, std::string& out) {
    out.clear();
    const std::optional<std::string>& key =
        goal == 1 ? missionTemplate.ultraShortDescriptionSingle : missionTemplate.ultraShortDescription;
    if (!key) return;
    const std::string_view text = Localization::LocalizedView(*key);
    if (text.empty()) return;
    using namespace Tessal::Common::Extensions;
    const FormatArg args[] = {MakeFormatArg(goal), FormatArg{nullptr, nullptr}};
    // Lenient: a translation with a broken placeholder still shows.
    AppendComposite(out, text, std::span<const FormatArg>(args, 1), false);
}

} // namespace

// Creation and set-up are separate steps: the constructor touches only its own members, and
// whatever writes the save or raises events runs in the second function.
MissionsManager& MissionsManager::Instance() {
    // Set up after the slot is set: the set-up's events may reach the engine again.
    return LazyInstance<MissionsManager>::Get([] { return new MissionsManager(); },
                                              [](MissionsManager& made) {
                                                  // Comes first because the following steps can change
                                                  // the set and raise events, and an achievement write
                                                  // needs the full list to land in.
                                                  made.EnsureAchievementProgress();
                                                  made.SetupDefaultMissionSetIfNeeded();
                                                  made.ApplyChangesToProgressIfNecessary();
                                                  if (engine::Application::isEditor()) ValidateMissions();
                                                  made.m_refreshed =
                                                      AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
                                                          // A data refresh can bring in a record that is new
                                                          // or has a short achievement list, so both fills run
                                                          // again. They do nothing when the record is already
                                                          // complete.
                                                          if (!AppRefresh::HasFlag(type, RefreshType::Data)) return;
                                                          MissionsManager& engine = Instance();
                                                          engine.EnsureAchievementProgress();
                                                          engine.SetupDefaultMissionSetIfNeeded();
                                                      });
                                              });
}

void MissionsManager::ResetForTests() {
    StayInOneLaneMission::ResetForTests();
    LazyInstance<MissionsManager>::Reset();
}

// Storyline first, then repeatable, so that a position in _missions is the set number the save
// holds: 0 to 28 and 29 to 72. WrapMissionSet depends on this order.
MissionsManager::MissionsManager() {
    m_completionText.reserve(kCompletionTextRoom);
    _missions.reserve(static_cast<size_t>(kSetCount));
    for (const auto& set : MissionsData::storylineMissions())
        _missions.push_back(set);
    for (const auto& set : MissionsData::repeatableMissions())
        _missions.push_back(set);
}

// A record written before achievements were counted here holds no achievement
// list, and every achievement write would be dropped: give it one entry each.
void MissionsManager::EnsureAchievementProgress() {
    // Refers to the save's own list, hence the copy before it is extended and loaded back. A list
    // of 30 keeps its 30 values and gains 11 zeros; one that is long enough is left alone.
    const auto& stored = PlayerSave::cloud().achievementProgress;
    if (stored.size() >= static_cast<size_t>(Achievements::ACHIEVEMENT_COUNT)) return;
    std::vector<int32_t> extended = stored;
    extended.resize(static_cast<size_t>(Achievements::ACHIEVEMENT_COUNT), 0);
    PlayerSave::LoadAchievementProgress(extended);
}

int32_t MissionsManager::currentMissionSet() const {
    return PlayerSave::currentMissionSet();
}

// Jumps to a set and clears the slots' progress. Asking for the set already current changes
// nothing, and a number past the last set wraps before it is stored, so 73 starts set 29.
void MissionsManager::SetCurrentMissionSet(int32_t value) {
    if (value == currentMissionSet()) return;
    if (value < 0) {
        LogError("refused mission set " + std::to_string(value));
        return;
    }
    InitCurrentMissionSet(WrapMissionSet(value), kSlots, true);
}

int32_t MissionsManager::missionSetCount() const {
    return static_cast<int32_t>(_missions.size());
}

int32_t MissionsManager::missionSetStoryCount() const {
    return missionSetCount() - static_cast<int32_t>(MissionsData::repeatableMissions().size());
}

int32_t MissionsManager::GetNumberOfBasicMission() {
    return static_cast<int32_t>(MissionsData::storylineMissions().size());
}

const std::vector<std::vector<Mission>>& MissionsManager::missions() const {
    return _missions;
}

// Gives the slots' missions followed by the achievements, refilled when the saved set number
// differs from the loaded one. The reference is to the live cache, so its first three entries
// change under a caller that holds it across a set change. The value -1 marks a cache not yet
// filled and is also what a new record holds as its set, so SetupDefaultMissionSetIfNeeded has to
// run before this is used.
const std::array<Mission, MissionsManager::INDEX_COUNT>& MissionsManager::combinedArray() {
    const int32_t current = currentMissionSet();
    if (_currentMissionSetLoaded == current) return _combinedArray;
    // A stored set outside the tables gives empty slots.
    const bool valid = current >= 0 && current < missionSetCount();
    // Bound to the table itself: a set copied per slot took the heap mid-run.
    const std::vector<Mission>& set = valid ? _missions[static_cast<size_t>(current)] : kNoMissions;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        _combinedArray[static_cast<size_t>(slot)] =
            static_cast<size_t>(slot) < set.size() ? set[static_cast<size_t>(slot)] : Mission{};
    }
    // Copied on the first fill alone, since achievements do not depend on the set. This test has
    // to stay ahead of the line that stores the loaded set.
    if (_currentMissionSetLoaded == -1) {
        const auto& achievements = Achievements::Instance().achievementArray();
        std::copy(achievements.begin(), achievements.end(), _combinedArray.begin() + kSlots);
    }
    _currentMissionSetLoaded = current;
    return _combinedArray;
}

// Parallel to combinedArray, with its own marker of the loaded set. It calls combinedArray first,
// so the kinds it looks up belong to the current set. Entries point into the static template map,
// and a kind without a template gets the empty one, whose target is none.
const std::array<const MissionTemplate*, MissionsManager::INDEX_COUNT>& MissionsManager::templates() {
    static const MissionTemplate none{};
    const int32_t current = currentMissionSet();
    if (_currentMissionTemplateSetLoaded == current) return _templates;
    const auto& combined = combinedArray();
    const auto& all = MissionsData::missionTemplates();
    // The achievements' half never changes after the first fill.
    const int32_t end = _currentMissionTemplateSetLoaded == -1 ? INDEX_COUNT : kSlots;
    for (int32_t i = 0; i < end; ++i) {
        auto found = all.find(combined[static_cast<size_t>(i)].type);
        _templates[static_cast<size_t>(i)] = found == all.end() ? &none : &found->second;
    }
    _currentMissionTemplateSetLoaded = current;
    return _templates;
}

// Opens or closes a run. Starting again while a run is open begins with fresh zeros; closing when
// none is open does nothing, so the end-of-run reports go out once.
void MissionsManager::SetInRun(bool value) {
    if (value) {
        m_currentRunProgress.emplace();
        m_currentRunProgress->fill(0);
        StayInOneLaneMission::instance().Init();
        return;
    }
    if (!m_currentRunProgress) return;
    // The run counts are still needed here, so they are dropped at the very end. inRun() therefore
    // stays true meanwhile, which is why the check sends its achievements with sendEvenIfInRun
    // set.
    CheckAllCompleteAndIncrement();
    SyncAchievements();
    // Sent straight by id, without an engine index or saved progress. It asks for exactly 50: a
    // run with 51 coins sends nothing.
    if (GameStats::Instance().CoinsCollectedRun() == 50)
        GameServices::ReportAchievement("CollectExactly50Coins", 100.0f);
    m_currentRunProgress.reset();
}

int32_t MissionsManager::RunProgress(int32_t index) const {
    if (!m_currentRunProgress || index < 0 || index >= INDEX_COUNT) return 0;
    return (*m_currentRunProgress)[static_cast<size_t>(index)];
}

// Does no range check; callers pass an index from 0 up to but not including INDEX_COUNT.
int32_t MissionsManager::GoalOf(int32_t index) {
    return combinedArray()[static_cast<size_t>(index)].goal;
}

// The two doublers stack: 10 coins become 20 with either and 40 with both.
int32_t MissionsManager::ApplyCoinDoublers(int32_t value) {
    if (UserSave::hasDoubleCoinsUpgrade()) value = SaturatingAdd(value, value);
    if (CharacterModifierCollection::InUse(RunPowerup::DoubleCoins)) value = SaturatingAdd(value, value);
    return value;
}

bool MissionsManager::IsOneOf(MissionTarget needle, std::span<const MissionTarget> haystack) {
    return std::find(haystack.begin(), haystack.end(), needle) != haystack.end();
}

// Offers one report to the slots and then to the achievements. missionToIgnore leaves out one
// index, and -1 leaves out none. It can be entered again from inside its own loop, because
// finishing a set reports further targets.
void MissionsManager::PlayerDidThis(MissionTarget myTask, int32_t value, int32_t missionToIgnore) {
    static constexpr MissionTarget kCoinDoubled[] = {
        MissionTarget::CoinsWithJetpack,
        MissionTarget::CoinsWithMagnet,
        MissionTarget::CollectCoinsCenterLane,
        MissionTarget::CollectCoinsLeftLane,
        MissionTarget::CollectCoinsRightLane,
        MissionTarget::CollectCoinsWithPowerJumper,
        MissionTarget::EarnCoinWithoutTouchingGround,
    };
    // Doubled once, before the loop, so all indexes see the same amount. EarnCoin is not in the
    // list, so its value counts as reported.
    if (IsOneOf(myTask, kCoinDoubled)) value = ApplyCoinDoublers(value);
    // A completion may move to the next set: the later indexes then take the same
    // report on the new set's missions.
    for (int32_t i = 0; i < INDEX_COUNT; ++i) {
        if (i == missionToIgnore) continue;
        UpdateOne(i, myTask, value);
    }
}

// Applies a report to one index. Single-run kinds count in the run's array and reach the save when
// the goal is met; the others are saved with each report. Example for a single-run goal of 200:
// run count 150 plus 60 makes 210, 200 is saved and the mission completes. The next report starts
// from the saved 200, so it does not complete again.
void MissionsManager::UpdateOne(int32_t i, MissionTarget myTask, int32_t value) {
    const MissionTemplate& t = *templates()[static_cast<size_t>(i)];
    if (t.missionTarget != myTask) return;
    const bool singleRun = t.singleRun;
    const bool completeIfLess = t.completeIfLess;
    const bool completeIfEqual = t.completeIfEqual;
    const int32_t goal = GoalOf(i);
    int32_t prev = PlayerSave::GetCurrentMissionProgress(i);
    if (singleRun) {
        if (!inRun()) return;
        // A saved value at the goal means the mission is done, and it stays as prev to block a
        // second completion. Otherwise the run's count replaces whatever the save holds.
        if (prev < goal) prev = RunProgress(i);
    }
    const int32_t sum = SaturatingAdd(prev, value);
    // Stored before the branches below, which return early. For kinds that are not single-run this
    // entry is the saved progress plus the report, not the amount of this run alone.
    if (m_currentRunProgress) (*m_currentRunProgress)[static_cast<size_t>(i)] = sum;
    if (completeIfLess) {
        // Tests the report alone. Several small reports must not add up to a miss, and prev !=
        // goal keeps a second low report from completing the mission twice.
        if (value < goal && prev != goal) {
            PlayerSave::SetCurrentMissionProgress(i, goal);
            Complete(i, 1.0f, false);
        }
        return;
    }
    if (completeIfEqual) {
        const int32_t compared = myTask == MissionTarget::GetExactlyAmountOfCoins ? value : sum;
        // Once: a second exact amount must not complete the same mission again.
        if (compared == goal && prev != goal) {
            PlayerSave::SetCurrentMissionProgress(i, goal);
            Complete(i, 1.0f, false);
        }
        return;
    }
    // A single-run count short of its goal stays in the run's array, so it disappears when the run
    // ends.
    if (sum < goal && singleRun) return;
    const int32_t saved = std::min(sum, goal);
    PlayerSave::SetCurrentMissionProgress(i, saved);
    // prev < goal lets a mission complete once. A partial factor is passed on too, as listeners
    // follow progress: 25 of 100 gives 0.25. Once saved equals goal the division gives exactly
    // 1.0f, the value CompleteSlot tests for.
    if (prev < goal) Complete(i, static_cast<float>(saved) / static_cast<float>(goal), false);
}

void MissionsManager::Complete(int32_t index, float completedFactor, bool sendEvenIfInRun) {
    if (index < 0) {
        LogError("Missions.Complete: negative index " + std::to_string(index));
        return;
    }
    if (index >= kSlots) {
        // During a run achievements are held back and sent together by
        // CheckAllCompleteAndIncrement, which passes true. Outside a run they go out at once.
        if (inRun() && !sendEvenIfInRun) return;
        if (index >= INDEX_COUNT) {
            LogError("Missions.Complete: achievement index is out of bounds");
            return;
        }
        ReportAchievement(index, completedFactor);
        return;
    }
    CompleteSlot(index, completedFactor);
}

// Takes an engine index, so 3 is subtracted to reach the id. The factor may exceed 1 when a run
// went past the goal; it is clamped and sent as a percentage, 0.25 as 25.
void MissionsManager::ReportAchievement(int32_t index, float completedFactor) {
    const std::string& id = Achievements::Instance().achievementIds()[static_cast<size_t>(index - kSlots)];
    GameServices::ReportAchievement(id, std::clamp(completedFactor, 0.0f, 1.0f) * 100.0f);
}

// Announces progress, and with a factor of 1 finishes the slot. Listeners are told before
// CompleteSet runs, so while they handle it the slot still shows the mission that was completed.
void MissionsManager::CompleteSlot(int32_t index, float completedFactor) {
    onMissionProgressed.Invoke(index, completedFactor);
    if (completedFactor != 1.0f) return;
    if (onMissionComplete.HasSubscribers()) {
        // A completion its listeners cause gets its own text: the outer one is still being read.
        std::string nested;
        std::string& text = m_completionTextInUse ? nested : m_completionText;
        const bool outer = !m_completionTextInUse;
        // Marks the shared buffer as taken while listeners read it. Only the outermost call clears
        // the mark; a nested one must not, or a third completion would overwrite text still in
        // use.
        m_completionTextInUse = true;
        CompletionText(*templates()[static_cast<size_t>(index)], GoalOf(index), text);
        onMissionComplete.Invoke(text, index);
        if (outer) m_completionTextInUse = false;
    }
    StatTools::IncrementValue(Stat::MissionCompleted);
    // The slot offered for a video skip has just been finished, so the offer moves to one that is
    // still open.
    if (index == PlayerSave::currentSkipForVideoMissionIndex()) DetermineNewSkipForVideoMissionIndex();
    // The set is checked slot by slot from 0 and is complete when all three are; no
    // achievement is granted here: the mission of that achievement counts sets.
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (PlayerSave::GetCurrentMissionProgress(slot) < GoalOf(slot)) return;
    CompleteSet();
}

// Closes the current set and starts the next. Reward and analytics read the old set number and
// count, so they come before both are advanced. No set in the tables asks for the MissionSet or
// ReachMissionSet target, so the two reports made here cannot finish another set.
void MissionsManager::CompleteSet() {
    Flurry::LogEventWithAParameter("Mission Set completed", "Mission Set",
                                   std::to_string(static_cast<int64_t>(PlayerSave::missionSetCompletedCount()) + 1));
    PlayerDidThis(MissionTarget::MissionSet, 1, -1);
    // The slot entries belong to the old missions. Left in place, 800 coins collected for one
    // single-run mission would count for whatever single-run mission takes that slot next.
    if (m_currentRunProgress)
        for (int32_t slot = 0; slot < kSlots; ++slot)
            (*m_currentRunProgress)[static_cast<size_t>(slot)] = 0;
    const int32_t current = currentMissionSet();
    const int32_t story = missionSetStoryCount();
    // True for set index 28, the last of the storyline.
    if (current + 1 == story) OnboardingSave::SetShouldShowEndGameMissionPopup(true);
    // True from set index 29 on: 29 < 30 holds, while 29 < 29 for the last storyline set does not.
    // So repeatable sets earn the box and storyline sets do not.
    if (story < current + 1) {
        RewardManager::AddRewardToUnlock(RewardManager::CelebrationRewardOrigin::SuperMysteryBox,
                                         Info::ObtainableItemSource::MissionCompleted, std::string("MissionSet"),
                                         MissionSetAnalyticsText());
        if (!inRun() && !ScreenRequests::IsCelebrationPopupBlocked()) ScreenRequests::PushCelebrationPopup();
    }
    const int32_t next = WrapMissionSet(current + 1);
    // Raised before the set changes, so that listeners of the multiplier event inside
    // InitCurrentMissionSet find count and set both advanced.
    PlayerSave::SetMissionSetCompletedCount(SaturatingAdd(PlayerSave::missionSetCompletedCount(), 1));
    InitCurrentMissionSet(next, kSlots, true);
    onMissionSetComplete.Invoke();
    PlayerDidThis(MissionTarget::ReachMissionSet, 1, -1);
}

// Sends the state of the achievements at the end of a run. It must run while the run's counts
// still exist.
void MissionsManager::CheckAllCompleteAndIncrement() {
    for (int32_t i = kSlots; i < INDEX_COUNT; ++i) {
        const MissionTemplate& t = *templates()[static_cast<size_t>(i)];
        const int32_t run = RunProgress(i);
        const int32_t goal = GoalOf(i);
        if (t.singleRun && t.completeIfLess) {
            if (run < goal) {
                PlayerSave::SetCurrentMissionProgress(i, goal);
                Complete(i, 1.0f, true);
            }
            continue;
        }
        // The further of saved and run progress is sent, because a single-run count below its goal
        // was never saved. With a goal of 10, 3 saved and 5 in this run, the factor is 0.5. The
        // casts come before the division, which would otherwise truncate to 0.
        const float fromSave = static_cast<float>(PlayerSave::GetCurrentMissionProgress(i)) / static_cast<float>(goal);
        const float fromRun = static_cast<float>(run) / static_cast<float>(goal);
        Complete(i, std::max(fromSave, fromRun), true);
    }
}

// Stores achievement counts that are read from the current state of the save instead of being
// added up from reports.
void MissionsManager::SyncAchievements() {
    OverWriteAchievementsProgress(MissionTarget::ReachMissionSet, currentMissionSet());
    int32_t upgradeLevels = 0;
    for (const auto& [type, level] : InventorySave::upgrades())
        upgradeLevels = SaturatingAdd(upgradeLevels, level);
    OverWriteAchievementsProgress(MissionTarget::HaveUpgrades, upgradeLevels);
    OverWriteAchievementsProgress(MissionTarget::HaveTrophiesFirstAchievements,
                                  PlayerSave::GetTrophyAchievementProgressCount());
    OverWriteAchievementsProgress(MissionTarget::FacebookLoggedIn, GameServices::facebookIsLoggedIn() ? 1 : 0);
    const Achievements& achievements = Achievements::Instance();
    // This is an index into the achievement array, or -1 when there is none, so 3 is added to make
    // it an engine index. The owned amount is compared directly and nothing is written to the
    // saved progress.
    const int32_t headstart = achievements.GetAchievementIndexInArray(MissionType::HaveHeadStartLarge);
    if (headstart >= 0 && InventorySave::GetAmount(UpgradeType::headstart2000) >=
                              achievements.achievementArray()[static_cast<size_t>(headstart)].goal)
        ReportAchievement(headstart + kSlots, 1.0f);
    for (Characters::CharacterId id : Characters::characterOrder()) {
        const MissionTarget target = Characters::characterData().at(id).missionTargetKey;
        if (target != MissionTarget::none)
            OverWriteAchievementsProgress(target, CharacterManager::GetCollectedTokens(id));
    }
}

// Replaces the stored count instead of adding to it, so it can also go down. It starts at index 3,
// which keeps it off the slots, and it neither completes nor sends anything.
void MissionsManager::OverWriteAchievementsProgress(MissionTarget myTask, int32_t value) {
    for (int32_t i = kSlots; i < INDEX_COUNT; ++i)
        if (templates()[static_cast<size_t>(i)]->missionTarget == myTask)
            PlayerSave::SetCurrentMissionProgress(i, value);
}

// Clears the count in slots and achievements alike, for as many indexes as share the target.
void MissionsManager::RemoveProgressForThis(MissionTarget myTask) {
    for (int32_t i = 0; i < INDEX_COUNT; ++i)
        if (templates()[static_cast<size_t>(i)]->missionTarget == myTask) ResetProgressForMissionIndex(i);
}

// Drops an unfinished count to 0 in both places. Clearing just one would let the other bring it
// back. With a goal of 50, a count of 30 is lost but a finished 50 stays.
void MissionsManager::ResetProgressForMissionIndex(int32_t questIndex) {
    if (questIndex < 0 || questIndex >= INDEX_COUNT) return;
    // Called on every landing: the completion is read from the goal and the saved
    // progress alone, without copying the mission's template.
    if (PlayerSave::GetCurrentMissionProgress(questIndex) >= combinedArray()[static_cast<size_t>(questIndex)].goal)
        return;
    PlayerSave::SetCurrentMissionProgress(questIndex, 0);
    if (m_currentRunProgress) (*m_currentRunProgress)[static_cast<size_t>(questIndex)] = 0;
}

// Switches the save to another set; the same set is ignored, progress included. The number is
// stored first, since the goals read further down follow from it.
void MissionsManager::InitCurrentMissionSet(int32_t missionSet, int32_t missionCount, bool resetProgress) {
    if (missionSet == currentMissionSet()) return;
    PlayerSave::SetCurrentMissionSet(missionSet);
    if (resetProgress) PlayerSave::InitializeCurrentMissionProgress(missionCount);
    // Has to come before the run count and the skip flags are reset below, because it logs what
    // they held for the set just left.
    LogMissionSetRuns();
    // Runs after the progress was cleared, so finished slots of the old set do not shrink the
    // choice for the new one.
    DetermineNewSkipForVideoMissionIndex();
    PlayerSave::SetHasSkippedMissionForVideoThisSet(false);
    PlayerSave::SetRunsCompletedInCurrentMissionsSet(0);
    PlayerSave::ResetSkipMissions();
    // Raised last, so that listeners read the finished state of the new set.
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
}

void MissionsManager::SetupDefaultMissionSetIfNeeded() {
    if (currentMissionSet() == -1) InitCurrentMissionSet(0, kSlots, true);
}

namespace {
// A set completed mid-run logs without the heap.
KeptParameters g_setRunsParameters{"Runs completed", "Skipped missions"};
} // namespace

void MissionsManager::LogMissionSetRuns() {
    const int32_t runs = PlayerSave::runsCompletedInCurrentMissionsSet();
    // A stored -1 stands for no count, and then there is nothing to log. Otherwise the slots are
    // written in order: with the middle one skipped the text is "0,1,0".
    if (runs == -1) return;
    KeptParameters& parameters = g_setRunsParameters;
    parameters.Set("Runs completed", runs);
    std::string& skipped = parameters.Text("Skipped missions");
    skipped.clear();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (slot > 0) skipped += ',';
        skipped += PlayerSave::HasSkippedMission(slot) ? '1' : '0';
    }
    Flurry::LogEventWithSeveralParameters("Runs completed for mission", parameters.parameters());
}

// Returns copies, which stay valid after the set changes; an index out of range gives a default
// one. Completion is judged by the saved progress alone.
MissionInfo MissionsManager::GetMissionInfo(int32_t missionNumber) {
    MissionInfo info;
    if (missionNumber < 0 || missionNumber >= INDEX_COUNT) return info;
    info.mission = combinedArray()[static_cast<size_t>(missionNumber)];
    info.missionTemplate = *templates()[static_cast<size_t>(missionNumber)];
    info.progress = PlayerSave::GetCurrentMissionProgress(missionNumber);
    info.complete = info.progress >= info.mission.goal;
    // An unfinished single-run mission shows the run's count, as the save does not have it yet:
    // 120 of 200 in this run reads 120, not 0. It is replaced after the completion test, so a
    // cleared run count cannot reopen a finished mission.
    if (!info.complete && info.missionTemplate.singleRun && inRun()) info.progress = RunProgress(missionNumber);
    return info;
}

std::array<MissionInfo, MissionsManager::MISSION_COUNT_IN_SET> MissionsManager::GetMissionInfo() {
    return {GetMissionInfo(0), GetMissionInfo(1), GetMissionInfo(2)};
}

std::array<MissionInfo, MissionsManager::MISSION_COUNT_IN_SET> MissionsManager::GetNextMissionInfos() {
    // The max turns anything below 0 into the first set, and the wrap leads from set 72 to 29, so
    // the result is a valid position in _missions.
    const int32_t next = WrapMissionSet(std::max(currentMissionSet() + 1, 0));
    std::array<MissionInfo, MISSION_COUNT_IN_SET> infos;
    const auto& set = _missions[static_cast<size_t>(next)];
    const auto& all = MissionsData::missionTemplates();
    for (size_t slot = 0; slot < infos.size() && slot < set.size(); ++slot) {
        infos[slot].mission = set[slot];
        infos[slot].missionTemplate = all.at(set[slot].type);
    }
    return infos;
}

// The lowest index with that target decides and the search stops there. Slots come before
// achievements, so a slot's mission answers for an achievement with the same target.
bool MissionsManager::IsMissionTargetActive(MissionTarget target) {
    for (int32_t i = 0; i < INDEX_COUNT; ++i)
        if (templates()[static_cast<size_t>(i)]->missionTarget == target)
            return PlayerSave::GetCurrentMissionProgress(i) < GoalOf(i);
    return false;
}

// Finishes a slot's mission without playing it. The steps before Complete must stay there:
// completing may start the next set, and InitCurrentMissionSet clears the skip flags, so a flag
// set afterwards would mark the new set.
void MissionsManager::SkipMission(int32_t missionNumber, bool skippedWithVideo) {
    if (missionNumber < 0 || missionNumber >= kSlots) {
        LogError("cannot skip mission " + std::to_string(missionNumber));
        return;
    }
    if (skippedWithVideo) {
        PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::UtcNow());
        PlayerSave::SetHasSkippedMissionForVideoThisSet(true);
    }
    // The skipped slot is left out, as the coin payment does: a skipped "skip a
    // mission" mission must not complete here and then once more below.
    PlayerDidThis(MissionTarget::SkipMission, 1, missionNumber);
    // Stored as the full goal, because CompleteSlot judges the set by the saved progress of its
    // slots.
    PlayerSave::SetCurrentMissionProgress(missionNumber, GoalOf(missionNumber));
    PlayerSave::SetSkipMission(missionNumber, true);
    OnMissionSkipped.Invoke(skippedWithVideo, missionNumber);
    Complete(missionNumber, 1.0f, false);
    // Comes last, so that a set change caused by the skip is saved along with it.
    SaveManager::Save();
}

// Picks one of the unfinished slots at random, leaving out the one offered now. With slot 1
// offered and slot 0 done, slot 2 is the sole candidate.
void MissionsManager::DetermineNewSkipForVideoMissionIndex() {
    const int32_t current = PlayerSave::currentSkipForVideoMissionIndex();
    int32_t candidates[kSlots];
    int32_t count = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (slot != current && PlayerSave::GetCurrentMissionProgress(slot) < GoalOf(slot)) candidates[count++] = slot;
    // With no candidate the offer stays where it is, though the time below is renewed. Range must
    // stop short of count, since entries from there on are not set.
    if (count > 0)
        PlayerSave::SetCurrentSkipForVideoMissionIndex(candidates[Tessal::Common::Utility::TRandom::Range(0, count)]);
    PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::UtcNow());
}

// A landing at height 1 or above keeps the coins counted so far; below that the count starts over.
void MissionsManager::OnChangeIsCharacterOnGround(float landingY) {
    if (landingY < kLandingHeight) RemoveProgressForThis(MissionTarget::EarnCoinWithoutTouchingGround);
}

void MissionsManager::ReportTimeDeath(int32_t seconds) {
    PlayerDidThis(MissionTarget::TimeDeath, seconds, -1);
}

void MissionsManager::ReportLandOnTrainInRow() {
    PlayerDidThis(MissionTarget::LandOnTrainInRow, 1, -1);
}

// Counterpart of ReportLandOnTrainInRow: after 9 of 10 landings this puts the count back to 0.
void MissionsManager::RemoveLandOnTrainInRowProgress() {
    RemoveProgressForThis(MissionTarget::LandOnTrainInRow);
}

void MissionsManager::ReportHoverBoard() {
    PlayerDidThis(MissionTarget::HoverBoard, 1, -1);
}

// Feeds both the lasting and the single-run kind, as they share this target.
void MissionsManager::ReportHoverBoardExpire() {
    PlayerDidThis(MissionTarget::HoverBoardExpire, 1, -1);
}

// No mission set asks for this target, so it moves achievements alone.
void MissionsManager::ReportGuardJump() {
    PlayerDidThis(MissionTarget::GuardJump, 1, -1);
}
