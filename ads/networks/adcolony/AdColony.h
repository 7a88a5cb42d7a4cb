#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's one door to the AdColony SDK: rewarded videos by zone. Configured once
// with the app id and the zone list (no consent is passed to this network); load,
// play and the expiry query forward to the one bridge once configured, and the
// bridge's callbacks come back as the facade's events. The bridge is kept only when
// its configuration call went through, so a failed start can be retried. Main thread.
namespace Tessal::Monetization::AdColonyPlugin {

namespace Internal {

class IAdColonyPlatformBridge {
public:
    virtual ~IAdColonyPlatformBridge() = default;
    engine::Event<> onInitFinished;
    engine::Event<const std::string&> onCachingFailed;
    engine::Event<const std::string&> onCachingSuccess;
    engine::Event<bool> onReward;
    engine::Event<> onAdClosed;
    engine::Event<> onAdStarted;
    engine::Event<> onAdClicked;

    virtual void Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) = 0;
    virtual void PlayVideoAd(const std::string& zoneID) = 0;
    virtual bool IsVideoExpired(const std::string& zoneID) = 0;
    virtual void LoadAd(const std::string& zoneID) = 0;
};

class AdColonyBridgeComponent : public engine::Behaviour, public IAdColonyPlatformBridge {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "AdColonyBridgeReceiver";
    // "true"/"false" in any letter case, blanks around allowed; none otherwise.
    static std::optional<bool> ReadRewardResult(const std::string& text);

protected:
    void Receive(const char* method, std::function<void(const std::string&)> handler);

private:
    std::vector<engine::Connection> _receivers;
};

class AdColonyAndroid final : public AdColonyBridgeComponent {
public:
    static constexpr const char* JAVA_CLASS = "com.tessal.engineplugin.adcolony.AdColonyBridgeAndroid";
    static AdColonyAndroid* CreatePlugin();

    // Native failures pass to the caller.
    void Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) override;
    void PlayVideoAd(const std::string& zoneID) override { MakeNativeCall("PlayAd", {zoneID}); }
    bool IsVideoExpired(const std::string& zoneID) override;
    void LoadAd(const std::string& zoneID) override { MakeNativeCall("LoadAd", {zoneID}); }

private:
    void Listen();
    engine::NativeValue MakeNativeCall(const char* call, const engine::NativeArgs& args);
    engine::NativeObject _androidBridge;
};

// The plug-in reports a video played to its end with "_callback_onAdCompleted";
// the close then pays only such a video.
class AdColonyIOS final : public AdColonyBridgeComponent {
public:
    static constexpr const char* COMPLETED_CALLBACK = "_callback_onAdCompleted";
    static AdColonyIOS* CreatePlugin();

    void Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) override;
    void PlayVideoAd(const std::string& zoneID) override;
    bool IsVideoExpired(const std::string& zoneID) override;
    void LoadAd(const std::string& zoneID) override;

private:
    void Listen();
    bool _completed = false;
};

} // namespace Internal

class AdColony {
public:
    static constexpr int32_t MINIMUM_SUPPORTED_ANDROID_API = 21;
    static constexpr int32_t MINIMUM_SUPPORTED_IOS_VERSION = 10;

    static inline engine::Event<bool> onAdReward;
    static inline engine::Event<> onAdClosed;
    static inline engine::Event<> onAdClicked;
    static inline engine::Event<> onAdStarted;
    static inline engine::Event<const std::string&> onCachingFailed;
    static inline engine::Event<const std::string&> onCachingSuccess;
    static inline engine::Event<> onInitFinished;

    static bool IsSupportedOnPlatform();
    static bool isConfigured();
    // Throws when the platform has no bridge to configure (the editors) or the
    // native configuration fails; the facade then stays unconfigured.
    static void Configure(const std::string& appID, const std::vector<std::string>& zoneIDs);
    static void LoadVideoAd(const std::string& zoneID);
    static void PlayVideoAd(const std::string& zoneID);
    static bool IsVideoExpired(const std::string& zoneID);

    static void ResetForTests();
};

} // namespace Tessal::Monetization::AdColonyPlugin
