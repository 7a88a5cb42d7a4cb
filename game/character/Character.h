#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "foundation/components/CollisionNotifier.h"
#include "game/character/CharacterEnums.h"
#include "game/records/BoardAbility.h"
#include "game/run/Variable.h"
#include "game/run/VariableBool.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IAlternateRoute;
class Layers;
class LongMagnet;
namespace engine {
class ParticleSystem;
}
class ReviveFX;
namespace VARNOK::Orvane {
class Game;
}

// The runner of a run: the behaviour on the runner's object that owns its physics
// controller and trigger capsule, its lane, vertical motion and stumble state, and
// the events the camera, presentation, guard, power-ups, missions and run
// controller follow. The running state drives it each frame in a fixed order
// (ApplyGravity, MoveForward, the end of a descent, CheckInAirJump,
// UpdateInAirRunPosition); its own Update levels the model and runs the kill switch,
// and each physics step samples its positions and clears its contact lists. Lanes
// 0, 1, 2 lie at route x 0, 20, 40 (game x -20, 0, 20); a lane change is a routine
// with one queued change. Positions are game positions (world z plus the floating
// origin's offset) unless named world. Main thread only.
class Character : public engine::Behaviour {
public:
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
    Event<float> OnTutorialMoveBackToCheckPoint;
    Event<> OnTutorialStartFromCheckPoint;
    Event<ObstaclePassType> OnPassedObstacle;
    Event<> OnJumpOverTrain;
    Event<float, engine::Vector3, float> OnTeleboardStart; // duration, offset, game speed
    Event<> OnVTolEnd;
    Event<> OnResetTeleportFX;
    Event<bool> OnToggleDust;
    // The route transitions, for the presentation: an alternate route is done (true
    // when it is being torn down), its entry starts and ends, the runner leaves it.
    Event<bool> OnRouteDone;
    Event<> OnEnterRoute;
    Event<> OnEnterRouteEnd;
    Event<> OnExitRoute;

    // The scene's runner, found on first use.
    static Character* Instance();

    // ---- life cycle (3.101)
    void Initialize();
    void Reset();
    void InitForRun();
    void Revive();
    void RecreateCharacterModel();
    void SetGamePosition(engine::Vector3 gamePosition);
    void SetLastCheckpointGamePositionZ(float z) { _lastCheckpointGamePositionZ = z; }
    float LastCheckpointGamePositionZ() const { return _lastCheckpointGamePositionZ; }

    // ---- lanes
    float GetTrackX() const { return LaneWidth * static_cast<float>(_trackIndex); }
    static TrackLane GetLaneFromIndex(int32_t laneIndex);
    void ChangeTrackBy(int32_t trackDelta);
    void ChangeTrackBy(int32_t trackDelta, float duration);
    void ChangeTrackTo(int32_t newTrackIndex) { ChangeTrackBy(newTrackIndex - _trackIndex); }
    void ChangeTrackLeft1() { ChangeTrackBy(-1); }
    void ChangeTrackLeft2() { ChangeTrackBy(-1); }
    void ChangeTrackRight1() { ChangeTrackBy(1); }
    void ChangeTrackRight2() { ChangeTrackBy(1); }
    void ChangeTrackCenter();
    void ForceChangeTrack(int32_t movement, float duration);
    void Teleboard(engine::Vector3 offset);
    engine::Quaternion GetCharacterModelLocalRotation() const;
    void SetCharacterModelLocalRotation(engine::Quaternion rotation);
    void ResetCharacterModelLocalRotation() { SetCharacterModelLocalRotation(engine::Quaternion::identity()); }

    // ---- jump, roll and gravity (3.102)
    float CalculateJumpVerticalSpeed(float jumpHeight) const;
    float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(JumpHeight); }
    float JumpLength(float speed, float jumpHeight) const;
    void Jump();
    void CheckInAirJump();
    bool AllowDoubleJump() const { return IsDoubleJumping() && _willSecondJump; }
    void JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation);
    void Roll();
    void EndRoll();
    void ExpandColliders();
    void ApplyGravity();
    void MoveWithGravity();
    void UpdateGroundTag();
    void LandedOnTrain(engine::Collider& trainCollider);
    void ToggleDust(bool active) { OnToggleDust.Invoke(active); }
    // After delay seconds the dust goes off and the long magnet stops pulling.
    engine::RoutineHandle ToggleDustWithDelay(float delay);
    // A scripted hop along the run from start to end (game positions): the height
    // is a parabola of jumpHeight over the share of the way; the runner lands (for
    // the presentation) at 80 % of it. The forward move stays the running state's.
    engine::Routine LaneSwitchJump(engine::Vector3 gamePositionStart, engine::Vector3 gamePositionEnd, float jumpHeight,
                                   float jumpsPerLaneSwitch);

    // ---- movement and run position (3.103)
    void MoveForward();
    void CachePositions();
    void UpdateInAirRunPosition();
    bool IsRunningOnGround() const { return CurrentRunPosition == RunPositions::ground; }
    bool IsRunningFromTrain() const {
        return CurrentRunPosition == RunPositions::train || CurrentRunPosition == RunPositions::movingTrain;
    }
    void ForceLeaveOrvane();
    void ExecuteKillSwitch();
    bool IsDescending() const;

    // ---- alternate routes
    void SubscribeToAlternateRoute(IAlternateRoute& alternateRoute);
    void ResetAfterRoute(bool isRouteDestructing);
    void EnterRoute() { RaiseOnEnterRoute(); }
    void RaiseOnEnterRoute() { OnEnterRoute.Invoke(); }
    void EnterRouteEnd() { RaiseOnEnterRouteEnd(); }
    void RaiseOnEnterRouteEnd() { OnEnterRouteEnd.Invoke(); }
    void ExitRoute() { RaiseExitRoute(); }
    void RaiseExitRoute() { OnExitRoute.Invoke(); }

    // ---- collisions (3.104)
    void OnCharacterTriggerEnter(engine::Collider& collider);
    void OnCharacterTriggerExit(engine::Collider& collider);
    static ObstacleType GetObstacleTypeFromTag(const engine::Collider& collider);
    static ObstaclePassType GetPassTypeFromCollider(const engine::Collider& collider);
    ImpactX GetObstacleImpactX(const engine::Collider& collider) const;
    ImpactY GetCharacterImpactY(const engine::Collider& collider) const;
    ImpactZ GetObstacleImpactZ(const engine::Collider& collider) const;
    bool EnteredColliderFromBelow(const engine::Collider& collider) const;
    void SetLastObstacleType(ObstacleType type);
    void ClearLastObstacleType();
    void HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                       const std::string& colliderName, bool safeStumble, bool isCriticalHit);
    void RequestStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                        const std::string& colliderName) {
        HandleStumble(type, horizontal, vertical, colliderName, false, false);
    }
    void RequestSafeStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                            const std::string& colliderName);
    void StartStumble(bool safeStumble);
    void StopStumble();
    void NotifyCriticalHit();
    void HitByTrainSequence();
    void NotifyOnTutorialMoveBackToCheckPoint(float duration) { OnTutorialMoveBackToCheckPoint.Invoke(duration); }
    void NotifyOnTutorialStartFromCheckPoint() { OnTutorialStartFromCheckPoint.Invoke(); }

    // ---- properties
    bool KillSwitchEnabled() const { return _killSwitchEnabled; }
    void SetKillSwitchEnabled(bool value) { _killSwitchEnabled = value; }
    bool IsStumbling() const { return _isStumbling; }
    void SetIsStumbling(bool value) { _isStumbling = value; }
    bool IsFalling() const { return _isFalling; }
    bool IsJumping() const { return _isJumping; }
    bool IsRolling() const { return _isRolling; }
    bool IsTucked() const { return _isTucked; }
    bool IsInsideOrvane() const { return _isInsideOrvane; }
    bool IsInLipFlight() const { return _isInLipFlight; }
    void SetIsInLipFlight(bool value) { _isInLipFlight = value; }
    bool TransitioningFromHeight() const { return _transitioningFromHeight; }
    void SetTransitioningFromHeight(bool value) { _transitioningFromHeight = value; }
    StumbleState CurrentStumbleState() const { return _stumbleState; }
    void SetCurrentStumbleState(StumbleState value) { _stumbleState = value; }
    ObstacleType LastObstacleType() const { return _lastObstacleType; }
    engine::CharacterController* CharacterController() const { return _characterController.get(); }
    engine::Transform* CharacterRoot() const { return _characterRoot.get(); }
    VariableBool& SqueezeCollider() { return _squeezeCollider; }
    float CharacterAngle() const { return _characterAngle; }
    float CharacterRotation() const { return _characterRotation; }

    bool IsChangingTracks() const { return _trackMovement != 0; }
    int32_t TrackMovement() const { return _trackMovement; }
    void SetTrackMovement(int32_t value) { _trackMovement = value; }
    int32_t TrackMovementNext() const { return _trackMovementNext; }
    void SetTrackMovementNext(int32_t value) { _trackMovementNext = value; }
    int32_t IgnoredMovement() const { return _ignoredMovement; }
    void SetIgnoredMovement(int32_t value) { _ignoredMovement = value; }
    int32_t TrackIndexTarget() const { return _trackIndexTarget; }
    void SetTrackIndexTarget(int32_t value) { _trackIndexTarget = value; }
    float TrackIndexPosition() const { return _trackIndexPosition; }
    void SetTrackIndexPosition(float value) { _trackIndexPosition = value; }
    int32_t TrackIndexPrevious() const { return _trackIndexPrevious; }
    void SetTrackIndexPrevious(int32_t value) { _trackIndexPrevious = value; }
    int32_t TrackIndexCurrent() const { return _trackIndex; }
    void SetTrackIndexCurrent(int32_t value);
    float OffsetFromFloorY() const { return _offsetFromFloorY; }
    void SetOffsetFromFloorY(float value) { _offsetFromFloorY = value; }

    bool IsJumpingHigher() const;
    void SetIsJumpingHigher(bool value) { _isJumpingHigher = value; }
    bool IsTeleboard() const;
    void SetIsTeleboard(bool value) { _isTeleboard = value; }
    bool IsGliderboard() const;
    void SetIsGliderboard(bool value) { _isGliderboard = value; }
    // Boards never hover; only the runner's own flag makes it hover.
    bool IsVTol() const { return _isVTol; }
    void SetIsVTol(bool value) { _isVTol = value; }
    bool IsDoubleJumping() const;
    void SetIsDoubleJumping(bool value) { _isDoubleJumping = value; }
    bool IsAboveGroundOfCharacterRoute() const;

    engine::Vector3 GamePosition() const { return _gamePosition; }
    engine::Vector3 TransformPosition() const { return _transformPosition; }
    engine::Vector3 PreviousFixedUpdateTransformPosition() const { return _previousFixedUpdateTransformPosition; }
    void SetPreviousFixedUpdateTransformPosition(engine::Vector3 value);
    engine::Vector3 PreviousPreviousFixedUpdateTransformPosition() const {
        return _previousPreviousFixedUpdateTransformPosition;
    }
    void SetPreviousPreviousFixedUpdateTransformPosition(engine::Vector3 value) {
        _previousPreviousFixedUpdateTransformPosition = value;
    }
    // The trigger capsule's world box, and its largest z.
    engine::Bounds Bounds() const;
    float CharacterColliderLeadingZ() const { return Bounds().max().z; }
    bool IsVisibleShadow() const { return _isVisibleShadow; }
    void SetIsVisibleShadow(bool value);
    const std::optional<SuperSneakersJump>& CurrentSuperSneakersJump() const { return _superSneakersJump; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- scene values
    engine::Ref<engine::CapsuleCollider> CharacterTrigger;
    engine::Ref<VARNOK::Common::Components::CollisionNotifier> CharacterTriggerNotifier;
    engine::Ref<VARNOK::Common::Components::CollisionNotifier> CoinMagnetCollider;
    engine::Ref<VARNOK::Common::Components::CollisionNotifier> CoinMagnetLongCollider;
    // Played when a flight bursts out of a tunnel's roof.
    engine::Ref<engine::ParticleSystem> TurboHeadstartParticleSystem;
    // Played when a mystery power-up turns out to be a board.
    engine::Ref<engine::ParticleSystem> MysteryPowerupParticleSystem;
    // Played when a board breaks; drawn over the scene.
    engine::Ref<engine::ParticleSystem> HoverboardCrashParticleSystem;
    // The revive effect the runner carries.
    engine::Ref<::ReviveFX> ReviveFX;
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

private:
    engine::Routine ChangeTrackRoutine(int32_t movement, float duration);
    engine::Routine StumbleDecay();
    engine::Routine ResetAfterRouteDelayed(bool isRouteDestructing);
    void AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntered(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute& route, bool hasCharacterStartedEntryTransition);
    void AlternateRoute_OnDestructing(IAlternateRoute& route);
    engine::Routine DustSwitch(float delay);
    void EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement);
    void RecordSuperJump(float height);
    void LevelModelPitch();
    void RunKillSwitch();
    void SampleGroundHeight();
    void SolidObstacleHit(engine::Collider& collider);
    void EnterOrvane(engine::Collider& collider);
    void ExitOrvane(engine::Collider& collider);
    void OnSqueezeChanged(bool squeezed);
    bool BoardActiveWith(BoardAbility ability) const;
    bool InGame() const;
    VARNOK::Orvane::Game* RunController() const;

    bool _killSwitchEnabled = false;
    bool _isStumbling = false;
    bool _isFalling = false;
    bool _isJumping = false;
    bool _transitioningFromHeight = false;
    bool _isRolling = false;
    bool _isTucked = false;
    bool _isInsideOrvane = false;
    int32_t _trackIndex = 0;
    float _offsetFromFloorY = 0;
    int32_t _trackIndexPrevious = 0;
    bool _isJumpingHigher = false;
    bool _isTeleboard = false;
    bool _isDoubleJumping = false;
    bool _isGliderboard = false;
    bool _isVTol = false;
    bool _isVisibleShadow = true;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Transform> _characterRoot;
    engine::Ref<::LongMagnet> _longMagnet;
    VariableBool _squeezeCollider;
    engine::Vector3 _gamePosition;
    engine::Vector3 _transformPosition;
    engine::Vector3 _previousFixedUpdateTransformPosition;
    engine::Vector3 _previousPreviousFixedUpdateTransformPosition;
    StumbleState _stumbleState = StumbleState::Standard;
    ObstacleType _lastObstacleType = ObstacleType::None;
    bool _isInLipFlight = false;
    float _lastGamePositionZ = 0;
    int32_t _killSwitchUpdates = 5;
    engine::Vector3 _characterControllerCenter;
    float _characterControllerHeight = 0;
    float _characterControllerSkinWidth = 0;
    engine::Vector3 _characterColliderCenter;
    float _characterColliderHeight = 0;
    int32_t _trackMovement = 0;
    int32_t _trackMovementNext = 0;
    int32_t _ignoredMovement = 0;
    float _characterRotation = 0;
    int32_t _trackIndexTarget = 0;
    float _trackIndexPosition = 0;
    bool _willSecondJump = false;
    engine::Ref<VARNOK::Orvane::Game> _game;
    float _originaljumpHeightSuperSneakers = 40.0f;
    float _glideTimeLeft = 0;
    bool _vTolEnded = false;
    bool _jumpUpperCollision = false;
    float _jumpUpperCollisionColliderMinY = 0;
    bool _jumpUpperCollisionEvaded = true;
    bool _movedSinceLastFixedUpdate = true;
    engine::Vector3 _posFixedUpdateLast;
    engine::Vector3 _posFixedUpdatePrevious;
    std::vector<engine::Ref<engine::Collider>> orvaneColliders;
    std::optional<SuperSneakersJump> _superSneakersJump;
    // What the last solid hit was, read when it proves critical; kept as its kind so
    // that a hit copies no tag text.
    CriticalHitType _lastHitCriticalType = CriticalHitType::None;
    bool _startedJumpFromGround = false;
    float _trainJumpSampleGamePositionZ = 0;
    float _trainJumpSampleLength = 10.0f;
    bool _trainJump = false;
    float _verticalSpeed_jumpTolerance = -30.0f;
    const Layers* _layers = nullptr;
    ObstaclePassType _lastObstaclePassType = ObstaclePassType::None;
    int32_t _lastObstaclePassTrackIndex = 0;
    float _lastCheckpointGamePositionZ = 0;
    bool _initialized = false;

    Connection m_groundedChanged;
    Connection m_inGameChanged;
    Connection m_squeezeChanged;
    Connection m_triggerEnter;
    Connection m_triggerExit;
    Connection m_routeCreated;
    struct RouteSubscription {
        IAlternateRoute* route = nullptr;
        Connection entryStarted;
        Connection entrySkipped;
        Connection entered;
        Connection destructing;
    };
    std::vector<RouteSubscription> m_routes;

    static inline engine::Ref<Character> s_instance;
};
