/*
 * Turns ad callbacks into analytics events whose outcome is a provider tier and a result word
 * joined by ";". The listener class keeps a click flag, the progress of the shown ad and the
 * latest cache failure between callbacks. A show is reported at once, but how it ended is reported
 * only on dismissal, when click and progress are combined and then reset. The static class builds
 * the event names and explains an unfilled video button from the cache failure held by the
 * registered listener. Tiers and cache answers come from AdSystemManager.
 */
#include "ads/setup/AdSystemEventLogger.h"

#include "ads/core/AbstractAdProvider.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"

#include <algorithm>

namespace Tessal::Common::JsonUtil {

namespace {

// These texts form the tail of the event name after ";", so editing one starts a separate event in
// the reports.
constexpr const char* kAttemptToShowAd = "Attempt to show ad";
constexpr const char* kResultOfAdShown = "Result of ad shown";
constexpr const char* kAttemptToShowButton = "Attempt to show button";

// A null location gives an empty id, so the event is still sent, for example as "int_;Attempt to
// show ad".
std::string LocationId(const Ads::AdLocationInfo* location) {
    return location ? location->id : std::string();
}

// "NotCurrent" marks an answer from a provider that no longer serves the slot.
std::string MarkIfNotCurrent(std::string result, const Ads::AdCacheSlotInfo* slot, const std::string& tier) {
    // Tiers are compared, not provider IDs. Before the manager is initialized the current tier is
    // empty, so a non-empty tier turns "Success" into "SuccessNotCurrent".
    if (AdSystemManager::GetCurrentProviderTierForCacheSlot(slot) != tier) result += "NotCurrent";
    return result;
}

} // namespace

AdSystemEventLogger::AdSystemEventLogger() {
    // The static pointer does not own the logger; the destructor has to withdraw it.
    AdTrackingSystemLogger::_adSystemEventLogger = this;
}

AdSystemEventLogger::~AdSystemEventLogger() {
    // With A built before B, the pointer names B, and destroying A must leave it there.
    if (AdTrackingSystemLogger::_adSystemEventLogger == this) AdTrackingSystemLogger::_adSystemEventLogger = nullptr;
}

void AdSystemEventLogger::ShowedAd(AdType adType, const std::string&, const std::string& providerTier,
                                   const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    AdTrackingSystemLogger::LogFlow(adType, LocationId(adLocationInfo), providerTier, kAttemptToShowAd, "ShowedAd");
    // Until a finish arrives the ad counts as unfinished, which is what makes an early dismissal
    // read "VideoEarly".
    adState = AdState::ShownButNotFinished;
}

void AdSystemEventLogger::FailedToShowAd(AdType adType, const std::string&, const std::string& providerTier,
                                         const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    AdTrackingSystemLogger::LogFlow(adType, LocationId(adLocationInfo), providerTier, kAttemptToShowAd,
                                    "FailedShowingAd");
}

void AdSystemEventLogger::FinishedWatchingVideo(const std::string&, const std::string&, const AdCacheSlotInfo*,
                                                const AdLocationInfo*) {
    // Nothing is sent here; the finish shows up later as the "VideoFinished" part of the dismissal
    // result.
    adState = AdState::ShownAndFinished;
}

void AdSystemEventLogger::ClickedAd(AdType, const std::string&, const std::string&, const AdCacheSlotInfo*,
                                    const AdLocationInfo*) {
    // Held until the dismissal, so several clicks on one ad are reported as one.
    clicked = true;
}

void AdSystemEventLogger::DismissedAd(AdType adType, const std::string& providerID, const std::string& providerTier,
                                      const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo) {
    // Stays empty for a video dismissed while adState is NotShown; the result is then the ending
    // alone.
    std::string prefix;
    if (adType == AdType::Video) {
        if (adState == AdState::ShownAndFinished)
            prefix = "VideoFinished";
        else if (adState == AdState::ShownButNotFinished)
            prefix = "VideoEarly";
    } else {
        prefix = "Interstitial";
    }
    // "Closed" claims that nobody clicked, so it is used only if the provider reports clicks for
    // this ad type. Without such support, or with an unknown provider, a missing click proves
    // nothing.
    std::string ending = "NoClickInfo";
    if (clicked) {
        ending = "Clicked";
    } else if (Ads::AbstractAdProvider* provider = Ads::AbstractAdProvider::GetAdProvider(providerID)) {
        const std::vector<AdType> reporting = provider->adTypesWithClickCallbackSupport();
        if (std::find(reporting.begin(), reporting.end(), adType) != reporting.end()) ending = "Closed";
    }
    // A finished and clicked video of tier "T1" is sent as "T1;VideoFinishedClicked".
    AdTrackingSystemLogger::LogFlow(adType, LocationId(adLocationInfo), providerTier, kResultOfAdShown,
                                    prefix + ending);
    // Reset only after logging, so that a click or finish does not carry over to the next show.
    clicked = false;
    adState = AdState::NotShown;
}

void AdSystemEventLogger::CachedAd(AdType adType, const std::string&, const std::string& providerTier,
                                   const AdCacheSlotInfo* adCacheSlotInfo, bool wasAlreadyCached) {
    AdTrackingSystemLogger::LogAttemptToCacheResult(
        adType, providerTier,
        wasAlreadyCached ? std::string("AlreadyCached") : MarkIfNotCurrent("Success", adCacheSlotInfo, providerTier));
    // One value serves both ad types and every slot, so the latest cache event decides what an
    // unfilled button reports.
    cacheFailSource = CacheFailSource::NoFail;
}

void AdSystemEventLogger::FailedToCacheAd(AdType adType, const std::string&, const std::string& providerTier,
                                          const AdCacheSlotInfo* adCacheSlotInfo) {
    AdTrackingSystemLogger::LogAttemptToCacheResult(adType, providerTier,
                                                    MarkIfNotCurrent("Failed", adCacheSlotInfo, providerTier));
    cacheFailSource = CacheFailSource::CacheFail;
}

void AdSystemEventLogger::CachingTimedOut(AdType adType, const std::string&, const std::string& providerTier,
                                          const AdCacheSlotInfo*) {
    AdTrackingSystemLogger::LogAttemptToCacheResult(adType, providerTier, "Timedout");
    cacheFailSource = CacheFailSource::Timeout;
}

void AdSystemEventLogger::PriorityListWrapped(const std::string&) {
    // Only a standing failure becomes the end of the waterfall; after a success the wrap leaves
    // NoFail as it is. The failure must therefore be heard before the wrap.
    if (cacheFailSource == CacheFailSource::Timeout || cacheFailSource == CacheFailSource::CacheFail)
        cacheFailSource = CacheFailSource::Waterfall;
}

void AdTrackingSystemLogger::LogFlow(AdType adType, const std::string& adLocationId, const std::string& providerTier,
                                     const std::string& flowId, const std::string& result) {
    // For a video at location "shop" this gives the event "vid_shop;Attempt to show ad" with the
    // outcome "T1;ShowedAd".
    Flurry::LogEventWithAParameter(GetAdPrefix(adType) + adLocationId + ";" + flowId, "Outcome",
                                   providerTier + ";" + result);
}

void AdTrackingSystemLogger::LogFlow(AdType adType, const AdLocationInfo* adLocation, const std::string& flowId,
                                     const std::string& result) {
    // No provider has answered at this point, so the next one in the location's waterfall fills
    // the tier's place.
    LogFlow(adType, LocationId(adLocation), AdSystemManager::GetNextProviderInWaterfall(adLocation), flowId, result);
}

void AdTrackingSystemLogger::LogAttemptToCacheResult(AdType adType, const std::string& providerTier,
                                                     const std::string& result) {
    Flurry::LogEventWithAParameter(GetAdPrefix(adType) + "AttemptToCacheResult", "Outcome",
                                   providerTier + ";" + result);
}

std::string AdTrackingSystemLogger::GetAdPrefix(AdType adType) {
    switch (adType) {
    case AdType::Interstitial:
        return "int_";
    case AdType::Video:
        return "vid_";
    }
    // Reached only by a value outside the two enumerators; the event name then has no prefix.
    return {};
}

void AdTrackingSystemLogger::LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation) {
    LogAttemptToShowButtonFlow(adLocation, AdSystemManager::IsCached(adLocation));
}

void AdTrackingSystemLogger::LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation, bool isCached) {
    // The failure reason lives in the listener, so without one nothing is sent, not even a "Fill".
    if (!_adSystemEventLogger) return;
    std::string result = "Fill";
    if (!isCached) {
        switch (_adSystemEventLogger->cacheFailSource) {
        case CacheFailSource::Timeout:
            result = "NoFillCacheTimeout";
            break;
        case CacheFailSource::Waterfall:
            result = "NoFillEndOfWaterfall";
            break;
        // Covers NoFail and a CacheFail whose waterfall has not wrapped.
        default:
            result = "NoFill";
            break;
        }
    }
    LogAttemptToShowButtonFlow(adLocation, result);
}

void AdTrackingSystemLogger::LogAttemptToShowButtonFlow(const AdLocationInfo* adLocation, const std::string& result) {
    // Button events are logged as Video whatever ad type the location has.
    LogFlow(AdType::Video, adLocation, kAttemptToShowButton, result);
}

void AdTrackingSystemLogger::LogVideoAdButtonClick(const AdLocationInfo* adLocation) {
    // Unlike the flow events, the provider is passed in the parameter name's place and "Click" as
    // its value.
    Flurry::LogEventWithAParameter(LocationId(adLocation) + "_generic",
                                   AdSystemManager::GetNextProviderInWaterfall(adLocation), "Click");
}

} // namespace Tessal::Common::JsonUtil
