// The score of GameStats, its multiplier inputs and its calls into the active power-ups.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/powerups/PlusMultiplier.h"
#include "progression/PlayerUpgrades.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/SaturatingMath.h"

namespace {

// Truncates toward zero, kept within 32 bits (the float may be huge after a long game).
int32_t TruncateToInt(float value) {
    // NaN is the one value unequal to itself. It would pass through the clamp unchanged, and
    // casting it to an integer has no defined result, so it counts as 0.
    if (!(value == value)) return 0;
    // The limits are compared as doubles because a float cannot hold 2147483647; it would round up
    // to 2147483648, which no longer fits the cast.
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

int32_t Multiply(int32_t a, int32_t b) {
    // Two 32-bit factors cannot overflow 64 bits, so the clamp sees the true product: 100000 *
    // 100000 is 10000000000 and comes back as 2147483647.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// ---- score

void GameStats::CalculateScore() {
    // Distance scores once: with no new metres nothing is added and no event is raised. Written as
    // a negated less-than, the test also returns when either value is NaN.
    if (!(_metersLastUsedForScore < _metersInCurrentGame)) return;
    const float delta = _metersInCurrentGame - _metersLastUsedForScore;
    _metersLastUsedForScore = _metersInCurrentGame;
    _meterScore = delta;
    const int32_t m = ScoreMultiplierInfo::scoreMultiplier();
    int32_t k = 0;
    // Extra score is paid out in portions over several calls. The pool holds unmultiplied units,
    // so a portion is worth more under a higher multiplier.
    if (_amountLeftToConsume >= 1) {
        k = std::min(_amountLeftToConsume, AMOUNT_BY_WHICH_EXTRA_SCORE_IS_CONSUMED);
        _amountLeftToConsume -= k;
    }
    // The metres are multiplied before truncation so that fractions still count: 1.5 metres at
    // multiplier 5 give 7.5, cut to 7, where truncating first would give 5. If k came out as 2, it
    // adds 10, for 17 points.
    const int32_t points = SaturatingAdd(TruncateToInt(delta * static_cast<float>(m)), Multiply(k, m));
    AddPoints(points);
    // A board alone does not count as a power-up here.
    const auto& active = _activePowerups.entries();
    if (active.empty() || (active.size() == 1 && active.front()->type == UpgradeType::hoverboard))
        Report(MissionTarget::NoPowerUpsWithoutScore, points);
    if (_scoreBoosterActivated) Report(MissionTarget::ScoreWithScorebooster, points);
    // Raised last, so listeners see a score and missions that already include the points.
    // AddPoints itself does not raise it.
    OnScoreChanged.Invoke();
}

// Common path for distance and pickup points. The missions are told the full amount even when
// _score is already held at the 32-bit limit.
void GameStats::AddPoints(int32_t points) {
    _score = SaturatingAdd(_score, points);
    Report(MissionTarget::Score, points);
    Report(MissionTarget::NoCoinsWithoutScore, points);
    Report(MissionTarget::NoRollsWithoutScore, points);
    Report(MissionTarget::NoJumpsWithoutScore, points);
}

void GameStats::IncreaseAmountNeededToAdjustScoreBy(int32_t amount) {
    _amountLeftToConsume = SaturatingAdd(_amountLeftToConsume, amount);
}

// Draws on the same pool as CalculateScore, so units taken here no longer score there. Returns
// what was really taken: asking for 10 with 4 left gives 4 and empties the pool.
int32_t GameStats::ConsumeAmountNeededToAdjustScoreBy(int32_t amount) {
    if (amount <= 0 || _amountLeftToConsume <= 0) return 0;
    const int32_t taken = std::min(amount, _amountLeftToConsume);
    _amountLeftToConsume -= taken;
    return taken;
}

void GameStats::AddScoreForPickup(UpgradeType type) {
    switch (type) {
    case UpgradeType::mysterybox:
    case UpgradeType::letters:
        AddScoreForPickup(false);
        break;
    case UpgradeType::jetpack:
    case UpgradeType::supersneakers:
    case UpgradeType::coinmagnet:
    case UpgradeType::doubleMultiplier:
        AddScoreForPickup(true);
        break;
    default: // keys, boards, headstarts, the pogo stick and the mystery kinds score nothing
        break;
    }
}

void GameStats::AddScoreForPickup(bool wasPowerup) {
    const int32_t points = Multiply(ScoreMultiplierInfo::scoreMultiplier(), SCORE_FOR_PICKUPS);
    AddPoints(points);
    // Mystery boxes and letters arrive with false, so their points still count toward a mission
    // that forbids power-ups.
    if (!wasPowerup) Report(MissionTarget::NoPowerUpsWithoutScore, points);
}

// The distance mark has to go back with the score. A mark left at 5000 would keep CalculateScore
// from adding anything until the next run had passed 5000 metres.
void GameStats::ResetScore() {
    _score = 0;
    _metersLastUsedForScore = 0;
    _meterScore = 0;
}

// Uses rawMultiplier, not the scoreMultiplier that running and pickups use. With a raw multiplier
// of 5, 10 coins are worth 100. Both products saturate.
int32_t GameStats::CoinToScoreConversion(int32_t coins) {
    return Multiply(Multiply(coins, ScoreMultiplierInfo::rawMultiplier()), 2);
}

// ---- score multiplier inputs

void GameStats::SetScoreBoosterTier(int32_t value) {
    // Stored before the trigger, so a listener that reads the tier back gets the new one.
    _scoreBoosterTier = value;
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
}

void GameStats::ScoreBoosterTierIncrement() {
    SetScoreBoosterTier(SaturatingAdd(_scoreBoosterTier, 1));
    _scoreBoosterTierRun = SaturatingAdd(_scoreBoosterTierRun, 1);
}

void GameStats::SetCharacterDayEventActivated(bool activated) {
    _characterDayEventActivated = activated;
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
}

bool GameStats::plusMultiplierEnabled() const {
    return PlusMultiplier::plusMultiplierEnabled;
}

bool GameStats::doubleScoreActive() const {
    return DoubleScoreMultiplier::doubleScoreActive();
}

bool GameStats::IsARewardFromMysteryPowerup() const {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    return powerups && powerups->HoverboardIsARewardFromMysteryPowerup();
}

float GameStats::GetRandomHoverboardDuration() const {
    return MysteryPowerup::GetRandomHoverboardDuration();
}

void GameStats::ScoreMultiplierChanged() {
    ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
}

// ---- active power-ups

std::shared_ptr<ActivePowerup> GameStats::TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup) {
    const int32_t key = static_cast<int32_t>(type);
    // The index operator creates a missing entry as 0, so the first activation gives 1. A mystery
    // activation is counted here and again in its own map.
    _powerupActivationCountsLastRun[key] = SaturatingAdd(_powerupActivationCountsLastRun[key], 1);
    if (triggeredViaMysteryPowerup)
        _mysteryPowerupActivationCountsLastRun[key] = SaturatingAdd(_mysteryPowerupActivationCountsLastRun[key], 1);
    // The duration may draw a random board time: asked before the running one of the type leaves.
    std::shared_ptr<ActivePowerup> entry = _activePowerups.Start(type, PlayerUpgrades::GetUpgradeDuration(type));
    AddScoreForPickup(type);
    _activePowerups.Add(entry);
    // By now the entry is in the active list, so listeners that call IsPowerupActive can find it.
    PowerupTriggered.Invoke(type);
    return entry;
}

void GameStats::UpdatePowerupTimes(float deltaTime) {
    _activePowerups.Step(deltaTime);
}

void GameStats::ClearPowerups() {
    _activePowerups.Clear();
}

void GameStats::RemoveHoverBoardPowerup() {
    _activePowerups.EndHoverboard();
}

bool GameStats::IsPowerupActive(UpgradeType type) const {
    return _activePowerups.Has(type);
}

int32_t GameStats::GetPowerupActivationCountLastRun(UpgradeType type) const {
    // Looked up with find because the index operator would insert an entry and cannot be used in a
    // const method.
    auto found = _powerupActivationCountsLastRun.find(static_cast<int32_t>(type));
    return found == _powerupActivationCountsLastRun.end() ? 0 : found->second;
}

int32_t GameStats::GetMysteryPowerupActivationCountLastRun(UpgradeType type) const {
    auto found = _mysteryPowerupActivationCountsLastRun.find(static_cast<int32_t>(type));
    return found == _mysteryPowerupActivationCountsLastRun.end() ? 0 : found->second;
}
