// The runner's vertical half: jumps (with the just-left-the-ground band, the
// forgiving window, the buffered in-air jump and the double jump), the super jump,
// the roll, gravity with glide and hover, the fall and the landing.
#include "game/character/Character.h"

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "game/hooks/RunMissions.h"
#include "game/powerups/LongMagnet.h"
#include "game/run/Game.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;
using VARNOK::Orvane::Game;

// Take-off speed that just reaches the height under constant gravity, the square root of 2gh. With
// gravity 200 and height 16 that is sqrt(6400) = 80. A negative height is logged and gives 0,
// which keeps NaN out of the vertical speed.
float Character::CalculateJumpVerticalSpeed(float jumpHeight) const {
    if (jumpHeight < 0) {
        SDebug::LogError("JumpHeight cannot be negative!", this);
        return 0;
    }
    return std::sqrt(2.0f * gravity * jumpHeight);
}

// Forward distance covered until the jump is back at its starting height: time in the air is 2v/g.
// With speed 100, take-off speed 80 and gravity 200 it is 0.8 s, so 80 units. Gravity must not be
// zero.
float Character::JumpLength(float speed, float jumpHeight) const {
    return 2.0f * speed * CalculateJumpVerticalSpeed(jumpHeight) / gravity;
}

// Stores the super jump as a stretch of forward distance instead of giving it a take-off speed,
// hence the zeroed verticalSpeed. A plain length of 80 with an apex ratio of 0.5 gives 40, so a
// start at z 300 ends at 340. With no game the speed is 0 and the stretch is empty.
void Character::RecordSuperJump(float height) {
    const Game* game = RunController();
    const float speed = game ? game->CurrentSpeed() : 0.0f;
    SuperSneakersJump jump;
    jump.StartGamePositionZ = _gamePosition.z;
    jump.Length = 2.0f * speed * CalculateJumpVerticalSpeed(height) / gravity * superSneakersJumpApexRatio;
    jump.EndGamePositionZ = jump.StartGamePositionZ + jump.Length;
    jump.StartGamePositionY = _gamePosition.y;
    _superSneakersJump = jump;
    verticalSpeed = 0;
}

void Character::Jump() {
    const engine::CharacterController* controller = CharacterController();
    // True for a runner who has barely begun to drop without jumping. With a tolerance of -30, a
    // speed of -10 or 0 counts, while -30 itself and any upward speed do not.
    const bool justLeft = !_isJumping && verticalSpeed > _verticalSpeed_jumpTolerance && verticalSpeed <= 0;
    bool forgiving = false;
    if (justLeft || SetPieceForcedForgivingJump) {
        // A forgiving jump needs both the time window and a runner not marked as grounded; its
        // callback fires only then.
        if (engine::Time::timeSinceLevelLoad() - SetPieceForgivingJumpTime < ForgivingJumpWindow) {
            forgiving = !IsGrounded.Value();
            if (forgiving && OnSetPieceForgivingJump) OnSetPieceForgivingJump();
        }
    }
    // One use only: both are cleared on every attempt, even one that is refused below.
    SetPieceForcedForgivingJump = false;
    OnSetPieceForgivingJump = nullptr;

    const bool canJump =
        (controller && controller->isGrounded()) || (justLeft && !_transitioningFromHeight) || forgiving;
    if (canJump) {
        // Must read _isJumping before it is set below. An obstacle over the head that has not yet
        // been cleared stays recorded.
        if (_isJumping && _jumpUpperCollisionEvaded) _jumpUpperCollision = false;
        if (_isRolling) ExpandColliders();
        // Despite its name this counts up towards _glideTime, so 0 makes the whole glide or hover
        // available again.
        _glideTimeLeft = 0;
        _vTolEnded = false;
        _willSecondJump = true;
        _isFalling = false;
        _isJumping = true;
        IsGrounded.SetValue(false);
        if (IsJumpingHigher()) {
            // A super double jump overwrites this height, so the original is put back for a first
            // jump.
            jumpHeightSuperSneakers = _originaljumpHeightSuperSneakers;
            RecordSuperJump(jumpHeightSuperSneakers);
        } else {
            verticalSpeed = CalculateJumpVerticalSpeed(forgiving ? SetPieceForgivingJumpHeight : JumpHeight);
        }
        OnJump.Invoke(IsJumpingHigher() ? jumpHeightSuperSneakers : jumpHeightNormal, false);
        _isTucked = false;
    } else if (IsDoubleJumping() && _willSecondJump) {
        // The second jump is spent here, and only a new first jump grants another. It needs no
        // ground contact and ignores the forgiving height.
        if (_isJumping && _jumpUpperCollisionEvaded) _jumpUpperCollision = false;
        if (_isRolling) ExpandColliders();
        _glideTimeLeft = 0;
        _vTolEnded = false;
        _willSecondJump = false;
        _isFalling = false;
        _isJumping = true;
        IsGrounded.SetValue(false);
        OnDoubleJump.Invoke();
        _isTucked = false;
        if (IsJumpingHigher()) {
            jumpHeightSuperSneakers = SuperDoubleJumpHeight;
            RecordSuperJump(jumpHeightSuperSneakers);
        } else {
            verticalSpeed = CalculateJumpVerticalSpeed(JumpHeight);
        }
    } else {
        // Too late to jump, so a press while dropping is remembered for CheckInAirJump; a press
        // while rising is ignored.
        if (verticalSpeed < 0) inAirJump = true;
        return;
    }
    // Starts the watch for a train passed over on this jump. The first sample comes one sample
    // length ahead: from z 250 with a length of 10, once z is beyond 260.
    if (CurrentRunPosition == RunPositions::ground) {
        _startedJumpFromGround = true;
        _trainJump = false;
        _trainJumpSampleGamePositionZ = _gamePosition.z + _trainJumpSampleLength;
    }
}

void Character::CheckInAirJump() {
    const engine::CharacterController* controller = CharacterController();
    if (controller && controller->isGrounded() && inAirJump) {
        // With the controller grounded this jump cannot be refused, so the buffered press is used
        // up exactly once.
        Jump();
        inAirJump = false;
    }
}

// Jumps to the given height without asking whether a jump is allowed, and leaves the second-jump
// right and the glide time as they are. Without the animation OnJump is not raised, so
// willPlaySound has no effect.
void Character::JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation) {
    verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
    if (_isRolling) ExpandColliders();
    _isFalling = false;
    _isJumping = true;
    IsGrounded.SetValue(false);
    if (willPlayAnimation) OnJump.Invoke(jumpHeight, willPlaySound);
    ToggleDustWithDelay(0.5f);
}

void Character::Roll() {
    if (_isRolling) return;
    _isTucked = false;
    // Marks the glide as used up, so a glider or hover board does not hold the runner in the air
    // after a roll.
    _glideTimeLeft = _glideTime;
    _superSneakersJump.reset();
    _squeezeCollider.Add(this);
    // Drives the runner down as fast as a normal jump would lift him, unless he is coming down
    // from a height.
    verticalSpeed = _transitioningFromHeight ? RollDropFromHeightSpeed : -CalculateJumpVerticalSpeed(JumpHeight);
    _isRolling = true;
    inAirJump = false;
    OnRoll.Invoke();
}

void Character::EndRoll() {
    ExpandColliders();
    _isRolling = false;
}

// Undoes the roll's squeeze. Lifting first lets the capsule grow clear of the floor, and the move
// down brings it back onto it. With the controller missing or disabled only the squeeze is
// removed; the positions are cached either way.
void Character::ExpandColliders() {
    engine::CharacterController* controller = CharacterController();
    const bool enabled = controller && controller->enabled();
    if (enabled) controller->Move(Vector3::up() * 2.0f);
    _squeezeCollider.Remove(this);
    if (enabled) controller->Move(Vector3::down() * 2.0f);
    CachePositions();
}

void Character::ApplyGravity() {
    const engine::CharacterController* controller = CharacterController();
    const bool grounded = controller && controller->isGrounded();
    const float dt = engine::Time::deltaTime();
    if (verticalSpeed < 0 && grounded) {
        // Must come before the next line, which clears the flag it tests. Counts only a jump that
        // began and ended on the ground with a train sampled in between.
        if (_startedJumpFromGround && _trainJump && CurrentRunPosition == RunPositions::ground)
            OnJumpOverTrain.Invoke();
        if (CurrentRunPosition != RunPositions::air) _startedJumpFromGround = false;
        IsGrounded.SetValue(true);
        if (_isJumping || _isFalling) {
            _jumpUpperCollision = false;
            _jumpUpperCollisionEvaded = true;
            _isFalling = false;
            _isJumping = false;
            _isTucked = false;
            OnLanding.Invoke(*this);
        }
        // Gravity is still subtracted further down, so the speed goes slightly negative again and
        // the landing test can pass on the next call. The guard above keeps OnLanding from
        // repeating.
        verticalSpeed = 0;
    } else if (_startedJumpFromGround && _gamePosition.z > _trainJumpSampleGamePositionZ) {
        // One sample of what lies under the jump per 10 units of forward travel.
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(_transformPosition, Vector3::down(), hit) &&
            (hit.collider->CompareTag("HitMovingTrain") || hit.collider->CompareTag("HitTrain")))
            _trainJump = true;
        // Steps by one length per call, so a large advance is caught up over several calls: at z
        // 285 a mark of 260 moves to 270, 280, then 290.
        _trainJumpSampleGamePositionZ += _trainJumpSampleLength;
    }

    if (!_isFalling) {
        verticalSpeed -= gravity * dt;
    } else if (IsGliderboard()) {
        // During the glide the speed is set from the curve, not accumulated: 0.5 s into a 2 s
        // glide reads the curve at 0.25. A _glideTime of 0 never enters this branch, which avoids
        // the division by zero.
        if (_glideTimeLeft < _glideTime) {
            verticalSpeed =
                gliderGravity * (_glideVerticalSpeed ? _glideVerticalSpeed(_glideTimeLeft / _glideTime) : 0);
            _glideTimeLeft += dt;
        } else {
            verticalSpeed -= gliderGravity * dt;
        }
    } else if (IsVTol()) {
        if (_glideTimeLeft < _glideTime) {
            verticalSpeed = 0;
            _glideTimeLeft += dt;
        } else {
            if (!_vTolEnded) {
                OnVTolEnd.Invoke();
                _vTolEnded = true;
            }
            verticalSpeed -= gravity * dt;
        }
    } else {
        verticalSpeed -= gravity * dt;
    }

    // Rolling keeps the fall state off, and _isFalling makes OnHangtime fire once per fall.
    // _isJumping stays set, so a runner can be jumping and falling together.
    if (!grounded && !_isFalling && !_isRolling && verticalSpeed < verticalFallSpeedLimit) {
        _isFalling = true;
        _isTucked = false;
        OnHangtime.Invoke();
        IsGrounded.SetValue(false);
    }
}

void Character::MoveWithGravity() {
    engine::CharacterController* controller = CharacterController();
    if (!controller || !controller->enabled()) return;
    // Upward speed is cut to 0 at once. With gravity 200 and a step of 0.02 s, a speed of 50
    // becomes 0, while -10 becomes -14 and moves the runner down 0.28.
    verticalSpeed = std::min(verticalSpeed - gravity * engine::Time::deltaTime(), 0.0f);
    controller->Move(Vector3::up() * verticalSpeed * engine::Time::deltaTime());
    CachePositions();
}

// Only a hit with a known tag changes CurrentRunPosition; no hit or another tag keeps the last
// value. Ground clears the train-landing streak, whereas a station leaves it untouched.
void Character::UpdateGroundTag() {
    const engine::Transform* root = _characterRoot.get();
    const Vector3 origin = root ? root->position() : transform()->position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, Vector3::down(), hit)) return;
    engine::Collider& collider = *hit.collider;
    if (collider.CompareTag("Ground")) {
        CurrentRunPosition = RunPositions::ground;
        if (IRunMissions* missions = RunMissions::instance()) missions->RemoveLandOnTrainInRowProgress();
    } else if (collider.CompareTag("HitTrain")) {
        CurrentRunPosition = RunPositions::train;
        LandedOnTrain(collider);
    } else if (collider.CompareTag("HitMovingTrain")) {
        CurrentRunPosition = RunPositions::movingTrain;
        LandedOnTrain(collider);
    } else if (collider.CompareTag("Station")) {
        CurrentRunPosition = RunPositions::station;
    }
}

void Character::LandedOnTrain(engine::Collider& trainCollider) {
    (void)trainCollider;
    if (IRunMissions* missions = RunMissions::instance()) missions->ReportLandOnTrainInRow();
}

engine::RoutineHandle Character::ToggleDustWithDelay(float delay) {
    return StartCoroutine(DustSwitch(delay));
}

engine::Routine Character::DustSwitch(float delay) {
    co_yield engine::WaitForSeconds{delay};
    OnToggleDust.Invoke(false);
    // The magnet reference is read after the delay, so one that has gone by then is skipped.
    if (::LongMagnet* magnet = _longMagnet.get()) magnet->Deactivate();
}

// Sets height only: x and z are taken from the current position, so the arc advances only as
// something else moves the runner forward.
engine::Routine Character::LaneSwitchJump(Vector3 gamePositionStart, Vector3 gamePositionEnd, float jumpHeight,
                                          float jumpsPerLaneSwitch) {
    OnJump.Invoke(jumpHeight, false);
    const float length = gamePositionEnd.z - gamePositionStart.z;
    bool landed = false;
    for (;;) {
        const Vector3 p = _gamePosition;
        // With no forward distance t is 1 at once, so the loop raises the landing and ends in a
        // single pass.
        const float t = length != 0 ? (p.z - gamePositionStart.z) / length : 1.0f;
        const float u = t / jumpsPerLaneSwitch;
        // The parabola peaks at u = 0.5. With height 8 and one jump per switch, u = 0.25 gives
        // 0.25 * 4 * 0.75 * 8 = 6 above the start.
        SetGamePosition({p.x, gamePositionStart.y + u * 4.0f * (1.0f - u) * jumpHeight, p.z});
        // The landing is announced at 80 percent of the way, once, while the arc itself runs on to
        // the end.
        if (!landed && t >= 0.8f) {
            landed = true;
            OnLanding.Invoke(*this);
        }
        if (t >= 1.0f) break;
        co_yield {};
    }
}
