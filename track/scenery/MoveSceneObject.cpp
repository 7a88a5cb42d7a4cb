#include "track/scenery/MoveSceneObject.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"

#include <cmath>

void MoveSceneObject::Update() {
    if (!characterCamera) characterCamera = CharacterCamera::Instance();
    if (characterCamera) Drift(characterCamera->Speed(), engine::Time::deltaTime());
}

void MoveSceneObject::Drift(float cameraSpeed, float deltaTime) {
    if (std::fabs(_lastCameraSpeed - cameraSpeed) > MinCameraSpeedDelta) {
        _lastCameraSpeed = cameraSpeed;
        _startLocal = transform()->localPosition();
    }
    if (!(cameraSpeed > 0) || std::isinf(_lastCameraSpeed)) return;
    transform()->SetLocalPosition(transform()->localPosition() +
                                  vector * (_lastCameraSpeed * _speedMultiplier * deltaTime));
}

void MoveSceneObject::UpdatePosition(engine::Vector3 localPosition) {
    _startLocal = localPosition;
    transform()->SetLocalPosition(localPosition);
}
