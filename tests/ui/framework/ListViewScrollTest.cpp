#include "ListViewTestSupport.h"

#include "engine/ui/controls/Springs.h"
#include "engine/ui/query/Query.h"
#include "ui/framework/list/ICenterOnChild.h"

using namespace engine;
using Arrangement = UI::TScrollView::ScrollView::Arrangement;
using Infinite = UI::TScrollView::ScrollView::Infinite;
using Mode = UI::TScrollView::ScrollView::BoundsCalculationMode;

namespace {

// Stands in for the snapping component of the menus: it only remembers its calls.
class RecordingCenterOnChild : public Behaviour, public UI::TScrollView::ICenterOnChild {
public:
    std::vector<std::string> centredOn;
    int recentred = 0;
    void CenterOn(Transform* target) override { centredOn.push_back(target->gameObject()->name()); }
    void Recenter() override { ++recentred; }
};

std::string HitName(Vector2 screen) {
    const engine::ui::Hit hit = engine::ui::Query::HitTest(screen.x, screen.y);
    return hit ? hit.object->name() : "nothing";
}

} // namespace

// A finger held on the list moves it 10 units a frame: cells that leave the view go
// to the free list and come back filled for the entries that scroll in, in both
// bounds modes; the cells are where taps find them.
TEST_F(ListViewTest, DraggingRecyclesCellsOutOfViewAndFillsTheRoomThatOpens) {
    for (Mode mode : {Mode::FullSize, Mode::Incremental}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Attach(Arrangement::Vertical, 20, 0, Infinite::None, mode);
        adapter->created = 0;
        adapter->asked.clear();
        Drag({0, 10}, 10);
        EXPECT_EQ(Scrolled(), 100);
        EXPECT_EQ(Live(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
        EXPECT_EQ(Starts(), (std::vector<float>{50, 0, -50, -100, -150}));
        EXPECT_TRUE(CellsShowTheirEntries());
        EXPECT_EQ(HitName(Screen(0, -10)), "Entry 4");
        EXPECT_EQ(HitName(Screen(0, 95)), "Entry 2");
        EXPECT_LE(adapter->created, 2) << "the recycled cells are filled again";
        // Back to the start with the same finger.
        Vector2 at = Screen(0, 100);
        for (int i = 0; i < 10; ++i) {
            at.y -= 10 * kPixelsPerUnit;
            Touch(0, at, TouchPhase::Moved);
        }
        EXPECT_EQ(Scrolled(), 0);
        EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
        EXPECT_TRUE(CellsShowTheirEntries());
        EXPECT_FALSE(adapter->AskedOutside());
        Touch(0, at, TouchPhase::Ended);
        Frames(120);
    }
}

TEST_F(ListViewTest, AHorizontalListRecyclesAlongItsWidth) {
    adapter->templates = {CellTemplate("Tile", 40, 100)};
    panel->SetBaseClipRegion({0, 0, 200, 100});
    Attach(Arrangement::Horizontal, 30);
    Drag({-10, 0}, 10);
    EXPECT_EQ(panel->clipOffset().x, 100);
    EXPECT_EQ(Live(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(CellsShowTheirEntries());
}

// Past the last entry no cell is added, and the last live cell stays however far the
// drag carries it out of view; released, the list springs back.
TEST_F(ListViewTest, TheLastLiveCellIsNeverRecycledAndNoCellComesAfterTheEnd) {
    Attach(Arrangement::Vertical, 20);
    view->SetSelection(19, Pivot::Top, 0);
    adapter->asked.clear();
    Drag({0, 40}, 20);
    EXPECT_GT(Scrolled(), 200) << "the last entry is out of view";
    EXPECT_EQ(Live(), (std::vector<int32_t>{19}));
    EXPECT_FALSE(adapter->AskedOutside());
    Release();
    Frames(180);
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_EQ(Live(), (std::vector<int32_t>{16, 17, 18, 19}));
    EXPECT_EQ(Starts(), (std::vector<float>{100, 50, 0, -50}));
    EXPECT_FALSE(adapter->AskedOutside());
}

// After the last entry comes the first again while scrolling, both ways; the virtual
// box follows the view, so a released drag never springs back.
TEST_F(ListViewTest, AnEndlessListWrapsWhileScrollingAndNeverSpringsBack) {
    struct Case {
        Vector2 step;
        int frames;
        std::vector<int32_t> live;
    };
    const std::vector<Case> cases = {
        {{0, 10}, 13, {1, 2, 3, 4, 0}},
        {{0, -10}, 18, {4, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Attach(Arrangement::Vertical, 5, 0, Infinite::BothWays);
        view->SetSelection(0, Pivot::Center, 0);
        Drag(c.step, c.frames);
        EXPECT_EQ(Live(), c.live);
        EXPECT_TRUE(CellsShowTheirEntries());
        EXPECT_FALSE(adapter->AskedOutside());
        EXPECT_EQ(view->listViewBounds().center().y, panel->clipOffset().y);
        Release();
        Frames(240);
        EXPECT_EQ(list->GetComponent<engine::ui::SpringPanel>(), nullptr) << "nothing sprang back";
        EXPECT_TRUE(CellsShowTheirEntries());
        EXPECT_FALSE(adapter->AskedOutside());
    }
}

TEST_F(ListViewTest, SmoothScrollingBringsAnEntryToTheView) {
    struct Case {
        int32_t entry;
        Pivot pivot;
        float scrolled;
        float start; // of the entry, in the panel's space
    };
    const std::vector<Case> cases = {
        {2, Pivot::Top, 100, 0},     // live: its top on the view's top
        {3, Pivot::Bottom, 0, -50},  // live and in view at the bottom already
        {1, Pivot::Center, -25, 50}, // live: its centre on the view's centre
        {10, Pivot::Top, 350, -400}, // not live: the entries up to it are measured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Attach(Arrangement::Vertical, 20);
        int finished = 0;
        view->SmoothScrollToIndex(c.entry, c.pivot, [&] { ++finished; });
        Frames(180);
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(Scrolled(), c.scrolled, 0.01f);
        bool found = false;
        for (const auto& cell : view->recycler()->activeContainers)
            if (cell->positionIndex == c.entry) {
                found = true;
                EXPECT_NEAR(cell->modelTransform()->localPosition().y + 25, c.start, 0.01f);
            }
        EXPECT_TRUE(found);
        EXPECT_TRUE(CellsShowTheirEntries());
    }
}

TEST_F(ListViewTest, AScrollToAnEntryIsHandedToTheCentreOnChildComponent) {
    auto* centre = list->AddComponent<RecordingCenterOnChild>();
    Frame();
    Attach(Arrangement::Vertical, 20);
    int finished = 0;
    view->SmoothScrollToIndex(2, Pivot::Top, [&] { ++finished; });
    view->Recenter();
    Frames(60);
    EXPECT_EQ(centre->centredOn, (std::vector<std::string>{"Entry 2"}));
    EXPECT_EQ(centre->recentred, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ListViewTest, CancellingALoadSpringsTheListBackToTheStart) {
    Attach(Arrangement::Vertical, 20);
    view->SmoothScrollToIndex(12, Pivot::Top, nullptr);
    Frames(5);
    EXPECT_GT(Scrolled(), 100);
    view->CancelLoading();
    Frames(180);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "entry 4 touches the bottom edge";
}

// The scroll view asks the virtual box whether the list may move at all.
TEST_F(ListViewTest, AListThatFitsItsViewDoesNotMoveWhenAskedNotTo) {
    struct Case {
        int32_t count;
        bool moves;
    };
    for (const Case& c : std::vector<Case>{{3, false}, {4, false}, {5, true}}) {
        SCOPED_TRACE(c.count);
        drag->disableDragIfFits = true;
        Attach(Arrangement::Vertical, c.count);
        EXPECT_EQ(drag->shouldMove(), c.moves);
        Drag({0, 10}, 5);
        EXPECT_EQ(Scrolled() != 0, c.moves);
        Release();
        Frames(120);
    }
}
