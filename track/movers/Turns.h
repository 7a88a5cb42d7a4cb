#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"

class MovingCarActivity;

// A turn marker volume: the position and orientation a car turns to.
class MovingCarDirectionChange : public engine::Behaviour {
public:
    engine::Transform* TargetDirection() const { return _targetDirection.get(); }
    engine::Ref<engine::Transform> _targetDirection;

    ENGINE_REFERENCES(MovingCarDirectionChange, _targetDirection);
};

class ITurnable {
public:
    virtual ~ITurnable() = default;
    virtual void Init(MovingCarActivity& activity) = 0;
    virtual void Turn() = 0;
    virtual void StartTurning(engine::Collider& trigger) = 0;
    virtual void Reset() = 0;
};

// Turns a car toward a marker's target through a halfway rotation, by how far the
// car has come along the line from where the turn started to the target.
class LerpedTurn : public engine::Behaviour, public ITurnable {
public:
    void Init(MovingCarActivity& activity) override;
    void Turn() override;
    void StartTurning(engine::Collider& trigger) override;
    void Reset() override;
    bool Turning() const { return _turning; }

protected:
    // The progress of the turn in progress, 0 to 1.
    float Progress() const;

    engine::Ref<MovingCarActivity> _movingCarActivity;
    bool _turning = false;
    engine::Ref<engine::Collider> _turnTrigger;
    engine::Vector3 _turnStartPoint;
    engine::Quaternion _turnStartRotation;
    engine::Vector3 _dirToTarget;
    float _distanceStartToTarget = 0;
    engine::Quaternion _turnTargetRotation;
    engine::Quaternion _turnHalfWayRotation;
};

// A turn that slows the car to half speed at its midpoint.
class DeceleratedLerpedTurn : public LerpedTurn {
public:
    void Turn() override;
};
