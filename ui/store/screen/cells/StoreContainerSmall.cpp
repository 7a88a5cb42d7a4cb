/*
 * Paints a store cell from a payload and keeps that payload for later. Setup moves it into _shown
 * and pushes it to the widgets; the press handlers, UpdateButtonColor and Update then read the
 * stored copy. Glints belong to the payload too: each Setup destroys the old ones and makes new
 * ones. Their animation routine runs only while the cell is active, started by Setup or OnEnable
 * and stopped by OnDisable.
 */
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using engine::ui::Label;
using engine::ui::Sprite;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(StoreContainerSmall, engine::Behaviour)

void StoreContainerSmall::Setup(StoreContainerSmallPayload payload) {
    // The parameter is empty after the move, so everything below reads through p, which refers to
    // the stored payload.
    _shown.shownPayload = std::move(payload);
    // A default payload counts as clickable, so this flag is what keeps a cell that was never set
    // up from being painted as available or reacting to a press.
    _shown.hasPayload = true;
    const StoreContainerSmallPayload& p = _shown.shownPayload;
    UI::Store::Gradient(_frame.get(), p.frameTopColor, p.frameBottomColor);
    UI::Store::Gradient(_fill.get(), p.fillTopColor, p.fillBottomColor);
    UI::Store::Colour(_valueLabel.get(), p.valueColor, p.valueEffectColor);

    // The same value as the payload's default, so rays change only when a caller picks a colour.
    // The channels are divided by 255 for the sprite: {255, 229, 86, 80} becomes about {1.0,
    // 0.898, 0.337, 0.314}.
    const engine::Color opaqueBlack{0.0f, 0.0f, 0.0f, 255.0f};
    if (!(p.rayColor == opaqueBlack))
        for (const auto& ray : _rays)
            if (Sprite* s = ray.get())
                s->SetColor(
                    {p.rayColor.r / 255.0f, p.rayColor.g / 255.0f, p.rayColor.b / 255.0f, p.rayColor.a / 255.0f});

    // Black Friday wins if both sales are active; with neither, the glow keeps the colour it has.
    // The alpha 0.627451 is 160/255.
    if (Sprite* glow = _glow.get()) {
        if (InApp::InAppManager::IsBlackFridaySpecialSaleActive())
            glow->SetColor({1.0f, 1.0f, 1.0f, 0.627451f});
        else if (InApp::InAppManager::IsWinterHolidaySpecialSaleActive())
            glow->SetColor({1.0f, 0.9764706f, 0.73333335f, 1.0f});
    }

    refparts::SetActive(_clockIcon, p.showTimerIcon);

    if (p.showStars) {
        refparts::SetActive(_starTexture, true);
        // Made on first need and kept, so later payloads with stars reuse the same set-up.
        if (!_shown.sparkles) _shown.sparkles = std::make_unique<Menus::DefaultRenderTextureSetup>();
        const Menus::CameraSettings settings = UI::Store::ClearCamera(0.5f, 2.0f);
        _shown.sparkles->Setup(_starTexture.get(), {_starObject}, &settings, false, true);
    } else if (_shown.sparkles) {
        // Only a cell that has shown sparkles before needs them hidden; otherwise the texture is
        // left as the template has it.
        refparts::SetActive(_starTexture, false);
    }

    if (Sprite* icon = _icon.get()) icon->SetSpriteName(p.iconName);
    // Item art comes in several shapes: each keeps its own inside the icon's frame.
    if (auto* fit = _iconFitter.get()) fit->FitNow();
    refparts::SetActive(_subIconCheckMark, p.showcheckedSubIcon);
    refparts::SetActive(_subIconEventIcon, p.showEventSubIcon);

    if (Label* value = _valueLabel.get()) value->SetText(p.valueText);
    if (Label* price = _priceLabel.get()) price->SetText(p.priceText);
    refparts::SetActive(_adIcon, p.showAdIcon);
    // An empty icon name means a price without an icon: the icon is hidden and its sprite is left
    // alone.
    refparts::SetActive(_priceIcon, !p.priceTypeIconName.empty());
    if (Sprite* priceIcon = _priceIcon.get(); priceIcon && !p.priceTypeIconName.empty()) {
        priceIcon->SetSpriteName(p.priceTypeIconName);
        if (auto* fit = _priceIconFitter.get()) fit->FitNow();
    }
    // Aligned only after the price text and both icons are settled, because their widths and
    // visibility affect the row.
    if (auto* layout = _buttonLayout.get()) layout->Align(true);
    UpdateButtonColor();

    // The old glints and their routine have to go before new ones are made; otherwise a second
    // Setup would pile up glints and leave two routines playing them. A reference whose object is
    // already gone is skipped.
    for (auto& glint : _shown.starGlints)
        if (engine::GameObject* g = glint.get()) engine::Destroy(g);
    _shown.starGlints.clear();
    if (_shown.starRoutine) {
        StopCoroutine(_shown.starRoutine);
        _shown.starRoutine = {};
    }
    // The icon is required because glints become its children, with positions local to it.
    if (!p.starGlintPositions.empty() && _starGlintPrefab && _icon) {
        for (const engine::Vector3& position : p.starGlintPositions) {
            engine::GameObject* glint = engine::Instantiate(_starGlintPrefab.get(), _icon->transform());
            glint->transform()->SetLocalPosition(position);
            glint->SetActive(true);
            _shown.starGlints.emplace_back(glint);
        }
        // An inactive cell does not start the routine here. OnEnable does so later, as it finds
        // glints but no running routine.
        if (gameObject()->activeInHierarchy()) _shown.starRoutine = StartCoroutine(StarAnimation());
    }

    refparts::SetActive(_oldValueSection, p.showSale);
    if (p.showSale) {
        UI::Store::Colour(_oldValueLabel.get(), p.oldValueColor, p.oldValueEffectColor);
        if (Label* old = _oldValueLabel.get()) old->SetText(p.oldValueText);
        if (Sprite* line = _lineThrough.get()) line->SetColor(p.lineThroughColor);
        if (Sprite* shadow = _lineThroughShadow.get()) shadow->SetColor(p.lineThroughShadowColor);
    }
    // Waits for both the current and the old value, since the old one may just have appeared or
    // vanished.
    if (auto* layout = _valueLayout.get()) layout->Align(false);

    refparts::SetActive(_mostPopularSection, p.showMostPopular);
    if (p.showMostPopular) {
        UI::Store::Gradient(_mostPopularBackground.get(), p.bannerTopColor, p.bannerBottomColor);
        if (Label* sticker = _mostPopularLabel.get()) {
            std::string text = Localized("MOST_POPULAR_STICKER_TITLE");
            // Works byte by byte. The unsigned char parameter matters: a negative char passed to
            // toupper is undefined behaviour.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            sticker->SetText(std::move(text));
        }
        if (auto* layout = _mostPopularLayout.get()) layout->Align(false);
    }
    // The icon shows exactly when there is a handler for it.
    refparts::SetActive(_infoIcon, static_cast<bool>(p.onInfoButtonClicked));
}

void StoreContainerSmall::SetButtonTimeLeft(TimeSpan time) {
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimeRemaining(time);
}

// Reads clickable from the stored payload, so after a change through editPayload a call to this is
// enough to bring the button's look up to date. Before the first Setup it does nothing.
void StoreContainerSmall::UpdateButtonColor() {
    if (!_shown.hasPayload) return;
    UI::Store::ShowAvailable(_buttonStateColor.get(), _shown.shownPayload.clickable);
}

// Needs no payload and does not count as one: only the price label's colours are set.
void StoreContainerSmall::SetupBasic() {
    UI::Store::Colour(_priceLabel.get(), UI::ColorData::instance().white, UI::ColorData::instance().shadow);
}

void StoreContainerSmall::OnButtonClicked() {
    // The not-available look already takes no touch; a cell that cannot be bought
    // ignores a press that arrives anyway.
    if (!_shown.hasPayload || !_shown.shownPayload.clickable) return;
    if (_shown.shownPayload.onButtonClicked) _shown.shownPayload.onButtonClicked();
}

// Not tied to clickable, so a cell that cannot be bought still answers its info button.
void StoreContainerSmall::OnInfoButtonClicked() {
    if (_shown.shownPayload.onInfoButtonClicked) _shown.shownPayload.onInfoButtonClicked();
}

void StoreContainerSmall::OnEnable() {
    UpdateButtonColor();
    // The handle test keeps a second routine from starting beside one that Setup already began.
    if (!_shown.starGlints.empty() && !_shown.starRoutine) _shown.starRoutine = StartCoroutine(StarAnimation());
}

void StoreContainerSmall::OnDisable() {
    if (_shown.starRoutine) StopCoroutine(_shown.starRoutine);
    // The handle must be cleared, or OnEnable would take the routine for running and the glints
    // would stay still. The glints themselves are kept.
    _shown.starRoutine = {};
}

void StoreContainerSmall::Update() {
    // Runs on every update while the payload has this callback, so the callback should be cheap
    // when nothing has changed.
    if (_shown.shownPayload.onContainerShouldRefresh) {
        // The refresh may set the cell up again, replacing the payload that holds it.
        auto refresh = _shown.shownPayload.onContainerShouldRefresh;
        refresh(*this);
    }
}

// Plays all glints together, first after 2 seconds and then after each pause; with the default
// pause of 1 that is at 2, 3, 4 seconds and so on. It has no end of its own and relies on Setup or
// OnDisable to stop it. After a disable it starts over, with the 2 seconds again.
engine::Routine StoreContainerSmall::StarAnimation() {
    co_yield engine::WaitForSeconds{2.0f};
    while (true) {
        for (const auto& glint : _shown.starGlints) {
            engine::GameObject* g = glint.get();
            if (!g) continue;
            engine::Transform* t = g->transform();
            // Looks at the glint's direct children only; an animation on the glint itself is not
            // played.
            for (int32_t i = 0; i < t->childCount(); ++i)
                if (auto* animation = t->GetChild(i)->gameObject()->GetComponent<engine::Animation>())
                    animation->Play();
        }
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
}
