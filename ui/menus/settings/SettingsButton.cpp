#include "ui/menus/settings/SettingsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Strings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"

#include <string>
#include <utility>

SettingsButton::SettingsButton(const SettingsButton& other)
    : engine::Behaviour(other), _icon(other._icon), _offIndicatorIcon(other._offIndicatorIcon), _title(other._title),
      _description(other._description), _layout(other._layout), _breadcrumb(other._breadcrumb),
      _disableOverlay(other._disableOverlay), _buttonCollider(other._buttonCollider) {}

ENGINE_REMAP_REFERENCES(SettingsButton, engine::Behaviour)

void SettingsButton::InitButton(SettingsButtonPayload payload) {
    _payload = std::move(payload);
    if (engine::ui::Sprite* icon = _icon.get()) {
        icon->SetSpriteName(_payload->iconName);
        icon->MakePixelPerfect();
        engine::Transform* t = icon->transform();
        t->SetLocalPosition(t->localPosition() + _payload->iconOffset);
    }
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* description = _description.get()) {
        if (!_payload->descriptionID.empty())
            description->SetText(std::string(Strings::Get(_payload->descriptionID).value_or(_payload->descriptionID)));
        description->SetColor(colors.push);
    }
    if (engine::ui::Label* title = _title.get()) title->SetColor(colors.royale);
    if (BreadcrumbBadge* badge = _breadcrumb.get()) badge->EnableListeners(_payload->breadcrumbEvents);
    SetupButton();
}

void SettingsButton::OnEnable() {
    if (_payload) SetupButton();
}

void SettingsButton::SetupButton() {
    if (!_payload) return;
    if (_payload->setOfflineIndicator)
        if (engine::ui::Sprite* off = _offIndicatorIcon.get()) _payload->setOfflineIndicator(*off->gameObject());
    if (_payload->setTitle)
        if (engine::ui::Label* title = _title.get()) _payload->setTitle(*title);
    if (_payload->setDescription)
        if (engine::ui::Label* description = _description.get()) _payload->setDescription(*description);
    Refresh();
    if (UI::Generic::Layout::Layout* layout = _layout.get()) layout->Align();
    SetButtonDisabled(_payload->shouldDisable && _payload->shouldDisable());
}

void SettingsButton::Refresh() {
    if (!_payload || !_payload->setIcon) return;
    if (engine::ui::Sprite* icon = _icon.get()) _payload->setIcon(*icon);
}

bool SettingsButton::buttonDisabled() const {
    const engine::ui::Sprite* overlay = _disableOverlay.get();
    return overlay && overlay->gameObject()->activeSelf();
}

void SettingsButton::SetButtonDisabled(bool disabled) {
    if (engine::ui::Sprite* overlay = _disableOverlay.get()) overlay->gameObject()->SetActive(disabled);
    if (engine::ui::BoxCollider* collider = _buttonCollider.get()) collider->SetEnabled(!disabled);
}

void SettingsButton::OnClick() {
    if (buttonDisabled() || !_payload) return;
    if (_payload->onClick) _payload->onClick();
    SetupButton();
}
