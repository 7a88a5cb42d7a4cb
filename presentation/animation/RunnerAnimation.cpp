/*
 * Sets the speed of the animation state that fired a set-speed event from the game's current
 * speed. Awake makes the first subscription through Bind, which can run again after a model change
 * and does nothing while the broadcaster is the same.
 */
#include "presentation/animation/RunnerAnimation.h"

#include "engine/scene/GameObject.h"
#include "game/run/Game.h"
#include "presentation/animation/AnimationEventBroadcaster.h"

void RunnerAnimation::Awake() {
    Bind();
}

void RunnerAnimation::Bind() {
    auto* broadcaster = gameObject()->GetComponentInChildren<AnimationEventBroadcaster>(true);
    if (!broadcaster || broadcaster == m_bound.animationEventBroadcaster.get()) return;
    m_bound.animationEventBroadcaster = engine::Ref<AnimationEventBroadcaster>(broadcaster);
    m_bound.speedEvents = broadcaster->SendSetAnimationSpeedEvent.Subscribe(
        [this](engine::AnimationState& state, const engine::AnimationEvent&) { SetAnimationSpeedEvent(state); });
}

void RunnerAnimation::SetAnimationSpeedEvent(engine::AnimationState& state) {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    const float normalized = game ? game->CurrentSpeedNormalized() : 1.0f;
    // The factor scales only the part above or below 1: with 0.5, a game speed of 1.6 gives 0.6 *
    // 0.5 + 1 = 1.3.
    SetSpeed(state, (normalized - 1.0f) * AnimationSpeedUpFactor + 1.0f);
}
