/*
 * Fills the duo teaser, where each of two promotion entries supplies one board and one character,
 * and each of those four gets a preview in its own texture. Fill walks the entries by index, and
 * that index ties together the entry, its two texture widgets and its slots in the render holder.
 * Texts, sticker and countdown follow once the previews are set up.
 */
#include "ui/store/offers/teasers/DuoPromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "store/promotions/PromotionManager.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreScreen.h"

namespace UI::Popups {

namespace {

using namespace VARNOK::Orvane::Promotion;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(DuoPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> DuoPromotionPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<DuoPromotion>();
}

engine::ui::TextureWidget* DuoPromotionPopup::CharacterTextureForPosition(EntryPosition position) const {
    // Any position other than First yields the second texture. The result may be null when the
    // template lacks the widget, so callers have to test it.
    return position == EntryPosition::First ? _character1Texture.get() : _character2Texture.get();
}

void DuoPromotionPopup::Fill() {
    const auto promotion = As<DuoPromotion>();
    ColorBackground(promotion->BackgroundColorTop(), promotion->BackgroundColorBottom(), promotion->FlashColor(),
                    promotion->BeamColor());
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    // Both arrays are in the same order, so index 0 pairs Entry1 with the first board texture and
    // index 1 pairs Entry2 with the second.
    const DuoPromotionEntry* entries[] = {&promotion->Entry1(), &promotion->Entry2()};
    engine::ui::TextureWidget* boards[] = {_board1Texture.get(), _board2Texture.get()};
    for (size_t i = 0; i < 2; ++i) {
        const DuoPromotionEntry& entry = *entries[i];
        const auto& data = Info::Boards::boardData();
        // An unknown board id or a missing board texture skips this board only; the character of
        // the same entry is still prepared below.
        if (auto found = data.find(entry.GetBoardId()); found != data.end() && boards[i]) {
            const Menus::RenderTextureObject board =
                UI::Store::BoardPreview(&found->second, entry.PopupBoardPosition(), entry.PopupBoardRotation(),
                                        entry.PopupBoardScale(), entry.BoardAnimation());
            // The setup is kept in a member so that it outlives Fill. Filling again replaces the
            // popup's reference to the earlier one.
            _renders.boards[i] = std::make_shared<Menus::BoardRenderTextureSetup>();
            _renders.boards[i]->Setup(false, boards[i], {board}, &camera, false, true);
        }
        engine::ui::TextureWidget* texture =
            CharacterTextureForPosition(i == 0 ? EntryPosition::First : EntryPosition::Second);
        // The board of this entry is already done at this point, so moving on costs only the
        // character. With i at 0, the second entry still follows.
        if (!texture) continue;
        const Menus::RenderTextureObject character =
            UI::Store::CharacterPreview(entry.PopupCharacterPosition(), entry.PopupCharacterRotation(),
                                        entry.PopupCharacterScale(), entry.CharacterAnimation());
        // The character slot uses the same index as the board slot, so characters[1] and boards[1]
        // both belong to Entry2.
        _renders.characters[i] = std::make_shared<Menus::CharacterRenderTextureSetup>();
        _renders.characters[i]->Setup(entry.GetCharacterId(), entry.CharacterThemeIndex(), texture, {character},
                                      &camera, true, false, true);
    }
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    SetTitles(*promotion);
    // The banner's text id comes from the promotion, unlike the shop button below, which uses a
    // fixed text key.
    if (engine::ui::Label* banner = _labelBanner.get()) banner->SetText(Localized(promotion->BanneTextid()));
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    if (engine::ui::Label* shop = _labelGotoShop.get()) shop->SetText(Localized("POPUP_PROMOTION_GOTO_SHOP"));
}

void DuoPromotionPopup::OnGoToShop() {
    GoToStore(StoreInterestPoint::LimitedDeals);
}

} // namespace UI::Popups
