#pragma once
#include "engine/math/Vector3.h"
#include "foundation/HookSlot.h"

#include <cstdint>
#include <optional>

class IRunModifier;

// What the run controller, its states and the runner need of the track (route
// manager, routes, moving trains). The route manager (RouteManager, track/routes/)
// installs itself when it is created; until then there are no routes to reset or
// sections to lay, every power-up is allowed and the runner is on no route.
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
    // The runner's route lays its flight-end section from this game z; false when
    // that route is not laid by the default route builder, the only one that has
    // such a section.
    virtual bool EnqueueJetpackEndSection(int32_t gamePositionZ) = 0;
    // Where the runner route's newest section ends at the earliest; none when the
    // runner is on no route.
    virtual std::optional<float> LastSectionMinEndGamePosition() const = 0;
    // The obstacles on the runner's route between the game z and distance beyond are
    // moved out of the way (a revive, a board's crash).
    virtual void HideLogic(float fromGamePositionZ, float distance) = 0;
};

using RunTrack = HookSlot<IRunTrack>;
