/*
 * Each frame moves the object along its vector at a held copy of the camera's speed, looking the
 * camera up until one is found.
 */
#include "track/scenery/MoveSceneObject.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"

#include <cmath>

void MoveSceneObject::Update() {
    if (!_drift.characterCamera) _drift.characterCamera = CharacterCamera::Instance();
    if (_drift.characterCamera) Drift(_drift.characterCamera->Speed(), engine::Time::deltaTime());
}

void MoveSceneObject::Drift(float cameraSpeed, float deltaTime) {
    // With 10 held, 10.1 keeps drifting at 10 and 10.2 replaces it.
    if (std::fabs(_drift._lastCameraSpeed - cameraSpeed) > MinCameraSpeedDelta) {
        _drift._lastCameraSpeed = cameraSpeed;
        _drift._startLocal = transform()->localPosition();
    }
    // The negated test also stops on NaN, which would otherwise spoil the position for good.
    if (!(cameraSpeed > 0) || std::isinf(_drift._lastCameraSpeed)) return;
    transform()->SetLocalPosition(transform()->localPosition() +
                                  vector * (_drift._lastCameraSpeed * _speedMultiplier * deltaTime));
}

void MoveSceneObject::UpdatePosition(engine::Vector3 localPosition) {
    _drift._startLocal = localPosition;
    transform()->SetLocalPosition(localPosition);
}
