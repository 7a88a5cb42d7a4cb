/*
 * Detects a drop in the player's progress by comparing a score, summed anew after each completed
 * save, with the baseline kept in PlayerPrefs. Without a drop the baseline is renewed; with one, a
 * coroutine waits for refreshes and cloud operations to settle, compares again and reports to
 * Flurry if the progress is still missing. Event handlers meanwhile collect the circumstances,
 * such as failed reads, account switches and migrations, which the report includes. After a report
 * the baseline and the flags are cleared, so the next completed save starts afresh.
 */
#include "progression/diagnostics/ProgressLossLog.h"

#include <algorithm>
#include <limits>

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/PlayerUpgrades.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/records/DefinedEnum.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// Capped before the cast, so a huge size cannot turn into a negative count.
int32_t Count(size_t size) {
    return static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max()));
}

} // namespace

void ProgressLossLog::Init() {
    // A repeated call starts from an empty list, which also lets go of the connections to conflict
    // resolvers.
    m_connections.clear();
    m_connections.push_back(SaveManager::saveGameReadFailed.Subscribe(&OnProgressReadFailed));
    m_connections.push_back(SaveManager::saveComplete.Subscribe(&OnSaveComplete));
    m_connections.push_back(SaveManager::saveFileMigrated.Subscribe(&OnSaveMigrated));
    m_connections.push_back(SaveManager::accountSwitched.Subscribe(&OnAccountSwitch));
    m_connections.push_back(SaveManager::saveGameWriteFailed.Subscribe(&OnWriteFailure));
    m_connections.push_back(AppRefresh::hasRefreshed.Subscribe(&OnAppRefresh));
}

void ProgressLossLog::SubscribeToConflictResolver(ConflictResolvedEvent* onConflictResolved) {
    if (!onConflictResolved) return;
    // One resolver per conflict: drop the subscriptions of those already gone.
    std::erase_if(m_connections, [](const Connection& connection) { return !connection.Connected(); });
    m_connections.push_back(onConflictResolved->Subscribe(&OnConflictResolved));
}

void ProgressLossLog::LogCloudSaveEvent(std::string_view eventName) {
    _cloudSaveEvents.emplace_back(eventName);
    // The oldest names go first, so a report shows the latest events leading up to the loss.
    while (_cloudSaveEvents.size() > CLOUDSAVE_EVENT_LIMIT)
        _cloudSaveEvents.pop_front();
}

std::string ProgressLossLog::GetProgressLossDump() {
    // Empty until a first report was made. ResetState leaves this key alone, so the text stays
    // readable until the next report overwrites it.
    return engine::PlayerPrefs::GetString(PROGRESS_LOSS_DUMP, "");
}

int32_t ProgressLossLog::currentProgressScore() {
    // The first operand is widened, so the whole sum runs in 64 bits. For example 40 runs,
    // multiplier 5, 3 boards, 4 characters, 2 outfits, 1 board theme and 6 tiers give 61. Only the
    // total counts: a lost board made up for by one more run does not show as a loss.
    const int64_t score = static_cast<int64_t>(PlayerSave::completedRunCount()) + ScoreMultiplierInfo::rawMultiplier() +
                          Count(InventorySave::unlockedBoards().size()) +
                          Count(InventorySave::unlockedCharacters().size()) + InventorySave::GetOutfitCount() +
                          Data::Managers::BoardManager::CountBoardThemesUnlocked() +
                          PlayerUpgrades::CountUpgradeTiers();
    return static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string ProgressLossLog::CloudStateText() {
    std::string text = EnumMemberText(CloudSaveStatus::state());
    // The error detail is added only in the error state, after a bar.
    if (CloudSaveStatus::state() == CloudSaveStatus::State::Error)
        text += "|" + EnumMemberText(CloudSaveStatus::errorState());
    return text;
}

// Stores the score together with the cloud state, app version and cloud save switch of the same
// moment, so a later report can set the last good situation against the present one.
void ProgressLossLog::SetProgressScore() {
    engine::PlayerPrefs::SetInt(PROGRESS_KEY, currentProgressScore());
    engine::PlayerPrefs::SetString(CLOUD_SAVE_STATE_KEY, CloudStateText());
    engine::PlayerPrefs::SetString(APP_VERSION_KEY, DeviceUtility::GetBundleVersion());
    engine::PlayerPrefs::SetString(CLOUD_SAVE_ENABLED_KEY, Flag(UserSave::cloudSaveEnabled()));
}

void ProgressLossLog::CheckForLostProgress() {
    // A missing key reads as 0, which means no baseline: the check below is skipped and the
    // current score becomes the first one.
    const int32_t savedScore = engine::PlayerPrefs::GetInt(PROGRESS_KEY, 0);
    if (savedScore > 0 && currentProgressScore() < savedScore && !_routineInProgress) {
        // A save while the app quits cannot wait for a report; the baseline stays for the next start.
        if (!engine::Application::isPlaying()) return;
        // Set before the start: if the routine ran to its end inside StartCoroutine, setting it
        // afterwards would leave it true and block further reports.
        _routineInProgress = true;
        m_report = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            ReportRoutine(engine::PlayerPrefs::GetString(CLOUD_SAVE_STATE_KEY, "n/a"), savedScore,
                          engine::PlayerPrefs::GetString(APP_VERSION_KEY, ""),
                          engine::PlayerPrefs::GetString(CLOUD_SAVE_ENABLED_KEY, "")));
        // Leaves without renewing the baseline, since the lower score must not replace it here.
        return;
    }
    SetProgressScore();
}

// Takes its texts by value because they must live across the suspensions, and because a save made
// during the wait can overwrite the stored keys.
engine::Routine ProgressLossLog::ReportRoutine(std::string oldCloudState, int32_t savedProgressScore,
                                               std::string savedAppVersion, std::string cloudSaveEnabled) {
    // A refresh or cloud operation may still bring the progress back, so all three are asked again
    // after each yield.
    while (AppRefresh::pendingAppRefresh() || AppRefresh::refreshInProgress() || CloudSaveStatus::operationInProgress())
        co_yield {};
    // With a saved score of 61 and 20 after a save, a cloud load that restores 61 ends here
    // without a report. Only the running flag is cleared; the other flags stay for a later one.
    if (currentProgressScore() >= savedProgressScore) {
        _routineInProgress = false;
        co_return;
    }
    // Must come before ResetState, which empties the flags and event names the report reads.
    Report(oldCloudState, savedAppVersion, cloudSaveEnabled);
    ResetState();
}

void ProgressLossLog::Report(const std::string& oldCloudState, const std::string& savedAppVersion,
                             const std::string& cloudSaveEnabled) {
    const std::string cloudState = CloudStateText();
    const std::string appVersion = DeviceUtility::GetBundleVersion();
    // An empty saved version means none was stored and does not count as a change.
    const bool versionChanged = !savedAppVersion.empty() && savedAppVersion != appVersion;
    // Compares the score as it is now, not the size of the drop; a score equal to the threshold
    // still counts as full.
    const bool fullReset = currentProgressScore() <= MINIMUM_SCORE_THRESHOLD;
    std::string events;
    for (const std::string& name : _cloudSaveEvents)
        events += (events.empty() ? "" : ",") + name;
    if (events.empty()) events = "None";

    const std::string kind = fullReset ? "Progress Loss Full" : "Progress Loss Partial";
    OrderedMap<std::string, std::string> main;
    main["Cloud State New"] = cloudState;
    main["Cloud State Old"] = oldCloudState;
    main["Did account switch"] = Flag(_didAccountSwitch);
    main["Corrupted File"] = Flag(_corruptedSave);
    main["Write failure"] = Flag(_writeFailed);
    main["App Refreshed"] = Flag(_appRefreshed);
    Flurry::LogEventWithSeveralParameters(kind, main);

    OrderedMap<std::string, std::string> extra;
    extra["Conflict resolution"] = _conflictResolution;
    extra["Migration done"] = _migrationDone;
    extra["Version Changed"] = Flag(versionChanged);
    extra["Previous Version"] = versionChanged ? savedAppVersion : "unchanged";
    extra["CloudSave Enabled"] = cloudSaveEnabled;
    extra["CloudSave Events"] = events;
    Flurry::LogEventWithSeveralParameters(kind + " Extra Info", extra);

    engine::PlayerPrefs::SetString(
        PROGRESS_LOSS_DUMP, "Current Cloud State - " + cloudState + ", Old Cloud State - " + oldCloudState +
                                ", Did Account Switch - " + Flag(_didAccountSwitch) + ", Corrupted Save - " +
                                Flag(_corruptedSave) + ", App Refreshed - " + Flag(_appRefreshed) +
                                ", Was Full Reset - " + Flag(fullReset) + ", Migration Done - " + _migrationDone +
                                ", Write Failure - " + Flag(_writeFailed) + ", Conflict resolution - " +
                                _conflictResolution + ", App Version Changed - " + Flag(versionChanged) +
                                ", Cloud Save Enabled - " + cloudSaveEnabled + ", Cloud Save Events - " + events);
}

void ProgressLossLog::ClearFlags() {
    _corruptedSave = false;
    _writeFailed = false;
    _appRefreshed = false;
    _didAccountSwitch = false;
    _migrationDone = "None";
    _conflictResolution = "None";
    // Lets the next check start a new routine.
    _routineInProgress = false;
    _cloudSaveEvents = {};
}

void ProgressLossLog::ResetState() {
    // Without this key the next completed save finds no baseline and adopts the current score, so
    // the same loss is not reported twice.
    engine::PlayerPrefs::DeleteKey(PROGRESS_KEY);
    engine::PlayerPrefs::DeleteKey(CLOUD_SAVE_STATE_KEY);
    engine::PlayerPrefs::DeleteKey(APP_VERSION_KEY);
    ClearFlags();
}

void ProgressLossLog::OnSaveComplete() {
    CheckForLostProgress();
}

void ProgressLossLog::OnProgressReadFailed(DataFileType saveFileType) {
    // Failures of other file types are ignored, here and in OnWriteFailure.
    if (saveFileType == DataFileType::CloudData) _corruptedSave = true;
}

void ProgressLossLog::OnWriteFailure(DataFileType saveFileType) {
    if (saveFileType == DataFileType::CloudData) _writeFailed = true;
}

void ProgressLossLog::OnSaveMigrated(bool firstTime, bool remigrated) {
    // First time wins when both are set; with neither, the earlier value stays.
    if (firstTime)
        _migrationDone = "firstTime";
    else if (remigrated)
        _migrationDone = "remigrated";
}

void ProgressLossLog::OnAccountSwitch() {
    _didAccountSwitch = true;
}

void ProgressLossLog::OnAppRefresh(RefreshType refreshType) {
    // The refresh type can combine several flags; only one that includes Data matters here.
    if (AppRefresh::HasFlag(refreshType, RefreshType::Data)) _appRefreshed = true;
}

void ProgressLossLog::OnConflictResolved(bool wasAutoResolve, const std::string& type) {
    // An automatic resolution of type "Local" is kept as "AutoLocal"; a later conflict replaces
    // the earlier text.
    _conflictResolution = wasAutoResolve ? "Auto" + type : type;
}

void ProgressLossLog::ResetForTests() {
    m_connections.clear();
    // Stopped before the flags are cleared, so a waiting report cannot resume on the reset state.
    Tessal::Common::Utility::CoroutineUtil::StopCoroutine(m_report);
    m_report = {};
    ClearFlags();
}
