/*
 * Plays the character's reactions to stumbles, crashes, being caught, revival and the tutorial's
 * checkpoints. OnStumble sorts a hit by its type, then its side, then its height, and usually
 * queues the run behind the reaction. Death sets a flag that blocks the run and dodge clips until
 * OnRevive clears it. Movement after a train hit and the fade-in of the caught clip run as
 * coroutines, which a revival stops.
 */
#include "presentation/run/CharacterRendering.h"

#include "engine/loop/Routine.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/powerups/CoinMagnet.h"
#include "game/run/Game.h"
#include "presentation/effects/Tween.h"

#include <utility>

namespace VARNOK::Orvane::Characters {

namespace {

// Counts as inactive when no magnet instance exists.
bool CoinMagnetActive() {
    const CoinMagnet* magnet = CoinMagnet::Instance();
    return magnet && magnet->IsActive();
}

} // namespace

// The height matters for a normal stumble hit in the centre alone. A normal hit on the left plays
// a left clip and returns; a centre hit low down, off the board, fades to Stumble() over 0.05 and
// queues the run over 0.5.
void CharacterRendering::OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                                   StumbleVerticalHit verticalHit, const std::string& /*colliderName*/,
                                   bool safeStumble) {
    if (!_characterSafeAnimation.HasAnimation()) return;
    VARNOK::Common::SafeAnimation& anim = _characterSafeAnimation;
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
    // On the board, full side hits use the corner clips, so Left and LeftCorner look the same
    // there.
    const bool board = HoverboardPowerupRuns();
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
    default:
        // A side value outside the named ones plays no reaction and just makes sure a run follows.
        anim.PlayQueued(animations.Run());
        return;
    }
    switch (verticalHit) {
    case StumbleVerticalHit::Upper:
        anim.CrossFade(animations.HitUpper(), 0.07f);
        // No run is queued after an upper hit, and after a middle one just when safeStumble is
        // set. The hit clip is then the last one asked for.
        return;
    case StumbleVerticalHit::Middle:
        anim.CrossFade(animations.HitMid(), 0.07f);
        if (safeStumble) anim.CrossFadeQueued(animations.Run(), 0.3f);
        return;
    case StumbleVerticalHit::Lower:
        anim.CrossFade(board ? animations.StumbleMix() : animations.Stumble(), 0.05f);
        anim.CrossFadeQueued(animations.Run(), 0.5f);
        return;
    }
}

void CharacterRendering::SideStumble(StumbleHorizontalHit horizontalHit) {
    VARNOK::Common::SafeAnimation& anim = _characterSafeAnimation;
    const bool board = HoverboardPowerupRuns();
    // Boards, flights and the pogostick show no side clip, but the run is still queued below.
    // Corner hits count as plain side hits here.
    if (!board && !GameInJetpackMode() && !GameInPogostickMode()) {
        if (horizontalHit == StumbleHorizontalHit::RightCorner || horizontalHit == StumbleHorizontalHit::Right)
            anim.CrossFade(animations.StumbleRightSide(), 0.2f);
        else if (horizontalHit == StumbleHorizontalHit::Left || horizontalHit == StumbleHorizontalHit::LeftCorner)
            anim.CrossFade(animations.StumbleLeftSide(), 0.2f);
    }
    const ::Character* runner = Runner();
    // As in a lane change, no run is queued during a jump, where it could start before the
    // landing.
    if (!runner || !runner->IsJumping()) anim.CrossFadeQueued(animations.Run(), board ? 0.4f : 0.02f);
}

void CharacterRendering::Game_OnEndStumbleDeathSequence() {
    // Set before the animation check, so OnRun and the dodges stay blocked even when there is no
    // animation.
    _isDeath = true;
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.CrossFade(animations.StumbleDeath(), 0.2f);
}

void CharacterRendering::OnHitByTrain() {
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.Play(animations.HitMoving());
    ::Character* runner = Runner();
    const CharacterCamera* camera = CharacterCamera::Instance();
    if (!runner || !camera) return;
    const engine::Vector3 start = runner->GamePosition();
    // The camera's position is converted to game coordinates, because the runner's start is given
    // in those and the two are combined below.
    const engine::Vector3 cameraPosition = FloatingOrigin::GetGamePosition(camera->transform()->position());
    // Aims at the camera's x, 33 below its height, and keeps the runner's z. With the runner at
    // (0, 0, 100) and the camera at (20, 40, 70) the end is (20, 7, 100), and t = 0.5 puts the
    // runner at (10, 3.5, 100).
    const engine::Vector3 end(cameraPosition.x, cameraPosition.y - 33.0f, start.z);
    // Start and end are captured by value because the tween outlives this call. The runner is
    // fetched at each step and may be gone by then.
    StartCoroutine(PresentationTween(0.5f, [this, start, end](float t) {
        if (::Character* character = Runner()) character->SetGamePosition(start + (end - start) * t);
    }));
}

void CharacterRendering::OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime,
                                       float /*waitTimeBeforeScreen*/) {
    if (!_characterSafeAnimation.HasAnimation()) return;
    // A name without a state is stored as empty, which also clears the clip of an earlier catch,
    // and nothing is started.
    _caughtAnimationState =
        _characterSafeAnimation.HasAnimationState(currentCharacterCaught) ? currentCharacterCaught : std::string();
    if (_caughtAnimationState.empty()) return;
    StartCoroutine(CatchPlayerAnimStarter(_caughtAnimationState, catchUpTime));
}

// The state is looked up by name at each step: a rebuilt model brings new states.
engine::Routine CharacterRendering::CatchPlayerAnimStarter(std::string caught, float delay) {
    if (engine::AnimationState* state = _characterSafeAnimation.GetAnimationState(caught)) {
        // The weight goes to 0 before the state is enabled, so the clip doesn't show during the
        // wait. The tween then raises it to 1 over 0.2 seconds.
        state->SetWeight(0.0f);
        state->SetNormalizedTime(0.0f);
        state->SetEnabled(true);
    }
    co_yield engine::WaitForSeconds{delay};
    // The pointer to caught stays valid because the parameter is held by value in this coroutine's
    // frame, and the tween is awaited inside it.
    engine::Routine fadeIn = PresentationTween(0.2f, [this, name = &caught](float t) {
        if (engine::AnimationState* state = _characterSafeAnimation.GetAnimationState(*name)) state->SetWeight(t);
    });
    co_await std::move(fadeIn);
}

void CharacterRendering::OnRevive() {
    // Comes first, so that a train-hit tween can't go on moving the revived runner, nor a catch
    // fade go on raising its weight.
    StopAllCoroutines();
    _isDeath = false;
    jumpAnimation = animations.Jump();
    if (!_characterSafeAnimation.HasAnimation()) return;
    _characterSafeAnimation.Stop();
    _characterSafeAnimation.Play(jumpAnimation);
    // Stop() above ended the magnet pose along with the rest, so it is started again while the
    // magnet is still active.
    if (CoinMagnetActive()) {
        _characterSafeAnimation.SetEnabled(kHoldMagnet, true);
        _characterSafeAnimation.Play(kHoldMagnet);
    }
}

// The fade to the run is stretched over the move back; OnTutorialStartFromCheckPoint then plays
// the run outright.
void CharacterRendering::OnTutorialMoveBackToCheckPoint(float duration) {
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.CrossFade(animations.Run(), duration);
}

void CharacterRendering::OnTutorialStartFromCheckPoint() {
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.Play(animations.Run());
}

} // namespace VARNOK::Orvane::Characters
