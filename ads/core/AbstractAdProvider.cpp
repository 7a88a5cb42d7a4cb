/*
 * Holds the shared half of ad serving: registered factories become providers, a provider is
 * started on lookup, and its requests go to the subclass and come back as events. MapAdProviders
 * has to run before lookups find anything registered, and FinishInitialization has to succeed
 * before caching or showing gets past the state checks. Outcomes travel through one shared
 * invoker, which also calls the started providers, so a provider learns from its own event that
 * its caching has ended. Subclasses report through StartCaching, AnswerReport and CloseShow, which
 * look up the slot, tier and location recorded when the request was made.
 */
#include "ads/core/AbstractAdProvider.h"

#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"
#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"
#include "ui/framework/helpers/Utility.h"

#include <algorithm>

namespace Tessal::Common::Ads {

namespace {

using Tessal::Common::Utility::InvalidOperationException;
using Tessal::Common::Utility::NotSupportedException;

// Initialize and ApplyMinimumOSVersions walk the types in this order, so interstitial support is
// asked for first.
constexpr AdType kAllAdTypes[] = {AdType::Interstitial, AdType::Video};

using Registry = OrderedMap<std::string, std::unique_ptr<AbstractAdProvider>>;

// One set of state for all providers. The registries own the providers, while the invoker holds
// plain pointers to them and relies on each destructor to take itself out of the list.
struct Statics {
    // Declared first: the providers leave it as they go.
    AbstractAdProvider::EventListenerInvoker eventInvoker;
    // Replaced by each MapAdProviders call and possibly null, so readers test it before use.
    std::shared_ptr<IAdSettingsProvider> settingsProvider;
    // Kept after mapping, because a registry emptied later is filled again from the same
    // factories. Their order decides which class wins a shared id.
    std::vector<AbstractAdProvider::ProviderFactory> providerClasses;
    AbstractAdProvider::DebugProviderFactory debugProviderClass;
    std::function<std::string()> osVersion;
    Registry idToAbstractAdProvider;
    Registry idToDebugAdProvider;
};

// The function-local static is built on first use, so a class registered from another file's
// static initializer finds it ready whatever the initialization order.
Statics& S() {
    static Statics statics;
    return statics;
}

// The flag is read on each call, so flipping it redirects the next lookup. Providers in the
// registry no longer in force stay alive and keep their state.
Registry& ActiveRegistry() {
    return Globals::DEBUG_USE_DEBUG_AD_PROVIDER ? S().idToDebugAdProvider : S().idToAbstractAdProvider;
}

std::string OSVersion() {
    if (S().osVersion) return S().osVersion();
    return Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetOSVersion();
}

void LogUnknownProvider(const std::string& id) {
    AdSystemLog::LogError("Unknown provider ID " + id);
}

} // namespace

// The invoker.

void AbstractAdProvider::EventListenerInvoker::RemoveListener(IAdEventListener* listener) {
    // Takes out the first matching entry only. A listener added twice needs two removals, and one
    // that is not in the list is ignored.
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

template <class Call>
void AbstractAdProvider::EventListenerInvoker::Relay(Call call) {
    // A listener removed during a delivery is still called from this copy, so it must stay alive
    // until the delivery has ended.
    const std::vector<IAdEventListener*> listeners = _listeners;
    for (IAdEventListener* listener : listeners)
        call(*listener);
}

void AbstractAdProvider::EventListenerInvoker::WillShowAd(AdType adType, const std::string& providerID,
                                                          const std::string& providerTier,
                                                          const AdCacheSlotInfo* adCacheSlotInfo,
                                                          const AdLocationInfo* adLocationInfo) {
    Relay(
        [&](IAdEventListener& l) { l.WillShowAd(adType, providerID, providerTier, adCacheSlotInfo, adLocationInfo); });
}
void AbstractAdProvider::EventListenerInvoker::ShowedAd(AdType adType, const std::string& providerID,
                                                        const std::string& providerTier,
                                                        const AdCacheSlotInfo* adCacheSlotInfo,
                                                        const AdLocationInfo* adLocationInfo) {
    Relay([&](IAdEventListener& l) { l.ShowedAd(adType, providerID, providerTier, adCacheSlotInfo, adLocationInfo); });
}
void AbstractAdProvider::EventListenerInvoker::CachedAd(AdType adType, const std::string& providerID,
                                                        const std::string& providerTier,
                                                        const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) {
    Relay(
        [&](IAdEventListener& l) { l.CachedAd(adType, providerID, providerTier, adCacheSlotInfo, wasAlreadyCached); });
}
void AbstractAdProvider::EventListenerInvoker::DismissedAd(AdType adType, const std::string& providerID,
                                                           const std::string& providerTier,
                                                           const AdCacheSlotInfo* adCacheSlotInfo,
                                                           const AdLocationInfo* adLocationInfo) {
    Relay(
        [&](IAdEventListener& l) { l.DismissedAd(adType, providerID, providerTier, adCacheSlotInfo, adLocationInfo); });
}
void AbstractAdProvider::EventListenerInvoker::StartedCachingAd(AdType adType, const std::string& providerID,
                                                                const std::string& providerTier,
                                                                const AdCacheSlotInfo* adCacheSlotInfo) {
    Relay([&](IAdEventListener& l) { l.StartedCachingAd(adType, providerID, providerTier, adCacheSlotInfo); });
}
void AbstractAdProvider::EventListenerInvoker::FinishedWatchingVideo(const std::string& providerID,
                                                                     const std::string& providerTier,
                                                                     const AdCacheSlotInfo* adCacheSlotInfo,
                                                                     const AdLocationInfo* adLocationInfo) {
    Relay([&](IAdEventListener& l) {
        l.FinishedWatchingVideo(providerID, providerTier, adCacheSlotInfo, adLocationInfo);
    });
}
void AbstractAdProvider::EventListenerInvoker::FailedToCacheAd(AdType adType, const std::string& providerID,
                                                               const std::string& providerTier,
                                                               const AdCacheSlotInfo* adCacheSlotInfo) {
    Relay([&](IAdEventListener& l) { l.FailedToCacheAd(adType, providerID, providerTier, adCacheSlotInfo); });
}
void AbstractAdProvider::EventListenerInvoker::FailedToShowAd(AdType adType, const std::string& providerID,
                                                              const std::string& providerTier,
                                                              const AdCacheSlotInfo* adCacheSlotInfo,
                                                              const AdLocationInfo* adLocationInfo) {
    Relay([&](IAdEventListener& l) {
        l.FailedToShowAd(adType, providerID, providerTier, adCacheSlotInfo, adLocationInfo);
    });
}
void AbstractAdProvider::EventListenerInvoker::FailedToInitAdProvider(const std::string& providerID) {
    Relay([&](IAdEventListener& l) { l.FailedToInitAdProvider(providerID); });
}
void AbstractAdProvider::EventListenerInvoker::CachingTimedOut(AdType adType, const std::string& providerID,
                                                               const std::string& providerTier,
                                                               const AdCacheSlotInfo* adCacheSlotInfo) {
    Relay([&](IAdEventListener& l) { l.CachingTimedOut(adType, providerID, providerTier, adCacheSlotInfo); });
}
void AbstractAdProvider::EventListenerInvoker::ClickedAd(AdType adType, const std::string& providerID,
                                                         const std::string& providerTier,
                                                         const AdCacheSlotInfo* adCacheSlotInfo,
                                                         const AdLocationInfo* adLocationInfo) {
    Relay([&](IAdEventListener& l) { l.ClickedAd(adType, providerID, providerTier, adCacheSlotInfo, adLocationInfo); });
}

namespace {
// The listener interface obliges the invoker to implement these events too. Throwing here stops a
// wrong raise at its caller, before any listener has heard it.
[[noreturn]] void NotTheProvidersEvent() {
    throw InvalidOperationException("This event should not be invoked by the ad provider!");
}
} // namespace

void AbstractAdProvider::EventListenerInvoker::ReachedDailyInterstitialLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ReachedHourlyInterstitialLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ReachedNewUserInterstitialLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ReachedTimeBetweenAdsInterstitialLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ReachedDailyVideoLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ReachedHourlyVideoLimit(int32_t) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::ChangedProvider(AdType, const std::shared_ptr<AdProviderInfo>&,
                                                               const std::string&) {
    NotTheProvidersEvent();
}
void AbstractAdProvider::EventListenerInvoker::PriorityListWrapped(const std::string&) {
    NotTheProvidersEvent();
}

// The provider.

AbstractAdProvider::EventListenerInvoker& AbstractAdProvider::eventInvoker() {
    return S().eventInvoker;
}

// The constructor puts this in the show slots, so a show event raised before any RememberShow
// carries the undetermined slot.
const AdCacheSlotInfo* AbstractAdProvider::DEFAULT_SHOW_SLOT() {
    return AdCacheSlots::UNDETERMINED_SLOT();
}

const AdLocationInfo* AbstractAdProvider::DEFAULT_SHOW_LOCATION() {
    return AdLocations::UNDETERMINED_LOCATION();
}

// Reads the same table as PendingSlot but answers with the undetermined slot where that one
// answers null. Once AnswerPending has dropped an entry, its id reads as undetermined again.
const AdCacheSlotInfo* AbstractAdProvider::CachedSlotOf(const std::string& cacheID) const {
    auto found = _cacheIDToSlot.find(cacheID);
    return found == _cacheIDToSlot.end() ? AdCacheSlots::UNDETERMINED_SLOT() : found->second;
}

const AdLocationInfo* AbstractAdProvider::ShowLocationOf(AdType adType) const {
    return adType == AdType::Interstitial ? _showInterstitialAdLocation : _showVideoAdLocation;
}

AbstractAdProvider::AbstractAdProvider()
    : _showInterstitialCacheSlot(DEFAULT_SHOW_SLOT()), _showVideoCacheSlot(DEFAULT_SHOW_SLOT()),
      _showInterstitialAdLocation(DEFAULT_SHOW_LOCATION()), _showVideoAdLocation(DEFAULT_SHOW_LOCATION()),
      _showCacheSlot(DEFAULT_SHOW_SLOT()), _showAdLocation(DEFAULT_SHOW_LOCATION()) {}

AbstractAdProvider::~AbstractAdProvider() {
    // No event may reach a provider that is gone.
    std::vector<IAdEventListener*> listeners = eventInvoker().CloneListeners();
    // RemoveListener takes out one entry per call, so the entries are counted first. A provider
    // listed once by FinishInitialization and once through AddEventListener counts 2 and is
    // removed twice.
    for (size_t n = std::count(listeners.begin(), listeners.end(), this); n > 0; --n)
        eventInvoker().RemoveListener(this);
}

IAdSettingsProvider* AbstractAdProvider::settingsProvider() {
    return S().settingsProvider.get();
}

// Does nothing in any state but Uninitialized, which is why GetAdProvider can call it on every
// lookup. A configuration passed to a provider that is already started is ignored.
void AbstractAdProvider::Initialize(const AdProviderConfiguration& configuration) {
    if (_initState != InitState::Uninitialized) return;
    // One supported type is enough to start, and the loop stops there. When interstitials are
    // supported, the video answer is left for its first query.
    bool anySupported = false;
    for (AdType type : kAllAdTypes)
        if (IsSupportedOnPlatform(type)) {
            anySupported = true;
            break;
        }
    if (!anySupported) {
        // Set before the event, so a listener that asks for the state already sees the final one.
        // No later Initialize call gets past the check at the top.
        _initState = InitState::Unsupported;
        eventInvoker().FailedToInitAdProvider(id());
        return;
    }
    // Must come before OnInitialize. A subclass may finish inside that call, and setting
    // Initializing afterwards would overwrite the Initialized or Uninitialized that
    // FinishInitialization had just stored.
    _initState = InitState::Initializing;
    // Remembers which kind of ids the provider was started with. HandleAdConstantsChanged compares
    // it with the settings then in force.
    _isLoadedAdConstantsRestricted = configuration.isRestricted;
    OnInitialize(configuration);
}

// Writes into the table that IsSupportedOnPlatform reads. Types not listed keep whatever entry
// they had, and a type without an entry counts as unsupported.
void AbstractAdProvider::SupportAsAnswered(std::initializer_list<AdType> types,
                                           bool (*supports)(AdType, const AdProviderConfiguration&),
                                           const AdProviderConfiguration& configuration) {
    for (AdType type : types)
        _supportedAdTypes[type] = supports(type, configuration);
}

void AbstractAdProvider::SetSupported(std::initializer_list<AdType> types, bool supported) {
    for (AdType type : types)
        _supportedAdTypes[type] = supported;
}

void AbstractAdProvider::FinishInitialization(bool success) {
    // Unsupported is final: a network that reports in after its ids were withdrawn stays off.
    if (_initState == InitState::Unsupported) return;
    if (success) {
        _initState = InitState::Initialized;
        // Once in the list, however often the network reports success.
        eventInvoker().RemoveListener(this);
        // At the front, the provider hears its own cached or failed event before the outside
        // listeners do. Its caching flag is then already cleared when one of them answers the
        // event with a new request, which a provider without multicaching would otherwise drop. If
        // A starts and then B, the order is B, A, outside listeners.
        eventInvoker().AddToStartOfList(this);
    } else {
        // Going back to Uninitialized lets the next GetAdProvider try again. It is set before the
        // event, so a listener that retries from inside its handler gets through as well.
        _initState = InitState::Uninitialized;
        eventInvoker().FailedToInitAdProvider(id());
    }
}

void AbstractAdProvider::StartCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo,
                                      const std::string& cacheID) {
    // A second request for the same cache id replaces the slot, so the network's answer is
    // reported for the latest one.
    _cacheIDToSlot[cacheID] = adCacheSlotInfo;
    eventInvoker().StartedCachingAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
}

// A null slot stored under an id reads the same as no entry. FailPending passes over such entries
// too.
const AdCacheSlotInfo* AbstractAdProvider::PendingSlot(const std::string& cacheID) const {
    auto found = _cacheIDToSlot.find(cacheID);
    return found == _cacheIDToSlot.end() ? nullptr : found->second;
}

// Entries leave the table before the events go out: a listener that caches again
// at once adds a request that must survive this answer.
void AbstractAdProvider::AnswerPending(const std::string& cacheID, bool cached, std::optional<AdType> adType,
                                       bool keepEntry) {
    const AdCacheSlotInfo* slot = PendingSlot(cacheID);
    if (!slot) return;
    if (!keepEntry) _cacheIDToSlot.erase(cacheID);
    // The caller's type wins; without one, the type of the waiting slot is used.
    const AdType type = adType.value_or(slot->adType);
    // The tier comes from the cache id as CacheAd stored it, not from the slot's present tier. If
    // a slot is requested under tier "A" and moved to "B" before the network answers, the event
    // still says "A".
    if (cached)
        eventInvoker().CachedAd(type, id(), GetTierForCacheId(cacheID), slot, false);
    else
        eventInvoker().FailedToCacheAd(type, id(), GetTierForCacheId(cacheID), slot);
}

// Works in two passes, because a listener may cache again during the events and change the table
// under the iterator. With a waiting for an interstitial slot and b for a video slot, a video
// failure takes out b and leaves a; without a type both go.
void AbstractAdProvider::FailPending(std::optional<AdType> adType, const std::string& reportedID) {
    std::vector<const AdCacheSlotInfo*> failed;
    for (auto it = _cacheIDToSlot.begin(); it != _cacheIDToSlot.end();) {
        if (!it->second || (adType && it->second->adType != *adType)) {
            ++it;
            continue;
        }
        failed.push_back(it->second);
        it = _cacheIDToSlot.erase(it);
    }
    // Looked up once and used for every failed slot. It is empty when the reported id was never
    // given a tier.
    const std::string tier = GetTierForCacheId(reportedID);
    for (const AdCacheSlotInfo* slot : failed)
        eventInvoker().FailedToCacheAd(slot->adType, id(), tier, slot);
}

void AbstractAdProvider::AnswerReport(const std::string& cacheID, bool cached, std::optional<AdType> adType,
                                      void (*logError)(const std::string&), const char* unknown, bool keepEntry) {
    if (PendingSlot(cacheID)) {
        AnswerPending(cacheID, cached, adType, keepEntry);
        return;
    }
    logError(unknown + cacheID);
    // A success for an id nobody waits for is only logged and raises no event. A failure is spread
    // over the waiting requests, so that they do not hang until their time-out.
    if (!cached) FailPending(adType, cacheID);
}

void AbstractAdProvider::CloseShow(bool& watched, AdType adType, const std::string& providerTier,
                                   const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo) {
    if (watched) {
        // Cleared before the event goes out, so a second close, even one made by a listener during
        // this delivery, does not grant the reward again.
        watched = false;
        eventInvoker().FinishedWatchingVideo(id(), providerTier, adCacheSlotInfo, adLocationInfo);
    }
    eventInvoker().DismissedAd(adType, id(), providerTier, adCacheSlotInfo, adLocationInfo);
}

// The two types have separate fields, so an interstitial show leaves the remembered video show
// alone. The tier is not stored: RaiseForShow and the short CloseShow read the slot's tier at the
// time of the event.
void AbstractAdProvider::RememberShow(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo,
                                      const AdLocationInfo* adLocationInfo) {
    if (adType == AdType::Video) {
        _showVideoCacheSlot = adCacheSlotInfo;
        _showVideoAdLocation = adLocationInfo;
    } else {
        _showInterstitialCacheSlot = adCacheSlotInfo;
        _showInterstitialAdLocation = adLocationInfo;
    }
}

// Takes any invoker event with the type, id, tier, slot and location signature, for example
// &EventListenerInvoker::ShowedAd. A subclass has to call RememberShow first, or the event carries
// the previous show's slot and location.
void AbstractAdProvider::RaiseForShow(ShowEvent raise, AdType adType) {
    const bool video = adType == AdType::Video;
    const AdCacheSlotInfo* slot = video ? _showVideoCacheSlot : _showInterstitialCacheSlot;
    (eventInvoker().*raise)(adType, id(), GetCurrentTier(slot), slot,
                            video ? _showVideoAdLocation : _showInterstitialAdLocation);
}

void AbstractAdProvider::CloseShow(bool& watched, AdType adType) {
    const bool video = adType == AdType::Video;
    const AdCacheSlotInfo* slot = video ? _showVideoCacheSlot : _showInterstitialCacheSlot;
    CloseShow(watched, adType, GetCurrentTier(slot), slot, video ? _showVideoAdLocation : _showInterstitialAdLocation);
}

void AbstractAdProvider::SetCurrentTier(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& providerTier) {
    // Slots are keyed by address, so two slot objects with equal contents have separate tiers. A
    // null slot is ignored.
    if (adCacheSlotInfo) _cacheSlotToTier[adCacheSlotInfo] = providerTier;
}

// Answers an empty string for a null slot and for a slot that was never given a tier.
std::string AbstractAdProvider::GetCurrentTier(const AdCacheSlotInfo* adCacheSlotInfo) const {
    if (!adCacheSlotInfo) return {};
    auto it = _cacheSlotToTier.find(adCacheSlotInfo);
    return it == _cacheSlotToTier.end() ? std::string() : it->second;
}

// CacheAd writes the entry and AnswerPending leaves it in place, so the tier can still be read
// after the answer, until the id is requested again.
std::string AbstractAdProvider::GetTierForCacheId(const std::string& cacheID) const {
    auto it = _cacheIDToTier.find(cacheID);
    return it == _cacheIDToTier.end() ? std::string() : it->second;
}

bool AbstractAdProvider::isCachingSlot(const AdCacheSlotInfo* adCacheSlotInfo) const {
    // The flag is needed besides the table, because an entry kept with keepEntry stays there after
    // its caching has ended.
    if (!_isCaching) return false;
    for (const auto& [cacheID, slot] : _cacheIDToSlot)
        if (slot == adCacheSlotInfo) return true;
    return false;
}

// The steps run in a fixed order: the subclass's answer, the types known to lack ids, this type's
// ids, then the minimum OS version. Each later step can only switch a type off. The result is
// kept, so the settings must be in place before the first query.
bool AbstractAdProvider::IsSupportedOnPlatform(AdType adType) {
    if (!_hasCheckedPlatformSupport[adType]) {
        IAdSettingsProvider* settings = settingsProvider();
        // The subclass may write entries for both types here, not just the one asked about.
        // Suppose interstitials were found without ids and video is asked next: this call can set
        // interstitials back to true, and the loop below turns them off again.
        CheckPlatformSupport(settings ? settings->GetConfigurationForProvider(id()) : AdProviderConfiguration());
        for (AdType off : _withoutCacheIds)
            _supportedAdTypes[off] = false;

        // One non-empty id in any slot is enough: slots holding "" and "x" pass, slots holding
        // only "" do not. Without settings there are no ids, and the type is off.
        bool hasCacheId = false;
        if (settings)
            for (const auto& [slot, ids] : settings->GetAllCacheIDsForProvider(id(), adType))
                hasCacheId =
                    hasCacheId || std::any_of(ids.begin(), ids.end(), [](const std::string& i) { return !i.empty(); });
        if (!hasCacheId) {
            _supportedAdTypes[adType] = false;
            _withoutCacheIds.insert(adType);
        }

        // Repeated for both types on each first query, since the subclass's check above may have
        // switched on a type that an earlier run had ruled out.
        ApplyMinimumOSVersions();
        _hasCheckedPlatformSupport[adType] = true;
    }
    // Searched with find, so asking about a type without an entry answers false and adds nothing
    // to the table.
    auto it = _supportedAdTypes.find(adType);
    return it != _supportedAdTypes.end() && it->second;
}

void AbstractAdProvider::ApplyMinimumOSVersions() {
    IAdSettingsProvider* settings = settingsProvider();
    if (!settings) return;
    for (AdType type : kAllAdTypes) {
        auto entry = _supportedAdTypes.find(type);
        // Types already off are skipped; this step never switches a type on.
        if (entry == _supportedAdTypes.end() || !entry->second) continue;
        std::string minimum;
        // No minimum in the settings means no restriction for this type.
        if (!settings->TryGetProviderOverrideSupportedOnPlatform(type, id(), minimum)) continue;
        const std::string device = OSVersion();
        std::optional<int32_t> comparison = ::Utility::CompareVersions(device, minimum);
        if (!comparison) {
            AdSystemLog::LogError("CheckOnlineSettingRestriction: Failed to parse versions for comparison: " + device +
                                  " and " + minimum + "  : a version part is not a whole number");
        } else if (*comparison < 0) {
            // Only a device below the minimum loses the type. With a minimum of 13.0, a device on
            // 12.1 is switched off and one on 13.0 keeps it. Versions that cannot be compared
            // leave the answer as it was.
            entry->second = false;
        }
    }
}

bool AbstractAdProvider::HasCachedAd(AdType adType, const std::string& cacheID) {
    // Keeps the query away from a network that has not started, so the subclass's check can rely
    // on an initialized one.
    if (_initState != InitState::Initialized || cacheID.empty()) return false;
    return adType == AdType::Video ? HasCachedVideo(cacheID) : HasCachedInterstitial(cacheID);
}

void AbstractAdProvider::CacheAd(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    if (_initState != InitState::Initialized || cacheID.empty()) {
        AdSystemLog::LogError("Unable to cache ad, provider is not initialized or cacheID is null");
        // Refusals are announced with the same event as a network failure, so a listener has one
        // path for both.
        eventInvoker().FailedToCacheAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
        return;
    }
    // One request at a time: the slot waits for the first or for its time-out.
    if (!supportsMulticaching() && _isCaching) return;
    // An ad already there is announced inside this call, with the last argument true, and the
    // network is not asked again.
    if (HasCachedAd(adType, cacheID)) {
        eventInvoker().CachedAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, true);
        return;
    }
    // Flag and tier are set before the hand-over because a network may answer inside the call. The
    // answer reads the tier and its event clears the flag; a flag set afterwards would stay true
    // and block further requests.
    _isCaching = true;
    _cacheIDToTier[cacheID] = GetCurrentTier(adCacheSlotInfo);
    if (adType == AdType::Video)
        CacheVideo(adCacheSlotInfo, cacheID);
    else
        CacheInterstitial(adCacheSlotInfo, cacheID);
}

bool AbstractAdProvider::ShowAd(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo,
                                const AdLocationInfo* adLocationInfo, const std::string& cacheID) {
    if (_initState != InitState::Initialized || cacheID.empty()) {
        AdSystemLog::LogError("Unable to show ad, provider is not initialized or cacheID is null");
        eventInvoker().FailedToShowAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, adLocationInfo);
        return false;
    }
    // Covers an ad that was never cached, or that the network no longer holds by the time it is
    // asked for. WillShowAd is not raised in that case.
    if (!HasCachedAd(adType, cacheID)) {
        eventInvoker().FailedToShowAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, adLocationInfo);
        return false;
    }
    eventInvoker().WillShowAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo, adLocationInfo);
    if (adType == AdType::Video)
        ShowVideo(adCacheSlotInfo, adLocationInfo, cacheID);
    else
        ShowInterstitial(adCacheSlotInfo, adLocationInfo, cacheID);
    return true;
}

void AbstractAdProvider::TimeoutCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo) {
    // Raised before the subclass's hook, so a started provider no longer counts as caching when
    // the hook runs. The waiting entry is not dropped here, so a late answer can still find its
    // slot.
    eventInvoker().CachingTimedOut(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
    OnCacheTimeout(adType, adCacheSlotInfo);
}

// Raises the event only. Entries waiting in the table stay, and the subclass is not told.
void AbstractAdProvider::FailCaching(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo) {
    eventInvoker().FailedToCacheAd(adType, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
}

// Joins the ids slot by slot in the order of the settings. Duplicates and empty ids are kept, and
// without settings the list is empty.
std::vector<std::string> AbstractAdProvider::GetAllCacheIDsAsList(AdType adType) {
    std::vector<std::string> all;
    if (IAdSettingsProvider* settings = settingsProvider())
        for (const auto& [slot, ids] : settings->GetAllCacheIDsForProvider(id(), adType))
            all.insert(all.end(), ids.begin(), ids.end());
    return all;
}

void AbstractAdProvider::CachedAd(AdType, const std::string& providerID, const std::string&, const AdCacheSlotInfo*,
                                  bool) {
    // The invoker passes every provider's events to all started providers, so the id check is what
    // keeps one network's answer from ending another's caching.
    if (providerID == id()) _isCaching = false;
}

void AbstractAdProvider::FailedToCacheAd(AdType, const std::string& providerID, const std::string&,
                                         const AdCacheSlotInfo*) {
    if (providerID == id()) _isCaching = false;
}

void AbstractAdProvider::CachingTimedOut(AdType, const std::string& providerID, const std::string&,
                                         const AdCacheSlotInfo*) {
    if (providerID == id()) _isCaching = false;
}

// These defaults let a subclass override just the calls for the types it serves.
void AbstractAdProvider::ShowInterstitial(const AdCacheSlotInfo*, const AdLocationInfo*, const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support interstitials");
}
void AbstractAdProvider::CacheInterstitial(const AdCacheSlotInfo*, const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support interstitials");
}
void AbstractAdProvider::ShowVideo(const AdCacheSlotInfo*, const AdLocationInfo*, const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support videos");
}
void AbstractAdProvider::CacheVideo(const AdCacheSlotInfo*, const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support videos");
}
// HasCachedAd comes here for video, so on a started provider that lacks this override CacheAd
// throws before it sets the caching flag, and the provider is not left looking busy.
bool AbstractAdProvider::HasCachedVideo(const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support videos");
}
bool AbstractAdProvider::HasCachedInterstitial(const std::string&) {
    throw NotSupportedException("Ad provider " + id() + ", does not support interstitials");
}

// The registries.

void AbstractAdProvider::RegisterProviderClass(ProviderFactory factory) {
    // Takes effect at the next MapAdProviders that finds a registry empty. Registering after the
    // mapping does not add to a filled one.
    S().providerClasses.push_back(std::move(factory));
}

bool AbstractAdProvider::HasProviderClasses() {
    return !S().providerClasses.empty();
}

void AbstractAdProvider::RegisterDebugProviderClass(DebugProviderFactory factory) {
    S().debugProviderClass = std::move(factory);
}

void AbstractAdProvider::MapAdProviders(std::shared_ptr<IAdSettingsProvider> settingsProvider) {
    Statics& s = S();
    s.settingsProvider = std::move(settingsProvider);
    if (s.idToDebugAdProvider.empty() && s.debugProviderClass) {
        for (const ProviderFactory& make : s.providerClasses) {
            // Built only to read its id and multicaching answer, and destroyed at the end of the
            // pass. The loop below constructs the class again, so constructors can run twice in
            // one mapping; starting the network belongs in OnInitialize.
            std::unique_ptr<AbstractAdProvider> probe = make();
            const std::string providerId = probe->id();
            if (!s.idToDebugAdProvider.contains(providerId))
                s.idToDebugAdProvider[providerId] = s.debugProviderClass(providerId, probe->supportsMulticaching());
        }
    }
    if (s.idToAbstractAdProvider.empty()) {
        // Null settings give an empty list, so nothing is started and the settings are not
        // dereferenced in the loop below.
        const std::vector<std::string> toInitialize =
            s.settingsProvider ? s.settingsProvider->GetAdProvidersToInitialize() : std::vector<std::string>();
        for (const ProviderFactory& make : s.providerClasses) {
            std::unique_ptr<AbstractAdProvider> provider = make();
            const std::string providerId = provider->id();
            // The first class registered for an id keeps it; a later one is logged and its
            // provider discarded.
            if (s.idToAbstractAdProvider.contains(providerId)) {
                AdSystemLog::LogError("Provider ID " + providerId + " is registered by two provider classes");
                continue;
            }
            // Taken before the move, which leaves the unique_ptr empty. The provider is in the
            // registry before it starts, so a listener told of a failed start can already look it
            // up.
            AbstractAdProvider* entered = provider.get();
            s.idToAbstractAdProvider[providerId] = std::move(provider);
            if (std::find(toInitialize.begin(), toInitialize.end(), providerId) != toInitialize.end())
                entered->Initialize(s.settingsProvider->GetConfigurationForProvider(providerId));
        }
    }
}

// The registry keeps ownership: the pointer is valid until ClearStaticCollections or ResetForTests
// destroys the provider.
AbstractAdProvider* AbstractAdProvider::GetAdProvider(const std::string& id) {
    Registry& registry = ActiveRegistry();
    IAdSettingsProvider* settings = settingsProvider();
    auto it = registry.find(id);
    if (it != registry.end()) {
        it->second->Initialize(settings ? settings->GetConfigurationForProvider(id) : AdProviderConfiguration());
        return it->second.get();
    }
    // In the editor an unknown id gets a debug provider made on the spot, without multicaching. It
    // stays registered, so the next lookup finds the same object.
    if (engine::Application::isEditor() && S().debugProviderClass) {
        std::unique_ptr<AbstractAdProvider> debug = S().debugProviderClass(id, false);
        debug->Initialize(AdProviderConfiguration());
        AbstractAdProvider* entered = debug.get();
        registry[id] = std::move(debug);
        return entered;
    }
    LogUnknownProvider(id);
    return nullptr;
}

bool AbstractAdProvider::IsProviderSupportedOnPlatform(const std::string& id, AdType adType) {
    Registry& registry = ActiveRegistry();
    auto it = registry.find(id);
    if (it == registry.end()) {
        LogUnknownProvider(id);
        return false;
    }
    // The first query still runs the subclass's platform check, although the provider itself is
    // not started.
    return it->second->IsSupportedOnPlatform(adType);
}

void AbstractAdProvider::HandleAdConstantsChanged() {
    IAdSettingsProvider* settings = settingsProvider();
    if (!settings) return;
    for (auto& [providerId, provider] : ActiveRegistry()) {
        // Providers still starting are included: once marked Unsupported, a success reported later
        // is ignored by FinishInitialization.
        if (provider->_initState != InitState::Initialized && provider->_initState != InitState::Initializing) continue;
        // An empty optional does not equal false, so only a recorded unrestricted start counts.
        // Started with false and now restricted, the provider is stopped; started with true, it is
        // left alone. No event is raised, and later cache and show requests fail on the state
        // check.
        if (provider->_isLoadedAdConstantsRestricted == false &&
            settings->GetConfigurationForProvider(providerId).isRestricted)
            provider->_initState = InitState::Unsupported;
    }
}

void AbstractAdProvider::ClearStaticCollections() {
    // Destroying the providers takes their entries out of the invoker; the Clear that follows
    // drops the outside listeners. Factories and settings stay, so MapAdProviders can fill the
    // registry again.
    ActiveRegistry().clear();
    eventInvoker().Clear();
}

void AbstractAdProvider::UseOSVersionForTests(std::function<std::string()> query) {
    S().osVersion = std::move(query);
}

void AbstractAdProvider::ResetForTests() {
    Statics& s = S();
    // The providers go first, while the invoker they unregister from still holds its list.
    s.idToAbstractAdProvider.clear();
    s.idToDebugAdProvider.clear();
    s.eventInvoker.Clear();
    s.providerClasses.clear();
    // An empty function is what MapAdProviders and GetAdProvider test for, so no debug providers
    // are made until a new factory is registered.
    s.debugProviderClass = nullptr;
    s.settingsProvider.reset();
    s.osVersion = nullptr;
}

} // namespace Tessal::Common::Ads
