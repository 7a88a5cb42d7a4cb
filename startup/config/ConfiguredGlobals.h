#pragma once
#include "engine/loop/Application.h"
#include "startup/records/Globals.h"

#include <string>

// The build-wide values that read the online settings, the local debug record, the
// device and the social logins. The records' Globals sits below all of those, so
// these live in the start-up library beside the settings they read.
struct ConfiguredGlobals {
    // True when the static switch or the debug record's switch is set; setting sets both.
    static bool DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD();
    static void SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(bool value);
    static bool DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT();
    static void SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(bool value);
    static bool DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT();
    static void SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(bool value);
    static bool DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES();
    static void SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(bool value);
    static Globals::LogInState GetLoginState();
    // The online setting's link when it is an https address on an allowed host,
    // else the built-in one.
    static std::string GetPrivacyPolicyUrl();
    static std::string GetContactSupportUrl();
    // A display text, not an address to open.
    static std::string GetContactSupportShortUrl();
    // The store links of the platform; "test" and empty on other platforms.
    static std::string RatingURL();
    static std::string AppStoreURL();
    // The outside analytics service's key of the device: by store (Kindle counts
    // as a Kindle flavour or a device that says it is one), the testers' key with
    // the switch for test ad constants; empty on other platforms. The one source
    // of the key: the housekeeping starts the session with it, the ad constants
    // hand it on.
    static std::string AnalyticsApiKey();
    static std::string AnalyticsApiKeyFor(engine::RuntimePlatform platform, bool kindle, bool useTestKeys);
};
