/*
 * Points the game at a tournament service, gives its exchanges time to end and pays out a finished
 * week. Configure comes first: unless it was given an address, Watch, Busy, Holding and Settle do
 * nothing. Watch pays when the tournament changes, Busy and Holding tell the frame loop to wait,
 * and Settle finishes the exchanges and prints the standing. Stop puts the build configuration
 * back and clears the state they all share.
 */
#include "app/HeadlessTournament.h"

#include "app/HeadlessWallClock.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Event.h"
#include "startup/records/BuildConfiguration.h"
#include "tournament/Manager.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Loopback exchanges end in milliseconds; a service that hangs is cut off by the
// requests' own time-outs well before this.
constexpr auto kMostWait = std::chrono::seconds(15);
constexpr std::string_view kCertificate = "-----BEGIN CERTIFICATE-----";

struct State {
    bool configured = false;
    bool paying = false;
    bool holding = false;
    bool asked = false;
    // Set when a wait begins and cleared when nothing is left to wait for. The steady clock keeps
    // it independent of changes to the system time.
    std::optional<std::chrono::steady_clock::time_point> waitUntil;
    engine::Connection changed;
};

State& S() {
    static State state;
    return state;
}

// The flag tells whether the file could be opened. An empty file is still ok and gives empty text.
std::string ReadFile(const std::string& name, bool& ok) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ok = static_cast<bool>(file);
    return text.str();
}

void PayFinishedWeek() {
    // A change event raised during the payment would lead back here; the flag turns that inner
    // call away, so the same result is not handled twice.
    if (S().paying) return;
    S().paying = true;
    ZurEra::ZurEraRewardHelper::RefreshPendingResults();
    if (ZurEra::ZurEraRewardHelper::ShouldShowResults()) {
        // Copied before the payment, so the printed line does not depend on what is left of the
        // pending result afterwards.
        const auto reward = ZurEra::ZurEraRewardHelper::GetPendingReward();
        ZurEra::ZurEraRewardHelper::GivePendingRewardSilently();
        std::printf("runner: tournament week %d finished: rank %d with %d, reward paid\n", reward.weekNumber,
                    reward.rank, reward.score);
    }
    S().paying = false;
}

} // namespace

// An empty string means the address is acceptable, otherwise the text says what is wrong with it.
std::string HeadlessTournament::AddressProblem(const std::string& address) {
    // The player's key pair travels to this address.
    constexpr std::string_view kScheme = "https://";
    if (address.rfind(kScheme, 0) != 0) return "'" + address.substr(0, 60) + "' is not an https address";
    const std::string rest = address.substr(kScheme.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == ':') return "the address names no host";
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F) return "the address holds a space or a byte that is not printable ASCII";
    return {};
}

std::string HeadlessTournament::RootsProblem(const std::string& file) {
    bool ok = false;
    const std::string text = ReadFile(file, ok);
    if (!ok) return "cannot read the file";
    // Looks for the opening marker of a PEM certificate and does not parse what follows.
    if (text.find(kCertificate) == std::string::npos) return "the file holds no PEM certificate";
    return {};
}

bool HeadlessTournament::Configure(const Options& options) {
    State& s = S();
    if (options.address.empty()) return true;
    // Works on a copy of the current values, so everything but the tournament address stays as the
    // build set it.
    BuildConfiguration values = BuildConfiguration::Get();
    values.tournamentUrl = options.address;
    BuildConfiguration::Replace(std::move(values));
    s.configured = true;
    return true;
}

void HeadlessTournament::Watch() {
    State& s = S();
    if (!s.configured) return;
    s.changed = ZurEra::ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [](const ZurEra::TournamentChangedEventArgs&) { PayFinishedWeek(); });
}

// True asks the caller to keep stepping frames. The first call that gets past the checks also
// starts a refresh.
bool HeadlessTournament::Busy() {
    State& s = S();
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!s.configured || !manager || !engine::Application::isPlaying()) return false;
    if (!s.asked) {
        // As the menu does when it shows: the tournament before the first run.
        s.asked = true;
        manager->RefreshTournament();
    }
    const auto& current = ZurEra::Manager::data().currentTournament;
    // An unsent score is worth waiting for only while the manager is able to submit it; otherwise
    // it would hold the game until the deadline for nothing.
    const bool scoreWaiting = current && current->unsubmittedScore > 0 && manager->canSubmitScore();
    if (!manager->isRefreshing() && !scoreWaiting) {
        // Clears the deadline, so the next exchange gets the full 15 seconds again.
        s.waitUntil.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!s.waitUntil) s.waitUntil = now + kMostWait;
    // The expired deadline is kept on purpose: a wait begun at second 100 ends at 115, and calls
    // at 116 or later also return false until the exchange is over.
    if (now >= *s.waitUntil) return false;
    headless::KeepFrameToTheWallClock();
    return true;
}

// Like Busy, but the first call asks for one more refresh, so that the final standing is fetched
// before the game ends.
bool HeadlessTournament::Holding() {
    State& s = S();
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!s.configured || !manager || !engine::Application::isPlaying()) return false;
    if (!s.holding) {
        s.holding = true;
        // Queued behind whatever is in flight, so it ends last.
        manager->RefreshTournament();
    }
    return Busy();
}

void HeadlessTournament::Settle(engine::ManualClock& clock, double frameSeconds) {
    if (!S().configured) return;
    if (engine::Application::isPlaying()) {
        // Ends even if the service hangs, because Busy gives up at its deadline. Each step lets
        // the engine move the exchange on.
        while (Holding())
            engine::Engine::Step(clock, frameSeconds);
        // Looks for a pending result once more, in case no change event led to its payment.
        PayFinishedWeek();
    }
    const auto& current = ZurEra::Manager::data().currentTournament;
    if (!current || current->id.empty()) {
        std::printf("runner: tournament: none joined\n");
        return;
    }
    // The part about a waiting score appears only when there is one, as in "score 500 submitted,
    // 120 waiting". Its temporary string lives until printf has returned.
    std::printf("runner: tournament %s of %s, week %d, score %d submitted%s\n", current->id.c_str(),
                current->country.c_str(), current->sequenceId, current->submittedScore,
                current->unsubmittedScore > 0 ? (", " + std::to_string(current->unsubmittedScore) + " waiting").c_str()
                                              : "");
}

void HeadlessTournament::Stop() {
    State& s = S();
    // The subscription is dropped first, so restoring the configuration cannot set off a payment
    // through it.
    s.changed = {};
    if (s.configured) BuildConfiguration::Restore();
    // Comes last, since the line above still needs the configured flag. A later Configure and
    // Watch start from a fresh state.
    s = State{};
}
