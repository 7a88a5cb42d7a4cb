/*
 * Works out the runner's vertical movement: jumps, rolls, gravity, falls and landings. Tunable
 * values, the current speed and the events live in the shared CharacterValues, while the
 * controller, the position and the board abilities are reached through the host. Jump and Roll set
 * a speed or record a super jump, ApplyGravity then updates the speed and the landing and fall
 * states, and FrameMove turns the result into a displacement that it returns without moving the
 * runner. HoldUnder feeds into this by marking an obstacle above the head, which FrameMove
 * respects until it is cleared.
 */
#include "game/character/CharacterVerticalMotion.h"

#include "engine/loop/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/logging/SDebug.h"
#include "game/hooks/RunMissions.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

void CharacterVerticalMotion::Initialize() {
    // Kept because a super double jump overwrites the shared height; it has to be read before the
    // first such jump.
    _originaljumpHeightSuperSneakers = _values.jumpHeightSuperSneakers;
}

void CharacterVerticalMotion::Reset() {
    _values.verticalSpeed = 0;
    _superSneakersJump.reset();
    _values.JumpHeight = _values.jumpHeightNormal;
    _values.inAirJump = false;
    _isJumping = false;
    _isRolling = false;
    _startedJumpFromGround = false;
    _jumpUpperCollision = false;
    // Evaded is the resting value: together with a cleared _jumpUpperCollision it means that
    // nothing is holding the head down.
    _jumpUpperCollisionEvaded = true;
}

// Brings the runner back as if in mid-jump, with a speed for ReviveJumpHeight. It sets the state
// directly instead of going through TakeOff, so OnJump is not raised.
void CharacterVerticalMotion::Revive() {
    _isFalling = false;
    _isJumping = true;
    _values.verticalSpeed = CalculateJumpVerticalSpeed(CharacterValues::ReviveJumpHeight);
    _superSneakersJump.reset();
    engine::CharacterController* controller = _host.CharacterController();
    if (_jumpUpperCollision && controller) {
        const float gap = _jumpUpperCollisionColliderMinY - controller->bounds().min().y;
        if (gap > 0) controller->Move(Vector3::down() * gap);
    }
    _host.CachePositions();
    _jumpUpperCollision = false;
    _jumpUpperCollisionEvaded = true;
}

// From v² = 2gh: with gravity 200, a height of 4 gives sqrt(1600) = 40. Zero gives 0; a negative
// height is logged and also gives 0 instead of NaN.
float CharacterVerticalMotion::CalculateJumpVerticalSpeed(float jumpHeight) const {
    if (jumpHeight < 0) {
        SDebug::LogError("JumpHeight cannot be negative!", &_logContext);
        return 0;
    }
    return std::sqrt(2.0f * _values.gravity * jumpHeight);
}

// Speed times air time, the latter being 2v/g: at speed 50 with a take-off speed of 40 and gravity
// 200, 0.4 s and 20 units. It needs a gravity other than zero.
float CharacterVerticalMotion::JumpLength(float speed, float jumpHeight) const {
    return 2.0f * speed * CalculateJumpVerticalSpeed(jumpHeight) / _values.gravity;
}

// Ties the super jump to forward distance, so FrameMove can place the runner by z and not by
// speed. The length is fixed from the run speed at take-off; a later change of speed alters how
// long the jump lasts, not where it ends.
void CharacterVerticalMotion::RecordSuperJump(float height) {
    const float speed = _host.RunSpeed();
    const Vector3 position = _host.GamePosition();
    SuperSneakersJump jump;
    jump.StartGamePositionZ = position.z;
    jump.Length =
        2.0f * speed * CalculateJumpVerticalSpeed(height) / _values.gravity * _values.superSneakersJumpApexRatio;
    jump.EndGamePositionZ = jump.StartGamePositionZ + jump.Length;
    jump.StartGamePositionY = position.y;
    _superSneakersJump = jump;
    _values.verticalSpeed = 0;
}

// State shared by the first and the second jump. The caller sets the speed or records the super
// jump afterwards, and secondJumpLeft decides whether another press in the air will count.
void CharacterVerticalMotion::TakeOff(bool secondJumpLeft) {
    // Tested before _isJumping is set below, so it refers to the jump already under way. An
    // obstacle not yet cleared stays recorded and goes on limiting the new jump.
    if (_isJumping && _jumpUpperCollisionEvaded) _jumpUpperCollision = false;
    if (_isRolling) ExpandColliders();
    _glideTimeLeft = 0;
    _vTolEnded = false;
    _willSecondJump = secondJumpLeft;
    _isFalling = false;
    _isJumping = true;
    _values.IsGrounded.SetValue(false);
}

// Tries a first jump, then a double jump, and otherwise buffers the press. A first jump is allowed
// from the ground, just after leaving it, or inside a set piece's forgiving window.
void CharacterVerticalMotion::Jump() {
    const engine::CharacterController* controller = _host.CharacterController();
    const float verticalSpeed = _values.verticalSpeed;
    // With a tolerance of -20, a speed of -5 passes but -20 does not. The speed was copied
    // beforehand, so the test is not affected by what the callback below does to it.
    const bool justLeft = !_isJumping && verticalSpeed > _verticalSpeed_jumpTolerance && verticalSpeed <= 0;
    bool forgiving = false;
    if (justLeft || _values.SetPieceForcedForgivingJump) {
        if (engine::Time::timeSinceLevelLoad() - _values.SetPieceForgivingJumpTime <
            CharacterValues::ForgivingJumpWindow) {
            forgiving = !_values.IsGrounded.Value();
            if (forgiving && _values.OnSetPieceForgivingJump) _values.OnSetPieceForgivingJump();
        }
    }
    // Spent by any attempt, so a refused jump cannot leave the forgiveness behind for a later one.
    _values.SetPieceForcedForgivingJump = false;
    _values.OnSetPieceForgivingJump = nullptr;

    const bool canJump =
        (controller && controller->isGrounded()) || (justLeft && !_transitioningFromHeight) || forgiving;
    if (canJump) {
        TakeOff(true);
        if (_host.IsJumpingHigher()) {
            // Undoes the height that a super double jump may have left in the shared values,
            // before the arc is recorded from it.
            _values.jumpHeightSuperSneakers = _originaljumpHeightSuperSneakers;
            RecordSuperJump(_values.jumpHeightSuperSneakers);
        } else {
            _values.verticalSpeed =
                CalculateJumpVerticalSpeed(forgiving ? _values.SetPieceForgivingJumpHeight : _values.JumpHeight);
        }
        _values.OnJump.Invoke(_host.IsJumpingHigher() ? _values.jumpHeightSuperSneakers : _values.jumpHeightNormal,
                              false);
        _isTucked = false;
    } else if (_host.IsDoubleJumping() && _willSecondJump) {
        TakeOff(false);
        _values.OnDoubleJump.Invoke();
        _isTucked = false;
        if (_host.IsJumpingHigher()) {
            _values.jumpHeightSuperSneakers = CharacterValues::SuperDoubleJumpHeight;
            RecordSuperJump(_values.jumpHeightSuperSneakers);
        } else {
            _values.verticalSpeed = CalculateJumpVerticalSpeed(_values.JumpHeight);
        }
    } else {
        // Only a falling runner buffers a press; CheckInAirJump turns it into a jump on ground
        // contact, and a roll discards it.
        if (_values.verticalSpeed < 0) _values.inAirJump = true;
        return;
    }
    if (_values.CurrentRunPosition == RunPositions::ground) {
        _startedJumpFromGround = true;
        _trainJump = false;
        // The sampling mark starts one length ahead of take-off and moves on in SampleUnderJump;
        // Land reads the outcome. Jumps that start elsewhere do not begin a watch.
        _trainJumpSampleGamePositionZ = _host.GamePosition().z + _trainJumpSampleLength;
    }
}

void CharacterVerticalMotion::CheckInAirJump() {
    const engine::CharacterController* controller = _host.CharacterController();
    if (controller && controller->isGrounded() && _values.inAirJump) {
        // Grounded contact satisfies Jump's first condition, so the call always takes off, and
        // clearing the flag afterwards stops it from repeating.
        Jump();
        _values.inAirJump = false;
    }
}

// Mirrors the second branch of Jump. It does not look at ground contact, so true does not mean
// that the next press will be a double jump.
bool CharacterVerticalMotion::AllowDoubleJump() const {
    return _host.IsDoubleJumping() && _willSecondJump;
}

// A jump forced from outside: no permission is checked, and neither the second-jump right nor the
// buffered press changes. OnJump, and with it the sound choice, is raised only when the animation
// is wanted.
void CharacterVerticalMotion::JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation) {
    _values.verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
    if (_isRolling) ExpandColliders();
    _isFalling = false;
    _isJumping = true;
    _values.IsGrounded.SetValue(false);
    if (willPlayAnimation) _values.OnJump.Invoke(jumpHeight, willPlaySound);
    ToggleDustWithDelay(0.5f);
}

void CharacterVerticalMotion::Roll() {
    if (_isRolling) return;
    _isTucked = false;
    // Setting the counter to its limit skips the glide or hover phase, so the dive is not slowed
    // by a board.
    _glideTimeLeft = _values._glideTime;
    // Without this the recorded arc would go on placing the runner in FrameMove and override the
    // downward speed.
    _superSneakersJump.reset();
    _host.SqueezeColliders(true);
    _values.verticalSpeed = _transitioningFromHeight ? CharacterValues::RollDropFromHeightSpeed
                                                     : -CalculateJumpVerticalSpeed(_values.JumpHeight);
    _isRolling = true;
    _values.inAirJump = false;
    _values.OnRoll.Invoke();
}

void CharacterVerticalMotion::EndRoll() {
    ExpandColliders();
    _isRolling = false;
}

// Also called at take-off from a roll. The capsule regains its size while raised by 2 and is then
// moved down by 2, so it does not grow into the floor. The cached positions must be refreshed
// last, after the moves.
void CharacterVerticalMotion::ExpandColliders() {
    engine::CharacterController* controller = _host.CharacterController();
    const bool enabled = controller && controller->enabled();
    if (enabled) controller->Move(Vector3::up() * 2.0f);
    _host.SqueezeColliders(false);
    if (enabled) controller->Move(Vector3::down() * 2.0f);
    _host.CachePositions();
}

// Ground contact is read once, so landing and falling are judged on the same answer. Land must run
// before Accelerate: it zeroes the speed, and the gravity added afterwards makes it negative
// again, which is what the landing test needs on the next call.
void CharacterVerticalMotion::ApplyGravity() {
    const engine::CharacterController* controller = _host.CharacterController();
    const bool grounded = controller && controller->isGrounded();
    if (_values.verticalSpeed < 0 && grounded)
        Land();
    else if (_startedJumpFromGround && _host.GamePosition().z > _trainJumpSampleGamePositionZ)
        SampleUnderJump();
    Accelerate(engine::Time::deltaTime());
    StartFalling(grounded);
}

void CharacterVerticalMotion::Land() {
    // A train counts as jumped over only when the runner started on the ground and is on the
    // ground again. The flag must be read before the next line clears it.
    if (_startedJumpFromGround && _trainJump && _values.CurrentRunPosition == RunPositions::ground)
        _values.OnJumpOverTrain.Invoke();
    if (_values.CurrentRunPosition != RunPositions::air) _startedJumpFromGround = false;
    _values.IsGrounded.SetValue(true);
    // Land runs repeatedly while the runner stays on the ground, so this guard limits the landing
    // event to real arrivals.
    if (_isJumping || _isFalling) {
        _jumpUpperCollision = false;
        _jumpUpperCollisionEvaded = true;
        _isFalling = false;
        _isJumping = false;
        _isTucked = false;
        _host.RaiseLanding();
    }
    _values.verticalSpeed = 0;
}

// One sample of what lies under the jump per 10 units of forward travel.
void CharacterVerticalMotion::SampleUnderJump() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(_host.TransformPosition(), Vector3::down(), hit) &&
        (hit.collider->CompareTag("HitMovingTrain") || hit.collider->CompareTag("HitTrain")))
        _trainJump = true;
    // Moves one step even if the runner has passed several marks; the following calls then catch
    // up one sample at a time.
    _trainJumpSampleGamePositionZ += _trainJumpSampleLength;
}

void CharacterVerticalMotion::Accelerate(float dt) {
    float& verticalSpeed = _values.verticalSpeed;
    const float glideTime = _values._glideTime;
    // Boards act only in a fall; on the way up, and before the fall begins, plain gravity applies.
    if (!_isFalling) {
        verticalSpeed -= _values.gravity * dt;
    } else if (_host.IsGliderboard()) {
        if (_glideTimeLeft < glideTime) {
            // Replaces the speed instead of adding to it. At 1 s of a 4 s glide the curve is read
            // at 0.25, and a missing curve gives level flight. The test above keeps a glide time
            // of 0 from being divided by.
            verticalSpeed = _values.gliderGravity *
                            (_values._glideVerticalSpeed ? _values._glideVerticalSpeed(_glideTimeLeft / glideTime) : 0);
            _glideTimeLeft += dt;
        } else {
            verticalSpeed -= _values.gliderGravity * dt;
        }
    } else if (_host.IsVTol()) {
        if (_glideTimeLeft < glideTime) {
            verticalSpeed = 0;
            _glideTimeLeft += dt;
        } else {
            // The end of the hover is announced once; TakeOff makes it available again.
            if (!_vTolEnded) {
                _values.OnVTolEnd.Invoke();
                _vTolEnded = true;
            }
            verticalSpeed -= _values.gravity * dt;
        }
    } else {
        verticalSpeed -= _values.gravity * dt;
    }
}

void CharacterVerticalMotion::StartFalling(bool grounded) {
    // A rolling runner never enters the fall state, so a roll raises no OnHangtime. The speed has
    // to be below the limit, so a small drop on the ground's edge does not count at once.
    if (!grounded && !_isFalling && !_isRolling && _values.verticalSpeed < _values.verticalFallSpeedLimit) {
        _isFalling = true;
        _isTucked = false;
        _values.OnHangtime.Invoke();
        _values.IsGrounded.SetValue(false);
    }
}

void CharacterVerticalMotion::MoveWithGravity() {
    engine::CharacterController* controller = _host.CharacterController();
    if (!controller || !controller->enabled()) return;
    // Capping at 0 drops any upward speed, so this can only lower the runner. From -6, gravity 200
    // and a 0.01 s step give -8 and a move of -0.08.
    _values.verticalSpeed = std::min(_values.verticalSpeed - _values.gravity * engine::Time::deltaTime(), 0.0f);
    controller->Move(Vector3::up() * _values.verticalSpeed * engine::Time::deltaTime());
    _host.CachePositions();
}

// Leaves CurrentRunPosition alone when the ray meets nothing or an unlisted tag, and never sets it
// to air. Only plain ground ends the streak of train landings.
void CharacterVerticalMotion::UpdateGroundTag() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_host.ModelPosition(), Vector3::down(), hit)) return;
    engine::Collider& collider = *hit.collider;
    if (collider.CompareTag("Ground")) {
        _values.CurrentRunPosition = RunPositions::ground;
        if (IRunMissions* missions = RunMissions::instance()) missions->RemoveLandOnTrainInRowProgress();
    } else if (collider.CompareTag("HitTrain")) {
        _values.CurrentRunPosition = RunPositions::train;
        LandedOnTrain(collider);
    } else if (collider.CompareTag("HitMovingTrain")) {
        _values.CurrentRunPosition = RunPositions::movingTrain;
        LandedOnTrain(collider);
    } else if (collider.CompareTag("Station")) {
        _values.CurrentRunPosition = RunPositions::station;
    }
}

void CharacterVerticalMotion::LandedOnTrain(engine::Collider& trainCollider) {
    (void)trainCollider;
    if (IRunMissions* missions = RunMissions::instance()) missions->ReportLandOnTrainInRow();
}

engine::RoutineHandle CharacterVerticalMotion::ToggleDustWithDelay(float delay) {
    return _host.StartRoutine(DustSwitch(delay));
}

engine::Routine CharacterVerticalMotion::DustSwitch(float delay) {
    co_yield engine::WaitForSeconds{delay};
    _values.OnToggleDust.Invoke(false);
    // Raised after the dust event once the same delay is over, so its listeners can rely on the
    // dust having been switched first.
    _values.OnDustDelayOver.Invoke();
}

// Shapes the height over the forward distance between start and end; the end's x and y are not
// used. Something else has to move the runner along z, otherwise the loop keeps yielding at the
// same height.
engine::Routine CharacterVerticalMotion::LaneSwitchJump(Vector3 gamePositionStart, Vector3 gamePositionEnd,
                                                        float jumpHeight, float jumpsPerLaneSwitch) {
    _values.OnJump.Invoke(jumpHeight, false);
    const float length = gamePositionEnd.z - gamePositionStart.z;
    bool landed = false;
    for (;;) {
        const Vector3 p = _host.GamePosition();
        // A zero length counts as finished, which avoids the division and ends the loop after one
        // pass.
        const float t = length != 0 ? (p.z - gamePositionStart.z) / length : 1.0f;
        const float u = t / jumpsPerLaneSwitch;
        // Height is 4u(1 - u) times jumpHeight: with 10 and u = 0.5 the runner is 10 above the
        // start, at u = 0.8 he is 6.4 above it.
        _host.SetGamePosition({p.x, gamePositionStart.y + u * 4.0f * (1.0f - u) * jumpHeight, p.z});
        if (!landed && t >= 0.8f) {
            landed = true;
            _host.RaiseLanding();
        }
        if (t >= 1.0f) break;
        co_yield {};
    }
}

// Returns this frame's vertical displacement. The current p.z decides whether a super jump is
// over, while z picks the point on its curve.
Vector3 CharacterVerticalMotion::FrameMove(Vector3 p, float z, float dt) {
    const float verticalSpeed = _values.verticalSpeed;
    Vector3 v;
    if (_isJumping && _jumpUpperCollision) {
        // Held under the obstacle that the head met until the capsule's top is clear.
        if (_jumpUpperCollisionEvaded || !(_host.Bounds().max().y > _jumpUpperCollisionColliderMinY)) {
            // Latched, so the capsule is not measured again. Upward movement stays blocked even
            // then, until a landing or a new take-off clears the obstacle.
            _jumpUpperCollisionEvaded = true;
            v = verticalSpeed < 0 ? Vector3::up() * verticalSpeed * dt : Vector3::zero();
        } else {
            // A runner who is not yet dropping is still pushed down a little so that the head gets
            // clear: gravity 200 and a 0.02 s step give 0.08.
            v = verticalSpeed < 0 ? Vector3::up() * verticalSpeed * dt : Vector3::up() * -(_values.gravity * dt * dt);
        }
    } else {
        v = Vector3::up() * verticalSpeed * dt;
    }
    if (_isJumping && _superSneakersJump) {
        const SuperSneakersJump& jump = *_superSneakersJump;
        if (p.z >= jump.EndGamePositionZ) {
            _superSneakersJump.reset();
            // Gravity keeps lowering the speed while the curve is in charge, so it is zeroed here
            // to make the fall start gently rather than with all that had built up.
            _values.verticalSpeed = 0;
            v = Vector3::zero();
        } else if (!_jumpUpperCollision) {
            // For a start at z 300 and a length of 40, z 310 gives u = 0.25. If the curve is 0.4
            // there and the height 20, the target is 8 above the start; a runner already 6 above
            // it moves up 2.
            const float u = jump.Length > 0 ? (z - jump.StartGamePositionZ) / jump.Length : 1.0f;
            const float height = _values.superSneakersJumpCurve ? _values.superSneakersJumpCurve(u) : 0.0f;
            v = Vector3::up() * (jump.StartGamePositionY + height * _values.jumpHeightSuperSneakers - p.y);
        } else {
            v = Vector3::zero();
        }
    }
    return v;
}

// Repeated contact during one hold keeps the first underside as the mark to get clear of, but does
// start the check afresh. The speed is zeroed so the rise ends at the obstacle.
void CharacterVerticalMotion::HoldUnder(float colliderMinY) {
    const bool recordedBefore = _jumpUpperCollision;
    _jumpUpperCollision = true;
    _jumpUpperCollisionEvaded = false;
    _values.verticalSpeed = 0;
    if (!recordedBefore) _jumpUpperCollisionColliderMinY = colliderMinY;
}
