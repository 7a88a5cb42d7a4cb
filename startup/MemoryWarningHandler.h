#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "storage/save/AppRefresh.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

// Reacts to the operating system's low-memory warnings: reports the first warning
// of each session with its circumstances in buckets and, when the online settings
// allow it, the cool-down has passed and the player is idle in the menu, runs a
// memory clean-up as an app refresh of type MemoryWarning. On that refresh's end it
// drops the cached assets that nothing holds any more; what a shown screen or a
// running routine still holds stays. At each pause it reports whether a warning
// came in the session. One per process, on its own persistent object. Main thread.
class MemoryWarningHandler : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "MemoryWarningHandler";
    static constexpr std::array<int32_t, 10> BUCKETS_TIME_SINCE_STARTUP = {1, 2, 4, 7, 10, 15, 20, 30, 60, 100};
    static constexpr std::array<int32_t, 9> BUCKETS_UI_AMOUNT = {3, 6, 9, 12, 15, 18, 24, 30, 50};
    static constexpr std::array<int32_t, 10> BUCKETS_RUNS = {1, 2, 4, 7, 10, 15, 20, 30, 60, 100};
    static constexpr const char* MEMORY_CLEANUP_ENABLED_KEY = "memory_cleanup_enabled";
    static constexpr bool MEMORY_CLEANUP_ENABLED_DEFAULT_VALUE = true;
    static constexpr const char* MEMORY_CLEANUP_COOLDOWN_KEY = "memory_cleanup_cooldown";
    static constexpr int32_t MEMORY_CLEANUP_COOLDOWN_DEFAULT_VALUE = 10;
    static constexpr const char* FRONT_SCREEN = "FrontScreen";
    static constexpr const char* GAME_OVER_SCREEN = "GameOverScreen";

    // Once at start-up: makes the handler on its persistent object unless there is one.
    static void StartTracking();
    static MemoryWarningHandler* instance() { return _instance; }

    // The label of a value among ascending limits: "<first", "a-b", "last>".
    static std::string BucketThis(float value, std::span<const int32_t> limits);

    // What the clean-up waits for: the player idle in the menu, settings and start-up done.
    struct CleanupConditions {
        bool enabled = false;
        bool frontScreenShownOnce = false;
        bool startupFinished = false;
        bool gameExists = false;
        bool inRun = false;
        bool screensExist = false;
        std::string topScreen;
        bool waitingForAgeGate = false;
        bool automationRunning = false;
    };
    static bool CleanupAllowed(const CleanupConditions& conditions);
    static bool CooldownExpired(DateTime now, DateTime lastCleanUp, TimeSpan cooldown) {
        return now > lastCleanUp + cooldown;
    }

    const std::string& activeScreenDuringCleanup() const { return _activeScreenDuringCleanup; }
    bool HasMemoryCleanupCooldownExpired() const;
    bool IsMemoryCleanupCurrentlyAllowed() const;
    // Cached assets dropped by the last clean-up.
    size_t lastUnloadedAssets() const { return _lastUnloadedAssets; }

    void OnLowMemoryWarningReceived();
    void UpdateOnlineSettingsValues();
    void LogEndOfSessionMemoryWarningStatus();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void IncrementRuns() { ++_numberOfRunsSinceStartup; }
    void OnAppRefresh(RefreshType refreshType);
    void OnChangedScreen(const std::string& screenName);

    bool _warningOccuredInSession = false;
    bool _hasLoggedOneMemoryWarningInSession = false;
    int32_t _numberOfRunsSinceStartup = 0;
    bool _memoryCleanUpEnabled = false;
    DateTime _lastMemoryCleanUpTime = DateTime::MinValue();
    TimeSpan _memoryCleanUpCooldown = TimeSpan::FromSeconds(MEMORY_CLEANUP_COOLDOWN_DEFAULT_VALUE);
    bool _frontScreenHasShownOnce = false;
    std::string _activeScreenDuringCleanup;
    size_t _lastUnloadedAssets = 0;

    engine::Connection _lowMemory;
    engine::Connection _gameStarted;
    engine::Connection _refreshed;
    engine::Connection _screenChanged;
    engine::Connection _settingsDownloaded;

    static inline MemoryWarningHandler* _instance = nullptr;
};
