/*
 * Moves a cloud after its anchor in LateUpdate, smoothing only x and yaw. The two smoothing
 * velocities persist between frames and are cleared whenever the component is enabled or disabled.
 */
#include "presentation/effects/ParticleFollow.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

#include <cmath>

ENGINE_REMAP_REFERENCES(ParticleFollow, engine::Behaviour)

void ParticleFollow::Awake() {
    // Every later yaw starts from this authored rotation.
    baseRotation = transform()->localEulerAngles();
    gameObject()->SetActive(false);
}

void ParticleFollow::LateUpdate() {
    const engine::Transform* target = Target.get();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 current = transform()->position();
    const engine::Vector3 anchor = target->position();

    float x = engine::Mathf::SmoothDamp(current.x, anchor.x, tweenVelocity, TweenTime, engine::Mathf::Infinity, dt);
    // A NaN left in the velocity would spoil each later frame, so it is cleared and the cloud
    // keeps its x.
    if (std::isnan(x)) {
        ResetVelocities();
        x = current.x;
    }
    transform()->SetPosition(engine::Vector3(x, anchor.y, anchor.z));

    // The step starts from the base yaw each frame: the lean grows with how fast the
    // anchor turns, not with how far it has turned.
    float yaw = engine::Mathf::SmoothDampAngle(baseRotation.y, target->localEulerAngles().y, tweenRotVelocity,
                                               RotationTweenTime, engine::Mathf::Infinity, dt);
    // Adds at most 5.5 degrees either way; different SineOffset values keep clouds from swaying in
    // step.
    yaw += kSwayDegrees * std::sin(SineOffset + engine::Time::realtimeSinceStartup() * SineSpeed);
    transform()->SetLocalEulerAngles(engine::Vector3(baseRotation.x, yaw, baseRotation.z));
}
