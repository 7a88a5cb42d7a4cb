#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

// A button: a click raises onClick while the button is enabled (the component and
// the collider on its object). Its target widget (the button's own when none is
// set) takes the colour of the state: the default colour (the widget's when the
// button starts), hover, pressed, or disabled.
namespace engine {
class GameObject;
}

namespace engine::ui {

class Widget;

enum class ButtonState : int32_t { Normal, Hover, Pressed, Disabled };
const char* ButtonStateName(ButtonState state);

class Button : public Behaviour, public IPointerHandler, public IDescribable {
public:
    Ref<GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    UiEvent<Button&> onClick;

    Button() = default;
    Button(const Button& other);

    // The component and the object's collider (when it has one) are enabled.
    bool isEnabled() const;
    // Switches the collider (and with it the button) on or off.
    void SetIsEnabled(bool enabled);
    ButtonState state() const { return m_state; }
    void SetState(ButtonState state);
    Color defaultColor() const { return m_defaultColor; }
    void SetDefaultColor(Color color);

    // The button whose onClick runs now; none otherwise.
    static Button* current();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    Widget* Target() const;
    void CaptureDefault();

    ButtonState m_state = ButtonState::Normal;
    Color m_defaultColor = Color::white();
    bool m_hasDefault = false;
    bool m_hovered = false;
};

} // namespace engine::ui
