#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/menus/records/Breadcrumb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One row of the settings list, configured entirely by its payload of callbacks:
// the same row serves every setting. It draws itself from the payload when it is
// given one, whenever it is enabled again and after every tap, so a row always
// shows the state its action just changed. While disabled it shows its overlay and
// its touch area is off. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class BreadcrumbBadge;

class SettingsButton : public engine::Behaviour {
public:
    struct SettingsButtonPayload {
        std::function<void(engine::ui::Label&)> setTitle;
        std::function<void(engine::ui::Label&)> setDescription;
        std::string descriptionID;
        std::function<void()> onClick;
        std::function<void(engine::GameObject&)> setOfflineIndicator;
        std::string iconName;
        engine::Vector3 iconOffset{0.0f, 0.0f, 0.0f};
        std::optional<std::vector<Breadcrumb::BreadcrumbEvent>> breadcrumbEvents;
        std::function<bool()> shouldDisable;
        std::function<void(engine::ui::Sprite&)> setIcon;
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _icon;
    engine::Ref<engine::ui::Sprite> _offIndicatorIcon;
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<UI::Generic::Layout::Layout> _layout;
    engine::Ref<BreadcrumbBadge> _breadcrumb;
    engine::Ref<engine::ui::Sprite> _disableOverlay;
    engine::Ref<engine::ui::BoxCollider> _buttonCollider;

    SettingsButton() = default;

    void InitButton(SettingsButtonPayload payload);
    void Refresh();
    bool buttonDisabled() const;
    void SetButtonDisabled(bool disabled);
    void OnClick();
    bool hasPayload() const { return _set._payload.has_value(); }

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(SettingsButton, _icon, _offIndicatorIcon, _title, _description, _layout, _breadcrumb,
                      _disableOverlay, _buttonCollider);

private:
    void SetupButton();

    // What it was set up with; a copy is set up on its own.
    struct Set {
        std::optional<SettingsButtonPayload> _payload;
    };
    engine::FreshInCopies<Set> _set;
};
