#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/query/Readiness.h"

// Drives the alpha of the widget on its object from a curve on real time, starting
// at a random phase (up to a second in) so that blinking widgets do not blink in
// step. The curve is played over twice the time of its last key: its wrap mode
// decides what the second half shows (a ping-pong curve plays back). It never ends,
// so it never keeps the interface busy.

namespace UI::Generic {

class WidgetAlphaAnimation : public engine::Behaviour {
public:
    engine::AnimationCurve _curve;

    WidgetAlphaAnimation() = default;

    float progress() const { return _playing._progress; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Its playback, set up when it wakes; a copy starts from the beginning.
    struct Playing {
        float _progress = 0.0f;
        engine::Ref<engine::ui::Widget> _widget;
        float _fullCurveLength = 0.0f;
        engine::ui::Readiness::RunningAnimation m_running;
    };
    engine::FreshInCopies<Playing> _playing;
};

} // namespace UI::Generic
