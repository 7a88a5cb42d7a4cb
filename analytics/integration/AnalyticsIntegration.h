#pragma once
#include "analytics/integration/AnalyticsEconomyEvents.h"
#include "analytics/integration/AnalyticsEventGate.h"
#include "analytics/integration/AnalyticsRunEvents.h"
#include "analytics/integration/AnalyticsSessionEvents.h"
#include "analytics/integration/AnalyticsSettings.h"
#include "analytics/integration/MenuScreenHistory.h"
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"
#include "analytics/pipeline/integration/OrvaneEvents.h"
#include "analytics/records/SampleState.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The game's side of the maker's analytics pipeline: it decides whether this player
// is in the sample (a sampling key at most the online threshold, capped at a tenth,
// or a real-money purchase; nobody ever leaves it), owns the manager with its event
// log and upload, numbers sessions and their events, reports leaving and returning
// to the app (a leave is posted late, backdated to when focus went), posts the start
// events of a new or updated client, and is the one gate every game event passes.
// Players outside the sample still get a manager and a user id; their events stay in
// the log, which is uploaded only once they are sampled in. Nothing in the game
// waits for it. Main thread only.
//
// Its parts: AnalyticsEventGate posts and flushes, AnalyticsSessionEvents numbers
// sessions and reports leaving and returning, AnalyticsRunEvents the runs and
// missions, AnalyticsEconomyEvents the purchases and rewards, and MenuScreenHistory
// keeps the screens before a purchase.
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsIntegration : public Utilities::SingletonBehaviour<AnalyticsIntegration> {
public:
    static constexpr const char* PlatformConfig = "android";
    static constexpr int64_t ForegroundChangeThresholdMsTicks =
        AnalyticsSessionEvents::ForegroundChangeThresholdMsTicks;
    static constexpr int32_t NoAbTestSegmentDefault = -1;
    static constexpr size_t MenuScreenHistoryCountTracked = MenuScreenHistory::CountTracked;
    static constexpr size_t MenuScreenHistoryCountReported = MenuScreenHistory::CountReported;
    static constexpr float MaxFrameTimeSampleRangeMs = 2000;

    // Every event the gate hands to the manager.
    static inline Event<const IOrvaneBaseEvent&> OnEventPosted;

    bool IsActive() const { return _settings.Enabled && IsPartOfSample(); }
    bool IsPartOfSample() const {
        return _sampleState == SampleState::SampleKeyIncluded || _sampleState == SampleState::ExplicitIncluded;
    }
    bool OnlyValidatedPurchases() const { return _settings.OnlyValidatedPurchases; }
    int32_t GameCountInSession() const { return _runEvents.GameIdInSession() + 1; }
    SampleState GetSampleState() const { return _sampleState; }
    const AnalyticsSettings& Settings() const { return _settings; }
    AnalyticsManager* Manager() const { return _manager.get(); }
    bool IsReadyToPostGameEvents() const { return _isReadyToPostGameEvents; }
    // The game's number in its session, from 0.
    int32_t GameIdInSession() const { return _runEvents.GameIdInSession(); }
    bool IsRunInProgress() const { return _runEvents.RunInProgress(); }
    // The last up to three screens before a purchase, oldest first, joined with ",";
    // the purchase's own popup is left out when it came from the not-enough-currency
    // popup or is the celebration.
    std::string GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const {
        return _menuHistory.GetMenusBeforeString(excludeLastMenuIfNotPurchaseOrigin);
    }

    // The one way out for an event: dropped without a manager and user id, and
    // outside the sample unless `ignoreSampleCheck`. An event that cannot be written
    // (a field over its hard limit) is logged and dropped.
    template <class T>
    requires std::is_base_of_v<IOrvaneBaseEvent, T>
    void PostEvent(const T& event, bool ignoreSampleCheck = false) { _gate.PostEvent(event, ignoreSampleCheck); }

    void Flush() { _gate.Flush(); }
    // At the end of a game: after the session's first N games, or after too many unflushed games.
    void FlushIfNeeded() { _gate.FlushIfNeeded(GameCountInSession()); }
    // The store of the platform: "google", "apple", ...; none, with an error, elsewhere.
    static std::optional<std::string> GetPlatformVendor() { return AnalyticsEconomyEvents::GetPlatformVendor(); }
    // The joined-sample event with the summary kept outside the sample, then the saved A/B segments.
    void AddUserToSample(JoinedSampleSource source, int64_t sourceId);
    // As a successful online-settings download.
    void SimulateOnlineSettingsDownload() { OnOnlineSettingsDownloaded(true); }
    // `count` session starts carrying the high score and balances as they are now.
    void GenerateFakeSessionEvents(int32_t count);

    // The event model's session providers.
    int32_t GetIncrementedSessionID();
    int32_t GetSessionID() const;
    int32_t GetSessionDelta() const;
    int32_t GetIncrementedSessionEventNumber();
    static std::string GetOperatingSystem();
    // The hash of the platform's own device identifier; none when it gives none.
    static std::optional<std::string> GetDeviceID();
    static std::string GetNewUserId();

    void SubclassInitialize() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    class RoutineHost final : public ICoroutineHandler {
    public:
        explicit RoutineHost(AnalyticsIntegration& owner) : _owner(owner) {}
        void StartCoroutine(engine::Routine routine) override;

    private:
        AnalyticsIntegration& _owner;
    };

    class EconomyHost final : public IEconomyEventsHost {
    public:
        explicit EconomyHost(AnalyticsIntegration& owner) : _owner(owner) {}
        bool IsPartOfSample() const override { return _owner.IsPartOfSample(); }
        bool OnlyValidatedPurchases() const override { return _owner.OnlyValidatedPurchases(); }
        void JoinSampleWithPurchase(int64_t purchaseId) override { _owner.JoinSampleWithPurchase(purchaseId); }
        std::optional<int32_t> GameNumberOrNull() const override { return _owner.GameNumberOrNull(); }
        std::string GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const override {
            return _owner.GetMenusBeforeString(excludeLastMenuIfNotPurchaseOrigin);
        }
        void OnMissionSkipPurchased(int64_t instanceId) override {
            _owner._runEvents.SetMissionSkipPurchaseId(instanceId);
        }

    private:
        AnalyticsIntegration& _owner;
    };

    void InitializeFromSettings();
    void InitializeSettings();
    void InitializeSampleState();
    void Initialize();
    bool InitializeManager();
    std::unique_ptr<IPostAnalytics> MakeEndpoint() const;
    void PostDeviceInfoIfDataChanged();
    void PostJoinedSampleEvent(JoinedSampleSource source, int64_t sourceId);
    void HandleNewAbTestTags();
    void OnAbTestTagAdded(const std::string& testTag, int32_t segmentIndex);
    void OnOnlineSettingsDownloaded(bool success);
    void OnMenuScreenShown();
    void SubscribeEventPostingHandlers(bool subscribe);
    void SubscribeToMenuShown();
    void OnChangedScreen(const std::string& screenName);
    void JoinSampleWithPurchase(int64_t purchaseId);
    std::optional<int32_t> GameNumberOrNull() const;
    static bool IsGameInRun();
    static void LogError(std::string_view format, std::string_view value = {});

    // The event classes' JSON descriptions are built once per process, on the main thread.
    static inline bool _eventJsonTypesPrepared = false;
    AnalyticsSettings _settings;
    float _samplingKey = 0;
    SampleState _sampleState = SampleState::Unsampled;
    RoutineHost _routineHost{*this};
    std::unique_ptr<IPostAnalytics> _endpoint;
    std::unique_ptr<PersistentAnalyticsEventLog> _eventLog;
    std::unique_ptr<AnalyticsManager> _manager;
    AnalyticsEventGate _gate{_settings, _sampleState, _manager, OnEventPosted};
    AnalyticsSessionEvents _session{_gate};
    bool _isReadyToPostGameEvents = false;
    bool _waitingToInitialize = false;
    bool _subscribedEventPostingHandlers = false;
    MenuScreenHistory _menuHistory;
    AnalyticsRunEvents _runEvents{_gate, _isReadyToPostGameEvents};
    EconomyHost _economyHost{*this};
    AnalyticsEconomyEvents _economyEvents{_economyHost, _gate};
    std::vector<Connection> _eventPostingHandlers;
    Connection _screenChanged;
    Connection _settingsDownloaded;
    Connection _menuShown;
    Connection _abTestTagAdded;
};

} // namespace VARNOK::Components::Analytics::Integration
