/*
 * Keeps the counters of a game and of its current run and passes most changes on to the mission
 * engine. A typical increment raises the game count, then the run count where there is one, then
 * reports progress and, for some actions, wipes the progress of the mission that forbids them.
 * ResetGame clears the game counts and ends in ResetRun, which a revive uses alone. RunCompleted
 * works on saved values instead and decides every few runs which onboarding popup comes due.
 * Mission traffic, also that of the active power-up list, goes through Report and Clear.
 */
#include "progression/stats/GameStats.h"

#include "engine/loop/Application.h"
#include "foundation/LazyInstance.h"
#include "game/powerups/DoubleCoins.h"
#include "game/run/Game.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/hooks/GameServices.h"
#include "progression/missions/Achievements.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/facades/UserSave.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

using VARNOK::Orvane::Game;

namespace {

// RunCompleted looks for a guideline on every fifth completed run; the four between only raise the
// saved count.
constexpr int32_t kRunsPerGuideline = 5;
// Boards used plus boards owned must make exactly this number for the popup to come due after a
// first use.
constexpr int32_t kHoverboardsBeforeGuideline = 3;

// Counters stop at the largest value instead of overflowing, which for a signed integer is
// undefined behaviour.
void Increment(int32_t& counter) {
    counter = SaturatingAdd(counter, 1);
}

} // namespace

// The lambda is written inside a member function because the constructor is private and
// LazyInstance could not call it itself.
GameStats& GameStats::Instance() {
    return LazyInstance<GameStats>::Get([] { return new GameStats(); });
}

// Pointers taken earlier, such as the one CharacterStats keeps, do not move to the new instance
// and have to be fetched again.
void GameStats::ResetForTests() {
    LazyInstance<GameStats>::Reset();
}

namespace {
// Every value of the enumeration counted, at zero.
template <class E>
void ZeroEveryType(std::map<int32_t, int32_t>& counts) {
    // Works only for enumerations described to Boost.Describe; a value left out of the description
    // gets no entry here. try_emplace leaves an entry that already exists as it is.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto e) { counts.try_emplace(static_cast<int32_t>(e.value), 0); });
}
} // namespace

// The counts and power-up entries exist before the first run, so a pickup or a
// power-up of a kind not met before takes nothing from the heap mid-run.
GameStats::GameStats() {
    ZeroEveryType<PickupType>(_spawnedPickupsLastRun);
    ZeroEveryType<UpgradeType>(_powerupActivationCountsLastRun);
    ZeroEveryType<UpgradeType>(_mysteryPowerupActivationCountsLastRun);
    // Outside play mode nothing is subscribed, so the spawn counts stay at zero.
    if (engine::Application::isPlaying())
        m_pickupSpawned = PickupSpawns::OnPickupSpawned.Subscribe([this](PickupType type) { OnPickupSpawned(type); });
}

// Also called by the active power-up list through its Host interface, so both take the same road
// to the mission engine.
void GameStats::Report(MissionTarget target, int32_t value) {
    MissionsManager::Instance().PlayerDidThis(target, value, -1);
}

// Wipes the progress of a mission that asks the player to go without something: one coin, jump,
// roll or power-up pickup starts its target over.
void GameStats::Clear(MissionTarget target) {
    MissionsManager::Instance().RemoveProgressForThis(target);
}

void GameStats::OnPickupSpawned(PickupType type) {
    Increment(_spawnedPickupsLastRun[static_cast<int32_t>(type)]);
}

// Uses find because operator[] would insert an entry and cannot be used in a const method.
int32_t GameStats::GetPickupCountSpawnedLastRun(PickupType pickup) const {
    auto found = _spawnedPickupsLastRun.find(static_cast<int32_t>(pickup));
    return found == _spawnedPickupsLastRun.end() ? 0 : found->second;
}

// Several counts are cleared through their setters for the side effects: listeners hear of the
// change, and the one-of-each entries are armed again.
void GameStats::ResetGame() {
    _coinsSpawned = 0;
    _coinsCollectedRaw = 0;
    ResetScore();
    // Bonus points still pending from the previous game are dropped, so they cannot run into the
    // new score.
    _amountLeftToConsume = 0;
    SetCoinsCollected(0);
    _coinsWithCoinMagnetCount = 0;
    _coinsWithJetpack = 0;
    _scoreBoosterActivated = false;
    SetScoreBoosterTier(0);
    _metersInCurrentGame = 0;
    _stumbles = 0;
    _jumps = 0;
    _jumpsOverTrainsCount = 0;
    _rollCount = 0;
    // Raised by hand because the count is written directly above; without it a display of the
    // rolls would keep the old number.
    OnRollsChanged.Invoke();
    _barrierHitCount = 0;
    _rollsLeftTrackCount = _rollsCenterTrackCount = _rollsRightTrackCount = 0;
    _dodgeBarrierCount = 0;
    _jumpBarrierCount = 0;
    _jumpHighBarrierCount = 0;
    _trainHitCount = 0;
    // Storing 0 in these five pickup setters also creates the one-of-each entries the first time.
    // Until then ReportOneOfEachPowerupIfApplicable finds no entry and reports nothing.
    SetJetpackPickupsCollected(0);
    SetSuperSneakerPickupsCollected(0);
    SetPogoStickPickupsCollected(0);
    _dailyLetterPickupsCollected = 0;
    _characterLetterPickupsCollected = 0;
    SetCoinMagnetPickupsCollected(0);
    _mysteryBoxPickupsCollected = 0;
    _superMysteryBoxPickupsCollected = 0;
    _pickedUpPowerups = 0;
    SetDoubleMultiplierPickupsCollected(0);
    _keyPickupsCollected = 0;
    _huntTokensCollected = 0;
    ResetRun();
}

// May touch only what starts over at a revive. With 40 coins taken before a revive and 10 after
// it, the game total reads 50 and the run count 10.
void GameStats::ResetRun() {
    _coinsSpawnedRun = 0;
    _coinsCollectedRawRun = 0;
    _coinsCollectedRun = 0;
    _scoreBoosterTierRun = 0;
    _stumblesRun = 0;
    _jetpackPickupsCollectedRun = 0;
    _superSneakerPickupsCollectedRun = 0;
    _pogoStickPickupsCollectedRun = 0;
    _dailyLetterPickupsCollectedRun = 0;
    _characterLetterPickupsCollectedRun = 0;
    _coinMagnetPickupsCollectedRun = 0;
    _mysteryBoxPickupsCollectedRun = 0;
    _superMysteryBoxPickupsCollectedRun = 0;
    _doubleMultiplierPickupsCollectedRun = 0;
    _keyPickupsCollectedRun = 0;
    _huntTokensCollectedRun = 0;
    // Zeroed, not emptied: each run would otherwise take the heap again for every
    // type's entry mid-run (a missing entry and a zero read the same).
    for (auto* counts :
         {&_powerupActivationCountsLastRun, &_mysteryPowerupActivationCountsLastRun, &_spawnedPickupsLastRun})
        for (auto& [type, count] : *counts)
            count = 0;
    // A pause left over from before the reset would keep the clocks of the timed power-ups
    // standing still in the new run.
    _activePowerups.SetPaused(false);
}

void GameStats::RunCompleted() {
    OnboardingSave::SetNumberOfRunsSinceLastGuideline(
        SaturatingAdd(OnboardingSave::numberOfRunsSinceLastGuideline(), 1));
    PlayerSave::SetCompletedRunCount(SaturatingAdd(PlayerSave::completedRunCount(), 1));
    // At -1 the mission set's runs are not being counted; adding one would turn it into 0 and
    // start the count.
    if (PlayerSave::runsCompletedInCurrentMissionsSet() != -1)
        PlayerSave::SetRunsCompletedInCurrentMissionsSet(
            SaturatingAdd(PlayerSave::runsCompletedInCurrentMissionsSet(), 1));
    // The count was raised above, so a saved 4 becomes 5 and passes this test.
    if (OnboardingSave::numberOfRunsSinceLastGuideline() < kRunsPerGuideline) return;
    // Zeroed before the choice is made, so the next check comes five runs later even when no
    // guideline turns out to be due.
    OnboardingSave::SetNumberOfRunsSinceLastGuideline(0);
    GuidelinesAfterRun();
}

// At most one guideline popup becomes due, in this order: hoverboard, social
// login, mission intro, collecting from friends.
void GameStats::GuidelinesAfterRun() {
    if (!OnboardingSave::hasShownHoverboardPopup()) {
        // A hoverboard popup that is due but not yet shown holds back all the later guidelines.
        if (OnboardingSave::shouldShowHoverboardPopup()) return;
        const int32_t used = Achievements::Instance().GetNumberOfHoverboardsUsed();
        // Due for a player who never used a board, or whose stock and use add up to three: 1 used
        // and 2 owned match 3 - 1. With 1 used and 5 owned the test fails and the step below
        // retires the popup.
        if (used == 0 || InventorySave::GetAmount(UpgradeType::hoverboard) == kHoverboardsBeforeGuideline - used) {
            OnboardingSave::SetShouldShowHoverboardPopup(true);
            // The other flags are taken back, so a popup that came due in an earlier round does
            // not compete with this one.
            OnboardingSave::SetShouldShowFacebookPopup(false);
            OnboardingSave::SetShouldShowCollectPopup(false);
            OnboardingSave::SetShouldShowMissionIntroPopup(false);
            OnboardingSave::SetShouldShowEndGameMissionPopup(false);
            return;
        }
        // Marked as shown although it never appeared, so later rounds skip this block and this
        // round goes on to the next guideline.
        OnboardingSave::SetHasShownHoverboardPopup(true);
        OnboardingSave::SetShouldShowHoverboardPopup(false);
    }
    // Each of the three conditions alone is enough to pass over the login popup, and nothing is
    // marked as shown then: a player who logs out again can still get it.
    if (!OnboardingSave::hasShownFacebookPopup() && !GameServices::facebookIsLoggedIn() &&
        !UserSave::hasPaidOutFacebookReward()) {
        OnboardingSave::SetShouldShowFacebookPopup(true);
        return;
    }
    if (!OnboardingSave::hasShownMissionIntroPopup()) {
        // From a raw multiplier of 5 on, the intro counts as shown and the check moves on to
        // collecting; below that it comes due and ends the round.
        if (ScoreMultiplierInfo::rawMultiplier() < 5) {
            OnboardingSave::SetShouldShowMissionIntroPopup(true);
            return;
        }
        OnboardingSave::SetHasShownMissionIntroPopup(true);
        OnboardingSave::SetShouldShowMissionIntroPopup(false);
    }
    if (OnboardingSave::hasShownCollectPopup()) return;
    const bool collected = OnboardingSave::hasCollectedFromFriends();
    // The flag is written either way, so a popup that was due is withdrawn once the player has
    // collected or is logged in to neither service.
    OnboardingSave::SetShouldShowCollectPopup(
        !collected && (GameServices::facebookIsLoggedIn() || GameServices::gamecenterIsLoggedIn()));
    // Collecting from friends closes this guideline for good, even if its popup was never seen.
    if (!OnboardingSave::shouldShowCollectPopup() && collected) {
        OnboardingSave::SetHasShownCollectPopup(true);
        OnboardingSave::SetShouldShowCollectPopup(false);
    }
}

// ---- coins

int32_t GameStats::CoinMultiplier() const {
    // The saved upgrade and the temporary modifier multiply: neither gives 1, either one 2, both
    // 4.
    const int32_t upgrade = UserSave::hasDoubleCoinsUpgrade() ? 2 : 1;
    _coinMultiplier = DoubleCoins::HasDoubleCoinsModifier ? upgrade * 2 : upgrade;
    return _coinMultiplier;
}

void GameStats::CoinsSpawnedIncrement() {
    Increment(_coinsSpawned);
    Increment(_coinsSpawnedRun);
}

void GameStats::CoinsCollectedRawIncrement() {
    Increment(_coinsCollectedRaw);
    Increment(_coinsCollectedRawRun);
}

// Storing the value already held raises no event, so a reset from zero stays silent.
void GameStats::SetCoinsCollected(int32_t value) {
    if (value == _coinsCollected) return;
    _coinsCollected = value;
    OnCoinsChanged.Invoke();
}

void GameStats::CoinsCollectedIncrement(int32_t count) {
    // Zero and negative amounts change nothing, so this can neither take coins away nor wipe the
    // no-coins mission.
    if (count <= 0) return;
    // OnCoinsChanged is raised in here, before the run count grows; OnCoinsIncreased follows once
    // both counts are up to date.
    SetCoinsCollected(SaturatingAdd(_coinsCollected, count));
    _coinsCollectedRun = SaturatingAdd(_coinsCollectedRun, count);
    OnCoinsIncreased.Invoke(count);
    // The same amount goes into the saved coins not yet rewarded, a separate balance that
    // ResetGame does not touch.
    InventorySave::SetUnrewardedCoins(SaturatingAdd(InventorySave::unrewardedCoins(), count));
    Report(MissionTarget::EarnCoin, count);
    Clear(MissionTarget::NoCoinsWithoutScore);
}

// Like the other counts of how or where a coin was taken, this leaves the coin total alone;
// CoinsCollectedIncrement raises that.
void GameStats::CoinsWithJetpackIncrement() {
    Increment(_coinsWithJetpack);
    Report(MissionTarget::CoinsWithJetpack, 1);
}

void GameStats::CoinsWithPogoStickIncrement() {
    Increment(_coinsWithPogoStick);
    Report(MissionTarget::CollectCoinsWithPowerJumper, 1);
}

void GameStats::CoinsInAirIncrement() {
    Increment(_coinsInAir);
    Report(MissionTarget::EarnCoinWithoutTouchingGround, 1);
}

void GameStats::CoinsCollectedOnLeftTrackIncrement() {
    Increment(_coinCollectedOnLeftTrack);
    Report(MissionTarget::CollectCoinsLeftLane, 1);
}

void GameStats::CoinsCollectedOnCenterTrackIncrement() {
    Increment(_coinsCollectedOnCenterTrack);
    Report(MissionTarget::CollectCoinsCenterLane, 1);
}

void GameStats::CoinsCollectedOnRightTrackIncrement() {
    Increment(_coinsCollectedOnRightTrack);
    Report(MissionTarget::CollectCoinsRightLane, 1);
}

void GameStats::CoinMagnetCountIncrement() {
    Increment(_coinsWithCoinMagnetCount);
    Report(MissionTarget::CoinsWithMagnet, 1);
}

// ---- the runner

void GameStats::StumbleCountIncrement() {
    Increment(_stumbles);
    Increment(_stumblesRun);
}

// The count goes up before the event, so a listener that reads Jumps() sees the new number;
// missions hear of it afterwards.
void GameStats::JumpCountIncrement() {
    Increment(_jumps);
    OnJumpsChanged.Invoke();
    Report(MissionTarget::Jump, 1);
    Clear(MissionTarget::NoJumpsWithoutScore);
}

void GameStats::JumpsOverTrainsCountIncrement() {
    Increment(_jumpsOverTrainsCount);
    Report(MissionTarget::JumpTrain, 1);
}

// Knows nothing of lanes: CharacterStats calls the matching lane method right after it.
void GameStats::RollCountIncrement() {
    Increment(_rollCount);
    OnRollsChanged.Invoke();
    Report(MissionTarget::Roll, 1);
    Clear(MissionTarget::NoRollsWithoutScore);
}

// Only stores and notifies, without mission progress, and raises the event even for an unchanged
// value.
void GameStats::SetRollCount(int32_t value) {
    _rollCount = value;
    OnRollsChanged.Invoke();
}

void GameStats::RollsLeftTrackCountIncrement() {
    Increment(_rollsLeftTrackCount);
    Report(MissionTarget::RollLeft, 1);
}

void GameStats::RollsCenterTrackCountIncrement() {
    Increment(_rollsCenterTrackCount);
    Report(MissionTarget::RollCenter, 1);
}

void GameStats::RollsRightTrackCountIncrement() {
    Increment(_rollsRightTrackCount);
    Report(MissionTarget::RollRight, 1);
}

namespace {
// A barrier left behind while dying is no dodge.
bool RunnerIsDying() {
    // Without a running game the runner does not count as dying, so barriers are still counted.
    const Game* game = Game::Instance();
    return game && (game->isDead || game->isInStumbleDeathSequence());
}
} // namespace

// Feeds its own mission and the shared DodgeBarriers one, which jumps feed as well: two rolls
// under barriers and three jumps over them move DodgeBarriers by 5.
void GameStats::DodgeBarrierCountIncrement() {
    if (RunnerIsDying()) return;
    Increment(_dodgeBarrierCount);
    Report(MissionTarget::RollUnderBarriers, 1);
    Report(MissionTarget::DodgeBarriers, 1);
}

void GameStats::JumpBarrierCountIncrement() {
    if (RunnerIsDying()) return;
    Increment(_jumpBarrierCount);
    Report(MissionTarget::JumpBarriers, 1);
    Report(MissionTarget::DodgeBarriers, 1);
}

// Reports nothing itself; the mission progress of a high jump comes from
// JumpBarrierCountIncrement, which CharacterStats calls first.
void GameStats::JumpHighBarrierCountIncrement() {
    Increment(_jumpHighBarrierCount);
}

void GameStats::TrainHitCountIncrement() {
    Increment(_trainHitCount);
    Report(MissionTarget::CrashTrains, 1);
}

void GameStats::SetMovingTrainHitCount(int32_t value) {
    _movingTrainHit = value;
    // Zero is stored silently so that clearing the count is no crash. Any other value reports
    // exactly one crash, however far it lies from the old value, so callers raise it by one per
    // hit.
    if (value == 0) return;
    Report(MissionTarget::DieToTrain, 1);
    Report(MissionTarget::CrashTrains, 1);
}

void GameStats::BarrierHitCountIncrement() {
    Increment(_barrierHitCount);
    Report(MissionTarget::CrashBarriers, 1);
}

// ---- pickups

void GameStats::RearmOneOfEach(UpgradeType type, int32_t value) {
    // Only zero re-arms; a value above it leaves the entry alone, so raising a pickup count cannot
    // make the type report twice. The index operator adds a missing entry.
    if (value == 0) _missionEachPowerupPickupStatus[type] = false;
}

void GameStats::SetJetpackPickupsCollected(int32_t value) {
    _jetpackPickupsCollected = value;
    RearmOneOfEach(UpgradeType::jetpack, value);
}

void GameStats::SetSuperSneakerPickupsCollected(int32_t value) {
    _superSneakerPickupsCollected = value;
    RearmOneOfEach(UpgradeType::supersneakers, value);
}

void GameStats::SetPogoStickPickupsCollected(int32_t value) {
    _pogoStickPickupsCollected = value;
    RearmOneOfEach(UpgradeType::pogostick, value);
}

void GameStats::SetCoinMagnetPickupsCollected(int32_t value) {
    _coinMagnetPickupsCollected = value;
    RearmOneOfEach(UpgradeType::coinmagnet, value);
}

void GameStats::SetDoubleMultiplierPickupsCollected(int32_t value) {
    _doubleMultiplierPickupsCollected = value;
    RearmOneOfEach(UpgradeType::doubleMultiplier, value);
}

void GameStats::ReportOneOfEachPowerupIfApplicable(UpgradeType type) {
    // Leaves before marking the type, so a pickup taken while the mission is not active does not
    // use up its one report.
    if (!MissionsManager::Instance().IsMissionTargetActive(MissionTarget::OneOfEachPowerup)) return;
    auto found = _missionEachPowerupPickupStatus.find(type);
    // A type without an entry does not belong to the set. One already marked stays quiet until its
    // count is stored as 0: a second jetpack in the same game adds nothing.
    if (found == _missionEachPowerupPickupStatus.end() || found->second) return;
    found->second = true;
    Report(MissionTarget::OneOfEachPowerup, 1);
}

void GameStats::JetpackPickupsCollectedIncrement() {
    // The setter receives at least 1 here, so it stores the count without re-arming the type. The
    // other power-up pickups below work the same way.
    SetJetpackPickupsCollected(SaturatingAdd(_jetpackPickupsCollected, 1));
    Increment(_jetpackPickupsCollectedRun);
    ReportOneOfEachPowerupIfApplicable(UpgradeType::jetpack);
    Report(MissionTarget::Jetpack, 1);
}

void GameStats::SuperSneakerPickupsCollectedIncrement() {
    SetSuperSneakerPickupsCollected(SaturatingAdd(_superSneakerPickupsCollected, 1));
    Increment(_superSneakerPickupsCollectedRun);
    ReportOneOfEachPowerupIfApplicable(UpgradeType::supersneakers);
    Report(MissionTarget::SuperSneakers, 1);
}

void GameStats::PogoStickPickupsCollectedIncrement() {
    SetPogoStickPickupsCollected(SaturatingAdd(_pogoStickPickupsCollected, 1));
    Increment(_pogoStickPickupsCollectedRun);
    // One pickup moves two missions of its own, besides the one-of-each mission.
    Report(MissionTarget::PickUpPowerJumpers, 1);
    Report(MissionTarget::PickUpPowerJumpersSingleRun, 1);
    ReportOneOfEachPowerupIfApplicable(UpgradeType::pogostick);
}

void GameStats::DailyLetterPickupsCollectedIncrement() {
    Increment(_dailyLetterPickupsCollected);
    Increment(_dailyLetterPickupsCollectedRun);
    Report(MissionTarget::Letters, 1);
}

void GameStats::CharacterLetterPickupsCollectedIncrement() {
    Increment(_characterLetterPickupsCollected);
    Increment(_characterLetterPickupsCollectedRun);
}

void GameStats::CoinMagnetPickupsCollectedIncrement() {
    SetCoinMagnetPickupsCollected(SaturatingAdd(_coinMagnetPickupsCollected, 1));
    Increment(_coinMagnetPickupsCollectedRun);
    ReportOneOfEachPowerupIfApplicable(UpgradeType::coinmagnet);
    Report(MissionTarget::Magnets, 1);
}

void GameStats::MysteryBoxPickupsCollectedInrement() {
    Increment(_mysteryBoxPickupsCollected);
    Increment(_mysteryBoxPickupsCollectedRun);
    Report(MissionTarget::MysteryBoxes, 1);
    // Raised last, so listeners find the counts and the mission progress already updated.
    OnMysteryBoxPickup.Invoke();
}

// Unlike the ordinary mystery box, this one reports no mission progress; it counts and raises its
// own event.
void GameStats::SuperMysteryBoxPickupsCollectedIncrement() {
    Increment(_superMysteryBoxPickupsCollected);
    Increment(_superMysteryBoxPickupsCollectedRun);
    OnSuperMysteryBoxPickup.Invoke();
}

void GameStats::DoubleMultiplierPickupsCollectedIncrement() {
    SetDoubleMultiplierPickupsCollected(SaturatingAdd(_doubleMultiplierPickupsCollected, 1));
    Increment(_doubleMultiplierPickupsCollectedRun);
    ReportOneOfEachPowerupIfApplicable(UpgradeType::doubleMultiplier);
    Report(MissionTarget::DoubleMultiplier, 1);
}

void GameStats::HuntTokensCollectedIncrement() {
    Increment(_huntTokensCollected);
    Increment(_huntTokensCollectedRun);
}

// Counts a power-up of whatever type. The methods for single types do not call it, so a pickup
// needs both calls.
void GameStats::PickedUpPowerupsIncrement() {
    Increment(_pickedUpPowerups);
    StatTools::IncrementValue(Stat::PickupPowerup);
    Report(MissionTarget::Powerups, 1);
    Clear(MissionTarget::NoPowerUpsWithoutScore);
}

// Raises only the StatTools value; the game and run counts of keys belong to
// KeyPickupsCollectedIncrement.
void GameStats::KeysCollectedStatIncrement() {
    StatTools::IncrementValue(Stat::KeysCollected);
}

void GameStats::KeyPickupsCollectedIncrement() {
    Increment(_keyPickupsCollected);
    Increment(_keyPickupsCollectedRun);
    Report(MissionTarget::PickupKeys, 1);
}
