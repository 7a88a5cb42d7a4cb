#pragma once
#include "engine/scene/Transform.h"

// A visual effect that a theme attaches to the runner: initialised once with the
// runner's transform, then updated once per frame by the runner's effects.
class ThemeEffect {
public:
    virtual ~ThemeEffect() = default;
    virtual void Initialize(engine::Transform* root) = 0;
    virtual void UpdateEffect() = 0;
};
