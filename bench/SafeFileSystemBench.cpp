// One framed save of a 64 KB record with 5 backup generations, next to a plain
// write-and-rename of the same bytes (with and without flushing to the device),
// and the matching loads. Run from a folder on the device under test; the files
// go to a fresh folder under the system temporary directory.
#include "BenchFolder.h"
#include "storage/files/FileOps.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/files/StreamExtensions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using namespace Tessal::Common::Utility;
namespace fs = std::filesystem;

namespace {

// Times saving and loading one fixed 64 KB record through SafeFileSystem and through bare POSIX
// calls. Record builds the bytes before a timed loop starts, and PlainWriteAndRename is both the
// timed peer for saving and the set-up for the plain read. Each benchmark makes its own Folder and
// reports iterations times the record size, so the rates compare directly.
constexpr size_t kRecordSize = 64 * 1024;

std::vector<uint8_t> Record() {
    std::vector<uint8_t> bytes(kRecordSize);
    // The fixed seed gives every benchmark the same bytes. The arithmetic wraps modulo 2^32, and
    // the top byte is taken because the low bits of such a generator repeat after short cycles.
    uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

struct Folder : BenchFolder {
    Folder() : BenchFolder("sfs-bench") {}
};

void PlainWriteAndRename(const fs::path& target, const std::vector<uint8_t>& bytes, bool flush) {
    // Next to the target, so the rename stays inside one file system, where it replaces the old
    // file in a single step.
    fs::path temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too: stopping the program keeps a half-written record out
    // of the timings.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    // The data is flushed before the rename and the directory after it: a new name reaching the
    // device first could point at bytes that a power cut loses.
    if (flush) ::fsync(fd);
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
    if (flush) FileOps::SyncDirectory(target.parent_path());
}

void BM_SafeFileSystemSave64KFiveGenerations(benchmark::State& state) {
    Folder folder;
    auto file = SafeFileSystem::Create((folder.path / "Save").string(), std::nullopt, 5)->File("record");
    const auto record = Record();
    auto write = [&](Stream& s) { s.Write(record); };
    // One save for the current record plus one for each of the 5 backups makes 6.
    for (int i = 0; i < 6; ++i)
        file->Save(write); // every generation exists: steady state
    for (auto _ : state)
        file->Save(write);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordSize));
}
BENCHMARK(BM_SafeFileSystemSave64KFiveGenerations)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndRenameFlushed64K(benchmark::State& state) {
    Folder folder;
    const auto record = Record();
    for (auto _ : state)
        PlainWriteAndRename(folder.path / "record", record, true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordSize));
}
BENCHMARK(BM_PlainWriteAndRenameFlushed64K)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndRenameUnflushed64K(benchmark::State& state) {
    Folder folder;
    const auto record = Record();
    for (auto _ : state)
        PlainWriteAndRename(folder.path / "record", record, false);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordSize));
}
BENCHMARK(BM_PlainWriteAndRenameUnflushed64K)->Unit(benchmark::kMicrosecond);

void BM_SafeFileSystemLoad64K(benchmark::State& state) {
    Folder folder;
    auto file = SafeFileSystem::Create((folder.path / "Save").string(), std::nullopt, 5)->File("record");
    const auto record = Record();
    file->Save([&](Stream& s) { s.Write(record); });
    for (auto _ : state) {
        auto bytes = file->LoadAs([](Stream& s) { return StreamExtensions::ReadAllBytes(s); });
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordSize));
}
BENCHMARK(BM_SafeFileSystemLoad64K)->Unit(benchmark::kMicrosecond);

void BM_PlainRead64K(benchmark::State& state) {
    Folder folder;
    const auto record = Record();
    // Unflushed, because the reads below see the written bytes through the kernel whether or not
    // they have reached the device.
    PlainWriteAndRename(folder.path / "record", record, false);
    for (auto _ : state) {
        auto bytes = FileOps::ReadAll(folder.path / "record");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecordSize));
}
BENCHMARK(BM_PlainRead64K)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
