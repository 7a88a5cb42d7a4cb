/*
 * Maps each kind of hit to a clip and, where the runner goes on, queues the run clip after it.
 * OnStumble sorts by stumble type, then the front and side handlers sort by where the hit landed.
 * The train hit and the guard's catch run as routines on the driver, so OnRevive can stop both
 * before it restarts the clips. The death flag is set at the end of the stumble death sequence and
 * cleared by a revive or a new run; the train hit doesn't touch it.
 */
#include "presentation/run/StumblePresentation.h"

#include "engine/scene/Transform.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/curves/ProgressTween.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/powerups/CoinMagnet.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

#include <utility>

namespace VARNOK::Orvane::Characters {

namespace {

bool CoinMagnetActive() {
    const CoinMagnet* magnet = CoinMagnet::Instance();
    return magnet && magnet->IsActive();
}

} // namespace

void StumblePresentation::OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                                    StumbleVerticalHit verticalHit, bool safeStumble) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (!anim.HasAnimation()) return;
    Animations& animations = m_host.Names();
    // Only a Normal stumble leaves the switch and reaches FrontStumble; the other two types are
    // finished here and ignore the vertical hit.
    switch (stumbleType) {
    case StumbleType::Side:
        SideStumble(horizontalHit);
        return;
    case StumbleType::Bush:
        anim.CrossFade(animations.StumbleMix(), 0.05f);
        anim.CrossFadeQueued(animations.Run(), 0.5f);
        return;
    case StumbleType::Normal:
        break;
    }
    FrontStumble(horizontalHit, verticalHit, safeStumble);
}

// The horizontal hit decides first, and only a Center hit goes on to the vertical one. With the
// hoverboard power-up running, plain left and right hits use the corner clips in place of the side
// clips.
void StumblePresentation::FrontStumble(StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                                       bool safeStumble) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    Animations& animations = m_host.Names();
    const bool board = m_host.Modes().HoverboardPowerupRuns();
    switch (horizontalHit) {
    case StumbleHorizontalHit::Left:
        anim.Play(board ? animations.StumbleLeftCorner() : animations.StumbleLeftSide());
        anim.PlayQueued(animations.Run());
        return;
    case StumbleHorizontalHit::LeftCorner:
        anim.Play(animations.StumbleLeftCorner());
        anim.PlayQueued(animations.Run());
        return;
    case StumbleHorizontalHit::RightCorner:
        anim.Play(animations.StumbleRightCorner());
        anim.PlayQueued(animations.Run());
        return;
    case StumbleHorizontalHit::Right:
        anim.Play(board ? animations.StumbleRightCorner() : animations.StumbleRightSide());
        anim.PlayQueued(animations.Run());
        return;
    case StumbleHorizontalHit::Center:
        break;
    // Other horizontal values show no stumble and just queue the run.
    default:
        anim.PlayQueued(animations.Run());
        return;
    }
    switch (verticalHit) {
    case StumbleVerticalHit::Upper:
        // No run is queued after an upper hit, so this clip isn't followed by one from here.
        anim.CrossFade(animations.HitUpper(), 0.07f);
        return;
    case StumbleVerticalHit::Middle:
        anim.CrossFade(animations.HitMid(), 0.07f);
        // The same middle hit either ends the run or is survived; only a safe stumble returns to
        // running.
        if (safeStumble) anim.CrossFadeQueued(animations.Run(), 0.3f);
        return;
    case StumbleVerticalHit::Lower:
        anim.CrossFade(board ? animations.StumbleMix() : animations.Stumble(), 0.05f);
        anim.CrossFadeQueued(animations.Run(), 0.5f);
        return;
    }
}

// The side clip is shown only on foot: the board, flight and the pogostick skip it but still get
// the run queued. Corner and plain hits on one side share a clip.
void StumblePresentation::SideStumble(StumbleHorizontalHit horizontalHit) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    Animations& animations = m_host.Names();
    const RunnerModes& modes = m_host.Modes();
    const bool board = modes.HoverboardPowerupRuns();
    if (!board && !modes.GameInJetpackMode() && !modes.GameInPogostickMode()) {
        if (horizontalHit == StumbleHorizontalHit::RightCorner || horizontalHit == StumbleHorizontalHit::Right)
            anim.CrossFade(animations.StumbleRightSide(), 0.2f);
        else if (horizontalHit == StumbleHorizontalHit::Left || horizontalHit == StumbleHorizontalHit::LeftCorner)
            anim.CrossFade(animations.StumbleLeftSide(), 0.2f);
    }
    const ::Character* runner = m_host.Runner();
    // A jumping runner gets no queued run, which would otherwise follow the jump while still in
    // the air. The board blends over 0.4 seconds, a runner on foot over 0.02.
    if (!runner || !runner->IsJumping()) anim.CrossFadeQueued(animations.Run(), board ? 0.4f : 0.02f);
}

void StumblePresentation::Game_OnEndStumbleDeathSequence() {
    // Set before the animation check, so the runner counts as dead even when there's no animation
    // to show it.
    m_isDeath = true;
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.CrossFade(m_host.Names().StumbleDeath(), 0.2f);
}

// Plays the hit clip, then carries the runner towards the camera for half a second. The clip needs
// only an animation, the movement both a runner and a camera.
void StumblePresentation::OnHitByTrain() {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.Play(m_host.Names().HitMoving());
    ::Character* runner = m_host.Runner();
    const CharacterCamera* camera = CharacterCamera::Instance();
    if (!runner || !camera) return;
    m_hitByTrainStart = runner->GamePosition();
    // The camera's scene position is converted to game coordinates because the runner's start is
    // in them; mixing the two would send the runner to the wrong place.
    const engine::Vector3 cameraPosition = FloatingOrigin::GetGamePosition(camera->transform()->position());
    // The end takes the camera's x and a point 33 below it, and keeps the runner's own z. A camera
    // at y 50 gives an end at y 17.
    m_hitByTrainEnd = engine::Vector3(cameraPosition.x, cameraPosition.y - 33.0f, m_hitByTrainStart.z);
    // The runner is fetched again at each step, so the tween doesn't hold a pointer to one that
    // may be gone. At t = 0.5 it's halfway between the two stored points.
    m_host.StartRoutine(ProgressTween(0.5f, [this](float t) {
        if (::Character* character = m_host.Runner())
            character->SetGamePosition(m_hitByTrainStart + (m_hitByTrainEnd - m_hitByTrainStart) * t);
    }));
}

void StumblePresentation::OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (!anim.HasAnimation()) return;
    // A name the animation has no state for clears the stored one, so a later StopCaughtState has
    // nothing to disable and no routine starts.
    m_caughtAnimationState = anim.HasAnimationState(currentCharacterCaught) ? currentCharacterCaught : std::string();
    if (m_caughtAnimationState.empty()) return;
    m_host.StartRoutine(CatchPlayerAnimStarter(m_caughtAnimationState, catchUpTime));
}

// The state is looked up by name at each step: a rebuilt model brings new states.
engine::Routine StumblePresentation::CatchPlayerAnimStarter(std::string caught, float delay) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    // The state is enabled from its first frame but at weight 0, so it stays invisible until the
    // catch-up time is over.
    if (engine::AnimationState* state = anim.GetAnimationState(caught)) {
        state->SetWeight(0.0f);
        state->SetNormalizedTime(0.0f);
        state->SetEnabled(true);
    }
    co_yield engine::WaitForSeconds{delay};
    // The tween points at this routine's own copy of the name, which stays alive because the
    // routine awaits the tween. With a delay of 0.5 the weight reaches full at about 0.7 seconds.
    engine::Routine fadeIn = ProgressTween(0.2f, [&anim, name = &caught](float t) {
        if (engine::AnimationState* state = anim.GetAnimationState(*name)) state->SetWeight(t);
    });
    co_await std::move(fadeIn);
}

void StumblePresentation::StopCaughtState() {
    if (!m_caughtAnimationState.empty()) m_host.CharacterClips().SetEnabled(m_caughtAnimationState, false);
}

void StumblePresentation::OnRevive() {
    // Routines stop first; a train tween or catch fade still running would go on moving the
    // revived runner or weighting the catch state.
    m_host.StopRoutines();
    m_isDeath = false;
    // Chosen before the animation check, so the host's jump name is renewed even without an
    // animation.
    m_host.JumpClip() = m_host.Names().Jump();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (!anim.HasAnimation()) return;
    anim.Stop();
    anim.Play(m_host.JumpClip());
    // Stop has just ended all clips, the magnet pose included, so an active magnet needs it
    // enabled and played again beside the jump.
    if (CoinMagnetActive()) {
        anim.SetEnabled(kHoldMagnet, true);
        anim.Play(kHoldMagnet);
    }
}

// Blends into the run over the given duration of the move back, while the start from the
// checkpoint cuts to it at once.
void StumblePresentation::OnTutorialMoveBackToCheckPoint(float duration) {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.CrossFade(m_host.Names().Run(), duration);
}

void StumblePresentation::OnTutorialStartFromCheckPoint() {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.Play(m_host.Names().Run());
}

} // namespace VARNOK::Orvane::Characters
