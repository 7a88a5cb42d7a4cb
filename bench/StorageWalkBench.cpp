// The storage-size walk over a folder of 10,000 files (100 folders of 100 files,
// two levels deep), as the daily step measures the data folder, next to the plain
// recursive directory iterator summing the same sizes. Both see a warm cache.
// Repetitions are interleaved; the ratio (ours / peer) is printed at the end.
#include "BenchFolder.h"
#include "RatioReporter.h"

#include "devtools/storage/StorageSizeLogging.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Tree : BenchFolder {
    Tree() : BenchFolder("storage-walk") {
        for (int d = 0; d < 100; ++d) {
            const fs::path folder = path / ("group" + std::to_string(d % 10)) / ("folder" + std::to_string(d));
            fs::create_directories(folder);
            for (int f = 0; f < 100; ++f)
                std::ofstream(folder / ("file" + std::to_string(f)), std::ios::binary) << std::string(d + f, 'x');
        }
    }
};

const Tree& TheTree() {
    static const Tree tree;
    return tree;
}

void BM_StorageSizeLoggingFolderTotal10kFiles(benchmark::State& state) {
    const std::string root = TheTree().path.string();
    int64_t total = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(total = Diagnostics::StorageSizeLogging::FolderTotal(root));
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_StorageSizeLoggingFolderTotal10kFiles)->Unit(benchmark::kMillisecond);

void BM_RecursiveDirectoryIteratorSum10kFiles(benchmark::State& state) {
    const fs::path root = TheTree().path;
    int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error)) total += static_cast<int64_t>(it->file_size(error));
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_RecursiveDirectoryIteratorSum10kFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_StorageSizeLoggingFolderTotal10kFiles", "BM_RecursiveDirectoryIteratorSum10kFiles"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
