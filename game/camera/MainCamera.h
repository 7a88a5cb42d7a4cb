#pragma once
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// The follow camera's companion on the same object: it holds the sky plane, the
// anchor of the revive effect and the speed stripes, and switches them on when it
// is created. The sky plane draws first (render queue at most 1000); in demo-video
// mode the camera sees to 3000 and the sky plane stands at z 2900, 700 wide.
class MainCamera : public engine::Behaviour {
public:
    static constexpr int32_t SkyPlaneRenderQueue = 1000;

    engine::Transform* SkyPlane() const { return _skyPlaneTransform.get(); }
    engine::Transform* ReviveEffectTransform() const { return _reviveEffectTransform.get(); }
    engine::Camera* Camera() const { return _camera.get(); }

    void Awake() override;

    // ---- scene values
    engine::Ref<engine::Transform> _skyPlaneTransform;
    engine::Ref<engine::Transform> _reviveEffectTransform;
    engine::Ref<engine::Transform> _speedStripesTransform;

private:
    engine::Ref<engine::Camera> _camera;
};
