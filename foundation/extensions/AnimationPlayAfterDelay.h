#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/extensions/BaseTimeDelay.h"

// Plays an animation's default clip a while after its object is enabled, the wait
// (game time) coming from an exchangeable delay component. The wait runs on the
// shared persistent runner, not on this object, so disabling it does not cancel a
// pending play: a disable and enable within the wait plays twice.
namespace Tessal {

class AnimationPlayAfterDelay : public engine::Behaviour {
public:
    engine::Ref<BaseTimeDelay> _timeDelay;
    engine::Ref<engine::Animation> _animation;

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(AnimationPlayAfterDelay, _timeDelay, _animation);

private:
    static engine::Routine PlayAfter(float seconds, engine::Ref<engine::Animation> animation);
};

} // namespace Tessal
