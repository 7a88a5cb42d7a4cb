/*
 * Carries a 0–1 factor forward or back on each update, eases it and hands the result to the
 * subclass's OnUpdate. Play and Restart set direction and delay countdown and enable the
 * component; Update then uses up the delay, moves the factor by the tween's style and samples it.
 * Easing happens in Sample alone, so m_factor stays linear. A run that finishes disables the
 * component first and invokes onFinished last.
 */
#include "engine/ui/tweens/Tweener.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/ToolkitState.h"

#include <cmath>

namespace engine::ui {

namespace {

// Each piece is a parabola scaled by 2.75² = 7.5625, shifted to its bounce's centre and lifted so
// that neighbours meet. For t = 0.5 the second applies: 0.5 − 0.5455 = −0.0455, which squared and
// scaled is 0.0156, plus 0.75 gives about 0.766.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

float Ease(TweenMethod method, float t) {
    t = Mathf::Clamp01(t);
    switch (method) {
    case TweenMethod::Linear:
        return t;
    case TweenMethod::EaseIn:
        return t * t;
    case TweenMethod::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case TweenMethod::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
    case TweenMethod::BounceIn:
        return 1.0f - BounceOut(1.0f - t);
    case TweenMethod::BounceOut:
        return BounceOut(t);
    }
    // Reached only by a value outside the enum, which then eases as Linear.
    return t;
}

// m_counted is left out and starts false: the copy has not been through its own OnEnable, so it
// must not take over the source's place in the running count.
Tweener::Tweener(const Tweener& other)
    : Behaviour(other), IDescribable(other), method(other.method), style(other.style), delay(other.delay),
      duration(other.duration), ignoreTimeScale(other.ignoreTimeScale), tweenGroup(other.tweenGroup),
      onFinished(other.onFinished), m_factor(other.m_factor), m_forward(other.m_forward),
      m_delayLeft(other.m_delayLeft) {}

void Tweener::SetTweenFactor(float factor) {
    m_factor = Mathf::Clamp01(factor);
    Sample(m_factor, false);
}

void Tweener::Play(bool forward) {
    m_forward = forward;
    m_delayLeft = delay;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    m_factor = m_forward ? 0.0f : 1.0f;
    m_delayLeft = delay;
    Sample(m_factor, false);
}

void Tweener::Sample(float factor, bool finished) {
    OnUpdate(Ease(method, factor), finished);
}

// The endpoints must be set before this call, since the branch below samples the end at once. A
// zero duration with a delay still waits, and Update then covers the way in one step.
void Tweener::Restart(float newDuration) {
    duration = newDuration;
    m_forward = true;
    m_factor = 0.0f;
    m_delayLeft = delay;
    SetEnabled(true);
    if (duration <= 0.0f && delay <= 0.0f) {
        // Nothing to wait for: the end at once.
        m_factor = 1.0f;
        Sample(1.0f, true);
        SetEnabled(false);
        onFinished.Invoke(*this);
    }
}

void Tweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0f) return;
        // Time beyond the delay goes into the motion: with 0.01 left and a dt of 0.03, 0.02 is
        // played in this frame.
        dt = -m_delayLeft;
        m_delayLeft = 0.0f;
    }
    const float step = duration > 0.0f ? dt / duration : 1.0f;
    m_factor += m_forward ? step : -step;
    bool finished = false;
    switch (style) {
    case TweenStyle::Once:
        if (m_forward ? m_factor >= 1.0f : m_factor <= 0.0f) {
            m_factor = Mathf::Clamp01(m_factor);
            finished = true;
        }
        break;
    case TweenStyle::Loop:
        // The overshoot is kept so that the period does not drift: 1.25 becomes 0.25, and in
        // reverse −0.25 becomes 0.75.
        if (m_factor > 1.0f) m_factor -= std::floor(m_factor);
        if (m_factor < 0.0f) m_factor += std::ceil(-m_factor);
        break;
    case TweenStyle::PingPong:
        if (m_factor > 1.0f) {
            m_factor = 2.0f - m_factor;
            m_forward = false;
        } else if (m_factor < 0.0f) {
            m_factor = -m_factor;
            m_forward = true;
        }
        // Reflection turns 1.1 into 0.9, but a very long step can still land outside, as 2.5 does
        // at −0.5; the clamp brings that to 0.
        m_factor = Mathf::Clamp01(m_factor);
        break;
    }
    Sample(m_factor, finished);
    if (finished) {
        // Disabling comes before the event, so a handler that plays the tween again is not
        // switched off afterwards.
        SetEnabled(false);
        onFinished.Invoke(*this);
    }
}

void Tweener::OnEnable() {
    detail::CountRunningTween(m_counted, true);
}

void Tweener::OnDisable() {
    detail::CountRunningTween(m_counted, false);
}

void Tweener::Describe(std::string& out) const {
    out += '[';
    out += tweenName();
    out += " t=";
    dump::Number(out, m_factor);
    if (!isActiveAndEnabled()) out += " stopped";
    out += ']';
}

} // namespace engine::ui
