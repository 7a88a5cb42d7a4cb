/*
 * Gives the rest of the game one object to talk to: most public calls here pass straight on to the
 * part that does the work. The parts are built with references to the runner and call back through
 * the host interface, so a contact can start a stumble or a lane change can end at the road edge
 * without the parts knowing the whole runner. Tunable values, shared state and events come from
 * the CharacterValues base, where parts write and raise what the runner and its listeners read.
 * Positions are served from cached copies, so code that moves the runner must refresh them.
 */
#pragma once
#include "engine/Forward.h"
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
#include "game/character/CharacterCollisions.h"
#include "game/character/CharacterEnums.h"
#include "game/character/CharacterHost.h"
#include "game/character/CharacterLanes.h"
#include "game/character/CharacterRoutes.h"
#include "game/character/CharacterVerticalMotion.h"
#include "game/character/RunnerView.h"
#include "game/records/BoardAbility.h"
#include "game/run/VariableBool.h"

#include <cstdint>
#include <optional>
#include <string>

class IAlternateRoute;
class IRunnerPowerups;
class Layers;
// The member ReviveFX hides this type's name inside Character, which is why that member is
// declared with ::ReviveFX.
class ReviveFX;
namespace VARNOK::Orvane {
class Game;
}

// The runner of a run: the behaviour on the runner's object that owns its physics
// controller and trigger capsule, its lane, vertical motion and stumble state, and
// the events the camera, presentation, guard, power-ups, missions and run
// controller follow. Its lanes, vertical motion, contacts and alternate routes are
// parts it owns and calls. The running state drives it each frame in a fixed order
// (ApplyGravity, MoveForward, the end of a descent, CheckInAirJump,
// UpdateInAirRunPosition); its own Update levels the model and runs the kill switch,
// and each physics step samples its positions and clears its contact lists. Lanes
// 0, 1, 2 lie at route x 0, 20, 40 (game x -20, 0, 20). Positions are game positions
// (world z plus the floating origin's offset) unless named world. Main thread only.
class Character : public engine::Behaviour, public CharacterValues, public IRunnerView, private ICharacterHost {
public:
    // The scene's runner, found on first use.
    static Character* Instance();

    // ---- life cycle
    void Initialize();
    void Reset();
    void InitForRun();
    void Revive();
    void RecreateCharacterModel();
    // Converts to a world position, moves the transform and refreshes the cached positions in the
    // same call, so GamePosition can be read right after it.
    void SetGamePosition(engine::Vector3 gamePosition) override;
    void SetLastCheckpointGamePositionZ(float z) { _lastCheckpointGamePositionZ = z; }
    float LastCheckpointGamePositionZ() const { return _lastCheckpointGamePositionZ; }

    // ---- lanes
    float GetTrackX() const { return LaneWidth * static_cast<float>(_lanes.TrackIndexCurrent()); }
    static TrackLane GetLaneFromIndex(int32_t laneIndex) { return CharacterLanes::GetLaneFromIndex(laneIndex); }
    // The delta counts lanes; negative goes left, positive goes right.
    void ChangeTrackBy(int32_t trackDelta) { _lanes.ChangeTrackBy(trackDelta); }
    void ChangeTrackBy(int32_t trackDelta, float duration) { _lanes.ChangeTrackBy(trackDelta, duration); }
    // Turns a lane number into a delta from the current lane, not from the target of a change
    // under way: with lane 2 current, asking for lane 0 passes -2.
    void ChangeTrackTo(int32_t newTrackIndex) { ChangeTrackBy(newTrackIndex - _lanes.TrackIndexCurrent()); }
    void ChangeTrackLeft1() { ChangeTrackBy(-1); }
    void ChangeTrackLeft2() { ChangeTrackBy(-1); }
    void ChangeTrackRight1() { ChangeTrackBy(1); }
    void ChangeTrackRight2() { ChangeTrackBy(1); }
    void ChangeTrackCenter() { _lanes.ChangeTrackCenter(); }
    // The contacts use this to send the runner back after a corner hit, passing the negated
    // movement.
    void ForceChangeTrack(int32_t movement, float duration) { _lanes.ForceChangeTrack(movement, duration); }
    void Teleboard(engine::Vector3 offset) { _lanes.Teleboard(offset); }
    // Gives the identity rotation while there is no model root; the setter then does nothing.
    engine::Quaternion GetCharacterModelLocalRotation() const;
    void SetCharacterModelLocalRotation(engine::Quaternion rotation) override;
    void ResetCharacterModelLocalRotation() { SetCharacterModelLocalRotation(engine::Quaternion::identity()); }

    // ---- jump, roll and gravity
    float CalculateJumpVerticalSpeed(float jumpHeight) const {
        return _vertical.CalculateJumpVerticalSpeed(jumpHeight);
    }
    // Uses the shared JumpHeight, and is also what the parts receive through JumpVerticalSpeed.
    float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(JumpHeight); }
    float JumpLength(float speed, float jumpHeight) const { return _vertical.JumpLength(speed, jumpHeight); }
    void Jump() { _vertical.Jump(); }
    void CheckInAirJump() { _vertical.CheckInAirJump(); }
    bool AllowDoubleJump() const { return _vertical.AllowDoubleJump(); }
    void JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation) {
        _vertical.JumpAdvanced(jumpHeight, willPlaySound, willPlayAnimation);
    }
    void Roll() { _vertical.Roll(); }
    void EndRoll() { _vertical.EndRoll(); }
    void ExpandColliders() { _vertical.ExpandColliders(); }
    void ApplyGravity() { _vertical.ApplyGravity(); }
    void MoveWithGravity() { _vertical.MoveWithGravity(); }
    void UpdateGroundTag() { _vertical.UpdateGroundTag(); }
    void LandedOnTrain(engine::Collider& trainCollider) { _vertical.LandedOnTrain(trainCollider); }
    // Raises the event and keeps no state, so whoever shows the dust has to subscribe.
    void ToggleDust(bool active) { OnToggleDust.Invoke(active); }
    // After delay seconds the dust goes off and the long magnet stops pulling.
    engine::RoutineHandle ToggleDustWithDelay(float delay) { return _vertical.ToggleDustWithDelay(delay); }
    // A scripted hop along the run from start to end (game positions): the height
    // is a parabola of jumpHeight over the share of the way; the runner lands (for
    // the presentation) at 80 % of it. The forward move stays the running state's.
    engine::Routine LaneSwitchJump(engine::Vector3 gamePositionStart, engine::Vector3 gamePositionEnd, float jumpHeight,
                                   float jumpsPerLaneSwitch) {
        return _vertical.LaneSwitchJump(gamePositionStart, gamePositionEnd, jumpHeight, jumpsPerLaneSwitch);
    }

    // ---- movement and run position
    void MoveForward();
    // Must follow a direct move of the transform or controller. GamePosition and TransformPosition
    // return stored copies and would otherwise still give the place before the move.
    void CachePositions() override;
    void UpdateInAirRunPosition();
    bool IsRunningOnGround() const { return CurrentRunPosition == RunPositions::ground; }
    bool IsRunningFromTrain() const {
        return CurrentRunPosition == RunPositions::train || CurrentRunPosition == RunPositions::movingTrain;
    }
    // Empties the orvane contacts without waiting for trigger exits, as is needed when the runner
    // is put elsewhere. An exit that arrives later finds nothing to erase.
    void ForceLeaveOrvane() { _collisions.ForceLeaveOrvane(); }
    void ExecuteKillSwitch();
    bool IsDescending() const;

    // ---- alternate routes
    void SubscribeToAlternateRoute(IAlternateRoute& alternateRoute) {
        _routes.SubscribeToAlternateRoute(alternateRoute);
    }
    void ResetAfterRoute(bool isRouteDestructing) { _routes.ResetAfterRoute(isRouteDestructing); }
    // The route calls below change no state of the runner: entering, reaching the end and leaving
    // raise one event apiece, and what happens on a route is left to the listeners.
    void EnterRoute() { RaiseOnEnterRoute(); }
    void RaiseOnEnterRoute() { OnEnterRoute.Invoke(); }
    void EnterRouteEnd() { RaiseOnEnterRouteEnd(); }
    void RaiseOnEnterRouteEnd() { OnEnterRouteEnd.Invoke(); }
    void ExitRoute() { RaiseExitRoute(); }
    void RaiseExitRoute() { OnExitRoute.Invoke(); }

    // ---- collisions
    void OnCharacterTriggerEnter(engine::Collider& collider) { _collisions.OnCharacterTriggerEnter(collider); }
    // Exits have to be passed on as well as entries: they end orvane contacts and complete the
    // passing of a barrier that the entry recorded.
    void OnCharacterTriggerExit(engine::Collider& collider) { _collisions.OnCharacterTriggerExit(collider); }
    static ObstacleType GetObstacleTypeFromTag(const engine::Collider& collider) {
        return CharacterCollisions::GetObstacleTypeFromTag(collider);
    }
    static ObstaclePassType GetPassTypeFromCollider(const engine::Collider& collider) {
        return CharacterCollisions::GetPassTypeFromCollider(collider);
    }
    // The x and z answers name the part of the obstacle that was met, while the y answer names the
    // part of the runner's own box. A Lower hit is therefore low on the runner, wherever it lies
    // on the obstacle.
    ImpactX GetObstacleImpactX(const engine::Collider& collider) const {
        return _collisions.GetObstacleImpactX(collider);
    }
    ImpactY GetCharacterImpactY(const engine::Collider& collider) const {
        return _collisions.GetCharacterImpactY(collider);
    }
    ImpactZ GetObstacleImpactZ(const engine::Collider& collider) const {
        return _collisions.GetObstacleImpactZ(collider);
    }
    // Judged from the last two sampled physics positions, not from the present frame's movement.
    bool EnteredColliderFromBelow(const engine::Collider& collider) const {
        return _collisions.EnteredColliderFromBelow(collider);
    }
    // Also has the runner record its speed at the hit; clearing the type resets that record, so
    // type and speed stay together.
    void SetLastObstacleType(ObstacleType type) { _collisions.SetLastObstacleType(type); }
    void ClearLastObstacleType() { _collisions.ClearLastObstacleType(); }
    // isCriticalHit just keeps the hit out of the stumble count. It does not report a death: the
    // caller does that itself with NotifyCriticalHit.
    void HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                       const std::string& colliderName, bool safeStumble, bool isCriticalHit) {
        _collisions.HandleStumble(stumbleType, horizontalHit, verticalHit, colliderName, safeStumble, isCriticalHit);
    }
    // Neither safe nor critical, so it is counted in the run's statistics.
    void RequestStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                        const std::string& colliderName) {
        HandleStumble(type, horizontal, vertical, colliderName, false, false);
    }
    // IsStumbling reads false again once this returns, even though the stumble was raised and
    // started in the normal way unless the runner was flying.
    void RequestSafeStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                            const std::string& colliderName) {
        _collisions.RequestSafeStumble(type, horizontal, vertical, colliderName);
    }
    void StartStumble(bool safeStumble) override;
    void StopStumble();
    // The behaviour that hosts a stumble's decay (the chaser's), so that stopping the
    // runner's own routines does not end a stumble; without one the shared runner does.
    void SetStumbleHost(engine::Behaviour& host) override { _stumbleHost = engine::Ref<engine::Behaviour>(&host); }
    // Sets the death cause even when nobody listens to OnCriticalHit.
    void NotifyCriticalHit() { _collisions.NotifyCriticalHit(); }
    // With an active hoverboard the listeners are told to jump instead of being told of the hit.
    // It raises an event and sets no death cause; NotifyCriticalHit is a separate call.
    void HitByTrainSequence() { _collisions.HitByTrainSequence(); }
    void NotifyOnTutorialMoveBackToCheckPoint(float duration) { OnTutorialMoveBackToCheckPoint.Invoke(duration); }
    void NotifyOnTutorialStartFromCheckPoint() { OnTutorialStartFromCheckPoint.Invoke(); }

    // ---- properties
    bool KillSwitchEnabled() const { return _killSwitchEnabled; }
    void SetKillSwitchEnabled(bool value) { _killSwitchEnabled = value; }
    bool IsStumbling() const { return _collisions.IsStumbling(); }
    void SetIsStumbling(bool value) { _collisions.SetIsStumbling(value); }
    bool IsFalling() const { return _vertical.IsFalling(); }
    bool IsJumping() const override { return _vertical.IsJumping(); }
    bool IsRolling() const { return _vertical.IsRolling(); }
    bool IsTucked() const { return _vertical.IsTucked(); }
    bool IsInsideOrvane() const { return _collisions.IsInsideOrvane(); }
    // Set from outside through the setter; a change of IsGrounded or a Reset turns it off.
    bool IsInLipFlight() const { return _isInLipFlight; }
    void SetIsInLipFlight(bool value) { _isInLipFlight = value; }
    bool TransitioningFromHeight() const { return _vertical.TransitioningFromHeight(); }
    void SetTransitioningFromHeight(bool value) { _vertical.SetTransitioningFromHeight(value); }
    // Decides what running off the road's edge does: Standard gives an ordinary stumble, Safe a
    // safe one, None no stumble. Reset returns it to Standard.
    StumbleState CurrentStumbleState() const { return _collisions.CurrentStumbleState(); }
    void SetCurrentStumbleState(StumbleState value) override { _collisions.SetCurrentStumbleState(value); }
    ObstacleType LastObstacleType() const { return _collisions.LastObstacleType(); }
    // Filled in Awake and possibly null, so callers check it before use.
    engine::CharacterController* CharacterController() const override { return _characterController.get(); }
    // The physics controller's own answer, false without a controller. IsGrounded is a separate,
    // observable value that can differ from it until it is next set.
    bool ControllerGrounded() const override;
    float GroundedY() const override { return LastGroundedY; }
    float JumpVerticalSpeed() const override { return CalculateJumpVerticalSpeed(); }
    // These accessors return the runner's own events by reference, so subscribing through the
    // interface and subscribing to the public member end in the same list.
    Event<float, bool>& Jumped() override { return OnJump; }
    Event<>& Rolled() override { return OnRoll; }
    Event<>& RolledUnderGuard() override { return OnRollGuard; }
    Event<OnChangeTrackDirection>& ChangedTrack() override { return OnChangeTrack; }
    Event<>& ChaserClosesIn() override { return OnChaserCloseIn; }
    Event<>& ChaserFallsBack() override { return OnChaserFallBack; }
    // RecreateCharacterModel replaces the root, so ask again instead of keeping the pointer.
    engine::Transform* CharacterRoot() const { return _characterRoot.get(); }
    // Open to others, so that they can add squeeze requests of their own. Reset clears the whole
    // set, including requests the runner did not make.
    VariableBool& SqueezeCollider() { return _squeezeCollider; }
    float CharacterAngle() const { return _characterAngle; }
    float CharacterRotation() const { return _lanes.CharacterRotation(); }

    // Zero means no lane change; 1 is a move to the right and -1 one to the left.
    bool IsChangingTracks() const { return _lanes.TrackMovement() != 0; }
    int32_t TrackMovement() const { return _lanes.TrackMovement(); }
    void SetTrackMovement(int32_t value) { _lanes.SetTrackMovement(value); }
    int32_t TrackMovementNext() const { return _lanes.TrackMovementNext(); }
    void SetTrackMovementNext(int32_t value) { _lanes.SetTrackMovementNext(value); }
    int32_t IgnoredMovement() const { return _lanes.IgnoredMovement(); }
    void SetIgnoredMovement(int32_t value) { _lanes.SetIgnoredMovement(value); }
    int32_t TrackIndexTarget() const { return _lanes.TrackIndexTarget(); }
    void SetTrackIndexTarget(int32_t value) { _lanes.SetTrackIndexTarget(value); }
    float TrackIndexPosition() const { return _lanes.TrackIndexPosition(); }
    void SetTrackIndexPosition(float value) { _lanes.SetTrackIndexPosition(value); }
    int32_t TrackIndexPrevious() const { return _lanes.TrackIndexPrevious(); }
    void SetTrackIndexPrevious(int32_t value) { _lanes.SetTrackIndexPrevious(value); }
    int32_t TrackIndexCurrent() const { return _lanes.TrackIndexCurrent(); }
    void SetTrackIndexCurrent(int32_t value) { _lanes.SetTrackIndexCurrent(value); }
    // Computed in Awake from the controller's skin width, centre and height. A later squeeze does
    // not recompute it.
    float OffsetFromFloorY() const { return _offsetFromFloorY; }
    void SetOffsetFromFloorY(float value) { _offsetFromFloorY = value; }

    bool IsJumpingHigher() const override;
    void SetIsJumpingHigher(bool value) { _isJumpingHigher = value; }
    bool IsTeleboard() const override;
    void SetIsTeleboard(bool value) { _isTeleboard = value; }
    bool IsGliderboard() const override;
    void SetIsGliderboard(bool value) { _isGliderboard = value; }
    // Boards never hover; only the runner's own flag makes it hover.
    bool IsVTol() const override { return _isVTol; }
    void SetIsVTol(bool value) { _isVTol = value; }
    bool IsDoubleJumping() const override;
    void SetIsDoubleJumping(bool value) { _isDoubleJumping = value; }
    // Compares the height within the route when the track can give one, otherwise the cached world
    // height. A height exactly at the limit does not count as above.
    bool IsAboveGroundOfCharacterRoute() const;

    // This and TransformPosition are copies from the last caching, the first in game space and the
    // second in world space. Mixing them goes wrong as soon as the floating origin has an offset.
    engine::Vector3 GamePosition() const override { return _gamePosition; }
    engine::Vector3 TransformPosition() const override { return _transformPosition; }
    engine::Vector3 PreviousFixedUpdateTransformPosition() const { return _previousFixedUpdateTransformPosition; }
    // Moves the former value into the older sample when the position differs, so one call normally
    // updates both.
    void SetPreviousFixedUpdateTransformPosition(engine::Vector3 value);
    engine::Vector3 PreviousPreviousFixedUpdateTransformPosition() const {
        return _previousPreviousFixedUpdateTransformPosition;
    }
    // Overwrites the older sample alone, without shifting.
    void SetPreviousPreviousFixedUpdateTransformPosition(engine::Vector3 value) {
        _previousPreviousFixedUpdateTransformPosition = value;
    }
    // The trigger capsule's world box, and its largest z.
    engine::Bounds Bounds() const override;
    float CharacterColliderLeadingZ() const { return Bounds().max().z; }
    bool IsVisibleShadow() const { return _isVisibleShadow; }
    // The wish is remembered even when no presentation exists to show it.
    void SetIsVisibleShadow(bool value) override;
    const std::optional<SuperSneakersJump>& CurrentSuperSneakersJump() const {
        return _vertical.CurrentSuperSneakersJump();
    }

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

private:
    // ---- what the parts ask of the runner
    engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
    // Ends all coroutines on the runner, not just those of the part that asks.
    void StopRoutines() override { StopAllCoroutines(); }
    // Falls back to the object's own position while there is no model.
    engine::Vector3 ModelPosition() const override;
    // Adds or removes the request under the runner's own key, so a release must come from the same
    // runner that squeezed.
    void SqueezeColliders(bool squeezed) override;
    // Passes the runner itself, so a listener can read its state at the landing.
    void RaiseLanding() override { OnLanding.Invoke(*this); }
    // From here on the parts ask about the run without holding the run controller or the power-ups
    // themselves.
    bool HoverboardActive() const override;
    float RunSpeed() const override;
    bool IsFlying() const override;
    bool IsOnTutorialTrack() const override;
    bool InGame() const override;
    bool InStumbleDeathSequence() const override;
    // Called whenever the contacts set a last obstacle type; the reset below is its counterpart
    // when the type is cleared.
    void RecordSpeedAtObstacleHit() override;
    void ResetSpeedAtObstacleHit() override;
    void ResetPowerups() override;
    void ResumePowerupsAndGuard() override;
    // The lanes are built before the contacts and get no reference to them, so the runner passes
    // the road-edge case across.
    void EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement) override {
        _collisions.EndLaneChangeAtRoadEdge(newTrackIndex, movement);
    }

    engine::Routine StumbleDecay();
    // The run's power-ups as the runner asks them; none without a run controller.
    static IRunnerPowerups* Powerups();
    void LevelModelPitch();
    void RunKillSwitch();
    void SampleGroundHeight();
    // Applies the combined squeeze state to both the controller and the trigger capsule, each if
    // present.
    void OnSqueezeChanged(bool squeezed);
    bool BoardActiveWith(BoardAbility ability) const;
    VARNOK::Orvane::Game* RunController() const;

    // Members are built in the order declared. The contacts take references to the lanes and the
    // vertical motion, so they must stay below both. The runner is itself still under construction
    // when it hands itself to the parts, so their constructors may store the references but must
    // not call through them.
    CharacterLanes _lanes{*this, *this};
    CharacterVerticalMotion _vertical{*this, *this, *this};
    CharacterCollisions _collisions{*this, *this, _lanes, _vertical};
    CharacterRoutes _routes{*this, *this};

    bool _killSwitchEnabled = false;
    float _offsetFromFloorY = 0;
    bool _isJumpingHigher = false;
    bool _isTeleboard = false;
    bool _isDoubleJumping = false;
    bool _isGliderboard = false;
    bool _isVTol = false;
    bool _isVisibleShadow = true;
    // Found in Awake; the floor offset is derived from it there.
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Transform> _characterRoot;
    VariableBool _squeezeCollider;
    // The cached pair behind GamePosition and TransformPosition: game space first, then world
    // space.
    engine::Vector3 _gamePosition;
    engine::Vector3 _transformPosition;
    // The two latest distinct samples, newer one first.
    engine::Vector3 _previousFixedUpdateTransformPosition;
    engine::Vector3 _previousPreviousFixedUpdateTransformPosition;
    bool _isInLipFlight = false;
    float _lastGamePositionZ = 0;
    int32_t _killSwitchUpdates = 5;
    // The unsqueezed shape of both capsules. OnSqueezeChanged writes heights and centres back from
    // here, and a squeeze keeps just the z of the centres, so these values must not be overwritten
    // while squeezed.
    engine::Vector3 _characterControllerCenter;
    float _characterControllerHeight = 0;
    float _characterControllerSkinWidth = 0;
    engine::Vector3 _characterColliderCenter;
    float _characterColliderHeight = 0;
    engine::Ref<VARNOK::Orvane::Game> _game;
    engine::Ref<engine::Behaviour> _stumbleHost;
    const Layers* _layers = nullptr;
    float _lastCheckpointGamePositionZ = 0;
    bool _initialized = false;

    // Holds the subscription made in Awake. Its callback captures the runner, so the subscription
    // must not outlive it.
    Connection m_groundedChanged;
    Connection m_inGameChanged;
    Connection m_squeezeChanged;
    Connection m_triggerEnter;
    Connection m_triggerExit;

    // One runner for the whole program, set by Awake or by the first call of Instance. A second
    // runner's Awake would replace it.
    static inline engine::Ref<Character> s_instance;
};
