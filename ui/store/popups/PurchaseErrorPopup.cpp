/*
 * Fills the popup from the purchase manager's data when it is shown, and on closing may pass the
 * failure on to the waiting revive offer. Both steps ask the manager anew and are skipped when
 * there is none.
 */
#include "ui/store/popups/PurchaseErrorPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/revive/SaveMeManager.h"

ENGINE_REMAP_REFERENCES(PurchaseErrorPopup, UIPopup)

bool PurchaseErrorPopup::isInRun() const {
    // The in-game flag alone is not enough: the in-game screen must also be on top. With another
    // screen above a running game this is false, and the header then shows the top bar.
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    const UIScreenController* controller = UIScreenController::Instance();
    return game && game->IsInGame.Value() && controller && controller->GetTopScreenName() == UIScreens::INGAME_SCREEN;
}

void PurchaseErrorPopup::Show() {
    const UI::ColorData& colors = UI::ColorData::instance();
    const InApp::InAppManager* manager = InApp::InAppManager::existingInstance();
    if (manager && manager->GetPopupData()) {
        const InApp::InAppManagerPopupData& data = *manager->GetPopupData();
        if (engine::ui::Label* title = _title.get()) {
            title->SetText(data.popupTitle);
            title->SetColor(colors.midnight);
        }
        if (engine::ui::Label* description = _description.get()) {
            description->SetText(data.popupDescription);
            description->SetColor(colors.peacock);
        }
    }
    if (engine::ui::Label* ok = _okButtonLabel.get()) ok->SetText(Localization::Localized("OK"));
}

void PurchaseErrorPopup::Hide() {
    UIPopup::Hide();
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    // Tests only the in-game flag, not isInRun, so the revive offer gets its answer whichever
    // screen is on top. Without a purchase started during the run, closing has no further effect.
    if (!game || !game->IsInGame.Value() || !SaveMeManager::isPurchaseRunningIngame) return;
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance())
        manager->NativePurchaseErrorForReviveWithKeys();
}
