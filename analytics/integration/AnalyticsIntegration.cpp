/*
 * Turns settings, sampling key and saved user id into a running event pipeline, and rebuilds that
 * decision whenever new online settings arrive. Start loads the saved state and calls
 * InitializeFromSettings, which may build the manager, post start events and connect the game
 * hooks. A download during a run waits for the next menu screen, and a real-money purchase joins
 * the sample through its own path. The paths share the sample state, the manager and the waiting
 * flag, so their order matters: the state is settled before events are posted, and the manager
 * exists before hooks are connected.
 */
#include "analytics/integration/AnalyticsIntegration.h"

#include "analytics/integration/AggregatedData.h"
#include "analytics/integration/AggregatedDataTracking.h"
#include "analytics/integration/AnalyticsHelper.h"
#include "analytics/pipeline/PostAnalyticsProvider.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/Log.h"
#include "game/run/Game.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/OnlineSettings.h"
#include "storage/Guid.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <exception>

namespace VARNOK::Components::Analytics::Integration {

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Takes the state as an argument, so that InitializeFromSettings can also ask it about the state
// from before the new settings.
bool InSample(SampleState state) {
    return state == SampleState::SampleKeyIncluded || state == SampleState::ExplicitIncluded;
}

} // namespace

// Runs the pipeline's routines on the integration itself, so the manager needs to know only the
// handler interface.
void AnalyticsIntegration::RoutineHost::StartCoroutine(engine::Routine routine) {
    _owner.StartCoroutine(std::move(routine));
}

void AnalyticsIntegration::LogError(std::string_view format, std::string_view value) {
    AnalyticsEventGate::LogError(format, value);
}

void AnalyticsIntegration::SubclassInitialize() {
    // From creation on, not from the first frame: a tag that comes before the pipeline is saved for it.
    _abTestTagAdded = ABTest::ABTestManager::onTagAdded.Subscribe(
        [this](const std::string& tag, int32_t segment) { OnAbTestTagAdded(tag, segment); });
}

// Defaults come first because InitializeFromSettings compares the enabled flag before and after
// loading. The sampling key and saved state must also be read before it, since
// InitializeSampleState tests both.
void AnalyticsIntegration::Start() {
    _settings.SetDefaults();
    _screenChanged = UIScreenController::OnChangedScreen.Subscribe(
        [this](const std::string& screenName) { OnChangedScreen(screenName); });
    _samplingKey = AnalyticsSave::analyticsSamplingKey();
    _sampleState = VarnokAnalyticsSave::varnokAnalyticsSampleState();
    InitializeFromSettings();
    _settingsDownloaded = Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Subscribe(
        [this](bool success) { OnOnlineSettingsDownloaded(success); });
}

void AnalyticsIntegration::InitializeSettings() {
    _settings.LoadFromOnlineSettings(Info::OnlineSettings::instance(), DeviceUtility::GetBundleVersion());
}

// Moves a player only from unsampled to included, and saves the change at once. With a threshold
// of 0.05, a key of 0.04 is included and one of 0.07 is not. The test for a threshold above 0
// keeps a key of exactly 0 out when sampling is turned off. A lower threshold later does not
// remove a player who is already in.
void AnalyticsIntegration::InitializeSampleState() {
    if (!_settings.Enabled || !(_settings.SamplingThreshold() > 0)) return;
    if (_samplingKey <= _settings.SamplingThreshold() && _sampleState == SampleState::Unsampled) {
        _sampleState = SampleState::SampleKeyIncluded;
        VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(_sampleState);
    }
}

// Can run many times: at start, after a download and on the menu screen after a deferred download.
// It keeps the old enabled flag and sample state, loads the new ones, and acts on the difference,
// so a repeat with unchanged settings posts no second join or session start.
void AnalyticsIntegration::InitializeFromSettings() {
    const bool wasEnabled = _settings.Enabled;
    const SampleState oldState = _sampleState;
    // The settings must be loaded first, because both the sampling threshold and the session
    // timeout used below come from them.
    InitializeSettings();
    InitializeSampleState();
    _session.EnsureTracker(_settings.SessionTimeoutSeconds);

    const bool wasActive = wasEnabled && InSample(oldState);
    const bool isActive = IsActive();
    const bool becameActive = !wasActive && isActive;
    const bool newlyIncluded = !InSample(oldState) && IsPartOfSample();
    // Read before Initialize can create a user id. A player who is new in this call therefore
    // still counts as having none further down, which keeps the join event from being posted
    // twice.
    const bool hasUser = !VarnokAnalyticsSave::varnokAnalyticsUserId().empty();
    if (_settings.Enabled) {
        // A new base gets a new endpoint from the settings now in use. An upload under
        // way answers through its own callback, which holds nothing of the old one.
        if (_manager && _manager->Endpoint() && _manager->Endpoint()->BaseURL() != _settings.BaseURL) {
            // The manager holds a plain pointer to the endpoint. It is given the new one before
            // the move into _endpoint destroys the old one; the other way round it would point to
            // a deleted object for a moment.
            std::unique_ptr<IPostAnalytics> endpoint = MakeEndpoint();
            _manager->SetEndpoint(endpoint.get());
            _endpoint = std::move(endpoint);
        }
        // A manager is built for a first launch or a sampled player; a known user outside the
        // sample goes without one. Initialize posts the session start and foreground events
        // itself, so the branch for becoming active applies only to a manager that already
        // existed.
        if (!_manager && (!hasUser || IsPartOfSample())) {
            Initialize();
        } else if (becameActive && _manager) {
            _session.PostSessionAndForegroundEvents();
        }
        // Covers a known user whom the new threshold has just let in. A new user's join event
        // comes from InitializeManager instead.
        if (IsPartOfSample() && newlyIncluded && hasUser) {
            PostJoinedSampleEvent(JoinedSampleSource::SampleThreshold, -1);
            HandleNewAbTestTags();
        }
        // The tracker gathers a local summary for a player outside the sample.
        // PostJoinedSampleEvent sends that summary if the player joins later.
        if (!IsPartOfSample())
            if (AggregatedDataTracking* tracker = AggregatedDataTracking::Instance())
                tracker->Initialize(hasUser, _settings.SessionTimeoutSeconds);
    }
    if (wasActive != isActive) _session.RegisterLastActive();
    // Comes last because the hooks are connected only when a manager exists, and Initialize above
    // may just have made it.
    SubscribeEventPostingHandlers(isActive);
}

// The JSON descriptions must be ready before InitializeManager, which posts the first events.
void AnalyticsIntegration::Initialize() {
    if (!_eventJsonTypesPrepared) {
        PrepareEventJsonTypes();
        _eventJsonTypesPrepared = true;
    }
    _runEvents.StartPerformanceTracking(MaxFrameTimeSampleRangeMs);
    InitializeManager();
}

std::unique_ptr<IPostAnalytics> AnalyticsIntegration::MakeEndpoint() const {
    auto http = std::make_shared<Pelicor::MinimalHTTPPost>(_settings.WebRequestTimeoutSeconds);
    return std::make_unique<Pelicor::PostAnalyticsProvider>(_settings.BaseURL, _settings.ApplicationID,
                                                            _settings.ApiVersion, _settings.UserAgentString,
                                                            _settings.Key, std::move(http));
}

// Does nothing and answers true when a manager is already there. An exception in any step is
// logged and answered with false, so a failed start does not reach the game.
bool AnalyticsIntegration::InitializeManager() {
    if (_manager) return true;
    try {
        // Set before the first event below is built, because the event model fetches session
        // numbers, device values and the sampling key through these functions. Several capture
        // this integration, so OnDestroy has to take them back.
        SessionStartedEvent::GetIncrementedSessionID = [this] { return GetIncrementedSessionID(); };
        BaseSessionEvent::GetSessionID = [this] { return GetSessionID(); };
        BaseSessionEvent::GetSessionDelta = [this] { return GetSessionDelta(); };
        BaseSessionEvent::GetIncrementedSessionEventNumber = [this] { return GetIncrementedSessionEventNumber(); };
        BaseSessionEvent::GetDeviceID = [] { return GetDeviceID(); };
        BaseSessionEvent::GetOperatingSystem = [] { return GetOperatingSystem(); };
        AnalyticsEvent::GetSamplingKey = [this] { return _samplingKey; };

        // The manager is given a pointer to the endpoint and a reference to the log, and owns
        // neither. Both members are declared before the manager in the class, so they are
        // destroyed after it; keep that order.
        _endpoint = MakeEndpoint();
        _eventLog = std::make_unique<PersistentAnalyticsEventLog>(
            DeviceUtility::GetUserDataPath(), _settings.ChunkSizeThresholdKB, _settings.StorageLimitKB);

        const std::string bundleVersion = DeviceUtility::GetBundleVersion();
        std::string userId = VarnokAnalyticsSave::varnokAnalyticsUserId();
        const bool newUser = userId.empty();
        bool clientUpdate = false;
        // A new user always asks for an upload. After a client update it is asked for only in the
        // sample. On an ordinary launch the player must be in the sample, still at game 0 of the
        // session, and the log must hold data.
        bool flushDue = false;
        if (newUser) {
            // Events of an earlier user on this device must not go up under the new id.
            if (_eventLog->HasData()) _eventLog->Wipe();
            _manager = std::make_unique<AnalyticsManager>(_endpoint.get(), *_eventLog, _routineHost);
            userId = GetNewUserId();
            VarnokAnalyticsSave::SetVarnokAnalyticsUserId(userId);
            VarnokAnalyticsSave::SetLocalVarnokAnalyticsUserId(userId);
            _manager->ChangeUserID(userId);
            VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(bundleVersion);
            flushDue = true;
        } else {
            _manager = std::make_unique<AnalyticsManager>(_endpoint.get(), *_eventLog, _routineHost);
            _manager->SetUserID(userId);
            if (VarnokAnalyticsSave::varnokAnalyticsPreviousClientVersion() != bundleVersion) {
                VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(bundleVersion);
                clientUpdate = true;
                flushDue = IsPartOfSample();
            } else {
                flushDue = IsPartOfSample() && _runEvents.GameIdInSession() == 0 && _eventLog->HasData();
            }
        }
        _manager->SetGameVersion(bundleVersion);

        // A saved session other than -1 was left by an earlier launch. Its leave event goes out
        // before the new session start, while the saved session is still the old one.
        if (VarnokAnalyticsSave::varnokAnalyticsCurrentSession() != -1) _session.PostLeavesForegroundEvent(false);
        _session.PostSessionStartedEvent(newUser);
        // Skips the sample check, so the account event is written for a new player outside the
        // sample too. The client update event below keeps the check.
        if (newUser)
            PostEvent(
                OrvaneAccountCreatedEvent(AnalyticsSave::flurryUserId(), PlatformConfig, UserSave::firstInstallDate()),
                true);
        if (clientUpdate)
            PostEvent(
                OrvaneClientUpdatedEvent(AnalyticsSave::flurryUserId(), PlatformConfig, UserSave::firstInstallDate()));
        PostDeviceInfoIfDataChanged();
        PostEvent(OrvaneAppEntersForegroundEvent());
        // A new player has missed nothing, so a complete summary with one session is saved first,
        // and PostJoinedSampleEvent then reads it back. A player who joins by purchase has the
        // explicit state and does not come in here; JoinSampleWithPurchase posts that join.
        if (newUser && _sampleState == SampleState::SampleKeyIncluded) {
            AggregatedDataContainer fresh(DataCompleteness::Full, 5);
            fresh.SessionCount = 1;
            VarnokAnalyticsSave::SetVarnokAggregatedDataString(AggregatedDataContainer::Serialize(fresh));
            PostJoinedSampleEvent(JoinedSampleSource::SampleThreshold, -1);
            HandleNewAbTestTags();
        }
        // When the pipeline starts in the middle of a run, the flag stays false until
        // OnMenuScreenShown sets it. The run events share this flag by reference.
        if (!IsGameInRun()) _isReadyToPostGameEvents = true;
        // The log's events belong to this user: a launch that does not find the user
        // in the save starts a new one and wipes the log, so the id is written now,
        // not with the next save of the game's.
        if (newUser) SaveManager::Save();
        // Comes after the start events and the save, so the upload can include those events and
        // the user id is already stored.
        if (flushDue) Flush();
        return true;
    } catch (const std::exception& e) {
        LogError("Exception in InitializeManager: {1}", e.what());
        return false;
    }
}

int32_t AnalyticsIntegration::GetIncrementedSessionID() {
    return _session.GetIncrementedSessionID();
}

int32_t AnalyticsIntegration::GetSessionID() const {
    return _session.GetSessionID();
}

int32_t AnalyticsIntegration::GetSessionDelta() const {
    return _session.GetSessionDelta();
}

int32_t AnalyticsIntegration::GetIncrementedSessionEventNumber() {
    return _session.GetIncrementedSessionEventNumber();
}

void AnalyticsIntegration::GenerateFakeSessionEvents(int32_t count) {
    _session.PostFakeSessionStarts(count);
}

// Asks for the default text, not the GetOperatingSystem provider: InitializeManager points that
// provider at this method, so calling it here would recurse without end.
std::string AnalyticsIntegration::GetOperatingSystem() {
    return AnalyticsHelper::GetAndroidDeviceOsString(BaseSessionEvent::GetOperatingSystemDefault());
}

std::optional<std::string> AnalyticsIntegration::GetDeviceID() {
    return BaseSessionEvent::HashDeviceIdentifier(DeviceUtility::GetDeviceIdentifier());
}

std::string AnalyticsIntegration::GetNewUserId() {
    return storage::Guid::NewGuid().ToString();
}

// Losing focus only stores the time. The leave event itself is posted when focus returns, or at
// the next launch if the app never comes back.
void AnalyticsIntegration::OnApplicationFocus(bool focused) {
    if (!_manager || !IsActive() || !_session.HasTracker()) return;
    if (focused) {
        _session.PostSessionAndForegroundEvents();
    } else {
        _session.StoreLeaveTime();
    }
    _session.RegisterLastActive();
}

// Android may end a paused app without another callback, so this can be the last chance to upload.
void AnalyticsIntegration::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void AnalyticsIntegration::OnApplicationQuit() {
    if (_manager && IsActive()) _session.PostLeavesForegroundEvent(true);
}

// Compares a freshly built event with the six values saved last time. If the saved language is
// "en" and the device now reports "de", the event is posted once and "de" is saved, so the next
// launch stays quiet. A missing text counts as empty, so the two do not differ. The post skips the
// sample check.
void AnalyticsIntegration::PostDeviceInfoIfDataChanged() {
    AnalyticsEventGate::Guarded("Exception in PostDeviceInfoIfDataChanged: {1}", [&] {
        DeviceInfoEvent event;
        const std::string os = event.DeviceOS.value_or("");
        const std::string deviceId = event.DeviceID.value_or("");
        const std::string language = event.Language.value_or("");
        const auto level = static_cast<PerformanceLevel>(event.PerformanceLevel);
        const std::string locale = event.OnlineSettingsLocale.value_or("");
        const bool changed = os != VarnokAnalyticsSave::varnokAnalyticsOperatingSystem() ||
                             deviceId != VarnokAnalyticsSave::varnokAnalyticsDeviceID() ||
                             language != VarnokAnalyticsSave::varnokAnalyticsOSLanguage() ||
                             level != VarnokAnalyticsSave::varnokAnalyticsPerformanceLevel() ||
                             event.GpuScore != VarnokAnalyticsSave::varnokAnalyticsGpuScore() ||
                             locale != VarnokAnalyticsSave::varnokAnalyticsOnlineSettingsLocale();
        if (changed) PostEvent(event, true);
        VarnokAnalyticsSave::SetVarnokAnalyticsOperatingSystem(os);
        VarnokAnalyticsSave::SetVarnokAnalyticsDeviceID(deviceId);
        VarnokAnalyticsSave::SetVarnokAnalyticsOSLanguage(language);
        VarnokAnalyticsSave::SetVarnokAnalyticsPerformanceLevel(level);
        VarnokAnalyticsSave::SetVarnokAnalyticsGpuScore(event.GpuScore);
        VarnokAnalyticsSave::SetVarnokAnalyticsOnlineSettingsLocale(locale);
    });
}

void AnalyticsIntegration::AddUserToSample(JoinedSampleSource source, int64_t sourceId) {
    PostJoinedSampleEvent(source, sourceId);
    HandleNewAbTestTags();
}

// Sends the summary gathered outside the sample together with the current balances and high score,
// followed by one event for each item title bought unsampled. No saved summary is reported with
// completeness None.
void AnalyticsIntegration::PostJoinedSampleEvent(JoinedSampleSource source, int64_t sourceId) {
    AnalyticsEventGate::Guarded("Exception in PostJoinedSampleEvent: {1}", [&] {
        const std::string text = VarnokAnalyticsSave::varnokAggregatedDataString();
        const AggregatedDataContainer data = text.empty() ? AggregatedDataContainer(DataCompleteness::None, 0)
                                                          : AggregatedDataContainer::Deserialize(text);
        // The day of joining counts as played, so a summary with 0 unique days is reported as 1.
        PostEvent(JoinedSampleEvent(source, sourceId, data.Completeness(), std::max(data.UniqueDaysPlayed, 1),
                                    data.SessionCount, InventorySave::keys(), data.KeysReceived, InventorySave::coins(),
                                    data.CoinsReceived, data.MissingKeysCount, data.MissingCoinsCount,
                                    PlayerSave::highScore()));
        for (const UnsampledPurchaseData& purchase : data.UnsampledPurchases())
            PostEvent(UnsampledIngameCurrencyPurchasesEvent(purchase.ItemTitleId, purchase.Count));
        // The summary has been read and posted by now; from here on the player's own events take
        // its place.
        if (AggregatedDataTracking::IsInstantiated()) AggregatedDataTracking::Instance()->StopAggregatedDataTracking();
    });
}

// Returns before the clear when analytics is inactive or has no manager, so saved segments wait
// for a later call. Otherwise the whole list is cleared, skipped entries included: a saved "3" is
// posted as segment 3, while "x" or "-1" is dropped.
void AnalyticsIntegration::HandleNewAbTestTags() {
    if (!IsActive() || !_manager) return;
    const VarnokAnalyticsSave::TextMap saved = VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData();
    for (const auto& [tag, segmentText] : saved) {
        const std::optional<int32_t> segment = AnalyticsHelper::ParseWhole<int32_t>(segmentText);
        if (!segment || *segment == NoAbTestSegmentDefault) continue;
        PostEvent(JoinedABTestEvent(tag, *segment));
    }
    VarnokAnalyticsSave::VarnokAnalyticsClearUnhandledAbTestData();
}

void AnalyticsIntegration::OnAbTestTagAdded(const std::string& testTag, int32_t segmentIndex) {
    AnalyticsEventGate::Guarded("Exception in ABTestManager_OnTagAdded: {1}", [&] {
        if (segmentIndex == NoAbTestSegmentDefault) {
            LogError("ABTestManager_OnTagAdded: received testTag '{1}' without valid segmentIndex", testTag);
            return;
        }
        // While downloaded settings wait for the end of a run, the tag is saved even though a
        // manager exists. OnMenuScreenShown applies the settings first and then posts what was
        // saved.
        if (_manager && !_waitingToInitialize) {
            PostEvent(JoinedABTestEvent(testTag, segmentIndex));
        } else {
            VarnokAnalyticsSave::VarnokAnalyticsAddUnhandledAbTestData(testTag, segmentIndex);
        }
    });
}

// A failed download leaves the current settings in force. During a run the new ones are put off,
// so that sample state, endpoint and hooks do not change in the middle of it.
void AnalyticsIntegration::OnOnlineSettingsDownloaded(bool success) {
    if (!success) return;
    if (IsGameInRun()) {
        // An inactive player may have no menu subscription yet, and without one the deferred
        // settings would never be applied.
        SubscribeToMenuShown();
        _waitingToInitialize = true;
        return;
    }
    InitializeFromSettings();
}

// The check keeps repeated calls from connecting the handler twice.
void AnalyticsIntegration::SubscribeToMenuShown() {
    if (!_menuShown.Connected())
        _menuShown = VARNOK::Orvane::Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
}

void AnalyticsIntegration::OnMenuScreenShown() {
    if (_waitingToInitialize) {
        // The waiting flag is cleared only afterwards. If the new settings turn analytics off,
        // SubscribeEventPostingHandlers then leaves the menu subscription alone while its handler
        // is still running.
        InitializeFromSettings();
        _waitingToInitialize = false;
    }
    _isReadyToPostGameEvents = true;
    HandleNewAbTestTags();
}

// Can be called with the same value again: the stored flag lets the hooks be connected or dropped
// only on a change.
void AnalyticsIntegration::SubscribeEventPostingHandlers(bool subscribe) {
    if (subscribe) {
        SubscribeToMenuShown();
    } else if (!_waitingToInitialize) {
        // The subscription is kept while settings are waiting, because the menu screen is what
        // applies them.
        _menuShown.Disconnect();
    }
    // Without a pipeline (its start failed) no event could even be built: the hooks wait for one.
    subscribe = subscribe && _manager;
    if (subscribe && !_subscribedEventPostingHandlers) {
        _runEvents.SubscribeHooks(_eventPostingHandlers);
        _economyEvents.SubscribeHooks(_eventPostingHandlers);
    } else if (!subscribe && _subscribedEventPostingHandlers) {
        _eventPostingHandlers.clear();
    }
    _subscribedEventPostingHandlers = subscribe;
    // Real-money purchases are heard whenever analytics is on: they bring players into the sample.
    _economyEvents.SubscribeRealCurrencyPurchases(_settings.Enabled);
}

bool AnalyticsIntegration::IsGameInRun() {
    return AnalyticsSessionEvents::IsGameInRun();
}

// Game numbers start at 0, so 0 is a real game and being outside a run needs an empty value.
std::optional<int32_t> AnalyticsIntegration::GameNumberOrNull() const {
    if (IsGameInRun()) return _runEvents.GameIdInSession();
    return std::nullopt;
}

void AnalyticsIntegration::OnChangedScreen(const std::string& screenName) {
    _menuHistory.OnScreenChanged(screenName);
    // A purchase event still in the log is uploaded once the player is back on this screen,
    // without waiting for the end of a game.
    if (screenName == "FrontScreen" && _gate.HasUnflushedPurchaseEvent()) Flush();
    // The store may come up after the settings were applied: its purchases are heard from the next screen on.
    if (_settings.Enabled && !_economyEvents.IsSubscribedToRealCurrencyPurchases())
        _economyEvents.SubscribeRealCurrencyPurchases(true);
}

// The state is set before anything is posted, since the gate drops events from outside the sample.
// It is saved at once, so the player is still included at the next launch.
void AnalyticsIntegration::JoinSampleWithPurchase(int64_t purchaseId) {
    _sampleState = SampleState::ExplicitIncluded;
    VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(_sampleState);
    // Initialize posts the foreground event itself, so it is posted here only when the manager
    // already existed.
    if (_manager) {
        PostEvent(OrvaneAppEntersForegroundEvent());
    } else {
        Initialize();
    }
    PostJoinedSampleEvent(JoinedSampleSource::RealCurrencyPurchase, purchaseId);
    HandleNewAbTestTags();
    // A tag that arrived while a manager existed but the player was outside the sample was dropped
    // by the gate and not saved. The active tests are therefore reported from their current state,
    // in addition to the saved segments above.
    for (const ABTest::ABTestDataItem& test : ABTest::ABTestData::testData())
        if (ABTest::ABTestManager::IsActive(test.identifier))
            PostEvent(JoinedABTestEvent(ABTest::ABTestManager::GetTag(test.identifier),
                                        ABTest::ABTestManager::GetPayloadInt(test.identifier)));
    // Now in the sample: the game hooks hear the player from here on.
    SubscribeEventPostingHandlers(IsActive());
}

void AnalyticsIntegration::OnDestroy() {
    _abTestTagAdded.Disconnect();
    _settingsDownloaded.Disconnect();
    // Disconnected directly, because the call below keeps this subscription while settings are
    // waiting.
    _menuShown.Disconnect();
    _screenChanged.Disconnect();
    SubscribeEventPostingHandlers(false);
    // Must follow the call above, which sets the purchase subscription from the enabled flag and
    // could leave it connected.
    _economyEvents.SubscribeRealCurrencyPurchases(false);
    if (_manager) {
        _manager->Shutdown();
        // The event model must not call into a gone integration.
        SessionStartedEvent::GetIncrementedSessionID = {};
        BaseSessionEvent::GetSessionID = {};
        BaseSessionEvent::GetSessionDelta = {};
        BaseSessionEvent::GetIncrementedSessionEventNumber = {};
        // The device id and operating system go back to defaults that need no integration, while
        // the providers that captured this one are emptied.
        BaseSessionEvent::GetDeviceID = [] { return BaseSessionEvent::GetDeviceIDDefault(); };
        BaseSessionEvent::GetOperatingSystem = [] { return BaseSessionEvent::GetOperatingSystemDefault(); };
        AnalyticsEvent::GetSamplingKey = {};
    }
    Utilities::SingletonBehaviour<AnalyticsIntegration>::OnDestroy();
}

} // namespace VARNOK::Components::Analytics::Integration
