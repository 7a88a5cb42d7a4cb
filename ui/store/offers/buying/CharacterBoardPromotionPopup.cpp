/*
 * Fills a two-panel offer popup from the current character-and-board promotion and reacts to
 * purchases made in it. LookUp supplies the promotion, Fill copies its texts, colours, timer and
 * item data into the widgets, and the show and focus hooks pass each event on to both panels. The
 * buy handlers only start a store purchase; the outcome comes back through OnPurchaseSuccess,
 * which matches the product id against the promotion's two ids. Either panel may be absent from
 * the template, so each is tested before use.
 */
#include "ui/store/offers/buying/CharacterBoardPromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "progression/collection/BoardManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/characters/CharacterScreenManager.h"

namespace UI::Popups {

namespace {

using VARNOK::Orvane::Promotion::CharacterBoardPromotion;

} // namespace

ENGINE_REMAP_REFERENCES(CharacterBoardPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> CharacterBoardPromotionPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<CharacterBoardPromotion>();
}

void CharacterBoardPromotionPopup::Fill() {
    const auto promotion = As<CharacterBoardPromotion>();
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Center);
    // The title is optional: without an id the label keeps the text it had.
    if (promotion->TitleId())
        SetLabel(_popupTitle.get(), *promotion->TitleId(), ToColor(promotion->TitleTextColor()), 23);
    SetLabel(_popupSubtitle.get(), "UPDATE_SPECIAL_TAG_EVENT", ToColor(promotion->SubtitleTextColor()), 18);
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    // The clip is set before SetupItem, which runs the panel's Init and Setup, so it is in place
    // when they run.
    if (CharacterPromotionItem* character = _characterItem.get())
        character->CharacterAnimation = promotion->CharacterAnimation();
    SetupItem(_characterItem.get(), promotion->GetCharacterId(), promotion->CharacterInAppModel(),
              promotion->CharacterPositionData(), promotion->CharacterPresentation());
    SetupItem(_boardItem.get(), promotion->GetBoardId(), promotion->BoardInAppModel(), promotion->BoardPositionData(),
              promotion->BoardPresentation());
}

void CharacterBoardPromotionPopup::OnShow() {
    if (CharacterPromotionItem* character = _characterItem.get()) character->Show();
    if (BoardPromotionItem* board = _boardItem.get()) board->Show();
}

void CharacterBoardPromotionPopup::OnGainFocus() {
    if (CharacterPromotionItem* character = _characterItem.get()) character->GainFocus();
    if (BoardPromotionItem* board = _boardItem.get()) board->GainFocus();
}

void CharacterBoardPromotionPopup::OnLoseFocus() {
    if (CharacterPromotionItem* character = _characterItem.get()) character->LoseFocus();
    if (BoardPromotionItem* board = _boardItem.get()) board->LoseFocus();
}

// The tap leaves no state behind: OnPurchaseSuccess works from the product id alone, so a success
// for either product is handled the same way wherever it was started.
void CharacterBoardPromotionPopup::OnCharacterPurchaseClick() {
    if (InApp::InAppManager* store = InApp::InAppManager::instance())
        store->StartPurchase(As<CharacterBoardPromotion>()->CharacterIAPId());
}

void CharacterBoardPromotionPopup::OnBoardPurchaseClick() {
    if (InApp::InAppManager* store = InApp::InAppManager::instance())
        store->StartPurchase(As<CharacterBoardPromotion>()->BoardIAPId());
}

void CharacterBoardPromotionPopup::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    const auto promotion = As<CharacterBoardPromotion>();
    const bool board = productId == promotion->BoardIAPId();
    const bool character = productId == promotion->CharacterIAPId();
    if (!board && !character) return;
    if (BoardPromotionItem* item = _boardItem.get()) item->UpdateButtonState();
    if (CharacterPromotionItem* item = _characterItem.get()) item->UpdateButtonState();
    // A restore has only refreshed the buttons above; selecting and celebrating are kept for a new
    // purchase.
    if (wasRestored) return;
    UI::Screens::PromotionManager::Instance().OnPromotionPurchaseSuccess();
    // The two ids are compared separately, so each match runs its own follow-up.
    if (character) UI::Screens::CharacterScreenManager::Instance().SelectCharacter(promotion->GetCharacterId(), 0);
    if (board) {
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->ShowUnlockAnimationForHoverboard(promotion->GetBoardId(), BoardAbility::None);
        Data::Managers::BoardManager::SelectCurrentlyShownBoard(
            Data::Managers::BoardManager::ScreenContext::CharacterBoardPromotionPopup);
    }
}

} // namespace UI::Popups
