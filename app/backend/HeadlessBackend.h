#pragma once
#include "app/backend/HeadlessAnalytics.h"
#include "app/backend/HeadlessCloudSave.h"
#include "app/backend/HeadlessSettingsService.h"
#include "app/backend/HeadlessSocial.h"
#include "app/backend/HeadlessTournament.h"

#include <string>

// One live service for the whole session: every service the game talks to is
// reached at its own path under one https base address (a loopback server in the
// tests), unless the command line names that service apart:
//   <base>/settings   the settings document (online settings, A/B tests, ad set-up)
//   <base>/backend/   the backend settings ("api/v2/settings" below it)
//   <base>/tournament the tournament service
//   <base>/auth/      the account service, <base>/cloud/ the cloud-save service
//   <base>/social     the social backend
//   <base>/analytics  the analytics upload
//   <base>/code/      the code-redemption service of the promo codes
// The secrets (the settings check salt, the analytics key) still come from the
// environment only. At the end of the session one line tells which services
// answered (by their replies with a success status), or that none did and the
// session played offline, and every service tried with what came of its exchanges:
// replies accepted, replies refused by their status, exchanges without an answer.
class HeadlessBackend {
public:
    struct Options {
        std::string address;   // empty: each service as its own option says
        std::string rootsFile; // PEM certificates, trusted with the other services' roots
    };
    // The services the base address stands in for.
    struct Services {
        HeadlessTournament::Options& tournament;
        HeadlessSocial::Options& social;
        HeadlessCloudSave::Options& cloudSave;
        HeadlessSettingsService::Options& settings;
        HeadlessAnalytics::Options& analytics;
    };

    static constexpr const char* kSettingsPath = "/settings";
    static constexpr const char* kBackendSettingsPath = "/backend/";
    static constexpr const char* kTournamentPath = "/tournament";
    static constexpr const char* kAccountPath = "/auth/";
    static constexpr const char* kCloudSavePath = "/cloud/";
    static constexpr const char* kSocialPath = "/social";
    static constexpr const char* kAnalyticsPath = "/analytics";
    static constexpr const char* kCodeRedemptionPath = "/code/";

    // An https base with a host and no query, fragment or user part; the problem, or empty.
    static std::string AddressProblem(const std::string& address);
    // After the command line is read: each service the command line left unnamed gets
    // its address under the base.
    static void Fill(const Options& options, Services services);
    // Before the game starts: the backend settings' and the code-redemption service's
    // addresses, and the watch on the services' exchanges.
    static void Configure(const Options& options);
    // Once the frames are run and the services settled: the line on what answered.
    static void Report();
    static void Stop();
};
