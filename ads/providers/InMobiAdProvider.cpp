/*
 * Routes cache and show requests to the Inmobi plugin by cache id and turns the plugin's events
 * into listener events. The overrides for both ad types meet in Cache and Show. Show leaves its
 * slot and location in the shared show fields, and the show events read them later for type, tier
 * and slot. _completedVideo links the events of one show: cleared at its start, set on completion,
 * read at dismissal.
 */
#include "ads/providers/InMobiAdProvider.h"

#include "ads/core/AdSystemLog.h"
#include "ads/networks/inmobi/Inmobi.h"

namespace Tessal::Monetization {

using InmobiPlugin::Inmobi;

namespace {
void LogError(const std::string& message) {
    Common::Ads::AdSystemLog::LogError("[InMobi] " + message);
}
} // namespace

// The type is not looked at: an empty app id turns off videos and interstitials alike.
bool InMobiAdProvider::Supports(AdType, const AdProviderConfiguration& configuration) {
    return Inmobi::IsSupportedOnPlatform() && !configuration.appID.empty();
}

void InMobiAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video, AdType::Interstitial}, &Supports, configuration);
}

void InMobiAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    // StartNetwork runs the start before it returns, so capturing the configuration by reference
    // holds. A start that throws is reported as failed there; success arrives through
    // onInitSuccessfully.
    StartNetwork([this] { AddListeners(); }, [&] { Inmobi::Initialize(configuration.appID); });
}

// The plugin's events carry no type, so it is read from the slot being shown. With no slot set the
// answer is Video.
AdType InMobiAdProvider::ShowType() const {
    return _showCacheSlot ? _showCacheSlot->adType : AdType::Video;
}

void InMobiAdProvider::AddListeners() {
    On(Inmobi::willShowAd, [this](const std::string& id) {
        // Cleared at the start of each show, so that a completion left from an earlier ad cannot
        // pay for this one.
        _completedVideo = false;
        eventInvoker().ShowedAd(ShowType(), this->id(), GetTierForCacheId(id), _showCacheSlot, _showAdLocation);
    });
    On(Inmobi::onCacheAd, [this](const std::string& id) {
        // std::nullopt stands in for the type, since the plugin reports only an id.
        AnswerReport(id, true, std::nullopt, &LogError, "Received Cached Ad callback for unrecognised cache ID: ");
    });
    On(Inmobi::onFailToLoadAd, [this](const std::string& id) {
        AnswerReport(id, false, std::nullopt, &LogError,
                     "Received Fail To Load Ad callback for unrecognised cache ID: ", true);
    });
    // Arrives before the dismissal and pays nothing yet; onDismissAd passes the flag to CloseShow.
    On(Inmobi::onCompleteIncentive, [this](const std::string&) { _completedVideo = true; });
    On(Inmobi::onDismissAd, [this](const std::string& id) {
        CloseShow(_completedVideo, ShowType(), GetTierForCacheId(id), _showCacheSlot, _showAdLocation);
    });
    On(Inmobi::onInitSuccessfully, [this](const std::string&) { FinishInitialization(true); });
    On(Inmobi::onFailToDisplayAd, [this](const std::string&) {
        // The tier comes from the remembered slot here, not from a lookup by the reported id.
        eventInvoker().FailedToShowAd(ShowType(), id(), GetCurrentTier(_showCacheSlot), _showCacheSlot,
                                      _showAdLocation);
    });
}

void InMobiAdProvider::Cache(AdType adType, const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // The request is noted before the plugin is called, so an answer raised inside CacheAd comes
    // after the start of caching.
    StartCaching(adType, adCacheSlotInfo, cacheID);
    Inmobi::CacheAd(cacheID);
}

void InMobiAdProvider::Show(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                            const std::string& cacheID) {
    // Both fields are set before ShowAd, because willShowAd may fire inside that call and reads
    // them. A new show overwrites the fields of the last one, whatever its type.
    _showCacheSlot = adCacheSlotInfo;
    _showAdLocation = adLocationInfo;
    Inmobi::ShowAd(cacheID);
}

void InMobiAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                        const std::string& cacheID) {
    Show(adCacheSlotInfo, adLocationInfo, cacheID);
}

void InMobiAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    Cache(AdType::Interstitial, adCacheSlotInfo, cacheID);
}

void InMobiAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                 const std::string& cacheID) {
    Show(adCacheSlotInfo, adLocationInfo, cacheID);
}

void InMobiAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    Cache(AdType::Video, adCacheSlotInfo, cacheID);
}

// The plugin is asked by placement alone, so a loaded placement counts as cached for a video and
// for an interstitial.
bool InMobiAdProvider::HasCachedVideo(const std::string& cacheID) {
    return Inmobi::HasCachedAd(cacheID);
}

bool InMobiAdProvider::HasCachedInterstitial(const std::string& cacheID) {
    return Inmobi::HasCachedAd(cacheID);
}

} // namespace Tessal::Monetization
