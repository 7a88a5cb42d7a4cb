/*
 * Declares the layers between game code and the native Supersonic plug-in. An abstract interface
 * holds the operations and events, a component shared by both platforms fills those events from
 * native callbacks, and one final class per platform carries out the operations. Game code uses
 * the static class at the end, whose events mirror the bridge's, so subscribers need no bridge
 * object. Init has to come before the operations take effect, while handlers can be attached to
 * the events earlier.
 */
#pragma once
#include "ads/records/AdType.h"
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's one door to the Supersonic mediation SDK: rewarded videos,
// interstitials and the offer wall. Started once by whichever caller comes first;
// every operation forwards to the one bridge once it exists, and the bridge's 21
// callbacks come back as the facade's events with their payloads unchanged. The
// COPPA segment is sent at the start only, as the restriction stood then. Native
// failures pass to the caller. Main thread.
namespace Tessal::Monetization::SupersonicPlugin {

namespace Internal {

// The events are plain members and not virtual functions, so both platforms share one set and the
// facade can subscribe without knowing which platform it has.
class ISupersonicPlatformBridge {
public:
    virtual ~ISupersonicPlatformBridge() = default;
    virtual void Init(const std::string& appKey, const std::string& userId) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void ShouldTrackNetworkState(bool shouldTrack) = 0;
    virtual void SetDebugLogsEnabled(bool enabled) = 0;

    // The bool comes from comparing the native text with the platform's word for true, so
    // unexpected text arrives as false.
    engine::Event<bool> onInitFinished;
    engine::Event<const std::string&> onRewardedVideoAdShowFailed;
    engine::Event<> onRewardedVideoAdOpened;
    engine::Event<> onRewardedVideoAdClosed;
    // Carries the latest state and not a one-time signal: it can go from true back to false, and
    // the facade remembers the last value.
    engine::Event<bool> onRewardedVideoAvailabilityChanged;
    engine::Event<> onRewardedVideoAdStarted;
    engine::Event<> onRewardedVideoAdEnded;
    engine::Event<const std::string&> onRewardedVideoAdRewarded;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    // The location is the placement name that the facade passes in.
    virtual void ShowRewardedVideo(const std::string& location) = 0;

    engine::Event<> onInterstitialAdReady;
    engine::Event<const std::string&> onInterstitialAdLoadFailed;
    engine::Event<> onInterstitialAdOpened;
    engine::Event<> onInterstitialAdClosed;
    engine::Event<> onInterstitialAdShowSucceeded;
    engine::Event<const std::string&> onInterstitialAdShowFailed;
    engine::Event<> onInterstitialAdClicked;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placementName) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    // Carries the native text, although the rewarded video counterpart carries a bool. No
    // comparison with the word for true is made, so subscribers have to read the string
    // themselves.
    engine::Event<const std::string&> onOfferWallAvailable;
    engine::Event<> onOfferWallOpened;
    engine::Event<const std::string&> onOfferWallShowFailed;
    engine::Event<const std::string&> onOfferWallAdCredited;
    engine::Event<const std::string&> onGetOfferWallCreditsFailed;
    engine::Event<> onOfferWallClosed;
    virtual void ShowOfferWall() = 0;
    virtual bool IsOfferWallAvailable() = 0;
    virtual void GetOfferWallCredits() = 0;
};

// Joins the engine's component type with the bridge interface, so one object both lives in the
// engine and serves the facade. Listen is meant to run once per component: a second call would add
// another 21 registrations.
class SupersonicBridgeComponent : public engine::Behaviour, public ISupersonicPlatformBridge {
public:
    // Both platforms register under this one name, so the native code of each has to send its
    // callbacks to it.
    static constexpr const char* CALLBACK_RECEIVER_NAME = "SupersonicBridgeReceiver";
    // The argument that Init on either platform gives to setMediationSegment for a restricted
    // player.
    static constexpr const char* MEDIATION_SEGMENT_COPPA = "COPPA";
    // The callbacks under this platform's names, `yes` the word for true.
    void Listen(bool ios);

private:
    // Holds the registrations made in Listen. Their handlers capture `this`, so they must not
    // outlive the component.
    std::vector<engine::Connection> _receivers;
};

// Forwards the operations by method name to one Java object. The names are plain strings that the
// compiler cannot check against the Java class, so a rename has to be made on both sides.
class SupersonicAndroid final : public SupersonicBridgeComponent {
public:
    // Looked up by this full name when Init creates the object, so it has to follow the Java class
    // if that moves to another package.
    static constexpr const char* JAVA_CLASS = "com.tessal.engineplugin.supersonic.SupersonicBridgeAndroid";
    static SupersonicAndroid* CreatePlugin();

    void Init(const std::string& appKey, const std::string& userId) override;
    void ValidateIntegration() override { Call("validateIntegration"); }
    void ShouldTrackNetworkState(bool shouldTrack) override { Call("shouldTrackNetworkState", {shouldTrack}); }
    void SetDebugLogsEnabled(bool enabled) override { Call("setDebugLogsEnabled", {enabled}); }
    bool IsRewardedVideoAvailable() override { return CallBool("isRewardedVideoAvailable"); }
    void ShowRewardedVideo() override { Call("showRewardedVideo"); }
    // Same Java name as the overload without a location; the argument list tells the two apart.
    void ShowRewardedVideo(const std::string& location) override { Call("showRewardedVideo", {location}); }
    void LoadInterstitial() override { Call("loadInterstitial"); }
    bool IsInterstitialReady() override { return CallBool("isInterstitialReady"); }
    bool IsInterstitialPlacementCapped(const std::string& placementName) override {
        return CallBool("isInterstitialPlacementCapped", {placementName});
    }
    void ShowInterstitial() override { Call("showInterstitial"); }
    void ShowInterstitial(const std::string& placementName) override { Call("showInterstitial", {placementName}); }
    void ShowOfferWall() override { Call("showOfferwall"); }
    bool IsOfferWallAvailable() override { return CallBool("isOfferwallAvailable"); }
    void GetOfferWallCredits() override { Call("getOfferwallCredits"); }

private:
    // The empty default lets operations without parameters pass just the method name.
    void Call(const char* method, const engine::NativeArgs& args = {});
    bool CallBool(const char* method, const engine::NativeArgs& args = {});
    // Filled in by Init. The operations above go through it, so none of them may run earlier.
    engine::NativeObject _androidBridge;
};

// Keeps no state of its own, since the iOS plug-in is a set of free functions. The three offer
// wall operations exist to complete the interface and only log an error, with the query answering
// false.
class SupersonicIOS final : public SupersonicBridgeComponent {
public:
    static SupersonicIOS* CreatePlugin();

    void Init(const std::string& appKey, const std::string& userId) override;
    void ValidateIntegration() override;
    void ShouldTrackNetworkState(bool shouldTrack) override;
    void SetDebugLogsEnabled(bool enabled) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void ShowRewardedVideo(const std::string& location) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    bool IsInterstitialPlacementCapped(const std::string& placementName) override;
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void ShowOfferWall() override;
    bool IsOfferWallAvailable() override;
    void GetOfferWallCredits() override;
};

} // namespace Internal

// Has only static members, and the bridge and remembered answers are kept in the source file, so
// callers share one SDK start and cannot reach the bridge directly.
class Supersonic {
public:
    // An inclusive lower bound: 17 is supported, 16 is not.
    static constexpr int32_t MINIMUM_SUPPORTED_ANDROID_API = 17;
    // Excludes a single level and only for interstitials: 25 and 27 are allowed, and a rewarded
    // video may run on 26 too.
    static constexpr int32_t DISALLOWED_INTERSTITIAL_ANDROID_API = 26;
    // Compared with the major version only and inclusive, so any 8.x passes.
    static constexpr int32_t MINIMUM_SUPPORTED_IOS_VERSION = 8;

    // Static, so a handler can be attached before Init and then receives the answer to the start
    // itself.
    static inline engine::Event<bool> onInitFinished;
    static inline engine::Event<const std::string&> onRewardedVideoAdShowFailed;
    static inline engine::Event<> onRewardedVideoAdOpened;
    static inline engine::Event<> onRewardedVideoAdClosed;
    static inline engine::Event<const std::string&> onRewardedVideoAdRewarded;
    static inline engine::Event<bool> onRewardedVideoAvailabilityChanged;
    static inline engine::Event<> onRewardedVideoAdStarted;
    static inline engine::Event<> onRewardedVideoAdEnded;
    static inline engine::Event<> onInterstitialAdReady;
    static inline engine::Event<const std::string&> onInterstitialAdLoadFailed;
    static inline engine::Event<> onInterstitialAdOpened;
    static inline engine::Event<> onInterstitialAdClosed;
    static inline engine::Event<> onInterstitialAdShowSucceeded;
    static inline engine::Event<const std::string&> onInterstitialAdShowFailed;
    static inline engine::Event<> onInterstitialAdClicked;
    static inline engine::Event<const std::string&> onOfferwallAvailable;
    static inline engine::Event<> onOfferwallOpened;
    static inline engine::Event<const std::string&> onOfferwallShowFailed;
    static inline engine::Event<const std::string&> onOfferwallAdCredited;
    static inline engine::Event<const std::string&> onGetOfferwallCreditsFailed;
    static inline engine::Event<> onOfferwallClosed;

    // The ad type changes the answer only for interstitials on Android. Init does not call this,
    // so the caller has to check first.
    static bool IsSupportedOnPlatform(AdType adType);
    static void Init(const std::string& appKey, const std::string& userId);
    static bool IsInitialized();
    // How the network answered its start; none until it answers. It answers a start once,
    // whoever started it (the ad provider or the offer wall).
    static std::optional<bool> InitResult();
    // Returns no result; onInterstitialAdReady or onInterstitialAdLoadFailed reports how the load
    // went.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static bool IsInterstitialPlacementCapped(const std::string& placementName);
    static void ShowInterstitial();
    static void ShowInterstitial(const std::string& placementName);
    static void ShowRewardedVideo();
    static void ShowRewardedVideo(const std::string& placementName);
    // False before the first availability report, whatever the native side would answer.
    static bool IsRewardedVideoAvailable();
    static void ShowOfferwall();
    static bool IsOfferwallAvailable();
    static void GetOfferwallCredits();
    static void ValidateIntegration();
    static void ShouldTrackNetworkState(bool shouldTrack);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::SupersonicPlugin
