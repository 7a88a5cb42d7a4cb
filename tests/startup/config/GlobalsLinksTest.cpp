/*
 * Checks the same choice of support links, store links and login state through the getters of
 * Globals. The build configuration supplies the defaults, and cached settings or the device
 * flavour change the result.
 */
#include "startup/RemoteConfigTestSupport.h"

namespace {

using GlobalsLinksTest = RemoteConfigTest;

TEST_F(GlobalsLinksTest, SupportLinksComeFromTheSettingsWhenAllowed) {
    BuildConfiguration config = BuildConfiguration::Get();
    config.privacyPolicyUrl = "https://localhost/privacy";
    config.contactSupportUrl = "https://localhost/support";
    config.contactSupportShortUrl = "localhost/support";
    BuildConfiguration::Replace(config);
    EXPECT_EQ(Globals::GetPrivacyPolicyUrl(), "https://localhost/privacy");
    EXPECT_EQ(Globals::GetContactSupportShortUrl(), "localhost/support");
    // The script link fails the check, so the contact page stays at its build value, while the
    // short text is taken over without needing a scheme.
    CacheLegacySettings({{"privacy_policy_url", "https://localhost/new-privacy"},
                         {"contact_support_url", "javascript:alert(1)"},
                         {"contact_support_short_url", "help.example"}});
    EXPECT_EQ(Globals::GetPrivacyPolicyUrl(), "https://localhost/new-privacy");
    EXPECT_EQ(Globals::GetContactSupportUrl(), "https://localhost/support");
    EXPECT_EQ(Globals::GetContactSupportShortUrl(), "help.example") << "a display text only";
}

TEST_F(GlobalsLinksTest, StoreLinksFollowThePlatform) {
    BuildConfiguration config = BuildConfiguration::Get();
    config.appStoreUrlAndroid = "play-page";
    config.ratingUrlAndroid = "play-rating";
    config.appStoreUrlIOS = "ios-page";
    config.ratingUrlIOS = "ios-rating";
    // Installs the edited copy; the getters then choose among its four links by flavour.
    BuildConfiguration::Replace(config);
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    EXPECT_EQ(Globals::AppStoreURL(), "play-page");
    EXPECT_EQ(Globals::RatingURL(), "play-rating");
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    EXPECT_EQ(Globals::AppStoreURL(), "ios-page");
    EXPECT_EQ(Globals::RatingURL(), "ios-rating");
    // Puts the process-wide flavour back to Android for later tests.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

TEST_F(GlobalsLinksTest, TheLoginStateFollowsTheSocialLoginsOrTheTesterSwitch) {
    EXPECT_EQ(Globals::GetLoginState(), Globals::LogInState::Offline);
    // The switch yields Facebook without any login, so it has to be cleared again below.
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true;
    EXPECT_EQ(Globals::GetLoginState(), Globals::LogInState::Facebook);
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
}

} // namespace
