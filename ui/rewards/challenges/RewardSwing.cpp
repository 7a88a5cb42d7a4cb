/*
 * Eases a turn back and forth between two angles. Start resets the clock and direction, Aim
 * changes just the ends and duration, and Step reads the angle before advancing that shared clock.
 */
#include "ui/rewards/challenges/RewardSwing.h"

#include "foundation/extensions/Easings.h"

#include <algorithm>

namespace challenges {

void RewardSwing::Start(engine::Vector3 from, engine::Vector3 to, float duration) {
    _from = from;
    _to = to;
    _duration = duration;
    _time = 0.0f;
    _direction = 1;
}

void RewardSwing::Aim(engine::Vector3 from, engine::Vector3 to, float duration) {
    _from = from;
    _to = to;
    _duration = duration;
}

engine::Vector3 RewardSwing::Step(float elapsed) {
    if (!started()) return _from;
    // A frame longer than a whole way rests at its end rather than overshooting.
    const float eased = Tessal::Common::Utility::Easings::SineEaseInOut(std::min(_time / _duration, 1.0f));
    const engine::Vector3 angles =
        _direction >= 1 ? engine::Vector3::Lerp(_from, _to, eased) : engine::Vector3::Lerp(_to, _from, eased);
    _time += elapsed;
    // With a duration of 2, a time of 1.5 and 1 elapsed, the way back begins at 0.5.
    if (_time >= _duration) {
        _direction = -_direction;
        _time -= _duration;
    }
    return angles;
}

} // namespace challenges
