/*
 * Moves the runner sideways between three lanes. A request passes the ignored-direction check,
 * then either queues behind a change going the same way or replaces whatever runs with a new
 * routine. That routine tweens the fractional lane position, the shared lateral x and the model's
 * lean together, frame by frame. The target lane moves when a change starts and the current lane
 * when it ends, so the two differ in between.
 */
#include "game/character/CharacterLanes.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "foundation/logging/SDebug.h"
#include "game/character/CharacterHost.h"
#include "game/curves/pMath.h"

#include <cmath>

using engine::Vector3;

TrackLane CharacterLanes::GetLaneFromIndex(int32_t laneIndex) {
    switch (laneIndex) {
    case 0:
        return TrackLane::Left;
    case 1:
        return TrackLane::Mid;
    case 2:
        return TrackLane::Right;
    default:
        SDebug::LogErrorFormat("Cannot convert lane index {0} to lane. Return {1}", laneIndex, TrackLane::Mid);
        return TrackLane::Mid;
    }
}

void CharacterLanes::Reset() {
    // Target, current lane, fractional position and x must agree, as the next change starts from
    // them: lane 1 goes with x 20.
    _trackIndexTarget = CharacterValues::InitialTrackIndex;
    SetTrackIndexCurrent(CharacterValues::InitialTrackIndex);
    _values.x = CharacterValues::LaneWidth * CharacterValues::InitialTrackIndex;
    _trackIndexPosition = CharacterValues::InitialTrackIndex;
    _trackMovement = 0;
    _trackMovementNext = 0;
    _ignoredMovement = 0;
}

void CharacterLanes::SetTrackIndexCurrent(int32_t value) {
    // Setting the same lane again must not overwrite the previous one: after 1, 2, 2 the previous
    // lane is still 1.
    if (value == _trackIndex) return;
    _trackIndexPrevious = _trackIndex;
    _trackIndex = value;
}

void CharacterLanes::ChangeTrackCenter() {
    if (_trackIndex == 0)
        ChangeTrackBy(1);
    else if (_trackIndex == 2)
        ChangeTrackBy(-1);
}

void CharacterLanes::ChangeTrackBy(int32_t trackDelta) {
    const float speed = _host.RunSpeed();
    const float constant = _host.IsTeleboard() ? CharacterValues::TRACK_SWITCH_SPEED_CONSTANT_TELEBORD
                                               : CharacterValues::TRACK_SWITCH_SPEED_CONSTANT_DEFAULT;
    // The duration is per lane and shrinks with speed: at speed 60 the default constant gives 30 /
    // 60 = 0.5 seconds. At speed 0 it is 0, which makes the change finish in a single pass.
    ChangeTrackBy(trackDelta, speed > 0 ? constant / speed : 0.0f);
}

void CharacterLanes::ChangeTrackBy(int32_t trackDelta, float duration) {
    // With nothing ignored this field is 0, so a request for no movement also ends here.
    if (trackDelta == _ignoredMovement) return;
    // A request the same way as the change in progress only queues: the warp belongs to a change that starts.
    if (trackDelta == _trackMovement) {
        // There is one slot, so repeated requests during a change still add just one more lane.
        _trackMovementNext = trackDelta;
        return;
    }
    ForceChangeTrack(trackDelta, duration);
    if (_host.IsTeleboard() && !_host.IsFlying()) {
        if (trackDelta == -1)
            Teleboard({-CharacterValues::LaneWidth, 0, 1});
        else if (trackDelta == 1)
            Teleboard({CharacterValues::LaneWidth, 0, 1});
    }
}

void CharacterLanes::Teleboard(Vector3 offset) {
    if (!_values.OnTeleboardStart.HasSubscribers()) return;
    const float speed = _host.RunSpeed();
    _values.OnTeleboardStart.Invoke(speed > 0 ? 17.0f / speed : 0.0f, offset, speed);
}

void CharacterLanes::ForceChangeTrack(int32_t movement, float duration) {
    // Stops a running change where it stands; the new one picks up from the position, x and lean
    // reached so far.
    _host.StopRoutines();
    _host.StartRoutine(ChangeTrackRoutine(movement, duration));
}

engine::Routine CharacterLanes::ChangeTrackRoutine(int32_t movement, float duration) {
    if (movement == _ignoredMovement) co_return;
    _trackMovement = movement;
    _trackMovementNext = 0;
    // Counts from the target, not the current lane. A change from 1 to 2 reversed halfway has
    // target 2 and position 1.5, so it heads for lane 1 over a distance of 0.5 and takes half the
    // per-lane duration.
    const int32_t newTrackIndex = _trackIndexTarget + movement;
    const float distance = std::fabs(static_cast<float>(newTrackIndex) - _trackIndexPosition);
    const float startPosition = _trackIndexPosition;
    const float startX = _values.x;
    const float endX = CharacterValues::LaneWidth * static_cast<float>(newTrackIndex);
    const float dir = engine::Mathf::Sign(static_cast<float>(newTrackIndex - _trackIndexTarget));
    const float startRotation = _characterRotation;
    const OnChangeTrackDirection direction =
        movement >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left;
    // Off the road the host takes over, before the target is altered or listeners hear of a
    // change.
    if (newTrackIndex < 0 || newTrackIndex >= 3) {
        _host.EndLaneChangeAtRoadEdge(newTrackIndex, movement);
        co_return;
    }
    _values.OnChangeTrack.Invoke(direction);
    _trackIndexTarget = newTrackIndex;
    // A tween on game time: every frame t = elapsed / time from 0, and finally exactly 1.
    const float time = distance * duration;
    const float start = engine::Time::time();
    for (float t = time > 0 ? 0.0f : 1.0f;; t = time > 0 ? (engine::Time::time() - start) / time : 1.0f) {
        // Written as a negation so that a NaN also ends the loop. Clamping t then lands the runner
        // exactly on the lane after a frame that overshoots.
        const bool last = !(t < 1.0f);
        if (last) t = 1.0f;
        _trackIndexPosition = engine::Mathf::Lerp(startPosition, static_cast<float>(newTrackIndex), t);
        _values.x = engine::Mathf::Lerp(startX, endX, t);
        // The lean left by an interrupted change fades out linearly while this change's own lean
        // is added to it.
        _characterRotation =
            pMath::Bell(t) * dir * _values._characterAngle + engine::Mathf::Lerp(startRotation, 0.0f, t);
        _host.SetCharacterModelLocalRotation(engine::Quaternion::AngleAxis(_characterRotation, Vector3::up()));
        if (last) break;
        co_yield {};
    }
    // A completed change lifts the block on the other direction, but keeps one set for its own
    // direction.
    if (movement != _ignoredMovement) _ignoredMovement = 0;
    SetTrackIndexCurrent(newTrackIndex);
    _trackMovement = 0;
    // The queued change clears the slot itself when it starts.
    if (_trackMovementNext != 0) _host.StartRoutine(ChangeTrackRoutine(_trackMovementNext, duration));
}
