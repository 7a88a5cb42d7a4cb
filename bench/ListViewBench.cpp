// The recycling list view with 1,000 and 10,000 entries, its bounds measured in full
// or grown as entries are reached: a fill at an entry (the full-size bounds measure
// every entry once per fill), and a finger dragging the list, which recycles cells
// and fills them again for the entries that scroll in. A steady dragging frame must
// allocate nothing ("allocs/frame" 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "TextAdapter.h"
#include "UiRoot.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ListView = UI::TScrollView::ScrollView;
using Mode = ListView::BoundsCalculationMode;

namespace {

struct ListScene {
    ListView* view = nullptr;
    std::shared_ptr<TextAdapter> adapter;
};

ListScene MakeList(int32_t entries, Mode mode) {
    GameObject* root = CreateUiRoot(960, 1920)->gameObject();
    GameObject* list = GameObject::Create("List");
    list->transform()->SetParent(root->transform(), false);
    auto* panel = list->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 200, 400});
    auto* drag = list->AddComponent<UI::TScrollView::TUIScrollView>();
    drag->restrictWithinPanel = false;
    auto* view = list->AddComponent<ListView>();
    drag->scrollView = view;
    view->_arrangement = ListView::Arrangement::Vertical;
    view->_cellPaddingVertical = 4;
    view->_boundsCalculationMode = mode;

    GameObject* cell = GameObject::CreateAsset("Cell");
    cell->AddComponent<ui::Widget>()->SetDimensions(200, 40);
    cell->AddComponent<ui::BoxCollider>()->FitToWidget();
    cell->AddComponent<ui::DragScrollView>();
    GameObject* text = GameObject::CreateAsset("Text");
    text->transform()->SetParent(cell->transform(), false);
    auto* label = text->AddComponent<ui::Label>();
    label->SetOverflowMethod(ui::Overflow::ClampContent);
    label->SetDimensions(180, 30);

    ListScene scene;
    scene.view = view;
    scene.adapter = std::make_shared<TextAdapter>(*cell, NumberedTexts("Entry ", 5, entries));
    view->SetAdapter(scene.adapter);
    return scene;
}

void BM_ListFill(benchmark::State& state) {
    EngineScope scope;
    const auto entries = static_cast<int32_t>(state.range(0));
    ListScene list = MakeList(entries, static_cast<Mode>(state.range(1)));
    Engine::Run(scope.clock, 3, 1.0 / 60);
    int32_t selection = 0;
    TimeSteps(
        state,
        [&] {
            selection = (selection + 997) % entries;
            list.view->SetSelection(selection, UI::TScrollView::ContainerPivot::Top, 0);
            // The cells of the last fill go at the frame's end.
            scope.Frame();
        },
        "allocs/fill");
    state.counters["live cells"] = static_cast<double>(list.view->recycler()->activeContainers.size());
}
BENCHMARK(BM_ListFill)
    ->ArgsProduct({{1000, 10000}, {static_cast<int64_t>(Mode::FullSize), static_cast<int64_t>(Mode::Incremental)}})
    ->ArgNames({"entries", "incremental"})
    ->Unit(benchmark::kMicrosecond);

// A finger on the list moves 8 pixels (2 units) a frame, turning at the ends.
void BM_ListScrollFrame(benchmark::State& state) {
    EngineScope scope;
    const auto entries = static_cast<int32_t>(state.range(0));
    ListScene list = MakeList(entries, static_cast<Mode>(state.range(1)));
    Touch touch = BeginDrag(scope);
    float step = 8;
    auto move = [&] {
        const UI::TScrollView::Container* first = list.view->GetFirstVisibleContainerOnScreen();
        if (first && (first->positionIndex > entries - 20 || (first->positionIndex == 0 && step < 0))) step = -step;
        touch.position.y += step;
        Input::InjectTouch(touch);
        scope.Frame();
    };
    // Warm up: the drag starts, every free list and buffer reaches its size.
    for (int i = 0; i < 600; ++i)
        move();
    const int64_t createdBefore = list.adapter->created;
    TimeSteps(state, move);
    state.counters["cells made"] = static_cast<double>(list.adapter->created - createdBefore);
    state.counters["live cells"] = static_cast<double>(list.view->recycler()->activeContainers.size());
    Input::ResetForTests();
}
BENCHMARK(BM_ListScrollFrame)
    ->ArgsProduct({{1000, 10000}, {static_cast<int64_t>(Mode::FullSize), static_cast<int64_t>(Mode::Incremental)}})
    ->ArgNames({"entries", "incremental"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
