#pragma once
// The runner as its parts see it: what they share with it and what they ask of it.
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/Event.h"
#include "game/character/CharacterEnums.h"
#include "game/run/Variable.h"

#include <cstdint>
#include <functional>
#include <string>

class Character;

// The runner's scene values, the run state that the states, camera and guard read,
// and the events the camera, presentation, guard, power-ups, missions and run
// controller follow.
struct CharacterValues {
    static constexpr float _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND = 20.0f;
    static constexpr int32_t InitialTrackIndex = 1;
    static constexpr float TRACK_SWITCH_SPEED_CONSTANT_DEFAULT = 30.0f;
    static constexpr float TRACK_SWITCH_SPEED_CONSTANT_TELEBORD = 20.0f;
    static constexpr float RampingDistance = 50.0f;
    static constexpr float ForgivingJumpWindow = 0.15f;
    static constexpr float SuperDoubleJumpHeight = 18.0f;
    static constexpr float RollDropFromHeightSpeed = -250.0f;
    static constexpr float ReviveJumpHeight = 15.0f;
    // The top of the chunks' ground collider (centre -9.4, height 20), where the
    // controller's bottom stands; the track holds its chunks to the same value.
    static constexpr float BaseColliderOffsetY = -9.4f + 20.0f / 2;
    static constexpr float LaneWidth = 20.0f;

    struct SuperSneakersJump {
        float StartGamePositionZ = 0;
        float Length = 0;
        float EndGamePositionZ = 0;
        float StartGamePositionY = 0;
    };

    // ---- events
    Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&, bool> OnStumble;
    Event<CriticalHitType> OnCriticalHit;
    Event<> OnRevive;
    Event<float, bool> OnJump; // jump height, will play sound
    Event<> OnDoubleJump;
    Event<> OnJumpIfHitByTrain;
    Event<Character&> OnLanding;
    Event<> OnHangtime;
    Event<> OnRoll;
    Event<> OnRollGuard;
    Event<> OnHitByTrain;
    Event<OnChangeTrackDirection> OnChangeTrack;
    // A stumble off the tutorial track lets the chaser close in; the stumble's end
    // lets it fall back.
    Event<> OnChaserCloseIn;
    Event<> OnChaserFallBack;
    Event<float> OnTutorialMoveBackToCheckPoint;
    Event<> OnTutorialStartFromCheckPoint;
    Event<ObstaclePassType> OnPassedObstacle;
    Event<> OnJumpOverTrain;
    Event<float, engine::Vector3, float> OnTeleboardStart; // duration, offset, game speed
    Event<> OnVTolEnd;
    Event<> OnResetTeleportFX;
    Event<bool> OnToggleDust;
    // A scripted hop's dust delay ran out: the dust is off, and what pulls coins to
    // the runner in the air lets go.
    Event<> OnDustDelayOver;
    // The route transitions, for the presentation: an alternate route is done (true
    // when it is being torn down), its entry starts and ends, the runner leaves it.
    Event<bool> OnRouteDone;
    Event<> OnEnterRoute;
    Event<> OnEnterRouteEnd;
    Event<> OnExitRoute;

    // ---- scene values
    float ColliderTrackWidth = 17.0f;
    float _glideTime = 1.0f;
    // Vertical speed factor over normalised glide time; by default the identity.
    std::function<float(float)> _glideVerticalSpeed = [](float t) { return t; };
    // Height factor of the super jump over normalised jump distance; none by default.
    std::function<float(float)> superSneakersJumpCurve;
    float superSneakersJumpApexRatio = 0.5f;
    float gliderGravity = 0.01f;
    float gravity = 200.0f;
    float jumpHeightNormal = 20.0f;
    float jumpHeightSuperSneakers = 40.0f;
    float verticalFallSpeedLimit = -1.0f;
    float stumbleCornerTolerance = 15.0f;
    float stumbleDecayTime = 5.0f;
    float _characterAngle = 45.0f;

    // ---- run state read by the states, camera and guard
    float LastGroundedY = 0;
    float OrvaneMaxY = 0;
    bool StopColliding = false;
    bool ImmuneToCriticalHit = false;
    float JumpHeight = 20.0f;
    float x = 0;
    bool inAirJump = false;
    Variable<bool> IsGrounded{false};
    float verticalSpeed = 0;
    float SetPieceForgivingJumpTime = -1.0f;
    float SetPieceForgivingJumpHeight = -1.0f;
    bool SetPieceForcedForgivingJump = false;
    std::function<void()> OnSetPieceForgivingJump;
    RunPositions CurrentRunPosition = RunPositions::ground;
    DeathCause LastDeathCause = DeathCause::None;
};

// What a part of the runner asks of the runner: its routines, its body and model,
// the boards it rides and the run it is in.
class ICharacterHost {
public:
    virtual ~ICharacterHost() = default;

    // Routines run on the runner's behaviour and stop with it.
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutines() = 0;

    virtual engine::CharacterController* CharacterController() const = 0;
    virtual engine::Bounds Bounds() const = 0;
    virtual engine::Vector3 GamePosition() const = 0;
    virtual engine::Vector3 TransformPosition() const = 0;
    virtual void CachePositions() = 0;
    virtual void SetGamePosition(engine::Vector3 gamePosition) = 0;
    // The model root's world position, or the runner's without a model.
    virtual engine::Vector3 ModelPosition() const = 0;
    virtual void SetCharacterModelLocalRotation(engine::Quaternion rotation) = 0;
    virtual void SetIsVisibleShadow(bool value) = 0;
    // The roll's hold on the squeezed colliders.
    virtual void SqueezeColliders(bool squeezed) = 0;
    virtual void RaiseLanding() = 0;

    virtual bool IsJumpingHigher() const = 0;
    virtual bool IsTeleboard() const = 0;
    virtual bool IsGliderboard() const = 0;
    virtual bool IsDoubleJumping() const = 0;
    virtual bool IsVTol() const = 0;
    virtual bool HoverboardActive() const = 0;

    // The run controller's speed, 0 without one.
    virtual float RunSpeed() const = 0;
    // On the jetpack or the pogo stick.
    virtual bool IsFlying() const = 0;
    virtual bool IsOnTutorialTrack() const = 0;
    virtual bool InGame() const = 0;
    virtual bool InStumbleDeathSequence() const = 0;
    // The run controller's speed at the last obstacle hit: now, or the ramp's least.
    virtual void RecordSpeedAtObstacleHit() = 0;
    virtual void ResetSpeedAtObstacleHit() = 0;
    // After a route: the power-ups start over, or they and the guard go on.
    virtual void ResetPowerups() = 0;
    virtual void ResumePowerupsAndGuard() = 0;

    // The stumble's hold on the chaser and its decay.
    virtual void StartStumble(bool safeStumble) = 0;
    virtual void SetCurrentStumbleState(StumbleState value) = 0;
    // A lane change ran past the road's edge.
    virtual void EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement) = 0;

protected:
    ICharacterHost() = default;
    ICharacterHost(const ICharacterHost&) = default;
    ICharacterHost& operator=(const ICharacterHost&) = default;
};
