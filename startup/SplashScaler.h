#pragma once
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// Scales the splash picture to the screen once (again when asked), seen through
// an orthographic camera.
class SplashScaler : public engine::Behaviour {
public:
    static constexpr float kHeightOverWidth = 2.1653333f;
    float iPhoneXresolution_height = 0;
    float iPhoneXresolution_width = 0;
    bool passed = false;
    engine::Ref<engine::Camera> cam;
    bool repositionNow = false;

    void Update() override;
};
