#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/input/PointerHandler.h"

class ISettingsPopupLogin;
namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui

namespace ZurEra::UI {

// The settings popup's social log-out button: a tap logs out, says so in a banner,
// has the tournament refresh so that the friends' data leave it, and lets the popup
// show its log-in button instead.
class FBLogOutButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::GameObject> _overlay;
    engine::Ref<engine::ui::Sprite> _fill;
    // The popup that holds the button; none: nobody to tell.
    ISettingsPopupLogin* settingsPopup = nullptr;

    FBLogOutButton() = default;
    FBLogOutButton(const FBLogOutButton& other)
        : engine::Behaviour(other), engine::ui::IPointerHandler(other), _description(other._description),
          _title(other._title), _overlay(other._overlay), _fill(other._fill), settingsPopup(other.settingsPopup) {}
    void OnInstantiated(const engine::CloneMap& map) override;

    void OnEnable() override { Enable(); }
    void Enable();
    void OnClick() override;
};

} // namespace ZurEra::UI
