/*
 * Keeps the weekly hunt's periods in one process-wide table and ties them to the saved progress.
 * The table is built from the settings asset on first use; the init then applies the debug time
 * shift, loads the saved counts and subscribes to app refreshes, in that order. The first period's
 * start date identifies the hunt, and a record with another date gives way to a fresh one. Counts
 * live in the table and reach the save through SaveNewProgress, with period id n in slot n - 1.
 */
#include "events/hunt/WeeklyHuntData.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "startup/AppRefreshHandler.h"
#include "startup/records/Globals.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/helpers/LocalizedFormat.h"

#include <boost/describe/enum_to_string.hpp>

#include <cmath>

namespace {

using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// The two flags are separate because the init itself works on the table: PeriodTable() can run
// before or during the init without starting it again.
struct State {
    bool built = false;
    bool initialized = false;
    std::shared_ptr<WeeklyHuntEditorData> asset;
    WeeklyHuntData::Table table;
    engine::Connection refreshed;
};

State& S() {
    static State state;
    return state;
}

WeeklyHuntData::Table& PeriodTable() {
    State& s = S();
    if (!s.built) {
        // Set first, so a missing asset leaves the table empty rather than causing a load on each
        // call. An asset handed to ResetForTests takes the place of the built-in one.
        s.built = true;
        if (!s.asset) s.asset = WeeklyHuntEditorData::Instance();
        if (s.asset) s.table = s.asset->GetPeriodData();
    }
    return s.table;
}

DateTime FromUnix(int64_t seconds) {
    return DateTime(DateTime::UnixEpochTicks + seconds * DateTime::TicksPerSecond, DateTimeKind::Utc);
}

const char* PeriodName(int32_t id) {
    return boost::describe::enum_to_string(static_cast<WeeklyHuntData::PrizePeriodId>(id), "None");
}

int32_t LastPeriod() {
    return WeeklyHuntData::hideLastPeriod ? 3 : 4;
}

// Grows a saved list to four slots, one for each period id from 1 to 4, and leaves a longer one as
// it is. SaveNewProgress writes these lists by slot without a size check, so this has to run
// first.
template <typename List>
void EnsureSlots(List& list) {
    while (list.size() < 4)
        list.push_back(typename List::value_type{});
}

} // namespace

std::shared_ptr<WeeklyHuntEditorData> WeeklyHuntEditorData::Instance() {
    static std::shared_ptr<WeeklyHuntEditorData> asset =
        engine::Resources::LoadSettings<WeeklyHuntEditorData>(kResourcePath);
    return asset;
}

std::string WeeklyHuntEditorData::PeriodData::GetPeriodTitle() const {
    return LocalizedFormat::Format(Localization::LocalizedView("WEEKLY_HUNT_PERIOD_TITLE"), periodTitleSuffix);
}

WeeklyHuntData::Table WeeklyHuntEditorData::GetPeriodData() const {
    WeeklyHuntData::Table table;
    // All or nothing: two periods give an empty table, for which IsHuntRunning() is false; entries
    // past the third are ignored.
    if (periodData.size() < 3) {
        engine::Debug::LogError("[WeeklyHuntEditorData] The hunt needs three periods, the asset holds " +
                                std::to_string(periodData.size()) + ": no hunt runs");
        return table;
    }
    for (int32_t i = 0; i < 3; ++i) {
        const PeriodData& source = periodData[static_cast<size_t>(i)];
        auto period = std::make_shared<WeeklyHuntData::WeeklyHuntPeriodData>();
        period->itemsToCollect = source.itemsToCollect;
        period->itemsCollected = source.itemsCollected;
        period->hiddenUntilUnlocked = source.hiddenUntilUnlocked;
        period->periodTitle = source.GetPeriodTitle();
        period->periodStartDate = FromUnix(source.serializedPeriodStartDate);
        period->periodEndDate = FromUnix(source.serializedPeriodEndDate);
        period->mainPrize = std::make_shared<WeeklyHuntData::PrizeData>(source.mainPrize);
        period->hasAlternativePrize = source.hasAlternatePrize;
        period->alternativePrize = std::make_shared<WeeklyHuntData::PrizeData>(source.alternatePrize);
        table[i + 1] = std::move(period);
    }
    return table;
}

void WeeklyHuntData::ResetForTests(std::shared_ptr<WeeklyHuntEditorData> asset) {
    S().refreshed = {};
    S() = State{};
    S().asset = std::move(asset);
}

WeeklyHuntData::Table& WeeklyHuntData::GetHuntData() {
    InitIfNeeded();
    return PeriodTable();
}

DateTime WeeklyHuntData::StartChallengeDateTime() {
    InitIfNeeded();
    WeeklyHuntData::Table& table = PeriodTable();
    return table.empty() ? DateTime() : table.begin()->second->periodStartDate;
}

void WeeklyHuntData::InitIfNeeded() {
    State& s = S();
    if (s.initialized) return;
    PeriodTable();
    // Comes before the load because the shift moves the date that identifies the hunt: a record
    // saved after a debug jump carries the shifted date and would otherwise be taken for another
    // hunt's.
    if (Globals::DEBUG) ApplyDebugTimeOffset();
    s.initialized = true;
    LoadProgressFromResources();
    s.refreshed = AppRefreshHandler::hasRefreshed.Subscribe([](RefreshType type) { OnCloudSyncAppRefresh(type); });
}

WeeklyHuntData::PrizePeriodId WeeklyHuntData::GetActivePeriod() {
    DateTime now = Tessal::CDateTime::UtcNow();
    for (const auto& [id, period] : PeriodTable()) {
        if (id == 4 && hideLastPeriod) continue;
        if (period->periodStartDate <= now && now <= period->periodEndDate) return static_cast<PrizePeriodId>(id);
    }
    return PrizePeriodId::None;
}

WeeklyHuntData::PeriodStatus WeeklyHuntData::GetPeriodStatus(PrizePeriodId period) {
    InitIfNeeded();
    auto it = PeriodTable().find(static_cast<int32_t>(period));
    if (it == PeriodTable().end()) return PeriodStatus::Unstarted;
    DateTime now = Tessal::CDateTime::UtcNow();
    if (it->second->periodStartDate <= now && now <= it->second->periodEndDate) return PeriodStatus::Current;
    // For a period from 100 to 200, time 99 is Unstarted, 200 still Current and 201 Expired; an id
    // missing from the table is Unstarted too.
    return it->second->periodEndDate < now ? PeriodStatus::Expired : PeriodStatus::Unstarted;
}

bool WeeklyHuntData::IsHuntRunning() {
    InitIfNeeded();
    WeeklyHuntData::Table& table = PeriodTable();
    auto last = table.find(LastPeriod());
    if (table.empty() || last == table.end()) return false;
    DateTime now = Tessal::CDateTime::UtcNow();
    // Spans from the first start to the last end, so in a gap between two periods the hunt runs
    // while GetActivePeriod() returns None.
    return table.begin()->second->periodStartDate <= now && now <= last->second->periodEndDate;
}

// Compared as text with the saved record, so a change to this format makes stored records look
// like another hunt's and resets their progress.
std::string WeeklyHuntData::IdentityText() {
    WeeklyHuntData::Table& table = PeriodTable();
    return table.empty() ? std::string() : table.begin()->second->periodStartDate.ToString("MM/dd/yyyy HH:mm:ss");
}

bool WeeklyHuntData::ShouldResetChallengeData(const std::string& currentStartDate) {
    return currentStartDate != IdentityText();
}

void WeeklyHuntData::LoadProgressFromResources() {
    std::shared_ptr<WeeklyHuntProgressData> record = EventsSave::weeklyHuntProgressData();
    if (!record) record = std::make_shared<WeeklyHuntProgressData>();
    if (ShouldResetChallengeData(record->huntStartVersion)) {
        // The old counts are reported first, since SaveNewProgress(true) replaces the record, the
        // version and the logged flags that the report reads.
        FlurryLogPreviousUpdatesWeeklyHuntPeriodProgress(*record);
        SaveNewProgress(true);
        return;
    }
    for (auto& [id, period] : PeriodTable()) {
        size_t slot = static_cast<size_t>(id - 1);
        period->itemsCollected = slot < record->tokenProgress.size() ? record->tokenProgress[slot] : 0;
    }
    FlurryLogCurrentUpdatesWeeklyHuntPeriodProgress();
}

// With true, zeroes the counts, clears the logged flags and chooses the alternative prizes anew;
// with false, writes the table's counts under the current identity and leaves those flags alone.
// With three periods the fourth slot stays 0.
void WeeklyHuntData::SaveNewProgress(bool shouldStartNewProgress) {
    auto record = std::make_shared<WeeklyHuntProgressData>();
    record->huntStartVersion = IdentityText();
    record->tokenProgress = {0, 0, 0, 0};
    if (shouldStartNewProgress) {
        EventsSave::SetDoesWeeklyHuntContainAlternativePrizes(false);
        EventsSave::SetWeeklyHuntProgressVersion(
            Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        EnsureSlots(EventsSave::hasLoggedWeeklyHuntPeriod());
        EnsureSlots(EventsSave::requiredAlternativeHuntPrize());
    }
    for (auto& [id, period] : PeriodTable()) {
        size_t slot = static_cast<size_t>(id - 1);
        if (shouldStartNewProgress) {
            period->itemsCollected = 0;
            EventsSave::hasLoggedWeeklyHuntPeriod()[slot] = false;
            // The choice is made at the start of the hunt and kept: a prize the player gains later
            // counts only once ReevaluateAlternativePrizesForRemainingWeeks runs.
            EventsSave::requiredAlternativeHuntPrize()[slot] = GetNewAlternativePrizeStatusForPeriod(*period);
            if (period->hasAlternativePrize) EventsSave::SetDoesWeeklyHuntContainAlternativePrizes(true);
        } else if (slot < record->tokenProgress.size()) {
            record->tokenProgress[slot] = period->itemsCollected;
        }
    }
    EventsSave::SetWeeklyHuntProgressData(std::move(record));
}

// Only the board branch looks at hasAlternativePrize. For an owned character the result can be
// true without an alternative, which IsAlternativeHuntPrizeActiveForPeriod filters out.
bool WeeklyHuntData::GetNewAlternativePrizeStatusForPeriod(const WeeklyHuntPeriodData& currentPeriod) {
    const PrizeData& main = *currentPeriod.mainPrize;
    if (currentPeriod.hasAlternativePrize && main.rewardType == RewardType::specialBoard &&
        Data::Managers::BoardManager::IsBoardOwned(main.boardId))
        return true;
    if (main.rewardType == RewardType::character) return CharacterManager::IsCharacterOwned(main.characterId);
    return false;
}

void WeeklyHuntData::ReevaluateAlternativePrizesForRemainingWeeks(int32_t currentWeekIndex) {
    std::deque<bool>& required = EventsSave::requiredAlternativeHuntPrize();
    WeeklyHuntData::Table& table = PeriodTable();
    // The index is zero-based while ids start at 1: with three periods, index 1 updates ids 2 and
    // 3, and week 1 keeps its choice.
    for (int32_t i = currentWeekIndex; i < static_cast<int32_t>(table.size()); ++i) {
        auto it = table.find(i + 1);
        if (it == table.end() || static_cast<size_t>(i) >= required.size()) continue;
        required[static_cast<size_t>(i)] = GetNewAlternativePrizeStatusForPeriod(*it->second);
    }
}

bool WeeklyHuntData::IsAlternativeHuntPrizeActiveForPeriod(PrizePeriodId periodId) {
    auto it = PeriodTable().find(static_cast<int32_t>(periodId));
    if (it == PeriodTable().end() || !it->second->hasAlternativePrize) return false;
    const std::deque<bool>& required = EventsSave::requiredAlternativeHuntPrize();
    size_t slot = static_cast<size_t>(static_cast<int32_t>(periodId) - 1);
    return slot < required.size() && required[slot];
}

void WeeklyHuntData::FlurryLogCurrentUpdatesWeeklyHuntPeriodProgress() {
    std::deque<bool>& logged = EventsSave::hasLoggedWeeklyHuntPeriod();
    DateTime now = Tessal::CDateTime::UtcNow();
    for (auto& [id, period] : PeriodTable()) {
        size_t slot = static_cast<size_t>(id - 1);
        if (slot >= logged.size() || logged[slot] || !(period->periodEndDate < now)) continue;
        // Marked before the hidden check, so a hidden fourth period is settled without being sent,
        // and an ended period is not sent again on the next load.
        logged[slot] = true;
        if (id == 4 && hideLastPeriod) continue;
        Flurry::LogEventWithAParameter("WeeklyHunt Progress", EventsSave::weeklyHuntProgressVersion() + PeriodName(id),
                                       std::to_string(period->itemsCollected));
    }
}

void WeeklyHuntData::FlurryLogPreviousUpdatesWeeklyHuntPeriodProgress(const WeeklyHuntProgressData& old) {
    // A stored progress version ends this at once, so it reports only for a save that has none
    // yet. The counts come from the old record, as the table holds the new hunt's periods; the
    // flags are left for SaveNewProgress to clear.
    if (!EventsSave::weeklyHuntProgressVersion().empty()) return;
    const std::deque<bool>& logged = EventsSave::hasLoggedWeeklyHuntPeriod();
    for (auto& [id, period] : PeriodTable()) {
        size_t slot = static_cast<size_t>(id - 1);
        if (slot < logged.size() && logged[slot]) continue;
        int32_t count = slot < old.tokenProgress.size() ? old.tokenProgress[slot] : 0;
        Flurry::LogEventWithAParameter("WeeklyHunt Progress", EventsSave::weeklyHuntProgressVersion() + PeriodName(id),
                                       std::to_string(count));
    }
}

void WeeklyHuntData::OnCloudSyncAppRefresh(RefreshType refreshType) {
    // The saved record wins: loading overwrites the counts in the table, so a changed count must
    // be saved to survive a data refresh.
    if (AppRefreshHandler::HasFlag(refreshType, RefreshType::Data)) LoadProgressFromResources();
}

void WeeklyHuntData::ShiftPeriods(int64_t seconds) {
    TimeSpan shift(seconds * TimeSpan::TicksPerSecond);
    for (auto& [id, period] : PeriodTable()) {
        period->periodStartDate += shift;
        period->periodEndDate += shift;
    }
}

void WeeklyHuntData::ApplyDebugTimeOffset() {
    int32_t shift = engine::PlayerPrefs::GetInt(DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, 0);
    if (shift != 0) ShiftPeriods(shift);
}

void WeeklyHuntData::DebugJumpToWeek(int32_t period, int32_t additionalOffset) {
    auto it = PeriodTable().find(period);
    if (it == PeriodTable().end()) return;
    int32_t stored = engine::PlayerPrefs::GetInt(DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, 0);
    // A negative offset counts back from the period's end, others forward from its start: -60 aims
    // at one minute before the end.
    DateTime t = additionalOffset < 0 ? it->second->periodEndDate : it->second->periodStartDate;
    t = t.AddSeconds(additionalOffset);
    double seconds = static_cast<double>((Tessal::CDateTime::UtcNow() - t).Ticks()) / TimeSpan::TicksPerSecond;
    int64_t d = static_cast<int64_t>(std::nearbyint(seconds));
    // The table's dates already include the stored shift, so the new one is added to it: with 500
    // stored and a target 1000 seconds ahead of now, d is -1000 and -500 is saved.
    engine::PlayerPrefs::SetInt(DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, static_cast<int32_t>(stored + d));
    ShiftPeriods(d);
    engine::PlayerPrefs::SaveInBackground();
    // Rewrites the record under the shifted start date, so the next load keeps the progress.
    SaveNewProgress(false);
}

void WeeklyHuntData::DebugSetProgress(int32_t period, int32_t progress) {
    auto it = PeriodTable().find(period);
    if (it == PeriodTable().end()) return;
    it->second->itemsCollected = progress;
    SaveNewProgress(false);
}

void WeeklyHuntData::DebugResetWeeklyHuntData() {
    int32_t shift = engine::PlayerPrefs::GetInt(DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, 0);
    // The stored value is read before its key is deleted, and the dates move back before the save,
    // so the record written below carries the unshifted start date.
    ShiftPeriods(-static_cast<int64_t>(shift));
    for (auto& [id, period] : PeriodTable())
        period->itemsCollected = 0;
    engine::PlayerPrefs::DeleteKey(DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY);
    SaveNewProgress(false);
    engine::PlayerPrefs::SaveInBackground();
}
