#pragma once
#include "engine/math/Vector3.h"

#include <string>

// A vector that follows its target with a smoothing time of its own on each axis
// (critically damped, no speed limit). The owner calls Update once per frame; it
// steps by the frame's scaled time. A smoothing time of exactly 0 follows at once.
namespace VARNOK::Common::Math {

class SmoothDampVector3B {
public:
    SmoothDampVector3B(const engine::Vector3& value, const engine::Vector3& smoothTime)
        : _target(value), _smoothTime(smoothTime), _value(value) {}

    const engine::Vector3& Target() const { return _target; }
    void SetTarget(const engine::Vector3& target) { _target = target; }
    float TargetX() const { return _target.x; }
    void SetTargetX(float x) { _target.x = x; }
    float TargetY() const { return _target.y; }
    void SetTargetY(float y) { _target.y = y; }
    float TargetZ() const { return _target.z; }
    void SetTargetZ(float z) { _target.z = z; }
    const engine::Vector3& SmoothTime() const { return _smoothTime; }
    void SetSmoothTime(const engine::Vector3& smoothTime) { _smoothTime = smoothTime; }
    const engine::Vector3& Value() const { return _value; }
    // Replaces the current value; the velocity is kept.
    void SetValue(const engine::Vector3& value) { _value = value; }
    const engine::Vector3& Velocity() const { return _velocity; }

    void Update();
    // One axis' step over dt seconds; a NaN result keeps the previous value and velocity.
    static void Step(float& value, float& velocity, float target, float smoothTime, float dt);

    std::string ToString() const;

private:
    engine::Vector3 _target;
    engine::Vector3 _smoothTime;
    engine::Vector3 _value;
    engine::Vector3 _velocity{0, 0, 0};
};

} // namespace VARNOK::Common::Math
