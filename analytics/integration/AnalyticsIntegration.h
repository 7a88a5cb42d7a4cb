#pragma once
#include "analytics/integration/AnalyticsSettings.h"
#include "analytics/integration/PerformanceTracker.h"
#include "analytics/integration/SessionTracker.h"
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"
#include "analytics/pipeline/integration/OrvaneEvents.h"
#include "analytics/records/SampleState.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "foundation/utilities/records/PromoCodeEventArgs.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "store/PurchaseHandler.h"

#include <cstdint>
#include <deque>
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
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsIntegration : public Utilities::SingletonBehaviour<AnalyticsIntegration> {
public:
    static constexpr const char* PlatformConfig = "android";
    static constexpr int64_t ForegroundChangeThresholdMsTicks = 2000;
    static constexpr int32_t NoAbTestSegmentDefault = -1;
    static constexpr size_t MenuScreenHistoryCountTracked = 4;
    static constexpr size_t MenuScreenHistoryCountReported = 3;
    static constexpr float MaxFrameTimeSampleRangeMs = 2000;

    // Every event the gate hands to the manager.
    static inline Event<const IOrvaneBaseEvent&> OnEventPosted;

    bool IsActive() const { return _settings.Enabled && IsPartOfSample(); }
    bool IsPartOfSample() const {
        return _sampleState == SampleState::SampleKeyIncluded || _sampleState == SampleState::ExplicitIncluded;
    }
    bool OnlyValidatedPurchases() const { return _settings.OnlyValidatedPurchases; }
    int32_t GameCountInSession() const { return _lastGameIdInSession + 1; }
    SampleState GetSampleState() const { return _sampleState; }
    const AnalyticsSettings& Settings() const { return _settings; }
    AnalyticsManager* Manager() const { return _manager.get(); }
    bool IsReadyToPostGameEvents() const { return _isReadyToPostGameEvents; }
    // The game's number in its session, from 0.
    int32_t GameIdInSession() const { return _lastGameIdInSession; }
    bool IsRunInProgress() const { return _isRunInProgress; }
    // The last up to three screens before a purchase, oldest first, joined with ",";
    // the purchase's own popup is left out when it came from the not-enough-currency
    // popup or is the celebration.
    std::string GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const;

    // The one way out for an event: dropped without a manager and user id, and
    // outside the sample unless `ignoreSampleCheck`. An event that cannot be written
    // (a field over its hard limit) is logged and dropped.
    template <class T>
    requires std::is_base_of_v<IOrvaneBaseEvent, T>
    void PostEvent(const T& event, bool ignoreSampleCheck = false);

    void Flush();
    // At the end of a game: after the session's first N games, or after too many unflushed games.
    void FlushIfNeeded();
    // The store of the platform: "google", "apple", ...; none, with an error, elsewhere.
    static std::optional<std::string> GetPlatformVendor();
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

    void InitializeFromSettings();
    void InitializeSettings();
    void InitializeSampleState();
    void Initialize();
    bool InitializeManager();
    std::unique_ptr<IPostAnalytics> MakeEndpoint() const;
    void PostSessionAndForegroundEvents();
    void PostLeavesForegroundEvent(bool skipTimeThresholdCheck);
    void PostSessionStartedEvent(bool ignoreSampleCheck);
    void PostDeviceInfoIfDataChanged();
    void PostJoinedSampleEvent(JoinedSampleSource source, int64_t sourceId);
    void HandleNewAbTestTags();
    void OnAbTestTagAdded(const std::string& testTag, int32_t segmentIndex);
    void OnOnlineSettingsDownloaded(bool success);
    void OnMenuScreenShown();
    void SubscribeEventPostingHandlers(bool subscribe);
    void SubscribeToMenuShown();
    void OnGameStarted();
    void OnRunStarted(bool wasPlayerRevived, bool revivedWithAds, bool adsWasAvailable, bool adsFailed);
    void OnPlayerDied(bool wasPlayerAutoRevived);
    void LogRunSummary();
    void OnGameEnded();
    void OnChangedScreen(const std::string& screenName);
    void OnMissionComplete(int32_t missionIndex);
    void OnMissionSkipped(bool skippedWithVideo, int32_t missionIndex);
    void OnIngameCurrencyPurchaseCompleted(const PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs& e);
    void OnRealCurrencyPurchase(const std::string& productId, bool wasRestored);
    void OnMysteryBoxAddedForUnlock(const UI::Screens::RewardManagement::CelebrationReward& reward);
    void OnDailyLetterCoinsRewarded(int32_t amount);
    void OnCharacterSkipped(Characters::CharacterId character, std::optional<int32_t> keys);
    void OnPromoCodeUsed(const PromoCodeEventArgs& e);
    void OnRewardGranted(const UI::Screens::RewardManagement::CelebrationReward& reward, bool multiplied,
                         std::string_view handler);
    void OnConsumablesRewardWithVideo(InAppItemModel::ItemType itemType, int32_t amount);
    void OnRewardURLOpened(const std::string& linkId, int32_t amount);
    void OnFacebookRewardPaidOut(FacebookRewardsInfo::FacebookRewardType rewardType, int32_t amount);
    void OnFacebookCharacterReceived(Characters::CharacterId character, int32_t outfitIndex);
    void OnOfferWallRewardsReceived(int32_t rewardAmount);
    void OnFriendCoinsReceived(int32_t amount);
    std::optional<int32_t> GameNumberOrNull() const;
    void SubscribeRealCurrencyPurchases(bool subscribe);
    static bool IsGameInRun();
    static void LogError(std::string_view format, std::string_view value = {});

    // The event classes' JSON descriptions are built once per process, on the main thread.
    static inline bool _eventJsonTypesPrepared = false;
    AnalyticsSettings _settings;
    float _samplingKey = 0;
    SampleState _sampleState = SampleState::Unsampled;
    std::optional<SessionTracker> _sessionTracker;
    int64_t _msTicksAtCurrentSessionStart = 0;
    RoutineHost _routineHost{*this};
    std::unique_ptr<IPostAnalytics> _endpoint;
    std::unique_ptr<PersistentAnalyticsEventLog> _eventLog;
    std::unique_ptr<AnalyticsManager> _manager;
    int32_t _lastSession = -1;
    int32_t _lastGameIdInSession = 0;
    bool _isRunInProgress = false;
    bool _isReadyToPostGameEvents = false;
    bool _hasUnflushedPurchaseEvent = false;
    bool _waitingToInitialize = false;
    bool _subscribedEventPostingHandlers = false;
    std::string _menuScreenLast;
    std::deque<std::string> _menuScreenQueue;
    std::unique_ptr<IPerformanceTracker> _performanceProvider;
    int64_t _cachedMissionSkipPurchaseId = -1;
    std::vector<Connection> _eventPostingHandlers;
    Connection _screenChanged;
    Connection _realCurrencyPurchases;
    Connection _settingsDownloaded;
    Connection _menuShown;
    Connection _abTestTagAdded;
};

template <class T>
requires std::is_base_of_v<IOrvaneBaseEvent, T>
void AnalyticsIntegration::PostEvent(const T& event, bool ignoreSampleCheck) {
    if (!_manager || !_manager->HasValidUserID()) {
        LogError("Attempted to post '{1}' event before initializing user ID", event.EventName());
    } else if ((ignoreSampleCheck || IsPartOfSample()) && _settings.Enabled) {
        try {
            _manager->PostEvent(event);
            OnEventPosted.Invoke(event);
        } catch (const std::exception& e) {
            LogError("Could not post an event: {1}", e.what());
        }
    }
    if constexpr (std::is_base_of_v<OrvanePurchaseEvent, T>) _hasUnflushedPurchaseEvent = true;
}

} // namespace VARNOK::Components::Analytics::Integration
