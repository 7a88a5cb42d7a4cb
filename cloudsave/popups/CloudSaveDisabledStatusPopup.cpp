/*
 * Offers to turn cloud save on and carries the sign-in through to its end. Init sets colours,
 * texts and height for the sign-in choices of the device, and Show puts the buttons into their
 * resting state. A click clears the opt-out and starts a coroutine that logs in, waits for a
 * celebration to finish, closes the popup and logs the attempt. While it runs, _authRoutineRunning
 * blocks a second attempt as well as closing and the back button.
 */
#include "cloudsave/popups/CloudSaveDisabledStatusPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

namespace Cloud::UI {

// _authRoutineRunning is left out on purpose of the list below: it takes its default of false, so
// a copy starts with no attempt running and can be closed. A new reference field has to be added
// here, or copies will lack it.
CloudSaveDisabledStatusPopup::CloudSaveDisabledStatusPopup(const CloudSaveDisabledStatusPopup& other)
    : UIPopup(other), _headline(other._headline), _message1(other._message1), _message2(other._message2),
      _background(other._background), _skyline(other._skyline), _glow(other._glow), _closeButton(other._closeButton),
      _fill(other._fill), _connectNowButton(other._connectNowButton),
      _signInWithAppleButton(other._signInWithAppleButton) {}

ENGINE_REMAP_REFERENCES(CloudSaveDisabledStatusPopup, UIPopup)

void CloudSaveDisabledStatusPopup::Init() {
    SetupBasic();
    UpdatePopupDimension(CloudSave::environment().signInWithAppleCompatible());
}

// Two sign-in buttons need the 290-high background, a single one the 240-high.
void CloudSaveDisabledStatusPopup::UpdatePopupDimension(bool supportsSignInWithApple) {
    AdjustHeight(_fill, supportsSignInWithApple ? BACKGROUND_FILL_HEIGHT_TALL : BACKGROUND_FILL_HEIGHT_NORMAL);
}

void CloudSaveDisabledStatusPopup::SetupBasic() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColor(_headline, palette.midnight);
    SetColor(_message1, palette.peacock);
    SetColor(_message2, palette.peacock);
    if (engine::ui::Sprite* background = _background.get()) {
        background->SetColor(palette.sky);
        background->SetAlpha(0.7f);
    }
    if (engine::ui::Widget* skyline = _skyline.get()) {
        skyline->SetColor(palette.push);
        skyline->SetAlpha(0.5f);
    }
    SetColors(_connectNowButton.label, palette.white, palette.shadow);
    SetColors(_connectNowButton.gameCenterLabel, palette.white, palette.shadow);
    SetColors(_signInWithAppleButton.label, palette.white, palette.shadow);
    if (engine::ui::Widget* glow = _glow.get()) glow->SetColor(palette.sun);
    ICloudSaveEnvironment& env = CloudSave::environment();
    SetText(_headline, Text("CLOUDSAVE_STATUS_DISABLED_TITLE"));
    SetText(_message1, "+ " + Text("CLOUDSAVE_STATUS_DISABLED_INFO1"));
    SetText(_message2, "+ " + Text("CLOUDSAVE_STATUS_DISABLED_INFO2", env.platformPretty()));
    // The connect button has two captions: gameCenterLabel where Apple sign-in is offered beside
    // it, and the plain label elsewhere. ResetPopup shows the one that is filled here.
    if (env.signInWithAppleCompatible()) {
        SetText(_connectNowButton.gameCenterLabel, Text("CLOUDSAVE_SIGN_IN_WITH_GAME_CENTER"));
        SetText(_signInWithAppleButton.label, Text("CLOUDSAVE_SIGN_IN_WITH_APPLE"));
    } else {
        SetText(_connectNowButton.label, Text("CLOUDSAVE_STATUS_DISABLED_BUTTON"));
    }
    SetActive(_connectNowButton.spinner, false);
    SetActive(_signInWithAppleButton.spinner, false);
}

void CloudSaveDisabledStatusPopup::Show() {
    ResetPopup();
}

void CloudSaveDisabledStatusPopup::ResetPopup() {
    // The label is dereferenced further down, so a popup without its button parts is left alone.
    if (!_connectNowButton.label) return;
    const bool apple = CloudSave::environment().signInWithAppleCompatible();
    _connectNowButton.Idle();
    SetActive(_connectNowButton.gameCenterGroup, apple);
    // Follows Idle so that the plain label ends up hidden whatever Idle did to it; the Game Center
    // group takes its place.
    if (apple) _connectNowButton.label->gameObject()->SetActive(false);
    SetActive(_signInWithAppleButton.button, apple);
    if (apple) _signInWithAppleButton.Idle();
    SetActive(_closeButton, true);
}

// A request to close is dropped, not postponed, while an attempt is running.
void CloudSaveDisabledStatusPopup::ClosePopup() {
    if (!_authRoutineRunning) UIPopup::ClosePopup();
}

void CloudSaveDisabledStatusPopup::BackButtonPressed() {
    if (!_authRoutineRunning) UIPopup::BackButtonPressed();
}

void CloudSaveDisabledStatusPopup::LoginButtonClicked(bool signingInWithApple) {
    // Choosing to connect withdraws an earlier opt-out. It is saved before the sign-in starts, so
    // the choice stands even if the sign-in fails.
    PreferencesSave::SetCloudSaveOptedOut(false);
    SaveManager::Save();
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(ButtonClicked_Routine(signingInWithApple));
}

engine::Routine CloudSaveDisabledStatusPopup::ButtonClicked_Routine(bool signingInWithApple) {
    // A second press during an attempt ends here, before it can touch the buttons or the top bar.
    if (_authRoutineRunning) co_return;
    _authRoutineRunning = true;
    // The popup can be destroyed while the coroutine is suspended. Members are used directly up to
    // the first co_yield; after it the popup is reached through self, and skipped if it is gone.
    const engine::Ref<CloudSaveDisabledStatusPopup> self = this;
    ShowTopBar(false);
    SetActive(_closeButton, false);
    if (signingInWithApple) {
        // The button that was not pressed is blocked, so the two kinds of sign-in cannot overlap.
        EnableCollider(_connectNowButton.collider, false);
        _signInWithAppleButton.Busy();
        UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Apple);
    } else {
        EnableCollider(_signInWithAppleButton.collider, false);
        _connectNowButton.Busy();
        RecordAttemptedPlatform(false);
    }
    ICloudSaveEnvironment& env = CloudSave::environment();
    // Read before the login, which may change it: the event below reports whether the player was
    // signed in when the attempt began.
    const bool nativeLoggedIn = env.nativeSignedIn();
    co_yield Tessal::Common::Utility::CoroutineUtil::StartCoroutine(CloudSave::LoginRoutine(
        [] {
            // Asks for the state when the login calls back. Active and Conflict have a slide-in to
            // queue here; other states queue nothing.
            const CloudSaveState state = CloudSave::state();
            if (state == CloudSaveState::Active || state == CloudSaveState::Conflict) QueueStateSlideIn(state);
        },
        false));
    // Keeps yielding while the celebration is the current popup, so that this one is closed after
    // it.
    while (CurrentPopupName() == UIScreens::CLOUDSAVE_CELEBRATION_POPUP)
        co_yield {};
    if (CloudSaveDisabledStatusPopup* popup = self.get()) popup->ResetPopup();
    CloseActivePopups(UIScreens::CLOUDSAVE_DISABLED_STATUS_POPUP);
    Flurry::Parameters parameters;
    parameters["FromDisabledPopup"] = nativeLoggedIn ? "NativeLoggedIn" : "NativeLoggedOut";
    parameters["Source"] = "FromDisabledPopup";
    // The tag is sent just for players who were signed in before the attempt.
    if (nativeLoggedIn) parameters["TessalTag"] = env.tessalTag();
    Flurry::LogEventWithSeveralParameters("CloudSave Enabled", parameters);
    if (CloudSaveDisabledStatusPopup* popup = self.get()) popup->_authRoutineRunning = false;
    // Undoes ShowTopBar(false) from the start. It does not depend on self, or the bar would stay
    // hidden when the popup is destroyed during the login.
    ShowTopBar(true);
}

namespace {

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveDisabledStatusPopup>();
    // Built at the normal height; Init changes it once the device is known.
    engine::ui::Sprite* fill = FramedRootPart(root, PopupScheme::Size::Medium, 280,
                                              CloudSaveDisabledStatusPopup::BACKGROUND_FILL_HEIGHT_NORMAL);
    popup->_fill = fill;
    engine::GameObject& body = *fill->gameObject();
    CloseButtonPart(body, *popup, &popup->_closeButton);
    popup->_headline = LabelPart(body, "Headline", 240, 30, {0.0f, 95.0f, 0.0f});
    engine::ui::Sprite* background = SpritePart(body, "MessageBackground", 260, 90, 2, {0.0f, 30.0f, 0.0f});
    popup->_background = background;
    // The skyline, glow and messages are children of the background, so their positions are
    // relative to it: Message1 at y = 18 lies at 30 + 18 = 48 in the body.
    popup->_skyline = SpritePart(*background->gameObject(), "Skyline", 260, 24, 3, {0.0f, -33.0f, 0.0f});
    popup->_glow = SpritePart(*background->gameObject(), "Glow", 60, 60, 3, {-100.0f, 0.0f, 0.0f});
    popup->_message1 = LabelPart(*background->gameObject(), "Message1", 220, 30, {0.0f, 18.0f, 0.0f});
    popup->_message2 = LabelPart(*background->gameObject(), "Message2", 220, 30, {0.0f, -12.0f, 0.0f});
    SignInButtonPart(
        body, *popup, popup->_connectNowButton, "ConnectNowButton", {0.0f, -50.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveDisabledStatusPopup&>(c).ConnectNowButtonClicked(); },
        "CloudSaveDisabledStatusPopup.ConnectNowButtonClicked");
    SignInButtonPart(
        body, *popup, popup->_signInWithAppleButton, "SignInWithAppleButton", {0.0f, -100.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveDisabledStatusPopup&>(c).SignInWithAppleButtonClicked(); },
        "CloudSaveDisabledStatusPopup.SignInWithAppleButtonClicked", false);
}

} // namespace

std::string CloudSaveDisabledStatusPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_DISABLED_STATUS_POPUP);
}

void CloudSaveDisabledStatusPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
