#pragma once
#include "game/hooks/HookSlot.h"

namespace engine {
class Animation;
class Transform;
} // namespace engine

// What the run controller, its states and the runner need of the runner's
// presentation (model, animation, effects). The presentation installs itself here;
// until then there is no model to lean, no clip to play and no effect to reset.
class IRunPresentation {
public:
    virtual ~IRunPresentation() = default;
    // Sets up the in-run presentation; called once by the runner.
    virtual void Initialize() = 0;
    // The transform of the runner's model (its local rotation shows the lane lean).
    virtual engine::Transform* CharacterModelRoot() = 0;
    // The runner's legacy animation (clips "introRun", "death_movingTrain").
    virtual engine::Animation* CharacterAnimation() = 0;
    virtual void RecreateCharacterModel() = 0;
    virtual void StartEyeAnimations() = 0;
    virtual void ResetTeleportFx() = 0;
    virtual void SetShadowVisible(bool visible) = 0;
    // Puts the coin pickup effect back at its rest offset.
    virtual void ResetCoinEffect() = 0;
    virtual void StopSprayCanParticles() = 0;
    virtual void EnsureHoverboardModelFactory() = 0;
};

using RunPresentation = HookSlot<IRunPresentation>;
