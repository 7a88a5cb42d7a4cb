// The run controller's input dispatch, its developer keys' requests, the guarded entry
// for power-ups and the pickups that start a jetpack or a pogostick.
#include "foundation/logging/SDebug.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/InputEventArgs.h"
#include "game/run/states/JetpackState.h"

#include <utility>

namespace VARNOK::Orvane {

using Inputs::InputType;
using Inputs::SwipeDir;
using StateSystem::GameStateMachine;

// Input that arrives while the run is paused is dropped here, not queued, so nothing is replayed
// when the run resumes.
void Game::InputManager_OnInputEvent(const void* sender, const Inputs::InputEventArgs& args) {
    (void)sender;
    if (_isPaused) return;
    // The raw value is range-checked before dispatch. The range holds six values and
    // HandleProductionInput names five gestures, so a value can pass here and still do nothing
    // there.
    const int32_t type = static_cast<int32_t>(args.InputType());
    if (type >= 1 && type <= 6) HandleProductionInput(args.InputType());
}

void Game::HandleProductionInput(InputType inputType) {
    GameStateMachine& machine = GameStateMachine::Instance();
    switch (inputType) {
    case InputType::SwipeUp:
        machine.HandleSwipe(SwipeDir::Up);
        break;
    case InputType::SwipeDown:
        machine.HandleSwipe(SwipeDir::Down);
        break;
    case InputType::SwipeLeft:
        machine.HandleSwipe(SwipeDir::Left);
        break;
    case InputType::SwipeRight:
        machine.HandleSwipe(SwipeDir::Right);
        break;
    case InputType::FingerDoubleTap:
        machine.HandleDoubleTap();
        break;
    default:
        break;
    }
}

// Adds a power-up only if every check passes. The modifier's kind is found by comparing its
// pointer with the collection's own entry for each kind, so it must come from that same
// collection; another instance of the same class matches no kind and ends in the error branch.
void Game::AddModifierSafe(IRunModifier* characterModifier) {
    CharacterModifierCollection* powerups = _modifiers.get();
    if (!characterModifier || !powerups) return;
    // Without a track there is no route rule to ask, so the modifier passes this check.
    if (const IRunTrack* track = RunTrack::instance();
        track && !track->IsModifierAllowedInCurrentRoute(*characterModifier))
        return;
    IRunStats* stats = RunStats::instance();
    auto is = [&](RunPowerup kind) { return powerups->Get(kind) == characterModifier; };
    // With the developer switch on, the hoverboard matches no branch, falls to the last else and
    // is not added.
    if (is(RunPowerup::Hoverboard) && !DeveloperSwitches::DisableHoverboard()) {
        if (characterModifier->isActive()) return;
    } else if (is(RunPowerup::SuperSneakers)) {
        // Refused during a jetpack or pogostick flight. The return comes before the counter, so a
        // refused pickup is not counted.
        if (IsInJetpackMode() || IsInPogostickMode()) return;
        if (stats) stats->SuperSneakerPickupsCollectedIncrement();
    } else if (is(RunPowerup::DoubleScoreMultiplier)) {
        if (stats) stats->DoubleMultiplierPickupsCollectedIncrement();
    } else if (is(RunPowerup::DoubleCoins) || is(RunPowerup::PlusMultiplier) || is(RunPowerup::DoubleJump)) {
    } else if (is(RunPowerup::CoinMagnet)) {
        // The empty branch above has no counter to raise; it is there so that its three kinds skip
        // the error branch and still reach Add.
        if (stats) stats->CoinMagnetPickupsCollectedIncrement();
    } else {
        // A new kind of power-up needs its own branch above, even an empty one, or it is logged
        // here and never added.
        SDebug::LogError("Add an 'if-else' for : " + characterModifier->ToString());
        return;
    }
    // Reached only by kinds named above. The counters are already raised by now, and missing stats
    // do not stop the power-up.
    powerups->Add(*characterModifier);
}

void Game::StartJetpack() {
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::JetpackTriggerId);
}

void Game::StartPogostick() {
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::PogostickTriggerId);
}

void Game::PickupJetpack() {
    StartJetpack();
    if (IRunStats* stats = RunStats::instance()) stats->JetpackPickupsCollectedIncrement();
}

void Game::PickupPogostick() {
    // Refilled before the trigger fires, so a state entered by it finds the full count. The count
    // is set, not added to: with a pogoLevel of 3 and 1 jump left, it becomes 3, not 4.
    pogoJumpsLeft = pogoLevel;
    StartPogostick();
    if (IRunStats* stats = RunStats::instance()) stats->PogoStickPickupsCollectedIncrement();
}

// Counts one coin under several headings at once. With a coin multiplier of 2,
// CoinsCollectedIncrement gets 2 while the raw counter is raised by a single call. If the stats or
// the runner are missing, nothing is counted.
void Game::RewardCoin() {
    IRunStats* stats = RunStats::instance();
    const ::Character* character = _character.get();
    if (!stats || !character) return;
    stats->CoinsCollectedIncrement(stats->CoinMultiplier());
    // These three tests are independent, so one coin can raise more than one of the counters.
    if (character->IsAboveGroundOfCharacterRoute()) stats->CoinsInAirIncrement();
    if (IsInJetpackMode()) stats->CoinsWithJetpackIncrement();
    if (IsInPogostickMode()) stats->CoinsWithPogoStickIncrement();
    // Lanes run 0, 1, 2 from left to right. Any other index adds to no lane counter, but the coin
    // still reaches the raw count below.
    switch (character->TrackIndexCurrent()) {
    case 0:
        stats->CoinsCollectedOnLeftTrackIncrement();
        break;
    case 1:
        stats->CoinsCollectedOnCenterTrackIncrement();
        break;
    case 2:
        stats->CoinsCollectedOnRightTrackIncrement();
        break;
    default:
        break;
    }
    stats->CoinsCollectedRawIncrement();
}

void Game::HandleDebugInput(int32_t keyCode, bool shiftHeld) {
    _developerKeys.Handle(keyCode, shiftHeld);
}

// ---- the developer keys' requests

bool Game::keyInGame() const {
    return GameStateMachine::Instance().IsInGame();
}

bool Game::keyInJetpackState() const {
    return GameStateMachine::Instance().IsCurrentState<StateSystem::States::JetpackState>();
}

const ::Character* Game::keyRunner() const {
    return _character.get();
}

// Goes through AddModifierSafe like a pickup, so the route and flight checks apply and the pickup
// counters rise too. A kind the collection answers with null is ignored there.
void Game::KeyAddPowerup(RunPowerup kind) {
    if (CharacterModifierCollection* powerups = _modifiers.get()) AddModifierSafe(powerups->Get(kind));
}

void Game::KeyAddMysteryPowerup() {
    if (CharacterModifierCollection* powerups = _modifiers.get()) AddModifierSafe(powerups->GetRandomMysteryModifier());
}

void Game::KeyStopPowerups(bool soon) {
    CharacterModifierCollection* powerups = _modifiers.get();
    if (!powerups) return;
    if (soon)
        powerups->ExpireSoon();
    else
        powerups->Stop();
}

void Game::KeyShakeCamera() {
    if (CharacterCamera* camera = CharacterCamera::Instance()) camera->Shake();
}

// Goes straight to the state machine, so unlike a player's swipe it is not held back by _isPaused.
void Game::KeySwipe(SwipeDir direction) {
    GameStateMachine::Instance().HandleSwipe(direction);
}

engine::RoutineHandle Game::KeyStartRoutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

} // namespace VARNOK::Orvane
