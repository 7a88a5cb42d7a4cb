/*
 * Resets the parts that make up a run, then holds the game until the intro clip is over. Enter
 * does the resets, starts both animations and keeps the camera and the runner's animation for
 * later. OnUpdate widens the view while the clip plays and fires the running trigger when it no
 * longer does. Leave settles the view and decides whether slide-in power-ups may come. Services
 * and scene objects are tested before use, so a missing one skips its own step.
 */
#include "game/run/states/EnterPlayState.h"

#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"

namespace VARNOK::Orvane::StateSystem::States {

using VARNOK::Common::Managers::TimeScaleManager;

void EnterPlayState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    (void)fromState;
    Game* game = Game::Instance();
    if (TimeScaleManager* timeScale = TimeScaleManager::Instance())
        timeScale->SetTimeScale(timeScale->TimeScaleInGameDefault());
    if (IRunStats* stats = RunStats::instance()) stats->ResetGame();
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) {
        powerups->Stop();
        powerups->Update();
    }
    if (game) {
        game->isDead = false;
        game->SetInitialSpeed();
        game->ResetEnemyForEnterPlay();
    }
    if (IRunAudio* audio = RunAudio::instance()) audio->ChangeLoop(IRunAudio::AudioState::Ingame);
    IRunPresentation* presentation = RunPresentation::instance();
    if (presentation) presentation->ResetCoinEffect();
    // The runner is reached through Game, so without a Game it is not initialised either.
    if (::Character* character = game ? game->Character() : nullptr) character->InitForRun();
    CharacterCamera* camera = CharacterCamera::Instance();
    if (engine::Animation* rig = camera ? camera->RigAnimation() : nullptr) {
        rig->SetEnabled(true);
        rig->CrossFade(EnterPlayCameraAnimationName, 0.2f);
    }
    _characterAnimation = engine::Ref<engine::Animation>(presentation ? presentation->CharacterAnimation() : nullptr);
    if (engine::Animation* animation = _characterAnimation.get()) animation->CrossFade(EnterPlayAnimationName, 0.2f);
    _camera = engine::Ref<engine::Camera>(camera ? camera->Camera() : nullptr);
    _fovStart = _camera ? _camera->fieldOfView() : RunningFieldOfView;
}

void EnterPlayState::OnUpdate() {
    const engine::Animation* animation = _characterAnimation.get();
    const engine::AnimationState* intro = animation ? animation->GetState(EnterPlayAnimationName) : nullptr;
    // A missing clip, a disabled one and one at its end all count as finished, so the intro cannot
    // hold up the run.
    if (intro && intro->enabled() && intro->time() < intro->length()) {
        // The blend factor is three quarters of the clip time: from 60, one second in gives 60 + 8
        // * 0.75 = 66, and 68 is reached after 4/3 s.
        if (engine::Camera* camera = _camera.get())
            camera->SetFieldOfView(engine::Mathf::Lerp(_fovStart, RunningFieldOfView, intro->time() * 0.75f));
        return;
    }
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
}

void EnterPlayState::Leave(VARNOK::Common::StateSystem::State* toState) {
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->StopSprayCanParticles();
    // Sets the end value outright, since a clip shorter than 4/3 s stops before the blend gets
    // there.
    if (engine::Camera* camera = _camera.get()) camera->SetFieldOfView(RunningFieldOfView);
    Game* game = Game::Instance();
    if (!game) return;
    // On the tutorial track the flag goes off whatever state follows. Elsewhere it goes on only
    // when running follows, and another target leaves it as it was.
    if (game->IsRunningOnTutorialTrack()) {
        if (FollowingGuard* guard = FollowingGuard::Instance()) guard->ResetCatchUp();
        game->isReadyForSlideinPowerups = false;
    } else if (toState && toState->Id == GameStateMachine::RunningStateId) {
        game->isReadyForSlideinPowerups = true;
    }
}

} // namespace VARNOK::Orvane::StateSystem::States
