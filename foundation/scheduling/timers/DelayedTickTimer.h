#pragma once
#include <cstdint>

// A pollable rate limiter: Tick answers true at most TargetFPS times per second of
// the clock (polled every frame at 60 fps, DelayedTickTimer(4) says yes on
// about every 15th poll).
namespace VARNOK::Components::Utilities::Data {

class DelayedTickTimer {
public:
    static constexpr float UnsetFloat = -1.0f;

    explicit DelayedTickTimer(float targetFPS);

    float TargetFPS() const { return _targetFPS; }
    void SetTargetFPS(float value) { _targetFPS = value; }
    // Seconds between the last yes and the last poll.
    float DeltaTime() const { return _deltaTime; }
    void SetDeltaTime(float value) { _deltaTime = value; }

    bool Tick();

private:
    float _targetFPS = 1;
    int64_t _ticksLast = 0; // UTC clock, 100-ns ticks: a daylight-saving shift must not stall it
    int64_t _ticksCurrent = 0;
    float _delayTarget = 0; // seconds
    float _deltaTime = 0;   // seconds
};

} // namespace VARNOK::Components::Utilities::Data
