#include "ads/networks/SimulatedNetworkNatives.h"

#include "ads/networks/adcolony/AdColony.h"
#include "ads/networks/chartboost/Chartboost.h"
#include "ads/networks/facebook/FacebookNativeAds.h"
#include "ads/networks/inmobi/Inmobi.h"
#include "ads/networks/mobvista/MobVista.h"
#include "ads/networks/supersonic/Supersonic.h"
#include "ads/networks/tapjoy/TapJoy.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/NativeText.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace Tessal::Monetization::Simulated {

using AdBridgeCommon::Simulated::AfterFrames;
using AdBridgeCommon::Simulated::NextLoad;
using AdBridgeCommon::Simulated::NextShow;
using AdBridgeCommon::Simulated::RecordCall;
using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeText;
using engine::NativeValue;
using Load = AdBridgeScript::Load;
using Show = AdBridgeScript::Show;
using Start = AdBridgeScript::Start;

namespace {

std::vector<std::string> Texts(const NativeArgs& args) {
    std::vector<std::string> texts;
    for (const NativeValue& arg : args)
        texts.push_back(NativeText(arg));
    return texts;
}

// A load answered as scripted: `fill` and `fail` send the callbacks.
void AnswerLoad(AdBridgeScript& script, const std::string& placement, const std::function<void()>& fill,
                const std::function<void()>& fail, const std::function<void()>& malformed) {
    switch (NextLoad(script)) {
    case Load::Fill:
        script.loaded.insert(placement);
        fill();
        break;
    case Load::Late:
        script.loaded.insert(placement);
        AfterFrames(script.lateFrames, fill);
        break;
    case Load::Fail:
        fail();
        break;
    case Load::Malformed:
        malformed();
        break;
    case Load::Never:
        break;
    }
}

// Calls answered alike on both platforms: {Android method, iOS function, answer
// given the platform's callback names}.
template <typename Names>
using CallTable =
    std::vector<std::tuple<std::string, std::string, std::function<NativeValue(const NativeArgs&, const Names&)>>>;

// The Java class whose methods answer the table's calls with the Android names.
template <typename Names>
void RegisterJavaCalls(const std::shared_ptr<AdBridgeScript>& script, const std::string& javaClass,
                       const Names& android, const CallTable<Names>& table) {
    engine::NativeClassHandler handler;
    handler.SetConstructor([script, table, javaClass, android](const NativeArgs&) {
        RecordCall(*script, javaClass, "<new>", {});
        engine::NativeObjectHandler object;
        for (const auto& [name, function, answer] : table)
            object.Method(name, [script, javaClass, android, name = name, answer = answer](const NativeArgs& args) {
                RecordCall(*script, javaClass, name, Texts(args));
                return answer(args, android);
            });
        return object;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));
}

// The iOS plug-in's functions answering the table's calls with the iOS names;
// a call with no iOS function is left out.
template <typename Names>
void RegisterIosCalls(const std::shared_ptr<AdBridgeScript>& script, const std::string& iosClass, const Names& ios,
                      const CallTable<Names>& table) {
    for (const auto& [name, function, answer] : table) {
        if (function.empty()) continue;
        NativeBridge::RegisterFunction(
            function, [script, iosClass, ios, function = function, answer = answer](const NativeArgs& args) {
                RecordCall(*script, iosClass, function, Texts(args));
                return answer(args, ios);
            });
    }
}

// Registers the iOS plug-in's functions by their names after its prefix, each
// call recorded before it is answered.
auto IosFunctions(std::shared_ptr<AdBridgeScript> script, std::string iosClass, std::string prefix) {
    return [script, iosClass, prefix](const std::string& name, std::function<NativeValue(const NativeArgs&)> answer,
                                      bool keyed = false) {
        NativeBridge::RegisterFunction(prefix + name, [=](const NativeArgs& args) {
            RecordCall(*script, iosClass, prefix + name, Texts(args), keyed);
            return answer(args);
        });
    };
}

// Tapjoy.

struct TapjoyNames {
    std::string receiver;
    const char* videoError;
    const char* videoComplete;
};

void TapjoyStart(AdBridgeScript& script, const TapjoyNames& names) {
    switch (script.start) {
    case Start::Succeed:
        NativeBridge::SendMessage(names.receiver, "_callback_onConnect", "success");
        break;
    case Start::Fail:
        NativeBridge::SendMessage(names.receiver, "_callback_onConnect", "failure");
        break;
    case Start::Malformed:
        NativeBridge::SendMessage(names.receiver, "_callback_onConnect", "Success");
        break;
    case Start::Never:
        break;
    }
}

void TapjoyLoad(AdBridgeScript& script, const TapjoyNames& names, const std::string& placement) {
    const std::string receiver = names.receiver;
    AnswerLoad(
        script, placement,
        [receiver, placement] { NativeBridge::SendMessage(receiver, "_callback_onGetFullScreenAdSuccess", placement); },
        [receiver, placement] { NativeBridge::SendMessage(receiver, "_callback_onGetFullScreenAdFail", placement); },
        [receiver] { NativeBridge::SendMessage(receiver, "_callback_onGetFullScreenAdSuccess", ""); });
}

void TapjoyShow(AdBridgeScript& script, const TapjoyNames& names, const std::string& placement) {
    const std::string& r = names.receiver;
    const Show show = NextShow(script);
    if (!script.loaded.contains(placement) || show == Show::Fail) {
        NativeBridge::SendMessage(r, names.videoError, "no ad loaded for " + placement);
        return;
    }
    if (show == Show::Never) return;
    script.loaded.erase(placement);
    NativeBridge::SendMessage(r, "_callback_onViewWillAppear", placement);
    NativeBridge::SendMessage(r, "_callback_onViewDidAppear", placement);
    if (show == Show::Watched) NativeBridge::SendMessage(r, names.videoComplete, "");
    NativeBridge::SendMessage(r, "_callback_onViewWillDisappear", placement);
    NativeBridge::SendMessage(r, "_callback_onViewDidDisappear", placement);
}

} // namespace

void RegisterTapjoy(std::shared_ptr<AdBridgeScript> script) {
    using TapjoyPlugin::Internal::TapjoyAndroid;
    using TapjoyPlugin::Internal::TapjoyIOS;
    const TapjoyNames android{TapjoyAndroid::CALLBACK_RECEIVER_NAME, "_callback_onVideoError",
                              "_callback_onVideoComplete"};
    const TapjoyNames ios{TapjoyIOS::CALLBACK_RECEIVER_NAME, "_callback_onVideoAdError",
                          "_callback_onVideoAdCompleted"};
    const std::string javaClass = TapjoyAndroid::JAVA_CLASS;

    engine::NativeClassHandler handler;
    handler.SetConstructor([script, android, javaClass](const NativeArgs&) {
        engine::NativeObjectHandler bridge;
        for (const char* field : {"enableDebugLogs", "disableAndroidIDAsAnalyticsID"})
            bridge.Field(field, [script, javaClass, name = std::string(field)](const NativeValue& value) {
                RecordCall(*script, javaClass, name, {NativeText(value)});
            });
        const auto method = [&bridge, script, javaClass](const char* name,
                                                         std::function<NativeValue(const NativeArgs&)> answer,
                                                         bool keyed = false) {
            bridge.Method(name, [script, javaClass, name = std::string(name), answer, keyed](const NativeArgs& args) {
                RecordCall(*script, javaClass, name, Texts(args), keyed);
                return answer(args);
            });
        };
        method(
            "Initialize",
            [script, android](const NativeArgs&) {
                TapjoyStart(*script, android);
                return NativeValue();
            },
            true);
        method("setGdprConsent", [](const NativeArgs&) { return NativeValue(); });
        method("GetFullScreenAd", [script, android](const NativeArgs& args) {
            TapjoyLoad(*script, android, NativeText(args.at(0)));
            return NativeValue();
        });
        method("ShowFullScreenAd", [script, android](const NativeArgs& args) {
            TapjoyShow(*script, android, NativeText(args.at(0)));
            return NativeValue();
        });
        method("RequestOfferWall", [android](const NativeArgs&) {
            NativeBridge::SendMessage(android.receiver, "_callback_onGetOfferWallResponse", "success");
            return NativeValue();
        });
        method("ShowOfferWall", [](const NativeArgs&) { return NativeValue(); });
        method("IsOfferWallAvailable", [](const NativeArgs&) { return NativeValue(true); });
        method("GetPoints", [android](const NativeArgs&) {
            NativeBridge::SendMessage(android.receiver, "_callback_onGetPoints", "0");
            return NativeValue();
        });
        method("SpendPoints", [android](const NativeArgs& args) {
            NativeBridge::SendMessage(android.receiver, "_callback_onSpendPoints", NativeText(args.at(0)));
            return NativeValue();
        });
        return bridge;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));

    const auto function = [script](const char* name, std::function<void(const NativeArgs&)> answer,
                                   bool keyed = false) {
        NativeBridge::RegisterFunction(name, [script, name = std::string(name), answer, keyed](const NativeArgs& args) {
            RecordCall(*script, "TapjoyIOS", name, Texts(args), keyed);
            answer(args);
            return NativeValue();
        });
    };
    function("_tapjoyplugin_EnableDebugLogs", [](const NativeArgs&) {});
    function(
        "_tapjoyplugin_Initialize", [script, ios](const NativeArgs&) { TapjoyStart(*script, ios); }, true);
    function("_tapjoyplugin_GetFullScreenAd",
             [script, ios](const NativeArgs& args) { TapjoyLoad(*script, ios, NativeText(args.at(0))); });
    function("_tapjoyplugin_ShowFullScreenAd",
             [script, ios](const NativeArgs& args) { TapjoyShow(*script, ios, NativeText(args.at(0))); });
}

void RegisterAdColony(std::shared_ptr<AdBridgeScript> script) {
    using AdColonyPlugin::Internal::AdColonyAndroid;
    const std::string receiver = AdColonyAndroid::CALLBACK_RECEIVER_NAME;
    const std::string javaClass = AdColonyAndroid::JAVA_CLASS;
    const auto send = [receiver](const char* method, std::string text = {}) {
        NativeBridge::SendMessage(receiver, method, std::move(text));
    };
    const auto start = [script, send] {
        if (script->start == Start::Succeed) send("_callback_onInitFinished");
    };
    // What one platform sends: the load and show callbacks by name.
    struct Names {
        const char* filled;
        const char* notFilled;
        const char* started;
        const char* closed;
        bool ios;
    };
    const auto load = [script, send](const Names& names, const std::string& zone) {
        AnswerLoad(
            *script, zone, [send, names, zone] { send(names.filled, zone); },
            [send, names, zone] { send(names.notFilled, zone); },
            [send, names] { send(names.ios ? "_callback_onAdCompleted" : "_callback_onReward", "yes"); });
    };
    const auto play = [script, send](const Names& names, const std::string& zone) {
        const Show show = NextShow(*script);
        if (show == Show::Never || show == Show::Fail || !script->loaded.contains(zone)) return;
        script->loaded.erase(zone);
        send(names.started);
        if (names.ios) {
            if (show == Show::Watched) send(AdColonyPlugin::Internal::AdColonyIOS::COMPLETED_CALLBACK);
        } else {
            send("_callback_onReward", show == Show::Watched ? " True " : "false");
        }
        send(names.closed);
    };
    const Names android{"_callback_onRequestFilled", "_callback_onRequestNotFilled", "_callback_onOpened",
                        "_callback_onClosed", false};
    const Names ios{"_callback_onAdLoadedSuccess", "_callback_onAdLoadedFailed", "_callback_onAdStarted",
                    "_callback_onAdClosed", true};

    engine::NativeClassHandler handler;
    handler.SetConstructor([=](const NativeArgs&) {
        RecordCall(*script, javaClass, "<new>", {});
        engine::NativeObjectHandler bridge;
        bridge.Field("debugLogEnabled", [script, javaClass](const NativeValue& v) {
            RecordCall(*script, javaClass, "debugLogEnabled", {NativeText(v)});
        });
        bridge.Method("configure", [=](const NativeArgs& args) {
            std::vector<std::string> texts = {NativeText(args.at(0))};
            for (const NativeValue& zone : args.at(1).AsArray())
                texts.push_back(NativeText(zone));
            RecordCall(*script, javaClass, "configure", texts, true);
            start();
            return NativeValue();
        });
        bridge.Method("LoadAd", [=](const NativeArgs& args) {
            RecordCall(*script, javaClass, "LoadAd", Texts(args));
            load(android, NativeText(args.at(0)));
            return NativeValue();
        });
        bridge.Method("PlayAd", [=](const NativeArgs& args) {
            RecordCall(*script, javaClass, "PlayAd", Texts(args));
            play(android, NativeText(args.at(0)));
            return NativeValue();
        });
        bridge.Method("isVideoAdExpired", [=](const NativeArgs& args) {
            RecordCall(*script, javaClass, "isVideoAdExpired", Texts(args));
            return NativeValue(!script->loaded.contains(NativeText(args.at(0))));
        });
        return bridge;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));

    NativeBridge::RegisterFunction("_adcolonyplugin_configure", [=](const NativeArgs& args) {
        std::vector<std::string> texts = {NativeText(args.at(0)), NativeText(args.at(1))};
        for (const NativeValue& zone : args.at(2).AsArray())
            texts.push_back(NativeText(zone));
        texts.push_back(NativeText(args.at(3)));
        RecordCall(*script, "AdColonyIOS", "_adcolonyplugin_configure", texts, true);
        start();
        return NativeValue();
    });
    NativeBridge::RegisterFunction("_adcolonyplugin_loadVideoAd", [=](const NativeArgs& args) {
        RecordCall(*script, "AdColonyIOS", "_adcolonyplugin_loadVideoAd", Texts(args));
        load(ios, NativeText(args.at(0)));
        return NativeValue();
    });
    NativeBridge::RegisterFunction("_adcolonyplugin_playVideoAd", [=](const NativeArgs& args) {
        RecordCall(*script, "AdColonyIOS", "_adcolonyplugin_playVideoAd", Texts(args));
        play(ios, NativeText(args.at(0)));
        return NativeValue();
    });
    NativeBridge::RegisterFunction("_adcolonyplugin_isVideoExpired", [=](const NativeArgs& args) {
        RecordCall(*script, "AdColonyIOS", "_adcolonyplugin_isVideoExpired", Texts(args));
        return NativeValue(!script->loaded.contains(NativeText(args.at(0))));
    });
}

void RegisterChartboost(std::shared_ptr<AdBridgeScript> script) {
    using ChartboostPlugin::Internal::ChartboostAndroid;
    const std::string receiver = ChartboostAndroid::CALLBACK_RECEIVER_NAME;
    const auto send = [receiver](const std::string& method, std::string text = {}) {
        NativeBridge::SendMessage(receiver, "callback_" + method, std::move(text));
    };
    const auto start = [script, send](bool ios) {
        switch (script->start) {
        case Start::Succeed:
            send("onInitFinished", ios ? "YES" : "true");
            break;
        case Start::Fail:
            send("onInitFinished", ios ? "NO" : "false");
            break;
        case Start::Malformed:
            send("onInitFinished", ios ? "yes" : "True");
            break;
        case Start::Never:
            break;
        }
    };
    // kind: "Interstitial" or "RewardedVideo"
    const auto cache = [script, send](const std::string& kind, const std::string& location) {
        AnswerLoad(
            *script, kind + ":" + location, [send, kind, location] { send("didCache" + kind, location); },
            [send, kind, location] { send("didFailToLoad" + kind, location); }, [] {});
    };
    const auto show = [script, send](const std::string& kind, const std::string& location) {
        const Show answer = NextShow(*script);
        if (answer == Show::Never || answer == Show::Fail || !script->loaded.contains(kind + ":" + location)) return;
        script->loaded.erase(kind + ":" + location);
        if (kind == "RewardedVideo") send("willDisplayVideo", location);
        send("didDisplay" + kind, location);
        if (kind == "RewardedVideo" && answer == Show::Watched) send("didCompleteRewardedVideo", location);
        send("didDismiss" + kind, location);
        send("didClose" + kind, location);
    };
    const auto has = [script](const std::string& kind, const std::string& location) {
        return NativeValue(script->loaded.contains(kind + ":" + location));
    };
    const std::string javaClass = ChartboostAndroid::JAVA_CLASS;

    engine::NativeClassHandler handler;
    handler.SetConstructor([=](const NativeArgs&) {
        RecordCall(*script, javaClass, "<new>", {});
        engine::NativeObjectHandler bridge;
        for (const char* field :
             {"debugLogsEnabled", "delegate_shouldRequestInterstitial", "delegate_shouldDisplayInterstitial",
              "delegate_shouldRequestInterstitialsInFirstSession"})
            bridge.Field(field, [script, javaClass, name = std::string(field)](const NativeValue& value) {
                RecordCall(*script, javaClass, name, {NativeText(value)});
            });
        bridge.Method("startSession", [=](const NativeArgs& args) {
            RecordCall(*script, javaClass, "startSession", Texts(args), true);
            start(false);
            return NativeValue();
        });
        for (const std::string kind : {"Interstitial", "RewardedVideo"}) {
            bridge.Method("cache" + kind, [=](const NativeArgs& args) {
                RecordCall(*script, javaClass, "cache" + kind, Texts(args));
                cache(kind, NativeText(args.at(0)));
                return NativeValue();
            });
            bridge.Method("show" + kind, [=](const NativeArgs& args) {
                RecordCall(*script, javaClass, "show" + kind, Texts(args));
                show(kind, NativeText(args.at(0)));
                return NativeValue();
            });
            bridge.Method("hasCached" + kind, [=](const NativeArgs& args) {
                RecordCall(*script, javaClass, "hasCached" + kind, Texts(args));
                return has(kind, NativeText(args.at(0)));
            });
        }
        return bridge;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));

    const auto function = IosFunctions(script, "ChartboostIOS", "_chartboostplugin_");
    const auto nothing = [](const NativeArgs&) { return NativeValue(); };
    function(
        "startSession",
        [start](const NativeArgs&) {
            start(true);
            return NativeValue();
        },
        true);
    for (const char* setting : {"setDebugLogEnabled", "setShouldRequestInterstitial", "setShouldDisplayInterstitial",
                                "setShouldRequestInterstitialsInFirstSession"})
        function(setting, nothing);
    for (const std::string kind : {"Interstitial", "RewardedVideo"}) {
        function("cache" + kind, [=](const NativeArgs& args) {
            cache(kind, NativeText(args.at(0)));
            return NativeValue();
        });
        function("show" + kind, [=](const NativeArgs& args) {
            show(kind, NativeText(args.at(0)));
            return NativeValue();
        });
        function("hasCached" + kind, [=](const NativeArgs& args) { return has(kind, NativeText(args.at(0))); });
    }
}

namespace {

// The Supersonic SDK as one platform runs it: its callbacks go to the game's receiver
// under that platform's names, and its flags read as that platform writes them.
struct SupersonicSdk {
    std::shared_ptr<AdBridgeScript> script;
    std::string receiver;
    bool ios = false;

    const char* Pick(const char* android, const char* iphone) const { return ios ? iphone : android; }
    const char* Flag(bool on) const { return on ? (ios ? "YES" : "true") : (ios ? "NO" : "false"); }
    void Send(const char* method, std::string text = {}) const {
        NativeBridge::SendMessage(receiver, method, std::move(text));
    }

    // The SDK caches on its own once started: the script's next load answers.
    void AnswerVideoLoad() const {
        const char* method = Pick("callback_onRewardedVideoAvailabilityChanged", "callback_onVideoAvailabilityChanged");
        AnswerLoad(
            *script, "video", [sdk = *this, method] { sdk.Send(method, sdk.Flag(true)); },
            [sdk = *this, method] { sdk.Send(method, sdk.Flag(false)); },
            [sdk = *this, method] { sdk.Send(method, "maybe"); });
    }
    void Initialize() const {
        switch (script->start) {
        case Start::Succeed:
            Send("callback_onInitFinished", Flag(true));
            AnswerVideoLoad();
            break;
        case Start::Fail:
            Send("callback_onInitFinished", Flag(false));
            break;
        case Start::Malformed:
            Send("callback_onInitFinished", ios ? "yes" : "True");
            break;
        case Start::Never:
            break;
        }
    }
    void ShowVideo() const {
        const Show show = NextShow(*script);
        if (show == Show::Never) return;
        if (show == Show::Fail || !script->loaded.contains("video")) {
            Send(Pick("callback_onRewardedVideoAdShowFailed", "callback_onRewardedVideoShowFail"), "no fill");
            return;
        }
        script->loaded.erase("video");
        Send("callback_onRewardedVideoAdOpened");
        Send(Pick("callback_onRewardedVideoAdStarted", "callback_onVideoStart"));
        Send(Pick("callback_onRewardedVideoAvailabilityChanged", "callback_onVideoAvailabilityChanged"), Flag(false));
        if (show == Show::Watched) {
            Send(Pick("callback_onRewardedVideoAdEnded", "callback_onVideoEnd"));
            Send("callback_onRewardedVideoAdRewarded", "{\"placement\":\"DefaultRewardedVideo\",\"amount\":1}");
        }
        Send("callback_onRewardedVideoAdClosed");
        AnswerVideoLoad();
    }
    void LoadInterstitial() const {
        const char* fail = Pick("callback_onInterstitialAdLoadFailed", "callback_onInterstitialLoadFailed");
        AnswerLoad(
            *script, "interstitial",
            [sdk = *this] { sdk.Send(sdk.Pick("callback_onInterstitialAdReady", "callback_onInterstitialReady")); },
            [sdk = *this, fail] { sdk.Send(fail, "no fill"); }, [] {});
    }
    void ShowInterstitial() const {
        if (!script->loaded.contains("interstitial")) {
            Send(Pick("callback_onInterstitialAdShowFailed", "callback_onInterstitialShowFailed"), "not ready");
            return;
        }
        script->loaded.erase("interstitial");
        Send(Pick("callback_onInterstitialAdOpened", "callback_onInterstitialOpen"));
        Send(Pick("callback_onInterstitialAdShowSucceeded", "callback_onInterstitialShowSuccess"));
        Send(Pick("callback_onInterstitialAdClosed", "callback_onInterstitialClose"));
    }
    NativeValue Has(const char* what) const { return NativeValue(script->loaded.contains(what)); }

    // The calls both platforms answer alike; `add` registers one under the platform's name.
    template <class Add>
    void AnswerAlike(const Add& add, std::initializer_list<const char*> ignored,
                     std::initializer_list<const char*> videoShows,
                     std::initializer_list<const char*> interstitialShows) const {
        const SupersonicSdk sdk = *this;
        add(
            "init",
            [sdk](const NativeArgs&) {
                sdk.Initialize();
                return NativeValue();
            },
            true);
        for (const char* name : ignored)
            add(name, [](const NativeArgs&) { return NativeValue(); });
        add("isRewardedVideoAvailable", [sdk](const NativeArgs&) { return sdk.Has("video"); });
        for (const char* name : videoShows)
            add(name, [sdk](const NativeArgs&) {
                sdk.ShowVideo();
                return NativeValue();
            });
        add("loadInterstitial", [sdk](const NativeArgs&) {
            sdk.LoadInterstitial();
            return NativeValue();
        });
        add("isInterstitialReady", [sdk](const NativeArgs&) { return sdk.Has("interstitial"); });
        add("isInterstitialPlacementCapped", [](const NativeArgs&) { return NativeValue(false); });
        for (const char* name : interstitialShows)
            add(name, [sdk](const NativeArgs&) {
                sdk.ShowInterstitial();
                return NativeValue();
            });
    }
};

} // namespace

void RegisterSupersonic(std::shared_ptr<AdBridgeScript> script) {
    using SupersonicPlugin::Internal::SupersonicAndroid;
    const std::string receiver = SupersonicAndroid::CALLBACK_RECEIVER_NAME;
    const std::string javaClass = SupersonicAndroid::JAVA_CLASS;

    const SupersonicSdk android{script, receiver, false};
    engine::NativeClassHandler handler;
    handler.SetConstructor([=](const NativeArgs&) {
        RecordCall(*script, javaClass, "<new>", {});
        engine::NativeObjectHandler bridge;
        const auto method = [&bridge, script, javaClass](const char* name,
                                                         std::function<NativeValue(const NativeArgs&)> answer,
                                                         bool keyed = false) {
            bridge.Method(name, [script, javaClass, name = std::string(name), answer, keyed](const NativeArgs& args) {
                RecordCall(*script, javaClass, name, Texts(args), keyed);
                return answer(args);
            });
        };
        android.AnswerAlike(method,
                            {"setMediationSegment", "validateIntegration", "shouldTrackNetworkState",
                             "setDebugLogsEnabled", "showOfferwall"},
                            {"showRewardedVideo"}, {"showInterstitial"});
        method("isOfferwallAvailable", [](const NativeArgs&) { return NativeValue(true); });
        method("getOfferwallCredits", [android](const NativeArgs&) {
            android.Send("callback_onOfferwallAdCredited",
                         "{\"credits\":\"0\",\"totalCredits\":\"0\",\"totalCreditsFlag\":\"false\"}");
            return NativeValue();
        });
        return bridge;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));

    const SupersonicSdk ios{script, receiver, true};
    ios.AnswerAlike(IosFunctions(script, "SupersonicIOS", "_supersonicplugin_"),
                    {"setMediationSegment", "validateIntegration", "shouldTrackNetworkState", "setDebugLogsEnabled"},
                    {"showRewardedVideo", "showRewardedVideoWithPlacement"},
                    {"showInterstitial", "showInterstitialWithPlacement"});
}

void RegisterInmobi(std::shared_ptr<AdBridgeScript> script) {
    using InmobiPlugin::Internal::InmobiAndroid;
    using InmobiPlugin::Internal::InmobiCallbackNames;
    using InmobiPlugin::Internal::InmobiIOS;
    const std::string receiver = InmobiAndroid::CALLBACK_RECEIVER_NAME;
    const auto send = [receiver](const char* method, std::string text = {}) {
        NativeBridge::SendMessage(receiver, method, std::move(text));
    };
    // What the SDK does on each call, with the platform's callback names.
    using Answer = std::function<NativeValue(const NativeArgs&, const InmobiCallbackNames&)>;
    const std::vector<std::pair<std::string, Answer>> table = {
        {"init",
         [script, send](const NativeArgs&, const InmobiCallbackNames&) {
             if (script->start == Start::Succeed) send("callback_didInitSuccessfully", "ok");
             return NativeValue();
         }},
        {"cacheAd",
         [script, send](const NativeArgs& args, const InmobiCallbackNames&) {
             const std::string placement = NativeText(args.at(0));
             AnswerLoad(
                 *script, placement, [send, placement] { send("callback_didCacheAd", placement); },
                 [send, placement] { send("callback_didFailToLoadAd", placement); },
                 [send] { send("callback_didCacheAd"); });
             return NativeValue();
         }},
        {"showAd",
         [script, send](const NativeArgs& args, const InmobiCallbackNames& names) {
             const std::string placement = NativeText(args.at(0));
             const Show show = NextShow(*script);
             if (show == Show::Never) return NativeValue();
             if (show == Show::Fail || !script->loaded.contains(placement)) {
                 send(names.displayFailed, placement);
                 return NativeValue();
             }
             script->loaded.erase(placement);
             send("callback_willShowAd", placement);
             if (show == Show::Watched) send("callback_didCompleteIncentive", "{}");
             send("callback_didDismissAd", placement);
             return NativeValue();
         }},
        {"hasCachedAd",
         [script](const NativeArgs& args, const InmobiCallbackNames&) {
             return NativeValue(script->loaded.contains(NativeText(args.at(0))));
         }},
        {"setDebugLogsEnabled", [](const NativeArgs&, const InmobiCallbackNames&) { return NativeValue(); }},
    };
    const std::string javaClass = InmobiAndroid::JAVA_CLASS;
    engine::NativeClassHandler handler;
    handler.SetConstructor([script, table, javaClass](const NativeArgs&) {
        RecordCall(*script, javaClass, "<new>", {});
        engine::NativeObjectHandler bridge;
        for (const auto& [name, answer] : table)
            bridge.Method(name, [script, javaClass, name = name, answer = answer](const NativeArgs& args) {
                RecordCall(*script, javaClass, name, Texts(args), name == "init");
                return answer(args, InmobiAndroid::CALLBACKS);
            });
        return bridge;
    });
    NativeBridge::RegisterClass(javaClass, std::move(handler));
    // The iOS plug-in's functions are the same calls under its prefix, the debug
    // log's named as the plug-in names it.
    for (const auto& [name, answer] : table) {
        const std::string function =
            "_inmobiplugin_" + (name == "setDebugLogsEnabled" ? std::string("setDebugLogEnabled") : name);
        NativeBridge::RegisterFunction(function,
                                       [script, function, name = name, answer = answer](const NativeArgs& args) {
                                           RecordCall(*script, "InmobiIOS", function, Texts(args), name == "init");
                                           return answer(args, InmobiIOS::CALLBACKS);
                                       });
    }
}

void RegisterMobVista(std::shared_ptr<AdBridgeScript> script) {
    using MobVista::Internal::MobVistaAndroid;
    using MobVista::Internal::MobVistaIos;
    const auto send = [](const std::string& receiver, const char* method, std::string text = {}) {
        NativeBridge::SendMessage(receiver, method, std::move(text));
    };
    // The video ads' calls, by the Android method name; the iOS function is named after it.
    const CallTable<std::string> table = {
        {"initialize", "mobVistaVideoAdsPluginInitialize",
         [](const NativeArgs&, const std::string&) { return NativeValue(); }},
        {"isFullScreenAdLoaded", "mobVistaVideoAdsPluginIsFullScreenAdLoaded",
         [script](const NativeArgs& args, const std::string&) {
             return NativeValue(script->loaded.contains(NativeText(args.at(0))));
         }},
        {"loadFullScreenAd", "mobVistaVideoAdsPluginLoadFullScreenAd",
         [script, send](const NativeArgs& args, const std::string& r) {
             const std::string unit = NativeText(args.at(0));
             AnswerLoad(
                 *script, unit, [send, r, unit] { send(r, "CallBackOnVideoLoaded", unit); },
                 [send, r, unit] { send(r, "CallBackOnVideoLoadFailed", unit); },
                 [send, r, unit] { send(r, "CallBackOnLoaded", unit); });
             return NativeValue();
         }},
        {"showFullScreenAd", "mobVistaVideoAdsPluginShowFullScreenAd",
         [script, send](const NativeArgs& args, const std::string& r) {
             const std::string unit = NativeText(args.at(0));
             const Show show = NextShow(*script);
             if (show == Show::Never) return NativeValue();
             if (show == Show::Fail || !script->loaded.contains(unit)) {
                 send(r, "CallBackOnVideoAdShowFailed", "no ad loaded for " + unit);
                 return NativeValue();
             }
             script->loaded.erase(unit);
             send(r, "CallBackOnVideoAdShow", unit);
             if (show == Show::Watched) {
                 send(r, "CallBackOnVideoComplete", unit);
                 send(r, "CallBackOnVideoAdWatched", unit);
             }
             send(r, "CallBackOnEndcardShow", unit);
             send(r, "CallBackOnVideoAdClose", unit);
             return NativeValue();
         }},
        {"enableDebugLogs", "mobVistaVideoAdsPluginEnableDebugLogs",
         [](const NativeArgs&, const std::string&) { return NativeValue(); }},
        {"disableDebugLogs", "mobVistaVideoAdsPluginDisableDebugLogs",
         [](const NativeArgs&, const std::string&) { return NativeValue(); }},
    };

    const std::string sdkClass = MobVistaAndroid::SDK_INIT_CLASS;
    engine::NativeClassHandler sdk;
    sdk.SetConstructor([script, sdkClass](const NativeArgs&) {
        RecordCall(*script, sdkClass, "<new>", {});
        engine::NativeObjectHandler object;
        object.Method("initialize", [script, sdkClass](const NativeArgs& args) {
            RecordCall(*script, sdkClass, "initialize", Texts(args), true);
            return NativeValue();
        });
        return object;
    });
    NativeBridge::RegisterClass(sdkClass, std::move(sdk));
    RegisterJavaCalls<std::string>(script, MobVistaAndroid::VIDEO_ADS_CLASS, MobVistaAndroid::CALLBACK_RECEIVER_NAME,
                                   table);

    NativeBridge::RegisterFunction("mobVistaSdkPluginInitialize", [script](const NativeArgs& args) {
        RecordCall(*script, "MobVistaIos", "mobVistaSdkPluginInitialize", Texts(args), true);
        return NativeValue();
    });
    RegisterIosCalls<std::string>(script, "MobVistaIos", MobVistaIos::CALLBACK_RECEIVER_NAME, table);
}

void RegisterFacebook(std::shared_ptr<AdBridgeScript> script) {
    using FacebookAds::Internal::FacebookNativeAdsAndroid;
    using FacebookAds::Internal::FacebookNativeAdsIos;
    // What one platform's SDK sends back.
    struct Names {
        std::string receiver;
        const char* started;
        const char* startedText;
        const char* nativeLoaded;
        const char* nativeFailed;
        const char* videoLoaded;
        const char* videoFailed;
        const char* videoStarted;
        const char* videoCompleted;
        const char* videoClosed;
    };
    const Names android{FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME,
                        "_callback_onNativeAdInitialize",
                        "true",
                        "_callback_onNativeAdLoaded",
                        "_callback_onNativeAdCacheError",
                        "_callback_onRewardedVideoDidLoad",
                        "_callback_onVideoCacheAdError",
                        "_callback_onRewardedVideoStarted",
                        "_callback_onRewardedVideoCompleted",
                        "_callback_onRewardedVideoClosed"};
    const Names ios{FacebookNativeAdsIos::CALLBACK_RECEIVER_NAME,
                    "_callback_onInitialize",
                    "",
                    "_callback_onNativeAdDidLoad",
                    "_callback_onNativeAdError",
                    "_callback_onVideoAdDidLoad",
                    "_callback_onVideoAdError",
                    "_callback_onVideoAdWillLogImpression",
                    "_callback_onVideoAdComplete",
                    "_callback_onVideoAdDidClose"};
    const auto send = [](const Names& n, const char* method, std::string text = {}) {
        NativeBridge::SendMessage(n.receiver, method, std::move(text));
    };
    const auto load = [script, send](const char* kind, bool video) {
        return [script, send, kind, video](const NativeArgs& args, const Names& n) {
            const std::string id = NativeText(args.at(0));
            AnswerLoad(
                *script, std::string(kind) + id,
                [send, n, id, video] { send(n, video ? n.videoLoaded : n.nativeLoaded, id); },
                [send, n, id, video] { send(n, video ? n.videoFailed : n.nativeFailed, id); },
                [send, n, video] { send(n, video ? "_callback_onVideoAdError" : "_callback_onNativeAdError", "bad"); });
            return NativeValue();
        };
    };
    const auto loaded = [script](const char* kind) {
        return [script, kind](const NativeArgs& args, const Names&) {
            return NativeValue(script->loaded.contains(std::string(kind) + NativeText(args.at(0))));
        };
    };
    const auto nothing = [](const NativeArgs&, const Names&) { return NativeValue(); };
    const CallTable<Names> table = {
        {"init", "_facebookAdsBridge_InitializePlugin",
         [script, send](const NativeArgs&, const Names& n) {
             if (script->start == Start::Succeed) send(n, n.started, n.startedText);
             if (script->start == Start::Fail) send(n, n.started, "false");
             return NativeValue();
         }},
        {"isNativeAdLoaded", "_facebookAdsBridge_IsNativeAdValid", loaded("native:")},
        {"loadNativeAd", "_facebookAdsBridge_LoadNativeAd", load("native:", false)},
        {"ShowNativeAd", "_facebookAdsBridge_ShowNativeAd",
         [script, send](const NativeArgs& args, const Names& n) {
             const std::string id = NativeText(args.at(0));
             if (NextShow(*script) == Show::Never || !script->loaded.contains("native:" + id)) return NativeValue();
             script->loaded.erase("native:" + id);
             send(n, "_callback_onNativeAdShown", id);
             send(n, "_callback_onNativeAdClosed", id);
             return NativeValue();
         }},
        {"IsVideoLoaded", "_facebookAdsBridge_IsVideoAdValid", loaded("video:")},
        {"LoadVideoAd", "_facebookAdsBridge_LoadVideoAd", load("video:", true)},
        {"ShowVideoAd", "_facebookAdsBridge_ShowVideoAd",
         [script, send](const NativeArgs& args, const Names& n) {
             const std::string id = NativeText(args.at(0));
             const Show show = NextShow(*script);
             if (show == Show::Never) return NativeValue();
             if (show == Show::Fail || !script->loaded.contains("video:" + id)) {
                 send(n, "_callback_onVideoAdError", "no ad loaded for " + id);
                 return NativeValue();
             }
             script->loaded.erase("video:" + id);
             send(n, n.videoStarted, id);
             if (show == Show::Watched) send(n, n.videoCompleted, id);
             send(n, n.videoClosed, id);
             return NativeValue();
         }},
        {"addTestDevice", "_facebookAdsBridge_AddTestDevice", nothing},
        {"setDebugLogs", "", nothing},
    };
    RegisterJavaCalls(script, FacebookNativeAdsAndroid::JAVA_CLASS, android, table);
    RegisterIosCalls(script, "FacebookNativeAdsIos", ios, table);
}

} // namespace Tessal::Monetization::Simulated
