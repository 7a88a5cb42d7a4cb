/*
 * Points the analytics upload at the command line's address by replacing the build configuration,
 * then holds the session open while an upload is in flight. Configure sets the flag that the later
 * calls test: Settle steps frames as long as Busy says so, and Stop puts the configuration back.
 */
#include "app/backend/HeadlessAnalytics.h"

#include "analytics/integration/AnalyticsIntegration.h"
#include "app/backend/HeadlessTournament.h"
#include "backend/http/protocol/Uri.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "foundation/extensions/StringExtensions.h"
#include "startup/records/BuildConfiguration.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

using VARNOK::Components::Analytics::Integration::AnalyticsIntegration;

// Real time on the steady clock, apart from the simulated clock that Settle steps.
constexpr auto kMostWait = std::chrono::seconds(15);

struct State {
    bool configured = false;
    // The current wait's deadline; empty until Busy first sees a flush.
    std::optional<std::chrono::steady_clock::time_point> waitUntil;
};

State& S() {
    static State state;
    return state;
}

} // namespace

std::string HeadlessAnalytics::AddressProblem(const std::string& address) {
    // Signed player data travels to this address: https, a host, printable ASCII,
    std::string problem = HeadlessTournament::AddressProblem(address);
    if (!problem.empty()) return problem;
    // and a plain base, since the upload's path is appended to it.
    if (address.find_first_of("?#@") != std::string::npos)
        return "the address holds a query, a fragment or user information";
    // The same parse as in Configure, which returns without a message when it fails.
    Tessal::Common::HTTP::Uri uri;
    if (!Tessal::Common::HTTP::Uri::TryCreate(address, uri) || uri.Host().empty()) return "the address cannot be read";
    return {};
}

void HeadlessAnalytics::Configure(const Options& options) {
    if (options.address.empty()) return;
    Tessal::Common::HTTP::Uri uri;
    if (!Tessal::Common::HTTP::Uri::TryCreate(options.address, uri)) return;
    // Starts from the current values, so the settings not touched here pass through Replace
    // unchanged.
    BuildConfiguration values = BuildConfiguration::Get();
    values.makerAnalyticsUrl = options.address;
    // The allow-list holds lower-case hosts.
    values.allowedHosts.push_back(Tessal::Common::Extensions::StringExtensions::ToLowerInvariant(uri.Host()));
    // Another backend never gets the build's key.
    const char* key = std::getenv(KEY_VARIABLE);
    // getenv gives null for an unset variable, which a std::string must not be built from.
    values.makerAnalyticsKey = key ? key : "";
    if (values.makerAnalyticsKey.empty())
        std::fprintf(stderr, "runner: --analytics: no signing key in %s, the events stay on the device\n",
                     KEY_VARIABLE);
    BuildConfiguration::Replace(std::move(values));
    S().configured = true;
}

bool HeadlessAnalytics::Busy() {
    State& s = S();
    if (!s.configured || !AnalyticsIntegration::IsInstantiated()) return false;
    const VARNOK::Components::Analytics::AnalyticsManager* manager = AnalyticsIntegration::Instance()->Manager();
    if (!manager || !manager->InFlush()) {
        // The flush is over, so the next one gets the full limit.
        s.waitUntil.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // Set once per wait, not on each call: a flush first seen at 100 s has until 115 s. From then
    // on Busy answers false, even with the flush still running, until a call finds it ended.
    if (!s.waitUntil) s.waitUntil = now + kMostWait;
    return now < *s.waitUntil;
}

void HeadlessAnalytics::Settle(engine::ManualClock& clock, double frameSeconds) {
    if (!S().configured || !engine::Application::isPlaying()) return;
    while (Busy())
        engine::Engine::Step(clock, frameSeconds);
}

void HeadlessAnalytics::Stop() {
    // Restored only when Configure replaced the values. The reset below clears the flag, so a
    // second Stop restores nothing.
    if (S().configured) BuildConfiguration::Restore();
    S() = State{};
}
