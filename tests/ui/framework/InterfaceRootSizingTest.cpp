/*
 * Checks that three sizing helpers measure by the controller's 480-unit root while their objects
 * hang under another root of 568. The tests call Controller() before they build anything under
 * OtherRoot(), then compare sizes and positions with fixed numbers. Those numbers only come out of
 * 480: a helper that read the root above it would be 88 units off, or 44 where it takes half.
 */
#include "ScreenControllerTestSupport.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Root.h"
#include "ui/framework/centering/CenterAnchor.h"
#include "ui/framework/resizers/ScrollViewHeightResizer.h"
#include "ui/framework/resizers/UIWidgetResizer.h"

using namespace engine;

// The screen controller's root is 480 units high; a second root of 568 units (a
// preview's own interface) holds the sized objects. They size themselves by the
// interface's root, not by the root they happen to sit under.
class InterfaceRootSizingTest : public ScreenControllerTest {
protected:
    GameObject* OtherRoot() { return MakeRoot(568); }
};

TEST_F(InterfaceRootSizingTest, ABackgroundTakesTheInterfacesHeightLessItsMargin) {
    Controller();
    GameObject* screen = Child(OtherRoot(), "Screen");
    auto* background = Child(screen, "Background")->AddComponent<ui::Widget>();
    background->SetDimensions(300, 10);
    // The resizer is added while the screen is inactive, so its background is already set when
    // activation puts it to work.
    screen->SetActive(false);
    screen->AddComponent<UIWidgetResizer>()->_anchorBackground = background;
    screen->SetActive(true);
    EXPECT_EQ(background->height(), 480 - 84);
    EXPECT_EQ(background->width(), 300);
}

TEST_F(InterfaceRootSizingTest, AnAnchorGoesToHalfTheInterfacesHeight) {
    Controller();
    GameObject* anchored = Child(OtherRoot(), "Anchored", {12, -5, 3});
    anchored->AddComponent<UI::CenterAnchor>()->useY = true;
    Frame();
    // Half of 480 is 240. Only useY is set, so x and z stay as they were.
    EXPECT_EQ(anchored->transform()->localPosition(), (Vector3{12, 240, 3}));
}

TEST_F(InterfaceRootSizingTest, AScrollViewIsStretchedOverTheInterfacesHeight) {
    Controller();
    GameObject* screen = Child(OtherRoot(), "Screen");
    GameObject* listObject = Child(screen, "List");
    auto* panel = listObject->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 300, 100});
    listObject->AddComponent<ui::ScrollView>()->movement = ui::Movement::Vertical;
    GameObject* collider = Child(screen, "Collider");
    auto* resizer = screen->AddComponent<ScrollViewHeightResizer>();
    resizer->_scrollPanel = panel;
    resizer->_scrollCollider = collider;
    resizer->_staticObjectsHeight = 200;
    resizer->_centerOffset = -240;
    resizer->RearrangeWidgets();
    // 480 less the 200 units of static objects leaves 280; the 568 root would have given 368.
    EXPECT_EQ(panel->baseClipRegion(), Vector4(0, 0, 300, 280));
    EXPECT_EQ(collider->transform()->localPosition().y, 0);
    EXPECT_EQ(collider->transform()->localScale().y, 280);
}
