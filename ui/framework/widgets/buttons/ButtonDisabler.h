/*
 * Declares a pointer handler that ties the active state of one referenced widget's object to the
 * press state.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"

// Hides a widget while its button is pressed.

namespace UI::Generic {

class ButtonDisabler : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Widget> _widget;

    ButtonDisabler() = default;
    ButtonDisabler(const ButtonDisabler&) = default;

    // Release activates the object even if it was inactive before the press.
    void OnPress(bool pressed) override;

protected:
    ENGINE_REFERENCES(ButtonDisabler, _widget);
};

} // namespace UI::Generic
