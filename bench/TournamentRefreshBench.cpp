// One tournament refresh cycle against the loopback HTTPS service answering after
// 50 ms: the manager's cycle as the game runs it (routines stepped once a frame,
// every request through the web client) against the same two exchanges (matched
// challengers, then the standings) sent back to back by a blocking client on the
// engine's own request. The cycle's cost over its network wait is the manager's.
#include "RatioReporter.h"
#include "backend/hooks/DeviceQueries.h"
#include "backend/http/Hosts.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/web/WebRequest.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "storage/save/SaveManager.h"
#include "support/OnlineSettingsTestSupport.h"
#include "tournament/BenchService.h"
#include "tournament/manager/Manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Times the manager's refresh cycle and a blocking pair of requests against one local service.
// main starts the service first, because the address and the root certificate that the client and
// the settings need are read from it afterwards. The manager run steps the engine until
// isRefreshing() turns false, while the peer polls each request to its end. At the end main takes
// the hooks down and deletes the folder that Device() made.
constexpr int kLatencyMs = 50;

struct BenchDevice : IDeviceQueries {
    std::string folder;
    std::string GetCachePath() override { return folder + "/cache"; }
    std::string GetUserDataPath() override { return folder + "/data"; }
    std::string GetLocale() override { return "da-DK"; }
    std::string GetBundleVersion() override { return "1.0"; }
    std::string GetDeviceIdentifier() override { return "bench"; }
};

// Every throttle at zero, so each cycle sends its requests.
using BenchSettings = settingstest::MapSettings;

// The first call creates the folder and later calls return the same object. mkdtemp writes the
// unique name over the X's in pattern, so the path is copied only after it succeeds.
BenchDevice& Device() {
    static BenchDevice device = [] {
        BenchDevice d;
        std::string pattern = (fs::temp_directory_path() / "tournament-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        d.folder = pattern;
        return d;
    }();
    return device;
}

BenchSettings& Settings() {
    static BenchSettings settings;
    return settings;
}

// The library may call this several times while it settles on an iteration count, so it clears the
// engine and the save both before and after the run.
void BM_RefreshCycle_Manager(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Clock::Set(&clock);
    engine::Engine::Shutdown();
    SaveManager::ResetForTests();
    SaveManager::Init();
    ZurEra::Manager::data().country = "DK";
    ZurEra::Manager manager;
    manager.RefreshTournament(); // the first cycle fetches the tournament
    while (manager.isRefreshing())
        engine::Engine::Step(clock, 0);
    // Read after the first cycle, so the counter covers only the timed cycles and can be held
    // against the peer's two exchanges.
    const size_t before = benchservice::Exchanges();
    for (auto _ : state) {
        clock.Advance(2); // past every throttle of the last cycle
        manager.RefreshTournament();
        // The zero time step leaves the manual clock where it is while the real network answers,
        // so game time moves only by the Advance above.
        engine::Engine::Step(clock, 0);
        while (manager.isRefreshing())
            engine::Engine::Step(clock, 0);
    }
    state.counters["exchanges"] = static_cast<double>(benchservice::Exchanges() - before) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    engine::Engine::Shutdown();
    SaveManager::ResetForTests();
    // clock is a local variable, so its address must be withdrawn before the function returns.
    engine::Clock::Set(nullptr);
}

void BM_RefreshCycle_BlockingPeer(benchmark::State& state) {
    const std::string base = benchservice::BaseUrl();
    for (auto _ : state) {
        engine::WebRequest matched(
            base + "/tournaments/findmatchedplayers?TournamentId=dk-bench&Score=0&Multiplier=1&Amount=10", "GET");
        matched.SetTimeout(10000);
        matched.Start();
        // The first answer is awaited before the second request is built, so the service's delays
        // add up: at least 2 x 50 = 100 ms an iteration.
        while (!matched.Poll(5)) {
        }
        benchmark::DoNotOptimize(matched.responseCode());
        engine::WebRequest standings(base + "/tournaments/gettournamentbyid", "POST");
        const std::string body = R"({"TournamentId":"dk-bench","ParticipantsPublicKeys":[]})";
        standings.SetUploadData(std::vector<uint8_t>(body.begin(), body.end()));
        standings.SetRequestHeader("Content-Type", "application/json");
        standings.SetTimeout(10000);
        standings.Start();
        while (!standings.Poll(5)) {
        }
        benchmark::DoNotOptimize(standings.responseCode());
    }
}

// Real time is used because CPU time would leave out most of the wait for the service.
BENCHMARK(BM_RefreshCycle_Manager)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefreshCycle_BlockingPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    DeviceQueries::Install(&Device());
    benchservice::Start(kLatencyMs);
    engine::WebRequest::SetTrustedRootCertificates(benchservice::RootPem());
    Tessal::Common::HTTP::Internal::Hosts::DontBackOff("localhost");
    Tessal::Common::Backend::TessalWebClient::InitWithClientInfo("bench", "1.0", "android", "bench", "android", "13",
                                                                 "DK", "da", 1);
    Settings().values = {{"zurera_base_url", benchservice::BaseUrl()},
                         {"zurera_refresh_interval", "0"},
                         {"zurera_stranger_amount_retry_interval", "0"}};
    OnlineSettingsLookup::Install(&Settings());
    RatioReporter reporter({{"BM_RefreshCycle_Manager", "BM_RefreshCycle_BlockingPeer"}}, "%.2f");
    const int result = RunInterleaved(argc, argv, reporter);
    OnlineSettingsLookup::Remove(&Settings());
    engine::WebRequest::SetTrustedRootCertificates("");
    benchservice::Stop();
    DeviceQueries::Remove(DeviceQueries::instance());
    std::error_code ignored;
    // With an error code argument a failed delete is not thrown, so the benchmark's result is
    // still returned.
    fs::remove_all(Device().folder, ignored);
    return result;
}
