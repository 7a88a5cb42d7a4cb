#include "startup/RemoteConfigurationStartup.h"

#include "backend/hooks/AuthServiceSettings.h"
#include "backend/hooks/DeviceQueries.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/RemoteConfigTestSupport.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"

namespace {

class RemoteConfigurationStartupTest : public RemoteConfigTest {
protected:
    void TearDown() override {
        RemoteConfigurationStartup::UninstallHooks();
        RemoteConfigTest::TearDown();
    }
};

TEST_F(RemoteConfigurationStartupTest, WithNoServiceReachableTheGameStartsOnCachedAndBuiltInSettings) {
    SaveManager::Init();
    // Both services named, neither listening.
    BuildConfiguration config = BuildConfiguration::Get();
    config.legacyServicesUrl = "https://localhost:9";
    config.backendSettingsUrl = "https://localhost:9/";
    BuildConfiguration::Replace(config);
    CacheLegacySettings({{"age_restriction_threshold", "-1"}, {"refreshinterval", "600"}});
    std::vector<bool> reached;
    engine::Connection result = Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Subscribe(
        [&](bool r) { reached.push_back(r); });
    // The collection (the welcome-back reward) counts a failed download as going away.
    std::vector<bool> heard;
    engine::Connection collection = RemoteSettings::downloadResult.Subscribe([&](bool r) { heard.push_back(r); });

    RemoteConfigurationStartup::Start();
    ASSERT_TRUE(FramesUntil([&] { return !reached.empty() && !Info::OnlineSettings::instance().isDownloading(); }));
    Frames(5);
    EXPECT_EQ(reached, std::vector<bool>{false});
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(Info::OnlineSettings::instance().GetValue("refreshinterval", 3600), 600);
    EXPECT_FALSE(Info::AgeRestriction::countryCodeRestricted()) << "from the cached table";
    EXPECT_EQ(Info::OnlineSettingsManager::data().latestVersion, std::nullopt);
    EXPECT_TRUE(ABTest::ABTestManager::isInitialized());
    // The one thing reported is the backend request that could not connect.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[OnlineSettings] Download: Request failed: "));
    for (const auto& e : log->Entries())
        if (e.type == engine::LogType::Error && e.message.find("Couldn't connect") == std::string::npos)
            ADD_FAILURE() << e.message;
}

TEST_F(RemoteConfigurationStartupTest, TheHooksOfTheLowerLayersAreInstalledAndRemoved) {
    RemoteConfigurationStartup::InstallHooks();
    EXPECT_NE(AppRefresh::instance(), nullptr);
    EXPECT_NE(DeviceQueries::instance(), nullptr);
    EXPECT_EQ(OnlineSettingsLookup::instance(), &Info::OnlineSettings::instance());
    EXPECT_EQ(DeviceQueries::GetUserDataPath(), data.path().string());
    EXPECT_EQ(DeviceQueries::GetLocale(), "en-US");
    ASSERT_NE(RemoteSettings::instance(), nullptr);
    ASSERT_NE(IncentiveRestrictions::instance(), nullptr);
    EXPECT_NE(AuthServiceSettings::instance(), nullptr);
    RemoteConfigurationStartup::UninstallHooks();
    EXPECT_EQ(AuthServiceSettings::instance(), nullptr);
    EXPECT_EQ(RemoteSettings::instance(), nullptr);
    EXPECT_EQ(IncentiveRestrictions::instance(), nullptr);
    EXPECT_EQ(AppRefresh::instance(), nullptr);
    EXPECT_EQ(DeviceQueries::instance(), nullptr);
    EXPECT_EQ(OnlineSettingsLookup::instance(), nullptr);
}

TEST_F(RemoteConfigurationStartupTest, TheCollectionReadsTheLegacySettingsAndHearsOfEachDownload) {
    CacheLegacySettings({{"age_restriction_threshold", "-1"}, {"hide_facebook_incentives", "true"}, {"n", "4"}});
    RemoteConfigurationStartup::InstallHooks();
    int downloads = 0;
    engine::Connection heard = RemoteSettings::finishedDownloading.Subscribe([&] { ++downloads; });
    std::vector<bool> results;
    engine::Connection result = RemoteSettings::downloadResult.Subscribe([&](bool r) { results.push_back(r); });
    std::string value;
    EXPECT_TRUE(RemoteSettings::TryGetValue("n", value));
    EXPECT_EQ(RemoteSettings::GetValue("n", 0), 4);
    EXPECT_FALSE(IncentiveRestrictions::isRestricted());
    EXPECT_TRUE(IncentiveRestrictions::isFacebookIncentivesDisallowed());
    Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = true;
    Info::OnlineSettings::instance().DownloadNow();
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(RemoteSettings::HasValue("n")) << "the downloaded table replaced the cached one";
}

TEST_F(RemoteConfigurationStartupTest, TheSignInAddressIsTheSettingOnlyWhenItIsAnAllowedHttpsAddress) {
    struct Case {
        const char* setting; // nullptr: absent
        bool testServer;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, false, "https://built.in/"},
        {"https://localhost/auth/", false, "https://localhost/auth/"},
        {"http://localhost/auth/", false, "https://built.in/"},
        {"https://elsewhere.example/", false, "https://built.in/"},
        {"https://localhost/auth/", true, "https://test.built.in/"},
        {nullptr, true, "https://test.built.in/"},
    };
    BuildConfiguration config = BuildConfiguration::Get();
    config.authUrl = "https://built.in/";
    config.testAuthUrl = "https://test.built.in/";
    BuildConfiguration::Replace(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(absent)");
        if (c.setting)
            CacheLegacySettings({{"tessalauth_url", c.setting}});
        else
            CacheLegacySettings({{"n", "1"}});
        Info::OnlineSettings::ResetForTests();
        Globals::DEBUG_TEST_AUTH_SERVER_ENABLED = c.testServer;
        RemoteConfigurationStartup::InstallHooks();
        EXPECT_EQ(AuthServiceSettings::AuthBaseAddress(), c.expected);
        RemoteConfigurationStartup::UninstallHooks();
    }
    Globals::DEBUG_TEST_AUTH_SERVER_ENABLED = false;
    EXPECT_EQ(AuthServiceSettings::AuthBaseAddress(), "") << "without start-up no address";
}

} // namespace
