// The driver's power-up modes: flights (jetpack and headstart) and the turbo
// headstart, the pogostick, super sneakers, the score booster and the board's
// mount and dismount.
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/effects/Tween.h"
#include "presentation/run/CharacterRendering.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"

#include <cmath>
#include <utility>

namespace VARNOK::Orvane::Characters {

namespace {

using StateSystem::GameStateMachine;

// Gives 0 when the state machine holds no headstart state, which TurboStep treats like any level
// below 2.
int32_t TurboLevel() {
    const auto* headstart =
        GameStateMachine::Instance().GetState<StateSystem::States::HeadstartState>(GameStateMachine::HeadstartStateId);
    return headstart ? headstart->TurboHeadstart() : 0;
}

} // namespace

// ---- flights

void CharacterRendering::OnSwitchToJetpack() {
    // The flight's lists go in before a run name is asked for at the end. Handlers such as
    // OnChangeTrack can then go on using the general run and dodge names during the flight.
    InitializeClips(animations.RUN, jetpackAnimations.run);
    InitializeClips(animations.DODGE_LEFT, jetpackAnimations.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, jetpackAnimations.dodgeRight);
    InitializeClips(animations.TURBO_HEADSTART1, jetpackAnimations.turboHeadstart1);
    InitializeClips(animations.TURBO_HEADSTART2, jetpackAnimations.turboHeadstart2);
    if (CharacterModel* model = GetCharacterModel())
        if (engine::MeshRenderer* jetpack = model->MeshJetpack()) jetpack->SetEnabled(true);
    if (CharacterRenderingEffects* effects = Effects()) effects->SetRightAndLeftParticlesActive(true);
    _characterSafeAnimation.CrossFade(animations.Run());
}

// Records the particles' resting rotation and scale. It has to run before JetpackOnFlyAheadUpdate,
// which computes each step from these values and not from the last step, so nothing adds up over
// time. JetpackOnStop puts the scale back.
void CharacterRendering::JetpackOnFlyAheadStart() {
    const CharacterRenderingEffects* effects = Effects();
    const engine::GameObject* particles = effects ? effects->JetpackParticles() : nullptr;
    if (!particles) return;
    _initRot = particles->transform()->eulerAngles();
    _initScale = particles->transform()->localScale();
}

void CharacterRendering::JetpackOnFlyAheadUpdate(float ratio) {
    const CharacterRenderingEffects* effects = Effects();
    engine::GameObject* particles = effects ? effects->JetpackParticles() : nullptr;
    if (!particles) return;
    // Clamping limits the effect whatever the curve gives. A value of 0.5 takes 0.5 off the x
    // angle and adds 1.0 to the z scale; a value of 3 counts as 1 and adds 2.0.
    const float l = engine::Mathf::Clamp01(jetpackParticleOffsetCurve.Evaluate(ratio));
    particles->transform()->SetRotation(engine::Quaternion::Euler(_initRot - engine::Vector3(l, 0, 0)));
    particles->transform()->SetLocalScale(_initScale + engine::Vector3(0, 0, 2.0f * l));
}

// Removes the flight's visuals first, then picks the next mode by rank: the board, then super
// sneakers, then plain running.
void CharacterRendering::JetpackOnStop() {
    if (CharacterRenderingEffects* effects = Effects()) {
        effects->SetRightAndLeftParticlesActive(false);
        if (engine::GameObject* particles = effects->JetpackParticles())
            particles->transform()->SetLocalScale(_initScale);
    }
    if (CharacterModel* model = GetCharacterModel())
        if (engine::MeshRenderer* jetpack = model->MeshJetpack()) jetpack->SetEnabled(false);
    if (BoardActive()) {
        // Remounts the board that is already there. The bundle is unchanged, so
        // ToggleCustomHoverboard doesn't destroy it. The early return skips Character_OnHangtime
        // because the mount chooses its own run or hangtime clip.
        OnSwitchToHoverboard(MountedHoverboardBundle(), _currentBoardAbilities);
        return;
    }
    if (SuperSneakersActive())
        OnSwitchToSuperSneakers();
    else
        OnSwitchToRunning();
    // Comes after the switch, so that hangtime is the last clip asked for and is picked once the
    // new mode's clips are in place.
    Character_OnHangtime();
}

void CharacterRendering::HandleOnTurboHeadstart(int32_t version) {
    // The roll must end here, before StopAllCoroutines below: a stopped RollRoutine never reaches
    // its own EndRollAnimation, and the rolling state would stay set.
    if (_isRolling) EndRollAnimation();
    std::string clip;
    // Versions other than 1 and 2 return without starting a clip, the thrusters or the tween,
    // though a roll has already been ended by then.
    if (version == 2) {
        if (::Character* runner = Runner())
            if (engine::ParticleSystem* turbo = runner->TurboHeadstartParticleSystem.get()) turbo->Play();
        clip = animations.TurboHeadstart2();
    } else if (version == 1) {
        clip = animations.TurboHeadstart1();
    } else
        return;
    _characterSafeAnimation.CrossFade(clip, 0.1f);
    _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.2f);
    SetJetpackThrustersEnabled(true);
    const engine::AnimationState* state =
        _characterSafeAnimation.HasAnimation() ? _characterSafeAnimation.GetAnimationState(clip) : nullptr;
    // Stops an earlier turbo tween, so that two don't scale the thrusters at once. It has to come
    // before StartCoroutine, or it would stop the new routine too.
    StopAllCoroutines();
    // The tween lasts as long as the turbo clip; a clip with no state gives a duration of 0.
    StartCoroutine(TurboRoutine(state ? state->length() : 0.0f));
}

// Awaits the tween inside this routine, so the routine is finished when the last step has run.
engine::Routine CharacterRendering::TurboRoutine(float duration) {
    engine::Routine tween = PresentationTween(duration, [this](float t) { TurboStep(t); });
    co_await std::move(tween);
}

void CharacterRendering::TurboStep(float t) {
    JetpackOnFlyAheadUpdate(t);
    if (CharacterCamera* camera = CharacterCamera::Instance()) camera->Shake(CameraShakeAmountForTurboHeadstart);
    // Builds a ramp from 0 to 1 over the first fifth, a plateau, and a ramp back down over the
    // last fifth: t = 0.1 gives 0.5, t = 0.5 gives 1 and t = 0.9 gives 0.5.
    const float e = t < 0.2f ? 5.0f * t : t > 0.8f ? 5.0f * (1.0f - t) : 1.0f;
    // The sine swells the flame slightly: at t = 0.5 the scale is about 1.17. At t = 1 it is still
    // about 0.18, so the ramp alone doesn't make the thrusters vanish.
    const float a = std::abs(e + 0.2f * std::sin(2.0f * t));
    CharacterModel* model = GetCharacterModel();
    if (!model) return;
    for (const auto& thruster : model->JetpackThrusters()) {
        engine::Transform* tr = thruster.get();
        if (!tr) continue;
        // From level 2 on, the flame is widened along x alone: a = 1 gives (2.5, 1, 1) instead of
        // (1, 1, 1).
        tr->SetLocalScale(TurboLevel() < 2 ? engine::Vector3(a, a, a) : engine::Vector3(2.5f * a, a, a));
    }
    // Undoes the switch-on in HandleOnTurboHeadstart. The comparison is exact, so it depends on
    // the tween's last step passing 1.0 itself; a last step of 0.999 would not match.
    if (t == 1.0f) SetJetpackThrustersEnabled(false);
}

void CharacterRendering::HandleOnScorebooster(int32_t tier) {
    if (CharacterRenderingEffects* effects = Effects()) effects->PlayScoreboostFX(tier);
}

// ---- pogostick

void CharacterRendering::PogostickOnStart() {
    InitializeClips(animations.RUN, pogostickClips.run);
    InitializeClips(animations.DODGE_LEFT, pogostickClips.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, pogostickClips.dodgeRight);
    InitializeClips(animations.HANGTIME, pogostickClips.hangtime, PogostickExcludedClips());
    if (CharacterModel* model = GetCharacterModel()) {
        if (engine::MeshRenderer* pogostick = model->MeshPogostick()) pogostick->SetEnabled(true);
        if (engine::MeshRenderer* shadow = model->MeshBlobShadow()) shadow->SetEnabled(false);
    }
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(true);
    ResetTeleportFx();
    _characterSafeAnimation.CrossFade(animations.Run());
}

// Stops the particles that PogostickOnStart switched on. The pogostick mesh stays visible until
// PogostickOnStop.
void CharacterRendering::PogostickOnHangtime() {
    _characterSafeAnimation.CrossFade(animations.Hangtime(), 0.2f);
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(false);
}

void CharacterRendering::PogostickOnStop() {
    if (CharacterModel* model = GetCharacterModel())
        if (engine::MeshRenderer* pogostick = model->MeshPogostick()) pogostick->SetEnabled(false);
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(false);
    if (BoardActive()) {
        OnSwitchToHoverboard(MountedHoverboardBundle(), _currentBoardAbilities);
        return;
    }
    // Ranks the next mode as JetpackOnStop does, with one more case: if a flight is on, it returns
    // without switching clips or starting hangtime, so the flight's own animation carries on.
    if (SuperSneakersActive()) {
        OnSwitchToSuperSneakers();
    } else if (GameInJetpackMode()) {
        return;
    } else {
        OnSwitchToRunning();
    }
    Character_OnHangtime();
}

// Entering the game needs nothing. On leaving, both modes are ended whichever was on; with a board
// active, both calls remount the same bundle, which keeps it alive.
void CharacterRendering::IsInGame_OnChange(bool isInGame) {
    if (isInGame) return;
    JetpackOnStop();
    PogostickOnStop();
}

// ---- super sneakers

void CharacterRendering::OnSwitchToSuperSneakers() {
    // The board's clips take precedence over the sneakers, so nothing changes while it is active.
    if (BoardActive()) return;
    OnSwitchToRunning();
    // A roll in progress isn't cut off: the new run is queued behind it. Otherwise OnRun decides,
    // and it ignores the call in the air.
    if (_isRolling)
        OverrideRollTransition();
    else
        OnRun();
}

void CharacterRendering::SuperSneakersOnStop() {
    if (BoardActive()) return;
    OnSwitchToRunning();
    OnRun();
}

// ---- the board

void CharacterRendering::OnSwitchToHoverboard(HoverboardBundle* hoverBoardBundle,
                                              const std::vector<BoardAbility>& abilities) {
    // A remount passes the driver's own list: storing it onto itself keeps it.
    ToggleCustomHoverboard(hoverBoardBundle, abilities);
    const std::string getOn = animations.GetOnBoard();
    // Stored in the member because Character_OnHangtime reuses a non-empty name while the board is
    // active.
    hangtimeAnimation = animations.Hangtime();
    _characterSafeAnimation.CrossFade(getOn, 0.1f);
    MirrorCrossFade(getOn, 0.1f);
    const ::Character* character = Runner();
    // On the ground, or with no runner, the run waits behind the mount clip. In the air the
    // character fades on to hangtime straight away, while the mirror finishes its mount clip
    // first.
    if (!(character && (character->IsFalling() || character->IsJumping()))) {
        const std::string run = animations.Run();
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        MirrorQueue(run, 0.2f);
    } else {
        _characterSafeAnimation.CrossFade(hangtimeAnimation, 0.2f);
        MirrorQueue(hangtimeAnimation, 0.2f);
    }
}

// Replaces the mounted board and all that hangs on it. A null bundle means a dismount: the old
// board is cleared up and the board's animation and rendering are emptied. The old bundle is
// fetched before the new one is stored, so it can still be compared and destroyed.
void CharacterRendering::ToggleCustomHoverboard(HoverboardBundle* newHoverboardBundle,
                                                const std::vector<BoardAbility>& abilities) {
    HoverboardBundle* mounted = MountedHoverboardBundle();
    // The board the model keeps for the run is put away by the model, not destroyed.
    const CharacterModel* keeper = GetCharacterModel();
    if (mounted && mounted != newHoverboardBundle && !(keeper && keeper->KeptHoverboard() == mounted))
        engine::Destroy(mounted);
    DropExtraTeleportFx();
    _cachedHoverboardBundle = engine::Ref<HoverboardBundle>(newHoverboardBundle);
    _currentBoardAbilities = abilities;
    CharacterModel* model = GetCharacterModel();
    // Makes one empty slot for each board renderer of the current model, dropping materials
    // remembered from the previous board. Without a model the list is empty.
    _cachedCustomHoverboardModelMaterials.assign(model ? model->CurrentHoverboardModelsRenderes().size() : 0, nullptr);
    PrepareWarpForBoard(newHoverboardBundle != nullptr);
    if (!newHoverboardBundle) {
        _hoverboardSafeAnimation.SetAnimation(nullptr);
        _hoverboardRendering.reset();
        return;
    }
    FindExtraTeleportFx(*newHoverboardBundle);
    engine::Animation* boardAnimation = newHoverboardBundle->gameObject()->GetComponent<engine::Animation>();
    _hoverboardSafeAnimation.SetAnimation(boardAnimation);
    HoverboardRendering* rendering =
        newHoverboardBundle->gameObject()->GetComponentInChildren<HoverboardRendering>(true);
    // The member keeps the board's own rendering, or null. The default copy below replaces just
    // the local pointer, so the member still tells whether the board brought one.
    _hoverboardRendering = engine::Ref<HoverboardRendering>(rendering);
    if (!rendering) rendering = _defaultRenderingCopy.get();
    if (rendering)
        rendering->Initialize(animations, CharacterAnimation(), boardAnimation, _defaultHoverboardAnimationList,
                              _addedAnimClipsNames, abilities);
}

} // namespace VARNOK::Orvane::Characters
