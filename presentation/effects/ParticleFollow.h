#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"

// Lets a particle cloud trail a moving anchor: after every frame it copies the
// anchor's height and depth, eases toward its sideways position, and leans toward
// the anchor's yaw with a slight sway. Clouds start hidden; the owner shows them.
class ParticleFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    float TweenTime = 0.1f;
    float SineOffset = 0.0f;
    float SineSpeed = 1.0f;
    float RotationTweenTime = 0.1f;

    void Awake() override;
    void OnEnable() override { ResetVelocities(); }
    void OnDisable() override { ResetVelocities(); }
    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(ParticleFollow, Target);

private:
    static constexpr float kSwayDegrees = 5.5f;

    void ResetVelocities() {
        tweenVelocity = 0.0f;
        tweenRotVelocity = 0.0f;
    }

    float tweenVelocity = 0.0f;
    float tweenRotVelocity = 0.0f;
    engine::Vector3 baseRotation;
};
