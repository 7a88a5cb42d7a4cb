/*
 * Starts or stops a prop's particles from events on the animation above it. Initialize subscribes
 * to the broadcaster and adds the events, OnDisable drops the subscription, and
 * DoKeyframeAnimation checks each incoming index before it touches the targets.
 */
#include "presentation/animation/OutfitKeyframeBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "presentation/animation/KeyframeBehaviour.h"

#include <cmath>
#include <string>

void OutfitKeyframeBehaviour::Initialize() {
    if (m_bound.initialized) return;
    // Set before the lookups, so an attempt that finds no animation or broadcaster also counts and
    // is not repeated.
    m_bound.initialized = true;
    engine::Animation* animation = gameObject()->GetComponentInParent<engine::Animation>(true);
    m_bound.targetAnimation = engine::Ref<engine::Animation>(animation);
    if (!animation) return;
    auto* broadcaster = animation->gameObject()->GetComponent<AnimationEventBroadcaster>();
    if (!broadcaster) return;
    m_bound.broadcast = broadcaster->SendDoKeyframeAnimation.Subscribe([this](int32_t i) { DoKeyframeAnimation(i); });
    AddKeyframeEvents(*animation, Actions);
}

void OutfitKeyframeBehaviour::OnDisable() {
    if (m_bound.targetAnimation) m_bound.broadcast = Connection{};
}

// Needs a live animation, which DoKeyframeAnimation tests first. One match anywhere in the list is
// enough; it need not be the action that the index selects.
bool OutfitKeyframeBehaviour::AnyActionCurrent() const {
    const engine::Animation* animation = m_bound.targetAnimation.get();
    for (const KeyFrameAction& action : Actions) {
        const engine::AnimationState* state = animation->GetState(action.clip);
        if (!state || !animation->IsPlaying(action.clip)) continue;
        // At 30 frames per second, 0.42 seconds gives 12.6, cut to 12, which matches an action on
        // frame 12.
        const auto frame = static_cast<int64_t>(std::trunc(state->clip()->frameRate() * state->time()));
        if (frame == action.KeyFrame) return true;
    }
    return false;
}

void OutfitKeyframeBehaviour::DoKeyframeAnimation(int32_t soundIndex) {
    if (soundIndex < 0 || static_cast<size_t>(soundIndex) >= Actions.size()) return;
    if (TargetObjects.empty() || !m_bound.targetAnimation || !AnyActionCurrent()) return;
    const bool play = Actions[static_cast<size_t>(soundIndex)].state;
    PlayOrStop(TargetObjects, play);
}
