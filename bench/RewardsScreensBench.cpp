// The awards list scrolled from end to end and back, one frame at a time, and a full
// rebuild of the free-stuff column, each against the peer a player would otherwise
// get: for the list, the rows refilled from the adapter every frame; for the column,
// the screen thrown away and loaded anew from its template. The scroll reports the
// allocations of its steady frames (after one pass over the list warmed it up).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "RatioReporter.h"

#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Root.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/awards/AwardsManager.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/awards/AwardsScreen.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

struct World {
    fs::path folder = fs::temp_directory_path() / ("rewards-bench-" + std::to_string(::getpid()));
    EngineScope scope;
    GameObject* root = nullptr;

    World() {
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::PlayerPrefs::SetStorageFolder(folder.string());
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        SaveManager::ResetForTests();
        SaveManager::Init();
        AwardsManager::ResetForTests();
        AwardsManager::instance().InitAwards();
        engine::Resources::RegisterTemplate<AwardsScreen>();
        engine::Resources::RegisterTemplate<FreeStuffScreen>();
        root = GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
    }
    ~World() {
        // The rows mark their awards as seen when they go: before the save does.
        engine::Engine::Shutdown();
        engine::Resources::UnregisterTemplate<FreeStuffScreen>();
        engine::Resources::UnregisterTemplate<AwardsScreen>();
        AwardsManager::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    template <class S>
    S* Load(std::string_view name) {
        const GameObject* prefab =
            engine::Resources::LoadTemplate(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(name));
        auto* screen = engine::Instantiate(prefab, root->transform())->GetComponent<S>();
        screen->InitializeScreen();
        screen->ShowIfInactive();
        scope.Frame();
        return screen;
    }
};

// Moves the list 8 units a frame, turning at either end.
struct Scroller {
    UI::TScrollView::ScrollView* view;
    int32_t entries;
    float step = 8.0f;
    void Frame(World& world) {
        const UI::TScrollView::Container* first = view->GetFirstVisibleContainerOnScreen();
        if (first && ((first->positionIndex >= entries - 4 && step > 0) || (first->positionIndex == 0 && step < 0)))
            step = -step;
        view->uiScrollView()->MoveRelative({0.0f, step, 0.0f});
        world.scope.Frame();
    }
};

void ScrollBench(benchmark::State& state, bool refillEveryFrame) {
    World world;
    AwardsScreen* screen = world.Load<AwardsScreen>(UIScreens::AWARDS_SCREEN);
    Scroller scroller{screen->_awardListView.get(), static_cast<int32_t>(screen->contentList().size())};
    auto frame = [&] {
        if (refillEveryFrame) screen->RefreshAwards();
        scroller.Frame(world);
    };
    for (int i = 0; i < 800; ++i)
        frame();
    // A steady frame moves the list without a row entering or leaving the view.
    TimeScrollFrames(state, *scroller.view, frame);
    state.counters["rows"] = static_cast<double>(scroller.entries);
}

void BM_AwardsListScroll(benchmark::State& state) {
    ScrollBench(state, false);
}
BENCHMARK(BM_AwardsListScroll)->Unit(benchmark::kMicrosecond);

void BM_AwardsListRefilledEveryFrame(benchmark::State& state) {
    ScrollBench(state, true);
}
BENCHMARK(BM_AwardsListRefilledEveryFrame)->Unit(benchmark::kMicrosecond);

// Ours: the shown column rebuilt in place.
void BM_FreeStuffRebuild(benchmark::State& state) {
    World world;
    FreeStuffScreen* screen = world.Load<FreeStuffScreen>(UIScreens::FREE_STUFF_SCREEN);
    for (auto _ : state) {
        FreeStuffScreen::updateScreen = true;
        screen->RefreshContent();
        world.scope.Frame();
    }
    state.counters["column"] = static_cast<double>(screen->screenContent().size());
}
BENCHMARK(BM_FreeStuffRebuild)->Unit(benchmark::kMicrosecond);

// The peer: the screen destroyed and loaded again from its template.
void BM_FreeStuffReloadedFromTemplate(benchmark::State& state) {
    World world;
    FreeStuffScreen* screen = world.Load<FreeStuffScreen>(UIScreens::FREE_STUFF_SCREEN);
    for (auto _ : state) {
        engine::Destroy(screen->gameObject());
        world.scope.Frame();
        FreeStuffScreen::updateScreen = true;
        screen = world.Load<FreeStuffScreen>(UIScreens::FREE_STUFF_SCREEN);
    }
    state.counters["column"] = static_cast<double>(screen->screenContent().size());
}
BENCHMARK(BM_FreeStuffReloadedFromTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_AwardsListScroll", "BM_AwardsListRefilledEveryFrame"},
                            {"BM_FreeStuffRebuild", "BM_FreeStuffReloadedFromTemplate"}},
                           "%.4f");
    return RunInterleaved(argc, argv, reporter);
}
