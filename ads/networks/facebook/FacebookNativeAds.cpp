/*
 * Carries ad requests from static calls down to one platform bridge and brings the native
 * callbacks back up as events. A request goes through the bridge held in the slot to the Java
 * object or the iOS plug-in functions. A callback arrives by method name at a receiver, which
 * raises the bridge's event, and a forwarder then raises the facade's event. The facade's methods
 * share the slot, and a bridge in it is what counts as initialised, so requests made before
 * Initialize are dropped, not queued. The phone bridges register their receivers on creation,
 * ahead of the first native call.
 */
#include "ads/networks/facebook/FacebookNativeAds.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "engine/rendering/Screen.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Monetization::FacebookAds {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

namespace {
// A function-local static, built on first use. CreatePlugin fills it and ResetForTests empties it,
// both through the returned reference.
engine::Ref<FacebookNativeAdsIos>& IosInstance() {
    static engine::Ref<FacebookNativeAdsIos> instance;
    return instance;
}
} // namespace

// Keeps the returned connection with the component. The handlers passed in capture the component's
// bare pointer, so a registration must not outlive it.
void FacebookBridgeComponent::On(const char* receiverName, const char* method, Receive receive) {
    _receivers.push_back(engine::NativeBridge::RegisterReceiver(receiverName, method, std::move(receive)));
}

// Makes a new object on each call, unlike the iOS bridge. The object and its receivers must use
// the same receiver name, and Listen comes before the caller can start the SDK.
FacebookNativeAdsAndroid* FacebookNativeAdsAndroid::CreatePlugin() {
    FacebookNativeAdsAndroid* bridge =
        AdBridgeCommon::MakeBridgeObject<FacebookNativeAdsAndroid>(CALLBACK_RECEIVER_NAME);
    bridge->Listen();
    return bridge;
}

void FacebookNativeAdsAndroid::Listen() {
    // Ties one callback name to one event of this bridge. The event is given as a pointer to
    // member, so the table below needs no handler of its own per line.
    const auto text = [this](const char* method, FacebookTextEvent IFacebookNativeAdsBridge::*event) {
        On(CALLBACK_RECEIVER_NAME, method, AdBridgeCommon::RaiseEvent(this, event));
    };
    // The outcome comes as text: exactly "true" raises true, while "false", "True" or an empty
    // text raises false.
    On(CALLBACK_RECEIVER_NAME, "_callback_onNativeAdInitialize",
       [this](const std::string& t) { onInitialize.Invoke(t == "true"); });
    using B = IFacebookNativeAdsBridge;
    text("_callback_onNativeAdLoaded", &B::onNativeAdLoaded);
    text("_callback_onNativeAdShown", &B::onNativeAdShown);
    text("_callback_onNativeAdClosed", &B::onNativeAdClosed);
    text("_callback_onNativeAdClicked", &B::onNativeClicked);
    text("_callback_onNativeLoggedImpression", &B::onNativeLoggedImpression);
    text("_callback_onNativeAdError", &B::onNativeAdError);
    // Load and cache failures share one event, so listeners can tell them apart only by the text.
    text("_callback_onNativeAdCacheError", &B::onNativeAdError);
    text("_callback_onRewardedVideoDidLoad", &B::onRewardedVideoDidLoad);
    text("_callback_onRewardedVideoStarted", &B::onRewardedVideoStarted);
    text("_callback_onRewardedVideoCompleted", &B::onRewardedVideoCompleted);
    text("_callback_onRewardedVideoClosed", &B::onRewardedVideoClosed);
    // Both video failures end in the same event too, as for native ads.
    text("_callback_onVideoAdError", &B::onRewardedVideoError);
    text("_callback_onVideoCacheAdError", &B::onRewardedVideoError);
}

void FacebookNativeAdsAndroid::Initialize() {
    // The Java object is made once and reused if the start is repeated on this bridge. The other
    // methods call through it, so this must run before them.
    if (!_androidBridge) _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    // Debug logs are switched off before init, so the setting is already in place when the SDK
    // starts.
    engine::NativeBridge::Call(_androidBridge, "setDebugLogs", {false});
    engine::NativeBridge::Call(_androidBridge, "init");
}

void FacebookNativeAdsAndroid::SetDebugLogs(bool enableLogs) {
    engine::NativeBridge::Call(_androidBridge, "setDebugLogs", {enableLogs});
}

bool FacebookNativeAdsAndroid::IsNativeAdLoaded(const std::string& cacheID) {
    return engine::NativeBridge::Call(_androidBridge, "isNativeAdLoaded", {cacheID}).AsBool();
}

// A loaded ad is not loaded again; no callback follows then.
void FacebookNativeAdsAndroid::CacheNativeAd(const std::string& cacheID) {
    if (IsNativeAdLoaded(cacheID)) return;
    engine::NativeBridge::Call(_androidBridge, "loadNativeAd", {cacheID});
}

void FacebookNativeAdsAndroid::ShowInterstitial(const std::string& cacheID) {
    // Computed in double and cut to whole pixels, since the fraction is dropped: a width of 1334
    // gives 1067.2 and is passed as 1067, and a height of 750 gives 600.
    const auto width = static_cast<int32_t>(static_cast<double>(engine::Screen::width()) * SHOW_SCREEN_SHARE);
    const auto height = static_cast<int32_t>(static_cast<double>(engine::Screen::height()) * SHOW_SCREEN_SHARE);
    engine::NativeBridge::Call(_androidBridge, "ShowNativeAd", {cacheID, width, height});
}

bool FacebookNativeAdsAndroid::IsVideoAdLoaded(const std::string& cacheID) {
    return engine::NativeBridge::Call(_androidBridge, "IsVideoLoaded", {cacheID}).AsBool();
}

void FacebookNativeAdsAndroid::LoadVideoAd(const std::string& cacheID) {
    engine::NativeBridge::Call(_androidBridge, "LoadVideoAd", {cacheID});
}

void FacebookNativeAdsAndroid::ShowVideo(const std::string& cacheID) {
    engine::NativeBridge::Call(_androidBridge, "ShowVideoAd", {cacheID});
}

void FacebookNativeAdsAndroid::AddTestDevice(const std::string& deviceID) {
    engine::NativeBridge::Call(_androidBridge, "addTestDevice", {deviceID});
}

// The bridge is created and set listening only when none is held. A second call returns the same
// object without another Listen, which would register every callback twice.
FacebookNativeAdsIos* FacebookNativeAdsIos::CreatePlugin() {
    engine::Ref<FacebookNativeAdsIos>& instance = IosInstance();
    if (!instance.get()) {
        instance = AdBridgeCommon::MakeBridgeObject<FacebookNativeAdsIos>(CALLBACK_RECEIVER_NAME);
        instance.get()->Listen();
    }
    return instance.get();
}

void FacebookNativeAdsIos::ResetForTests() {
    IosInstance() = {};
}

void FacebookNativeAdsIos::Listen() {
    const auto text = [this](const char* method, FacebookTextEvent IFacebookNativeAdsBridge::*event) {
        On(CALLBACK_RECEIVER_NAME, method, AdBridgeCommon::RaiseEvent(this, event));
    };
    // Registers a handler that ignores the text, for callbacks that have no event on the bridge.
    // The names are still received, but nothing is raised.
    const auto nothing = [this](const char* method) { On(CALLBACK_RECEIVER_NAME, method, [](const std::string&) {}); };
    // The text is not read here: the arrival of this callback alone counts as success, so this
    // handler never raises false.
    On(CALLBACK_RECEIVER_NAME, "_callback_onInitialize", [this](const std::string&) { onInitialize.Invoke(true); });
    using B = IFacebookNativeAdsBridge;
    text("_callback_onNativeAdDidLoad", &B::onNativeAdLoaded);
    text("_callback_onNativeAdShown", &B::onNativeAdShown);
    text("_callback_onNativeAdClosed", &B::onNativeAdClosed);
    text("_callback_onNativeAdClick", &B::onNativeClicked);
    nothing("_callback_onNativeAdFinishHandlingClick");
    text("_callback_onNativeAdWillLogImpression", &B::onNativeLoggedImpression);
    text("_callback_onNativeAdError", &B::onNativeAdError);
    text("_callback_onVideoAdDidLoad", &B::onRewardedVideoDidLoad);
    // The video's impression callback serves as the start of the video on iOS, where Android has a
    // callback of its own for it.
    text("_callback_onVideoAdWillLogImpression", &B::onRewardedVideoStarted);
    text("_callback_onVideoAdComplete", &B::onRewardedVideoCompleted);
    // Of the two close callbacks only the later one, DidClose, raises the closed event, so
    // listeners hear of one close per video and not two.
    nothing("_callback_onVideoAdWillClose");
    text("_callback_onVideoAdDidClose", &B::onRewardedVideoClosed);
    nothing("_callback_onVideoAdDidClick");
    // The message goes to the log only. Listeners learn that the video failed, but not why.
    On(CALLBACK_RECEIVER_NAME, "_callback_onVideoAdError", [this](const std::string& message) {
        SDebug::LogError("FacebookIOS: _callback_onVideoAdErrorVideoAdError " + message);
        onRewardedVideoError.Invoke(std::string());
    });
}

void FacebookNativeAdsIos::Initialize() {
    engine::NativeBridge::CallFunction("_facebookAdsBridge_InitializePlugin");
}

bool FacebookNativeAdsIos::IsNativeAdLoaded(const std::string& cacheID) {
    return engine::NativeBridge::CallFunction<bool>("_facebookAdsBridge_IsNativeAdValid", {cacheID});
}

bool FacebookNativeAdsIos::IsVideoAdLoaded(const std::string& cacheID) {
    return engine::NativeBridge::CallFunction<bool>("_facebookAdsBridge_IsVideoAdValid", {cacheID});
}

// Passes every request on without asking first whether the ad is loaded, unlike the Android
// bridge.
void FacebookNativeAdsIos::CacheNativeAd(const std::string& cacheID) {
    engine::NativeBridge::CallFunction("_facebookAdsBridge_LoadNativeAd", {cacheID});
}

void FacebookNativeAdsIos::LoadVideoAd(const std::string& cacheID) {
    engine::NativeBridge::CallFunction("_facebookAdsBridge_LoadVideoAd", {cacheID});
}

void FacebookNativeAdsIos::ShowVideo(const std::string& cacheID) {
    engine::NativeBridge::CallFunction("_facebookAdsBridge_ShowVideoAd", {cacheID});
}

// The plug-in lays the ad out within the whole screen, in pixels.
void FacebookNativeAdsIos::ShowInterstitial(const std::string& cacheID) {
    engine::NativeBridge::CallFunction(
        "_facebookAdsBridge_ShowNativeAd",
        {cacheID, static_cast<double>(engine::Screen::width()), static_cast<double>(engine::Screen::height())});
}

void FacebookNativeAdsIos::AddTestDevice(const std::string& deviceID) {
    engine::NativeBridge::CallFunction("_facebookAdsBridge_AddTestDevice", {deviceID});
}

// No receivers are registered, as no native side exists to call back. The one event this bridge
// raises is onInitialize.
FacebookNativeAdsSimulated* FacebookNativeAdsSimulated::CreatePlugin() {
    return AdBridgeCommon::MakeBridgeObject<FacebookNativeAdsSimulated>(CALLBACK_RECEIVER_NAME);
}

// Raises the event within the call itself, so whoever wants it must subscribe before calling.
void FacebookNativeAdsSimulated::Initialize() {
    onInitialize.Invoke(true);
    _initialized = true;
}

// The first request after the start marks the ad as loading, and nothing in this class ends that
// state. Later requests therefore return at once and _adReady stays false.
void FacebookNativeAdsSimulated::CacheNativeAd(const std::string&) {
    if (!_initialized || _adLoading) return;
    _adReady = false;
    _adLoading = true;
}

} // namespace Internal

namespace {

using State = AdBridgeCommon::BridgeSlot<Internal::FacebookBridgeComponent>;

// Holds the address of the accessor, so S() with parentheses yields the shared slot.
constexpr auto S = &AdBridgeCommon::SlotOf<State>;

// Null until a start has put a bridge in the slot, and again after a failed start. Callers check
// IsInitialized first.
Internal::IFacebookNativeAdsBridge* Bridge() {
    return S().bridge.get();
}

// Used only for the log text of a refused start. Platforms not listed share the default wording.
const char* PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case engine::RuntimePlatform::WSAPlayerX86:
        return "WSAPlayerX86";
    case engine::RuntimePlatform::WSAPlayerX64:
        return "WSAPlayerX64";
    case engine::RuntimePlatform::WSAPlayerARM:
        return "WSAPlayerARM";
    default:
        return "another platform";
    }
}

} // namespace

// Kindle devices are excluded on Android, and iOS needs major version 9 or later: 9 passes, 8 does
// not. Editors answer false, although Initialize does give them a simulated bridge. Initialize
// does not consult this, so the check is up to the caller.
bool FacebookNativeAds::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    if (device.isAndroid()) return !device.kindle;
    if (device.isIPhone()) return device.IosMajorVersionAtLeast(MINIMUM_SUPPORTED_IOS_VERSION);
    return false;
}

// True means that a bridge is held, not that the SDK has reported success; that news comes through
// onNativeInitialize.
bool FacebookNativeAds::IsInitialized() {
    return Bridge() != nullptr;
}

void FacebookNativeAds::Initialize() {
    if (IsInitialized()) return;
    const AdDeviceFacts device = AdDeviceFacts::Current();
    Internal::FacebookBridgeComponent* bridge = nullptr;
    switch (device.platform) {
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        bridge = Internal::FacebookNativeAdsSimulated::CreatePlugin();
        break;
    case engine::RuntimePlatform::IPhonePlayer:
        bridge = Internal::FacebookNativeAdsIos::CreatePlugin();
        break;
    case engine::RuntimePlatform::Android:
        bridge = Internal::FacebookNativeAdsAndroid::CreatePlugin();
        break;
    default:
        SDebug::LogError(std::string("FacebookNativeAds: Facebook ads are not supported for: ") +
                         PlatformName(device.platform));
        // Leaves before the slot is touched, so the facade stays uninitialised and a later call
        // logs the error again.
        return;
    }
    State& s = S();
    // Stored before the native start, so a listener called during the start already finds
    // IsInitialized true.
    s.bridge = bridge;
    s.forwarders.clear();
    // These must be connected before bridge->Initialize: the simulated bridge raises onInitialize
    // inside that call, and a later subscriber would miss it.
    s.Forward(bridge->onInitialize, onNativeInitialize);
    s.Forward(bridge->onNativeAdLoaded, onNativeDidLoad);
    // Clicks reach whoever listens to the facade at the time of the click.
    s.Forward(bridge->onNativeClicked, onNativeAdClicked);
    s.Forward(bridge->onNativeAdShown, onNativeAdShown);
    s.Forward(bridge->onNativeAdClosed, onNativeAdClosed);
    // Subscribed by hand because the error is logged as well as passed on. The connection joins
    // the other forwarders, so it is dropped with them.
    s.forwarders.push_back(bridge->onNativeAdError.Subscribe([](const std::string& text) {
        SDebug::LogError("FacebookNativeAds: OnNativeAdError: " + text);
        onNativeAdError.Invoke(text);
    }));
    try {
        bridge->Initialize();
    } catch (...) {
        // Not started: a later start makes a new bridge instead of counting this one as started.
        s.forwarders.clear();
        s.bridge = {};
        // The local pointer still names the object after the slot is emptied. The iOS bridge is
        // spared because its static reference keeps it for the next CreatePlugin, receivers
        // included. The other bridges are made anew each time, so the failed one is destroyed.
        if (device.platform != engine::RuntimePlatform::IPhonePlayer) engine::DestroyImmediate(bridge->gameObject());
        throw;
    }
    // The video events are connected only after a start that did not throw.
    s.Forward(bridge->onRewardedVideoDidLoad, onVideoDidLoad);
    s.Forward(bridge->onRewardedVideoError, onVideoError);
    s.Forward(bridge->onRewardedVideoStarted, onVideoViewStarted);
    s.Forward(bridge->onRewardedVideoCompleted, onVideoViewFinished);
    s.Forward(bridge->onRewardedVideoClosed, onVideoViewClosed);
}

void FacebookNativeAds::CacheNativeAd(const std::string& cacheID) {
    if (IsInitialized()) Bridge()->CacheNativeAd(cacheID);
}

bool FacebookNativeAds::IsNativeAdLoaded(const std::string& cacheID) {
    // The order of the test matters: without a bridge the right side is not evaluated, so no null
    // pointer is followed.
    return IsInitialized() && Bridge()->IsNativeAdLoaded(cacheID);
}

// Guarded as every other operation: before a bridge exists there is nothing to show.
void FacebookNativeAds::ShowInterstitial(const std::string& cacheID) {
    if (IsInitialized()) Bridge()->ShowInterstitial(cacheID);
}

void FacebookNativeAds::LoadVideoAd(const std::string& cacheID) {
    if (IsInitialized()) Bridge()->LoadVideoAd(cacheID);
}

// Asks the bridge's IsVideoAdLoaded; with the simulated bridge the answer is always false.
bool FacebookNativeAds::IsCachedVideoAvailable(const std::string& placementId) {
    return IsInitialized() && Bridge()->IsVideoAdLoaded(placementId);
}

void FacebookNativeAds::ShowVideo(const std::string& cacheID) {
    if (IsInitialized()) Bridge()->ShowVideo(cacheID);
}

void FacebookNativeAds::AddTestDevice(const std::string& deviceID) {
    if (IsInitialized()) Bridge()->AddTestDevice(deviceID);
}

// Each id goes through the guarded single call, so before the start the whole list is dropped. An
// empty list does nothing.
void FacebookNativeAds::AddTestDevices(const std::vector<std::string>& deviceIDs) {
    for (const std::string& deviceID : deviceIDs)
        AddTestDevice(deviceID);
}

// The iOS bridge needs its own reset because it is held outside the slot as well. Otherwise the
// next start on iOS would get the old object back.
void FacebookNativeAds::ResetForTests() {
    State& s = S();
    s.forwarders.clear();
    AdBridgeCommon::ResetSlot(s);
    Internal::FacebookNativeAdsIos::ResetForTests();
}

} // namespace Tessal::Monetization::FacebookAds
