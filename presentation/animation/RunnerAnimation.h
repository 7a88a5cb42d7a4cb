#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

class AnimationEventBroadcaster;

// On the runner: the run clips carry a set-speed event, and the clip that fires it
// takes its speed from the game speed, so the legs keep up with the track. Every
// event applies (the speed follows the game speed throughout a run, not only once).
class RunnerAnimation : public engine::Behaviour {
public:
    float AnimationSpeedUpFactor = 0.5f;

    void Awake() override;
    // Subscribes to the broadcaster found on the object or below it, once.
    void Bind();
    void SetAnimationSpeedEvent(engine::AnimationState& state);
    static void SetSpeed(engine::AnimationState& animationState, float speed) { animationState.SetSpeed(speed); }

private:
    // The broadcaster it follows; a copy finds and subscribes to its own.
    struct Bound {
        engine::Ref<AnimationEventBroadcaster> animationEventBroadcaster;
        Connection speedEvents;
    };
    engine::FreshInCopies<Bound> m_bound;
};
