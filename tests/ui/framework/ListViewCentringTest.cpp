#include "ListViewTestSupport.h"

#include "engine/ui/query/Readiness.h"
#include "ui/framework/centering/CenterOnChild.h"

using namespace engine;
using Arrangement = UI::TScrollView::ScrollView::Arrangement;

namespace {

std::string Name(const GameObject* object) {
    return object ? object->name() : "none";
}

} // namespace

// The age picker's wheel: a recycling list with a centring component on its own
// object. A scroll to an entry springs that cell to the centre, and a drag that ends
// centres the cell then nearest, however the list recycled its cells meanwhile.
TEST_F(ListViewTest, ACentringListCentresTheCellItScrollsToAndTheCellADragEndsNear) {
    auto* centring = list->AddComponent<UI::CenterOnChild>();
    Frame();
    Attach(Arrangement::Vertical, 20);

    Transform* third = nullptr;
    for (const auto& cell : view->recycler()->activeContainers)
        if (cell->positionIndex == 2) third = cell->modelTransform();
    ASSERT_NE(third, nullptr);
    view->SmoothScrollToItem(third, Pivot::Top, nullptr);
    EXPECT_EQ(Name(centring->selectedObject()), "Entry 2");
    Frames(180);
    EXPECT_EQ(Name(centring->centeredObject()), "Entry 2");
    EXPECT_NEAR(third->position().y, 0, 0.01f) << "at the centre of the view";

    // Up 230 units and held: entry 7 is then 20 below the centre, entry 6 30 above.
    Drag({0, 10}, 23);
    for (int i = 0; i < 60; ++i)
        Touch(0, Screen(0, 230), TouchPhase::Stationary);
    Release();
    EXPECT_EQ(Name(centring->selectedObject()), "Entry 7");
    Frames(180);
    EXPECT_EQ(Name(centring->centeredObject()), "Entry 7");
    EXPECT_NEAR(centring->selectedObject()->transform()->position().y, 0, 0.01f);
    EXPECT_TRUE(CellsShowTheirEntries());
    EXPECT_TRUE(engine::ui::Readiness::IsReady());
}
