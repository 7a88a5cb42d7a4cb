#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// Makes a board shown on its own float: its local position and world rotation drift
// around their start values along six independent eased back-and-forth channels,
// after a short random delay. The drift runs on the shared routine runner, so it
// goes on while the component is disabled, and on unscaled time, so it goes on at
// time scale 0; it ends when floating is switched off or the component goes.
class BoardAnimation : public engine::Behaviour {
public:
    // One eased back-and-forth: phase, direction and side.
    struct Channel {
        float p = 0;
        float d = 1;
        float s = 1;
        // Position channels turn at p > 1 and p < 0, rotation channels at p >= 1 and p <= 0.
        float Step(float advance, float difference, bool inclusiveTurns);
    };

    bool _animateFloating = true;
    float xPositiondifference = 2, yPositiondifference = 2, zPositiondifference = 0;
    float xPositionSpeed = 1.5f, yPositionSpeed = 1.5f, zPositionSpeed = 0;
    float xRotationDifference = 4, yRotationDifference = 4, zRotationDifference = 4;
    float xRotationSpeed = 0.5f, yRotationSpeed = 0.5f, zRotationSpeed = 0.5f;

    void Start() override { Init(transform()); }
    // Only the first call has an effect.
    void Init(engine::Transform* board);

    bool started() const { return set; }
    float delay() const { return _delay; }
    engine::Vector3 startPosition() const { return _startPosition; }
    engine::Vector3 startRotation() const { return _startRotation; }

private:
    static engine::Routine Floating(engine::Ref<BoardAnimation> self);

    engine::Ref<engine::Transform> boardObject;
    engine::Vector3 _startPosition;
    engine::Vector3 _startRotation;
    float _delay = 0;
    bool set = false;
};

// Starts the default clip of its object's animation at a random point, so that
// copies of one object do not move in step. An authored animation is left alone.
class OffsetAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> _anim;

    void Start() override;
    float startTime() const { return _time; }

private:
    float _time = 0;
};
