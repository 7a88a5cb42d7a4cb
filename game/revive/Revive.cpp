/*
 * Plays a revive as a timed sequence: particles and sound, a wait, obstacles hidden, the run
 * resumed, then an animation until its clip ends. SendRevive starts that coroutine, while
 * SendSkipRevive hands over to the game's own routine. Start gathers the effects and switches them
 * off, and the sequence switches them on when needed.
 */
#include "game/revive/Revive.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/ReviveEvents.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunTrack.h"
#include "game/revive/ReviveFX.h"
#include "game/run/Game.h"
#include "game/run/RenderQueues.h"

using VARNOK::Orvane::Game;

Revive* Revive::Instance() {
    // Covers calls made before Awake has set the instance.
    if (!instance) instance = engine::Ref<Revive>(engine::FindObjectOfType<Revive>());
    return instance.get();
}

void Revive::Awake() {
    if (!instance) instance = engine::Ref<Revive>(this);
}

void Revive::OnDestroy() {
    // Only the registered object clears the reference, so destroying a second one leaves the first
    // in place.
    if (instance.get() == this) instance.reset();
}

void Revive::Start() {
    game = engine::Ref<Game>(Game::Instance());
    character = engine::Ref<Character>(Character::Instance());
    CharacterCamera* camera = CharacterCamera::Instance();
    if (engine::Transform* effect = camera ? camera->ReviveEffectTransform() : nullptr)
        _reviveParticles = engine::Ref<engine::ParticleSystem>(
            effect->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true));
    if (engine::ParticleSystem* burst = _reviveParticles.get())
        if (auto* renderer = burst->GetComponent<engine::Renderer>())
            if (engine::Material* material = renderer->material())
                material->SetRenderQueue(RenderQueues::TransparentOverlay);
    if (Character* runner = character.get()) _reviveFX = runner->ReviveFX;
    SetEffectsActive(false, false);
}

void Revive::SetEffectsActive(bool fx, bool particles) {
    if (::ReviveFX* effect = _reviveFX.get()) effect->gameObject()->SetActive(fx);
    if (engine::ParticleSystem* burst = _reviveParticles.get()) burst->gameObject()->SetActive(particles);
}

void Revive::SendRevive(bool revivedWithAds, bool adsWasAvailable, bool adsFailed) {
    StartCoroutine(ReviveRoutine(revivedWithAds, adsWasAvailable, adsFailed));
}

void Revive::SendSkipRevive() {
    if (Game* run = game ? game.get() : Game::Instance()) StartCoroutine(run->SkipRevive());
}

engine::Routine Revive::ReviveRoutine(bool revivedWithAds, bool adsWasAvailable, bool adsFailed) {
    if (engine::ParticleSystem* burst = _reviveParticles.get()) {
        burst->gameObject()->SetActive(true);
        burst->Play();
    }
    if (IRunAudio* audio = RunAudio::instance()) audio->PlayReviveSound();
    // The current frame's time is taken off before the yield: a delay of 0.05 s at 0.02 s a frame
    // yields three times, and a delay of zero goes straight on.
    for (float wait = WaitForParticlesDelay; wait > 0;) {
        wait -= engine::Time::deltaTime();
        co_yield {};
    }
    // Read after the wait, since the game or the runner may have gone during it.
    Game* run = game.get();
    Character* runner = character.get();
    // Obstacles go before the run resumes, so the runner doesn't come back into them. The stretch
    // grows with speed: a distance of 250 at normalized speed 1.2 clears 300.
    if (IRunTrack* track = RunTrack::instance(); track && runner)
        track->HideLogic(runner->GamePosition().z,
                         RemoveObstaclesDistance * (run ? run->CurrentSpeedNormalized() : 1.0f));
    OnRevive.Invoke();
    ReviveEvents::OnRevive.Invoke();
    if (run) run->Revive(revivedWithAds, adsWasAvailable, adsFailed);
    OnSwitchToRunning.Invoke();
    if (::ReviveFX* effect = _reviveFX.get()) {
        effect->gameObject()->SetActive(true);
        if (engine::Animation* animation = effect->ReviveAnimation.get()) animation->Play();
    }
    // Without a clip the wait is zero, and the effects are switched off in the same step that
    // started them.
    for (float wait = ReviveAnimationClip ? ReviveAnimationClip->length() : 0.0f; wait > 0;) {
        wait -= engine::Time::deltaTime();
        co_yield {};
    }
    SetEffectsActive(false, false);
}
