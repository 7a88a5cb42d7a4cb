#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/ActivePowerup.h"

#include <cstdint>
#include <memory>

// What the run controller, its states and the runner report to the run statistics
// (GameStats). Installed at start-up by the composition root (GameStats,
// progression/stats/); until then nothing is counted and the coin multiplier is 1; a power-up then makes its own timer
// record of its catalogue duration, which nothing counts down, so it runs until stopped.
class IRunStats {
public:
    virtual ~IRunStats() = default;
    // All counters of a new game to 0.
    virtual void ResetGame() = 0;
    // The counters of the current run segment to 0; the power-up timers run again.
    virtual void ResetRun() = 0;
    virtual void ClearPowerups() = 0;
    virtual void SetIsPausedPowerups(bool paused) = 0;
    virtual void RemoveHoverBoardPowerup() = 0;
    virtual void UpdatePowerupTimes(float deltaTime) = 0;
    // A power-up starts: its new timer record, which replaces a running one of that
    // type and is counted down by UpdatePowerupTimes; the power-up keeps it.
    virtual std::shared_ptr<ActivePowerup> TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup) = 0;
    virtual void PickedUpPowerupsIncrement() = 0;
    // An input of the score multiplier changed (its change event is raised).
    virtual void ScoreMultiplierChanged() = 0;
    virtual void SetMetersInCurrentGame(int32_t meters) = 0;
    virtual void SetCharacterDayEventActivated(bool activated) = 0;
    virtual int32_t CoinMultiplier() const = 0;
    virtual void CoinsCollectedIncrement(int32_t count) = 0;
    // One per coin whatever its value, after the coin's other counts.
    virtual void CoinsCollectedRawIncrement() = 0;
    virtual void CoinsInAirIncrement() = 0;
    virtual void CoinsWithJetpackIncrement() = 0;
    virtual void CoinsWithPogoStickIncrement() = 0;
    virtual void CoinsCollectedOnLeftTrackIncrement() = 0;
    virtual void CoinsCollectedOnCenterTrackIncrement() = 0;
    virtual void CoinsCollectedOnRightTrackIncrement() = 0;
    virtual void JetpackPickupsCollectedIncrement() = 0;
    virtual void PogoStickPickupsCollectedIncrement() = 0;
    virtual void SuperSneakerPickupsCollectedIncrement() = 0;
    virtual void CoinMagnetPickupsCollectedIncrement() = 0;
    virtual void DoubleMultiplierPickupsCollectedIncrement() = 0;
    virtual void StumbleCountIncrement() = 0;
    // ---- coins and pickups on the track
    virtual void CoinsSpawnedIncrement() = 0;
    // A coin the coin magnet brought in.
    virtual void CoinMagnetCountIncrement() = 0;
    virtual void KeyPickupsCollectedIncrement() = 0;
    // The persistent keys statistic (beside the run's key pickups).
    virtual void KeysCollectedStatIncrement() = 0;
    virtual void MysteryBoxPickupsCollectedIncrement() = 0;
    virtual void SuperMysteryBoxPickupsCollectedIncrement() = 0;
    virtual void HuntTokensCollectedIncrement() = 0;
    virtual void DailyLetterPickupsCollectedIncrement() = 0;
    virtual void AddScoreForPickup(UpgradeType type) = 0;
};

using RunStats = HookSlot<IRunStats>;
