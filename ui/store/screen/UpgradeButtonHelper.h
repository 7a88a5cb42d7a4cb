#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string>

// The buy button of an upgrade row: the price with a coin, or the tick of a
// finished upgrade with the button in its not-available look.
namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui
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
    UpgradeButtonHelper(const UpgradeButtonHelper& other)
        : engine::Behaviour(other), _buttonHandler(other._buttonHandler), _buttonLabel(other._buttonLabel),
          _currencyIcon(other._currencyIcon), _checkMarkIcon(other._checkMarkIcon), _buttonLayout(other._buttonLayout) {
    }

    void Setup(const UpgradeButtonPayload& payload);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};
