/*
 * Rotates a car through a turn by the distance it has covered, not by time. StartTurning fixes the
 * start, halfway and target rotations when the car meets a marker; each Turn then measures
 * Progress from the car's position and sets the rotation, leaving the movement to other code. Init
 * must supply the car first, since without it StartTurning and Turn do nothing.
 */
#include "track/movers/Turns.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "track/movers/Activities.h"

ENGINE_REMAP_REFERENCES(MovingCarDirectionChange, engine::Behaviour)

void LerpedTurn::Init(MovingCarActivity& activity) {
    _movingCarActivity = engine::Ref<MovingCarActivity>(&activity);
}

void LerpedTurn::Reset() {
    _turnTrigger.reset();
    _turning = false;
}

void LerpedTurn::StartTurning(engine::Collider& trigger) {
    const auto* marker = trigger.gameObject()->GetComponent<MovingCarDirectionChange>();
    const engine::Transform* target = marker ? marker->TargetDirection() : nullptr;
    MovingCarActivity* car = _movingCarActivity.get();
    if (!target || !car || _turning || _turnTrigger.get() == &trigger) return;
    _turning = true;
    _turnTrigger = engine::Ref<engine::Collider>(&trigger);
    const engine::Transform& at = *car->transform();
    _turnStartPoint = at.position();
    _turnStartRotation = at.rotation();
    _turnTargetRotation = target->rotation();
    const engine::Vector3 toTarget = target->position() - at.position();
    _distanceStartToTarget = toTarget.magnitude();
    _dirToTarget = toTarget.normalized();
    const engine::Vector3 halfWayUp = (at.up() + target->up()).normalized();
    // Sharp means turning more than 90 degrees toward a target behind the car; the halfway heading
    // is then the straight line to it. Otherwise that line is bent away from the target's forward:
    // (0.71, 0, 0.71) with forward (1, 0, 0) becomes about (0.58, 0, 0.81).
    const bool sharp = engine::Quaternion::Angle(at.rotation(), target->rotation()) > 90 &&
                       engine::Vector3::Dot(at.forward(), _dirToTarget) < 0;
    const engine::Vector3 halfWayForward =
        sharp ? _dirToTarget : (_dirToTarget - target->forward() * 0.2f).normalized();
    _turnHalfWayRotation = engine::Quaternion::LookRotation(halfWayForward, halfWayUp);
}

float LerpedTurn::Progress() const {
    const MovingCarActivity* car = _movingCarActivity.get();
    if (!car || _distanceStartToTarget <= 0) return 1;
    const float p =
        engine::Vector3::Dot(car->transform()->position() - _turnStartPoint, _dirToTarget) / _distanceStartToTarget;
    return p > 0.99f ? 1.0f : p;
}

void LerpedTurn::Turn() {
    MovingCarActivity* car = _movingCarActivity.get();
    if (!_turning || !car) return;
    const float p = Progress();
    // Each half of the way spans one full Slerp: p 0.25 is midway to the halfway rotation, p 0.75
    // midway from there to the target.
    car->transform()->SetRotation(
        p < 0.5f ? engine::Quaternion::Slerp(_turnStartRotation, _turnHalfWayRotation, 2 * p)
                 : engine::Quaternion::Slerp(_turnHalfWayRotation, _turnTargetRotation, (p - 0.5f) * 2));
    if (p >= 1) Reset();
}

void DeceleratedLerpedTurn::Turn() {
    // Read before the base call, which may end the turn. Acceleration runs 1, 0.75, 0.5, 0.75 at p
    // 0, 0.25, 0.5, 0.75.
    const float p = _turning ? Progress() : 1.0f;
    LerpedTurn::Turn();
    if (MovingCarActivity* car = _movingCarActivity.get(); car && _turning)
        car->Acceleration = 1 - engine::Mathf::PingPong(p, 0.5f);
}
