/*
 * Checks which entries a recycling list shows after a fill, where their cells lie, and where those
 * cells come from. Attach gives the list the fixture's adapter and already causes a first fill;
 * SetSelection then fills again around a chosen entry. Live and Starts read the result back, while
 * the adapter counts the cells it creates and the entries it is asked for. Those counters run on
 * through a test, so they are cleared right before the step being measured. The later tests cover
 * changes of adapter and data, adapters that give no cell, animated swaps, and cells made before
 * the first fill.
 */
#include "ListViewTestSupport.h"

#include "engine/loop/Debug.h"

#include <algorithm>

using namespace engine;
using Arrangement = UI::TScrollView::ScrollView::Arrangement;
using Infinite = UI::TScrollView::ScrollView::Infinite;
using Mode = UI::TScrollView::ScrollView::BoundsCalculationMode;

// Fills of a vertical list of 50-unit entries in the 200-unit view: which entries are
// live and where each starts (the view runs from 100 down to -100).
TEST_F(ListViewTest, AVerticalFillPlacesTheSelectedEntryAndSnapsAListThatEndsOrStartsInTheView) {
    // The starts are the top edges of the live cells, in the same order as the entries in live. A
    // cell may start above 100 when it is only partly in view.
    struct Case {
        const char* what;
        int32_t count;
        int32_t padding;
        int32_t selection;
        Pivot pivot;
        float offset;
        std::vector<int32_t> live;
        std::vector<float> starts;
    };
    // Entries step by 50 plus the padding. With Center, entry 7 covers 25 to -25, so entry 5
    // starts at 125. With an offset of 20 it starts at 100 - 20 = 80, so entry 6 at 130 is partly
    // visible. The last entry with Top would leave 150 units empty below it, so the list is moved
    // until that entry ends at -100 and starts at -50; with a padding of 10 the ones before it
    // start at 10, 70 and 130.
    const std::vector<Case> cases = {
        {"a short list with Top", 3, 0, 0, Pivot::Top, 0, {0, 1, 2}, {100, 50, 0}},
        {"a short list with Bottom at its end", 3, 0, 2, Pivot::Bottom, 0, {0, 1, 2}, {100, 50, 0}},
        {"a short list with Center", 3, 0, 1, Pivot::Center, 0, {0, 1, 2}, {100, 50, 0}},
        {"a short list with an offset", 3, 0, 2, Pivot::None, 30, {0, 1, 2}, {100, 50, 0}},
        {"a short padded list", 3, 10, 1, Pivot::Bottom, 0, {0, 1, 2}, {100, 40, -20}},
        {"the first entry with Top", 20, 0, 0, Pivot::Top, 0, {0, 1, 2, 3}, {100, 50, 0, -50}},
        {"an entry in the middle with Top", 20, 0, 7, Pivot::Top, 0, {7, 8, 9, 10}, {100, 50, 0, -50}},
        {"an entry in the middle with Bottom", 20, 0, 7, Pivot::Bottom, 0, {4, 5, 6, 7}, {100, 50, 0, -50}},
        {"an entry in the middle with Center", 20, 0, 7, Pivot::Center, 0, {5, 6, 7, 8, 9}, {125, 75, 25, -25, -75}},
        {"an entry with an offset", 20, 0, 7, Pivot::None, 20, {6, 7, 8, 9, 10}, {130, 80, 30, -20, -70}},
        {"the last entry with Top snaps to the bottom", 20, 0, 19, Pivot::Top, 0, {16, 17, 18, 19}, {100, 50, 0, -50}},
        {"an entry near the end with Top", 20, 0, 18, Pivot::Top, 0, {16, 17, 18, 19}, {100, 50, 0, -50}},
        {"entry 0 with Center stays on the top edge", 20, 0, 0, Pivot::Center, 0, {0, 1, 2, 3}, {100, 50, 0, -50}},
        {"beyond the end selects the last entry", 20, 0, 25, Pivot::Top, 0, {16, 17, 18, 19}, {100, 50, 0, -50}},
        {"a negative index selects entry 0", 20, 0, -4, Pivot::Top, 0, {0, 1, 2, 3}, {100, 50, 0, -50}},
        {"padding between entries", 20, 10, 0, Pivot::Top, 0, {0, 1, 2, 3}, {100, 40, -20, -80}},
        {"padding with the last entry", 20, 10, 19, Pivot::Top, 0, {16, 17, 18, 19}, {130, 70, 10, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attach(Arrangement::Vertical, c.count, c.padding);
        // The adapter has to be attached first, since a selection without one is refused.
        view->SetSelection(c.selection, c.pivot, c.offset);
        EXPECT_EQ(Live(), c.live);
        EXPECT_EQ(Starts(), c.starts);
        EXPECT_TRUE(CellsShowTheirEntries());
        // Selections such as 25 and -4 must be clamped before the adapter is asked for anything.
        EXPECT_FALSE(adapter->AskedOutside());
        // A fill places the cells around a panel at rest; it does not reach the entry by
        // scrolling, so both the scroll and the clip offset stay at 0.
        EXPECT_EQ(Scrolled(), 0);
        EXPECT_EQ(panel->clipOffset(), Vector2(0, 0));
    }
}

// A horizontal list is never snapped: entry 0 in the centre leaves room before it.
TEST_F(ListViewTest, AHorizontalFillLeavesRoomBeforeEntryZeroInTheCentre) {
    // Template and clip region are set before Attach, because Attach already makes cells from
    // them.
    adapter->templates = {CellTemplate("Tile", 40, 100)};
    panel->SetBaseClipRegion({0, 0, 200, 100});
    struct Case {
        int32_t selection;
        Pivot pivot;
        std::vector<int32_t> live;
        std::vector<float> lefts;
    };
    // The view runs from -100 to 100 and holds five tiles of 40. Entry 0 in the centre starts at
    // -20 and the 80 units to its left stay empty. Entry 9 with Bottom ends at 100, so it starts
    // at 60. Entry 5 in the centre has entry 3 starting exactly on the left edge, so entry 2 is
    // not needed.
    const std::vector<Case> cases = {
        {0, Pivot::Top, {0, 1, 2, 3, 4}, {-100, -60, -20, 20, 60}},
        {0, Pivot::Center, {0, 1, 2}, {-20, 20, 60}},
        {5, Pivot::Center, {3, 4, 5, 6, 7}, {-100, -60, -20, 20, 60}},
        {9, Pivot::Bottom, {5, 6, 7, 8, 9}, {-100, -60, -20, 20, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        Attach(Arrangement::Horizontal, 10);
        view->SetSelection(c.selection, c.pivot, 0);
        EXPECT_EQ(Live(), c.live);
        EXPECT_EQ(Starts(), c.lefts);
    }
}

// After the last entry comes the first again, both ways, in both arrangements.
TEST_F(ListViewTest, AnEndlessListWrapsBothWaysInTheFill) {
    struct Case {
        Arrangement arrangement;
        int32_t selection;
        std::vector<int32_t> live;
    };
    // A centred entry of 50 covers 25 to -25, which takes two more on either side to fill 200
    // units. Around entry 0 these are 3 and 4 before it and 1 and 2 after it, so the five entries
    // are live once each.
    const std::vector<Case> cases = {
        {Arrangement::Vertical, 0, {3, 4, 0, 1, 2}},
        {Arrangement::Vertical, 4, {2, 3, 4, 0, 1}},
        {Arrangement::Horizontal, 0, {3, 4, 0, 1, 2}},
        {Arrangement::Horizontal, 4, {2, 3, 4, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        // The template and the clip region are not put back afterwards, so the vertical cases have
        // to come before the horizontal ones.
        if (c.arrangement == Arrangement::Horizontal) {
            adapter->templates = {CellTemplate("Tile", 50, 100)};
            panel->SetBaseClipRegion({0, 0, 200, 100});
        }
        Attach(c.arrangement, 5, 0, Infinite::BothWays);
        view->SetSelection(c.selection, Pivot::Center, 0);
        EXPECT_EQ(Live(), c.live);
        EXPECT_TRUE(CellsShowTheirEntries());
        EXPECT_FALSE(adapter->AskedOutside());
    }
}

// The virtual box of the whole list in the panel's space, as the scroll view sees it.
TEST_F(ListViewTest, TheVirtualBoxCoversTheWholeListOrTheLiveCells) {
    struct Case {
        const char* what;
        Mode mode;
        Infinite infinite;
        int32_t padding;
        int32_t selection;
        float top;
        float bottom;
    };
    // Twenty entries of 50 make 1000 units. With entry 7 at the top, 7 * 50 = 350 units lie above
    // the view, so the box runs from 450 to 450 - 1000 = -550. Padding adds 19 gaps of 10, which
    // gives 100 - 1190 = -1090. Incremental bounds cover just the four live cells. The endless box
    // does not depend on the entry count here: it reaches 200 units past both edges of the view.
    const std::vector<Case> cases = {
        {"full size from the start", Mode::FullSize, Infinite::None, 0, 0, 100, -900},
        {"full size at an entry", Mode::FullSize, Infinite::None, 0, 7, 450, -550},
        {"full size at the end", Mode::FullSize, Infinite::None, 0, 19, 900, -100},
        {"full size with padding", Mode::FullSize, Infinite::None, 10, 0, 100, -1090},
        {"incremental from the start", Mode::Incremental, Infinite::None, 0, 0, 100, -100},
        {"incremental at an entry", Mode::Incremental, Infinite::None, 0, 7, 100, -100},
        {"endless full size", Mode::FullSize, Infinite::BothWays, 0, 7, 300, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attach(Arrangement::Vertical, 20, c.padding, c.infinite, c.mode);
        view->SetSelection(c.selection, Pivot::Top, 0);
        EXPECT_FLOAT_EQ(view->listViewBounds().max().y, c.top);
        EXPECT_FLOAT_EQ(view->listViewBounds().min().y, c.bottom);
        EXPECT_FLOAT_EQ(drag->bounds().max().y, c.top) << "the scroll view clamps against the virtual box";
    }
}

TEST_F(ListViewTest, CellsAreReusedOnlyForEntriesOfTheirModelType) {
    adapter->templates = {CellTemplate("Short", 100, 50), CellTemplate("Tall", 100, 80)};
    // Entries 0, 3, 6 and so on are of model type 1 and take the 80-unit template; the others are
    // of type 0 and take the 50-unit one. A cell reused across types would show up by its height.
    adapter->modelTypes = [](int32_t index) { return index % 3 == 0 ? 1 : 0; };
    Attach(Arrangement::Vertical, 30);
    // The selections jump far down and back, so that cells released by one fill are there for the
    // next one to take.
    for (int32_t selection : {0, 9, 20, 4}) {
        SCOPED_TRACE(selection);
        view->SetSelection(selection, Pivot::Top, 0);
        for (const auto& cell : view->recycler()->activeContainers) {
            const int32_t height = cell->prefabInstance->GetComponent<engine::ui::Widget>()->height();
            EXPECT_EQ(height, cell->positionIndex % 3 == 0 ? 80 : 50) << cell->positionIndex;
            EXPECT_EQ(cell->modelType, adapter->GetModelType(cell->positionIndex));
        }
    }
    // A measure pass and the fill share one cell of each model type.
    adapter->created = 0;
    view->SetSelection(12, Pivot::Top, 0);
    EXPECT_LE(adapter->created, static_cast<int32_t>(view->recycler()->activeContainers.size()) + 2);
}

TEST_F(ListViewTest, ANewAdapterDestroysEveryCellOfTheOldOne) {
    Attach(Arrangement::Vertical, 20);
    // A Ref turns false when its object is destroyed, so it can be tested afterwards, which a
    // plain pointer could not.
    std::vector<Ref<GameObject>> old;
    for (const auto& cell : view->recycler()->activeContainers)
        old.emplace_back(cell->prefabInstance.get());
    auto next = std::make_shared<listtest::TestAdapter>();
    next->templates = adapter->templates;
    next->count = 2;
    view->SetAdapter(next);
    // Destroyed objects may live on until the frame has passed, so the check waits for one.
    Frame();
    for (const Ref<GameObject>& instance : old)
        EXPECT_FALSE(instance) << "destroyed";
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1}));
    // The old adapter no longer reaches the list.
    adapter->count = 0;
    // If the old adapter were still connected, this notice with a count of 0 would empty the list.
    adapter->NotifyDataSetChanged(0);
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1}));
}

TEST_F(ListViewTest, ANewSelectionRefillsFromTheCellsAlreadyMade) {
    Attach(Arrangement::Vertical, 20);
    std::vector<Ref<GameObject>> old;
    for (const auto& cell : view->recycler()->activeContainers)
        old.emplace_back(cell->prefabInstance.get());
    ASSERT_FALSE(old.empty());
    // Attach has made its cells by now, so the counter shows just what the new selections create.
    adapter->created = 0;
    // Each of these selections shows four entries, 16 to 19, 7 to 10 and 0 to 3, as many as the
    // first fill did, so the cells at hand are enough.
    for (int32_t selection : {19, 7, 0}) {
        SCOPED_TRACE(selection);
        view->SetSelection(selection, Pivot::Top, 0);
        Frame();
        EXPECT_EQ(adapter->created, 0) << "every cell came from the free lists";
        for (const Ref<GameObject>& instance : old)
            EXPECT_TRUE(instance) << "kept for reuse";
        EXPECT_TRUE(CellsShowTheirEntries());
    }
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(ListViewTest, ADataChangeRefillsAtTheSelectionOrClearsAnEmptyList) {
    Attach(Arrangement::Vertical, 20);
    adapter->count = 40;
    // Changing the count alone does not refill the list; the notice does, and its argument is the
    // entry to select. Entry 30 goes to the top, followed by the three that fit below it.
    adapter->NotifyDataSetChanged(30);
    EXPECT_EQ(Live(), (std::vector<int32_t>{30, 31, 32, 33}));
    // Emptied while scrolled: putting the panel back at the start is no scroll that
    // asks for entries.
    Drag({0, 10}, 10);
    adapter->count = 0;
    // Cleared while the finger is still down, so that requests made by the drag itself are not
    // counted against the empty list.
    adapter->asked.clear();
    adapter->NotifyDataSetChanged(3);
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(adapter->asked.empty()) << "an empty list asks for no entry";
    EXPECT_EQ(Scrolled(), 0);
    Release();
    adapter->count = 2;
    // Entry 1 is selected, but two entries fill only 100 of the 200 units, so the list stays at
    // its start and shows entry 0 too.
    adapter->NotifyDataSetChanged(1);
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1})) << "a short list is top-aligned";
}

TEST_F(ListViewTest, SelectingWithoutAnAdapterLogsAndChangesNothing) {
    ScopedLogCapture log;
    view->SetSelection(3, Pivot::Top, 0);
    ASSERT_EQ(log->Count(LogType::Error), 1u);
    EXPECT_EQ(log->Entries()[0].message, "List : Set the adapter first.");
    // The recycler does not exist until an adapter is set, so code that walks the live cells needs
    // an adapter first.
    EXPECT_EQ(view->recycler(), nullptr);
}

// An adapter that gives no cell would be asked for the same entry for ever: the fill
// stops there and says so.
TEST_F(ListViewTest, AnAdapterThatGivesNoCellStopsTheFillWithAnError) {
    struct Case {
        int32_t refused;
        std::vector<int32_t> live;
    };
    // A refusal of entry 2 leaves the two cells before it in place, and a refusal of entry 0
    // leaves none. Entry 19 is never reached, as the fill is done after entry 3, so that case logs
    // no error.
    const std::vector<Case> cases = {{2, {0, 1}}, {0, {}}, {19, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        adapter->refused = c.refused;
        ScopedLogCapture log;
        int prelayouts = 0;
        // Subscribed before Attach, because the fill to be counted happens inside it. The count
        // must be 1 even when the adapter refuses: the fill is not tried again.
        Connection counted = view->onPreLayout.Subscribe([&] { ++prelayouts; });
        // Incremental bounds: only the entries the fill reaches are asked for.
        Attach(Arrangement::Vertical, 20, 0, Infinite::None, Mode::Incremental);
        EXPECT_EQ(Live(), c.live);
        EXPECT_EQ(prelayouts, 1);
        EXPECT_EQ(log->Count(LogType::Error) > 0, c.refused != 19);
    }
}

TEST_F(ListViewTest, ASwapWithAnEntryThatIsNotLiveCompletesAtOnce) {
    Attach(Arrangement::Vertical, 20);
    const std::vector<float> before = Starts();
    int completed = 0;
    // Entries 0 to 3 are live and 15 is not, so there is no second cell to move.
    Routine swap = view->AnimateSwapPositions(1, 15, 0.5f, [&] { ++completed; });
    view->StartCoroutine(std::move(swap));
    // No frame has passed: the routine runs to its end inside StartCoroutine and still calls its
    // callback, so a caller waiting for the swap is not left hanging.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Starts(), before);
}

TEST_F(ListViewTest, ASwapMovesTwoLiveCellsIntoEachOthersPlaces) {
    Attach(Arrangement::Vertical, 20);
    int completed = 0;
    view->StartCoroutine(view->AnimateSwapPositions(0, 2, 0.5f, [&] { ++completed; }));
    // Ten frames fall within the half second and the forty in total go past it, so the first check
    // sees the cells on their way and the second sees them arrived.
    Frames(10);
    EXPECT_EQ(completed, 0);
    const std::vector<float> halfway = Starts();
    EXPECT_LT(halfway[0], 100);
    EXPECT_GT(halfway[2], 0);
    Frames(30);
    EXPECT_EQ(completed, 1);
    // The order of the live cells stays as it was, so the starts no longer run downwards. The
    // first cell has moved from 100 to 0 and now stands for entry 2; the third has gone from 0 to
    // 100 and stands for entry 0.
    EXPECT_EQ(Starts(), (std::vector<float>{0, 50, 100, -50}));
    EXPECT_EQ(Live(), (std::vector<int32_t>{2, 1, 0, 3})) << "the cells trade their entries, not their edges";
}

// A live entry swapped with itself is one cell in both roles: it stays in place and
// the swap takes its time like any other.
TEST_F(ListViewTest, ASwapOfALiveEntryWithItselfTakesItsTimeAndMovesNothing) {
    Attach(Arrangement::Vertical, 20);
    const std::vector<float> before = Starts();
    int completed = 0;
    view->StartCoroutine(view->AnimateSwapPositions(1, 1, 0.5f, [&] { ++completed; }));
    Frames(10);
    // A callback still to come is what tells this apart from a swap with an entry that is not
    // live, which completes before any frame.
    EXPECT_EQ(completed, 0) << "a live cell was found for both places";
    EXPECT_EQ(Starts(), before);
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Starts(), before);
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3}));
}

// Cells made ahead under the switched-off list sleep until it shows; its first fill
// takes them and makes none, placing and filling them as a fill of new cells does. A
// list given another adapter drops them.
TEST_F(ListViewTest, CellsMadeAheadAreTheOnesTheFirstFillShows) {
    // Switched off before the cells are made, so that they are inactive through their parent from
    // the start.
    list->SetActive(false);
    view->MakeCellsAhead(adapter, 0, 4);
    EXPECT_EQ(adapter->created, 4);
    EXPECT_EQ(view->cellsMadeAhead(), 4u);
    // Held to prove identity later: equal positions and contents alone would not show that the
    // fill used these very objects.
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int32_t i = 0; i < list->transform()->childCount(); ++i) {
        engine::GameObject* cell = list->transform()->GetChild(i)->gameObject();
        EXPECT_FALSE(cell->activeInHierarchy());
        made.emplace_back(cell);
    }
    ASSERT_EQ(made.size(), 4u);
    // Asked again, it has them already.
    view->MakeCellsAhead(adapter, 0, 4);
    EXPECT_EQ(adapter->created, 4);

    list->SetActive(true);
    Attach(Arrangement::Vertical, 20);
    EXPECT_EQ(adapter->created, 4) << "the fill made no cell of its own";
    // The four live entries took all four cells, so none is left waiting.
    EXPECT_EQ(view->cellsMadeAhead(), 0u);
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Starts(), (std::vector<float>{100, 50, 0, -50}));
    EXPECT_TRUE(CellsShowTheirEntries());
    for (const auto& cell : view->recycler()->activeContainers) {
        EXPECT_TRUE(cell->prefabInstance->activeInHierarchy());
        // Each live cell must be one of the objects collected above, not a new one that looks the
        // same.
        EXPECT_NE(std::find(made.begin(), made.end(), engine::Ref<engine::GameObject>(cell->prefabInstance.get())),
                  made.end());
    }
    // Once an adapter is set, nothing more is made ahead.
    view->MakeCellsAhead(adapter, 0, 4);
    EXPECT_EQ(adapter->created, 4);
    EXPECT_EQ(view->cellsMadeAhead(), 0u);
}

TEST_F(ListViewTest, CellsMadeAheadForAnotherAdapterAreDropped) {
    auto other = std::make_shared<listtest::TestAdapter>();
    // The template has the same 50-unit height as the list's own entries, so size gives no reason
    // to turn these cells away; what counts is the adapter they were made for.
    other->templates.push_back(CellTemplate("Other", 100, 50));
    view->MakeCellsAhead(other, 0, 3);
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int32_t i = 0; i < list->transform()->childCount(); ++i)
        made.emplace_back(list->transform()->GetChild(i)->gameObject());
    ASSERT_EQ(made.size(), 3u);
    // Attach sets the fixture's adapter, not the one the cells were made for, and that is when
    // they are dropped.
    Attach(Arrangement::Vertical, 20);
    Frame();
    for (const engine::Ref<engine::GameObject>& cell : made)
        EXPECT_FALSE(cell) << "destroyed with the adapter it was made for";
    EXPECT_EQ(Live(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(CellsShowTheirEntries());
}
