#include "track/pickups/PickupRotate.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"

PickupRotate::PickupRotate(const PickupRotate& other)
    : engine::Behaviour(other), _target(other._target), _speed(other._speed), _rotatePhase(other._rotatePhase),
      _localEuler(other._localEuler) {}

ENGINE_REMAP_REFERENCES(PickupRotate, engine::Behaviour)

void PickupRotate::Prepare() {
    if (_created) return;
    _created = true;
    if (TrackObject* track = GetComponent<TrackObject>()) {
        m_activate = track->OnActivate.Subscribe([this] { Activate(); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { StopRotating(); });
    }
    _willRotate = false;
}

void PickupRotate::Activate() {
    _worldPosZ = transform()->position().z;
    _willRotate = true;
}

void PickupRotate::PhasedRotate(float time) {
    const float angle = _speed * time + _worldPosZ * _rotatePhase;
    engine::Transform* target = _target ? _target.get() : transform();
    target->SetLocalEulerAngles({_localEuler.x, angle, _localEuler.z});
    _localEuler.y = angle;
}
