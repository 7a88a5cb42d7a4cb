/*
 * Lets Facebook's native ads and videos serve as ad slots by turning calls into FacebookNativeAds
 * requests and its events into listener events. A cache request files its slot under the cache id,
 * and the later load or error event finds the request by that id. A show leaves its slot and
 * location in the show fields, which the show events read back. _videoWatched carries a finished
 * view from the finish event to the close or error event that ends the show.
 */
#include "ads/providers/FacebookAdProvider.h"

#include "ads/networks/facebook/FacebookNativeAds.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Monetization::FacebookAds {

namespace {
void LogError(const std::string& message) {
    SDebug::LogError("[FacebookAdProvider] " + message);
}
constexpr const char* kUnknownSuccess = "Received cache success for cacheId not in dictionary: ";
constexpr const char* kUnknownFailure = "Received cache failed for cacheId not in dictionary: ";
} // namespace

// Type and configuration play no part: both types stand or fall with the platform.
bool FacebookAdProvider::Supports(AdType, const AdProviderConfiguration&) {
    return FacebookNativeAds::IsSupportedOnPlatform();
}

void FacebookAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video, AdType::Interstitial}, &Supports, configuration);
}

// The handlers go on before Initialize, so an onNativeInitialize raised during that call is still
// heard. That event's flag decides whether the start succeeded.
void FacebookAdProvider::OnInitialize(const AdProviderConfiguration&) {
    StartNetwork([this] { AddListeners(); }, [&] { FacebookNativeAds::Initialize(); });
}

// A null slot and the default slot both mean that no video is on screen. The comparison is by slot
// id, not by pointer.
bool FacebookAdProvider::IsShowingVideo() const {
    return _showVideoCacheSlot && _showVideoCacheSlot->id != DEFAULT_SHOW_SLOT()->id;
}

void FacebookAdProvider::AddListeners() {
    // The interstitial show events ignore the id they are given and are raised for the remembered
    // interstitial show.
    const auto interstitialShow = [this](auto raise) { RaiseForShow(raise, AdType::Interstitial); };
    using Invoker = AbstractAdProvider::EventListenerInvoker;
    On(FacebookNativeAds::onNativeInitialize, [this](bool succeeded) { FinishInitialization(succeeded); });
    // Load reports are matched to waiting requests by cache id; the text passed along is for an id
    // that nothing waits for.
    On(FacebookNativeAds::onNativeDidLoad,
       [this](const std::string& id) { AnswerReport(id, true, AdType::Interstitial, &LogError, kUnknownSuccess); });
    On(FacebookNativeAds::onNativeAdError,
       [this](const std::string& id) { AnswerReport(id, false, AdType::Interstitial, &LogError, kUnknownFailure); });
    On(FacebookNativeAds::onNativeAdShown,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::ShowedAd); });
    On(FacebookNativeAds::onNativeAdClosed,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::DismissedAd); });
    On(FacebookNativeAds::onNativeAdClicked,
       [interstitialShow](const std::string&) { interstitialShow(&Invoker::ClickedAd); });
    On(FacebookNativeAds::onVideoDidLoad,
       [this](const std::string& id) { AnswerReport(id, true, AdType::Video, &LogError, kUnknownSuccess); });
    On(FacebookNativeAds::onVideoError, [this](const std::string& id) { OnVideoError(id); });
    On(FacebookNativeAds::onVideoViewStarted, [this](const std::string& id) {
        // The lambda's parameter id hides the provider's id(), hence this->id().
        eventInvoker().ShowedAd(AdType::Video, this->id(), GetTierForCacheId(id), _showVideoCacheSlot,
                                _showVideoAdLocation);
    });
    // Finishing only sets the flag; the outcome is reported when the video closes or fails.
    On(FacebookNativeAds::onVideoViewFinished, [this](const std::string&) { _videoWatched = true; });
    On(FacebookNativeAds::onVideoViewClosed, [this](const std::string& id) {
        // CloseShow still needs the show slot, so the reset comes after it. Without the reset, a
        // later error for an id that is not waiting would pass for a failure of this closed show.
        CloseShow(_videoWatched, AdType::Video, GetTierForCacheId(id), _showVideoCacheSlot, _showVideoAdLocation);
        _showVideoCacheSlot = DEFAULT_SHOW_SLOT();
    });
}

// Sorts the one video error event by what the provider is doing at the time. A waiting id wins
// even while a video plays: with "a" on screen and "b" loading, an error for "b" ends only the
// request for "b", and the show of "a" goes on.
void FacebookAdProvider::OnVideoError(const std::string& cacheID) {
    if (PendingSlot(cacheID)) {
        AnswerPending(cacheID, false, AdType::Video);
    } else if (IsShowingVideo()) {
        const std::string tier = GetTierForCacheId(cacheID);
        // The slot is copied and the field reset before any event is raised, so listeners already
        // find no video showing, and a show started by a listener is not wiped by the reset.
        const AdCacheSlotInfo* slot = _showVideoCacheSlot;
        _showVideoCacheSlot = DEFAULT_SHOW_SLOT();
        // A video that was watched to its end before the error still counts as watched, and this
        // is told before the failure. Clearing the flag keeps the next show from inheriting it.
        if (_videoWatched) {
            _videoWatched = false;
            eventInvoker().FinishedWatchingVideo(id(), tier, slot, _showVideoAdLocation);
        }
        eventInvoker().FailedToShowAd(AdType::Video, id(), tier, slot, _showVideoAdLocation);
    } else {
        LogError("Received video error but no show slot set and cache ID not found as waiting. CacheID: " + cacheID);
        FailPending(AdType::Video, cacheID);
    }
}

void FacebookAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                          const std::string& cacheID) {
    FacebookNativeAds::ShowInterstitial(cacheID);
    RememberShow(AdType::Interstitial, adCacheSlotInfo, adLocationInfo);
}

// The network is asked before the start is announced.
void FacebookAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // The slot is filed before the network is asked, so a report raised inside CacheNativeAd finds
    // it.
    _cacheIDToSlot[cacheID] = adCacheSlotInfo;
    FacebookNativeAds::CacheNativeAd(cacheID);
    eventInvoker().StartedCachingAd(AdType::Interstitial, id(), GetCurrentTier(adCacheSlotInfo), adCacheSlotInfo);
}

void FacebookAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                   const std::string& cacheID) {
    // The show is remembered first, because a view-started event raised inside ShowVideo reads the
    // slot and location.
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    FacebookNativeAds::ShowVideo(cacheID);
}

void FacebookAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    StartCaching(AdType::Video, adCacheSlotInfo, cacheID);
    FacebookNativeAds::LoadVideoAd(cacheID);
}

// Asks the network each time; the provider keeps no loaded flag that could grow stale.
bool FacebookAdProvider::HasCachedVideo(const std::string& cacheID) {
    return FacebookNativeAds::IsCachedVideoAvailable(cacheID);
}

bool FacebookAdProvider::HasCachedInterstitial(const std::string& cacheID) {
    return FacebookNativeAds::IsNativeAdLoaded(cacheID);
}

} // namespace Tessal::Monetization::FacebookAds
