#include "BundleServer.h"
#include "BundleTestSupport.h"
#include "game/run/Game.h"
#include "storage/save/facades/UserSave.h"
#include "storage/util/Checksum.h"

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buffer[3];
    for (uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        out += buffer;
    }
    return out;
}

class DownloadTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        StandardContent();
        UserSave::SetLatestAvailableAssetBundlesVersion(3);
    }
    void TearDown() override {
        server.Stop();
        BundleTest::TearDown();
    }
    std::string Folder() const { return "/cdn/" + DeviceUtility::GetBundleVersion() + "/v1/android/"; }
    // Serves the given bundles (name to (version, archive)); `listed` overrides a digest.
    void Serve(std::map<std::string, std::pair<int32_t, std::vector<uint8_t>>> bundles,
               std::map<std::string, std::string> listed = {}) {
        std::map<std::string, std::pair<int32_t, std::vector<uint8_t>>> bodies;
        for (const auto& [name, entry] : bundles) {
            if (!listed.contains(name))
                listed[name] = Hex(Tessal::Common::Utility::Checksum::ComputeSHA256(entry.second));
            bodies[name] = {entry.first, Packed(entry.second)};
        }
        server.Start(Folder(), bodies, listed);
        server.Trust();
        // Frames are stepped far faster than real time: a game-time timeout long
        // enough for a loopback handshake.
        CacheLegacySettings({{"asset_bundle_server", server.Url("/cdn")}, {"asset_bundle_request_timeout", "100000"}});
        // The bundle-set version of the address: the one the save holds.
        UserSave::SetLatestAvailableAssetBundlesVersion(1);
    }
    std::vector<std::string> Fetched() { return server.Fetched(); }

    BundleServer server;
};

TEST_F(DownloadTest, TheAddressFollowsTheSettings) {
    const std::string app = DeviceUtility::GetBundleVersion();
    struct Case {
        std::vector<std::pair<std::string, std::string>> settings;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"asset_bundle_server", "https://localhost/cdn"}},
         "https://localhost/cdn/" + app + "/v3/android/veze_idles.bytes"},
        {{{"asset_bundle_server", "https://localhost/cdn/"}, {"asset_bundle_using_extension", "false"}},
         "https://localhost/cdn/" + app + "/v3/android/veze_idles"},
        {{{"asset_bundle_server", "https://localhost"},
          {"asset_bundle_server_android_folder", "droid"},
          {"asset_bundle_extension", ".bin"}},
         "https://localhost/" + app + "/v3/droid/veze_idles.bin"},
    };
    for (const Case& c : cases) {
        CacheLegacySettings(c.settings);
        AssetBundleManager::Instance();
        UserSave::SetLatestAvailableAssetBundlesVersion(3);
        EXPECT_EQ(AssetBundleManager::Instance().GetAssetBundlesServerURL("Veze_Idles"), c.expected);
    }
    // A plain-http or foreign server in the settings is refused for the built-in address.
    CacheLegacySettings({{"asset_bundle_server", "http://localhost/cdn"}});
    EXPECT_EQ(AssetBundleManager::Instance().GetAssetBundlesServerURL("a").rfind("http://", 0), std::string::npos);
}

TEST_F(DownloadTest, TheQueueKeepsTheSmallerVersion) {
    AssetBundleManager& manager = AssetBundleManager::Instance();
    ASSERT_EQ(manager.pendingDownloads(), (std::vector<std::pair<std::string, int32_t>>{{"a_red", 2}}))
        << "the scan queues what is neither cached nor shipped";
    EXPECT_EQ(UserSave::allAssetBundlesDownloaded(), false);
    manager.AddAssetBundleDownloadRequest("x", 5);
    manager.AddAssetBundleDownloadRequest("x", 4);
    manager.AddAssetBundleDownloadRequest("x", 6);
    EXPECT_EQ(manager.pendingDownloads()[1], (std::pair<std::string, int32_t>{"x", 4}));
    manager.DownloadFailedFor("nothing", 1);
    EXPECT_EQ(Logged(log, "[AssetBundleManager]: No pending download found for failed download: nothing version 1"), 1);
}

TEST_F(DownloadTest, WithoutAnHttpsServerThePassEndsAtOnceAndFetchesNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> settings;
    };
    const std::vector<Case> cases = {
        {"no server known", {}},
        {"a plain-http server in the settings", {{"asset_bundle_server", "http://localhost/cdn"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetBundles();
        StandardContent();
        CacheLegacySettings(c.settings);
        AssetBundleManager& manager = AssetBundleManager::Instance();
        ASSERT_FALSE(manager.pendingDownloads().empty());
        manager.ResumeAssetBundlesDownload(); // used to spin here for ever
        Frame();
        EXPECT_FALSE(manager.isDownloading());
        EXPECT_TRUE(manager.pendingDownloads().empty()) << "each download failed and left the queue";
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a_red"), -1);
    }
}

TEST_F(DownloadTest, AListedBundleIsStoredAndAMismatchIsRefused) {
    Serve({{"a_red", {2, Archive("a_red", "from server")}}, {"b", {3, Archive("b", "tampered")}}},
          {{"b", std::string(64, '0')}});
    AssetBundleManager& manager = AssetBundleManager::Instance();
    manager.AddAssetBundleDownloadRequest("b", 3);
    manager.ResumeAssetBundlesDownload();
    ASSERT_TRUE(manager.isDownloading());
    ASSERT_TRUE(FramesUntil([&] { return !manager.isDownloading(); }));
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a_red"), 2);
    EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a_red", 2)), "from server");
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), -1) << "a body that fails its digest is not cached";
    EXPECT_EQ(Logged(log, "[AssetBundleManager]: Downloaded bundle b does not match its listed digest; refused."), 1);
    EXPECT_TRUE(manager.pendingDownloads().empty()) << "each entry is tried once per pass";
    EXPECT_EQ(manager.GetDownloadedBundles(), "Complete(1)") << "the scan counted a_red; b was queued by hand";
}

TEST_F(DownloadTest, AFailedDownloadIsAnAnalyticsEventWithItsStatus) {
    enum class Server { Missing, Untrusted, Gone };
    struct Case {
        const char* what;
        Server server;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"the folder lacks the bundle", Server::Missing, "404"},
        {"a certificate no trusted authority signed", Server::Untrusted, "-1"},
        {"nobody answers", Server::Gone, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetBundles();
        StandardContent();
        events.events.clear();
        if (c.server == Server::Missing) {
            Serve({});
        } else {
            Serve({{"a_red", {2, Archive("a_red", "from server")}}});
        }
        if (c.server == Server::Untrusted) server.TrustAnother();
        if (c.server == Server::Gone) server.Stop();
        AssetBundleManager& manager = AssetBundleManager::Instance();
        manager.ResumeAssetBundlesDownload();
        ASSERT_TRUE(FramesUntil([&] { return !manager.isDownloading(); }));
        auto failures = events.Named("Asset Bundle Failed to Download");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].parameters.at("Asset Bundle Name"), "a_red");
        EXPECT_EQ(failures[0].parameters.at("Asset Bundle Version"), "2");
        EXPECT_EQ(failures[0].parameters.at("Asset Bundle Download Error"), c.status);
        EXPECT_EQ(failures[0].parameters.at("Country"), "us");
        EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a_red"), -1);
        EXPECT_TRUE(manager.pendingDownloads().empty()) << "a failed entry leaves the queue";
        server.Stop();
    }
}

TEST_F(DownloadTest, ADownloadOlderThanTheCachedBundleIsRefusedAndLeavesTheQueue) {
    Serve({{"a_red", {2, Archive("a_red", "from server")}}});
    AssetBundleCache::Initialize();
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("a_red", 3, Archive("a_red", "newer")));
    AssetBundleManager& manager = AssetBundleManager::Instance();
    manager.AddAssetBundleDownloadRequest("a_red", 2);
    manager.ResumeAssetBundlesDownload();
    ASSERT_TRUE(FramesUntil([&] { return !manager.isDownloading(); }));
    EXPECT_EQ(Fetched(), std::vector<std::string>{"a_red"});
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("a_red"), 3);
    EXPECT_EQ(TagOf(AssetBundleCache::LoadAssetBundle("a_red", 3)), "newer");
    EXPECT_EQ(Logged(log, "[AssetBundleManager]: Attempt to cache downloaded bundle from the server failed."), 1);
    EXPECT_TRUE(manager.pendingDownloads().empty());
    EXPECT_EQ(manager.GetDownloadedBundles(), "0/1") << "the scan asks for the latest version exactly";
}

TEST_F(DownloadTest, ARunStartStopsThePassAfterTheDownloadInFlight) {
    Serve({{"a_red", {2, Archive("a_red")}}, {"b", {3, Archive("b", "newer")}}});
    AssetBundleManager& manager = AssetBundleManager::Instance();
    manager.AddAssetBundleDownloadRequest("b", 3);
    manager.ResumeAssetBundlesDownload();
    ASSERT_TRUE(FramesUntil([&] { return !Fetched().empty(); }));
    VARNOK::Orvane::Game::OnGameStarted.Invoke();
    EXPECT_FALSE(manager.isDownloading());
    ASSERT_TRUE(FramesUntil([&] { return AssetBundleCache::GetVersionForCachedBundle("a_red") == 2; }))
        << "the download in flight is still stored";
    Frames(30);
    EXPECT_EQ(Fetched(), std::vector<std::string>{"a_red"}) << "no further download starts";
    EXPECT_EQ(manager.pendingDownloads(), (std::vector<std::pair<std::string, int32_t>>{{"b", 3}}));
    // Back in the menu, within the rest time: no rescan, but the queue is downloaded.
    VARNOK::Orvane::Game::OnMenuScreenShown.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return !manager.isDownloading(); }));
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), 3);
}

} // namespace
