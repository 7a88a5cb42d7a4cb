/*
 * Turns pointer events into button states and tints the target widget to match. Colour changes go
 * through SetState, which first captures the widget's own colour so that Normal can restore it.
 * The pointer handlers act only while isEnabled() holds, but hovering is tracked regardless, so a
 * later change can pick the right state.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventSystem.h"

namespace engine::ui {

namespace {
Button* g_current = nullptr;
}

const char* ButtonStateName(ButtonState state) {
    switch (state) {
    case ButtonState::Normal:
        return "normal";
    case ButtonState::Hover:
        return "hover";
    case ButtonState::Pressed:
        return "pressed";
    case ButtonState::Disabled:
        return "disabled";
    }
    return "?";
}

// State and hover are left out and start as Normal and false. The captured default is copied, so a
// clone of a tinted button does not take the tint for its default.
Button::Button(const Button& other)
    : Behaviour(other), IDescribable(other), tweenTarget(other.tweenTarget), hover(other.hover), pressed(other.pressed),
      disabledColor(other.disabledColor), onClick(other.onClick), m_defaultColor(other.m_defaultColor),
      m_hasDefault(other.m_hasDefault) {}

void Button::OnInstantiated(const CloneMap& map) {
    map.Remap(tweenTarget);
}

Widget* Button::Target() const {
    const GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    return target ? target->GetComponent<Widget>() : nullptr;
}

// Must run before the first SetColor, or a state colour would be captured. Without a widget the
// flag stays false and the next call tries again.
void Button::CaptureDefault() {
    if (m_hasDefault) return;
    if (const Widget* widget = Target()) {
        m_defaultColor = widget->color();
        m_hasDefault = true;
    }
}

bool Button::isEnabled() const {
    if (!isActiveAndEnabled()) return false;
    const BoxCollider* collider = GetComponent<BoxCollider>();
    return !collider || collider->enabled();
}

void Button::SetIsEnabled(bool enabled) {
    if (BoxCollider* collider = GetComponent<BoxCollider>()) collider->SetEnabled(enabled);
    SetState(enabled ? (m_hovered ? ButtonState::Hover : ButtonState::Normal) : ButtonState::Disabled);
}

void Button::SetState(ButtonState state) {
    CaptureDefault();
    // Recorded even when there is no widget to colour.
    m_state = state;
    Widget* widget = Target();
    if (!widget) return;
    switch (state) {
    case ButtonState::Normal:
        widget->SetColor(m_defaultColor);
        break;
    case ButtonState::Hover:
        widget->SetColor(hover);
        break;
    case ButtonState::Pressed:
        widget->SetColor(pressed);
        break;
    case ButtonState::Disabled:
        widget->SetColor(disabledColor);
        break;
    }
}

void Button::SetDefaultColor(Color color) {
    m_defaultColor = color;
    m_hasDefault = true;
    // In other states the new colour shows on the next return to Normal.
    if (m_state == ButtonState::Normal) SetState(ButtonState::Normal);
}

Button* Button::current() {
    return g_current;
}

void Button::Start() {
    CaptureDefault();
    SetState(isEnabled() ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::OnEnable() {
    // Before a default is captured, the first colouring is left to Start or an explicit SetState.
    if (m_hasDefault) SetState(isEnabled() ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::OnDisable() {
    m_hovered = false;
    if (m_hasDefault) SetState(ButtonState::Normal);
}

void Button::OnHover(bool isOver) {
    // Stored before the check, so SetIsEnabled(true) under a resting pointer goes straight to
    // Hover.
    m_hovered = isOver;
    if (!isEnabled()) return;
    // A held button keeps its pressed colour when the pointer leaves; the release in OnPress then
    // chooses by m_hovered.
    if (m_state != ButtonState::Pressed) SetState(isOver ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPress(bool isPressed) {
    if (!isEnabled()) return;
    if (isPressed)
        SetState(ButtonState::Pressed);
    else
        SetState(m_hovered ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnClick() {
    if (!isEnabled()) return;
    const detail::CurrentControl<Button> current(g_current, this);
    onClick.Invoke(*this);
}

void Button::Describe(std::string& out) const {
    out += "[Button ";
    // Asks isEnabled() first because OnDisable leaves m_state at Normal.
    out += isEnabled() ? ButtonStateName(m_state) : "disabled";
    out += ']';
}

} // namespace engine::ui
