#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"

#include <cstdint>

// A tween moves a value from `from` to `to` over `duration` seconds after `delay`,
// stepped in Update on game time, or on real time when it ignores the time scale (it
// then runs at time scale 0 too). The factor goes 0 → 1 playing forward and 1 → 0
// in reverse; the method eases it:
//   Linear t;  EaseIn t²;  EaseOut 1 − (1 − t)²;  EaseInOut t²(3 − 2t);
//   BounceIn and BounceOut the usual four bounces.
// A Once tween stops at the end (it disables itself and raises onFinished); Loop
// starts over, PingPong turns around. A running tween is enabled; it counts as
// running for engine/ui/query/Readiness.h.
namespace engine::ui {

enum class TweenMethod : int32_t { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
enum class TweenStyle : int32_t { Once, Loop, PingPong };

float Ease(TweenMethod method, float t);

class Tweener : public Behaviour, public IDescribable {
public:
    TweenMethod method = TweenMethod::Linear;
    TweenStyle style = TweenStyle::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    bool ignoreTimeScale = false;
    int32_t tweenGroup = 0;

    // Raised when a Once tween reaches its end.
    UiEvent<Tweener&> onFinished;

    float tweenFactor() const { return m_factor; }
    // Moves to the factor and applies it (the tween keeps running if it was).
    void SetTweenFactor(float factor);
    bool playingForward() const { return m_forward; }
    bool isRunning() const { return isActiveAndEnabled(); }

    // Plays on from where the factor is, in the direction, after the delay.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Turns the direction around and plays.
    void Toggle() { Play(!m_forward); }
    // Back to the start of the current direction (0 forward, 1 in reverse), applied.
    void ResetToBeginning();
    // Applies an eased factor; `finished` is true for the last sample of a run.
    void Sample(float factor, bool finished);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(std::string& out) const override;

protected:
    Tweener() = default;
    Tweener(const Tweener& other);
    // Applies the eased factor to the value.
    virtual void OnUpdate(float eased, bool finished) = 0;
    virtual const char* tweenName() const = 0;
    // Restarts a tween from its current value to a target (the static Begin of each kind).
    void Restart(float newDuration);
    // Restart for a kind with a value() and a from/to pair of its type.
    template <class T>
    static T* RestartTowards(T* tween, float duration, decltype(T::to) target) {
        tween->from = tween->value();
        tween->to = target;
        tween->Restart(duration);
        return tween;
    }

private:
    float m_factor = 0.0f;
    bool m_forward = true;
    float m_delayLeft = 0.0f;
    bool m_counted = false;
};

} // namespace engine::ui
