/*
 * Signs the player in, keeps a working copy of the cloud's files, looks for progress in the cloud,
 * fetches updates, hands conflicts to a resolver and commits local progress. Start-up, login and
 * app resume share one path: sign-in, then Init to set the state, then UpdateAsync, whose
 * completion refreshes the game, saves, and commits after a success. The steps share static state:
 * the working copy, which runs one operation at a time, and the state that decides which steps may
 * go on. Long operations are routines that yield each frame until a callback sets a flag.
 */
#include "cloudsave/CloudSave.h"

#include "analytics/facade/Flurry.h"
#include "backend/services/InstallationInfo.h"
#include "cloudsave/CloudRecordSummary.h"
#include "cloudsave/GameCloudSaveEnvironment.h"
#include "cloudsave/sync/SimulatedCloudServer.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "startup/records/Globals.h"
#include "storage/files/BsonFileStorage.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/files/SaveData.h"

#include <cmath>
#include <exception>

namespace Cloud {

namespace {

namespace Sync = Tessal::Common::Backend::Cloud;
using Tessal::Common::Extensions::StringExtensions;

// "/data/save/cloud" gives "cloud"; a path without a slash comes back whole.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Null for a path the working copy does not hold, so that callers need not ask IsFileAdded
// themselves.
Sync::CloudItemPtr CloudFileItem(const CloudWorkingCopy& workingCopy, const std::string& path) {
    return workingCopy.IsFileAdded(path) ? workingCopy.GetItem(path) : nullptr;
}

} // namespace

// What one update's routine and its two callbacks share. It is held by shared_ptr because a
// conflict ends the routine while the update stays open, and OnUpdateComplete still needs it
// later.
struct CloudSave::UpdateRun {
    // Update_Routine yields while this is set; whichever callback comes first, the conflict or the
    // completion, clears it.
    bool wait = false;
    DateTime startTime;
    // Set once the time to the conflict has been logged, so that OnUpdateComplete does not log a
    // second time that includes the player's thinking.
    bool hadConflict = false;
    // May be empty. It can run when a conflict is ready to be shown and again when the update
    // completes, so it has to bear two calls.
    std::function<void()> onFinished;
};

// ---- environment and state

void CloudSave::SetEnvironment(ICloudSaveEnvironment* environment) {
    // The pointer is held and not owned, so the environment must outlive its use here. Null brings
    // back the game's own.
    _environment = environment;
}

ICloudSaveEnvironment& CloudSave::environment() {
    if (_environment) return *_environment;
    static GameCloudSaveEnvironment game;
    return game;
}

// Setting the same state again is silent, so listeners hear changes alone. The value is stored
// before the signals go out, and a listener that reads the state sees the new one.
void CloudSave::SetState(CloudSaveState value) {
    if (_state == value) return;
    _state = value;
    stateChanged.Invoke();
    CloudSaveStatus::stateChanged.Invoke(value);
}

std::string CloudSave::userName() {
    std::string name = environment().displayName();
    if (!name.empty()) return name;
    return Localization::Localized("PLAYER_GENERIC_NAME");
}

bool CloudSave::useSimulatedServer() {
    return USE_SIMULATED_SERVER_IN_EDITOR && environment().isEditor();
}

// Worked out on the first call and kept until ResetForTests, so a setting that changes later has
// no effect. The simulated server replaces a configured service, but does not override the device
// check or the disabling setting.
bool CloudSave::isAvailable() {
    if (!_isAvailable) {
        ICloudSaveEnvironment& env = environment();
        _isAvailable = !env.isKindleDevice() && !env.cloudSaveDisabledSetting() &&
                       (useSimulatedServer() || env.serviceConfigured());
    }
    return *_isAvailable;
}

int32_t CloudSave::appResumeTimeInterval() {
    return environment().appResumeIntervalSetting(CLOUD_SAVE_APP_RESUME_INTERVAL_DEFAULT);
}

void CloudSave::LogError(const std::string& message) {
    engine::Debug::LogError("[CloudSave] " + message);
}

void CloudSave::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    Flurry::LogEventWithAParameter(name, key, value);
}

// ---- working copy

void CloudSave::CreateWorkingCopy() {
    // Each part is made only when it is absent, so this can be called again and retries what
    // failed before. The auth object is created even where cloud save is unavailable.
    ICloudSaveEnvironment& env = environment();
    env.CreateTessalAuth();
    if (!isAvailable()) return;
    if (!_serializer) _serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    if (!_cloudServer) _cloudServer = CreateServer(_serializer);
    if (!_installationId) {
        // A failure here is not fatal: the working copy is opened without an installation id, and
        // OnUpdateComplete then leaves out the known-device entry.
        try {
            auto userFiles = Tessal::Common::Utility::SafeFileSystem::Create(env.userDataPath(), std::nullopt, 0);
            auto storage = std::make_shared<Tessal::Common::Utility::BsonFileStorage>(userFiles, _serializer);
            Tessal::Common::Backend::InstallationInfo info(storage, env.deviceUniqueIdentifier());
            _installationId = info.id();
        } catch (const std::exception& e) {
            LogError(std::string("The installation record cannot be read: ") + e.what());
        }
    }
    // Set before the working copy is opened, which takes the version at construction.
    _dataVersion = GetDataVersion();
    if (!_workingCopy && _cloudServer) {
        try {
            auto cloudFiles = Tessal::Common::Utility::SafeFileSystem::Create(env.saveFolder(), std::nullopt, 0);
            // The save writes its files off the frame: the copy reads and replaces
            // them only once the writes handed in so far have landed.
            SaveManager::WaitForWrites();
            _workingCopy = std::make_shared<CloudWorkingCopy>(_dataVersion, _cloudServer, cloudFiles, _serializer,
                                                              _installationId);
            _workingCopy->SetBeforeFileAccess([] { SaveManager::WaitForWrites(); });
            // The connection is kept so that DropWorkingCopy can cut it.
            _itemUpdated = _workingCopy->itemUpdated.Subscribe(&OnItemUpdated);
        } catch (const std::exception& e) {
            LogError(std::string("The working copy cannot be opened: ") + e.what());
            _workingCopy.reset();
        }
    }
    // Without a tag no summary is stored, and PrepareCommit refuses to commit for the same reason.
    // A summary that fails to store leaves the working copy in use.
    if (_workingCopy && !env.tessalTag().empty()) {
        try {
            _workingCopy->SetUserData(env.cloudFilePath(), std::shared_ptr<const Sync::ICloudUserData>(MakeUserData()));
        } catch (const std::exception& e) {
            LogError(std::string("The progress summary cannot be stored: ") + e.what());
        }
    }
}

std::shared_ptr<ICloudServer>
CloudSave::CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>& serializer) {
    if (useSimulatedServer()) return Sync::SimulatedCloudServer::instance();
    return environment().CreateServer(serializer);
}

void CloudSave::DropWorkingCopy() {
    // Disconnected first, because a routine such as Peek_Routine may still hold the working copy,
    // whose events would otherwise go on queueing refreshes.
    _itemUpdated.Disconnect();
    _workingCopy.reset();
}

void CloudSave::OnItemUpdated(CloudWorkingCopy&, const Sync::CloudItemUpdatedArgs&) {
    // The refresh is just queued here. The routines run it through StartRefreshIfRequired when
    // they reach a point where the game may reload.
    AppRefresh::QueueAppRefresh();
}

int32_t CloudSave::GetDataVersion() {
    return DataVersionOf(environment().bundleVersion());
}

int32_t CloudSave::DataVersionOf(const std::string& bundleVersion) {
    return Internal::CloudRecordSummary::DataVersionOf(bundleVersion, DEFAULT_DATA_VERSION);
}

// ---- progress summary

std::shared_ptr<CloudUserData> CloudSave::MakeUserData() {
    return Internal::CloudRecordSummary::MakeUserData();
}

std::shared_ptr<CloudUserData> CloudSave::MakeUserData(const Data::Save::Internal::CloudData& record) {
    return Internal::CloudRecordSummary::MakeUserData(record);
}

std::optional<Data::Save::Internal::CloudData> CloudSave::ReadRecordOf(const Sync::ICloudItem& item) {
    return Internal::CloudRecordSummary::ReadRecordOf(item);
}

std::shared_ptr<CloudUserData> CloudSave::MakeNewUserData() {
    return Internal::CloudRecordSummary::MakeNewUserData();
}

// True when the local progress may be given up without asking. That holds unless a peek turned
// cloud save on; in that case the local summary must equal a new player's. Five keys and one
// character with nothing else earned still pass, while a sixth key makes it false.
bool CloudSave::IsLocalProfileAllowedToAutoResolve() {
    if (!UserSave::cloudSaveEnabledByPeekRoutine()) return true;
    const auto current = MakeUserData();
    const auto fresh = MakeNewUserData();
    const bool iPhone = environment().isIPhone();
    bool same = true;
    current->ForEach([&](const std::string& key, const std::string& value) {
        // On an iPhone a high score alone does not count as progress.
        if (iPhone && key == Internal::UserData::HIGHSCORE_KEY) return;
        const auto found = fresh->dict().find(key);
        if (found == fresh->dict().end() || found->second != value) same = false;
    });
    return same;
}

// ---- state rules

void CloudSave::OnSaveGameReadFailed(DataFileType saveFileType) {
    // The working copy is made first if there is none yet, whatever the file type. Only the cloud
    // record is then reset in it, and only if the copy already holds that file.
    CreateWorkingCopy();
    if (saveFileType != DataFileType::CloudData || !_workingCopy) return;
    const std::string file = environment().cloudFilePath();
    if (_workingCopy->IsFileAdded(file)) _workingCopy->ResetFile(file);
}

// Sets the state from what is known after a sign-in attempt. It is called again after a login, an
// app resume and an account switch, so it must stay repeatable.
void CloudSave::Init() {
    if (!isAvailable()) return;
    if (PreferencesSave::cloudSaveOptedOut()) {
        UserSave::SetCloudSaveEverEnabled(true);
        SetState(CloudSaveState::OptedOut);
        return;
    }
    if (environment().authInitialized()) {
        // With cloud save off and a peek already done there is nothing left to look for, so the
        // state stays as it is. Before the first peek the working copy is made even with cloud
        // save off, because Peek needs one.
        if (!UserSave::cloudSaveEnabled() && UserSave::hasCloudSaveSuccessfullyPeeked()) return;
        CreateWorkingCopy();
        RefreshState(true);
        return;
    }
    SetState(CloudSaveState::Error);
    SetErrorState(CloudSaveErrorState::Unauthenticated);
}

// Opting out wins over everything else. Active needs both the enabled setting and a working copy,
// and an account problem takes its place.
void CloudSave::RefreshState(bool calledFromInit) {
    if (PreferencesSave::cloudSaveOptedOut()) {
        SetState(CloudSaveState::OptedOut);
        return;
    }
    if (UserSave::cloudSaveEnabled() && _workingCopy) {
        if (SettleAccountProblem()) return;
        // Init runs before an update has proved the connection, so it sets Active without the
        // celebration. That waits for a call from a later step, such as a finished update or
        // commit.
        if (!calledFromInit) {
            SetStateActiveAndQueueCelebrationIfNeeded();
        } else {
            SetState(CloudSaveState::Active);
            UserSave::SetCloudSaveEverEnabled(true);
            UserSave::SetLastAuthenticatedCloudSavePlatform(UserSave::lastAttemptedCloudSavePlatform());
        }
        return;
    }
    SetState(CloudSaveState::Inactive);
}

// The popup needs a login in this session, which sets _mayQueueCelebration, and a player who has
// not had it before. The shown mark is set before the popup is pushed, so it is queued once.
void CloudSave::SetStateActiveAndQueueCelebrationIfNeeded() {
    if (_mayQueueCelebration && !UserSave::hasCloudSaveCelebrationBeenShown()) {
        UserSave::SetHasCloudSaveCelebrationBeenShown(true);
        environment().PushPopup(CELEBRATION_POPUP);
        _mayQueueCelebration = false;
    }
    SetState(CloudSaveState::Active);
    UserSave::SetLastAuthenticatedCloudSavePlatform(UserSave::lastAttemptedCloudSavePlatform());
}

// True when a problem was found and the state has been dealt with. The working copy must exist on
// entry but may be gone or replaced on return, since a mismatch drops it and runs Init.
bool CloudSave::SettleAccountProblem() {
    ICloudSaveEnvironment& env = environment();
    if (!env.authAuthorized() && !env.isEditor()) {
        SetState(CloudSaveState::Error);
        SetErrorState(CloudSaveErrorState::Unauthenticated);
    } else if (_workingCopy->isIncompatible()) {
        SetState(CloudSaveState::Error);
        SetErrorState(CloudSaveErrorState::GameOutdated);
    } else if (_workingCopy->isAccountMismatch()) {
        HandleAccountMismatch();
    } else {
        return false;
    }
    return true;
}

void CloudSave::OnProccessUnsuccessful() {
    if (!_workingCopy) return;
    ICloudSaveEnvironment& env = environment();
    if (!env.internetReachable()) {
        SetState(CloudSaveState::Error);
        SetErrorState(CloudSaveErrorState::Offline);
        return;
    }
    // Else the running operation or the next update settles it.
    if (SettleAccountProblem() || _workingCopy->operationInProcess() || _workingCopy->isOutOfDate()) return;
    // The network is there and the account is fine, but the operation failed all the same; this
    // too is shown as offline.
    SetState(CloudSaveState::Error);
    SetErrorState(CloudSaveErrorState::Offline);
}

// Starts over for the account now signed in. The old copy is cleared and dropped before Init,
// which would otherwise keep using it, and the flag is set so that the next conflict treats the
// player as returning.
void CloudSave::HandleAccountMismatch() {
    environment().LogOutOfSocialNetwork();
    if (_workingCopy) {
        try {
            _workingCopy->Clear(true);
        } catch (const std::exception& e) {
            LogError(std::string("The working copy cannot be cleared: ") + e.what());
        }
    }
    DropWorkingCopy();
    _conflictDueToAccountSwitch = true;
    Init();
}

// The settings are written before Init because RefreshState reads them to choose Active. The peek
// counts as done, since the player has asked for cloud save and there is no need to look first.
void CloudSave::EnableAndInit() {
    UserSave::SetCloudSaveEnabled(true);
    UserSave::SetCloudSaveEverEnabled(true);
    UserSave::SetHasCloudSaveSuccessfullyPeeked(true);
    _mayQueueCelebration = true;
    Init();
}

// Opting out is remembered and signs the player out; a system-prompted call signs out but raises
// no disabled signal; with neither flag cloud save is just turned off. The opt-out is stored
// before RefreshState, so the state ends as OptedOut and not Inactive.
void CloudSave::Disable(bool optedOut, bool systemPrompted) {
    UserSave::SetCloudSaveEnabled(false);
    if (optedOut) {
        PreferencesSave::SetCloudSaveOptedOut(true);
        environment().QueueCloudSaveSlideIn(CloudSaveState::OptedOut);
        environment().AuthResetAndSignOut();
    } else if (systemPrompted) {
        environment().AuthResetAndSignOut();
    }
    if (_workingCopy) {
        // The running operation is aborted before the copy is let go. The server goes too, so the
        // next CreateWorkingCopy makes a new one.
        _workingCopy->Abort();
        DropWorkingCopy();
        _cloudServer.reset();
    }
    DropConflictResolver();
    RefreshState(false);
    if (!systemPrompted) onCloudSaveDisabled.Invoke();
}

void CloudSave::DropConflictResolver() {
    _conflictResolver.reset();
    // A Conflict without its resolver would leave the popups and the main menu
    // reading a conflict that is gone.
    if (_state == CloudSaveState::Conflict) RefreshState(false);
}

// ---- routines

engine::Routine CloudSave::StartUpRoutine() {
    // Nothing to sign in for: the loading scene need not wait a frame.
    if (!isAvailable()) {
        _initializedAtStartup = true;
        co_return;
    }
    engine::RoutineHandle signIn = environment().AuthInit(false);
    const float deadline = engine::Time::realtimeSinceStartup() + STARTUP_SIGN_IN_TIMEOUT;
    // An empty handle means there is no sign-in to wait for. At the deadline the wait ends but the
    // sign-in is not stopped, and Init goes by what the environment reports then.
    while (signIn && engine::Routines::IsRunning(signIn)) {
        if (engine::Time::realtimeSinceStartup() >= deadline) {
            LogError("The sign-in did not end in time; cloud save goes on offline.");
            break;
        }
        co_yield {};
    }
    Init();
    // The loading scene waits for this routine: a step with nothing to do costs no frame.
    if (!PreferencesSave::cloudSaveOptedOut()) {
        // The peek comes before the update because it may turn cloud save on; the update then
        // finds the state Active and fetches the progress in the same start-up.
        if (engine::RoutineHandle peek = Peek(); engine::Routines::IsRunning(peek)) co_yield peek;
        if (engine::RoutineHandle update = UpdateAsync(nullptr); engine::Routines::IsRunning(update)) co_yield update;
    }
    if (AppRefresh::pendingAppRefresh()) co_yield StartRefreshIfRequired(nullptr);
    // From here on StartAppResume may act. Earlier, its sign-in and update would overlap the ones
    // above.
    _initializedAtStartup = true;
}

// Unlike start-up, this waits for the sign-in without a deadline. Its outcome is not read here:
// Init and SettleAccountProblem find a failed one and set the error state.
engine::Routine CloudSave::LoginRoutine(std::function<void()> onUpdateFinished, bool skipAuthenticate) {
    _loginRoutineInProgress = true;
    if (!skipAuthenticate) {
        engine::RoutineHandle signIn = environment().AuthInit(true);
        while (signIn && engine::Routines::IsRunning(signIn))
            co_yield {};
    }
    EnableAndInit();
    co_yield UpdateAsync(std::move(onUpdateFinished));
    if (AppRefresh::pendingAppRefresh()) co_yield StartRefreshIfRequired(nullptr);
    _loginRoutineInProgress = false;
}

engine::RoutineHandle CloudSave::Peek() {
    return Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Peek_Routine());
}

// Asks the cloud for metadata alone, to learn whether it holds progress this device lacks. It ends
// at once without a working copy, after an earlier successful peek, or while another operation
// runs.
engine::Routine CloudSave::Peek_Routine() {
    // A tester's build looks at the cloud only when the tester asks for it.
    if (Globals::DEBUG && !Globals::DEBUG_ONLINE_SAVE_PEEK_ENABLED) co_return;
    if (!_workingCopy) co_return;
    if (_state == CloudSaveState::Active) {
        UserSave::SetHasCloudSaveSuccessfullyPeeked(true);
        co_return;
    }
    if (UserSave::hasCloudSaveSuccessfullyPeeked() || _peekRunning || _workingCopy->operationInProcess()) co_return;
    _peekRunning = true;
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_UPDATE_METADATA);
    // Shared with the callback, so that it has somewhere to write even if this routine has been
    // stopped before the answer arrives.
    auto done = std::make_shared<bool>(false);
    auto succeeded = std::make_shared<bool>(false);
    auto message = std::make_shared<std::string>();
    // A reference of its own keeps the working copy alive through the wait, even if
    // DropWorkingCopy clears the static one meanwhile.
    std::shared_ptr<CloudWorkingCopy> workingCopy = _workingCopy;
    workingCopy->UpdateMetadataAsync([done, succeeded, message](bool success, const std::optional<std::string>& error) {
        *done = true;
        *succeeded = success;
        *message = error.value_or("");
    });
    while (!*done)
        co_yield {};
    _peekRunning = false;
    // The peeked mark is not set on failure, so a later call tries again.
    if (!*succeeded) {
        LogEvent("CloudSave UpdateMetadata error", "error_message", *message);
        co_return;
    }
    UserSave::SetHasCloudSaveSuccessfullyPeeked(true);
    ICloudSaveEnvironment& env = environment();
    if (workingCopy->isOutOfDate()) {
        // A platform that was already tried is kept; otherwise it is chosen by the device, so that
        // the line recording the last authenticated platform below has a value.
        if (UserSave::lastAttemptedCloudSavePlatform() == CloudSaveAuthPlatform::None) {
            if (env.isEditor())
                UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Editor);
            else if (env.isIPhone())
                UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::GameCenter);
            else if (env.isAndroid())
                UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Google);
        }
        // A returning player's cloud progress turns cloud save on without asking.
        SetState(CloudSaveState::Active);
        UserSave::SetCloudSaveEnabled(true);
        UserSave::SetCloudSaveEverEnabled(true);
        // Marked as shown, so a player who did not ask for cloud save gets no celebration for it.
        UserSave::SetHasCloudSaveCelebrationBeenShown(true);
        // Read again when a conflict comes: the player then counts as returning, and local
        // progress must equal a new player's to be given up without asking.
        UserSave::SetCloudSaveEnabledByPeekRoutine(true);
        UserSave::SetLastAuthenticatedCloudSavePlatform(UserSave::lastAttemptedCloudSavePlatform());
    } else if (env.signInWithAppleCompatible() &&
               UserSave::lastAttemptedCloudSavePlatform() == CloudSaveAuthPlatform::None) {
        // The cloud has nothing newer and no platform was ever tried, so cloud save is turned off
        // and signed out as a system decision, without the disabled signal.
        Disable(false, true);
    }
}

// The start signal goes out even when the routine then finds nothing to do. In those early returns
// onFinished is not called; it runs from the conflict and completion callbacks.
engine::RoutineHandle CloudSave::UpdateAsync(std::function<void()> onFinished) {
    onCloudSaveUpdateStart.Invoke();
    auto run = std::make_shared<UpdateRun>();
    run->onFinished = std::move(onFinished);
    run->startTime = Tessal::CDateTime::UtcNow();
    return Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Update_Routine(std::move(run)));
}

engine::Routine CloudSave::Update_Routine(std::shared_ptr<UpdateRun> run) {
    if (!_workingCopy || _state == CloudSaveState::OptedOut) co_return;
    // While inactive, an update is no more than a peek. If that turns cloud save on, the next
    // UpdateAsync does the fetching.
    if (_state == CloudSaveState::Inactive) {
        co_yield Peek();
        co_return;
    }
    if (_workingCopy->operationInProcess()) co_return;
    // The latest progress goes to the save first, so that the update weighs the cloud against it
    // and not against an older file.
    SaveManager::Save();
    _conflictResolver.reset();
    run->wait = true;
    run->hadConflict = false;
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_UPDATE_ASYNC);
    _workingCopy->UpdateAsync(
        [run](const std::vector<Sync::CloudConflictPtr>& conflicts) { OnConflicts(run, conflicts); },
        [run](bool success, const std::optional<std::string>& error) { OnUpdateComplete(run, success, error); });
    // This also ends at a conflict, though the operation is then still open and completes later.
    while (run->wait)
        co_yield {};
}

// One conflict is expected. If there are more, the one for the cloud record is settled with the
// local version, and the last of the others goes to the resolver.
void CloudSave::OnConflicts(const std::shared_ptr<UpdateRun>& run,
                            const std::vector<Sync::CloudConflictPtr>& conflicts) {
    if (conflicts.empty()) return;
    Sync::CloudConflictPtr handled = conflicts.front();
    if (conflicts.size() > 1) {
        LogError("Multiple conflicts. This should NOT happen.");
        const std::string cloudFile = FileNameOf(environment().cloudFilePath());
        for (size_t i = 0; i < conflicts.size(); ++i) {
            LogError(StringExtensions::Format("Conflict {0}: {1}", static_cast<int32_t>(i), conflicts[i]->name()));
            if (conflicts[i]->name() == "cloud" || conflicts[i]->name() == cloudFile)
                conflicts[i]->ResolveUsingMine();
            else
                handled = conflicts[i];
        }
    }
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_HANDLE_CONFLICT);
    const bool returning = UserSave::cloudSaveEnabledByPeekRoutine() || _conflictDueToAccountSwitch;
    _conflictResolver =
        std::make_unique<Internal::CloudSaveConflictResolver>(handled, IsLocalProfileAllowedToAutoResolve(), returning);
    // The resolver may already have settled the conflict while it was made; the player is asked
    // only if it has not.
    if (_conflictResolver->resolution() == Sync::CloudConflictResolution::NotResolved)
        SetState(CloudSaveState::Conflict);
    _conflictDueToAccountSwitch = false;
    // Lets the waiting routine end before the player has chosen. Start-up waits for that routine
    // and would otherwise hang behind a question it cannot yet show.
    run->wait = false;
    LogEvent("CloudSave Update", "ConflictTime", PutInSecondBucket(Tessal::CDateTime::UtcNow() - run->startTime));
    run->hadConflict = true;
    // The completion has to wait for the player's choice, so the refresh and the caller's callback
    // run now.
    if (_state == CloudSaveState::Conflict)
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(StartRefreshIfRequired(run->onFinished));
}

void CloudSave::OnUpdateComplete(const std::shared_ptr<UpdateRun>& run, bool success,
                                 const std::optional<std::string>& error) {
    _conflictDueToAccountSwitch = false;
    run->wait = false;
    // The resolver goes before the result is judged. If the state was Conflict, this refreshes it
    // first, and the branches below then set the final one.
    DropConflictResolver();
    if (success) {
        SetStateActiveAndQueueCelebrationIfNeeded();
        onCloudSaveRestored.Invoke();
    } else {
        OnProccessUnsuccessful();
        LogEvent("CloudSave Update error", "error_message", error.value_or(""));
    }
    if (!run->hadConflict)
        LogEvent("CloudSave Update", success ? "SuccessTime" : "FailTime",
                 PutInSecondBucket(Tessal::CDateTime::UtcNow() - run->startTime));
    run->hadConflict = false;
    std::function<void()> onFinished = run->onFinished;
    // The refresh comes before the save: the update may have replaced files, and saving first
    // would write the old progress in memory over them. The commit starts last, and only after a
    // success, so that it sends the merged result.
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(StartRefreshIfRequired([success, onFinished] {
        // Logged before the save below, so that the entry is part of what is written and
        // committed.
        if (auto installation = _installationId)
            UserSave::LogKnownDevice(*installation, environment().deviceModel(), Tessal::CDateTime::UtcNow());
        SaveManager::Save();
        if (success) Tessal::Common::Utility::CoroutineUtil::StartCoroutine(CommitAsync());
        if (onFinished) onFinished();
    }));
}

// onFinished runs in either case, at once when no refresh is pending.
engine::Routine CloudSave::StartRefreshIfRequired(std::function<void()> onFinished) {
    if (AppRefresh::pendingAppRefresh()) {
        auto done = std::make_shared<bool>(false);
        AppRefresh::StartRefresh(RefreshType::UI | RefreshType::Data, [done] { *done = true; });
        // One frame is given before refreshInProgress is read, so that the refresh has a chance to
        // begin. The loop also ends if the refresh stops without calling back.
        co_yield {};
        while (!*done && AppRefresh::refreshInProgress())
            co_yield {};
    }
    if (onFinished) onFinished();
}

// True when there is something to send and it may be sent now. An open conflict blocks it, so that
// local progress is not sent before the choice is made.
bool CloudSave::PrepareCommit() {
    if (!_workingCopy || _workingCopy->operationInProcess()) return false;
    if (_state == CloudSaveState::Inactive || _state == CloudSaveState::Error || _state == CloudSaveState::Conflict)
        return false;
    ICloudSaveEnvironment& env = environment();
    if (env.tessalTag().empty()) return false;
    // The summary is brought up to date and the files are scanned before isModified is asked, so
    // that the answer covers both.
    SetUserDataIfChanged(*_workingCopy, env.cloudFilePath(), MakeUserData());
    _workingCopy->ScanForLocalModifications();
    return _workingCopy->isModified();
}

// Stores the summary only if it differs, so that an unchanged one does not count as a change to
// commit. The values are compared in order without their keys, which works because Summarize adds
// the same keys in the same order each time.
bool CloudSave::SetUserDataIfChanged(CloudWorkingCopy& workingCopy, const std::string& file,
                                     const std::shared_ptr<CloudUserData>& userData) {
    if (!userData) return false;
    if (Sync::CloudItemPtr item = CloudFileItem(workingCopy, file)) {
        if (auto stored = item->userData()) {
            std::vector<std::string> before, after;
            stored->ForEach([&](const std::string&, const std::string& value) { before.push_back(value); });
            userData->ForEach([&](const std::string&, const std::string& value) { after.push_back(value); });
            if (before == after) return false;
        }
    }
    workingCopy.SetUserData(file, std::shared_ptr<const Sync::ICloudUserData>(userData));
    return true;
}

// The blocking form: it returns when the commit has ended. With nothing to commit it leaves before
// the first event, so the logged times cover real commits alone.
void CloudSave::Commit() {
    const DateTime start = Tessal::CDateTime::UtcNow();
    if (!PrepareCommit()) return;
    LogEvent("CloudSave Commit", "Started", "");
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_COMMIT);
    bool success = true;
    try {
        _workingCopy->Commit();
    } catch (const std::exception& e) {
        success = false;
        LogEvent("CloudSave Commit error", "error_message", e.what());
        OnProccessUnsuccessful();
    }
    // Cloud save may be off while a working copy exists, and a commit must not make it look Active
    // then.
    if (success && UserSave::cloudSaveEnabled()) SetStateActiveAndQueueCelebrationIfNeeded();
    LogEvent("CloudSave Commit", success ? "SuccessTime" : "FailTime",
             PutInSecondBucket(Tessal::CDateTime::UtcNow() - start));
}

engine::Routine CloudSave::CommitAsync() {
    const DateTime start = Tessal::CDateTime::UtcNow();
    if (!_workingCopy || _workingCopy->operationInProcess()) co_return;
    // Data that is being reloaded must not be committed halfway. PrepareCommit repeats the checks
    // above because the copy may be dropped, or another operation started, during this wait.
    while (AppRefresh::refreshInProgress())
        co_yield {};
    if (!PrepareCommit()) co_return;
    LogEvent("CloudSave Commit", "AsyncStarted", "");
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_COMMIT_ASYNC);
    auto done = std::make_shared<bool>(false);
    auto succeeded = std::make_shared<bool>(false);
    auto message = std::make_shared<std::string>();
    _workingCopy->CommitAsync([done, succeeded, message](bool success, const std::optional<std::string>& error) {
        *done = true;
        *succeeded = success;
        *message = error.value_or("");
    });
    while (!*done)
        co_yield {};
    if (*succeeded) {
        if (UserSave::cloudSaveEnabled()) SetStateActiveAndQueueCelebrationIfNeeded();
        // CanStartAppResumeRoutine measures its interval from this time, so a failed commit does
        // not put off the next resume.
        UserSave::SetLatestSuccessfulCloudSaveSyncTime(Tessal::CDateTime::UtcNow());
    } else {
        OnProccessUnsuccessful();
        LogEvent("CloudSave Commit Async error", "error_message", *message);
    }
    LogEvent("CloudSave Commit", *succeeded ? "AsyncSuccessTime" : "AsyncFailTime",
             PutInSecondBucket(Tessal::CDateTime::UtcNow() - start));
}

// Does nothing until start-up has ended or while an earlier resume is still under way. A negative
// interval setting turns the resume off.
void CloudSave::StartAppResume() {
    if (!UserSave::cloudSaveEnabled() || !_initializedAtStartup || _appResumeRoutineInProgress) return;
    ICloudSaveEnvironment& env = environment();
    if (!env.screensExist() || env.anyOverlayActive() || appResumeTimeInterval() < 0) return;
    ProgressLossLog::LogCloudSaveEvent(ProgressLossLog::CLOUDSAVE_EVENT_APP_RESUME);
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(AppResumeRoutine());
}

// Asked each frame by AppResumeRoutine: the player must be on one of two quiet screens, with no
// popup, run or overlay, and the last successful sync must be longer ago than the interval. With
// an interval of 300, exactly 300 seconds is not enough.
bool CloudSave::CanStartAppResumeRoutine() {
    ICloudSaveEnvironment& env = environment();
    if (!env.screensExist() || !UserSave::cloudSaveEnabled()) return false;
    const std::string top = env.topScreenName();
    if (top != "FrontScreen" && top != "GameOverScreen") return false;
    if (env.anyPopupShown() || env.runInProgress() || env.anyOverlayActive()) return false;
    const TimeSpan since = Tessal::CDateTime::UtcNow() - UserSave::latestSuccessfulCloudSaveSyncTime();
    // Widened to 64 bits before the multiplication, since a tick count soon leaves the 32-bit
    // range.
    return since.Ticks() > static_cast<int64_t>(appResumeTimeInterval()) * TimeSpan::TicksPerSecond;
}

engine::Routine CloudSave::AppResumeRoutine() {
    _appResumeRoutineInProgress = true;
    ICloudSaveEnvironment& env = environment();
    // This may wait long after the app came back, for instance through a whole run. It gives up
    // when an overlay opens or cloud save is turned off, and clears its flag so that a later
    // resume can start.
    while (!CanStartAppResumeRoutine()) {
        if (env.anyOverlayActive() || !UserSave::cloudSaveEnabled()) {
            _appResumeRoutineInProgress = false;
            co_return;
        }
        co_yield {};
    }
    env.ShowCloudSaveOverlay();
    // An unanswered conflict keeps its operation open, and Update_Routine returns at once while
    // one is running.
    if (_state == CloudSaveState::Conflict && _workingCopy) _workingCopy->Abort();
    // The aborted update ends at its next step; the new one waits for that.
    while (_workingCopy && _workingCopy->operationInProcess())
        co_yield {};
    engine::RoutineHandle signIn = env.AuthInit(false);
    while (signIn && engine::Routines::IsRunning(signIn))
        co_yield {};
    Init();
    if (!PreferencesSave::cloudSaveOptedOut()) co_yield UpdateAsync(nullptr);
    if (AppRefresh::pendingAppRefresh()) co_yield StartRefreshIfRequired(nullptr);
    // The overlay is hidden and the flag cleared before conflicts are handled, so that a question
    // to the player is not covered by the overlay.
    env.HideCloudSaveOverlay();
    _appResumeRoutineInProgress = false;
    env.HandleConflictsAfterAppResume();
}

// Whole seconds, cut down: 3.7 gives "3-4", 9.9 gives "9-10", and 10 or more gives ">10". A few
// fixed labels keep the logged values easy to group.
std::string CloudSave::PutInSecondBucket(TimeSpan span) {
    const double seconds = static_cast<double>(span.Ticks()) / static_cast<double>(TimeSpan::TicksPerSecond);
    if (seconds >= 10.0) return ">10";
    const auto whole = static_cast<int32_t>(seconds);
    return std::to_string(whole) + "-" + std::to_string(whole + 1);
}

// Aborts the running operation while the copy is still there, then puts the fields back to their
// starting values. Availability is cleared so that the next test's environment is asked again; the
// environment itself stays as set.
void CloudSave::ResetForTests() {
    if (_workingCopy) _workingCopy->Abort();
    _itemUpdated.Disconnect();
    _workingCopy.reset();
    _conflictResolver.reset();
    _cloudServer.reset();
    _serializer.reset();
    _installationId.reset();
    _state = CloudSaveState::Inactive;
    _errorState = CloudSaveErrorState::Offline;
    _dataVersion = DEFAULT_DATA_VERSION;
    _mayQueueCelebration = false;
    _conflictDueToAccountSwitch = false;
    _isAvailable.reset();
    _initializedAtStartup = false;
    _loginRoutineInProgress = false;
    _appResumeRoutineInProgress = false;
    _peekRunning = false;
}

} // namespace Cloud
