/*
 * Fills the withdrawal popup with legal texts and handles its three answers. Each answer is logged
 * to both analytics services; declining and closing then just close the popup. Withdrawing stores
 * the refusal first, then takes down this popup and, if it is on top next, the settings popup, and
 * ends by pushing the consent popup.
 */
#include "ui/menus/settings/WithdrawConsentPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"
#include "startup/LegalKeys.h"
#include "startup/config/AgeRestriction.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

ENGINE_REMAP_REFERENCES(WithdrawConsentPopup, UIPopup)

void WithdrawConsentPopup::Init() {
    struct Text {
        engine::Ref<engine::ui::Label>& label;
        const char* key;
    };
    // Each entry refers to the field itself, so the table copies no references. A label missing
    // from the template is skipped.
    const Text texts[] = {
        {_header, LegalKeys::WithdrawConsentTitle},
        {_bodyText, LegalKeys::WithdrawConsentBody},
        {_requirement, LegalKeys::WithdrawConsentRequirement},
        {_verification, LegalKeys::WithdrawConsentVerification},
        {_okLabel, LegalKeys::WithdrawConsentYes},
        {_cancelLabel, LegalKeys::WithdrawConsentNo},
    };
    for (const Text& text : texts)
        if (engine::ui::Label* label = text.label.get()) label->SetText(Strings::GetLegal(text.key));
    if (engine::ui::Label* header = _header.get()) header->SetColor(UI::ColorData::instance().midnight);
}

void WithdrawConsentPopup::LogResult(std::string_view result) {
    Flurry::LogEventWithAParameter(kWithdrawnEvent, "Result", result);
    RemoteConfigAnalytics::LogEvent(IRemoteConfigAnalytics::EventType::ConsentWithdrawn, false, result);
}

void WithdrawConsentPopup::WithdrawClicked() {
    // The refusal is stored and logged before the controller is looked up, so it holds even when
    // there is no controller and no popup changes.
    Info::AgeRestriction::RegisterConsent(false);
    LogResult("Yes");
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    controller->ignoreLastPopupClosed = true;
    controller->ClosePopup();
    // Only the settings popup it was opened from: a settings popup loaded earlier
    // and closed since must not take down whatever popup is beneath now.
    if (controller->GetScreenFromCache(UIScreens::SETTINGS_POPUP) &&
        controller->GetCurrentPopupName() == UIScreens::SETTINGS_POPUP) {
        // Set again because this is a second close, separate from the one above.
        controller->ignoreLastPopupClosed = true;
        controller->ClosePopup();
    }
    // Pushed last, so that the closes above cannot take it down.
    controller->PushPopup(UIScreens::CONSENT_POPUP);
}

void WithdrawConsentPopup::OnNoClicked() {
    LogResult("No");
    UIPopup::ClosePopup();
}

void WithdrawConsentPopup::OnClose() {
    LogResult("Cancel");
    UIPopup::ClosePopup();
}
