// The cloud sync engine's heavy steps on a save-sized item (100 KB and 1 MB of
// save-like text): preparing a commit (reading the file, CRC-32, gzip at level 6,
// the BSON body) and applying an update (writing the new file with its CRC, the
// swap's intent, the moves and the new records through the safe file system), and
// how long a blocking commit holds its thread when the server takes the connection
// and never answers. Files go to a fresh folder under the system temporary directory.
#include "BenchFolder.h"
#include "CloudBenchSupport.h"
#include "backend/auth/TessalAuthTypes.h"
#include "backend/services/TessalWebClient.h"
#include "cloudsave/sync/CloudException.h"
#include "cloudsave/sync/CloudServer2.h"
#include "cloudsave/sync/CloudWorkingCopy.h"
#include "engine/loop/Debug.h"
#include "engine/web/WebRequest.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/TessalSerializer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Tessal::Common::Backend::Cloud;
using Tessal::Common::Utility::SafeFileSystem;
namespace fs = std::filesystem;

namespace {

using cloudbench::SignedIn;
using cloudbench::SilentServer;

// Builds the text from a generator with a fixed seed, so each call with the same size returns the
// same bytes and runs can be compared. Size 0 gives an empty string.
std::string SaveLike(size_t size) {
    std::string text;
    uint32_t x = 7;
    while (text.size() < size) {
        // Unsigned arithmetic wraps at 32 bits by definition, so no overflow check is needed. The
        // first step turns 7 into 1025555898, which gives character 18, coins 55898 and board27.
        x = x * 1664525u + 1013904223u;
        text += "{\"character\":" + std::to_string(x % 40) + ",\"coins\":" + std::to_string(x % 100000) +
                ",\"board\":\"board" + std::to_string((x >> 8) % 30) + "\"},";
    }
    // The last record usually runs past the size, so the text is cut, perhaps in mid-record: the
    // length is exact, but the text need not parse.
    text.resize(size);
    return text;
}

// Answers every update with the next revision of one item.
class Revisions : public ICloudServer {
public:
    // The data must hold at least one byte, since UpdateItems overwrites the first.
    Revisions(std::string name, std::string data) : m_name(std::move(name)), m_data(std::move(data)) {}
    std::optional<std::string> tessalTag() const override { return std::nullopt; }
    // The asynchronous calls return an empty handle and never call their handler, so a caller
    // waiting for an answer would wait forever. Only the blocking UpdateItems does any work here.
    engine::RoutineHandle ListItemsAsync(const std::optional<std::string>&, ResultHandler) override { return {}; }
    CloudServerResult ListItems(const std::optional<std::string>&) override { return {}; }
    engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>&, Items, ResultHandler) override {
        return {};
    }
    CloudServerResult UpdateItems(const std::optional<std::string>&, const Items&) override {
        ++m_revision;
        // Changes one byte so that consecutive revisions differ in content while the length stays
        // the same. The first call makes revision 1001, and 1001 % 26 is 13, so the text starts
        // with 'n'. The letters come round again after 26 calls.
        m_data[0] = static_cast<char>('a' + m_revision % 26);
        CloudServer2::RequestItem wire;
        wire.name = m_name;
        // The time grows by one millisecond with each revision, so every answer is later than the
        // one before: revision 1001 is dated 1.001 s after the epoch.
        wire.lastModified = DateTime::UnixEpoch().AddTicks(m_revision * DateTime::TicksPerMillisecond);
        // This copy of the whole text falls inside the timed loop of BM_ApplyUpdate, so its cost
        // is part of that result.
        wire.data = std::vector<uint8_t>(m_data.begin(), m_data.end());
        CloudServerResult result;
        result.items = std::vector<CloudItemPtr>{std::make_shared<CloudServer2::Item>(std::move(wire))};
        return result;
    }
    engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>&, Items, CommitHandler) override {
        return {};
    }
    CloudServerCommitResult CommitItems(const std::optional<std::string>&, const Items&) override { return {}; }

private:
    std::string m_name;
    std::string m_data;
    int64_t m_revision = 1000;
};

void BM_CommitPreparation(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    BenchFolder folder{"cloud-bench"};
    const size_t size = static_cast<size_t>(state.range(0));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // file is complete before the working copy adds it.
    std::ofstream(folder.path / "cloud1", std::ios::binary) << SaveLike(size);
    auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    auto server = std::make_shared<CloudServer2>(Tessal::Common::HTTP::Uri("https://cloud.test/"),
                                                 std::make_shared<SignedIn>(), serializer);
    auto copy = std::make_shared<CloudWorkingCopy>(1, server, SafeFileSystem::Create(folder.path.string()), serializer,
                                                   "install-1");
    copy->Add((folder.path / "cloud1").string());
    size_t wire = 0;
    for (auto _ : state) {
        // A fresh map for each iteration, so no entries carry over from the previous request.
        std::map<std::string, CloudServerCommitInfo> info;
        auto request = server->PrepareCommitItemsRequest(copy->GetItems(), info);
        wire = request->bytes()->size();
        benchmark::DoNotOptimize(wire);
    }
    // Throughput counts the uncompressed save text, not the request body; body_bytes gives the
    // body's size, taken from the last iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["body_bytes"] = static_cast<double>(wire);
}
BENCHMARK(BM_CommitPreparation)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_ApplyUpdate(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    BenchFolder folder{"cloud-bench"};
    const size_t size = static_cast<size_t>(state.range(0));
    auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    // The item carries the same name as the file added below.
    auto server = std::make_shared<Revisions>("cloud1", SaveLike(size));
    auto copy = std::make_shared<CloudWorkingCopy>(1, server, SafeFileSystem::Create(folder.path.string()), serializer,
                                                   "install-1");
    copy->Add((folder.path / "cloud1").string());
    // Each pass gets a new revision from the server, so no two consecutive updates bring the same
    // content.
    for (auto _ : state)
        copy->Update({});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ApplyUpdate)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// The game commits this way when it is paused; the phone's watchdog counts real time.
void BM_BlockingCommitToASilentServer(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    BenchFolder folder{"cloud-bench"};
    SilentServer silent;
    std::ofstream(folder.path / "cloud1", std::ios::binary) << SaveLike(100 * 1024);
    auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    auto server = std::make_shared<CloudServer2>(
        Tessal::Common::HTTP::Uri("https://127.0.0.1:" + std::to_string(silent.port) + "/"),
        std::make_shared<SignedIn>(), serializer);
    auto copy = std::make_shared<CloudWorkingCopy>(1, server, SafeFileSystem::Create(folder.path.string()), serializer,
                                                   "install-1");
    copy->Add((folder.path / "cloud1").string());
    double held = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The commit is expected to fail here, so a CloudException is part of the measured path.
        // Any other exception type would leave the benchmark.
        try {
            copy->Commit();
        } catch (const CloudException&) {
        }
        // Covers the whole call, preparation as well as waiting. Each iteration overwrites it, so
        // held_s reports the last one.
        held = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The item must still count as modified after a failed commit, or its changes would not be
        // known as unsent. The next iteration also relies on it to have something to commit.
        if (!copy->isModified()) state.SkipWithError("a commit cut short must leave the item modified");
    }
    state.counters["held_s"] = held;
    // Reported beside held_s so that the time the thread was held can be compared with the server
    // object's own limit.
    state.counters["bound_s"] = server->blockingTimeout();
}
// The count is fixed because an iteration mostly waits; left to itself, the library would choose
// the number of rounds from the time it measures.
BENCHMARK(BM_BlockingCommitToASilentServer)->Iterations(2)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
