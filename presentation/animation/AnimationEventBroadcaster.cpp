/*
 * Matches a clip event's function name against three fixed names and raises the corresponding
 * event, passing on the integer parameter or, for the speed event, the state and the whole event.
 */
#include "presentation/animation/AnimationEventBroadcaster.h"

bool AnimationEventBroadcaster::ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState& state,
                                                      const engine::AnimationEvent& event) {
    if (functionName == kDoKeyframeAnimation) {
        DoKeyframeAnimation(event.intParameter);
    } else if (functionName == kPlayKeyframeAnimation) {
        PlayKeyframeAnimation(event.intParameter);
    } else if (functionName == kSetAnimationSpeedEvent) {
        SetAnimationSpeedEvent(state, event);
    } else {
        // Names must match exactly, case included; any other is reported as not handled.
        return false;
    }
    return true;
}
