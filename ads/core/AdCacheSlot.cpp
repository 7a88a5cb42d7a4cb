/*
 * Fills and shows one slot's ad through whichever provider it has been given. Cache starts a
 * routine that waits until the provider can take a request and then asks it for an ad; the
 * provider's started event launches a second routine that polls for the time-out. Events that end
 * or fail a showing lead back into Cache when the slot's ad is gone, which closes the loop. Events
 * about other slots on the same provider only raise a shared flag that makes the waiting routine
 * wait afresh. Without a settings provider the cache ids come out empty, and without a list source
 * the waterfall counts as unknown.
 */
#include "ads/core/AdCacheSlot.h"

#include "ads/core/AbstractAdProvider.h"
#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdLocations.h"
#include "engine/loop/Time.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "startup/config/OnlineSettings.h"

#include <string_view>

namespace Tessal::Common::Ads {

namespace {

using Tessal::Common::Utility::CoroutineUtil;

bool OnlineFlag(std::string_view key, bool defaultValue) {
    return Info::OnlineSettings::instance().GetValue(key, defaultValue);
}

} // namespace

AdCacheSlot::AdCacheSlot(const AdCacheSlotInfo* info, std::string waterfallID)
    : info(info), waterfallID(std::move(waterfallID)) {}

AdCacheSlot::~AdCacheSlot() {
    // The routines capture the slot.
    CoroutineUtil::StopCoroutine(_cacheCoroutine);
    CoroutineUtil::StopCoroutine(_unavailableCoroutine);
}

// A null entry leaves the former provider in place, while a provider that is unknown or
// unsupported for this ad type clears both fields. Provider and entry are therefore set together
// or null together.
void AdCacheSlot::SetAdProvider(const std::shared_ptr<AdProviderInfo>& newProviderInfo) {
    if (!newProviderInfo) {
        AdSystemLog::LogError("Provider info was null while setting provider for slot - " + info->id);
        return;
    }
    AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(newProviderInfo->providerID);
    if (provider && provider->IsSupportedOnPlatform(info->adType)) {
        _adProvider = provider;
        _adProviderInfo = newProviderInfo;
        provider->SetCurrentTier(info, newProviderInfo->providerTier);
    } else {
        _adProvider = nullptr;
        _adProviderInfo = nullptr;
    }
}

bool AdCacheSlot::isCurrentProviderCaching() const {
    return _adProvider && _adProvider->isCachingSlot(info);
}

// A missing entry gives the literal text null, so a caller testing for an empty string does not
// detect it.
std::string AdCacheSlot::GetCurrentAdProviderTier() const {
    return _adProviderInfo ? _adProviderInfo->providerTier : std::string("null");
}

std::string AdCacheSlot::GetCacheId(const std::string& providerTier) const {
    return _settingsProvider ? _settingsProvider->GetCacheID(providerTier, info) : std::string();
}

// No value means that the waterfall is unknown or that no source was set, which is not the same as
// an empty list. The source returns its vector by value, so sorting here leaves the waterfall's
// own order alone.
std::optional<std::vector<std::shared_ptr<AdProviderInfo>>> AdCacheSlot::GetSortedProviderList() const {
    if (!_providerListSource) return std::nullopt;
    std::optional<std::vector<std::shared_ptr<AdProviderInfo>>> list = _providerListSource(*this);
    if (list) AdProviderInfo::SortByPriority(*list);
    return list;
}

bool AdCacheSlot::HasCachedAdFor(const AdProviderInfo& entry) const {
    AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(entry.providerID);
    return provider && provider->HasCachedAd(info->adType, GetCacheId(entry.providerTier));
}

std::string AdCacheSlot::GetHighestPriorityCachedProviderTier() const {
    if (auto list = GetSortedProviderList())
        for (const auto& entry : *list)
            if (HasCachedAdFor(*entry)) return entry->providerTier;
    return "none";
}

bool AdCacheSlot::IsCurrentProviderCached() const {
    // Asked for every slot on each expiry round: the tier and its id are read where they are kept.
    if (!_adProvider || !_adProviderInfo || !_settingsProvider) return false;
    const std::string* cacheId = _settingsProvider->FindCacheID(_adProviderInfo->providerTier, info);
    // An empty id counts as not cached, and the provider is then not asked.
    return cacheId && !cacheId->empty() && _adProvider->HasCachedAd(info->adType, *cacheId);
}

// The current provider is asked first because that needs no list to be built or sorted. With the
// online flag off, ads held for other entries do not count.
bool AdCacheSlot::IsCached() const {
    if (IsCurrentProviderCached()) return true;
    if (!OnlineFlag(ONLINE_SETTINGS_KEY_SHOULD_TRAVERSE_WATERFALL_FOR_IS_CACHED,
                    DEFAULT_SHOULD_TRAVERSE_WATERFALL_FOR_IS_CACHED))
        return false;
    if (auto list = GetSortedProviderList())
        for (const auto& entry : *list)
            if (HasCachedAdFor(*entry)) return true;
    return false;
}

bool AdCacheSlot::Show(const AdLocationInfo* adLocationInfo) {
    if (!_adProvider) {
        AdSystemLog::LogError("Provider was null for slot: " + info->id);
        return false;
    }
    if (OnlineFlag(ONLINE_SETTINGS_KEY_SHOULD_TRAVERSE_WATERFALL_ON_SHOW, DEFAULT_SHOULD_TRAVERSE_WATERFALL_ON_SHOW)) {
        auto list = GetSortedProviderList();
        if (!list) return false;
        // The list is in priority order, so the first entry with an ad wins, and it need not be
        // the slot's current one. The provider lookup below cannot give null, since HasCachedAdFor
        // has just required the same provider.
        for (const auto& entry : *list) {
            if (!HasCachedAdFor(*entry)) continue;
            AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(entry->providerID);
            return provider->ShowAd(info->adType, info, adLocationInfo, GetCacheId(entry->providerTier));
        }
        return false;
    }
    return _adProvider->ShowAd(info->adType, info, adLocationInfo, GetCacheId(GetCurrentAdProviderTier()));
}

void AdCacheSlot::Cache() {
    if (!_adProvider) {
        AdSystemLog::Log("Unable to cache cacheSlotId", info->id, ", provider was null");
        return;
    }
    const std::string cacheId = GetCacheId(GetCurrentAdProviderTier());
    // A provider that holds one ad at a time and already has this one is asked directly, with no
    // waiting.
    if (!_adProvider->supportsMulticaching() && _adProvider->HasCachedAd(info->adType, cacheId)) {
        _adProvider->CacheAd(info->adType, info, cacheId);
        return;
    }
    // Stopping the earlier wait keeps one pending request per slot, however often Cache is called.
    CoroutineUtil::StopCoroutine(_unavailableCoroutine);
    _unavailableCoroutine = CoroutineUtil::StartCoroutine(WaitWhileUnavailableThenCache());
}

engine::Routine AdCacheSlot::WaitWhileUnavailableThenCache() {
    // Both conditions read _adProvider at every poll, so they follow a provider swapped in during
    // the wait, and they turn false if it is cleared.
    auto initializing = [this] { return _adProvider && _adProvider->isInitializing(); };
    auto busy = [this] {
        return _adProvider && _adProvider->isInitialized() && _adProvider->isCaching() &&
               !_adProvider->supportsMulticaching();
    };
    // Read once at the start, so a later provider change keeps this limit. Without a provider or
    // settings it is zero, and the busy wait then ends at once.
    const float busyLimit =
        _adProvider && _settingsProvider
            ? static_cast<float>(_settingsProvider->GetProviderWaitWhileCachingTimeLimit(info->id, _adProvider->id()))
            : 0.0f;
    co_yield WaitWhileConditionOrUntilTimedOut(initializing, INITIALIZE_WAIT_TIME_SECONDS);
    do {
        // Cleared before the wait, so that an event arriving during it is noticed afterwards and
        // gives the slot a new wait with the full limit.
        _shouldRestartIsCachingCheck = false;
        if (busy()) co_yield WaitWhileConditionOrUntilTimedOut(busy, busyLimit);
    } while (_shouldRestartIsCachingCheck);
    if (!_adProvider) co_return;
    if (_adProvider->isInitialized()) {
        _adProvider->CacheAd(info->adType, info, GetCacheId(GetCurrentAdProviderTier()));
    } else {
        // The local copy keeps the log on the provider that failed, even if an event raised by the
        // failure swaps _adProvider.
        AbstractAdProvider* provider = _adProvider;
        provider->FailCaching(info->adType, info);
        AdSystemLog::Log("WaitWhileUnavailableThenCache - Initialisation of provider ", provider->id(), " failed!");
    }
}

engine::Routine AdCacheSlot::WaitWhileConditionOrUntilTimedOut(std::function<bool()> condition,
                                                               float timeoutInSeconds) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    double elapsed = 0.0;
    // The elapsed time is taken before the yield, so the limit is tested against the previous
    // frame's reading. A limit of zero gives no wait, since 0 < 0 is false.
    while (condition() && elapsed < timeoutInSeconds) {
        elapsed = engine::Time::realtimeSinceStartupAsDouble() - start;
        co_yield engine::NextFrame{};
    }
}

engine::Routine AdCacheSlot::CacheCoroutine() {
    if (!_adProvider) co_return;
    // The watch stays with this provider to the end, even when the slot is given another one
    // meanwhile.
    AbstractAdProvider* provider = _adProvider;
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    double elapsed = 0.0;
    const double limit =
        _settingsProvider ? _settingsProvider->GetCacheTimeoutLimit(provider->id(), info->adType).TotalSeconds() : 0.0;
    // Gives the provider one frame to report the slot as caching. If it still does not, the loop
    // is skipped and the routine ends quietly.
    if (!provider->isCachingSlot(info)) co_yield engine::NextFrame{};
    while (provider->isCachingSlot(info)) {
        // The time compared was measured before the last pause, so the time-out comes up to a few
        // checks late. With a limit of 0.9 and exact half-second pauses, the checks see 0, 0, 0.5
        // and 1.0, and it fires at 1.5 seconds.
        if (elapsed > limit) {
            AdSystemLog::Log("Timeout for cache slot " + info->id + " from " + provider->id() +
                             ". Elapsed time: " + std::to_string(elapsed));
            provider->TimeoutCaching(info->adType, info);
            break;
        }
        elapsed = engine::Time::realtimeSinceStartupAsDouble() - start;
        co_yield engine::WaitForSeconds{CHECK_TIMEOUT_INTERVAL};
    }
    // Only reachable as true after a time-out that left the provider still caching, because the
    // loop otherwise ends when caching does.
    if (provider->isCachingSlot(info))
        AdSystemLog::LogError("CacheCoroutine for cache slot: " + info->id + " finished but the provider " +
                              provider->id() + " hasn't cached it's ad!");
}

// For the slot's own event the ad is requested again if it is gone. For another slot's event on
// the same provider, only a routine already waiting in this slot is affected.
void AdCacheSlot::MakeSureAdIsCached(const std::string& providerID, const AdCacheSlotInfo* adCacheSlotInfo) {
    if (!_adProvider || providerID != _adProvider->id()) return;
    if (adCacheSlotInfo == info) {
        if (!_adProvider->HasCachedAd(info->adType, GetCacheId(GetCurrentAdProviderTier()))) Cache();
    } else {
        _shouldRestartIsCachingCheck = true;
    }
}

bool AdCacheSlot::HasProviderTierCachedAdDebug(const AdProviderInfo& entry) const {
    return HasCachedAdFor(entry);
}

bool AdCacheSlot::IsProviderTierCachingAdDebug(const AdProviderInfo& entry) const {
    AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(entry.providerID);
    return provider && provider->isCachingSlot(info);
}

// Goes straight to the entry's provider, without the waiting in Cache and without changing the
// slot's current provider.
void AdCacheSlot::DebugCacheAdOnProviderTier(const AdProviderInfo& entry) {
    if (AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(entry.providerID))
        provider->CacheAd(info->adType, info, GetCacheId(entry.providerTier));
}

void AdCacheSlot::DebugShowAdOnProviderTier(const AdProviderInfo& entry) {
    if (AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(entry.providerID))
        provider->ShowAd(info->adType, info, AdLocations::UNDETERMINED_LOCATION(), GetCacheId(entry.providerTier));
}

void AdCacheSlot::DismissedAd(AdType, const std::string& providerID, const std::string&,
                              const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo*) {
    MakeSureAdIsCached(providerID, adCacheSlotInfo);
}

void AdCacheSlot::FinishedWatchingVideo(const std::string& providerID, const std::string&,
                                        const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo*) {
    MakeSureAdIsCached(providerID, adCacheSlotInfo);
}

void AdCacheSlot::FailedToShowAd(AdType, const std::string& providerID, const std::string&,
                                 const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo*) {
    MakeSureAdIsCached(providerID, adCacheSlotInfo);
}

void AdCacheSlot::StartedCachingAd(AdType, const std::string& providerID, const std::string&,
                                   const AdCacheSlotInfo* adCacheSlotInfo) {
    if (_adProvider && providerID == _adProvider->id() && adCacheSlotInfo != info) _shouldRestartIsCachingCheck = true;
    if (adCacheSlotInfo == info) {
        // A new start replaces the earlier watch, so the time-out counts from the latest request.
        CoroutineUtil::StopCoroutine(_cacheCoroutine);
        _cacheCoroutine = CoroutineUtil::StartCoroutine(CacheCoroutine());
    }
}

void AdCacheSlot::FailedToCacheAd(AdType adType, const std::string& providerID, const std::string&,
                                  const AdCacheSlotInfo*) {
    if (_adProvider && providerID == _adProvider->id() && adType != info->adType) _shouldRestartIsCachingCheck = true;
}

void AdCacheSlot::ChangedProvider(AdType adType, const std::shared_ptr<AdProviderInfo>& newProviderInfo,
                                  const std::string& changedWaterfallID) {
    // A slot that has no provider ignores the change; it gets one through a direct SetAdProvider
    // call, as in AdController::Cache.
    if (_adProvider && adType == info->adType && changedWaterfallID == waterfallID) SetAdProvider(newProviderInfo);
}

} // namespace Tessal::Common::Ads
