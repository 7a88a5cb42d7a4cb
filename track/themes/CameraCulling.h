#pragma once
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"

#include <array>

// Per-layer cull distances for the camera on its object (0: the far plane). The
// theme sets the distance of the "TransparentFX" layer to its glow falloff.
class CameraCulling : public engine::Behaviour {
public:
    void Awake() override { _found._camera = gameObject()->GetComponent<engine::Camera>(); }
    void SetTransparentFXCullingDistance(float value);

    std::array<float, 32> _distances{};

private:
    // The camera it finds in Awake; a copy finds its own.
    struct Found {
        engine::Ref<engine::Camera> _camera;
    };
    engine::FreshInCopies<Found> _found;
};
