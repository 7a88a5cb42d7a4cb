#pragma once
#include "engine/math/Mathf.h"
#include "foundation/extensions/Easings.h"

#include <algorithm>
#include <cstdint>

// The steps of a menu marker asking for attention: it scales in with an elastic
// overshoot, then its overlay blinks once every three seconds. The owner holds a
// Pulse, steps it each frame and draws what each step asks for.
namespace AttentionPulse {

enum class State : int32_t { None = 0, Scaling = 1, Blinking = 2, Waiting = 3 };

inline constexpr float kScaleSeconds = 1.0f;
inline constexpr float kWaitSeconds = 2.0f;
inline constexpr float kBlinkSeconds = 1.0f;

// The marker's state and the time spent in it.
struct Pulse {
    State state = State::None;
    float time = 0.0f;

    void Enter(State next) {
        state = next;
        time = 0.0f;
    }

    // One frame of `dt` seconds. `scale(k)` draws the marker at k on the elastic curve
    // (0 small, 1 full size), `settle()` at its full size once the curve is done, and
    // `overlay(alpha)` the overlay's alpha.
    template <class Scale, class Settle, class Overlay>
    void Step(float dt, Scale&& scale, Settle&& settle, Overlay&& overlay) {
        float& t = time;
        switch (state) {
        case State::None:
            return;
        case State::Scaling:
            if (t < kScaleSeconds) {
                const float k = std::max(0.0f, 2.0f * Tessal::Common::Utility::Easings::ElasticEaseOut(t) - 1.0f);
                scale(k);
                // Shows only while the elastic curve overshoots.
                overlay(k - 1.0f);
                t += dt;
                return;
            }
            settle();
            overlay(0.0f);
            Enter(State::Waiting);
            [[fallthrough]];
        case State::Waiting:
            if (t >= kWaitSeconds) {
                Enter(State::Blinking);
            } else {
                t += dt;
            }
            return;
        case State::Blinking:
            if (t < kBlinkSeconds) {
                overlay(t < 0.5f ? engine::Mathf::SmoothStep(0.0f, 2.0f, t) : engine::Mathf::SmoothStep(2.0f, 0.0f, t));
                t += dt;
                return;
            }
            overlay(0.0f);
            Enter(State::Waiting);
            return;
        }
    }
};

} // namespace AttentionPulse
