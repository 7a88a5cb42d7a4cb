/*
 * Steps a clock on unscaled time and gives the widget the curve's value at that point as its
 * alpha. Enabling leaves the clock alone, so a widget that was disabled goes on from the phase it
 * had.
 */
#include "ui/framework/animations/WidgetAlphaAnimation.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"

namespace UI::Generic {

void WidgetAlphaAnimation::Awake() {
    _playing._widget = engine::Ref<engine::ui::Widget>(GetComponent<engine::ui::Widget>());
    _playing._progress = engine::Random::Range(0.0f, 1.0f);
    // A last key at 1.5 s gives a cycle of 3 s.
    _playing._fullCurveLength = _curve.keys().empty() ? 0.0f : 2.0f * _curve.keys().back().time;
}

void WidgetAlphaAnimation::OnEnable() {
    _playing.m_running = engine::ui::Readiness::StartAnimation(true);
}

void WidgetAlphaAnimation::OnDisable() {
    _playing.m_running.End();
}

void WidgetAlphaAnimation::Update() {
    _playing._progress += engine::Time::unscaledDeltaTime();
    if (engine::ui::Widget* widget = _playing._widget.get()) widget->SetAlpha(_curve.Evaluate(_playing._progress));
    // Subtracting keeps the overshoot: 3.02 s in a 3 s cycle goes on at 0.02 s.
    if (_playing._progress >= _playing._fullCurveLength) _playing._progress -= _playing._fullCurveLength;
}

} // namespace UI::Generic
