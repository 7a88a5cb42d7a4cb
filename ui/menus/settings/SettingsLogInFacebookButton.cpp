/*
 * Moves the login row between two looks, ready and connecting, around a running flag that OnClick
 * hands to StartFacebookLogin and the other methods only read or clear. OnClick either goes back
 * to the ready look at once or starts the login through the screen controller.
 * FacebookStatusChanged closes the attempt: it reports the outcome, tells the popup about a
 * success and calls EndLogin last.
 */
#include "ui/menus/settings/SettingsLogInFacebookButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "startup/HouseKeeper.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/settings/FacebookLoginStart.h"
#include "ui/menus/settings/SettingsPopup.h"

#include <string>

namespace {

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(SettingsLogInFacebookButton, engine::Behaviour)

void SettingsLogInFacebookButton::InitButton(SettingsPopup& settingsPopup) {
    // Needed only to pass on a success; while it is empty, FacebookStatusChanged skips the popup.
    _login._settingsPopup = &settingsPopup;
}

// Sets back everything ShowConnectingLook changes, so a step added to one needs its counterpart in
// the other. The description is switched on before Align, so the rows of text are placed with it
// present.
void SettingsLogInFacebookButton::ShowLogInLook() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::GameObject* overlay = _overlay.get()) overlay->SetActive(true);
    if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(GlobalColors::TERTIARY_ACTION_COLOR);
    if (engine::ui::Label* title = _title.get()) {
        title->SetText(Localized("SETTINGS_POPUP_FB_TITLE"));
        title->SetColor(colors.royale);
    }
    if (engine::ui::Label* description = _description.get()) {
        description->gameObject()->SetActive(true);
        description->SetText(Localized("SETTINGS_POPUP_FB_LOG_IN_DESC"));
        description->SetColor(colors.push);
    }
    if (UI::Generic::Layout::Layout* layout = _layout.get()) layout->Align();
    if (engine::ui::Sprite* icon = _fbIcon.get()) icon->gameObject()->SetActive(true);
    if (engine::ui::Sprite* spinner = _spinner.get()) spinner->gameObject()->SetActive(false);
    if (auto* collider = gameObject()->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(true);
}

void SettingsLogInFacebookButton::ShowConnectingLook() {
    if (engine::GameObject* overlay = _overlay.get()) overlay->SetActive(false);
    if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(GlobalColors::SOCIAL_GREY);
    if (engine::ui::Label* description = _description.get()) description->gameObject()->SetActive(false);
    if (engine::ui::Label* title = _title.get()) title->SetText(Localized("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
    if (UI::Generic::Layout::Layout* layout = _layout.get()) layout->Align();
    if (engine::ui::Sprite* icon = _fbIcon.get()) icon->gameObject()->SetActive(false);
    if (engine::ui::Sprite* spinner = _spinner.get()) spinner->gameObject()->SetActive(true);
    // With the collider off the row takes no second tap while it is connecting.
    if (auto* collider = gameObject()->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
}

// Releases the hook and the flag together. A second call sets the same values again, so several
// paths may end the same login.
void SettingsLogInFacebookButton::EndLogin() {
    HouseKeeper::SetFacebookPayoutActionToDefault();
    _login._facebookLoginRunning = false;
}

void SettingsLogInFacebookButton::OnClick() {
    if (!menus::StartFacebookLogin(*this, _login._facebookLoginRunning)) {
        // Refused at once (age restriction, or a login already running): no result
        // will come, so the hook and the row are released now.
        EndLogin();
        ShowLogInLook();
        return;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    ShowConnectingLook();
}

void SettingsLogInFacebookButton::OnFacebookLoginResult(bool loggedIn) {
    // Only the failure of a running login gets past this. The flag is cleared before the slide-in
    // is queued, so a repeated failure report stops here and queues nothing more.
    if (loggedIn || !_login._facebookLoginRunning) return;
    _login._facebookLoginRunning = false;
    FacebookSlideIn::QueueFailedFor(*this);
}

void SettingsLogInFacebookButton::FacebookStatusChanged(bool success) {
    if (success) {
        FacebookSlideIn::QueueSucceededUnlessPaidOut();
        // ConnectedToFacebook hides this row, so OnDisable can run EndLogin before the call at the
        // end does.
        if (SettingsPopup* popup = _login._settingsPopup.get()) popup->ConnectedToFacebook();
    } else {
        if (_login._facebookLoginRunning) OnFacebookLoginResult(false);
        ShowLogInLook();
    }
    EndLogin();
}

void SettingsLogInFacebookButton::OnDisable() {
    // Without a running login the payout hook is left as it is.
    if (_login._facebookLoginRunning) EndLogin();
}
