// The driver's handlers of the runner's basic movement: running, lane changes,
// jumps, hangtime, landings, rolls, grinds and wall rides, the shadow and the dust.
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/run/CharacterRendering.h"

#include "engine/loop/Time.h"
#include "game/character/Character.h"
#include "game/run/Game.h"

namespace VARNOK::Orvane::Characters {

// Falling, jumping, rolling and death each return before anything changes, so a stray call can't
// cut those clips short. With no runner the test passes and the controller decides alone. The run
// speed is set even off the ground; the fade alone needs contact.
void CharacterRendering::OnRun() {
    const ::Character* character = Runner();
    if ((character && (character->IsFalling() || character->IsJumping() || character->IsRolling())) || _isDeath) return;
    // The name is picked once and kept, so the speed, the character's fade and the board's mirror
    // all refer to the same clip.
    const std::string run = animations.Run();
    SetSpeed(run, _DEFAULT_SPEED_RUN_ANIMATION);
    const engine::CharacterController* controller = _characterController.get();
    if (!controller || !controller->isGrounded()) return;
    _characterSafeAnimation.CrossFade(run);
    MirrorCrossFade(run);
}

// Works in two independent parts: a dodge now, if the runner is grounded or flying, then a run
// queued behind whatever plays. Pogostick mode and death suppress the dodge but not the queued
// run.
void CharacterRendering::OnChangeTrack(OnChangeTrackDirection direction) {
    const ::Character* character = Runner();
    const bool board = BoardActive();
    const bool flying = GameInJetpackMode();
    // A board or a jetpack uses the default speed, while on foot the clips follow
    // NormalizedSpeed(). Dodge and run get the same value, so the pace doesn't change between
    // them.
    const float speed = board || flying ? _DEFAULT_SPEED_RUN_ANIMATION : NormalizedSpeed();
    if ((character && character->IsGrounded.Value()) || flying) {
        if (!GameInPogostickMode() && !_isDeath) {
            const std::string dodge =
                direction == OnChangeTrackDirection::Right ? animations.DodgeRight() : animations.DodgeLeft();
            SetSpeed(dodge, speed);
            // A jump clip that is still playing isn't replaced by the dodge on the character. The
            // board's mirror gets the dodge either way.
            if (!_characterSafeAnimation.IsPlaying(jumpAnimation)) _characterSafeAnimation.CrossFade(dodge, 0.2f);
            if (board) MirrorCrossFade(dodge, 0.2f);
        }
    }
    // No run is queued during a jump, since it could start while the runner is still in the air;
    // the landing brings the run back.
    if (character && character->IsJumping()) return;
    const std::string run = animations.Run();
    SetSpeed(run, speed);
    _characterSafeAnimation.CrossFadeQueued(run, HoverboardPowerupRuns() ? 0.4f : 0.02f);
    if (board) MirrorQueue(run, 0.02f);
}

// Passes the full normal height, which the longer overload turns into the full jump. Without a
// runner it passes 0, which that overload also takes as a full jump.
void CharacterRendering::OnJump() {
    const ::Character* character = Runner();
    OnJump(character ? character->jumpHeightNormal : 0.0f, false);
}

void CharacterRendering::OnJump(float jumpHeight, bool /*willPlaySound*/) {
    // Clearing the roll first makes RollRoutine leave its loop at its next step, so the roll
    // doesn't run on under the jump.
    if (_isRolling) EndRollAnimation();
    const ::Character* character = Runner();
    const bool board = BoardActive();
    if (board) {
        // The board picks jump and hangtime names as a pair. Character_OnHangtime later keeps this
        // hangtime while the board is active, so the two clips stay matched.
        animations.PickHoverboardJump(jumpAnimation, hangtimeAnimation);
    } else {
        const float half = (character ? character->jumpHeightNormal : 0.0f) / 2.0f;
        // Heights up to half the normal jump get the small clip, but 0 counts as a full jump. With
        // a normal height of 20, a jump of 12 gives Jump(), 10 or 8 gives SmallJump(), and 0 gives
        // Jump().
        jumpAnimation = jumpHeight == 0.0f || jumpHeight > half ? animations.Jump() : animations.SmallJump();
    }
    const bool tucked = character && character->IsTucked();
    _characterSafeAnimation.CrossFade(jumpAnimation,
                                      tucked ? FadeLengthJumpAnimationAfterTuck : FaceLengthJumpAnimation);
    if (board) MirrorCrossFade(jumpAnimation, 0.15f);
}

// Takes the full jump clip whatever the intensity. Unlike OnJump it neither ends a roll nor
// touches the board's mirror.
void CharacterRendering::OnJumpWithIntensity(float /*intensity*/) {
    const ::Character* character = Runner();
    jumpAnimation = animations.Jump();
    const bool tucked = character && character->IsTucked();
    _characterSafeAnimation.CrossFade(jumpAnimation,
                                      tucked ? FadeLengthJumpAnimationAfterTuck : FaceLengthJumpAnimation);
}

void CharacterRendering::OnDoubleJump() {
    // The flag lasts until a later hangtime event, when Character_OnHangtime hands over to
    // OnDoubleHangtime, which clears it.
    _isDoublejump = true;
    if (CharacterRenderingEffects* effects = Effects()) effects->PlayDoubleJumpThruster();
    const bool board = BoardActive();
    if (board) {
        animations.PickHoverboardJump(jumpAnimation, hangtimeAnimation);
    } else {
        jumpAnimation = animations.DoubleJump();
    }
    // The character gets Play, with no fade time, while the board's mirror still fades over 0.15.
    _characterSafeAnimation.Play(jumpAnimation);
    if (board) MirrorCrossFade(jumpAnimation, 0.15f);
}

// The roll test comes first, so a hangtime event during a roll changes nothing and a pending
// double jump stays flagged for the next event.
void CharacterRendering::Character_OnHangtime() {
    const ::Character* character = Runner();
    if (character && character->IsRolling()) return;
    if (_isDoublejump) {
        OnDoubleHangtime();
        return;
    }
    // On foot the name is picked afresh each time, so a clip chosen for a board doesn't linger
    // after the dismount. With a board, the name already stored is kept unless it is empty.
    if (!(BoardActive() && !hangtimeAnimation.empty())) hangtimeAnimation = animations.Hangtime();
    // SwitchToAlternateRoute sets the queued flag and stores its entry clip in jumpAnimation.
    // While that clip plays, hangtime waits behind it; once it is over, hangtime fades in
    // directly.
    if (_queuedHangtime && _characterSafeAnimation.IsPlaying(jumpAnimation))
        _characterSafeAnimation.CrossFadeQueued(hangtimeAnimation);
    else
        _characterSafeAnimation.CrossFade(hangtimeAnimation, 0.3f);
    if (_queuedHangtime)
        MirrorQueue(hangtimeAnimation);
    else
        MirrorCrossFade(hangtimeAnimation, 0.3f);
}

void CharacterRendering::OnDoubleHangtime() {
    // Cleared at once, so the next hangtime event takes the ordinary path again.
    _isDoublejump = false;
    if (!(BoardActive() && !hangtimeAnimation.empty())) hangtimeAnimation = animations.DoubleHangtime();
    _characterSafeAnimation.CrossFade(hangtimeAnimation, 0.3f);
    MirrorCrossFade(hangtimeAnimation, 0.3f);
}

// Refreshes the ground tag before reading the run position, then sets the run speed before the
// roll test: a landing in a roll starts no clip, yet the run queued behind that roll still gets
// the new speed.
void CharacterRendering::OnLanding(::Character& character) {
    character.UpdateGroundTag();
    const std::string run = animations.Run();
    SetSpeed(run, SuperSneakersActive() ? _DEFAULT_SPEED_RUN_ANIMATION : NormalizedSpeed());
    if (character.IsRolling()) return;
    if (BoardActive()) {
        const bool onTrain = character.CurrentRunPosition == ::RunPositions::train ||
                             character.CurrentRunPosition == ::RunPositions::movingTrain;
        // On a train the landing name is built from a grind name: a grind called "a" would give
        // "a_land". Such a clip need not exist, so the character checks before fading to it; the
        // run is queued in both cases.
        const std::string land = onTrain ? animations.Grind(std::string()) + "_land" : animations.Land();
        if (_characterSafeAnimation.HasAnimationClip(land)) _characterSafeAnimation.CrossFade(land, 0.1f);
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        MirrorCrossFade(land, 0.1f);
        MirrorQueue(run, 0.2f);
        return;
    }
    const float v = character.verticalSpeed;
    // Downward speed is negative. A soft touch such as -15, or exactly -20, skips the landing clip
    // and goes straight to the run.
    if (!(v < -20.0f)) {
        _characterSafeAnimation.CrossFade(run, 0.1f);
        return;
    }
    // The faster the fall, the heavier the clip: -30 gives SmallLand(), -100 gives Land() and -200
    // gives BigLand(). The limits themselves belong to the lighter side, so -40 is still small and
    // -150 still medium.
    const std::string land = v < -150.0f  ? animations.BigLand()
                             : v < -40.0f ? animations.Land()
                                          : animations.SmallLand();
    _characterSafeAnimation.CrossFade(land, 0.05f);
    _characterSafeAnimation.CrossFadeQueued(run, 0.1f);
}

void CharacterRendering::OnRoll() {
    StartCoroutine(RollRoutine());
}

engine::Routine CharacterRendering::RollRoutine() {
    _isRolling = true;
    const std::string roll = animations.Roll();
    const std::string run = animations.Run();
    SetSpeed(run, SuperSneakersActive() ? _DEFAULT_SPEED_RUN_ANIMATION : NormalizedSpeed());
    _characterSafeAnimation.CrossFade(roll, 0.1f);
    if (BoardActive()) {
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        MirrorCrossFade(roll, 0.1f);
        MirrorQueue(run, 0.2f);
    } else {
        _characterSafeAnimation.CrossFadeQueued(run, 0.1f);
    }
    const engine::AnimationState* state =
        _characterSafeAnimation.HasAnimation() ? _characterSafeAnimation.GetAnimationState(roll) : nullptr;
    // A clip the animation lacks ends the roll at once.
    const float end = engine::Time::time() + (state ? state->length() : 0.0f);
    // The state is looked up again on each check, so no pointer is kept across a yield. Capturing
    // roll by reference holds because the string lives in the coroutine's frame together with the
    // lambda.
    auto stillRolling = [this, &roll, end] {
        const engine::AnimationState* s =
            _characterSafeAnimation.HasAnimation() ? _characterSafeAnimation.GetAnimationState(roll) : nullptr;
        return engine::Time::time() < end && s && s->enabled() && _isRolling;
    };
    while (stillRolling())
        co_yield {};
    EndRollAnimation();
}

// Used by RollRoutine and by whatever interrupts it. The flag here and the runner's own roll state
// have to end together, since the handlers test both.
void CharacterRendering::EndRollAnimation() {
    _isRolling = false;
    if (::Character* character = Runner()) character->EndRoll();
}

// Called when the clip set changes during a roll. It leaves the roll playing and queues the newly
// chosen run behind it, with the fade times RollRoutine uses.
void CharacterRendering::OverrideRollTransition() {
    const std::string run = animations.Run();
    if (!BoardActive()) {
        _characterSafeAnimation.CrossFadeQueued(run, 0.1f);
        return;
    }
    _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
    MirrorQueue(run, 0.2f);
}

void CharacterRendering::StartGrind(int32_t side) {
    std::string grind;
    if (side == GrindIndexCornerGrindRight)
        grind = animations.WallGrindRight();
    else if (side == GrindIndexOnRail)
        grind = animations.Grind(_lastGrindAnimation);
    else if (side == GrindIndexCornerGrindLeft)
        grind = animations.WallGrindLeft();
    // An unknown side code leaves the name empty. Returning here also keeps _lastGrindAnimation at
    // the last grind that was really started.
    if (!_characterSafeAnimation.HasAnimationClip(grind)) return;
    const ::Character* character = Runner();
    // A runner who is rising or falling gently, say at -4, gets the lead-in clip first. At -10, at
    // faster falls, or with no runner, the grind starts directly.
    if (character && character->verticalSpeed > -10.0f) {
        _characterSafeAnimation.CrossFade(animations.StartGrind(), 0.1f);
        _characterSafeAnimation.CrossFadeQueued(grind, 0.1f);
    } else {
        _characterSafeAnimation.CrossFade(grind, 0.1f);
    }
    // Handed to Grind() as the previous name at the next rail grind; wall grinds are remembered
    // here too.
    _lastGrindAnimation = grind;
}

// Side codes other than those named give the empty name (no clip).
void CharacterRendering::OnGrindExit(int32_t side) {
    const std::string exit = side == GrindIndexCornerGrindRight  ? animations.WallGrindRightExit()
                             : side == GrindIndexCornerGrindLeft ? animations.WallGrindLeftExit()
                                                                 : std::string();
    _characterSafeAnimation.CrossFade(exit, 0.1f);
}

// Side 1 is right and 0 is left. Nothing is queued behind the ride, so StopWallRide, called with
// the same code, has to bring in the exit clip.
void CharacterRendering::StartWallRide(int32_t side) {
    const std::string ride = side == 1   ? animations.WallRideRight()
                             : side == 0 ? animations.WallRideLeft()
                                         : std::string();
    _characterSafeAnimation.CrossFade(ride, 0.2f);
}

void CharacterRendering::StopWallRide(int32_t side) {
    const std::string exit = side == 1   ? animations.WallRideRightExit()
                             : side == 0 ? animations.WallRideLeftExit()
                                         : std::string();
    _characterSafeAnimation.CrossFade(exit, 0.1f);
}

// The shadow is drawn while the runner touches the ground and hidden in the air.
void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
    if (engine::Renderer* shadow = _shadowMeshRenderer.get()) shadow->SetEnabled(isGrounded);
}

void CharacterRendering::ToggleDust(bool active) {
    if (CharacterRenderingEffects* effects = Effects()) effects->ToggleDust(active);
}

} // namespace VARNOK::Orvane::Characters
