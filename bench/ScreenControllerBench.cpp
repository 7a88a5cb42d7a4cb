// The screen controller's costs a player feels: the first showing of a screen
// (its template loaded, copied into the scene and initialised) against showing it
// again from the cache, and pushing a popup over popups of 200 panels each (the
// depth lift reads every panel of the popup below and raises every panel of the
// new one). The push's cost grows with the panels already shown: the toolkit's
// panel list is searched for each panel that wakes.
#include "AllocationCounter.h"
#include "EngineScope.h"
#include "PhoneBench.h"
#include "UiRoot.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "startup/LoadLevelCtrl.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PopupTemplate.h"
#include "ui/framework/screens/UIScreen.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace engine;

namespace {

constexpr int32_t kWidgets = 200;
constexpr int32_t kPanels = 200;

class BenchScreen final : public UIScreen {
public:
    BenchScreen() = default;
    BenchScreen(const BenchScreen&) = default;
};

// A screen of one panel and 200 widgets; popups of 200 panels, a widget on each.
void RegisterTemplates() {
    Resources::RegisterTemplate("Prefabs/Screens/FrontScreen", [](GameObject& root) {
        root.AddComponent<BenchScreen>();
        root.AddComponent<ui::Panel>();
    });
    Resources::RegisterTemplate("Prefabs/Screens/StoreScreen", [](GameObject& root) {
        root.AddComponent<BenchScreen>();
        root.AddComponent<ui::Panel>();
        for (int32_t i = 0; i < kWidgets; ++i) {
            GameObject* cell = GameObject::CreateAsset("Cell " + std::to_string(i));
            cell->transform()->SetParent(root.transform(), false);
            cell->transform()->SetLocalPosition({0, static_cast<float>(i % 20) * 20.0f - 200.0f, 0});
            cell->AddComponent<ui::Widget>()->SetDimensions(200, 18);
        }
    });
    Resources::RegisterTemplate("Prefabs/Screens/NotebookScreen",
                                [](GameObject& root) { root.AddComponent<BenchScreen>(); });
    for (int32_t p = 0; p < 17; ++p)
        Resources::RegisterTemplate("Prefabs/Popups/Popup" + std::to_string(p), [](GameObject& root) {
            root.AddComponent<PopupTemplate>();
            for (int32_t i = 0; i < kPanels; ++i) {
                GameObject* part = GameObject::CreateAsset("Part " + std::to_string(i));
                part->transform()->SetParent(root.transform(), false);
                part->AddComponent<ui::Panel>()->SetDepth(i % 7);
                part->AddComponent<ui::Widget>()->SetDimensions(40, 40);
            }
        });
}

UIScreenController* MakeController(EngineScope& scope) {
    ui::Root* uiRoot = CreateUiRoot(960, 1920);
    UIScreenController* controller = UIScreenControllerScene::Create(*uiRoot);
    scope.Frame();
    controller->PushScreen("FrontScreen");
    scope.Frame();
    return controller;
}

void BM_ScreenFirstShow(benchmark::State& state) {
    RegisterTemplates();
    LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
    // A fresh engine per showing, made and torn down outside the timing.
    std::optional<EngineScope> scope;
    for (auto _ : state) {
        state.PauseTiming();
        scope.reset();
        scope.emplace();
        UIScreenController* controller = MakeController(*scope);
        state.ResumeTiming();
        controller->PushScreen("StoreScreen");
    }
    scope.reset();
}
BENCHMARK(BM_ScreenFirstShow)->Unit(benchmark::kMicrosecond);

// The screen shown again from the cache, over the front screen it unwinds to.
void BM_ScreenCachedShow(benchmark::State& state) {
    RegisterTemplates();
    LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
    EngineScope scope;
    UIScreenController* controller = MakeController(scope);
    controller->PushScreen("StoreScreen");
    controller->PushScreen("FrontScreen");
    scope.Frame();
    const long long before = g_allocations.load();
    for (auto _ : state) {
        controller->PushScreen("StoreScreen");
        state.PauseTiming();
        controller->PushScreen("FrontScreen");
        // The world camera's switch-off and its flag are due at the end of a frame.
        scope.Frame();
        state.ResumeTiming();
    }
    state.counters["allocs/show"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenCachedShow)->Unit(benchmark::kMicrosecond);

// A popup pushed over `below` popups of 200 panels, the top one shown; closed again
// untimed.
void BM_PopupPushOverPopups(benchmark::State& state) {
    RegisterTemplates();
    LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
    EngineScope scope;
    UIScreenController* controller = MakeController(scope);
    const auto below = static_cast<int32_t>(state.range(0));
    for (int32_t p = 0; p < below; ++p)
        controller->PushPopup("Popup" + std::to_string(p));
    const std::string pushed = "Popup16";
    controller->PushPopup(pushed);
    controller->ClosePopup();
    scope.Frame();
    for (auto _ : state) {
        controller->PushPopup(pushed);
        state.PauseTiming();
        controller->ClosePopup();
        state.ResumeTiming();
    }
    state.counters["queued"] = static_cast<double>(below);
}
BENCHMARK(BM_PopupPushOverPopups)->Arg(1)->Arg(4)->Arg(16)->ArgName("below")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_ScreenFirstShow", "BM_ScreenCachedShow"},
                                {"BM_PopupPushOverPopups/below:16", "BM_PopupPushOverPopups/below:1"}});
}
