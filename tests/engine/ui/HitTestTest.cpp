/*
 * Checks which object a point on the screen reaches. A query goes through the cameras from the
 * deepest down, then compares panel depth, then widget depth, and passes over whatever is switched
 * off, on an unseen layer or clipped away. Queries take pixels while objects are placed in
 * interface units: here the origin is pixel (480, 960) and one unit covers 4 pixels, a conversion
 * that Screen() does for the tests.
 */
#include "UiTestSupport.h"
#include "engine/ui/core/Panel.h"

#include <functional>

using namespace engine;
using namespace engine::ui;

class HitTestTest : public UiTest {};

// Two 100×100 buttons overlap around the origin; the table says which one a tap at
// the centre reaches after a change.
TEST_F(HitTestTest, TheDeeperElementWinsAndSwitchedOffOnesAreNotHit) {
    struct Case {
        const char* name;
        std::function<void(GameObject* back, GameObject* front)> change;
        const char* expected; // "" for nothing
    };
    const Case cases[] = {
        {"the deeper widget", [](GameObject*, GameObject*) {}, "Front"},
        {"a depth swap", [](GameObject* back, GameObject*) { back->GetComponent<Widget>()->SetDepth(9); }, "Back"},
        {"the deeper panel beats the deeper widget",
         [](GameObject* back, GameObject*) {
             // The back button's parent is its panel. At depth 2 against 1 it decides the matter,
             // although the front widget is still the deeper of the two.
             back->transform()->parent()->gameObject()->GetComponent<Panel>()->SetDepth(2);
         },
         "Back"},
        {"a disabled collider",
         [](GameObject*, GameObject* front) { front->GetComponent<BoxCollider>()->SetEnabled(false); }, "Back"},
        {"an inactive object", [](GameObject*, GameObject* front) { front->SetActive(false); }, "Back"},
        {"both switched off",
         [](GameObject* back, GameObject* front) {
             front->SetActive(false);
             back->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         ""},
        {"a layer the camera does not see", [](GameObject*, GameObject* front) { front->SetLayer(5); }, "Back"},
        {"equal depths: the later one",
         [](GameObject* back, GameObject*) { back->GetComponent<Widget>()->SetDepth(1); }, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        GameObject* root = MakeRoot();
        // The camera sees every layer but 5, the one a case moves the front button to.
        root->GetComponentInChildren<Camera>()->SetCullingMask(~(1 << 5));
        GameObject* backPanel = Child(root, "BackPanel");
        backPanel->AddComponent<Panel>()->SetDepth(1);
        GameObject* frontPanel = Child(root, "FrontPanel");
        frontPanel->AddComponent<Panel>()->SetDepth(1);
        // Shifted 10 units in opposite directions, both buttons still cover the origin.
        GameObject* back = Button(backPanel, "Back", {10, 10, 0}, 100, 100, 0);
        GameObject* front = Button(frontPanel, "Front", {-10, -10, 0}, 100, 100, 1);
        c.change(back, front);
        const Hit hit = Query::HitTest(Screen(0, 0).x, Screen(0, 0).y);
        // The object's name is read only after a hit; a miss compares as an empty string.
        EXPECT_EQ(hit ? hit.object->name() : std::string(), c.expected);
    }
}

TEST_F(HitTestTest, EdgesCountOnTheLowSideOnly) {
    GameObject* root = MakeRoot();
    // 40×20 centred at (20, 10): x from 0 to 40, y from 0 to 20 (pixels 480..640, 960..1040).
    Button(root, "Button", {20, 10, 0}, 40, 20);
    struct Case {
        float x, y;
        bool hit;
    };
    // The left and bottom edges belong to the button, the right and top ones do not, so two
    // buttons side by side never share a point. The quarter pixels test just beside an edge:
    // 639.75 is still inside, 640 is not.
    const Case cases[] = {
        {480, 960, true},                              // bottom-left corner
        {479.75f, 960, false},                         // just left of it
        {480, 959.75f, false},                         // just below
        {639.75f, 1039.75f, true}, {640, 1000, false}, // the right edge
        {560, 1040, false},                            // the top edge
        {560, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(static_cast<bool>(Query::HitTest(c.x, c.y)), c.hit);
    }
    // 40 by 20 units at 4 pixels each give 160 by 80, measured from the bottom-left corner.
    EXPECT_EQ(Query::ScreenRect(*Query::FindByPath("UI Root/Button")), Rect(480, 960, 160, 80));
}

TEST_F(HitTestTest, AClippingPanelHidesWhatLiesOutsideItsRegion) {
    GameObject* root = MakeRoot();
    GameObject* list = Child(root, "List");
    auto* panel = list->AddComponent<Panel>();
    panel->SetClipping(Clipping::Clip);
    // The region is given by its centre and size, so it reaches from -50 to 50 both ways.
    panel->SetBaseClipRegion({0, 0, 100, 100});
    GameObject* inside = Button(list, "Inside", {0, 30, 0}, 80, 30);
    GameObject* across = Button(list, "Across", {0, 60, 0}, 80, 30); // y from 45 to 75; the region ends at 50
    GameObject* outside = Button(list, "Outside", {0, 90, 0}, 80, 30);
    EXPECT_EQ(Query::HitTest(Screen(0, 30).x, Screen(0, 30).y).object, inside);
    // A button that is partly cut off can still be hit on its visible part: 48 lies within both
    // the button and the region, 52 only within the button.
    EXPECT_EQ(Query::HitTest(Screen(0, 48).x, Screen(0, 48).y).object, across);
    EXPECT_FALSE(Query::HitTest(Screen(0, 52).x, Screen(0, 52).y));
    EXPECT_FALSE(Query::HitTest(Screen(0, 90).x, Screen(0, 90).y));
    EXPECT_FALSE(Query::IsClipped(*inside));
    EXPECT_TRUE(Query::IsClipped(*across)); // its centre is outside
    EXPECT_TRUE(Query::IsClipped(*outside));
    // Scrolling moves the content: the panel one way, the clip offset the other.
    list->transform()->SetLocalPosition({0, -60, 0});
    // In the panel's own space the region now reaches from y 10 to 110, which takes in the button
    // centred at 90. On screen that button sits at 90 - 60 = 30, where the next tap finds it.
    panel->SetClipOffset({0, 60});
    EXPECT_FALSE(Query::IsClipped(*outside));
    EXPECT_EQ(Query::HitTest(Screen(0, 30).x, Screen(0, 30).y).object, outside);
}

TEST_F(HitTestTest, TheDeeperEventCameraSeesTouchesFirst) {
    GameObject* menu = MakeRoot();
    GameObject* overlay = MakeRoot();
    overlay->SetName("Overlay");
    // Moved far away, the overlay shares no space with the menu. Each root brings its own camera,
    // so the same pixel falls on the centre of both buttons.
    overlay->transform()->SetPosition({0, 1000, 0});
    // The overlay draws on top: its camera is deeper.
    overlay->GetComponentInChildren<Camera>()->SetDepth(2);
    // Depth 50 against 0 would win within one camera; here the camera's depth is compared first.
    GameObject* under = Button(menu, "Under", {0, 0, 0}, 100, 100, 50);
    GameObject* over = Button(overlay, "Over", {0, 0, 0}, 100, 100, 0);
    EXPECT_EQ(Query::HitTest(480, 960).object, over);
    over->SetActive(false);
    // When the deeper camera finds nothing at the point, the next one is asked.
    EXPECT_EQ(Query::HitTest(480, 960).object, under);
}
