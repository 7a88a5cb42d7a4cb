#pragma once
#include "engine/math/Vector3.h"

// The slow swing of a reward page's 3D prize: from one turn to the other and back,
// each way over the same time, eased in and out, on real time since the pages also
// show over a paused run. Angles are Euler degrees in world space.
namespace challenges {

class RewardSwing {
public:
    // Starts at `from`, heading for `to`.
    void Start(engine::Vector3 from, engine::Vector3 to, float duration);
    // Swings between new ends from where the swing stands: the time into the current
    // way and its direction carry on.
    void Aim(engine::Vector3 from, engine::Vector3 to, float duration);
    // The angles for the time into the current way, then the clock moves on by
    // `elapsed`; at each end the way turns and the time past the end carries over.
    engine::Vector3 Step(float elapsed);

    bool started() const { return _duration > 0.0f; }
    int direction() const { return _direction; }

private:
    engine::Vector3 _from{};
    engine::Vector3 _to{};
    float _duration = 0.0f;
    float _time = 0.0f;
    int _direction = 1;
};

} // namespace challenges
