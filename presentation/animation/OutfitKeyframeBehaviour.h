#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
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

    void Start() override { Initialize(); }
    void OnDisable() override;
    void Initialize();
    void DoKeyframeAnimation(int32_t soundIndex);

    engine::Animation* TargetAnimation() const { return m_bound.targetAnimation.get(); }
    bool initialized() const { return m_bound.initialized; }

private:
    bool AnyActionCurrent() const;

    // Set up once it starts; a copy takes the authored lists only and sets itself up
    // afresh.
    struct Bound {
        bool initialized = false;
        engine::Ref<engine::Animation> targetAnimation;
        Connection broadcast;
    };
    engine::FreshInCopies<Bound> m_bound;
};
