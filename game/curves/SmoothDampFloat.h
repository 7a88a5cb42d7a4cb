#pragma once
#include <string>

// A float that follows its target with critically damped smoothing (no speed
// limit). The owner calls Update once per frame; it steps by the frame's scaled
// time with a smoothing time of at least 0.0001 s, so even 0 eases rather than
// snaps. A step that would give NaN keeps the old value.
class SmoothDampFloat {
public:
    SmoothDampFloat(float value, float smoothTime) : _target(value), _smoothTime(smoothTime), _value(value) {}

    float Target() const { return _target; }
    void SetTarget(float target) { _target = target; }
    float SmoothTime() const { return _smoothTime; }
    void SetSmoothTime(float smoothTime) { _smoothTime = smoothTime; }
    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    void Update();
    // "[SmoothDampFloat: t=<target>, v=<value>, time=<smoothing time>]"
    std::string ToString() const;

    float valueSpeed = 0.0f; // owned by the smoothing step

private:
    float _target;
    float _smoothTime;
    float _value;
};
