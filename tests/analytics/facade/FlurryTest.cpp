/*
 * Tests the Flurry facade from the game's calls down to the simulated SDK. Calls pass through
 * FlurryBridgeSink to the simulated plugin, and a BridgeLog observing it turns each one into a
 * line of text that the tests compare in order. The fixture installs the sink, the observer and
 * the fake screens, and most event tests start a session first because events before it are
 * dropped. The FlurryRules tests need none of this and check pure conversions: friend brackets,
 * parameter lists and the product id table.
 */
#include "analytics/facade/Flurry.h"

#include "analytics/facade/FlurryBridgeSink.h"
#include "analytics/facade/FlurrySaveAnalyticsUser.h"
#include "analytics/facade/FlurryScreens.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/utilities/text/StringUtility.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/FlurryAnalyticsSimulated.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "storage/util/Checksum.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::FlurryAnalytics::EventParameters;
using Tessal::Common::FlurryAnalytics::Gender;
using Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsSimulated;
using Tessal::Common::FlurryAnalytics::Internal::IFlurryAnalyticsBridge;

// What the simulated SDK hears, one line per call.
class BridgeLog final : public IFlurryAnalyticsBridge {
public:
    void StartSession(const std::string& apiKey) override { calls.push_back("StartSession " + apiKey); }
    void EndSession() override { calls.push_back("EndSession"); }
    void LogEvent(const std::string& eventName) override { calls.push_back("LogEvent " + eventName); }
    void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override {
        calls.push_back("LogEventWithParams " + eventName + Text(parameters));
    }
    void LogTimedEvent(const std::string& eventName) override { calls.push_back("LogTimedEvent " + eventName); }
    // Parameters of a timed event are left out of the line, so a test that compares it proves the
    // name and not the parameters.
    void LogTimedEventWithParams(const std::string& eventName, const EventParameters&) override {
        calls.push_back("LogTimedEventWithParams " + eventName);
    }
    void EndTimedEvent(const std::string& eventName) override { calls.push_back("EndTimedEvent " + eventName); }
    void LogPageView() override { calls.push_back("LogPageView"); }
    void LogError(const std::string& id, const std::string&, const std::string&) override {
        calls.push_back("LogError " + id);
    }
    void SetUserId(const std::string& userId) override { calls.push_back("SetUserId " + userId); }
    void SetAge(int32_t age) override { calls.push_back("SetAge " + std::to_string(age)); }
    void SetGender(Gender) override { calls.push_back("SetGender"); }
    void SetContinueSessionMillis(int64_t milliseconds) override {
        calls.push_back("SetContinueSessionMillis " + std::to_string(milliseconds));
    }
    void SetCaptureUncaughtExceptions(bool) override { calls.push_back("SetCaptureUncaughtExceptions"); }
    void SetDebugLogsEnabled(bool) override { calls.push_back("SetDebugLogsEnabled"); }

    // Each pair brings its own leading space, so {Count=2} is added as " {Count=2}" and an empty
    // set leaves just the event name. Pairs keep the order in which the container yields them,
    // which makes parameter order part of the comparisons.
    static std::string Text(const EventParameters& parameters) {
        std::string text;
        for (const auto& [key, value] : parameters)
            text += " {" + key + "=" + value + "}";
        return text;
    }
    std::vector<std::string> calls;
};

// The popup name and the presence of a controller are set separately, so a test can offer a name
// while no controller exists and check that the name is then disregarded.
class FakeScreens final : public IFlurryScreens {
public:
    bool IsInstanced() override { return instanced; }
    std::string GetCurrentPopupName() override { return popup; }
    bool instanced = true;
    std::string popup;
};

// Computes the expected hash independently of the facade. SHA-256 gives 32 bytes and so 64 hex
// digits; the user id test also requires the letters to be upper case.
std::string Sha256Hex(const std::string& text) {
    return Tessal::Common::Utility::StringUtility::ToHexString(Tessal::Common::Utility::Checksum::ComputeSHA256(text),
                                                               false);
}

// A simulated device whose SDK calls are recorded, with the facade's sink over
// the bridge, on a fresh save and preference store.
class FlurryTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        FlurryAnalyticsSimulated::CreatePlugin().SetObserver(&sdk);
        Flurry::Install(&sink);
        FlurryScreens::Install(&screens);
        // This switch is global state. It is cleared here and again in TearDown, so a test that
        // turns it on cannot silence the events of the next one.
        Globals::DEBUG_USE_DEBUG_LOGS_INSTEAD_OF_FLURRY = false;
    }
    void TearDown() override {
        Globals::DEBUG_USE_DEBUG_LOGS_INSTEAD_OF_FLURRY = false;
        // The sink, the screens and the log are members of the fixture, so their addresses are
        // withdrawn before the fixture is destroyed.
        FlurryScreens::Remove(&screens);
        Flurry::Remove(&sink);
        FlurryAnalyticsSimulated::CreatePlugin().SetObserver(nullptr);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // A started session, its own calls forgotten.
    void Session() {
        // Starting a session itself produces SDK calls for the timeout, the user id and the start.
        // They are cleared so that a test can compare the whole list with its own events.
        Flurry::StartSession("API-KEY");
        sdk.calls.clear();
    }

    BridgeLog sdk;
    FlurryBridgeSink sink;
    FakeScreens screens;
};

TEST(FlurryRules, FriendCountBrackets) {
    // Counts up to 10 are kept as they are, negative ones included. Above that the brackets widen
    // with the count: 11 falls in a bracket of 5, 45 in one of 10, 101 in one of 100 and 2500 in
    // one of 1000. The upper end belongs to its bracket, so 1000 gives "901-1000" and 1001 opens
    // "1001-2000". A million is past the brackets and comes back as the plain number.
    const std::pair<int32_t, const char*> cases[] = {
        {-5, "-5"},
        {-2, "-2"},
        {-1, "-1"},
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {11, "11-15"},
        {30, "26-30"},
        {45, "41-50"},
        {100, "91-100"},
        {101, "101-200"},
        {1000, "901-1000"},
        {1001, "1001-2000"},
        {2500, "2001-3000"},
        {1000000, "1000000"},
    };
    for (const auto& [count, bracket] : cases)
        EXPECT_EQ(Flurry::ConvertFriendCountToBracket(count), bracket) << count;
}

TEST(FlurryRules, TwoTextParametersPairUpToTheShorterList) {
    struct Case {
        const char* keys;
        const char* values;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // A trailing separator counts as one more empty entry: "x;" splits into "x" and "". With the
    // keys "A;B" that gives B an empty value, while with the single key "A" the extra entry has no
    // partner and is dropped. For a repeated key the first value stays, so "A;A" with "1;2" yields
    // only A=1.
    const Case cases[] = {
        {"A;B;C", "1;2", {{"A", "1"}, {"B", "2"}}},
        {"A", "x;", {{"A", "x"}}},
        {"A;B", "x;", {{"A", "x"}, {"B", ""}}},
        {"Total friends;Installed friends", "11-15;7", {{"Total friends", "11-15"}, {"Installed friends", "7"}}},
        {"A;A", "1;2", {{"A", "1"}}},
    };
    // The capture covers the whole loop, so the message about the repeated key can be looked up
    // after the last case has run.
    engine::ScopedLogCapture log;
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [key, value] : Flurry::ToDictionary(c.keys, c.values))
            got.emplace_back(key, value);
        EXPECT_EQ(got, c.expected) << c.keys << " / " << c.values;
    }
    EXPECT_TRUE(log->Contains("[Flurry] parameter key 'A' given twice in 'A;A'; its first value is kept"));
}

TEST_F(FlurryTest, EventsReachTheSdkOnlyInASessionAndTheSwitchSilencesAll) {
    // No session is open yet, so this event must vanish. Session() clears the list, so it is the
    // later exact comparison that would show the event if it had been kept back and sent
    // afterwards.
    Flurry::LogEvent("Before the session");
    Session();
    Flurry::LogEvent("Mystery Box opened");
    Flurry::LogEventWithAParameter("Save Me shown", "Count", "2");
    Flurry::LogEventWithSeveralParameters("Double up choice", "Doubled;Price", "yes;40");
    Flurry::LogOkPressedOnPopup("Rate the app popup");
    Flurry::LogClosePressedOnPopup("Rate the app popup");
    // An empty popup name sends nothing: the eight calls made since the session began leave seven
    // lines in the list below.
    Flurry::LogOkPressedOnPopup("");
    Flurry::LogTimedEvent("UI Screen FrontScreen");
    Flurry::EndTimedEvent("UI Screen FrontScreen");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                             "LogEvent Mystery Box opened",
                             "LogEventWithParams Save Me shown {Count=2}",
                             "LogEventWithParams Double up choice {Doubled=yes} {Price=40}",
                             "LogEventWithParams Rate the app popup {Result=Ok}",
                             "LogEventWithParams Rate the app popup {Result=Cancel}",
                             "LogTimedEvent UI Screen FrontScreen",
                             "EndTimedEvent UI Screen FrontScreen",
                         }));
    EXPECT_TRUE(Flurry::wasInitialized());

    sdk.calls.clear();
    // The session stays open, so from here on the switch alone accounts for the silence. The calls
    // cover every form of LogEventWithSeveralParameters used in this test as well as popups, timed
    // events, purchases and first logins.
    Globals::DEBUG_USE_DEBUG_LOGS_INSTEAD_OF_FLURRY = true;
    Flurry::LogEvent("Mystery Box opened");
    Flurry::LogEventWithAParameter("Save Me shown", "Count", "2");
    Flurry::LogEventWithSeveralParameters("Double up choice", Flurry::Parameters{});
    Flurry::LogEventWithSeveralParameters("Double up choice", "Doubled", "yes");
    Flurry::LogOkPressedOnPopup("Rate the app popup");
    Flurry::LogTimedEvent("UI Screen FrontScreen");
    Flurry::EndTimedEvent("UI Screen FrontScreen");
    Flurry::LogInAppPurchase("com.tessal.orvanes.keystier1", std::nullopt, false);
    // The first-login flags are set although nothing went out.
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    Flurry::LogGameCenterLogin();
    Flurry::LogFacebookLogin("Settings");
    EXPECT_TRUE(sdk.calls.empty()) << sdk.calls.front();
    EXPECT_TRUE(AnalyticsSave::hasLoggedGameCenterLogin());
    EXPECT_TRUE(AnalyticsSave::hasLoggedFacebookLogin());
}

// A first-login event is tied to a flag in the save. The Android call must leave the flag clear,
// or the later iOS call would find it set and send nothing. Of two Facebook logins just the first
// is reported, so the source sent is FrontScreen and Settings is lost.
TEST_F(FlurryTest, FirstLoginEventsGoOncePerSaveAndTheGameCentreOneOnlyOnIOS) {
    Session();
    Flurry::LogGameCenterLogin(); // Android: nothing, and no flag
    EXPECT_FALSE(AnalyticsSave::hasLoggedGameCenterLogin());
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    Flurry::LogGameCenterLogin();
    Flurry::LogGameCenterLogin();
    Flurry::LogFacebookLogin("FrontScreen");
    Flurry::LogFacebookLogin("Settings");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                             "LogEvent First GameCenter Login",
                             "LogEventWithParams First Facebook Login {Facebook Login Source=FrontScreen}",
                         }));
}

TEST_F(FlurryTest, ADailyEventGoesOncePerLocalDayOfTheYear) {
    // The save files each daily event under a fixed prefix followed by the event name, with the
    // day of the year as its value. Different events therefore do not block each other, as the
    // Facebook one shows an hour later.
    const std::string key = "socflurdailySocial GameCenter Friends Retrieved";
    EXPECT_TRUE(Flurry::ShouldLogDailyEvent("Social GameCenter Friends Retrieved"));
    EXPECT_EQ(AnalyticsSave::hasLoggedFlurryDailyEventSocial().at(key), Tessal::CDateTime::Now().DayOfYear());
    // One hour on must still be the same local day, so this step relies on the fixture's clock
    // starting more than an hour before local midnight.
    clock.Advance(3600);
    EXPECT_FALSE(Flurry::ShouldLogDailyEvent("Social GameCenter Friends Retrieved"));
    EXPECT_TRUE(Flurry::ShouldLogDailyEvent("Social Facebook Friends Retrieved"));
    clock.Advance(24 * 3600);
    // Asking is what records the day: the first call of the new day answers true and stores it,
    // and the second is refused. A caller should therefore ask once and log on that answer.
    EXPECT_TRUE(Flurry::ShouldLogDailyEvent("Social GameCenter Friends Retrieved"));
    EXPECT_FALSE(Flurry::ShouldLogDailyEvent("Social GameCenter Friends Retrieved"));
    // Only the day of the year counts: a year on (2026 has 365 days) it is refused once.
    clock.Advance(365 * 24 * 3600);
    EXPECT_FALSE(Flurry::ShouldLogDailyEvent("Social GameCenter Friends Retrieved"));
}

TEST_F(FlurryTest, TheUserIdIsMadeOnceAndOnlyItsHashReachesTheSdk) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FLURRY_USER_ID_KEY"));
    const std::string id = Flurry::flurryUserId();
    // The id has the text form of a UUID: 32 hex digits and 4 hyphens make 36 characters. Index 14
    // opens the third group, after 8 + 1 + 4 + 1 characters, and holds the version digit, 4 for a
    // random UUID.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(engine::PlayerPrefs::GetString("FLURRY_USER_ID_KEY"), id);
    EXPECT_EQ(Flurry::flurryUserId(), id);
    // Saved at once: a reload of the store still has it.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Flurry::flurryUserId(), id);

    // The hash is taken over the id's text with its hyphens, not over the 16 bytes the text stands
    // for.
    const std::string hash = Flurry::GetFlurryUserIdHash();
    EXPECT_EQ(hash, Sha256Hex(id));
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hash;

    Flurry::StartSession("API-KEY");
    Flurry::EndSession();
    // The order matters in this comparison: the continue time of 10000 ms and the hashed user id
    // are handed over before the SDK's session starts. The raw id appears in none of the calls.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetContinueSessionMillis 10000", "SetUserId " + hash,
                                                   "StartSession API-KEY", "EndSession"}));
}

TEST_F(FlurryTest, TheUserIdBackupCases) {
    const std::string device = Flurry::flurryUserId();
    // These two ids do not decide what HandleFlurryUserIDBackup does in the cases here. They are
    // set so that the diagnostic text has recognisable values to show.
    VarnokAnalyticsSave::SetLocalVarnokAnalyticsUserId("local-v");
    VarnokAnalyticsSave::SetVarnokAnalyticsUserId("cloud-v");
    std::vector<std::string> diagnostics;
    Connection listening =
        Flurry::onCloudSaveSend().Subscribe([&](const std::string& text) { diagnostics.push_back(text); });

    // An empty backup takes the device's id.
    Flurry::HandleFlurryUserIDBackup();
    EXPECT_EQ(AnalyticsSave::flurryUserId(), device);
    EXPECT_TRUE(sdk.calls.empty());

    // Equal ids: nothing.
    Flurry::HandleFlurryUserIDBackup();
    // The count is still the one message from filling the empty backup, so a call that finds equal
    // ids raises no diagnostic.
    EXPECT_EQ(diagnostics.size(), 1u);
    EXPECT_TRUE(sdk.calls.empty());

    // A restored save with another id replaces the device's and sends its hash.
    const std::string restored = "0f1e2d3c-4b5a-4968-8776-655443322110";
    // Imitates a save from elsewhere: the backup in the save now differs from the id in the
    // preferences, and the save's value wins.
    AnalyticsSave::SetFlurryUserId(restored);
    Flurry::HandleFlurryUserIDBackup();
    EXPECT_EQ(Flurry::flurryUserId(), restored);
    EXPECT_EQ(engine::PlayerPrefs::GetString("FLURRY_USER_ID_KEY"), restored);
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetUserId " + Sha256Hex(restored)}));
    // The leading number tells the branches apart: (2) came from filling the empty backup and (1)
    // from replacing the device's id. The trailing space is part of the text.
    EXPECT_EQ(diagnostics, (std::vector<std::string>{"(2)HandleVarnokUserIDBackup: local-v/cloud-v/cloud-v ",
                                                     "(1)HandleVarnokUserIDBackup: local-v/cloud-v/cloud-v "}));
}

TEST_F(FlurryTest, TheMigratedUserIdBecomesTheDevicesAndGoesOutHashed) {
    // The hook passes the id from the save code to the facade. It is a local object, so it is
    // removed as soon as the id has been handed over and before the checks.
    FlurrySaveAnalyticsUser user;
    SaveAnalyticsUser::Install(&user);
    SaveAnalyticsUser::SetFlurryUserId("legacy-id");
    SaveAnalyticsUser::Remove(&user);
    EXPECT_EQ(Flurry::flurryUserId(), "legacy-id");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetUserId " + Sha256Hex("legacy-id")}));
}

TEST_F(FlurryTest, TheMakerUserIdBackup) {
    const std::string device = Flurry::flurryUserId();
    // No local id: an empty maker id takes the device's.
    Flurry::HandleVarnokUserIDBackup();
    // This first call just fills the save and sends nothing to the SDK, which the single SetUserId
    // in the last comparison confirms.
    EXPECT_EQ(AnalyticsSave::varnokUserId(), device);
    // A local id that differs from the cloud's: the save's backup becomes the device's.
    AnalyticsSave::SetFlurryUserId("backed-up");
    VarnokAnalyticsSave::SetLocalVarnokAnalyticsUserId("other");
    Flurry::HandleVarnokUserIDBackup();
    EXPECT_EQ(Flurry::flurryUserId(), "backed-up");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetUserId " + Sha256Hex("backed-up")}));
}

TEST_F(FlurryTest, PurchaseEventsByPack) {
    Session();
    PlayerSave::SetCurrentMissionSet(7);
    // Each row gives one purchase and the complete list of SDK calls expected for it. The general
    // event with the product id goes out for every row, even for a missing id, which is sent as an
    // empty text. A second event follows when the id belongs to a known pack, and it carries the
    // mission set.
    struct Case {
        std::optional<std::string_view> productId;
        std::optional<std::string_view> item;
        bool validated;
        std::string popup;
        std::vector<std::string> sent;
    };
    // The item that led to the purchase is added when it is given and not empty: "" leaves the
    // parameter out and "Hoverboard" adds it. The double coins event leaves it out even when it is
    // given. Validation adds VALIDATED to the names of both events.
    const Case cases[] = {
        {"com.tessal.orvanes.keystier1discount",
         "",
         true,
         "",
         {"LogEventWithParams InApp purchase completed VALIDATED {Id=com.tessal.orvanes.keystier1discount}",
          "LogEventWithParams InApp Key Pack 1 purchased VALIDATED {Mission Set=7}"}},
        {"com.tessal.orvanes.keystier1discount",
         "Hoverboard",
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvanes.keystier1discount}",
          "LogEventWithParams InApp Key Pack 1 purchased {Mission Set=7} {Item tiggered iap=Hoverboard}"}},
        // The one discount id written with an underscore.
        {"com.tessal.orvanes.coinstier2_discount",
         std::nullopt,
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvanes.coinstier2_discount}",
          "LogEventWithParams InApp Coin Pack 2 purchased {Mission Set=7}"}},
        {"com.tessal.orvanes.coinstier2discount",
         std::nullopt,
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvanes.coinstier2discount}"}},
        {"com.tessal.orvaneskarrows.coinstier2.5specialdiscount",
         std::nullopt,
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvaneskarrows.coinstier2.5specialdiscount}",
          "LogEventWithParams InApp Coin Pack 2.5 purchased {Mission Set=7}"}},
        {"com.tessal.orvanes.bundletier5",
         std::nullopt,
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvanes.bundletier5}",
          "LogEventWithParams InApp Bundle 5 purchased {Mission Set=7}"}},
        {"com.tessal.orvanes.doublecoins",
         "ignored",
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.tessal.orvanes.doublecoins}",
          "LogEventWithParams Double Coin purchased {Mission Set=7}"}},
        {"com.tessal.orvanes.doublecoinsdiscount",
         std::nullopt,
         true,
         "GameOverDoubleCoinsPopup",
         {"LogEventWithParams InApp purchase completed VALIDATED {Id=com.tessal.orvanes.doublecoinsdiscount}",
          "LogEventWithParams Double Coin purchased GameOver VALIDATED {Mission Set=7}"}},
        {"com.other.store.coinstier1",
         std::nullopt,
         false,
         "",
         {"LogEventWithParams InApp purchase completed {Id=com.other.store.coinstier1}"}},
        {std::nullopt, std::nullopt, false, "", {"LogEventWithParams InApp purchase completed {Id=}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productId.value_or("<none>")));
        sdk.calls.clear();
        // The open popup affects the name of the double coins event: with GameOverDoubleCoinsPopup
        // showing, it becomes "Double Coin purchased GameOver".
        screens.popup = c.popup;
        Flurry::LogInAppPurchase(c.productId, c.item, c.validated);
        EXPECT_EQ(sdk.calls, c.sent);
    }

    // A popup without a controller is no popup.
    sdk.calls.clear();
    screens.instanced = false;
    screens.popup = "GameOverDoubleCoinsPopup";
    Flurry::LogInAppPurchase("com.tessal.orvanes.doublecoins", std::nullopt, false);
    // Asserted and not merely expected, because the next line indexes the second call.
    ASSERT_EQ(sdk.calls.size(), 2u);
    EXPECT_EQ(sdk.calls[1], "LogEventWithParams Double Coin purchased {Mission Set=7}");
}

TEST(FlurryRules, EveryProductIdOfThePackTableHasItsPack) {
    // Five tiers in two spellings make ten ids. They are checked for having a pack at all, since a
    // lookup that finds nothing returns -1; the exact numbers are pinned separately below.
    for (const char* tier : {"coinstier1", "coinstier2.5", "coinstier5", "keystier1.5", "keystier4"}) {
        for (const std::string& id : {std::string("com.tessal.orvanes.") + tier,
                                      std::string("com.tessal.orvaneskarrows.") + tier + "specialdiscount"}) {
            EXPECT_GE(Flurry::PurchasePack(id), 0) << id;
        }
    }
    // Pins positions along the pack table: the first coin pack is 0, the last key tier here is 10,
    // double coins is 11 and the first bundle is 12. Inserting a pack in between would shift the
    // later numbers.
    EXPECT_EQ(Flurry::PurchasePack("com.tessal.orvanes.coinstier1discount"), 0);
    EXPECT_EQ(Flurry::PurchasePack("com.tessal.orvanes.keystier4discount"), 10);
    EXPECT_EQ(Flurry::PurchasePack("com.tessal.orvanes.doublecoinsdiscount"), 11);
    EXPECT_EQ(Flurry::PurchasePack("com.tessal.orvanes.bundletier1"), 12);
    // Not every product comes in every spelling: double coins has a plain "discount" id under the
    // first prefix, but its "specialdiscount" id under the other prefix is no pack, just like an
    // empty id.
    EXPECT_EQ(Flurry::PurchasePack("com.tessal.orvaneskarrows.doublecoinsspecialdiscount"), -1);
    EXPECT_EQ(Flurry::PurchasePack(""), -1);
}

} // namespace
