/*
 * Carries calls and callbacks between ad providers and their native bridges. Outgoing calls pass
 * from the method invoker to an Android or iOS invoker chosen at initialization; on iOS the
 * parameters and results travel as JSON arrays in text. Incoming callbacks arrive as JSON text at
 * the receiver, are read into a placement and an ad type, and are raised as events that can be
 * passed on to an ad listener. Native bridge exceptions are logged inside the method invoker, so
 * providers see a skipped call or a false answer.
 */
#include "ads/providers/AdBridge.h"

#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/RuntimePlatformExtensions.h"
#include "storage/json/text/TessalJson.h"

#include <algorithm>

namespace Tessal::Monetization::AdBridgeCommon {

namespace {

using Tessal::Common::Serialization::Parsing::TessalJson;

// Compares byte by byte. The size test must come first, because std::equal reads as many
// characters from b as a has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because std::tolower is undefined for negative char values,
               // which bytes above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A whole number may be held in either width, so both are tried. A value held as a double is not
// accepted, even when it is 1.0.
std::optional<int64_t> IntegerOf(const storage::Value& value) {
    if (const int64_t* v = value.TryGet<int64_t>()) return *v;
    if (const int32_t* v = value.TryGet<int32_t>()) return *v;
    return std::nullopt;
}

// Arrays are converted item by item through recursion, so nested arrays keep their shape. Kinds
// not listed become a default storage value.
storage::Value ToStorage(const engine::NativeValue& value) {
    switch (value.kind()) {
    case engine::NativeValue::Kind::Bool:
        return storage::Value(value.AsBool());
    case engine::NativeValue::Kind::Int:
        return storage::Value(value.AsInt());
    case engine::NativeValue::Kind::Double:
        return storage::Value(value.AsDouble());
    case engine::NativeValue::Kind::String:
        return storage::Value(value.AsString());
    case engine::NativeValue::Kind::Array: {
        storage::ValueList list;
        for (const engine::NativeValue& item : value.AsArray())
            list.push_back(ToStorage(item));
        return storage::Value(std::move(list));
    }
    default:
        return storage::Value();
    }
}

// Covers the single values a native call can return. A list or an object matches none of the tests
// and becomes an empty native value.
engine::NativeValue ToNative(const storage::Value& value) {
    if (const bool* b = value.TryGet<bool>()) return *b;
    if (std::optional<int64_t> i = IntegerOf(value)) return *i;
    if (const double* d = value.TryGet<double>()) return *d;
    if (const std::string* s = value.AsString()) return *s;
    return {};
}

} // namespace

// The callback body.

std::optional<CallbackMessage> CallbackMessage::Read(std::string_view json) {
    // Gives nullopt when the text is not valid JSON, is not an object, or holds a known key with
    // an unusable value. Key names match in any case, unknown keys are skipped, and a missing key
    // leaves the message's default.
    storage::Value parsed;
    try {
        parsed = TessalJson::Deserialize(json, true);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::shared_ptr<storage::ValueDict>& object = parsed.AsDict();
    if (!object) return std::nullopt;
    CallbackMessage message;
    for (const auto& [key, value] : *object) {
        if (EqualsIgnoreCase(key, "placementId")) {
            // A null placement is accepted and keeps the default; a number or another non-text
            // value rejects the whole message.
            if (const std::string* text = value.AsString())
                message.placementId = *text;
            else if (!value.IsNull())
                return std::nullopt;
        } else if (EqualsIgnoreCase(key, "adType")) {
            // The type may come as a name in any case or as the number 0 or 1. So "video" and 1
            // are readable, while 2, "banner" or null reject the message.
            if (const std::string* name = value.AsString()) {
                if (EqualsIgnoreCase(*name, "Interstitial"))
                    message.adType = AdType::Interstitial;
                else if (EqualsIgnoreCase(*name, "Video"))
                    message.adType = AdType::Video;
                else
                    return std::nullopt;
            } else if (std::optional<int64_t> number = IntegerOf(value); number && (*number == 0 || *number == 1)) {
                // The range test above keeps the cast to the two accepted numbers.
                message.adType = static_cast<AdType>(*number);
            } else {
                return std::nullopt;
            }
        }
    }
    return message;
}

// The logger.

AdBridgeLogger::AdBridgeLogger(std::string providerId, bool isLoggingEnabled, AdBridgeMethodInvoker* defaultInvoker)
    : _platform(RuntimePlatformExtensions::ToFriendlyString(AdDeviceFacts::Current().platform)),
      _providerId(std::move(providerId)), _defaultAdBridgeMethodInvoker(defaultInvoker),
      _isLoggingEnabled(isLoggingEnabled) {}

// The provider id and platform name are joined without a separator, so id "X" on platform "P" logs
// "XP: message".
void AdBridgeLogger::LogError(const std::string& message, const engine::Object* context) const {
    SDebug::LogError(_providerId + _platform + ": " + message, context);
}

// Passes the logger's own flag on to the native side. The flag does not filter LogError above,
// which writes in either case.
void AdBridgeLogger::UpdateDebugLogsState() const {
    if (!_defaultAdBridgeMethodInvoker) return;
    if (_isLoggingEnabled)
        _defaultAdBridgeMethodInvoker->EnableDebugLogs();
    else
        _defaultAdBridgeMethodInvoker->DisableDebugLogs();
}

// The platform invokers.

AndroidMethodInvoker::AndroidMethodInvoker(const std::string& classPath)
    : _platformBridge(engine::NativeBridge::NewObject(classPath)) {}

// Bridge exceptions are not caught here; the method invoker above this layer logs them.
void AndroidMethodInvoker::Call(const std::string& methodName, const engine::NativeArgs& parameters) {
    engine::NativeBridge::Call(_platformBridge, methodName, parameters);
}

engine::NativeValue AndroidMethodInvoker::CallWithResult(const std::string& methodName,
                                                         const engine::NativeArgs& parameters) {
    return engine::NativeBridge::Call(_platformBridge, methodName, parameters);
}

// Packs the parameters into one JSON array, as the iOS call takes a single text for all of them:
// the text "a" and true become ["a",true]. Order is kept, since the array has no names.
std::string IosObjectiveCObject::SerializeParameters(const engine::NativeArgs& parameters) {
    storage::ValueList list;
    for (const engine::NativeValue& parameter : parameters)
        list.push_back(ToStorage(parameter));
    const storage::Value array(std::move(list));
    return TessalJson::Serialize(Common::Serialization::Parsing::ValueRef::Of(array));
}

// The iOS side wraps a return value in an array, so [true] yields true. Unreadable text, a value
// that is not an array and an empty array all yield an empty native value instead of an exception.
engine::NativeValue IosObjectiveCObject::FirstOfJsonArray(const std::string& text) {
    storage::Value parsed;
    try {
        parsed = TessalJson::Deserialize(std::string_view(text));
    } catch (const std::exception&) {
        return {};
    }
    const std::shared_ptr<storage::ValueList>& list = parsed.AsList();
    if (!list || list->empty()) return {};
    return ToNative(list->front());
}

// Calls without parameters use a separate native function, so an empty "[]" is never sent.
void IosObjectiveCObject::Call(const std::string& methodName, const engine::NativeArgs& parameters) const {
    if (parameters.empty())
        engine::NativeBridge::CallFunction(CALL_METHOD, {_classPath, methodName});
    else
        engine::NativeBridge::CallFunction(CALL_METHOD_WITH_PARAMS,
                                           {_classPath, methodName, SerializeParameters(parameters)});
}

engine::NativeValue IosObjectiveCObject::CallWithResult(const std::string& methodName,
                                                        const engine::NativeArgs& parameters) const {
    // Same split as in Call, with the two functions that return a value.
    const engine::NativeValue returned =
        parameters.empty()
            ? engine::NativeBridge::CallFunction(CALL_METHOD_WITH_RETURN_VALUE, {_classPath, methodName})
            : engine::NativeBridge::CallFunction(CALL_METHOD_WITH_RETURN_VALUE_AND_PARAMS,
                                                 {_classPath, methodName, SerializeParameters(parameters)});
    // Only text can hold the JSON array; any other returned kind counts as no result.
    if (returned.kind() != engine::NativeValue::Kind::String) return {};
    return FirstOfJsonArray(returned.AsString());
}

// The method invoker.

void AdBridgeMethodInvoker::Initialize(const std::string& classPath, AbstractAdProvider* provider) {
    // Stored before the invoker is created, because LogError falls back to the provider's id when
    // there is no logger.
    _adProvider = provider;
    const AdDeviceFacts device = AdDeviceFacts::Current();
    // A bridge exception while creating the invoker is logged and not passed on. On a first
    // initialization that leaves _methodInvoker null, and later calls then do nothing.
    try {
        if (device.isAndroid())
            _methodInvoker = std::make_unique<AndroidMethodInvoker>(classPath);
        else if (device.isIPhone())
            _methodInvoker = std::make_unique<IosMethodInvoker>(classPath);
        else
            LogError("Couldn't find a platform method invoker for the current platform: " +
                     RuntimePlatformExtensions::ToFriendlyString(device.platform));
    } catch (const engine::NativeBridgeException& e) {
        LogError(e.what());
    }
}

// Works without a logger and without a provider; with neither, the message is logged after an
// empty id.
void AdBridgeMethodInvoker::LogError(const std::string& message) const {
    if (adBridgeLogger)
        adBridgeLogger->LogError(message);
    else
        SDebug::LogError((_adProvider ? _adProvider->id() : std::string()) + ": " + message);
}

// Common path for calls without an answer. A missing invoker is skipped silently, and only
// NativeBridgeException is caught, so other exceptions still reach the caller.
void AdBridgeMethodInvoker::Invoke(const std::string& methodName, const engine::NativeArgs& parameters) {
    if (!_methodInvoker) return;
    try {
        _methodInvoker->Call(methodName, parameters);
    } catch (const engine::NativeBridgeException& e) {
        LogError(e.what());
    }
}

// False can mean "no", no invoker, or a failed call; only the failed call leaves a log entry.
bool AdBridgeMethodInvoker::Query(const std::string& methodName, const engine::NativeArgs& parameters) {
    if (!_methodInvoker) return false;
    try {
        return _methodInvoker->Call<bool>(methodName, parameters);
    } catch (const engine::NativeBridgeException& e) {
        LogError(e.what());
        return false;
    }
}

void AdBridgeMethodInvoker::OnInitialize(const engine::NativeArgs& parameters) {
    // Keeps a provider that already reports itself initialized from being started again. Without a
    // provider the test is false and the call goes out.
    if (IsInitialized()) return;
    Invoke(INITIALIZE_METHOD_NAME, parameters);
}

void AdBridgeMethodInvoker::SetCallbackReceiverName(const std::string& name) {
    Invoke(SET_CALLBACK_RECEIVER_NAME_METHOD_NAME, {name});
}

void AdBridgeMethodInvoker::EnableDebugLogs() {
    Invoke(ENABLE_DEBUG_LOGS_METHOD_NAME);
}

void AdBridgeMethodInvoker::DisableDebugLogs() {
    Invoke(DISABLE_DEBUG_LOGS_METHOD_NAME);
}

void AdBridgeMethodInvoker::LoadVideoAd(const std::string& placementId) {
    Invoke(LOAD_VIDEO_AD_METHOD_NAME, {placementId});
}

void AdBridgeMethodInvoker::ShowVideoAd(const std::string& placementId) {
    Invoke(SHOW_VIDEO_AD_METHOD_NAME, {placementId});
}

// Because it goes through Query, an ad whose state cannot be read counts as not loaded.
bool AdBridgeMethodInvoker::IsVideoAdLoaded(const std::string& placementId) {
    return Query(IS_VIDEO_AD_LOADED_METHOD_NAME, {placementId});
}

void AdBridgeMethodInvoker::LoadInterstitial(const std::string& placementId) {
    Invoke(LOAD_INTERSTITIAL_METHOD_NAME, {placementId});
}

void AdBridgeMethodInvoker::ShowInterstitial(const std::string& placementId) {
    Invoke(SHOW_INTERSTITIAL_METHOD_NAME, {placementId});
}

bool AdBridgeMethodInvoker::IsInterstitialLoaded(const std::string& placementId) {
    return Query(IS_INTERSTITIAL_LOADED_METHOD_NAME, {placementId});
}

// Asks the provider each time and keeps no flag here, so the answer follows the provider's own
// state.
bool AdBridgeMethodInvoker::IsInitialized() const {
    return _adProvider && _adProvider->isInitialized();
}

// The callback receiver.

void AdBridgeCallbackReceiver::Initialize(const std::string& objectName, const AdBridgeLogger* logger,
                                          AbstractAdProvider* provider) {
    // Must be set before the first Receive, which registers under this name.
    _objectName = objectName;
    _adBridgeLogger = logger;
    _adProvider = provider;
    Receive("CallbackOnAdLoaded", [this](const std::string& m) { CallbackOnAdLoaded(m); });
    Receive("CallbackOnAdLoadFailed", [this](const std::string& m) { CallbackOnAdLoadFailed(m); });
    Receive("CallbackOnAdShowed", [this](const std::string& m) { CallbackOnAdShowed(m); });
    Receive("CallbackOnAdShowFailed", [this](const std::string& m) { CallbackOnAdShowFailed(m); });
    Receive("CallbackOnAdClosed", [this](const std::string& m) { CallbackOnAdClosed(m); });
    Receive("CallbackOnAdWatched", [this](const std::string& m) { CallbackOnAdWatched(m); });
    Receive("CallbackOnAdClicked", [this](const std::string& m) { CallbackOnAdClicked(m); });
    // Comes after the name, logger and provider are set, so callbacks registered here can rely on
    // them.
    RegisterOwnCallbacks();
}

// Connections go first, so no callback or listener is served while the pointers are being cleared.
// The provider and logger are only forgotten, not deleted. The scene object is destroyed last,
// after OnDetach has run.
void AdBridgeCallbackReceiver::Detach() {
    _receivers.clear();
    _listenerConnections.clear();
    _hasWatchedVideo = false;
    _adProvider = nullptr;
    _adBridgeLogger = nullptr;
    OnDetach();
    engine::Destroy(gameObject());
}

void AdBridgeCallbackReceiver::Receive(const char* methodName, std::function<void(const std::string&)> handler) {
    _receivers.push_back(engine::NativeBridge::RegisterReceiver(_objectName, methodName, std::move(handler)));
}

// Shared by the callbacks: the text is parsed once, and subscribers get the placement and ad type.
// An unreadable message is dropped with a warning and raises no event.
void AdBridgeCallbackReceiver::Raise(const AdCallback& event, const std::string& message) {
    const std::optional<CallbackMessage> read = CallbackMessage::Read(message);
    if (!read) {
        if (_adBridgeLogger) _adBridgeLogger->LogWarning("Unreadable callback message: " + message);
        return;
    }
    if (event.HasSubscribers()) event.Invoke(read->placementId, read->adType);
}

// Turns receiver events into listener calls. The listener is held as a plain pointer and must stay
// valid until Detach clears the connections. The tier, slot and location lookups run when an event
// arrives, so they reflect the state at that moment.
void AdBridgeCallbackReceiver::SubscribeAdListenerToAdBridgeEvents(IAdEventListener* listener, TierLookup tier,
                                                                   SlotLookup slot, LocationLookup location) {
    // Read at event time as well, and empty when no provider is set.
    const auto id = [this] { return _adProvider ? _adProvider->id() : std::string(); };
    _listenerConnections.push_back(onAdLoaded.Subscribe([=](const std::string& placement, AdType type) {
        listener->CachedAd(type, id(), tier(placement), slot(placement), false);
    }));
    _listenerConnections.push_back(onAdLoadFailed.Subscribe([=](const std::string& placement, AdType type) {
        listener->FailedToCacheAd(type, id(), tier(placement), slot(placement));
    }));
    _listenerConnections.push_back(onAdShowed.Subscribe([=](const std::string& placement, AdType type) {
        listener->ShowedAd(type, id(), tier(placement), slot(placement), location(type));
    }));
    _listenerConnections.push_back(onAdClicked.Subscribe([=](const std::string& placement, AdType type) {
        listener->ClickedAd(type, id(), tier(placement), slot(placement), location(type));
    }));
    _listenerConnections.push_back(onAdClosed.Subscribe([=, this](const std::string& placement, AdType type) {
        // A watched video is reported on close, not when the watch message arrives. Watched then
        // closed gives FinishedWatchingVideo followed by DismissedAd; closed alone gives only
        // DismissedAd.
        if (_hasWatchedVideo) {
            // Cleared so that the next close does not report the same video again.
            _hasWatchedVideo = false;
            listener->FinishedWatchingVideo(id(), tier(placement), slot(placement), location(type));
        }
        listener->DismissedAd(type, id(), tier(placement), slot(placement), location(type));
    }));
    // Only notes the watch for the close handler above; the listener hears nothing yet.
    _listenerConnections.push_back(
        onAdWatched.Subscribe([this](const std::string&, AdType) { _hasWatchedVideo = true; }));
}

} // namespace Tessal::Monetization::AdBridgeCommon
