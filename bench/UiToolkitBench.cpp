// The widget toolkit's frame: settling many anchored widgets, hit testing among many
// touch areas, and a finger dragging a long scroll view; each reports the heap
// allocations of a steady frame ("allocs/frame"; it must read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "UiRoot.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventSystem.h"

#include <benchmark/benchmark.h>

using namespace engine;
using namespace engine::ui;

namespace {

// The point (480, 960) used by the hit test and the drag is the middle of this 960 by 1920 screen.
GameObject* MakeRoot() {
    return CreateUiRoot(960, 1920)->gameObject();
}

// The widget gets its size before the collider is fitted to it. A cell is 50 units high and the
// callers place cells 50 apart, so neighbours touch without a gap.
GameObject* Cell(GameObject* parent, float y) {
    GameObject* go = GameObject::Create("Cell");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({0, y, 0});
    go->AddComponent<Widget>()->SetDimensions(100, 50);
    go->AddComponent<BoxCollider>()->FitToWidget();
    return go;
}

// The anchors form chains of ten: widgets 0, 10, 20 and so on hang on the root, and widget 9 is
// settled through the nine before it. With 1000 widgets that makes 100 chains.
void BM_SettleAnchoredWidgets(benchmark::State& state) {
    EngineScope scope;
    GameObject* root = MakeRoot();
    Widget* previous = nullptr;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Widget");
        go->transform()->SetParent(root->transform(), false);
        auto* widget = go->AddComponent<Widget>();
        // Every tenth follows the screen; the others follow the one before.
        widget->SetAnchor(previous && i % 10 ? previous->transform() : root->transform(), 1, 1, -1, -1);
        previous = widget;
    }
    Engine::Run(scope.clock, 3, 1.0 / 60);
    // Nothing moves between the timed frames, so this is the cost of a layout that is already
    // settled.
    TimeSteps(state, [&scope] { scope.Frame(); });
}
BENCHMARK(BM_SettleAnchoredWidgets)->Arg(1000)->Unit(benchmark::kMicrosecond);

// With 1000 cells the heights run from -25000 to 24950, and cell 500 lies at 0.
void BM_HitTest(benchmark::State& state) {
    EngineScope scope;
    GameObject* root = MakeRoot();
    for (int64_t i = 0; i < state.range(0); ++i)
        Cell(root, 50.0f * static_cast<float>(i - state.range(0) / 2)); // one under the point
    Engine::Run(scope.clock, 3, 1.0 / 60);
    // The timed step runs no engine frame, just the query. DoNotOptimize keeps the compiler from
    // dropping a call whose result is unused.
    TimeSteps(state, [] { benchmark::DoNotOptimize(EventSystem::HitTest({480, 960})); });
}
BENCHMARK(BM_HitTest)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The first eight cells, centred at 175 down to -175, span 400 units, the same as the clip
// region's height; the rest start outside it.
void BM_DragScrollViewFrame(benchmark::State& state) {
    EngineScope scope;
    GameObject* root = MakeRoot();
    GameObject* list = GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    auto* panel = list->AddComponent<Panel>();
    panel->SetClipping(Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 100, 400});
    auto* view = list->AddComponent<ScrollView>();
    view->movement = Movement::Vertical;
    // The finger moves the same way in each frame, for as many frames as the benchmark asks, so
    // the view must be free to run past its content.
    view->restrictWithinPanel = false;
    for (int64_t i = 0; i < state.range(0); ++i)
        Cell(list, 175.0f - 50.0f * static_cast<float>(i))->AddComponent<DragScrollView>();
    // BeginDrag runs the three settling frames itself, so the list has to be complete before this
    // call.
    Touch touch = BeginDrag(scope);
    // Warm up: the drag starts and every buffer reaches its size.
    for (int i = 0; i < 10; ++i) {
        touch.position.y += 8;
        Input::InjectTouch(touch);
        scope.Frame();
    }
    TimeSteps(state, [&] {
        touch.position.y += 8;
        Input::InjectTouch(touch);
        scope.Frame();
    });
    // A 0 here means the drag had ended, so the timings would not be those of a dragged view. It
    // is read before the input is reset.
    state.counters["dragging"] = view->isDragging() ? 1 : 0;
    // The injected touch belongs to Input and not to this scope, so it is cleared before another
    // benchmark runs.
    Input::ResetForTests();
}
BENCHMARK(BM_DragScrollViewFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
