#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "presentation/animation/KeyFrameAction.h"

#include <cstdint>
#include <vector>

// Each action as a clip event calling the broadcaster's keyframe function with the
// action's index (once per process for the same animation, clip, time and
// function); actions on clips the animation lacks are skipped.
void AddKeyframeEvents(engine::Animation& animation, const std::vector<KeyFrameAction>& actions);
// A keyframe action's effect: plays or stops each target that still exists.
void PlayOrStop(const std::vector<engine::Ref<engine::ParticleSystem>>& targets, bool play);

// The runner's own particle keyframes: each action becomes a clip event (once per
// process for the same animation, clip, time and function) whose index selects the
// action; the action starts or stops the target particle systems. The broadcaster
// serves every keyframe component of the model, so an index outside this list is
// someone else's and is ignored.
class KeyframeBehaviour : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> TargetObjects;
    std::vector<KeyFrameAction> Actions;

    engine::Animation* TargetAnimation() const { return m_bound.targetAnimation.get(); }

    // After the model was built or rebuilt.
    void Initialize();
    void DoKeyframeAnimation(int32_t soundIndex);

private:
    // The animation it follows and its subscription; a copy takes the authored lists
    // only.
    struct Bound {
        engine::Ref<engine::Animation> targetAnimation;
        Connection broadcast;
    };
    engine::FreshInCopies<Bound> m_bound;
};
