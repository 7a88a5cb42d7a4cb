#pragma once
#include "foundation/HookSlot.h"
#include "track/environment/EnvironmentBaseInfo.h"

namespace engine {
class Transform;
}

// What a chunk needs of the combined ground bases: the model of a base of a given
// kind and length. The asset manager installs itself here; until then chunks lay no
// base models (and report nothing missing).
class ITrackBaseModels {
public:
    virtual ~ITrackBaseModels() = default;
    // A template to spawn from the pool, or none when the base has no model.
    virtual engine::Transform* GetEnvironmentBaseModel(const EnvironmentBaseInfo& info) = 0;
};

using TrackBaseModels = HookSlot<ITrackBaseModels>;
