#pragma once
#include "game/run/states/FlyingState.h"

#include <cstdint>

// State 3, the headstart flight, with its turbo level: 0 at entry, raised by the
// run controller up to 2 while turbo input is open, back to 0 when it is left.
namespace VARNOK::Orvane::StateSystem::States {

class HeadstartState : public FlyingState {
public:
    using FlyingState::FlyingState;

    int32_t TurboHeadstart() const { return _turboHeadstart; }
    // True when turbo input was still open and the level went up.
    bool ActivateLongHeadstart();
    void ResetTurboHeadstart();
    void Leave(VARNOK::Common::StateSystem::State* toState) override;

private:
    bool _activateTurboHeadstart = false;
    bool _deactivateTurboHeadstart = false;
    int32_t _turboHeadstart = 0;
};

} // namespace VARNOK::Orvane::StateSystem::States
