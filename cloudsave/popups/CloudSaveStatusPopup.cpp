/*
 * Shows how the cloud save stands and lets the player act on it. SetupStatus is the centre: it
 * resets the widgets, maps the cloud save's state to one of three views and remembers the choice
 * in _screenStatus and _screenErrorType. A button press is then answered from those two fields, so
 * it does what the visible label promised. Sign-ins and the delayed refresh run as coroutines that
 * may outlive the popup; they lock parts of it while they wait and end by calling SetupStatus
 * again, which undoes the locking.
 */
#include "cloudsave/popups/CloudSaveStatusPopup.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/CloudSaveDecorator.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

namespace Cloud::UI {

namespace {

const ::UI::ColorData& Palette() {
    return ::UI::ColorData::instance();
}

// Shares its event name with the reminder popup's log, which sends a Source parameter; here the
// parameter name alone tells the entries apart.
void LogStatusPopup(const std::string& parameter, const std::string& value) {
    Flurry::Parameters parameters;
    parameters[parameter] = value;
    Flurry::LogEventWithSeveralParameters("CloudSave Status Popup", parameters);
}

} // namespace

// Leaves out _authRoutineRunning and _buttonRefreshRunning, so a copy starts with both false. A
// copied true would have no routine behind it to clear it: the copy could not be closed and would
// refuse to sign in. A new field has to be added to this list by hand, or copies get its default
// value.
CloudSaveStatusPopup::CloudSaveStatusPopup(const CloudSaveStatusPopup& other)
    : UIPopup(other), _screenStatus(other._screenStatus), _screenErrorType(other._screenErrorType),
      _headline(other._headline), _subline(other._subline), _bannerTopLabel(other._bannerTopLabel),
      _bannerBottomLabel(other._bannerBottomLabel), _disconnectLabel(other._disconnectLabel),
      _statusLabel(other._statusLabel), _banner(other._banner), _skyline(other._skyline),
      _statusSprite(other._statusSprite), _background(other._background), _rays(other._rays),
      _closeButton(other._closeButton), _fill(other._fill), _reconnectButton(other._reconnectButton),
      _signInWithAppleButton(other._signInWithAppleButton) {}

ENGINE_REMAP_REFERENCES(CloudSaveStatusPopup, UIPopup)

void CloudSaveStatusPopup::Init() {
    SetupBasic();
}

void CloudSaveStatusPopup::SetupBasic() {
    const ::UI::ColorData& palette = Palette();
    SetColor(_headline, palette.midnight);
    SetColor(_subline, palette.peacock);
    SetColor(_disconnectLabel, palette.tuna);
    if (engine::ui::Sprite* banner = _banner.get()) banner->SetColor(palette.grass);
    SetColor(_bannerTopLabel, palette.sun);
    SetColor(_bannerBottomLabel, palette.glow);
    SetColors(_reconnectButton.label, palette.white, palette.shadow);
    SetColors(_reconnectButton.gameCenterLabel, palette.white, palette.shadow);
    SetColors(_signInWithAppleButton.label, palette.white, palette.shadow);
    SetText(_headline, Text("CLOUDSAVE_STATUS_HEADER"));
    SetText(_bannerTopLabel, Text("CLOUDSAVE_STATUS_SAVED_LABELTITLE"));
    // The markup is put in front of the translated text, so the translations do not have to carry
    // it.
    SetText(_disconnectLabel, "[u]" + Text("CLOUDSAVE_STATUS_DISCONNECT"));
    // After this only SetupErrorStatus writes the field. The other two views leave an older value
    // in place, so it has a meaning only while _screenStatus is Error.
    _screenErrorType = ErrorType::None;
}

void CloudSaveStatusPopup::Show() {
    SetupStatus();
    SetText(_subline, Text("CLOUDSAVE_USERNAME", CloudSave::userName()));
}

void CloudSaveStatusPopup::GainFocus() {
    StartCoroutine(DelayedGainFocus());
}

// The empty yield puts the rebuild off by one step of the coroutine, so the state is read after
// the focus change and not in the middle of it.
engine::Routine CloudSaveStatusPopup::DelayedGainFocus() {
    co_yield {};
    SetupStatus();
}

// Refuses while a sign-in runs, as does the back button below. AuthRoutine must therefore clear
// the flag at its end, or the popup would stay open for good.
void CloudSaveStatusPopup::ClosePopup() {
    if (!_authRoutineRunning) UIPopup::ClosePopup();
}

void CloudSaveStatusPopup::BackButtonPressed() {
    if (!_authRoutineRunning) UIPopup::BackButtonPressed();
}

// Can be called at any time and as often as needed, since each call starts from the reset widgets
// and the current state. Without the reconnect label it leaves everything as it is, including
// _screenStatus.
void CloudSaveStatusPopup::SetupStatus() {
    if (!_reconnectButton.label) return;
    // Has to come before the view is set up. It switches the reconnect label on, which
    // SetupErrorStatus hides again when Apple sign-in is offered; the other way round, the label
    // would show together with the Game Center group.
    ResetPopup();
    switch (CloudSave::state()) {
    case CloudSaveState::Error:
        _screenStatus = Status::Error;
        SetupErrorStatus();
        break;
    case CloudSaveState::Conflict:
        _screenStatus = Status::Conflict;
        SetupConflictStatus();
        break;
    // Active ends up here, and so does every other state without a case of its own, such as
    // Inactive.
    default:
        _screenStatus = Status::Ok;
        SetupSavedStatus();
        break;
    }
    // Written for all views, though SetView shows the banner that holds this label only in the
    // saved one.
    SetText(_bannerBottomLabel,
            Internal::CloudSaveDecorator::FormatDateTime(UserSave::latestSuccessfulCloudSaveSyncTime()));
}

// Takes back what AuthRoutine and DelayedPopupRefresh change while they wait: spinner, label,
// collider and overlay of both buttons, the close button and the disconnect link. Whatever a
// routine newly hides or disables must be restored here too.
void CloudSaveStatusPopup::ResetPopup() {
    for (SignInButton* button : {&_reconnectButton, &_signInWithAppleButton}) {
        SetActive(button->spinner, false);
        if (engine::ui::Label* label = button->label.get()) label->gameObject()->SetActive(true);
        EnableCollider(button->collider, true);
        UIButtonOverlayOff* overlay = button->overlay.get();
        // An overlay is touched only while its object is active in the hierarchy; the Apple
        // button, for one, is switched off in the saved and conflict views.
        if (overlay && overlay->gameObject()->activeInHierarchy()) overlay->GoToNormalState();
    }
    SetActive(_closeButton, true);
    if (engine::ui::Label* link = _disconnectLabel.get()) link->gameObject()->SetActive(true);
}

// Holds what the three views have in common. The rays flag also governs the banner with the sync
// time: the saved view shows both, the other two neither.
void CloudSaveStatusPopup::SetView(engine::Color background, engine::Color skyline, engine::Color status,
                                   engine::Color outline, bool rays, const char* icon, const std::string& text) {
    if (engine::ui::Sprite* sprite = _background.get()) sprite->SetColor(background);
    if (engine::ui::Widget* widget = _skyline.get()) widget->SetColor(skyline);
    SetColors(_statusLabel, status, outline);
    SetActive(_rays, rays);
    if (engine::ui::Sprite* banner = _banner.get()) banner->gameObject()->SetActive(rays);
    if (engine::ui::Sprite* sprite = _statusSprite.get()) {
        sprite->SetSpriteName(icon);
        // Comes after the new sprite name, so that the size fits this icon and not the previous
        // one.
        sprite->MakePixelPerfect();
    }
    SetText(_statusLabel, text);
}

void CloudSaveStatusPopup::SetupSavedStatus() {
    const ::UI::ColorData& palette = Palette();
    SetView(palette.spring, palette.christi, palette.verdun, palette.mint, true, "ic_check",
            Text("CLOUDSAVE_STATUS_SAVED_INFO"));
    SetActive(_reconnectButton.button, false);
    SetActive(_signInWithAppleButton.button, false);
    // Each view sets the height itself, because an error view with two buttons may have left the
    // frame at 340 instead of 286.
    AdjustHeight(_fill, BACKGROUND_FILL_HEIGHT_NORMAL);
}

// Reuses the reconnect button as the way to the comparison. The Game Center group is switched off,
// so the button shows its plain label.
void CloudSaveStatusPopup::SetupConflictStatus() {
    const ::UI::ColorData& palette = Palette();
    SetView(palette.peach, palette.safran, palette.mahogany, palette.pink, false, "ic_indicator_conflict",
            Text("CLOUDSAVE_STATUS_CONFLICT_INFO"));
    SetActive(_reconnectButton.button, true);
    SetText(_reconnectButton.label, Text("CLOUDSAVE_STATUS_CONFLICT_BUTTON"));
    SetActive(_reconnectButton.gameCenterGroup, false);
    SetActive(_signInWithAppleButton.button, false);
    AdjustHeight(_fill, BACKGROUND_FILL_HEIGHT_NORMAL);
}

void CloudSaveStatusPopup::SetupErrorStatus() {
    ICloudSaveEnvironment& env = CloudSave::environment();
    // A value without a case would leave _screenErrorType as it was, so a new error state needs a
    // case here.
    switch (CloudSave::errorState()) {
    case CloudSaveErrorState::Offline:
        // Reachable after all: a sign-in is what is missing.
        _screenErrorType = env.internetReachable() ? ErrorType::Unauthenticated : ErrorType::Offline;
        break;
    case CloudSaveErrorState::Unauthenticated:
        _screenErrorType = ErrorType::Unauthenticated;
        break;
    case CloudSaveErrorState::GameOutdated:
        _screenErrorType = ErrorType::GameOutdated;
        break;
    }
    // Two sign-in buttons appear only if a sign-in is what is missing and the device supports
    // Apple's. Example: the error is Offline but the network is reachable, so the type becomes
    // Unauthenticated, and a compatible device gets both buttons and the 340 high frame.
    const bool apple = _screenErrorType == ErrorType::Unauthenticated && env.signInWithAppleCompatible();
    const char* info = _screenErrorType == ErrorType::Offline        ? "CLOUDSAVE_STATUS_OFFLINE_INFO"
                       : _screenErrorType == ErrorType::GameOutdated ? "CLOUDSAVE_STATUS_OUTDATED_INFO"
                                                                     : "CLOUDSAVE_STATUS_AUTHENTICATE_INFO";
    const ::UI::ColorData& palette = Palette();
    SetView(palette.sand, palette.desert, palette.mahogany, palette.glow, false, "ic_indicator_error", Text(info));
    SetActive(_reconnectButton.button, true);
    SetActive(_signInWithAppleButton.button, apple);
    // The reconnect button has two faces, the plain label and the Game Center group, and exactly
    // one is on. With the group showing, the label's text is not needed and is left alone below.
    if (engine::ui::Label* label = _reconnectButton.label.get()) label->gameObject()->SetActive(!apple);
    SetActive(_reconnectButton.gameCenterGroup, apple);
    if (apple) {
        SetText(_signInWithAppleButton.label, Text("CLOUDSAVE_SIGN_IN_WITH_APPLE"));
    } else {
        const char* button = _screenErrorType == ErrorType::Offline        ? "CLOUDSAVE_STATUS_OFFLINE_BUTTON"
                             : _screenErrorType == ErrorType::GameOutdated ? "CLOUDSAVE_STATUS_OUTDATED_BUTTON"
                                                                           : "CLOUDSAVE_STATUS_AUTHENTICATE_BUTTON";
        SetText(_reconnectButton.label, Text(button));
    }
    AdjustHeight(_fill, apple ? BACKGROUND_FILL_HEIGHT_TALL : BACKGROUND_FILL_HEIGHT_NORMAL);
}

// Names the view for the logs. Conflict and Ok come from what is on screen, while an error is
// named by the cloud save's state at the time of the call.
std::string CloudSaveStatusPopup::StatusName() const {
    switch (_screenStatus) {
    case Status::Error:
        return StateName();
    case Status::Conflict:
        return "Conflict";
    case Status::Ok:
        break;
    }
    return "Ok";
}

// Both buttons end here and differ only in the flag. The press is logged first, because the
// actions below can change the view that StatusName describes.
void CloudSaveStatusPopup::Internal_ButtonClicked(bool signedInWithApple) {
    LogStatusPopup("ButtonClicked", StatusName());
    if (_screenStatus == Status::Conflict) {
        // Pushed on top, so this popup stays underneath and rebuilds itself when it regains focus.
        PushPopup(UIScreens::CLOUDSAVE_COMPARISON_POPUP);
        return;
    }
    if (_screenStatus != Status::Error) return;
    using Tessal::Common::Utility::CoroutineUtil;
    switch (_screenErrorType) {
    case ErrorType::GameOutdated:
        CloudSave::environment().OpenStorePage();
        break;
    case ErrorType::Unauthenticated:
        RecordAttemptedPlatform(signedInWithApple);
        CoroutineUtil::StartCoroutine(AuthRoutine(signedInWithApple));
        break;
    case ErrorType::Offline:
        // With Apple sign-in there are two services to choose from, so no login is started for the
        // player: once the network is back, the refreshed view offers both buttons. Elsewhere the
        // login is tried directly.
        if (CloudSave::environment().signInWithAppleCompatible())
            CoroutineUtil::StartCoroutine(DelayedPopupRefresh());
        else
            CoroutineUtil::StartCoroutine(AuthRoutine(false));
        break;
    case ErrorType::None:
        break;
    }
}

// The early return comes before the top bar is touched, so each hiding of the bar is matched by
// one showing at the end.
engine::Routine CloudSaveStatusPopup::AuthRoutine(bool signedInWithApple) {
    if (_authRoutineRunning) co_return;
    _authRoutineRunning = true;
    // The routine runs on the persistent runner: the popup may go meanwhile.
    const engine::Ref<CloudSaveStatusPopup> self = this;
    ShowTopBar(false);
    // These references point into the popup and are used only before the wait below. After it the
    // popup may be gone, and everything goes through self.
    SignInButton& pressed = signedInWithApple ? _signInWithAppleButton : _reconnectButton;
    SignInButton& other = signedInWithApple ? _reconnectButton : _signInWithAppleButton;
    pressed.Busy();
    // Keeps the player from pressing the other platform's button while this sign-in runs.
    EnableCollider(other.collider, false);
    SetActive(_closeButton, false);
    if (engine::ui::Label* link = _disconnectLabel.get()) link->gameObject()->SetActive(false);
    if (!signedInWithApple && CloudSave::environment().gameCenterSignInUnavailable()) {
        // Nothing is awaited on this path: the routine runs straight on to the end, and the popup
        // is unlocked while the notice lies on top of it.
        PushPopup(UIScreens::CONNECT_GAMECENTER_POPUP);
    } else {
        co_yield Tessal::Common::Utility::CoroutineUtil::StartCoroutine(CloudSave::LoginRoutine(
            [] {
                // Read when the login calls back, so it is the outcome and not the state before.
                // Other outcomes get no banner; the rebuilt view shows them.
                const CloudSaveState state = CloudSave::state();
                if (state == CloudSaveState::Active || state == CloudSaveState::Conflict) QueueStateSlideIn(state);
            },
            false));
    }
    if (CloudSaveStatusPopup* popup = self.get()) {
        popup->SetupStatus();
        popup->_authRoutineRunning = false;
    }
    // Outside the check on purpose: the top bar must come back even if the popup did not survive
    // the login.
    ShowTopBar(true);
}

// Starts no login: it shows the spinner for REFRESH_DELAY, 2 seconds, and then rebuilds the view
// from the current state. It does not set _authRoutineRunning, so ClosePopup is not refused
// meanwhile, and the popup is looked up again through self after the wait.
engine::Routine CloudSaveStatusPopup::DelayedPopupRefresh() {
    if (_buttonRefreshRunning) co_return;
    _buttonRefreshRunning = true;
    const engine::Ref<CloudSaveStatusPopup> self = this;
    if (engine::ui::Label* label = _reconnectButton.label.get()) label->gameObject()->SetActive(false);
    SetActive(_reconnectButton.spinner, true);
    if (UIButtonOverlayOff* overlay = _reconnectButton.overlay.get()) overlay->GoToNotAvailableState();
    SetActive(_closeButton, false);
    if (engine::ui::Label* link = _disconnectLabel.get()) link->gameObject()->SetActive(false);
    co_yield engine::WaitForSeconds{REFRESH_DELAY};
    if (CloudSaveStatusPopup* popup = self.get()) {
        popup->SetupStatus();
        popup->_buttonRefreshRunning = false;
    }
}

void CloudSaveStatusPopup::DisconnectClicked() {
    using State = CloudSaveConfirmationPopupPayload::ConfirmationState;
    // The callback runs after the player has answered, so it holds a reference that can be tested
    // instead of a bare pointer to this popup.
    const engine::Ref<CloudSaveStatusPopup> self = this;
    CloudSaveConfirmationPopupPayload::PreparePayload(State::Disconnect, &CloseActivePopup, [self] {
        // The state as it stands when the player confirms.
        const CloudSaveStatusPopup* popup = self.get();
        Flurry::Parameters parameters;
        parameters["Source"] = "FromStatusPopup";
        parameters["FromStatusPopup"] = popup ? popup->StatusName() : StateName();
        // Comes after the parameters are filled, since switching off changes the state that they
        // are meant to report.
        CloudSave::Disable(true, false);
        Flurry::LogEventWithSeveralParameters("CloudSave Disconnected", parameters);
        CloseActivePopups(UIScreens::CLOUDSAVE_STATUS_POPUP);
    });
    PushPopup(UIScreens::CLOUDSAVE_CONFIRMATION_POPUP);
}

namespace {

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveStatusPopup>();
    // The frame's sprite is kept as _fill because the views change its height; its object is also
    // the parent of the parts below.
    engine::ui::Sprite* fill =
        FramedRootPart(root, PopupScheme::Size::Medium, 280, CloudSaveStatusPopup::BACKGROUND_FILL_HEIGHT_NORMAL);
    popup->_fill = fill;
    engine::GameObject& body = *fill->gameObject();
    CloseButtonPart(body, *popup, &popup->_closeButton);
    popup->_headline = LabelPart(body, "Headline", 240, 30, {0.0f, 120.0f, 0.0f});
    popup->_subline = LabelPart(body, "Subline", 240, 24, {0.0f, 94.0f, 0.0f});
    engine::ui::Sprite* background = SpritePart(body, "StatusBackground", 260, 120, 2, {0.0f, 20.0f, 0.0f});
    popup->_background = background;
    popup->_skyline = SpritePart(*background->gameObject(), "Skyline", 260, 30, 3, {0.0f, -45.0f, 0.0f});
    // Kept as an object and not as a sprite, since SetView only switches it on and off.
    popup->_rays = SpritePart(*background->gameObject(), "Rays", 120, 120, 3, {})->gameObject();
    popup->_statusSprite = SpritePart(*background->gameObject(), "StatusIcon", 40, 40, 4, {0.0f, 30.0f, 0.0f});
    popup->_statusLabel = LabelPart(*background->gameObject(), "StatusLabel", 220, 40, {0.0f, -10.0f, 0.0f});
    engine::ui::Sprite* banner = SpritePart(*background->gameObject(), "Banner", 200, 40, 5, {0.0f, -40.0f, 0.0f});
    popup->_banner = banner;
    popup->_bannerTopLabel = LabelPart(*banner->gameObject(), "BannerTop", 180, 18, {0.0f, 9.0f, 0.0f});
    popup->_bannerBottomLabel = LabelPart(*banner->gameObject(), "BannerBottom", 180, 18, {0.0f, -9.0f, 0.0f});
    SignInButtonPart(
        body, *popup, popup->_reconnectButton, "ReconnectButton", {0.0f, -70.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveStatusPopup&>(c).ButtonClicked(); },
        "CloudSaveStatusPopup.ButtonClicked");
    SignInButtonPart(
        body, *popup, popup->_signInWithAppleButton, "SignInWithAppleButton", {0.0f, -120.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveStatusPopup&>(c).AppleSignInButtonClicked(); },
        "CloudSaveStatusPopup.AppleSignInButtonClicked", false);
    engine::ui::Label* link = LabelPart(body, "DisconnectLink", 200, 24, {0.0f, -125.0f, 0.0f});
    popup->_disconnectLabel = link;
    // At the bottom of the body, whatever its height.
    link->leftAnchor.Set(fill->transform(), 0.5f, -100.0f);
    link->rightAnchor.Set(fill->transform(), 0.5f, 100.0f);
    // Both vertical anchors hang on the lower edge, from 6 to 30 above it, which gives the label's
    // height of 24. At a height of 286 that edge lies at -143, so the link is centred on -125, as
    // placed above. In the taller frame it moves down with the edge and leaves room for the Apple
    // button at -120.
    link->bottomAnchor.Set(fill->transform(), 0.0f, 6.0f);
    link->topAnchor.Set(fill->transform(), 0.0f, 30.0f);
    // A label takes no clicks by itself; the collider gives it an area to hit and the event below
    // a handler. It is fitted after the anchors are set.
    link->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(link);
    link->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CloudSaveStatusPopup&>(c).DisconnectClicked(); },
        "CloudSaveStatusPopup.DisconnectClicked");
}

} // namespace

std::string CloudSaveStatusPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_STATUS_POPUP);
}

void CloudSaveStatusPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
