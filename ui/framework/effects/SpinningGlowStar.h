#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// A glowing star whose sprites an animation tints; switched off, all three go back
// to the default colour so that it shows plain when next seen.
namespace engine::ui {
class Sprite;
}

namespace UI::Effects {

class SpinningGlowStar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> _sprite1;
    engine::Ref<engine::ui::Sprite> _sprite2;
    engine::Ref<engine::ui::Sprite> _glow;
    engine::Color _defaultColor = engine::Color::white();

    SpinningGlowStar() = default;
    SpinningGlowStar(const SpinningGlowStar& other)
        : engine::Behaviour(other), _sprite1(other._sprite1), _sprite2(other._sprite2), _glow(other._glow),
          _defaultColor(other._defaultColor) {}

    void OnDisable() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override {
        map.Remap(_sprite1);
        map.Remap(_sprite2);
        map.Remap(_glow);
    }
};

} // namespace UI::Effects
