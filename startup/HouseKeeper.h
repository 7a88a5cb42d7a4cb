#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/save/AppRefresh.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Notification;

// The persistent component that brings the application up. When it is created it
// initialises every manager in one fixed order (each step timed, for the start-up
// report); when it starts it runs the cloud save's start-up routine, which the
// loading scene waits for, and signals the end of the second rendered frame. It
// keeps the two online-settings sets and the store's product information fresh,
// starts the ad system once the settings are set up and the age gate allows it,
// and on pause, resume and quit reports, schedules or clears the local
// notifications, saves and commits. Managers above start-up are reached through
// startup/hooks; one not installed is skipped in its slot. Main thread only.
class HouseKeeper : public engine::Behaviour {
public:
    static constexpr const char* SFX_BEFORE_APPLICATION_LOSTFOCUS = "sfxBeforeLostFocus";
    static constexpr const char* MUSIC_BEFORE_APPLICATION_LOSTFOCUS = "musicBeforeLostFocus";
    static constexpr float MIN_REFRESH_INTERVAL = 3600.0f;
    static constexpr float SMALLEST_ACCEPTED_REFRESH_INTERVAL = 10.0f;
    static constexpr const char* REFRESH_INTERVAL_KEY = "refreshinterval";
    static constexpr int32_t TARGET_FRAME_RATE = 60;
    static constexpr const char* NOTIFICATION_SOUND = "cpush.wav";
    static constexpr const char* NOTIFICATION_TITLE_KEY = "LOCAL_NOTIFICATION_TITLE";

    static constexpr std::array<int32_t, 15> CONSUMABLE_BRACKETS = {100, 120, 140, 160, 180,  200,  220, 240,
                                                                    260, 280, 300, 400, 1000, 1500, 2000};
    static constexpr std::array<int32_t, 8> HIGHSCORE_BRACKETS = {50000,   100000,  200000,   400000,
                                                                  1000000, 5000000, 10000000, 50000000};

    static inline engine::Event<> onLateUpdate;
    static inline engine::Event<> secondFrameEnded;

    // One start-up step as it ran: its name and its real time.
    struct StepTiming {
        std::string name;
        double seconds = 0;
    };
    // Raised as each creation step begins, with its name.
    static inline engine::Event<std::string_view> stepStarted;
    // The step that builds the awards: the first to read the player's progress
    // through the missions, so what the missions need is installed before it.
    static constexpr std::string_view AwardsStep = "Awards";
    // Each step's time includes its stepStarted handlers.
    static const std::vector<StepTiming>& startupTimings();
    static double startupSeconds();
    // The seconds the step times are read from: real time unless a test gives another.
    using StepClock = double (*)();
    static void SetStepClockForTests(StepClock clock);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void InitLocale();
    // Once per process: also called by the front screen when it is built.
    static void InitOnlineServicesIfNeeded();
    // Also called on resume and when the screen changes to the front or game-over screen.
    static void RefreshOnlineSettingsAndInappsIfNeeded();
    // The "refreshinterval" setting's value (none when missing) as the interval in force.
    static float ParseRefreshInterval(const std::optional<std::string>& setting);
    static bool IsDateToday(DateTime date);
    static void CancellAllLocalNotifications();

    // The social-login payout hook: the default queues the payout popup when it may show.
    using FacebookPayoutAction = std::function<void(bool isLoggedInToFacebook)>;
    static void SetFacebookPayoutAction(FacebookPayoutAction action);
    static void SetFacebookPayoutActionToDefault();
    static void TriggerActionForFacebookPayout(bool isLoggedInToFacebook);
    static void QueueFacebookPayoutPopupIfNeeded(bool isLoggedInToFacebook);

    // The sound options kept across a video ad.
    static void SaveAudioOptionsBeforeVideoAds(bool sfxEnabled, bool musicEnabled);
    static void TryRestoreSoundOptionAfterLostFocusIfNeeded();
    static void DeleteSoundOptionBeforeVideoAds();

    // The daily analytics reports (HouseKeeperDailyReport.cpp).
    static void PostFlurryEventsOnceADay();
    static void RegisterAllBundlesDownloaded();
    static int32_t GetNumberOfDaysSinceLastPlay();
    static std::string RoundUpToTargetValue(int32_t total, int32_t factor);
    static std::string CoinBracket(int32_t coins);

    // The analytics record of a notification that opened the application: the
    // message keeps only printable ASCII other than ';', marked when anything was dropped.
    static std::string SanitizeNotificationMessage(std::string_view message);
    static void OnOpenedThroughNotification(const Notification& notification);
    static void LogApplicationWasLaunchedFromNotification(std::string_view message, std::string_view type,
                                                          std::string_view jobID);

    // Forgets the process-wide state, as at load (tests).
    static void ResetForTests();

private:
    using Step = void (HouseKeeper::*)();
    struct NamedStep {
        const char* name;
        Step run;
    };
    static const std::vector<NamedStep>& CreationSteps();

    void InitDeviceBridge();
    // The iOS status bar hidden (white, no animation), no protected edges, the home indicator shown.
    void SetUpIOSScreenChrome();
    void SetFrameRate();
    void KeepAlive();
    void StartAnalyticsSession();
    void InitSaveManager();
    void BackUpAnalyticsUserId();
    void ListenToAppRefresh();
    void InitLocaleStep() { InitLocale(); }
    void InitNotifications();
    void InitOnlineServicesStep() { InitOnlineServicesIfNeeded(); }
    void InitWelcomeBackRewards();
    void RefreshOnlineSettingsStep() { RefreshOnlineSettingsAndInappsIfNeeded(); }
    void InitEventScheduler();
    void HookUpListenersToOnlineSettings();
    void RestoreSoundOptions() { TryRestoreSoundOptionAfterLostFocusIfNeeded(); }
    void InitSocial();
    void InitTournamentWarnings();
    void InitInApps();
    void InitLayers();
    void StartFirstPurchaseBonusCheck();
    void CancelLocalNotificationsStep() { CancellAllLocalNotifications(); }
    void RecordFirstRun();
    void PostDailyReport() { PostFlurryEventsOnceADay(); }
    void InitAwards();
    void DownloadDailyWord();
    void InitOfferWall();
    void InitPublisherTracker();
    void InitABTests();
    void AddFpsCounter();
    void InitInRunLogging();
    void ListenToNotificationPresses();
    void RewardUnrewardedCoins();
    void InitCharacters();
    void StartMemoryWarningTracking();
    void CountSession();

    engine::Routine StartRoutine();
    engine::Routine SecondFrameRoutine();

    void OnOnlineSettingsSetupFinished();
    void InitializeAdsSystem();
    static void OnOnlineSettingsDownloadedWithResult(bool success);
    void OnFriendsConsolidated(bool success);
    static void RefreshZurEra();
    static void OnAppHasRefreshed(RefreshType refreshType);
    void OnApplicationResume();
    void OnApplicationLostFocus();

    bool _hasAddedAgeRestrictionEventListener = false;
    engine::Connection _ageRestrictionChanged;
    engine::Connection _appRefreshed;
    engine::Connection _settingsFinished;
    engine::Connection _settingsResult;
    engine::Connection _friendsConsolidated;
    engine::Connection _notificationPressed;
    bool _paused = false;

    static inline bool _onlineServicesInitialized = false;
    static inline double _onlineSettingsLastDownloadTime = -std::numeric_limits<double>::infinity();
};
