#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// A glowing star whose sprites an animation tints; switched off, all three go back
// to the default colour so that it shows plain when next seen.

namespace UI::Effects {

class SpinningGlowStar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> _sprite1;
    engine::Ref<engine::ui::Sprite> _sprite2;
    engine::Ref<engine::ui::Sprite> _glow;
    engine::Color _defaultColor = engine::Color::white();

    SpinningGlowStar() = default;
    SpinningGlowStar(const SpinningGlowStar& other) = default;

    void OnDisable() override;

protected:
    ENGINE_REFERENCES(SpinningGlowStar, _sprite1, _sprite2, _glow);
};

} // namespace UI::Effects
