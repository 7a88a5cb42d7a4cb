/*
 * Three per-frame turners. Rotate either adds a turn scaled by frame time or, with PingPong,
 * computes its angles afresh from the game clock; it needs Start to have stored the transform.
 * Rotator adds a fixed step, and RotateAroundTransform turns mouse input into angles and a
 * distance, from which it places itself anew each frame.
 */
#include "ui/framework/effects/decorations/Rotate.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace UI::Effects {

using engine::Mathf;
using engine::Vector3;

Rotate::Rotate(const Rotate& other)
    : engine::Behaviour(other), Rotate_X(other.Rotate_X), Rotate_Y(other.Rotate_Y), Rotate_Z(other.Rotate_Z),
      PingPong(other.PingPong), Rotate_X_To(other.Rotate_X_To), Rotate_Y_To(other.Rotate_Y_To),
      Rotate_Z_To(other.Rotate_Z_To), Rotate_X_Time_Offset(other.Rotate_X_Time_Offset),
      Rotate_Y_Time_Offset(other.Rotate_Y_Time_Offset), Rotate_Z_Time_Offset(other.Rotate_Z_Time_Offset),
      Speed(other.Speed) {}

void Rotate::Start() {
    m_trans = engine::Ref<engine::Transform>(transform());
}

namespace {

// The angle follows from the time alone, so no state is carried between frames. From 10 to 40 at
// speed 100, time 0.5 and no offset, 50 degrees run 30 up and 20 back, which gives 10 + 10 = 20.
float Swing(float from, float to, float timeOffset, float speed) {
    if (from == to) return 0.0f;
    return from + Mathf::PingPong(engine::Time::time() * speed + timeOffset, to - from);
}

} // namespace

void Rotate::Update() {
    engine::Transform* t = m_trans.get();
    if (!t) return;
    if (!PingPong) {
        const float dt = engine::Time::deltaTime();
        t->Rotate(Vector3{Rotate_X, Rotate_Y, Rotate_Z} * dt);
        return;
    }
    t->SetEulerAngles({Swing(Rotate_X, Rotate_X_To, Rotate_X_Time_Offset, Speed),
                       Swing(Rotate_Y, Rotate_Y_To, Rotate_Y_Time_Offset, Speed),
                       Swing(Rotate_Z, Rotate_Z_To, Rotate_Z_Time_Offset, Speed)});
}

void Rotator::Update() {
    transform()->Rotate(Vector3{0.5f, 0.0f, 0.0f});
}

void RotateAroundTransform::Update() {
    const engine::Transform* target = _target.get();
    if (!target) return;
    // Scrolling by +1 in a 0.02 s frame shortens the distance by 0.2.
    _distance += -10.0f * engine::Input::mouseScrollDelta().y * engine::Time::deltaTime();
    if (engine::Input::GetMouseButton(0)) {
        const Vector3 mouse = engine::Input::mousePosition();
        // Zero marks that no drag is under way. The first frame of a press takes the current
        // position as the last one, so the movement is zero and the view doesn't jump.
        if (_dragged._lastMousePosition == Vector3::zero()) _dragged._lastMousePosition = mouse;
        const Vector3 moved = mouse - _dragged._lastMousePosition;
        _eulerAngles.y += moved.x;
        // Stopping short of 90 degrees keeps the line of sight from running parallel to the up
        // vector that LookAt is given below.
        _eulerAngles.x = Mathf::Clamp(_eulerAngles.x - moved.y, -89.0f, 89.0f);
        _dragged._lastMousePosition = mouse;
    } else {
        _dragged._lastMousePosition = Vector3::zero();
    }
    const Vector3 focus = target->position() + _offset;
    // With zero angles and a distance of 5 the object sits five units behind the focus, along the
    // forward axis.
    transform()->SetPosition(focus - engine::Quaternion::Euler(_eulerAngles) * Vector3::forward() * _distance);
    transform()->LookAt(focus, Vector3::up());
}

} // namespace UI::Effects
