#include "startup/config/OnlineSettings.h"

#include "foundation/utilities/text/StringUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/RemoteConfigTestSupport.h"
#include "storage/util/Checksum.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedTcpServer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

using Info::OnlineSettings;
using Tessal::Common::Utility::Checksum;
using Tessal::Common::Utility::StringUtility;

// The check line the service puts before a body: SHA-1 of the trimmed body and the salt.
std::string CheckLine(const std::string& body, const std::string& salt = RemoteConfigTest::kSalt) {
    std::string_view trimmed = body;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
        trimmed.remove_suffix(1);
    return StringUtility::ToHexString(Checksum::ComputeSHA1(std::string(trimmed) + salt));
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

using LegacySettingsDocumentTest = RemoteConfigTest;

TEST_F(LegacySettingsDocumentTest, TheCheckLineIsTheSaltedDigestOfTheTrimmedBody) {
    // Worked out independently: SHA-1 of "[a] 1\n[b]\n2" and the test salt.
    const std::string known = "F52D20DA842AFF9C57FF70342C572D585049718D";
    ASSERT_EQ(CheckLine("[a] 1\n[b]\n2"), known);
    const std::string body = "[a] 1\n[b]\n2";
    struct Case {
        std::string reply;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {known + "\n" + body, true, "upper-case digest, line feed"},
        {Lower(known) + "\n" + body, true, "lower-case digest"},
        {known + "\r\n" + body, true, "carriage return and line feed"},
        {known + "\r" + body, true, "carriage return alone"},
        {known + "\n\n  " + body + "\r\n\r\n", true, "blank lines around the body are trimmed"},
        {known + "\n" + body + "x", false, "a changed body"},
        {CheckLine(body, "another salt") + "\n" + body, false, "another salt"},
        {known + body, false, "no line break at all"},
        {"\n" + known + "\n" + body, false, "begins with a line break"},
        {"", false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineSettings::ValidateChecksum(c.reply), c.valid) << c.why;
}

TEST_F(LegacySettingsDocumentTest, WithoutTheServicesSaltEveryDocumentIsRefused) {
    const std::string body = "[a] 1";
    BuildConfiguration config = BuildConfiguration::Get();
    config.settingsCheckSalt.clear();
    BuildConfiguration::Replace(config);
    // A digest of the body alone would otherwise pass.
    EXPECT_FALSE(OnlineSettings::ValidateChecksum(CheckLine(body, "") + "\n" + body));
}

TEST_F(LegacySettingsDocumentTest, EntriesAreBracketedKeysWithTrimmedValues) {
    using Map = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* document;
        Map expected;
    };
    const Case cases[] = {
        {"CHECK\n[a] 1\n[b]\n2\n[a] 3", {{"a", "3"}, {"b", "2"}}},
        {"ignored text [ key ]  value  ", {{"key", "value"}}},
        {"[long] first line\nsecond line\n\n[next] x", {{"long", "first line\nsecond line"}, {"next", "x"}}},
        {"[empty]\n[full] y", {{"empty", ""}, {"full", "y"}}},
        // An escaped "[" that would end a value: the value runs to the end.
        {"[a] x \\[b] y", {{"a", "x \\[b] y"}}},
        // An escaped "]" that would close a key: that entry and the rest are dropped.
        {"[a] 1 [b\\] 2 [c] 3", {{"a", "1"}}},
        // An escaped "[" that would open the first entry: nothing.
        {"CHECK\n\\[a] 1", {}},
        {"no entries at all", {}},
    };
    for (const Case& c : cases) {
        OrderedMap<std::string, std::string> parsed = OnlineSettings::Parse(c.document);
        Map got(parsed.begin(), parsed.end());
        Map expected = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.document;
    }
}

TEST_F(LegacySettingsDocumentTest, TypedLookupsFallBackToTheDefaultAndLogUnreadableValues) {
    CacheLegacySettings({{"int", "5.0"},
                         {"spaced", " 7 "},
                         {"negative", "-12"},
                         {"uint", "-1"},
                         {"pastInt", "2147483648"},
                         {"pastUint", "4294967296"},
                         {"float", "1.5e3"},
                         {"double", "-0.25"},
                         {"caps", "TRUE"},
                         {"one", "1"},
                         {"empty", ""},
                         {"text", "hello"}});
    OnlineSettings& s = OnlineSettings::instance();
    log->Clear();
    EXPECT_EQ(s.GetValue("int", 5), 5);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "OnlineSettings.GetValue() int returns the defaultValue because send string was 5.0"));
    EXPECT_EQ(s.GetValue("spaced", 0), 7);
    EXPECT_EQ(s.GetValue("negative", 0), -12);
    EXPECT_EQ(s.GetValue("uint", 9u), 9u);
    EXPECT_EQ(s.GetValue("pastInt", 4), 4) << "outside the 32-bit range";
    EXPECT_EQ(s.GetValue("pastInt", 4u), 2147483648u);
    EXPECT_EQ(s.GetValue("pastUint", 4u), 4u);
    EXPECT_EQ(s.GetValue("float", 0.0f), 1500.0f);
    EXPECT_EQ(s.GetValue("double", 0.0), -0.25);
    EXPECT_TRUE(s.GetValue("caps", false));
    log->Clear();
    EXPECT_FALSE(s.GetValue("one", false));
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(s.GetValue("empty", "default"), "");
    EXPECT_EQ(s.GetValue("missing", "default"), "default");
    EXPECT_EQ(s.GetValue("missing", 3), 3);
    EXPECT_TRUE(s.GetValue("missing", true));
    std::string value;
    EXPECT_TRUE(s.TryGetValue("text", value));
    EXPECT_EQ(value, "hello");
    EXPECT_FALSE(s.TryGetValue("Text", value)) << "keys are case-sensitive";
    EXPECT_TRUE(s.HasValue("empty"));
    EXPECT_FALSE(s.HasValue("missing"));
}

TEST_F(LegacySettingsDocumentTest, ADamagedOrForeignCacheStartsEmpty) {
    CacheLegacySettings({{"a", "1"}});
    EXPECT_EQ(OnlineSettings::instance().GetValue("a", ""), "1");

    // Written under another secret: not ours.
    BuildConfiguration config = BuildConfiguration::Get();
    config.settingsFileSecret = "another-secret";
    BuildConfiguration::Replace(config);
    OnlineSettings::ResetForTests();
    EXPECT_TRUE(OnlineSettings::instance().rawSettings().empty());

    BuildConfiguration::Replace([] {
        BuildConfiguration c = BuildConfiguration::Get();
        c.settingsFileSecret = RemoteConfigTest::kFileSecret;
        return c;
    }());
    data.Write("onlinesettings", "garbage");
    OnlineSettings::ResetForTests();
    EXPECT_TRUE(OnlineSettings::instance().rawSettings().empty());
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "OnlineSettings")) << "the table starts empty without a word";
}

TEST_F(LegacySettingsDocumentTest, TheRequestAddressEscapesEveryValue) {
    SetLegacyServicesUrl("https://localhost:1");
    SetLocale("pt-BR");
    Globals::DEBUG_USE_ONLINESETTINGS_SET = true;
    Globals::ONLINESETTINGS_SET = "a set&x=1";
    const std::string url = OnlineSettings::BuildRequestUrl();
    Globals::DEBUG_USE_ONLINESETTINGS_SET = false;
    Globals::ONLINESETTINGS_SET.clear();
    EXPECT_EQ(url.rfind("https://localhost:1/newonlinesettings.php?platform=android&locale=pt-BR&timezone=", 0), 0u)
        << url;
    const std::string version =
        Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion;
    EXPECT_NE(url.find("&version=" + version + "&"), std::string::npos) << url;
    EXPECT_NE(url.find("&set=a%20set%26x%3D1"), std::string::npos) << url;

    SetLegacyServicesUrl("http://localhost:1");
    EXPECT_EQ(OnlineSettings::BuildRequestUrl(), "") << "a plain-text address is never used";
    SetLegacyServicesUrl("");
    EXPECT_EQ(OnlineSettings::BuildRequestUrl(), "");
}

TEST_F(LegacySettingsDocumentTest, AddressSettingsMustBeHttpsOnAnAllowedHost) {
    CacheLegacySettings({{"privacy_policy_url", "https://localhost/privacy"},
                         {"contact_support_url", "http://localhost/support"},
                         {"tessalauth_url", "https://evil.example/auth"}});
    OnlineSettings& s = OnlineSettings::instance();
    EXPECT_EQ(s.GetAllowedUrl("privacy_policy_url", "https://built.in/p"), "https://localhost/privacy");
    log->Clear();
    EXPECT_EQ(s.GetAllowedUrl("contact_support_url", "https://built.in/s"), "https://built.in/s");
    EXPECT_EQ(s.GetAllowedUrl("tessalauth_url", "https://built.in/a"), "https://built.in/a");
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_EQ(s.GetAllowedUrl("absent", "https://built.in/x"), "https://built.in/x");
}

// Downloads from a loopback HTTPS server that the test trusts.
class LegacySettingsDownloadTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        // The handler runs on the server's thread: what it shares with the test goes under the lock.
        server.server().Get("/newonlinesettings.php", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(shared);
            ++requests;
            lastQuery = request.params;
            res.set_content(reply, "text/plain");
        });
        server.Start();
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        SetLegacyServicesUrl(server.Url("", "localhost"));
        Subscribe();
    }
    // To the instance of the moment (a cached table makes a new one).
    void Subscribe() {
        results = OnlineSettings::instance().onOnlineSettingsDownloadResult.Subscribe(
            [this](bool r) { reached.push_back(r); });
        finished = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler([this] { ++ends; });
    }
    void TearDown() override {
        results = {};
        finished = {};
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        RemoteConfigTest::TearDown();
    }
    void Download() {
        const int before = ends;
        OnlineSettings::instance().DownloadNow();
        ASSERT_TRUE(FramesUntil([&] { return ends > before; }));
        Frames(2);
    }
    static std::string Signed(const std::string& body) { return CheckLine(body) + "\r\n" + body; }
    void Reply(std::string text) {
        std::lock_guard lock(shared);
        reply = std::move(text);
    }
    int Requests() {
        std::lock_guard lock(shared);
        return requests;
    }
    std::multimap<std::string, std::string> LastQuery() {
        std::lock_guard lock(shared);
        return lastQuery;
    }

    testcerts::Authority authority;
    HttpTestServer server{authority};
    std::mutex shared; // what the handler thread shares with the test
    std::string reply;
    int requests = 0;
    std::multimap<std::string, std::string> lastQuery;
    std::vector<bool> reached;
    int ends = 0;
    engine::Connection results;
    engine::Connection finished;
};

TEST_F(LegacySettingsDownloadTest, AnAcceptedReplyReplacesTheTableAndIsCachedForTheNextLaunch) {
    CacheLegacySettings({{"old", "1"}, {"kept", "no"}});
    Subscribe();
    Reply(Signed("[kept] yes\n[new] 2\n"));
    Download();
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(LastQuery().find("platform")->second, "android");
    EXPECT_EQ(LastQuery().find("locale")->second, "en-US");
    EXPECT_EQ(reached, std::vector<bool>{true});
    OnlineSettings& s = OnlineSettings::instance();
    EXPECT_FALSE(s.HasValue("old")) << "keys missing from the reply are gone";
    EXPECT_EQ(s.GetValue("kept", ""), "yes");
    EXPECT_EQ(s.GetChecksumToShow(), CheckLine("[kept] yes\n[new] 2\n"));
    EXPECT_FALSE(s.isDownloading());
    EXPECT_FALSE(engine::GameObject::Find(OnlineSettings::DOWNLOADER_NAME)) << "the downloader is gone";

    OnlineSettings::ResetForTests();
    OrderedMap<std::string, std::string> cached = OnlineSettings::instance().rawSettings();
    EXPECT_EQ(cached.size(), 2u);
    EXPECT_EQ(OnlineSettings::instance().GetValue("new", 0), 2);
}

TEST_F(LegacySettingsDownloadTest, RejectedRepliesKeepTheTableInForce) {
    struct Case {
        std::string reply;
        std::optional<std::string> shownCheckLine; // after the reply
        const char* error;
    };
    const std::string good = Signed("[a] 1");
    const Case cases[] = {
        {CheckLine("[a] 2") + "\n<html><body>[a] 2</body></html>", CheckLine("[a] 1"),
         "OnlineSettings download failed: "},
        {"0123456789012345678901234567890123456789\n[a] 2", "0123456789012345678901234567890123456789",
         "OnlineSettings checksum verification failed"},
        {"[a] 2 without any check line", std::nullopt, "OnlineSettings checksum verification failed"},
    };
    for (const Case& c : cases) {
        Reply(good);
        Download();
        ASSERT_EQ(OnlineSettings::instance().GetValue("a", 0), 1);
        Reply(c.reply);
        log->Clear();
        reached.clear();
        Download();
        EXPECT_EQ(OnlineSettings::instance().GetValue("a", 0), 1) << c.reply;
        EXPECT_EQ(OnlineSettings::instance().GetChecksumToShow(), c.shownCheckLine) << c.reply;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.reply;
        EXPECT_EQ(reached, std::vector<bool>{true}) << "the service answered";
        OnlineSettings::ResetForTests();
        EXPECT_EQ(OnlineSettings::instance().GetValue("a", 0), 1) << "the cache keeps the accepted table";
        Subscribe();
    }
}

TEST_F(LegacySettingsDownloadTest, AnUnreachableServiceReportsOfflineAndKeepsTheTable) {
    CacheLegacySettings({{"a", "1"}});
    Subscribe();
    const std::string url = server.Url("", "localhost");
    server.Stop();
    SetLegacyServicesUrl(url);
    Download();
    EXPECT_EQ(reached, std::vector<bool>{false});
    EXPECT_EQ(OnlineSettings::instance().GetValue("a", 0), 1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(LegacySettingsDownloadTest, AnUntrustedServerIsNotReached) {
    engine::WebRequest::SetTrustedRootCertificates(testcerts::Authority("Stranger").RootPem());
    Reply(Signed("[a] 1"));
    Download();
    EXPECT_EQ(reached, std::vector<bool>{false});
    EXPECT_FALSE(OnlineSettings::instance().HasValue("a"));
}

TEST_F(LegacySettingsDownloadTest, ADownloadAskedForWhileTheEndHandlersRunIsIgnored) {
    bool wasDownloading = false;
    engine::Connection again = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler([&] {
        wasDownloading = OnlineSettings::instance().isDownloading();
        OnlineSettings::instance().DownloadNow();
    });
    Reply(Signed("[a] 1"));
    Download();
    Frames(5);
    EXPECT_TRUE(wasDownloading);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(LegacySettingsDownloadTest, TheFakeSettingsSwitchLoadsTheSampleWithoutARequest) {
    Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = true;
    Download();
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(reached, std::vector<bool>{true});
    EXPECT_EQ(OnlineSettings::instance().rawSettings(), OnlineSettings::Parse(Globals::fakeOnlineSettings));
    Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = false;
    OnlineSettings::ResetForTests();
    EXPECT_EQ(OnlineSettings::instance().rawSettings(), OnlineSettings::Parse(Globals::fakeOnlineSettings))
        << "and caches it";
}

TEST_F(LegacySettingsDownloadTest, AReplyTooLargeOrTooSlowIsRefusedAndTheTableStays) {
    const bool debug = Globals::DEBUG;
    Globals::DEBUG = true; // a debug build says why a download failed
    CacheLegacySettings({{"a", "1"}});
    Subscribe();
    // Takes the connection and never answers.
    ScriptedTcpServer silent([](ScriptedTcpServer& s, int fd, int) {
        s.ReadRequest(fd);
        s.ReadRequest(fd);
    });
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* warning;
    };
    const Case cases[] = {
        {"larger than a document can be",
         [&] { Reply(Signed("[a] 2\n[pad] " + std::string(OnlineSettings::kMaxReplyBytes, 'x'))); },
         "Response body too large"},
        {"a server that never answers",
         [&] {
             OnlineSettings::DownloadTimeoutSeconds = 0.3f;
             SetLegacyServicesUrl("https://localhost:" + std::to_string(silent.port()));
         },
         "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        reached.clear();
        log->Clear();
        Download();
        EXPECT_EQ(reached, std::vector<bool>{false});
        EXPECT_EQ(OnlineSettings::instance().GetValue("a", 0), 1);
        EXPECT_TRUE(log->Contains(engine::LogType::Warning, c.warning)) << c.warning;
    }
    OnlineSettings::DownloadTimeoutSeconds = 30;
    Globals::DEBUG = debug;
}

TEST_F(LegacySettingsDownloadTest, ARefusedPageIsLoggedAsABoundedPrintablePrefix) {
    const std::string page = CheckLine("[a] 2") + "\n<html>\x1b[2J" + std::string(10000, 'p') + "</html>";
    Reply(page);
    log->Clear();
    Download();
    ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
    std::string logged;
    for (const engine::LogEntry& entry : log->Entries())
        if (entry.type == engine::LogType::Error) logged = entry.message;
    EXPECT_LT(logged.size(), OnlineSettings::kLoggedReplyChars + 100) << logged.size();
    EXPECT_NE(logged.find("... (" + std::to_string(page.size()) + " bytes)"), std::string::npos) << logged;
    EXPECT_EQ(logged.find('\x1b'), std::string::npos) << "no control bytes reach the log";
}

TEST(LegacySettingsPlatform, ThePrettyPlatformNameCapitalizes) {
    EXPECT_EQ(OnlineSettings::GetCurrentPlatform(), "android");
    EXPECT_EQ(OnlineSettings::GetCurrentPlatformPretty(), "Android");
}

} // namespace
