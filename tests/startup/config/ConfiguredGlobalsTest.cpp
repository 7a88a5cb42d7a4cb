/*
 * Checks values that ConfiguredGlobals picks from several sources: cached online settings over the
 * build configuration, the platform's own store links, and debug switches that combine a static
 * flag with a saved record. The tests alter shared static state such as the build configuration,
 * the device flavour and the Globals flags, and put the flavour and the flags back themselves.
 */
#include "startup/config/ConfiguredGlobals.h"

#include "startup/RemoteConfigTestSupport.h"
#include "storage/save/facades/DebugSave.h"

namespace {

using ConfiguredGlobalsTest = RemoteConfigTest;

TEST_F(ConfiguredGlobalsTest, SupportLinksComeFromTheSettingsWhenAllowed) {
    BuildConfiguration config = BuildConfiguration::Get();
    config.privacyPolicyUrl = "https://localhost/privacy";
    config.contactSupportUrl = "https://localhost/support";
    config.contactSupportShortUrl = "localhost/support";
    // The configuration was changed in a local copy, so nothing takes effect until it is handed
    // back here.
    BuildConfiguration::Replace(config);
    EXPECT_EQ(ConfiguredGlobals::GetPrivacyPolicyUrl(), "https://localhost/privacy");
    EXPECT_EQ(ConfiguredGlobals::GetContactSupportShortUrl(), "localhost/support");
    // One acceptable link, one with a script scheme and one without a scheme. The first replaces
    // the build value, the second is refused and the build value stays, and the third is accepted
    // because the short form is shown as text and not opened.
    CacheLegacySettings({{"privacy_policy_url", "https://localhost/new-privacy"},
                         {"contact_support_url", "javascript:alert(1)"},
                         {"contact_support_short_url", "help.example"}});
    EXPECT_EQ(ConfiguredGlobals::GetPrivacyPolicyUrl(), "https://localhost/new-privacy");
    EXPECT_EQ(ConfiguredGlobals::GetContactSupportUrl(), "https://localhost/support");
    EXPECT_EQ(ConfiguredGlobals::GetContactSupportShortUrl(), "help.example") << "a display text only";
}

// Page and rating link are separate values for each platform, so four distinct strings reveal a
// mixed-up field. The getters follow the flavour at the time of the call.
TEST_F(ConfiguredGlobalsTest, StoreLinksFollowThePlatform) {
    BuildConfiguration config = BuildConfiguration::Get();
    config.appStoreUrlAndroid = "play-page";
    config.ratingUrlAndroid = "play-rating";
    config.appStoreUrlIOS = "ios-page";
    config.ratingUrlIOS = "ios-rating";
    BuildConfiguration::Replace(config);
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    EXPECT_EQ(ConfiguredGlobals::AppStoreURL(), "play-page");
    EXPECT_EQ(ConfiguredGlobals::RatingURL(), "play-rating");
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    EXPECT_EQ(ConfiguredGlobals::AppStoreURL(), "ios-page");
    EXPECT_EQ(ConfiguredGlobals::RatingURL(), "ios-rating");
    // The flavour is global to the process, so it goes back to Android for the tests that follow.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

// With no social login the state is Offline. The tester switch alone turns it into Facebook, and
// clearing it at the end keeps that from reaching other tests.
TEST_F(ConfiguredGlobalsTest, TheLoginStateFollowsTheSocialLoginsOrTheTesterSwitch) {
    EXPECT_EQ(ConfiguredGlobals::GetLoginState(), Globals::LogInState::Offline);
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true;
    EXPECT_EQ(ConfiguredGlobals::GetLoginState(), Globals::LogInState::Facebook);
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
}

// Each switch reads its own static flag and its own field of the debug record, and
// writing it sets exactly those two.
TEST_F(ConfiguredGlobalsTest, EachInterstitialSwitchReadsAndWritesItsFlagAndItsRecordField) {
    // Gathers everything that belongs to one switch, so that the same checks run on all of them. A
    // new switch needs a row here, or the cross-checks won't cover it.
    struct Switch {
        const char* name;
        bool (*read)();
        void (*write)(bool);
        // A reference to the real static flag, so assigning through it changes the global, even
        // though the table is const.
        bool& flag;
        bool (*record)();
        void (*setRecord)(bool);
    };
    const Switch switches[] = {
        {"grace period", &ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD,
         &ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD,
         Globals::_debugInterstitialProvidersIgnoreGracePeriod, &DebugSave::ignoreInterstitialGracePeriod,
         &DebugSave::SetIgnoreInterstitialGracePeriod},
        {"time limit", &ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT,
         &ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT,
         Globals::_debugInterstitialProvidersIgnoreTimeLimit, &DebugSave::ignoreInterstitialTimeLimit,
         &DebugSave::SetIgnoreInterstitialTimeLimit},
        {"impression limit", &ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT,
         &ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT,
         Globals::_debugInterstitialProvidersImpressionLimit, &DebugSave::ignoreInterstitialImpressionLimit,
         &DebugSave::SetIgnoreInterstitialImpressionLimit},
        {"in-app purchases", &ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES,
         &ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES,
         Globals::_debugInterstitialProvidersIgnoreInAppPurchases, &DebugSave::ignoreInterstitialInAppPurchases,
         &DebugSave::SetIgnoreInterstitialInAppPurchases},
    };
    // Tells the rows apart by address, so the argument must be an element of the table itself and
    // not a copy. It looks at the getter, flag and record of the other rows, which catches a
    // getter or setter wired to a neighbour's field.
    auto othersOff = [&](const Switch& one) {
        for (const Switch& other : switches)
            if (&other != &one && (other.read() || other.flag || other.record())) return false;
        return true;
    };
    for (const Switch& s : switches) {
        // Every row has to start with all switches off. The final write(false) of the previous row
        // provides that.
        EXPECT_FALSE(s.read()) << s.name;
        // Record and flag are raised one at a time, since the getter is true if either is set.
        // Setting both together would hide a getter that reads just one.
        s.setRecord(true);
        EXPECT_TRUE(s.read()) << s.name << ": the record alone";
        EXPECT_TRUE(othersOff(s)) << s.name;
        s.setRecord(false);
        s.flag = true;
        EXPECT_TRUE(s.read()) << s.name << ": the flag alone";
        EXPECT_TRUE(othersOff(s)) << s.name;
        s.flag = false;
        s.write(true);
        EXPECT_TRUE(s.flag && s.record()) << s.name << ": writing sets both";
        EXPECT_TRUE(othersOff(s)) << s.name;
        s.write(false);
        EXPECT_FALSE(s.flag || s.record() || s.read()) << s.name << ": and clears both";
    }
}

} // namespace
