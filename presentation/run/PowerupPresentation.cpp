/*
 * Shows and hides the gear of the power-up modes and chooses what the runner does when a mode
 * ends. The model, effects, clip names and mode flags are all reached through m_host and checked
 * for null where they come as pointers. The stop methods for the flights and the pogostick ask for
 * the board first, then the sneakers, then the plain run. JetpackOnFlyAheadStart has to run before
 * the fly-ahead updates, as they build on the pose it saves; a turbo headstart feeds those same
 * updates from a timed routine.
 */
#include "presentation/run/PowerupPresentation.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/curves/ProgressTween.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/run/RunnerClipSets.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

#include <cmath>
#include <utility>

namespace VARNOK::Orvane::Characters {

namespace {

using StateSystem::GameStateMachine;

// Reads the level from the headstart state; a missing state counts as level 0.
int32_t TurboLevel() {
    const auto* headstart =
        GameStateMachine::Instance().GetState<StateSystem::States::HeadstartState>(GameStateMachine::HeadstartStateId);
    return headstart ? headstart->TurboHeadstart() : 0;
}

} // namespace

// ---- flights

void PowerupPresentation::OnSwitchToJetpack() {
    // The set is filled before the run clip's name is asked for at the end, so the fade goes to
    // the jetpack's clip.
    m_clips.FillJetpackSet();
    if (CharacterModel* model = m_host.Model())
        if (engine::MeshRenderer* jetpack = model->MeshJetpack()) jetpack->SetEnabled(true);
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetRightAndLeftParticlesActive(true);
    m_host.CharacterClips().CrossFade(m_host.Names().Run());
}

// Saves the exhaust's pose as the base for JetpackOnFlyAheadUpdate. Until this has run, the base
// is zero rotation and a scale of one.
void PowerupPresentation::JetpackOnFlyAheadStart() {
    const CharacterRenderingEffects* effects = m_host.Effects();
    const engine::GameObject* particles = effects ? effects->JetpackParticles() : nullptr;
    if (!particles) return;
    m_initRot = particles->transform()->eulerAngles();
    m_initScale = particles->transform()->localScale();
}

void PowerupPresentation::JetpackOnFlyAheadUpdate(float ratio) {
    const CharacterRenderingEffects* effects = m_host.Effects();
    engine::GameObject* particles = effects ? effects->JetpackParticles() : nullptr;
    if (!particles) return;
    const float l = engine::Mathf::Clamp01(m_jetpackParticleOffsetCurve.Evaluate(ratio));
    // Both values are worked out from the saved pose and not from the current one, so repeated
    // updates don't add up. With l = 0.5 the x angle drops by 0.5 and the z scale grows by 1.
    particles->transform()->SetRotation(engine::Quaternion::Euler(m_initRot - engine::Vector3(l, 0, 0)));
    particles->transform()->SetLocalScale(m_initScale + engine::Vector3(0, 0, 2.0f * l));
}

void PowerupPresentation::JetpackOnStop() {
    if (CharacterRenderingEffects* effects = m_host.Effects()) {
        effects->SetRightAndLeftParticlesActive(false);
        if (engine::GameObject* particles = effects->JetpackParticles())
            particles->transform()->SetLocalScale(m_initScale);
    }
    if (CharacterModel* model = m_host.Model())
        if (engine::MeshRenderer* jetpack = model->MeshJetpack()) jetpack->SetEnabled(false);
    const RunnerModes& modes = m_host.Modes();
    // The board outranks the other modes, and remounting it is the whole hand-over, so the
    // hangtime clip below is skipped.
    if (modes.BoardActive()) {
        m_host.RemountBoard();
        return;
    }
    if (modes.SuperSneakersActive())
        OnSwitchToSuperSneakers();
    else
        m_host.OnSwitchToRunning();
    // Comes after the switch so that the falling clip has the last word over the run.
    m_host.Character_OnHangtime();
}

void PowerupPresentation::HandleOnTurboHeadstart(int32_t version) {
    if (m_host.IsRolling()) m_host.EndRollAnimation();
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    std::string clip;
    // Versions 1 and 2 have a clip; with any other value nothing more happens than the end of a
    // roll.
    if (version == 2) {
        if (::Character* runner = m_host.Runner())
            if (engine::ParticleSystem* turbo = runner->TurboHeadstartParticleSystem.get()) turbo->Play();
        clip = animations.TurboHeadstart2();
    } else if (version == 1) {
        clip = animations.TurboHeadstart1();
    } else
        return;
    anim.CrossFade(clip, 0.1f);
    anim.CrossFadeQueued(animations.Run(), 0.2f);
    SetJetpackThrustersEnabled(true);
    // The clip's own length sets how long the thrusters burn, so the two end together. It is zero
    // when the state can't be found.
    const engine::AnimationState* state = anim.HasAnimation() ? anim.GetAnimationState(clip) : nullptr;
    // Stops the host's running routines, so two turbo tweens never drive the thrusters at once.
    m_host.StopRoutines();
    m_host.StartRoutine(TurboRoutine(state ? state->length() : 0.0f));
}

engine::Routine PowerupPresentation::TurboRoutine(float duration) {
    // The step captures this object, which therefore has to outlive the routine.
    engine::Routine tween = ProgressTween(duration, [this](float t) { TurboStep(t); });
    co_await std::move(tween);
}

void PowerupPresentation::TurboStep(float t) {
    JetpackOnFlyAheadUpdate(t);
    if (CharacterCamera* camera = CharacterCamera::Instance()) camera->Shake(CameraShakeAmountForTurboHeadstart);
    // Ramps up over the first fifth, holds at 1, and ramps down over the last fifth: t = 0.1 gives
    // 0.5, t = 0.5 gives 1, t = 0.9 gives 0.5.
    const float e = t < 0.2f ? 5.0f * t : t > 0.8f ? 5.0f * (1.0f - t) : 1.0f;
    // The sine adds a slight swell: at t = 0.5 the scale is 1 + 0.2 * sin(1), about 1.17. At t = 1
    // about 0.18 is left, so the thrusters are switched off below and don't shrink to nothing.
    const float a = std::abs(e + 0.2f * std::sin(2.0f * t));
    CharacterModel* model = m_host.Model();
    if (!model) return;
    for (const auto& thruster : model->JetpackThrusters()) {
        engine::Transform* tr = thruster.get();
        if (!tr) continue;
        // From level 2 on the flame is 2.5 times as wide along x; the other two axes stay the
        // same.
        tr->SetLocalScale(TurboLevel() < 2 ? engine::Vector3(a, a, a) : engine::Vector3(2.5f * a, a, a));
    }
    if (t == 1.0f) SetJetpackThrustersEnabled(false);
}

void PowerupPresentation::SetJetpackThrustersEnabled(bool enabled) {
    CharacterModel* model = m_host.Model();
    if (!model) return;
    for (const auto& thruster : model->JetpackThrusters())
        if (engine::Transform* t = thruster.get())
            if (auto* renderer = t->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(enabled);
}

void PowerupPresentation::HandleOnScorebooster(int32_t tier) {
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->PlayScoreboostFX(tier);
}

// ---- pogostick

void PowerupPresentation::PogostickOnStart() {
    m_clips.FillPogostickSet();
    if (CharacterModel* model = m_host.Model()) {
        if (engine::MeshRenderer* pogostick = model->MeshPogostick()) pogostick->SetEnabled(true);
        if (engine::MeshRenderer* shadow = model->MeshBlobShadow()) shadow->SetEnabled(false);
    }
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(true);
    // Ends a teleport hop still in progress before the pogostick's run clip fades in.
    m_host.ResetTeleportFx();
    m_host.CharacterClips().CrossFade(m_host.Names().Run());
}

// The particles stop once the runner hangs in the air, while the pogostick's mesh stays until
// PogostickOnStop.
void PowerupPresentation::PogostickOnHangtime() {
    m_host.CharacterClips().CrossFade(m_host.Names().Hangtime(), 0.2f);
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(false);
}

void PowerupPresentation::PogostickOnStop() {
    if (CharacterModel* model = m_host.Model())
        if (engine::MeshRenderer* pogostick = model->MeshPogostick()) pogostick->SetEnabled(false);
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(false);
    const RunnerModes& modes = m_host.Modes();
    if (modes.BoardActive()) {
        m_host.RemountBoard();
        return;
    }
    if (modes.SuperSneakersActive()) {
        OnSwitchToSuperSneakers();
    } else if (modes.GameInJetpackMode()) {
        // The jetpack has taken over, so its clips are left alone and no hangtime fades over them.
        return;
    } else {
        m_host.OnSwitchToRunning();
    }
    m_host.Character_OnHangtime();
}

void PowerupPresentation::IsInGame_OnChange(bool isInGame) {
    // Leaving the game stops both modes, whichever was on; each stop also does its hand-over.
    if (isInGame) return;
    JetpackOnStop();
    PogostickOnStop();
}

// ---- super sneakers

void PowerupPresentation::OnSwitchToSuperSneakers() {
    // A board being ridden keeps its own clips, so the sneakers wait until it is gone.
    if (m_host.Modes().BoardActive()) return;
    m_host.OnSwitchToRunning();
    // A roll in progress isn't cut off: its follow-up is changed instead of starting the run at
    // once.
    if (m_host.IsRolling())
        m_host.OverrideRollTransition();
    else
        m_host.OnRun();
}

void PowerupPresentation::SuperSneakersOnStop() {
    if (m_host.Modes().BoardActive()) return;
    m_host.OnSwitchToRunning();
    m_host.OnRun();
}

} // namespace VARNOK::Orvane::Characters
