/*
 * Double-buffers input in one shared state: injection calls write the "next" members, queries read
 * the current ones, and Input::BeginFrame moves the first into the second. Injecting during a
 * frame therefore changes no answer until the next BeginFrame. The marks of taken touches are the
 * exception: they are written straight into the current frame and dropped when the next one
 * begins. Keys and mouse buttons share one template, reached only after their number has been
 * checked to fit its slots.
 */
#include "engine/input/Input.h"

#include "engine/loop/Debug.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

namespace engine {

namespace {

// Held state and one-frame edges for N buttons: what the frame sees, and what was
// injected for the next frame.
template <size_t N>
struct Buttons {
    std::bitset<N> held, down, up;
    std::bitset<N> nextHeld, nextDown, nextUp;

    // Compares with nextHeld, not held, so repeating a press records no second edge. Press,
    // release, press before one frame leaves down and up both set and held true.
    void Set(size_t i, bool pressed) {
        if (nextHeld[i] == pressed) return;
        nextHeld[i] = pressed;
        (pressed ? nextDown : nextUp)[i] = true;
    }
    void BeginFrame() {
        // Copied, not swapped: nextHeld must carry over as the state Set compares with, while the
        // edges below are cleared so that they last one frame.
        held = nextHeld;
        down = nextDown;
        up = nextUp;
        nextDown.reset();
        nextUp.reset();
    }
};

// LeftShift, 304, is the largest code now. KeySlot refuses codes from 320 up, so a larger KeyCode
// needs this raised or it will never register.
constexpr size_t kKeySlots = 320; // past the largest KeyCode

struct InputState {
    std::vector<Touch> touches;
    std::vector<Touch> nextTouches;
    Buttons<Input::kMouseButtons> mouse;
    Buttons<kKeySlots> keys;
    Vector3 mousePosition;
    Vector3 nextMousePosition;
    Vector2 scroll;
    Vector2 nextScroll;
    std::string text;
    std::string nextText;
    std::vector<int32_t> taken; // fingers the interface took this frame
};

// Built on first use. ResetForTests assigns into this same object, so references to it stay valid.
InputState& State() {
    static InputState state;
    return state;
}

// Writes slot only when it returns true; callers leave it uninitialised and must test the result
// first. KeyCode::None is refused, as are negative values.
bool KeySlot(KeyCode key, size_t& slot) {
    auto value = static_cast<int32_t>(key);
    if (value <= 0 || static_cast<size_t>(value) >= kKeySlots) return false;
    slot = static_cast<size_t>(value);
    return true;
}

// Must run before the bitset is indexed, since its operator[] does no range check.
bool MouseSlot(int32_t button) {
    return button >= 0 && button < Input::kMouseButtons;
}

} // namespace

int32_t Input::touchCount() {
    return static_cast<int32_t>(State().touches.size());
}

Touch Input::GetTouch(int32_t index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        Debug::LogError("[Input] GetTouch(" + std::to_string(index) + ") with " + std::to_string(touches.size()) +
                        " touches");
        // A default Touch would read as finger 0 having just gone down with one tap, so these
        // three fields are overwritten.
        Touch none;
        none.fingerId = -1;
        none.tapCount = 0;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int32_t button) {
    return MouseSlot(button) && State().mouse.held[button];
}
bool Input::GetMouseButtonDown(int32_t button) {
    return MouseSlot(button) && State().mouse.down[button];
}
bool Input::GetMouseButtonUp(int32_t button) {
    return MouseSlot(button) && State().mouse.up[button];
}
Vector3 Input::mousePosition() {
    return State().mousePosition;
}

Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

bool Input::GetKey(KeyCode key) {
    size_t slot;
    return KeySlot(key, slot) && State().keys.held[slot];
}
bool Input::GetKeyDown(KeyCode key) {
    size_t slot;
    return KeySlot(key, slot) && State().keys.down[slot];
}
bool Input::GetKeyUp(KeyCode key) {
    size_t slot;
    return KeySlot(key, slot) && State().keys.up[slot];
}

// Refers to the live buffer, whose content changes at the next BeginFrame; copy it to keep it
// longer.
const std::string& Input::inputString() {
    return State().text;
}

bool Input::IsTouchTaken(int32_t fingerId) {
    const auto& taken = State().taken;
    return std::find(taken.begin(), taken.end(), fingerId) != taken.end();
}

bool Input::AnyTouchTaken() {
    return !State().taken.empty();
}

// Searches only the current touches, so one injected but still waiting for BeginFrame is not
// found. The early return keeps each finger in the list once.
void Input::MarkTouchTaken(int32_t fingerId) {
    InputState& s = State();
    if (IsTouchTaken(fingerId)) return;
    for (const Touch& touch : s.touches) {
        if (touch.fingerId == fingerId) {
            s.taken.push_back(fingerId);
            return;
        }
    }
}

void Input::InjectText(std::string_view text) {
    State().nextText += text;
}

// Entries are not merged by finger: injecting one finger twice before a frame gives two touches,
// and touchCount counts both.
void Input::InjectTouch(const Touch& touch) {
    State().nextTouches.push_back(touch);
}

void Input::SetMouseButton(int32_t button, bool down) {
    if (MouseSlot(button)) State().mouse.Set(static_cast<size_t>(button), down);
}

void Input::SetMousePosition(Vector2 position) {
    State().nextMousePosition = {position.x, position.y, 0.0f};
}

void Input::InjectMouseScroll(Vector2 delta) {
    InputState& s = State();
    // Adds up, where SetMousePosition keeps only the last value: steps of 1 and 2 before one frame
    // read as 3.
    s.nextScroll = s.nextScroll + delta;
}

void Input::SetKey(KeyCode key, bool down) {
    size_t slot;
    if (KeySlot(key, slot)) State().keys.Set(slot, down);
}

void Input::BeginFrame() {
    InputState& s = State();
    // Swap keeps both buffers' capacity, so steady frames do not allocate.
    s.touches.swap(s.nextTouches);
    // After the swap this holds the previous frame's touches, which would come back next frame if
    // not cleared. The same goes for nextText below.
    s.nextTouches.clear();
    s.mouse.BeginFrame();
    s.keys.BeginFrame();
    // The position is kept in nextMousePosition, so the pointer stays put when nothing is
    // injected; the scroll is zeroed, or the same steps would repeat every frame.
    s.mousePosition = s.nextMousePosition;
    s.scroll = s.nextScroll;
    s.nextScroll = {0.0f, 0.0f};
    s.text.swap(s.nextText);
    s.nextText.clear();
    // Marks last one frame, so a finger still held down has to be marked again.
    s.taken.clear();
}

void Input::ResetForTests() {
    State() = InputState{};
}

} // namespace engine
