#pragma once
#include "cloudsave/CloudSaveConflictResolver.h"
#include "cloudsave/sync/CloudUserData.h"
#include "cloudsave/sync/CloudWorkingCopy.h"
#include "cloudsave/sync/ICloudServer.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "storage/save/data/CloudData.h"
#include "storage/save/files/DataFileType.h"
#include "storage/serialization/TessalSerializer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The game's cloud save: keeps the player's cloud record in step with the
// cloud-save service through one working copy over the save folder, owns the state
// the interface shows and the conflict of the moment, and runs the routines that
// sign in, compare, update and commit (at start-up, after a sign-in, on resume, on
// pause or quit). The progress summaries and the record read from a copy are
// CloudRecordSummary's. Static; main thread only.
namespace Cloud {

using CloudSaveState = ICloudSaveStatus::State;
using CloudSaveErrorState = ICloudSaveStatus::ErrorState;
using Tessal::Common::Backend::Cloud::CloudUserData;
using Tessal::Common::Backend::Cloud::CloudWorkingCopy;
using Tessal::Common::Backend::Cloud::ICloudServer;

// What the cloud save needs of the device, the account service and the screens.
// The game's own (GameCloudSaveEnvironment) asks the real ones; tests give theirs.
class ICloudSaveEnvironment {
public:
    virtual ~ICloudSaveEnvironment() = default;
    // device and remote settings
    virtual bool isKindleDevice() = 0;
    virtual bool cloudSaveDisabledSetting() = 0;
    // The build or the remote settings name a cloud-save service.
    virtual bool serviceConfigured() = 0;
    virtual int32_t appResumeIntervalSetting(int32_t defaultValue) = 0;
    virtual std::string bundleVersion() = 0;
    virtual bool internetReachable() = 0;
    virtual bool isEditor() = 0;
    virtual bool isIPhone() = 0;
    virtual bool isAndroid() = 0;
    virtual bool signInWithAppleCompatible() = 0;
    virtual std::string userDataPath() = 0;
    virtual std::string deviceUniqueIdentifier() = 0;
    virtual std::string deviceModel() = 0;
    virtual std::string saveFolder() = 0;
    // The cloud record of the signed-in account, a path inside saveFolder().
    virtual std::string cloudFilePath() = 0;
    // the account service
    virtual void CreateTessalAuth() = 0;
    virtual bool authInitialized() = 0;
    virtual bool authAuthorized() = 0;
    virtual std::string tessalTag() = 0;
    virtual std::string displayName() = 0;
    // Empty when there is nothing to wait for.
    virtual engine::RoutineHandle AuthInit(bool userActivated) = 0;
    virtual void AuthResetAndSignOut() = 0;
    // The platform's own sign-in (Game Center, Google) is signed in.
    virtual bool nativeSignedIn() = 0;
    // Game Center exists here, its player is signed out and it offers no sign-in
    // view: only the device's settings can sign in.
    virtual bool gameCenterSignInUnavailable() = 0;
    virtual std::shared_ptr<ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>& serializer) = 0;
    // the social network
    virtual void LogOutOfSocialNetwork() = 0;
    // The store's name as players know it.
    virtual std::string platformPretty() = 0;
    virtual void OpenStorePage() = 0;
    // the screens
    virtual bool screensExist() = 0;
    virtual std::string topScreenName() = 0;
    virtual bool anyPopupShown() = 0;
    virtual bool anyOverlayActive() = 0;
    virtual bool runInProgress() = 0;
    virtual void PushPopup(const std::string& name) = 0;
    virtual void QueueCloudSaveSlideIn(CloudSaveState state) = 0;
    virtual void ShowCloudSaveOverlay() = 0;
    virtual void HideCloudSaveOverlay() = 0;
    // The main menu's look at a conflict after a resume, when it has been loaded.
    virtual void HandleConflictsAfterAppResume() = 0;
};

class CloudSave {
public:
    static constexpr const char* ONLINESETTINGS_CLOUD_URL_KEY = "cloudsave_url";
    static constexpr int32_t DEFAULT_DATA_VERSION = 0;
    static constexpr const char* CLOUD_SAVE_DISABLED_KEY = "cloudsave_disabled";
    static constexpr bool CLOUD_SAVE_DISABLED_DEFAULT = false;
    static constexpr const char* CLOUD_SAVE_APP_RESUME_TIME_INTERVAL_KEY = "cloudsave_app_resume_interval";
    static constexpr int32_t CLOUD_SAVE_APP_RESUME_INTERVAL_DEFAULT = 3600;
    static constexpr bool USE_SIMULATED_SERVER_IN_EDITOR = true;
    // Seconds of real time the start-up routine waits for the silent sign-in before
    // it goes on offline: the loading scene waits for the routine.
    static constexpr float STARTUP_SIGN_IN_TIMEOUT = 30.0f;
    static constexpr const char* CELEBRATION_POPUP = "CloudSaveCelebrationPopup";

    static inline Event<> stateChanged;
    static inline Event<> onCloudSaveDisabled;
    static inline Event<> onCloudSaveUpdateStart;
    static inline Event<> onCloudSaveRestored;

    // None: the game's own.
    static void SetEnvironment(ICloudSaveEnvironment* environment);
    static ICloudSaveEnvironment& environment();

    static CloudSaveState state() { return _state; }
    // Raises stateChanged only when the value changes.
    static void SetState(CloudSaveState value);
    static CloudSaveErrorState errorState() { return _errorState; }
    static void SetErrorState(CloudSaveErrorState value) { _errorState = value; }
    static Internal::CloudSaveConflictResolver* conflictResolver() { return _conflictResolver.get(); }
    static const std::shared_ptr<CloudWorkingCopy>& workingCopy() { return _workingCopy; }
    static bool workingCopyCreated() { return _workingCopy != nullptr; }
    static std::string userName();
    // In the development editor the folder-backed simulated server stands in for the service.
    static bool useSimulatedServer();
    // Decided once per process: not on Kindle devices, nor when the remote setting
    // switches it off, nor without a service to talk to (the simulated one counts).
    static bool isAvailable();
    static int32_t appResumeTimeInterval();
    static bool initializedAtStartup() { return _initializedAtStartup; }
    static bool loginRoutineInProgress() { return _loginRoutineInProgress; }
    static bool appResumeRoutineInProgress() { return _appResumeRoutineInProgress; }
    static bool operationInProgress() {
        return !_initializedAtStartup || _loginRoutineInProgress || _appResumeRoutineInProgress;
    }

    static void CreateWorkingCopy();
    static std::shared_ptr<ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>& serializer);
    static int32_t GetDataVersion();
    // major × 1000000 + minor × 1000 + patch; 0 (logged) for anything else.
    static int32_t DataVersionOf(const std::string& bundleVersion);
    static std::shared_ptr<CloudUserData> MakeUserData();
    // The summary of a copy of the cloud record, counted as the player's own is:
    // what a copy holds, whatever summary came with it.
    static std::shared_ptr<CloudUserData> MakeUserData(const Data::Save::Internal::CloudData& record);
    // The cloud record held in a copy's bytes (an integrity-framed record file);
    // none (logged) when it has no data or its bytes are not such a record.
    static std::optional<Data::Save::Internal::CloudData>
    ReadRecordOf(const Tessal::Common::Backend::Cloud::ICloudItem& item);
    static std::shared_ptr<CloudUserData> MakeNewUserData();
    static bool IsLocalProfileAllowedToAutoResolve();

    static void OnSaveGameReadFailed(DataFileType saveFileType);
    static void Init();
    static void RefreshState(bool calledFromInit);
    static void SetStateActiveAndQueueCelebrationIfNeeded();
    static void OnProccessUnsuccessful();
    static void HandleAccountMismatch();
    static void EnableAndInit();
    static void Disable(bool optedOut, bool systemPrompted);

    // The routines; the caller starts the ones returned.
    static engine::Routine StartUpRoutine();
    static engine::Routine LoginRoutine(std::function<void()> onUpdateFinished, bool skipAuthenticate);
    static engine::RoutineHandle Peek();
    static engine::Routine Peek_Routine();
    static engine::RoutineHandle UpdateAsync(std::function<void()> onFinished);
    static engine::Routine StartRefreshIfRequired(std::function<void()> onFinished);
    // Blocking, on pause or quit after the save.
    static void Commit();
    static bool PrepareCommit();
    // Stores the summary only when its values changed; whether it stored it.
    static bool SetUserDataIfChanged(CloudWorkingCopy& workingCopy, const std::string& file,
                                     const std::shared_ptr<CloudUserData>& userData);
    static engine::Routine CommitAsync();
    static void StartAppResume();
    static bool CanStartAppResumeRoutine();
    static engine::Routine AppResumeRoutine();
    static std::string PutInSecondBucket(TimeSpan span);

    static void LogError(const std::string& message);

    // Back to the state at process start (tests).
    static void ResetForTests();

private:
    struct UpdateRun;
    static engine::Routine Update_Routine(std::shared_ptr<UpdateRun> run);
    static void OnConflicts(const std::shared_ptr<UpdateRun>& run,
                            const std::vector<Tessal::Common::Backend::Cloud::CloudConflictPtr>& conflicts);
    static void OnUpdateComplete(const std::shared_ptr<UpdateRun>& run, bool success,
                                 const std::optional<std::string>& error);
    // Forgets the conflict; a state left at Conflict without it is looked at again.
    static void DropConflictResolver();
    // An unauthorised account, an incompatible record or another account's record:
    // sets the state for it and answers true; false when none applies.
    static bool SettleAccountProblem();
    static void DropWorkingCopy();
    static void OnItemUpdated(CloudWorkingCopy& sender,
                              const Tessal::Common::Backend::Cloud::CloudItemUpdatedArgs& args);
    static void LogEvent(const std::string& name, const std::string& key, const std::string& value);

    static inline ICloudSaveEnvironment* _environment = nullptr;
    static inline int32_t _dataVersion = DEFAULT_DATA_VERSION;
    static inline CloudSaveState _state = CloudSaveState::Inactive;
    static inline CloudSaveErrorState _errorState = CloudSaveErrorState::Offline;
    static inline std::shared_ptr<ICloudServer> _cloudServer;
    static inline std::shared_ptr<CloudWorkingCopy> _workingCopy;
    static inline std::unique_ptr<Internal::CloudSaveConflictResolver> _conflictResolver;
    static inline std::shared_ptr<Tessal::Common::Serialization::TessalSerializer> _serializer;
    static inline std::optional<std::string> _installationId;
    static inline Connection _itemUpdated;
    static inline bool _mayQueueCelebration = false;
    static inline bool _conflictDueToAccountSwitch = false;
    static inline std::optional<bool> _isAvailable;
    static inline bool _initializedAtStartup = false;
    static inline bool _loginRoutineInProgress = false;
    static inline bool _appResumeRoutineInProgress = false;
    static inline bool _peekRunning = false;
};

} // namespace Cloud
