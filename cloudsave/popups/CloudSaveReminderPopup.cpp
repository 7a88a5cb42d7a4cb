/*
 * Drives two popups: a reminder that the cloud save is out of date, and a notice about signing in
 * to Game Center. The build functions at the end create the widgets and store references to them
 * in the popup component; Init later fills those widgets with colours and fixed texts. The
 * reminder's Show adds what depends on the moment, the time of the last sync, and records that the
 * player has seen it. Its click handlers read the cloud save's state when pressed, open the next
 * popup and report the press to Flurry.
 */
#include "cloudsave/popups/CloudSaveReminderPopup.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/CloudSaveDecorator.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

namespace Cloud::UI {

namespace {

using Internal::CloudSaveConflictResolver;

// The value of Source is also the key under which the state is sent, so an analysis can go from
// one to the other. DisableClicked pairs its parameters in the same way.
void LogStatusPopupFromReminder() {
    Flurry::Parameters parameters;
    parameters["Source"] = "FromReminderPopup";
    parameters["FromReminderPopup"] = StateName();
    Flurry::LogEventWithSeveralParameters("CloudSave Status Popup", parameters);
}

} // namespace

ENGINE_REMAP_REFERENCES(CloudSaveReminderPopup, UIPopup)

void CloudSaveReminderPopup::Init() {
    SetupBasic();
}

void CloudSaveReminderPopup::SetupBasic() {
    // The leading colons are needed: inside Cloud::UI a plain UI would find this namespace and not
    // the global one that holds ColorData.
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColor(_headline, palette.midnight);
    SetColor(_subline, palette.peacock);
    Cloud::UI::SetColors(_messageLabel, palette.mahogany, palette.glow);
    Cloud::UI::SetColors(_disableLabel, palette.white, palette.shadow);
    Cloud::UI::SetColors(_fixLabel, palette.white, palette.shadow);
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(palette.sand);
    if (engine::ui::Widget* skyline = _skyline.get()) skyline->SetColor(palette.desert);
    SetText(_headline, Text("CLOUDSAVE_REMINDER_HEADER"));
    SetText(_subline, Text("CLOUDSAVE_REMINDER_SUBTITLE"));
    SetText(_disableLabel, Text("CLOUDSAVE_REMINDER_BUTTON_DISABLE"));
    SetText(_fixLabel, Text("CLOUDSAVE_REMINDER_BUTTON_FIX"));
}

// The message is written here and not in SetupBasic because the last sync time can change between
// two showings.
void CloudSaveReminderPopup::Show() {
    SetText(_messageLabel, Text("CLOUDSAVE_REMINDER_LASTSYNCED", Internal::CloudSaveDecorator::FormatDateTime(
                                                                     UserSave::latestSuccessfulCloudSaveSyncTime())));
    // Stamped on showing and not in a click handler, so the reminder counts as shown whichever way
    // the player leaves it. The time is UTC, so a changed time zone does not shift it.
    UserSave::SetLastCloudSaveReminderShownTime(Tessal::CDateTime::UtcNow());
}

// Decides by the state at the moment of the press, which may differ from the one that brought the
// reminder up. The follow-up is queued while this popup is still active; the shared end of the
// method then closes it and logs the press.
void CloudSaveReminderPopup::FixClicked() {
    switch (CloudSave::state()) {
    // One target serves these three states because the status popup works out its own view from
    // the state when it is shown.
    case CloudSaveState::Inactive:
    case CloudSaveState::Active:
    case CloudSaveState::Error:
        QueuePopup(UIScreens::CLOUDSAVE_STATUS_POPUP);
        LogStatusPopupFromReminder();
        break;
    case CloudSaveState::Conflict: {
        // The conflict may have gone without its state: then there is nothing to compare.
        const CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
        if (!resolver) {
            // Nothing is queued on this path; the reminder still closes below.
            CloudSave::RefreshState(false);
            break;
        }
        // A recommendation of Theirs leads to the promotion of the cloud copy; any other value
        // leaves the choice to the player in the comparison.
        QueuePopup(resolver->recommendation() == CloudSaveConflictResolver::Recommendation::Theirs
                       ? UIScreens::CLOUDSAVE_PROMOTION_POPUP
                       : UIScreens::CLOUDSAVE_COMPARISON_POPUP);
        break;
    }
    case CloudSaveState::OptedOut:
        break;
    }
    CloseActivePopup();
    // Static, so it needs nothing from the popup that was just closed. It reads the state here,
    // after a possible RefreshState, and not as it was at the press.
    FlurryLogOnButtonClicked("Fix");
}

void CloudSaveReminderPopup::DisableClicked() {
    using State = CloudSaveConfirmationPopupPayload::ConfirmationState;
    // The payload has to be ready before the confirmation popup is pushed below. The lambda that
    // disconnects captures nothing, so it holds no pointer to this reminder and closes it by its
    // screen name.
    CloudSaveConfirmationPopupPayload::PreparePayload(State::Disconnect, &CloseActivePopup, [] {
        CloudSave::Disable(true, false);
        CloseActivePopups(UIScreens::CLOUDSAVE_REMINDER_POPUP);
        Flurry::Parameters parameters;
        parameters["Source"] = "FromReminderPopup";
        parameters["FromReminderPopup"] = "";
        Flurry::LogEventWithSeveralParameters("CloudSave Disconnected", parameters);
    });
    PushPopup(UIScreens::CLOUDSAVE_CONFIRMATION_POPUP);
    // Logged for the press itself, even if the player then declines. The "CloudSave Disconnected"
    // event above is sent only from the confirmed callback, so the two counts can differ.
    FlurryLogOnButtonClicked("Disconnect");
}

void CloudSaveReminderPopup::CloseClicked() {
    UIPopup::ClosePopup();
    FlurryLogOnButtonClicked("Close");
}

// All three buttons share one event and differ in ButtonClicked: "Fix", "Disconnect" or "Close".
void CloudSaveReminderPopup::FlurryLogOnButtonClicked(const std::string& buttonClicked) {
    Flurry::Parameters parameters;
    parameters["ButtonClicked"] = buttonClicked;
    parameters["State"] = StateName();
    Flurry::LogEventWithSeveralParameters("CloudSave Reminder Popup", parameters);
}

ENGINE_REMAP_REFERENCES(ConnectGameCenterPopup, UIPopup)

void ConnectGameCenterPopup::Init() {
    SetLabels();
    SetColors();
}

void ConnectGameCenterPopup::SetLabels() {
    SetText(_descriptionLabel, Text("CONNECT_GAMECENTER_DESCRIPTION"));
    SetText(_titleLabel, Text("CONNECT_GAMECENTER_TITLE"));
    SetText(_okButtonLabel, Text("OK"));
}

// Within this class the plain name SetColors means this method and hides the Cloud::UI helper that
// takes a label and two colours; that one needs its full name here.
void ConnectGameCenterPopup::SetColors() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    if (engine::ui::Sprite* background = _descriptionBackground.get()) {
        background->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.7f});
        background->SetApplyGradient(true);
        background->SetGradientTop(palette.sky);
        background->SetGradientBottom(palette.scooter);
    }
    SetColor(_titleLabel, palette.midnight);
    SetColor(_descriptionLabel, palette.peacock);
}

// The status popup's sign-in routine pushes this notice on top of itself, so closing the active
// popup leads back there.
void ConnectGameCenterPopup::OkButtonPressed() {
    CloseActivePopup();
}

namespace {

// The component is added first because the buttons take it as their target. Parts under the
// background are placed from its centre: the skyline at -38 with a height of 24 reaches down to
// -50, the lower edge of the 100 high background.
void BuildReminder(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveReminderPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Medium, 280, 280)->gameObject();
    CloseButtonPart(
        body, *popup, nullptr, [](engine::Component& c) { static_cast<CloudSaveReminderPopup&>(c).CloseClicked(); },
        "CloudSaveReminderPopup.CloseClicked");
    popup->_headline = LabelPart(body, "Headline", 240, 30, {0.0f, 115.0f, 0.0f});
    popup->_subline = LabelPart(body, "Subline", 240, 24, {0.0f, 88.0f, 0.0f});
    engine::ui::Sprite* background = SpritePart(body, "MessageBackground", 260, 100, 2, {0.0f, 20.0f, 0.0f});
    popup->_background = background;
    popup->_skyline = SpritePart(*background->gameObject(), "Skyline", 260, 24, 3, {0.0f, -38.0f, 0.0f});
    popup->_messageLabel = LabelPart(*background->gameObject(), "Message", 220, 50, {0.0f, 5.0f, 0.0f});
    // The button's label comes back through a plain pointer, which is then stored in the popup's
    // reference field; SetupBasic relies on it to set text and colours.
    engine::ui::Label* disable = nullptr;
    ButtonPart(
        body, *popup, "DisableButton", {-64.0f, -90.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveReminderPopup&>(c).DisableClicked(); },
        "CloudSaveReminderPopup.DisableClicked", &disable);
    popup->_disableLabel = disable;
    engine::ui::Label* fix = nullptr;
    ButtonPart(
        body, *popup, "FixButton", {64.0f, -90.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveReminderPopup&>(c).FixClicked(); },
        "CloudSaveReminderPopup.FixClicked", &fix);
    popup->_fixLabel = fix;
}

// No close button is built here, so OK is the one button of this popup.
void BuildGameCenter(engine::GameObject& root) {
    auto* popup = root.AddComponent<ConnectGameCenterPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Medium, 280, 220)->gameObject();
    popup->_titleLabel = LabelPart(body, "Title", 240, 30, {0.0f, 85.0f, 0.0f});
    engine::ui::Sprite* background = SpritePart(body, "DescriptionBackground", 260, 90, 2, {0.0f, 15.0f, 0.0f});
    popup->_descriptionBackground = background;
    popup->_descriptionLabel = LabelPart(*background->gameObject(), "Description", 230, 80, {});
    engine::ui::Label* ok = nullptr;
    ButtonPart(
        body, *popup, "OkButton", {0.0f, -75.0f, 0.0f},
        [](engine::Component& c) { static_cast<ConnectGameCenterPopup&>(c).OkButtonPressed(); },
        "ConnectGameCenterPopup.OkButtonPressed", &ok);
    popup->_okButtonLabel = ok;
}

} // namespace

std::string CloudSaveReminderPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_REMINDER_POPUP);
}

void CloudSaveReminderPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, BuildReminder);
}

std::string ConnectGameCenterPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CONNECT_GAMECENTER_POPUP);
}

void ConnectGameCenterPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, BuildGameCenter);
}

} // namespace Cloud::UI
