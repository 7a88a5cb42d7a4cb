#pragma once
#include "ads/setup/AdConstants.h"
#include "ads/setup/constants/ConfiguredAdConstants.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "platform/CultureInfo.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveTestSupport.h"
#include "storage/save/services/AdsSave.h"
#include "support/DeviceTestSupport.h"
#include "support/OnlineSettingsCache.h"

#include <string>
#include <utility>
#include <vector>

// Well-formed stand-ins for the values the networks issue, one per key of the
// configuration: each says which key it is, so a value read from the wrong table
// or property shows.
inline std::string TestValueFor(const std::string& key) {
    const std::string property = key.substr(key.find('.') + 1);
    const std::string table = key.substr(0, key.find('.'));
    // A number from the key: distinct per key, in every digit form below.
    unsigned long long h = 1469598103934665603ull;
    for (char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    auto digits = [&](size_t n) {
        std::string s;
        unsigned long long x = h;
        for (size_t i = 0; i < n; ++i, x = x * 6364136223846793005ull + 1442695040888963407ull)
            s += static_cast<char>('0' + (x >> 33) % 10);
        return s;
    };
    auto hex = [&](size_t n) {
        std::string s;
        unsigned long long x = h;
        for (size_t i = 0; i < n; ++i, x = x * 6364136223846793005ull + 1442695040888963407ull)
            s += "0123456789abcdef"[(x >> 33) % 16];
        return s;
    };
    const bool test = table.ends_with("_test");
    if (property == "AdColonyAppId") return "app" + hex(table == "ios_test" ? 22 : 18);
    if (property == "TapJoyAppId") return hex(8) + "-" + hex(4) + "-" + hex(4) + "-" + hex(4) + "-" + hex(12);
    if (property == "TapJoyAppKey") return "K_" + hex(29) + "-" + digits(28);
    if (property == "ChartboostAppId" || property == "VungleAppId") return hex(24);
    if (property == "ChartboostAppSignature") return hex(40);
    if (property == "InmobiAccountId" || property == "MobVistaAppSdkKey") return hex(32);
    if (property == "SupersonicAppId") return hex(8);
    if (property == "MobVistaAppId") return digits(test ? 5 : 6);
    if (property == "AdMobAppId") return "ca-app-pub-" + digits(16) + "~" + digits(10);
    if (property.starts_with("FacebookCacheIDs")) return digits(15) + "_" + digits(16);
    if (property.starts_with("AdColonyCacheIDs")) return "vz" + hex(18);
    if (property.starts_with("MobVistaCacheIDs")) return digits(5);
    return digits(13); // the InMobi placements
}

// Every key of the configuration with its stand-in.
inline std::string FullAdNetworkConfiguration() {
    std::string text;
    for (const std::string& key : AdHandling::AdConstants::Internal::ConfiguredAdConstants::KnownKeysForTests())
        text += key + "=" + TestValueFor(key) + ";";
    return text;
}

// A fresh installation on a simulated phone for the ad system: its own save and
// data folder, a build configured with every ad network value, the remote
// configuration forgotten and written through its cache, the ad constants made
// again on first use. The player has consented to behavioural ads and entered no
// birthday, so is not age-restricted; withdrawing the consent restricts.
class AdTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
        BuildConfiguration config;
        config.settingsFileSecret = settingscache::kFileSecret;
        config.adNetworkConstants = FullAdNetworkConfiguration();
        BuildConfiguration::Replace(config);
        // A phone: five inches.
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetDpi(440);
        SetLocale("en-US");
        Forget();
        // Consent given and no birthday: not restricted until a test says so.
        AdsSave::SetBehavioralAdsAllowed(true);
        log->Clear();
    }
    void TearDown() override {
        Forget();
        Globals::DEBUG_USE_TEST_AD_CONSTANTS = false;
        BuildConfiguration::Restore();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        SaveTest::TearDown();
    }
    virtual void Forget() {
        AdHandling::AdConstants::AdConstants::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        Info::AgeRestriction::ResetForTests();
        DeviceInfo::ResetForTests();
    }

    // The device's locale, as the simulated bridge reads it from the culture.
    static void SetLocale(const std::string& name) {
        devicetest::UseSimulatedLocale(name);
        Info::AgeRestriction::ResetForTests();
    }

    // The remote configuration as its cache holds it; the next lookup reads it.
    static void UseSettings(const std::vector<std::pair<std::string, std::string>>& entries) {
        settingscache::Use(entries);
    }
};
