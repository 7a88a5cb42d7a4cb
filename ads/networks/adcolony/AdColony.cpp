/*
 * Carries rewarded-video requests from the static facade to one platform bridge and brings the
 * native callbacks back as facade events. Configure chooses the iOS or Android bridge, links its
 * events to the static ones and then starts it in the shared slot; load, play and the expiry query
 * read the bridge from that slot, so Configure has to succeed first. The two platforms reach a
 * reward differently: Android reads it from a callback's text, while iOS works it out from a
 * completion flag when the ad closes.
 */
#include "ads/networks/adcolony/AdColony.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"

namespace Tessal::Monetization::AdColonyPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace {
void LogError(const std::string& message) {
    SDebug::LogError("AdColony: " + message);
}

// Both platforms build their bridge object under the same receiver name that Receive registers the
// handlers with.
template <class T>
T* MakePlugin() {
    return AdBridgeCommon::MakeBridgeObject<T>(Internal::AdColonyBridgeComponent::CALLBACK_RECEIVER_NAME);
}
} // namespace

namespace Internal {

// Trimming and lowering come before the comparison, so " True " reads as true, while "1", "yes"
// and an empty text give no value. That third outcome stays apart from false, so the Android
// handler can tell an unreadable answer from a refused reward.
std::optional<bool> AdColonyBridgeComponent::ReadRewardResult(const std::string& text) {
    const std::string word = Tessal::Common::Extensions::StringExtensions::ToLowerInvariant(
        Tessal::Common::Extensions::StringExtensions::Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

// The handlers capture the bridge's `this`, so the connections are stored in the bridge itself and
// share its lifetime.
void AdColonyBridgeComponent::Receive(const char* method, std::function<void(const std::string&)> handler) {
    _receivers.push_back(engine::NativeBridge::RegisterReceiver(CALLBACK_RECEIVER_NAME, method, std::move(handler)));
}

// Listening starts before the bridge is handed out, so callbacks raised during Configure already
// find their handlers.
AdColonyAndroid* AdColonyAndroid::CreatePlugin() {
    AdColonyAndroid* bridge = MakePlugin<AdColonyAndroid>();
    bridge->Listen();
    return bridge;
}

void AdColonyAndroid::Listen() {
    Receive("_callback_onInitFinished", [this](const std::string&) { onInitFinished.Invoke(); });
    Receive("_callback_onRequestFilled", [this](const std::string& zone) { onCachingSuccess.Invoke(zone); });
    Receive("_callback_onRequestNotFilled", [this](const std::string& zone) { onCachingFailed.Invoke(zone); });
    Receive("_callback_onReward", [this](const std::string& text) {
        const std::optional<bool> success = ReadRewardResult(text);
        // An unreadable text raises no reward event at all, neither true nor false. The close
        // arrives through its own callback and is still reported.
        if (!success) {
            SDebug::LogError("AdColonyAndroid: unreadable reward result: " + text);
            return;
        }
        onReward.Invoke(*success);
    });
    Receive("_callback_onOpened", [this](const std::string&) { onAdStarted.Invoke(); });
    Receive("_callback_onClosed", [this](const std::string&) { onAdClosed.Invoke(); });
    Receive("_callback_onClicked", [this](const std::string&) { onAdClicked.Invoke(); });
}

// Works through the Java object that Configure creates, so Configure has to run before any other
// native call.
engine::NativeValue AdColonyAndroid::MakeNativeCall(const char* call, const engine::NativeArgs& args) {
    return engine::NativeBridge::Call(_androidBridge, call, args);
}

// The Java object comes first because both the configure call and the field write need it. If the
// call throws, the field write is not reached and the exception leaves through StartAndKeep's
// caller.
void AdColonyAndroid::Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) {
    _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    engine::NativeValue::Array zones(zoneIDs.begin(), zoneIDs.end());
    // The zones travel as one array argument: two zones still make two arguments, the app id and
    // an array of two.
    MakeNativeCall("configure", {appID, std::move(zones)});
    engine::NativeBridge::SetField(_androidBridge, "debugLogEnabled", false);
}

bool AdColonyAndroid::IsVideoExpired(const std::string& zoneID) {
    return MakeNativeCall("isVideoAdExpired", {zoneID}).AsBool();
}

AdColonyIOS* AdColonyIOS::CreatePlugin() {
    AdColonyIOS* bridge = MakePlugin<AdColonyIOS>();
    bridge->Listen();
    return bridge;
}

// There is no reward callback on this platform; the reward is put together from the start,
// completion and close callbacks through _completed.
void AdColonyIOS::Listen() {
    Receive("_callback_onInitFinished", [this](const std::string&) { onInitFinished.Invoke(); });
    Receive("_callback_onAdLoadedSuccess", [this](const std::string& zone) { onCachingSuccess.Invoke(zone); });
    Receive("_callback_onAdLoadedFailed", [this](const std::string& zone) { onCachingFailed.Invoke(zone); });
    Receive("_callback_onAdStarted", [this](const std::string&) {
        // Cleared at each start, so a completion left over from a video whose close never arrived
        // cannot pay for the next one.
        _completed = false;
        onAdStarted.Invoke();
    });
    Receive(COMPLETED_CALLBACK, [this](const std::string&) { _completed = true; });
    // A skipped video is closed without completion: it pays nothing.
    Receive("_callback_onAdClosed", [this](const std::string&) {
        // The flag is copied and cleared before the events go out, so a listener that reacts by
        // starting another video does not have its state overwritten afterwards. Start, completed,
        // close gives onReward(true) and then onAdClosed; start, close gives onReward(false) and
        // then onAdClosed.
        const bool completed = _completed;
        _completed = false;
        onReward.Invoke(completed);
        onAdClosed.Invoke();
    });
    Receive("_callback_onAdClicked", [this](const std::string&) { onAdClicked.Invoke(); });
}

void AdColonyIOS::Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) {
    engine::NativeValue::Array zones(zoneIDs.begin(), zoneIDs.end());
    // The count travels beside the array, so two zones send 2 followed by both ids. It is taken
    // from zoneIDs and not from the local array, which is moved from in the same list.
    engine::NativeBridge::CallFunction("_adcolonyplugin_configure",
                                       {appID, static_cast<int32_t>(zoneIDs.size()), std::move(zones), false});
}

void AdColonyIOS::PlayVideoAd(const std::string& zoneID) {
    engine::NativeBridge::CallFunction("_adcolonyplugin_playVideoAd", {zoneID});
}

bool AdColonyIOS::IsVideoExpired(const std::string& zoneID) {
    return engine::NativeBridge::CallFunction<bool>("_adcolonyplugin_isVideoExpired", {zoneID});
}

void AdColonyIOS::LoadAd(const std::string& zoneID) {
    engine::NativeBridge::CallFunction("_adcolonyplugin_loadVideoAd", {zoneID});
}

} // namespace Internal

namespace {

using State = AdBridgeCommon::BridgeSlot<Internal::AdColonyBridgeComponent>;

// A pointer to the slot accessor: S() yields the one shared slot by reference, so changes made in
// Configure are seen by Bridge().
constexpr auto S = &AdBridgeCommon::SlotOf<State>;

Internal::IAdColonyPlatformBridge* Bridge() {
    return S().bridge.get();
}

// Guards the forwarding calls: without a bridge it logs an error and the caller skips its native
// call.
bool CheckConfigured() {
    if (Bridge()) return true;
    LogError("AdColony must be configured before this call.");
    return false;
}

} // namespace

bool AdColony::IsSupportedOnPlatform() {
    // The Android limit is inclusive: API level 21 passes and 20 does not.
    const AdDeviceFacts device = AdDeviceFacts::Current();
    return AdBridgeCommon::RunsOn(device, device.IosMajorVersionAtLeast(MINIMUM_SUPPORTED_IOS_VERSION),
                                  device.androidApiLevel >= MINIMUM_SUPPORTED_ANDROID_API);
}

bool AdColony::isConfigured() {
    return Bridge() != nullptr;
}

void AdColony::Configure(const std::string& appID, const std::vector<std::string>& zoneIDs) {
    if (isConfigured()) {
        LogError("AdColony has already been configured. Ignoring new parameters.");
        return;
    }
    const AdDeviceFacts device = AdDeviceFacts::Current();
    // A null bridge can mean two things, and this flag separates them: the callback ran and the
    // problem is already logged, or no bridge was made without the callback running, which throws
    // below.
    bool noBridge = false;
    Internal::AdColonyBridgeComponent* bridge =
        AdBridgeCommon::MakePhoneBridge<Internal::AdColonyBridgeComponent, Internal::AdColonyIOS,
                                        Internal::AdColonyAndroid>(device, [&noBridge] {
            LogError("There's no platform bridge for the current platform.");
            noBridge = true;
        });
    if (noBridge) return;
    if (!bridge) throw Tessal::Common::Utility::InvalidOperationException("AdColony has no bridge in the editor");

    State& s = S();
    // Links left by an earlier attempt that failed to start are dropped, so they do not pile up
    // beside the new ones.
    s.forwarders.clear();
    s.Forward(bridge->onInitFinished, onInitFinished);
    s.Forward(bridge->onReward, onAdReward);
    s.Forward(bridge->onAdStarted, onAdStarted);
    s.Forward(bridge->onCachingFailed, onCachingFailed);
    s.Forward(bridge->onCachingSuccess, onCachingSuccess);
    s.Forward(bridge->onAdClosed, onAdClosed);
    // Clicks reach whoever listens at the time of the click, as every other event does.
    s.Forward(bridge->onAdClicked, onAdClicked);
    // Started after the links are in place, so callbacks raised during the native configuration
    // reach the facade's listeners. The lambda borrows the arguments by reference and must run
    // before this method returns.
    s.StartAndKeep(bridge, [&] { bridge->Configure(appID, zoneIDs); });
}

// The outcome is not returned; it comes later as onCachingSuccess or onCachingFailed with the
// zone. An unconfigured call raises neither.
void AdColony::LoadVideoAd(const std::string& zoneID) {
    if (CheckConfigured()) Bridge()->LoadAd(zoneID);
}

void AdColony::PlayVideoAd(const std::string& zoneID) {
    if (CheckConfigured()) Bridge()->PlayVideoAd(zoneID);
}

// False is also the answer when nothing is configured, so it does not prove that a playable video
// exists.
bool AdColony::IsVideoExpired(const std::string& zoneID) {
    return CheckConfigured() && Bridge()->IsVideoExpired(zoneID);
}

void AdColony::ResetForTests() {
    AdBridgeCommon::ResetSlot(S());
}

} // namespace Tessal::Monetization::AdColonyPlugin
