#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <cstdint>

// Touches to the interface. Each frame (engine/ui/core/Toolkit.h) the injected touches
// are followed finger by finger:
//  - A touch that begins hits the collider under it (HitTest); that object is pressed
//    (OnHover(true), OnPress(true)) and selected, and the finger is taken: Input marks
//    its touches until it ends, so game input leaves them alone. A touch that hits
//    nothing takes nothing and drops the selection.
//  - While held, the touch drags the pressed object once it travelled farther than
//    the camera's drag threshold, and hovers whatever is under it.
//  - When it ends, the pressed object hears OnPress(false) (and OnDragEnd), and a
//    click when the touch ends on that same object no farther than the click threshold
//    from where it began, however many frames later. A cancelled touch, or a finger
//    no longer injected, is released without a click.
//  - While input is locked (engine/ui/query/Readiness.h) new touches are ignored;
//    touches already down go on until they end.
//
// Hit testing: the event cameras in their order (highest depth first) each look for
// colliders of the layers they see whose box holds the point and that no clipping
// panel above them cuts away; the first camera with one decides. Among its
// candidates the one in the deepest panel wins, then the one of the deepest widget
// (its object's widget, else the deepest widget beneath it), then the one later in
// the hierarchy. Main thread only.
namespace engine {
class GameObject;
}

namespace engine::ui {

class EventCamera;

struct Hit {
    GameObject* object = nullptr;
    EventCamera* camera = nullptr;
    Vector3 point; // where the tap meets the collider, in the world
    explicit operator bool() const { return object != nullptr; }
};

struct TouchState {
    int32_t fingerId = 0;
    Vector2 startPosition;
    Vector2 position;
    Vector2 delta;      // since the previous frame
    Vector2 totalDelta; // since the touch began
    Ref<GameObject> pressed;
    Ref<GameObject> current; // what is under the touch
    Ref<EventCamera> camera;
    bool dragStarted = false;
    bool clickable = true; // still within the click threshold
    bool ignored = false;  // began while input was locked
    bool seen = false;
};

class EventSystem {
public:
    // What a tap at the screen point (pixels) would reach; settles the layout first.
    static Hit HitTest(Vector2 screen);

    // The frame's touches and typed text; run by the toolkit's pass.
    static void ProcessFrame();

    // The touch being told about, during a notification; none otherwise.
    static const TouchState* currentTouch();
    static EventCamera* currentCamera();
    // Where the last touch was, in pixels.
    static Vector2 lastTouchPosition();
    static GameObject* selectedObject();
    // Deselects the old object and selects the new one (none drops the selection).
    static void SetSelectedObject(GameObject* object);
    // The object under the most recent touch still down; none without touches.
    static GameObject* hoveredObject();
    static int32_t activeTouchCount();
    // Whether a touch is down on the object now.
    static bool IsPressed(const GameObject& object);

    static void ResetForTests();
};

} // namespace engine::ui
