#pragma once
#include "engine/scene/Behaviour.h"
#include "game/powerups/ModifierRoutine.h"
#include "game/powerups/RunModifier.h"
#include "progression/records/ActivePowerup.h"

#include <cstdint>
#include <memory>
#include <string>

// The base of the run's timed power-ups, one scene component per kind. The
// power-up collection starts one with Begin, steps the routine it returns once per
// frame and tells it to stop, pause, resume, reset or expire soon. A power-up does
// not count its own time: it polls the timer record (ActivePowerup) that the run
// statistics make for it and count down, and ends when that runs out or a stop
// signal arrives. Main thread only.
class CharacterModifier : public engine::Behaviour, public IRunModifier {
public:
    enum class StopSignal : int32_t { DONT_STOP = 0, STOP = 1, STOP_NO_ENDING = 2 };

    StopSignal Stop() const { return stop; }
    void SetStop(StopSignal value) { stop = value; }
    bool Paused() const { return _paused; }
    const std::shared_ptr<ActivePowerup>& Powerup() const { return _powerup; }
    bool TriggeredByMysteryPowerup() const { return _triggeredByMysteryPowerup; }
    void SetTriggeredByMysteryPowerup(bool value) { _triggeredByMysteryPowerup = value; }
    ModifierRoutine& Current() { return current; }
    void SetCurrent(ModifierRoutine routine) { current = std::move(routine); }

    virtual void Prepare() {}
    // A routine that finishes on its first step.
    virtual ModifierRoutine Begin();
    virtual void Pause();
    virtual void Resume();
    virtual void Reset();
    // Leaves the timer a second; the coin magnet and the score multiplier keep theirs.
    virtual void ExpireSoon();
    virtual bool ShouldPauseInJetpack() const { return false; }
    virtual bool ShouldPauseInAlternateRoutes() const { return false; }

    // ---- as the run controller sees it
    // In the collection's active list; the board and the sneakers tell their own
    // effect instead.
    bool isActive() const override { return m_inCollection; }
    bool IsAllowedInAlternateRoutes() const override { return !ShouldPauseInAlternateRoutes(); }
    // "object name (kind)", as a log line names a power-up.
    std::string ToString() const override;
    virtual const char* TypeName() const { return "CharacterModifier"; }

    // Kept by the collection.
    void SetInCollection(bool value) { m_inCollection = value; }
    bool InCollection() const { return m_inCollection; }

protected:
    // The timer record of a new activation from the run statistics; without them a
    // record of the catalogue duration that nothing counts down.
    static std::shared_ptr<ActivePowerup> TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup);
    static void PickedUpPowerupsIncrement();
    // Plays the sound when the time ran out (not when stopped early).
    void PlayPowerDownSoundIfTimedOut(const std::string& sound) const;
    bool TimeLeftAbove(float value) const { return _powerup && _powerup->timeLeft > value; }
    bool TimeLeftAtOrAbove(float value) const { return _powerup && _powerup->timeLeft >= value; }
    // The localized name of a catalogued power-up (its in-run message).
    static std::string LocalizedUpgradeName(UpgradeType type);
    // The routine of a power-up that the mystery power-up may also give: counted as
    // picked up, its timer triggered, started, held while no stop is asked and its time
    // left is at or above zero, ended, and the power-down sound once the time ran out.
    template <class M>
    ModifierRoutine HeldOnItsTimer(M& self, UpgradeType type, void (M::*start)(), void (M::*end)(),
                                   const std::string& powerDownSound) {
        PickedUpPowerupsIncrement();
        _paused = false;
        stop = StopSignal::DONT_STOP;
        _powerup = TriggerPowerup(type, TriggeredByMysteryPowerup());
        (self.*start)();
        while (stop == StopSignal::DONT_STOP && TimeLeftAtOrAbove(0))
            co_yield {};
        (self.*end)();
        PlayPowerDownSoundIfTimedOut(powerDownSound);
    }

    StopSignal stop = StopSignal::DONT_STOP;
    bool _paused = false;
    std::shared_ptr<ActivePowerup> _powerup;
    ModifierRoutine current;

private:
    bool _triggeredByMysteryPowerup = false;
    bool m_inCollection = false;
};
