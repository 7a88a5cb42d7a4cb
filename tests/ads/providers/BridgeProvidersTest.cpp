/*
 * Checks the Vungle, AdMob and SuperAwesome ad providers and the advertising identifier request
 * against simulated native sides. A test starts a provider through the shared support code, plays
 * native callbacks into its receiver with Send and lets them arrive with Deliver or Frames. What
 * the provider raises lands as text lines in heard, and what it asked of the native side is kept
 * as calls in scripts, so a test can compare both ends. Callbacks are queued, so an expectation
 * placed before Deliver sees the state before the answer.
 */
#include "ads/providers/AdBridgeTestSupport.h"
#include "ads/providers/AdMobAdProvider.h"
#include "ads/providers/SuperAwesomeAdProvider.h"
#include "ads/providers/VungleAdProvider.h"
#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using EngineCommon::Tessal::Monetization::AdMob::AdMobAdBridge;
using EngineCommon::Tessal::Monetization::AdMob::AdMobAdProvider;
using Tessal::Monetization::SuperAwesome::SuperAwesomeAdProvider;
using Tessal::Monetization::Vungle::VungleAdProvider;

// The providers draw different lines: in these rows Vungle takes a Kindle from API 22 but not 21,
// SuperAwesome takes Android from API 16, and AdMob takes no Kindle. Vungle and SuperAwesome
// refuse iOS 7.1.2, while a version that cannot be read as a number is let through by all three.
TEST(BridgeProviders, PlatformRules) {
    struct Case {
        const char* name;
        AdDeviceFacts device;
        bool vungle, admob, superawesome;
    };
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    const std::vector<Case> cases = {
        {"Android phone, API 28", Android(28), true, true, true},
        {"Android API 16", Android(16), true, true, true},
        {"Android API 15", Android(15), true, true, false},
        {"Kindle API 21", Android(21, true), false, false, true},
        {"Kindle API 22", Android(22, true), true, false, true},
        {"iOS 7.1.2", IPhone("7.1.2"), false, true, false},
        {"iOS 8.0", IPhone("8.0"), true, true, true},
        {"iOS 12", IPhone("12"), true, true, true},
        {"iOS version that is no number", IPhone("beta.3"), true, true, true},
        {"another platform", desktop, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VungleAdProvider::IsPlatformSupported(c.device), c.vungle);
        EXPECT_EQ(AdMobAdProvider::IsPlatformSupported(c.device), c.admob);
        EXPECT_EQ(SuperAwesomeAdProvider::IsPlatformSupported(c.device), c.superawesome);
    }
}

// Hands each test an initialized provider: the start answer is delivered and its line cleared, so
// a test sees only the lines of its own steps.
class Vungle : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        provider = Start<VungleAdProvider>("vungle");
        ASSERT_NE(provider, nullptr);
        Deliver();
        ASSERT_TRUE(provider->isInitialized());
        heard.lines.clear();
    }
    static constexpr const char* kReceiver = "VungleAndroidReceiver";
    VungleAdProvider* provider = nullptr;
};

// An id waits in the provider from CacheAd until its load report. The first report removes it,
// which is why a repeated report and one for a foreign id both end in silence.
TEST_F(Vungle, CachesReportsTheStartAndForgetsTheIdOnceLoaded) {
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "vungle_p1");
    EXPECT_EQ(scripts.vungle->CallsOf("redirectAndLogLoadVideoAdCall").back().args,
              (std::vector<std::string>{"vungle_p1"}));
    Deliver();
    ASSERT_EQ(heard.lines.size(), 2u);
    // rfind with position 0 can match only at the beginning, so this compares a prefix and leaves
    // the rest of the line unchecked.
    EXPECT_EQ(heard.lines[0].rfind("started vungle", 0), 0u);
    EXPECT_EQ(heard.lines[1].rfind("cached vungle", 0), 0u);
    // A second load report for it, or one for an id never cached, raises nothing.
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdLoaded", Body("vungle_p1"));
    Send(kReceiver, "CallbackOnAdLoaded", Body("never_cached"));
    Deliver();
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(Vungle, AFailureForAnUnknownIdFailsThePendingCache) {
    // The simulated network must stay silent here, or its own load answer could settle the request
    // before the failure sent below.
    scripts.vungle->load = Simulated::AdBridgeScript::Load::Never;
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "vungle_p1");
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdLoadFailed", Body("stranger"));
    Deliver();
    // The two spaces enclose an empty tier, since no test in this file sets one.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cache failed vungle  pool1_videos"}));
    // It is forgotten: its late fill raises nothing.
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdLoaded", Body("vungle_p1"));
    Deliver();
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(Vungle, TheWatchedCallbackPaysAtOnceAndTheCloseOnlyDismisses) {
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), "vungle_p1");
    Deliver();
    heard.lines.clear();
    // The caching above uses the script's load answer; the show answers are turned off so that the
    // callbacks sent below are the only ones.
    scripts.vungle->show = Simulated::AdBridgeScript::Show::Never;
    ASSERT_TRUE(
        provider->ShowAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), AdLocations::REVIVAL_VIDEOS(), "vungle_p1"));
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdShowed", Body("vungle_p1"));
    Send(kReceiver, "CallbackOnAdWatched", Body("vungle_p1"));
    Deliver();
    // The payment does not wait for the close, so a close that never comes cannot cost it. The
    // close later adds the dismissal and no second payment.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{
                               "showed vungle  pool1_videos revival_videos",
                               "finished vungle  pool1_videos revival_videos",
                           }));
    heard.lines.clear();
    Send(kReceiver, "CallbackOnAdClosed", Body("vungle_p1"));
    Deliver();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"dismissed vungle  pool1_videos revival_videos"}));
}

// Starts nothing itself, because these tests must set the start answer in the script before the
// provider exists.
class VungleRetry : public BridgeTest {};

TEST_F(VungleRetry, AFailedStartIsRetriedOnTheSameBridgeAndReceiver) {
    scripts.vungle->start = Simulated::AdBridgeScript::Start::Fail;
    VungleAdProvider* provider = Start<VungleAdProvider>("vungle");
    ASSERT_NE(provider, nullptr);
    Deliver();
    EXPECT_EQ(provider->initState(), Tessal::Common::Ads::AbstractAdProvider::InitState::Uninitialized);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed vungle"}));
    const auto* bridge = provider->bridge();
    scripts.vungle->start = Simulated::AdBridgeScript::Start::Succeed;
    // Fetching a provider whose start failed starts it again; this call is the whole retry.
    Tessal::Common::Ads::AbstractAdProvider::GetAdProvider("vungle");
    EXPECT_EQ(provider->bridge(), bridge);
    EXPECT_EQ(engine::FindObjectsOfType<Tessal::Monetization::Vungle::VungleCallbackReceiver>().size(), 1u);
    Deliver();
    // The answer reaches the handlers: the provider is started.
    EXPECT_TRUE(provider->isInitialized());
    EXPECT_EQ(scripts.vungle->CallsOf("initialize").size(), 2u);
}

TEST_F(VungleRetry, AStartAnswerThatIsNoFlagLeavesTheProviderStarting) {
    scripts.vungle->start = Simulated::AdBridgeScript::Start::Malformed;
    VungleAdProvider* provider = Start<VungleAdProvider>("vungle");
    ASSERT_NE(provider, nullptr);
    Deliver();
    EXPECT_TRUE(provider->isInitializing());
    // The provider is still waiting, so a readable answer completes the same start. The flag is
    // accepted in upper case too.
    Send("VungleAndroidReceiver", "CallbackOnInitialized", "TRUE");
    Deliver();
    EXPECT_TRUE(provider->isInitialized());
}

class AdMob : public BridgeTest {};

TEST_F(AdMob, OnAndroidStartsAtOnceWithTheScreenShareAndTheDeviceIdAsTestDevice) {
    // Four fifths of each side are sent to initialize: 500 gives 400 and 900 gives 720.
    engine::Screen::SetResolution(500, 900);
    engine::SystemInfo::SetDeviceUniqueIdentifier("ab12cd");
    AdMobAdProvider* provider = Start<AdMobAdProvider>("admob");
    ASSERT_NE(provider, nullptr);
    // No Deliver stands before this line: on Android the start does not wait for a native answer.
    EXPECT_TRUE(provider->isInitialized());
    EXPECT_EQ(scripts.admob->MethodNames(),
              (std::vector<std::string>{"disableDebugLogs", "setEngineCallbackReceiverName", "initialize",
                                        "setTestDeviceInformation"}));
    EXPECT_EQ(scripts.admob->calls[2].args, (std::vector<std::string>{"true", "400", "720"}));
    EXPECT_EQ(scripts.admob->calls[3].args.at(1), "AB12CD");
    // The identifier is process-wide, so it is cleared here to keep it out of later tests.
    engine::SystemInfo::SetDeviceUniqueIdentifier("");
}

TEST_F(AdMob, OnIOSWaitsForTheNativeStartAndNamesTheTestDeviceByTheHashedAdvertisingId) {
    UseDevice(IPhone("14.2"));
    AdMobAdProvider* provider = Start<AdMobAdProvider>("admob");
    ASSERT_NE(provider, nullptr);
    // The identifier has not come yet: the test device is sent empty.
    EXPECT_EQ(scripts.admob->CallsOf("setTestDeviceInformation").at(0).args.at(1), "");
    EXPECT_TRUE(provider->isInitializing());
    Deliver();
    EXPECT_TRUE(provider->isInitialized());
    // An MD5 digest has 16 bytes, two hexadecimal digits each, so 32 characters show that a hash
    // has replaced the empty value.
    EXPECT_EQ(provider->bridge()->hashedAdvertisingId().size(), 32u);
}

TEST(AdMobHash, IsTheUpperCaseHexOfTheMd5OfTheIdentifier) {
    EXPECT_EQ(AdMobAdBridge::HashAdvertisingId("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

class AdvertisingId : public BridgeTest {};

TEST_F(AdvertisingId, TheDeviceAnswersWithAnIdAFailureOrNotSupported) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    using Answer = Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::AdvertisingIdAnswer;
    using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    struct Case {
        const char* name;
        Answer answer;
        bool started;
        std::string heard;
    };
    Answer id;
    id.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    // A user who opted out still yields the identifier; only the flag tells the caller about the
    // choice.
    Answer optedOut = id;
    optedOut.trackingEnabled = false;
    Answer failure;
    // trackingEnabled keeps its default, which the first case shows to be true. The text expected
    // for this case still reads false, so a failure reports tracking as off.
    failure.kind = Answer::Kind::Failure;
    failure.error = "no play services";
    Answer unsupported;
    unsupported.kind = Answer::Kind::NotSupported;
    const std::vector<Case> cases = {
        {"an identifier", id, true, "38400000-8cf0-11bd-b23e-10b96e40000d true "},
        {"tracking off", optedOut, true, "38400000-8cf0-11bd-b23e-10b96e40000d false "},
        {"a failure", failure, true, " false no play services"},
        {"not supported", unsupported, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceUtilitySimulated::SetAdvertisingIdAnswer(c.answer);
        std::string heardText;
        int calls = 0;
        // The lambda writes to locals of this iteration, so the answer has to arrive before the
        // iteration ends; Frames(2) below sees to that.
        const bool started = DeviceUtility::RequestAdvertisingIdentifierAsync(
            [&](const std::string& advertisingId, bool tracking, const std::string& error) {
                ++calls;
                // Empty parts leave a mark in this text: an identifier without an error ends in a
                // space, a failure begins with one.
                heardText = advertisingId + " " + (tracking ? "true" : "false") + " " + error;
            });
        EXPECT_EQ(started, c.started);
        // Never in the same call: in a later frame.
        EXPECT_EQ(calls, 0);
        Frames(2);
        // A refused request returns false and does not call back, so a caller that waits for the
        // callback must look at the return value first.
        EXPECT_EQ(calls, c.started ? 1 : 0);
        EXPECT_EQ(heardText, c.heard);
    }
}

} // namespace
