#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"

// Tints a widget while its button is pressed and gives it its normal colour back on
// release. Popup colour schemes set it up for their close buttons.

namespace UI::Generic {

class ButtonColor : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    // What is taken off each of red, green and blue for the pressed look.
    static constexpr float kPressedDarkening = 30.0f / 255.0f;

    engine::Ref<engine::ui::Widget> _widget;
    engine::Color _normalColor = engine::Color::white();
    engine::Color _pressedColor = engine::Color::white();

    ButtonColor() = default;
    ButtonColor(const ButtonColor&) = default;

    void Setup(engine::ui::Widget* widget, engine::Color normal, engine::Color pressed);
    // The same, for a button converted from the toolkit's own button colour.
    void TransferFromUIButtonColor(engine::ui::Widget* w, engine::Color normalColor, engine::Color pressedColor);
    void SetNormalColor(engine::Color color) { _normalColor = color; }
    void SetPressedColor(engine::Color color) { _pressedColor = color; }
    // The designer's set-up: the widget's colour as the normal one, a darker pressed one.
    void TakeColorsFromWidget();
    static engine::Color PressedColorFor(engine::Color normal);

    void OnPress(bool pressed) override;

protected:
    ENGINE_REFERENCES(ButtonColor, _widget);
};

} // namespace UI::Generic
