/*
 * Checks the components that fit the UI to a screen's shape, each built on a small scene made by
 * hand and mostly driven by frames. A test sets the resolution first, then makes a root of a known
 * design height, adds the component under test and compares the resulting sizes and positions with
 * numbers worked out from those two. Where display cut-outs matter, a fake native plugin supplies
 * them before the component reads the safe area. The safe area, the device utility and the native
 * bridge keep static state, so the fixture resets them around each test.
 */
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/resizers/AnchorWidthResizerHelper.h"
#include "ui/framework/resizers/RootScaler.h"
#include "ui/framework/resizers/SafeAreaFooterScaler.h"
#include "ui/framework/resizers/ScrollPanelPixelPerfect.h"
#include "ui/framework/resizers/ScrollViewHeightResizer.h"
#include "ui/framework/resizers/UICameraScreenClipping.h"
#include "ui/framework/resizers/UIWidgetResizer.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Utilities::SafeArea;

class ResizersTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        UiTest::TearDown();
    }
    // All three are reset together because they feed each other: the bridge holds the fake plugin
    // class, the device utility reads the insets through it, and the safe area is worked out from
    // those. Clearing one alone could leave a band from an earlier phone in the next case.
    static void Reset() {
        SafeArea::ResetForTests();
        DeviceUtility::ResetForTests();
        NativeBridge::ResetForTests();
    }
    // An Android phone whose plugin reports display cut-outs of these pixels.
    static void AndroidPhone(int32_t top, int32_t bottom) {
        Application::SetFlavour(DeviceFlavour::Android);
        NativeClassHandler plugin;
        // The constructor lambda and the methods inside it run later, when the device utility
        // first makes the plugin object, so the two insets are captured by value and not by
        // reference to this function's parameters.
        plugin.SetConstructor([top, bottom](const NativeArgs&) {
            NativeObjectHandler object;
            object.Method("set_debugLogEnabled", [](const NativeArgs&) { return NativeValue(); });
            object.Method("isTablet", [](const NativeArgs&) { return NativeValue(false); });
            object.Method("getTopInset", [top](const NativeArgs&) { return NativeValue(top); });
            object.Method("getBottomInset", [bottom](const NativeArgs&) { return NativeValue(bottom); });
            return object;
        });
        NativeBridge::RegisterClass("com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                                    std::move(plugin));
    }
    Root* RootOf(GameObject* root) { return root->GetComponent<Root>(); }
};

// The expected height is 320 times height over width, cut to a whole number, once the screen is
// taller than 1.5: 1242 x 2688 gives 2.164 x 320 = 692.6, so 692. Screens of 1.5 or squatter,
// landscape ones too, get 480.
TEST_F(ResizersTest, TheRootsDesignHeightFollowsTheScreensShape) {
    struct Case {
        int32_t width, height;
        int32_t manualHeight;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 568}, // ratio 1.78: 320 units across
        {640, 960, 480},   // ratio 1.5 exactly
        {1242, 2688, 692}, {1920, 1080, 480},
        {768, 1024, 480},  {300, 470, 700}, // taller than 1.5 but under 481 pixels: left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        // 700 is a height that neither rule yields for these screens, so the last case can tell a
        // root that was left alone from one that was set to 480 or 568.
        GameObject* root = MakeRoot(700);
        root->AddComponent<RootScaler>();
        EXPECT_EQ(RootOf(root)->manualHeight(), c.manualHeight);
        // The height is already right once the component is added, but the camera is only checked
        // after a frame. Its orthographic size is half the visible height, so a design height of
        // 568 gives 284.
        Frame();
        EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->GetComponent<Camera>()->orthographicSize(),
                  static_cast<float>(c.manualHeight) / 2)
            << "the event camera shows the design height";
        // The root goes before the next case, which makes its own root for another resolution.
        DestroyImmediate(root);
    }
    EXPECT_EQ(RootScaler::ManualHeightFor(0, 0), 568) << "no screen size counts as the default phone";
}

// The camera's viewport narrowed to the design width: on a 1080 × 1920 screen with
// 568 units of height the UI is 319.5 units wide, less than a screen's 326, so the
// screen's viewport is the whole width (cut to the screen) and a popup's 0.86 of it.
TEST_F(ResizersTest, ACameraIsClippedToTheDesignWidthAndGivenItsViewportBack) {
    Screen::SetResolution(1080, 1920);
    MakeRoot(568);
    // Fractions are target width over UI width: 326 / 319.5 = 1.0203 for a screen and 274 / 319.5
    // = 0.8576 for a popup. The function returns the raw fraction, above 1 here; the cut to the
    // screen comes later, when the viewport is set.
    EXPECT_NEAR(UICameraScreenClipping::WidthFraction(false), 1.0203f, 1e-4f);
    EXPECT_NEAR(UICameraScreenClipping::WidthFraction(true), 0.8576f, 1e-4f);
    GameObject* model = GameObject::Create("Model Camera");
    auto* camera = model->AddComponent<Camera>();
    // The viewport starts with a y and height other than 0 and 1, so the checks below can tell
    // that clipping only touches x and width.
    camera->SetRect({0, 0.1f, 1, 0.8f});
    auto* clipping = model->AddComponent<UICameraScreenClipping>();
    Frame(); // clips for screens when it starts
    EXPECT_EQ(camera->rect(), Rect(0, 0.1f, 1, 0.8f)) << "centred and cut to the screen; y and height stay";
    EXPECT_EQ(clipping->previousRect(), Rect(0, 0.1f, 1, 0.8f));
    // A popup's narrower viewport is centred: width 0.8576 leaves 0.1424, half of it on each side,
    // so x becomes 0.0712.
    clipping->CalculateClipping(true);
    EXPECT_NEAR(camera->rect().width, 274.0f / 319.5f, 1e-5f);
    EXPECT_NEAR(camera->rect().x, (1 - 274.0f / 319.5f) / 2, 1e-5f);
    EXPECT_EQ(camera->rect().y, 0.1f);
    EXPECT_EQ(camera->rect().height, 0.8f);
    // Each call first keeps the viewport it finds. After the popup call that is the narrowed one,
    // so the original full-width rectangle is no longer held, and the reset below returns to
    // 0.8576 instead of 1. Callers who want the original back must reset between two calls.
    clipping->CalculateClipping(false);
    EXPECT_NEAR(clipping->previousRect().width, 274.0f / 319.5f, 1e-5f) << "called twice: the narrowed one is kept";
    clipping->ResetClipping();
    EXPECT_NEAR(camera->rect().width, 274.0f / 319.5f, 1e-5f);
    // A reset also empties the kept rectangle, so all zeros means that nothing is held to give
    // back.
    EXPECT_EQ(clipping->previousRect(), Rect(0, 0, 0, 0));

    ScopedLogCapture log;
    GameObject::Create("No Camera")->AddComponent<UICameraScreenClipping>()->CalculateClipping(false);
    EXPECT_TRUE(log->Contains(LogType::Error, "The UICameraScreenClipping script is not attached to a Camera"));
}

// The clipping is called directly, with no root made and no frame run. The width fraction needs
// the root's design height, so without a root the call logs an error and the camera keeps its
// default full viewport.
TEST_F(ResizersTest, WithoutARootTheClippingSaysSoAndLeavesTheViewport) {
    auto* camera = GameObject::Create("Model Camera")->AddComponent<Camera>();
    auto* clipping = camera->gameObject()->AddComponent<UICameraScreenClipping>();
    ScopedLogCapture log;
    clipping->CalculateClipping(false);
    EXPECT_TRUE(log->Contains(LogType::Error, "UIRoot doesn't exist."));
    EXPECT_EQ(camera->rect(), Rect(0, 0, 1, 1));
}

// The resolution equals the design size, 320 x 568, so one pixel is one unit and the bottom band
// of 20 lifts the button from 5 to 25. The top band of 30 plays no part. With no band the button
// stays at 5, yet the footer still counts as handled.
TEST_F(ResizersTest, AFooterIsLiftedAboveTheBottomBandOnce) {
    struct Case {
        int32_t top, bottom;
        float y;
    };
    for (const Case& c : {Case{30, 20, 25}, Case{0, 0, 5}}) {
        SCOPED_TRACE(c.bottom);
        // The second case needs a fresh engine and cleared device state, otherwise the insets of
        // the first phone could still be in force when the fake plugin for the second is
        // registered.
        Engine::Shutdown();
        Reset();
        AndroidPhone(c.top, c.bottom);
        Screen::SetResolution(320, 568);
        GameObject* root = MakeRoot(568);
        GameObject* footer = Child(root, "Footer");
        GameObject* button = Child(footer, "Button", {40, 5, 0});
        auto* scaler = footer->AddComponent<SafeAreaFooterScaler>();
        scaler->footerItems.emplace_back(button->transform());
        Frame();
        EXPECT_EQ(button->transform()->localPosition().y, c.y);
        EXPECT_TRUE(scaler->hasOffsetButtons());
        // Running the start step again by hand must not add the band twice: without the flag the
        // button would end at 45.
        scaler->Start();
        EXPECT_EQ(button->transform()->localPosition().y, c.y) << "once";
        DestroyImmediate(root);
    }
}

TEST_F(ResizersTest, ABackgroundTakesTheRootsHeightLessItsMargin) {
    GameObject* root = MakeRoot(568);
    GameObject* screen = Child(root, "Screen");
    auto* background = Child(screen, "Background")->AddComponent<Widget>();
    background->SetDimensions(300, 10);
    // The screen is switched off while the resizer is added, so its background is assigned before
    // it wakes. Switching the screen on then does the resize at once, with no frame in between:
    // 568 - 84 = 484.
    screen->SetActive(false);
    screen->AddComponent<UIWidgetResizer>()->_anchorBackground = background;
    screen->SetActive(true);
    EXPECT_EQ(background->height(), 568 - 84);
    EXPECT_EQ(background->width(), 300);
}

TEST_F(ResizersTest, AWidgetIsAsWideAsTheWidestOfItsSetPlusTheOffset) {
    MakeRoot();
    auto* mine = Child(m_root, "Mine")->AddComponent<Widget>();
    mine->SetWidth(7);
    auto* helper = mine->gameObject()->AddComponent<AnchorWidthResizerHelper>();
    helper->_myWidget = mine;
    helper->_offset = 10;
    Frame();
    EXPECT_EQ(mine->width(), 7) << "no widgets, no change";
    // The widest, 140, stands in the middle, so taking the first or the last width would fail: 140
    // + 10 = 150. The set is filled after a frame has already run, which shows that the helper
    // still reacts to widgets added later.
    for (int32_t width : {100, 140, 120}) {
        auto* widget = Child(m_root, "Other")->AddComponent<Widget>();
        widget->SetWidth(width);
        helper->_allWidgets.emplace_back(widget);
    }
    Frame();
    EXPECT_EQ(mine->width(), 150);
}

// A root of 568 units, 200 of them fixed, on a phone with bands of 30 and 20: the
// list shows 318 units; its touch area spans the 368 without the bands.
TEST_F(ResizersTest, AScrollViewIsStretchedBetweenItsFixedAreas) {
    AndroidPhone(30, 20);
    Screen::SetResolution(320, 568);
    GameObject* root = MakeRoot(568);
    GameObject* screen = Child(root, "Screen", {0, 0, 3});
    GameObject* listObject = Child(screen, "List");
    auto* panel = listObject->AddComponent<Panel>();
    panel->SetClipping(Clipping::Clip);
    panel->SetBaseClipRegion({5, 0, 300, 100});
    listObject->AddComponent<ScrollView>()->movement = Movement::Vertical;
    GameObject* grid = Child(listObject, "Grid", {0, -40, 0});
    auto* table = grid->AddComponent<Table>();
    table->columns = 1;
    for (int i = 0; i < 3; ++i)
        Child(grid, "Row")->AddComponent<Widget>()->SetDimensions(200, 50);
    GameObject* collider = Child(screen, "Collider");
    GameObject* barObject = Child(screen, "Bar");
    auto* bar = barObject->AddComponent<ScrollBar>();
    bar->backgroundWidget = Child(barObject, "Back")->AddComponent<Widget>();
    bar->foregroundWidget = Child(barObject, "Fore")->AddComponent<Widget>();
    // The list begins in a scrolled state, with a clip offset of -25 and its grid at -40, so the
    // checks can see the resizer put both back.
    panel->SetClipOffset({0, -25});

    auto* resizer = screen->AddComponent<ScrollViewHeightResizer>();
    resizer->_scrollBar = barObject;
    resizer->_scrollCollider = collider;
    resizer->_scrollPanel = panel;
    resizer->_grid = grid;
    resizer->_staticObjectsHeight = 200;
    // The clip region's expected centre of -16 agrees with this offset plus half the root's
    // height: -300 + 284.
    resizer->_centerOffset = -300;
    resizer->_topStaticObjectsHeight = 100;
    resizer->_addTopCollider = true;
    resizer->_addBottomcollider = true;
    int rearranged = 0;
    Connection counted = resizer->onRearrangedScrollView.Subscribe([&] { ++rearranged; });

    // Reading the clipping is enough to arrange the view, before any frame has run. Code that asks
    // early therefore gets the final height: 568 - 200 fixed - 30 - 20 = 318. The x and width of
    // the clip region, 5 and 300, stay as they were set.
    EXPECT_EQ(resizer->clipping().w, 318) << "arranged on the first read";
    EXPECT_EQ(panel->baseClipRegion(), Vector4(5, -16, 300, 318));
    EXPECT_EQ(listObject->transform()->localPosition().y, 25) << "back at the list's start";
    EXPECT_EQ(grid->transform()->localPosition().y, 0);
    EXPECT_EQ(collider->transform()->localPosition().y, -16);
    EXPECT_EQ(collider->transform()->localScale().y, 368);
    EXPECT_EQ(bar->backgroundWidget->height(), 318);
    EXPECT_EQ(bar->foregroundWidget->height(), 318);
    // The bar hangs below the fixed objects at the top and the top band, 100 + 30 under the root's
    // height, which is 438.
    EXPECT_EQ(barObject->transform()->localPosition().y, 568 - 100 - 30);
    EXPECT_EQ(rearranged, 1);
    // Blockers over the screen's pixels above and below the touch area.
    const Transform* top = screen->transform()->Find("TopScrollBlocker");
    const Transform* bottom = screen->transform()->Find("BottomScrollBlocker");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // The touch area is centred on -16 with half of 368 on each side, so it runs from -200 to 168.
    // The top blocker covers the rest up to 568: a height of 400 centred at 368.
    EXPECT_EQ(top->localScale(), Vector3(320, 568 - (-16 + 184), 1));
    EXPECT_EQ(top->localPosition(), Vector3(0, 568 - 400.0f / 2, 3));
    EXPECT_EQ(bottom->localScale(), Vector3(320, -16 - 184, 1));
    EXPECT_EQ(bottom->localPosition(), Vector3(0, -200.0f / 2, 3));

    // Started, it arranges again; asked, on the next frame; the blockers stay two.
    Frame();
    EXPECT_EQ(rearranged, 2);
    resizer->_staticObjectsHeight = 100;
    // Changing a height alone does nothing visible; the flag asks for a new layout, which the next
    // frame does and then clears the flag. With 100 fixed units the list grows to 568 - 100 - 50 =
    // 418.
    resizer->rearrange = true;
    EXPECT_EQ(panel->baseClipRegion().w, 318) << "not at once";
    Frame();
    EXPECT_EQ(panel->baseClipRegion().w, 418);
    EXPECT_EQ(rearranged, 3);
    EXPECT_FALSE(resizer->rearrange);
    int blockers = 0;
    for (int32_t i = 0; i < screen->transform()->childCount(); ++i)
        blockers += screen->transform()->GetChild(i)->gameObject()->name().find("ScrollBlocker") != std::string::npos;
    EXPECT_EQ(blockers, 2);
}

// None of the four references is set, and a single frame must log an error for each, so the report
// does not stop at the first gap.
TEST_F(ResizersTest, AScrollViewResizerNamesWhatItIsMissing) {
    MakeRoot(568);
    ScopedLogCapture log;
    Child(m_root, "Screen")->AddComponent<ScrollViewHeightResizer>();
    Frame();
    for (const char* missing :
         {"ScrollBar not set in ScrollViewHeightResizer", "ScrollCollider not set in ScrollViewHeightResizer",
          "ScrollPanel not set in ScrollViewHeightResizer", "Grid not set in ScrollViewHeightResizer"})
        EXPECT_TRUE(log->Contains(LogType::Error, missing)) << missing;
}

// On a 960 × 1920 screen with 480 units a pixel is a quarter unit; the panel moves
// onto the nearest one (halves to even), and stays there.
TEST_F(ResizersTest, AScrollPanelIsKeptOnWholePixels) {
    struct Case {
        float y;
        float snapped;
    };
    // With four pixels to a unit, y is multiplied by 4, rounded and divided again: 10.3 gives
    // 41.2, then 41, then 10.25. The two ties show the rounding to even: 41.5 goes up to 42 (10.5)
    // and 40.5 goes down to 40 (10.0).
    for (const Case& c : std::vector<Case>{{10.3f, 10.25f}, {10.375f, 10.5f}, {10.125f, 10.0f}, {-3.3f, -3.25f}}) {
        SCOPED_TRACE(c.y);
        GameObject* root = MakeRoot(480);
        GameObject* listObject = Child(root, "List", {0, c.y, 0});
        auto* panel = listObject->AddComponent<Panel>();
        panel->SetClipping(Clipping::Clip);
        listObject->AddComponent<ScrollView>();
        listObject->AddComponent<ScrollPanelPixelPerfect>();
        Frame();
        EXPECT_FLOAT_EQ(listObject->transform()->localPosition().y, c.snapped);
        // What the panel loses in position its clip offset gains, here 10.3 - 10.25 = 0.05, so
        // their sum and with it the visible region do not move.
        EXPECT_FLOAT_EQ(panel->clipOffset().y, c.y - c.snapped) << "the region stays put";
        // More frames must not shift it further; a snap that fed on its own result would drift.
        Frames(3);
        EXPECT_FLOAT_EQ(listObject->transform()->localPosition().y, c.snapped);
        DestroyImmediate(root);
    }
}
