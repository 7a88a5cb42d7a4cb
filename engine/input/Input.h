#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Touches, mouse and keyboard as the frame sees them. Nothing reads a device: the
// app and the tests inject input, and the frame loop's BeginFrame makes what was
// injected since the previous frame current for exactly one frame.
//
//  - Touches are injected per frame: a finger held down is injected again every
//    frame (Stationary or Moved) until it Ended or was Canceled.
//  - Keys and mouse buttons keep their state across frames; a press or release
//    shows in GetKeyDown/GetKeyUp (GetMouseButtonDown/Up) for the frame after it
//    was injected. A press and release before the same frame show both edges.
//  - Mouse-wheel scrolling injected since the previous frame shows in
//    mouseScrollDelta for one frame (y up is away from the user), then reads 0.
//  - Text typed since the previous frame (what a keyboard would type into a text
//    field) shows in inputString for one frame: "\b" deletes, "\n" submits.
//  - The widget toolkit marks each touch it takes (a finger that went down on an
//    interface element) for the frame; game input leaves marked touches alone.
// Main thread only.
namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
BOOST_DESCRIBE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // pixels since the previous frame
    float deltaTime = 0.0f; // seconds since the previous change
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The key codes the game's shortcuts use, with the usual engine numbering.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Space = 32,
    Comma = 44,
    Period = 46,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    Less = 60,
    Greater = 62,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
};
// BOOST_DESCRIBE_ENUM takes at most 52 names, so the description is built in two runs.
BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_ENUM_BEGIN(KeyCode)
    BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, KeyCode, None, Backspace, Return, Escape, Space, Comma,
                               Period, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
                               Less, Greater)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, KeyCode, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P,
                                   Q, R, S, T, U, V, W, X, Y, Z)
            BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, KeyCode, UpArrow, DownArrow, RightArrow, LeftArrow,
                                       F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, RightShift, LeftShift)
                BOOST_DESCRIBE_ENUM_END(KeyCode)

                    class Input {
public:
    static constexpr int32_t kMouseButtons = 3; // left, right, middle

    static int32_t touchCount();
    // An index outside [0, touchCount) logs an error and gives a Canceled touch with fingerId -1.
    static Touch GetTouch(int32_t index);

    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition(); // pixels, z = 0
    // Wheel steps this frame (x sideways, y up); zero without scrolling.
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // UTF-8 text typed since the previous frame.
    static const std::string& inputString();

    // Whether the interface took this frame's touch of the finger.
    static bool IsTouchTaken(int32_t fingerId);
    static bool AnyTouchTaken();
    // Marks this frame's touch of the finger as taken; a finger without a touch
    // this frame is not marked.
    static void MarkTouchTaken(int32_t fingerId);

    // Injection, seen from the next BeginFrame on.
    static void InjectTouch(const Touch& touch);
    static void SetMouseButton(int32_t button, bool down);
    static void SetMousePosition(Vector2 position);
    // Adds to the next frame's wheel steps.
    static void InjectMouseScroll(Vector2 delta);
    static void SetKey(KeyCode key, bool down);
    static void InjectText(std::string_view text);

    // Called by the frame loop before the frame's callbacks.
    static void BeginFrame();
    static void ResetForTests();
};

} // namespace engine
