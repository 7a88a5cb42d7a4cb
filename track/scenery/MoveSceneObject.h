#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class CharacterCamera;

// Drifts its object with the camera's speed, in steps: a speed change of up to
// MinCameraSpeedDelta keeps the drift speed, a larger one restarts the drift from
// the object's position then.
class MoveSceneObject : public engine::Behaviour {
public:
    static constexpr float MinCameraSpeedDelta = 0.15f;

    MoveSceneObject() = default;
    MoveSceneObject(const MoveSceneObject& other)
        : engine::Behaviour(other), vector(other.vector), MaxMagnitude(other.MaxMagnitude),
          _speedMultiplier(other._speedMultiplier) {}

    void Update() override;
    // One frame's drift at the given camera speed.
    void Drift(float cameraSpeed, float deltaTime);
    void UpdatePosition(engine::Vector3 localPosition);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float value) { _speedMultiplier = value; }
    float LastCameraSpeed() const { return _lastCameraSpeed; }
    engine::Vector3 StartLocal() const { return _startLocal; }

    engine::Vector3 vector;
    float MaxMagnitude = 1;

private:
    CharacterCamera* characterCamera = nullptr;
    float _speedMultiplier = 1;
    float _lastCameraSpeed = 0;
    engine::Vector3 _startLocal;
};
