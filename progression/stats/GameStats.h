/*
 * Gives gameplay code, missions and displays one shared place for the numbers of a game. Pickup
 * and run code writes through the IRunStats overrides, CharacterStats adds what the runner does,
 * and readers use the plain getters or subscribe to the events. Many counts come in pairs, a plain
 * one for the game and one ending in Run for the stretch since the last ResetRun; a single
 * increment raises both. The power-up list reports back through the privately inherited Host, so
 * its progress reaches the missions the same way as the counts do.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/Event.h"
#include "game/hooks/PickupSpawns.h"
#include "game/hooks/RunStats.h"
#include "progression/records/ActivePowerup.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/UpgradeType.h"
#include "progression/stats/ActivePowerupList.h"

// The statistics of a game and of its current run: every coin, jump, roll, crash,
// pickup and power-up start is counted here, and each count is reported as mission
// progress at once. A game runs from ResetGame (entering play) to the next one and
// includes its revives; a run is the stretch since the game's start or its last
// revive (ResetRun). Also the score with its pending bonus and multiplier inputs,
// and the active power-up list, which is the clock of every timed power-up: the run
// controller counts it down each frame (UpdatePowerupTimes) and the HUD takes a
// score step each frame (CalculateScore). The list itself is a part it owns
// (ActivePowerupList). Main thread only.
class GameStats : public IRunStats, private ActivePowerupList::Host {
public:
    static constexpr int32_t SCORE_FOR_PICKUPS = 30;
    static constexpr int32_t AMOUNT_BY_WHICH_EXTRA_SCORE_IS_CONSUMED = 4;
    // Taken from the list rather than written again, so the two values cannot drift apart.
    static constexpr float HOVERBOARD_COOLDOWN = ActivePowerupList::HOVERBOARD_COOLDOWN;

    // Raised only when the game total really changes, which includes a reset from a nonzero total.
    Event<> OnCoinsChanged;
    // Carries the amount just added, not the new total, and that amount is always above zero.
    Event<int32_t> OnCoinsIncreased;
    Event<> OnScoreChanged;
    Event<> OnJumpsChanged;
    // Raised for every roll, and also by ResetGame and SetRollCount even if the number stays the
    // same.
    Event<> OnRollsChanged;
    Event<UpgradeType> PowerupTriggered;
    // Comes after the counts and the mission report, so a listener may read either.
    Event<> OnMysteryBoxPickup;
    Event<> OnSuperMysteryBoxPickup;

    // The first call builds the instance and, in play mode, subscribes it to pickup spawns; spawns
    // before that call are not counted.
    static GameStats& Instance();
    // A fresh instance for the next Instance() (tests).
    static void ResetForTests();

    // Ends by calling ResetRun itself, so a new game needs no second call.
    void ResetGame() override;
    // Leaves the game totals and the entries of the power-up list as they are, but lifts a pause
    // on the list.
    void ResetRun() override;
    // Once per game, before the game-over screen: run counts and the guideline due.
    void RunCompleted();

    // ---- coins
    int32_t CoinMultiplier() const override;
    void CoinsSpawnedIncrement() override;
    // Adds one per call, whatever amount CoinsCollectedIncrement is given for the same coin;
    // neither calls the other.
    void CoinsCollectedRawIncrement() override;
    // Takes the final amount: CoinMultiplier is not applied inside, so a caller that wants a coin
    // doubled passes 2. Amounts of zero or less are ignored.
    void CoinsCollectedIncrement(int32_t count) override;
    void CoinsWithJetpackIncrement() override;
    void CoinsWithPogoStickIncrement() override;
    void CoinsInAirIncrement() override;
    void CoinsCollectedOnLeftTrackIncrement() override;
    void CoinsCollectedOnCenterTrackIncrement() override;
    void CoinsCollectedOnRightTrackIncrement() override;
    void CoinMagnetCountIncrement() override;
    int32_t CoinsSpawned() const { return _coinsSpawned; }
    int32_t CoinsSpawnedRun() const { return _coinsSpawnedRun; }
    int32_t CoinsCollectedRaw() const { return _coinsCollectedRaw; }
    int32_t CoinsCollectedRawRun() const { return _coinsCollectedRawRun; }
    int32_t CoinsCollected() const { return _coinsCollected; }
    // Replaces the game total alone; the run count, the saved coins and the missions do not
    // follow.
    void SetCoinsCollected(int32_t value);
    int32_t CoinsCollectedRun() const { return _coinsCollectedRun; }
    // A plain store that raises no event, unlike the setter of the game total.
    void SetCoinsCollectedRun(int32_t value) { _coinsCollectedRun = value; }
    int32_t CoinsWithJetpack() const { return _coinsWithJetpack; }

    // ---- the runner
    void StumbleCountIncrement() override;
    // This and the other runner counts without override are not part of IRunStats, so callers need
    // GameStats itself, as CharacterStats does.
    void JumpCountIncrement();
    void JumpsOverTrainsCountIncrement();
    void RollCountIncrement();
    void RollsLeftTrackCountIncrement();
    void RollsCenterTrackCountIncrement();
    void RollsRightTrackCountIncrement();
    // Ignored while the runner is dying, as is JumpBarrierCountIncrement.
    void DodgeBarrierCountIncrement();
    void JumpBarrierCountIncrement();
    // Raises the high count only. A high jump should also count as a barrier jump, which takes a
    // separate call to JumpBarrierCountIncrement.
    void JumpHighBarrierCountIncrement();
    void TrainHitCountIncrement();
    void BarrierHitCountIncrement();
    int32_t MovingTrainHitCount() const { return _movingTrainHit; }
    // Storing any value but 0 also reports a fatal hit and a train crash, so this is no silent
    // setter.
    void SetMovingTrainHitCount(int32_t value);
    int32_t Stumbles() const { return _stumbles; }
    int32_t StumblesRun() const { return _stumblesRun; }
    int32_t Jumps() const { return _jumps; }
    int32_t JumpsOverTrainsCount() const { return _jumpsOverTrainsCount; }
    int32_t RollCount() const { return _rollCount; }
    void SetRollCount(int32_t value);
    int32_t JumpHighBarrierCount() const { return _jumpHighBarrierCount; }

    // ---- pickups
    void JetpackPickupsCollectedIncrement() override;
    void SuperSneakerPickupsCollectedIncrement() override;
    void PogoStickPickupsCollectedIncrement() override;
    void DailyLetterPickupsCollectedIncrement() override;
    void CharacterLetterPickupsCollectedIncrement();
    void CoinMagnetPickupsCollectedIncrement() override;
    void MysteryBoxPickupsCollectedInrement();
    // The interface and the method above differ in spelling; the override only forwards, so a box
    // counts once whichever of the two is called.
    void MysteryBoxPickupsCollectedIncrement() override { MysteryBoxPickupsCollectedInrement(); }
    // Does not change KeyPickupsCollected or its run count.
    void KeysCollectedStatIncrement() override;
    void SuperMysteryBoxPickupsCollectedIncrement() override;
    void DoubleMultiplierPickupsCollectedIncrement() override;
    void HuntTokensCollectedIncrement() override;
    void PickedUpPowerupsIncrement() override;
    void KeyPickupsCollectedIncrement() override;
    // Storing 0 re-arms the power-up's one-of-each entry.
    void SetJetpackPickupsCollected(int32_t value);
    void SetSuperSneakerPickupsCollected(int32_t value);
    void SetPogoStickPickupsCollected(int32_t value);
    void SetCoinMagnetPickupsCollected(int32_t value);
    void SetDoubleMultiplierPickupsCollected(int32_t value);
    int32_t JetpackPickupsCollected() const { return _jetpackPickupsCollected; }
    int32_t JetpackPickupsCollectedRun() const { return _jetpackPickupsCollectedRun; }
    int32_t SuperSneakerPickupsCollected() const { return _superSneakerPickupsCollected; }
    int32_t SuperSneakerPickupsCollectedRun() const { return _superSneakerPickupsCollectedRun; }
    int32_t PogoStickPickupsCollected() const { return _pogoStickPickupsCollected; }
    int32_t PogoStickPickupsCollectedRun() const { return _pogoStickPickupsCollectedRun; }
    int32_t DailyLetterPickupsCollected() const { return _dailyLetterPickupsCollected; }
    int32_t DailyLetterPickupsCollectedRun() const { return _dailyLetterPickupsCollectedRun; }
    int32_t CharacterLetterPickupsCollected() const { return _characterLetterPickupsCollected; }
    int32_t CharacterLetterPickupsCollectedRun() const { return _characterLetterPickupsCollectedRun; }
    int32_t CoinMagnetPickupsCollected() const { return _coinMagnetPickupsCollected; }
    int32_t CoinMagnetPickupsCollectedRun() const { return _coinMagnetPickupsCollectedRun; }
    int32_t MysteryBoxPickupsCollected() const { return _mysteryBoxPickupsCollected; }
    int32_t MysteryBoxPickupsCollectedRun() const { return _mysteryBoxPickupsCollectedRun; }
    int32_t SuperMysteryBoxPickupsCollected() const { return _superMysteryBoxPickupsCollected; }
    int32_t SuperMysteryBoxPickupsCollectedRun() const { return _superMysteryBoxPickupsCollectedRun; }
    int32_t DoubleMultiplierPickupsCollected() const { return _doubleMultiplierPickupsCollected; }
    int32_t DoubleMultiplierPickupsCollectedRun() const { return _doubleMultiplierPickupsCollectedRun; }
    int32_t HuntTokensCollected() const { return _huntTokensCollected; }
    int32_t HuntTokensCollectedRun() const { return _huntTokensCollectedRun; }
    int32_t KeyPickupsCollected() const { return _keyPickupsCollected; }
    int32_t KeyPickupsCollectedRun() const { return _keyPickupsCollectedRun; }
    int32_t PickedUpPowerups() const { return _pickedUpPowerups; }
    // Despite the name it covers the current stretch: the counts go back to zero at each ResetRun.
    // A type without an entry reads as 0.
    int32_t GetPickupCountSpawnedLastRun(PickupType pickup) const;
    // False means the type can still report in this game, true that it has done so; a missing type
    // was never armed.
    const std::map<UpgradeType, bool>& MissionEachPowerupPickupStatus() const {
        return _missionEachPowerupPickupStatus;
    }
    // Reports a type at most once between two re-arms, and only while the one-of-each mission is
    // active.
    void ReportOneOfEachPowerupIfApplicable(UpgradeType type);

    // ---- score
    int32_t Score() const { return _score; }
    float MetersInCurrentGame() const { return _metersInCurrentGame; }
    // Two overloads exist because the interface passes whole metres. A double argument fits both
    // equally well and does not compile without a cast.
    void SetMetersInCurrentGame(float meters) { _metersInCurrentGame = meters; }
    // A float holds whole numbers exactly up to 16,777,216, so the conversion loses nothing below
    // that distance.
    void SetMetersInCurrentGame(int32_t meters) override { _metersInCurrentGame = static_cast<float>(meters); }
    void CalculateScore();
    void IncreaseAmountNeededToAdjustScoreBy(int32_t amount);
    int32_t ConsumeAmountNeededToAdjustScoreBy(int32_t amount);
    // Throws the pending bonus away without adding it to the score.
    void ResetAmountNeededToAdjustScoreBy() { _amountLeftToConsume = 0; }
    void AddScoreForPickup(UpgradeType type) override;
    void AddScoreForPickup(bool wasPowerup);
    void ResetScore();
    static int32_t CoinToScoreConversion(int32_t coins);

    // ---- score multiplier inputs
    bool ScoreBoosterActivated() const { return _scoreBoosterActivated; }
    // Stays set across a revive: ResetGame clears it, ResetRun does not.
    void SetScoreBoosterActivated(bool value) { _scoreBoosterActivated = value; }
    // Which score booster was used, 1 to 3.
    int32_t ScoreBoosterTier() const { return _scoreBoosterTier; }
    void SetScoreBoosterTier(int32_t value);
    // Goes back to 0 at a revive, while ScoreBoosterTier keeps its value until the next game.
    int32_t ScoreBoosterTierRun() const { return _scoreBoosterTierRun; }
    void ScoreBoosterTierIncrement();
    // The character-day live event's bonus applies to this run.
    bool CharacterDayEventActivated() const { return _characterDayEventActivated; }
    // Raises the multiplier's change event also for an unchanged value.
    void SetCharacterDayEventActivated(bool activated) override;
    // The mystery power-up's plus-multiplier effect is running.
    bool plusMultiplierEnabled() const;
    bool doubleScoreActive() const;
    // The hoverboard now starting was granted by a mystery power-up.
    bool IsARewardFromMysteryPowerup() const;
    // Seconds of such a hoverboard.
    float GetRandomHoverboardDuration() const;
    void ScoreMultiplierChanged() override;

    // ---- active power-ups
    std::shared_ptr<ActivePowerup> TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup) override;
    void UpdatePowerupTimes(float deltaTime) override;
    void ClearPowerups() override;
    void RemoveHoverBoardPowerup() override;
    bool IsPausedPowerups() const { return _activePowerups.paused(); }
    // Stays in force until it is lifted here or by the next ResetRun.
    void SetIsPausedPowerups(bool paused) override { _activePowerups.SetPaused(paused); }
    // This is the live list, not a copy: triggering, stepping or clearing power-ups while looping
    // over it can invalidate the iterators. Copy a shared pointer to keep an entry beyond that.
    const std::vector<std::shared_ptr<ActivePowerup>>& GetActivePowerups() const { return _activePowerups.entries(); }
    bool IsPowerupActive(UpgradeType type) const;
    int32_t GetPowerupActivationCountLastRun(UpgradeType type) const;
    int32_t GetMysteryPowerupActivationCountLastRun(UpgradeType type) const;

private:
    // Private, so Instance is the only way to get an object and all callers share the same counts.
    GameStats();
    // Private here but public in Host: the list can call both through its reference, while outside
    // code cannot report progress through GameStats.
    void Report(MissionTarget target, int32_t value) override;
    void Clear(MissionTarget target) override;
    // Onto the score and the missions that count every point scored; the one that
    // counts only points without power-ups is the caller's.
    void AddPoints(int32_t points);
    // Called by the pickup setters with the value they just stored; values other than 0 have no
    // effect.
    void RearmOneOfEach(UpgradeType type, int32_t value);
    void OnPickupSpawned(PickupType type);
    void GuidelinesAfterRun();

    // In these pairs the first number lasts from one ResetGame to the next, and the second starts
    // over at each ResetRun as well.
    int32_t _coinsSpawned = 0, _coinsSpawnedRun = 0;
    int32_t _coinsCollectedRaw = 0, _coinsCollectedRawRun = 0;
    int32_t _coinsCollected = 0, _coinsCollectedRun = 0;
    // Mutable because the const getter CoinMultiplier stores its result here. It is worked out
    // anew at every call, so the getter never returns an outdated value.
    mutable int32_t _coinMultiplier = 1;
    int32_t _coinsWithJetpack = 0;
    int32_t _coinsWithPogoStick = 0;
    int32_t _coinsInAir = 0;
    int32_t _coinCollectedOnLeftTrack = 0, _coinsCollectedOnCenterTrack = 0, _coinsCollectedOnRightTrack = 0;
    int32_t _coinsWithCoinMagnetCount = 0;
    bool _scoreBoosterActivated = false;
    int32_t _scoreBoosterTier = 0, _scoreBoosterTierRun = 0;
    bool _characterDayEventActivated = false;
    int32_t _score = 0;
    float _metersLastUsedForScore = 0;
    float _meterScore = 0;
    // Bonus points waiting to be moved into the score; a new game starts with none.
    int32_t _amountLeftToConsume = 0;
    // Keyed by the enumerator's number. The constructor enters every described value at 0, and
    // resets zero the entries without erasing them, so counting a known type allocates nothing.
    std::map<int32_t, int32_t> _spawnedPickupsLastRun;
    std::map<int32_t, int32_t> _powerupActivationCountsLastRun;
    std::map<int32_t, int32_t> _mysteryPowerupActivationCountsLastRun;
    // The list gets a reference to a GameStats still under construction: the members declared
    // below do not exist yet, so its constructor may keep the reference but must not call Report
    // or Clear. As a member it cannot outlive its host.
    ActivePowerupList _activePowerups{*this};
    // Filled by the first ResetGame through the pickup setters; only types entered that way take
    // part in the one-of-each mission.
    std::map<UpgradeType, bool> _missionEachPowerupPickupStatus;
    float _metersInCurrentGame = 0;
    int32_t _stumbles = 0, _stumblesRun = 0;
    int32_t _jumps = 0;
    int32_t _jumpsOverTrainsCount = 0;
    int32_t _rollCount = 0;
    int32_t _rollsLeftTrackCount = 0, _rollsCenterTrackCount = 0, _rollsRightTrackCount = 0;
    int32_t _dodgeBarrierCount = 0;
    int32_t _jumpBarrierCount = 0;
    // These jumps are meant to be part of _jumpBarrierCount too, so the two must not be added
    // together.
    int32_t _jumpHighBarrierCount = 0;
    // Hits on moving trains are counted apart in _movingTrainHit, although both kinds move the
    // CrashTrains mission.
    int32_t _trainHitCount = 0;
    int32_t _movingTrainHit = 0;
    int32_t _barrierHitCount = 0;
    int32_t _jetpackPickupsCollected = 0, _jetpackPickupsCollectedRun = 0;
    int32_t _superSneakerPickupsCollected = 0, _superSneakerPickupsCollectedRun = 0;
    int32_t _pogoStickPickupsCollected = 0, _pogoStickPickupsCollectedRun = 0;
    int32_t _dailyLetterPickupsCollected = 0, _dailyLetterPickupsCollectedRun = 0;
    int32_t _characterLetterPickupsCollected = 0, _characterLetterPickupsCollectedRun = 0;
    int32_t _coinMagnetPickupsCollected = 0, _coinMagnetPickupsCollectedRun = 0;
    int32_t _mysteryBoxPickupsCollected = 0, _mysteryBoxPickupsCollectedRun = 0;
    int32_t _superMysteryBoxPickupsCollected = 0, _superMysteryBoxPickupsCollectedRun = 0;
    int32_t _doubleMultiplierPickupsCollected = 0, _doubleMultiplierPickupsCollectedRun = 0;
    int32_t _huntTokensCollected = 0, _huntTokensCollectedRun = 0;
    int32_t _pickedUpPowerups = 0;
    int32_t _keyPickupsCollected = 0, _keyPickupsCollectedRun = 0;
    // Declared last and therefore destroyed first, before the maps that its handler writes to.
    // Left empty when the instance is built outside play mode.
    Connection m_pickupSpawned;
};
