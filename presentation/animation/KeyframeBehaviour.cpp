/*
 * Puts particle actions on an animation's clips as events and carries them out when the events
 * return through the model's broadcaster. Initialize finds the animation below this object,
 * subscribes to the broadcaster beside it and then adds the events. DoKeyframeAnimation uses the
 * returned index to read the action's state and applies it to the whole target list.
 */
#include "presentation/animation/KeyframeBehaviour.h"

#include "engine/scene/GameObject.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "presentation/animation/AnimationEventBroadcaster.h"

#include <string>

void AddKeyframeEvents(engine::Animation& animation, const std::vector<KeyFrameAction>& actions) {
    VARNOK::Common::SafeAnimation events(&animation, false);
    for (size_t i = 0; i < actions.size(); ++i) {
        const KeyFrameAction& action = actions[i];
        const engine::AnimationState* state = animation.GetState(action.clip);
        if (!state) continue;
        engine::AnimationEvent event(static_cast<float>(action.KeyFrame) / state->clip()->frameRate(),
                                     std::string(AnimationEventBroadcaster::kDoKeyframeAnimation));
        // The index is the action's place in the list, counting skipped ones: if action 0 has no
        // clip here, action 1 still sends 1. Reordering the list after this would make events
        // select other actions.
        event.intParameter = static_cast<int32_t>(i);
        event.requireReceiver = true;
        events.TryAddAnimationEvent(animation, action.clip, event);
    }
}

void PlayOrStop(const std::vector<engine::Ref<engine::ParticleSystem>>& targets, bool play) {
    for (const auto& target : targets) {
        engine::ParticleSystem* particles = target.get();
        if (!particles) continue;
        if (play)
            particles->Play();
        else
            particles->Stop();
    }
}

void KeyframeBehaviour::Initialize() {
    engine::Animation* animation = gameObject()->GetComponentInChildren<engine::Animation>(true);
    m_bound.targetAnimation = engine::Ref<engine::Animation>(animation);
    // Cleared before the early returns, so a rebuilt model without an animation or broadcaster
    // does not keep the earlier connection.
    m_bound.broadcast = Connection{};
    if (!animation) return;
    auto* broadcaster = animation->gameObject()->GetComponent<AnimationEventBroadcaster>();
    if (!broadcaster) return;
    m_bound.broadcast = broadcaster->SendDoKeyframeAnimation.Subscribe([this](int32_t i) { DoKeyframeAnimation(i); });
    AddKeyframeEvents(*animation, Actions);
}

void KeyframeBehaviour::DoKeyframeAnimation(int32_t soundIndex) {
    if (soundIndex < 0 || static_cast<size_t>(soundIndex) >= Actions.size()) return;
    const bool play = Actions[static_cast<size_t>(soundIndex)].state;
    PlayOrStop(TargetObjects, play);
}
