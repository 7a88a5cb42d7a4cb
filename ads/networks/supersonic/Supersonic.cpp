/*
 * Runs the Supersonic SDK through one bridge object and republishes its callbacks as static
 * events. The first Init picks the Android or iOS bridge, stores it in a shared slot, subscribes
 * to it and only then starts the native side. Calls go from the facade through the slot to the
 * bridge, which turns them into Java method calls or plug-in functions. Callbacks travel the other
 * way, from native text to an event on the bridge and on to the facade, and two of them also leave
 * their last value in the slot.
 */
#include "ads/networks/supersonic/Supersonic.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "foundation/logging/SDebug.h"
#include "startup/config/AgeRestriction.h"

namespace Tessal::Monetization::SupersonicPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

// Binds 21 native callback names to events. Eleven of them differ between the platforms and go
// through pick, Android name first; the other ten are shared. A name that does not match the
// native side leaves its event silent, with no error at this point.
void SupersonicBridgeComponent::Listen(bool ios) {
    using B = ISupersonicPlatformBridge;
    // The comparison with this word is exact: on iOS "YES" gives true and "true" gives false, and
    // on Android it is the other way round. Any other text, an empty one included, counts as
    // false.
    const std::string yes = ios ? "YES" : "true";
    const auto on = [this](const char* method, std::function<void(const std::string&)> receive) {
        _receivers.push_back(
            engine::NativeBridge::RegisterReceiver(CALLBACK_RECEIVER_NAME, method, std::move(receive)));
    };
    // The auto parameter lets one helper take events with a string payload and events with none.
    // Capturing `on` by reference holds because raise is used only inside this function.
    const auto raise = [this, &on](const char* method, auto event) {
        on(method, AdBridgeCommon::RaiseEvent(this, event));
    };
    // The registered handler outlives Listen, so it takes the event pointer and the word for true
    // by value, while the helper around it may refer to the local `on`.
    const auto flag = [this, &on, yes](const char* method, engine::Event<bool> B::*event) {
        on(method, [this, event, yes](const std::string& t) { (this->*event).Invoke(t == yes); });
    };
    const auto pick = [ios](const char* android, const char* iphone) { return ios ? iphone : android; };
    flag("callback_onInitFinished", &B::onInitFinished);
    raise(pick("callback_onRewardedVideoAdShowFailed", "callback_onRewardedVideoShowFail"),
          &B::onRewardedVideoAdShowFailed);
    raise("callback_onRewardedVideoAdOpened", &B::onRewardedVideoAdOpened);
    raise("callback_onRewardedVideoAdClosed", &B::onRewardedVideoAdClosed);
    flag(pick("callback_onRewardedVideoAvailabilityChanged", "callback_onVideoAvailabilityChanged"),
         &B::onRewardedVideoAvailabilityChanged);
    raise(pick("callback_onRewardedVideoAdStarted", "callback_onVideoStart"), &B::onRewardedVideoAdStarted);
    raise(pick("callback_onRewardedVideoAdEnded", "callback_onVideoEnd"), &B::onRewardedVideoAdEnded);
    raise("callback_onRewardedVideoAdRewarded", &B::onRewardedVideoAdRewarded);
    raise(pick("callback_onInterstitialAdReady", "callback_onInterstitialReady"), &B::onInterstitialAdReady);
    raise(pick("callback_onInterstitialAdLoadFailed", "callback_onInterstitialLoadFailed"),
          &B::onInterstitialAdLoadFailed);
    raise(pick("callback_onInterstitialAdOpened", "callback_onInterstitialOpen"), &B::onInterstitialAdOpened);
    raise(pick("callback_onInterstitialAdClosed", "callback_onInterstitialClose"), &B::onInterstitialAdClosed);
    raise(pick("callback_onInterstitialAdShowSucceeded", "callback_onInterstitialShowSuccess"),
          &B::onInterstitialAdShowSucceeded);
    raise(pick("callback_onInterstitialAdShowFailed", "callback_onInterstitialShowFailed"),
          &B::onInterstitialAdShowFailed);
    raise(pick("callback_onInterstitialAdClicked", "callback_onInterstitialClick"), &B::onInterstitialAdClicked);
    raise("callback_onOfferwallAvailable", &B::onOfferWallAvailable);
    raise("callback_onOfferwallOpened", &B::onOfferWallOpened);
    raise("callback_onOfferwallShowFailed", &B::onOfferWallShowFailed);
    raise("callback_onOfferwallAdCredited", &B::onOfferWallAdCredited);
    raise("callback_onGetOfferwallCreditsFailed", &B::onGetOfferWallCreditsFailed);
    raise("callback_onOfferwallClosed", &B::onOfferWallClosed);
}

SupersonicAndroid* SupersonicAndroid::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<SupersonicAndroid>(CALLBACK_RECEIVER_NAME, false);
}

// The Java object is made here and not in CreatePlugin, so Init must come before any other call on
// this bridge. The segment goes out after the init call; without a restriction no segment is sent
// at all.
void SupersonicAndroid::Init(const std::string& appKey, const std::string& userId) {
    _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    Call("init", {appKey, userId});
    if (Info::AgeRestriction::isRestricted()) Call("setMediationSegment", {MEDIATION_SEGMENT_COPPA});
}

// Passes the call to the Java object by method name. The variants with and without a placement
// share one Java name and differ only in the arguments.
void SupersonicAndroid::Call(const char* method, const engine::NativeArgs& args) {
    engine::NativeBridge::Call(_androidBridge, method, args);
}

bool SupersonicAndroid::CallBool(const char* method, const engine::NativeArgs& args) {
    return engine::NativeBridge::Call<bool>(_androidBridge, method, args);
}

SupersonicIOS* SupersonicIOS::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<SupersonicIOS>(CALLBACK_RECEIVER_NAME, true);
}

namespace {
// Adds the plug-in's prefix, so Native("init") calls _supersonicplugin_init. Callers give the name
// without the prefix.
void Native(const char* name, const engine::NativeArgs& args = {}) {
    engine::NativeBridge::CallFunction(std::string("_supersonicplugin_") + name, args);
}
bool NativeBool(const char* name, const engine::NativeArgs& args = {}) {
    return engine::NativeBridge::CallFunction<bool>(std::string("_supersonicplugin_") + name, args);
}
void IosError(const char* message) {
    SDebug::LogError(std::string("SupersonicIOS: ") + message);
}
} // namespace

// The same sequence as on Android, but with no native object to create first.
void SupersonicIOS::Init(const std::string& appKey, const std::string& userId) {
    Native("init", {appKey, userId});
    if (Info::AgeRestriction::isRestricted()) Native("setMediationSegment", {MEDIATION_SEGMENT_COPPA});
}
void SupersonicIOS::ValidateIntegration() {
    Native("validateIntegration");
}
void SupersonicIOS::ShouldTrackNetworkState(bool shouldTrack) {
    Native("shouldTrackNetworkState", {shouldTrack});
}
void SupersonicIOS::SetDebugLogsEnabled(bool enabled) {
    Native("setDebugLogsEnabled", {enabled});
}
bool SupersonicIOS::IsRewardedVideoAvailable() {
    return NativeBool("isRewardedVideoAvailable");
}
void SupersonicIOS::ShowRewardedVideo() {
    Native("showRewardedVideo");
}
// The placement variant has a function name of its own here, where the Android bridge reuses one
// name with an extra argument.
void SupersonicIOS::ShowRewardedVideo(const std::string& location) {
    Native("showRewardedVideoWithPlacement", {location});
}
void SupersonicIOS::LoadInterstitial() {
    Native("loadInterstitial");
}
bool SupersonicIOS::IsInterstitialReady() {
    return NativeBool("isInterstitialReady");
}
bool SupersonicIOS::IsInterstitialPlacementCapped(const std::string& placementName) {
    return NativeBool("isInterstitialPlacementCapped", {placementName});
}
void SupersonicIOS::ShowInterstitial() {
    Native("showInterstitial");
}
void SupersonicIOS::ShowInterstitial(const std::string& placementName) {
    Native("showInterstitialWithPlacement", {placementName});
}
void SupersonicIOS::ShowOfferWall() {
    IosError("ShowOfferwall - Not supported on iOS");
}
// Logs on each call as well as answering false, so polling it on iOS repeats the error. No offer
// wall call here reaches native code.
bool SupersonicIOS::IsOfferWallAvailable() {
    IosError("IsOfferwallAvailable - Not supported on iOS");
    return false;
}
void SupersonicIOS::GetOfferWallCredits() {
    IosError("GetOfferwallCredits - Not supported on iOS");
}

} // namespace Internal

namespace {

// Adds to the slot the two answers that are needed after their callback has passed. initResult has
// three states: empty before the network answers, then true or false.
struct State : AdBridgeCommon::BridgeSlot<Internal::SupersonicBridgeComponent> {
    // False until the first availability callback, then the latest value reported.
    bool rewardedVideoIsAvailable = false;
    std::optional<bool> initResult;
};

constexpr auto S = &AdBridgeCommon::SlotOf<State>;

// Null until Init has made a bridge. It does not log, so callers test IsInitialized before they
// use the result.
Internal::ISupersonicPlatformBridge* Bridge() {
    return S().bridge.get();
}

} // namespace

// The iOS and Android answers are both worked out first and handed to RunsOn with the device. On
// Android, API 16 fails whatever the ad type, API 26 fails for interstitials only, and API 27
// passes. A Kindle fails at any level.
bool Supersonic::IsSupportedOnPlatform(AdType adType) {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    const bool onAndroid =
        !device.kindle && device.androidApiLevel >= MINIMUM_SUPPORTED_ANDROID_API &&
        (adType != AdType::Interstitial || device.androidApiLevel != DISALLOWED_INTERSTITIAL_ANDROID_API);
    return AdBridgeCommon::RunsOn(device, device.IosMajorVersionAtLeast(MINIMUM_SUPPORTED_IOS_VERSION), onAndroid);
}

// True as soon as the bridge is in the slot, which is before the network has answered; InitResult
// tells whether the start succeeded.
bool Supersonic::IsInitialized() {
    return Bridge() != nullptr;
}

std::optional<bool> Supersonic::InitResult() {
    return S().initResult;
}

// Once a bridge exists, later calls return at once, even with another key or user. When no bridge
// can be made the slot stays empty, so the next call tries again.
void Supersonic::Init(const std::string& appKey, const std::string& userId) {
    if (IsInitialized()) return;
    State& s = S();
    const AdDeviceFacts device = AdDeviceFacts::Current();
    Internal::SupersonicBridgeComponent* made =
        AdBridgeCommon::MakePhoneBridge<Internal::SupersonicBridgeComponent, Internal::SupersonicIOS,
                                        Internal::SupersonicAndroid>(
            device, [] { SDebug::LogError("Supersonic: There's no platform bridge for the current platform."); });
    if (!made) return;
    // Bridge() on the next line reads the slot, so the store has to come first.
    s.bridge = made;
    Internal::ISupersonicPlatformBridge* bridge = Bridge();
    // Subscribed before the native start, so an answer that arrives during it is not lost. The
    // result is stored before the event is raised, so a handler that calls InitResult gets the new
    // value.
    s.forwarders.push_back(bridge->onInitFinished.Subscribe([](bool succeeded) {
        S().initResult = succeeded;
        onInitFinished.Invoke(succeeded);
    }));
    s.Forward(bridge->onRewardedVideoAdShowFailed, onRewardedVideoAdShowFailed);
    s.Forward(bridge->onRewardedVideoAdOpened, onRewardedVideoAdOpened);
    s.Forward(bridge->onRewardedVideoAdClosed, onRewardedVideoAdClosed);
    // The flag is updated before the event is raised, so a handler that asks
    // IsRewardedVideoAvailable is not stopped by the old value.
    s.forwarders.push_back(bridge->onRewardedVideoAvailabilityChanged.Subscribe([](bool available) {
        S().rewardedVideoIsAvailable = available;
        onRewardedVideoAvailabilityChanged.Invoke(available);
    }));
    s.Forward(bridge->onRewardedVideoAdStarted, onRewardedVideoAdStarted);
    s.Forward(bridge->onRewardedVideoAdEnded, onRewardedVideoAdEnded);
    s.Forward(bridge->onRewardedVideoAdRewarded, onRewardedVideoAdRewarded);
    s.Forward(bridge->onInterstitialAdReady, onInterstitialAdReady);
    s.Forward(bridge->onInterstitialAdLoadFailed, onInterstitialAdLoadFailed);
    s.Forward(bridge->onInterstitialAdOpened, onInterstitialAdOpened);
    s.Forward(bridge->onInterstitialAdClosed, onInterstitialAdClosed);
    s.Forward(bridge->onInterstitialAdShowSucceeded, onInterstitialAdShowSucceeded);
    s.Forward(bridge->onInterstitialAdShowFailed, onInterstitialAdShowFailed);
    s.Forward(bridge->onInterstitialAdClicked, onInterstitialAdClicked);
    // The facade spells Offerwall where the bridge spells OfferWall; the pairs are matched by
    // hand.
    s.Forward(bridge->onOfferWallAvailable, onOfferwallAvailable);
    s.Forward(bridge->onOfferWallOpened, onOfferwallOpened);
    s.Forward(bridge->onOfferWallShowFailed, onOfferwallShowFailed);
    s.Forward(bridge->onOfferWallAdCredited, onOfferwallAdCredited);
    s.Forward(bridge->onGetOfferWallCreditsFailed, onGetOfferwallCreditsFailed);
    s.Forward(bridge->onOfferWallClosed, onOfferwallClosed);
    // Runs once the subscriptions are complete. The two calls after it depend on it, because on
    // Android it creates the Java object they use.
    bridge->Init(appKey, userId);
    bridge->SetDebugLogsEnabled(false);
    // Tracking is switched on at the start, so a caller who wants it off has to say so after Init;
    // an earlier call finds no bridge and is dropped.
    bridge->ShouldTrackNetworkState(true);
}

// The test before Bridge() prevents a null dereference. The operations below follow the same
// pattern: until a bridge exists, actions do nothing, without a log, and questions answer false.
void Supersonic::LoadInterstitial() {
    if (IsInitialized()) Bridge()->LoadInterstitial();
}
bool Supersonic::IsInterstitialReady() {
    return IsInitialized() && Bridge()->IsInterstitialReady();
}
bool Supersonic::IsInterstitialPlacementCapped(const std::string& placementName) {
    return IsInitialized() && Bridge()->IsInterstitialPlacementCapped(placementName);
}
void Supersonic::ShowInterstitial() {
    if (IsInitialized()) Bridge()->ShowInterstitial();
}
void Supersonic::ShowInterstitial(const std::string& placementName) {
    if (IsInitialized()) Bridge()->ShowInterstitial(placementName);
}
void Supersonic::ShowRewardedVideo() {
    if (IsInitialized()) Bridge()->ShowRewardedVideo();
}
void Supersonic::ShowRewardedVideo(const std::string& placementName) {
    if (IsInitialized()) Bridge()->ShowRewardedVideo(placementName);
}
// The checks stop at the first false. After a callback that reported false, the native side is not
// asked again until another callback reports true.
bool Supersonic::IsRewardedVideoAvailable() {
    // The last report must have said available before the bridge is asked.
    return IsInitialized() && S().rewardedVideoIsAvailable && Bridge()->IsRewardedVideoAvailable();
}
// With the iOS bridge this ends in an error log and shows nothing.
void Supersonic::ShowOfferwall() {
    if (IsInitialized()) Bridge()->ShowOfferWall();
}
bool Supersonic::IsOfferwallAvailable() {
    return IsInitialized() && Bridge()->IsOfferWallAvailable();
}
void Supersonic::GetOfferwallCredits() {
    if (IsInitialized()) Bridge()->GetOfferWallCredits();
}
void Supersonic::ValidateIntegration() {
    if (IsInitialized()) Bridge()->ValidateIntegration();
}
void Supersonic::ShouldTrackNetworkState(bool shouldTrack) {
    if (IsInitialized()) Bridge()->ShouldTrackNetworkState(shouldTrack);
}

void Supersonic::ResetForTests() {
    AdBridgeCommon::ResetSlot(S());
}

} // namespace Tessal::Monetization::SupersonicPlugin
