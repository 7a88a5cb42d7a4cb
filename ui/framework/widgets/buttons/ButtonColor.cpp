/*
 * Stores a normal and a pressed colour and paints one or the other on the widget at each press or
 * release. Setup and the setters just store, so a new colour shows at the next OnPress.
 */
#include "ui/framework/widgets/buttons/ButtonColor.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(ButtonColor, engine::Behaviour)

void ButtonColor::Setup(engine::ui::Widget* widget, engine::Color normal, engine::Color pressed) {
    _widget = engine::Ref<engine::ui::Widget>(widget);
    _normalColor = normal;
    _pressedColor = pressed;
}

void ButtonColor::TransferFromUIButtonColor(engine::ui::Widget* w, engine::Color normalColor,
                                            engine::Color pressedColor) {
    Setup(w, normalColor, pressedColor);
}

engine::Color ButtonColor::PressedColorFor(engine::Color normal) {
    // Clamping stops dark channels at 0: the step is about 0.118, so 0.5 becomes 0.382 and 0.05
    // becomes 0. Alpha is kept.
    return {engine::Mathf::Clamp01(normal.r - kPressedDarkening), engine::Mathf::Clamp01(normal.g - kPressedDarkening),
            engine::Mathf::Clamp01(normal.b - kPressedDarkening), normal.a};
}

void ButtonColor::TakeColorsFromWidget() {
    const engine::ui::Widget* widget = _widget.get();
    // Without a widget both stored colours stay as they were.
    if (!widget) return;
    _normalColor = widget->color();
    _pressedColor = PressedColorFor(_normalColor);
}

void ButtonColor::OnPress(bool pressed) {
    if (engine::ui::Widget* widget = _widget.get()) widget->SetColor(pressed ? _pressedColor : _normalColor);
}

} // namespace UI::Generic
