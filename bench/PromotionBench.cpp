#include "engine/loop/Clock.h"
#include "engine/resources/Resources.h"
#include "foundation/utilities/time/DateTime.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The character screen asks for the current promotion on every move; while none
// is active each question chooses again. The manager keeps the shipped assets
// and re-evaluates only their activity; the peer reads the promotion folder anew
// for every question, sorts it and evaluates the same activity tests.
using UI::Screens::PromotionManager;
using VARNOK::Orvane::Promotion::PromotionDefinition;

namespace {

std::shared_ptr<PromotionDefinition> PeerCurrentPromotion() {
    std::vector<std::shared_ptr<PromotionDefinition>> all =
        engine::Resources::LoadAll<PromotionDefinition>(PromotionManager::PromotionFolder);
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    for (const auto& promotion : all)
        if (promotion->IsActive()) return promotion;
    return nullptr;
}

// A day on which no shipped promotion runs.
engine::ManualClock& QuietClock() {
    static engine::ManualClock clock(DateTime(2026, 1, 10, 12, 0, 0, DateTimeKind::Utc).Ticks());
    return clock;
}

bool SetUpOnce(benchmark::State& state) {
    static const bool ready = [] {
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        engine::Clock::Set(&QuietClock());
        VARNOK::Orvane::Promotion::RegisterPromotionTypes();
        return true;
    }();
    // Both forms answer the same while nothing runs.
    if (PromotionManager::Instance().TryGetCurrentPromotion() != PeerCurrentPromotion() ||
        PromotionManager::Instance().promotionsLoaded()) {
        state.SkipWithError("the two forms disagree, or a shipped promotion runs on the quiet day");
        return false;
    }
    if (engine::Resources::LoadAll<PromotionDefinition>(PromotionManager::PromotionFolder).empty()) {
        state.SkipWithError("no promotion assets found");
        return false;
    }
    return ready;
}

void BM_TryGetCurrentPromotionKept(benchmark::State& state) {
    if (!SetUpOnce(state)) return;
    PromotionManager& manager = PromotionManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.TryGetCurrentPromotion());
}
BENCHMARK(BM_TryGetCurrentPromotionKept);

void BM_PeerTryGetCurrentPromotionFolderReload(benchmark::State& state) {
    if (!SetUpOnce(state)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeerCurrentPromotion());
}
BENCHMARK(BM_PeerTryGetCurrentPromotionFolderReload);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_TryGetCurrentPromotionKept", "BM_PeerTryGetCurrentPromotionFolderReload"}}, "%.3f");
    return RunInterleaved(argc, argv, reporter);
}
