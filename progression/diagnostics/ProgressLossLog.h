#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/files/DataFileType.h"

// Watches for lost progress: after every save it scores the active save game and
// compares that with the score kept in the preference store at the previous save.
// A drop is reported to analytics, with what happened to the save since the app
// started, once no app refresh and no cloud-save operation runs and only if the
// score is still below the old one then. It measures and reports; it repairs
// nothing. Start-up calls Init before the save manager loads, so that the first
// reads are seen. Main thread only.
class ProgressLossLog {
public:
    static constexpr const char* PROGRESS_KEY = "ProgressChecker_progress_score";
    static constexpr const char* CLOUD_SAVE_STATE_KEY = "ProgressCheck_oldCloudState";
    static constexpr const char* APP_VERSION_KEY = "ProgressChecker_appVersion";
    static constexpr const char* CLOUD_SAVE_ENABLED_KEY = "ProgressChecker_cloudSaveEnabled";
    static constexpr const char* PROGRESS_LOSS_DUMP = "ProgressChecker_lastProgressLoss";
    static constexpr int32_t MINIMUM_SCORE_THRESHOLD = 2;
    static constexpr size_t CLOUDSAVE_EVENT_LIMIT = 3;
    static constexpr const char* CLOUDSAVE_EVENT_COMMIT = "Commit";
    static constexpr const char* CLOUDSAVE_EVENT_COMMIT_ASYNC = "CommitAsync";
    static constexpr const char* CLOUDSAVE_EVENT_UPDATE_METADATA = "UpdateMetadata";
    static constexpr const char* CLOUDSAVE_EVENT_APP_RESUME = "AppResume";
    static constexpr const char* CLOUDSAVE_EVENT_UPDATE_ASYNC = "UpdateAsync";
    static constexpr const char* CLOUDSAVE_EVENT_HANDLE_CONFLICT = "HandleConflict";

    // The conflict resolver's event: (resolved automatically, "Mine" or "Theirs").
    using ConflictResolvedEvent = Event<bool, const std::string&>;

    static void Init();
    // Nothing for none.
    static void SubscribeToConflictResolver(ConflictResolvedEvent* onConflictResolved);
    static void LogCloudSaveEvent(std::string_view eventName);
    static std::string GetProgressLossDump();
    static int32_t currentProgressScore();
    static void CheckForLostProgress();
    static void SetProgressScore();
    static void ResetState();

    static void OnSaveComplete();
    static void OnProgressReadFailed(DataFileType saveFileType);
    static void OnWriteFailure(DataFileType saveFileType);
    static void OnSaveMigrated(bool firstTime, bool remigrated);
    static void OnAccountSwitch();
    static void OnAppRefresh(RefreshType refreshType);
    static void OnConflictResolved(bool wasAutoResolve, const std::string& type);

    static bool routineInProgress() { return _routineInProgress; }

    // Drops the subscriptions, stops a pending report and clears the state (tests).
    static void ResetForTests();

private:
    static engine::Routine ReportRoutine(std::string oldCloudState, int32_t savedProgressScore,
                                         std::string savedAppVersion, std::string cloudSaveEnabled);
    static void Report(const std::string& oldCloudState, const std::string& savedAppVersion,
                       const std::string& cloudSaveEnabled);
    static std::string CloudStateText();
    // What happened since the last check, back to nothing.
    static void ClearFlags();

    static inline bool _corruptedSave = false;
    static inline bool _writeFailed = false;
    static inline bool _appRefreshed = false;
    static inline bool _didAccountSwitch = false;
    static inline std::string _migrationDone = "None";
    static inline bool _routineInProgress = false;
    static inline std::string _conflictResolution = "None";
    static inline std::deque<std::string> _cloudSaveEvents;
    static inline engine::RoutineHandle m_report;
    static inline std::vector<Connection> m_connections;
};
