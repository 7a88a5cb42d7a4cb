/*
 * Runs the sizing components against real widgets, sprites and panels on a simulated device and
 * compares the resulting sizes, depths and positions with worked numbers. The fixture registers
 * two small atlases, and its helpers hang a sprite and a container below the shared root, far
 * enough apart that a move shows. Some tests call a component's method directly; others step
 * frames and let the component act by itself. Device state is static, so it is cleared before and
 * after a test, and again wherever a test changes the screen resolution.
 */
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/framework/widgets/sizing/GenericResolutionSwitchHelper.h"
#include "ui/framework/widgets/sizing/PanelDepthCorrector.h"
#include "ui/framework/widgets/sizing/WidgetSizer.h"

#include <memory>

using namespace engine;
using namespace engine::ui;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using UI::Generic::FitSpriteToWidget;
using UI::Generic::PanelDepthCorrector;
using UI::Generic::WidgetSizer;
using Mode = FitSpriteToWidget::FittingMode;

class SizingTest : public UiTest {
protected:
    // The base SetUp comes first, then the device statics are cleared and set, and then the root
    // and atlases are made. The helpers look an atlas up by name, so both must be registered
    // before a test body starts.
    void SetUp() override {
        UiTest::SetUp();
        DeviceInfo::ResetForTests();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        MakeRoot();
        // Three sprites of one native size, 40 × 20: plain, with transparent margins
        // trimmed off, and twice as many pixels in an atlas of half-unit pixels.
        auto atlas = std::make_shared<Atlas>("Fit", 1.0f);
        atlas->AddSprite({.name = "wide", .width = 40, .height = 20});
        // The margins bring the trimmed picture back to the common native size: 1 + 36 + 3 = 40
        // wide and 2 + 16 + 2 = 20 high. A fit that ignored them would give 36 × 16.
        atlas->AddSprite({.name = "padded",
                          .width = 36,
                          .height = 16,
                          .paddingLeft = 1,
                          .paddingBottom = 2,
                          .paddingRight = 3,
                          .paddingTop = 2});
        // These two are a pair for the resolution switch tests: the detailed one has exactly twice
        // the pixels on both axes.
        atlas->AddSprite({.name = "icon", .width = 30, .height = 20});
        atlas->AddSprite({.name = "icon_hd", .width = 60, .height = 40});
        Atlas::Register(atlas);
        auto fine = std::make_shared<Atlas>("Fine", 0.5f);
        // With pixels of half a unit, 80 × 40 pixels come to 40 × 20 units.
        fine->AddSprite({.name = "big", .width = 80, .height = 40});
        Atlas::Register(fine);
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        DeviceUtility::ResetForTests();
        UiTest::TearDown();
    }
    // The sprite starts away from where MakeContainer puts its widget, so a fit that forgets to
    // move it is noticed. The atlas is set before the name, which is then looked up in it.
    Sprite* MakeSprite(const char* atlas, const char* name) {
        auto* sprite = Child(m_root, "Sprite", {-70, 90, 0})->AddComponent<Sprite>();
        sprite->SetAtlas(Atlas::Find(atlas));
        sprite->SetSpriteName(name);
        return sprite;
    }
    // The object's name matters: the table test finds the container again by "Container" to
    // destroy it.
    Widget* MakeContainer(int32_t width, int32_t height) {
        auto* container = Child(m_root, "Container", {30, -20, 0})->AddComponent<Widget>();
        container->SetDimensions(width, height);
        return container;
    }
};

// Each row gives a container and the size expected for a sprite of native shape 2:1. The sprite
// must also land on the container's position, whatever the mode does to its size.
TEST_F(SizingTest, ASpriteFitsItsContainerByTheMode) {
    struct Case {
        const char* what;
        Mode mode;
        int32_t containerWidth, containerHeight;
        int32_t width, height;
        const char* atlas = "Fit";
        const char* sprite = "wide";
    };
    // The scale comes from the two ratios of container to native size. In a 100 × 100 box these
    // are 100/40 = 2.5 and 100/20 = 5: constraining takes the smaller and gives 100 × 50, filling
    // takes the larger and gives 200 × 100. The "at most native" mode also caps the scale at 1, so
    // a box of 100 × 10 has ratios 2.5 and 0.5 and yields 20 × 10, while a roomy box leaves 40 ×
    // 20.
    const std::vector<Case> cases = {
        {"constrained in a square", Mode::Constrain, 100, 100, 100, 50},
        {"constrained in its own shape takes the width", Mode::Constrain, 80, 40, 80, 40},
        {"constrained in a tall box", Mode::Constrain, 30, 100, 30, 15},
        {"filling a square", Mode::Fill, 100, 100, 200, 100},
        {"filling a flat box", Mode::Fill, 100, 10, 100, 50},
        {"by the width", Mode::FitWidth, 100, 100, 100, 50},
        {"by the height", Mode::FitHeight, 100, 100, 200, 100},
        {"stretched", Mode::Stretch, 100, 100, 100, 100},
        {"native", Mode::PixelPerfect, 100, 100, 40, 20},
        {"native with its trimmed margins", Mode::PixelPerfect, 100, 100, 40, 20, "Fit", "padded"},
        {"native in half-unit pixels", Mode::PixelPerfect, 100, 100, 40, 20, "Fine", "big"},
        {"at most native: it fits", Mode::MaxSize, 100, 100, 40, 20},
        {"at most native: too narrow", Mode::MaxSize, 30, 100, 30, 15},
        {"at most native: too low", Mode::MaxSize, 100, 10, 20, 10},
        {"a mode outside the list leaves it native", static_cast<Mode>(9), 100, 100, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = MakeSprite(c.atlas, c.sprite);
        // A starting size of another shape than 2:1 shows that the fit works from the sprite's
        // native size and not from its current one.
        sprite->SetDimensions(7, 3);
        auto* fit = sprite->gameObject()->AddComponent<FitSpriteToWidget>();
        fit->_spriteToFit = sprite;
        fit->SetWidgetContainer(MakeContainer(c.containerWidth, c.containerHeight));
        fit->fittingMode = c.mode;
        fit->FitNow();
        EXPECT_EQ(sprite->width(), c.width);
        EXPECT_EQ(sprite->height(), c.height);
        EXPECT_EQ(sprite->transform()->position(), Vector3(30, -20, 0)) << "on the container";
        // Both objects go at once, so that the next row's search by name cannot meet an old
        // container.
        DestroyImmediate(sprite->gameObject());
        DestroyImmediate(GameObject::Find("Container"));
    }
}

// Checks each missing reference in turn: first a sprite without a container, then a container
// without a sprite. In both cases the call returns without touching size or position.
TEST_F(SizingTest, WithoutSpriteOrContainerNothingIsFitted) {
    Sprite* sprite = MakeSprite("Fit", "wide");
    sprite->SetDimensions(7, 3);
    auto* fit = sprite->gameObject()->AddComponent<FitSpriteToWidget>();
    fit->_spriteToFit = sprite;
    fit->FitNow();
    EXPECT_EQ(sprite->width(), 7);
    fit->_spriteToFit = nullptr;
    fit->SetWidgetContainer(MakeContainer(100, 100));
    fit->FitNow();
    EXPECT_EQ(sprite->width(), 7);
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(-70, 90, 0));
}

// FitNow is not called here; the fit happens within the frame because the component is set to run
// on update. When the container narrows to 60, the height follows the native shape: 60 × 20/40 =
// 30.
TEST_F(SizingTest, AFitThatRunsEveryFrameFollowsItsContainer) {
    Sprite* sprite = MakeSprite("Fit", "wide");
    Widget* container = MakeContainer(100, 100);
    auto* fit = sprite->gameObject()->AddComponent<FitSpriteToWidget>();
    fit->_spriteToFit = sprite;
    fit->SetWidgetContainer(container);
    fit->fittingMode = Mode::FitWidth;
    fit->_execute = FitSpriteToWidget::Execute::OnUpdate;
    Frame();
    EXPECT_EQ(sprite->width(), 100);
    container->SetWidth(60);
    Frame();
    EXPECT_EQ(sprite->width(), 60);
    EXPECT_EQ(sprite->height(), 30);
}

// The child is centred at x = 100 and 50 wide, so it spans 75 to 125. Joined with the origin at 0,
// that makes 125. The widget's own old 10 × 10 is left out of the sum: its left edge at -5 would
// have made it 130.
TEST_F(SizingTest, AWidgetIsSizedToTheWidgetsBeneathItAndItsOrigin) {
    auto* own = Child(m_root, "Frame")->AddComponent<Widget>();
    own->SetDimensions(10, 10);
    auto* inside = Child(own->gameObject(), "Inside", {100, 0, 0})->AddComponent<Widget>();
    inside->SetDimensions(50, 31);
    auto* sizer = own->gameObject()->AddComponent<WidgetSizer>();
    sizer->ResizeNow();
    EXPECT_EQ(own->width(), 125) << "from the origin to the far edge";
    EXPECT_EQ(own->height(), 31);

    // Here the sizer sits on an object that has no widget of its own to resize, though there is
    // one beneath it. That is reported as a single error.
    GameObject* bare = Child(m_root, "Bare");
    Child(bare, "Inside")->AddComponent<Widget>();
    ScopedLogCapture log;
    bare->AddComponent<WidgetSizer>()->ResizeNow();
    EXPECT_EQ(log->Count(LogType::Error), 1u);
}

// CorrectNow puts the change off, so the depth is still 0 straight after the call and becomes 5 +
// 1 = 6 once frames have run.
TEST_F(SizingTest, APanelIsKeptOneAboveItsParentPanelOnTheNextFrame) {
    auto* parent = Child(m_root, "Popup")->AddComponent<Panel>();
    parent->SetDepth(5);
    auto* target = Child(parent->gameObject(), "List")->AddComponent<Panel>();
    auto* corrector = target->gameObject()->AddComponent<PanelDepthCorrector>();
    corrector->_targetPanel = target;
    corrector->CorrectNow();
    EXPECT_EQ(target->depth(), 0) << "not at once";
    Frames(2);
    EXPECT_EQ(target->depth(), 6);

    // In this mode a changed parent depth is picked up without another CorrectNow: 9 + 1 = 10.
    corrector->_execute = PanelDepthCorrector::Execute::OnUpdate;
    parent->SetDepth(9);
    Frames(2);
    EXPECT_EQ(target->depth(), 10) << "every frame";

    // The corrector stays on its old object and is merely pointed at another panel, so the parent
    // is looked for from the target panel, not from the corrector's own object.
    auto* alone = Child(m_root, "Alone")->AddComponent<Panel>();
    alone->SetDepth(3);
    corrector->_targetPanel = alone;
    Frames(2);
    EXPECT_EQ(alone->depth(), 3) << "no parent panel, no change";
}

// The switch doubles the sprite's pixels and offsets and halves the parent's scale, so the icon
// keeps its place and size on screen: 60 × 0.5 = 30 wide, at 20 × 0.5 = 10 across. Low-resolution
// rows must come through unchanged.
TEST_F(SizingTest, AHighResolutionScreenGetsTheDetailedSpriteOnce) {
    struct Case {
        int32_t width, height;
        bool switched;
    };
    for (const Case& c : {Case{1080, 1920, true}, Case{640, 500, true}, Case{320, 480, false}, Case{480, 320, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        // Cleared after the new resolution is in place, so nothing derived from the row before
        // decides this one.
        DeviceInfo::ResetForTests();
        GameObject* holder = Child(m_root, "Holder");
        auto* sprite = Child(holder, "Icon", {10, 5, 2})->AddComponent<Sprite>();
        sprite->SetSpriteName("icon");
        sprite->MakePixelPerfect();
        // The start value is set by hand after Begin, so both ends of the tween are known and can
        // be checked. The switch doubles x and y of each end and leaves z as it is.
        auto* scale = TweenScale::Begin(*sprite->gameObject(), 0, {2, 2, 1});
        scale->from = {1, 1, 1};
        auto* move = TweenPosition::Begin(*sprite->gameObject(), 0, {10, 5, 2});
        move->from = {4, -6, 3};
        // A tween between two transforms is left alone, with an error on a high-resolution screen.
        GameObject* start = Child(m_root, "From", {1, 2, 3});
        GameObject* end = Child(m_root, "To", {4, 5, 6});
        auto* between = sprite->gameObject()->AddComponent<TweenTransform>();
        between->from = Ref<Transform>(start->transform());
        between->to = Ref<Transform>(end->transform());
        // Disabled so that it does not move the sprite itself; the helper still notices it and
        // logs the error.
        between->SetEnabled(false);
        auto* helper = sprite->gameObject()->AddComponent<UI::GenericResolutionSwitchHelper>();
        helper->highResName = "icon_hd";
        ScopedLogCapture log;
        Frame();
        // The helper counts as initialised on low-resolution screens too, where it changed
        // nothing.
        EXPECT_TRUE(helper->inited());
        EXPECT_EQ(log->Count(LogType::Error), c.switched ? 1u : 0u);
        EXPECT_EQ(start->transform()->localPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(end->transform()->localPosition(), Vector3(4, 5, 6));
        EXPECT_EQ(move->from, c.switched ? Vector3(8, -12, 3) : Vector3(4, -6, 3));
        EXPECT_EQ(move->to, c.switched ? Vector3(20, 10, 2) : Vector3(10, 5, 2));
        EXPECT_EQ(sprite->spriteName(), c.switched ? "icon_hd" : "icon");
        EXPECT_EQ(sprite->width(), c.switched ? 60 : 30);
        EXPECT_EQ(holder->transform()->localScale(), c.switched ? Vector3(0.5f, 0.5f, 1) : Vector3(1, 1, 1));
        EXPECT_EQ(sprite->transform()->localPosition(), c.switched ? Vector3(20, 10, 2) : Vector3(10, 5, 2));
        EXPECT_EQ(scale->to, c.switched ? Vector3(4, 4, 1) : Vector3(2, 2, 1));
        EXPECT_EQ(scale->from, c.switched ? Vector3(2, 2, 1) : Vector3(1, 1, 1));
        // Started again, it does nothing more.
        helper->Start();
        EXPECT_EQ(sprite->width(), c.switched ? 60 : 30);
        // Takes the sprite with its tweens and helper along, as they hang below the holder.
        DestroyImmediate(holder);
        DestroyImmediate(start);
        DestroyImmediate(end);
    }
}

// The detailed name exists in the "Sharp" atlas but not in "Fit", which the sprite starts with, so
// the helper has to change the atlas as well as the name. No transform tween is attached here,
// hence no error is expected.
TEST_F(SizingTest, ADetailedSpriteInAnotherAtlasIsShownFromThatAtlasWithoutAnError) {
    Screen::SetResolution(1080, 1920);
    DeviceInfo::ResetForTests();
    auto sharp = std::make_shared<Atlas>("Sharp", 1.0f);
    sharp->AddSprite({.name = "wide_hd", .width = 80, .height = 40});
    Atlas::Register(sharp);
    GameObject* holder = Child(m_root, "Holder");
    auto* sprite = Child(holder, "Icon")->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Find("Fit"));
    sprite->SetSpriteName("wide");
    sprite->MakePixelPerfect();
    sprite->gameObject()->AddComponent<UI::GenericResolutionSwitchHelper>()->highResName = "wide_hd";
    ScopedLogCapture log;
    Frame();
    EXPECT_EQ(log->Count(LogType::Error), 0u);
    EXPECT_EQ(sprite->atlas(), Atlas::Find("Sharp"));
    EXPECT_EQ(sprite->spriteName(), "wide_hd");
    ASSERT_NE(sprite->atlasSprite(), nullptr);
    // The new sprite is taken at its native size: 80 pixels of one unit each.
    EXPECT_EQ(sprite->width(), 80);
}
