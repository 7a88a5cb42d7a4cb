#pragma once
#include "ads/core/AbstractAdProvider.h"
#include "ads/core/IAdEventListener.h"
#include "ads/providers/AdDeviceFacts.h"
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The calling convention shared by the networks the game reaches through bridges of
// its own: a native bridge object made from a class name whose methods are called
// by name with plain values, answering with one JSON text sent to a named scene
// object. On Android the bridge is a Java object; on iOS five plug-in functions
// carry the class and method names and the arguments as a JSON array. A provider
// owns one bridge and drives it through the method invoker; the callback receiver
// turns the answers into events. Main thread; native failures are logged, never
// thrown into the game.
namespace Tessal::Monetization::AdBridgeCommon {

using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::AdLocationInfo;
using Tessal::Common::Ads::AdProviderConfiguration;
using Tessal::Common::Ads::IAdEventListener;

struct AdBridgePlatformData {
    std::string callbackReceiverName; // the scene object the native side answers
    std::string classPath;            // the Java class path, or the Objective-C class
};

// The body of every callback. Keys are read without regard to case; the ad type is
// a name ("Video", any case) or the number 0 or 1; missing keys keep the defaults.
struct CallbackMessage {
    std::string placementId;
    AdType adType = AdType::Interstitial;

    // None for a text that is not such an object (the callback then raises nothing).
    static std::optional<CallbackMessage> Read(std::string_view json);
};

class AdBridgeMethodInvoker;

// Errors of the bridge go to the log as "<provider><platform>: message"; the
// informational and warning lines are dropped.
class AdBridgeLogger {
public:
    AdBridgeLogger(std::string providerId, bool isLoggingEnabled, AdBridgeMethodInvoker* defaultInvoker);
    void Log(const std::string&, const engine::Object* = nullptr) const {}
    void LogWarning(const std::string&, const engine::Object* = nullptr) const {}
    void LogError(const std::string& message, const engine::Object* context = nullptr) const;
    // Tells the native side whether to write its own debug lines.
    void UpdateDebugLogsState() const;
    const std::string& platform() const { return _platform; }

private:
    std::string _platform;
    std::string _providerId;
    AdBridgeMethodInvoker* _defaultAdBridgeMethodInvoker;
    bool _isLoggingEnabled;
};

// One native method call of the running platform.
class IMethodInvoker {
public:
    virtual ~IMethodInvoker() = default;
    virtual void Call(const std::string& methodName, const engine::NativeArgs& parameters) = 0;
    virtual engine::NativeValue CallWithResult(const std::string& methodName, const engine::NativeArgs& parameters) = 0;
    template <class T>
    T Call(const std::string& methodName, const engine::NativeArgs& parameters) {
        return CallWithResult(methodName, parameters).As<T>();
    }
};

// The Java bridge object, made from the class path with no arguments.
class AndroidMethodInvoker final : public IMethodInvoker {
public:
    explicit AndroidMethodInvoker(const std::string& classPath);
    void Call(const std::string& methodName, const engine::NativeArgs& parameters) override;
    engine::NativeValue CallWithResult(const std::string& methodName, const engine::NativeArgs& parameters) override;

private:
    engine::NativeObject _platformBridge;
};

// The iOS plug-in's entry points, every call naming the class.
class IosObjectiveCObject {
public:
    static constexpr const char* CREATE_AD_BRIDGE = "adBridgeMethodInvokerCreateAdBridge";
    static constexpr const char* CALL_METHOD = "adBridgeMethodInvokerCallMethodOnAdBridge";
    static constexpr const char* CALL_METHOD_WITH_PARAMS = "adBridgeMethodInvokerCallMethodOnAdBridgeWithParams";
    static constexpr const char* CALL_METHOD_WITH_RETURN_VALUE =
        "adBridgeMethodInvokerCallMethodOnAdBridgeWithReturnValue";
    static constexpr const char* CALL_METHOD_WITH_RETURN_VALUE_AND_PARAMS =
        "adBridgeMethodInvokerCallMethodOnAdBridgeWithReturnValueAndParams";

    explicit IosObjectiveCObject(std::string classPath) : _classPath(std::move(classPath)) {}
    void Call(const std::string& methodName, const engine::NativeArgs& parameters) const;
    // The first element of the JSON array the plug-in returns; null when there is none.
    engine::NativeValue CallWithResult(const std::string& methodName, const engine::NativeArgs& parameters) const;
    // The arguments as the JSON array text the plug-in reads.
    static std::string SerializeParameters(const engine::NativeArgs& parameters);
    static engine::NativeValue FirstOfJsonArray(const std::string& text);

private:
    std::string _classPath;
};

class IosMethodInvoker final : public IMethodInvoker {
public:
    explicit IosMethodInvoker(const std::string& classPath) : _platformBridge(classPath) {}
    void Call(const std::string& methodName, const engine::NativeArgs& parameters) override {
        _platformBridge.Call(methodName, parameters);
    }
    engine::NativeValue CallWithResult(const std::string& methodName, const engine::NativeArgs& parameters) override {
        return _platformBridge.CallWithResult(methodName, parameters);
    }

private:
    IosObjectiveCObject _platformBridge;
};

// The native methods every bridge answers, each one call with the placement id.
class AdBridgeMethodInvoker {
public:
    static constexpr const char* INITIALIZE_METHOD_NAME = "initialize";
    static constexpr const char* SET_CALLBACK_RECEIVER_NAME_METHOD_NAME = "setEngineCallbackReceiverName";
    static constexpr const char* ENABLE_DEBUG_LOGS_METHOD_NAME = "enableDebugLogs";
    static constexpr const char* DISABLE_DEBUG_LOGS_METHOD_NAME = "disableDebugLogs";
    static constexpr const char* LOAD_VIDEO_AD_METHOD_NAME = "redirectAndLogLoadVideoAdCall";
    static constexpr const char* SHOW_VIDEO_AD_METHOD_NAME = "redirectAndLogShowVideoAdCall";
    static constexpr const char* IS_VIDEO_AD_LOADED_METHOD_NAME = "redirectAndLogIsVideoAdLoadedCall";
    static constexpr const char* LOAD_INTERSTITIAL_METHOD_NAME = "redirectAndLogLoadInterstitialCall";
    static constexpr const char* SHOW_INTERSTITIAL_METHOD_NAME = "redirectAndLogShowInterstitialCall";
    static constexpr const char* IS_INTERSTITIAL_LOADED_METHOD_NAME = "redirectAndLogIsInterstitialLoadedCall";

    AdBridgeMethodInvoker() = default;
    virtual ~AdBridgeMethodInvoker() = default;
    AdBridgeMethodInvoker(const AdBridgeMethodInvoker&) = delete;
    AdBridgeMethodInvoker& operator=(const AdBridgeMethodInvoker&) = delete;

    void Initialize(const std::string& classPath, AbstractAdProvider* provider);
    void OnInitialize(const engine::NativeArgs& parameters);
    void SetCallbackReceiverName(const std::string& name);
    void EnableDebugLogs();
    void DisableDebugLogs();
    void LoadVideoAd(const std::string& placementId);
    void ShowVideoAd(const std::string& placementId);
    bool IsVideoAdLoaded(const std::string& placementId);
    void LoadInterstitial(const std::string& placementId);
    void ShowInterstitial(const std::string& placementId);
    bool IsInterstitialLoaded(const std::string& placementId);
    bool IsInitialized() const;
    bool hasPlatformInvoker() const { return _methodInvoker != nullptr; }

    const AdBridgeLogger* adBridgeLogger = nullptr;

protected:
    // One native call; a native failure is logged and ends the call.
    void Invoke(const std::string& methodName, const engine::NativeArgs& parameters = {});
    bool Query(const std::string& methodName, const engine::NativeArgs& parameters);

private:
    void LogError(const std::string& message) const;

    std::unique_ptr<IMethodInvoker> _methodInvoker;
    AbstractAdProvider* _adProvider = nullptr;
};

// (placement id, ad type)
using AdCallback = engine::Event<const std::string&, AdType>;

using TierLookup = std::function<std::string(const std::string& placementId)>;
using SlotLookup = std::function<const AdCacheSlotInfo*(const std::string& placementId)>;
using LocationLookup = std::function<const AdLocationInfo*(AdType adType)>;

// The scene object the native side answers, one per bridge, kept across scene loads.
// Its seven callbacks take one JSON text each.
class AdBridgeCallbackReceiver : public engine::Behaviour {
public:
    static constexpr const char* kCallbackMethods[] = {
        "CallbackOnAdLoaded", "CallbackOnAdLoadFailed", "CallbackOnAdShowed",  "CallbackOnAdShowFailed",
        "CallbackOnAdClosed", "CallbackOnAdWatched",    "CallbackOnAdClicked",
    };

    template <class T>
    static T* CreateAdBridgeCallbackReceiver(const std::string& name, const AdBridgeLogger* logger,
                                             AbstractAdProvider* provider) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::DontDestroyOnLoad(object);
        T* receiver = object->AddComponent<T>();
        receiver->Initialize(name, logger, provider);
        return receiver;
    }

    void Initialize(const std::string& objectName, const AdBridgeLogger* logger, AbstractAdProvider* provider);

    void CallbackOnAdLoaded(const std::string& message) { Raise(onAdLoaded, message); }
    void CallbackOnAdLoadFailed(const std::string& message) { Raise(onAdLoadFailed, message); }
    void CallbackOnAdShowed(const std::string& message) { Raise(onAdShowed, message); }
    void CallbackOnAdShowFailed(const std::string& message) { Raise(onAdShowFailed, message); }
    void CallbackOnAdClosed(const std::string& message) { Raise(onAdClosed, message); }
    void CallbackOnAdWatched(const std::string& message) { Raise(onAdWatched, message); }
    void CallbackOnAdClicked(const std::string& message) { Raise(onAdClicked, message); }

    // The listener calls every network of this kind shares. A watched video pays at
    // the network's next close, whichever placement that close names: a network
    // shows one ad at a time, and a close that names another id must not lose the
    // reward of a video the player watched.
    void SubscribeAdListenerToAdBridgeEvents(IAdEventListener* listener, TierLookup tierLookup, SlotLookup slotLookup,
                                             LocationLookup locationLookup);

    // The bridge is gone: nothing more reaches its provider, and the object goes.
    void Detach();

    AdCallback onAdLoaded;
    AdCallback onAdLoadFailed;
    AdCallback onAdShowed;
    AdCallback onAdShowFailed;
    AdCallback onAdClosed;
    AdCallback onAdWatched;
    AdCallback onAdClicked;

protected:
    // Also the subclasses' own callbacks, under this object's name.
    void Receive(const char* methodName, std::function<void(const std::string&)> handler);
    const AdBridgeLogger* _adBridgeLogger = nullptr;
    AbstractAdProvider* _adProvider = nullptr;

private:
    void Raise(const AdCallback& event, const std::string& message);
    virtual void RegisterOwnCallbacks() {}
    // Subclasses drop what they hold for their provider.
    virtual void OnDetach() {}

    std::string _objectName;
    bool _hasWatchedVideo = false; // a video was watched and its ad has not closed yet
    std::vector<engine::Connection> _receivers;
    std::vector<engine::Connection> _listenerConnections;
};

class IAdBridge {
public:
    virtual ~IAdBridge() = default;
    virtual void Initialize(const engine::NativeArgs& initializeParams) = 0;
    virtual void SubscribeAdListenerToAdBridgeEvents(IAdEventListener* listener, TierLookup tierLookup,
                                                     SlotLookup slotLookup, LocationLookup locationLookup) = 0;
};

// A network's bridge: the invoker, the logger and the receiver, made for the
// running platform's entry of the subclass's table.
template <class TAdBridgeCallbackReceiver, class TAdBridgeMethodInvoker>
class AdBridgeBase : public IAdBridge {
public:
    void Initialize(const engine::NativeArgs& initializeParams) override {
        if (_adProvider->isInitialized()) return;
        _adBridgeLogger->UpdateDebugLogsState();
        _adBridgeMethodInvoker->SetCallbackReceiverName(_adBridgePlatformData.callbackReceiverName);
        _adBridgeMethodInvoker->OnInitialize(initializeParams);
    }
    void SubscribeAdListenerToAdBridgeEvents(IAdEventListener* listener, TierLookup tierLookup, SlotLookup slotLookup,
                                             LocationLookup locationLookup) override {
        if (TAdBridgeCallbackReceiver* receiver = _adBridgeCallbackReceiver.get())
            receiver->SubscribeAdListenerToAdBridgeEvents(listener, std::move(tierLookup), std::move(slotLookup),
                                                          std::move(locationLookup));
    }

    ~AdBridgeBase() override {
        if (TAdBridgeCallbackReceiver* receiver = _adBridgeCallbackReceiver.get()) receiver->Detach();
    }

    TAdBridgeCallbackReceiver* adBridgeCallbackReceiver() const { return _adBridgeCallbackReceiver.get(); }
    TAdBridgeMethodInvoker* adBridgeMethodInvoker() const { return _adBridgeMethodInvoker.get(); }
    const AdBridgeLogger& adBridgeLogger() const { return *_adBridgeLogger; }
    const AdBridgePlatformData& platformData() const { return _adBridgePlatformData; }

protected:
    using PlatformEntries = std::map<engine::RuntimePlatform, AdBridgePlatformData>;

    // The subclass's constructor calls Build once its table can be read.
    explicit AdBridgeBase(AbstractAdProvider* adProvider) : _adProvider(adProvider) {}
    virtual bool isLoggingEnabled() const = 0;
    virtual PlatformEntries adBridgePlatformDataEntries() const = 0;

    void Build() {
        const PlatformEntries entries = adBridgePlatformDataEntries();
        const engine::RuntimePlatform platform = AdDeviceFacts::Current().platform;
        auto entry = entries.find(platform);
        _adBridgeMethodInvoker = std::make_unique<TAdBridgeMethodInvoker>();
        _adBridgeLogger =
            std::make_unique<AdBridgeLogger>(_adProvider->id(), isLoggingEnabled(), _adBridgeMethodInvoker.get());
        if (entry == entries.end()) {
            _adBridgeLogger->LogError("Can't find ad bridge platform data for the current platform: " +
                                      _adBridgeLogger->platform());
            return;
        }
        _adBridgePlatformData = entry->second;
        _adBridgeMethodInvoker->Initialize(_adBridgePlatformData.classPath, _adProvider);
        _adBridgeCallbackReceiver = AdBridgeCallbackReceiver::CreateAdBridgeCallbackReceiver<TAdBridgeCallbackReceiver>(
            _adBridgePlatformData.callbackReceiverName, _adBridgeLogger.get(), _adProvider);
        _adBridgeMethodInvoker->adBridgeLogger = _adBridgeLogger.get();
    }

    AbstractAdProvider* _adProvider;
    AdBridgePlatformData _adBridgePlatformData;
    std::unique_ptr<TAdBridgeMethodInvoker> _adBridgeMethodInvoker;
    std::unique_ptr<AdBridgeLogger> _adBridgeLogger;
    engine::Ref<TAdBridgeCallbackReceiver> _adBridgeCallbackReceiver;
};

} // namespace Tessal::Monetization::AdBridgeCommon
