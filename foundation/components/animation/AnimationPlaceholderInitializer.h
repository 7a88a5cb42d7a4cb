#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/components/animation/AnimationInitializer.h"
#include "foundation/components/animation/IPlaceholderInitializer.h"

// On a route-chunk placeholder: gives each object it spawns the placeholder's own
// start-time window (the spawned object's AnimationInitializer keeps it for its
// later enables).
namespace VARNOK::Common::Visuals {

class AnimationPlaceholderInitializer : public engine::Behaviour, public IPlaceholderInitializer {
public:
    AnimationInitializer::Config _config;

    // A spawned object without an AnimationInitializer is a template error: logged, skipped.
    void Initialize(engine::Behaviour& parent, engine::Transform& spawnedObject) override;
};

} // namespace VARNOK::Common::Visuals
