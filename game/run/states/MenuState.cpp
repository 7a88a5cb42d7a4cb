/*
 * Takes the game from any state back to the main menu in one pass through Enter. It first closes a
 * run that is still marked as going, then resets speed, power-ups, coins, routes, guard and
 * runner, and only then stages the camera, which is placed relative to the runner. The menu is
 * announced at the very end. Most helpers are optional and skipped when absent, but without the
 * run controller nothing happens at all.
 */
#include "game/run/states/MenuState.h"

#include "engine/animation/Animation.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

namespace VARNOK::Orvane::StateSystem::States {

using VARNOK::Common::Managers::TimeScaleManager;

MenuState::MenuState(int32_t id) : State(id), _game(Game::Instance()), _character(::Character::Instance()) {}

void MenuState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    (void)fromState;
    Game* game = _game.get();
    if (!game) return;
    // Must precede the clearing of IsInGame below, which is what tells a finished run from a menu
    // entered without one.
    if (game->IsInGame.Value()) game->InvokeOnGameEnded();
    TimeScaleManager* timeScale = TimeScaleManager::Instance();
    if (timeScale) timeScale->SetTimeScale(timeScale->TimeScaleInMenuDefault());
    game->ResetGameSpeed();
    game->IsInGame.SetValue(false);
    game->IsInTopMenu.SetValue(true);
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) {
        powerups->StopWithNoEnding();
        powerups->Update();
        powerups->Reset();
    }
    game->SetIsLockedGameSpeed(false);
    if (IRunAudio* audio = RunAudio::instance()) audio->ChangeLoop(IRunAudio::AudioState::Menu);
    if (IRunPickups* pickups = RunPickups::instance()) pickups->ResetCoins();
    if (IRunTrack* track = RunTrack::instance()) track->ResetRoutes();
    if (FollowingGuard* guard = FollowingGuard::Instance()) {
        guard->MuteProximityLoop();
        guard->ShowEnemies(false);
        guard->SetEnabled(false);
        guard->StopAllCoroutines();
    }
    ::Character* character = _character.get();
    if (character) {
        character->StopAllCoroutines();
        character->Reset();
        // Back to the origin before StageMenuCamera reads the runner's position.
        character->SetGamePosition(engine::Vector3::zero());
    }
    StageMenuCamera();
    game->InvokeOnStageMenuSequence();
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
        powerups && powerups->SuperSneakersActive()) {
        powerups->StopSuperSneakersHack();
        if (character) character->SetIsJumpingHigher(false);
    }
    if (IRunStats* stats = RunStats::instance()) {
        stats->ClearPowerups();
        stats->SetIsPausedPowerups(false);
    }
    if (CharacterCamera* camera = CharacterCamera::Instance()) {
        if (engine::Animation* rig = camera->RigAnimation()) {
            rig->Play("menuIdle");
            // Play alone only starts the clip; sampling applies its pose at once, so the rig holds
            // that pose after it is disabled.
            rig->Sample();
            rig->SetEnabled(false);
        }
    }
    // Comes last, so listeners find the menu fully staged.
    Game::InvokeOnMenuScreenShown();
}

void MenuState::StageMenuCamera() {
    CharacterCamera* camera = CharacterCamera::Instance();
    const ::Character* character = _character.get();
    // Without a camera or a runner the view stays as it was.
    if (!camera || !character) return;
    camera->SetCameraState(CharacterCamera::CameraState::Menu);
    const engine::Vector3 position =
        character->TransformPosition() + camera->CameraPositionOffset() + engine::Vector3::up() * 0.8f;
    // Sets position and pitch directly; yaw and roll are zero.
    camera->SetCameraDataForcefully(position, engine::Quaternion::Euler(MenuCameraPitch, 0, 0));
}

} // namespace VARNOK::Orvane::StateSystem::States
