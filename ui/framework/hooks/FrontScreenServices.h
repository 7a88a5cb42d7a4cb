#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"

#include <string>
#include <string_view>

// What the front screen (ui/ingame) asks of the services above the UI framework,
// held below them so that the composition root can install them; each slot says
// what fills it and what the screen meets while nothing is installed.

// The main menu's adverts: the home interstitial and the quick video button's
// rewarded video. Installed by the ad system (ads/); until then the ad system
// counts as not initialised, nothing is ever cached and nothing shows.
class IFrontScreenAds {
public:
    virtual ~IFrontScreenAds() = default;
    virtual bool isInitialized() const = 0;
    virtual bool IsHomeInterstitialCached() const = 0;
    virtual void ShowHomeInterstitial() = 0;
    virtual bool IsHomeVideoCached() const = 0;
    // The video-ad flow's "attempt to show button" for the quick video button.
    virtual void LogAttemptToShowHomeVideoButton(bool cached) = 0;
    // A cached video pays keys (the quick video button then flashes once).
    virtual bool IsVideoForKeysAvailable() const = 0;
};

class FrontScreenAds : public HookSlot<IFrontScreenAds> {
public:
    // The cache slot of the interstitials the front screen may show as they arrive:
    // the id the ad system gives its first interstitial pool.
    static constexpr std::string_view POOL1_INTERSTITIALS = "home_interstitials";

    // Raised by the ad system: an interstitial finished caching in the slot.
    static inline Event<const std::string&, bool> onCachedInterstitial;
    // Raised by the ad system: a video was cached, failed to cache or was watched.
    static inline Event<> onVideoStateChanged;

    static bool isInitialized() { return Call<&IFrontScreenAds::isInitialized>(); }
    static bool IsHomeInterstitialCached() { return Call<&IFrontScreenAds::IsHomeInterstitialCached>(); }
    static void ShowHomeInterstitial() { Call<&IFrontScreenAds::ShowHomeInterstitial>(); }
    static bool IsHomeVideoCached() { return Call<&IFrontScreenAds::IsHomeVideoCached>(); }
    static void LogAttemptToShowHomeVideoButton(bool cached) {
        Call<&IFrontScreenAds::LogAttemptToShowHomeVideoButton>(cached);
    }
    static bool IsVideoForKeysAvailable() { return Call<&IFrontScreenAds::IsVideoForKeysAvailable>(); }
};

// The offer wall. Installed by the ad network bridges (ads/); until then it is not
// allowed, never available, and nothing is fetched.
class IFrontScreenOfferWall {
public:
    virtual ~IFrontScreenOfferWall() = default;
    virtual bool IsOfferWallAllowed() const = 0;
    virtual bool IsOfferWallAvailable() const = 0;
    virtual void ShowOfferWall(const std::string& placement) = 0;
    // Fetches earned credits; the service throttles itself.
    virtual void GetPendingRewards() = 0;
};

class FrontScreenOfferWall : public HookSlot<IFrontScreenOfferWall> {
public:
    // Raised by the offer wall when its offers arrived.
    static inline Event<> onOfferWallReceived;

    static bool IsOfferWallAllowed() { return Call<&IFrontScreenOfferWall::IsOfferWallAllowed>(); }
    static bool IsOfferWallAvailable() { return Call<&IFrontScreenOfferWall::IsOfferWallAvailable>(); }
    static void ShowOfferWall(const std::string& placement) { Call<&IFrontScreenOfferWall::ShowOfferWall>(placement); }
    static void GetPendingRewards() { Call<&IFrontScreenOfferWall::GetPendingRewards>(); }
};

// What the front screen reads of cloud save beside its state (CloudSaveStatus):
// whether the service can be used here and what the conflict resolver recommends.
// Installed by the cloud save (cloudsave/); until then it is unavailable and a
// conflict recommends nothing.
class IFrontScreenCloudSave {
public:
    virtual ~IFrontScreenCloudSave() = default;
    virtual bool isAvailable() const = 0;
    // The resolver recommends taking the cloud's save.
    virtual bool recommendsTheirs() const = 0;
};

class FrontScreenCloudSave : public HookSlot<IFrontScreenCloudSave> {
public:
    static bool isAvailable() { return Call<&IFrontScreenCloudSave::isAvailable>(); }
    static bool recommendsTheirs() { return Call<&IFrontScreenCloudSave::recommendsTheirs>(); }
};
