#pragma once
#include "ads/core/AdEventListenerAdapter.h"
#include "ads/core/AdProviderConfiguration.h"
#include "ads/core/IAdSettingsProvider.h"
#include "foundation/random/containers/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The base of every ad provider, one object per ad network, caching and showing
// interstitials and videos for cache ids. The base keeps what all networks share:
// the registry from provider id to its one provider (made from the registered
// provider classes; a debug registry beside it for the testers' switch), start-up
// on first use with its states, whether each ad type runs on this device (the
// network, cache ids in the settings, the settings' minimum OS version), the tier
// under which it serves each slot and cache id, the guards around caching and
// showing, and the one invoker through which every provider announces its events:
// successfully started providers first (the latest first), then the listeners
// registered through the ad controller in their order. A subclass supplies the
// network: its ids, the types it serves, how it starts, caches, shows and checks.
// Main thread; the networks' callbacks arrive there.
namespace Tessal::Common::Ads {

class AbstractAdProvider : public AdEventListenerAdapter {
public:
    enum class InitState : int32_t { Uninitialized = 0, Initializing = 1, Initialized = 2, Unsupported = 3 };

    // Relays the providers' events to every listener, in list order, on a copy of
    // the list: listeners added or removed during a delivery count from the next
    // event. A listener that throws ends the delivery; the error goes to the raiser.
    // The controller's own events are not the providers' to raise: they throw.
    class EventListenerInvoker final : public IAdEventListener {
    public:
        void AddListener(IAdEventListener* listener) { _listeners.push_back(listener); }
        void AddToStartOfList(IAdEventListener* listener) { _listeners.insert(_listeners.begin(), listener); }
        void RemoveListener(IAdEventListener* listener);
        void Clear() { _listeners.clear(); }
        std::vector<IAdEventListener*> CloneListeners() const { return _listeners; }

        void WillShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                        const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void ShowedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                      const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                      const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) override;
        void DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void StartedCachingAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                              const AdCacheSlotInfo* adCacheSlotInfo) override;
        void FinishedWatchingVideo(const std::string& providerID, const std::string& providerTier,
                                   const AdCacheSlotInfo* adCacheSlotInfo,
                                   const AdLocationInfo* adLocationInfo) override;
        void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo) override;
        void FailedToShowAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                            const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;
        void FailedToInitAdProvider(const std::string& providerID) override;
        void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo) override;
        void ClickedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                       const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) override;

        void ReachedDailyInterstitialLimit(int32_t limit) override;
        void ReachedHourlyInterstitialLimit(int32_t limit) override;
        void ReachedNewUserInterstitialLimit(int32_t limit) override;
        void ReachedTimeBetweenAdsInterstitialLimit(int32_t limit) override;
        void ReachedDailyVideoLimit(int32_t limit) override;
        void ReachedHourlyVideoLimit(int32_t limit) override;
        void ChangedProvider(AdType adType, const std::shared_ptr<AdProviderInfo>& newProviderInfo,
                             const std::string& changedWaterfallID) override;
        void PriorityListWrapped(const std::string& waterfallID) override;

    private:
        template <class Call>
        void Relay(Call call);

        std::vector<IAdEventListener*> _listeners;
    };

    // A provider class of the game, registered before the providers are mapped.
    using ProviderFactory = std::function<std::unique_ptr<AbstractAdProvider>()>;
    // The debug provider made under a real provider's id.
    using DebugProviderFactory =
        std::function<std::unique_ptr<AbstractAdProvider>(const std::string& id, bool supportsMulticaching)>;

    static EventListenerInvoker& eventInvoker();
    static const AdCacheSlotInfo* DEFAULT_SHOW_SLOT();
    static const AdLocationInfo* DEFAULT_SHOW_LOCATION();

    ~AbstractAdProvider() override;

    virtual std::string id() const = 0;
    virtual std::string debugId() const = 0;
    virtual bool supportsMulticaching() const = 0;
    virtual std::vector<AdType> adTypesWithClickCallbackSupport() const { return {}; }

    // Starts the provider when it is Uninitialized: Unsupported when no ad type
    // runs here, else Initializing until the subclass finishes.
    void Initialize(const AdProviderConfiguration& configuration);
    InitState initState() const { return _initState; }
    bool isInitializing() const { return _initState == InitState::Initializing; }
    bool isInitialized() const { return _initState == InitState::Initialized; }
    bool isCaching() const { return _isCaching; }

    void SetCurrentTier(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& providerTier);
    std::string GetCurrentTier(const AdCacheSlotInfo* adCacheSlotInfo) const;
    std::string GetTierForCacheId(const std::string& cacheID) const;
    bool isCachingSlot(const AdCacheSlotInfo* adCacheSlotInfo) const;
    // Worked out on the first query of each type and kept for the provider's life.
    bool IsSupportedOnPlatform(AdType adType);
    bool HasCachedAd(AdType adType, const std::string& cacheID);
    // Requests: their outcomes arrive as events. ShowAd answers whether the show
    // was handed to the network.
    void CacheAd(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    bool ShowAd(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                const std::string& cacheID);
    void TimeoutCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo);
    void FailCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo);
    std::vector<std::string> GetAllCacheIDsAsList(AdType adType);

    // A provider's own caching ends with its cached, failed or timed-out event.
    void CachedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                  const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) override;
    void FailedToCacheAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;
    void CachingTimedOut(AdType adType, const std::string& providerID, const std::string& providerTier,
                         const AdCacheSlotInfo* adCacheSlotInfo) override;

    // The provider classes the registries are made from, one provider per id.
    static void RegisterProviderClass(ProviderFactory factory);
    static void RegisterDebugProviderClass(DebugProviderFactory factory);
    static bool HasProviderClasses();
    // Keeps the settings and fills each registry that is still empty; the real
    // registry's providers named by the settings are started at once.
    static void MapAdProviders(std::shared_ptr<IAdSettingsProvider> settingsProvider);
    // The provider of the id in the registry in force, started (or started again
    // after a failure) with its configuration; none for an unknown id.
    static AbstractAdProvider* GetAdProvider(const std::string& id);
    // Whether the id's provider serves the type here, without starting it.
    static bool IsProviderSupportedOnPlatform(const std::string& id, AdType adType);
    static void AddEventListener(IAdEventListener* listener) { eventInvoker().AddListener(listener); }
    static void RemoveEventListener(IAdEventListener* listener) { eventInvoker().RemoveListener(listener); }
    // Providers started with unrestricted ids stop when the ids in force become the restricted set.
    static void HandleAdConstantsChanged();
    static void ClearStaticCollections();

    // The device's OS version is asked through this (tests replace it; empty: the device's).
    static void UseOSVersionForTests(std::function<std::string()> query);
    // Forgets the registries, the classes, the settings and the listeners (tests).
    static void ResetForTests();

protected:
    AbstractAdProvider();

    virtual void CheckPlatformSupport(const AdProviderConfiguration& configuration) = 0;
    virtual void OnInitialize(const AdProviderConfiguration&) {}
    virtual void OnCacheTimeout(AdType, const AdCacheSlotInfo*) {}
    virtual void ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                  const std::string& cacheID);
    virtual void CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    virtual void ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                           const std::string& cacheID);
    virtual void CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    virtual bool HasCachedVideo(const std::string& cacheID);
    virtual bool HasCachedInterstitial(const std::string& cacheID);

    // The subclass's outcome of OnInitialize, once per call.
    void FinishInitialization(bool success);

    // What the network providers share. A request is recorded with its slot and
    // announced under the slot's current tier.
    void StartCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID);
    // The slot waiting for the cache id; none when nothing waits for it.
    const AdCacheSlotInfo* PendingSlot(const std::string& cacheID) const;
    // A network's answer for a waiting cache id, raised under the id's tier with the
    // slot's type when none is given; the entry is dropped unless `keepEntry`.
    void AnswerPending(const std::string& cacheID, bool cached, std::optional<AdType> adType = std::nullopt,
                       bool keepEntry = false);
    // A failure the network could not tie to a waiting id fails every waiting
    // request of the type (of any type for none) under the reported id's tier.
    void FailPending(std::optional<AdType> adType, const std::string& reportedID);
    // A network's cache answer as it reports it: the waiting request's answer when one
    // waits for the id; else `unknown` and the id go to `logError`, and a failure fails
    // the waiting requests of the type.
    void AnswerReport(const std::string& cacheID, bool cached, std::optional<AdType> adType,
                      void (*logError)(const std::string&), const char* unknown, bool keepEntry = false);
    // The end of a show: the reward first when the network reported it earned.
    void CloseShow(bool& watched, AdType adType, const std::string& providerTier,
                   const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo);
    // Where a show of the type was asked for: its slot and location, as the two steps
    // below read them.
    void RememberShow(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo);
    // A show event (`raise`) of the last show of the type asked for: its slot's tier, the
    // slot and the location; and the end of that show.
    using ShowEvent = void (EventListenerInvoker::*)(AdType, const std::string&, const std::string&,
                                                     const AdCacheSlotInfo*, const AdLocationInfo*);
    void RaiseForShow(ShowEvent raise, AdType adType);
    void CloseShow(bool& watched, AdType adType);
    // Each of the types, in order, as the provider's `supports` answers it for the configuration.
    void SupportAsAnswered(std::initializer_list<AdType> types,
                           bool (*supports)(AdType, const AdProviderConfiguration&),
                           const AdProviderConfiguration& configuration);
    // Each of the types with one answer for all.
    void SetSupported(std::initializer_list<AdType> types, bool supported);

    static IAdSettingsProvider* settingsProvider();
    // The slot a cache id was last cached for; the undetermined slot for one never cached.
    const AdCacheSlotInfo* CachedSlotOf(const std::string& cacheID) const;
    // Where the last show of the type was asked for.
    const AdLocationInfo* ShowLocationOf(AdType adType) const;
    // Hands a network bridge's events to this provider's listeners, the tier and slot of
    // a cache id and the location of a type's show looked up here.
    template <class Bridge>
    void SubscribeListenersTo(Bridge& bridge) {
        bridge.SubscribeAdListenerToAdBridgeEvents(
            &eventInvoker(), [this](const std::string& placement) { return GetTierForCacheId(placement); },
            [this](const std::string& placement) { return CachedSlotOf(placement); },
            [this](AdType type) { return ShowLocationOf(type); });
    }

    const AdCacheSlotInfo* _showInterstitialCacheSlot;
    const AdCacheSlotInfo* _showVideoCacheSlot;
    const AdLocationInfo* _showInterstitialAdLocation;
    const AdLocationInfo* _showVideoAdLocation;
    const AdCacheSlotInfo* _showCacheSlot;
    const AdLocationInfo* _showAdLocation;
    OrderedMap<std::string, const AdCacheSlotInfo*> _cacheIDToSlot;
    OrderedMap<std::string, std::string> _cacheIDToTier;
    OrderedMap<const AdCacheSlotInfo*, std::string> _cacheSlotToTier;
    std::map<AdType, bool> _supportedAdTypes;

private:
    void ApplyMinimumOSVersions();

    InitState _initState = InitState::Uninitialized;
    std::optional<bool> _isLoadedAdConstantsRestricted;
    std::map<AdType, bool> _hasCheckedPlatformSupport = {{AdType::Interstitial, false}, {AdType::Video, false}};
    // Types found without cache ids: the network's later checks of the other type
    // must not switch them on again.
    std::set<AdType> _withoutCacheIds;
    bool _isCaching = false;
};

} // namespace Tessal::Common::Ads
