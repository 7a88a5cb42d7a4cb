#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Messages.h"

#include <string_view>

// Marks one unit of obstacle logic in a chunk (a barrier, a train): the revive hides
// such units whole; the track only asks whether an object carries one. It keeps the
// grid it was laid out on, and Snap puts the object back on that grid: each local
// coordinate to the nearest grid line of its axis (spacing apart, shifted by the
// offset; halves go to the even line). An axis of spacing 0 has no grid and is left
// alone. Templates bind Snap by name ("Snap").
class SnapObject : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    SnapObject() = default;
    SnapObject(const SnapObject&) = default;

    engine::Vector3 spacing{10, 10, 10};
    engine::Vector3 offset{0, 0, 0};

    void Snap();
    // Back to the default grid.
    void Reset();

    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;
};
