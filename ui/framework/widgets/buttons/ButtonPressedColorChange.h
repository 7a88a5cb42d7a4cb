/*
 * Holds two private colours and a widget reference; the setters fill the colours and OnPress
 * applies them.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"

// Tints a widget while its button is pressed, with colours that code sets.

namespace UI::Generic {

class ButtonPressedColorChange : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Widget> _widget;

    ButtonPressedColorChange() = default;
    ButtonPressedColorChange(const ButtonPressedColorChange&) = default;

    // Stores without repainting, so the widget shows the new colour at the next release.
    void SetNormalColor(engine::Color color) { m_normalColor = color; }
    void SetPressedColor(engine::Color color) { m_pressedColor = color; }

    void OnPress(bool pressed) override;

protected:
    ENGINE_REFERENCES(ButtonPressedColorChange, _widget);

private:
    // Both start white, so a press before any setter call paints the widget white.
    engine::Color m_normalColor = engine::Color::white();
    engine::Color m_pressedColor = engine::Color::white();
};

} // namespace UI::Generic
