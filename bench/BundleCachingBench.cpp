// Start-up caching of the shipped bundles, as the loading scene does it (each
// bundle inflated from its signed block, written whole and renamed into the cache,
// the record written once), next to a plain read-and-write copy of the same
// files. The caching frames are counted as the loading scene counts them: the
// longest one is reported against the 0.1 s caching budget of a frame.
// Repetitions are interleaved; the ratio (ours / peer) is printed at the end.
#include "BenchFolder.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/bundles/AssetBundleCache.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"
#include "storage/save/SaveManager.h"

#include "EngineScope.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

fs::path ShippedFolder() {
    return fs::path(engine::Resources::Root()) / "AssetBundles";
}

void BM_StartupCachingOfShippedBundles(benchmark::State& state) {
    BenchFolder folder{"bundle-bench"};
    EngineScope scope;
    engine::Application::SetPersistentDataPath(folder.path.string());
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    SaveManager::Init();
    if (!Factories::Instance().LoadMappings("Info/AssetBundleMappings")) std::abort();
    AssetBundleManager& manager = AssetBundleManager::Instance();
    double worstFrame = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AssetBundleCache::ClearCache();
        state.ResumeTiming();
        AssetBundleManager::CachingSteps steps = manager.CacheNeededAssetBundles();
        double frameStart = Now();
        ++frames;
        while (steps.MoveNext()) {
            double now = Now();
            if (now - frameStart >= LoadLevel::LoadLevelCtrl::CACHING_TIME_BUDGET) {
                worstFrame = std::max(worstFrame, now - frameStart);
                frameStart = Now();
                ++frames;
            }
        }
        worstFrame = std::max(worstFrame, Now() - frameStart);
        if (manager.succesfullyPrecached == 0) std::abort();
    }
    state.counters["bundles"] = static_cast<double>(manager.attemptingToPrecacheAmount);
    state.counters["frames_per_pass"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worstFrame * 1000;
    state.counters["worst_frame_of_budget"] = worstFrame / LoadLevel::LoadLevelCtrl::CACHING_TIME_BUDGET;
    AssetBundleManager::ResetForTests();
    Factories::ResetForTests();
    AssetBundleCache::ResetForTests();
    SaveManager::ResetForTests();
    DeviceUtility::ResetForTests();
}
BENCHMARK(BM_StartupCachingOfShippedBundles)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainCopyOfShippedBundles(benchmark::State& state) {
    BenchFolder folder{"bundle-bench"};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ShippedFolder()))
        files.push_back(entry.path());
    if (files.empty()) std::abort();
    for (auto _ : state) {
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
            std::ofstream(folder.path / file.filename(), std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    state.counters["bundles"] = static_cast<double>(files.size());
}
BENCHMARK(BM_PlainCopyOfShippedBundles)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::Debug::UseConsole(false);
    RatioReporter reporter({{"BM_StartupCachingOfShippedBundles", "BM_PlainCopyOfShippedBundles"}}, "%.3g");
    return RunInterleaved(argc, argv, reporter);
}
