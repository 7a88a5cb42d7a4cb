/*
 * Drives a scroll view with simulated touches and follows its content through dragging, gliding,
 * springing back and coming to rest. The fixture builds a clipped list of draggable cells and
 * counts how often the view says it stopped. Moving the list shifts the panel's clip offset the
 * other way, so tests check the two together. Tests that compare time scales shut the engine down
 * and call SetUp again for each run, and reset the stop counter themselves.
 */
#include "engine/ui/controls/ScrollView.h"
#include "UiTestSupport.h"
#include "engine/loop/Time.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Readiness.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

// A vertical list of ten 100×50 cells (top at 100, bottom at -400) in a 100×200 view
// (-100 to 100): it scrolls 300 units.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        list = Child(m_root, "List");
        panel = list->AddComponent<Panel>();
        panel->SetClipping(Clipping::Clip);
        panel->SetBaseClipRegion({0, 0, 100, 200});
        view = list->AddComponent<ScrollView>();
        view->movement = Movement::Vertical;
        for (int i = 0; i < 10; ++i) {
            // Centres run from 75 down to 75 - 450 = -375 in steps of 50, so the last cell covers
            // -400 to -350.
            GameObject* cell = Button(list, "Cell " + std::to_string(i), {0, 75.0f - 50.0f * i, 0}, 100, 50);
            cell->AddComponent<DragScrollView>();
        }
        // A repeated SetUp replaces this connection with one to the new view but leaves the
        // counter as it was.
        stopped = view->onStoppedMoving.Subscribe([this] { ++stops; });
    }
    // Positive when the content has moved up, towards its later cells.
    float Scrolled() const { return list->transform()->localPosition().y; }
    // Drags from the UI point through the points, one frame each; the finger stays down.
    void DragThrough(Vector2 from, std::vector<Vector2> points) {
        // The first touch only sets the starting point. The content moves with the points that
        // follow, and the caller has to end the touch.
        Touch(0, Screen(from.x, from.y), TouchPhase::Began);
        for (Vector2 p : points)
            Touch(0, Screen(p.x, p.y), TouchPhase::Moved);
    }

    GameObject* list = nullptr;
    Panel* panel = nullptr;
    ScrollView* view = nullptr;
    Connection stopped;
    int stops = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentByTheTouchesTravel) {
    DragThrough({0, 0}, {{0, 10}, {0, 20}, {0, 30}});
    EXPECT_EQ(Scrolled(), 30);
    EXPECT_EQ(panel->clipOffset(), Vector2(0, -30)) << "the region stays put on the screen";
    EXPECT_TRUE(view->isDragging());
    // The cell under the finger moved with the content.
    EXPECT_EQ(Query::HitTest(Screen(0, 30).x, Screen(0, 30).y).object->name(), "Cell 1");
    Touch(0, Screen(0, 30), TouchPhase::Ended);
    // The touch went down and came up on the same cell, yet the travel between made it a drag, so
    // no click follows.
    EXPECT_EQ(Events(list->transform()->GetChild(1)->gameObject()).Count("click"), 0);
}

// Released, the content glides on as far as momentum × momentumAmount × 0.1 said, on
// real time, so the same at time scale 0.
TEST_F(ScrollViewTest, MomentumGlidesAsFarAsItSaysAtTimeScaleOneAndZero) {
    float glided[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "time scale 1" : "time scale 0");
        Engine::Shutdown();
        stops = 0;
        SetUp();
        Time::SetTimeScale(run == 0 ? 1.0f : 0.0f);
        float atRelease = 0, predicted = 0;
        // The values are taken in the callback, at the moment the drag ends, before the glide has
        // moved the content or used up any momentum.
        Connection c = view->onDragFinished.Subscribe([&] {
            atRelease = Scrolled();
            predicted = view->currentMomentum().y * view->momentumAmount * 0.1f;
        });
        DragThrough({0, -60}, {{0, -50}, {0, -40}, {0, -30}, {0, -20}});
        Touch(0, Screen(0, -20), TouchPhase::Ended);
        EXPECT_EQ(atRelease, 40);
        EXPECT_GT(predicted, 10);
        EXPECT_TRUE(view->isMoving());
        EXPECT_FALSE(Readiness::IsReady());
        Frames(240);
        // The glide approaches its end in steps, so the distance is compared with a small
        // tolerance.
        EXPECT_NEAR(Scrolled() - atRelease, predicted, 0.02f);
        EXPECT_FALSE(view->isMoving());
        EXPECT_TRUE(Readiness::IsReady());
        EXPECT_EQ(stops, 1);
        glided[run] = Scrolled();
    }
    // An exact match is expected: both runs get the same touches and frames, so any difference
    // would mean that the time scale had crept in.
    EXPECT_EQ(glided[0], glided[1]);
    // The scale is set for the whole engine, not for this view, so it is put back.
    Time::SetTimeScale(1);
}

TEST_F(ScrollViewTest, ContentPulledPastItsStartResistsAndSpringsBack) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Engine::Shutdown();
        stops = 0;
        SetUp();
        Time::SetTimeScale(scale);
        DragThrough({0, 0}, {{0, -10}, {0, -20}, {0, -30}});
        // 20 units at once (the drag starts in bounds), then half of the next 10.
        EXPECT_EQ(Scrolled(), -25);
        Touch(0, Screen(0, -30), TouchPhase::Ended);
        EXPECT_TRUE(view->isMoving());
        // The spring counts as a tween and the view itself as moving, so both hold the interface
        // back until the content is home.
        EXPECT_EQ(Readiness::Describe(), "1 tween; 1 scroll view");
        Frames(120);
        EXPECT_EQ(Scrolled(), 0);
        EXPECT_EQ(panel->clipOffset(), Vector2(0, 0));
        EXPECT_TRUE(Readiness::IsReady());
        EXPECT_EQ(stops, 1);
    }
    Time::SetTimeScale(1);
}

TEST_F(ScrollViewTest, ASpringThatTakesOverTheSpringBackLeavesTheViewAtRestWhenItArrives) {
    DragThrough({0, 0}, {{0, -10}, {0, -20}, {0, -30}});
    Touch(0, Screen(0, -30), TouchPhase::Ended);
    ASSERT_TRUE(view->isMoving());
    // Something else springs the panel on to where it wants it (its own callback).
    int arrived = 0;
    SpringPanel* spring = SpringPanel::Begin(*list, {0, 100, 0}, 8.0f);
    // The callback is set by whoever started this spring, so the view can't count on it to learn
    // of the arrival. It still has to come to rest, and to report one stop rather than one for
    // each target.
    spring->onFinished = [&] { ++arrived; };
    Frames(180);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Scrolled(), 100);
    EXPECT_FALSE(view->isMoving());
    EXPECT_TRUE(Readiness::IsReady()) << Readiness::Describe();
    EXPECT_EQ(stops, 1);
}

TEST_F(ScrollViewTest, AFlingPastTheEndSpringsBackToTheLastCell) {
    // Five moves of 40 bring the content to 200 of its 300 units while the finger is down. The
    // rest comes from momentum, which overshoots before the spring returns it to 300.
    DragThrough({0, -90}, {{0, -50}, {0, -10}, {0, 30}, {0, 70}, {0, 110}});
    EXPECT_EQ(Scrolled(), 200);
    Touch(0, Screen(0, 110), TouchPhase::Ended);
    Frames(240);
    EXPECT_EQ(Scrolled(), 300) << "the last cell's bottom on the view's bottom";
    EXPECT_EQ(panel->clipOffset(), Vector2(0, -300));
    EXPECT_EQ(Query::HitTest(Screen(0, -90).x, Screen(0, -90).y).object->name(), "Cell 9");
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotMoveWhenAskedNotTo) {
    // Two cells are left, 100 units in a view of 200, so the content fits.
    for (int i = 2; i < 10; ++i)
        list->transform()->GetChild(i)->gameObject()->SetActive(false);
    view->disableDragIfFits = true;
    // The cells were switched off without the view's doing, so it is told to measure its content
    // again.
    view->InvalidateBounds();
    EXPECT_FALSE(view->shouldMove());
    DragThrough({0, 30}, {{0, 10}, {0, -20}});
    EXPECT_EQ(Scrolled(), 0);
    view->disableDragIfFits = false;
    // The content still fits; without the flag that alone does not stop a drag.
    EXPECT_TRUE(view->shouldMove());
}

TEST_F(ScrollViewTest, AScrollBarFollowsTheContentAndMovesIt) {
    GameObject* barObject = Child(m_root, "Bar", {60, 0, 0});
    auto* back = Child(barObject, "Back")->AddComponent<Widget>();
    back->SetDimensions(10, 200);
    auto* handle = Child(barObject, "Handle")->AddComponent<Widget>();
    handle->SetDimensions(10, 200);
    auto* bar = barObject->AddComponent<ScrollBar>();
    bar->backgroundWidget = back;
    bar->foregroundWidget = handle;
    bar->fillDirection = ProgressDirection::TopToBottom;
    auto* collider = barObject->AddComponent<BoxCollider>();
    collider->size = {10, 200, 0};
    // The bar is handed over once its widgets and direction are set, since the view gives it a
    // size and value straight away.
    view->SetScrollBars(nullptr, bar);
    // The view shows 200 of 500 units, which is 0.4. The handle takes 0.4 × 200 = 80 of the bar,
    // and at the top its centre is at 100 - 40 = 60.
    EXPECT_FLOAT_EQ(bar->barSize(), 0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_EQ(handle->height(), 80);
    EXPECT_EQ(handle->transform()->localPosition().y, 60) << "at the top";
    // Half of the 300 units of travel is 150, and the handle's centre goes halfway between 60 and
    // -60.
    view->SetDragAmount(0, 0.5f, true);
    EXPECT_EQ(Scrolled(), 150);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(handle->transform()->localPosition().y, 0);
    // A touch at the bar's bottom brings the last cell in.
    Tap(Screen(60, -99));
    // The touch is one unit above the bar's end and still gives the full value: the handle's
    // centre can't go below -60, so touches lower than that count as the end.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(Scrolled(), 300);
    // The reset has to move the content and the bar together, or the bar would go on showing the
    // old place.
    view->ResetPosition();
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}
