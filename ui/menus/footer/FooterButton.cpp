/*
 * Fills a footer button from a shared payload and recolours it as it is pressed or selected. Init
 * comes first: until it has stored a payload, a tap does nothing and the original colour counts as
 * transparent. Press and selection both write the fill colour and the overlay's visibility, so the
 * later call wins.
 */
#include "ui/menus/footer/FooterButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/menus/badges/BreadcrumbBadge.h"

ENGINE_REMAP_REFERENCES(FooterButton, engine::Behaviour)

// An absent colour counts as fully transparent black.
engine::Color FooterButton::Original() const {
    const std::optional<engine::Color32> original = _set._payload ? _set._payload->colorScheme.original : std::nullopt;
    return original ? engine::Color(*original) : engine::Color::clear();
}

void FooterButton::Init(std::shared_ptr<const FooterPayload> payload) {
    _set._payload = std::move(payload);
    if (!_set._payload) return;
    if (engine::ui::Sprite* icon = _icon.get()) {
        icon->SetSpriteName(_set._payload->iconName);
        icon->MakePixelPerfect();
        // Added to the current position, so a second Init would shift the icon again: an offset of
        // 4 would become 8.
        icon->transform()->SetLocalPosition(icon->transform()->localPosition() + _set._payload->iconOffset);
    }
    if (engine::ui::Label* title = _title.get()) title->SetText(_set._payload->title);
    if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(Original());
    if (engine::ui::Sprite* overlay = _overlay.get()) {
        const auto light = _set._payload->colorScheme.light;
        overlay->SetColor(light ? engine::Color(*light) : engine::Color::clear());
    }
    if (engine::ui::Widget* base = _baseWidget.get()) {
        base->SetWidth(_set._payload->width);
        // Anchors are refreshed after the width is set, so that the children follow the new size.
        for (engine::ui::Widget* widget : base->gameObject()->GetComponentsInChildren<engine::ui::Widget>())
            widget->UpdateAnchors();
    }
    // Init ends up unselected, so the owner has to select the current tab afterwards.
    SetSelectedState(false);
    if (BreadcrumbBadge* badge = _breadcrumb.get()) badge->EnableListeners(_set._payload->breadcrumbEvents);
    if (Utilities::SafeArea::IsRestricted()) {
        engine::Vector3 p = transform()->localPosition();
        // Also relative to where the button stands, one more reason to run Init once.
        p.y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        transform()->SetLocalPosition(p);
    }
}

void FooterButton::SetSelectedState(bool selected) {
    if (engine::ui::BoxCollider* collider = _collider.get()) collider->SetEnabled(!selected);
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->gameObject()->SetActive(!selected);
    if (!_set._payload) return;
    const ButtonColorScheme& scheme = _set._payload->colorScheme;
    // Both colours must be present; with either missing the fill keeps its colour.
    if (scheme.selected && scheme.original)
        if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(selected ? *scheme.selected : *scheme.original);
}

void FooterButton::OnPress(bool pressed) {
    if (engine::ui::Sprite* overlay = _overlay.get()) overlay->gameObject()->SetActive(!pressed);
    engine::ui::Sprite* fill = _fill.get();
    if (!fill) return;
    const engine::Color original = Original();
    // The offset starts from the original colour, not the current fill, so repeated presses do not
    // add up.
    fill->SetColor(pressed ? GlobalColors::ApplyButtonPressColorOffset(original) : original);
}

void FooterButton::OnClick() {
    // Calling an empty std::function throws, so a payload without a handler is skipped.
    if (_set._payload && _set._payload->clicked) _set._payload->clicked();
}
