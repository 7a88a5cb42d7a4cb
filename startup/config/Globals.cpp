// The members of Globals that read the online settings, the local debug record, the
// device and the social logins (the rest is in startup/records/Globals.cpp).
#include "startup/records/Globals.h"

#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/SocialLoginState.h"
#include "storage/save/DebugSave.h"

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// The static switch is the same field ConfiguredGlobals uses, so setting it to true through either
// class makes both answer true.
bool Globals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD() {
    return _debugInterstitialProvidersIgnoreGracePeriod || DebugSave::ignoreInterstitialGracePeriod();
}

bool Globals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT() {
    return _debugInterstitialProvidersIgnoreTimeLimit || DebugSave::ignoreInterstitialTimeLimit();
}

// Here true means the limit is ignored, although the field's name speaks only of the limit.
bool Globals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT() {
    return _debugInterstitialProvidersImpressionLimit || DebugSave::ignoreInterstitialImpressionLimit();
}

bool Globals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES() {
    return _debugInterstitialProvidersIgnoreInAppPurchases || DebugSave::ignoreInterstitialInAppPurchases();
}

#ifdef RUNNER_RELEASE_BUILD
// The switches are constants here; only the debug record (absent in release builds) could change.
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(bool) {}
// The empty bodies keep callers compiling where the switches are constants and cannot be assigned.
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(bool) {}
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(bool) {}
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(bool) {}
#else
// Sets the switch and the record together, since a true left in either one would keep the getter
// true after a call with false.
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(bool value) {
    _debugInterstitialProvidersIgnoreGracePeriod = value;
    DebugSave::SetIgnoreInterstitialGracePeriod(value);
}

void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(bool value) {
    _debugInterstitialProvidersIgnoreTimeLimit = value;
    DebugSave::SetIgnoreInterstitialTimeLimit(value);
}

// Must write the field that the matching getter reads, whose name differs from the pattern of the
// other three.
void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(bool value) {
    _debugInterstitialProvidersImpressionLimit = value;
    DebugSave::SetIgnoreInterstitialImpressionLimit(value);
}

void Globals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(bool value) {
    _debugInterstitialProvidersIgnoreInAppPurchases = value;
    DebugSave::SetIgnoreInterstitialInAppPurchases(value);
}
#endif

// With the debug switch on, the fixed state is returned before any social login is asked.
// Otherwise two yes-or-no answers map to four states: Facebook yes and Game Center no gives
// Facebook, and two times no gives Offline.
Globals::LogInState Globals::GetLoginState() {
    if (DEBUG_USE_DEBUG_LOGIN_STATE) return DEBUG_LOGIN_STATE;
    const bool facebook = SocialLoginState::facebookIsLoggedIn();
    const bool gameCenter = SocialLoginState::gamecenterIsLoggedIn();
    // Has to come before the single checks, which would otherwise hide the case of both.
    if (facebook && gameCenter) return LogInState::Both;
    if (facebook) return LogInState::Facebook;
    if (gameCenter) return LogInState::GameCenter;
    return LogInState::Offline;
}

// The setting's link is used only if GetAllowedUrl accepts it; the built-in address is the
// fallback.
std::string Globals::GetPrivacyPolicyUrl() {
    return Info::OnlineSettings::instance().GetAllowedUrl(ONLINESETTINGS_PRIVACY_POLICY_KEY,
                                                          DEFAULT_PRIVACY_POLICY_URL());
}

std::string Globals::GetContactSupportUrl() {
    return Info::OnlineSettings::instance().GetAllowedUrl(ONLINESETTINGS_CONTACT_SUPPORT_URL_KEY,
                                                          DEFAULT_CONTACT_SUPPORT_URL());
}

// Read without the link check, because it is a text for display.
std::string Globals::GetContactSupportShortUrl() {
    return Info::OnlineSettings::instance().GetValue(ONLINESETTINGS_CONTACT_SUPPORT_SHORT_URL_KEY,
                                                     DEFAULT_CONTACT_SUPPORT_SHORT_URL());
}

// The platform is read on each call, and Android splits once more into Kindle and other devices. A
// platform without a store link gives an empty string.
std::string Globals::RatingURL() {
    const BuildConfiguration& c = BuildConfiguration::Get();
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return c.ratingUrlIOS;
    case engine::RuntimePlatform::Android:
        return DeviceUtility::isKindleDevice() ? c.ratingUrlKindle : c.ratingUrlAndroid;
    default:
        return {};
    }
}

// Differs from RatingURL on other platforms: the result is "test", which is not empty and not a
// link, so callers cannot take a non-empty result as an address.
std::string Globals::AppStoreURL() {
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
