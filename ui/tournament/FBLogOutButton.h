#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"

class ISettingsPopupLogin;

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
    FBLogOutButton(const FBLogOutButton& other) = default;
    ENGINE_REFERENCES(FBLogOutButton, _description, _title, _overlay, _fill);

    void OnEnable() override { Enable(); }
    void Enable();
    void OnClick() override;
};

} // namespace ZurEra::UI
