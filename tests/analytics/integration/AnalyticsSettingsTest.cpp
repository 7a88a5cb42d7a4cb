/*
 * Checks how analytics settings are filled from the build configuration, from cached online
 * settings and from another settings object. The fixture installs a build configuration with a
 * built-in URL, a host list and a signing key. Online writes a cache file and hands back the
 * settings read from it, and LoadFromOnlineSettings turns those into field values. Build
 * configuration and online settings are process-wide state, so the fixture sets them before each
 * test and puts them back afterwards. A test that needs another key calls Configure before it asks
 * the settings for their defaults.
 */
#include "analytics/integration/AnalyticsSettings.h"

#include "engine/loop/Debug.h"
#include "platform/PlatformFixture.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/serialization/InvariantText.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using VARNOK::Components::Analytics::Integration::AnalyticsSettings;
namespace InvariantText = Tessal::Common::Serialization::InvariantText;

// Gives a recognisable run of count bytes, A0, A1, A2 and so on. The cast keeps the low eight
// bits, so the values wrap to 00 after 96 bytes.
std::vector<uint8_t> Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(0xA0 + i);
    return bytes;
}

// Ties the two sources of settings together: Configure supplies the build's values, Online those
// of a download. Both replace what was there before, so a test may call them repeatedly.
class AnalyticsSettingsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Configure({});
    }
    void TearDown() override {
        // Both of these outlive the fixture object. Without the resets, the next test would see
        // this one's cached values and configuration.
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    void Configure(std::string key) {
        BuildConfiguration config;
        // Must be the same secret that Online passes to the cache writer, since the settings file
        // is read back under the configured one.
        config.settingsFileSecret = settingscache::kFileSecret;
        // The two entries are of different kinds. The first names one exact host, while the
        // leading dot of the second admits hosts below that domain, such as
        // eu.backend.example.net.
        config.allowedHosts = {"analytics.example.com", ".backend.example.net"};
        config.makerAnalyticsUrl = "https://analytics.example.com/built-in";
        config.makerAnalyticsKey = std::move(key);
        BuildConfiguration::Replace(config);
    }
    // The online settings of the last download, as the cache holds them.
    Info::OnlineSettings& Online(const std::vector<std::pair<std::string, std::string>>& entries) {
        // The reset has to come before instance(). Otherwise a second call within a test could get
        // the settings object made from the earlier entries instead of the file just written.
        Info::OnlineSettings::ResetForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(), entries, settingscache::kFileSecret);
        return Info::OnlineSettings::instance();
    }
};

// The cap is checked on each way in: the setter, a copy and an online value. 0.05 stays as it is,
// while 0.5 and 1.0 both come out as 0.1.
TEST_F(AnalyticsSettingsTest, TheSamplingThresholdIsCappedAtATenth) {
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.05f, 0.05f}, {0.1f, 0.1f}, {0.5f, 0.1f}, {1.0f, 0.1f}};
    for (const auto& [value, stored] : cases) {
        AnalyticsSettings settings;
        settings.SetSamplingThreshold(value);
        EXPECT_FLOAT_EQ(settings.SamplingThreshold(), stored) << value;
        AnalyticsSettings copy;
        copy.CopyFrom(settings);
        EXPECT_FLOAT_EQ(copy.SamplingThreshold(), stored) << value;
    }
    AnalyticsSettings online;
    online.LoadFromOnlineSettings(Online({{"varnok_analytics_sampling_threshold", "0.5"}}), "1.69.0");
    EXPECT_FLOAT_EQ(online.SamplingThreshold(), 0.1f);
}

TEST_F(AnalyticsSettingsTest, MissingOnlineValuesGiveTheDefaults) {
    AnalyticsSettings settings;
    // These two start away from their defaults, so the checks below show that a load with no
    // entries overwrites old values instead of leaving them alone.
    settings.Enabled = true;
    settings.MaxGamesWithoutFlush = 3;
    settings.LoadFromOnlineSettings(Online({}), "1.69.0");
    EXPECT_FALSE(settings.Enabled);
    EXPECT_TRUE(settings.FlushEnabled);
    EXPECT_FLOAT_EQ(settings.SamplingThreshold(), 0.0f);
    EXPECT_EQ(settings.MaxGamesWithoutFlush, 10);
    EXPECT_EQ(settings.GamesInSessionBeforeFirstFlush, 1);
    EXPECT_TRUE(settings.OnlyValidatedPurchases);
    EXPECT_EQ(settings.BaseURL, "https://analytics.example.com/built-in");
    // The version passed to the load ends up in the agent string, each part padded to two digits:
    // 1.69.0 becomes 01.69.00.
    EXPECT_EQ(settings.UserAgentString, "orvaneskar/01.69.00");

    // The second load goes into the same object and turns each of these fields away from the
    // default just checked, so a key that was not read would show.
    settings.LoadFromOnlineSettings(Online({{"varnok_analytics_enabled", "true"},
                                            {"varnok_analytics_flush_enabled", "false"},
                                            {"varnok_analytics_max_games_without_flush", "-1"},
                                            {"varnok_analytics_games_in_session_before_first_flush", "3"},
                                            {"varnok_analytics_only_validated_purchases", "false"}}),
                                    "1.69.0");
    EXPECT_TRUE(settings.Enabled);
    EXPECT_FALSE(settings.FlushEnabled);
    // The online text -1 is the same value as the Undefined constant, so a download can switch
    // this limit to undefined.
    EXPECT_EQ(settings.MaxGamesWithoutFlush, AnalyticsSettings::Undefined);
    EXPECT_EQ(settings.GamesInSessionBeforeFirstFlush, 3);
    EXPECT_FALSE(settings.OnlyValidatedPurchases);
}

TEST_F(AnalyticsSettingsTest, ACopyTakesEveryFieldButTheApiVersion) {
    AnalyticsSettings other;
    other.Enabled = true;
    other.FlushEnabled = false;
    other.BaseURL = "https://analytics.example.com/other";
    other.ApplicationID = "otherapp";
    other.UserAgentString = "otherapp/02.00.01";
    // Below the cap of 0.1, so the copy has to carry the exact number and cannot pass by being
    // capped.
    other.SetSamplingThreshold(0.04f);
    other.MaxGamesWithoutFlush = 7;
    other.GamesInSessionBeforeFirstFlush = -1;
    other.OnlyValidatedPurchases = false;
    other.WebRequestTimeoutSeconds = 12;
    other.SessionTimeoutSeconds = 600;
    other.ChunkSizeThresholdKB = 64;
    other.StorageLimitKB = 256;
    other.Key = {1, 2, 3};
    // Set to something other than the build's version, so that a copy which took it over would
    // fail the last check. A new field should be added both to this list and to the checks below.
    other.ApiVersion = "9.9";

    AnalyticsSettings copy;
    copy.CopyFrom(other);
    EXPECT_TRUE(copy.Enabled);
    EXPECT_FALSE(copy.FlushEnabled);
    EXPECT_EQ(copy.BaseURL, other.BaseURL);
    EXPECT_EQ(copy.ApplicationID, "otherapp");
    EXPECT_EQ(copy.UserAgentString, "otherapp/02.00.01");
    EXPECT_FLOAT_EQ(copy.SamplingThreshold(), 0.04f);
    EXPECT_EQ(copy.MaxGamesWithoutFlush, 7);
    EXPECT_EQ(copy.GamesInSessionBeforeFirstFlush, -1);
    EXPECT_FALSE(copy.OnlyValidatedPurchases);
    EXPECT_FLOAT_EQ(copy.WebRequestTimeoutSeconds, 12);
    EXPECT_EQ(copy.SessionTimeoutSeconds, 600);
    EXPECT_EQ(copy.ChunkSizeThresholdKB, 64);
    EXPECT_EQ(copy.StorageLimitKB, 256);
    EXPECT_EQ(copy.Key, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(copy.ApiVersion, "4.0") << "the API version is the build's";
}

// A base is taken when its scheme is https and its host matches the configured list; otherwise the
// built-in URL stands. The host is compared to its end, so analytics.example.com.evil.org does not
// pass for analytics.example.com, and a relative path has no host to match.
TEST_F(AnalyticsSettingsTest, OnlyHttpsBasesOnAllowedHostsReplaceTheBuiltInOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://analytics.example.com/v2", "https://analytics.example.com/v2"},
        {"https://eu.backend.example.net", "https://eu.backend.example.net"},
        {"http://analytics.example.com/v2", "https://analytics.example.com/built-in"},
        {"https://analytics.example.com.evil.org", "https://analytics.example.com/built-in"},
        {"https://elsewhere.org", "https://analytics.example.com/built-in"},
        {"/relative/path", "https://analytics.example.com/built-in"},
        {"", "https://analytics.example.com/built-in"},
    };
    for (const auto& [online, taken] : cases) {
        AnalyticsSettings settings;
        settings.LoadFromOnlineSettings(Online({{"varnok_analytics_endpoint_baseurl", online}}), "1.69.0");
        EXPECT_EQ(settings.BaseURL, taken) << online;
    }
}

TEST_F(AnalyticsSettingsTest, ShortBundleVersionsArePadded) {
    const std::pair<std::string, std::string> cases[] = {
        {"1.69.0", "orvaneskar/01.69.00"}, {"1.69", "orvaneskar/01.69.00"},     {"3", "orvaneskar/03.00.00"},
        {"", "orvaneskar/00.00.00"},       {"12.5.7.9", "orvaneskar/12.05.07"}, {"1..2", "orvaneskar/01.00.02"},
    };
    for (const auto& [version, agent] : cases)
        EXPECT_EQ(AnalyticsSettings::UserAgent("orvaneskar", version), agent) << version;
}

TEST_F(AnalyticsSettingsTest, TheSigningKeyComesFromTheBuildAndIsCopied) {
    const std::vector<uint8_t> key = Bytes(AnalyticsSettings::KeyLength);
    Configure(InvariantText::ToBase64(key));
    AnalyticsSettings settings;
    EXPECT_EQ(settings.DefaultKey(), key);
    // Building the object and asking for DefaultKey leave Key untouched; it is SetDefaults that
    // stores the key there.
    EXPECT_TRUE(settings.Key.empty());
    settings.SetDefaults();
    EXPECT_EQ(settings.Key, key);

    AnalyticsSettings copy;
    copy.CopyFrom(settings);
    // Changing the source after the copy shows that the copy owns its bytes and does not share
    // them.
    settings.Key[0] ^= 0xFF;
    EXPECT_EQ(copy.Key, key);
}

TEST_F(AnalyticsSettingsTest, AKeyOfTheWrongSizeLeavesUploadsUnsignedAndIsNotLogged) {
    // The two texts fail at different steps: the first decodes properly but to 29 bytes, the
    // second cannot be decoded at all. Both must end in an empty key.
    for (const std::string& text : {InvariantText::ToBase64(Bytes(29)), std::string("not base64 at all!")}) {
        Configure(text);
        // The capture is opened before the settings exist, so it covers messages from the
        // constructor as well as from SetDefaults.
        engine::ScopedLogCapture log;
        AnalyticsSettings settings;
        settings.SetDefaults();
        EXPECT_TRUE(settings.DefaultKey().empty()) << text;
        EXPECT_TRUE(settings.Key.empty()) << text;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "analytics signing key")) << text;
        // The error has to name the problem without repeating the configured text, because that
        // text may be a nearly correct key.
        EXPECT_FALSE(log->Contains(text)) << text;
    }
}

} // namespace
