#pragma once
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <memory>
#include <string>
#include <string_view>

// A guarded wrapper over one clip-based animation component, through which the
// character presentation plays, cross-fades, queues and stops its clips. Each play,
// cross-fade, queue and stop is announced as a text event: the method name, "() ",
// then the call's message ("CrossFade() run , 0.2"). The wrapped component is not
// owned and reads as absent once destroyed; calls other than the two SetSpeed
// forms and HasAnimationClip/HasAnimation need one (std::logic_error otherwise).
// Main thread only.
namespace VARNOK::Common {

class SafeAnimation {
public:
    class SafeAnimationEventEventArgs {
    public:
        explicit SafeAnimationEventEventArgs(std::string message) : _message(std::move(message)) {}
        const std::string& Message() const { return _message; }

    private:
        std::string _message;
    };

    SafeAnimation(engine::Animation* animation, bool loggingEnabled)
        : _loggingEnabled(loggingEnabled), _animation(animation) {}

    Event<SafeAnimation&, const SafeAnimationEventEventArgs&> OnSafeAnimationEvent;

    engine::Animation* Animation() const { return _animation.get(); }
    void SetAnimation(engine::Animation* animation) { _animation = animation; }
    bool HasAnimation() const { return static_cast<bool>(_animation); }
    bool LoggingEnabled() const { return _loggingEnabled; }

    // Without a component or such a state nothing changes.
    void SetSpeed(std::string_view animationClipName, float speed);
    void SetSpeed(engine::AnimationState* animationState, float speed);
    void SetRotation(const engine::Quaternion& rotation);
    void SetLocalRotation(const engine::Quaternion& rotation);
    // False for an empty name, without asking the component.
    bool HasAnimationClip(std::string_view animationClipName) const;
    std::shared_ptr<engine::AnimationClip> GetAnimationClip(std::string_view animationClipName) const;
    engine::AnimationState* GetAnimationState(std::string_view animationStateName) const;
    bool HasAnimationState(std::string_view animationStateName) const;
    void AddClip(std::shared_ptr<engine::AnimationClip> animationClip, std::string newName);

    void CrossFade(std::string_view animationName);
    void CrossFade(std::string_view animationName, float fadeLength);
    void CrossFadeQueued(std::string_view animationName);
    void CrossFadeQueued(std::string_view animationName, float fadeLength);
    void Play(std::string_view animationName);
    void Play();
    void PlayQueued(std::string_view animationName);
    void Stop();
    bool IsPlaying(std::string_view animationName) const;
    void SetEnabled(std::string_view animationName, bool isEnabled);

    // Adds a timed callback to the clip of the named state of any animation
    // component, once: the same component, clip, time and function name again adds
    // nothing and gives false. A clip that was playing is played again so the event
    // takes effect. False when the component has no such state. Goes through the
    // game's record of added events (AnimationEventRecord) once one is installed.
    bool TryAddAnimationEvent(engine::Animation& animationInstance, std::string_view animationName,
                              const engine::AnimationEvent& animationEvent);
    // Events of the wrapper's own record (used while the game's is not installed) on
    // components that still exist; a destroyed component's are forgotten.
    static size_t RegisteredEventCount();

private:
    engine::Animation& Require() const;
    void Announce(std::string_view method, std::string_view message);

    bool _loggingEnabled;
    engine::Ref<engine::Animation> _animation;
};

} // namespace VARNOK::Common
