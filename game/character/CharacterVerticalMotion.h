#pragma once
// The runner's vertical motion: jumps, the super jump, the roll, gravity, the fall and the landing.
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/CharacterHost.h"

#include <optional>

// Jumps come with the just-left-the-ground band, the forgiving window, the buffered
// in-air jump and the double jump; gravity with glide and hover; a head that meets
// an obstacle is held under it until the capsule's top is clear.
class CharacterVerticalMotion {
public:
    using SuperSneakersJump = CharacterValues::SuperSneakersJump;

    // Errors are logged against logContext.
    CharacterVerticalMotion(CharacterValues& values, ICharacterHost& host, const engine::Object& logContext)
        : _values(values), _host(host), _logContext(logContext) {}

    void Initialize();
    void Reset();
    void Revive();

    float CalculateJumpVerticalSpeed(float jumpHeight) const;
    float JumpLength(float speed, float jumpHeight) const;
    void Jump();
    void CheckInAirJump();
    bool AllowDoubleJump() const;
    void JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation);
    void Roll();
    void EndRoll();
    void ExpandColliders();
    void ApplyGravity();
    void MoveWithGravity();
    void UpdateGroundTag();
    void LandedOnTrain(engine::Collider& trainCollider);
    engine::RoutineHandle ToggleDustWithDelay(float delay);
    engine::Routine LaneSwitchJump(engine::Vector3 gamePositionStart, engine::Vector3 gamePositionEnd, float jumpHeight,
                                   float jumpsPerLaneSwitch);
    // This frame's vertical move from the game position p towards forward position z.
    engine::Vector3 FrameMove(engine::Vector3 p, float z, float dt);
    // The head met an obstacle whose bottom is colliderMinY while jumping.
    void HoldUnder(float colliderMinY);

    bool IsFalling() const { return _isFalling; }
    bool IsJumping() const { return _isJumping; }
    bool IsRolling() const { return _isRolling; }
    bool IsTucked() const { return _isTucked; }
    bool TransitioningFromHeight() const { return _transitioningFromHeight; }
    void SetTransitioningFromHeight(bool value) { _transitioningFromHeight = value; }
    bool JumpUpperCollision() const { return _jumpUpperCollision; }
    float JumpUpperCollisionColliderMinY() const { return _jumpUpperCollisionColliderMinY; }
    const std::optional<SuperSneakersJump>& CurrentSuperSneakersJump() const { return _superSneakersJump; }

private:
    void RecordSuperJump(float height);
    void TakeOff(bool secondJumpLeft);
    void Land();
    void SampleUnderJump();
    void Accelerate(float dt);
    void StartFalling(bool grounded);
    engine::Routine DustSwitch(float delay);

    CharacterValues& _values;
    ICharacterHost& _host;
    const engine::Object& _logContext;
    bool _isFalling = false;
    bool _isJumping = false;
    bool _transitioningFromHeight = false;
    bool _isRolling = false;
    bool _isTucked = false;
    bool _willSecondJump = false;
    float _originaljumpHeightSuperSneakers = 40.0f;
    float _glideTimeLeft = 0;
    bool _vTolEnded = false;
    bool _jumpUpperCollision = false;
    float _jumpUpperCollisionColliderMinY = 0;
    bool _jumpUpperCollisionEvaded = true;
    std::optional<SuperSneakersJump> _superSneakersJump;
    bool _startedJumpFromGround = false;
    float _trainJumpSampleGamePositionZ = 0;
    float _trainJumpSampleLength = 10.0f;
    bool _trainJump = false;
    float _verticalSpeed_jumpTolerance = -30.0f;
};
