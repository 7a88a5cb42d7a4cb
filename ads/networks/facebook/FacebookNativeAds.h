#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

// The game's one door to the Facebook ads SDK: native ads shown full-screen as
// interstitials, and rewarded videos, both by cache id. The facade picks one
// bridge (Android, iOS, or the simulated one of the editors), forwards to it once
// it exists and re-raises the bridge's callbacks as its events, texts unchanged;
// impressions are not forwarded. Before a bridge exists every operation does
// nothing or answers false. Main thread.
namespace Tessal::Monetization::FacebookAds {

using FacebookTextEvent = engine::Event<const std::string&>;

namespace Internal {

class IFacebookNativeAdsBridge {
public:
    virtual ~IFacebookNativeAdsBridge() = default;
    engine::Event<bool> onInitialize;
    FacebookTextEvent onNativeAdLoaded;
    FacebookTextEvent onNativeAdShown;
    FacebookTextEvent onNativeAdClosed;
    FacebookTextEvent onNativeAdError;
    FacebookTextEvent onNativeClicked;
    FacebookTextEvent onNativeLoggedImpression;
    FacebookTextEvent onRewardedVideoDidLoad;
    FacebookTextEvent onRewardedVideoError;
    FacebookTextEvent onRewardedVideoCompleted;
    FacebookTextEvent onRewardedVideoClosed;
    FacebookTextEvent onRewardedVideoStarted;

    virtual void Initialize() = 0;
    virtual bool IsNativeAdLoaded(const std::string& cacheID) = 0;
    virtual bool IsVideoAdLoaded(const std::string& cacheID) = 0;
    virtual void CacheNativeAd(const std::string& cacheID) = 0;
    virtual void LoadVideoAd(const std::string& cacheID) = 0;
    virtual void ShowVideo(const std::string& cacheID) = 0;
    virtual void ShowInterstitial(const std::string& cacheID) = 0;
    virtual void AddTestDevice(const std::string& deviceID) = 0;
    virtual void SetDebugLogs(bool enableLogs) = 0;
};

class FacebookBridgeComponent : public engine::Behaviour, public IFacebookNativeAdsBridge {
protected:
    using Receive = std::function<void(const std::string&)>;
    void On(const char* receiverName, const char* method, Receive receive);

private:
    std::vector<engine::Connection> _receivers;
};

class FacebookNativeAdsAndroid final : public FacebookBridgeComponent {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "FacebookAdAndroidReceiver";
    static constexpr const char* JAVA_CLASS = "com.tessal.facebookadsbridge.FacebookAdsNativeBridge";
    // The share of the screen a native ad takes, each way.
    static constexpr double SHOW_SCREEN_SHARE = 0.8;
    static FacebookNativeAdsAndroid* CreatePlugin();

    // Native failures pass to the caller.
    void Initialize() override;
    bool IsNativeAdLoaded(const std::string& cacheID) override;
    bool IsVideoAdLoaded(const std::string& cacheID) override;
    void CacheNativeAd(const std::string& cacheID) override;
    void LoadVideoAd(const std::string& cacheID) override;
    void ShowVideo(const std::string& cacheID) override;
    void ShowInterstitial(const std::string& cacheID) override;
    void AddTestDevice(const std::string& deviceID) override;
    void SetDebugLogs(bool enableLogs) override;

private:
    void Listen();
    engine::NativeObject _androidBridge;
};

class FacebookNativeAdsIos final : public FacebookBridgeComponent {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "FacebookAdsBridgeReceiver";
    // The one iOS bridge of the process.
    static FacebookNativeAdsIos* CreatePlugin();

    void Initialize() override;
    bool IsNativeAdLoaded(const std::string& cacheID) override;
    bool IsVideoAdLoaded(const std::string& cacheID) override;
    void CacheNativeAd(const std::string& cacheID) override;
    void LoadVideoAd(const std::string& cacheID) override;
    void ShowVideo(const std::string& cacheID) override;
    void ShowInterstitial(const std::string& cacheID) override;
    void AddTestDevice(const std::string& deviceID) override;
    void SetDebugLogs(bool) override {}

    static void ResetForTests();

private:
    void Listen();
};

// The editors' SDK: starts at once and never fills.
class FacebookNativeAdsSimulated final : public FacebookBridgeComponent {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "FacebookAdSimulatedReceiver";
    static FacebookNativeAdsSimulated* CreatePlugin();

    void Initialize() override;
    bool IsNativeAdLoaded(const std::string&) override { return _adReady; }
    bool IsVideoAdLoaded(const std::string&) override { return false; }
    void CacheNativeAd(const std::string& cacheID) override;
    void LoadVideoAd(const std::string&) override {}
    void ShowVideo(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void AddTestDevice(const std::string&) override {}
    void SetDebugLogs(bool) override {}
    void LogExternalClick(const std::string&) {}
    void LogExternalImpression(const std::string&) {}

private:
    bool _adReady = false;
    bool _adLoading = false;
    bool _initialized = false;
};

} // namespace Internal

class FacebookNativeAds {
public:
    static constexpr int32_t MINIMUM_SUPPORTED_IOS_VERSION = 9;

    static inline engine::Event<bool> onNativeInitialize;
    static inline FacebookTextEvent onNativeDidLoad;
    static inline FacebookTextEvent onNativeAdShown;
    static inline FacebookTextEvent onNativeAdClosed;
    static inline FacebookTextEvent onNativeAdClicked;
    static inline FacebookTextEvent onNativeAdError;
    static inline FacebookTextEvent onVideoDidLoad;
    static inline FacebookTextEvent onVideoError;
    static inline FacebookTextEvent onVideoViewStarted;
    static inline FacebookTextEvent onVideoViewFinished;
    static inline FacebookTextEvent onVideoViewClosed;

    static bool IsSupportedOnPlatform();
    // Once per process. A native failure of the start passes to the caller; the
    // facade then keeps no bridge, so a later start can try again.
    static void Initialize();
    static bool IsInitialized();
    static void CacheNativeAd(const std::string& cacheID);
    static bool IsNativeAdLoaded(const std::string& cacheID);
    static void ShowInterstitial(const std::string& cacheID);
    static void LoadVideoAd(const std::string& cacheID);
    static bool IsCachedVideoAvailable(const std::string& placementId);
    static void ShowVideo(const std::string& cacheID);
    static void AddTestDevice(const std::string& deviceID);
    static void AddTestDevices(const std::vector<std::string>& deviceIDs);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::FacebookAds
