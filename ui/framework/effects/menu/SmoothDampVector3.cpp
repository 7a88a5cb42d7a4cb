/*
 * Eases a value towards a target by running the same damped step on x, y and z, each with its own
 * velocity carried over to the next step. Update takes the frame's time, while Step accepts any
 * time span.
 */
#include "ui/framework/effects/menu/SmoothDampVector3.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace UI::Effects {

namespace {

float Axis(float value, float target, float& velocity, float smoothTime, float deltaTime) {
    // The step works on a copy of the velocity, stored only if the result is a number; a failed
    // step leaves both value and velocity as they were.
    float v = velocity;
    const float next =
        engine::Mathf::SmoothDamp(value, target, v, smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
    if (std::isnan(next)) return value;
    velocity = v;
    return next;
}

std::string Text(const engine::Vector3& v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

} // namespace

void SmoothDampVector3::Update() {
    Step(engine::Time::deltaTime());
}

void SmoothDampVector3::Step(float deltaTime) {
    _value.x = Axis(_value.x, _target.x, _velocity.x, _smoothTime, deltaTime);
    _value.y = Axis(_value.y, _target.y, _velocity.y, _smoothTime, deltaTime);
    _value.z = Axis(_value.z, _target.z, _velocity.z, _smoothTime, deltaTime);
}

std::string SmoothDampVector3::ToString() const {
    std::ostringstream out;
    // The letter v appears twice in the text: first for the value, then for the velocity.
    out << "[SmoothDampVector3: t=" << Text(_target) << ", v=" << Text(_value) << ", time=" << _smoothTime
        << ", v=" << Text(_velocity) << "]";
    return out.str();
}

} // namespace UI::Effects
