/*
 * Carries a purchase or a social login from its request to the events that listeners hear. A
 * purchase sets the in-progress flag and goes to PurchaseHandler; its result comes back through
 * CharacterPurchaseSuccessful or CharacterPurchaseFailure, and a success runs on through
 * OnCharacterUnlocked and SelectCharacter. A login has two separate ways back, the login result
 * and the payout action lent to HouseKeeper, and it is the payout that leads to the unlock. The
 * flags are set before the outside calls, because an answer may arrive while the call is still
 * running.
 */
#include "ui/menus/characters/CharacterScreenManager.h"

#include "analytics/facade/Flurry.h"
#include "events/OvEventsManagerController.h"
#include "foundation/LazyInstance.h"
#include "foundation/logging/SDebug.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Outfits.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "startup/HouseKeeper.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>

#include <memory>
#include <string>

namespace UI::Screens {

namespace {

using Made = LazyInstance<CharacterScreenManager>;

} // namespace

CharacterScreenManager& CharacterScreenManager::Instance() {
    // The constructor is private, so the lambda written inside this member makes the object.
    return Made::Get([] { return new CharacterScreenManager(); });
}

void CharacterScreenManager::ResetForTests() {
    // The events and the two request flags are static and outlive the instance, so dropping it
    // leaves them as they were; each is cleared by hand.
    Made::Reset();
    forceCenterOnCurrentlySelectedCharacter = false;
    forceCenterOnEventCharacter = false;
    characterUnlocked.Clear();
    characterUnlockedFailure.Clear();
    onCharacterSelected.Clear();
    onFacebookStatusChanged.Clear();
}

void CharacterScreenManager::PurchaseCharacter(CharacterPurchaseInitiator initiator, CharacterId characterId,
                                               int32_t themeIndex, int32_t priceOverride) {
    if (_purchaseInProgress) return;
    // Both fields have to be set before the handler is called: its report clears them, and setting
    // them afterwards would leave the flag up and drop every later purchase.
    _purchaseInProgress = true;
    _characterPurchaseInitiator = initiator;
    // Reports back before it returns.
    PurchaseHandler::Instance().PurchaseCharacter(characterId, themeIndex, priceOverride);
}

void CharacterScreenManager::PurchaseCharacterWithInapp(CharacterPurchaseInitiator initiator, CharacterId characterId) {
    if (_purchaseInProgress) return;
    // The same flag serves both kinds of purchase, so a coin or key purchase is dropped too until
    // this one reports.
    _purchaseInProgress = true;
    _characterPurchaseInitiator = initiator;
    PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(characterId);
}

void CharacterScreenManager::CharacterPurchaseSuccessful(CharacterId purchasedCharacter, int32_t themeIndex) {
    // A success without a purchase in progress is ignored: no event, no selection.
    if (!_purchaseInProgress) return;
    // Only a character itself (theme 0) with a coin catalogue entry is logged. The price sent is
    // the catalogue one, even when an override was paid: a catalogue price of 500 gives
    // "name;500", with "?" for an id without a described name.
    if (themeIndex == 0 && _characterPurchaseInitiator == CharacterPurchaseInitiator::characterNameEvent) {
        const auto& data = Characters::characterData();
        auto found = data.find(purchasedCharacter);
        if (found != data.end() && found->second.unlockType == PurchaseData::UnlockType::Coins) {
            Flurry::LogEventWithSeveralParameters(
                kWordEventUnlockEvent, "Character;Price",
                std::string(boost::describe::enum_to_string(purchasedCharacter, "?")) + ";" +
                    std::to_string(found->second.Price));
        }
    }
    // Cleared before announcing, so a listener may start the next purchase from its callback;
    // initiator() already reads none by then.
    _purchaseInProgress = false;
    _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    OnCharacterUnlocked(purchasedCharacter, themeIndex);
}

void CharacterScreenManager::CharacterPurchaseFailure() {
    if (_purchaseInProgress) {
        _purchaseInProgress = false;
        _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    }
    // Unlike a success, a failure is announced even when no purchase was in progress.
    characterUnlockedFailure.Invoke();
}

void CharacterScreenManager::OnCharacterUnlocked(CharacterId character, int32_t outfit) {
    if (!characterUnlocked.HasSubscribers()) return;
    // Selection comes first, so listeners of characterUnlocked find the choice made. If
    // SelectCharacter refuses, the unlock is still announced.
    SelectCharacter(character, outfit);
    characterUnlocked.Invoke(character, outfit);
}

void CharacterScreenManager::SelectCharacter(CharacterId charId, int32_t themeIndex) {
    // A refusal is silent: nothing is stored and onCharacterSelected does not fire.
    if (!CharacterManager::IsCharacterOwned(charId) || !CharacterManager::IsOutfitUnlocked(charId, themeIndex)) return;
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) {
        models->SelectCharacterForPlay(charId, themeIndex);
    } else {
        // No menu models (no menu scene): the choice is still the player's.
        PlayerSave::SetCurrentCharacterId(charId);
        PlayerSave::SetCurrentOutfitIndex(themeIndex);
    }
    onCharacterSelected.Invoke();
}

void CharacterScreenManager::StartLoginToFacebook() {
    HouseKeeper::SetFacebookPayoutAction([this](bool success) { FacebookStatusChanged(success); });
    // Raised before the login call, so a result delivered during the call lowers it for good.
    _facebookLoginRunning = true;
    const bool started = SocialNetwork::FacebookLogin([this](bool loggedIn) { OnFacebookLoginResult(loggedIn); });
    if (!started) {
        // Refused (age restriction, a login already running, no social services):
        // nothing will ever end this login, so the button must not wait for it.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        _facebookLoginRunning = false;
        onFacebookStatusChanged.Invoke();
        return;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
}

void CharacterScreenManager::OnFacebookLoginResult(bool loggedIn) {
    // Success only ends the wait; the reward is left to the payout action.
    if (loggedIn) {
        _facebookLoginRunning = false;
        return;
    }
    // The login still counts as running until the slide-in calls back, and only then do listeners
    // hear of the change.
    FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectFailed, [this] { OnFacebookLoginStopped(); });
}

void CharacterScreenManager::OnFacebookLoginStopped() {
    _facebookLoginRunning = false;
    onFacebookStatusChanged.Invoke();
}

void CharacterScreenManager::FacebookStatusChanged(bool success) {
    // The action is handed back at once, whatever the outcome, so it serves a single payout.
    HouseKeeper::SetFacebookPayoutActionToDefault();
    if (!success) return;
    _facebookLoginRunning = false;
    // True means the payout was dealt with there; the unlock and the success slide-in below are
    // for the other case.
    if (FacebookRewardsInfo::PayoutRewardIfPossible()) return;
    OnCharacterUnlocked(kFacebookRewardCharacter, 0);
    FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectSucceeded, nullptr);
}

void CharacterScreenManager::OnCharacterScreenHide() {
    // Takes the payout action back from a login still under way; the running flag itself stays up.
    if (_facebookLoginRunning) HouseKeeper::SetFacebookPayoutActionToDefault();
}

std::optional<Characters::CharacterId> CharacterScreenManager::GetCharacterTypeActiveInEvent() {
    OvEventsManagerController* events = OvEventsManagerController::existing();
    if (!events) return std::nullopt;
    // The request names no type; the two accepted types are picked out below from what the manager
    // reports.
    IEventManager* manager = events->GetActiveEventManager(OvEventType::None);
    if (!manager) return std::nullopt;
    const OvEventType type = manager->GetEventType();
    if (type != OvEventType::CharacterDay && type != OvEventType::ExpiredLimitedCharacter) return std::nullopt;
    return manager->GetCharacterValue();
}

int32_t CharacterScreenManager::GetLastSelectedThemeForCharacterType(CharacterId charId) {
    const int32_t index = CharacterManager::GetOutfitIndex(charId);
    // A stored 3 whose outfit is gone gives 0; a stored 0 gives 0 either way.
    return Outfits::GetOutfitForCharacter(charId, index) ? index : 0;
}

} // namespace UI::Screens
