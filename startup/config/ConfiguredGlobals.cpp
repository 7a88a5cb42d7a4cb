/*
 * Answers build-wide questions by combining the static values of Globals and BuildConfiguration
 * with sources read at call time: the debug record, the online settings, the platform and the
 * social logins. The class keeps no state of its own, so each answer follows its sources as they
 * change. The debug switches are the only values written here, and they go to two places that the
 * getters join with "or". The links and keys are returned as copies.
 */
#include "startup/config/ConfiguredGlobals.h"

#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/SocialLoginState.h"
#include "storage/save/facades/DebugSave.h"

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Either source is enough, so false needs both the static switch and the record to be off.
bool ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD() {
    return Globals::_debugInterstitialProvidersIgnoreGracePeriod || DebugSave::ignoreInterstitialGracePeriod();
}

bool ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT() {
    return Globals::_debugInterstitialProvidersIgnoreTimeLimit || DebugSave::ignoreInterstitialTimeLimit();
}

// The static field lacks "Ignore" in its name but has the same sense as the others: true means the
// impression limit is ignored.
bool ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT() {
    return Globals::_debugInterstitialProvidersImpressionLimit || DebugSave::ignoreInterstitialImpressionLimit();
}

bool ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES() {
    return Globals::_debugInterstitialProvidersIgnoreInAppPurchases || DebugSave::ignoreInterstitialInAppPurchases();
}

#ifdef RUNNER_RELEASE_BUILD
// The switches are constants here; only the debug record (absent in release builds) could change.
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(bool) {}
// Callers compile unchanged in release builds, but the value passed has no effect.
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(bool) {}
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(bool) {}
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(bool) {}
#else
// Both places must be written because the getter joins them: clearing only the static switch would
// leave the answer true while the record still held true.
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(bool value) {
    Globals::_debugInterstitialProvidersIgnoreGracePeriod = value;
    DebugSave::SetIgnoreInterstitialGracePeriod(value);
}

void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(bool value) {
    Globals::_debugInterstitialProvidersIgnoreTimeLimit = value;
    DebugSave::SetIgnoreInterstitialTimeLimit(value);
}

// Writes the same differently named field that the getter reads; the two must stay paired.
void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(bool value) {
    Globals::_debugInterstitialProvidersImpressionLimit = value;
    DebugSave::SetIgnoreInterstitialImpressionLimit(value);
}

void ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(bool value) {
    Globals::_debugInterstitialProvidersIgnoreInAppPurchases = value;
    DebugSave::SetIgnoreInterstitialInAppPurchases(value);
}
#endif

// The debug state replaces the real one completely, and the social logins are then not asked.
Globals::LogInState ConfiguredGlobals::GetLoginState() {
    if (Globals::DEBUG_USE_DEBUG_LOGIN_STATE) return Globals::DEBUG_LOGIN_STATE;
    const bool facebook = SocialLoginState::facebookIsLoggedIn();
    const bool gameCenter = SocialLoginState::gamecenterIsLoggedIn();
    // Tested before the single logins, otherwise a player logged in to both would be reported as
    // Facebook only.
    if (facebook && gameCenter) return Globals::LogInState::Both;
    if (facebook) return Globals::LogInState::Facebook;
    if (gameCenter) return Globals::LogInState::GameCenter;
    return Globals::LogInState::Offline;
}

// Goes through GetAllowedUrl because the result is opened as a link, so a setting that fails the
// check yields the built-in address.
std::string ConfiguredGlobals::GetPrivacyPolicyUrl() {
    return Info::OnlineSettings::instance().GetAllowedUrl(Globals::ONLINESETTINGS_PRIVACY_POLICY_KEY,
                                                          Globals::DEFAULT_PRIVACY_POLICY_URL());
}

std::string ConfiguredGlobals::GetContactSupportUrl() {
    return Info::OnlineSettings::instance().GetAllowedUrl(Globals::ONLINESETTINGS_CONTACT_SUPPORT_URL_KEY,
                                                          Globals::DEFAULT_CONTACT_SUPPORT_URL());
}

// Uses plain GetValue: this text is shown, not opened, and need not pass the check on links.
std::string ConfiguredGlobals::GetContactSupportShortUrl() {
    return Info::OnlineSettings::instance().GetValue(Globals::ONLINESETTINGS_CONTACT_SUPPORT_SHORT_URL_KEY,
                                                     Globals::DEFAULT_CONTACT_SUPPORT_SHORT_URL());
}

std::string ConfiguredGlobals::RatingURL() {
    const BuildConfiguration& c = BuildConfiguration::Get();
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return c.ratingUrlIOS;
    case engine::RuntimePlatform::Android:
        // Kindle devices run as the Android platform here, so the store is picked by a second
        // question to the device.
        return DeviceUtility::isKindleDevice() ? c.ratingUrlKindle : c.ratingUrlAndroid;
    default:
        return {};
    }
}

// Chooses like RatingURL, but another platform gets the text "test" instead of an empty string, so
// an emptiness check does not detect it.
std::string ConfiguredGlobals::AppStoreURL() {
    const BuildConfiguration& c = BuildConfiguration::Get();
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return c.appStoreUrlIOS;
    case engine::RuntimePlatform::Android:
        return DeviceUtility::isKindleDevice() ? c.appStoreUrlKindle : c.appStoreUrlAndroid;
    default:
        return "test";
    }
}

std::string ConfiguredGlobals::AnalyticsApiKey() {
    // Either sign of a Kindle is enough, whereas the store links above ask the device only.
    const bool kindle =
        engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice();
    return AnalyticsApiKeyFor(engine::Application::platform(), kindle, Globals::DEBUG_USE_TEST_AD_CONSTANTS);
}

// Depends only on its arguments and the build configuration, so a key can be worked out for a
// platform other than the running one.
std::string ConfiguredGlobals::AnalyticsApiKeyFor(engine::RuntimePlatform platform, bool kindle, bool useTestKeys) {
    const BuildConfiguration& c = BuildConfiguration::Get();
    switch (platform) {
    case engine::RuntimePlatform::Android:
        // The test switch outranks the store: Android with kindle and useTestKeys both true gives
        // analyticsApiKeyTest, and the Kindle key needs useTestKeys false. On iOS the kindle
        // argument is ignored.
        if (useTestKeys) return c.analyticsApiKeyTest;
        return kindle ? c.analyticsApiKeyKindle : c.analyticsApiKey;
    case engine::RuntimePlatform::IPhonePlayer:
        return useTestKeys ? c.analyticsApiKeyIOSTest : c.analyticsApiKeyIOS;
    default:
        return {};
    }
}
