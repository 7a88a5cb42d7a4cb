/*
 * Pins down how rows, columns and tables place their children, first through the static
 * UIExtensions functions and then through the layout components. Every test works under one row
 * object, and edges are read back in that object's own space, so the expected numbers can be added
 * up from box sizes and padding. Tests that loop over cases destroy their boxes and layouts at
 * once, since a leftover child would take room in the next case. The later tests step frames to
 * check when a layout arranges, not just where it puts things.
 */
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Bounds.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/core/WidgetBounds.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/extensions/UIExtensions.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/IgnoreLayout.h"
#include "ui/framework/widgets/layouts/TableLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"

#include <stdexcept>
#include <vector>

using namespace engine;
using namespace engine::ui;
using Tessal::Common::Extensions::UIExtensions;
using UI::Generic::Layout::HorizontalAlignment;
using UI::Generic::Layout::HorizontalLayout;
using UI::Generic::Layout::IgnoreLayout;
using UI::Generic::Layout::Layout;
using UI::Generic::Layout::TableLayout;
using UI::Generic::Layout::VerticalAlignment;
using UI::Generic::Layout::VerticalLayout;

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The root has to be there before the row, which is hung under it.
        MakeRoot();
        row = Child(m_root, "Row");
    }
    // A child with a widget box of that size; its pivot is off centre and its origin
    // somewhere, so placing it must keep the offset between the two.
    GameObject* Box(const char* name, int32_t width, int32_t height, Vector3 at = {7, 3, 0}) {
        GameObject* go = Child(row, name);
        auto* widget = go->AddComponent<Widget>();
        widget->SetPivot(Pivot::TopLeft);
        widget->SetDimensions(width, height);
        go->transform()->SetLocalPosition(at);
        return go;
    }
    Bounds BoxOf(const GameObject* go) const {
        // Measured relative to the row, so the edges below are in the row's units wherever a
        // child's pivot lies. y grows upwards: the top is the maximum.
        return WidgetBounds::CalculateRelative(*row->transform(), *go->transform());
    }
    float Left(const GameObject* go) const { return BoxOf(go).min().x; }
    float Right(const GameObject* go) const { return BoxOf(go).max().x; }
    float Top(const GameObject* go) const { return BoxOf(go).max().y; }
    float Bottom(const GameObject* go) const { return BoxOf(go).min().y; }

    GameObject* row = nullptr;
};

TEST_F(LayoutTest, RowsPlaceEachBoxPaddingApartAndReturnTheirLength) {
    struct Case {
        const char* what;
        int alignment; // 0 centred, 1 from the left, 2 ending on the right
        float length;
        std::vector<float> lefts;
    };
    // The length is 100 + 50 + 100 and two gaps of 10, so 270. Centred, the row starts at -135,
    // and the next boxes follow at -135 + 110 = -25 and -25 + 60 = 35. Ending on the right, it
    // starts at -270 so that the last box stops at 0.
    const std::vector<Case> cases = {
        {"centred", 0, 270, {-135, -25, 35}},
        {"from the left", 1, 270, {0, 110, 170}},
        {"ending on the right", 2, 270, {-270, -160, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* a = Box("A", 100, 20);
        // Each box starts from a different place, so the result can't depend on where a child was
        // before.
        GameObject* b = Box("B", 50, 20, {-40, 9, 2});
        GameObject* d = Box("C", 100, 20, {300, -5, 0});
        const float length = c.alignment == 0
                                 ? UIExtensions::CenterChildrenHorizontally(*row->transform(), 10)
                                 : UIExtensions::AlignChildrenHorizontally(*row->transform(), 10, c.alignment == 1);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ((std::vector<float>{Left(a), Left(b), Left(d)}), c.lefts);
        EXPECT_EQ(b->transform()->localPosition().y, 9) << "only x moves";
        EXPECT_EQ(b->transform()->localPosition().z, 2);
        // Removed immediately, not at the end of the frame: the next case arranges the same row
        // within this frame.
        for (GameObject* go : {a, b, d})
            DestroyImmediate(go);
    }
}

TEST_F(LayoutTest, ColumnsPlaceEachBoxPaddingApartAndReturnTheirLength) {
    struct Case {
        const char* what;
        int alignment; // 0 centred, 1 down from 0, 2 up to 0
        float length;
        std::vector<float> tops;
    };
    // The length is 40 + 20 + 5 = 65. The first child is the topmost in all three cases: going up
    // to 0, its top is at 65 and the second one's at 65 - 45 = 20, which leaves that one's bottom
    // on 0.
    const std::vector<Case> cases = {
        {"centred", 0, 65, {32.5f, -12.5f}},
        {"down from 0", 1, 65, {0, -45}},
        {"up to 0", 2, 65, {65, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* first = Box("First", 10, 40);
        GameObject* second = Box("Second", 10, 20, {4, -70, 0});
        const float length = c.alignment == 0
                                 ? UIExtensions::CenterChildrenVertically(*row->transform(), 5)
                                 : UIExtensions::AlignChildrenVertically(*row->transform(), 5, c.alignment == 1);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(Top(first), c.tops[0]);
        EXPECT_EQ(Top(second), c.tops[1]);
        EXPECT_EQ(second->transform()->localPosition().x, 4) << "only y moves";
        for (GameObject* go : {first, second})
            DestroyImmediate(go);
    }
}

// An inactive child takes no room anywhere; a marked one only in centred rows.
TEST_F(LayoutTest, InactiveChildrenTakeNoRoomAndMarkedOnesOnlyInCentredRows) {
    GameObject* a = Box("A", 100, 20);
    GameObject* hidden = Box("Hidden", 80, 20, {11, 0, 0});
    hidden->SetActive(false);
    GameObject* marked = Box("Marked", 30, 20, {500, 0, 0});
    marked->AddComponent<IgnoreLayout>();
    GameObject* b = Box("B", 50, 20);
    // Only A and B count: 100 + 50 + 10 = 160, starting at -80, with B at -80 + 110 = 30.
    EXPECT_EQ(UIExtensions::CenterChildrenHorizontally(*row->transform(), 10), 160);
    EXPECT_EQ(Left(a), -80);
    EXPECT_EQ(Left(b), 30) << "the marked child's gap is closed";
    EXPECT_EQ(marked->transform()->localPosition().x, 500) << "the marked child stays";
    EXPECT_EQ(hidden->transform()->localPosition().x, 11);
    // This function ignores the marker, so all three active boxes count: 100 + 30 + 50 and two
    // gaps make 200, and the marked one follows A at 110.
    EXPECT_EQ(UIExtensions::AlignChildrenHorizontally(*row->transform(), 10, true), 200);
    EXPECT_EQ(Left(marked), 110);
    // A centred column counts the marked box too: three heights of 20 and two gaps of 10 make 80.
    EXPECT_EQ(UIExtensions::CenterChildrenVertically(*row->transform(), 10), 80);
}

TEST_F(LayoutTest, WithNoChildTheLayoutsMoveNothingAndReturnThePadding) {
    GameObject* hidden = Box("Hidden", 80, 20, {11, 0, 0});
    hidden->SetActive(false);
    // A centred length is the sizes plus one gap fewer than there are children, so with none it
    // comes to minus one padding. The aligning functions below give plus one padding instead, so a
    // caller can't take either result for 0 when nothing is there.
    EXPECT_EQ(UIExtensions::CenterChildrenHorizontally(*row->transform(), 10), -10);
    EXPECT_EQ(UIExtensions::CenterChildrenVertically(*row->transform(), 10), -10);
    EXPECT_EQ(UIExtensions::AlignChildrenHorizontally(*row->transform(), 10, true), 10);
    EXPECT_EQ(UIExtensions::AlignChildrenVertically(*row->transform(), 10, false), 10);
    EXPECT_EQ(hidden->transform()->localPosition().x, 11);
}

TEST_F(LayoutTest, FixedWidthSlotsAreCentredOnZero) {
    std::vector<Transform*> slots;
    for (const char* name : {"A", "B", "Off", "C"})
        slots.push_back(Child(row, name)->transform());
    slots[2]->gameObject()->SetActive(false);
    // Three active slots of 40 and two gaps of 10 make 140. The slots have no widgets; the given
    // width alone sets the step of 50. The first slot's middle is at -70 + 20 = -50, and the
    // inactive slot is skipped without leaving a hole.
    EXPECT_EQ(UIExtensions::CenterTransformsHorizontalFixedWidth(slots, 40, 10), 140);
    EXPECT_EQ(slots[0]->localPosition().x, -50);
    EXPECT_EQ(slots[1]->localPosition().x, 0);
    EXPECT_EQ(slots[3]->localPosition().x, 50);
}

TEST_F(LayoutTest, GridsAndTablesAreCentredOnTheirParentsOrigin) {
    auto* grid = Child(row, "Grid")->AddComponent<Grid>();
    grid->cellWidth = 100;
    for (const char* name : {"A", "B", "C", "Off"})
        Child(grid->gameObject(), name);
    grid->transform()->GetChild(3)->gameObject()->SetActive(false);
    UIExtensions::CenterAlignOnZero(*grid);
    // The three visible cells have their middles at 0, 100 and 200, so the grid moves left by half
    // of 200.
    EXPECT_EQ(grid->transform()->localPosition().x, -100);
    // Now the inactive fourth cell keeps its place: the middles span 300, and the grid moves by
    // 150.
    grid->hideInactive = false;
    UIExtensions::CenterAlignOnZero(*grid);
    EXPECT_EQ(grid->transform()->localPosition().x, -150);

    GameObject* tableObject = Child(row, "Table", {0, 0, 4});
    auto* table = tableObject->AddComponent<Table>();
    // With 5 units on both sides of a cell, the two cells cover 5 to 45 and 55 to 115, whose
    // middle is 60. The taller cell is 30 high, which gives the 15 in y; z keeps its 4.
    table->padding = {5, 0};
    for (int32_t width : {40, 60}) {
        auto* w = Child(tableObject, "Cell")->AddComponent<Widget>();
        w->SetDimensions(width, width / 2);
    }
    UIExtensions::CenterAlignOnZero(*table);
    EXPECT_EQ(table->transform()->localPosition(), Vector3(-60, 15, 4));
}

TEST_F(LayoutTest, AWidgetTakesTheSizeOfTheWidgetsInsideItCutToWholeUnits) {
    auto* frame = Child(row, "Frame")->AddComponent<Widget>();
    frame->SetDimensions(10, 10);
    auto* inside = Child(frame->gameObject(), "Inside", {20, 0, 0})->AddComponent<Widget>();
    inside->SetDimensions(101, 31);
    GameObject* markedObject = Child(frame->gameObject(), "Marked", {900, 0, 0});
    markedObject->AddComponent<IgnoreLayout>();
    // The marker sits on the parent, not on this widget: it leaves out everything below it as
    // well. Counted, this box would make the frame at least 500 wide.
    Child(markedObject, "UnderMarked")->AddComponent<Widget>()->SetDimensions(500, 500);
    UIExtensions::SizeWidgetToChildren(*frame);
    // The frame's own 10 by 10 box plays no part. Half sizes are cut before they are doubled, so
    // 31 becomes 15 and then 30, and an odd size loses one unit.
    EXPECT_EQ(frame->width(), 100) << "half of 101 is cut to 50";
    EXPECT_EQ(frame->height(), 30);
    // Without the second argument the frame only changes size, although its content is centred on
    // x 20.
    EXPECT_EQ(frame->transform()->localPosition(), Vector3(0, 0, 0));

    // Recentred: the frame moves onto the content, which stays where it is.
    const Vector3 before = inside->transform()->position();
    UIExtensions::SizeWidgetToChildren(*frame, true);
    EXPECT_EQ(frame->transform()->localPosition(), Vector3(20, 0, 0));
    EXPECT_EQ(inside->transform()->position(), before);
    // The frame moved by 20, so its children are shifted back by 20, the marked one included: 900
    // becomes 880.
    EXPECT_EQ(markedObject->transform()->localPosition(), Vector3(880, 0, 0));

    // With the marker above the widget everything is left out: nothing changes.
    frame->gameObject()->AddComponent<IgnoreLayout>();
    frame->SetDimensions(7, 7);
    UIExtensions::SizeWidgetToChildren(*frame);
    EXPECT_EQ(frame->width(), 7);
}

TEST_F(LayoutTest, ARowWithABackgroundSizesAndPlacesIt) {
    struct Case {
        HorizontalAlignment alignment;
        float margin;
        float minimum;
        int32_t width;
        float x;
    };
    // The boxes and their gap take 160. A margin of 20 makes 180, and the background's middle then
    // lies half of that to the side the row runs to: 90 or -90, or -80 without a margin. In the
    // last case 160 is less than 300 - 20, so the minimum of 300 wins and half of it is 150.
    const std::vector<Case> cases = {
        {HorizontalAlignment::Center, 20, 0, 180, 0},
        {HorizontalAlignment::Left, 20, 0, 180, 90},
        {HorizontalAlignment::Right, 0, 0, 160, -80},
        {HorizontalAlignment::Right, 20, 300, 300, -150}, // narrower than minimum - margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject* a = Box("A", 100, 20);
        GameObject* b = Box("B", 50, 20);
        // The background hangs under the root and not in the row, otherwise it would be arranged
        // and measured as one more child.
        auto* background = Child(m_root, "Background")->AddComponent<Widget>();
        background->SetPivot(Pivot::BottomLeft);
        background->transform()->SetLocalPosition({0, 12, 0});
        auto* layout = row->AddComponent<HorizontalLayout>();
        layout->alignment = c.alignment;
        layout->padding = 10;
        layout->autosizeWidget = true;
        layout->autosizeWidgetMargin = c.margin;
        layout->autosizeWidgetMinWidth = c.minimum;
        layout->targetWidget = background;
        layout->Align(true);
        EXPECT_EQ(background->width(), c.width);
        EXPECT_EQ(layout->calculateWidth(), static_cast<float>(c.width));
        // Sizing moves the pivot to the middle across but keeps it at the bottom, so x means the
        // background's middle while y stays at 12.
        EXPECT_EQ(background->pivot(), Pivot::Bottom);
        EXPECT_EQ(background->transform()->localPosition().x, c.x);
        EXPECT_EQ(background->transform()->localPosition().y, 12);
        for (GameObject* go : {a, b, background->gameObject()})
            DestroyImmediate(go);
        DestroyImmediate(layout);
    }
}

TEST_F(LayoutTest, AColumnWithABackgroundTakesItsHeight) {
    struct Case {
        VerticalAlignment alignment;
        int32_t height;
        float y;
    };
    // 40 + 20 + 5 is 65, and the margin of 10 makes 75. A centred column leaves the background's
    // own y of 5 alone; the other two put its middle half of 75 below or above 0.
    const std::vector<Case> cases = {
        {VerticalAlignment::Center, 75, 5},
        {VerticalAlignment::Down, 75, -37.5f},
        {VerticalAlignment::Up, 75, 37.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject* a = Box("A", 10, 40);
        GameObject* b = Box("B", 10, 20);
        auto* background = Child(m_root, "Background", {3, 5, 0})->AddComponent<Widget>();
        auto* layout = row->AddComponent<VerticalLayout>();
        layout->alignment = c.alignment;
        layout->padding = 5;
        layout->autosizeWidget = true;
        layout->autosizeWidgetMargin = 10;
        layout->targetWidget = background;
        layout->Align(true);
        EXPECT_EQ(background->height(), c.height);
        EXPECT_EQ(background->transform()->localPosition(), Vector3(3, c.y, 0));
        for (GameObject* go : {a, b, background->gameObject()})
            DestroyImmediate(go);
        DestroyImmediate(layout);
    }
}

// Labels shrunk to their text for the row get their widths back after it.
TEST_F(LayoutTest, LabelsShrunkForARowGetTheirWidthsBack) {
    auto make = [&](const char* name, const char* text, Overflow overflow) {
        auto* label = Child(row, name)->AddComponent<Label>();
        label->SetFontSize(10);
        label->SetOverflowMethod(overflow);
        label->SetText(text);
        label->SetDimensions(100, 12);
        return label;
    };
    Label* shrunk = make("Shrunk", "abcd", Overflow::ClampContent);
    Label* free = make("Free", "abcdef", Overflow::ResizeFreely);
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->alignment = HorizontalAlignment::Left;
    layout->_snapToLabelContent = true;
    layout->Align(true);
    // At font size 10 these texts take 5 units a letter: 20 for four letters and 30 for six. The
    // clamped label is 100 wide before and after, so only the sum and the second label's place
    // show that it was shrunk in between.
    EXPECT_EQ(layout->calculateWidth(), 20 + 30) << "the clamped label counted with its text's width";
    EXPECT_EQ(shrunk->width(), 100);
    EXPECT_EQ(free->width(), 30);
    EXPECT_EQ(Left(free->gameObject()), 20);
}

TEST_F(LayoutTest, ATableFillsRowsOrColumnsAndBreaksWhenTheNextChildWouldNotFit) {
    struct Case {
        const char* what;
        bool fillVertically;
        std::vector<Vector2> sizes;
        std::vector<Vector2> corners; // top-left of each child
    };
    const std::vector<Vector2> five = {{50, 40}, {30, 20}, {60, 40}, {150, 50}, {10, 10}};
    // Rows: 50 + 10 + 30 fits into 100, but another 10 + 60 does not, so the third box starts a
    // row at -(40 + 5). Columns: 40 + 5 + 20 fits, the next 5 + 40 does not, and the new column
    // starts at 50 + 10. A box larger than the area breaks even when the row or column is empty,
    // which leaves one padding before it: -5 down, or 10 across.
    const std::vector<Case> cases = {
        {"rows", false, five, {{0, 0}, {60, 0}, {0, -45}, {0, -90}, {0, -145}}},
        {"columns", true, five, {{0, 0}, {0, -45}, {60, 0}, {60, -45}, {220, 0}}},
        {"too wide for an empty row", false, {{150, 50}, {10, 10}}, {{0, -5}, {0, -60}}},
        {"too high for an empty column", true, {{10, 150}, {10, 10}}, {{10, 0}, {30, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The widget on the table's own object sets the limits: 100 across for rows, 100 down for
        // columns.
        auto* area = row->AddComponent<Widget>();
        area->SetDimensions(100, 100);
        std::vector<GameObject*> children;
        for (Vector2 size : c.sizes)
            children.push_back(Box("Child", static_cast<int32_t>(size.x), static_cast<int32_t>(size.y)));
        auto* table = row->AddComponent<TableLayout>();
        table->_fillVertically = c.fillVertically;
        table->_horizontalPadding = 10;
        table->_verticalPadding = 5;
        table->Align(true);
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Vector2(Left(children[i]), Top(children[i])), c.corners[i]);
        }
        for (GameObject* go : children)
            DestroyImmediate(go);
        DestroyImmediate(table);
        DestroyImmediate(area);
    }
}

// Align without `once` arranges again a frame later, for children that settle late;
// a destroyed layout ignores that second arrangement.
TEST_F(LayoutTest, AnArrangementIsRepeatedNextFrameUnlessTheLayoutIsGone) {
    GameObject* a = Box("A", 100, 20);
    GameObject* b = Box("B", 50, 20);
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->alignment = HorizontalAlignment::Left;
    layout->Align();
    // Changed after the first arrangement, which had put B at 100. B can only get to 60 through
    // the repeat.
    a->GetComponent<Widget>()->SetWidth(60);
    Frame();
    EXPECT_EQ(Left(b), 60);

    layout->Align();
    // Align has just placed B by the old width of 60, so B would move to 80 if the repeat still
    // ran.
    a->GetComponent<Widget>()->SetWidth(80);
    Destroy(layout);
    Frames(2);
    EXPECT_EQ(Left(b), 60) << "the destroyed layout did not arrange";
}

TEST_F(LayoutTest, ALayoutArrangesByItsModeAndATimedModeEndsOnRealTime) {
    GameObject* a = Box("A", 100, 20);
    GameObject* b = Box("B", 50, 20);
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->alignment = HorizontalAlignment::Left;
    // Scaled time stands still here, so the half second can only run out on real time.
    Time::SetTimeScale(0);
    layout->SetToAlignModeForSpecifiedDuration(Layout::AlignMode::OnUpdate, 0.5f);
    Frame();
    EXPECT_EQ(Left(b), 100);
    a->GetComponent<Widget>()->SetWidth(70);
    Frame();
    EXPECT_EQ(Left(b), 70) << "arranged every frame";
    // The mode has run for 42 frames by now, long enough for its half second to end.
    Frames(40);
    EXPECT_EQ(layout->mode, Layout::AlignMode::Off);
    a->GetComponent<Widget>()->SetWidth(90);
    Frame();
    EXPECT_EQ(Left(b), 70) << "switched off again";
    // The flag works although the mode is Off, and no call to Align is needed.
    layout->_alignNow = true;
    Frame();
    EXPECT_EQ(Left(b), 90) << "asked once";
    Time::SetTimeScale(1);
}

// A row catches what fails in its arrangement and logs it; a column does not.
TEST_F(LayoutTest, ARowLogsAFailedArrangementWhereAColumnPassesItOn) {
    auto* label = Child(row, "Label")->AddComponent<Label>();
    label->SetOverflowMethod(Overflow::ClampContent);
    label->SetText("abc");
    // Snapping the label to its text changes its size, which runs this handler, so the failure
    // comes from inside the arrangement.
    Connection failing = label->sizeChanged.Subscribe([](Widget&) { throw std::runtime_error("too wide"); });
    auto* horizontal = row->AddComponent<HorizontalLayout>();
    horizontal->_snapToLabelContent = true;
    {
        ScopedLogCapture log;
        horizontal->Align(true);
        EXPECT_TRUE(log->Contains(LogType::Error,
                                  "Exception caught in HorizontalLayout.Align_Internal(): too wide\nStacktrace:\n"));
    }
    auto* vertical = row->AddComponent<VerticalLayout>();
    vertical->_snapToLabelContent = true;
    // The handler is still subscribed, so the same failure now reaches the caller of Align.
    EXPECT_THROW(vertical->Align(true), std::runtime_error);
}

// Align arranges now and once more on the next frame, for children that settle a
// frame late; asked again before then, that frame still arranges once, and a layout
// that shows banner after banner keeps doing so.
TEST_F(LayoutTest, AlignArrangesNowAndOnceMoreOnTheNextFrame) {
    GameObject* a = Box("A", 100, 20);
    GameObject* b = Box("B", 50, 20);
    auto* background = Child(m_root, "Background")->AddComponent<Widget>();
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->padding = 10;
    layout->autosizeWidget = true;
    layout->targetWidget = background;
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        a->GetComponent<Widget>()->SetWidth(100);
        layout->Align();
        // The second call must not add a second repeat; the last check in the loop would catch one
        // that ran a frame later.
        layout->Align();
        // 100 + 10 + 50 = 160. With A at 140 the repeat makes it 200, and with A at 60 one more
        // would make it 120.
        EXPECT_EQ(background->width(), 160);
        a->GetComponent<Widget>()->SetWidth(140);
        EXPECT_EQ(background->width(), 160) << "not before the next frame";
        Frame();
        EXPECT_EQ(background->width(), 200);
        a->GetComponent<Widget>()->SetWidth(60);
        Frame();
        EXPECT_EQ(background->width(), 200) << "once only";
    }
    (void)b;
}
