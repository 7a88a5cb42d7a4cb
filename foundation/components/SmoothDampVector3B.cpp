/*
 * Moves a vector toward its target as three independent damped springs. Update reads the frame
 * time once, and Step changes each axis' value and velocity in place, which carries the motion
 * into the next frame.
 */
#include "foundation/components/SmoothDampVector3B.h"

#include "engine/loop/Time.h"
#include "foundation/extensions/StringExtensions.h"

#include <algorithm>
#include <cmath>

namespace VARNOK::Common::Math {

namespace {
std::string Text(const engine::Vector3& v) {
    return Tessal::Common::Extensions::StringExtensions::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}
} // namespace

void SmoothDampVector3B::Step(float& value, float& velocity, float target, float smoothTime, float dt) {
    if (smoothTime == 0.0f) {
        // The velocity is left untouched, so a later non-zero smoothing time continues with it.
        value = target;
        return;
    }
    const float s = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / s;
    const float k = omega * dt;
    // Approximates exp(-k) by a fraction that stays between 0 and 1 for any non-negative k, even
    // on a long frame.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = value - target;
    const float m = (velocity + omega * change) * dt;
    float newVelocity = (velocity - omega * m) * e;
    float newValue = target + (change + m) * e;
    // Reached or passed the target: stop on it.
    if ((target - value > 0.0f) == (newValue > target)) {
        // From 0 toward 10, a result of 10.2 makes both comparisons true and becomes 10.
        newValue = target;
        newVelocity = 0.0f;
    }
    if (std::isnan(newValue)) return;
    value = newValue;
    velocity = newVelocity;
}

void SmoothDampVector3B::Update() {
    const float dt = engine::Time::deltaTime();
    Step(_value.x, _velocity.x, _target.x, _smoothTime.x, dt);
    Step(_value.y, _velocity.y, _target.y, _smoothTime.y, dt);
    Step(_value.z, _velocity.z, _target.z, _smoothTime.z, dt);
}

std::string SmoothDampVector3B::ToString() const {
    return "[SmoothDamp: t=" + Text(_target) + ", v=" + Text(_value) + ", time=" + Text(_smoothTime) +
           ", v=" + Text(_velocity) + "]";
}

} // namespace VARNOK::Common::Math
