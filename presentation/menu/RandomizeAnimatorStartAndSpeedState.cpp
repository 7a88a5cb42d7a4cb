/*
 * Uses a negative _startTime as the mark of a first entry: that entry draws point and speed, and
 * the 0 it leaves behind makes later entries skip both draws.
 */
#include "presentation/menu/RandomizeAnimatorStartAndSpeedState.h"

#include "engine/math/Random.h"

void RandomizeAnimatorStartAndSpeedState::OnStateEnter(engine::Animator& animator,
                                                       const engine::AnimatorStateInfo& /*stateInfo*/,
                                                       int32_t /*layerIndex*/) {
    if (_startTime < 0 && !_hadFirstRun) {
        _startTime = engine::Random::value();
        animator.SetSpeed(_speedMin + engine::Random::value() * (_speedMax - _speedMin));
    }
    animator.Play(_stateNameToPlay, 0, _startTime);
    _startTime = 0;
}
