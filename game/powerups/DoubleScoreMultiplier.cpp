/*
 * Holds a static flag up while the timer runs, and clears it on the normal end and on Reset.
 */
#include "game/powerups/DoubleScoreMultiplier.h"

#include "game/hooks/RunStats.h"

void DoubleScoreMultiplier::SetDoubleScoreActive(bool value) {
    if (value == _doubleScoreActive) return;
    _doubleScoreActive = value;
    // Announced after the flag is stored, so a listener that reads it back gets the new value.
    if (IRunStats* stats = RunStats::instance()) stats->ScoreMultiplierChanged();
}

// Writes the flag directly, so no change is announced here.
void DoubleScoreMultiplier::OnDestroy() {
    _doubleScoreActive = false;
}

ModifierRoutine DoubleScoreMultiplier::Begin() {
    PickedUpPowerupsIncrement();
    _paused = false;
    stop = StopSignal::DONT_STOP;
    _powerup = TriggerPowerup(UpgradeType::doubleMultiplier, false);
    SetDoubleScoreActive(true);
    while (stop == StopSignal::DONT_STOP && TimeLeftAbove(0))
        co_yield {};
    SetDoubleScoreActive(false);
    PlayPowerDownSoundIfTimedOut(powerDownSound);
}

void DoubleScoreMultiplier::Reset() {
    CharacterModifier::Reset();
    SetDoubleScoreActive(false);
}
