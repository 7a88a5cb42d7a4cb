#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// The buy button of an upgrade row: the price with a coin, or the tick of a
// finished upgrade with the button in its not-available look.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

class UpgradeButtonHelper : public engine::Behaviour {
public:
    struct UpgradeButtonPayload {
        std::string buttonText;
        bool isComplete = false;
    };

    // ---- template values
    engine::Ref<UIButtonOverlayOff> _buttonHandler;
    engine::Ref<engine::ui::Label> _buttonLabel;
    engine::Ref<engine::ui::Sprite> _currencyIcon;
    engine::Ref<engine::ui::Sprite> _checkMarkIcon;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;

    UpgradeButtonHelper() = default;

    void Setup(const UpgradeButtonPayload& payload);

protected:
    ENGINE_REFERENCES(UpgradeButtonHelper, _buttonHandler, _buttonLabel, _currencyIcon, _checkMarkIcon, _buttonLayout);
};
