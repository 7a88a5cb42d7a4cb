/*
 * Provides the fixture and helpers for testing ad providers against simulated native bridges.
 * SetUp registers the simulated networks and picks a device, and Start then registers a provider
 * class, attaches the listener and starts the provider. Tests drive it directly or through Send,
 * run frames with Deliver, and read the outcome as text lines from heard or as recorded calls from
 * scripts. The device, bridges and providers live in state shared beyond one fixture, so SetUp and
 * TearDown reset it around each test.
 */
#pragma once
#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/providers/AdDeviceFacts.h"
#include "ads/providers/SimulatedAdBridgeNatives.h"
#include "engine/native/NativeBridge.h"

#include <string>
#include <vector>

namespace bridgetest {

using Tessal::Monetization::AdBridgeCommon::AdDeviceFacts;
namespace Simulated = Tessal::Monetization::AdBridgeCommon::Simulated;

// Every provider event, one line each: "<event> <provider> <tier> <slot> <location>".
class Heard : public Tessal::Common::Ads::AdEventListenerAdapter {
public:
    // In order of arrival, so tests can check sequence as well as content. It grows until a test
    // clears it.
    std::vector<std::string> lines;
    // A null slot is written as "none", which differs from "undetermined", the id of an actual
    // slot object.
    static std::string Id(const AdCacheSlotInfo* s) { return s ? s->id : "none"; }
    static std::string Id(const AdLocationInfo* l) { return l ? l->id : "none"; }
    void ShowedAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s,
                  const AdLocationInfo* l) override {
        lines.push_back("showed " + p + " " + t + " " + Id(s) + " " + Id(l));
    }
    // Caching events carry no location, so these lines end at the slot. With an empty tier the
    // text has two spaces in a row, as in "cached superawesome  pool1_videos".
    void CachedAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s, bool) override {
        lines.push_back("cached " + p + " " + t + " " + Id(s));
    }
    void DismissedAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s,
                     const AdLocationInfo* l) override {
        lines.push_back("dismissed " + p + " " + t + " " + Id(s) + " " + Id(l));
    }
    void StartedCachingAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s) override {
        lines.push_back("started " + p + " " + t + " " + Id(s));
    }
    void FinishedWatchingVideo(const std::string& p, const std::string& t, const AdCacheSlotInfo* s,
                               const AdLocationInfo* l) override {
        lines.push_back("finished " + p + " " + t + " " + Id(s) + " " + Id(l));
    }
    void FailedToCacheAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s) override {
        lines.push_back("cache failed " + p + " " + t + " " + Id(s));
    }
    // Only the provider is recorded, so a test cannot tell from this line which slot or location
    // failed.
    void FailedToShowAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*,
                        const AdLocationInfo*) override {
        lines.push_back("show failed " + p);
    }
    void FailedToInitAdProvider(const std::string& p) override { lines.push_back("init failed " + p); }
    void ClickedAd(AdType, const std::string& p, const std::string& t, const AdCacheSlotInfo* s,
                   const AdLocationInfo* l) override {
        lines.push_back("clicked " + p + " " + t + " " + Id(s) + " " + Id(l));
    }
};

inline AdDeviceFacts Android(int32_t api = 28, bool kindle = false) {
    AdDeviceFacts facts;
    facts.platform = engine::RuntimePlatform::Android;
    facts.androidApiLevel = api;
    facts.kindle = kindle;
    return facts;
}

inline AdDeviceFacts IPhone(std::string version = "12.1") {
    AdDeviceFacts facts;
    facts.platform = engine::RuntimePlatform::IPhonePlayer;
    facts.osVersion = std::move(version);
    return facts;
}

// Builds a callback text: Body("p1") gives {"placementId":"p1","adType":"Video"}. Nothing is
// escaped, so a quote or backslash in an argument would change or break the JSON.
inline std::string Body(const std::string& placement, const char* type = "Video") {
    return "{\"placementId\":\"" + placement + "\",\"adType\":\"" + type + "\"}";
}

// The ad runtime on a device the test picks, with the simulated bridges registered.
class BridgeTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        // The reset comes before RegisterAll, since clearing the bridge afterwards would undo the
        // registration.
        engine::NativeBridge::ResetForTests();
        Simulated::ClearRecordedCallsForTests();
        scripts = Simulated::RegisterAll();
        // The default device. A test that needs another one calls UseDevice again before Start.
        UseDevice(Android());
    }
    void TearDown() override {
        // The registry holds a plain pointer to heard, a member of this fixture, so it must be
        // removed before the fixture is destroyed.
        Tessal::Common::Ads::AbstractAdProvider::RemoveEventListener(&heard);
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        // Replaces the function set by UseDevice with an empty one, so the chosen device does not
        // carry over into the next test.
        AdDeviceFacts::UseForTests({});
        engine::NativeBridge::ResetForTests();
        AdRuntimeTest::TearDown();
    }
    void UseDevice(AdDeviceFacts facts) {
        // The facts are captured by value because the function is called after this method has
        // returned.
        AdDeviceFacts::UseForTests([facts] { return facts; });
    }
    // Registers the provider class, maps the providers and starts this one.
    template <class Provider>
    Provider* Start(const std::string& id) {
        // The ids for both ad types must be in settings before MapAdProviders reads them below.
        settings->GiveCacheIds(id, AdType::Video);
        settings->GiveCacheIds(id, AdType::Interstitial);
        Tessal::Common::Ads::AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<Provider>(); });
        Tessal::Common::Ads::AbstractAdProvider::MapAdProviders(settings);
        // Attached before GetAdProvider starts the provider, so events raised during the start are
        // heard too.
        Tessal::Common::Ads::AbstractAdProvider::AddEventListener(&heard);
        // Gives null when the id yields no provider or one of another class, which is why callers
        // assert on the result first.
        return dynamic_cast<Provider*>(Tessal::Common::Ads::AbstractAdProvider::GetAdProvider(id));
    }
    // The native side answers in the next frame.
    void Deliver() { Frames(1); }
    // Plays the native side directly, bypassing the simulated network's script, so a test can
    // choose any text, including a malformed one. Tests run a frame before reading heard.
    static void Send(const std::string& object, const std::string& method, const std::string& text) {
        engine::NativeBridge::SendMessage(object, method, text);
    }

    // Handles to the simulated networks, used to script their answers and to read the calls they
    // received. SetUp replaces them for each test.
    Simulated::NetworkScripts scripts;
    Heard heard;
};

} // namespace bridgetest
