/*
 * Drives the interface's touch handling frame by frame with injected fingers and compares what two
 * buttons heard, in order, with what they should have heard. SetUp puts play at the origin and
 * store 100 units above it under one root. A test places a finger with Screen, sends it with Touch
 * (one finger, one frame) or with Inject and a shared Frame, then reads the buttons' logs through
 * Events and the static state of EventSystem and Input. Logs grow through a test, so later
 * expectations include the earlier events unless the log is cleared.
 */
#include "UiTestSupport.h"
#include "engine/ui/query/Readiness.h"

using namespace engine;
using namespace engine::ui;
using Log = std::vector<std::string>;

class TouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        // Play covers x -50 to 50 and y -20 to 20, store y 80 to 120, so Screen(0, 50) falls in
        // the gap between them.
        play = Button(m_root, "Play", {0, 0, 0}, 100, 40);
        store = Button(m_root, "Store", {0, 100, 0}, 100, 40);
    }
    GameObject* play = nullptr;
    GameObject* store = nullptr;
};

TEST_F(TouchTest, ATapPressesReleasesAndClicks) {
    Touch(0, Screen(0, 0), TouchPhase::Began);
    EXPECT_EQ(Events(play).events, (Log{"hover", "press", "select"}));
    EXPECT_TRUE(EventSystem::IsPressed(*play));
    Touch(0, Screen(0, 0), TouchPhase::Ended);
    // The log is not cleared between the two checks, so this one holds the whole tap: release
    // comes before click, and hover ends with the touch.
    EXPECT_EQ(Events(play).events, (Log{"hover", "press", "select", "release", "click", "unhover"}));
    EXPECT_FALSE(EventSystem::IsPressed(*play));
    EXPECT_EQ(EventSystem::selectedObject(), play);
    EXPECT_TRUE(Events(store).events.empty());
}

// Press and release, with frames between, make a click only on the same element and
// within the click threshold (40 pixels, 10 units) of where the touch began.
TEST_F(TouchTest, AClickNeedsTheSameElementAndASmallTravel) {
    struct Case {
        const char* name;
        std::vector<Vector2> path; // held positions after the press at the centre
        Vector2 release;
        int playClicks;
        int storeClicks;
    };
    // The wobble strays at most about 16.5 pixels, at (-4, 1) units. The last case goes 30 units,
    // or 120 pixels, which is still within play's half width of 50 units, so the distance alone
    // loses it the click.
    const Case cases[] = {
        {"held for frames", {Screen(0, 0), Screen(0, 0), Screen(0, 0)}, Screen(0, 0), 1, 0},
        {"a little wobble", {Screen(3, 2), Screen(-4, 1)}, Screen(2, -3), 1, 0},
        {"released on another element", {Screen(0, 50)}, Screen(0, 100), 0, 0},
        {"released off every element", {}, Screen(-110, -200), 0, 0},
        {"travelled too far and back", {Screen(30, 0), Screen(0, 0)}, Screen(0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two buttons serve each case, so their logs must start empty for the counts to
        // be per case.
        Events(play).events.clear();
        Events(store).events.clear();
        Touch(1, Screen(0, 0), TouchPhase::Began);
        for (Vector2 p : c.path)
            Touch(1, p, TouchPhase::Moved);
        Touch(1, c.release, TouchPhase::Ended);
        EXPECT_EQ(Events(play).Count("click"), c.playClicks);
        EXPECT_EQ(Events(store).Count("click"), c.storeClicks);
        EXPECT_EQ(Events(play).Count("press"), 1);
        // Play gets its release wherever the finger is lifted, since it was the element pressed.
        EXPECT_EQ(Events(play).Count("release"), 1);
        EXPECT_EQ(Events(store).Count("press"), 0);
    }
}

TEST_F(TouchTest, ATouchThatTravelsPastTheDragThresholdDragsAndDoesNotClick) {
    Touch(0, Screen(0, 0), TouchPhase::Began);
    Touch(0, Screen(0, 6), TouchPhase::Moved); // 24 pixels: below the drag threshold of 40
    EXPECT_EQ(Events(play).Count("dragstart"), 0);
    Touch(0, Screen(0, 12), TouchPhase::Moved); // 48 pixels
    Touch(0, Screen(0, 15), TouchPhase::Moved);
    Touch(0, Screen(0, 15), TouchPhase::Ended);
    EXPECT_EQ(Events(play).events,
              (Log{"hover", "press", "select", "dragstart", "drag", "drag", "release", "dragend", "unhover"}));
    // The first drag carries the travel so far, the next ones the frame's.
    EXPECT_EQ(Events(play).drags, (std::vector<Vector2>{{0, 48}, {0, 12}}));
}

TEST_F(TouchTest, HoverFollowsTheTouchAcrossElements) {
    Touch(0, Screen(0, 0), TouchPhase::Began);
    Touch(0, Screen(0, 100), TouchPhase::Moved);
    EXPECT_EQ(EventSystem::hoveredObject(), store);
    EXPECT_EQ(Events(store).events, (Log{"hover"}));
    Touch(0, Screen(0, 100), TouchPhase::Ended);
    EXPECT_EQ(Events(store).events, (Log{"hover", "unhover"})) << "hovering is no press";
    EXPECT_EQ(Events(play).Count("release"), 1);
}

TEST_F(TouchTest, TouchesTheInterfaceTakesAreMarkedForGameInput) {
    Touch(0, Screen(0, 0), TouchPhase::Began);
    EXPECT_TRUE(Input::IsTouchTaken(0));
    Touch(0, Screen(50, 50), TouchPhase::Moved); // dragged off the button: still taken
    EXPECT_TRUE(Input::IsTouchTaken(0));
    Touch(0, Screen(50, 50), TouchPhase::Ended);
    // The mark lasts through the frame in which the touch ends and is gone in the next.
    EXPECT_TRUE(Input::IsTouchTaken(0));
    Frame();
    EXPECT_FALSE(Input::AnyTouchTaken());
    // Play is still selected from the first touch, which is why the touch on empty space below
    // leaves a deselect in the cleared log.
    Events(play).events.clear();
    // A touch on empty space is the game's.
    Touch(1, Screen(-100, -200), TouchPhase::Began);
    EXPECT_FALSE(Input::IsTouchTaken(1));
    Touch(1, Screen(0, 0), TouchPhase::Moved); // a swipe across a button stays the game's
    EXPECT_FALSE(Input::IsTouchTaken(1));
    EXPECT_EQ(Events(play).events, Log{"deselect"}) << "only the selection dropped";
}

TEST_F(TouchTest, TwoFingersPressTwoElements) {
    // Both fingers go in before one Frame, so they begin in the same frame; two Touch calls would
    // spread them over two.
    Inject(0, Screen(0, 0), TouchPhase::Began);
    Inject(1, Screen(0, 100), TouchPhase::Began);
    Frame();
    EXPECT_TRUE(EventSystem::IsPressed(*play));
    EXPECT_TRUE(EventSystem::IsPressed(*store));
    Inject(0, Screen(0, 0), TouchPhase::Ended);
    // Finger 1 has to be injected again although it does not move: a finger left out of a frame
    // counts as lost and gets no click.
    Inject(1, Screen(0, 100), TouchPhase::Stationary);
    Frame();
    Touch(1, Screen(0, 100), TouchPhase::Ended);
    EXPECT_EQ(Events(play).Count("click"), 1);
    EXPECT_EQ(Events(store).Count("click"), 1);
}

TEST_F(TouchTest, AFingerNoLongerInjectedIsReleasedWithoutAClick) {
    Touch(0, Screen(0, 0), TouchPhase::Began);
    Frame(); // nothing injected: the touch was lost
    EXPECT_EQ(Events(play).events, (Log{"hover", "press", "select", "release", "unhover"}));
    EXPECT_EQ(EventSystem::activeTouchCount(), 0);
    // The second touch ends by cancellation; the count below covers both touches.
    Touch(0, Screen(0, 0), TouchPhase::Began);
    Touch(0, Screen(0, 0), TouchPhase::Canceled);
    EXPECT_EQ(Events(play).Count("click"), 0);
}

TEST_F(TouchTest, WhileInputIsLockedNewTouchesAreIgnored) {
    Touch(0, Screen(0, 0), TouchPhase::Began); // down before the lock
    Readiness::InputLock lock = Readiness::LockInput("Transition");
    EXPECT_EQ(Readiness::inputLockHolders(), (std::vector<std::string>{"Transition"}));
    // Finger 0 ends and finger 1 begins in the same locked frame, so the lock has to tell them
    // apart by when they went down.
    Inject(0, Screen(0, 0), TouchPhase::Ended);
    Inject(1, Screen(0, 100), TouchPhase::Began);
    Frame();
    EXPECT_EQ(Events(play).Count("click"), 1) << "a touch already down goes on";
    EXPECT_FALSE(Input::IsTouchTaken(1));
    Touch(1, Screen(0, 100), TouchPhase::Ended);
    EXPECT_TRUE(Events(store).events.empty());
    lock.Release();
    TapOn(*store);
    EXPECT_EQ(Events(store).Count("click"), 1);
}

TEST_F(TouchTest, TypedTextReachesTheSelectedElementOnly) {
    TapOn(*play);
    Input::InjectText("ab");
    Frame();
    EXPECT_EQ(Events(play).Count("input:ab"), 1);
    EXPECT_EQ(Events(store).Count("input:ab"), 0);
    TapOn(*store);
    EXPECT_EQ(Events(play).Count("deselect"), 1);
    Input::InjectText("c");
    Frame();
    EXPECT_EQ(Events(store).Count("input:c"), 1);
    // A tap on empty space drops the selection: text then goes nowhere.
    Tap(Screen(-100, -200));
    Input::InjectText("d");
    Frame();
    EXPECT_EQ(EventSystem::selectedObject(), nullptr);
    EXPECT_EQ(Events(store).Count("input:d"), 0);
    EXPECT_EQ(Events(play).Count("input:d"), 0);
}

TEST_F(TouchTest, ADisabledComponentHearsNothing) {
    // Switches off the Recorder, not the button's object or its widget.
    Events(play).SetEnabled(false);
    TapOn(*play);
    EXPECT_TRUE(Events(play).events.empty());
    EXPECT_FALSE(Query::IsEnabled(*play));
}
