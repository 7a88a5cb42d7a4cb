/*
 * Turns low-memory signals into analytics events and, when conditions permit, into an app refresh
 * that ends in unloading unused assets. Start subscribes to the events that keep the run count,
 * the front-screen flag and the settings up to date; a warning then reads that state to decide
 * what to do. The clean-up takes two steps: the warning starts a MemoryWarning refresh, and
 * OnAppRefresh does the unloading when that refresh is announced. Pause and resume mark the
 * session borders at which the flags are reset.
 */
#include "startup/MemoryWarningHandler.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/native/SystemInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Bucket.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "startup/AppRefreshHandler.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/HousekeepingScreens.h"

#include <cmath>

using Tessal::CDateTime;

// Repeated calls do nothing while an instance exists. OnDestroy clears the pointer, after which a
// new handler can be made.
void MemoryWarningHandler::StartTracking() {
    if (_instance) return;
    engine::GameObject* go = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(go);
    _instance = go->AddComponent<MemoryWarningHandler>();
}

std::string MemoryWarningHandler::BucketThis(float value, std::span<const int32_t> limits) {
    return Diagnostics::Bucket::BucketThis(value, limits);
}

void MemoryWarningHandler::Start() {
    _lowMemory = engine::Application::lowMemory().Subscribe([this] { OnLowMemoryWarningReceived(); });
    _gameStarted = VARNOK::Orvane::Game::OnGameStarted.Subscribe([this] { IncrementRuns(); });
    _refreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType type) { OnAppRefresh(type); });
    // Without the screens hook at this moment no screen change is ever heard, so the front-screen
    // flag stays false and clean-ups remain disallowed.
    if (IHousekeepingScreens* screens = HousekeepingScreens::instance())
        _screenChanged =
            screens->OnChangedScreen().Subscribe([this](const std::string& name) { OnChangedScreen(name); });
    _settingsDownloaded = Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { UpdateOnlineSettingsValues(); });
}

// The callbacks capture `this`, so they must be disconnected before the object goes. The pointer
// is cleared only if it still names this handler.
void MemoryWarningHandler::OnDestroy() {
    _lowMemory.Disconnect();
    _gameStarted.Disconnect();
    _refreshed.Disconnect();
    _screenChanged.Disconnect();
    _settingsDownloaded.Disconnect();
    if (_instance == this) _instance = nullptr;
}

void MemoryWarningHandler::OnLowMemoryWarningReceived() {
    _warningOccuredInSession = true;
    IHousekeepingScreens* screens = HousekeepingScreens::instance();
    // A hook without a screen controller is treated as no hook. The event is then not sent and its
    // flag stays unset, so a later warning in the session can still be reported.
    if (screens && !screens->screenControllerExists()) screens = nullptr;
    if (screens && !_hasLoggedOneMemoryWarningInSession) {
        OrderedMap<std::string, std::string> parameters;
        parameters["DeviceType"] = engine::SystemInfo::deviceModel();
        parameters["TimeSinceStartup(m)"] =
            BucketThis(engine::Time::realtimeSinceStartup() / 60.0f, BUCKETS_TIME_SINCE_STARTUP);
        parameters["Screen/Popups"] =
            BucketThis(static_cast<float>(screens->GetAmountOfCachedScreens()), BUCKETS_UI_AMOUNT);
        parameters["Runs"] = BucketThis(static_cast<float>(_numberOfRunsSinceStartup), BUCKETS_RUNS);
        Flurry::LogEventWithSeveralParameters("Low Memory Warning Recieved", parameters);
        _hasLoggedOneMemoryWarningInSession = true;
    }
    // Independent of the logging above: second and later warnings in a session can start a
    // clean-up too.
    if (HasMemoryCleanupCooldownExpired() && IsMemoryCleanupCurrentlyAllowed()) {
        // The time is stamped before the refresh starts, so a further warning during the refresh
        // already meets the cool-down.
        _lastMemoryCleanUpTime = CDateTime::UtcNow();
        _activeScreenDuringCleanup = screens ? screens->topScreenName() : std::string();
        AppRefreshHandler::StartRefresh(RefreshType::MemoryWarning);
    }
}

// The last clean-up time starts at the minimum date, so the first warning passes. With a cool-down
// of 10 seconds, a warning exactly 10 seconds later is still refused.
bool MemoryWarningHandler::HasMemoryCleanupCooldownExpired() const {
    return CooldownExpired(CDateTime::UtcNow(), _lastMemoryCleanUpTime, _memoryCleanUpCooldown);
}

// Takes a plain snapshot and reads no global state, so the rule can be checked by itself. An empty
// top screen name refuses the clean-up, as does the game-over screen.
bool MemoryWarningHandler::CleanupAllowed(const CleanupConditions& c) {
    return c.enabled && c.frontScreenShownOnce && c.startupFinished && c.gameExists && !c.inRun && c.screensExist &&
           !c.topScreen.empty() && c.topScreen != GAME_OVER_SCREEN && !c.waitingForAgeGate && !c.automationRunning;
}

bool MemoryWarningHandler::IsMemoryCleanupCurrentlyAllowed() const {
    using VARNOK::Orvane::Game;
    IHousekeepingScreens* screens = HousekeepingScreens::instance();
    CleanupConditions c;
    c.enabled = _memoryCleanUpEnabled;
    c.frontScreenShownOnce = _frontScreenHasShownOnce;
    c.startupFinished = LoadLevel::LoadLevelCtrl::startupFinished();
    c.gameExists = Game::IsInstantiated();
    // Instance() is reached only when the game exists, so asking does not touch a missing game.
    c.inRun = c.gameExists && Game::Instance()->IsInGame.Value();
    c.screensExist = screens && screens->screenControllerExists();
    c.topScreen = screens ? screens->topScreenName() : std::string();
    c.waitingForAgeGate = Info::AgeRestriction::waitForAgeRestriction();
    c.automationRunning = screens && screens->automationRunning();
    return CleanupAllowed(c);
}

void MemoryWarningHandler::OnAppRefresh(RefreshType refreshType) {
    // Only a clean-up of its own: a refresh that also rebuilds the UI or the data
    // is not the idle moment the clean-up waits for.
    if (refreshType != RefreshType::MemoryWarning) return;
    _lastUnloadedAssets = engine::Resources::UnloadUnusedAssets();
}

// The flag is only ever set, so leaving the front screen later does not withdraw the permission.
void MemoryWarningHandler::OnChangedScreen(const std::string& screenName) {
    if (screenName == FRONT_SCREEN) _frontScreenHasShownOnce = true;
}

// The enabled field starts as false although the default passed here is true, so no clean-up can
// run before this method has been called.
void MemoryWarningHandler::UpdateOnlineSettingsValues() {
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    _memoryCleanUpEnabled = settings.GetValue(MEMORY_CLEANUP_ENABLED_KEY, MEMORY_CLEANUP_ENABLED_DEFAULT_VALUE);
    _memoryCleanUpCooldown =
        TimeSpan::FromSeconds(settings.GetValue(MEMORY_CLEANUP_COOLDOWN_KEY, MEMORY_CLEANUP_COOLDOWN_DEFAULT_VALUE));
}

void MemoryWarningHandler::LogEndOfSessionMemoryWarningStatus() {
    // A pause during loading sends no result.
    if (!LoadLevel::LoadLevelCtrl::startupFinished()) return;
    Flurry::LogEventWithAParameter("Low Memory Session Result", "WarningOccured",
                                   _warningOccuredInSession ? "True" : "False");
}

void MemoryWarningHandler::OnApplicationPause(bool paused) {
    if (paused)
        LogEndOfSessionMemoryWarningStatus();
    else
        _hasLoggedOneMemoryWarningInSession = false;
    // Cleared after the report, which reads it. Clearing on resume as well drops warnings that
    // came in while the application was paused, so they do not count for the new session.
    _warningOccuredInSession = false;
}
