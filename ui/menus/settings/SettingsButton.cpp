/*
 * Fills a row from its payload in two stages. InitButton stores the payload and does the one-time
 * work (sprite, offset, colours, fixed description, badge), then SetupButton runs the callbacks
 * whose answers can change; OnEnable and OnClick run that second stage again. The overlay's active
 * flag doubles as the disabled state, so no separate boolean is kept.
 */
#include "ui/menus/settings/SettingsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"

#include <string>
#include <utility>

ENGINE_REMAP_REFERENCES(SettingsButton, engine::Behaviour)

void SettingsButton::InitButton(SettingsButtonPayload payload) {
    _set._payload = std::move(payload);
    if (engine::ui::Sprite* icon = _icon.get()) {
        icon->SetSpriteName(_set._payload->iconName);
        icon->MakePixelPerfect();
        engine::Transform* t = icon->transform();
        // The offset is added to where the icon stands now, so each InitButton call moves it once
        // more; SetupButton leaves the position alone.
        t->SetLocalPosition(t->localPosition() + _set._payload->iconOffset);
    }
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* description = _description.get()) {
        if (!_set._payload->descriptionID.empty())
            description->SetText(Localization::Localized(_set._payload->descriptionID));
        description->SetColor(colors.push);
    }
    if (engine::ui::Label* title = _title.get()) title->SetColor(colors.royale);
    if (BreadcrumbBadge* badge = _breadcrumb.get()) badge->EnableListeners(_set._payload->breadcrumbEvents);
    SetupButton();
}

void SettingsButton::OnEnable() {
    // A row can be enabled before InitButton has given it a payload; there is nothing to draw
    // then.
    if (_set._payload) SetupButton();
}

void SettingsButton::SetupButton() {
    if (!_set._payload) return;
    if (_set._payload->setOfflineIndicator)
        if (engine::ui::Sprite* off = _offIndicatorIcon.get()) _set._payload->setOfflineIndicator(*off->gameObject());
    if (_set._payload->setTitle)
        if (engine::ui::Label* title = _title.get()) _set._payload->setTitle(*title);
    if (_set._payload->setDescription)
        if (engine::ui::Label* description = _description.get()) _set._payload->setDescription(*description);
    // Texts and icon come before Align, so the layout works on their new content. An empty
    // shouldDisable leaves the row enabled.
    Refresh();
    if (UI::Generic::Layout::Layout* layout = _layout.get()) layout->Align();
    SetButtonDisabled(_set._payload->shouldDisable && _set._payload->shouldDisable());
}

void SettingsButton::Refresh() {
    if (!_set._payload || !_set._payload->setIcon) return;
    if (engine::ui::Sprite* icon = _icon.get()) _set._payload->setIcon(*icon);
}

// Reads the overlay's own flag, whatever its parents do; a row without an overlay counts as
// enabled.
bool SettingsButton::buttonDisabled() const {
    const engine::ui::Sprite* overlay = _disableOverlay.get();
    return overlay && overlay->gameObject()->activeSelf();
}

void SettingsButton::SetButtonDisabled(bool disabled) {
    if (engine::ui::Sprite* overlay = _disableOverlay.get()) overlay->gameObject()->SetActive(disabled);
    if (engine::ui::BoxCollider* collider = _buttonCollider.get()) collider->SetEnabled(!disabled);
}

void SettingsButton::OnClick() {
    if (buttonDisabled() || !_set._payload) return;
    if (_set._payload->onClick) _set._payload->onClick();
    SetupButton();
}
