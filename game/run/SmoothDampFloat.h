#pragma once
#include "engine/Mathf.h"
#include "engine/Time.h"

#include <cmath>
#include <limits>

// A value that follows a goal by critically damped smoothing, one frame (of game
// time) per Update; a step that would give a value that is not a number is dropped.
class SmoothDampFloat {
public:
    SmoothDampFloat(float value = 0.0f, float smoothTime = 0.1f)
        : m_value(value), m_target(value), m_smoothTime(smoothTime) {}

    float Value() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    float Target() const { return m_target; }
    void SetTarget(float target) { m_target = target; }

    void Update() {
        float velocity = m_velocity;
        const float next = engine::Mathf::SmoothDamp(m_value, m_target, velocity, m_smoothTime,
                                                     std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
        if (std::isnan(next)) return;
        m_value = next;
        m_velocity = velocity;
    }

private:
    float m_value;
    float m_target;
    float m_velocity = 0.0f;
    float m_smoothTime;
};
