// The testers' list popup with every character as a choice: a click on a row of a
// single-choice list clears the selection, flips the row and rebuilds every row of
// the list before the list view fills its cells again. The peer is the list view's
// own refill of the same cells at the same place, without the rebuild: the ratio
// (ours / peer) is what rebuilding the rows on a click costs.
#include "EngineScope.h"
#include "RatioReporter.h"
#include "UiRoot.h"

#include "devtools/common/EnumNames.h"
#include "devtools/selection/ScrollListSelectPopup.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/records/Characters.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;
using DevTools::ScrollListPopupCellHelper;
using DevTools::ScrollListSelectPopup;

namespace {

struct ListPopup {
    ScrollListSelectPopup* popup = nullptr;
    size_t choices = 0;
};

ListPopup MakePopup(EngineScope& scope) {
    GameObject* root = CreateUiRoot(1080, 1920)->gameObject();
    engine::Resources::RegisterTemplate<ScrollListSelectPopup>();
    const std::string path =
        std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::SCROLL_LIST_SELECT_POPUP);
    GameObject* copy = Instantiate(Resources::LoadTemplate(path), root->transform());
    ListPopup made;
    made.popup = copy->GetComponent<ScrollListSelectPopup>();
    made.popup->Init();
    const std::vector<std::string> characters = DevTools::MemberNames<Characters::CharacterId>();
    made.choices = characters.size();
    made.popup->Initialize(DevTools::ItemsOf(characters), nullptr, {characters.front()}, false);
    Engine::Run(scope.clock, 3, 1.0 / 60);
    return made;
}

// The row of a live cell, stepping through the rows on screen.
ScrollListPopupCellHelper* LiveRow(ScrollListSelectPopup& popup, int step) {
    const auto& live = popup._scrollView->recycler()->activeContainers;
    for (size_t i = 0; i < live.size(); ++i) {
        const auto& cell = live[(static_cast<size_t>(step) + i) % live.size()];
        if (GameObject* instance = cell->prefabInstance.get())
            if (auto* row = instance->GetComponent<ScrollListPopupCellHelper>()) return row;
    }
    return nullptr;
}

void BM_SelectionListClick(benchmark::State& state) {
    EngineScope scope;
    ListPopup list = MakePopup(scope);
    int step = 0;
    for (auto _ : state) {
        ScrollListPopupCellHelper* row = LiveRow(*list.popup, step++);
        if (!row) {
            state.SkipWithError("no live row");
            break;
        }
        list.popup->OnClickContainer(*row);
        scope.Frame();
    }
    state.counters["choices"] = static_cast<double>(list.choices);
}
BENCHMARK(BM_SelectionListClick)->Unit(benchmark::kMicrosecond);

void BM_ListViewRefill(benchmark::State& state) {
    EngineScope scope;
    ListPopup list = MakePopup(scope);
    for (auto _ : state) {
        list.popup->_scrollView->SetSelection(0, UI::TScrollView::ContainerPivot::Top, 0.0f);
        scope.Frame();
    }
    state.counters["choices"] = static_cast<double>(list.choices);
}
BENCHMARK(BM_ListViewRefill)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_SelectionListClick", "BM_ListViewRefill"}}, "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
