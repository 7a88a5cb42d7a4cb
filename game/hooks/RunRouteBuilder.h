#pragma once
#include "game/hooks/HookSlot.h"

#include <cstdint>
#include <optional>

// What a flight needs of the builder of the runner's route: where the sections it
// has queued end at the least, and a jetpack-end section queued at the landing
// point so that the runner lands on safe track. The route manager installs itself
// here; until then no section is queued and a landing point is only rounded up to
// the next two blocks.
class IRunRouteBuilder {
public:
    virtual ~IRunRouteBuilder() = default;
    // The minimum end game z of the last queued section; none when the runner is on
    // no route.
    virtual std::optional<float> GetLastSectionMinEndGamePosition() const = 0;
    // False when the runner's route is not laid by the default route builder, the
    // only one that has a jetpack-end section.
    virtual bool EnqueueJetpackEndSection(int32_t gamePositionZ) = 0;
};

using RunRouteBuilder = HookSlot<IRunRouteBuilder>;
