#pragma once
#include "engine/Vector3.h"
#include "game/hooks/HookSlot.h"

#include <optional>

class IRunModifier;

// What the run controller and the runner need of the track (route manager, routes,
// moving trains). The route manager installs itself here; until then there are no
// routes to reset, every power-up is allowed, the runner is on no route and no
// obstacle is hidden.
class IRunTrack {
public:
    virtual ~IRunTrack() = default;
    // Removes every route and lays the main route from game z 0.
    virtual void ResetRoutes() = 0;
    virtual bool IsModifierAllowedInCurrentRoute(const IRunModifier& modifier) const = 0;
    // Every active moving train goes on autopilot.
    virtual void ActivateTrainAutoPilot() = 0;
    // A world position in the space of the route the runner is on; none when the
    // runner is on no route.
    virtual std::optional<engine::Vector3> PositionInCharacterRoute(engine::Vector3 worldPosition) const = 0;
    // The obstacle logic of the runner's route from that game z over the distance
    // (units) is hidden, so that a revived runner meets nothing there.
    virtual void HideLogicInCharacterRoute(float fromGamePositionZ, float distance) = 0;
};

using RunTrack = HookSlot<IRunTrack>;
