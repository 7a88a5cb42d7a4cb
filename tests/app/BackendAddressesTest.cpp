// Where --backend sends each service: below the base, at the service's own path,
// unless the service's own option named it.
#include "app/backend/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Table-driven check of how a base address turns into one address per service. Each case starts
// from a set of options, lets Fill complete them in place, and compares the six resulting
// addresses with an expected set of the same type. Cloud save counts twice, as it holds an account
// address besides its own.
struct Named {
    HeadlessTournament::Options tournament;
    HeadlessSocial::Options social;
    HeadlessCloudSave::Options cloudSave;
    HeadlessSettingsService::Options settings;
    HeadlessAnalytics::Options analytics;

    void Fill(const std::string& base) {
        // The members themselves have to be reached through the braced list, because the test
        // reads the results from them after the call.
        HeadlessBackend::Fill({base, ""}, {tournament, social, cloudSave, settings, analytics});
    }
};

TEST(BackendAddresses, EachServiceGetsItsPathBelowTheBaseUnlessNamedApart) {
    struct Case {
        const char* what;
        std::string base;
        Named given;
        Named expected;
    };
    // All six parameters are strings, so swapped arguments still compile: keep the order settings,
    // tournament, account, cloud, social, analytics.
    auto services = [](std::string settings, std::string tournament, std::string account, std::string cloud,
                       std::string social, std::string analytics) {
        Named n;
        n.settings.address = std::move(settings);
        n.tournament.address = std::move(tournament);
        n.cloudSave.accountAddress = std::move(account);
        n.cloudSave.address = std::move(cloud);
        n.social.address = std::move(social);
        n.analytics.address = std::move(analytics);
        return n;
    };
    // The comparison is exact, so the final slash matters: the account and cloud addresses end in
    // one, the other four do not.
    const Named below = services("https://h:9/live/settings", "https://h:9/live/tournament", "https://h:9/live/auth/",
                                 "https://h:9/live/cloud/", "https://h:9/live/social", "https://h:9/live/analytics");
    // Copied from the full set, so the case also proves that naming one service apart leaves the
    // others below the base.
    Named tournamentApart = below;
    tournamentApart.tournament.address = "https://t/api/v3";
    Named cloudApart = below;
    cloudApart.cloudSave.address = "https://c/cloud/";
    cloudApart.cloudSave.accountAddress = "https://c/auth/";
    Named onlyTournament;
    onlyTournament.tournament.address = "https://t/api/v3";
    Named onlyCloud;
    onlyCloud.cloudSave.address = "https://c/cloud/";
    onlyCloud.cloudSave.accountAddress = "https://c/auth/";
    const std::vector<Case> cases = {
        {"a base with a path", "https://h:9/live", {}, below},
        {"a base ending in slashes", "https://h:9/live//", {}, below},
        {"a base at the root",
         "https://h:9",
         {},
         services("https://h:9/settings", "https://h:9/tournament", "https://h:9/auth/", "https://h:9/cloud/",
                  "https://h:9/social", "https://h:9/analytics")},
        {"the tournament named apart", "https://h:9/live", onlyTournament, tournamentApart},
        {"the cloud save named apart keeps its account service", "https://h:9/live", onlyCloud, cloudApart},
        {"no base", "", onlyTournament, onlyTournament},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, since the case is const and Fill writes into the options.
        Named n = c.given;
        n.Fill(c.base);
        // EXPECT rather than ASSERT: a mismatch does not end the loop, so every wrong address is
        // reported and Stop is still reached.
        EXPECT_EQ(n.settings.address, c.expected.settings.address);
        EXPECT_EQ(n.tournament.address, c.expected.tournament.address);
        EXPECT_EQ(n.cloudSave.accountAddress, c.expected.cloudSave.accountAddress);
        EXPECT_EQ(n.cloudSave.address, c.expected.cloudSave.address);
        EXPECT_EQ(n.social.address, c.expected.social.address);
        EXPECT_EQ(n.analytics.address, c.expected.analytics.address);
    }
    HeadlessBackend::Stop();
}

} // namespace
