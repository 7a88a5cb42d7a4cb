#pragma once
#include "game/records/BoardAbility.h"

// What the runner asks of the run's power-ups: whether a board is on and what the
// mounted one brings, whether it double jumps, whether a board on is stopping, and
// the power-ups' fresh start or resumption after a route. The run's power-up
// collection answers, as the run controller hands it out; without one no power-up
// is on and there is nothing to reset or resume.
class IRunnerPowerups {
public:
    virtual ~IRunnerPowerups() = default;
    virtual bool BoardOn() const = 0;
    virtual bool BoardOnWith(BoardAbility ability) const = 0;
    // The double jump power-up, or a board on that brings the double jump.
    virtual bool DoubleJumpOn() const = 0;
    virtual bool BoardOnAndStopping() const = 0;
    virtual void Reset() = 0;
    virtual void Resume() = 0;

protected:
    IRunnerPowerups() = default;
    IRunnerPowerups(const IRunnerPowerups&) = default;
    IRunnerPowerups& operator=(const IRunnerPowerups&) = default;
};
