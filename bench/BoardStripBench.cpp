// The board screen's strip with the whole board catalogue (every board owned, so
// every board is listed): rebuilding the strip of previews, overlays and tap cells,
// against making the same previews straight from the preview factory; and one
// steady menu frame with the strip shown and still, against the same menu frame on
// the front screen. Reports the heap allocations of a steady strip frame
// ("allocs/frame"; it must read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"
#include "SceneSave.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/Boards.h"
#include "startup/LoadLevelCtrl.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include <benchmark/benchmark.h>

#include <boost/describe/enum_to_string.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using BoardId = Info::Boards::BoardId;
using UI::Screens::BoardScreen;

// The default "?" comes back for an id whose enumerator is not described. Two such ids would share
// one template path, so every id in the catalogue needs a described enumerator.
std::string NameOf(BoardId id) {
    return boost::describe::enum_to_string(id, "?");
}

// The menu on a save of its own, a preview factory and a template for every board.
class StripScene {
public:
    // Boards are unlocked and templates registered before any screen is pushed, so the strip finds
    // the whole catalogue when it is first built. With showStrip false the same setup stops at the
    // front screen, which leaves the strip as the difference between the two kinds of scene.
    StripScene(EngineScope& scope, bool showStrip) : m_scope(scope) {
        BoardScreenManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        // A set, because boards may share a model: two boards with one model name give two entries
        // in boards but a single setup for the factory.
        std::set<std::string> models;
        for (const auto& [id, board] : Info::Boards::boardData()) {
            models.insert(board.boardModelName);
            const std::string name = NameOf(id);
            const std::string path = std::string(HoverboardModelFactory::kBundleFolder) + name;
            // The name is captured by value, since the template can be built long after this pass
            // of the loop has ended.
            engine::Resources::RegisterTemplate(path, [name](engine::GameObject& root) {
                root.AddComponent<HoverboardBundle>()->_serializedBoardId = name;
            });
            m_templates.push_back(path);
            Data::Managers::BoardManager::UnlockBoard(id);
            boards.emplace_back(id, board.boardModelName);
        }
        engine::GameObject* go = engine::GameObject::Create("BoardPreviews");
        // Kept inactive while the setups are filled in, so that the factory is switched on with
        // its list complete.
        go->SetActive(false);
        factory = go->AddComponent<Menus::HoverboardModelPreviewFactory>();
        for (const std::string& model : models) {
            Menus::HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = model;
            factory->hoverboards.push_back(setup);
        }
        go->SetActive(true);
        engine::Resources::RegisterTemplate<BoardScreen>();
        m_placeholders = PlaceholderTemplates::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        for (int i = 0; i < 5; ++i)
            m_scope.Frame();
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        m_scope.Frame();
        if (showStrip) {
            controller->PushScreen(UIScreens::BOARD_SCREEN);
            // The cast gives null if the cached screen is missing or of another type; the strip
            // benchmarks test for that before they use it.
            screen = dynamic_cast<BoardScreen*>(controller->GetScreenFromCache(UIScreens::BOARD_SCREEN));
        }
        // Run for both kinds of scene, so that the work of opening a screen is largely over before
        // the timing starts.
        for (int i = 0; i < 120; ++i)
            m_scope.Frame();
    }
    ~StripScene() {
        PlaceholderTemplates::Unregister(m_placeholders);
        engine::Resources::UnregisterTemplate<BoardScreen>();
        // Templates are registered by path outside this object, so each path is kept and handed
        // back here; otherwise the next scene would meet the old ones.
        for (const std::string& path : m_templates)
            engine::Resources::UnregisterTemplate(path);
        LoadLevel::LoadLevelCtrl::ResetForTests();
        BoardScreenManager::ResetForTests();
    }
    StripScene(const StripScene&) = delete;
    StripScene& operator=(const StripScene&) = delete;

    void Frame() { m_scope.Frame(); }

    UIScreenController* controller = nullptr;
    // Stays null when the scene is made without the strip.
    BoardScreen* screen = nullptr;
    Menus::HoverboardModelPreviewFactory* factory = nullptr;
    std::vector<std::pair<BoardId, std::string>> boards;

private:
    // Only a reference: the scope must outlive the scene, so each benchmark declares it first.
    EngineScope& m_scope;
    // As a member it exists before the constructor's body unlocks boards, and it goes only after
    // the destructor's body has reset the managers.
    SceneSave m_save{"boardstripbench", 960, 1440};
    std::vector<std::string> m_placeholders;
    std::vector<std::string> m_templates;
};

void BM_BoardStripRebuild(benchmark::State& state) {
    EngineScope scope;
    StripScene scene(scope, true);
    // The null test must come first. A strip of 99 boards is refused and one of 100 is measured,
    // so a half-filled strip cannot pass for a fast one.
    if (!scene.screen || scene.screen->scrollBoardStates().size() < 100) {
        state.SkipWithError("the strip did not show the catalogue");
        return;
    }
    for (auto _ : state) {
        scene.screen->RefreshBoardsIfNeeded(true);
        // The frame is timed along with the rebuild; the factory's benchmark times one too, which
        // keeps the pair comparable.
        scene.Frame();
    }
    state.counters["boards"] = static_cast<double>(scene.screen->scrollBoardStates().size());
}
BENCHMARK(BM_BoardStripRebuild)->Unit(benchmark::kMillisecond);

void BM_BoardPreviewsFromTheFactory(benchmark::State& state) {
    EngineScope scope;
    StripScene scene(scope, false);
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        // The previous pass's previews are destroyed inside the timing, as a rebuild also has to
        // replace its old ones. The first pass has none. Clearing the vector alone would drop the
        // pointers and leave the objects in the scene.
        for (engine::GameObject* go : made)
            engine::Destroy(go);
        made.clear();
        // A null preview is left out, so the "boards" counter shows how many the last pass really
        // made.
        for (const auto& [id, model] : scene.boards)
            if (engine::GameObject* go = scene.factory->GetHoverboardModelPreview(model, id)) made.push_back(go);
        scene.Frame();
    }
    state.counters["boards"] = static_cast<double>(made.size());
}
BENCHMARK(BM_BoardPreviewsFromTheFactory)->Unit(benchmark::kMillisecond);

void RunFrames(benchmark::State& state, StripScene& scene) {
    TimeFrames(state, [&scene] { scene.Frame(); });
}

void BM_BoardStripSteadyFrame(benchmark::State& state) {
    EngineScope scope;
    StripScene scene(scope, true);
    if (!scene.screen || scene.screen->scrollBoardStates().size() < 100) {
        state.SkipWithError("the strip did not show the catalogue");
        return;
    }
    RunFrames(state, scene);
}
BENCHMARK(BM_BoardStripSteadyFrame)->Unit(benchmark::kMicrosecond);

// Needs no check of the screen, since nothing here reads it.
void BM_FrontScreenFrame(benchmark::State& state) {
    EngineScope scope;
    StripScene scene(scope, false);
    RunFrames(state, scene);
}
BENCHMARK(BM_FrontScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// In each pair the measured benchmark comes first and its peer second. The names are plain strings
// that must match the registered functions, so a rename has to be made here too.
int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_BoardStripRebuild", "BM_BoardPreviewsFromTheFactory"},
                                {"BM_BoardStripSteadyFrame", "BM_FrontScreenFrame"}});
}
