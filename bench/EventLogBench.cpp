// The pause handler of the remote event log with 25 session files waiting: it saves
// the running session and blocks until the upload of all 26 files has ended (the
// game's send settings: at most 3 s, no new post with less than 2 s left). Next to
// it, two peers on the same files: a plain loop that lists the folder and reads the
// 25 files (the disk work alone), and a bare HTTP client posting the same 26 bodies
// over one kept-alive connection (the transport alone). Runs against a loopback
// server; repetitions are interleaved; the ratios (ours / peer) are printed at the end.
#include "BenchFolder.h"
#include "EngineScope.h"
#include "bench/LoopbackServer.h"

#include "backend/hooks/DeviceQueries.h"
#include "backend/services/EventRemoteLogger.h"
#include "backend/services/TessalWebClient.h"
#include "bench/RatioReporter.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/files/FileUtil.h"
#include "storage/json/tree/JsonDict.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

using Tessal::Common::Backend::EventRemoteLogger;
namespace fs = std::filesystem;

namespace {

constexpr int kPendingFiles = 25;
constexpr int kEventsPerFile = 40;

BenchFolder& TheFolder() {
    static BenchFolder folder("event-log-bench");
    return folder;
}

struct BenchDevice : IDeviceQueries {
    std::string GetCachePath() override { return (TheFolder().path / "cache").string(); }
    std::string GetUserDataPath() override { return (TheFolder().path / "data").string(); }
    std::string GetLocale() override { return "en-US"; }
    std::string GetBundleVersion() override { return "1.0"; }
    std::string GetDeviceIdentifier() override { return "bench"; }
};

LoopbackServer& TheServer() {
    static LoopbackServer server([](httplib::Server& routes) {
        routes.Post("/api/v2/log",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    });
    return server;
}

fs::path LogFolder() {
    return TheFolder().path / "data" / EventRemoteLogger::FOLDER;
}

// A session of kEventsPerFile events as the game writes it.
std::string SessionBody(int index) {
    EventRemoteLogger::Session session;
    session.SessionId.bytes[0] = static_cast<uint8_t>(index);
    session.DeviceId = "bench-device";
    session.StartTimeStamp = ::DateTime::UtcNow();
    session.StopTimeStamp = session.StartTimeStamp;
    for (int e = 0; e < kEventsPerFile; ++e) {
        auto stats = std::make_shared<VARNOK::Components::Json::JsonDict>();
        stats->Set("coins", e * 7);
        stats->Set("screen", "GameOverScreen");
        session.Events.push_back({"run_end", stats, session.StartTimeStamp});
    }
    return EventRemoteLogger::ToJson(session);
}

void WritePendingFiles() {
    fs::create_directories(LogFolder());
    const ::DateTime start = ::DateTime::UtcNow() - TimeSpan::FromHours(1);
    for (int i = 0; i < kPendingFiles; ++i) {
        const std::string body = SessionBody(i);
        const std::string name =
            Tessal::Common::Utility::TimeUtility::ToSortableNumber(start + TimeSpan::FromSeconds(i));
        Tessal::Common::Utility::FileUtil::Save((LogFolder() / name).string(),
                                                std::vector<uint8_t>(body.begin(), body.end()));
    }
}

void BM_PauseWith25PendingFiles(benchmark::State& state) {
    EngineScope scope;
    EventRemoteLogger logger;
    logger.SetDataFolderForTests(LogFolder().string());
    logger.SetServiceInfo(Tessal::Common::HTTP::Uri(TheServer().Base()), 120);
    logger.SendOnPause(true, 3, 2);
    logger.isPartOfSample = logger.allowSaving = logger.allowSending = true;
    logger.CheckSessionRemoval();
    for (auto _ : state) {
        state.PauseTiming();
        WritePendingFiles();
        for (int e = 0; e < kEventsPerFile; ++e)
            logger.LogEvent("run_end", nullptr);
        state.ResumeTiming();
        logger.OnPause();
        state.PauseTiming();
        if (logger.isSending() || fs::directory_iterator(LogFolder()) != fs::directory_iterator()) std::abort();
        scope.clock.Advance(1); // the next save gets a name of its own
        state.ResumeTiming();
    }
    logger.OnQuit();
}
BENCHMARK(BM_PauseWith25PendingFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListAndRead25Files(benchmark::State& state) {
    fs::remove_all(LogFolder());
    WritePendingFiles();
    for (auto _ : state) {
        size_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(LogFolder())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    fs::remove_all(LogFolder());
}
BENCHMARK(BM_ListAndRead25Files)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BarePost26Bodies(benchmark::State& state) {
    std::vector<std::string> bodies;
    for (int i = 0; i <= kPendingFiles; ++i)
        bodies.push_back(SessionBody(i));
    httplib::Client client("127.0.0.1", TheServer().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true); // else Nagle and delayed ACKs add 40 ms a post
    for (auto _ : state)
        for (const std::string& body : bodies)
            if (!client.Post("/api/v2/log", body, "application/json")) std::abort();
}
BENCHMARK(BM_BarePost26Bodies)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    static BenchDevice device;
    DeviceQueries::Install(&device);
    Tessal::Common::Backend::TessalWebClient::InitWithClientInfo("orvane_skarrows", "1.0", "android", "Pixel 7",
                                                                 "android", "13.0", "en", "us", 0);
    TheServer();
    RatioReporter reporter({{"BM_PauseWith25PendingFiles", "BM_ListAndRead25Files"},
                            {"BM_PauseWith25PendingFiles", "BM_BarePost26Bodies"}},
                           "%.3g");
    int result = RunInterleaved(argc, argv, reporter);
    DeviceQueries::Remove(DeviceQueries::instance());
    return result;
}
