#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Colours a button's label (text and outline or shadow) by whether the button's
// touch area is enabled. Code that switches the button calls Refresh after.

namespace UI::Generic {

class ButtonText : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _label;
    engine::Ref<engine::ui::BoxCollider> _collider;
    engine::Color _activeColor = engine::Color::white();
    engine::Color _activeEffectColor = engine::Color::black();
    engine::Color _inactiveColor = engine::Color::white();
    engine::Color _inactiveEffectColor = engine::Color::black();

    ButtonText() = default;
    ButtonText(const ButtonText&) = default;

    void Refresh();
    // The designer's set-up: the label's colours as the active ones.
    void TakeActiveColorsFromLabel();

protected:
    ENGINE_REFERENCES(ButtonText, _label, _collider);
};

} // namespace UI::Generic
