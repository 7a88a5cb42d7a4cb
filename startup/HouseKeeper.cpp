/*
 * Runs the app's start-up, pause, resume and quit work from one component that survives scene
 * loads. Awake goes through a fixed table of named steps and times each; Start then launches the
 * cloud save's start-up and the second-frame signal side by side. Pausing schedules notifications,
 * saves and commits to the cloud, and resuming cancels the notifications and refreshes what is out
 * of date. Optional systems are reached through the Housekeeping hooks, looked up at each use and
 * passed over when none is installed.
 */
#include "startup/HouseKeeper.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "foundation/utilities/text/Utils.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "game/run/RunLengthTracker.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/notifications/Notifications.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/welcomeback/WelcomeBackRewardManager.h"
#include "startup/AppRefreshHandler.h"
#include "startup/LocalNotificationSchedule.h"
#include "startup/MemoryWarningHandler.h"
#include "startup/NotificationsObserver.h"
#include "startup/RemoteConfigurationStartup.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/OnlineSettings.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/HousekeepingAds.h"
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/HousekeepingCloudSave.h"
#include "startup/hooks/HousekeepingLiveEvents.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "startup/hooks/HousekeepingScreens.h"
#include "startup/hooks/HousekeepingSocial.h"
#include "startup/hooks/HousekeepingStore.h"
#include "startup/hooks/HousekeepingTournament.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/facades/UserSave.h"

#include <charconv>
#include <chrono>
#include <cmath>

using Info::Settings;
using Tessal::CDateTime;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
namespace PluginNotifications = Tessal::Common::Plugins::Notifications;

namespace {

// A steady clock never runs backwards, so a change of the device's time during start-up cannot
// give a step a negative duration.
double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
HouseKeeper::StepClock g_stepClock = RealSeconds;

struct Timings {
    std::vector<HouseKeeper::StepTiming> steps;
};

// One list for the process, not for the component; each Awake empties and refills it.
Timings& T() {
    static Timings timings;
    return timings;
}

// Holds the replaceable payout action. A function-local static is set to the default on first use,
// so it is ready whatever the order of static initialization. It may also be set to an empty
// function, which TriggerActionForFacebookPayout checks for.
HouseKeeper::FacebookPayoutAction& PayoutAction() {
    static HouseKeeper::FacebookPayoutAction action = &HouseKeeper::QueueFacebookPayoutPopupIfNeeded;
    return action;
}

// A float as the settings write it: optional sign, digits, an optional fraction.
std::optional<float> ParseFloat(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" gives 12.5, while "30s" stops at the "s" and gives
    // none. from_chars also reads "inf" and "nan", which the finite check turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// to_chars without a precision writes the shortest text that reads back as the same float, which
// fits in 32 characters.
std::string NumberText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

const std::vector<HouseKeeper::StepTiming>& HouseKeeper::startupTimings() {
    return T().steps;
}

// Adds up the steps alone; the hook installation at the top of Awake is not in the sum.
double HouseKeeper::startupSeconds() {
    double total = 0;
    for (const StepTiming& step : T().steps)
        total += step.seconds;
    return total;
}

// The order is part of the behaviour, as steps lean on earlier ones. SaveManager comes before the
// steps that read or write the save facades, such as FirstRun and SessionCount; Notifications
// makes the bridge that CancelLocalNotifications clears; DeviceUtility comes before FirstRun asks
// for the bundle version. Check what a step reads before moving it. The names go to the
// stepStarted listeners and into the timings.
const std::vector<HouseKeeper::NamedStep>& HouseKeeper::CreationSteps() {
    static const std::vector<NamedStep> steps = {
        {"DeviceUtility", &HouseKeeper::InitDeviceBridge},
        {"IOSScreenChrome", &HouseKeeper::SetUpIOSScreenChrome},
        {"TargetFrameRate", &HouseKeeper::SetFrameRate},
        {"KeepAlive", &HouseKeeper::KeepAlive},
        {"AnalyticsSession", &HouseKeeper::StartAnalyticsSession},
        {"SaveManager", &HouseKeeper::InitSaveManager},
        {"AnalyticsUserIdBackup", &HouseKeeper::BackUpAnalyticsUserId},
        {"AppRefreshListener", &HouseKeeper::ListenToAppRefresh},
        {"Locale", &HouseKeeper::InitLocaleStep},
        {"Notifications", &HouseKeeper::InitNotifications},
        {"OnlineServices", &HouseKeeper::InitOnlineServicesStep},
        {"WelcomeBackRewards", &HouseKeeper::InitWelcomeBackRewards},
        {"OnlineSettingsRefresh", &HouseKeeper::RefreshOnlineSettingsStep},
        {"EventScheduler", &HouseKeeper::InitEventScheduler},
        {"OnlineSettingsListeners", &HouseKeeper::HookUpListenersToOnlineSettings},
        {"SoundOptions", &HouseKeeper::RestoreSoundOptions},
        {"Social", &HouseKeeper::InitSocial},
        {"TournamentWarnings", &HouseKeeper::InitTournamentWarnings},
        {"InApps", &HouseKeeper::InitInApps},
        {"Layers", &HouseKeeper::InitLayers},
        {"FirstPurchaseBonus", &HouseKeeper::StartFirstPurchaseBonusCheck},
        {"CancelLocalNotifications", &HouseKeeper::CancelLocalNotificationsStep},
        {"FirstRun", &HouseKeeper::RecordFirstRun},
        {"DailyReport", &HouseKeeper::PostDailyReport},
        {AwardsStep.data(), &HouseKeeper::InitAwards},
        {"DailyWord", &HouseKeeper::DownloadDailyWord},
        {"OfferWall", &HouseKeeper::InitOfferWall},
        {"PublisherTracker", &HouseKeeper::InitPublisherTracker},
        {"ABTests", &HouseKeeper::InitABTests},
        {"FpsCounter", &HouseKeeper::AddFpsCounter},
        {"InRunLogging", &HouseKeeper::InitInRunLogging},
        {"NotificationPresses", &HouseKeeper::ListenToNotificationPresses},
        {"UnrewardedCoins", &HouseKeeper::RewardUnrewardedCoins},
        {"CharacterManager", &HouseKeeper::InitCharacters},
        {"MemoryWarnings", &HouseKeeper::StartMemoryWarningTracking},
        {"SessionCount", &HouseKeeper::CountSession},
    };
    return steps;
}

void HouseKeeper::Awake() {
    // What lower layers call up through must be in place before the first manager runs.
    RemoteConfigurationStartup::InstallHooks();
    // A second Awake replaces the earlier timings instead of adding to them.
    T().steps.clear();
    for (const NamedStep& step : CreationSteps()) {
        // What the step's hooks do is part of the step's cost.
        const double begin = g_stepClock();
        stepStarted.Invoke(step.name);
        (this->*step.run)();
        // With a clock that gives 2.0 before the step and 2.3 after it, the step is recorded with
        // 0.3 seconds.
        T().steps.push_back({step.name, g_stepClock() - begin});
    }
}

// Null brings back the real clock.
void HouseKeeper::SetStepClockForTests(StepClock clock) {
    g_stepClock = clock ? clock : RealSeconds;
}

void HouseKeeper::InitDeviceBridge() {
    DeviceUtility::Init();
}

void HouseKeeper::SetUpIOSScreenChrome() {
    IOSViewController::ShowStatusBar(false);
    IOSViewController::SetStatusBarStyle(IOSStatusBarStyle::White);
    IOSViewController::SetStatusBarAnimation(IOSStatusBarAnimation::None);
    IOSViewController::SetProtectedEdges(IOSUIRectEdge::None);
    IOSViewController::ShowHomeIndicator(true);
}

void HouseKeeper::SetFrameRate() {
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

// The later lifecycle calls, from LateUpdate to the quit, depend on this object outliving the
// scene it was made in.
void HouseKeeper::KeepAlive() {
    engine::DontDestroyOnLoad(gameObject());
}

void HouseKeeper::StartAnalyticsSession() {
    Flurry::StartSession(ConfiguredGlobals::AnalyticsApiKey());
}

void HouseKeeper::InitSaveManager() {
    // The progress-loss log must see the save's first reads.
    ProgressLossLog::Init();
    SaveManager::Init();
}

void HouseKeeper::BackUpAnalyticsUserId() {
    if (IHousekeepingAnalytics* analytics = HousekeepingAnalytics::instance()) analytics->HandleFlurryUserIDBackup();
}

void HouseKeeper::ListenToAppRefresh() {
    // The connection is kept in a member, and the lambda needs no `this` because the handler is
    // static.
    _appRefreshed = AppRefreshHandler::hasRefreshed.Subscribe([](RefreshType type) { OnAppHasRefreshed(type); });
}

// The strings get their locale data first, and only then is the best language worked out and set.
void HouseKeeper::InitLocale() {
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::DetermineBestLanguage());
}

void HouseKeeper::InitNotifications() {
    // Leaves an instance that something else made earlier as it is.
    if (!PluginNotifications::Notifications::instance()) PluginNotifications::Notifications::Init(false);
}

void HouseKeeper::InitOnlineServicesIfNeeded() {
    if (_onlineServicesInitialized) return;
    RemoteConfigurationStartup::InitOnlineServicesIfNeeded();
    // Set after the call, so an exception from it leaves the services open to another attempt.
    _onlineServicesInitialized = true;
}

void HouseKeeper::InitWelcomeBackRewards() {
    WelcomeBackRewardManager::Init();
}

// Turns the setting's text into a usable interval. A missing setting gives MIN_REFRESH_INTERVAL
// quietly; text that is no number, or a value below SMALLEST_ACCEPTED_REFRESH_INTERVAL, gives it
// with an error logged. A value equal to the smallest accepted one passes and is returned
// unchanged.
float HouseKeeper::ParseRefreshInterval(const std::optional<std::string>& setting) {
    if (!setting) return MIN_REFRESH_INTERVAL;
    std::optional<float> value = ParseFloat(*setting);
    if (!value) {
        SDebug::LogError("Failed to parse Onlinesettings refresh interval from: " + *setting);
        return MIN_REFRESH_INTERVAL;
    }
    if (*value < SMALLEST_ACCEPTED_REFRESH_INTERVAL) {
        SDebug::LogError("OnlineSettings refresh interval too small: " + NumberText(MIN_REFRESH_INTERVAL));
        return MIN_REFRESH_INTERVAL;
    }
    return *value;
}

// Limits how often the settings are fetched. The interval itself is an online setting, read anew
// on each call, so a changed value counts from the next call on.
void HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded() {
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    std::string text;
    std::optional<std::string> setting;
    if (settings.TryGetValue(REFRESH_INTERVAL_KEY, text)) setting = text;
    const float interval = ParseRefreshInterval(setting);
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    IHousekeepingStore* store = HousekeepingStore::instance();
    // The comparison is strict: with a last download at 100 and an interval of 600, a call at 700
    // does nothing yet and one at 701 downloads.
    if (now > _onlineSettingsLastDownloadTime + interval) {
        // Stamped when the download is asked for, not when it succeeds, so a failed one also waits
        // out the interval.
        _onlineSettingsLastDownloadTime = now;
        // Only the settings' own download is held back while one is running; the manager's
        // download and the product request go ahead regardless.
        if (!settings.isDownloading()) settings.DownloadNow();
        Info::OnlineSettingsManager::DownloadNow();
        if (store && store->isInitialized()) store->RequestIAPInfo();
    } else if (store && store->isInitialized() && !store->productRequestSucceeded()) {
        // Within the interval, the store's product request is still repeated on each call until
        // one has succeeded.
        store->RequestIAPInfo();
    }
}

void HouseKeeper::InitEventScheduler() {
    if (IHousekeepingLiveEvents* events = HousekeepingLiveEvents::instance()) events->InitializeEventScheduler();
}

void HouseKeeper::HookUpListenersToOnlineSettings() {
    // The age gate hooks the settings downloads on its first use; it must judge a
    // download before the ad system's start reads it.
    Info::AgeRestriction::countryCodeRestricted();
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    // Both connections are kept in members. The first handler needs `this` for the ad start; the
    // second only logs and captures nothing.
    _settingsFinished =
        settings.AddOnFinishedDownloadingOnlineSettingsHandler([this] { OnOnlineSettingsSetupFinished(); });
    _settingsResult = settings.onOnlineSettingsDownloadResult.Subscribe(
        [](bool success) { OnOnlineSettingsDownloadedWithResult(success); });
}

// Starts the ads at once when the age gate has nothing to wait for, and otherwise puts the start
// off until the restriction changes. The flag keeps a second finished download from subscribing
// again, which would start the ads twice on one change.
void HouseKeeper::OnOnlineSettingsSetupFinished() {
    if (!Info::AgeRestriction::waitForAgeRestriction()) {
        InitializeAdsSystem();
    } else if (!_hasAddedAgeRestrictionEventListener) {
        _ageRestrictionChanged =
            Info::AgeRestriction::restrictionChanged().Subscribe([this] { InitializeAdsSystem(); });
        _hasAddedAgeRestrictionEventListener = true;
    }
}

void HouseKeeper::InitializeAdsSystem() {
    if (Globals::DEBUG && DebugSave::disableAdSystem()) return;
    // The wait is over once the start goes ahead, so later restriction changes must not come back
    // here. Clearing the flag lets a later download subscribe anew if the gate has to wait again.
    if (_hasAddedAgeRestrictionEventListener) {
        _ageRestrictionChanged.Disconnect();
        _hasAddedAgeRestrictionEventListener = false;
    }
    if (IHousekeepingAds* ads = HousekeepingAds::instance()) ads->CreateAdSystemManager();
}

// Logs the online check at most once per UTC day, whether the download worked or not. The stamp is
// written after the event and makes the day's later results return early.
void HouseKeeper::OnOnlineSettingsDownloadedWithResult(bool success) {
    if (IsDateToday(UserSave::lastDailyOnlineLog())) return;
    Flurry::LogEventWithAParameter("Daily Check of Online Status", success ? "Online Country" : "Offline Country",
                                   Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale()));
    UserSave::SetLastDailyOnlineLog(CDateTime::UtcNow());
}

// Compares calendar days in UTC, not a span of 24 hours: a stamp of 23:50 is no longer today at
// 00:10, twenty minutes later. The date passed in must be in UTC too.
bool HouseKeeper::IsDateToday(DateTime date) {
    return date.Date() == CDateTime::UtcNow().Date();
}

void HouseKeeper::InitSocial() {
    IHousekeepingSocial* social = HousekeepingSocial::instance();
    if (!social) return;
    social->Init();
    // Subscribed before the completed check below, which covers friends consolidated before anyone
    // listened. The handler ignores its argument, so the `false` passed there carries no meaning.
    _friendsConsolidated =
        social->friendsConsolidated().Subscribe([this](bool success) { OnFriendsConsolidated(success); });
    if (social->consolidatedFriendsCompleted()) OnFriendsConsolidated(false);
}

// Brings payout, save, announcement and tournament up to date after the friends have been merged,
// whether or not that succeeded.
void HouseKeeper::OnFriendsConsolidated(bool) {
    const bool loggedIn = SocialNetwork::facebookIsLoggedIn();
    // Decided before the payout action runs, so a reward that the action marks as paid does not
    // suppress the announcement.
    const bool announce = loggedIn && !UserSave::hasPaidOutFacebookReward();
    TriggerActionForFacebookPayout(loggedIn);
    // Saved after the action, so that what it changed is in the save before friends are told.
    SaveManager::Save();
    if (announce) {
        if (IHousekeepingSocial* social = HousekeepingSocial::instance())
            social->AnnounceToFriends(IHousekeepingSocial::RELATION_FACEBOOK_MASK);
    }
    RefreshZurEra();
}

// Unlike the other hooks, a tournament without a manager is reported as an error here, and nothing
// is refreshed.
void HouseKeeper::RefreshZurEra() {
    IHousekeepingTournament* tournament = HousekeepingTournament::instance();
    if (!tournament || !tournament->hasManager()) {
        SDebug::LogError("ZurEra Manager instance is null!");
        return;
    }
    tournament->RefreshTournament();
}

void HouseKeeper::InitTournamentWarnings() {
    if (IHousekeepingTournament* tournament = HousekeepingTournament::instance())
        tournament->InitNotificationSlideIns();
}

void HouseKeeper::InitInApps() {
    if (IHousekeepingStore* store = HousekeepingStore::instance()) store->InitInApps();
}

void HouseKeeper::InitLayers() {
    Layers::Init();
}

void HouseKeeper::StartFirstPurchaseBonusCheck() {
    if (IHousekeepingStore* store = HousekeepingStore::instance()) store->StartFirstPurchaseBonusCheck();
}

// Removes what LocalNotificationSchedule set up on pause or quit. It is called on a resume and
// after each refresh of the data, and does nothing on a Kindle or before the notification bridge
// exists.
void HouseKeeper::CancellAllLocalNotifications() {
    if (DeviceUtility::isKindleDevice()) return;
    if (PluginNotifications::INotifications* bridge = PluginNotifications::Notifications::instance())
        bridge->ClearAllLocalNotifications();
}

// Writes the install facts once. The flag read on the first line is set right after it, so the
// install date and the first version keep their values on later launches.
void HouseKeeper::RecordFirstRun() {
    if (UserSave::hasUserRunAppBefore()) return;
    UserSave::SetHasUserRunAppBefore(true);
    OnboardingSave::SetShouldShowCollectPopup(false);
    UserSave::SetLastTimeAppWasUpdatedOrInstalled(CDateTime::UtcNow());
    UserSave::SetFirstInstallDate(CDateTime::UtcNow());
    UserSave::SetFirstInstalledVersion(DeviceUtility::GetBundleVersion());
}

void HouseKeeper::InitAwards() {
    AwardsManager::instance().InitAwards();
}

void HouseKeeper::DownloadDailyWord() {
    if (IHousekeepingLiveEvents* events = HousekeepingLiveEvents::instance()) events->DownloadDailyWord();
}

void HouseKeeper::InitOfferWall() {
    if (IHousekeepingOfferWall* wall = HousekeepingOfferWall::instance()) wall->InitializeOfferWall();
}

void HouseKeeper::InitPublisherTracker() {
    // One lookup serves both trackers, so either both are started or neither is.
    if (IHousekeepingAnalytics* analytics = HousekeepingAnalytics::instance()) {
        analytics->InitializePublisherTracker(false);
        analytics->InitializeRunTracker();
    }
}

void HouseKeeper::InitABTests() {
    ABTest::ABTestManager::Initialize();
}

// What the step makes is the RunLengthTracker.
void HouseKeeper::AddFpsCounter() {
    RunLengthTracker::Create();
}

void HouseKeeper::InitInRunLogging() {
    if (IHousekeepingAnalytics* analytics = HousekeepingAnalytics::instance()) analytics->InitInRunLogging();
}

void HouseKeeper::ListenToNotificationPresses() {
    // Kept in a member like the other subscriptions; the handler is static, so the lambda captures
    // nothing.
    _notificationPressed = NotificationsObserver::instance().onNotificationPressed.Subscribe(
        [](const Notification& notification) { OnOpenedThroughNotification(notification); });
}

void HouseKeeper::RewardUnrewardedCoins() {
    InventorySave::RewardUnrewardedCoins();
}

void HouseKeeper::InitCharacters() {
    CharacterManager::Init();
}

void HouseKeeper::StartMemoryWarningTracking() {
    MemoryWarningHandler::StartTracking();
}

// Adds one per Awake, so a return from the background does not count as a session. The saturating
// add keeps the count from overflowing at the type's limit.
void HouseKeeper::CountSession() {
    OnboardingSave::SetCurrentSessionCount(SaturatingAdd(OnboardingSave::currentSessionCount(), 1));
}

void HouseKeeper::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine HouseKeeper::StartRoutine() {
    // Started without waiting for it, so a slow cloud start-up below cannot delay the second-frame
    // signal.
    StartCoroutine(SecondFrameRoutine());
    if (IHousekeepingCloudSave* cloud = HousekeepingCloudSave::instance())
        co_yield StartCoroutine(cloud->StartUpRoutine());
}

// Raises secondFrameEnded at the end of frame 2. If the process is already past that frame, the
// loop is skipped and the event comes at the end of the current one.
engine::Routine HouseKeeper::SecondFrameRoutine() {
    // The process's frames: the housekeeping is there from the first one.
    while (engine::Time::frameCount() < 2)
        co_yield engine::NextFrame{};
    co_yield engine::WaitForEndOfFrame{};
    secondFrameEnded.Invoke();
}

void HouseKeeper::LateUpdate() {
    // Raised before the spike below, so the listeners are not held up by it in the same frame.
    onLateUpdate.Invoke();
    // The testers' frame-rate spike: half a second of real time every fifth second.
    if (Globals::DEBUG_TEST_FPS_SPIKES && static_cast<int64_t>(engine::Time::realtimeSinceStartup()) % 5 == 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
}

// A refresh of the interface alone stops at the first line. Once the data has been replaced, the
// analytics id is backed up or restored first and set afterwards, and pending local notifications
// are dropped.
void HouseKeeper::OnAppHasRefreshed(RefreshType refreshType) {
    if (!AppRefreshHandler::HasFlag(refreshType, RefreshType::Data)) return;
    if (IHousekeepingAnalytics* analytics = HousekeepingAnalytics::instance()) {
        analytics->HandleFlurryUserIDBackup();
        analytics->SetUserId();
    }
    CancellAllLocalNotifications();
}

void HouseKeeper::OnApplicationPause(bool paused) {
    if (paused) {
        _paused = true;
        OnApplicationLostFocus();
    } else if (_paused) {
        // Only a return from the background is a resume; the engine's first
        // unpaused report at launch is not.
        _paused = false;
        OnApplicationResume();
    }
}

// Order matters: the save comes after the steps that may still change it, and the cloud commit
// comes last so that it follows a finished local save.
void HouseKeeper::OnApplicationLostFocus() {
    Flurry::EndSession();
    PostFlurryEventsOnceADay();
    LocalNotificationSchedule::ScheduleLocalNotificationsIfNecessary();
    RegisterAllBundlesDownloaded();
    SaveManager::Save();
    if (IHousekeepingCloudSave* cloud = HousekeepingCloudSave::instance()) cloud->Commit();
}

// Undoes the pause: a new analytics session follows the one that was ended, and the notifications
// scheduled on leaving are cancelled. The settings refresh checks its own interval, so quick
// switches between apps do not download each time.
void HouseKeeper::OnApplicationResume() {
    Flurry::StartSession(ConfiguredGlobals::AnalyticsApiKey());
    CancellAllLocalNotifications();
    if (IHousekeepingLiveEvents* events = HousekeepingLiveEvents::instance()) events->DownloadDailyWord();
    RefreshOnlineSettingsAndInappsIfNeeded();
    if (IHousekeepingCloudSave* cloud = HousekeepingCloudSave::instance()) cloud->StartAppResume();
}

// Repeats the pause's scheduling, saving and commit, in the same order, for a quit that no pause
// came before. The onboarding report goes out before the save.
void HouseKeeper::OnApplicationQuit() {
    LocalNotificationSchedule::ScheduleLocalNotificationsIfNecessary();
    RegisterAllBundlesDownloaded();
    if (IHousekeepingAnalytics* analytics = HousekeepingAnalytics::instance()) analytics->ReportOnboardingQuit();
    SaveManager::Save();
    if (IHousekeepingCloudSave* cloud = HousekeepingCloudSave::instance()) cloud->Commit();
}

void HouseKeeper::OnOpenedThroughNotification(const Notification& notification) {
    // A missing key and a value that is not a string both give empty text, so a payload of
    // unexpected shape is still logged.
    auto text = [&](std::string_view key) {
        const engine::JsonValue* value = notification.userInfo.Find(key);
        const std::string* s = value ? value->GetString() : nullptr;
        return s ? *s : std::string();
    };
    const std::string type = text("type");
    // Looked up for the type "job" alone: type "job" with jobid "7" logs "7", while with another
    // type a jobid in the payload is ignored.
    const std::string jobID = type == "job" ? text("jobid") : std::string();
    LogApplicationWasLaunchedFromNotification(notification.message, type, jobID);
}

// Keeps printable ASCII except the semicolon and adds the marker once, however many characters
// were dropped: "Hi;" becomes "Hi [IllegalChars]". The test works on bytes, so a UTF-8 letter
// outside ASCII loses all of its bytes, whether char is signed or not.
std::string HouseKeeper::SanitizeNotificationMessage(std::string_view message) {
    std::string clean;
    bool dropped = false;
    for (char c : message) {
        if (c >= ' ' && c <= '~' && c != ';')
            clean += c;
        else
            dropped = true;
    }
    if (dropped) clean += " [IllegalChars]";
    return clean;
}

// All three parameters are sent each time, with empty text where the notification gave none.
void HouseKeeper::LogApplicationWasLaunchedFromNotification(std::string_view message, std::string_view type,
                                                            std::string_view jobID) {
    OrderedMap<std::string, std::string> parameters;
    parameters["Message"] = SanitizeNotificationMessage(message);
    parameters["Type"] = std::string(type);
    parameters["JobID"] = std::string(jobID);
    Flurry::LogEventWithSeveralParameters("PushNotificationOpen", parameters);
}

// Replaces the default popup action for the whole process until SetFacebookPayoutActionToDefault
// is called. An empty function turns the action off.
void HouseKeeper::SetFacebookPayoutAction(FacebookPayoutAction action) {
    PayoutAction() = std::move(action);
}

void HouseKeeper::SetFacebookPayoutActionToDefault() {
    PayoutAction() = &HouseKeeper::QueueFacebookPayoutPopupIfNeeded;
}

void HouseKeeper::TriggerActionForFacebookPayout(bool isLoggedInToFacebook) {
    if (PayoutAction()) PayoutAction()(isLoggedInToFacebook);
}

void HouseKeeper::QueueFacebookPayoutPopupIfNeeded(bool isLoggedInToFacebook) {
    using VARNOK::Orvane::Game;
    // IsInstantiated must be tested first, because Instance() is dereferenced right after it. The
    // popup is not queued during a run, and nothing here remembers it for later; the next trigger
    // decides afresh.
    if (!Game::IsInstantiated() || Game::Instance()->IsInGame.Value()) return;
    // Only queues the popup; the reward is not marked as paid here, so each trigger may queue it
    // again until something else does so.
    if (!isLoggedInToFacebook || UserSave::hasPaidOutFacebookReward()) return;
    if (IHousekeepingScreens* screens = HousekeepingScreens::instance()) screens->QueueFacebookPayoutPopup();
}

// Stored in PlayerPrefs as 1 or 0, apart from the save. The presence of a key is what later tells
// the restore that there is something to bring back.
void HouseKeeper::SaveAudioOptionsBeforeVideoAds(bool sfxEnabled, bool musicEnabled) {
    engine::PlayerPrefs::SetInt(SFX_BEFORE_APPLICATION_LOSTFOCUS, sfxEnabled ? 1 : 0);
    engine::PlayerPrefs::SetInt(MUSIC_BEFORE_APPLICATION_LOSTFOCUS, musicEnabled ? 1 : 0);
}

// Each option is restored on its own, and one without a stored key keeps its current setting. The
// default of 1 does not come into play, as the key was checked just before.
void HouseKeeper::TryRestoreSoundOptionAfterLostFocusIfNeeded() {
    if (engine::PlayerPrefs::HasKey(SFX_BEFORE_APPLICATION_LOSTFOCUS))
        Settings::SetOptionSfx(engine::PlayerPrefs::GetInt(SFX_BEFORE_APPLICATION_LOSTFOCUS, 1) != 0);
    if (engine::PlayerPrefs::HasKey(MUSIC_BEFORE_APPLICATION_LOSTFOCUS))
        Settings::SetOptionMusic(engine::PlayerPrefs::GetInt(MUSIC_BEFORE_APPLICATION_LOSTFOCUS, 1) != 0);
    // The stored values are used once; left in place, they would overwrite choices the player
    // makes later.
    DeleteSoundOptionBeforeVideoAds();
}

void HouseKeeper::DeleteSoundOptionBeforeVideoAds() {
    engine::PlayerPrefs::DeleteKey(SFX_BEFORE_APPLICATION_LOSTFOCUS);
    engine::PlayerPrefs::DeleteKey(MUSIC_BEFORE_APPLICATION_LOSTFOCUS);
}

void HouseKeeper::ResetForTests() {
    _onlineServicesInitialized = false;
    // Minus infinity plus any finite interval is still below the current time, so the next refresh
    // downloads without waiting.
    _onlineSettingsLastDownloadTime = -std::numeric_limits<double>::infinity();
    SetFacebookPayoutActionToDefault();
    T().steps.clear();
}
