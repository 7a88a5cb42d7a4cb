#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/query/Readiness.h"

#include <memory>

// Plays an animation clip on real time, so that it goes on while the game's time
// scale is 0 (a paused run, popups over a stopped game): it samples the clip on its
// object each frame, looping or once (the last pose stays). Enabling the component
// starts it from the beginning when it plays automatically; disabling stops it. A
// clip played once keeps the interface busy until it ends; a looping one never does.
// A clip without length cannot loop: it is refused with an error.

namespace UI::Generic {

class UnscaledAnimation : public engine::Behaviour {
public:
    UnscaledAnimation() = default;

    const std::shared_ptr<engine::AnimationClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<engine::AnimationClip> clip) { _clip = std::move(clip); }
    bool playAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool value) { _playAutomatically = value; }
    bool loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }

    // From that fraction of the clip's length; nothing while playing.
    void StartAnimating(float initialPercentageSkip);
    // The pose stays where it is.
    void StopAnimating();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine Play(engine::Ref<UnscaledAnimation> self, float initialPercentageSkip);
    engine::Animation* PreparedAnimation();

    bool _playAutomatically = false;
    bool _loop = false;
    std::shared_ptr<engine::AnimationClip> _clip;
    // Its own playback; a copy shares the clip only.
    struct Playing {
        engine::RoutineHandle _routine;
        engine::Ref<engine::Animation> _animation;
        engine::ui::Readiness::RunningAnimation m_running;
    };
    engine::FreshInCopies<Playing> _playing;
};

} // namespace UI::Generic
