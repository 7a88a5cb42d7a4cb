/*
 * Runs the ad bridge providers against simulated native networks and checks both directions of the
 * traffic. Calls going out are read from the recorded calls in scripts, and callbacks coming in
 * are read from heard, where each provider event is one line of text. Most provider tests follow
 * one cycle: act on the provider or Send a callback, Deliver a frame, then compare the heard
 * lines, clearing them between steps. The first two tests need no fixture, since they check only
 * how message texts are parsed and arguments are written.
 */
#include "ads/providers/AdBridge.h"

#include "ads/providers/AdBridgeTestSupport.h"
#include "ads/providers/AdMobAdProvider.h"
#include "ads/providers/SuperAwesomeAdProvider.h"
#include "ads/providers/VungleAdProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::AdBridgeCommon::AdBridgeMethodInvoker;
using Tessal::Monetization::AdBridgeCommon::CallbackMessage;
using Tessal::Monetization::AdBridgeCommon::IosObjectiveCObject;
using Tessal::Monetization::SuperAwesome::SuperAwesomeAdProvider;
using Tessal::Monetization::Vungle::VungleAdProvider;

// One callback text and what reading it should give. The pair holds the placement id and the ad
// type.
struct MessageCase {
    const char* name;
    const char* json;
    std::optional<std::pair<std::string, AdType>> expected; // none: invalid
};

// Keys and type names match in any case, and a type may also be a number, 0 for Interstitial and 1
// for Video. A missing key is tolerated: no type reads as Interstitial and no placement as an
// empty id. A type that is present but unknown, such as 2 or "Banner", makes the whole message
// invalid, as does text that is not a JSON object.
TEST(CallbackMessage, ReadsTheBridgesCallbackBodies) {
    const std::vector<MessageCase> cases = {
        {"both keys", R"({"placementId":"p1","adType":"Video"})", {{"p1", AdType::Video}}},
        {"keys in capitals, type in lower case", R"({"PLACEMENTID":"p2","ADTYPE":"video"})", {{"p2", AdType::Video}}},
        {"type as a number", R"({"placementId":"p3","adType":1})", {{"p3", AdType::Video}}},
        {"type 0", R"({"placementId":"p3","adType":0})", {{"p3", AdType::Interstitial}}},
        {"no type: an interstitial", R"({"placementId":"p4"})", {{"p4", AdType::Interstitial}}},
        {"other keys ignored",
         R"({"placementId":"p5","adType":"Interstitial","extra":[1,2]})",
         {{"p5", AdType::Interstitial}}},
        {"no placement", R"({"adType":"Video"})", {{"", AdType::Video}}},
        {"a number beyond the types", R"({"placementId":"p6","adType":2})", std::nullopt},
        {"an unknown type name", R"({"placementId":"p6","adType":"Banner"})", std::nullopt},
        {"not an object", R"(["p7","Video"])", std::nullopt},
        {"not JSON", "placement p8", std::nullopt},
        {"cut short", R"({"placementId":)", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CallbackMessage> read = CallbackMessage::Read(c.json);
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        // Both sides are known to be empty here, so there are no fields to compare and neither
        // optional may be dereferenced.
        if (!read) continue;
        EXPECT_EQ(read->placementId, c.expected->first);
        EXPECT_EQ(read->adType, c.expected->second);
    }
}

TEST(IosObjectiveCObject, WritesTheArgumentsAsAJsonArrayAndReadsTheFirstReturnedElement) {
    // Each argument keeps its JSON type: the string is quoted, while the bool and the number stay
    // bare.
    EXPECT_EQ(IosObjectiveCObject::SerializeParameters({std::string("app"), true, 400}), R"(["app",true,400])");
    EXPECT_EQ(IosObjectiveCObject::FirstOfJsonArray("[true]"), engine::NativeValue(true));
    // Elements after the first are ignored, so the answer is false although a true follows.
    EXPECT_EQ(IosObjectiveCObject::FirstOfJsonArray("[false, true]"), engine::NativeValue(false));
    // Null stands for "no answer". An empty array gives it, and so does a bare value outside an
    // array, even one that would be valid JSON.
    EXPECT_TRUE(IosObjectiveCObject::FirstOfJsonArray("[]").IsNull());
    EXPECT_TRUE(IosObjectiveCObject::FirstOfJsonArray("true").IsNull());
}

class AdBridge : public BridgeTest {};

// The three calls are recorded during Start itself, before a frame has run. Only the provider's
// initialized state waits for the native side's answer, hence the Deliver before isInitialized.
TEST_F(AdBridge, StartsTheNativeSideInTheFixedOrderAndASecondStartSendsNothing) {
    VungleAdProvider* vungle = Start<VungleAdProvider>("vungle");
    ASSERT_NE(vungle, nullptr);
    EXPECT_EQ(scripts.vungle->MethodNames(),
              (std::vector<std::string>{"disableDebugLogs", "setEngineCallbackReceiverName", "initialize"}));
    EXPECT_EQ(scripts.vungle->calls[1].args, (std::vector<std::string>{"VungleAndroidReceiver"}));
    // The app id and the personalised-ads flag (the player is not restricted).
    EXPECT_EQ(scripts.vungle->calls[2].args, (std::vector<std::string>{"vungle-app", "true"}));
    Deliver();
    EXPECT_TRUE(vungle->isInitialized());
    // Emptying the record makes the last check cover just the repeated start, which is tried both
    // directly and through a second GetAdProvider.
    scripts.vungle->calls.clear();
    vungle->Initialize({});
    Tessal::Common::Ads::AbstractAdProvider::GetAdProvider("vungle");
    EXPECT_TRUE(scripts.vungle->calls.empty());
}

TEST_F(AdBridge, OnIOSTheCallsGoThroughTheEntryPointsNamingTheClass) {
    // SetUp has already chosen an Android device, so the switch must come before Start, whose
    // calls depend on the platform.
    UseDevice(IPhone("12.0"));
    VungleAdProvider* vungle = Start<VungleAdProvider>("vungle");
    ASSERT_NE(vungle, nullptr);
    // Stops the test unless there are exactly three calls, because the lines below index up to
    // calls[2].
    ASSERT_EQ(scripts.vungle->calls.size(), 3u);
    for (const auto& call : scripts.vungle->calls)
        EXPECT_EQ(call.className, "VungleAdBridgeReceiver");
    EXPECT_EQ(scripts.vungle->calls[1].args, (std::vector<std::string>{"VungleIOSReceiver"}));
    EXPECT_EQ(scripts.vungle->calls[2].args, (std::vector<std::string>{"vungle-app", "true"}));
    Deliver();
    ASSERT_TRUE(vungle->isInitialized());
    vungle->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "vungle_p1");
    Deliver();
    // The query's answer comes back as the first element of a JSON array.
    EXPECT_TRUE(vungle->HasCachedAd(AdType::Video, "vungle_p1"));
    // This placement was never cached, so the true above comes from the placement asked about and
    // not from a fixed reply.
    EXPECT_FALSE(vungle->HasCachedAd(AdType::Video, "vungle_p2"));
}

// The receiver of SuperAwesome, which keeps the standard mapping.
class StandardMapping : public BridgeTest {
protected:
    // Leaves an initialized provider with two video placements and one interstitial loaded, and an
    // empty event record. A failed ASSERT here keeps the test body from running, so the tests can
    // use provider without checking it for null.
    void SetUp() override {
        BridgeTest::SetUp();
        provider = Start<SuperAwesomeAdProvider>("superawesome");
        ASSERT_NE(provider, nullptr);
        ASSERT_TRUE(provider->isInitialized());
        // One cache at a time: the network takes no second while one is under way.
        provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "superawesome_p1");
        // Finishes the first load before the next request is made. Without this frame the second
        // CacheAd would meet a network that is still busy.
        Deliver();
        provider->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "superawesome_p2");
        Deliver();
        provider->CacheAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(), "superawesome_home");
        Deliver();
        // Shows wait for the test's callbacks.
        scripts.superawesome->show = Simulated::AdBridgeScript::Show::Never;
        // Drops the events of the three loads, so that tests start from an empty record.
        heard.lines.clear();
    }
    // The object name the callbacks are addressed to. It is the Android receiver because SetUp
    // runs on the Android device.
    static constexpr const char* kReceiver = "SuperAwesomeAdBridgeAndroidReceiver";
    // Not owned: Start gets it from the provider registry, which TearDown resets.
    SuperAwesomeAdProvider* provider = nullptr;
};

// Two watched callbacks and one close must give a single finished line, placed before the
// dismissed one. All three messages are sent before one Deliver, so their order has to survive
// within a frame. The double space in the expected text is the empty tier: provider, space, no
// tier, space, slot.
TEST_F(StandardMapping, WatchedThenClosedPaysBeforeTheDismissalAndOnlyOnce) {
    provider->ShowAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), AdLocations::REVIVAL_VIDEOS(), "superawesome_p1");
    // Discards anything ShowAd raised, leaving just the lines caused by the callbacks below.
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdWatched", Body("superawesome_p1"));
    Send(kReceiver, "CallbackOnAdWatched", Body("superawesome_p1"));
    Send(kReceiver, "CallbackOnAdClosed", Body("superawesome_p1"));
    Deliver();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{
                               "finished superawesome  pool1_videos revival_videos",
                               "dismissed superawesome  pool1_videos revival_videos",
                           }));
}

// The watch is remembered for the network as a whole and not per placement. The close decides
// which slot is reported: watching superawesome_p1 and then closing superawesome_p2 finishes
// pool2_videos, and a close without a placement reports the undetermined slot.
TEST_F(StandardMapping, AWatchedVideoPaysAtTheNetworksNextCloseWhicheverPlacementItNames) {
    // The close names another placement (or none): the video was still watched.
    struct Case {
        const char* name;
        std::string watchedBody;
        std::string closedBody;
        const char* finishedSlot;
    };
    const std::vector<Case> cases = {
        {"the same placement", Body("superawesome_p1"), Body("superawesome_p1"), "pool1_videos"},
        {"another placement", Body("superawesome_p1"), Body("superawesome_p2"), "pool2_videos"},
        {"no placement", Body("superawesome_p1"), R"({"adType":"Video"})", "undetermined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.lines.clear();
        Send(kReceiver, "CallbackOnAdWatched", c.watchedBody);
        Send(kReceiver, "CallbackOnAdClosed", c.closedBody);
        Deliver();
        // Guards the two indexed reads below and also rules out extra events.
        ASSERT_EQ(heard.lines.size(), 2u);
        // A result of 0 from rfind with start 0 means the line begins with this text. The slot is
        // then searched for separately, so tier and location are left open.
        EXPECT_EQ(heard.lines[0].rfind("finished superawesome", 0), 0u);
        EXPECT_NE(heard.lines[0].find(c.finishedSlot), std::string::npos) << heard.lines[0];
        EXPECT_EQ(heard.lines[1].rfind("dismissed superawesome", 0), 0u);
        // The close used the watch up: the next close only dismisses.
        heard.lines.clear();
        // Besides proving the watch is spent, this leaves no pending watch behind for the next
        // case, which uses the same provider.
        Send(kReceiver, "CallbackOnAdClosed", Body("superawesome_p1"));
        Deliver();
        ASSERT_EQ(heard.lines.size(), 1u);
        EXPECT_EQ(heard.lines[0].rfind("dismissed superawesome", 0), 0u);
    }
}

// A watched callback raises nothing by itself, since the finished event waits for a close. The
// rows share one provider and such a watch stays pending, so their order matters: here the watched
// row comes after the close that expects a dismissal alone.
TEST_F(StandardMapping, MapsEachCallbackToItsListenerCall) {
    provider->ShowAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(), AdLocations::HOME_INTERSTITIALS(),
                     "superawesome_home");
    heard.lines.clear();
    struct Case {
        const char* callback;
        std::string body;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"CallbackOnAdLoaded", Body("superawesome_p1"), {"cached superawesome  pool1_videos"}},
        {"CallbackOnAdLoadFailed", Body("superawesome_p2"), {"cache failed superawesome  pool2_videos"}},
        {"CallbackOnAdShowed",
         Body("superawesome_home", "Interstitial"),
         {"showed superawesome  home_interstitials home_interstitials"}},
        {"CallbackOnAdClicked",
         Body("superawesome_home", "Interstitial"),
         {"clicked superawesome  home_interstitials home_interstitials"}},
        {"CallbackOnAdClosed",
         Body("superawesome_home", "Interstitial"),
         {"dismissed superawesome  home_interstitials home_interstitials"}},
        // A show failure is not the standard mapping's.
        {"CallbackOnAdShowFailed", Body("superawesome_p1"), {}},
        {"CallbackOnAdWatched", Body("superawesome_p1"), {}},
        // An unknown placement keeps no tier and the undetermined slot.
        {"CallbackOnAdLoaded", Body("elsewhere"), {"cached superawesome  undetermined"}},
        // A malformed text raises nothing.
        {"CallbackOnAdLoaded", "{\"placementId\":", {}},
        {"CallbackOnAdLoaded", R"({"placementId":"superawesome_p1","adType":7})", {}},
    };
    for (const Case& c : cases) {
        // The body is part of the trace because CallbackOnAdLoaded appears in four rows and its
        // name alone would not identify the failing one.
        SCOPED_TRACE(std::string(c.callback) + " " + c.body);
        heard.lines.clear();
        Send(kReceiver, c.callback, c.body);
        Deliver();
        // Compares the complete list, so an additional event fails a row just as a missing one
        // does.
        EXPECT_EQ(heard.lines, c.heard);
    }
}

TEST_F(StandardMapping, TheSimulatedNetworkAnswersAsScripted) {
    using Load = Simulated::AdBridgeScript::Load;
    // The scripted results are taken in order: Fail answers the request for "a" and Late the one
    // for "b".
    scripts.superawesome->loads = {Load::Fail, Load::Late, Load::Malformed, Load::Never};
    scripts.superawesome->lateFrames = 5;
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "a");
    Deliver();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cache failed superawesome  pool1_videos"}));
    heard.lines.clear();
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "b");
    // Three frames are short of the five-frame delay, so nothing may be heard yet. The next five
    // bring the total to eight, past the delay, and the cached line must then be there.
    Frames(3);
    EXPECT_TRUE(heard.lines.empty());
    Frames(5);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cached superawesome  pool1_videos"}));
    heard.lines.clear();
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "c");
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "d");
    // Ten frames exceed both the usual one-frame answer and the five-frame delay, so an empty
    // record means no event at all and not one still on its way.
    Frames(10);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, "d"));
}

} // namespace

namespace {

// AdMob keeps the same mapping; its show stores the location only, and the slot
// comes from the placement's cache entry.
class AdMobMapping : public BridgeTest {};

TEST_F(AdMobMapping, MapsEachCallbackToItsListenerCall) {
    auto* provider = Start<EngineCommon::Tessal::Monetization::AdMob::AdMobAdProvider>("admob");
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(provider->isInitialized());
    // With the simulated network silent, the events checked below come from the messages this test
    // sends by hand.
    scripts.admob->load = Simulated::AdBridgeScript::Load::Never;
    scripts.admob->show = Simulated::AdBridgeScript::Show::Never;
    // Ties admob_p2 to the second video pool. The expected lines take pool2_videos from this
    // entry, while welcome_back_videos comes from the later ShowAd.
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "admob_p2");
    Send("AdMobAdBridgeAndroidReceiver", "CallbackOnAdLoaded", Body("admob_p2"));
    Deliver();
    // The loaded callback was sent by hand, so the simulated network's own set of loaded
    // placements is filled by hand too, before ShowAd is required to succeed.
    scripts.admob->loaded.insert("admob_p2");
    ASSERT_TRUE(
        provider->ShowAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), AdLocations::WELCOME_BACK_VIDEOS(), "admob_p2"));
    struct Case {
        const char* callback;
        std::vector<std::string> heard;
    };
    // The rows run in sequence on one shown ad. The watched row hears nothing but leaves the watch
    // pending, and the closed row after it therefore expects finished and then dismissed.
    const std::vector<Case> cases = {
        {"CallbackOnAdShowed", {"showed admob  pool2_videos welcome_back_videos"}},
        {"CallbackOnAdClicked", {"clicked admob  pool2_videos welcome_back_videos"}},
        {"CallbackOnAdWatched", {}},
        {"CallbackOnAdClosed",
         {"finished admob  pool2_videos welcome_back_videos", "dismissed admob  pool2_videos welcome_back_videos"}},
        {"CallbackOnAdLoadFailed", {"cache failed admob  pool2_videos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        heard.lines.clear();
        Send("AdMobAdBridgeAndroidReceiver", c.callback, Body("admob_p2"));
        Deliver();
        EXPECT_EQ(heard.lines, c.heard);
    }
}

} // namespace
