#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"
#include "presentation/animation/KeyFrameAction.h"

#include <cstdint>
#include <vector>

// Particle keyframes that come with an outfit prop: like the runner's own, each
// action becomes a clip event on the animation found up the prop's parents. The
// broadcaster serves every keyframe component of the model and events are added
// once per process, so an index may be another list's: the call acts only when the
// index is in this list and one of this list's frames is the one playing now.
// Set up once when it starts; a disabled prop stops listening for good.
class OutfitKeyframeBehaviour : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> TargetObjects;
    std::vector<KeyFrameAction> Actions;

    OutfitKeyframeBehaviour() = default;
    // A copy takes the authored lists and sets itself up afresh.
    OutfitKeyframeBehaviour(const OutfitKeyframeBehaviour& other)
        : engine::Behaviour(other), TargetObjects(other.TargetObjects), Actions(other.Actions) {}

    void Start() override { Initialize(); }
    void OnDisable() override;
    void Initialize();
    void DoKeyframeAnimation(int32_t soundIndex);

    engine::Animation* TargetAnimation() const { return _targetAnimation.get(); }
    bool initialized() const { return _initialized; }

private:
    bool AnyActionCurrent() const;

    bool _initialized = false;
    engine::Ref<engine::Animation> _targetAnimation;
    Connection _broadcast;
};
