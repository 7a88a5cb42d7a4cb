/*
 * Fills a character teaser and, while it is shown, listens for character unlocks so that buying
 * the promoted one counts for the promotion. OnShow subscribes and puts up the model, and OnHide
 * drops both. Focus changes touch the model alone, so the subscriptions last from show to hide.
 */
#include "ui/store/offers/teasers/CharacterPromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/StoreScreen.h"

namespace UI::Popups {

namespace {

using UI::Screens::CharacterScreenManager;
using VARNOK::Orvane::Promotion::CharacterPromotion;

} // namespace

std::shared_ptr<OfferPopup::PromotionDefinition> CharacterPromotionPopup::LookUp() const {
    // Turning away a promotion without a character is also what lets ShowModel and
    // OnCharacterPurchaseSuccess dereference the id without testing it.
    auto promotion = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<CharacterPromotion>();
    // An asset that names no character has nothing to show.
    return promotion && promotion->GetCharacterId() ? promotion : nullptr;
}

void CharacterPromotionPopup::Fill() {
    const auto promotion = As<CharacterPromotion>();
    ColorBackground(promotion->BackgroundColorTop(), promotion->BackgroundColorBottom(), promotion->FlashColor(),
                    promotion->BeamColor());
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    SetTitles(*promotion);
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    SetGoToShopText();
}

void CharacterPromotionPopup::ShowModel() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->ShowMenuModel(*As<CharacterPromotion>()->GetCharacterId(), 0, ModelScreen::CharacterPromotionPopup);
}

void CharacterPromotionPopup::OnShow() {
    // Clearing first keeps a second OnShow without an OnHide in between from handling one unlock
    // twice.
    _characterEvents.Clear();
    _characterEvents.Add(CharacterScreenManager::characterUnlocked.Subscribe(
        [this](Characters::CharacterId id, int32_t theme) { OnCharacterPurchaseSuccess(id, theme); }));
    // This event carries no character id, so the failure is passed on without the comparison that
    // the success handler makes.
    _characterEvents.Add(CharacterScreenManager::characterUnlockedFailure.Subscribe(
        [] { UI::Screens::PromotionManager::Instance().OnPromotionPurchaseFailed(); }));
    ShowModel();
}

void CharacterPromotionPopup::OnHide() {
    // The unlock handler captures this popup, so it is dropped as soon as the popup is hidden.
    _characterEvents.Clear();
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::CharacterPromotionPopup, true);
}

void CharacterPromotionPopup::OnGainFocus() {
    ShowModel();
}

void CharacterPromotionPopup::OnLoseFocus() {
    // The subscriptions stay in place here, so a character bought on a screen that has taken the
    // focus still reaches OnCharacterPurchaseSuccess.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::CharacterPromotionPopup, true);
}

void CharacterPromotionPopup::OnCharacterPurchaseSuccess(Characters::CharacterId characterId, int32_t) {
    const auto promotion = As<CharacterPromotion>();
    // Unlocks of other characters are ignored: if the promotion names character 5, an unlock of 7
    // returns here and neither reports a success nor changes the selection.
    if (!promotion || characterId != *promotion->GetCharacterId()) return;
    UI::Screens::PromotionManager::Instance().OnPromotionPurchaseSuccess();
    // The theme selected is the promotion's own; the theme index delivered with the unlock event
    // is left unnamed and unused.
    CharacterScreenManager::Instance().SelectCharacter(characterId, promotion->ThemeIndex());
}

void CharacterPromotionPopup::OnGoToShop() {
    GoToStore(StoreInterestPoint::LimitedDeals);
}

} // namespace UI::Popups
