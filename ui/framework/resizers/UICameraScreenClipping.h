#pragma once
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

// Narrows the viewport of the camera on its object to the UI's design width (326
// units for a screen, 274 for a popup), centred, so that a 3D model camera draws
// only where the interface shows it; ResetClipping gives back the viewport it had.
// Without a camera, a UI root or a screen size it logs and changes nothing.
class UICameraScreenClipping : public engine::Behaviour {
public:
    static constexpr float SCREEN_WIDTH = 326.0f;
    static constexpr float POPUP_WIDTH = 274.0f;

    bool _setClippingOnStart = true;

    UICameraScreenClipping() = default;
    UICameraScreenClipping(const UICameraScreenClipping&) = default;

    void CalculateClipping(bool popupSizedClip);
    // The part of the screen's width the design width takes (above 1 on a screen
    // narrower than the design, where the viewport is cut to the screen); 0 without
    // a root or a screen size.
    static float WidthFraction(bool popupSizedClip);
    void ResetClipping();
    engine::Rect previousRect() const { return _previousRect; }

    void Start() override;

private:
    engine::Rect _previousRect{0.0f, 0.0f, 0.0f, 0.0f};
};
