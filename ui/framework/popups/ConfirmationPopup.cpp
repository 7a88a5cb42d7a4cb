/*
 * Runs one popup that serves several yes/no questions, picked by the variant field. Init builds a
 * table with the localized texts and the two button actions of each variant; Show copies the
 * chosen row's texts into the labels, and the button handlers run the chosen row's action. The
 * variant, and for a language change the requested locale, must therefore be set before Show. The
 * actions reach the rest of the app through the screen controller, and quitting and opening links
 * wait until the next frame.
 */
#include "ui/framework/popups/ConfirmationPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

using Variant = ConfirmationPopupVariant;
using Tessal::Common::Timer::Timer;

using Localization::Localized;

std::string PrivacyPolicyEventName() {
    // Shared by the OK and close events, so both are logged under the same popup name.
    return std::string("POPUP Screen ") + ConfirmationPopup::LEGACY_PRIVACY_POLICY_POPUP_NAME;
}

// Leaves the app for a link on the next frame, once the popups are gone.
void OpenLinkNextFrame(std::string (*link)()) {
    // Takes a function, not a finished address: the link is looked up when the timer fires.
    // Nothing of the popup is captured, so the callback does not need it alive.
    Timer::ExecuteNextFrame([link] { engine::Application::OpenURL(link()); });
}

} // namespace

ENGINE_REMAP_REFERENCES(ConfirmationPopup, UIPopup)

void ConfirmationPopup::OnDestroy() {
    // Only the registered popup clears the registration; destroying another one leaves it in
    // place.
    if (_instance.get() == this) _instance = {};
}

void ConfirmationPopup::Init() {
    // The first one set up stays registered while it lives.
    if (!_instance) _instance = this;
    // The table needs to exist before Show or a button handler runs, as each of them looks its row
    // up there.
    BuildVariants();
    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Label* title = _title.get()) title->SetColor(palette.midnight);
    if (engine::ui::Label* description = _description.get()) description->SetColor(palette.peacock);
}

void ConfirmationPopup::BuildVariants() {
    // Emplace keeps an existing row, so without the clear a second Init would leave the old texts
    // and actions in place.
    _built._confirmationPopupVariants.clear();
    const auto add = [this](Variant variantKey, std::string_view title, std::string_view description,
                            std::string_view green, std::string_view red, std::function<void()> greenAction,
                            std::function<void()> redAction) {
        // The text is localized now and held by the lambda, which gives a fixed description the
        // same form as the language question's computed one. A later language change shows only
        // after the table is rebuilt.
        std::function<std::string()> describe = [text = Localized(description)] { return text; };
        _built._confirmationPopupVariants.emplace(
            variantKey, ConfirmationPopupVariantObject(Localized(title), std::move(describe), Localized(green),
                                                       Localized(red), std::move(greenAction), std::move(redAction)));
    };
    const auto close = [this] { ClosePopup(); };
    // In this and the next three rows green is the "no" that just closes, and red carries the
    // action out.
    add(Variant::QuitApplication, "QUIT_APPLICATION_POPUP_TITLE", "QUIT_APPLICATION_POPUP_DESCRIPTION",
        "QUIT_APPLICATION_POPUP_NO", "QUIT_APPLICATION_POPUP_YES", close, [this] { QuitApplication(); });
    add(Variant::CancelRun, "HOME_CONFIRMATION_POPUP_TITLE", "HOME_CONFIRMATION_POPUP_DESCRIPTION",
        "HOME_CONFIRMATION_POPUP_NO", "HOME_CONFIRMATION_POPUP_YES", close, [this] { CancelRun(); });
    add(Variant::ContactSupport, "CONTACT_SUPPORT_POPUP_TITLE", "CONTACT_SUPPORT_POPUP_DESCRIPTION",
        "CONTACT_SUPPORT_POPUP_NO", "CONTACT_SUPPORT_POPUP_YES", close, [this] { ContactSupport(); });
    add(Variant::OpenPrivacyPolicy, "PRIVACY_POLICY_POPUP_TITLE", "PRIVACY_POLICY_POPUP_DESCRIPTION",
        "PRIVACY_POLICY_POPUP_NO", "PRIVACY_POLICY_POPUP_YES", close, [this] { OpenPrivacyPolicy(); });
    // The roles are reversed here: green confirms the change and red closes. It bypasses the
    // helper because its description depends on the requested locale and has to be computed at
    // Show.
    _built._confirmationPopupVariants.emplace(Variant::LanguageSelection,
                                              ConfirmationPopupVariantObject(
                                                  Localized("LANGUAGE_SELECTION_CONFIRMATION_POPUP_TITLE"),
                                                  [this] { return GetLanguageDescriptionText(); }, Localized("OK"),
                                                  Localized("CANCEL"), [this] { ChangeLanguage(); }, close));
}

void ConfirmationPopup::Show() {
    // Checked first because at() throws for a key that is not in the table.
    if (!IsVariantValid(variant)) return;
    const ConfirmationPopupVariantObject& shown = _built._confirmationPopupVariants.at(variant);
    if (engine::ui::Label* title = _title.get()) title->SetText(shown.titleText);
    if (engine::ui::Label* red = _redButtonText.get()) red->SetText(shown.redButtonText);
    if (engine::ui::Label* green = _greenButtonText.get()) green->SetText(shown.greenButtonText);
    if (engine::ui::Label* description = _description.get())
        description->SetText(shown.getDescriptionText ? shown.getDescriptionText() : std::string());
}

// An unset variant is refused silently, while any other variant without a row is also logged and
// closes the popup. Callers stop on false.
bool ConfirmationPopup::IsVariantValid(ConfirmationPopupVariant confirmationPopupVariant) {
    if (_built._confirmationPopupVariants.contains(confirmationPopupVariant)) return true;
    if (confirmationPopupVariant != Variant::NotSet) {
        SDebug::LogError("ERROR - Attempted to use an undefined ConfirmationPopup variant! Fix in ConfirmationPopup > "
                         "_confirmationPopupVariants",
                         this);
        // The qualified call runs the base class's close, not the override below with its
        // analytics event.
        UIPopup::ClosePopup();
    }
    return false;
}

void ConfirmationPopup::GreenClicked() {
    if (!IsVariantValid(variant)) return;
    // A copy: the action may rebuild the table (a refresh re-initialising the popup).
    const std::function<void()> action = _built._confirmationPopupVariants.at(variant).greenButtonAction;
    if (action) action();
}

void ConfirmationPopup::RedClicked() {
    if (!IsVariantValid(variant)) return;
    // Copied for the same reason as in GreenClicked.
    const std::function<void()> action = _built._confirmationPopupVariants.at(variant).redButtonAction;
    if (action) action();
}

void ConfirmationPopup::ClosePopup() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
    // Of the variants, only the privacy policy question logs its closing, and it does so even when
    // there is no controller.
    if (variant == Variant::OpenPrivacyPolicy) Flurry::LogClosePressedOnPopup(PrivacyPolicyEventName());
}

void ConfirmationPopup::QuitApplication() {
    if (AudioStateLoop* music = engine::FindObjectOfType<AudioStateLoop>()) music->ForceStopMusic();
    if (UIScreenController* controller = UIScreenController::Instance()) {
        // Set before the popups are closed, so the flag already holds while they go.
        controller->ignoreLastPopupClosed = true;
        // The question is the head of the queue, so closing down to it would leave the
        // popups under it: the app is going, every popup goes with it.
        controller->CloseAllPopups();
    }
    // Quits a frame later, after this click has been handled, and captures nothing from the popup.
    Timer::ExecuteNextFrame([] { engine::Application::Quit(); });
}

void ConfirmationPopup::CancelRun() {
    // The run's coins reach the balance before the menu shows it.
    InventorySave::RewardUnrewardedCoins();
    // Without a controller the coins are still rewarded; only the navigation is skipped.
    if (UIScreenController* controller = UIScreenController::Instance()) {
        controller->CloseActivePopups(screenName);
        controller->GoToMainMenuFromGame();
    }
}

void ConfirmationPopup::ChangeLanguage() {
    // With no locale requested, nothing is saved or refreshed and the popup stays open.
    if (!requestedLocale) return;
    // Saved before the refresh starts, so that what the refresh rebuilds can already read the new
    // language.
    PreferencesSave::SetLanguage(requestedLocale->combined);
    // The callback fetches the controller anew and captures nothing, so it does not depend on this
    // popup or the earlier controller outlasting the refresh.
    AppRefreshHandler::StartRefresh(RefreshType::UI, [] {
        if (UIScreenController* controller = UIScreenController::Instance()) {
            controller->PushPopup(UIScreens::SETTINGS_POPUP);
            controller->PushPopup(UIScreens::LANGUAGE_SELECTION_POPUP);
        }
    });
}

void ConfirmationPopup::ContactSupport() {
    // Popups are closed first; the link opens even if there is no controller.
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
    OpenLinkNextFrame(&ConfiguredGlobals::GetContactSupportUrl);
}

void ConfirmationPopup::OpenPrivacyPolicy() {
    // Logs the OK press here; the matching close event comes from ClosePopup, which this variant's
    // green button runs.
    Flurry::LogOkPressedOnPopup(PrivacyPolicyEventName());
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
    OpenLinkNextFrame(&ConfiguredGlobals::GetPrivacyPolicyUrl);
}

std::string ConfirmationPopup::GetLanguageDescriptionText() const {
    // An empty description goes with ChangeLanguage doing nothing in the same case.
    if (!requestedLocale) return {};
    const std::string royale = Tessal::Common::Extensions::MiscExtensions::ToUIHex(UI::ColorData::instance().royale);
    // The arguments are, in order, the opening tag, the colour, the language's own name and the
    // closing tags. A translation has to keep the name between the tags for only the name to be
    // coloured.
    return LocalizedFormat::Format(Localized("LANGUAGE_SELECTION_CONFIRMATION_POPUP_DESCRIPTION"), "[c]", royale,
                                   requestedLocale->nativeName, "[-][/c]");
}
