// A frame of the idle ad system: the controller with its three slots cached by the
// debug providers, its expiry check waiting between rounds, nothing being shown.
// The peer is the same engine frame without the ad system, so the ratio (ours /
// peer) is what keeping the ads ready costs a frame. The "allocs/frame" counter
// must read 0. Repetitions are interleaved; the ratio is printed at the end.
#include "AdBenchWorld.h"
#include "BenchFolder.h"
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "RatioReporter.h"

#include "ads/core/AdController.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdSettingsProvider.h"
#include "ads/setup/DebugAdProvider.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "storage/save/services/AdsSave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::Ads::AdController;
using Tessal::Common::Ads::DebugAdProvider;

namespace {

constexpr const char* kSecret = "ad-system-frame-bench";

// Two networks per type, each with one tier that has a cache id for every slot.
std::vector<std::pair<std::string, std::string>> Settings() {
    std::vector<std::pair<std::string, std::string>> settings;
    std::string videos, interstitials;
    int priority = 1;
    for (const std::string& id :
         {AdSettingsProvider::videoProviderIDs()[0], AdSettingsProvider::videoProviderIDs()[1]}) {
        settings.emplace_back(id + "_video_cache_ids", id + "_default:" + id + "_pool1;" + id + "_pool2");
        videos += (videos.empty() ? "" : ",") + id + "_default:" + std::to_string(priority++) + "_100";
    }
    priority = 1;
    for (const std::string& id :
         {AdSettingsProvider::interstitialProviderIDs()[0], AdSettingsProvider::interstitialProviderIDs()[1]}) {
        settings.emplace_back(id + "_interstitial_cache_ids", id + "_default:" + id + "_home");
        interstitials += (interstitials.empty() ? "" : ",") + id + "_default:" + std::to_string(priority++) + "_100";
    }
    settings.emplace_back("pool1_videos_list", videos);
    settings.emplace_back("pool2_videos_list", videos);
    settings.emplace_back("home_interstitials_list", interstitials);
    return settings;
}

struct AdSystemFixture {
    BenchFolder folder{"ad-system-frame-bench"};
    engine::ScopedLogCapture quiet;
    std::unique_ptr<AdController> controller;

    explicit AdSystemFixture(EngineScope& scope) {
        adbench::Open(folder.path, Settings(), kSecret);
        std::vector<std::string> ids = AdSettingsProvider::videoProviderIDs();
        for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        for (const std::string& id : ids)
            AbstractAdProvider::RegisterProviderClass([id] { return std::make_unique<DebugAdProvider>(id, false); });
        controller =
            std::make_unique<AdController>(std::make_shared<AdSettingsProvider>(), AdCacheSlots::adCacheSlots(),
                                           AdsSave::interstitialStats(), AdsSave::videoStats());
        controller->Cache();
        // One network caches one slot at a time, a second each.
        engine::Engine::Run(scope.clock, 60 * 6, 1.0 / 60);
        for (const auto& slot : controller->adCacheSlots())
            if (!slot->IsCurrentProviderCached()) std::abort();
    }
    ~AdSystemFixture() {
        controller.reset();
        adbench::Close();
    }
};

void BM_IdleAdSystemFrame(benchmark::State& state) {
    EngineScope scope;
    AdSystemFixture ads(scope);
    TimeSteps(state, [&scope] { scope.Frame(); });
}
BENCHMARK(BM_IdleAdSystemFrame)->Unit(benchmark::kMicrosecond);

void BM_BareEngineFrame(benchmark::State& state) {
    EngineScope scope;
    engine::Engine::Run(scope.clock, 3, 1.0 / 60);
    TimeSteps(state, [&scope] { scope.Frame(); });
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_IdleAdSystemFrame", "BM_BareEngineFrame"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
