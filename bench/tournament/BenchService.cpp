/*
 * Keeps one tournament service and its certificate authority in function-local statics, made on
 * first use. Start must come before BaseUrl and Exchanges, which use the service without a check.
 * Stop destroys the service but keeps the authority, so a later Start serves under the same root
 * certificate.
 */
#include "BenchService.h"

#include "tournament/TournamentServiceFake.h"

#include <memory>

namespace benchservice {

namespace {

testcerts::Authority& Authority() {
    static testcerts::Authority authority;
    return authority;
}

std::unique_ptr<TournamentServiceFake>& Service() {
    static std::unique_ptr<TournamentServiceFake> service;
    return service;
}

} // namespace

void Start(int latencyMs) {
    if (!Service()) {
        Service() = std::make_unique<TournamentServiceFake>(Authority());
        std::lock_guard lock(Service()->mutex);
        Service()->AddTournament("DK", "dk-bench").sequenceId = 9;
    }
    // Set on each call, so a second Start changes the delay of the running service without adding
    // the tournament again.
    Service()->latency = std::chrono::milliseconds(latencyMs);
}

std::string BaseUrl() {
    return Service()->baseUrl();
}

std::string RootPem() {
    return Authority().RootPem();
}

size_t Exchanges() {
    // The service's own lock guards the list while its size is read.
    std::lock_guard lock(Service()->mutex);
    return Service()->exchanges.size();
}

void Stop() {
    Service().reset();
}

} // namespace benchservice
