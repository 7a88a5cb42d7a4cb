/*
 * Plays a clip by sampling it from a coroutine instead of letting the Animation component run it.
 * StartAnimating prepares the component, marks the interface as animating and starts Play, which
 * steps through the clip. Play ends that mark when it finishes or refuses the clip, and
 * StopAnimating ends it when the coroutine is cut short.
 */
#include "ui/framework/animations/UnscaledAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

namespace UI::Generic {

// Needs _clip to be set, which StartAnimating checks first. Adding the clip under its own name
// lets Play look it up there.
engine::Animation* UnscaledAnimation::PreparedAnimation() {
    if (engine::Animation* prepared = _playing._animation.get()) return prepared;
    auto* animation = GetComponent<engine::Animation>();
    if (!animation) animation = gameObject()->AddComponent<engine::Animation>();
    animation->SetClip(_clip);
    animation->SetPlayAutomatically(false);
    animation->SetWrapMode(engine::WrapMode::Default);
    animation->AddClip(_clip, _clip->name());
    _playing._animation = engine::Ref<engine::Animation>(animation);
    return animation;
}

bool UnscaledAnimation::isPlaying() const {
    return _playing._routine && engine::Routines::IsRunning(_playing._routine);
}

void UnscaledAnimation::StartAnimating(float initialPercentageSkip) {
    if (isPlaying()) return;
    if (!_clip) {
        SDebug::LogError("The animation clip was not set: the animation cannot be played.", gameObject());
        return;
    }
    PreparedAnimation();
    // Marked before the coroutine starts, because Play may end the mark itself; if the coroutine
    // is not running after the start, the mark is ended here.
    _playing.m_running = engine::ui::Readiness::StartAnimation(_loop);
    _playing._routine = StartCoroutine(Play(engine::Ref<UnscaledAnimation>(this), initialPercentageSkip));
    if (!isPlaying()) _playing.m_running.End();
}

void UnscaledAnimation::StopAnimating() {
    if (_playing._routine) StopCoroutine(_playing._routine);
    _playing._routine = {};
    _playing.m_running.End();
}

engine::Routine UnscaledAnimation::Play(engine::Ref<UnscaledAnimation> self, float initialPercentageSkip) {
    const engine::Animation* animation = self->_playing._animation.get();
    std::shared_ptr<engine::AnimationClip> clip = animation ? animation->GetClip(self->_clip->name()) : nullptr;
    // The component is prepared once, so it may not know a clip that SetClip gave later; that clip
    // is then sampled directly.
    if (!clip) clip = self->_clip;
    const float length = clip->length();
    // Written as a negation so that a length that is not a number is refused too.
    if (!(length > 0.0f) && self->_loop) {
        // Looping over no time would never give the frame back.
        SDebug::LogError("The animation clip \"" + clip->name() + "\" has no length: it cannot loop.",
                         self->gameObject());
        self->_playing.m_running.End();
        co_return;
    }
    // A 2 s clip with a skip of 0.25 starts at 0.5 s.
    float t = length * initialPercentageSkip;
    while (true) {
        while (t < length) {
            clip->SampleAnimation(*self->gameObject(), t);
            co_yield {};
            // The object may have been destroyed while the coroutine waited for the frame.
            if (!self) co_return;
            t += engine::Time::unscaledDeltaTime();
        }
        t = 0.0f;
        // Read at the end of a round, so switching looping off lets the current round finish.
        if (!self->_loop) break;
    }
    self->_playing.m_running.End();
}

void UnscaledAnimation::OnEnable() {
    if (_playAutomatically) StartAnimating(0.0f);
}

void UnscaledAnimation::OnDisable() {
    StopAnimating();
}

} // namespace UI::Generic
