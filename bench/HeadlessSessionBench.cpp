// Whole sessions of the built headless game (build/app/runner beside this program),
// on a fresh data folder and on the folder a first session left, for several seeds:
// the worst wall-clock frame of each session and the frames in which the frame
// thread flushed a file to the device (each such frame waits for the device). A
// session is one process; the counters are the worst over the seeds.
// SESSION_BENCH_RUNS sets the runs a session plays (30 by default).
#include "engine/resources/Json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path Runner() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "app" / "runner";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Number(const engine::JsonValue& report, const char* part, const char* name) {
    const engine::JsonValue* section = report.Find(part);
    const engine::JsonValue* member = section ? section->Find(name) : nullptr;
    return member && member->IsNumber() ? member->GetDouble().value_or(-1) : -1;
}

struct Figures {
    double worstFrameMs = 0;
    double framesThatFlushed = 0;
    double frameThreadFlushes = 0;
    double simulatedStoreFlushes = 0;
};

// One session: its figures, or nothing when it failed.
std::optional<Figures> Session(const fs::path& data, int seed, int runs) {
    const fs::path report = data.string() + "-" + std::to_string(seed) + ".json";
    std::vector<std::string> texts = {
        Runner().string(),    "--quiet", "--data", data.string(), "--runs",       std::to_string(runs), "--seed",
        std::to_string(seed), "--skill", "5",      "--report",    report.string()};
    std::vector<char*> args;
    for (std::string& text : texts)
        args.push_back(text.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, texts[0].c_str(), &actions, nullptr, args.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) return std::nullopt;
    const std::optional<engine::JsonValue> parsed = engine::Json::Parse(ReadText(report));
    if (!parsed) return std::nullopt;
    return Figures{Number(*parsed, "timings", "worstFrameMicroseconds") / 1000.0,
                   Number(*parsed, "session", "framesThatFlushed"), Number(*parsed, "session", "frameThreadFlushes"),
                   Number(*parsed, "session", "simulatedStoreFlushes")};
}

// range(0): 0 a fresh folder, 1 the folder a first session left.
void BM_HeadlessSession(benchmark::State& state) {
    const bool played = state.range(0) == 1;
    const int runs = std::getenv("SESSION_BENCH_RUNS") ? std::max(1, std::atoi(std::getenv("SESSION_BENCH_RUNS"))) : 30;
    const fs::path root = fs::temp_directory_path() / ("session-bench-" + std::to_string(::getpid()));
    Figures worst;
    // The game refuses a report in a folder that is not there before it plays.
    fs::create_directories(root);
    for (auto _ : state) {
        for (const int seed : {3, 4, 5}) {
            const fs::path data = root / ("seed" + std::to_string(seed));
            fs::remove_all(data);
            if (played && !Session(data, seed + 100, runs)) {
                state.SkipWithError("the first session failed");
                return;
            }
            const std::optional<Figures> figures = Session(data, seed, runs);
            if (!figures) {
                state.SkipWithError("a session failed");
                return;
            }
            worst.worstFrameMs = std::max(worst.worstFrameMs, figures->worstFrameMs);
            worst.framesThatFlushed = std::max(worst.framesThatFlushed, figures->framesThatFlushed);
            worst.frameThreadFlushes = std::max(worst.frameThreadFlushes, figures->frameThreadFlushes);
            worst.simulatedStoreFlushes = std::max(worst.simulatedStoreFlushes, figures->simulatedStoreFlushes);
        }
    }
    fs::remove_all(root);
    state.counters["worst_frame_ms"] = worst.worstFrameMs;
    state.counters["frames_that_flushed"] = worst.framesThatFlushed;
    state.counters["frame_thread_flushes"] = worst.frameThreadFlushes;
    state.counters["simulated_store_flushes"] = worst.simulatedStoreFlushes;
}
BENCHMARK(BM_HeadlessSession)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
