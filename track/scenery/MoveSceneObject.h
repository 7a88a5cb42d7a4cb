#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"

class CharacterCamera;

// Drifts its object with the camera's speed, in steps: a speed change of up to
// MinCameraSpeedDelta keeps the drift speed, a larger one restarts the drift from
// the object's position then.
class MoveSceneObject : public engine::Behaviour {
public:
    static constexpr float MinCameraSpeedDelta = 0.15f;

    void Update() override;
    // One frame's drift at the given camera speed.
    void Drift(float cameraSpeed, float deltaTime);
    void UpdatePosition(engine::Vector3 localPosition);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float value) { _speedMultiplier = value; }
    float LastCameraSpeed() const { return _drift._lastCameraSpeed; }
    engine::Vector3 StartLocal() const { return _drift._startLocal; }

    engine::Vector3 vector;
    float MaxMagnitude = 1;

private:
    // What it follows and where the drift started; a copy starts still.
    struct Followed {
        CharacterCamera* characterCamera = nullptr;
        float _lastCameraSpeed = 0;
        engine::Vector3 _startLocal;
    };
    engine::FreshInCopies<Followed> _drift;
    float _speedMultiplier = 1;
};
