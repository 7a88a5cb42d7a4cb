/*
 * Connects the static Supersonic calls and callbacks to the provider's per-slot events.
 * Initialization registers the listeners and starts the network with a user id, on Android
 * possibly after OnInitialize has returned. Cache requests wait in `_cacheIDToSlot` until a report
 * for their ad type takes them out. Show callbacks name no slot, so they rely on what RememberShow
 * stored before the show call.
 */
#include "ads/providers/SupersonicAdProvider.h"

#include "ads/networks/supersonic/Supersonic.h"
#include "ads/providers/AdDeviceFacts.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <optional>

using Tessal::Monetization::SupersonicPlugin::Supersonic;
using Invoker = Tessal::Common::Ads::AbstractAdProvider::EventListenerInvoker;

// Destroying the members releases `_alive`, which makes a still pending identifier callback return
// early.
SupersonicAdProvider::~SupersonicAdProvider() = default;

bool SupersonicAdProvider::Supports(AdType adType, const AdProviderConfiguration& configuration) {
    return !configuration.appID.empty() && Supersonic::IsSupportedOnPlatform(adType);
}

void SupersonicAdProvider::CheckPlatformSupport(const AdProviderConfiguration& configuration) {
    SupportAsAnswered({AdType::Video, AdType::Interstitial}, &Supports, configuration);
}

void SupersonicAdProvider::OnInitialize(const AdProviderConfiguration& configuration) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    StartNetwork([this] { AddListeners(); },
                 [&] {
                     const std::string userID = DeviceUtility::GetDeviceIdentifier();
                     if (Tessal::Monetization::AdBridgeCommon::AdDeviceFacts::Current().isAndroid()) {
                         // Only the flag's lifetime matters, not its value. A weak pointer lets
                         // the callback notice that the provider is gone without keeping the flag
                         // alive itself.
                         std::weak_ptr<bool> alive = _alive;
                         // The callback holds its own copies of the app id and user id, because
                         // `configuration` and the local string may no longer exist when the
                         // answer arrives.
                         const bool requested = DeviceUtility::RequestAdvertisingIdentifierAsync(
                             [this, alive, appID = configuration.appID,
                              userID](const std::string& advertisingId, bool trackingEnabled, const std::string&) {
                                 // Must come before anything that touches `this`.
                                 if (alive.expired()) return;
                                 // The device identifier stands in unless tracking is on and an
                                 // identifier came: ("ab", true) starts with "ab", while ("ab",
                                 // false) and ("", true) both start with the device identifier.
                                 StartLater(appID, trackingEnabled && !advertisingId.empty() ? advertisingId : userID);
                             });
                         // The callback now owns the start. If the request was not accepted,
                         // control falls through and starts with the device identifier.
                         if (requested) return;
                     }
                     StartLater(configuration.appID, userID);
                 });
}

// Guarded like the start inside OnInitialize: a throw here would otherwise leave
// the provider starting for the rest of the session.
void SupersonicAdProvider::StartLater(const std::string& appID, const std::string& userID) {
    try {
        // The offer wall may have started the network first: a second start is not
        // answered, so that start's answer is the provider's (or comes to its listener).
        if (Supersonic::IsInitialized()) {
            // An empty optional means that no answer has come yet, and onInitFinished will finish
            // the initialization. An answered false is a result too and finishes it as failed.
            if (const std::optional<bool> answered = Supersonic::InitResult()) FinishInitialization(*answered);
            return;
        }
        Supersonic::Init(appID, userID);
    } catch (...) {
        FinishInitialization(false);
    }
}

void SupersonicAdProvider::AddListeners() {
    // Handlers copy this helper, since they outlive the local variable.
    const auto videoShow = [this](auto raise) { RaiseForShow(raise, AdType::Video); };
    On(Supersonic::onInitFinished, [this](bool succeeded) { FinishInitialization(succeeded); });
    On(Supersonic::onRewardedVideoAdOpened, [videoShow] { videoShow(&Invoker::ShowedAd); });
    // Only noted here; the close handler reads the flag to tell a watched video from a skipped
    // one.
    On(Supersonic::onRewardedVideoAdRewarded, [this](const std::string&) { _videoWatched = true; });
    On(Supersonic::onRewardedVideoAdClosed, [this] { CloseShow(_videoWatched, AdType::Video); });
    On(Supersonic::onRewardedVideoAvailabilityChanged, [this](bool available) { OnAvailabilityChanged(available); });
    On(Supersonic::onRewardedVideoAdShowFailed,
       [videoShow](const std::string&) { videoShow(&Invoker::FailedToShowAd); });
    On(Supersonic::onInterstitialAdClicked, [this] { RaiseForShow(&Invoker::ClickedAd, AdType::Interstitial); });
    On(Supersonic::onInterstitialAdReady, [this] {
        // The waiting slots leave the table before any event is raised, so a listener that
        // requests another ad at once neither disturbs this loop nor has its new request answered
        // by this report.
        for (const AdCacheSlotInfo* slot : TakeWaiting(AdType::Interstitial))
            eventInvoker().CachedAd(AdType::Interstitial, id(), GetCurrentTier(slot), slot, false);
    });
    On(Supersonic::onInterstitialAdLoadFailed, [this](const std::string&) {
        for (const AdCacheSlotInfo* slot : TakeWaiting(AdType::Interstitial))
            eventInvoker().FailedToCacheAd(AdType::Interstitial, id(), GetCurrentTier(slot), slot);
    });
    On(Supersonic::onInterstitialAdOpened, [this] { RaiseForShow(&Invoker::ShowedAd, AdType::Interstitial); });
    On(Supersonic::onInterstitialAdShowFailed,
       [this](const std::string&) { RaiseForShow(&Invoker::FailedToShowAd, AdType::Interstitial); });
    On(Supersonic::onInterstitialAdClosed, [this] { RaiseForShow(&Invoker::DismissedAd, AdType::Interstitial); });
}

std::vector<const SupersonicAdProvider::AdCacheSlotInfo*> SupersonicAdProvider::TakeWaiting(AdType adType) {
    std::vector<const AdCacheSlotInfo*> waiting;
    // erase returns the next valid iterator, so the loop advances by itself only when it keeps an
    // entry. With entries a (video), b (interstitial) and c (video), asking for videos returns the
    // slots of a and c and leaves b. Entries with a null slot stay.
    for (auto it = _cacheIDToSlot.begin(); it != _cacheIDToSlot.end();) {
        if (it->second && it->second->adType == adType) {
            waiting.push_back(it->second);
            it = _cacheIDToSlot.erase(it);
        } else {
            ++it;
        }
    }
    return waiting;
}

void SupersonicAdProvider::OnAvailabilityChanged(bool available) {
    // Read before the flag is cleared below, as it decides whether unavailability counts as a
    // failure.
    const bool waited = _isVideoCaching;
    std::vector<const AdCacheSlotInfo*> waiting = TakeWaiting(AdType::Video);
    // With no video request in the table the report is ignored and the flag stays as it was.
    if (waiting.empty()) return;
    _isVideoCaching = false;
    if (waited && !available) {
        for (const AdCacheSlotInfo* slot : waiting)
            eventInvoker().FailedToCacheAd(AdType::Video, id(), GetCurrentTier(slot), slot);
    } else if (available) {
        // Availability answers the entries even if the wait has already timed out.
        for (const AdCacheSlotInfo* slot : waiting)
            eventInvoker().CachedAd(AdType::Video, id(), GetCurrentTier(slot), slot, false);
    }
    // Not available while nothing waits for the network: the entries go silently.
}

// Clears only the flag. For a video entry still in the table, a later unavailable report then
// removes it without a failure event.
void SupersonicAdProvider::OnCacheTimeout(AdType adType, const AdCacheSlotInfo*) {
    if (adType == AdType::Video) _isVideoCaching = false;
}

void SupersonicAdProvider::ShowInterstitial(const AdCacheSlotInfo* adCacheSlotInfo,
                                            const AdLocationInfo* adLocationInfo, const std::string& cacheID) {
    // Stored before the network call, because the opened, failed and closed handlers take their
    // slot and location from it.
    RememberShow(AdType::Interstitial, adCacheSlotInfo, adLocationInfo);
    Supersonic::ShowInterstitial(cacheID);
}

void SupersonicAdProvider::CacheInterstitial(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // Registered before the load, so that a report arriving during that call already finds the
    // request.
    StartCaching(AdType::Interstitial, adCacheSlotInfo, cacheID);
    Supersonic::LoadInterstitial();
}

void SupersonicAdProvider::ShowVideo(const AdCacheSlotInfo* adCacheSlotInfo, const AdLocationInfo* adLocationInfo,
                                     const std::string& cacheID) {
    // Clears the reward of the previous show; otherwise a video skipped now would close as
    // watched.
    _videoWatched = false;
    RememberShow(AdType::Video, adCacheSlotInfo, adLocationInfo);
    Supersonic::ShowRewardedVideo(cacheID);
}

void SupersonicAdProvider::CacheVideo(const AdCacheSlotInfo* adCacheSlotInfo, const std::string& cacheID) {
    // No load is requested here: the entry waits for the next availability report, and the flag
    // makes an unavailable one count as a failure.
    _isVideoCaching = true;
    StartCaching(AdType::Video, adCacheSlotInfo, cacheID);
}

bool SupersonicAdProvider::HasCachedVideo(const std::string&) {
    // One network-wide answer, the same for each cache id.
    return Supersonic::IsRewardedVideoAvailable();
}

bool SupersonicAdProvider::HasCachedInterstitial(const std::string&) {
    return Supersonic::IsInterstitialReady();
}
