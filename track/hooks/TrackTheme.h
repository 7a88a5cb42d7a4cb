#pragma once
#include "foundation/HookSlot.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentKind.h"

#include <cstdint>

namespace engine {
class Transform;
}

// What the track needs of the current theme: the scenery models of each
// environment kind, whether a kind is laid without ground bases, and the theme's
// replacement of a generic template. The theme manager installs itself here; until
// then a kind has no model variations and no models, every kind takes its bases,
// and every template stands for itself.
class ITrackTheme {
public:
    virtual ~ITrackTheme() = default;
    virtual int32_t GetModelVariationCount(RouteCategory category, const EnvironmentKind& kind) = 0;
    // A template to spawn from the pool, or none.
    virtual engine::Transform* GetSegmentModel(RouteCategory category, const EnvironmentKind& kind,
                                               EnvironmentSequence sequence, EnvironmentSide side,
                                               int32_t variation) = 0;
    virtual bool ShouldIgnoreBase(const EnvironmentKind& kind) = 0;
    // The themed template, or none when the theme keeps the generic one.
    virtual engine::Transform* TryGetThemePrefabFromGeneric(engine::Transform* generic) = 0;
};

using TrackTheme = HookSlot<ITrackTheme>;
