// The run controller's input dispatch, developer key commands, the guarded entry
// for power-ups and the pickups that start a jetpack or a pogostick.
#include "foundation/logging/SDebug.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/hooks/SceneViewTool.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/InputEventArgs.h"
#include "game/run/states/JetpackState.h"

namespace VARNOK::Orvane {

using Inputs::InputType;
using Inputs::SwipeDir;
using StateSystem::GameStateMachine;

void Game::InputManager_OnInputEvent(const void* sender, const Inputs::InputEventArgs& args) {
    (void)sender;
    if (_isPaused) return;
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

void Game::AddModifierSafe(IRunModifier* characterModifier) {
    CharacterModifierCollection* powerups = _modifiers.get();
    if (!characterModifier || !powerups) return;
    if (const IRunTrack* track = RunTrack::instance();
        track && !track->IsModifierAllowedInCurrentRoute(*characterModifier))
        return;
    IRunStats* stats = RunStats::instance();
    auto is = [&](RunPowerup kind) { return powerups->Get(kind) == characterModifier; };
    if (is(RunPowerup::Hoverboard) && !DeveloperSwitches::DisableHoverboard()) {
        if (characterModifier->isActive()) return;
    } else if (is(RunPowerup::SuperSneakers)) {
        if (IsInJetpackMode() || IsInPogostickMode()) return;
        if (stats) stats->SuperSneakerPickupsCollectedIncrement();
    } else if (is(RunPowerup::DoubleScoreMultiplier)) {
        if (stats) stats->DoubleMultiplierPickupsCollectedIncrement();
    } else if (is(RunPowerup::DoubleCoins) || is(RunPowerup::PlusMultiplier) || is(RunPowerup::DoubleJump)) {
    } else if (is(RunPowerup::CoinMagnet)) {
        if (stats) stats->CoinMagnetPickupsCollectedIncrement();
    } else {
        SDebug::LogError("Add an 'if-else' for : " + characterModifier->ToString());
        return;
    }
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
    pogoJumpsLeft = pogoLevel;
    StartPogostick();
    if (IRunStats* stats = RunStats::instance()) stats->PogoStickPickupsCollectedIncrement();
}

void Game::RewardCoin() {
    IRunStats* stats = RunStats::instance();
    const ::Character* character = _character.get();
    if (!stats || !character) return;
    stats->CoinsCollectedIncrement(stats->CoinMultiplier());
    if (character->IsAboveGroundOfCharacterRoute()) stats->CoinsInAirIncrement();
    if (IsInJetpackMode()) stats->CoinsWithJetpackIncrement();
    if (IsInPogostickMode()) stats->CoinsWithPogoStickIncrement();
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
    GameStateMachine& machine = GameStateMachine::Instance();
    if (!machine.IsInGame()) return;
    CharacterModifierCollection* powerups = _modifiers.get();
    auto add = [&](RunPowerup kind) {
        if (powerups) AddModifierSafe(powerups->Get(kind));
    };
    IRunInterface* ui = RunInterface::instance();
    switch (keyCode) {
    case 'a':
        if (powerups) AddModifierSafe(powerups->GetRandomMysteryModifier());
        break;
    case 'c':
        RewardCoin();
        break;
    case 'd':
        add(RunPowerup::DoubleJump);
        break;
    case 'e':
        add(RunPowerup::DoubleScoreMultiplier);
        break;
    case 'f':
        if (ui) ui->ToggleApplicationFocus();
        break;
    case 'h':
        add(RunPowerup::Hoverboard);
        break;
    case 'j':
        if (!IsInJetpackMode()) StartJetpack();
        break;
    case 'm':
        add(RunPowerup::CoinMagnet);
        break;
    case 'n':
        if (!machine.IsCurrentState<StateSystem::States::JetpackState>()) Megaheadstart();
        break;
    case 'o':
        if (_swipeTestRoutine && engine::Routines::IsRunning(_swipeTestRoutine)) {
            StopCoroutine(_swipeTestRoutine);
            _swipeTestRoutine = {};
        } else {
            _swipeTestRoutine = StartCoroutine(SwipeTest());
        }
        break;
    case 'p':
        if (ui) ui->ToggleApplicationPause();
        break;
    case 'q': {
        const ::Character* character = _character.get();
        const engine::CharacterController* controller = character ? character->CharacterController() : nullptr;
        if (pogoJumpsLeft == 0 && controller && controller->isGrounded()) PickupPogostick();
        break;
    }
    case 's':
        add(RunPowerup::SuperSneakers);
        break;
    case 'w':
        if (CharacterCamera* camera = CharacterCamera::Instance()) camera->Shake();
        break;
    case 'x':
        if (powerups) {
            if (shiftHeld)
                powerups->ExpireSoon();
            else
                powerups->Stop();
        }
        break;
    case ',':
    case '<':
        if (ISceneViewTool* sceneView = SceneViewTool::instance()) sceneView->ShowNextTargetType();
        break;
    case '.':
    case '>':
        if (ISceneViewTool* sceneView = SceneViewTool::instance()) sceneView->ShowNextZoomType();
        break;
    default:
        break;
    }
}

engine::Routine Game::SwipeTest() {
    for (bool left = true;; left = !left) {
        GameStateMachine::Instance().HandleSwipe(left ? SwipeDir::Left : SwipeDir::Right);
        co_yield engine::WaitForSeconds{0.05f};
    }
}

} // namespace VARNOK::Orvane
