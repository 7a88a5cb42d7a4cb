/*
 * Converts a design width into a fraction of the screen's width and writes it to the camera's
 * viewport rectangle. CalculateClipping does its checks first, so a failed call leaves both the
 * camera and _previousRect untouched.
 */
#include "ui/framework/resizers/UICameraScreenClipping.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Root.h"
#include "foundation/logging/SDebug.h"

void UICameraScreenClipping::Start() {
    if (_setClippingOnStart) CalculateClipping(false);
}

// At an active height of 480, a 768 x 1024 screen is 360 units wide, so a screen takes 326 / 360,
// about 0.91, and a popup 274 / 360, about 0.76.
float UICameraScreenClipping::WidthFraction(bool popupSizedClip) {
    const engine::ui::Root* root = engine::ui::Root::first();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!root || !(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 0.0f;
    const float uiWidth = static_cast<float>(root->activeHeight()) * screenWidth / screenHeight;
    return uiWidth > 0.0f ? (popupSizedClip ? POPUP_WIDTH : SCREEN_WIDTH) / uiWidth : 0.0f;
}

void UICameraScreenClipping::CalculateClipping(bool popupSizedClip) {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        SDebug::LogError("The UICameraScreenClipping script is not attached to a Camera", this);
        return;
    }
    // Tested apart from the fraction, which is 0 for a missing root as well as for a missing
    // screen size, so that each case logs its own message.
    if (!engine::ui::Root::first()) {
        SDebug::LogError("UIRoot doesn't exist.", this);
        return;
    }
    const float w = WidthFraction(popupSizedClip);
    if (!(w > 0.0f)) {
        SDebug::LogError("[UICameraScreenClipping] the screen has no width to clip to", this);
        return;
    }
    engine::Rect rect = camera->rect();
    if (rect != _previousRect) _previousRect = rect;
    // Half of the remainder goes to each side: 0.91 starts at 0.045. Above 1 the start is negative
    // and the overhang equal on both sides. The vertical extent stays as it was.
    rect.x = (1.0f - w) * 0.5f;
    rect.width = w;
    camera->SetRect(rect);
}

void UICameraScreenClipping::ResetClipping() {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->SetRect(_previousRect);
    _previousRect = {0.0f, 0.0f, 0.0f, 0.0f};
}
