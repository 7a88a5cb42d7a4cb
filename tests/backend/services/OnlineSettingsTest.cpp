/*
 * Runs OnlineSettings with a two-field record against a loopback HTTPS server and checks when it
 * downloads, which replies it accepts and what it caches. The body is cached in a file, its hash
 * and expiry in PlayerPrefs, and a new client over the same file plays a restart. A test sets the
 * reply, downloads until the client is idle, and then looks at the record, the number of download
 * events, the log and analytics. The handler runs on another thread, so replies and request data
 * are shared under a mutex.
 */
#include "backend/services/OnlineSettings.h"

#include "analytics/facade/Flurry.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "foundation/utilities/text/StringUtility.h"
#include "storage/files/FileUtil.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/util/Checksum.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <boost/describe/class.hpp>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

namespace {

using Tessal::Common::Backend::OnlineSettings;
using Tessal::Common::Backend::OnlineSettingsKey;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Utility::Checksum;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::StringUtility;

// These defaults differ from the body served at first (limit 3, name "first"), so a test can tell
// which of the two is in force.
struct Sample {
    int32_t limit = 7;
    std::string name = "built-in";
};
// Boost.Describe lists the fields for the serializer, so a new field has to be added here too.
BOOST_DESCRIBE_STRUCT(Sample, (), (limit, name))

class RecordingFlurry : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
    std::vector<std::pair<std::string, OrderedMap<std::string, std::string>>> events;
};

// The settings service on a loopback HTTPS server, answering with what the test sets.
class BackendSettingsTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        engine::PlayerPrefs::SetStorageFolder(prefs.path().string());
        // A hash or expiry left in the preferences would change how the next client judges its
        // cache.
        engine::PlayerPrefs::DeleteAll();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        // The route is added before the server starts. The handler only copies out what the test
        // set and notes what it was sent.
        server.server().Get("/base/api/v2/settings", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++requests;
            lastTarget = request.target;
            lastDeviceId = request.get_header_value("Tessal-Device-Id");
            res.status = status;
            if (!expires.empty()) res.set_header("Expires", expires);
            res.set_content(body, contentType);
        });
        server.Start();
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        Flurry::Install(&flurry);
    }
    void TearDown() override {
        // flurry is a member of this fixture, so the global access to it has to end before the
        // fixture is destroyed.
        Flurry::Remove(Flurry::instance());
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        engine::PlayerPrefs::SetStorageFolder("");
        WebClientTest::TearDown();
    }

    std::unique_ptr<OnlineSettings<Sample>> Client(bool cached = true) {
        std::optional<std::string> file;
        if (cached) file = cacheFile;
        auto client = std::make_unique<OnlineSettings<Sample>>(
            Tessal::Common::HTTP::Uri(server.Url("/base/", "localhost")), file, std::make_shared<TessalSerializer>());
        // Subscribed after construction, so a cache loaded by the constructor is not counted, only
        // later downloads.
        events = client->downloaded().Subscribe([this] { ++downloads; });
        return client;
    }
    void Download(OnlineSettings<Sample>& client) {
        client.Download();
        // Waits for the end of the download, not for its success: a refused reply ends it too, and
        // the caller checks the outcome.
        ASSERT_TRUE(FramesUntil([&] { return !client.isDownloading(); }));
    }
    // Replaces all three parts of the reply, so leaving out the code or type brings back 200 and
    // JSON.
    void Serve(std::string json, int code = 200, std::string type = "application/json") {
        std::lock_guard lock(mutex);
        body = std::move(json);
        status = code;
        contentType = std::move(type);
    }
    // What the handler's thread saw, read under its lock.
    int Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::string LastTarget() {
        std::lock_guard lock(mutex);
        return lastTarget;
    }
    std::string LastDeviceId() {
        std::lock_guard lock(mutex);
        return lastDeviceId;
    }
    void Expires(std::string value) {
        std::lock_guard lock(mutex);
        expires = std::move(value);
    }
    // The form in which the client stores its hash: the SHA-1 of the body as hex text.
    static std::string Hex(const std::string& bytes) {
        return StringUtility::ToHexString(Checksum::ComputeSHA1(bytes));
    }

    TempFolder prefs;
    // Made from prefs, which has to be declared first. The cache file lies in the same folder as
    // the preferences.
    std::string cacheFile = prefs / "settings";
    testcerts::Authority authority;
    HttpTestServer server{authority};
    std::mutex mutex; // what the handler's thread shares with the test
    std::string body = R"({"result":{"limit":3,"name":"first"}})";
    std::string contentType = "application/json";
    std::string expires;
    int status = 200;
    int requests = 0;
    std::string lastTarget;
    std::string lastDeviceId;
    int downloads = 0;
    engine::Connection events;
    RecordingFlurry flurry;
};

TEST_F(BackendSettingsTest, WithoutACacheTheRecordHoldsItsDefaultsAndIsExpired) {
    auto client = Client();
    EXPECT_EQ(client->data().limit, 7);
    EXPECT_EQ(client->data().name, "built-in");
    // The result is true when a download was started, which the wait below relies on.
    EXPECT_TRUE(static_cast<bool>(client->DownloadIfExpired())) << "a default record downloads at once";
    ASSERT_TRUE(FramesUntil([&] { return !client->isDownloading(); }));
    EXPECT_EQ(client->data().limit, 3);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(LastDeviceId(), device.deviceIdentifier);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(BackendSettingsTest, ACacheWithItsHashKeepsTheStoredExpiry) {
    Expires("Wed, 21 Oct 2037 07:28:00 GMT");
    {
        auto client = Client();
        Download(*client);
        ASSERT_EQ(downloads, 1);
    }
    // The cache holds the reply's body byte for byte, with its "result" wrapper, and not the
    // parsed record. That is why its hash can be compared later.
    EXPECT_EQ(FileUtil::Load(cacheFile), std::vector<uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("onlinesettings_hash"), Hex(body));
    EXPECT_EQ(engine::PlayerPrefs::GetString("onlinesettings_expires"), "2037-10-21T07:28:00.0000000Z");

    auto cached = Client();
    EXPECT_EQ(cached->data().name, "first");
    EXPECT_EQ(cached->expires().Ticks(), ::DateTime(2037, 10, 21, 7, 28, 0).Ticks());
    // The stored expiry of 2037 lies ahead, so no download starts.
    EXPECT_FALSE(static_cast<bool>(cached->DownloadIfExpired()));

    // A hash that is not the file's: the same record, already expired.
    engine::PlayerPrefs::SetString("onlinesettings_hash", Hex("another body"));
    auto mismatched = Client();
    EXPECT_EQ(mismatched->data().name, "first");
    // A wrong hash costs the expiry but not the record: the cached values stay usable until the
    // next download replaces them.
    EXPECT_LE(mismatched->expires().Ticks(), ::DateTime::UtcNow().Ticks());
}

TEST_F(BackendSettingsTest, AnUnchangedBodyRaisesNothingAndWritesNothing) {
    auto client = Client();
    Download(*client);
    ASSERT_EQ(downloads, 1);
    const auto written = std::filesystem::last_write_time(cacheFile);
    const ::DateTime expiry = client->expires();
    // The client would not write this text itself, so finding it afterwards shows that the expiry
    // was not stored again.
    engine::PlayerPrefs::SetString("onlinesettings_expires", "marker");
    Download(*client);
    // The body was requested a second time; it is only after the reply that the client sees
    // nothing has changed.
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(std::filesystem::last_write_time(cacheFile), written);
    EXPECT_EQ(engine::PlayerPrefs::GetString("onlinesettings_expires"), "marker");
    EXPECT_EQ(client->expires().Ticks(), expiry.Ticks());

    Serve(R"({"result":{"limit":4}})");
    Download(*client);
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(client->data().limit, 4);
    // The record in force had the name "first". Getting "built-in" shows that a reply fills a new
    // record and is not merged into the old one.
    EXPECT_EQ(client->data().name, "built-in") << "an absent property keeps its default";
}

TEST_F(BackendSettingsTest, FailedRepliesKeepTheRecordInForce) {
    struct Case {
        std::string body;
        int status;
        std::string type;
        std::string error;
    };
    // The cases cover a failed status with and without a JSON error, a wrong content type, an
    // empty body, a value of the wrong type and a JSON null. The expected texts that end in a
    // colon and a space are only the start of the message.
    const Case cases[] = {
        {R"({"error":{"category":"OnlineSettings","code":42,"message":"broken"}})", 500, "application/json",
         "[OnlineSettings] Download: Request failed: OnlineSettings error 42 - broken"},
        {"<p>busy</p>", 503, "text/html", "[OnlineSettings] Download: Request failed: "},
        {R"({"result":{"limit":1}})", 200, "text/plain", "[OnlineSettings] Download: Response is not JSON."},
        {"", 200, "application/json", "[OnlineSettings] Download: Empty response."},
        {R"({"result":{"limit":"many"}})", 200, "application/json",
         "[OnlineSettings] Download: Downloaded data could not be parsed. Error: "},
        {"null", 200, "application/json", "[OnlineSettings] Download: Parsed JSon is null"},
    };
    auto client = Client();
    // An accepted download comes first, so there is a record to keep. Its limit of 3 differs from
    // the default 7 and from the 1 in the text/plain case.
    Download(*client);
    ASSERT_EQ(client->data().limit, 3);
    for (const Case& c : cases) {
        // Clears the host's back-off, so one failed case does not keep the next request from
        // reaching the server.
        Tessal::Common::HTTP::Internal::Hosts::DontBackOff("localhost");
        Serve(c.body, c.status, c.type);
        log->Clear();
        flurry.events.clear();
        Download(*client);
        EXPECT_EQ(client->data().limit, 3) << c.error;
        // Still the 1 of the accepted download: a refused reply raises no event.
        EXPECT_EQ(downloads, 1) << c.error;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.error;
        EXPECT_EQ(client->isDownloading(), false);
    }
    // The list is cleared on each pass, so this is about the last case: a JSON null is logged but
    // not reported to analytics.
    EXPECT_EQ(flurry.events.size(), 0u);
    auto reloaded = Client();
    EXPECT_EQ(reloaded->data().limit, 3) << "the cache keeps the accepted body";
}

TEST_F(BackendSettingsTest, AnUnreadableRecordIsReportedToAnalytics) {
    // The limit is an integer field, so this text cannot be read into it although the JSON itself
    // is well formed.
    Serve(R"({"result":{"limit":"many"}})");
    auto client = Client();
    Download(*client);
    ASSERT_EQ(flurry.events.size(), 1u);
    EXPECT_EQ(flurry.events[0].first, "Error deserializing JSon OnlineSettings");
    EXPECT_TRUE(flurry.events[0].second.contains("Exception thrown deserializing JSon OnlineSettings"));
}

TEST_F(BackendSettingsTest, ADamagedCacheGivesTheDefaultsAndStays) {
    // Written with Save, so the file can be loaded and only the JSON inside it is broken.
    FileUtil::Save(cacheFile, std::vector<uint8_t>{'{', 'x'});
    auto client = Client();
    EXPECT_EQ(client->data().limit, 7);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[OnlineSettings] Load: Error loading cached onlinesettings: "));
    EXPECT_TRUE(std::filesystem::exists(cacheFile));

    // This writes the same file without the format that Save gives it, so loading already fails
    // before there is JSON to parse. Both kinds of damage end in the defaults and the same
    // message.
    prefs.Write("settings", "not a slot file");
    log->Clear();
    auto unframed = Client();
    EXPECT_EQ(unframed->data().limit, 7);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Load: Error loading cached onlinesettings: "));
}

TEST_F(BackendSettingsTest, ParametersGoInTheQuerySortedByName) {
    auto client = Client(false);
    // Set in the opposite order to the expected query, so the sorting shows: "set" comes before
    // "time".
    client->parameters()[OnlineSettingsKey::TIME] = "2015-06-30 14:05:09Z";
    client->parameters()[OnlineSettingsKey::SET] = "b&c";
    Download(*client);
    // The ampersand becomes %26, the space %20 and the colons %3A, so a value cannot be taken for
    // another parameter.
    EXPECT_EQ(LastTarget(), "/base/api/v2/settings?set=b%26c&time=2015-06-30%2014%3A05%3A09Z");
    EXPECT_FALSE(std::filesystem::exists(cacheFile)) << "no file, no caching";
    EXPECT_EQ(client->data().limit, 3);
}

// Needs no server or fixture, because the constructor throws before any request is made.
TEST(BackendSettingsArguments, TheBaseAndSerializerAreRequired) {
    // An empty Uri counts as a missing base and gives the same exception as a null argument.
    EXPECT_THROW(
        OnlineSettings<Sample>(Tessal::Common::HTTP::Uri(), std::nullopt, std::make_shared<TessalSerializer>()),
        Tessal::Common::Utility::ArgumentNullException);
    // The base is valid here, so the exception can only come from the null serializer.
    EXPECT_THROW(OnlineSettings<Sample>(Tessal::Common::HTTP::Uri("https://localhost/"), std::nullopt, nullptr),
                 Tessal::Common::Utility::ArgumentNullException);
}

} // namespace
