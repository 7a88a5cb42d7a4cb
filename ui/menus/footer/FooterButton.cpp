#include "ui/menus/footer/FooterButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/menus/badges/BreadcrumbBadge.h"

FooterButton::FooterButton(const FooterButton& other)
    : engine::Behaviour(other), _baseWidget(other._baseWidget), _collider(other._collider), _fill(other._fill),
      _overlay(other._overlay), _icon(other._icon), _title(other._title), _breadcrumb(other._breadcrumb) {}

ENGINE_REMAP_REFERENCES(FooterButton, engine::Behaviour)

// An absent colour counts as fully transparent black.
engine::Color FooterButton::Original() const {
    const std::optional<engine::Color32> original = _payload ? _payload->colorScheme.original : std::nullopt;
    return original ? engine::Color(*original) : engine::Color::clear();
}

void FooterButton::Init(std::shared_ptr<const FooterPayload> payload) {
    _payload = std::move(payload);
    if (!_payload) return;
    if (engine::ui::Sprite* icon = _icon.get()) {
        icon->SetSpriteName(_payload->iconName);
        icon->MakePixelPerfect();
        icon->transform()->SetLocalPosition(icon->transform()->localPosition() + _payload->iconOffset);
    }
    if (engine::ui::Label* title = _title.get()) title->SetText(_payload->title);
    if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(Original());
    if (engine::ui::Sprite* overlay = _overlay.get()) {
        const auto light = _payload->colorScheme.light;
        overlay->SetColor(light ? engine::Color(*light) : engine::Color::clear());
    }
    if (engine::ui::Widget* base = _baseWidget.get()) {
        base->SetWidth(_payload->width);
        for (engine::ui::Widget* widget : base->gameObject()->GetComponentsInChildren<engine::ui::Widget>())
            widget->UpdateAnchors();
    }
    SetSelectedState(false);
    if (BreadcrumbBadge* badge = _breadcrumb.get()) badge->EnableListeners(_payload->breadcrumbEvents);
    if (Utilities::SafeArea::IsRestricted()) {
        engine::Vector3 p = transform()->localPosition();
        p.y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        transform()->SetLocalPosition(p);
    }
}

void FooterButton::SetSelectedState(bool selected) {
    if (engine::ui::BoxCollider* collider = _collider.get()) collider->SetEnabled(!selected);
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->gameObject()->SetActive(!selected);
    if (!_payload) return;
    const ButtonColorScheme& scheme = _payload->colorScheme;
    if (scheme.selected && scheme.original)
        if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(selected ? *scheme.selected : *scheme.original);
}

void FooterButton::OnPress(bool pressed) {
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->gameObject()->SetActive(!pressed);
    engine::ui::Sprite* fill = _fill.get();
    if (!fill) return;
    const engine::Color original = Original();
    fill->SetColor(pressed ? GlobalColors::ApplyButtonPressColorOffset(original) : original);
}

void FooterButton::OnClick() {
    if (_payload && _payload->clicked) _payload->clicked();
}
