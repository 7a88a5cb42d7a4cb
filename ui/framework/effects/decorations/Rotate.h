#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

// Turning decorations, once per frame:
//  - Rotate turns its object about its own axes by Rotate_X/Y/Z degrees a second; with
//    PingPong it instead sets the world angles, each axis swinging from its start to
//    its `_To` angle and back at Speed degrees a second of game time (shifted by the
//    axis's time offset); an axis whose two angles are equal is held at 0.
//  - Rotator turns its object half a degree about its own x axis every frame.
//  - RotateAroundTransform orbits a target for inspecting it: the mouse wheel moves it
//    nearer or farther, a drag with the primary button turns the view (the pitch kept
//    within ±89°), and it always looks at the target (plus the offset).

namespace UI::Effects {

class Rotate : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_trans;
    float Rotate_X = 0.0f;
    float Rotate_Y = 0.0f;
    float Rotate_Z = 0.0f;
    bool PingPong = false;
    float Rotate_X_To = 0.0f;
    float Rotate_Y_To = 0.0f;
    float Rotate_Z_To = 0.0f;
    float Rotate_X_Time_Offset = 0.0f;
    float Rotate_Y_Time_Offset = 0.0f;
    float Rotate_Z_Time_Offset = 0.0f;
    float Speed = 100.0f;

    Rotate() = default;
    Rotate(const Rotate& other);

    void Start() override;
    void Update() override;
};

class Rotator : public engine::Behaviour {
public:
    Rotator() = default;
    Rotator(const Rotator&) = default;

    void Update() override;
};

class RotateAroundTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset{0.0f, 0.0f, 0.0f};
    engine::Vector3 _eulerAngles{0.0f, 0.0f, 0.0f};
    float _distance = 1.0f;

    RotateAroundTransform() = default;

    void Update() override;

private:
    // Where the pointer was last frame.
    struct Dragged {
        engine::Vector3 _lastMousePosition{0.0f, 0.0f, 0.0f};
    };
    engine::FreshInCopies<Dragged> _dragged;
};

} // namespace UI::Effects
