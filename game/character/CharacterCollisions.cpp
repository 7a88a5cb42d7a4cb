/*
 * Turns what the runner's trigger capsule touches into pickups, stumbles, lane bounces and
 * critical hits. An entry is filtered by game state and layer, then goes either to the soft
 * contacts or to the solid ones, where the overlap of the two boxes on each axis selects the
 * outcome. Outcomes leave as events on the shared values and as calls to the host, the lanes and
 * the vertical motion. Exits complete what entries recorded, so both must arrive. Position samples
 * from the physics steps supply the direction of movement for hits from below.
 */
#include "game/character/CharacterCollisions.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/CharacterHost.h"
#include "game/character/CharacterLanes.h"
#include "game/character/CharacterVerticalMotion.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunStats.h"

#include <algorithm>
#include <string_view>

using engine::Vector3;

namespace {

// Used for the x bands alone; the y thirds have limits of their own.
constexpr double kImpactBand = 0.33;

struct TagType {
    std::string_view tag;
    ObstacleType type;
};
// A tag without a row here yields None, and the last recorded obstacle then stays as it was.
constexpr TagType kObstacleTags[] = {
    {"Stumble", ObstacleType::MinorObstacle},
    {"HitTrain", ObstacleType::Train},
    {"HitMovingTrain", ObstacleType::MovingTrain},
    {"HitTrainRamp", ObstacleType::TrainRamp},
    {"HitBarrierStandard", ObstacleType::BarrierStandard},
    {"HitBarrierJump", ObstacleType::BarrierJump},
    {"HitBarrierRoll", ObstacleType::BarrierRoll},
    {"HitPillar", ObstacleType::Pillar},
    {"HitGates", ObstacleType::Gates},
    {"HitStationPlatform", ObstacleType::StationPlatform},
    {"HitBlocker", ObstacleType::Blocker},
};

// Ramps, pillars, gates and other tags not listed give None, so a critical hit on them is reported
// without a kind.
CriticalHitType CriticalHitTypeOf(std::string_view tag) {
    if (tag == "HitTrain") return CriticalHitType::Train;
    if (tag == "HitBarrierStandard" || tag == "HitBarrierJump" || tag == "HitBarrierRoll")
        return CriticalHitType::Barrier;
    if (tag == "HitMovingTrain") return CriticalHitType::MovingTrain;
    return CriticalHitType::None;
}

void CountStumble() {
    if (IRunStats* stats = RunStats::instance()) stats->StumbleCountIncrement();
}

} // namespace

// Restores the stumble state alone. The runner's Reset clears the last obstacle and the orvane
// contacts with separate calls.
void CharacterCollisions::Reset() {
    _stumbleState = StumbleState::Standard;
}

ObstacleType CharacterCollisions::GetObstacleTypeFromTag(const engine::Collider& collider) {
    for (const TagType& entry : kObstacleTags)
        if (collider.CompareTag(entry.tag)) return entry.type;
    return ObstacleType::None;
}

ObstaclePassType CharacterCollisions::GetPassTypeFromCollider(const engine::Collider& collider) {
    if (collider.CompareTag("RollBarrier")) return ObstaclePassType::Roll;
    if (collider.CompareTag("JumpBarrier")) return ObstaclePassType::Jump;
    if (collider.CompareTag("JumpHighBarrier")) return ObstaclePassType::JumpHigh;
    return ObstaclePassType::None;
}

ImpactX CharacterCollisions::GetObstacleImpactX(const engine::Collider& collider) const {
    const engine::Bounds cb = _host.Bounds(), ob = collider.bounds();
    // The middle of the stretch of x that both boxes share. For an obstacle from 0 to 18 and a
    // runner from 15 to 21 it is 16.5; with a ColliderTrackWidth of 15 the band is 4.95, and 16.5
    // > 13.05 gives Right.
    const double c = (std::max<double>(cb.min().x, ob.min().x) + std::min<double>(cb.max().x, ob.max().x)) / 2.0;
    const double d = c - ob.min().x;
    const double e = _values.ColliderTrackWidth * kImpactBand;
    // Right is tested first, so it wins on an obstacle so narrow that the two side bands overlap.
    if (d > ob.size().x - e) return ImpactX::Right;
    if (d < e) return ImpactX::Left;
    return ImpactX::Middle;
}

ImpactY CharacterCollisions::GetCharacterImpactY(const engine::Collider& collider) const {
    const engine::Bounds cb = _host.Bounds(), ob = collider.bounds();
    // The middle of the shared height, then taken as a share of the runner's box. For a runner
    // from 0 to 10, an obstacle up to 4 gives 0.2 and Lower, while one starting at 7 and reaching
    // above 10 gives 0.85 and Upper.
    const float h = (std::max(cb.min().y, ob.min().y) + std::min(cb.max().y, ob.max().y)) / 2.0f;
    const float r = (h - cb.min().y) / cb.size().y;
    if (r < 0.33f) return ImpactY::Lower;
    if (r < 0.66f) return ImpactY::Middle;
    return ImpactY::Upper;
}

ImpactZ CharacterCollisions::GetObstacleImpactZ(const engine::Collider& collider) const {
    const engine::Bounds ob = collider.bounds();
    const float z = _host.TransformPosition().z;
    const float length = ob.max().z - ob.min().z;
    // An obstacle of 30 or shorter has its whole rear half count as After: from z 100 to 110, a
    // runner at 106 is past 105. A longer one uses the corner tolerance at both ends, with Middle
    // between them. The runner's position is compared here, not its box.
    const float tolerance = length > 30.0f ? _values.stumbleCornerTolerance : length / 2.0f;
    if (z > ob.max().z - tolerance) return ImpactZ::After;
    if (z < ob.min().z + _values.stumbleCornerTolerance) return ImpactZ::Before;
    return ImpactZ::Middle;
}

bool CharacterCollisions::EnteredColliderFromBelow(const engine::Collider& collider) const {
    const engine::Bounds cb = _host.Bounds(), ob = collider.bounds();
    // The centre of the top face of the runner's box.
    const Vector3 top = cb.max() - Vector3{cb.size().x / 2.0f, 0, cb.size().z / 2.0f};
    const Vector3 dir = (ob.min() - top).normalized();
    // The cross product with left drops the x part, so this is a test in the y-z plane: is the
    // path of the runner's top flatter than the line to the obstacle's lower near edge? With the
    // edge 4 ahead and 2 above, rising 1 over 4 passes below and gives true; rising 3 over 4 gives
    // false.
    const Vector3 n = Vector3::Cross(dir, Vector3::left());
    const Vector3 m = _posFixedUpdateLast - _posFixedUpdatePrevious;
    return Vector3::Dot(n, -m) < 0;
}

void CharacterCollisions::SampleFixedStep(Vector3 position) {
    // Without movement no sample is taken. Two equal samples would give a zero motion, and
    // EnteredColliderFromBelow would then answer false. The flag has to be raised again before the
    // next sample counts.
    if (!_movedSinceLastFixedUpdate) return;
    _posFixedUpdatePrevious = _posFixedUpdateLast;
    _posFixedUpdateLast = position;
    _movedSinceLastFixedUpdate = false;
}

void CharacterCollisions::SetLastObstacleType(ObstacleType type) {
    _lastObstacleType = type;
    _host.RecordSpeedAtObstacleHit();
}

void CharacterCollisions::ClearLastObstacleType() {
    _lastObstacleType = ObstacleType::None;
    _host.ResetSpeedAtObstacleHit();
}

void CharacterCollisions::HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                                        StumbleVerticalHit verticalHit, const std::string& colliderName,
                                        bool safeStumble, bool isCriticalHit) {
    // Counted before the flight check, so a non-critical hit in flight still adds to the
    // statistics although nothing else follows.
    if (!isCriticalHit) CountStumble();
    if (_host.IsFlying()) return;
    // Raised first, so that the run controller sees whether a stumble was running.
    _values.OnStumble.Invoke(stumbleType, horizontalHit, verticalHit, colliderName, safeStumble);
    _host.StartStumble(safeStumble);
}

void CharacterCollisions::RequestSafeStumble(StumbleType type, StumbleHorizontalHit horizontal,
                                             StumbleVerticalHit vertical, const std::string& colliderName) {
    HandleStumble(type, horizontal, vertical, colliderName, true, false);
    // Cleared after the stumble has started, so IsStumbling does not report it.
    _isStumbling = false;
}

void CharacterCollisions::EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement) {
    // Recorded in all three states, even in None, where no stumble follows.
    SetLastObstacleType(ObstacleType::Sides);
    switch (_stumbleState) {
    case StumbleState::Standard:
        // newTrackIndex is the lane that does not exist: one step left from lane 0 gives -1 and a
        // hit on the left.
        HandleStumble(StumbleType::Side, newTrackIndex < 0 ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                      StumbleVerticalHit::Middle, "side", false, false);
        break;
    case StumbleState::Safe:
        RequestSafeStumble(StumbleType::Side, movement < 1 ? StumbleHorizontalHit::Right : StumbleHorizontalHit::Left,
                           StumbleVerticalHit::Middle, "setpiece_side");
        break;
    case StumbleState::None:
        break;
    }
}

void CharacterCollisions::NotifyCriticalHit() {
    // Set before the event, so listeners can already read the cause.
    _values.LastDeathCause = DeathCause::CriticalHit;
    if (_values.OnCriticalHit.HasSubscribers()) _values.OnCriticalHit.Invoke(_lastHitCriticalType);
}

void CharacterCollisions::HitByTrainSequence() {
    if (_host.HoverboardActive())
        _values.OnJumpIfHitByTrain.Invoke();
    else
        _values.OnHitByTrain.Invoke();
}

void CharacterCollisions::OnCharacterTriggerEnter(engine::Collider& collider) {
    if (!_host.InGame()) return;
    // Handled ahead of StopColliding and the layer checks, so that being inside an orvane is still
    // tracked while other collisions are switched off.
    if (collider.isTrigger() && collider.CompareTag("Orvane")) {
        EnterOrvane(collider);
        return;
    }
    // Without the layers no contact below could be sorted, so all of them are dropped.
    if (_values.StopColliding || !_layers) return;
    const int32_t layer = collider.gameObject()->layer();
    if (layer == _layers->Unremovable || _host.InStumbleDeathSequence()) return;
    IRunPickups* pickups = RunPickups::instance();
    if (pickups && layer == _layers->Pickup) pickups->TouchPickupSpawnPoint(collider);
    // Offered whatever the layer is, while spawn points are limited to the pickup layer. Neither
    // call ends the handling, so the same collider goes on to the checks below.
    if (pickups) pickups->TouchCoin(collider);
    if (layer == _layers->Hit) {
        const ObstacleType type = GetObstacleTypeFromTag(collider);
        if (type != ObstacleType::None) SetLastObstacleType(type);
    }
    // Takes the ground layers and all remaining triggers; what gets past this is a solid collider
    // on another layer.
    if (layer == _layers->Default || layer == _layers->Ramp || collider.isTrigger()) {
        TouchNonSolid(collider, layer);
        return;
    }
    // Checked this late so that an invincible runner still collects pickups and still has soft
    // stumbles.
    if (DeveloperSwitches::CharacterInvincible()) return;
    // Must be stored before the hit is resolved, because NotifyCriticalHit sends this value.
    _lastHitCriticalType = CriticalHitTypeOf(collider.tag());
    SolidObstacleHit(collider);
}

// Ground and pass triggers on the ground layers; soft stumbles on the hit layer.
void CharacterCollisions::TouchNonSolid(engine::Collider& collider, int32_t layer) {
    if (layer == _layers->Default || layer == _layers->Ramp) {
        if (collider.isTrigger()) {
            const engine::CharacterController* controller = _host.CharacterController();
            // An entry can confirm the ground but does not clear it.
            if (controller && controller->isGrounded()) _values.IsGrounded.SetValue(true);
            const ObstaclePassType pass = GetPassTypeFromCollider(collider);
            if (pass != ObstaclePassType::None) {
                // Kind and lane are kept for the exit, which compares both before it reports the
                // obstacle as passed.
                _lastObstaclePassType = pass;
                _lastObstaclePassTrackIndex = _lanes.TrackIndexCurrent();
            }
        }
        return;
    }
    if (layer != _layers->Hit) return;
    if (collider.CompareTag("Stumble"))
        RequestStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, collider.name());
    else
        RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, collider.name());
}

void CharacterCollisions::SolidObstacleHit(engine::Collider& collider) {
    const ImpactX impactX = GetObstacleImpactX(collider);
    const ImpactY impactY = GetCharacterImpactY(collider);
    const ImpactZ impactZ = GetObstacleImpactZ(collider);
    const engine::Bounds ob = collider.bounds();
    const std::string& name = collider.name();
    const engine::CharacterController* controller = _host.CharacterController();
    const int32_t trackMovement = _lanes.TrackMovement();

    // Whether the runner is moving toward the obstacle's middle.
    const float cx = (ob.min().x + ob.max().x) / 2.0f;
    const float px = _host.TransformPosition().x;
    // Stays true when the runner is exactly level with the middle. With the middle at x 20 and the
    // runner at 14, a move to the right makes it true; a move to the left or none makes it false.
    bool sideFlag = true;
    if (px < cx)
        sideFlag = trackMovement == 1;
    else if (px > cx)
        sideFlag = trackMovement == -1;
    // True while the centre of the runner's box has not yet reached the obstacle's near face.
    const bool frontFlag = _host.Bounds().center().z < ob.min().z;

    // Read before HoldUnder can change it, so that HitFromBefore can tell an earlier upper contact
    // from this one.
    const bool upperRecordedBefore = _vertical.JumpUpperCollision();
    if (impactY == ImpactY::Upper && _vertical.IsJumping() && !(controller && controller->isGrounded()))
        _vertical.HoldUnder(ob.min().y);

    // A hit on the flank: alongside the obstacle, or near its front with the runner's centre
    // already past the face and moving toward it. The lane change is reversed, and a hit in the
    // middle band of x raises no stumble.
    if (impactZ == ImpactZ::Middle || (impactZ == ImpactZ::Before && !frontFlag && sideFlag)) {
        if (trackMovement != 0) _lanes.ChangeTrackBy(-trackMovement, _host.IsOnTutorialTrack() ? 0.2f : 0.5f);
        if (impactX == ImpactX::Right)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, name);
        else if (impactX == ImpactX::Left)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, name);
        return;
    }
    // A corner needs a lane change under way; without one the hit is judged as a front hit below.
    if (impactX != ImpactX::Middle && trackMovement != 0) {
        HitWhileChangingLanes(collider, impactX, impactZ, sideFlag);
        return;
    }
    // A contact classed as After ends here without a stumble.
    if (impactZ == ImpactZ::Before) HitFromBefore(collider, impactY, upperRecordedBefore);
}

// A corner met during a lane change: back to the lane left, a stumble, or the train's hit.
void CharacterCollisions::HitWhileChangingLanes(engine::Collider& collider, ImpactX impactX, ImpactZ impactZ,
                                                bool sideFlag) {
    const std::string& name = collider.name();
    // Moving toward the front, a moving train hits, a ramp causes a low stumble and other
    // obstacles send the runner back. In the remaining cases only a ramp sends it back.
    if (impactZ == ImpactZ::Before && sideFlag) {
        if (collider.CompareTag("HitMovingTrain")) {
            HitByTrainSequence();
            NotifyCriticalHit();
        } else if (!collider.CompareTag("HitTrainRamp")) {
            _lanes.ForceChangeTrack(-_lanes.TrackMovement(), 0.5f);
        } else if (!_host.IsTeleboard()) {
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        }
    } else if (collider.CompareTag("HitTrainRamp")) {
        _lanes.ForceChangeTrack(-_lanes.TrackMovement(), 0.5f);
    }
    // Follows all the branches above, so a lane sent back also brings the corner stumble. A
    // teleboard is spared it.
    if (!_host.IsTeleboard())
        RequestStumble(StumbleType::Normal,
                       impactX == ImpactX::Right ? StumbleHorizontalHit::RightCorner : StumbleHorizontalHit::LeftCorner,
                       StumbleVerticalHit::Middle, name);
}

// A front met head-on: a bounce up and a stumble low, a critical hit higher.
void CharacterCollisions::HitFromBefore(engine::Collider& collider, ImpactY impactY, bool upperRecordedBefore) {
    const std::string& name = collider.name();
    if (impactY == ImpactY::Lower) {
        // The speed that carries the runner 8 high, or 1.5 on a gliderboard, replaces whatever
        // vertical speed it had.
        _values.verticalSpeed = _vertical.CalculateJumpVerticalSpeed(_host.IsGliderboard() ? 1.5f : 8.0f);
        if (_host.IsTeleboard()) {
            // Counted by hand, because a teleboard skips HandleStumble, which does the counting
            // otherwise.
            CountStumble();
            _values.OnResetTeleportFX.Invoke();
        } else {
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        }
    } else if (collider.CompareTag("HitMovingTrain")) {
        // Comes before the Middle and Upper cases, so a moving train met above the lower third is
        // critical at either height.
        HitByTrainSequence();
        NotifyCriticalHit();
    } else if (impactY == ImpactY::Middle) {
        if (_host.IsTeleboard())
            _values.OnResetTeleportFX.Invoke();
        else
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, name, false,
                          true);
        // Comes after the stumble, so OnStumble is raised before OnCriticalHit.
        NotifyCriticalHit();
    } else {
        const bool below = EnteredColliderFromBelow(collider);
        const bool above =
            upperRecordedBefore && _vertical.JumpUpperCollisionColliderMinY() <= collider.bounds().min().y;
        // A jumping runner is let off when it is already held under something: either an earlier
        // upper contact had its lower edge no higher than this one's, or the runner came from
        // below with an upper contact recorded.
        if (_vertical.IsJumping() && (above || (below && _vertical.JumpUpperCollision()))) return;
        if (_host.IsTeleboard()) {
            CountStumble();
            _values.OnResetTeleportFX.Invoke();
        } else {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Upper, name, false,
                          true);
        }
        NotifyCriticalHit();
    }
}

void CharacterCollisions::OnCharacterTriggerExit(engine::Collider& collider) {
    if (collider.CompareTag("Orvane")) {
        ExitOrvane(collider);
        return;
    }
    const ObstaclePassType pass = GetPassTypeFromCollider(collider);
    // Counts as passed only when the kind matches the last one entered and the lane is the same:
    // entering a jump trigger in lane 1 and leaving it in lane 2 raises nothing.
    if (pass == _lastObstaclePassType && _lanes.TrackIndexCurrent() == _lastObstaclePassTrackIndex)
        _values.OnPassedObstacle.Invoke(pass);
    // Raised for a roll barrier even after a change of lane.
    if (pass == ObstaclePassType::Roll) _values.OnRollGuard.Invoke();
}

void CharacterCollisions::ForceLeaveOrvane() {
    orvaneColliders.clear();
    _isInsideOrvane = false;
}

void CharacterCollisions::EnterOrvane(engine::Collider& collider) {
    engine::Ref<engine::Collider> ref(&collider);
    // A collider is listed once, so a single exit is enough to remove it.
    if (std::find(orvaneColliders.begin(), orvaneColliders.end(), ref) == orvaneColliders.end())
        orvaneColliders.push_back(ref);
    // References that have become null are dropped, since they would otherwise keep the runner
    // counted as inside.
    std::erase(orvaneColliders, nullptr);
    _isInsideOrvane = !orvaneColliders.empty();
    // Taken from the collider entered last: a top at 25 gives 22.
    _values.OrvaneMaxY = collider.bounds().max().y - 3.0f;
}

// With two overlapping orvanes, leaving one keeps the runner inside until the other is left too.
void CharacterCollisions::ExitOrvane(engine::Collider& collider) {
    std::erase(orvaneColliders, engine::Ref<engine::Collider>(&collider));
    std::erase(orvaneColliders, nullptr);
    _isInsideOrvane = !orvaneColliders.empty();
}
