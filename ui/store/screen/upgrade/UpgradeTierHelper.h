#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// One tier box of an upgrade row: its sprite, a label over it and the box's scale
// (the pulse of the next tier).

class UpgradeTierHelper : public engine::Behaviour {
public:
    struct UpgradeTierPayload {
        std::string tierText;
        std::string tierSpriteName;
        engine::Color _labelColor;
        engine::Color _labelEffectColor;
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _sprite;
    engine::Ref<engine::ui::Label> _label;

    UpgradeTierHelper() = default;

    void Setup(const UpgradeTierPayload& payload);
    void SetScale(float scale);

protected:
    ENGINE_REFERENCES(UpgradeTierHelper, _sprite, _label);
};
