/*
 * Declares the static facade for Chartboost ads, the interface it calls through and the two
 * platform bridges behind it. A call goes from the facade through the interface to Android or iOS
 * code; a callback enters at the shared bridge component, raises an event of the interface and is
 * forwarded to the facade event. StartSession comes first, since it creates and links the bridge
 * the other calls use.
 */
#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's one door to the Chartboost SDK: interstitials and rewarded videos by
// location. One session start with the ids and the consent (read once, at the
// start); every other operation forwards to the bridge once it exists, and the
// bridge's callbacks come back as the facade's events with their texts unchanged.
// The bridge is kept only when its start call went through. Main thread.
namespace Tessal::Monetization::ChartboostPlugin {

namespace Internal {

using ChartboostLocationCallback = engine::Event<const std::string&>;

// Holds both directions of the traffic: the events report what the native side did, and the pure
// virtual methods send requests to it. The facade can thus use either platform without knowing
// which one it has.
class IChartboostPlatformBridge {
public:
    // Virtual, so a concrete bridge can be destroyed through this interface.
    virtual ~IChartboostPlatformBridge() = default;
    // The text events share one type, which lets Listen register them all through the same
    // pointer-to-member helper.
    ChartboostLocationCallback didCacheInterstitial;
    // Carries a single text; there is no separate argument for an error code.
    ChartboostLocationCallback didFailToLoadInterstitial;
    // Dismiss and close are separate callbacks and are forwarded separately; nothing here merges
    // them or fixes their order.
    ChartboostLocationCallback didDismissInterstitial;
    ChartboostLocationCallback didCloseInterstitial;
    ChartboostLocationCallback didClickInterstitial;
    ChartboostLocationCallback didDisplayInterstitial;
    ChartboostLocationCallback didCacheRewardedVideo;
    ChartboostLocationCallback didFailToLoadRewardedVideo;
    ChartboostLocationCallback didDismissRewardedVideo;
    ChartboostLocationCallback didCloseRewardedVideo;
    ChartboostLocationCallback didClickRewardedVideo;
    // Nothing in the bridge ties completion to the close, so code that grants a reward has to
    // listen to this event and not infer it from didCloseRewardedVideo.
    ChartboostLocationCallback didCompleteRewardedVideo;
    ChartboostLocationCallback didDisplayRewardedVideo;
    ChartboostLocationCallback willDisplayVideo;
    // True when the native text equals the platform's success word exactly; any other text arrives
    // as false.
    engine::Event<bool> onInitFinished;

    // consentGiven is true when the player is not age restricted. Android passes it on; iOS has no
    // use for it.
    virtual void StartSession(const std::string& appId, const std::string& appSignature, bool consentGiven) = 0;
    virtual void CacheInterstitial(const std::string& location) = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
    // A direct query with an immediate answer, unlike caching and showing, whose results come as
    // events.
    virtual bool HasCachedInterstitial(const std::string& location) = 0;
    // The three settings go straight to the native side; no copy is kept here, so they cannot be
    // read back.
    virtual void SetShouldRequestInterstitial(bool val) = 0;
    virtual void SetShouldDisplayInterstitial(bool val) = 0;
    virtual void SetShouldRequestInterstitialsInFirstSession(bool val) = 0;
    virtual void CacheRewardedVideo(const std::string& location) = 0;
    virtual void ShowRewardedVideo(const std::string& location) = 0;
    virtual bool HasCachedRewardedVideo(const std::string& location) = 0;
};

// The receiving half that both platforms share: callback names and events are the same, and a
// subclass adds the outgoing calls and its success word.
class ChartboostBridgeComponent : public engine::Behaviour, public IChartboostPlatformBridge {
public:
    // Used both to create the bridge object and to register its callbacks, so the two stay in
    // step.
    static constexpr const char* CALLBACK_RECEIVER_NAME = "ChartboostBridgeReceiver";
    // The location callbacks, and the start callback counting `yes` alone as success.
    void Listen(const char* yes);

private:
    // Kept with the bridge because the registered handlers point back to it.
    std::vector<engine::Connection> _receivers;
};

// Every outgoing operation works on one Java object, so StartSession has to be the first call on
// an instance.
class ChartboostAndroid final : public ChartboostBridgeComponent {
public:
    // Looked up by name at run time, so it must match the Java class exactly; a mismatch shows up
    // at the start, not at build time.
    static constexpr const char* JAVA_CLASS = "com.tessal.engineplugin.chartboost.ChartboostBridgeAndroid";
    static ChartboostAndroid* CreatePlugin();

    // Native failures pass to the caller.
    void StartSession(const std::string& appId, const std::string& appSignature, bool consentGiven) override;
    void CacheInterstitial(const std::string& location) override { Call("cacheInterstitial", {location}); }
    void ShowInterstitial(const std::string& location) override { Call("showInterstitial", {location}); }
    bool HasCachedInterstitial(const std::string& location) override;
    void SetShouldRequestInterstitial(bool val) override;
    void SetShouldDisplayInterstitial(bool val) override;
    void SetShouldRequestInterstitialsInFirstSession(bool val) override;
    void CacheRewardedVideo(const std::string& location) override { Call("cacheRewardedVideo", {location}); }
    void ShowRewardedVideo(const std::string& location) override { Call("showRewardedVideo", {location}); }
    bool HasCachedRewardedVideo(const std::string& location) override;

private:
    engine::NativeValue Call(const char* method, const engine::NativeArgs& args);
    // Empty until StartSession fills it; a second start on the same instance reuses it.
    engine::NativeObject _androidBridge;
};

// Holds no native object and no state of its own: each operation is a call to a plug-in function
// by name.
class ChartboostIOS final : public ChartboostBridgeComponent {
public:
    static ChartboostIOS* CreatePlugin();

    // The consent is accepted to satisfy the interface and is not sent on.
    void StartSession(const std::string& appId, const std::string& appSignature, bool consentGiven) override;
    void CacheInterstitial(const std::string& location) override;
    void ShowInterstitial(const std::string& location) override;
    bool HasCachedInterstitial(const std::string& location) override;
    void SetShouldRequestInterstitial(bool val) override;
    void SetShouldDisplayInterstitial(bool val) override;
    void SetShouldRequestInterstitialsInFirstSession(bool val) override;
    void CacheRewardedVideo(const std::string& location) override;
    void ShowRewardedVideo(const std::string& location) override;
    bool HasCachedRewardedVideo(const std::string& location) override;
};

} // namespace Internal

// Entirely static, so there is one Chartboost session for the whole game. The events belong to the
// facade and not to a bridge, so listeners can subscribe before StartSession and keep their
// subscription when a failed start is tried again with a new bridge.
class Chartboost {
public:
    // There is no Android counterpart, because IsSupportedOnPlatform applies no API limit for this
    // network.
    static constexpr int32_t MINIMUM_SUPPORTED_IOS_VERSION = 8;

    static inline Internal::ChartboostLocationCallback onCacheInterstitial;
    static inline Internal::ChartboostLocationCallback onFailToLoadInterstitial;
    static inline Internal::ChartboostLocationCallback onDismissInterstitial;
    static inline Internal::ChartboostLocationCallback onCloseInterstitial;
    static inline Internal::ChartboostLocationCallback onClickInterstitial;
    static inline Internal::ChartboostLocationCallback onDisplayInterstitial;
    static inline Internal::ChartboostLocationCallback onCacheRewardedVideo;
    static inline Internal::ChartboostLocationCallback onFailToLoadRewardedVideo;
    static inline Internal::ChartboostLocationCallback onDismissRewardedVideo;
    static inline Internal::ChartboostLocationCallback onCloseRewardedVideo;
    static inline Internal::ChartboostLocationCallback onClickRewardedVideo;
    static inline Internal::ChartboostLocationCallback onCompleteRewardedVideo;
    static inline Internal::ChartboostLocationCallback onDisplayRewardedVideo;
    static inline Internal::ChartboostLocationCallback onWillDisplayVideo;
    // Reports the native side's verdict on the start. It is separate from isInitialized, which is
    // true once the start call went through, so a false here can come while isInitialized is true.
    static inline engine::Event<bool> onInitFinished;

    // Answers from the device facts alone, and StartSession does not consult it; the caller has to
    // check it first.
    static bool IsSupportedOnPlatform();
    static bool isInitialized();
    // A native failure of the start passes to the caller; the facade then stays
    // uninitialised, so a later start can try again.
    static void StartSession(const std::string& appId, const std::string& appSignature);
    // Returns nothing: the result comes as onCacheInterstitial or onFailToLoadInterstitial, and a
    // call before the start is dropped without either.
    static void CacheInterstitial(const std::string& location);
    static void ShowInterstitial(const std::string& location);
    static bool HasCachedInterstitial(const std::string& location);
    static void CacheRewardedVideo(const std::string& location);
    static void ShowRewardedVideo(const std::string& location);
    static bool HasCachedRewardedVideo(const std::string& location);
    // Takes effect only after StartSession, since earlier values are not stored for later.
    static void SetShouldRequestInterstitial(bool val);
    static void SetShouldDisplayInterstitial(bool val);
    static void SetShouldRequestInterstitialsInFirstSession(bool val);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::ChartboostPlugin
