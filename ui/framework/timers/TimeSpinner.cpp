#include "ui/framework/timers/TimeSpinner.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"

#include <optional>

namespace UI::Generic {

ENGINE_REMAP_REFERENCES(TimeSpinner, engine::Behaviour)

namespace {

struct Step {
    std::optional<bool> invert; // none: as it is
    float fill;
};

// The hand's place for each state.
constexpr Step kSteps[] = {
    {true, 0.25f},  {true, 0.5f},  {std::nullopt, 0.75f}, {true, 1.0f},
    {false, 0.75f}, {false, 0.5f}, {std::nullopt, 0.25f}, {false, 0.0f},
};

constexpr double kEaseSeconds = 0.5;
constexpr double kStepSeconds = 1.0;
// Frame times add up with rounding: a step of whole frames ends on its last frame.
constexpr double kTolerance = 1e-6;

} // namespace

void TimeSpinner::Awake() {
    _sprite = gameObject()->GetComponent<engine::ui::Sprite>();
}

void TimeSpinner::OnEnable() {
    if (_animate) Animate(true);
}

void TimeSpinner::OnDisable() {
    // The engine stops routines with their object, not with a disabled component: a
    // second routine would start on the next enable and step the hand twice a second.
    if (_spinning._isRunning) StopCoroutine(_spinning._routine);
    _spinning._isRunning = false;
}

void TimeSpinner::Animate(bool animateNow) {
    _animate = animateNow;
    if (!animateNow) {
        if (_spinning._isRunning) StopCoroutine(_spinning._routine);
        _spinning._isRunning = false;
        return;
    }
    if (_spinning._isRunning || !enabled() || !gameObject()->activeInHierarchy()) return;
    _spinning._isRunning = true;
    _spinning._routine = StartCoroutine(Spin());
}

engine::Routine TimeSpinner::Spin() {
    while (_animate) {
        const Step& step = kSteps[static_cast<int32_t>(_spinning._currentState)];
        engine::ui::Sprite* hand = _sprite.get();
        if (hand && step.invert) hand->SetInvert(*step.invert);
        const float from = hand ? hand->fillAmount() : 0.0f;
        // Real time, read from the clock: it runs while the game's time stands.
        const double start = engine::Time::unscaledTimeAsDouble();
        for (double elapsed = 0.0; elapsed + kTolerance < kStepSeconds;
             elapsed = engine::Time::unscaledTimeAsDouble() - start) {
            if (engine::ui::Sprite* sprite = _sprite.get()) {
                const bool placed = elapsed + kTolerance >= kEaseSeconds;
                const float p = static_cast<float>(elapsed / kEaseSeconds);
                const float eased = placed ? 1.0f : Tessal::Common::Utility::Easings::QuinticEaseOut(p);
                sprite->SetFillAmount(from + (step.fill - from) * eased);
            }
            co_yield {};
        }
        _spinning._currentState = static_cast<SpinState>((static_cast<int32_t>(_spinning._currentState) + 1) % 8);
    }
    co_yield {};
    _spinning._isRunning = false;
}

} // namespace UI::Generic
