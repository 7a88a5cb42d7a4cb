/*
 * Fills the currency pack teaser and renders two separate previews into its textures, one for the
 * star particles and one for the packs. Fill does all the drawing from the promotion's colours and
 * the template's prefabs. The focus handlers then only switch the star object on and off, without
 * rebuilding either preview.
 */
#include "ui/store/offers/teasers/CurrencyPackPromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::Popups {

namespace {

using VARNOK::Orvane::Promotion::CurrencyPackPromotion;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(CurrencyPackPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> CurrencyPackPromotionPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<CurrencyPackPromotion>();
}

void CurrencyPackPromotionPopup::Fill() {
    const auto promotion = As<CurrencyPackPromotion>();
    UI::Store::Gradient(_backgroundSprite.get(), ToColor(promotion->BackgroundColorTop()),
                        ToColor(promotion->BackgroundColorBottom()));
    // Each widget from the template is tested before use, so a template that lacks one loses that
    // part alone and the rest is still filled.
    if (engine::ui::Sprite* flash = _flashSprite.get()) flash->SetColor(ToColor(promotion->FlashColor()));
    for (const auto& beam : _beams)
        if (engine::ui::Sprite* sprite = beam.get()) sprite->SetColor(ToColor(promotion->BeamColor()));
    // Assigning a new setup releases the one from an earlier Fill, so filling again does not pile
    // up previews. The setup is created even when the texture or prefab is missing; it is then
    // simply never set up.
    _backgroundStars.setup = std::make_unique<Menus::DefaultRenderTextureSetup>();
    const Menus::CameraSettings stars = UI::Store::ClearCamera(0.5f, 2.0f);
    if (_starParticleTexture && _starParticlesPrefab.prefab)
        _backgroundStars.setup->Setup(_starParticleTexture.get(), {_starParticlesPrefab}, &stars, false, false);
    // A template without a ribbon keeps its ribbon text.
    if (engine::ui::Sprite* ribbon = _ribbonSprite.get()) {
        ribbon->SetColor(ToColor(promotion->RibbonColor()));
        // The ribbon text is reached only through the ribbon sprite, and its wording is a fixed
        // text key, whereas the ribbon colour comes from the promotion.
        if (engine::ui::Label* text = _ribbonText.get()) text->SetText(Localized("SALE_SUMMER_BANNER"));
    }
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    SetTitles(*promotion);
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    if (engine::ui::Label* shop = _labelGotoShop.get()) shop->SetText(Localized("POPUP_PROMOTION_GOTO_SHOP"));
    _backgroundCurrencyPack.setup = std::make_unique<Menus::DefaultRenderTextureSetup>();
    // The packs get a camera of their own, with other values than the stars, because the two
    // previews are rendered independently.
    const Menus::CameraSettings packs = UI::Store::ClearCamera(0.1f, 15.0f);
    // The packs are a list of prefabs that share one texture, so an empty list skips the setup.
    if (_currencyPackTexture && !_currencyPackPrefab.empty())
        _backgroundCurrencyPack.setup->Setup(_currencyPackTexture.get(), _currencyPackPrefab, &packs, false, false);
}

void CurrencyPackPromotionPopup::OnGainFocus() {
    if (engine::GameObject* stars = _particleStars.get()) stars->SetActive(true);
}

void CurrencyPackPromotionPopup::OnLoseFocus() {
    // Only the object's active state changes, so OnGainFocus can bring the stars back without
    // another Fill.
    if (engine::GameObject* stars = _particleStars.get()) stars->SetActive(false);
}

void CurrencyPackPromotionPopup::OnGoToShop() {
    GoToStore(StoreInterestPoint::Sale);
}

} // namespace UI::Popups
