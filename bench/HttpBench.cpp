// The HTTP client's two costs that a player feels:
//  - a frame while a 20 MB download runs on the frame loop, next to an idle frame
//    and to a blocking download of the same bytes (what one frame would take if the
//    transfer blocked it); the worst frame seen is reported in milliseconds (on a
//    busy machine it includes time the thread was not scheduled);
//  - ClearCache over 1,000 cache entries (the start-up clean-up), next to a plain
//    loop that lists the folder and reads every description file.
// Runs against a server on loopback; the cache goes to a fresh temporary folder.
// Repetitions are interleaved; the ratios (ours / peer) are printed at the end.
#include "BenchFolder.h"
#include "EngineScope.h"
#include "bench/LoopbackServer.h"

#include "backend/hooks/DeviceQueries.h"
#include "backend/http/HTTPFactory.h"
#include "backend/http/WebClient.h"
#include "bench/RatioReporter.h"
#include "engine/loop/Debug.h"
#include "engine/web/WebRequest.h"
#include "foundation/utilities/time/TimeUtility.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

using namespace Tessal::Common::HTTP;
namespace fs = std::filesystem;

namespace {

constexpr size_t kDownloadBytes = size_t{20} << 20;
constexpr int kCacheEntries = 1000;

struct BenchDevice : IDeviceQueries {
    std::string cache;
    std::string GetCachePath() override { return cache; }
    std::string GetUserDataPath() override { return cache; }
    std::string GetLocale() override { return "en-US"; }
    std::string GetBundleVersion() override { return "1.0"; }
    std::string GetDeviceIdentifier() override { return "bench"; }
};

// The loopback server with the 20 MB body, for the whole run.
LoopbackServer& TheServer() {
    static const std::string body(kDownloadBytes, 'd');
    static LoopbackServer server([](httplib::Server& routes) {
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
    });
    return server;
}

std::string BigUrl() {
    return TheServer().Base() + "big";
}

BenchFolder& TheFolder() {
    static BenchFolder folder("http-bench");
    return folder;
}

BenchDevice& TheDevice() {
    static BenchDevice device = [] {
        BenchDevice d;
        d.cache = (TheFolder().path / "device").string();
        return d;
    }();
    return device;
}

// The finished request lives until the benchmark lets it go with timing paused:
// freeing a 20 MB body is the consumer's cost, not the transfer's.
// The longest frame, and how many frames overran a 60 fps frame.
struct FrameTimes {
    double worst = 0;
    int64_t over = 0;
    void Add(std::chrono::steady_clock::time_point start) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        over += ms > 1000.0 / 60;
    }
    void Report(benchmark::State& state) const {
        state.counters["worst_ms"] = worst;
        state.counters["over_16.7ms"] = static_cast<double>(over);
    }
};

void StartDownload(bool& done, std::shared_ptr<IRequest>& finishedRequest) {
    done = false;
    SendOptions options;
    options.disableCache = true;
    auto request = HTTPFactory::CreateGet(BigUrl());
    WebClient::SendRequestAsync(
        request,
        [&done, &finishedRequest](const std::shared_ptr<IRequest>& finished, bool) {
            if (!finished->isSuccessful() || finished->response()->bytes()->size() != kDownloadBytes) std::abort();
            finishedRequest = finished;
            done = true;
        },
        options);
}

void BM_FrameDuringDownload(benchmark::State& state) {
    EngineScope scope;
    bool done = false;
    std::shared_ptr<IRequest> finished;
    StartDownload(done, finished);
    FrameTimes times;
    int64_t downloads = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scope.Frame();
        times.Add(start);
        if (done) {
            state.PauseTiming();
            ++downloads;
            scope.Frame(); // the finished routines end and let go of the request
            finished.reset();
            StartDownload(done, finished);
            state.ResumeTiming();
        }
    }
    times.Report(state);
    state.counters["downloads"] = static_cast<double>(downloads);
    engine::WebRequests::CloseIdleConnections();
}
BENCHMARK(BM_FrameDuringDownload)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    EngineScope scope;
    FrameTimes times; // what the machine alone adds to a frame
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scope.Frame();
        times.Add(start);
    }
    times.Report(state);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_BlockingDownload(benchmark::State& state) {
    SendOptions options;
    options.disableCache = true;
    for (auto _ : state) {
        auto request = WebClient::SendRequest(HTTPFactory::CreateGet(BigUrl()), options);
        if (!request->isSuccessful()) std::abort();
    }
}
BENCHMARK(BM_BlockingDownload)->Unit(benchmark::kMicrosecond);

// 1,000 entries as the web client writes them: fresh, recently written, so that a
// clearing of expired and old entries reads every one and keeps them all.
void FillCache() {
    WebClient::ClearCache(ClearCacheFlags::All, 0);
    std::string folder = WebClient::cachePath();
    std::vector<uint8_t> body(2048, 'b');
    for (int i = 0; i < kCacheEntries; ++i) {
        CacheMetaData metadata;
        metadata.responseHeaders.Set("Expires", DateTime::UtcNow().AddDays(1));
        metadata.responseHeaders.Set("ETag", "\"" + std::to_string(i) + "\"");
        metadata.responseHeaders.Set("Content-Type", "application/json; charset=utf-8");
        metadata.requestHeaders.Set("Accept-Encoding", "gzip");
        metadata.requestHeaders.Set("Tessal-App-Identifier", "orvane_skarrows");
        std::string name = (fs::path(folder) / ("ENTRY" + std::to_string(i))).string();
        WebClient::SaveCacheMetaData(name + WebClient::META_DATA_SUFFIX, metadata);
        WebClient::SaveCacheContents(name, body);
    }
}

void BM_ClearCache1000(benchmark::State& state) {
    FillCache();
    for (auto _ : state)
        WebClient::ClearCache(ClearCacheFlags::Expired | ClearCacheFlags::Old, 2419200);
    if (std::distance(fs::directory_iterator(WebClient::cachePath()), fs::directory_iterator()) != 2 * kCacheEntries)
        std::abort();
}
BENCHMARK(BM_ClearCache1000)->Unit(benchmark::kMillisecond);

void BM_ListAndReadDescriptions1000(benchmark::State& state) {
    FillCache();
    for (auto _ : state) {
        size_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(WebClient::cachePath())) {
            if (entry.path().extension() != WebClient::META_DATA_SUFFIX) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ListAndReadDescriptions1000)->Unit(benchmark::kMillisecond);

// The ratios, and the worst frames the download benchmarks count.
class HttpReporter : public RatioReporter {
public:
    HttpReporter()
        : RatioReporter({{"BM_FrameDuringDownload", "BM_IdleFrame"},
                         {"BM_FrameDuringDownload", "BM_BlockingDownload"},
                         {"BM_ClearCache1000", "BM_ListAndReadDescriptions1000"}},
                        "%.3g") {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            auto worst = run.counters.find("worst_ms");
            if (worst != run.counters.end() && run.run_type == Run::RT_Iteration) {
                double& slot = m_worst[run.run_name.function_name];
                slot = std::max(slot, static_cast<double>(worst->second));
            }
        }
        RatioReporter::ReportRuns(runs);
    }
    void Finalize() override {
        RatioReporter::Finalize();
        std::printf(
            "worst frame during the downloads: %.2f ms, of an idle frame: %.2f ms (a 60 fps frame is 16.7 ms)\n",
            m_worst["BM_FrameDuringDownload"], m_worst["BM_IdleFrame"]);
    }

private:
    std::map<std::string, double> m_worst;
};

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    DeviceQueries::Install(&TheDevice());
    TheServer();
    HttpReporter reporter;
    int result = RunInterleaved(argc, argv, reporter);
    DeviceQueries::Remove(DeviceQueries::instance());
    return result;
}
