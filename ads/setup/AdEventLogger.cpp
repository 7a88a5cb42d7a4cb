/*
 * Turns the ad system's callbacks into analytics events that carry one parameter each. Most
 * outcomes go through SendByType, which picks the event and value for video or interstitial and
 * puts the slot or location and the provider tier into the key. Caching is also timed:
 * StartedCachingAd records an attempt for the slot, the pause and resume handlers add up the time
 * spent in the background, and the success, failure or timeout that answers the attempt reports
 * the duration and removes it. Outcomes without a matching attempt are still reported, only
 * without a time.
 */
#include "ads/setup/AdEventLogger.h"

#include "analytics/facade/Flurry.h"
#include "foundation/scheduling/timers/ApplicationState.h"
#include "foundation/utilities/time/CDateTime.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kVideoCacheEnded = "AdSystem2.0_VideoAds Cache Request Ended";
// Also carries the interstitials that failed to show; kInterstitialShow gets only shows, clicks
// and dismissals.
constexpr const char* kInterstitialRequest = "AdSystem2.0_Interstitial Providers Request";
constexpr const char* kVideoShow = "AdSystem2.0_VideoAds Providers Show";
constexpr const char* kInterstitialShow = "AdSystem2.0_Interstitial Providers Show";
constexpr const char* kVideoFailedToShow = "AdSystem2.0_Failed To Show Video Provider";
constexpr const char* kFailedToInit = "AdSystem2.0_Failed To Initialize Provider";
constexpr const char* kCachingTime = "AdSystem2.0_Ads Caching Time";
constexpr const char* kEndOfWaterfall = "AdSystem2.0_End of waterfall";
constexpr const char* kLimit = "Limit";

std::string SlotKey(const Tessal::Common::Ads::AdCacheSlotInfo* slot, const std::string& tier) {
    // For slot "s" and tier "inmobi_default" this gives "s_inmobi_default Result"; without a slot
    // the key starts at the underscore.
    return (slot ? slot->id : std::string()) + "_" + tier + " Result";
}

std::string LocationKey(const Tessal::Common::Ads::AdLocationInfo* location, const std::string& tier) {
    return (location ? location->id : std::string()) + "_" + tier + " Result";
}

const char* TypeName(AdType adType) {
    return adType == AdType::Video ? "Video" : "Interstitial";
}

void Send(std::string_view event, std::string_view key, std::string_view value) {
    Flurry::LogEventWithAParameter(event, key, value);
}

// An event and its value for one ad type.
struct ByType {
    const char* event;
    const char* value;
};

// The parameter under the event of the ad's type, with that type's value.
void SendByType(AdType adType, const std::string& key, ByType video, ByType interstitial) {
    // Whatever is not Video takes the interstitial pair, as TypeName does.
    const ByType& chosen = adType == AdType::Video ? video : interstitial;
    Send(chosen.event, key, chosen.value);
}

} // namespace

// With the limit at 20 the text is "Above 20".
AdEventLogger::AdEventLogger() : EVENT_ARGKEY_WATERFALL_ABOVE_LIMIT("Above " + std::to_string(WATERFALL_COUNT_LIMIT)) {
    using Tessal::Common::Utility::ApplicationState;
    // Both handlers capture this, and their connections are kept in the logger, which must not
    // move while they are connected.
    _applicationState.push_back(
        ApplicationState::paused.Subscribe([this] { _onPauseTime = Tessal::CDateTime::Now(); }));
    _applicationState.push_back(ApplicationState::resumed.Subscribe([this] {
        // A pause at second 10 and a resume at second 25 add 15 seconds to each attempt still
        // waiting. Repeated pauses add up.
        const TimeSpan away = Tessal::CDateTime::Now() - _onPauseTime;
        for (auto& [slot, attempt] : _cacheInfo)
            attempt.timePaused = attempt.timePaused + away;
    }));
}

std::string AdEventLogger::RoundedSeconds(double seconds) {
    // Works in half seconds: 12.3 doubles to 24.6 and rounds to 25, which is odd and prints as
    // "12.5"; 4.2 doubles to 8.4 and rounds to 8, which prints as "4". The tie 1.25 doubles to
    // 2.5, goes to the even 2 and prints as "1".
    const double halves = std::nearbyint(seconds * 2.0); // the default rounding: a half to even
    const long long whole = static_cast<long long>(halves);
    if (whole % 2 == 0) return std::to_string(whole / 2);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", halves / 2.0);
    return text;
}

void AdEventLogger::StartedCachingAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                     const AdCacheSlotInfo* adCacheSlotInfo) {
    // One attempt per slot: a new request replaces the slot's earlier one and starts again with no
    // paused time.
    _cacheInfo.insert_or_assign(adCacheSlotInfo,
                                CacheAttemptInfo{adType, providerID, providerTier, Tessal::CDateTime::Now(), {}});
}

void AdEventLogger::LogCacheTime(AdType adType, const std::string& providerTier, const AdCacheSlotInfo* slot,
                                 const char* status) {
    auto found = _cacheInfo.find(slot);
    // No attempt is waiting for this slot, so there is no start time to measure from.
    if (found == _cacheInfo.end()) return;
    const CacheAttemptInfo& attempt = found->second;
    // An answer of an older attempt: the newer one keeps waiting for its own.
    if (attempt.adType != adType || attempt.providerTier != providerTier) return;
    // Only foreground time counts: 40 seconds since the start with 15 paused gives 25.
    const TimeSpan took = Tessal::CDateTime::Now() - attempt.startCacheTime - attempt.timePaused;
    // The parts are joined without spaces, as in "inmobi_defaultVideoSuccess Time".
    const std::string key = providerTier + TypeName(adType) + status + " Time";
    const std::string value = RoundedSeconds(took.TotalSeconds());
    // Ends the life of attempt, which refers into the map, so the duration has to be worked out
    // before this.
    _cacheInfo.erase(found);
    Send(kCachingTime, key, value);
}

void AdEventLogger::CachedAd(AdType adType, const std::string&, const std::string& providerTier,
                             const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) {
    // An ad that was there already answers no request: nothing is sent, and a waiting attempt of
    // the slot keeps running.
    if (wasAlreadyCached) return;
    LogCacheTime(adType, providerTier, adCacheSlotInfo, "Success");
    SendByType(adType, SlotKey(adCacheSlotInfo, providerTier), {kVideoCacheEnded, "Success"},
               {kInterstitialRequest, "Request Success"});
}

void AdEventLogger::FailedToCacheAd(AdType adType, const std::string&, const std::string& providerTier,
                                    const AdCacheSlotInfo* adCacheSlotInfo) {
    LogCacheTime(adType, providerTier, adCacheSlotInfo, "Failed");
    SendByType(adType, SlotKey(adCacheSlotInfo, providerTier), {kVideoCacheEnded, "Failed"},
               {kInterstitialRequest, "Request Failed"});
}

void AdEventLogger::CachingTimedOut(AdType adType, const std::string&, const std::string& providerTier,
                                    const AdCacheSlotInfo* adCacheSlotInfo) {
    // The time's key says "Timeout" while the outcome's value below says "Timedout" or "Request
    // TimeOut"; the texts are separate.
    LogCacheTime(adType, providerTier, adCacheSlotInfo, "Timeout");
    SendByType(adType, SlotKey(adCacheSlotInfo, providerTier), {kVideoCacheEnded, "Timedout"},
               {kInterstitialRequest, "Request TimeOut"});
}

void AdEventLogger::ShowedAd(AdType adType, const std::string&, const std::string& providerTier, const AdCacheSlotInfo*,
                             const AdLocationInfo* adLocationInfo) {
    SendByType(adType, LocationKey(adLocationInfo, providerTier), {kVideoShow, "Video starts"},
               {kInterstitialShow, "Show Ad"});
}

void AdEventLogger::ClickedAd(AdType adType, const std::string&, const std::string& providerTier,
                              const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    SendByType(adType, LocationKey(adLocationInfo, providerTier), {kVideoShow, "Video clicked"},
               {kInterstitialShow, "Click"});
}

void AdEventLogger::DismissedAd(AdType adType, const std::string&, const std::string& providerTier,
                                const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    // Dismissed videos send nothing; FinishedWatchingVideo reports a video that was watched to its
    // end.
    if (adType == AdType::Interstitial)
        Send(kInterstitialShow, LocationKey(adLocationInfo, providerTier), "Dismissed Ad");
}

void AdEventLogger::FinishedWatchingVideo(const std::string&, const std::string& providerTier, const AdCacheSlotInfo*,
                                          const AdLocationInfo* adLocationInfo) {
    Send(kVideoShow, LocationKey(adLocationInfo, providerTier), "Video completes");
}

void AdEventLogger::FailedToShowAd(AdType adType, const std::string&, const std::string& providerTier,
                                   const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    // A video has an event of its own for this, while an interstitial is counted under its request
    // event.
    SendByType(adType, LocationKey(adLocationInfo, providerTier), {kVideoFailedToShow, "Video failed to show"},
               {kInterstitialRequest, "Request Failed To Show"});
}

void AdEventLogger::FailedToInitAdProvider(const std::string& providerID) {
    // The provider is in the key; the value is the same for every failure.
    Send(kFailedToInit, providerID + " Fails", "Provider");
}

void AdEventLogger::ReachedDailyInterstitialLimit(int32_t limit) {
    // This and the five methods below share one shape: an event per limit, with the configured
    // number as the value.
    Send("AdSystem2.0_Interstitials Show Daily Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::ReachedHourlyInterstitialLimit(int32_t limit) {
    Send("AdSystem2.0_Interstitials Show Hourly Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::ReachedNewUserInterstitialLimit(int32_t limit) {
    Send("AdSystem2.0_Interstitials Show New User Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::ReachedTimeBetweenAdsInterstitialLimit(int32_t limit) {
    Send("AdSystem2.0_Interstitials Show Time Between Ads Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::ReachedDailyVideoLimit(int32_t limit) {
    Send("AdSystem2.0_VideoAds Show Daily Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::ReachedHourlyVideoLimit(int32_t limit) {
    Send("AdSystem2.0_VideoAds Show Hourly Limit Reached", kLimit, std::to_string(limit));
}

void AdEventLogger::PriorityListWrapped(const std::string& waterfallID) {
    // A new waterfall starts at 0, so its first wrap counts as 1. The counts last as long as the
    // logger.
    const int32_t count = ++_priorityListIterationCounter[waterfallID];
    // Capping the number bounds the distinct keys per waterfall: for "w" the 20th wrap gives
    // "w_20", and the 21st and all later ones give "w_Above 20".
    const std::string key =
        waterfallID + "_" +
        (count <= WATERFALL_COUNT_LIMIT ? std::to_string(count) : EVENT_ARGKEY_WATERFALL_ABOVE_LIMIT);
    Send(kEndOfWaterfall, key, "Integer");
}
