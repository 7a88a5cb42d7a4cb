/*
 * Declares the facade and the two platform bridges behind it. The bridge interface pairs
 * operations going to the native side with events coming back, and the shared component fills
 * those events from named native callbacks. Each final class turns the operations into calls on a
 * Java object or into iOS plug-in functions, with empty bodies where iOS has no counterpart. The
 * facade owns a second, static set of events, so game code can subscribe before a bridge exists
 * and stays subscribed whichever platform is chosen.
 */
#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's one door to the Tapjoy SDK: whether it runs here, one start with the
// consent, full-screen ads by placement, the offer wall and points, and the
// bridge's callbacks re-raised as the facade's events with their texts unchanged.
// Operations wait for the start's "success"; before it they do nothing and the
// query answers false. Main thread.
namespace Tessal::Monetization::TapjoyPlugin {

namespace Internal {

// What the facade needs from a platform. A new operation has to be answered by both bridges, with
// an empty body where the platform lacks it.
class ITapjoyBridge {
public:
    virtual ~ITapjoyBridge() = default;
    engine::Event<const std::string&> onConnect;
    engine::Event<const std::string&> onGetFullScreenAdSuccess;
    engine::Event<const std::string&> onGetFullScreenAdFail;
    engine::Event<const std::string&> onGetOfferWallResponse;
    engine::Event<const std::string&> onViewDidAppear;
    engine::Event<const std::string&> onViewDidDisappear;
    engine::Event<const std::string&> onViewWillAppear;
    engine::Event<const std::string&> onViewWillDisappear;
    // Events without a parameter belong to callbacks that carry no text; the facade's matching
    // events have the same signature.
    engine::Event<> onVideoStart;
    engine::Event<const std::string&> onVideoError;
    engine::Event<> onVideoComplete;
    engine::Event<const std::string&> onEarnedPoints;
    engine::Event<const std::string&> onGetPoints;
    engine::Event<> onGetPointsError;
    engine::Event<const std::string&> onSpendPoints;
    engine::Event<> onSpendPointsError;

    virtual void Initialize(const std::string& appID, const std::string& appKey) = 0;
    virtual void SetGdprConsent(bool consent) = 0;
    virtual void GetFullScreenAd(const std::string& placement) = 0;
    virtual void ShowFullScreenAd(const std::string& placement) = 0;
    virtual void GetOfferWall(const std::string& eventname) = 0;
    virtual void ShowOfferWall() = 0;
    virtual bool IsOfferWallReady() = 0;
    virtual void GetPoints() = 0;
    virtual void SpendPoints(int32_t amount) = 0;
};

// The callbacks both bridges take by name on their scene object.
class TapjoyBridgeComponent : public engine::Behaviour, public ITapjoyBridge {
protected:
    // Meant to run once per component, from CreatePlugin. A second call would add another set of
    // receivers, and each callback would then raise its event twice.
    void ListenAs(const std::string& objectName, bool ios);

private:
    // Holds the registrations for as long as the component exists.
    std::vector<engine::Connection> _receivers;
};

// The Java object of "com.tapjoy.TapjoyBridge.TapjoyBridge".
class TapjoyAndroid final : public TapjoyBridgeComponent {
public:
    static constexpr const char* JAVA_CLASS = "com.tapjoy.TapjoyBridge.TapjoyBridge";
    static constexpr const char* SET_GDPR_CONSENT_METHOD_NAME = "setGdprConsent";
    // Names both the scene object and the receivers registered on it, so the two cannot drift
    // apart.
    static constexpr const char* CALLBACK_RECEIVER_NAME = "TapjoyAndroidReceiver";
    static TapjoyAndroid* CreatePlugin();

    // Native failures pass to the caller.
    void Initialize(const std::string& appID, const std::string& appKey) override;
    void SetGdprConsent(bool consent) override { Call(SET_GDPR_CONSENT_METHOD_NAME, {consent}); }
    void GetFullScreenAd(const std::string& placement) override { Call("GetFullScreenAd", {placement}); }
    void ShowFullScreenAd(const std::string& placement) override { Call("ShowFullScreenAd", {placement}); }
    // The Java method is called "RequestOfferWall", unlike the "Get" used for the ad and points
    // requests.
    void GetOfferWall(const std::string& eventname) override { Call("RequestOfferWall", {eventname}); }
    void ShowOfferWall() override { Call("ShowOfferWall", {}); }
    bool IsOfferWallReady() override;
    void GetPoints() override { Call("GetPoints", {}); }
    void SpendPoints(int32_t amount) override { Call("SpendPoints", {amount}); }

private:
    void Call(const char* method, const engine::NativeArgs& args);
    // Unset until the first Initialize, then reused by later starts; the other calls rely on it.
    engine::NativeObject _androidBridge;
};

// The iOS plug-in's functions; it has none for consent, the offer wall or points.
class TapjoyIOS final : public TapjoyBridgeComponent {
public:
    static constexpr const char* CALLBACK_RECEIVER_NAME = "TapJoyIOSReceiver";
    static TapjoyIOS* CreatePlugin();

    void Initialize(const std::string& appID, const std::string& appKey) override;
    // The facade sends consent on both platforms; on iOS the value is dropped here.
    void SetGdprConsent(bool) override {}
    void GetFullScreenAd(const std::string& placement) override;
    void ShowFullScreenAd(const std::string& placement) override;
    void GetOfferWall(const std::string&) override {}
    void ShowOfferWall() override {}
    // With no offer wall on iOS the answer is a constant false, even after a successful connect,
    // so a caller waiting for true must not block on it.
    bool IsOfferWallReady() override { return false; }
    void GetPoints() override {}
    void SpendPoints(int32_t) override {}

private:
    // Static because the functions are found by name and no bridge state is involved.
    static void CallFunction(const char* function, const engine::NativeArgs& args);
};

} // namespace Internal

// Zero means Connecting, so a zero-filled value would read as a start in progress. Holders of this
// state have to set Disconnected explicitly, as the slot does.
enum class TapJoyConnectionState : int32_t { Connecting = 0, Connected = 1, Disconnected = 2 };

class TapJoy {
public:
    // Compared as a whole and with case: "success" connects, while "Success" or an empty text
    // leaves the state Disconnected.
    static constexpr const char* INITIALIZE_SUCCESS_RETURN_VALUE = "success";

    // Raised for each start result, good or bad, with the native text. A start that throws raises
    // nothing here, because the exception goes to the caller instead.
    static inline engine::Event<const std::string&> onInitializeFinished;
    static inline engine::Event<const std::string&> onFullScreenAdSuccess;
    static inline engine::Event<const std::string&> onFullScreenAdFail;
    static inline engine::Event<const std::string&> onEarnPoints;
    static inline engine::Event<const std::string&> onGetPoints;
    static inline engine::Event<> onGetPointsError;
    static inline engine::Event<const std::string&> onSpendPoints;
    static inline engine::Event<> onSpendPointsError;
    static inline engine::Event<const std::string&> onViewWillAppear;
    static inline engine::Event<const std::string&> onViewDidAppear;
    static inline engine::Event<const std::string&> onViewWillDisappear;
    static inline engine::Event<const std::string&> onViewDidDisappear;
    // iOS registers no callback for this one, so only the Android bridge raises it.
    static inline engine::Event<> onVideoStart;
    static inline engine::Event<const std::string&> onVideoError;
    static inline engine::Event<> onVideoComplete;
    // Fed by the bridge's onGetOfferWallResponse, which only Android registers.
    static inline engine::Event<const std::string&> onOfferWallResponse;

    static bool IsSupportedOnPlatform();
    static bool isInitialized();
    // Tells a pending start from a failed one, which isInitialized cannot: both give false there.
    static TapJoyConnectionState connectionState();
    // Returns before the connection is decided; the outcome arrives through onInitializeFinished.
    // A second call while connecting or connected logs an error and its parameters are ignored.
    static void Initialize(const std::string& appId, const std::string& appKey);
    static void GetFullScreenAd(const std::string& placement);
    static void ShowFullScreenAd(const std::string& placement);
    static void GetOfferWall(const std::string& eventname);
    static void ShowOfferWall();
    static bool IsOfferWallReady();
    static void GetPoints();
    static void SpendPoints(int32_t amount);

    // Forgets the bridge and the state (tests).
    static void ResetForTests();
};

} // namespace Tessal::Monetization::TapjoyPlugin
