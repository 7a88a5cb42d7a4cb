// The score and the active power-up list of GameStats.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/loop/Time.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/run/Game.h"
#include "progression/PlayerUpgrades.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "storage/save/SaturatingMath.h"

using VARNOK::Orvane::Game;

namespace {

bool PowerupActive(RunPowerup kind) {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    const IRunModifier* modifier = powerups ? powerups->Get(kind) : nullptr;
    return modifier && modifier->isActive();
}

bool BoardHas(BoardAbility ability) {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    return powerups && powerups->HoverboardHas(ability);
}

// Truncates toward zero, kept within 32 bits (the float may be huge after a long game).
int32_t TruncateToInt(float value) {
    if (!(value == value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

int32_t Multiply(int32_t a, int32_t b) {
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsFlightOrPogo() {
    const Game* game = Game::Instance();
    return game && (game->IsInJetpackMode() || game->IsInPogostickMode());
}

bool IsFlying() {
    const Game* game = Game::Instance();
    return game && game->IsInJetpackMode();
}

} // namespace

// ---- score

void GameStats::CalculateScore() {
    if (!(_metersLastUsedForScore < _metersInCurrentGame)) return;
    const float delta = _metersInCurrentGame - _metersLastUsedForScore;
    _metersLastUsedForScore = _metersInCurrentGame;
    _meterScore = delta;
    const int32_t m = ScoreMultiplierInfo::scoreMultiplier();
    int32_t k = 0;
    if (_amountLeftToConsume >= 1) {
        k = std::min(_amountLeftToConsume, AMOUNT_BY_WHICH_EXTRA_SCORE_IS_CONSUMED);
        _amountLeftToConsume -= k;
    }
    const int32_t points = SaturatingAdd(TruncateToInt(delta * static_cast<float>(m)), Multiply(k, m));
    _score = SaturatingAdd(_score, points);
    Report(MissionTarget::Score, points);
    Report(MissionTarget::NoCoinsWithoutScore, points);
    Report(MissionTarget::NoRollsWithoutScore, points);
    Report(MissionTarget::NoJumpsWithoutScore, points);
    // A board alone does not count as a power-up here.
    if (_listOfActivePowerups.empty() ||
        (_listOfActivePowerups.size() == 1 && _listOfActivePowerups.front()->type == UpgradeType::hoverboard))
        Report(MissionTarget::NoPowerUpsWithoutScore, points);
    if (_scoreBoosterActivated) Report(MissionTarget::ScoreWithScorebooster, points);
    OnScoreChanged.Invoke();
}

void GameStats::IncreaseAmountNeededToAdjustScoreBy(int32_t amount) {
    _amountLeftToConsume = SaturatingAdd(_amountLeftToConsume, amount);
}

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
    _score = SaturatingAdd(_score, points);
    Report(MissionTarget::Score, points);
    Report(MissionTarget::NoCoinsWithoutScore, points);
    Report(MissionTarget::NoRollsWithoutScore, points);
    Report(MissionTarget::NoJumpsWithoutScore, points);
    if (!wasPowerup) Report(MissionTarget::NoPowerUpsWithoutScore, points);
}

void GameStats::ResetScore() {
    _score = 0;
    _metersLastUsedForScore = 0;
    _meterScore = 0;
}

int32_t GameStats::CoinToScoreConversion(int32_t coins) {
    return Multiply(Multiply(coins, ScoreMultiplierInfo::rawMultiplier()), 2);
}

// ---- score multiplier inputs

void GameStats::SetScoreBoosterTier(int32_t value) {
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

std::shared_ptr<ActivePowerup> GameStats::FreshPowerupEntry() {
    // Held only here: no power-up reads it any more.
    auto free = std::find_if(_spentPowerups.begin(), _spentPowerups.end(),
                             [](const std::shared_ptr<ActivePowerup>& entry) { return entry.use_count() == 1; });
    if (free == _spentPowerups.end()) return std::make_shared<ActivePowerup>();
    std::shared_ptr<ActivePowerup> entry = std::move(*free);
    _spentPowerups.erase(free);
    *entry = ActivePowerup{};
    return entry;
}

template <class Leaves>
void GameStats::RetirePowerups(Leaves leaves) {
    auto kept = _listOfActivePowerups.begin();
    for (auto it = _listOfActivePowerups.begin(); it != _listOfActivePowerups.end(); ++it) {
        if (leaves(**it))
            _spentPowerups.push_back(std::move(*it));
        else
            *kept++ = std::move(*it);
    }
    _listOfActivePowerups.erase(kept, _listOfActivePowerups.end());
}

std::shared_ptr<ActivePowerup> GameStats::TriggerPowerup(UpgradeType type, bool triggeredViaMysteryPowerup) {
    const int32_t key = static_cast<int32_t>(type);
    _powerupActivationCountsLastRun[key] = SaturatingAdd(_powerupActivationCountsLastRun[key], 1);
    if (triggeredViaMysteryPowerup)
        _mysteryPowerupActivationCountsLastRun[key] = SaturatingAdd(_mysteryPowerupActivationCountsLastRun[key], 1);
    std::shared_ptr<ActivePowerup> entry = FreshPowerupEntry();
    entry->type = type;
    entry->timeActivated = engine::Time::time();
    entry->timeLeft = PlayerUpgrades::GetUpgradeDuration(type);
    RetirePowerups([type](const ActivePowerup& running) { return running.type == type; });
    AddScoreForPickup(type);
    _listOfActivePowerups.push_back(entry);
    SortAndReportActivePowerups();
    PowerupTriggered.Invoke(type);
    return entry;
}

void GameStats::SortAndReportActivePowerups() {
    // Longest left first, ties in their order; an insertion sort of a few entries
    // needs no buffer, where std::stable_sort takes one from the heap.
    auto& list = _listOfActivePowerups;
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && list[j]->timeLeft > list[j - 1]->timeLeft; --j)
            std::swap(list[j], list[j - 1]);
    Clear(MissionTarget::ActivePowerups);
    int32_t count = static_cast<int32_t>(_listOfActivePowerups.size());
    for (const auto& entry : _listOfActivePowerups)
        if (entry->type == UpgradeType::hoverboard) {
            --count;
            break;
        }
    Report(MissionTarget::ActivePowerups, count);
}

bool GameStats::IsHeld(const ActivePowerup& entry) const {
    const UpgradeType type = entry.type;
    const bool boardRidden = PowerupActive(RunPowerup::Hoverboard);
    if (IsFlightOrPogo() &&
        (type == UpgradeType::hoverboard || type == UpgradeType::supersneakers || type == UpgradeType::doubleJump))
        return true;
    if (type == UpgradeType::supersneakers && boardRidden && BoardHas(BoardAbility::Jumper)) return true;
    return type == UpgradeType::doubleJump && boardRidden && BoardHas(BoardAbility::DoubleJump);
}

bool GameStats::StepEntry(ActivePowerup& entry, float deltaTime) {
    const bool board = entry.type == UpgradeType::hoverboard;
    float step = deltaTime;
    if (entry.Paused) step = board && entry.timeLeft > 0 ? 0.0f : (board ? deltaTime : 0.0f);
    if (!board && (entry.type == UpgradeType::jetpack || entry.type == UpgradeType::headstart2000)) {
        // Flights follow the flying state, not a timer.
        if (IsFlying()) {
            entry.timeLeft = 1.0f;
            return true;
        }
        entry.timeLeft = -1.0f;
    } else {
        entry.timeLeft -= step;
        if (!(entry.timeLeft < 0)) return true;
    }
    if (!board) return false;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    const float delay = powerups ? powerups->HoverboardWaitForParticlesDelay() : 0.0f;
    // The board's cool-down: its break effect, then HOVERBOARD_COOLDOWN seconds.
    if (entry.timeLeft > -(delay + HOVERBOARD_COOLDOWN)) return true;
    if (CharacterModifierCollection* run = CharacterModifierCollection::Current()) run->HardResetHoverboard();
    return false;
}

void GameStats::UpdatePowerupTimes(float deltaTime) {
    if (_isPausedPowerups) return;
    for (int64_t i = static_cast<int64_t>(_listOfActivePowerups.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int64_t>(_listOfActivePowerups.size())) continue;
        // Held by value: a hard reset of the board may change the list.
        const std::shared_ptr<ActivePowerup> entry = _listOfActivePowerups[static_cast<size_t>(i)];
        if (IsHeld(*entry)) continue;
        if (StepEntry(*entry, deltaTime)) continue;
        RetirePowerups([&entry](const ActivePowerup& running) { return &running == entry.get(); });
        SortAndReportActivePowerups();
    }
}

void GameStats::ClearPowerups() {
    RetirePowerups([](const ActivePowerup&) { return true; });
    Clear(MissionTarget::ActivePowerups);
}

void GameStats::RemoveHoverBoardPowerup() {
    for (const auto& entry : _listOfActivePowerups)
        if (entry->type == UpgradeType::hoverboard) entry->timeLeft = 0;
}

bool GameStats::IsPowerupActive(UpgradeType type) const {
    return std::any_of(_listOfActivePowerups.begin(), _listOfActivePowerups.end(),
                       [type](const auto& entry) { return entry->type == type; });
}

int32_t GameStats::GetPowerupActivationCountLastRun(UpgradeType type) const {
    auto found = _powerupActivationCountsLastRun.find(static_cast<int32_t>(type));
    return found == _powerupActivationCountsLastRun.end() ? 0 : found->second;
}

int32_t GameStats::GetMysteryPowerupActivationCountLastRun(UpgradeType type) const {
    auto found = _mysteryPowerupActivationCountsLastRun.find(static_cast<int32_t>(type));
    return found == _mysteryPowerupActivationCountsLastRun.end() ? 0 : found->second;
}
