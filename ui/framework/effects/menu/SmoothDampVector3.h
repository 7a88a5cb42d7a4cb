#pragma once
#include "engine/math/Vector3.h"

#include <string>

// A point that glides towards its target without overshooting (critically damped,
// per axis), stepped once a frame by its owner; an axis whose step comes out as
// not-a-number keeps its value.
namespace UI::Effects {

class SmoothDampVector3 {
public:
    SmoothDampVector3(engine::Vector3 value, float smoothTime)
        : _target(value), _value(value), _smoothTime(smoothTime) {}

    engine::Vector3 Target() const { return _target; }
    void SetTarget(engine::Vector3 value) { _target = value; }
    float SmoothTime() const { return _smoothTime; }
    void SetSmoothTime(float value) { _smoothTime = value; }
    engine::Vector3 Value() const { return _value; }
    void SetValue(engine::Vector3 value) { _value = value; }
    engine::Vector3 Velocity() const { return _velocity; }
    void SetVelocity(engine::Vector3 value) { _velocity = value; }

    // One step over the frame's game time.
    void Update();
    void Step(float deltaTime);
    std::string ToString() const;

private:
    engine::Vector3 _target;
    engine::Vector3 _value;
    engine::Vector3 _velocity{};
    float _smoothTime = 0.0f;
};

} // namespace UI::Effects
