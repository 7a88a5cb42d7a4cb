/*
 * Plays the native side of the ad bridges from scripts, so that the providers can run without the
 * real network SDKs. RegisterAll creates the scripts, sets their defaults and registers Android
 * classes and iOS entry points for them. Calls from either platform end in Answer, which records
 * the call, takes the next scripted outcome and sends callbacks to the receiver named earlier. The
 * receiver must therefore be set before a start, load or show, or the callbacks are dropped. Each
 * script holds its own calls and loaded placements, while one journal gathers the calls of all
 * scripts.
 */
#include "ads/providers/SimulatedAdBridgeNatives.h"

#include <algorithm>

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridge.h"
#include "engine/loop/MainThread.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/NativeText.h"
#include "storage/json/text/TessalJson.h"

#include <map>

namespace Tessal::Monetization::AdBridgeCommon::Simulated {

using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeDoubleText;
using engine::NativeText;
using engine::NativeValue;

// Returns copies in call order, so the result does not change when further calls are recorded.
std::vector<AdBridgeScript::Call> AdBridgeScript::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.method == method) found.push_back(call);
    return found;
}

// One name for each call, in call order; a method called twice appears twice.
std::vector<std::string> AdBridgeScript::MethodNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.method);
    return names;
}

namespace {

// One journal for the whole process, created on first use. It outlives the scripts and is emptied
// only by ClearRecordedCallsForTests.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Turns each argument into text, and marks the start call as keyed so that its arguments stay out
// of the journal line.
void Record(AdBridgeScript& script, const std::string& className, const std::string& method, const NativeArgs& args) {
    std::vector<std::string> texts;
    for (const NativeValue& arg : args)
        texts.push_back(NativeText(arg, NativeDoubleText::Decimal));
    // The start's arguments hold the network's app id.
    RecordCall(script, className, method, texts, method == AdBridgeMethodInvoker::INITIALIZE_METHOD_NAME);
}

// Builds the JSON that the load and show callbacks carry. Placement "p1" as a video gives
// {"placementId":"p1","adType":"Video"}.
std::string Body(const std::string& placementId, bool video) {
    return std::string("{\"placementId\":\"") + placementId + "\",\"adType\":\"" + (video ? "Video" : "Interstitial") +
           "\"}";
}

// One bridge object's answers to the calls of the JSON bridge.
NativeValue Answer(const std::shared_ptr<AdBridgeScript>& script, const std::string& className,
                   const std::string& method, const NativeArgs& args) {
    using Invoker = AdBridgeMethodInvoker;
    // Recording comes first, so methods that get no special answer below are on record too.
    Record(*script, className, method, args);
    // Copied before the call is handled: send keeps this name, so a late fill goes to the receiver
    // that was set when the load was asked for, even if another has been set since.
    const std::string receiver = script->receiverName;
    const auto send = [receiver](const char* callback, std::string text) {
        if (!receiver.empty()) NativeBridge::SendMessage(receiver, callback, std::move(text));
    };
    // The first argument is the placement for loads, checks and shows, and the receiver's name for
    // the call that sets it. With no arguments it is empty.
    const std::string placement = args.empty() ? std::string() : NativeText(args[0], NativeDoubleText::Decimal);
    if (method == Invoker::SET_CALLBACK_RECEIVER_NAME_METHOD_NAME) {
        script->receiverName = placement;
    } else if (method == Invoker::INITIALIZE_METHOD_NAME) {
        const std::string callback = script->startCallback;
        // Only this callback carries a flag as its text. Any other start callback can tell of
        // success alone, with an empty text, so Fail and Malformed send nothing for it.
        const bool flagged = callback == "CallbackOnInitialized";
        if (!callback.empty() && !receiver.empty()) {
            switch (script->start) {
            case AdBridgeScript::Start::Succeed:
                NativeBridge::SendMessage(receiver, callback, flagged ? "true" : "");
                break;
            case AdBridgeScript::Start::Fail:
                if (flagged) NativeBridge::SendMessage(receiver, callback, "false");
                break;
            case AdBridgeScript::Start::Malformed:
                // Neither "true" nor "false", to try how the listener copes with an unreadable
                // flag.
                if (flagged) NativeBridge::SendMessage(receiver, callback, "maybe");
                break;
            case AdBridgeScript::Start::Never:
                break;
            }
        }
    } else if (method == Invoker::LOAD_VIDEO_AD_METHOD_NAME || method == Invoker::LOAD_INTERSTITIAL_METHOD_NAME) {
        const bool video = method == Invoker::LOAD_VIDEO_AD_METHOD_NAME;
        // A late fill waits in the main thread's queue; the weak pointer keeps it from holding the
        // script alive until then.
        std::weak_ptr<AdBridgeScript> weak = script;
        const auto fill = [weak, send, placement, video] {
            // The placement is marked loaded before the callback goes out, so a listener that
            // checks at once finds it.
            if (auto alive = weak.lock()) alive->loaded.insert(placement);
            send("CallbackOnAdLoaded", Body(placement, video));
        };
        // Each load takes one step from the script. Fill answers within the call, Late after
        // lateFrames, and Never leaves the request open.
        switch (NextLoad(*script)) {
        case AdBridgeScript::Load::Fill:
            fill();
            break;
        case AdBridgeScript::Load::Late:
            AfterFrames(script->lateFrames, fill);
            break;
        case AdBridgeScript::Load::Fail:
            send("CallbackOnAdLoadFailed", Body(placement, video));
            break;
        case AdBridgeScript::Load::Malformed:
            // The JSON breaks off after the key, and the placement is not marked loaded.
            send("CallbackOnAdLoaded", "{\"placementId\":");
            break;
        case AdBridgeScript::Load::Never:
            break;
        }
    } else if (method == Invoker::IS_VIDEO_AD_LOADED_METHOD_NAME ||
               method == Invoker::IS_INTERSTITIAL_LOADED_METHOD_NAME) {
        // Videos and interstitials share one set of placements, so the check does not tell by
        // which kind of load a placement came in.
        return script->loaded.contains(placement);
    } else if (method == Invoker::SHOW_VIDEO_AD_METHOD_NAME || method == Invoker::SHOW_INTERSTITIAL_METHOD_NAME) {
        const bool video = method == Invoker::SHOW_VIDEO_AD_METHOD_NAME;
        // The outcome is taken before the loaded check, so a show of a placement that is not
        // loaded uses up a scripted step as well.
        const AdBridgeScript::Show show = NextShow(*script);
        if (!script->loaded.contains(placement) || show == AdBridgeScript::Show::Fail) {
            send("CallbackOnAdShowFailed", Body(placement, video));
        } else if (show != AdBridgeScript::Show::Never) {
            // A show spends the placement: showing it again without a new load fails. Show::Never
            // skips this branch, so there the placement stays loaded.
            script->loaded.erase(placement);
            send("CallbackOnAdShowed", Body(placement, video));
            // A watched video sends showed, watched, closed, in that order. An interstitial with
            // the same script sends only showed and closed.
            if (show == AdBridgeScript::Show::Watched && video) send("CallbackOnAdWatched", Body(placement, video));
            send("CallbackOnAdClosed", Body(placement, video));
        }
    }
    // Everything but the two loaded checks answers with an empty value, including the debug log
    // switches and the test device calls.
    return {};
}

// Scripts of the iOS bridges by class name, shared by the entry points, which receive that name
// with each call.
std::map<std::string, std::shared_ptr<AdBridgeScript>>& IosClasses() {
    static std::map<std::string, std::shared_ptr<AdBridgeScript>> classes;
    return classes;
}

// Turns the JSON array of an iOS call into the arguments an Android call would pass directly. Text
// that does not parse to a list gives no arguments. An element of another kind, such as null,
// becomes an empty value, so the ones after it keep their positions.
NativeArgs ParametersOf(const std::string& json) {
    namespace Json = Tessal::Common::Serialization::Parsing;
    NativeArgs args;
    const storage::Value parsed = Json::TessalJson::Deserialize(std::string_view(json));
    if (const auto& list = parsed.AsList())
        for (const storage::Value& item : *list) {
            if (const bool* b = item.TryGet<bool>())
                args.emplace_back(*b);
            else if (const int64_t* i = item.TryGet<int64_t>())
                args.emplace_back(*i);
            else if (const double* d = item.TryGet<double>())
                args.emplace_back(*d);
            else if (const std::string* s = item.AsString())
                args.emplace_back(*s);
            else
                args.emplace_back();
        }
    return args;
}

// Arguments are the class name, the method name and, if withParams is set, a JSON array of
// parameters. A class that was never registered throws instead of staying silent.
NativeValue IosCall(const NativeArgs& args, bool withParams, bool returning) {
    const std::string className = args.at(0).AsString();
    const std::string method = args.at(1).AsString();
    auto found = IosClasses().find(className);
    if (found == IosClasses().end())
        throw engine::NativeBridgeException(className, method, "no simulated iOS ad bridge " + className);
    const NativeValue result =
        Answer(found->second, className, method, withParams ? ParametersOf(args.at(2).AsString()) : NativeArgs{});
    if (!returning) return {};
    // Return values travel as a one-element JSON array. A true Bool gives "[true]"; false and any
    // result that is not a Bool give "[false]".
    return std::string("[") + (result.kind() == NativeValue::Kind::Bool && result.AsBool() ? "true" : "false") + "]";
}

void RegisterIosEntryPoints() {
    // Creating a bridge needs no work, since RegisterIosBridge has already filed its script under
    // the class name.
    NativeBridge::RegisterFunction(IosObjectiveCObject::CREATE_AD_BRIDGE,
                                   [](const NativeArgs&) { return NativeValue(); });
    // The four call entries differ only in two flags: whether a parameter array comes along, and
    // whether the caller wants a result.
    NativeBridge::RegisterFunction(IosObjectiveCObject::CALL_METHOD,
                                   [](const NativeArgs& args) { return IosCall(args, false, false); });
    NativeBridge::RegisterFunction(IosObjectiveCObject::CALL_METHOD_WITH_PARAMS,
                                   [](const NativeArgs& args) { return IosCall(args, true, false); });
    NativeBridge::RegisterFunction(IosObjectiveCObject::CALL_METHOD_WITH_RETURN_VALUE,
                                   [](const NativeArgs& args) { return IosCall(args, false, true); });
    NativeBridge::RegisterFunction(IosObjectiveCObject::CALL_METHOD_WITH_RETURN_VALUE_AND_PARAMS,
                                   [](const NativeArgs& args) { return IosCall(args, true, true); });
}

// The methods an Android bridge object answers. A name missing here gets no handler on Android,
// while the iOS path hands whatever name it is given to Answer.
constexpr const char* kMethods[] = {
    AdBridgeMethodInvoker::INITIALIZE_METHOD_NAME,
    AdBridgeMethodInvoker::SET_CALLBACK_RECEIVER_NAME_METHOD_NAME,
    AdBridgeMethodInvoker::ENABLE_DEBUG_LOGS_METHOD_NAME,
    AdBridgeMethodInvoker::DISABLE_DEBUG_LOGS_METHOD_NAME,
    AdBridgeMethodInvoker::LOAD_VIDEO_AD_METHOD_NAME,
    AdBridgeMethodInvoker::SHOW_VIDEO_AD_METHOD_NAME,
    AdBridgeMethodInvoker::IS_VIDEO_AD_LOADED_METHOD_NAME,
    AdBridgeMethodInvoker::LOAD_INTERSTITIAL_METHOD_NAME,
    AdBridgeMethodInvoker::SHOW_INTERSTITIAL_METHOD_NAME,
    AdBridgeMethodInvoker::IS_INTERSTITIAL_LOADED_METHOD_NAME,
    "setTestDeviceInformation",
    "enableTestAds",
};

} // namespace

// Writes the call to the script with its arguments and to the journal as one line. Class "A",
// method "load" and arguments "x" and "y" give A.load(x, y); with keyed set the line reads
// A.load(_, _), which keeps the number of arguments but not their values.
void RecordCall(AdBridgeScript& script, const std::string& className, const std::string& method,
                const std::vector<std::string>& args, bool keyed) {
    std::string line = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i)
        line += (i ? ", " : "") + (keyed ? std::string("_") : args[i]);
    script.calls.push_back({className, method, args});
    Journal().push_back(line + ")");
}

// Queued outcomes are used up front to back, one for each load; once the queue is empty,
// script.load answers every further load. With loads holding Fail and load set to Fill, the first
// request fails and the later ones fill.
AdBridgeScript::Load NextLoad(AdBridgeScript& script) {
    if (script.loads.empty()) return script.load;
    const AdBridgeScript::Load next = script.loads.front();
    script.loads.pop_front();
    return next;
}

// Works as NextLoad does, with its own queue, so loads and shows advance independently.
AdBridgeScript::Show NextShow(AdBridgeScript& script) {
    if (script.shows.empty()) return script.show;
    const AdBridgeScript::Show next = script.shows.front();
    script.shows.pop_front();
    return next;
}

// Posts itself to the main thread with a count one lower until it reaches zero: frames = 2 means
// two posts, then send. Zero or a negative count sends at once, within the caller's own call.
void AfterFrames(int32_t frames, std::function<void()> send) {
    if (frames <= 0) {
        send();
        return;
    }
    engine::MainThread::Post([frames, send = std::move(send)]() mutable { AfterFrames(frames - 1, std::move(send)); });
}

// Every object constructed from the class answers from the same script, so loaded placements and
// the receiver's name are shared between them. The handlers hold the script and keep it alive.
void RegisterAndroidBridge(const std::string& classPath, std::shared_ptr<AdBridgeScript> script) {
    engine::NativeClassHandler handler;
    handler.SetConstructor([script, classPath](const NativeArgs&) {
        engine::NativeObjectHandler bridge;
        // The method name is copied into each handler because Answer chooses its branch by it.
        for (const char* method : kMethods)
            bridge.Method(method, [script, classPath, name = std::string(method)](const NativeArgs& args) {
                return Answer(script, classPath, name, args);
            });
        return bridge;
    });
    NativeBridge::RegisterClass(classPath, std::move(handler));
}

// Registering a class name again replaces its script; calls made afterwards are answered by the
// new one.
void RegisterIosBridge(const std::string& className, std::shared_ptr<AdBridgeScript> script) {
    IosClasses()[className] = std::move(script);
    RegisterIosEntryPoints();
}

// Kept outside the scripts, because it must be filled before RegisterAll creates them.
std::vector<std::string>& NoFillNetworks() {
    static std::vector<std::string> ids;
    return ids;
}

// Replaces the whole list and takes effect at the next RegisterAll. Scripts that already exist are
// not changed, and an empty list lifts the setting for later ones.
void AnswerNoFill(std::vector<std::string> providerIds) {
    NoFillNetworks() = std::move(providerIds);
}

NetworkScripts RegisterAll() {
    NetworkScripts scripts;
    const std::pair<const char*, std::shared_ptr<AdBridgeScript>> byId[] = {
        {"vungle", scripts.vungle},         {"admob", scripts.admob},       {"superawesome", scripts.superawesome},
        {"tapjoy", scripts.tapjoy},         {"adcolony", scripts.adcolony}, {"chartboost", scripts.chartboost},
        {"supersonic", scripts.supersonic}, {"inmobi", scripts.inmobi},     {"mobvista", scripts.mobvista},
    };
    // This changes only the default outcome; entries queued in a script's loads still come first.
    for (const auto& [id, script] : byId)
        if (std::find(NoFillNetworks().begin(), NoFillNetworks().end(), id) != NoFillNetworks().end())
            script->load = AdBridgeScript::Load::Fail;
    // The two networks report their start under different callback names, and only the first of
    // them carries a flag. Both must be set before a start call, as an empty name sends no
    // callback.
    scripts.vungle->startCallback = "CallbackOnInitialized";
    scripts.admob->startCallback = "OnInitializationFinished";
    // One script serves both platforms of a network, so a test can drive it without regard to the
    // path the calls take.
    RegisterAndroidBridge("com.tessal.vungleplugin.VungleAdBridgeReceiver", scripts.vungle);
    RegisterIosBridge("VungleAdBridgeReceiver", scripts.vungle);
    RegisterAndroidBridge("com.tessal.admob.AdMobAdBridgeReceiver", scripts.admob);
    RegisterIosBridge("AdMobAdBridgeReceiver", scripts.admob);
    RegisterAndroidBridge("com.tessal.superawesome.SuperAwesomeAdBridgeReceiver", scripts.superawesome);
    RegisterIosBridge("SuperAwesomeAdBridgeReceiver", scripts.superawesome);
    Tessal::Monetization::Simulated::RegisterTapjoy(scripts.tapjoy);
    Tessal::Monetization::Simulated::RegisterAdColony(scripts.adcolony);
    Tessal::Monetization::Simulated::RegisterChartboost(scripts.chartboost);
    Tessal::Monetization::Simulated::RegisterSupersonic(scripts.supersonic);
    Tessal::Monetization::Simulated::RegisterInmobi(scripts.inmobi);
    Tessal::Monetization::Simulated::RegisterMobVista(scripts.mobvista);
    Tessal::Monetization::Simulated::RegisterFacebook(scripts.facebook);
    // The caller gets the same script objects that the handlers hold, so outcomes changed later
    // affect the calls that follow.
    return scripts;
}

// A reference to the live journal: it grows with later calls and is emptied by a clear, so a
// caller that wants a snapshot must copy it.
const std::vector<std::string>& RecordedCalls() {
    return Journal();
}

// Empties the shared journal only; the calls kept in each script remain.
void ClearRecordedCallsForTests() {
    Journal().clear();
}

} // namespace Tessal::Monetization::AdBridgeCommon::Simulated
