/*
 * Holds the simulated display in one static state that the getters read and the setters write.
 * Resolution, density and safe area are checked first, and a refused value logs an error and
 * leaves the state as it was; the other setters store what they get. The safe area is worked out
 * on reading while none has been set.
 */
#include "engine/rendering/Screen.h"

#include "engine/loop/Debug.h"

#include <cmath>
#include <optional>
#include <string>

namespace engine {

namespace {

struct ScreenState {
    int32_t width = Screen::kDefaultWidth;
    int32_t height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    std::optional<Rect> safeArea; // empty: the whole screen
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int32_t Screen::width() {
    return State().width;
}
int32_t Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // A set area wins over the resolution: after SetSafeArea, a later SetResolution doesn't change
    // what is returned. Without one, a 1080x1920 screen gives a rectangle at 0, 0 of that size.
    if (s.safeArea) return *s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

ScreenOrientation Screen::orientation() {
    return State().orientation;
}

void Screen::SetResolution(int32_t width, int32_t height) {
    // Both sides are checked before either is stored, so 800x0 is refused whole and the old pair
    // stays.
    if (width < 1 || height < 1) {
        Debug::LogError("[Screen] Refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

// The negated comparison also catches NaN, for which every ordering test is false; infinity would
// pass it and so needs its own test.
void Screen::SetDpi(float dpi) {
    // 0 is what phones report when the density is unknown; negative or NaN is a mistake.
    if (!(dpi >= 0.0f) || std::isinf(dpi)) {
        Debug::LogError("[Screen] Refused dpi " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    // Written as a negation so that a NaN width or height is refused too; a zero size is accepted.
    if (!(area.width >= 0.0f && area.height >= 0.0f)) {
        Debug::LogError("[Screen] Refused a safe area with a negative or undefined size");
        return;
    }
    State().safeArea = area;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

int32_t Screen::sleepTimeout() {
    return State().sleepTimeout;
}

// Stored as given, whether seconds or one of the negative SleepTimeout marks.
void Screen::SetSleepTimeout(int32_t timeout) {
    State().sleepTimeout = timeout;
}

bool Screen::autorotateToPortrait() {
    return State().autorotateToPortrait;
}
bool Screen::autorotateToPortraitUpsideDown() {
    return State().autorotateToPortraitUpsideDown;
}
bool Screen::autorotateToLandscapeLeft() {
    return State().autorotateToLandscapeLeft;
}
bool Screen::autorotateToLandscapeRight() {
    return State().autorotateToLandscapeRight;
}
void Screen::SetAutorotateToPortrait(bool allowed) {
    State().autorotateToPortrait = allowed;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    State().autorotateToPortraitUpsideDown = allowed;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    State().autorotateToLandscapeLeft = allowed;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    State().autorotateToLandscapeRight = allowed;
}

void Screen::ResetForTests() {
    // A fresh state also empties the safe area, so it follows the resolution again.
    State() = ScreenState{};
}

} // namespace engine
