#pragma once
#include "foundation/HookSlot.h"

namespace engine {
class Behaviour;
}

// What the run controller, its states and the runner need of the chasing guard.
// The guard installs itself here; until then there is no guard to show, move or
// catch, and the runner's stumble decay runs on the shared routine runner.
class IRunGuard {
public:
    virtual ~IRunGuard() = default;
    virtual void Initialize() = 0;
    // Stops its routines; close puts it at its minimum distance, else its maximum.
    virtual void Restart(bool closeToCharacter) = 0;
    virtual void MuteProximityLoop() = 0;
    virtual void CatchUp() = 0;
    virtual void ResetCatchUp() = 0;
    virtual void ShowEnemies(bool show) = 0;
    virtual void PlayIntro() = 0;
    virtual void ResetModelRootPosition() = 0;
    // pos: the runner's sideways offset from its lane's centre.
    virtual void CatchPlayer(float pos) = 0;
    virtual void HitByTrainSequence() = 0;
    virtual bool isShowing() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void StopAllCoroutines() = 0;
    // The behaviour that hosts the runner's stumble decay, so that stopping the
    // runner's own routines does not end it.
    virtual engine::Behaviour* RoutineHost() = 0;
};

using RunGuard = HookSlot<IRunGuard>;
