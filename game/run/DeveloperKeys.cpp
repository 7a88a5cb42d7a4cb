/*
 * Turns a key code into at most one request to the host, the interface or the scene view. Handle
 * drops all keys outside a run and checks here the conditions that depend on flight, pogostick or
 * ground contact. The only state kept is the handle of the swipe test, which ToggleSwipeTest
 * starts and stops through the host's routines.
 */
#include "game/run/DeveloperKeys.h"

#include "game/character/Character.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/SceneViewTool.h"

namespace VARNOK::Orvane {

using Inputs::SwipeDir;

void DeveloperKeys::Handle(int32_t keyCode, bool shiftHeld) {
    if (!_host.keyInGame()) return;
    IRunInterface* ui = RunInterface::instance();
    switch (keyCode) {
    case 'a':
        _host.KeyAddMysteryPowerup();
        break;
    case 'c':
        _host.KeyRewardCoin();
        break;
    case 'd':
        _host.KeyAddPowerup(RunPowerup::DoubleJump);
        break;
    case 'e':
        _host.KeyAddPowerup(RunPowerup::DoubleScoreMultiplier);
        break;
    case 'f':
        if (ui) ui->ToggleApplicationFocus();
        break;
    case 'h':
        _host.KeyAddPowerup(RunPowerup::Hoverboard);
        break;
    case 'j':
        if (!_host.keyFlying()) _host.KeyStartJetpack();
        break;
    case 'm':
        _host.KeyAddPowerup(RunPowerup::CoinMagnet);
        break;
    case 'n':
        if (!_host.keyInJetpackState()) _host.KeyMegaheadstart();
        break;
    case 'o':
        ToggleSwipeTest();
        break;
    case 'p':
        if (ui) ui->ToggleApplicationPause();
        break;
    case 'q': {
        const ::Character* character = _host.keyRunner();
        const engine::CharacterController* controller = character ? character->CharacterController() : nullptr;
        // A new pogostick needs the last one used up and the runner on the ground; a missing
        // runner or controller also blocks it.
        if (_host.keyPogoJumpsLeft() == 0 && controller && controller->isGrounded()) _host.KeyPickupPogostick();
        break;
    }
    case 's':
        _host.KeyAddPowerup(RunPowerup::SuperSneakers);
        break;
    case 'w':
        _host.KeyShakeCamera();
        break;
    case 'x':
        _host.KeyStopPowerups(shiftHeld);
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

void DeveloperKeys::ToggleSwipeTest() {
    // A set handle doesn't prove that the test still runs. If the routine was ended elsewhere,
    // this press starts a new one.
    if (_swipeTestRoutine && engine::Routines::IsRunning(_swipeTestRoutine)) {
        _host.KeyStopRoutine(_swipeTestRoutine);
        _swipeTestRoutine = {};
    } else {
        _swipeTestRoutine = _host.KeyStartRoutine(SwipeTest());
    }
}

engine::Routine DeveloperKeys::SwipeTest() {
    // Never ends by itself: left first, then alternating every 0.05 seconds, about 20 swipes a
    // second, until the routine is stopped.
    for (bool left = true;; left = !left) {
        _host.KeySwipe(left ? SwipeDir::Left : SwipeDir::Right);
        co_yield engine::WaitForSeconds{0.05f};
    }
}

} // namespace VARNOK::Orvane
