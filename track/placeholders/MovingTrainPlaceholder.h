#pragma once
#include "track/placeholders/Placeholder.h"

#include <string>

// A placeholder that spawns a moving train and gives it its speed: the first
// moving train below the placeholder takes the placeholder's speed as soon as it is
// placed, so its collider fits the speed before its chunk comes into play.
class MovingTrainPlaceholder : public Placeholder {
public:
    MovingTrainPlaceholder() = default;

    float Speed() const { return _speed; }
    // Authored with the chunk template.
    void SetSpeed(float speed) { _speed = speed; }

    engine::Transform* InitializeSpawnedInstance(engine::Transform* instance, const std::string& newName) override;
    // Makes the thread's list it looks for trains in before the run needs it.
    void Awake() override;

private:
    float _speed = 1;
};
