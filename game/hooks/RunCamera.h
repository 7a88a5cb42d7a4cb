#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/HookSlot.h"

#include <cstdint>

namespace engine {
class Animation;
class Camera;
class Transform;
} // namespace engine

// What the game states and the run controller need of the follow camera: its
// camera (the field of view), the animation of the rig it hangs under, its state
// and the menu view. The follow camera installs itself here; until then field-of-
// view changes, rig clips and camera states are dropped.
class IRunCamera {
public:
    enum class CameraState : int32_t { Menu = 0, DefaultRunning = 1, Custom = 2 };

    virtual ~IRunCamera() = default;
    virtual engine::Camera* Camera() = 0;
    // The legacy animation of the camera rig (the follow camera's parent).
    virtual engine::Animation* RigAnimation() = 0;
    virtual void SetCameraState(CameraState state) = 0;
    // The current preset's camera offset from the runner.
    virtual engine::Vector3 CameraPositionOffset() const = 0;
    // Applies the default menu preset at once with that position and rotation.
    virtual void SetCameraDataForcefully(engine::Vector3 position, engine::Quaternion rotation) = 0;
    virtual void Shake() = 0;
    // The transform under the game camera that carries the revive particles.
    virtual engine::Transform* ReviveEffectTransform() = 0;
    // From the runner's game z over that many units the camera dips into a tunnel.
    virtual void EnterCameraModifierCollider(float colliderLength) = 0;
    // Ends a tunnel dip (the camera's offset curve is cleared).
    virtual void ClearTunnelOffset() = 0;
};

using RunCamera = HookSlot<IRunCamera>;
