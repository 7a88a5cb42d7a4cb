#pragma once
#include <string>
#include <string_view>
#include <vector>

// The deployment values this build was configured with (cmake/Deployment.cmake):
// service addresses, built-in links, the hosts that remote settings may name, and
// the check values shared with the settings service. Empty texts mean "not
// configured". The secrets are compatibility check values, not keys; they are
// never logged or shown. Main thread.
struct BuildConfiguration {
    std::vector<std::string> allowedHosts; // lower case; ".example.com" admits subdomains
    std::string legacyServicesUrl;
    std::string developerSettingsUrl;
    std::string backendSettingsUrl;
    std::string settingsCheckSalt;
    std::string settingsFileSecret;
    std::string dailyQuestSecret;
    std::string facebookPostUrl;
    std::string facebookAppId;
    std::string facebookPictureUrl;
    std::string socialBackendUrl;
    std::string socialChecksumSalt;
    std::string privacyPolicyUrl;
    std::string contactSupportUrl;
    std::string contactSupportShortUrl;
    std::string appStoreUrlIOS;
    std::string appStoreUrlAndroid;
    std::string appStoreUrlKindle;
    std::string ratingUrlIOS;
    std::string ratingUrlAndroid;
    std::string ratingUrlKindle;
    std::string tournamentUrl;
    std::string makerAnalyticsUrl;
    // Base64 of the 30-byte key that signs the maker analytics uploads; empty: no uploads.
    std::string makerAnalyticsKey;
    std::string publisherLogUrl;
    std::string adChoicesUrl;
    std::string authUrl;
    std::string testAuthUrl;
    std::string cloudSaveUrl;
    std::string testCloudSaveUrl;
    std::string codeRedemptionUrl;
    std::string assetBundleServerUrl;
    // The outside analytics service's keys: Android's (the build's first key), the
    // Kindle and iOS stores', and the testers' keys (Android's serves Kindle too).
    std::string analyticsApiKey;
    std::string analyticsApiKeyKindle;
    std::string analyticsApiKeyIOS;
    std::string analyticsApiKeyTest;
    std::string analyticsApiKeyIOSTest;
    // The ids, keys and signatures the ad networks issued, for every table of ad
    // network constants: "table.Property=value" entries separated by ';'.
    std::string adNetworkConstants;
    // Base64 of the DER public key the platform store signs this app's purchases
    // with; empty: no signed purchase is believed.
    std::string storePublicKey;

    // The values in force: the build's, unless replaced.
    static const BuildConfiguration& Get();
    // Replaces the values in force (tests point the services at loopback servers);
    // Restore goes back to the build's own.
    static void Replace(BuildConfiguration values);
    static void Restore();
    // The build's own values.
    static BuildConfiguration Built();

    // Hosts from a list separated by ';' or ',', trimmed and lower-cased, empty pieces dropped.
    static std::vector<std::string> SplitHosts(std::string_view list);
    // Whether a (lower-case) host is one of the allowed hosts in force: named exactly,
    // or under a ".example.com" entry (example.com itself included).
    static bool IsAllowedHost(std::string_view host);
};
