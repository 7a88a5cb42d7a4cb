#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// The banner of an exclusive offer: a message on a coloured background, shown and
// hidden with its object.

class UIExclusiveContainerHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> messageLabel;
    engine::Ref<engine::ui::Sprite> messageBackground;

    UIExclusiveContainerHelper() = default;
    UIExclusiveContainerHelper(const UIExclusiveContainerHelper&) = default;

    void SetupExclusiveMessage(std::string message, engine::Color backgroundColor, engine::Color textColor);
    void Enable();
    void Disable();

protected:
    ENGINE_REFERENCES(UIExclusiveContainerHelper, messageLabel, messageBackground);
};
