#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The native side of the game's JSON ad bridges, simulated for the headless game
// and the tests: one Java class per bridge class path and the five iOS entry points
// for the Objective-C classes. Each records its calls and answers through the
// engine's message dispatch with the callbacks a bridge sends, as its script says:
// a fill, a failure, a late fill, a malformed text or no answer. Main thread only.
namespace Tessal::Monetization::AdBridgeCommon::Simulated {

struct AdBridgeScript {
    enum class Load { Fill, Fail, Late, Malformed, Never };
    enum class Show { Watched, Skipped, Fail, Never };
    enum class Start { Succeed, Fail, Malformed, Never };

    struct Call {
        std::string className;
        std::string method;
        std::vector<std::string> args; // texts as they are, booleans "true"/"false", numbers in decimal
        friend bool operator==(const Call&, const Call&) = default;
    };

    // Vungle answers its start with "true"/"false"; AdMob reports the end of its start.
    Start start = Start::Succeed;
    // The callback that reports the start ("CallbackOnInitialized" takes "true" or
    // "false", "OnInitializationFinished" reports success only); none: no report.
    std::string startCallback;
    // Each load takes the next answer; `load` once none is left.
    std::deque<Load> loads;
    Load load = Load::Fill;
    std::deque<Show> shows;
    Show show = Show::Watched;
    // Frames a late answer waits.
    int32_t lateFrames = 30;

    // Written by the simulated side.
    std::vector<Call> calls;
    std::string receiverName; // what setEngineCallbackReceiverName named
    std::set<std::string> loaded;

    std::vector<Call> CallsOf(const std::string& method) const;
    std::vector<std::string> MethodNames() const;
};

// The simulated bridge of one class: the Java class path on Android, the
// Objective-C class name behind the iOS entry points. Each replaces an earlier one.
void RegisterAndroidBridge(const std::string& classPath, std::shared_ptr<AdBridgeScript> script);
void RegisterIosBridge(const std::string& className, std::shared_ptr<AdBridgeScript> script);
// Every simulated network on both platforms, one script each: the three JSON
// bridges and the wrapped networks.
struct NetworkScripts {
    std::shared_ptr<AdBridgeScript> vungle = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> admob = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> superawesome = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> tapjoy = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> adcolony = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> chartboost = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> supersonic = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> inmobi = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> mobvista = std::make_shared<AdBridgeScript>();
    std::shared_ptr<AdBridgeScript> facebook = std::make_shared<AdBridgeScript>();
};
NetworkScripts RegisterAll();
// Networks, by provider id ("adcolony", "vungle"), whose every load goes unfilled,
// in the scripts RegisterAll makes from now on (the headless game's switch).
void AnswerNoFill(std::vector<std::string> providerIds);

// Notes a call in the script and in the process's journal; `keyed` keeps the
// arguments (a network's ids and keys) out of the journal, which reports print.
void RecordCall(AdBridgeScript& script, const std::string& className, const std::string& method,
                const std::vector<std::string>& args, bool keyed = false);
// The next scripted answer, or the standing one when none is queued.
AdBridgeScript::Load NextLoad(AdBridgeScript& script);
AdBridgeScript::Show NextShow(AdBridgeScript& script);
// Runs `send` after `frames` frames (at once for 0).
void AfterFrames(int32_t frames, std::function<void()> send);

// Every call the simulated bridges took in this process, as "Class.method(arg, ...)".
const std::vector<std::string>& RecordedCalls();
void ClearRecordedCallsForTests();

} // namespace Tessal::Monetization::AdBridgeCommon::Simulated
