/*
 * Shows up to three promotion items and sells each on its own, by in-app purchase or for coins or
 * keys. Each entry view draws its entry's active item and passes buy taps to the popup, which
 * hands them to the store, the character screen or the board purchase. Results return by three
 * routes: OnPurchaseSuccess for in-app products, the characterPurchased event for characters and
 * outfits, and a callback for boards. All three call Refresh, which reads the promotion again so
 * that a sold slot can turn to its fallback item.
 */
#include "ui/store/offers/buying/TripleItemPromotionPopup.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/Outfits.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/PromotionManager.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::Popups {

namespace {

using namespace VARNOK::Orvane::Promotion;
using Type = TripleItemPromotionItem::TripleItemType;
using Unlock = PurchaseData::UnlockType;

using Localization::Localized;

// Asks the manager anew on each call, so Refresh and OnApplicationPause notice a promotion that
// has gone; the result is then null.
std::shared_ptr<TripleItemPromotion> Current() {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<TripleItemPromotion>();
}

} // namespace

// ---- TripleItemPromotionEntryView

ENGINE_REMAP_REFERENCES(TripleItemPromotionEntryView, engine::Behaviour)

void TripleItemPromotionEntryView::Init(const Entry& entry, std::function<void(const Item&)> onBuyCallback) {
    _shown.onBuy = std::move(onBuyCallback);
    // The star object must be ready before Refresh, which hands it to the preview together with
    // the model.
    _starObject.scale = {StarParticleScale, StarParticleScale, StarParticleScale};
    _starObject.position.z = StarParticlePositionZ;
    Refresh(entry, true);
    // Refresh has just stored the active item, so it can be read here. The colours below are set
    // only by Init; later redraws leave them as they are.
    const Item& item = *_shown.entryItem;
    UI::Store::Gradient(_spriteBackground.get(), OfferPopup::ToColor(item.BackgroundColorTop()),
                        OfferPopup::ToColor(item.BackgroundColorBottom()));
    if (engine::ui::Label* title = _labelTitle.get()) title->SetColor(OfferPopup::ToColor(item.TitleColor()));
    if (engine::ui::Sprite* flash = _spriteFlash.get()) flash->SetColor(OfferPopup::ToColor(item.FlashColor()));
    for (engine::ui::Sprite* flare :
         {_spriteFlare1.get(), _spriteFlare2.get(), _spriteFlare3.get(), _spriteFlare4.get()})
        if (flare) flare->SetColor(OfferPopup::ToColor(item.BeamColor()));
}

// Replaces the stored item with the entry's active one and redraws from it, while the buy callback
// set by Init stays. The entry must yield an active item, which is read straight away.
void TripleItemPromotionEntryView::Refresh(const Entry& entry, bool) {
    _shown.entryItem = entry.ActiveItem();
    const Item& item = *_shown.entryItem;
    const bool owned = item.IsOwned();
    if (engine::ui::Label* cost = _labelCost.get()) {
        cost->SetText(owned ? Localized("STORE_CELL_PURCHASED") : item.PriceString().value_or(""));
        cost->SetFontSize(owned ? 12 : 15);
    }
    // An owned item shows neither currency icon. An unowned one costing coins shows the coin,
    // while an in-app item shows neither and its price string stands alone.
    refparts::SetActive(_imageCoin, !owned && item.UnlockType() == Unlock::Coins);
    refparts::SetActive(_imageKey, !owned && item.UnlockType() == Unlock::Keys);
    refparts::SetActive(_imageTick, owned);
    UI::Store::ShowAvailable(_buttonState.get(), !owned);
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align();
    if (item.Type() == Type::Character || item.Type() == Type::Outfit) ShowCharacter(item);
    if (item.Type() == Type::Board) ShowBoard(item);
    refparts::SetActive(_imageMultiplier, item.Type() == Type::Character || item.Type() == Type::Outfit);
    refparts::SetActive(_imageOutfit, item.Type() == Type::Outfit);
}

void TripleItemPromotionEntryView::ShowCharacter(const Item& item) {
    std::string title;
    // Outfit 0 is the character's own look and takes the character's name; other ids take the
    // outfit's title. If the record is not found, the label is set to an empty title.
    if (item.OutfitId() != 0) {
        if (std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(item.GetCharacterId(), item.OutfitId()))
            title = Localized(outfit->title);
    } else {
        const auto& characters = Characters::characterData();
        if (auto found = characters.find(item.GetCharacterId()); found != characters.end())
            title = Localized(found->second.name);
    }
    if (engine::ui::Label* label = _labelTitle.get()) label->SetText(title);
    const Menus::RenderTextureObject model = UI::Store::CharacterPreview(item.ModelPosition(), item.ModelRotation(),
                                                                         item.ModelScale(), item.AnimationClip());
    // Kept from the first set-up: a slot turning to its fallback redraws in place.
    if (!_shown.characterPreview) _shown.characterPreview = std::make_shared<Menus::CharacterRenderTextureSetup>();
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    _shown.characterPreview->Setup(item.GetCharacterId(), item.OutfitId(), _renderTexture.get(), {model, _starObject},
                                   &camera, true, false, item.UseSpecialAsset());
}

void TripleItemPromotionEntryView::ShowBoard(const Item& item) {
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(item.GetBoardId());
    // An unknown board leaves title and preview as they were, unlike ShowCharacter, which still
    // redraws.
    if (found == boards.end()) return;
    if (engine::ui::Label* label = _labelTitle.get()) label->SetText(Localized(found->second.name));
    const Menus::RenderTextureObject model = UI::Store::BoardPreview(
        &found->second, item.ModelPosition(), item.ModelRotation(), item.ModelScale(), item.AnimationClip());
    if (!_shown.boardPreview) _shown.boardPreview = std::make_shared<Menus::BoardRenderTextureSetup>();
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    _shown.boardPreview->Setup(false, _renderTexture.get(), {model, _starObject}, &camera, true, false);
}

void TripleItemPromotionEntryView::OnBuyButtonClick() {
    if (_shown.entryItem && _shown.onBuy) _shown.onBuy(*_shown.entryItem);
}

// ---- TripleItemPromotionPopup

ENGINE_REMAP_REFERENCES(TripleItemPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> TripleItemPromotionPopup::LookUp() const {
    return Current();
}

void TripleItemPromotionPopup::Fill() {
    const auto promotion = As<TripleItemPromotion>();
    const auto entries = promotion->AllEntries();
    TripleItemPromotionEntryView* views[] = {_leftEntryView.get(), _centerEntryView.get(), _rightEntryView.get()};
    // Entries map by index to left, centre and right. With two entries the right view is left as
    // it is, a fourth entry would be ignored, and an absent view skips its own entry without
    // shifting the others.
    for (size_t i = 0; i < 3 && i < entries.size(); ++i)
        if (views[i]) views[i]->Init(entries[i], [this](const Item& item) { OnItemPurchase(item); });
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Center);
    if (engine::ui::Label* header = _labelBannerHeader.get()) header->SetText(Localized("SALE_BEIJING_BANNER_HEADER"));
    if (engine::ui::Label* sub = _labelBannerSubheader.get()) sub->SetText(Localized("SALE_BEIJING_BANNER_SUBHEADER"));
    FillTop(*promotion);
}

// Shared by Fill and Refresh, so each redraw also starts the countdown again from the time left
// now.
void TripleItemPromotionPopup::FillTop(const TripleItemPromotion& promotion) {
    SetTitles(promotion);
    PlaceSticker();
    StartTimer(promotion.TimeLeftLocal());
}

void TripleItemPromotionPopup::Refresh() {
    // Looks up the current promotion rather than the one Fill used. If it is gone, the error is
    // logged and the old contents stay on screen.
    const auto promotion = Current();
    if (!promotion) {
        engine::Debug::LogError(WrongKindText(), this);
        return;
    }
    FillTop(*promotion);
    const auto entries = promotion->AllEntries();
    TripleItemPromotionEntryView* views[] = {_leftEntryView.get(), _centerEntryView.get(), _rightEntryView.get()};
    for (size_t i = 0; i < 3 && i < entries.size(); ++i)
        if (views[i]) views[i]->Refresh(entries[i], false);
}

void TripleItemPromotionPopup::OnShow() {
    // The purchase call for characters in OnItemPurchase is given no callback, so this event is
    // how the popup learns of them: the bought character and outfit are selected for play, then
    // the slots are redrawn. OnHide ends the subscription.
    _characterPurchased = PurchaseHandler::Instance().characterPurchased.Subscribe(
        [this](Characters::CharacterId character, int32_t theme) {
            if (Menus::UIModelController* models = Menus::UIModelController::Instance())
                models->SelectCharacterForPlay(character, theme);
            Refresh();
        });
    // Ownership may have changed since Fill, so the slots are brought up to date on each show.
    Refresh();
    // The front screen's badge goes once the popup has been seen.
    const DateTime start = As<TripleItemPromotion>()->GetFixedStartTime();
    // With a start of 10:00 and a stored time of 09:00, 12:00 is written; the next show finds
    // 12:00 not before 10:00 and writes nothing. A later promotion starting after 12:00 writes
    // again.
    if (UserSave::multistagePromotionLastShown() < start)
        UserSave::SetMultistagePromotionLastShown(start + TimeSpan::FromHours(2));
}

void TripleItemPromotionPopup::OnHide() {
    _characterPurchased.reset();
}

void TripleItemPromotionPopup::OnApplicationPause(bool paused) {
    OfferPopup::OnApplicationPause(paused);
    if (paused || !isActive()) return;
    // Also one opened while another kind was current: with none now, it goes.
    if (!Current()) {
        CloseThisPopup();
        return;
    }
    // An unfilled popup has no slots to redraw.
    if (isFilled()) Refresh();
}

void TripleItemPromotionPopup::OnItemPurchase(const Item& tapped) {
    // The not-available look alone does not stop a press on an owned item.
    if (tapped.IsOwned()) return;
    // A copy: the slot's own item turns to its fallback when a purchase refreshes it.
    const Item item = tapped;
    // Stored before the purchase starts, so OnPurchaseSuccess can match the product id whenever
    // the success arrives.
    _purchase.startedItem = item;
    if (item.UnlockType() == Unlock::InApp) {
        if (InApp::InAppManager* store = InApp::InAppManager::instance())
            store->StartPurchase(item.IAPId().value_or(""));
        return;
    }
    switch (item.Type()) {
    case Type::Character:
    case Type::Outfit: {
        // No price override: an outfit costs its own price, a character its own.
        UI::Screens::CharacterScreenManager::Instance().PurchaseCharacter(
            UI::Screens::CharacterScreenManager::CharacterPurchaseInitiator::characterScreen, item.GetCharacterId(),
            item.OutfitId(), -1);
        // Ownership is asked after the purchase call, so an unowned character whose purchase did
        // not go through leaves the flag alone.
        if (CharacterManager::IsCharacterOwned(item.GetCharacterId()))
            UI::Screens::CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = true;
        break;
    }
    case Type::Board: {
        // The callback may run after the popup is gone; the reference then yields null and nothing
        // is done, where a captured this would dangle.
        engine::Ref<TripleItemPromotionPopup> self(this);
        const Info::Boards::BoardId board = item.GetBoardId();
        PurchaseHandler::Instance().PurchaseHoverboard(
            board,
            [self, board] {
                if (TripleItemPromotionPopup* popup = self.get()) popup->OnBoardPurchased(board);
            },
            [] {});
        break;
    }
    case Type::None:
        break;
    }
}

// Serves boards bought through PurchaseHandler; in-app boards take the matching steps in
// OnPurchaseSuccess.
void TripleItemPromotionPopup::OnBoardPurchased(Info::Boards::BoardId boardId) {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->ShowUnlockAnimationForHoverboard(boardId, BoardAbility::None);
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->SelectCurrentlyShownBoard(boardId);
    Refresh();
}

void TripleItemPromotionPopup::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    // A success counts only if it is for the item last tapped here; other products are ignored.
    if (!_purchase.startedItem || productId != _purchase.startedItem->IAPId().value_or("")) return;
    Refresh();
    if (wasRestored) return;
    UI::Screens::PromotionManager::Instance().OnPromotionPurchaseSuccess();
    // Refresh may already have moved the slot to its fallback, so the bought item is taken from
    // the copy saved at the tap: that is the one to select and celebrate.
    const Item& item = *_purchase.startedItem;
    if (item.Type() == Type::Character || item.Type() == Type::Outfit) {
        if (Menus::UIModelController* models = Menus::UIModelController::Instance())
            models->SelectCharacterForPlay(item.GetCharacterId(), item.OutfitId());
        UI::Screens::CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = true;
    } else if (item.Type() == Type::Board) {
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->ShowUnlockAnimationForHoverboard(item.GetBoardId(), BoardAbility::None);
        if (Menus::UIModelController* models = Menus::UIModelController::Instance())
            models->SelectCurrentlyShownBoard(item.GetBoardId());
    }
}

} // namespace UI::Popups
