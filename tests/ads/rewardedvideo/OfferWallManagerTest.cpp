/*
 * Drives OfferWallManager against a simulated Supersonic network, from start-up to payout. Network
 * callbacks are sent as text messages to the bridge receiver and take effect once frames deliver
 * them, after which the tests read the coins, the paid total in the save, the request state, the
 * analytics events and the recorded native calls. The manager and the network wrapper are static
 * state shared by all tests, so both are reset around each one. The manager starts the network
 * only when the age answer is known and the device and settings allow it.
 */
#include "ads/rewardedvideo/OfferWallManager.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/networks/supersonic/Supersonic.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::SupersonicPlugin::Supersonic;
using State = OfferWallManager::RequestStates;

constexpr const char* kReceiver = "SupersonicBridgeReceiver";

class OfferWallManagerTest : public BridgeTest {
protected:
    // The resets come before the network is registered and the age is answered, so each test
    // begins with a manager that has not been initialized. Tests that need a running network call
    // Start themselves.
    void SetUp() override {
        BridgeTest::SetUp();
        Supersonic::ResetForTests();
        OfferWallManager::ResetForTests();
        Tessal::Monetization::Simulated::RegisterSupersonic(script);
        AnswerTheAgeGate();
        Frames(1); // the engine's real time starts
    }
    void TearDown() override {
        OfferWallManager::ResetForTests();
        Supersonic::ResetForTests();
        BridgeTest::TearDown();
    }
    // An adult's birthday: the age answer is known.
    static void AnswerTheAgeGate() {
        // Both month and year are set; a month of 0 alone puts the age gate back to waiting, as
        // the last test uses.
        UserSave::SetAgeRestrictionInputMonth(5);
        UserSave::SetAgeRestrictionInputYear(1990);
    }
    static OfferWallManager& Wall() { return OfferWallManager::instance(); }
    // Relies on SetUp having answered the age gate, as the network would not start otherwise.
    // Messages from start-up are delivered and the recorded calls dropped, so that later call
    // counts begin at zero.
    void Start() {
        Wall().Initialize();
        ASSERT_TRUE(Supersonic::IsInitialized());
        Deliver();
        script->calls.clear();
    }
    // Counts the native calls recorded since the last clear; the comparison adds 1 for a match and
    // 0 otherwise.
    int Calls(const std::string& method) const {
        int n = 0;
        for (const auto& call : script->calls)
            n += call.method == method;
        return n;
    }
    // Sends a credit report and delivers it at once, so callers can check the payout on the next
    // line.
    void Credit(const std::string& payload) {
        Send(kReceiver, "callback_onOfferwallAdCredited", payload);
        Deliver();
    }
    // Returns the values in the order they were logged and skips events without the key. An empty
    // result therefore means that no such event carried it.
    std::vector<std::string> Logged(const std::string& name, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& e : analytics.events)
            if (e.name == name && e.parameters.contains(key)) values.push_back(e.parameters.at(key));
        return values;
    }
    // Real time goes on while the device's clock is set `utcShift` seconds off.
    void Wait(double seconds, double utcShift = 0) {
        if (utcShift != 0) {
            // UTC ticks run at 1e7 per second. UTC is first set back by the monotonic time and
            // then advanced by it again, which leaves just the shift. With 10 s elapsed and a
            // shift of -3600, it goes back 3610 s and then forward 10 s.
            const double monotonic = clock.MonotonicSeconds();
            clock.SetUtcTicks(clock.UtcTicks() - static_cast<int64_t>(monotonic * 1e7) +
                              static_cast<int64_t>(utcShift * 1e7));
            clock.Advance(monotonic);
        }
        clock.Advance(seconds);
    }

    // Shared with the simulated network, which records its calls here for Calls to count.
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
};

// With the flag false and credits above 0, the credits are paid whatever the paid total says.
// Otherwise the payout is the total minus what was already paid, never below 0: a total of 60 with
// 45 paid gives 15, and a total of 40 with 60 paid gives 0. Numbers and flags may also arrive as
// texts.
TEST_F(OfferWallManagerTest, CreditReportsPayNewCreditsOrWhatTheTotalExceedsThePaidCoins) {
    struct Case {
        const char* name;
        std::string payload;
        // Paid total put into the save before the report arrives.
        int32_t paidBefore;
        int32_t pays;
        State state;
        bool logsError = false; // a faulty report pays nothing and still ends the request
        // The payload could not be parsed at all, so the log must quote it in full. A payload that
        // parses but lacks a value or holds an unusable one sets only logsError.
        bool unreadable = false;
    };
    // In an order in which the paid total only grows, as it does in the save.
    const std::vector<Case> cases = {
        {"new credits", R"({"credits":5,"totalCredits":40,"totalCreditsFlag":false})", 0, 5, State::Succeeded},
        {"no new credits, total above paid", R"({"credits":0,"totalCredits":15,"totalCreditsFlag":false})", 5, 10,
         State::Succeeded},
        {"texts", R"({"credits":"7","totalCredits":"9","totalCreditsFlag":"False","other":1})", 15, 7,
         State::Succeeded},
        {"new credits whatever was paid", R"({"credits":5,"totalCredits":40,"totalCreditsFlag":false})", 38, 5,
         State::Succeeded},
        {"the total counts", R"({"credits":5,"totalCredits":60,"totalCreditsFlag":true})", 45, 15, State::Succeeded},
        {"the total is paid", R"({"credits":5,"totalCredits":60,"totalCreditsFlag":true})", 60, 0, State::Succeeded},
        {"more paid than the total", R"({"credits":0,"totalCredits":40,"totalCreditsFlag":true})", 60, 0,
         State::Succeeded},
        {"missing total", R"({"credits":5,"totalCreditsFlag":false})", 60, 0, State::Succeeded, true},
        {"missing flag", R"({"credits":5,"totalCredits":90})", 60, 0, State::Succeeded, true},
        {"unreadable", "not even {json", 60, 0, State::Succeeded, true, true},
        // Number texts and escapes the reader raises on are as unreadable.
        {"letters after digits", R"({"credits":5abc,"totalCredits":90,"totalCreditsFlag":false})", 60, 0,
         State::Succeeded, true, true},
        {"an integer past 64 bits", R"({"credits":100000000000000000000,"totalCredits":90,"totalCreditsFlag":false})",
         60, 0, State::Succeeded, true, true},
        {"bad \\u digits", R"({"credits":"\u12G4","totalCredits":90,"totalCreditsFlag":false})", 60, 0,
         State::Succeeded, true, true},
        {"a double past the range", R"({"credits":1.5e999,"totalCredits":90,"totalCreditsFlag":false})", 60, 0,
         State::Succeeded, true, true},
        {"not a number", R"({"credits":"five","totalCredits":90,"totalCreditsFlag":false})", 60, 0, State::Succeeded,
         true},
        {"too large", R"({"credits":5000000000,"totalCredits":90,"totalCreditsFlag":false})", 60, 0, State::Succeeded,
         true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t coins = InventorySave::coins();
        // The save offers an increment, so the difference is added. After the "texts" case the
        // total stands at 22 and the next case wants 38, so 16 is added.
        UserSave::IncrementOfferWallCoinsPaidOut("supersonic",
                                                 c.paidBefore - UserSave::GetOfferWallCoinsPaidOut("supersonic"));
        ASSERT_EQ(UserSave::GetOfferWallCoinsPaidOut("supersonic"), c.paidBefore);
        Send(kReceiver, "callback_onGetOfferwallCreditsFailed", "error"); // every report must end the request
        Deliver();
        // Proves the starting state. A Succeeded left over from the previous case would otherwise
        // satisfy the state check below.
        ASSERT_EQ(Wall().requestCreditsState(), State::Failed);
        // Cleared after the failure report, so the checks below see only what the credit report
        // caused.
        analytics.events.clear();
        log->Clear();
        Credit(c.payload);
        EXPECT_EQ(InventorySave::coins(), coins + c.pays);
        // The paid total must move by the same amount as the coins, because later reports that go
        // by the total subtract it.
        EXPECT_EQ(UserSave::GetOfferWallCoinsPaidOut("supersonic"), c.paidBefore + c.pays);
        EXPECT_EQ(Wall().requestCreditsState(), c.state);
        // A payout of 0 logs no event, rather than one with the result 0.
        EXPECT_EQ(Logged("OfferWall Payout", "Result"),
                  c.pays ? std::vector<std::string>{std::to_string(c.pays)} : std::vector<std::string>{});
        EXPECT_EQ(log->Contains("[OfferWallManager] "), c.logsError);
        if (c.unreadable) {
            EXPECT_TRUE(log->Contains("[OfferWallManager] Unreadable payload: " + c.payload));
        }
        if (std::string(c.name) == "missing total") {
            EXPECT_TRUE(log->Contains("[OfferWallManager] Missing parameters in payload [FrameCount] "));
        }
    }
}

TEST_F(OfferWallManagerTest, APayoutIsAnnouncedBeforeTheCoinsAndThePaidTotalMove) {
    Start();
    std::vector<std::string> heard;
    // The listener reads the save while the event is being raised, which captures the order: the
    // text holds the old coins and a paid total of 0, although 12 are announced. A listener can
    // thus still show the balance from before the payout.
    Connection c = Wall().onPendingRewardsReceived.Subscribe([&](int32_t amount) {
        heard.push_back(std::to_string(amount) + " coins " + std::to_string(InventorySave::coins()) + " paid " +
                        std::to_string(UserSave::GetOfferWallCoinsPaidOut("supersonic")));
    });
    const int32_t coins = InventorySave::coins();
    Credit(R"({"credits":12,"totalCredits":12,"totalCreditsFlag":false})");
    EXPECT_EQ(heard, std::vector<std::string>{"12 coins " + std::to_string(coins) + " paid 0"});
    EXPECT_EQ(InventorySave::coins(), coins + 12);
    EXPECT_EQ(UserSave::GetOfferWallCoinsPaidOut("supersonic"), 12);
}

TEST_F(OfferWallManagerTest, CreditRequestsAreThrottledOnRealTime) {
    Start();
    Wall().GetPendingRewards(); // the first goes at once
    EXPECT_EQ(Calls("getOfferwallCredits"), 1);
    Deliver(); // the network answers: succeeded
    ASSERT_EQ(Wall().requestCreditsState(), State::Succeeded);
    // 31 s would be enough after a failed request, as shown below, but not after a successful one.
    Wait(31);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 1);
    // 31 and 90 make 121 s, which is past the wait that follows a success.
    Wait(90); // 121 s since the request
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 2);
    Send(kReceiver, "callback_onGetOfferwallCreditsFailed", "error");
    Frames(1);
    // The simulated network also answered the second request: drop that by failing last.
    Send(kReceiver, "callback_onGetOfferwallCreditsFailed", "error");
    Frames(1);
    ASSERT_EQ(Wall().requestCreditsState(), State::Failed);
    // After a failure the wait is shorter: 29 s is still too early, and the 2 s added below bring
    // it to 31 s, which is enough.
    Wait(29);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 2);
    Wait(2);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 3);
}

TEST_F(OfferWallManagerTest, AnUnansweredRequestGivesWayAfterAMinute) {
    Start();
    Wall().GetPendingRewards(); // no frame: the answer never arrives
    ASSERT_EQ(Wall().requestCreditsState(), State::InProgress);
    // Brackets the limit: at 59 s the open request still blocks a new one, at 61 s it no longer
    // does.
    Wait(59);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 1);
    Wait(2);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 2);
    // The replacement request is itself open now, so the state stays InProgress.
    EXPECT_EQ(Wall().requestCreditsState(), State::InProgress);
}

// Setting the device's clock back an hour must not hold the requests back.
TEST_F(OfferWallManagerTest, ADeviceClockChangeDoesNotBlockRequests) {
    Start();
    Wall().GetPendingRewards();
    Deliver();
    // 121 s is enough after a success. Measured on the device's clock, the elapsed time would be
    // -3479 s and the request would be held back.
    Wait(121, -3600);
    Wall().GetPendingRewards();
    EXPECT_EQ(Calls("getOfferwallCredits"), 2);
}

TEST_F(OfferWallManagerTest, TheWallIsAllowedOnAndroidFromApi17UnlessSwitchedOff) {
    struct Case {
        // Shown in the trace when a case fails.
        const char* name;
        AdDeviceFacts device;
        // Text of the offerwall_disabled setting; nullptr leaves the setting out, which counts as
        // not disabled.
        const char* disabled;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"API 17", Android(17), nullptr, true},  {"API 28", Android(28), "false", true},
        {"API 16", Android(16), nullptr, false}, {"Kindle", Android(28, true), nullptr, false},
        {"iOS", IPhone("13.0"), nullptr, false}, {"switched off", Android(28), "true", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, because an earlier case may have started the network
        // already. The recorded calls are cleared too, so the count below belongs to this case.
        Supersonic::ResetForTests();
        OfferWallManager::ResetForTests();
        script->calls.clear();
        UseDevice(c.device);
        if (c.disabled)
            UseSettings({{"offerwall_disabled", c.disabled}});
        else
            UseSettings({});
        Info::OnlineSettings::ResetForTests();
        EXPECT_EQ(Wall().IsOfferWallAllowed(), c.allowed);
        // Called for the forbidden devices as well: Initialize itself has to refuse to start the
        // network there.
        Wall().Initialize();
        EXPECT_EQ(Supersonic::IsInitialized(), c.allowed);
        // The start may be recorded under either method name, so the two are added; together they
        // must give exactly one call.
        EXPECT_EQ(Calls("init") + Calls("_supersonicplugin_init"), c.allowed ? 1 : 0);
        // Being allowed does not yet make the wall available, so the check goes one way: it must
        // not be available where it is not allowed.
        EXPECT_FALSE(Wall().IsOfferWallAvailable() && !c.allowed);
    }
}

// The ad system's provider may start the network first: the wall must still hear its credits.
TEST_F(OfferWallManagerTest, ANetworkStartedByTheAdSystemStillPaysTheWallsCredits) {
    Supersonic::Init("provider key", "device");
    Deliver();
    // Drops the provider's own init call, so that the count below shows whether Initialize made
    // another.
    script->calls.clear();
    Wall().Initialize();
    EXPECT_EQ(Calls("init"), 0);
    const int32_t coins = InventorySave::coins();
    Credit(R"({"credits":3,"totalCredits":3,"totalCreditsFlag":false})");
    EXPECT_EQ(InventorySave::coins(), coins + 3);
    // A second start wires nothing twice.
    Wall().Initialize();
    Credit(R"({"credits":2,"totalCredits":5,"totalCreditsFlag":false})");
    // 3 and then 2 make 5. If the second Initialize had subscribed again, the last credit would be
    // paid twice and give 7.
    EXPECT_EQ(InventorySave::coins(), coins + 5);
}

TEST_F(OfferWallManagerTest, OpeningTheWallSetsTheActiveFlagThatOneReadClears) {
    Start();
    // The origin given here is kept by the manager: the network's opened and closed callbacks do
    // not carry it, yet both events below report it.
    Wall().ShowOfferWall("FrontScreen");
    EXPECT_EQ(Calls("showOfferwall"), 1);
    // Reading the flag also clears it, so the same call gives true and then false. Code that needs
    // the answer twice has to store it.
    EXPECT_TRUE(OfferWallManager::isOfferwallActive());
    EXPECT_FALSE(OfferWallManager::isOfferwallActive());
    Send(kReceiver, "callback_onOfferwallOpened", "");
    Deliver();
    EXPECT_EQ(Logged("OfferWall Shown", "Origin"), std::vector<std::string>{"FrontScreen"});
    EXPECT_EQ(Logged("OfferWall Shown", "Result"), std::vector<std::string>{"Shown"});
    Send(kReceiver, "callback_onOfferwallClosed", "");
    Deliver();
    // Closing the wall must not raise the flag again after it was read.
    EXPECT_FALSE(OfferWallManager::isOfferwallActive());
    EXPECT_EQ(Logged("OfferWall Closed", "Origin"), std::vector<std::string>{"FrontScreen"});
    EXPECT_EQ(Calls("getOfferwallCredits"), 1); // closing asks for the credits
    // A failed show logs under the same event name as a successful one, and only the result tells
    // them apart.
    Send(kReceiver, "callback_onOfferwallShowFailed", "no fill");
    Deliver();
    EXPECT_EQ(Logged("OfferWall Shown", "Result"), (std::vector<std::string>{"Shown", "Not shown"}));
    EXPECT_EQ(Logged("OfferWall Available", "Result").size(), 1u); // once per availability question
}

TEST_F(OfferWallManagerTest, AnAvailabilityReportRaisesTheReceivedEventOnlyForTrue) {
    Start();
    int received = 0;
    Connection c = Wall().onOfferWallReceived.Subscribe([&] { ++received; });
    // "TRUE" counts like "true", while "yes" counts as false. All four reports are logged, but the
    // event is raised for the first two alone.
    for (const char* text : {"true", "TRUE", "false", "yes"}) {
        Send(kReceiver, "callback_onOfferwallAvailable", text);
        Deliver();
    }
    EXPECT_EQ(received, 2);
    EXPECT_EQ(Logged("OfferWall Available", "Result"), (std::vector<std::string>{"True", "True", "False", "False"}));
}

TEST_F(OfferWallManagerTest, TheNetworkStartsOnceTheAgeAnswerIsKnown) {
    // Month 0 takes back the answer given in SetUp; the assertion makes sure that the gate is
    // really waiting.
    UserSave::SetAgeRestrictionInputMonth(0);
    ASSERT_TRUE(Info::AgeRestriction::waitForAgeRestriction());
    Wall().Initialize();
    EXPECT_FALSE(Supersonic::IsInitialized());
    Info::AgeRestriction::restrictionChanged().Invoke(); // still no answer
    EXPECT_FALSE(Supersonic::IsInitialized());
    AnswerTheAgeGate();
    // Initialize is not called again. The earlier call left the manager listening for the age
    // change, and the start happens from there.
    Info::AgeRestriction::restrictionChanged().Invoke();
    EXPECT_TRUE(Supersonic::IsInitialized());
    // Two change events and one Initialize must still lead to a single native start.
    EXPECT_EQ(Calls("init"), 1);
}

} // namespace
