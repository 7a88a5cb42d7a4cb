/*
 * Picks the stored pressed or normal colour at each pointer change and writes it to the widget, if
 * there is one.
 */
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(ButtonPressedColorChange, engine::Behaviour)

void ButtonPressedColorChange::OnPress(bool pressed) {
    if (engine::ui::Widget* widget = _widget.get()) widget->SetColor(pressed ? m_pressedColor : m_normalColor);
}

} // namespace UI::Generic
