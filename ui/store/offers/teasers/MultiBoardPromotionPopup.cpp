/*
 * Fills three board panels from the entries of a multi-board promotion. The popup's Fill hands
 * each entry to a view by position, and the view's Init joins the entry's colours and model
 * placement with the name, price and unlock type from the board catalogue. Each view owns the
 * render setup of its board, while the popup itself handles only the titles, countdown and button
 * text.
 */
#include "ui/store/offers/teasers/MultiBoardPromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/Localized.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::Popups {

namespace {

using VARNOK::Orvane::Promotion::MultiBoardPromotion;
using UnlockType = PurchaseData::UnlockType;

} // namespace

ENGINE_REMAP_REFERENCES(MultiboardPromotionEntryView, engine::Behaviour)

void MultiboardPromotionEntryView::Init(const VARNOK::Orvane::Promotion::MultiBoardBundlePromotionEntry& entry) {
    // The entry is stored before the board is looked up, so _entry is set even when the id is
    // unknown. In that case the panel keeps its previous look, because nothing below runs.
    _entry = entry;
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(entry.GetBoardId());
    if (found == boards.end()) return;
    const Info::Boards::Board& board = found->second;
    // A generic lambda, so it takes whatever colour type the entry's getters return and ToColor
    // converts it for the widgets.
    auto color = [](const auto& c) { return OfferPopup::ToColor(c); };
    if (engine::ui::Widget* stroke = _widgetStroke.get()) stroke->SetColor(color(entry.StrokeColor()));
    if (engine::ui::Widget* backdrop = _widgetBackdrop.get()) backdrop->SetColor(color(entry.BackdropColor()));
    UI::Store::Gradient(_spriteBackground.get(), color(entry.BackgroundColorTop()),
                        color(entry.BackgroundColorBottom()));
    if (engine::ui::Sprite* currency = _spriteCurrency.get()) {
        // A board sold for keys gets width 15 and the key icon; one sold for coins gets width 20
        // and the coin icon.
        currency->SetWidth(board.unlockType == UnlockType::Keys ? KEY_ICON_WIDTH : ICON_WIDTH);
        currency->SetSpriteName(board.unlockType == UnlockType::Coins ? "icon_coin_large" : "icon_key");
    }
    if (engine::ui::Label* title = _labelTitle.get()) {
        title->SetText(Localization::Localized(board.name));
        title->SetColor(color(entry.TitleColor()));
    }
    if (engine::ui::Label* cost = _labelCost.get())
        cost->SetText(Tessal::Common::Extensions::MiscExtensions::FormatSI(board.price));
    if (engine::ui::Sprite* flash = _spriteFlash.get()) flash->SetColor(color(entry.FlashColor()));
    // The list may hold null pointers for flares the template lacks, hence the test inside the
    // loop.
    for (engine::ui::Sprite* flare :
         {_spriteFlare1.get(), _spriteFlare2.get(), _spriteFlare3.get(), _spriteFlare4.get()})
        if (flare) flare->SetColor(color(entry.BeamColor()));
    // Aligning has to come after the icon width and cost text are set, since both affect how much
    // room the row's contents take.
    if (UI::Generic::Layout::HorizontalLayout* row = _currencyContainer.get()) row->Align();

    // A missing or unloadable model leaves the object without a template.
    const Menus::RenderTextureObject model = UI::Store::BoardPreview(
        &board, entry.BoardPosition(), entry.BoardRotation(), entry.BoardScale(), entry.AnimationClip());
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    // The setup is created whether or not there is something to render, so after a successful
    // board lookup renderSetup() is non-null even if Setup was skipped.
    _render.setup = std::make_unique<Menus::BoardRenderTextureSetup>();
    // The star object is rendered in the same texture as the board, so without a board model the
    // stars are not set up either.
    if (_boardTexture && model.prefab)
        _render.setup->Setup(false, _boardTexture.get(), {model, _starObject}, &camera, false, true);
}

ENGINE_REMAP_REFERENCES(MultiBoardPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> MultiBoardPromotionPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<MultiBoardPromotion>();
}

void MultiBoardPromotionPopup::Fill() {
    const auto promotion = As<MultiBoardPromotion>();
    const auto entries = promotion->AllEntries();
    // The order of this array decides which entry goes where: the first goes left, the second to
    // the centre, the third right.
    MultiboardPromotionEntryView* views[] = {_leftEntryView.get(), _centerEntryView.get(), _rightEntryView.get()};
    // The loop stops at the shorter of the two lists. Two entries leave the right view untouched,
    // and a fourth entry would be ignored.
    for (size_t i = 0; i < 3 && i < entries.size(); ++i)
        if (views[i]) views[i]->Init(entries[i]);
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Center);
    SetTitles(*promotion);
    StartTimer(promotion->TimeLeftUTC());
    SetGoToShopText();
}

} // namespace UI::Popups
