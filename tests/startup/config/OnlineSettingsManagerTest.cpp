#include "startup/config/OnlineSettingsManager.h"

#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "progression/records/EarnCoinsData.h"
#include "startup/RemoteConfigTestSupport.h"
#include "startup/config/LocalizedOnlineSettings.h"
#include "startup/config/RemoteAddress.h"
#include "startup/config/SettingsSocialLinkOverrides.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <limits>
#include <memory>

namespace {

using Info::OnlineSettingsData;
using Info::OnlineSettingsManager;
using Info::Localization::LocalizedOnlineSettings;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Utility::JsonSerializerExtensions;

OnlineSettingsData FromJson(const std::string& json) {
    TessalSerializer serializer;
    return JsonSerializerExtensions::FromJson<OnlineSettingsData>(serializer, json);
}

TEST(OnlineSettingsData, TheEmptyRecordHoldsTheBuiltInDefaults) {
    const OnlineSettingsData d = FromJson("{}");
    EXPECT_EQ(d.mysteryBoxDoubleRewardChance, 100.0f);
    EXPECT_TRUE(d.mysteryBoxDoubleRewardAllowKeys);
    EXPECT_EQ(d.saveMeLocales, "all");
    EXPECT_EQ(d.bundlesDisabledLocales, "");
    EXPECT_EQ(d.zureraRefreshInterval, 600);
    EXPECT_EQ(d.tessalAnalyticsSample, 2.0f);
    EXPECT_FALSE(d.latestVersion.has_value());
    EXPECT_FALSE(d.latestVersionChangelog.has_value());
    EXPECT_EQ(d.ageRestrictionThreshold, 13);
    EXPECT_FALSE(d.allowLoadScreenUserTips);
    EXPECT_EQ(d.abtestTwokeysSegmentOffset, "0;1;2;26;50");
    EXPECT_EQ(d.abtestMainscreenButtonsSegmentPayload, "A;B;C;D;B2;C2");
    EXPECT_EQ(d.varnokAnalyticsSamplingThreshold, 0.05f);
    EXPECT_EQ(d.eventType, "MysteryPowerup");
    EXPECT_EQ(d.eventStart.Ticks(), ::DateTime::MaxValue().Ticks());
    EXPECT_EQ(d.eventEnd.Ticks(), ::DateTime::MinValue().Ticks());
    EXPECT_EQ(d.discountEndTime.Ticks(), ::DateTime::MinValue().Ticks());
    EXPECT_EQ(d.inAppTier9, 0);
    EXPECT_EQ(d.defaultVideoList,
              "adcolony:1_100,vungle:2_100,supersonic:3_50,chartboost:4_100,tapjoy:5_100,flurry:7_100");
    EXPECT_EQ(d.interstitialProvidersListVersion, 26);
    EXPECT_EQ(d.interstitialGroupsDefaultInmobiWeight, 0);
    EXPECT_FALSE(d.adLocationHomeVideosEnabled);
    EXPECT_EQ(d.consumableVideoCooldownSeconds, 28800);
    EXPECT_EQ(d.missionSkipWithVideoCooldownSeconds, 28800);
    EXPECT_FALSE(d.socialLinkOverrides.has_value());

    // 241 codes, South Sudan among them between South Africa and South Georgia.
    const std::string codes = d.interstitialGroupsDefaultCountryCodes;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ';') + 1, 241);
    EXPECT_NE(codes.find(";ZA;SS;GS;"), std::string::npos);
    EXPECT_EQ(codes.substr(0, 9), "AF;AL;DZ;");
    EXPECT_EQ(codes.substr(codes.size() - 5), "ZM;ZW");
}

TEST(OnlineSettingsData, PropertiesMatchInAnyLetterCaseAndAbsentOnesKeepTheirDefault) {
    const OnlineSettingsData d = FromJson(R"({
        "LATESTVERSION": "6.1.0",
        "allowloadscreenusertips": true,
        "ChartboostDelaySeconds": 5,
        "loadScreenTitle": {"en": "Tip", "pt-BR": "Dica"},
        "userTips": {"en": [{"userName": "Ann", "city": "Oslo", "country": "NO", "tip": "Jump"}]},
        "socialLinkOverrides": {"facebook": {"enabled": true, "link": "https://localhost/f", "reward": -1,
                                             "title": {"en": "Like us"}}}
    })");
    EXPECT_EQ(d.latestVersion, "6.1.0");
    EXPECT_TRUE(d.allowLoadScreenUserTips);
    EXPECT_EQ(d.chartboostDelaySeconds, 5);
    EXPECT_EQ(d.zureraRefreshInterval, 600);
    ASSERT_TRUE(d.userTips.has_value());
    EXPECT_EQ(d.userTips->at("en").at(0).city, "Oslo");
    ASSERT_TRUE(d.socialLinkOverrides.has_value());
    EXPECT_EQ(d.socialLinkOverrides->at("facebook").reward, -1);
    EXPECT_EQ(d.socialLinkOverrides->at("facebook").title->at("en"), "Like us");
}

TEST(OnlineSettingsData, AnOverrideKeepsTheDefaultsOfWhatItLeavesOut) {
    const OnlineSettingsData d = FromJson(R"({"socialLinkOverrides": {
        "TwitterVarnok": {"reward": 100},
        "news": {"link": "https://localhost/n", "cooldown": 60},
        "gone": {"enabled": false},
        "empty": {}}})");
    struct Case {
        const char* key;
        bool enabled;
        std::optional<std::string> link;
        int32_t reward;
        int32_t cooldown;
    };
    const Case cases[] = {
        {"TwitterVarnok", true, std::nullopt, 100, 0},
        {"news", true, "https://localhost/n", -1, 60},
        {"gone", false, std::nullopt, -1, 0},
        {"empty", true, std::nullopt, -1, 0},
    };
    ASSERT_TRUE(d.socialLinkOverrides.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Info::SocialLinkOverrideInfo& info = d.socialLinkOverrides->at(c.key);
        EXPECT_EQ(info.enabled, c.enabled);
        EXPECT_EQ(info.link, c.link);
        EXPECT_EQ(info.reward, c.reward);
        EXPECT_EQ(info.cooldown, c.cooldown);
        EXPECT_FALSE(info.title.has_value());
    }
}

TEST(LocalizedOnlineSettings, TheCurrentLocaleFallsBackToTheDefaultThenToNone) {
    auto data = std::make_shared<OnlineSettingsData>();
    data->loadScreenTitle = std::map<std::string, std::string>{{"en", "Tip"}, {"pt-BR", "Dica"}};
    data->latestVersionChangelog = std::map<std::string, std::string>{{"fr", "Nouveau"}};
    struct Case {
        const char* current;
        std::optional<std::string> title;
        std::optional<std::string> changelog;
    };
    const Case cases[] = {
        {"pt-BR", "Dica", std::nullopt},
        {"de", "Tip", std::nullopt},
        {"fr", "Tip", "Nouveau"},
        {"pt", "Tip", std::nullopt},
    };
    for (const Case& c : cases) {
        LocalizedOnlineSettings view(data, c.current, "en");
        EXPECT_EQ(view.loadScreenTitle(), c.title) << c.current;
        EXPECT_EQ(view.latestVersionChangelog(), c.changelog) << c.current;
        EXPECT_FALSE(view.userTips().has_value());
    }
    LocalizedOnlineSettings noDefault(data, "de", "es");
    EXPECT_FALSE(noDefault.loadScreenTitle().has_value());
}

TEST(LocalizedOnlineSettings, SocialLinkTextsAreLocalizedPerOffer) {
    auto data = std::make_shared<OnlineSettingsData>();
    Info::SocialLinkOverrideInfo info;
    info.title = std::map<std::string, std::string>{{"en", "Follow"}, {"de", "Folgen"}};
    data->socialLinkOverrides = std::map<std::string, Info::SocialLinkOverrideInfo>{{"twitter", info}};
    LocalizedOnlineSettings view(data, "de", "en");
    EXPECT_EQ(view.getLinkLocalizedTitle("twitter"), "Folgen");
    EXPECT_FALSE(view.getLinkLocalizedButtonString("twitter").has_value());
    EXPECT_FALSE(view.getLinkLocalizedTitle("unknown").has_value());
}

TEST(RemoteAddress, OnlyHttpsAddressesOnAllowedHostsAreTaken) {
    BuildConfiguration config;
    config.allowedHosts = {"api.example.com", ".cdn.example.net"};
    BuildConfiguration::Replace(config);
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.example.com/v1", true},
        {"https://API.EXAMPLE.COM/v1", true},
        {"https://api.example.com:8443/", true},
        {"https://cdn.example.net/x", true},
        {"https://eu.cdn.example.net/x", true},
        {"http://api.example.com/v1", false},
        {"https://api.example.com.evil.test/", false},
        {"https://evilcdn.example.net/", false},
        {"https://user:pass@api.example.com/", false},
        {"https://other.example.com/", false},
        {"ftp://api.example.com/", false},
        {"api.example.com/v1", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteAddress::IsAllowed(c.address), c.allowed) << c.address;

    engine::ScopedLogCapture log;
    EXPECT_EQ(RemoteAddress::Checked("https://eu.cdn.example.net/b", "https://built.in/b", "s"),
              "https://eu.cdn.example.net/b");
    EXPECT_EQ(RemoteAddress::Checked("", "https://built.in/b", "s"), "https://built.in/b");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(RemoteAddress::Checked("https://user:secret@evil.test/b", "https://built.in/b", "asset_bundle_server"),
              "https://built.in/b");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "asset_bundle_server"));
    EXPECT_FALSE(log->Contains("secret")) << "credentials in a refused address are not logged";
    BuildConfiguration::Restore();
}

using OnlineSettingsManagerTest = RemoteConfigTest;

TEST_F(OnlineSettingsManagerTest, ReadingBeforeInitializeInitializesLazilyOnce) {
    EXPECT_FALSE(OnlineSettingsManager::isInitialized());
    EXPECT_EQ(OnlineSettingsManager::data().eventType, "MysteryPowerup");
    EXPECT_TRUE(OnlineSettingsManager::isInitialized());
    EXPECT_EQ(OnlineSettingsManager::localizedData().loadScreenTitle(), std::nullopt);
    size_t lazy = 0;
    for (const auto& e : log->Entries())
        lazy += e.message.find("Initializing lazily.") != std::string::npos;
    EXPECT_EQ(lazy, 1u);
    OnlineSettingsManager::Initialize();
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "[OnlineSettingsManager]: You are trying to manually initialize"));
}

TEST_F(OnlineSettingsManagerTest, AddressesInTheRecordFallBackToTheBuiltInOnes) {
    BuildConfiguration config = BuildConfiguration::Get();
    config.tournamentUrl = "https://localhost/tournament";
    BuildConfiguration::Replace(config);
    // The cached record of an earlier launch, as the client stores it.
    const std::string cached =
        R"({"result":{"zureraBaseUrl":"http://evil.test/t","fbAdchoiceLink":"https://localhost/ads",
            "socialLinkOverrides":{"a":{"enabled":true,"link":"https://evil.test/x"},
                                   "b":{"enabled":true,"link":"https://localhost/y"}}}})";
    Tessal::Common::Utility::FileUtil::Save((data.path() / "settings").string(),
                                            std::vector<uint8_t>(cached.begin(), cached.end()));
    config.backendSettingsUrl = "https://localhost:1/";
    BuildConfiguration::Replace(config);
    OnlineSettingsManager::Initialize();
    const OnlineSettingsData& d = OnlineSettingsManager::data();
    EXPECT_EQ(d.zureraBaseUrl, "https://localhost/tournament");
    EXPECT_EQ(d.fbAdchoiceLink, "https://localhost/ads");
    EXPECT_FALSE(d.socialLinkOverrides->at("a").enabled) << "an offer with a refused link is not offered";
    EXPECT_TRUE(d.socialLinkOverrides->at("b").enabled);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "zureraBaseUrl"));
}

TEST_F(OnlineSettingsManagerTest, TheFreeCoinOffersReadTheRecordsOverridesThroughTheAdapter) {
    SettingsSocialLinkOverrides overrides;
    EXPECT_EQ(overrides.socialLinkOverrides(), nullptr) << "the built-in record has none";
    const std::string cached = R"({"result":{"socialLinkOverrides":{
        "TwitterVarnok":{"enabled":false},
        "news":{"enabled":true,"link":"https://evil.test/x"}}}})";
    Tessal::Common::Utility::FileUtil::Save((data.path() / "settings").string(),
                                            std::vector<uint8_t>(cached.begin(), cached.end()));
    BuildConfiguration config = BuildConfiguration::Get();
    config.backendSettingsUrl = "https://localhost:1/";
    BuildConfiguration::Replace(config);
    OnlineSettingsManager::ResetForTests();
    OnlineSettingsManager::Initialize();
    const SettingsSocialLinkOverrides::Map* map = overrides.socialLinkOverrides();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->at("TwitterVarnok").enabled);
    EXPECT_FALSE(map->at("news").enabled) << "its link was refused";
    EXPECT_FALSE(map->at("news").link.has_value());

    SocialLinkOverrides::Install(&overrides);
    EXPECT_FALSE(PlayerEarnCoins::ShouldShowInGUI(EarnCoinsData::socialProfiles()[0])) << "TwitterVarnok is hidden";
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(EarnCoinsData::socialProfiles()[1]));
    SocialLinkOverrides::Remove(&overrides);
    EXPECT_TRUE(PlayerEarnCoins::ShouldShowInGUI(EarnCoinsData::socialProfiles()[0]));
}

TEST_F(OnlineSettingsManagerTest, ALanguageChangeRebuildsTheLocalizedView) {
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    OnlineSettingsManager::Initialize();
    const std::string before = OnlineSettingsManager::localizedData().combinedLocale();
    Strings::Language other;
    for (const Strings::Language& language : Strings::languages)
        if (language && language->locale && language->locale->combined != before) other = language;
    ASSERT_TRUE(other);
    Strings::SetLanguage(other);
    EXPECT_EQ(OnlineSettingsManager::localizedData().combinedLocale(), other->locale->combined);
}

TEST_F(OnlineSettingsManagerTest, DownloadNowDoesNothingBeforeInitialize) {
    OnlineSettingsManager::DownloadNow();
    EXPECT_FALSE(OnlineSettingsManager::isInitialized());
}

} // namespace
