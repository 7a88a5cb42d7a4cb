// The developer popup's switch buttons, tapped through the hit test: the label of
// each state, the obstacles' collision setting and the overlays made on demand.
#include "devtools/settings/DebugToggleButtons.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/ui/input/ClickEvent.h"
#include "foundation/utilities/text/Layers.h"
#include "ui/framework/debugging/FPSCounter.h"

namespace {

// Builds switch buttons under the popup's root and taps them as a user would, so a button whose
// collider is misplaced or covered fails the test even if its OnClick works.
class DebugToggleButtonsTest : public DevToolsPopupTest {
protected:
    // A switch button of that kind on the root, with its label.
    template <class B>
    B* MakeButton(const std::string& name, float y) {
        engine::GameObject* button = Child(root, name, {0, y, 0});
        auto* area = button->AddComponent<engine::ui::Widget>();
        area->SetDimensions(160, 30);
        area->SetDepth(3);
        // Fitted after the dimensions are set, since the collider takes its size from the widget.
        button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
        engine::GameObject* text = Child(button, "Label");
        auto* label = text->AddComponent<engine::ui::Label>();
        label->SetDimensions(150, 24);
        auto* toggle = button->AddComponent<B>();
        toggle->_titleLabel = label;
        // The click goes through the base class, so one handler serves every kind of button; the
        // cast holds because B derives from DebugToggleButton, as the return through Text also
        // requires.
        button->AddComponent<engine::ui::ClickEvent>()->Add(
            *toggle, [](engine::Component& c) { static_cast<DevTools::DebugToggleButton&>(c).OnClick(); }, name);
        // The toggle was added before it had a label. Switching the object off and on runs its
        // enabling step again, now with the label in place, and the frame lets the new widgets
        // settle before a tap.
        button->SetActive(false);
        button->SetActive(true);
        Frame();
        return toggle;
    }
    static std::string Text(const DevTools::DebugToggleButton& button) { return button._titleLabel->text(); }
};

TEST_F(DebugToggleButtonsTest, TwoClicksOnTheObstaclesSwitchRestoreTheCollisionSetting) {
    const Layers& layers = Layers::Instance();
    // A layer that does not exist has a negative index, which must not reach the physics calls
    // below.
    ASSERT_GE(layers.Character, 0);
    ASSERT_GE(layers.Hit, 0);
    // The starting value is read, not assumed, and the later checks are relative to it. ON means
    // that collisions between the two layers are ignored. The second tap also leaves this global
    // setting as the test found it.
    const bool before = engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit);
    auto* button = MakeButton<DevTools::CharacterIgnoreObstaclesButton>("Obstacles", -100);
    const std::string label = Text(*button);
    EXPECT_EQ(label, before ? "Ignore Obstacles: ON" : "Ignore Obstacles: OFF");
    TapReachable(*button->gameObject(), "the obstacles switch");
    EXPECT_NE(engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit), before);
    EXPECT_NE(Text(*button), label);
    TapReachable(*button->gameObject(), "the obstacles switch");
    EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit), before);
    EXPECT_EQ(Text(*button), label);
}

TEST_F(DebugToggleButtonsTest, TheInvincibleSwitchFlipsItsOwnFlag) {
    auto* button = MakeButton<DevTools::CharacterInvincibleButton>("Invincible", -100);
    EXPECT_EQ(Text(*button), "Invincible: OFF");
    TapReachable(*button->gameObject(), "the invincible switch");
    EXPECT_TRUE(button->_enabled);
    EXPECT_EQ(Text(*button), "Invincible: ON");
}

TEST_F(DebugToggleButtonsTest, TheFrameRateSwitchMakesACounterWhenThereIsNone) {
    auto* button = MakeButton<DevTools::FPSCounterButton>("Fps", -100);
    EXPECT_EQ(Text(*button), "FPS Counter: OFF");
    TapReachable(*button->gameObject(), "the frame-rate switch");
    // Asserted, because the following lines go through the pointer.
    ASSERT_NE(Debugging::FPSCounter::Instance(), nullptr);
    EXPECT_TRUE(Debugging::FPSCounter::Instance()->Visible());
    EXPECT_TRUE(Debugging::FPSCounter::Instance()->transform()->IsChildOf(controller->popupLayer()->transform()));
    EXPECT_EQ(Text(*button), "FPS Counter: ON");
    // The second tap hides the counter but keeps the instance, so Visible() can still be asked.
    TapReachable(*button->gameObject(), "the frame-rate switch");
    EXPECT_FALSE(Debugging::FPSCounter::Instance()->Visible());
    EXPECT_EQ(Text(*button), "FPS Counter: OFF");
}

} // namespace
