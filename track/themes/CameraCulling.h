#pragma once
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"

#include <array>

// Per-layer cull distances for the camera on its object (0: the far plane). The
// theme sets the distance of the "TransparentFX" layer to its glow falloff.
class CameraCulling : public engine::Behaviour {
public:
    CameraCulling() = default;
    CameraCulling(const CameraCulling& other) : engine::Behaviour(other), _distances(other._distances) {}

    void Awake() override { _camera = gameObject()->GetComponent<engine::Camera>(); }
    void SetTransparentFXCullingDistance(float value);

    std::array<float, 32> _distances{};

private:
    engine::Ref<engine::Camera> _camera;
};
