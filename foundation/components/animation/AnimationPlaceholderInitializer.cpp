/*
 * Passes the placeholder's stored window to the AnimationInitializer on the spawned object itself;
 * children are not searched by this code, and the parent argument is ignored.
 */
#include "foundation/components/animation/AnimationPlaceholderInitializer.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::Visuals {

void AnimationPlaceholderInitializer::Initialize(engine::Behaviour&, engine::Transform& spawnedObject) {
    AnimationInitializer* initializer = spawnedObject.GetComponent<AnimationInitializer>();
    if (!initializer) {
        SDebug::LogError("[AnimationPlaceholderInitializer] " + spawnedObject.gameObject()->name() +
                         " has no AnimationInitializer");
        return;
    }
    // Passes the window as configured, because InitializeAnimation does the clamping to the
    // spawned object's own default clip.
    initializer->InitializeAnimation(_config);
}

} // namespace VARNOK::Common::Visuals
