#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

// The game's one door to the InMobi SDK: one full-screen kind of ad by placement,
// cached, told as cached and shown. The start passes the account id alone (the
// SDK is given no consent). The editors have no bridge: the network never starts
// there. The bridge's callbacks come back as the facade's events, texts unchanged;
// the bridge's clicks are not forwarded. Main thread.
namespace Tessal::Monetization::InmobiPlugin {

using InmobiCallback = engine::Event<const std::string&>;

namespace Internal {

class IInmobiPlatformBridge {
public:
    virtual ~IInmobiPlatformBridge() = default;
    InmobiCallback didCacheAd;
    InmobiCallback didFailToLoadAd;
    InmobiCallback didDismissAd;
    InmobiCallback willShowAd;
    InmobiCallback didClickAd;
    InmobiCallback didCompleteIncentive;
    InmobiCallback didInitSuccessfully;
    InmobiCallback didFailToDisplayAd;

    virtual void Init(const std::string& accountId) = 0;
    virtual void CacheAd(const std::string& placementId) = 0;
    virtual void ShowAd(const std::string& placementId) = 0;
    virtual bool HasCachedAd(const std::string& placementId) = 0;
};

// The callbacks' method names: they differ between the platforms for the display
// failure and the click.
struct InmobiCallbackNames {
    const char* displayFailed;
    const char* clicked;
};

class InmobiBridgeComponent : public engine::Behaviour, public IInmobiPlatformBridge {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "InmobiBridgeReceiver";
    void Listen(const InmobiCallbackNames& names);

private:
    std::vector<engine::Connection> _receivers;
};

class InmobiAndroid final : public InmobiBridgeComponent {
public:
    static constexpr const char* JAVA_CLASS = "com.tessal.inmobi.InmobiBridgeAndroid";
    static constexpr InmobiCallbackNames CALLBACKS{"callback_onAdDisplayFailed", "callback_didAdInteraction"};
    static InmobiAndroid* CreatePlugin();

    // Native failures pass to the caller.
    void Init(const std::string& accountId) override;
    void CacheAd(const std::string& placementId) override;
    void ShowAd(const std::string& placementId) override;
    bool HasCachedAd(const std::string& placementId) override;

private:
    engine::NativeObject _androidBridge;
};

class InmobiIOS final : public InmobiBridgeComponent {
public:
    static constexpr InmobiCallbackNames CALLBACKS{"callback_didFailToPresentAd", "callback_didInteractWithParams"};
    static InmobiIOS* CreatePlugin();

    void Init(const std::string& accountId) override;
    void CacheAd(const std::string& placementId) override;
    void ShowAd(const std::string& placementId) override;
    bool HasCachedAd(const std::string& placementId) override;
};

} // namespace Internal

class Inmobi {
public:
    static inline InmobiCallback onInitSuccessfully;
    static inline InmobiCallback onCacheAd;
    static inline InmobiCallback onFailToLoadAd;
    static inline InmobiCallback willShowAd;
    static inline InmobiCallback onCompleteIncentive;
    static inline InmobiCallback onDismissAd;
    static inline InmobiCallback onFailToDisplayAd;

    static bool IsSupportedOnPlatform();
    // Once per process. A native failure of the start passes to the caller; the
    // facade then stays uninitialised, so a later start can try again.
    static void Initialize(const std::string& accountId);
    static bool IsInitialized();
    static void CacheAd(const std::string& placementId);
    static void ShowAd(const std::string& placementId);
    static bool HasCachedAd(const std::string& placementId);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::InmobiPlugin
