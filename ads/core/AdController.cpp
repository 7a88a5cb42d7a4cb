/*
 * Runs the whole set of ad slots: it builds them from settings, gives slots with the same
 * waterfall one shared priority list, and decides whether an ad may be shown at a location. A
 * request to show passes availability, impression and interval checks before a slot is picked, and
 * a successful one halts the periodic cache check until the ad is dismissed or fails to show.
 * Provider events update the counts and times that those checks read. Failures are counted on the
 * waterfall's list, and when that moves it on, the slot is filled again from the next entry.
 * Changes of a list's current provider travel back to the slots through the listener list.
 */
#include "ads/core/AdController.h"

#include "ads/core/AbstractAdProvider.h"
#include "ads/core/AdImpressionLimits.h"
#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdConstants.h"
#include "ads/setup/AdLocations.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"

#include <algorithm>

namespace Tessal::Common::Ads {

namespace {

using Tessal::Common::Utility::CoroutineUtil;

// Every type other than Video is named Interstitial.
const char* TypeName(AdType type) {
    return type == AdType::Video ? "Video" : "Interstitial";
}

// Replaces each numbered mark with the argument at that index, so {0};{1} with high and Success
// becomes high;Success. Arguments are handled in order, so a {1} inside the first argument would
// itself be replaced in the next round.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text; otherwise an argument containing its own
        // mark would be replaced without end.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

// For a location with the id shop and nothing cached, the event is Ad Location: shop and its
// Outcome is null;No cached ad.
void LogLocationOutcome(const AdLocationInfo* location, const std::string& tier, const std::string& outcome) {
    Flurry::LogEventWithAParameter(Format("Ad Location: {0}", {location->id}), "Outcome",
                                   Format("{0};{1}", {tier, outcome}));
}

} // namespace

AdController::AdController(std::shared_ptr<IAdSettingsProvider> settings,
                           const std::vector<const AdCacheSlotInfo*>& adCacheSlots,
                           std::shared_ptr<InterstitialStats> interstitialStats, std::shared_ptr<VideoStats> videoStats)
    : _settings(std::move(settings)), _timeOfLastInterstitial(DateTime::MinValue()),
      _interstitialStats(std::move(interstitialStats)), _videoStats(std::move(videoStats)) {
    _adCacheSlots.reserve(adCacheSlots.size());
    // Video has to come first, because the list lookups fall back to the front entry for a type
    // they do not find.
    _cacheLists.emplace_back(AdType::Video, CacheList(DEFAULT_NUMBER_OF_VIDEO_ADS_TO_CACHE));
    _cacheLists.emplace_back(AdType::Interstitial, CacheList(DEFAULT_NUMBER_OF_INTERSTITIALS_TO_CACHE));
    // The providers are mapped before the slots are made, since SetAdProvider looks them up by id
    // and clears the slot when it finds none.
    AbstractAdProvider::MapAdProviders(_settings);
    _constantsConnection = AdHandling::AdConstants::AdConstants::constantsChanged().Subscribe(
        [] { AbstractAdProvider::HandleAdConstantsChanged(); });

    for (const AdCacheSlotInfo* info : adCacheSlots) {
        // A slot that is disabled or has no waterfall is never created, so later lookups by its id
        // report it as unknown.
        if (!_settings->GetAvailabilityForCacheSlot(info->id)) continue;
        const std::string waterfallID = GetWaterfallID(info);
        if (waterfallID.empty()) continue;
        // Slots with the same waterfall id share one list, so a failure in one of them can move
        // the provider for all of them.
        if (!_idToPriorityList.contains(waterfallID)) CreatePriorityListForID(waterfallID, info->adType, info);
        auto slot = std::make_unique<AdCacheSlot>(info, waterfallID);
        slot->SetProviderListSource([this](const AdCacheSlot& s) { return GetProvidersForCacheSlot(s); });
        std::shared_ptr<AdProviderInfo> entry = GetCurrentProviderInfo(*slot);
        slot->SetSettingsProvider(_settings.get());
        slot->SetAdProvider(entry);
        // The raw pointer stays valid after the move, because only the owning pointer changes
        // place, not the slot. The cache lists and the listener list refer to slots without owning
        // them.
        AdCacheSlot* raw = slot.get();
        _adCacheSlots.push_back(std::move(slot));
        MutableCacheList(info->adType).Add(raw);
        AddEventListener(raw);
    }
    for (const auto& [type, list] : _cacheLists) {
        // A list below its capacity is reported but still used. A video list with capacity 2 and
        // one slot logs that the size is 2 but only 1 was found. Interstitials are left out of
        // this report while they are not allowed.
        if (list.count() >= list.capacity) continue;
        if (type == AdType::Interstitial && !_settings->AreInterstitialsAllowed()) continue;
        AdSystemLog::LogError(Format("{0} Cache Pool Size set to {1} but only {2} slots found!",
                                     {TypeName(type), std::to_string(list.capacity), std::to_string(list.count())}));
    }
    // Started last, because the routine walks the cache lists filled above.
    _checkCachesCoroutine = CoroutineUtil::StartCoroutine(CheckCacheExpiredCoroutine());
}

AdController::~AdController() {
    CoroutineUtil::StopCoroutine(_checkCachesCoroutine);
    // Calls the provider class directly, because the controller's own RemoveEventListener would
    // erase from the vector being walked here.
    for (IAdEventListener* listener : _eventListeners)
        AbstractAdProvider::RemoveEventListener(listener);
}

// The listener is entered twice: with the providers for their events, and in the controller's list
// for those sent through Tell. Only the pointer is kept, so a listener must be removed before it
// is destroyed.
void AdController::AddEventListener(IAdEventListener* listener) {
    AbstractAdProvider::AddEventListener(listener);
    _eventListeners.push_back(listener);
}

void AdController::RemoveEventListener(IAdEventListener* listener) {
    AbstractAdProvider::RemoveEventListener(listener);
    _eventListeners.erase(std::remove(_eventListeners.begin(), _eventListeners.end(), listener), _eventListeners.end());
}

template <class Call>
void AdController::Tell(Call call) {
    // The copy lets a listener add or remove listeners during its call without upsetting the loop.
    // A listener removed during the round still gets this call, so it must stay alive until the
    // round ends.
    const std::vector<IAdEventListener*> listeners = _eventListeners;
    for (IAdEventListener* listener : listeners)
        call(*listener);
}

// Neither pointer may be null, because StatsFor and the event handler dereference them without a
// check.
void AdController::UpdateStats(std::shared_ptr<InterstitialStats> interstitialStats,
                               std::shared_ptr<VideoStats> videoStats) {
    _interstitialStats = std::move(interstitialStats);
    _videoStats = std::move(videoStats);
}

// The new routine begins with the minimum interval, so a restart also postpones the next check by
// that long.
void AdController::RestartCacheCoroutine() {
    CoroutineUtil::StopCoroutine(_checkCachesCoroutine);
    _checkCachesCoroutine = CoroutineUtil::StartCoroutine(CheckCacheExpiredCoroutine());
}

bool AdController::isExpiryCheckRunning() const {
    return engine::Routines::IsRunning(_checkCachesCoroutine);
}

AdController::CacheList& AdController::MutableCacheList(AdType adType) {
    for (auto& [type, list] : _cacheLists)
        if (type == adType) return list;
    return _cacheLists.front().second;
}

const AdController::CacheList& AdController::cacheList(AdType adType) const {
    for (const auto& [type, list] : _cacheLists)
        if (type == adType) return list;
    return _cacheLists.front().second;
}

// Anything but Video gets the interstitial counts, which is why IsImpressionLimitReached turns
// other types away first.
AdStats& AdController::StatsFor(AdType adType) {
    if (adType == AdType::Video) return *_videoStats;
    return *_interstitialStats;
}

bool AdController::IsImpressionLimitReached(AdType adType, ImpressionLimitType type) {
    if (adType != AdType::Video && adType != AdType::Interstitial) return false;
    return AdImpressionLimits::IsLimitReached(StatsFor(adType), adType, *_settings, type);
}

// A waterfall set for the slot itself wins over the one set for its ad type. The result is empty
// if neither exists.
std::string AdController::GetWaterfallID(const AdCacheSlotInfo* adCacheSlotInfo) {
    std::string id = _settings->GetWaterfallID(adCacheSlotInfo->id);
    if (id.empty()) id = _settings->GetWaterfallID(adCacheSlotInfo->adType);
    return id;
}

// An existing list under the same id is destroyed when the map entry is replaced, so list pointers
// obtained earlier must be fetched again after this call.
PriorityList* AdController::CreatePriorityListForID(const std::string& waterfallID, AdType adType,
                                                    const AdCacheSlotInfo* adCacheSlotInfo) {
    auto list = std::make_unique<PriorityList>(waterfallID, adType, *_settings, adCacheSlotInfo);
    PriorityList* raw = list.get();
    // The handlers live as long as the list, which the controller owns.
    raw->changedProvider
        .Subscribe([this, raw, adType, waterfallID] {
            // This is the way back to the slots: those with this ad type and waterfall id take
            // over the list's new current provider in ChangedProvider.
            Tell([&](IAdEventListener& l) { l.ChangedProvider(adType, raw->currentProvider(), waterfallID); });
        })
        .Release();
    raw->resetToTop
        .Subscribe([this, waterfallID] { Tell([&](IAdEventListener& l) { l.PriorityListWrapped(waterfallID); }); })
        .Release();
    _idToPriorityList[waterfallID] = std::move(list);
    return raw;
}

// The interstitial stats keep the list versions for video waterfalls as well. A waterfall without
// a version is compared as an empty string.
bool AdController::HasPriorityListChanged(const AdCacheSlot& adCacheSlot) {
    const std::optional<std::string> version =
        _settings->GetLatestVersionForWaterfall(adCacheSlot.info, adCacheSlot.waterfallID);
    return _interstitialStats->HasVersionChangedForList(adCacheSlot.waterfallID, version.value_or(std::string()));
}

void AdController::UpdatePriorityListForID(const std::string& waterfallID, AdType adType,
                                           const AdCacheSlotInfo* adCacheSlotInfo) {
    if (_idToPriorityList.contains(waterfallID)) CreatePriorityListForID(waterfallID, adType, adCacheSlotInfo);
}

PriorityList* AdController::GetPriorityList(const std::string& waterfallID) const {
    auto found = _idToPriorityList.find(waterfallID);
    return found == _idToPriorityList.end() ? nullptr : found->second.get();
}

std::shared_ptr<AdProviderInfo> AdController::GetCurrentProviderInfo(const AdCacheSlot& adCacheSlot) {
    PriorityList* list = GetPriorityList(adCacheSlot.waterfallID);
    if (!list) return nullptr;
    // The expiry check comes before the read so that the returned entry reflects its outcome.
    // Methods that look like plain queries, such as GetInfo, run this check too.
    list->CheckIfProviderExpired();
    return list->currentProvider();
}

AbstractAdProvider* AdController::GetCurrentProvider(const AdCacheSlot& adCacheSlot) {
    std::shared_ptr<AdProviderInfo> entry = GetCurrentProviderInfo(adCacheSlot);
    return entry ? AbstractAdProvider::GetAdProvider(entry->providerID) : nullptr;
}

// A null argument means all slots. Unlike a slot's own Cache, this first brings the waterfall list
// up to date and hands the slot its current entry.
void AdController::Cache(AdCacheSlot* specificCacheSlot) {
    for (auto& [type, cacheList] : _cacheLists) {
        // The loop runs over a copy, so it does not depend on the list staying unchanged while
        // caching raises events.
        const std::vector<AdCacheSlot*> slots = cacheList.list;
        for (AdCacheSlot* slot : slots) {
            if (specificCacheSlot && slot != specificCacheSlot) continue;
            // Only the slot's current provider counts here; an ad held for another entry of the
            // waterfall does not stop the request.
            if (slot->IsCurrentProviderCached() && !forceRefreshAdSystem) continue;
            if (PriorityList* list = GetPriorityList(slot->waterfallID)) list->wrapped = false;
            const bool changed = HasPriorityListChanged(*slot);
            PriorityList* list = GetPriorityList(slot->waterfallID);
            // A list is rebuilt when its version has changed or it holds no providers. This must
            // precede the read of the current entry, because rebuilding replaces the list that the
            // entry comes from.
            if (changed || !list || !list->hasProviders())
                UpdatePriorityListForID(slot->waterfallID, slot->info->adType, slot->info);
            std::shared_ptr<AdProviderInfo> entry = GetCurrentProviderInfo(*slot);
            // Without an entry the whole call ends here, and the slots after this one are not
            // visited. With a debug flag on it goes ahead: SetAdProvider logs the null and keeps
            // the slot's former provider.
            if (!entry && !Globals::DEBUG_VIDEOADS_PROVIDERS && !Globals::DEBUG_INTERSTITIAL_PROVIDERS) return;
            slot->SetAdProvider(entry);
            slot->Cache();
        }
    }
}

engine::Routine AdController::CheckCacheExpiredCoroutine() {
    // The settings are read anew for each wait, so a changed interval applies from the next round
    // on.
    auto interval = [](const char* key, float fallback) {
        return Info::OnlineSettings::instance().GetValue(key, fallback);
    };
    co_yield engine::WaitForSeconds{
        interval(ONLINE_SETTINGS_KEY_AD_MIN_EXPIRY_CHECK_INTERVAL, DEFAULT_AD_EXPIRY_MIN_CHECK_INTERVAL)};
    while (true) {
        bool found = false;
        for (auto& [type, cacheList] : _cacheLists) {
            for (AdCacheSlot* slot : cacheList.list) {
                // A slot that is filled or being filled needs nothing. The break below limits each
                // ad type to one request per round, so with two empty video slots the second has
                // its turn once the first is caching or cached.
                if (slot->isCurrentProviderCaching() || slot->IsCurrentProviderCached()) continue;
                slot->Cache();
                found = true;
                break;
            }
        }
        // After a request the next round follows at the shorter setting, so that remaining empty
        // slots are reached soon; with nothing to do, the longer one applies.
        co_yield engine::WaitForSeconds{
            found ? interval(ONLINE_SETTINGS_KEY_AD_MIN_EXPIRY_CHECK_INTERVAL, DEFAULT_AD_EXPIRY_MIN_CHECK_INTERVAL)
                  : interval(ONLINE_SETTINGS_KEY_AD_MAX_EXPIRY_CHECK_INTERVAL, DEFAULT_AD_EXPIRY_MAX_CHECK_INTERVAL)};
    }
}

std::vector<AdCacheSlot*> AdController::GetCachedSlots(AdType adType) const {
    std::vector<AdCacheSlot*> cached;
    for (AdCacheSlot* slot : cacheList(adType).list)
        if (slot->IsCached()) cached.push_back(slot);
    return cached;
}

// Availability and limits are tested before the slots, so a ready ad still gives false at a
// location that may not show it. The location must not be null.
bool AdController::IsCached(const AdLocationInfo* adLocationInfo) {
    if (!_settings->GetAvailabilityForLocation(adLocationInfo->id)) return false;
    if (IsImpressionLimitReached(adLocationInfo->adType, ImpressionLimitType::Any)) return false;
    for (AdCacheSlot* slot : cacheList(adLocationInfo->adType).list)
        if (slot->IsCached()) return true;
    return false;
}

bool AdController::IsCaching(const AdCacheSlotInfo* adCacheSlotInfo) {
    AdCacheSlot* slot = GetAdCacheSlotFromID(adCacheSlotInfo->id);
    if (!slot) {
        AdSystemLog::LogError("Unknown ad cacheSlot ID " + adCacheSlotInfo->id);
        return false;
    }
    return slot->isCurrentProviderCaching();
}

bool AdController::Show(const AdLocationInfo* location) {
    const auto& known = AdLocations::adLocations();
    // Locations are matched by pointer, so an equal id in another object is not accepted. This
    // also turns away a null location before the code below dereferences it.
    if (std::find(known.begin(), known.end(), location) == known.end()) {
        AdSystemLog::LogError("Unknown ad location with ID: " + (location ? location->id : std::string()));
        return false;
    }
    if (!_settings->GetAvailabilityForLocation(location->id)) {
        AdSystemLog::Log("Show called on location: ", location->id, " but it has been disabled.");
        return false;
    }
    const bool isVideo = location->adType == AdType::Video;
    if (isVideo) {
        // Videos have just the impression limits to pass here; the checks on allowance and on the
        // first interstitial apply to the other branch.
        if (IsImpressionLimitReached(AdType::Video, ImpressionLimitType::Any)) return false;
    } else {
        if (engine::Application::isEditor() && !Globals::DEBUG_INTERSTITIAL_IN_EDITOR) return false;
        if (!_settings->AreInterstitialsAllowed()) return false;
        if (IsImpressionLimitReached(AdType::Interstitial, ImpressionLimitType::Any)) return false;
        // Until the first interstitial has been seen, nothing is shown before the scheduled time.
        // Listeners are told the grace period as a whole number, with fractions cut off.
        if (!_interstitialStats->hasSeenFirstInterstitial &&
            CDateTime::UtcNow() < _settings->GetScheduledFirstInterstitialShowTime()) {
            const int32_t grace = static_cast<int32_t>(GetGracePeriodValue());
            Tell([&](IAdEventListener& l) { l.ReachedNewUserInterstitialLimit(grace); });
            return false;
        }
    }

    const DateTime now = CDateTime::Now();
    TimeSpan interval = _settings->GetInterstitialShowInterval();
    // Both sides come from CDateTime::Now, which ShowedAd and DismissedAd also store. The
    // first-interstitial check above compares in UTC instead, so the two clocks must not be mixed.
    bool passed = now > _timeOfLastInterstitial + interval;
    // Where the settings override the interval, it must have passed both at this location and
    // since the last interstitial anywhere. At 60 seconds, an ad here 90 seconds ago and one
    // elsewhere 40 seconds ago still mean a refusal. A location with no stored time starts from
    // the minimum date and passes its own part.
    if (_settings->OverrideInterstitialShowIntervalForLocation(location->id, interval)) {
        auto last = _timeOfLastAdAtLocation.find(location);
        const DateTime lastAtLocation = last == _timeOfLastAdAtLocation.end() ? DateTime::MinValue() : last->second;
        passed = now > lastAtLocation + interval && now > _timeOfLastInterstitial + interval;
    }
    // A last time in the future means that the clock was set back, and it must not block ads. If
    // the last one was at 15:00 and the clock now says 14:00, a one-minute interval would
    // otherwise refuse until after 15:01. Videos ignore the interval altogether.
    const bool mayGoOn = ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT() || passed ||
                         _timeOfLastInterstitial > now || isVideo;
    if (!mayGoOn) {
        const int32_t seconds = static_cast<int32_t>(interval.TotalSeconds());
        Tell([&](IAdEventListener& l) { l.ReachedTimeBetweenAdsInterstitialLimit(seconds); });
        return false;
    }

    CacheList& list = MutableCacheList(location->adType);
    bool anyCached = false;
    for (AdCacheSlot* slot : list.list)
        if (slot->IsCached()) {
            anyCached = true;
            break;
        }
    // With nothing to show, the request is turned into a refill of all slots, and the caller gets
    // false instead of a delayed ad.
    if (!anyCached) {
        LogLocationOutcome(location, "null", "No cached ad");
        AdSystemLog::LogError("Show called from location: " + location->id + ", but no video ads are cached!");
        Cache();
        return false;
    }

    AdCacheSlot* taken = nullptr;
    // Each turn takes a slot and moves the pointer on, and the next turn stops if that slot has an
    // ad. If the slots come as A, B, C and only B is filled, A is taken, then B, and the third
    // turn breaks with the pointer already past B. Successive calls thus rotate through the slots,
    // and the count bounds the search.
    for (int32_t i = 0; i < list.count(); ++i) {
        if (taken && taken->IsCached()) break;
        taken = list.GetSlotToShow();
        list.AdvanceShowPointer();
    }
    if (!taken) {
        AdSystemLog::LogError("!!! Show called for location: " + location->id +
                              " and though it wasn't caught by the no ad cached checks, no cached ad was found!");
        return false;
    }
    LogLocationOutcome(location, taken->GetCurrentAdProviderTier(), "Success");
    const bool shown = taken->Show(location);
    // No periodic refill runs while the ad is up. DismissedAd and FailedToShowAd start the routine
    // again, and a showing that is refused leaves it running.
    if (shown) CoroutineUtil::StopCoroutine(_checkCachesCoroutine);
    return shown;
}

void AdController::ChangeToNextProvider() {
    // Moves every waterfall, not just one; slots hear of a change through the handler attached in
    // CreatePriorityListForID.
    for (auto& [id, list] : _idToPriorityList)
        list->ChangeToNextProvider();
}

// Returns null for an unknown id after logging an error, so callers have to test the result. The
// controller keeps ownership of the slot.
AdCacheSlot* AdController::GetAdCacheSlotFromID(const std::string& adCacheSlotId) const {
    for (const auto& slot : _adCacheSlots)
        if (slot->info->id == adCacheSlotId) return slot.get();
    // The engine's error log adds the call stack by its stack-trace setting.
    AdSystemLog::LogError("Could not find an ad cacheSlot with the specified ID: " + adCacheSlotId);
    return nullptr;
}

std::string AdController::GetInfo() {
    std::string info;
    for (const auto& slot : _adCacheSlots) {
        AbstractAdProvider* provider = GetCurrentProvider(*slot);
        info += "Loc: " + slot->info->id + " Provider:" + (provider ? provider->id() : std::string("none")) + "\n";
        info += std::string("Cache status: ") + (slot->IsCached() ? "True" : "False") + "\n";
    }
    return info;
}

// The id comes from the waterfall's list after its expiry check, while the tier method below reads
// the entry that the slot itself holds.
std::string AdController::GetCurrentProviderIDForCacheSlot(const AdCacheSlotInfo* info) {
    AdCacheSlot* slot = info ? GetAdCacheSlotFromID(info->id) : nullptr;
    if (!slot) return {};
    AbstractAdProvider* provider = GetCurrentProvider(*slot);
    return provider ? provider->id() : std::string();
}

std::string AdController::GetCurrentProviderTierForCacheSlot(const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = info ? GetAdCacheSlotFromID(info->id) : nullptr;
    return slot ? slot->GetCurrentAdProviderTier() : std::string();
}

// An empty string means a null or unknown slot, whereas a known slot without any cached entry
// gives none.
std::string AdController::GetHighestPriorityCachedProviderTierForSlot(const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = info ? GetAdCacheSlotFromID(info->id) : nullptr;
    return slot ? slot->GetHighestPriorityCachedProviderTier() : std::string();
}

// This is the source each slot sorts and searches. No value tells it that the waterfall has no
// list, which an empty vector would not.
std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
AdController::GetProvidersForCacheSlot(const AdCacheSlot& adCacheSlot) const {
    PriorityList* list = GetPriorityList(adCacheSlot.waterfallID);
    if (!list) return std::nullopt;
    return list->GetProviderList();
}

// An unknown id and a reached impression limit both give false, so the result covers more than the
// location's own setting.
bool AdController::GetAvailabilityForLocation(const std::string& locationID) {
    const auto& known = AdLocations::adLocations();
    auto found = std::find_if(known.begin(), known.end(), [&](const AdLocationInfo* l) { return l->id == locationID; });
    if (found == known.end()) return false;
    if (IsImpressionLimitReached((*found)->adType, ImpressionLimitType::Any)) return false;
    return _settings->GetAvailabilityForLocation(locationID);
}

bool AdController::GetAvailabilityForAdCacheSlot(const std::string& cacheSlotId) {
    // Searches the table of all defined slots and not those the controller has built, so a slot
    // skipped for lack of a waterfall is still judged by its setting.
    const auto& known = AdCacheSlots::adCacheSlots();
    auto found =
        std::find_if(known.begin(), known.end(), [&](const AdCacheSlotInfo* s) { return s->id == cacheSlotId; });
    if (found == known.end()) return false;
    if (IsImpressionLimitReached((*found)->adType, ImpressionLimitType::Any)) return false;
    return _settings->GetAvailabilityForCacheSlot(cacheSlotId);
}

// The mark belongs to the waterfall, so all slots sharing it get the same answer. Cache clears it
// before it refills a slot.
bool AdController::HasPriorityListWrapped(const std::string& cacheSlotId) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(cacheSlotId);
    PriorityList* list = slot ? GetPriorityList(slot->waterfallID) : nullptr;
    return list && list->wrapped;
}

std::string AdController::GetNextProviderInWaterfall(const AdLocationInfo* adLocationInfo) const {
    const CacheList& list = cacheList(adLocationInfo->adType);
    // An empty list has no slot to hand out, so it is turned away before GetSlotToShow, whose
    // result is dereferenced at once.
    if (list.count() == 0) return {};
    AdCacheSlot* slot = list.GetSlotToShow();
    if (!slot->IsCached())
        for (AdCacheSlot* candidate : list.list)
            if (candidate->IsCached()) slot = candidate;
    std::string tier = GetHighestPriorityCachedProviderTierForSlot(slot->info);
    if (tier.empty()) tier = slot->GetCurrentAdProviderTier();
    return tier;
}

// The debug calls from here on find the slot by id and need a non-null info. An unknown slot gives
// false, no value or an empty string, or makes the call do nothing.
bool AdController::IsCachedDebug(const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(info->id);
    return slot && slot->IsCached();
}

bool AdController::IsProviderCachedDebug(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(info->id);
    return slot && slot->HasProviderTierCachedAdDebug(entry);
}

bool AdController::IsProviderCachingDebug(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(info->id);
    return slot && slot->IsProviderTierCachingAdDebug(entry);
}

std::optional<std::vector<std::shared_ptr<AdProviderInfo>>>
AdController::DebugGetProviderListForSlot(const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(info->id);
    if (!slot) return std::nullopt;
    return slot->DebugGetProviderListForSlot(info);
}

// Goes directly to the slot, past the availability, impression and interval checks in Show, and
// leaves the periodic check running.
void AdController::DebugShowAdOnSlot(const AdCacheSlotInfo* info) {
    if (AdCacheSlot* slot = GetAdCacheSlotFromID(info->id)) slot->Show(AdLocations::UNDETERMINED_LOCATION());
}

// Uses the slot's present provider and does not refresh the waterfall list first, as
// AdController::Cache would.
void AdController::DebugCacheAdOnSlot(const AdCacheSlotInfo* info) {
    if (AdCacheSlot* slot = GetAdCacheSlotFromID(info->id)) slot->Cache();
}

// Addresses one chosen entry, whether or not it is the slot's current one.
void AdController::DebugShowAdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info) {
    if (AdCacheSlot* slot = GetAdCacheSlotFromID(info->id)) slot->DebugShowAdOnProviderTier(entry);
}

void AdController::DebugCacheAdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info) {
    if (AdCacheSlot* slot = GetAdCacheSlotFromID(info->id)) slot->DebugCacheAdOnProviderTier(entry);
}

std::string AdController::DebugGetCacheIdForProvider(const AdProviderInfo& entry, const AdCacheSlotInfo* info) const {
    AdCacheSlot* slot = GetAdCacheSlotFromID(info->id);
    return slot ? slot->DebugGetCacheIdForProvider(entry) : std::string();
}

// The event handler.

void AdController::EventHandler::ShowedAd(AdType adType, const std::string&, const std::string& providerTier,
                                          const AdCacheSlotInfo* adCacheSlotInfo,
                                          const AdLocationInfo* adLocationInfo) {
    AdController& c = _controller;
    // The daily limit is tested first, and the hourly one only if it is not reached, so listeners
    // hear of one limit at most. If an ad reaches both at once, just the daily event is sent. The
    // member pointers let the same steps serve both ad types.
    auto dailyThenHourly = [&](AdStats& stats, auto daily, auto hourly) {
        if (AdImpressionLimits::IsLimitReached(stats, adType, *c._settings, ImpressionLimitType::Day)) {
            const int32_t limit = c._settings->GetImpressionLimit(adType, ImpressionLimitType::Day);
            c.Tell([&](IAdEventListener& l) { (l.*daily)(limit); });
        } else if (AdImpressionLimits::IsLimitReached(stats, adType, *c._settings, ImpressionLimitType::Hour)) {
            const int32_t limit = c._settings->GetImpressionLimit(adType, ImpressionLimitType::Hour);
            c.Tell([&](IAdEventListener& l) { (l.*hourly)(limit); });
        }
    };
    if (adType == AdType::Video) {
        // Counted before the limits are tested, so that the ad just shown is included.
        c._videoStats->IncrementShowCount();
        dailyThenHourly(*c._videoStats, &IAdEventListener::ReachedDailyVideoLimit,
                        &IAdEventListener::ReachedHourlyVideoLimit);
    } else {
        const DateTime now = CDateTime::Now();
        // Both times get the same value, so the time kept for a location is never later than the
        // general one when the clock runs forward. The location pointer is the key that Show looks
        // up.
        c._timeOfLastInterstitial = now;
        c._timeOfLastAdAtLocation[adLocationInfo] = now;
        c._interstitialStats->IncrementShowCount();
        dailyThenHourly(*c._interstitialStats, &IAdEventListener::ReachedDailyInterstitialLimit,
                        &IAdEventListener::ReachedHourlyInterstitialLimit);
    }
    // In this debug mode one impression uses up an entry: the waterfall moves on, provided that
    // the ad came from the tier the slot currently holds.
    if (Globals::DEBUG_AD_SYSTEM_SINGLE_IMPRESSION && adCacheSlotInfo) {
        AdCacheSlot* slot = c.GetAdCacheSlotFromID(adCacheSlotInfo->id);
        if (slot && slot->GetCurrentAdProviderTier() == providerTier)
            if (PriorityList* list = c.GetPriorityList(slot->waterfallID)) list->ChangeToNextProvider();
    }
}

void AdController::EventHandler::DismissedAd(AdType adType, const std::string&, const std::string&,
                                             const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    // The times set at the showing are overwritten, so the interval runs from the closing of the
    // ad. An ad opened at 12:00:00 and closed at 12:00:30 blocks a 60-second interval until
    // 12:01:30.
    if (adType == AdType::Interstitial) {
        const DateTime now = CDateTime::Now();
        _controller._timeOfLastInterstitial = now;
        _controller._timeOfLastAdAtLocation[adLocationInfo] = now;
    }
    _controller.RestartCacheCoroutine();
}

void AdController::EventHandler::FailedToShowAd(AdType, const std::string& providerID, const std::string& providerTier,
                                                const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo*) {
    AdSystemLog::LogError("Failed to show " + (adCacheSlotInfo ? adCacheSlotInfo->id : std::string()) + ", " +
                          providerID);
    // Show has stopped the periodic check, and no dismissal may follow a failed showing, so it is
    // started again here whatever HandleFail decides.
    _controller.RestartCacheCoroutine();
    HandleFail(providerID, providerTier, adCacheSlotInfo);
}

void AdController::EventHandler::FailedToCacheAd(AdType, const std::string& providerID, const std::string& providerTier,
                                                 const AdCacheSlotInfo* adCacheSlotInfo) {
    AdSystemLog::LogError("Failed to cache " + (adCacheSlotInfo ? adCacheSlotInfo->id : std::string()) + ", " +
                          providerID);
    HandleFail(providerID, providerTier, adCacheSlotInfo);
}

void AdController::EventHandler::CachingTimedOut(AdType, const std::string& providerID, const std::string& providerTier,
                                                 const AdCacheSlotInfo* adCacheSlotInfo) {
    AdSystemLog::LogError("Cache Slot: " + (adCacheSlotInfo ? adCacheSlotInfo->id : std::string()) +
                          " | provider:" + providerID + " timed out!");
    // A time-out is counted against the waterfall in the same way as a failure reported by the
    // provider.
    HandleFail(providerID, providerTier, adCacheSlotInfo);
}

void AdController::EventHandler::FailedToInitAdProvider(const std::string& providerID) {
    AdSystemLog::LogError("Failed to initialize ad provider " + providerID);
}

void AdController::EventHandler::HandleFail(const std::string& providerID, const std::string& providerTier,
                                            const AdCacheSlotInfo* adCacheSlotInfo) {
    if (!adCacheSlotInfo) return;
    // A late failure from a provider that is no longer current must not count against its
    // successor.
    if (providerID != _controller.GetCurrentProviderIDForCacheSlot(adCacheSlotInfo)) return;
    const std::string currentTier = _controller.GetCurrentProviderTierForCacheSlot(adCacheSlotInfo);
    // One provider can appear under several tiers, so the tier must match too. With high as the
    // current tier, a failure for low is ignored, while one that gives no tier is counted.
    if (!currentTier.empty() && !providerTier.empty() && currentTier != providerTier) return;
    AdCacheSlot* slot = _controller.GetAdCacheSlotFromID(adCacheSlotInfo->id);
    if (!slot) {
        AdSystemLog::LogError("Unknown ad cacheSlot " + adCacheSlotInfo->id);
        return;
    }
    PriorityList* list = _controller.GetPriorityList(slot->waterfallID);
    // Has to be read before the failure is counted, because counting may move the list and change
    // the answer.
    const bool wasLast = list && list->reachedLastProvider();
    const bool moved = IncrementFailCount(slot->waterfallID);
    // The slot is refilled at once only while the waterfall has further entries. With three
    // entries, a move from the first caches the second, but a move from the third does not start
    // over here, which keeps a run of failures from circling without pause. The periodic check can
    // still try the slot later.
    if (moved && !wasLast && _controller.allowReCacheOnFail) _controller.Cache(slot);
}

// HandleFail takes true to mean that the failure moved the list on. A waterfall without a list
// gives false, so nothing is cached again.
bool AdController::EventHandler::IncrementFailCount(const std::string& waterfallID) {
    PriorityList* list = _controller.GetPriorityList(waterfallID);
    return list && list->IncrementNumberOfFails();
}

} // namespace Tessal::Common::Ads
