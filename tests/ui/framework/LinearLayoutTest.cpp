/*
 * Checks how a linear layout places, sizes and centres the children of one row, and how its weight
 * list keeps in step with them. The fixture makes the row, children are added to it, and only then
 * is the layout attached, because the weights are written onto the entries the layout holds at
 * that moment. Calling UpdateChildren does the layout at once; one test clears the manual flag and
 * lets frames do it. Results are read back from the transforms and widgets in child order,
 * inactive children included.
 */
#include "ui/framework/widgets/layouts/LinearLayout.h"
#include "engine/loop/Debug.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/widgets/layouts/WeightList.h"

#include <cmath>
#include <vector>

using namespace engine;
using UI::Generic::Layout::LinearLayout;
using UI::Generic::Layout::WeightList;

// A layout widget 420 wide whose children are widgets 20 high at y 7 with touch areas
// of their size; the layout goes on after the children are there.
class LinearLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        row = Child(m_root, "Row");
        row->AddComponent<ui::Widget>()->SetDimensions(420, 40);
    }
    GameObject* Add(int32_t width, bool active = true) {
        // The x of 3.7 matches no computed place, so a child still at 3.7 was never touched. The
        // name takes the child count before the child is added, so the first one is "Child 0".
        GameObject* child = Child(row, "Child " + std::to_string(row->transform()->childCount()), {3.7f, 7, 0});
        child->AddComponent<ui::Widget>()->SetDimensions(width, 20);
        child->AddComponent<ui::BoxCollider>()->FitToWidget();
        child->SetActive(active);
        return child;
    }
    // Call this after the children are added. Weights go to entries by index, and entries beyond
    // the end of the list get 0. An empty list turns weighting off altogether.
    LinearLayout* Layout(int32_t spacing, std::vector<float> weights = {}) {
        layout = row->AddComponent<LinearLayout>();
        layout->_horizontalSpacing = spacing;
        layout->_useHorizontalWeights = !weights.empty();
        const auto entries = layout->LayoutWeights().Entries();
        // The entries the creation made, by child, get their weights the way a template has them.
        WeightList weighted;
        for (size_t i = 0; i < entries.size(); ++i)
            weighted.AddWeightEntry(entries[i].Transform.get(), {i < weights.size() ? weights[i] : 0.0f, 1.0f});
        layout->_layoutWeights = weighted;
        return layout;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (int32_t i = 0; i < row->transform()->childCount(); ++i)
            xs.push_back(row->transform()->GetChild(i)->localPosition().x);
        return xs;
    }
    std::vector<int32_t> Widths() const {
        std::vector<int32_t> widths;
        for (int32_t i = 0; i < row->transform()->childCount(); ++i)
            widths.push_back(row->transform()->GetChild(i)->gameObject()->GetComponent<ui::Widget>()->width());
        return widths;
    }

    GameObject* row = nullptr;
    // Null until Layout is called, and then the layout made last.
    LinearLayout* layout = nullptr;
};

TEST_F(LinearLayoutTest, ChildrenLineUpSpacedAndTheRowIsCentred) {
    Add(100);
    Add(50);
    Add(80);
    Layout(10)->UpdateChildren();
    // Placed at 0, 110 and 170, then moved left by 250 / 2 − 100 / 2.
    EXPECT_EQ(Xs(), (std::vector<float>{-75, 35, 95}));
    EXPECT_EQ(row->transform()->GetChild(1)->localPosition().y, 7) << "y stays";
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 50, 80})) << "without weights the widths stay";
}

TEST_F(LinearLayoutTest, WeightsShareTheWidthLessTheSpacingAndTouchAreasFollow) {
    Add(10);
    Add(10);
    Add(10);
    // Two gaps of 10 leave 400 of the 420, shared 1:1:2 as 100, 100 and 200. The children are
    // placed at 0, 110 and 220, then moved left by 420 / 2 − 100 / 2 = 160.
    Layout(10, {1, 1, 2})->UpdateChildren();
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 100, 200}));
    for (int32_t i = 0; i < 3; ++i) {
        const auto* collider = row->transform()->GetChild(i)->gameObject()->GetComponent<ui::BoxCollider>();
        EXPECT_EQ(collider->size.x, static_cast<float>(Widths()[static_cast<size_t>(i)]));
        EXPECT_EQ(collider->size.y, 20) << "the height stays";
    }
    EXPECT_EQ(Xs(), (std::vector<float>{-160, -50, 60}));
}

// The inactive child's index still counts: in n, and for the spacing of the first
// child placed after it.
TEST_F(LinearLayoutTest, AnInactiveChildTakesNoWidthButItsIndexStillCounts) {
    // Widths and xs have one value per child, switched-off ones too. An inactive child keeps its
    // width of 10 but is still moved by the centring: 3.7 − 138.5 = −134.8 in the first case, 3.7
    // − 15 = −11.3 in the second.
    struct Case {
        const char* what;
        std::vector<bool> active;
        std::vector<float> weights;
        std::vector<int32_t> widths;
        std::vector<float> xs;
    };
    const Case cases[] = {
        // 400 shared by 1 and 2: 133 and 266; placed at 0 and 143 (sum 409), moved by 204.5 − 66.
        {"middle off, weighted", {true, false, true}, {1, 1, 2}, {133, 10, 266}, {-138.5f, -134.8f, 4.5f}},
        // Placed at 10 and 30 (sum 40), moved by 20 − 5.
        {"first off", {false, true, true}, {}, {10, 10, 10}, {-11.3f, -5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool active : c.active)
            Add(10, active);
        Layout(10, c.weights)->UpdateChildren();
        EXPECT_EQ(Widths(), c.widths);
        const std::vector<float> xs = Xs();
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << i;
        // Row and fixture are shared by the cases, so the old layout goes before the next one is
        // added. The loop below ends only because DestroyImmediate takes the child off the row at
        // once; a destruction that waits for the frame would leave the count unchanged.
        DestroyImmediate(layout);
        while (row->transform()->childCount() > 0)
            DestroyImmediate(row->transform()->GetChild(0)->gameObject());
    }
}

TEST_F(LinearLayoutTest, WeightsOfNothingLeaveTheWidthsAlone) {
    Add(30);
    Add(40, false);
    Add(50);
    // The 5 belongs to the inactive child and does not count, so the active weights add up to 0.
    // Dividing by that sum would give NaN, hence the check on the positions.
    Layout(10, {0, 5, 0})->UpdateChildren();
    EXPECT_EQ(Widths(), (std::vector<int32_t>{30, 40, 50}));
    for (float x : Xs())
        EXPECT_FALSE(std::isnan(x));
    const auto proportions = layout->LayoutWeights().CalculateProportionalWeights();
    ASSERT_EQ(proportions.size(), 3u);
    EXPECT_EQ(proportions[1], (Vector2{0, 0})) << "inactive";
    // The second components are shared separately: 1 for each of the two active children gives
    // 0.5, although the first components add up to 0.
    EXPECT_EQ(proportions[0], (Vector2{0, 0.5f}));
}

TEST_F(LinearLayoutTest, SyncingDropsTheEntriesOfDestroyedChildrenAndAppendsNewOnes) {
    GameObject* first = Add(10);
    Add(10);
    Layout(0, {3, 4});
    WeightList& weights = layout->LayoutWeights();
    const Transform* gone = first->transform(); // compared, never read, once destroyed
    // Destroy takes effect during the frame, so the frame has to pass before the list is synced.
    Destroy(first);
    Frame();
    GameObject* added = Add(10);
    weights.SyncList(*row->transform());
    const auto entries = weights.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Transform->gameObject()->name(), "Child 1");
    // The weight of 4 shows that the surviving entry kept its own value and did not take the 3 of
    // the entry before it.
    EXPECT_EQ(entries[0].Weight, (Vector2{4, 1}));
    EXPECT_EQ(entries[1].Transform.get(), added->transform());
    EXPECT_EQ(entries[1].Weight, (Vector2{0, 0}));
    EXPECT_EQ(weights.WeightForTransform(gone), (Vector2{0, 0}));
    EXPECT_FALSE(weights.WeightEntryExists(nullptr));
}

TEST_F(LinearLayoutTest, AddingAnEntryTwiceLogsOnceAndKeepsOne) {
    GameObject* child = Add(10);
    WeightList weights;
    ScopedLogCapture log;
    weights.AddWeightEntry(child->transform(), {2, 2});
    // The second call changes nothing: the entry keeps the {2, 2} it was first given.
    weights.AddWeightEntry(child->transform(), {5, 5});
    EXPECT_EQ(log->Count(LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(LogType::Error, "Trying to add weight entry that already exists."));
    ASSERT_EQ(weights.Entries().size(), 1u);
    EXPECT_EQ(weights.WeightForTransform(child->transform()), (Vector2{2, 2}));
}

TEST_F(LinearLayoutTest, AChildWithoutAWidgetStopsTheLayoutWithAnError) {
    Add(100);
    Child(row, "Bare", {40, 0, 0});
    Add(80);
    Layout(10);
    ScopedLogCapture log;
    layout->UpdateChildren();
    EXPECT_TRUE(log->Contains(LogType::Error, "All children of linear layout must have ui widget."));
    // The 0 is a computed place, while 40 and 3.7 are the x values those children were created
    // with. Children are handled in order, and the error ends the pass before the third child and
    // the centring.
    EXPECT_EQ(Xs(), (std::vector<float>{0, 40, 3.7f})) << "the first placed, nothing centred";
}

TEST_F(LinearLayoutTest, UnlessUpdatedManuallyTheLayoutFollowsItsChildrenEachFrame) {
    Add(100);
    GameObject* second = Add(50);
    Layout(10)->_updateManually = false;
    Frame();
    // The sum is 100 + 10 + 50 = 160, so the places 0 and 110 move left by 80 − 50 = 30. After the
    // width changes the sum is 80, and 0 and 70 move by 40 − 30 = 10.
    EXPECT_EQ(Xs(), (std::vector<float>{-30, 80}));
    second->GetComponent<ui::Widget>()->SetWidth(10);
    row->transform()->GetChild(0)->gameObject()->GetComponent<ui::Widget>()->SetWidth(60);
    Frame();
    EXPECT_EQ(Xs(), (std::vector<float>{-10, 60}));
}

TEST_F(LinearLayoutTest, ACopyOfTheLayoutWeighsItsOwnChildren) {
    Add(10);
    Add(10);
    Layout(10, {1, 3});
    GameObject* copy = Instantiate(row, m_root->transform());
    auto* copied = copy->GetComponent<LinearLayout>();
    const auto entries = copied->LayoutWeights().Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The entries must point at the children of the copy; if they still pointed at the source row,
    // the copy would have no weights for its own children.
    EXPECT_EQ(entries[1].Transform.get(), copy->transform()->GetChild(1));
    copied->UpdateChildren();
    // One gap leaves 410, and three quarters of that is 307.5, cut to a whole 307.
    EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->GetComponent<ui::Widget>()->width(), 307);
}
