#pragma once
#include "foundation/HookSlot.h"
#include "track/environment/EnvironmentEnums.h"

namespace engine {
class Transform;
}

// What a chunk needs of the logic assets: the obstacle logic that tube, pillar and
// station segments carry. The logic assets manager installs itself here; until then
// no environment type has segment logic.
class ITrackLogicAssets {
public:
    virtual ~ITrackLogicAssets() = default;
    virtual bool HasEnvironmentSegmentLogic(EnvironmentType type) = 0;
    // A spawned instance (from the pool) for the piece, or none.
    virtual engine::Transform* SpawnEnvironmentSegmentLogic(EnvironmentType type, EnvironmentSequence sequence) = 0;
};

using TrackLogicAssets = HookSlot<ITrackLogicAssets>;
