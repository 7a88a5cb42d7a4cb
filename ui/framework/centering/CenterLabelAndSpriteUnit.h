#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Messages.h"

#include <string_view>

// Centres a group of a label and an icon on its parent: CenterUnit measures the
// widgets under the object from its origin and moves the object left by half their
// half-width (the bounds' extent), plus an extra offset that the template tunes.
// Templates call it by name ("CenterUnit", with the offset as a float argument).
namespace UI {

class CenterLabelAndSpriteUnit : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    CenterLabelAndSpriteUnit() = default;
    CenterLabelAndSpriteUnit(const CenterLabelAndSpriteUnit&) = default;

    void CenterUnit(float aditionalOffset);

    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;
};

} // namespace UI
