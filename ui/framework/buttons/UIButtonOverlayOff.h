#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"
#include "ui/framework/buttons/ButtonColorScheme.h"

#include <optional>

// The common look of the game's buttons: a fill coloured by the button's type
// (GlobalColors' scheme) and a lighter overlay on it that goes while the button is
// pressed. Four looks: normal, pressed (the overlay hidden, the fill 30/255 darker
// per channel), selected and not available (both without overlay and without touch
// area, so they cannot be pressed). A lock freezes the normal, selected and
// not-available looks, so that the footer keeps the shown screen's button selected;
// pressing is not locked. The scheme is applied when the component is created,
// unless Init or SetButtonType did it before. Main thread only.

class UIButtonOverlayOff : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    using ButtonType = ::ButtonType;

    // ---- template values
    // The object whose widget is the fill when _fillSprite is not set.
    engine::Ref<engine::GameObject> fillWithPrimeColor;
    engine::Ref<engine::ui::Widget> _fillSprite;
    engine::Ref<engine::ui::Sprite> _overlay;
    ButtonType buttonType = ButtonType::Custom;

    UIButtonOverlayOff() = default;
    UIButtonOverlayOff(const UIButtonOverlayOff&) = default;

    void Init() { ApplyScheme(); }
    // The new type's scheme, in the released look.
    void SetButtonType(ButtonType type);
    void ButtonPressed(bool isPressed);
    void GoToNormalState();
    void GoToSelectedState();
    void GoToNotAvailableState();
    void LockState(bool locked) { _buttonStateLocked = locked; }
    bool isLocked() const { return _buttonStateLocked; }

    engine::Color originalFillColor() const { return _originalFillColor; }
    const ButtonColorScheme& buttonColorScheme() const { return _buttonColorScheme; }

    void Awake() override;
    void OnPress(bool isPressed) override { ButtonPressed(isPressed); }

protected:
    ENGINE_REFERENCES(UIButtonOverlayOff, fillWithPrimeColor, _fillSprite, _overlay);

private:
    void ApplyScheme();
    engine::ui::Widget* Fill() const { return _fillSprite.get(); }
    void EnableCollider(bool enabled) const;
    void SetOverlayShown(bool shown) const;
    // No touches and no overlay; the fill takes the colour when the scheme has one.
    void GoToUntouchableState(const std::optional<engine::Color32>& fillColor);

    engine::Color _originalFillColor = engine::Color::white();
    bool _initDone = false;
    bool _buttonStateLocked = false;
    ButtonColorScheme _buttonColorScheme;
};
