/*
 * Rewrites the countdown label on each update from the time the offer manager reports, and turns a
 * tap into a queued popup.
 */
#include "ui/menus/front/WelcomePackButtonHelper.h"

#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/MiscExtensions.h"
#include "store/offers/WelcomePackManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

namespace UI::WelcomePack {

ENGINE_REMAP_REFERENCES(WelcomePackButtonHelper, engine::Behaviour)

void WelcomePackButtonHelper::Update() {
    // No time is kept here, so the label cannot drift from the manager's value.
    if (engine::ui::Label* label = _timerLabel.get())
        label->SetText(Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(
            UI::WelcomePackManager::welcomePackTimeLeft()));
}

void WelcomePackButtonHelper::OnWelcomePackButtonClicked() {
    // Without a controller the tap does nothing.
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::WELCOME_PACK_POPUP);
}

} // namespace UI::WelcomePack
