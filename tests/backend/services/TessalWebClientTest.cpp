/*
 * Checks the headers, timeouts, tags and initialisation rules of TessalWebClient, which is driven
 * through static calls, so its settings outlive a single request or test. The fixture gives each
 * test an emptied preference store and a simulated device, then initialises the client with known
 * values. The tests read the result back from the headers of requests they create. No request is
 * sent; the one step that belongs to sending, the time stamp, is run by calling PrepareRequest
 * directly. Tags also pass through PlayerPrefs, from which a later initialisation restores them.
 */
#include "backend/services/TessalWebClient.h"

#include "engine/native/SystemInfo.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/Exceptions.h"
#include "support/TimeTestSupport.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::Backend;
using Tessal::Common::HTTP::WebClient;

namespace {

class TessalWebClientTest : public ::testing::Test {
protected:
    // The order matters: initialisation reads stored tags back, so the preferences must point at
    // the temporary folder and be emptied before Init runs, or tags of an earlier test would show
    // up in this one.
    void SetUp() override {
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        engine::PlayerPrefs::DeleteAll();
        DeviceQueries::Install(&device);
        Init();
    }
    // Removes whichever device is installed now instead of naming the member, because
    // TheDeviceIdHeader has already taken it out by then. The device and the folder are members
    // that die after this method, so neither may stay registered.
    void TearDown() override {
        DeviceQueries::Remove(DeviceQueries::instance());
        engine::SystemInfo::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    // The language goes in as "DE" and the country as "de", the reverse of the usual casing, so
    // the expected headers "de" and "DE" prove that both are normalised. The time zone is an
    // offset in hours.
    static void Init(float timeZone = 2, std::string_view country = "de") {
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            country, timeZone);
    }
    // Creates a new request on each call, so the value reflects the client's state at that moment.
    static std::string HeaderOf(const char* name) { return TessalWebClient::CreateGet("http://h/x")->headers()[name]; }

    TempFolder folder;
    TestDevice device;
    engine::ScopedLogCapture log;
};

TEST_F(TessalWebClientTest, EveryRequestCarriesTheClientHeaders) {
    auto request = TessalWebClient::CreatePost("https://backend.test/api/v2/log");
    // Compared as an ordered list, so an added, dropped or reordered header fails the test. The
    // device model is sent in quotes, and the device time is still empty at creation.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Tessal-App-Identifier", "orvane_skarrows"},
        {"Tessal-App-Version", "5.12.0"},
        {"Tessal-Platform-Identifier", "android"},
        {"Tessal-Build-Identifier", "android"},
        {"Tessal-Device-Model", "\"Pixel 7\""},
        {"Tessal-Os-Identifier", "android"},
        {"Tessal-Os-Version", "13.0"},
        {"Tessal-Device-Language", "de"},
        {"Tessal-Device-Country", "DE"},
        {"Tessal-Device-Time-Zone", "+02:00"},
        {"Tessal-Device-Time", ""},
    };
    EXPECT_EQ(request->headers().Pairs(), expected);
    EXPECT_EQ(request->method(), "POST");
    EXPECT_FLOAT_EQ(request->timeout(), 0);
    EXPECT_FLOAT_EQ(request->keepAlive(), 5);
    EXPECT_FLOAT_EQ(request->minBackOffTime(), 1);
    EXPECT_FLOAT_EQ(request->maxBackOffTime(), 0);

    // Defaults apply to requests created after the call, which is why a second request is made
    // here.
    TessalWebClient::SetDefaultRequestTimeout(10);
    TessalWebClient::SetDefaultMaxBackOffTime(300);
    auto tuned = TessalWebClient::CreateGet("https://backend.test/api/v2/settings");
    EXPECT_FLOAT_EQ(tuned->timeout(), 10);
    EXPECT_FLOAT_EQ(tuned->maxBackOffTime(), 300);
    // The defaults are static, so they go back to 0 here; otherwise the values 10 and 300 would
    // carry over into later tests.
    TessalWebClient::SetDefaultRequestTimeout(0);
    TessalWebClient::SetDefaultMaxBackOffTime(0);

    // The device time is stamped when the request is sent.
    ScopedTimeZone zone(kPlusTwoRule);
    // 12:05 UTC in a zone two hours ahead gives 14:05 with the suffix +02:00. Zone and clock are
    // set after the request was created, so a stamp taken at creation could not match.
    ScopedManualClock clock(DateTime(2024, 5, 1, 12, 5, 0, DateTimeKind::Utc).Ticks());
    WebClient::PrepareRequest(*request);
    EXPECT_EQ(request->headers()["Tessal-Device-Time"], "\"2024-05-01T14:05:00+02:00\"");
}

TEST_F(TessalWebClientTest, TimeZonesAndRefusedInitialisation) {
    struct Case {
        float hours;
        const char* text; // nullptr: refused
    };
    // The fraction becomes minutes: 5.75 gives 0.75 * 60 = 45, so "+05:45". The sign is kept even
    // when the whole hour is 0, as in -0.5 to "-00:30". Both limits, -12 and 14, are accepted, and
    // half an hour beyond either is refused.
    const Case cases[] = {{5.5f, "+05:30"}, {-3.5f, "-03:30"}, {0, "+00:00"},     {5.75f, "+05:45"}, {-9.5f, "-09:30"},
                          {14, "+14:00"},   {-12, "-12:00"},   {-0.5f, "-00:30"}, {14.5f, nullptr},  {-12.5f, nullptr}};
    for (const auto& c : cases) {
        // Puts the client in a known +01:00 state, so a refused offset can be told from an
        // accepted one. The log is cleared afterwards, so that only the second call's messages
        // count.
        Init(1);
        log->Clear();
        Init(c.hours);
        if (c.text) {
            EXPECT_EQ(HeaderOf("Tessal-Device-Time-Zone"), c.text) << c.hours;
            EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
        } else {
            EXPECT_EQ(HeaderOf("Tessal-Device-Time-Zone"), "+01:00") << c.hours; // previous state kept
            EXPECT_TRUE(log->Contains("[TessalWebClient] Initialize: Invalid initialization parameters"));
        }
    }
    log->Clear();
    // An empty country is refused in the same way, even with a valid offset.
    Init(1, "");
    EXPECT_TRUE(log->Contains("Initialize: Invalid initialization parameters"));
}

TEST_F(TessalWebClientTest, DeviceProbes) {
    struct Locale {
        const char* locale;
        const char* language;
        const char* country;
    };
    // A part that is absent or empty falls back by itself: "fr" keeps its language and gets US,
    // while "-CA" gets en and keeps its country. "ES-es" shows the casing being corrected.
    const Locale locales[] = {{"en-GB", "en", "GB"}, {"pt-BR", "pt", "BR"}, {"fr", "fr", "US"},
                              {"", "en", "US"},      {"-CA", "en", "CA"},   {"ES-es", "es", "ES"}};
    for (const auto& l : locales) {
        device.locale = l.locale;
        std::string language, country;
        TessalWebClient::GetLanguageAndCountry(language, country);
        EXPECT_EQ(language, l.language) << l.locale;
        EXPECT_EQ(country, l.country) << l.locale;
    }
    struct Os {
        const char* description;
        const char* version;
    };
    const Os systems[] = {
        {"Android OS 10.0.1 / API-29 (QP1A)", "10.0.1"},
        {"Android OS 8.1 / API-27", "8.1"},
        {"Android OS 9 / API-28 (PPR1.180610.011/4904810)", "0.0"},
        {"iOS 17.2.1", "17.2.1"},
        {"Linux 6.1.0.7 build 5.4", "5.4"},
        {"OS 6.1. next\t12.0", "12.0"},
        {"v1.2 .3 1..2", "0.0"},
        {"", "0.0"},
    };
    for (const auto& os : systems)
        EXPECT_EQ(TessalWebClient::GetOsVersion(os.description), os.version) << os.description;

    // InitAutomatically receives only the app identifier, so the remaining headers must come from
    // the values set here. The empty bundle version is sent as "0.0".
    device.locale = "pt-BR";
    device.bundleVersion = "";
    engine::SystemInfo::SetDeviceModel("Galaxy S9");
    engine::SystemInfo::SetOperatingSystem("Android OS 8.1.0 / API-27 (OPM1)");
    ScopedTimeZone zone(kIndiaRule);
    TessalWebClient::InitAutomatically("orvane_skarrows");
    auto request = TessalWebClient::CreateGet("http://h/x");
    EXPECT_EQ(request->headers()["Tessal-App-Version"], "0.0");
    EXPECT_EQ(request->headers()["Tessal-Device-Model"], "\"Galaxy S9\"");
    EXPECT_EQ(request->headers()["Tessal-Os-Version"], "8.1.0");
    EXPECT_EQ(request->headers()["Tessal-Device-Language"], "pt");
    EXPECT_EQ(request->headers()["Tessal-Device-Country"], "BR");
    EXPECT_EQ(request->headers()["Tessal-Device-Time-Zone"], "+05:30");
}

TEST_F(TessalWebClientTest, TagsAreValidatedAndKept) {
    EXPECT_EQ(TessalWebClient::GetTags(), "");
    // Without tags the header is still added, with an empty value.
    auto request = TessalWebClient::WithTessalTags(TessalWebClient::CreateGet("http://h/x"));
    EXPECT_TRUE(request->headers().Contains("Tessal-Tags"));
    EXPECT_EQ(request->headers()["Tessal-Tags"], "");

    // The repeated "vip" is dropped and the order of first appearance is kept.
    const std::vector<std::string> good = {"vip", "beta_2", "vip"};
    TessalWebClient::AddTags(good);
    EXPECT_EQ(TessalWebClient::GetTags(), "vip,beta_2");
    EXPECT_EQ(engine::PlayerPrefs::GetString("tessalwebclient_tags"), "vip,beta_2");
    EXPECT_TRUE(TessalWebClient::HasTag("vip"));
    EXPECT_FALSE(TessalWebClient::HasTag("VIP"));

    // Tags are checked and added one at a time, and the set is stored only after the last one. The
    // throw at "b-c" therefore leaves "a" in memory while the stored text is unchanged.
    const std::vector<std::string> bad = {"a", "b-c", "d"};
    try {
        TessalWebClient::AddTags(bad);
        ADD_FAILURE();
    } catch (const Tessal::Common::Utility::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Invalid character in tag");
    }
    EXPECT_TRUE(TessalWebClient::HasTag("a"));  // in memory
    EXPECT_FALSE(TessalWebClient::HasTag("d")); // never reached
    EXPECT_EQ(engine::PlayerPrefs::GetString("tessalwebclient_tags"), "vip,beta_2");
    // The comma has to be refused because it separates the tags in the stored text.
    for (const char* invalid : {"", "x y", "comma,tag", "\xC3\xA9"})
        EXPECT_THROW(TessalWebClient::AddTags(std::vector<std::string>{invalid}),
                     Tessal::Common::Utility::ArgumentException)
            << invalid;

    // "a" exists only in memory at this point, and a tag that is not in the set is ignored.
    const std::vector<std::string> remove = {"a", "absent"};
    TessalWebClient::RemoveTags(remove);
    EXPECT_EQ(engine::PlayerPrefs::GetString("tessalwebclient_tags"), "vip,beta_2");
    // Set like any header: split at the commas, sent joined with ", ".
    EXPECT_EQ(
        TessalWebClient::WithTessalTags(TessalWebClient::CreateGet("http://h/x"))->headers().GetAll("Tessal-Tags"),
        (std::vector<std::string>{"vip", "beta_2"}));

    // A later initialisation reads the stored set back, also from the disk.
    engine::PlayerPrefs::SetStorageFolder(folder.path().string());
    Init();
    EXPECT_EQ(TessalWebClient::GetTags(), "vip,beta_2");
    // The list names "vip" twice; the second removal finds nothing and does no harm.
    TessalWebClient::RemoveTags(good);
    EXPECT_EQ(TessalWebClient::GetTags(), "");
}

TEST_F(TessalWebClientTest, TheDeviceIdHeader) {
    device.deviceIdentifier = "abc-123";
    auto request = TessalWebClient::WithTessalDeviceId(TessalWebClient::CreateGet("http://h/x"));
    EXPECT_EQ(request->headers()["Tessal-Device-Id"], "abc-123");
    // With no device installed the identifier is empty. GetAll returns a single entry, which shows
    // that the second call replaces "abc-123" instead of adding to it.
    DeviceQueries::Remove(DeviceQueries::instance());
    TessalWebClient::WithTessalDeviceId(request);
    EXPECT_EQ(request->headers().GetAll("Tessal-Device-Id"), (std::vector<std::string>{""}));
}

TEST_F(TessalWebClientTest, TheOptionalHeadersRefuseAMissingRequest) {
    EXPECT_THROW(TessalWebClient::WithTessalDeviceId(nullptr), Tessal::Common::Utility::ArgumentNullException);
    EXPECT_THROW(TessalWebClient::WithTessalTags(nullptr), Tessal::Common::Utility::ArgumentNullException);
}

} // namespace
