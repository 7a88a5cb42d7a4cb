#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// One row of the restored-items list: an icon and a line of text, placed at the
// list's left edge.

class RestoredContentHelper : public engine::Behaviour {
public:
    static constexpr float kLocalX = -66.0f;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _objSprite;
    engine::Ref<engine::ui::Label> _objLabel;

    void Setup(const std::string& spriteName, const std::string& text);

protected:
    ENGINE_REFERENCES(RestoredContentHelper, _objSprite, _objLabel);
};
