/*
 * Paints a button's fill and overlay from the colour scheme of its type. ApplyScheme loads the
 * scheme and records the fill's normal colour, from which the pressed shade and the return to
 * normal are taken. The overlay has two separate switches: pressing turns its object on and off,
 * while the states turn its sprite component on and off, so releasing a press does not bring back
 * an overlay that a state has hidden.
 */
#include "ui/framework/buttons/UIButtonOverlayOff.h"

#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/colors/GlobalColors.h"

#include <algorithm>

namespace {

// Red, green and blue each lowered by the pressed offset, not below 0.
engine::Color PressedShade(engine::Color color) {
    // The offset is on the 0 to 255 scale, the colour on 0 to 1: an offset of 51 would lower a
    // channel by 0.2, taking 0.5 to 0.3 and 0.1 to 0.
    const float offset = static_cast<float>(GlobalColors::COLOR_BUTTON_PRESSED_OFFSET) / 255.0f;
    return {std::max(0.0f, color.r - offset), std::max(0.0f, color.g - offset), std::max(0.0f, color.b - offset),
            color.a};
}

} // namespace

ENGINE_REMAP_REFERENCES(UIButtonOverlayOff, engine::Behaviour)

void UIButtonOverlayOff::Awake() {
    // SetButtonType may have applied the scheme before the object wakes; it is not applied twice
    // then.
    if (!_initDone) ApplyScheme();
}

void UIButtonOverlayOff::ApplyScheme() {
    _initDone = true;
    if (!_fillSprite) {
        const engine::GameObject* fillObject = fillWithPrimeColor.get();
        if (fillObject) _fillSprite = fillObject->GetComponent<engine::ui::Widget>();
    }
    _buttonColorScheme = GlobalColors::GetButtonColorScheme(buttonType, gameObject());
    engine::ui::Widget* fill = Fill();
    if (fill && _buttonColorScheme.original) fill->SetColor(*_buttonColorScheme.original);
    // Read back after the scheme's colour is set, so that without one the colour the fill already
    // has becomes the normal one.
    if (fill) _originalFillColor = fill->color();
    if (engine::ui::Sprite* overlay = _overlay.get()) {
        overlay->SetEnabled(true);
        if (_buttonColorScheme.light) overlay->SetColor(*_buttonColorScheme.light);
    }
}

void UIButtonOverlayOff::SetButtonType(ButtonType type) {
    buttonType = type;
    ApplyScheme();
    // ApplyScheme does not touch the active flag of the overlay's object; this shows it again,
    // provided the component is enabled.
    ButtonPressed(false);
}

void UIButtonOverlayOff::SetOverlayShown(bool shown) const {
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->gameObject()->SetActive(shown);
}

// Shades the recorded normal colour, not the current one, so repeated presses do not darken the
// fill further.
void UIButtonOverlayOff::ButtonPressed(bool isPressed) {
    if (!enabled()) return;
    SetOverlayShown(!isPressed);
    if (engine::ui::Widget* fill = Fill())
        fill->SetColor(isPressed ? PressedShade(_originalFillColor) : _originalFillColor);
}

void UIButtonOverlayOff::EnableCollider(bool enabled) const {
    if (auto* collider = gameObject()->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(enabled);
}

void UIButtonOverlayOff::GoToNormalState() {
    // The lock holds back the state changes here and in GoToUntouchableState, but not the pressed
    // look.
    if (_buttonStateLocked) return;
    EnableCollider(true);
    if (engine::ui::Widget* fill = Fill()) fill->SetColor(_originalFillColor);
    if (engine::ui::Sprite* overlay = _overlay.get()) {
        if (_buttonColorScheme.light) overlay->SetColor(*_buttonColorScheme.light);
        overlay->SetEnabled(true);
    }
}

void UIButtonOverlayOff::GoToSelectedState() {
    GoToUntouchableState(_buttonColorScheme.selected);
}

void UIButtonOverlayOff::GoToNotAvailableState() {
    GoToUntouchableState(_buttonColorScheme.unavailable);
}

// A colour absent from the scheme leaves the fill as it is; the collider and the overlay are
// switched off all the same.
void UIButtonOverlayOff::GoToUntouchableState(const std::optional<engine::Color32>& fillColor) {
    if (_buttonStateLocked) return;
    EnableCollider(false);
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->SetEnabled(false);
    if (engine::ui::Widget* fill = Fill(); fill && fillColor) fill->SetColor(*fillColor);
}
