#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

#include <cstdint>
#include <string_view>

// Sits on the object that carries a model's animation component and passes the clip
// events the engine delivers there on to whoever subscribed: keyframe effects, the
// keyframe sounds and the runner's speed handler. An event nobody subscribed to is
// dropped; the broadcaster still counts as its receiver.
class AnimationEventBroadcaster : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view kDoKeyframeAnimation = "DoKeyframeAnimation";
    static constexpr std::string_view kPlayKeyframeAnimation = "PlayKeyframeAnimation";
    static constexpr std::string_view kSetAnimationSpeedEvent = "SetAnimationSpeedEvent";

    Event<int32_t> SendDoKeyframeAnimation;
    Event<int32_t> SendPlayKeyframeAnimation;
    Event<engine::AnimationState&, const engine::AnimationEvent&> SendSetAnimationSpeedEvent;

    void DoKeyframeAnimation(int32_t soundIndex) { SendDoKeyframeAnimation.Invoke(soundIndex); }
    void PlayKeyframeAnimation(int32_t soundIndex) { SendPlayKeyframeAnimation.Invoke(soundIndex); }
    void SetAnimationSpeedEvent(engine::AnimationState& state, const engine::AnimationEvent& animEvent) {
        SendSetAnimationSpeedEvent.Invoke(state, animEvent);
    }

    bool ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState& state,
                               const engine::AnimationEvent& event) override;
};
