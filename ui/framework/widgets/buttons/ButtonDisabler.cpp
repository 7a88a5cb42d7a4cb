/*
 * Switches the widget's whole game object off on press and on again on release; an unset widget is
 * ignored.
 */
#include "ui/framework/widgets/buttons/ButtonDisabler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(ButtonDisabler, engine::Behaviour)

void ButtonDisabler::OnPress(bool pressed) {
    if (engine::ui::Widget* widget = _widget.get()) widget->gameObject()->SetActive(!pressed);
}

} // namespace UI::Generic
