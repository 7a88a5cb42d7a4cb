/*
 * Drives a single button that can select, buy, collect, view or log in for a character or outfit,
 * depending on where it is shown. InitButton must run first; until then reloads are refused and
 * clicks ignored. ReloadButton works out the shown character and theme from the button's context,
 * reads ownership and price, and settles on one state. SetButtonState paints that state and stores
 * it, and OnClick later acts on the stored state. Progress or ownership that changes in between
 * therefore needs another reload to reach the button.
 */
#include "ui/menus/characters/CharacterSelectButton.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using refparts::SetActive;
using refparts::SetText;

using UI::Screens::CharacterScreenManager;
using Initiator = CharacterScreenManager::CharacterPurchaseInitiator;
using Localization::Localized;
using Tessal::Common::Extensions::StringExtensions;

void Tint(const engine::Ref<engine::ui::Widget>& widget, engine::Color32 color) {
    if (engine::ui::Widget* w = widget.get()) w->SetColor(engine::Color(color));
}

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

} // namespace

// Asks about the model that UIModelController currently shows, not about _currentlyShownModelId.
// The answer is false while either manager is absent.
bool CharacterSelectButton::CurrentlyShownCharacterMatchesEventItem() {
    OvEventsManagerController* events = OvEventsManagerController::existing();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    return events && models && events->DoesCharacterMatchCurrentEvent(models->currentlyShownModel());
}

ENGINE_REMAP_REFERENCES(CharacterSelectButton, engine::Behaviour)

void CharacterSelectButton::InitButton(ButtonContext newContext) {
    // Must be set before the reload at the end, which otherwise logs an error and returns. The
    // manager pointer and the overlay also have to be in place by then, because the reload uses
    // both.
    _hasInited = true;
    _buttonContext = newContext;
    _managerInstance = &CharacterScreenManager::Instance();
    _overlay = engine::Ref<UIButtonOverlayOff>(gameObject()->GetComponent<UIButtonOverlayOff>());
    // The character passed here has no effect, since the first argument turns the override off.
    ReloadButton(false, CharacterId::slick);
}

void CharacterSelectButton::ReloadButton(bool overrideCharacter, CharacterId newCharacter) {
    if (!_hasInited) {
        SDebug::LogError("CharacterSelectButton not initialized. Aborting reload.", gameObject());
        return;
    }
    switch (_buttonContext) {
    case ButtonContext::CharacterScreen:
        _currentlyShownModelId = _managerInstance->currentlyShownCharacter;
        _currentlyShownThemeIndex = _managerInstance->currentlyShownThemeIndex;
        break;
    case ButtonContext::CharacterNameEventPopup:
        // Without an override the character and theme from before stay in place, so a plain reload
        // repaints the same character.
        if (overrideCharacter) {
            _currentlyShownModelId = newCharacter;
            const int32_t stored = CharacterManager::GetOutfitIndex(newCharacter);
            // The stored outfit index counts only if the character really has that outfit. A
            // stored 3 with no outfit 3 falls back to 0.
            _currentlyShownThemeIndex = Outfits::GetOutfitForCharacter(newCharacter, stored) ? stored : 0;
        }
        SetActive(_stickerContent, false);
        break;
    case ButtonContext::LimitedCharacterPopup:
        _currentlyShownModelId = LimitedCharacterPopupManager::Instance().currentCharacter();
        _currentlyShownThemeIndex = LimitedCharacterPopupManager::Instance().currentThemeIndex();
        break;
    case ButtonContext::CharacterPromotion: {
        auto promotion = UI::Screens::PromotionManager::Instance()
                             .TryGetCurrentPromotion<VARNOK::Orvane::Promotion::CharacterPromotion>();
        // Leaving here skips SetButtonState, so the button keeps the look and the click action it
        // had.
        if (!promotion || !promotion->GetCharacterId()) {
            SDebug::LogError("Current promotion isn't a character promotion");
            return;
        }
        _currentlyShownModelId = *promotion->GetCharacterId();
        _currentlyShownThemeIndex = promotion->ThemeIndex();
        break;
    }
    }
    const auto& data = Characters::characterData();
    auto found = data.find(_currentlyShownModelId);
    if (found == data.end()) {
        SDebug::LogError("CharacterSelectButton: no catalogue entry for the shown character");
        return;
    }
    // Points into the catalogue entry instead of copying it, so it relies on that entry staying in
    // place until the next reload. The painting and click code read it without a null check.
    _modelData = &found->second;
    // In these two contexts the button deals with the character as a whole. An empty _modelOutfit
    // sends the checks below down their character branch, although _currentlyShownThemeIndex keeps
    // its value.
    const bool outfitsIgnored =
        _buttonContext == ButtonContext::CharacterNameEventPopup || _buttonContext == ButtonContext::CharacterPromotion;
    _modelOutfit = outfitsIgnored ? std::nullopt
                                  : Outfits::GetOutfitForCharacter(_currentlyShownModelId, _currentlyShownThemeIndex);
    _unlockType = _modelData->unlockType;
    _isCharacterOwned = CharacterManager::IsCharacterOwned(_currentlyShownModelId);
    _unlockPrice = _modelData->Price;
    // An outfit's own unlock type and price replace the character's. _isThemeOwned is not updated
    // when there is no outfit and may be left over from an earlier reload, so test _modelOutfit
    // before relying on it.
    if (_modelOutfit) RefreshOutfitFields();

    OvEventsManagerController* events = OvEventsManagerController::existing();
    // The in-app event doesn't apply to an outfit of a character the player doesn't own; the last
    // condition rules that case out.
    _buyCharacterWithIapEventIsRunning = CurrentlyShownCharacterMatchesEventItem() && events &&
                                         events->GetActiveEventManager(OvEventType::ExpiredLimitedCharacter) &&
                                         !(!_isCharacterOwned && _modelOutfit.has_value());

    // The two flags differ in one case: an unowned character shown in an unowned outfit. That is
    // tokenLocked but not notOwned, so a coin outfit there skips the purchase states and normally
    // falls through to Select, where ApplySelectRules paints the locked outfit panel.
    const bool tokenLocked = (!_modelOutfit && !_isCharacterOwned) || (_modelOutfit.has_value() && !_isThemeOwned);
    const bool notOwned =
        (!_modelOutfit && !_isCharacterOwned) || (_modelOutfit.has_value() && _isCharacterOwned && !_isThemeOwned);
    const bool popupShowing = UIScreenController::PopupShowing();
    const ButtonStates selectOutcome =
        _buyCharacterWithIapEventIsRunning ? ButtonStates::BuyWithInapp : ButtonStates::Select;
    // The first matching rule below wins, so their order matters. The bundle rule has to precede
    // the ownership rules, or an unowned bundle character would get a purchase state instead of
    // View. If no rule matches, the state chosen above stands.
    ButtonStates state = selectOutcome;
    if (_unlockType == PurchaseData::UnlockType::Facebook && !Globals::DEBUG_ALL_CHARS)
        state = _isCharacterOwned ? ButtonStates::Select : ButtonStates::Facebook;
    else if (_modelData->isPartOfBundle && !popupShowing && !_isCharacterOwned && _currentlyShownThemeIndex == 0)
        state = ButtonStates::View;
    else if (_unlockType == PurchaseData::UnlockType::AlwaysUnlocked)
        state = selectOutcome;
    else if (_unlockType == PurchaseData::UnlockType::Tokens && tokenLocked)
        state = ButtonStates::TokenLocked;
    else if (notOwned) {
        // A running in-app event overrides the normal way to buy. Without one, an unowned
        // character priced in coins ends up as Buy, and one unlocked as a purchase reward as
        // Collect.
        if (_buyCharacterWithIapEventIsRunning)
            state = ButtonStates::BuyWithInapp;
        else if (_unlockType == PurchaseData::UnlockType::RewardForInApp)
            state = ButtonStates::Collect;
        else if (_unlockType == PurchaseData::UnlockType::InApp)
            state = ButtonStates::BuyWithInapp;
        else
            state = ButtonStates::Buy;
    }
    SetButtonState(state);
}

// Requires _modelOutfit to hold a value, as it is dereferenced unchecked; callers test it first.
void CharacterSelectButton::RefreshOutfitFields() {
    _unlockType = _modelOutfit->unlockType;
    _isThemeOwned = CharacterManager::IsOutfitUnlocked(_currentlyShownModelId, _currentlyShownThemeIndex);
    _unlockPrice = _modelOutfit->price;
}

// Turns on the content group of the given state and turns off the others, so nothing from the
// previous state remains visible. Select and TokenLocked share one group, and ApplySelectRules
// decides what that group shows.
void CharacterSelectButton::SetButtonState(ButtonStates state) {
    _activeState = state;
    SetActive(_buyContent, state == ButtonStates::Buy);
    SetActive(_selectContent, state == ButtonStates::Select || state == ButtonStates::TokenLocked);
    SetActive(_inappContent, state == ButtonStates::BuyWithInapp);
    SetActive(_facebookContent, state == ButtonStates::Facebook);
    SetActive(_collectContent, state == ButtonStates::Collect);
    SetActive(_viewContent, state == ButtonStates::View);
    switch (state) {
    case ButtonStates::Buy: {
        if (_modelOutfit) RefreshOutfitFields();
        if (_unlockType == PurchaseData::UnlockType::Tokens)
            NotAvailableLook();
        else
            SelectLook(false);
        // A price below 1 shows the free text without a currency icon. A price of 1200 in coins
        // shows "1200" with the coin icon and hides the key.
        if (_unlockPrice < 1) {
            SetText(_priceLabel, Localized("FREE_WITH_EXCLAMATION"));
            SetActive(_coinSprite, false);
            SetActive(_keySprite, false);
        } else {
            SetText(_priceLabel, std::to_string(_unlockPrice));
            SetActive(_coinSprite, _unlockType == PurchaseData::UnlockType::Coins);
            SetActive(_keySprite, _unlockType == PurchaseData::UnlockType::Keys);
        }
        // Aligned last, once the label text and the icons that take up space are settled.
        refparts::Align(_buyLayout, true);
        break;
    }
    case ButtonStates::BuyWithInapp: {
        SelectLook(false);
        SetText(_inappLabel, Localized("BUY_INAPP_NOPRICE_DEFAULT"));
        const InAppData::Product product =
            InAppData::Find(InAppData::ConvertCharacterTypeToDynamicPurchaseId(_currentlyShownModelId));
        // If the store has no product for this character, the generic buy text stands in for the
        // price.
        SetText(_inappLabel, product ? product->localizedPrice() : Localized("BUY_INAPP_NOPRICE_DEFAULT"));
        break;
    }
    case ButtonStates::Facebook:
        // A reload during a login has to keep the connecting look, or the button would offer the
        // login again while it is still running.
        if (_managerInstance->IsFacebookLoginRunning()) {
            SetActive(_facebookLoadingContent, true);
            SetActive(_facebookOfflineContent, false);
            SetText(_facebookLoadingLabel, Localized("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
            NotAvailableLook();
        } else {
            SetActive(_facebookLoadingContent, false);
            SetActive(_facebookOfflineContent, true);
            SetText(_facebookOfflineLabel, Localized("SOCIAL_BUTTON_LOGIN"));
            SelectLook(false);
        }
        break;
    case ButtonStates::Collect:
        SelectLook(false);
        if (UI::Screens::FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus()) {
            SetActive(_firstPurchaseBonusBanner, false);
            SetText(_collectLabel, Localized("COLLECT_FPB_TITLE"));
        } else if (UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) {
            SetActive(_firstPurchaseBonusBanner, true);
            SetText(_collectLabel, Localized("FIRST_PURCHASE_POPUP_BUTTON"));
        } else {
            // With no bonus being collected or active, the label keeps the text it already had.
            SetActive(_firstPurchaseBonusBanner, false);
        }
        break;
    case ButtonStates::View:
        if (_modelOutfit) RefreshOutfitFields();
        SelectLook(false);
        SetText(_viewLabel, Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
        refparts::Align(_viewLayout, true);
        break;
    case ButtonStates::Select:
    case ButtonStates::TokenLocked:
        ApplySelectRules();
        break;
    }
}

void CharacterSelectButton::NotAvailableLook() {
    if (UIButtonOverlayOff* overlay = _overlay.get()) overlay->GoToNotAvailableState();
    SetActive(_labelSelected, false);
}

// The three locked panels are cleared first because the button may have shown a locked outfit
// before. The purchase states call this too, to bring the overlay back from a not-available look.
void CharacterSelectButton::SelectLook(bool selected) {
    SetActive(_lockedThemeContent, false);
    SetActive(_lockedTokenContent, false);
    SetActive(_blockedTokenThemeContent, false);
    if (UIButtonOverlayOff* overlay = _overlay.get()) {
        overlay->SetButtonType(selected ? ButtonType::Tertiary : ButtonType::Primary);
        if (selected)
            overlay->GoToSelectedState();
        else
            overlay->GoToNormalState();
    }
    // One label serves both cases: it reads as selected for the current choice and as an offer to
    // select otherwise.
    SetActive(_labelSelected, true);
    SetText(_labelSelected, Localized(selected ? "SELECT_BUTTON_SELECTED" : "SELECT_BUTTON_SELECT"));
}

// Shows collected tokens against the target. With 12 collected and a target of 50, those numbers
// are filled into the progress text in that order.
void CharacterSelectButton::TokenProgressLook(int32_t target) {
    SetActive(_lockedTokenContent, true);
    SetActive(_blockedTokenThemeContent, false);
    if (UIButtonOverlayOff* overlay = _overlay.get()) {
        overlay->GoToNormalState();
        overlay->SetButtonType(ButtonType::Tertiary);
    }
    SetActive(_labelSelected, false);
    SetText(_tokenProgressLabel,
            StringExtensions::Populate(TEXT_PROGRESS, CharacterManager::GetCollectedTokens(_currentlyShownModelId),
                                       target));
    engine::GameObject* token = _tokenSprite.get();
    // The progress text is already set at this point, so a missing token object costs only the
    // icon.
    if (!token) return;
    if (auto* sprite = token->GetComponent<engine::ui::Sprite>())
        sprite->SetSpriteName(_modelData->tokenSprite2dName.value_or(""));
    // Fitted after the name change, so that the fit is made for the new sprite and not the
    // previous one.
    if (auto* fit = token->GetComponent<UI::Generic::FitSpriteToWidget>()) fit->FitNow();
}

// Paints the Select and TokenLocked states by going through the cases in order: the current
// choice, a token outfit not yet owned, an owned character, and finally a character still locked.
// Each case returns before the next, so the later ones can rely on the earlier ones not holding.
void CharacterSelectButton::ApplySelectRules() {
    const bool selectedCharacter = PlayerSave::currentCharacterId() == _currentlyShownModelId;
    const bool outfitsIgnored =
        _buttonContext == ButtonContext::CharacterNameEventPopup || _buttonContext == ButtonContext::CharacterPromotion;
    // Where outfits are ignored, the character alone decides. If the player wears outfit 2 and
    // theme 0 is shown, the character screen offers to select it, while a promotion for the same
    // character shows it as selected.
    if (selectedCharacter && (outfitsIgnored || PlayerSave::currentOutfitIndex() == _currentlyShownThemeIndex)) {
        SelectLook(true);
        return;
    }
    if (_modelOutfit && !_isThemeOwned && _modelOutfit->unlockType == PurchaseData::UnlockType::Tokens) {
        std::string requirementName;
        bool met = false;
        // A token outfit can require another outfit first. With a uiPriority of 0, or when no
        // requirement is found, the value is -1 and owning the character becomes the requirement.
        const int32_t r = _modelOutfit->uiPriority != 0
                              ? Outfits::GetOutfitRequirementIndex(_currentlyShownModelId, _currentlyShownThemeIndex)
                              : -1;
        if (r != -1) {
            // The requirement index is one below the outfit index used by the lookups, hence the +
            // 1: an r of 0 refers to outfit 1. The name and the unlock check must use the same
            // shifted index.
            const std::optional<Outfit> required = Outfits::GetOutfitForCharacter(_currentlyShownModelId, r + 1);
            requirementName = required ? Localized(required->title) : std::string();
            met = CharacterManager::IsOutfitUnlocked(_currentlyShownModelId, r + 1);
        } else {
            requirementName = Localized(_modelData->name);
            met = _isCharacterOwned;
        }
        // Token progress appears once the requirement is met. Until then the button is unavailable
        // and names the outfit or character that has to be unlocked first.
        if (met) {
            TokenProgressLook(_modelOutfit->price);
            SetText(_lockedThemeAmountLabel, std::to_string(_modelOutfit->price));
            SetActive(_lockedThemeCoinSprite, false);
            SetActive(_lockedThemeKeySprite, false);
            // An empty name leaves the previous feedback text in place.
            if (!requirementName.empty())
                SetText(_lockedThemeFeedbackLabel, StringExtensions::ToUpperInvariant(requirementName));
        } else {
            NotAvailableLook();
            // The progress and blocked panels exclude each other, so one is hidden as the other is
            // shown; TokenProgressLook does the reverse.
            SetActive(_lockedTokenContent, false);
            SetActive(_blockedTokenThemeContent, true);
            SetActive(_labelSelected, false);
            SetText(_unlockFirstLabel,
                    StringExtensions::Populate(Localized("TOKEN_UNLOCK_OUTFIT_FIRST"), std::string(), requirementName));
        }
        refparts::Align(_lockedThemeTopLayout, true);
        refparts::Align(_lockedThemeBottomLayout, true);
        return;
    }
    if (_isCharacterOwned) {
        if (!_modelOutfit || _isThemeOwned) SelectLook(false);
        return;
    }
    // From here on the character is not owned. Without an outfit, only a token character has
    // something to paint, so other unlock types keep the current look.
    if (!_modelOutfit && _unlockType != PurchaseData::UnlockType::Tokens) return;
    // Has to come before TokenProgressLook, which sets the overlay back to its normal state. A
    // token character thus ends up with the normal overlay and its progress, while a locked outfit
    // stays in the not-available look.
    NotAvailableLook();
    if (_modelOutfit) {
        SetActive(_lockedTokenContent, false);
        SetActive(_blockedTokenThemeContent, false);
    } else {
        TokenProgressLook(_modelData->Price);
    }
    // The locked outfit panel needs an outfit; a token character without one shows just its
    // progress.
    SetActive(_lockedThemeContent, _modelOutfit.has_value());
    if (_modelOutfit) {
        if (_unlockPrice == 0) {
            SetText(_lockedThemeAmountLabel, Localized("FREE_WITH_EXCLAMATION"));
            SetActive(_lockedThemeCoinSprite, false);
            SetActive(_lockedThemeKeySprite, false);
        } else {
            SetText(_lockedThemeAmountLabel, std::to_string(_modelOutfit->price));
            SetActive(_lockedThemeCoinSprite, _modelOutfit->unlockType == PurchaseData::UnlockType::Coins);
            SetActive(_lockedThemeKeySprite, _modelOutfit->unlockType == PurchaseData::UnlockType::Keys);
        }
        // The feedback names the character rather than the outfit, because it is the character
        // that the player still lacks.
        const std::string name = Localized(_modelData->name);
        if (!name.empty()) SetText(_lockedThemeFeedbackLabel, StringExtensions::ToUpperInvariant(name));
        refparts::Align(_lockedThemeTopLayout, true);
        refparts::Align(_lockedThemeBottomLayout, true);
    }
}

// Shows the icon that belongs to the type and hides the other two; None hides the whole sticker.
void CharacterSelectButton::SetSticker(StickerType type) {
    SetActive(_stickerContent, type != StickerType::None);
    SetActive(_stickerEventIcon, type == StickerType::Event);
    SetActive(_stickerGiftIcon, type == StickerType::Gift);
    SetActive(_stickerClockIcon, type == StickerType::Limited);
    switch (type) {
    case StickerType::Event:
        Tint(_stickerBackground, GlobalColors::GIFT_COLOR);
        Tint(_stickerEventIcon, GlobalColors::GIFT_LABEL_COLOR);
        break;
    case StickerType::Limited:
        Tint(_stickerBackground, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
        Tint(_stickerClockIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
        break;
    case StickerType::Gift: {
        Tint(_stickerBackground, GlobalColors::GIFT_COLOR);
        Tint(_stickerGiftIcon, GlobalColors::GIFT_LABEL_COLOR);
        const auto& data = Characters::characterData();
        auto found = data.find(_currentlyShownModelId);
        // A gift for a character with online settings wears the discount colours, which overwrite
        // the gift colours set just above.
        if (found != data.end() && found->second.hasOnlineSettings) {
            Tint(_stickerBackground, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
            Tint(_stickerGiftIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
        }
        break;
    }
    case StickerType::None:
        break;
    }
}

// Acts on the state painted last and doesn't work it out again. The guard matters because
// _managerInstance is assigned in InitButton and used below without a check.
void CharacterSelectButton::OnClick() {
    if (!_hasInited) return;
    switch (_activeState) {
    case ButtonStates::Buy:
        PurchaseCharacter(false);
        break;
    case ButtonStates::Select:
        _managerInstance->SelectCharacter(_currentlyShownModelId, _currentlyShownThemeIndex);
        break;
    case ButtonStates::BuyWithInapp:
        PurchaseCharacter(true);
        break;
    case ButtonStates::Facebook:
        // The connecting look is painted by hand before the login starts, so the player gets a
        // response without a reload. It matches what SetButtonState paints while a login is
        // running.
        if (engine::GameObject* loading = _facebookLoadingContent.get()) loading->SetActive(true);
        SetActive(_facebookOfflineContent, false);
        SetText(_facebookLoadingLabel, Localized("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
        NotAvailableLook();
        _managerInstance->StartLoginToFacebook();
        break;
    case ButtonStates::Collect:
        // The reward can be collected once the player has purchased or restored something; until
        // then the click leads to the store popup.
        if (UserSave::hasPurchasedOrRestored()) {
            CharacterManager::CollectToken(_currentlyShownModelId, _unlockPrice);
            _managerInstance->OnFirstPurchaseCharacterUnlocked();
        } else if (UIScreenController* controller = Controller()) {
            controller->QueuePopup(UIScreens::STORE_POPUP);
        }
        break;
    case ButtonStates::TokenLocked:
        if (UIScreenController* controller = Controller()) controller->PushPopup(UIScreens::TOKEN_MYSTERY_BOX_POPUP);
        break;
    case ButtonStates::View:
        // Both values must be set before the popup is pushed, since a button in the
        // LimitedCharacterPopup context reads its character and theme from this manager when it
        // reloads.
        LimitedCharacterPopupManager::Instance().SetCurrentCharacter(_currentlyShownModelId);
        LimitedCharacterPopupManager::Instance().SetCurrentThemeIndex(_currentlyShownThemeIndex);
        if (UIScreenController* controller = Controller())
            controller->PushPopup(UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP);
        break;
    default:
        SDebug::LogError("CharacterSelect was clicked with an unknown state: " +
                         std::to_string(static_cast<int32_t>(_activeState)));
        break;
    }
}

// Passes the purchase to the manager along with the place it came from. The character screen and
// promotions return early, so the two flags at the end are set for the popup contexts alone.
void CharacterSelectButton::PurchaseCharacter(bool withInAppPurchase) {
    CharacterScreenManager& manager = *_managerInstance;
    switch (_buttonContext) {
    case ButtonContext::CharacterScreen:
    case ButtonContext::CharacterPromotion:
        if (withInAppPurchase)
            manager.PurchaseCharacterWithInapp(Initiator::characterScreen, _currentlyShownModelId);
        else
            manager.PurchaseCharacter(Initiator::characterScreen, _currentlyShownModelId, _currentlyShownThemeIndex,
                                      _unlockPrice);
        return;
    case ButtonContext::CharacterNameEventPopup:
        if (withInAppPurchase)
            manager.PurchaseCharacterWithInapp(Initiator::characterNameEvent, _currentlyShownModelId);
        else
            manager.PurchaseCharacter(Initiator::characterNameEvent, _currentlyShownModelId, 0, -1);
        break;
    case ButtonContext::LimitedCharacterPopup:
        // The popup closes before the purchase call, but only if the coins cover the character's
        // own price. With a price of 2500, 3000 coins close it and 2000 leave it open. The check
        // applies to in-app purchases too.
        if (InventorySave::coins() >= _modelData->Price)
            if (UIScreenController* controller = Controller())
                controller->CloseActivePopups(UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP);
        if (withInAppPurchase)
            manager.PurchaseCharacterWithInapp(Initiator::limitedCharacterPopup, _currentlyShownModelId);
        else
            manager.PurchaseCharacter(Initiator::limitedCharacterPopup, _currentlyShownModelId,
                                      _currentlyShownThemeIndex, -1);
        break;
    }
    // The character screen opens on the player's choice and rebuilds its list.
    CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = true;
    CharacterScreens::forceRefreshOnCharacterScreen = true;
}
