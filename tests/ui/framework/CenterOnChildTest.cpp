/*
 * Puts a centring component on a grid inside a clipped scroll view, drives it by simulated touches
 * and direct calls, and checks which child it selects, where the list comes to rest and which
 * events it raises. The list moves while the clip offset moves the opposite way, so the visible
 * region stays in place on the screen. Selection changes at once, but the centred object follows
 * only when a spring arrives, so tests let the list settle in between. Entries are added before
 * the component, because enabling it already picks the nearest child.
 */
#include "ui/framework/centering/CenterOnChild.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/query/Readiness.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using UI::CenterOnChild;

namespace {

// Stands in for a screen's tap handler: a tap on its object centres the child under it.
class TapToCentre : public Behaviour, public ui::IPointerHandler {
public:
    // Must be assigned before the first tap, as the click handler dereferences it.
    Ref<CenterOnChild> centring;
    // One entry per tap: false when the tap picked another child, true when the child under it was
    // selected already.
    std::vector<bool> answers;
    void OnClick() override {
        const ui::TouchState* touch = ui::EventSystem::currentTouch();
        // The position goes on in screen pixels; turning it into list units is left to the
        // component.
        answers.push_back(centring->CenterOnClosestChildAtPosition(touch->position));
    }
};

} // namespace

// A horizontal scroll view over a clip region 200 wide and 100 high centred on the
// screen, with a grid of entries 50 apart from x 0, each a 40×40 touch area that
// drags the list. The centring component goes on the grid after the test has hooked
// what it needs.
class CenterOnChildTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DeviceInfo::ResetForTests();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        // Settle waits on this state, so nothing may be left in it by an earlier test.
        ui::Readiness::ResetForTests();
        MakeRoot();
        list = Child(m_root, "List");
        panel = list->AddComponent<ui::Panel>();
        panel->SetClipping(ui::Clipping::Clip);
        panel->SetBaseClipRegion({0, 0, 200, 100});
        scroll = list->AddComponent<ui::ScrollView>();
        scroll->movement = ui::Movement::Horizontal;
        // Lets the list rest with empty space at its side: Entry 0 can sit in the middle although
        // nothing lies to its left.
        scroll->restrictWithinPanel = false;
        // A child of the list, so an entry appears at its own x plus the list's: with the list at
        // -100, Entry 2 (at 100) is in the centre.
        grid = Child(list, "Grid");
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        DeviceUtility::ResetForTests();
        UiTest::TearDown();
    }

    void AddEntries(int count, float spacing = 50, float first = 0, int32_t size = 40) {
        for (int i = 0; i < count; ++i) {
            // With first -156 and spacing 20, Entry 8 is at -156 + 160 = 4.
            GameObject* entry = Child(grid, "Entry " + std::to_string(i), {first + spacing * i, 0, 0});
            entry->AddComponent<ui::Widget>()->SetDimensions(size, size);
            // Takes its size from the widget, which therefore has to be there with its dimensions
            // set.
            entry->AddComponent<ui::BoxCollider>()->FitToWidget();
            entry->AddComponent<ui::DragScrollView>();
        }
    }

    // Added while the grid is off, so that the events of its enabling are heard.
    CenterOnChild* AddCentring() {
        grid->SetActive(false);
        centring = grid->AddComponent<CenterOnChild>();
        changed = centring->selectedObjectChanged.Subscribe([this] { events.push_back("changed"); });
        reselected = centring->selectedObjectReselected.Subscribe([this] { events.push_back("reselected"); });
        // Enabling selects the nearest child straight away, so a list with entries has raised its
        // first event by the time this returns.
        grid->SetActive(true);
        return centring;
    }

    GameObject* Entry(int i) const { return grid->transform()->GetChild(i)->gameObject(); }
    // Gives a name even without a selection, so a comparison never dereferences null and a failure
    // prints readable text.
    std::string Selected() const { return centring->selectedObject() ? centring->selectedObject()->name() : "none"; }
    std::string Centred() const { return centring->centeredObject() ? centring->centeredObject()->name() : "none"; }
    float PanelX() const { return list->transform()->localPosition().x; }

    // A finger on the screen point moves the steps (UI units a frame), rests `rest`
    // frames and lifts.
    void Drag(Vector2 from, Vector2 step, int frames, int rest) {
        Vector2 at = Screen(from.x, from.y);
        Touch(0, at, TouchPhase::Began);
        for (int i = 0; i < frames; ++i) {
            // The step is in UI units while touches are in pixels, hence the factor.
            at = at + step * kPixelsPerUnit;
            Touch(0, at, TouchPhase::Moved);
        }
        // Resting lets the momentum die away before the finger lifts; with rest 0 the release is a
        // throw.
        for (int i = 0; i < rest; ++i)
            Touch(0, at, TouchPhase::Stationary);
        Touch(0, at, TouchPhase::Ended);
    }
    void Settle() {
        // The limit keeps a spring that never arrives from hanging the test. Reaching it is not
        // reported here, so callers check the position or the centred object afterwards.
        for (int i = 0; i < 600 && !ui::Readiness::IsReady(); ++i)
            Frame();
    }

    GameObject* list = nullptr;
    GameObject* grid = nullptr;
    ui::Panel* panel = nullptr;
    ui::ScrollView* scroll = nullptr;
    CenterOnChild* centring = nullptr;
    // The names of the events in the order they were raised; tests clear it to look at one action
    // alone.
    std::vector<std::string> events;
    Connection changed, reselected;
};

TEST_F(CenterOnChildTest, EnablingCentresTheNearestChildAndADragThatEndsCentresTheOneThenNearest) {
    AddEntries(5);
    AddCentring();
    EXPECT_EQ(Selected(), "Entry 0");
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    Settle();
    EXPECT_EQ(Centred(), "Entry 0");

    // Held still before lifting, the drag leaves no momentum: Entry 2 (at -10) is nearest.
    Drag({0, 0}, {-10, 0}, 11, 60);
    // Eleven steps of 10 leave the list at -110. The spring to -100 has begun by the time the drag
    // returns but has not finished, so the position lies between the two.
    EXPECT_GT(PanelX(), -110) << "on its way back";
    EXPECT_LT(PanelX(), -100);
    EXPECT_EQ(Selected(), "Entry 2");
    EXPECT_EQ(Centred(), "Entry 0") << "until the spring arrives";
    EXPECT_EQ(scroll->currentMomentum(), Vector3::zero());
    Settle();
    EXPECT_TRUE(ui::Readiness::IsReady());
    EXPECT_NEAR(PanelX(), -100, 0.01f);
    // The offset is the list's position negated, which keeps the clip region still while the
    // content moves.
    EXPECT_NEAR(panel->clipOffset().x, 100, 0.01f) << "the region stays put on the screen";
    EXPECT_EQ(Centred(), "Entry 2");
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
    EXPECT_EQ(ui::Query::HitTest(Screen(0, 0).x, Screen(0, 0).y).object, Entry(2));

    // A short drag that ends nearest the selected child reselects it.
    Drag({0, 0}, {-10, 0}, 2, 60);
    // The list went from -100 to -120, which puts Entry 2 at -20 and Entry 3 at 30, so Entry 2 is
    // still nearest.
    EXPECT_EQ(Selected(), "Entry 2");
    EXPECT_EQ(events.back(), "reselected");
    EXPECT_EQ(events.size(), 3u);
    Settle();
    EXPECT_NEAR(PanelX(), -100, 0.01f);
}

TEST_F(CenterOnChildTest, AThrowPicksTheChildShiftedAgainstTheMomentumByATenthOfItsAmount) {
    AddEntries(12);
    // Compares squared distances, which gives the same order without a root. On a tie the lower
    // index stays.
    auto nearest = [&](Vector3 point) {
        int best = 0;
        for (int i = 1; i < grid->transform()->childCount(); ++i)
            if ((Entry(i)->transform()->position() - point).sqrMagnitude() <
                (Entry(best)->transform()->position() - point).sqrMagnitude())
                best = i;
        return "Entry " + std::to_string(best);
    };
    // Heard before the centring component, as the finger lifts: the entries nearest
    // the centre and nearest the point the glide would bring there.
    Vector3 thrown;
    std::string atCentre, atGlide;
    Connection recorder = scroll->onDragFinished.Subscribe([&] {
        thrown = scroll->currentMomentum();
        const Vector4 clip = panel->finalClipRegion();
        // The clip region is in list units, so the list's position is added. With the list at -80
        // and the offset at 80 the centre comes out at 0.
        const Vector3 centre = list->transform()->localPosition() + Vector3{clip.x, clip.y, 0};
        atCentre = nearest(centre);
        // Subtracted because content thrown left brings in entries from the right: a momentum of
        // -10 with an amount of 30 moves the point by 10 × 3 = 30 to the right.
        atGlide = nearest(centre - thrown * (scroll->momentumAmount * 0.1f));
    });
    AddCentring();
    Drag({0, 0}, {-20, 0}, 4, 0);

    ASSERT_LT(thrown.x, -1.0f) << "the finger was still moving";
    // If both points had the same nearest entry, the test would pass even with the momentum
    // ignored.
    ASSERT_NE(atGlide, atCentre) << "the throw must decide";
    EXPECT_EQ(Selected(), atGlide);
    EXPECT_EQ(scroll->currentMomentum(), Vector3::zero()) << "the centring took the glide over";
    Settle();
    EXPECT_EQ(Centred(), atGlide);
    EXPECT_NEAR(centring->selectedObject()->transform()->position().x, 0, 0.01f);
}

TEST_F(CenterOnChildTest, SettingTheSelectionRaisesChangedOnlyForAnotherObject) {
    AddEntries(3);
    AddCentring();
    // Drops the event of enabling, which has already selected Entry 0.
    events.clear();
    centring->SetSelectedObject(Entry(0));
    centring->SetSelectedObject(Entry(1));
    centring->ClearCenterObject();
    centring->ClearCenterObject();
    // Setting Entry 0 again reselects it, Entry 1 is a change, clearing is a change to nothing,
    // and clearing twice counts as selecting the same nothing again.
    EXPECT_EQ(events, (std::vector<std::string>{"reselected", "changed", "changed", "reselected"}));
    EXPECT_EQ(Selected(), "none");
}

TEST_F(CenterOnChildTest, CenteringOnAChildAtOnceOrBySpringAndNothingForAnObjectOutsideTheGrid) {
    AddEntries(5);
    GameObject* stranger = Child(list, "Stranger", {150, 0, 0});
    // Lies below the grid but not directly: only the grid's own children can be centred on.
    GameObject* grandchild = Child(Entry(4), "Inner");
    AddCentring();
    // The spring of enabling has to be over, or the check that no spring is active would see that
    // one.
    Settle();
    events.clear();

    for (GameObject* outsider : {stranger, grandchild}) {
        centring->CenterOnTransform(outsider->transform(), true);
        centring->CenterOnTransform(outsider->transform(), false);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(PanelX(), 0);
    EXPECT_EQ(list->GetComponent<ui::SpringPanel>()->isActiveAndEnabled(), false);

    centring->CenterOnTransform(Entry(3)->transform(), true);
    // Entry 3 is at 3 × 50 = 150, so the list has to stand at -150, and it does without a frame
    // having run.
    EXPECT_EQ(PanelX(), -150);
    EXPECT_EQ(panel->clipOffset().x, 150);
    EXPECT_EQ(Selected(), "Entry 3");
    EXPECT_EQ(Centred(), "Entry 0") << "no spring ran";
    EXPECT_EQ(ui::Query::HitTest(Screen(0, 0).x, Screen(0, 0).y).object, Entry(3));

    centring->CenterOnTransform(Entry(1)->transform(), false);
    EXPECT_EQ(Selected(), "Entry 1");
    Settle();
    EXPECT_NEAR(PanelX(), -50, 0.01f);
    EXPECT_EQ(Centred(), "Entry 1");
    // One event for each of the two moves; the arrival of the spring adds none.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(CenterOnChildTest, AVerticalListKeepsItsCrossAxisWhenCentring) {
    scroll->movement = ui::Movement::Vertical;
    AddEntries(3);
    // Placed off both axes before the component is added: the 30 in x must be ignored and only the
    // -80 in y followed.
    Entry(2)->transform()->SetLocalPosition({30, -80, 0});
    AddCentring();
    // At once, even while the spring to Entry 0 has yet to arrive.
    centring->CenterOnTransform(Entry(2)->transform(), true);
    EXPECT_EQ(list->transform()->localPosition(), (Vector3{0, 80, 0}));
    EXPECT_EQ(panel->clipOffset(), (Vector2{0, -80}));
    // Gives the spring started by enabling time to act; it must not pull the list back to Entry 0
    // after the jump.
    Frames(30);
    EXPECT_EQ(list->transform()->localPosition(), (Vector3{0, 80, 0}));
}

// On a phone 640 pixels wide the screen's x is divided by 2 and 16 taken off: a tap
// at 320 reaches 144 units from the clip region's left edge (-160), the entry at -16.
TEST_F(CenterOnChildTest, ATapCentresTheChildAtItsPlaceInListUnits) {
    engine::Screen::SetResolution(640, 1136);
    // The form factor has to be worked out anew from the resolution just set.
    DeviceInfo::ResetForTests();
    ASSERT_NE(DeviceInfo::Instance().formFactor(), DeviceInfo::FormFactor::iPad);
    panel->SetBaseClipRegion({0, 0, 320, 100});
    // Sixteen entries from -156 to 144 fill the region of 320. Entry 7 is at -16 and Entry 8 at 4.
    AddEntries(16, 20, -156, 10);
    GameObject* background = Child(list, "Background");
    background->AddComponent<ui::Widget>()->SetDimensions(320, 100);
    background->AddComponent<ui::BoxCollider>()->FitToWidget();
    auto* taps = background->AddComponent<TapToCentre>();
    AddCentring();
    taps->centring = centring;
    Settle();
    ASSERT_EQ(Selected(), "Entry 8") << "at 4, nearest the centre";
    events.clear();

    const float y = 568;
    // Centring Entry 8 moved the list to -4 and the region's left edge to -156. 144 units from
    // there is -12, which is 4 from Entry 7 and 16 from Entry 8.
    Tap({320, y});
    ASSERT_EQ(taps->answers, (std::vector<bool>{false}));
    EXPECT_EQ(Selected(), "Entry 7");
    EXPECT_TRUE(centring->characterWasClicked());
    // Unlike a drag, which keeps the old centred object until the spring arrives, a tap on another
    // child drops it at once.
    EXPECT_EQ(Centred(), "none");
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    Settle();
    EXPECT_NEAR(PanelX(), 16, 0.01f);
    EXPECT_EQ(Centred(), "Entry 7");
    // The mark of the click outlasts the spring's arrival and is taken off only by this call.
    centring->CharacterFocusedFromClick();
    EXPECT_FALSE(centring->characterWasClicked());

    // The region's left edge followed the scroll to -176: 352 pixels reach -16 again.
    Tap({352, y});
    EXPECT_EQ(taps->answers.back(), true) << "selected and centred: nothing moves";
    EXPECT_FALSE(list->GetComponent<ui::SpringPanel>()->isActiveAndEnabled());
    EXPECT_FALSE(centring->characterWasClicked());

    // Selected but not centred: it springs, still without an event. Entry 9 is 200
    // units from the left edge: 2 × (200 + 16) pixels.
    centring->SetSelectedObject(Entry(9));
    // Removes the event of that selection, so the empty list at the end speaks for the tap and its
    // spring alone.
    events.clear();
    Tap({432, y});
    EXPECT_EQ(taps->answers.back(), true);
    EXPECT_EQ(Centred(), "none");
    EXPECT_TRUE(list->GetComponent<ui::SpringPanel>()->isActiveAndEnabled());
    Settle();
    EXPECT_NEAR(PanelX(), -24, 0.01f);
    EXPECT_EQ(Centred(), "Entry 9");
    EXPECT_TRUE(events.empty());
}

TEST_F(CenterOnChildTest, OnATabletTheScreenIsDividedBy384With48TakenOff) {
    engine::Screen::SetResolution(1536, 2048);
    engine::Screen::SetDpi(264);
    DeviceInfo::ResetForTests();
    // The tap below only tests the tablet's conversion if the device is taken for one.
    ASSERT_EQ(DeviceInfo::Instance().formFactor(), DeviceInfo::FormFactor::iPad);
    panel->SetBaseClipRegion({0, 0, 320, 100});
    AddEntries(16, 20, -156, 10);
    AddCentring();
    // 768 / 4 − 48 = 144 from the left edge: the entry at -16.
    EXPECT_FALSE(centring->CenterOnClosestChildAtPosition({768, 0}));
    EXPECT_EQ(Selected(), "Entry 7");
}

TEST_F(CenterOnChildTest, WithoutAScrollViewAboveTheComponentSwitchesItselfOff) {
    GameObject* loose = Child(m_root, "Loose");
    // There is a child to centre on, so the missing scroll view is what keeps the selection empty.
    Child(loose, "Only child");
    auto* alone = loose->AddComponent<CenterOnChild>();
    EXPECT_FALSE(alone->enabled());
    EXPECT_EQ(alone->scrollView(), nullptr);
    EXPECT_FALSE(alone->CenterOnClosestChildAtPosition({10, 10}));
    alone->CenterOnTransform(loose->transform()->GetChild(0), true);
    EXPECT_EQ(alone->selectedObject(), nullptr);
}

TEST_F(CenterOnChildTest, AnEmptyGridSelectsNothingAndMovesNothing) {
    AddCentring();
    // Enabling still sets a selection, but from nothing to nothing, which counts as the same
    // object.
    EXPECT_EQ(events, (std::vector<std::string>{"reselected"}));
    // The spring component is added to the list only once there is something to move to.
    EXPECT_EQ(list->GetComponent<ui::SpringPanel>(), nullptr);
    EXPECT_FALSE(centring->CenterOnClosestChildAtPosition({10, 10}));
}
