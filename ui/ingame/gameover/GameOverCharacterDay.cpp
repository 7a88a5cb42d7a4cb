/*
 * Switches one decoration object on or off from the selected character, the tab and the popup
 * state. Nothing is remembered between calls, so the screen has to call again whenever one of
 * these changes.
 */
#include "ui/ingame/gameover/GameOverCharacterDay.h"

#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"

namespace {

using refparts::SetActive;

} // namespace

bool GameOverCharacterDay::SelectedCharacterEarnsAnEventMultiplier() {
    const Characters::CharacterId selected = PlayerSave::currentCharacterId();
    if (const OvEventsManagerController* events = OvEventsManagerController::existing())
        if (const IEventManager* active = events->GetActiveEventManager(OvEventType::None);
            active && active->GetEventType() == OvEventType::CharacterDay) {
            // The value counts only when the event reports it as found, so a default id cannot
            // match the selected character by accident.
            bool found = false;
            const auto character = active->GetEventValue<Characters::CharacterId>(found);
            if (found && character == selected) return true;
        }
    // Also reached when a character day is active for another character: the promotion alone can
    // still earn the multiplier.
    const auto promotion = UI::Screens::PromotionManager::Instance()
                               .TryGetCurrentPromotion<VARNOK::Orvane::Promotion::TripleItemPromotion>();
    return promotion && promotion->ShouldHaveMultiplier(selected);
}

void GameOverCharacterDay::ShowOnTab(bool gameOverTab) {
    // Off the game-over tab the check is skipped and the decorations are hidden.
    SetActive(_effects, gameOverTab && SelectedCharacterEarnsAnEventMultiplier());
}

void GameOverCharacterDay::SetUp(bool gameOverTab) {
    SetActive(_effects,
              gameOverTab && !UIScreenController::PopupShowing() && SelectedCharacterEarnsAnEventMultiplier());
}

void GameOverCharacterDay::HideIfPopupIsUp() {
    if (UIScreenController::PopupShowing()) SetActive(_effects, false);
}

void GameOverCharacterDay::ShowAfterPopup() {
    // Tests neither the tab nor the popup state, so the caller must make sure of both.
    SetActive(_effects, SelectedCharacterEarnsAnEventMultiplier());
}
