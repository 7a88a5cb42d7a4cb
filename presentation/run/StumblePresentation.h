#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/CharacterEnums.h"

#include <string>

// The runner's stumbles and their end: the side, bush and front stumbles, the death
// after the last one, the hit by a train, the guard's catch (its state faded in
// after the catch-up), the revive and the tutorial's return to a checkpoint. It
// keeps whether the runner is dead and the catch state last started. Part of the
// in-run driver; main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;

class StumblePresentation {
public:
    static constexpr const char* kHoldMagnet = "hold_magnet";

    explicit StumblePresentation(RunnerRenderingHost& host) : m_host(host) {}
    StumblePresentation(const StumblePresentation&) = delete;
    StumblePresentation& operator=(const StumblePresentation&) = delete;

    void OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                   bool safeStumble);
    void Game_OnEndStumbleDeathSequence();
    void OnHitByTrain();
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime);
    void OnRevive();
    void OnTutorialMoveBackToCheckPoint(float duration);
    void OnTutorialStartFromCheckPoint();
    bool IsDeath() const { return m_isDeath; }
    // A new run starts alive.
    void ClearDeath() { m_isDeath = false; }
    // The menu stage shows no catch.
    void StopCaughtState();

private:
    void SideStumble(StumbleHorizontalHit horizontalHit);
    void FrontStumble(StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit, bool safeStumble);
    engine::Routine CatchPlayerAnimStarter(std::string caught, float delay);

    RunnerRenderingHost& m_host;
    bool m_isDeath = false;
    // The name of the guard-catch state last started.
    std::string m_caughtAnimationState;
    // Where a train's hit carries the runner from and to: kept here so that the tween's
    // step holds only `this` and takes nothing from the heap mid-run.
    engine::Vector3 m_hitByTrainStart;
    engine::Vector3 m_hitByTrainEnd;
};

} // namespace VARNOK::Orvane::Characters
