/*
 * Connects the MobVista network's two ad kinds, full-screen videos and interstitials, to the
 * provider's listener events. Each kind has its own set of network events. The video events read
 * _showCacheSlot and _showAdLocation, while the interstitial events use the separate interstitial
 * show fields. An interstitial show fills both sets, so a video event that arrives during it still
 * finds the right slot and type.
 */
#include "ads/providers/MobVistaAdProvider.h"

#include "ads/networks/mobvista/MobVista.h"
#include "ads/providers/AdDeviceFacts.h"

namespace Tessal::Monetization::MobVista {

// Both the app id and the SDK key are needed for either type. After that the types part: videos
// follow the network's own platform check, interstitials ask for an iPhone. An Android device with
// both values set can thus have videos but no interstitials.
bool MobVistaAdProvider::Supports(AdType adType, const AdProviderConfiguration& configuration) {
    if (configuration.appID.empty() || configuration.appSDKKey.empty()) return false;
    return adType == AdType::Video ? MobVista::isSupportedOnPlatform()
                                   : AdBridgeCommon::AdDeviceFacts::Current().isIPhone();
}

void MobVistaAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video, AdType::Interstitial}, &Supports, configuration);
}

void MobVistaAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    // Unlike StartNetwork, this start puts the handlers on only after Initialize has returned. A
    // throw leaves them off, and a retried start can still add them.
    try {
        MobVista::Initialize(configuration.appID, configuration.appSDKKey);
    } catch (...) {
        FinishInitialization(false);
        // Without this return a failed start would go on to be reported as a success.
        return;
    }
    ListenOnce([this] { AddListeners(); });
    // Success is announced last, so that a cache request made in answer to it already has its
    // handlers in place.
    FinishInitialization(true);
}

// _showCacheSlot is written by both show methods, so the type must be read from the slot. A null
// slot counts as a video.
AdType MobVistaAdProvider::SharedShowType() const {
    return _showCacheSlot ? _showCacheSlot->adType : AdType::Video;
}

void MobVistaAdProvider::AddListeners() {
    On(MobVista::onVideoShow, [this](const std::string& id) {
        eventInvoker().ShowedAd(SharedShowType(), this->id(), GetTierForCacheId(id), _showCacheSlot, _showAdLocation);
    });
    On(MobVista::onVideoAdClose, [this](const std::string& id) {
        // The close says nothing about watching; that has its own event below and is passed on at
        // once, so listeners hear the two in the network's order.
        eventInvoker().DismissedAd(SharedShowType(), this->id(), GetTierForCacheId(id), _showCacheSlot,
                                   _showAdLocation);
    });
    On(MobVista::onVideoAdWatched, [this](const std::string& id) {
        eventInvoker().FinishedWatchingVideo(this->id(), GetTierForCacheId(id), _showCacheSlot, _showAdLocation);
    });
    // Video load answers name no type, whereas the interstitial ones further down do. The cache id
    // picks the waiting request.
    On(MobVista::onVideoLoadFailed, [this](const std::string& id) { AnswerPending(id, false); });
    On(MobVista::onVideoAdShowFailed, [this](const std::string&) {
        // The tier is taken from the slot shown, as the reported id is not used.
        eventInvoker().FailedToShowAd(SharedShowType(), id(), GetCurrentTier(_showCacheSlot), _showCacheSlot,
                                      _showAdLocation);
    });
    On(MobVista::onVideoAdClicked, [this](const std::string& id) {
        eventInvoker().ClickedAd(SharedShowType(), this->id(), GetTierForCacheId(id), _showCacheSlot, _showAdLocation);
    });
    On(MobVista::onVideoLoaded, [this](const std::string& id) { AnswerPending(id, true); });
    On(MobVista::onInterstitialShow, [this](const std::string& id) {
        eventInvoker().ShowedAd(AdType::Interstitial, this->id(), GetTierForCacheId(id), _showInterstitialCacheSlot,
                                _showInterstitialAdLocation);
    });
    On(MobVista::onInterstitialAdClose, [this](const std::string& id) {
        eventInvoker().DismissedAd(AdType::Interstitial, this->id(), GetTierForCacheId(id), _showInterstitialCacheSlot,
                                   _showInterstitialAdLocation);
    });
    // An interstitial that was watched raises the same listener event as a video, but with the
    // interstitial's slot and location.
    On(MobVista::onInterstitialAdWatched, [this](const std::string& id) {
        eventInvoker().FinishedWatchingVideo(this->id(), GetTierForCacheId(id), _showInterstitialCacheSlot,
                                             _showInterstitialAdLocation);
    });
    On(MobVista::onInterstitialLoadFailed,
       [this](const std::string& id) { AnswerPending(id, false, AdType::Interstitial); });
    On(MobVista::onInterstitialAdShowFailed,
       [this](const std::string&) { RaiseForShow(&EventListenerInvoker::FailedToShowAd, AdType::Interstitial); });
    On(MobVista::onInterstitialAdClicked,
       [this](const std::string&) { RaiseForShow(&EventListenerInvoker::ClickedAd, AdType::Interstitial); });
    On(MobVista::onInterstitialLoaded,
       [this](const std::string& id) { AnswerPending(id, true, AdType::Interstitial); });
}

void MobVistaAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                          const std::string& cacheID) {
    // RememberShow serves the interstitial events and the two assignments serve the video events.
    // All of it precedes the network call, which may raise either kind.
    RememberShow(AdType::Interstitial, adCacheSlotInfo, adLocationInfo);
    _showCacheSlot = adCacheSlotInfo;
    _showAdLocation = adLocationInfo;
    MobVista::ShowInterstitialAd(cacheID);
    // Reached only when ShowInterstitialAd returns normally; if it throws, no show is announced
    // from here.
    RaiseForShow(&EventListenerInvoker::ShowedAd, AdType::Interstitial);
}

void MobVistaAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    StartCaching(AdType::Interstitial, adCacheSlotInfo, cacheID);
    MobVista::LoadInterstitialAd(cacheID);
}

void MobVistaAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                   const std::string& cacheID) {
    // A video show fills the shared fields alone and leaves those of the last interstitial as they
    // were.
    _showCacheSlot = adCacheSlotInfo;
    _showAdLocation = adLocationInfo;
    MobVista::ShowFullScreenAd(cacheID);
}

void MobVistaAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    StartCaching(AdType::Video, adCacheSlotInfo, cacheID);
    MobVista::LoadFullScreenAd(cacheID);
}

// Videos and interstitials are separate kinds for this network, so each check must go to its own
// call; a unit loaded as one is not looked up as the other.
bool MobVistaAdProvider::HasCachedVideo(const std::string& cacheID) {
    return MobVista::IsFullScreenAdLoaded(cacheID);
}

bool MobVistaAdProvider::HasCachedInterstitial(const std::string& cacheID) {
    return MobVista::IsInterstitialAdLoaded(cacheID);
}

} // namespace Tessal::Monetization::MobVista
