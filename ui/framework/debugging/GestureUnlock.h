#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/core/UiEvent.h"

#include <cstdint>
#include <vector>

// Watches the pointer for one hidden drag: press near the first point of the path and
// drag through every further point in order, staying near the path, without lifting.
// When the last point is reached it raises OnUnlock, enables Target (a hidden log
// viewer, say) and disables itself. Leaving the corridor or lifting starts over. The
// points are fractions of the screen (0 to 1 on each axis); near means closer than
// InchWidth inches at the screen's dots per inch.
//
// It switches hidden tools on in a running game, so it acts only in a debug build or
// when the developer tools allow debug settings; anywhere else it ignores the pointer.
namespace Tessal::Common::Logging {

class GestureUnlock : public engine::Behaviour {
public:
    std::vector<engine::Vector2> Gesture;
    float InchWidth = 0.25f;
    int32_t Position = -1;
    engine::Ref<engine::Behaviour> Target;
    engine::ui::UiEvent<> OnUnlock;

    GestureUnlock() = default;
    GestureUnlock(const GestureUnlock& other) = default;

    // Whether the pointer (pixels) is within the tolerance of the point (screen fractions).
    bool AtPosition(engine::Vector2 input, engine::Vector2 point) const;
    // Whether the pointer is within the tolerance of the segment between the points.
    bool DistanceGreen(engine::Vector2 input, engine::Vector2 point1, engine::Vector2 point2) const;
    static float DistancePointToLineSegment(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b);
    // The primary pointer in pixels: the first touch, else the mouse.
    static engine::Vector2 GetMouseScreenPosition();
    // Debug builds, or builds whose developer tools allow debug settings.
    static bool IsAllowed();

    void Update() override;

protected:
    ENGINE_REFERENCES(GestureUnlock, Target);

private:
    bool Near(float pixels) const;
};

} // namespace Tessal::Common::Logging
