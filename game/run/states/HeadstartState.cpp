#include "game/run/states/HeadstartState.h"

namespace VARNOK::Orvane::StateSystem::States {

bool HeadstartState::ActivateLongHeadstart() {
    if (_deactivateTurboHeadstart) return false;
    _activateTurboHeadstart = true;
    ++_turboHeadstart;
    return true;
}

void HeadstartState::ResetTurboHeadstart() {
    _activateTurboHeadstart = false;
    _deactivateTurboHeadstart = false;
    _turboHeadstart = 0;
}

void HeadstartState::Leave(VARNOK::Common::StateSystem::State* toState) {
    FlyingState::Leave(toState);
    ResetTurboHeadstart();
}

} // namespace VARNOK::Orvane::StateSystem::States
