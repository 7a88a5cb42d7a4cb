#pragma once
#include "engine/loop/Routine.h"
#include "game/powerups/RunModifier.h"
#include "game/run/Swipe.h"

#include <cstdint>

// The developer key commands of a run (key codes 97 to 120 for a to x, 44, 46, 60,
// 62): which key asks for which power-up, coin, flight, pogostick, camera shake or
// scene view, and a swipe test that swipes left and right until its key is pressed
// again. Only while in game. Part of the run controller; main thread only.
class Character;

namespace VARNOK::Orvane {

class DeveloperKeys {
public:
    // What the commands ask of the run controller.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool keyInGame() const = 0;
        virtual bool keyInJetpackState() const = 0;
        virtual bool keyFlying() const = 0;
        virtual const ::Character* keyRunner() const = 0;
        virtual int32_t keyPogoJumpsLeft() const = 0;
        // The power-up commands do nothing without the run's power-ups.
        virtual void KeyAddPowerup(RunPowerup kind) = 0;
        virtual void KeyAddMysteryPowerup() = 0;
        virtual void KeyStopPowerups(bool soon) = 0;
        virtual void KeyRewardCoin() = 0;
        virtual void KeyStartJetpack() = 0;
        virtual void KeyMegaheadstart() = 0;
        virtual void KeyPickupPogostick() = 0;
        virtual void KeyShakeCamera() = 0;
        virtual void KeySwipe(Inputs::SwipeDir direction) = 0;
        virtual engine::RoutineHandle KeyStartRoutine(engine::Routine routine) = 0;
        virtual void KeyStopRoutine(engine::RoutineHandle handle) = 0;
    };

    explicit DeveloperKeys(Host& host) : _host(host) {}

    void Handle(int32_t keyCode, bool shiftHeld);

private:
    void ToggleSwipeTest();
    engine::Routine SwipeTest();

    Host& _host;
    engine::RoutineHandle _swipeTestRoutine;
};

} // namespace VARNOK::Orvane
