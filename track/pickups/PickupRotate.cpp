/*
 * Derives a spin angle from the time passed in and the z stored at activation; the track object's
 * events start and stop it.
 */
#include "track/pickups/PickupRotate.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"

ENGINE_REMAP_REFERENCES(PickupRotate, engine::Behaviour)

void PickupRotate::Prepare() {
    // A second pass would subscribe both handlers again.
    if (_spinning._created) return;
    _spinning._created = true;
    if (TrackObject* track = GetComponent<TrackObject>()) {
        m_activate = track->OnActivate.Subscribe([this] { Activate(); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { StopRotating(); });
    }
    _spinning._willRotate = false;
}

void PickupRotate::Activate() {
    _spinning._worldPosZ = transform()->position().z;
    _spinning._willRotate = true;
}

void PickupRotate::PhasedRotate(float time) {
    // Worked out afresh, not added up, so skipped steps cause no drift: by default, time 2 at z 50
    // gives 360 + 45 = 405.
    const float angle = _speed * time + _spinning._worldPosZ * _rotatePhase;
    engine::Transform* target = _target ? _target.get() : transform();
    target->SetLocalEulerAngles({_localEuler.x, angle, _localEuler.z});
    _localEuler.y = angle;
}
