#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// Components on a route-chunk placeholder's object that set up each object the
// placeholder has just spawned and placed under itself. The placeholder (the route
// chunks' own component) calls every such component of its object, in the
// object's component order, for each spawned object.
class IPlaceholderInitializer {
public:
    virtual ~IPlaceholderInitializer() = default;
    virtual void Initialize(engine::Behaviour& parent, engine::Transform& spawnedObject) = 0;
};
