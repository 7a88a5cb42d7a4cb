#pragma once

// The start-up of the remote configuration, until the housekeeping component runs
// the whole manager sequence: installs what lower layers call up through (the
// app-refresh routine, the backend's device queries, the legacy settings lookups of
// localization and the collection, the incentive restrictions, the sign-in
// service address),
// sets up the online services once (10 s time-out, stale response-cache entries
// dropped, client headers, the tournament manager), then the backend settings, the first legacy settings
// download, the A/B tests and the age gate. Every piece starts on its cached or
// built-in values, so a game without network (or a build without service
// addresses) runs on them. Main thread; after the device and the save are set up.
class RemoteConfigurationStartup {
public:
    static constexpr const char* APP_ID = "orvane_skarrows";
    static constexpr float WEB_CLIENT_TIMEOUT_SECONDS = 10;
    static constexpr float WEB_CLIENT_CACHE_MAX_AGE_SECONDS = 2419200; // 28 days

    static void InstallHooks();
    static void InitOnlineServicesIfNeeded();
    // InstallHooks, InitOnlineServicesIfNeeded, then the downloads and evaluations.
    static void Start();
    // Removes what InstallHooks installed (before the process or test ends).
    static void UninstallHooks();
};
