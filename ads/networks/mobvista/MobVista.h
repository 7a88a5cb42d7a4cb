#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

// The game's one door to the MobVista SDK: full-screen videos (the rewarded video)
// and interstitials by unit id. The start passes the player's consent, read once
// then. Interstitials load only on iOS; the Android bridge answers none loaded.
// Without a bridge (a platform other than Android and iOS) every operation logs
// and does nothing or answers false. Main thread.
namespace Tessal::Monetization::MobVista {

using MobVistaVideoLoaded = engine::Event<const std::string&>;
using MobVistaVideoLoadFailedEvent = engine::Event<const std::string&>;
using MobVistaVideoShowEvent = engine::Event<const std::string&>;
using MobVistaVideoAdShowFailedEvent = engine::Event<const std::string&>;
using MobVistaVideoAdWatchedEvent = engine::Event<const std::string&>;
using MobVistaVideoAdCloseEvent = engine::Event<const std::string&>;
using MobVistaVideoAdClicked = engine::Event<const std::string&>;

namespace Internal {

class IMobVistaPlatformBridge {
public:
    virtual ~IMobVistaPlatformBridge() = default;
    MobVistaVideoShowEvent onVideoShow;
    MobVistaVideoAdShowFailedEvent onVideoAdShowFailed;
    MobVistaVideoAdCloseEvent onVideoAdClose;
    MobVistaVideoAdWatchedEvent onVideoAdWatched;
    MobVistaVideoLoadFailedEvent onVideoLoadFailed;
    MobVistaVideoLoaded onVideoLoaded;
    MobVistaVideoAdClicked onVideoAdClicked;
    MobVistaVideoShowEvent onInterstitialShow;
    MobVistaVideoAdShowFailedEvent onInterstitialAdShowFailed;
    MobVistaVideoAdCloseEvent onInterstitialAdClose;
    MobVistaVideoAdWatchedEvent onInterstitialAdWatched;
    MobVistaVideoLoadFailedEvent onInterstitialLoadFailed;
    MobVistaVideoLoaded onInterstitialLoaded;
    MobVistaVideoAdClicked onInterstitialAdClicked;

    virtual void Initialize(const std::string& appId, const std::string& sdkKey, bool consent) = 0;
    virtual bool IsFullScreenAdLoaded(const std::string& placementId) = 0;
    virtual void LoadFullScreenAd(const std::string& placementId) = 0;
    virtual void ShowFullScreenAd(const std::string& placementId) = 0;
    virtual bool IsInterstitialAdLoaded(const std::string& placementId) = 0;
    virtual void LoadInterstitialAd(const std::string& placementId) = 0;
    virtual void ShowInterstitialAd(const std::string& placementId) = 0;
    virtual void EnableDebugLogs() = 0;
    virtual void DisableDebugLogs() = 0;
};

// The events and the native side's callbacks, which reach the component through
// the receiver the subclass names.
class MobVistaPlatformBridgeBase : public engine::Behaviour, public IMobVistaPlatformBridge {
public:
    virtual std::string platform() const = 0;
    void LogError(const std::string& message) const;
    // Neither platform bridge has interstitial calls: none is ever loaded.
    bool IsInterstitialAdLoaded(const std::string&) override { return false; }
    void LoadInterstitialAd(const std::string&) override {}
    void ShowInterstitialAd(const std::string&) override {}

protected:
    // `androidLoaded`: the Android side also sends a load callback that is not the bridge's.
    void Listen(const char* receiverName, bool androidLoaded);

private:
    std::vector<engine::Connection> _receivers;
};

class MobVistaAndroid final : public MobVistaPlatformBridgeBase {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "MobVistaAndroidVideoAdsReceiver";
    static constexpr const char* SDK_INIT_CLASS = "com.mobvista.MobVistaBridge.MobVistaSdkInit";
    static constexpr const char* VIDEO_ADS_CLASS = "com.mobvista.MobVistaBridge.MobVistaVideoAdsBridge";
    static MobVistaAndroid* CreatePlugin();

    std::string platform() const override { return "Android"; }
    // Native failures pass to the caller.
    void Initialize(const std::string& appId, const std::string& sdkKey, bool consent) override;
    bool IsFullScreenAdLoaded(const std::string& placementId) override;
    void LoadFullScreenAd(const std::string& placementId) override;
    void ShowFullScreenAd(const std::string& placementId) override;
    void EnableDebugLogs() override;
    void DisableDebugLogs() override;

private:
    engine::NativeObject _androidBridge;
};

// Off iOS every operation does nothing and the query answers false, as the
// plug-in's placeholders do in builds for other platforms.
class MobVistaIos final : public MobVistaPlatformBridgeBase {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "MobVistaIOSVideoAdsReceiver";
    static MobVistaIos* CreatePlugin();

    std::string platform() const override { return "IOS"; }
    void Initialize(const std::string& appId, const std::string& sdkKey, bool consent) override;
    bool IsFullScreenAdLoaded(const std::string& placementId) override;
    void LoadFullScreenAd(const std::string& placementId) override;
    void ShowFullScreenAd(const std::string& placementId) override;
    void EnableDebugLogs() override;
    void DisableDebugLogs() override;
};

} // namespace Internal

class MobVista {
public:
    static constexpr int32_t UNSUPPORTED_ANDROID_API = 21;

    static inline MobVistaVideoLoaded onVideoLoaded;
    static inline MobVistaVideoLoadFailedEvent onVideoLoadFailed;
    static inline MobVistaVideoShowEvent onVideoShow;
    static inline MobVistaVideoAdShowFailedEvent onVideoAdShowFailed;
    static inline MobVistaVideoAdCloseEvent onVideoAdWatched;
    static inline MobVistaVideoAdCloseEvent onVideoAdClose;
    static inline MobVistaVideoAdClicked onVideoAdClicked;
    static inline MobVistaVideoLoaded onInterstitialLoaded;
    static inline MobVistaVideoLoadFailedEvent onInterstitialLoadFailed;
    static inline MobVistaVideoShowEvent onInterstitialShow;
    static inline MobVistaVideoAdShowFailedEvent onInterstitialAdShowFailed;
    static inline MobVistaVideoAdCloseEvent onInterstitialAdWatched;
    static inline MobVistaVideoAdCloseEvent onInterstitialAdClose;
    static inline MobVistaVideoAdClicked onInterstitialAdClicked;

    static bool isSupportedOnPlatform();
    static bool isInterstitialSupportedOnPlatform();
    // Each call makes a new bridge and starts the SDK again; the caller starts once.
    static void Initialize(const std::string& appId, const std::string& sdkKey);
    static void LoadFullScreenAd(const std::string& placementId);
    static void ShowFullScreenAd(const std::string& placementId);
    static bool IsFullScreenAdLoaded(const std::string& placementId);
    static void LoadInterstitialAd(const std::string& placementId);
    static void ShowInterstitialAd(const std::string& placementId);
    static bool IsInterstitialAdLoaded(const std::string& placementId);
    static void LogError(const std::string& message);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::MobVista
