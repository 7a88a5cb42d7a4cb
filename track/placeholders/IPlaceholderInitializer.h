#pragma once

namespace engine {
class Transform;
}
class Placeholder;

// A component beside a placeholder that adjusts every instance the placeholder spawns.
class IPlaceholderInitializer {
public:
    virtual ~IPlaceholderInitializer() = default;
    virtual void Initialize(Placeholder& parent, engine::Transform* spawnedObject) = 0;
};
