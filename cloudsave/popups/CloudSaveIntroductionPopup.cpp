/*
 * Introduces cloud save and starts the login, whether the player presses a button or, when already
 * signed in, just dismisses the popup. Init reads the native sign-in state, and AlreadySignedIn
 * turns it into the choice of texts, buttons and height. LoginButtonClicked either closes at once
 * and logs in behind the scenes, or keeps the popup open while LoginRoutine runs.
 * _hideSourceAction records why the popup goes away, so that Hide does not repeat the login and
 * the logging a button click has already done.
 */
#include "cloudsave/popups/CloudSaveIntroductionPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

namespace Cloud::UI {

namespace {

// Runs as the login's callback and checks the state at that moment. A login that ends in a
// conflict or fails to become active queues nothing.
void QueueActiveSlideIn() {
    if (CloudSave::state() == CloudSaveState::Active) QueueStateSlideIn(CloudSaveState::Active);
}

} // namespace

// The native login state, the hide action and the running flag are not copied; Init sets the first
// and Show the second. A new reference field has to be added to this list, or copies will lack it.
CloudSaveIntroductionPopup::CloudSaveIntroductionPopup(const CloudSaveIntroductionPopup& other)
    : UIPopup(other), _header(other._header), _speechBubbleText(other._speechBubbleText),
      _bottomText(other._bottomText), _skyline(other._skyline), _skylineFiller(other._skylineFiller),
      _fill(other._fill), _saveNowButton(other._saveNowButton), _signInWithAppleButton(other._signInWithAppleButton) {}

ENGINE_REMAP_REFERENCES(CloudSaveIntroductionPopup, UIPopup)

bool CloudSaveIntroductionPopup::AlreadySignedIn() const {
    if (!_isLoggedInNative) return false;
    if (!CloudSave::environment().signInWithAppleCompatible()) return true;
    const CloudSaveAuthPlatform platform = UserSave::lastAttemptedCloudSavePlatform();
    return platform == CloudSaveAuthPlatform::GameCenter || platform == CloudSaveAuthPlatform::Google;
}

void CloudSaveIntroductionPopup::Init() {
    // Has to come first, because SetupBasic and Localize both decide through AlreadySignedIn,
    // which reads this field.
    _isLoggedInNative = CloudSave::environment().nativeSignedIn();
    SetupBasic();
    Localize();
}

void CloudSaveIntroductionPopup::SetupBasic() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColor(_header, palette.midnight);
    SetColor(_speechBubbleText, palette.peacock);
    SetColors(_saveNowButton.label, palette.white, palette.shadow);
    SetColors(_saveNowButton.gameCenterLabel, palette.white, palette.shadow);
    SetColors(_signInWithAppleButton.label, palette.white, palette.shadow);
    SetColors(_bottomText, palette.pink, palette.shadow);
    if (engine::ui::Widget* skyline = _skyline.get()) skyline->SetColor(palette.royale);
    if (engine::ui::Widget* filler = _skylineFiller.get()) filler->SetColor(palette.royale);
    const bool apple = CloudSave::environment().signInWithAppleCompatible();
    // LoginRoutine switches off the collider of the button that was not pressed, so a new setup
    // makes both usable again.
    EnableCollider(_saveNowButton.collider, true);
    if (apple) EnableCollider(_signInWithAppleButton.collider, true);
    // An Apple-capable device shows two buttons and the tall background until the player counts as
    // signed in; then, as on other devices, one button and the normal height do.
    const bool twoButtons = apple && !AlreadySignedIn();
    // The plain label and the Game Center group are alternative faces of the same button, so
    // exactly one of them is switched on.
    if (engine::ui::Label* label = _saveNowButton.label.get()) label->gameObject()->SetActive(!twoButtons);
    SetActive(_saveNowButton.gameCenterGroup, twoButtons);
    SetActive(_signInWithAppleButton.button, twoButtons);
    SetActive(_saveNowButton.spinner, false);
    SetActive(_signInWithAppleButton.spinner, false);
    AdjustHeight(_fill, twoButtons ? BACKGROUND_FILL_HEIGHT_TALL : BACKGROUND_FILL_HEIGHT_NORMAL);
}

void CloudSaveIntroductionPopup::Localize() {
    SetText(_header, Text("CLOUDSAVE_INTRODUCTION_HEADER"));
    // A player who is already signed in gets the B texts, which need no platform name, and the
    // single button.
    if (AlreadySignedIn()) {
        SetText(_speechBubbleText, Text("CLOUDSAVE_INTRODUCTION_VEZE_B"));
        SetText(_saveNowButton.label, Text("CLOUDSAVE_INTRODUCTION_BUTTON_B"));
        SetText(_bottomText, Text("CLOUDSAVE_INTRODUCTION_DESCRIPTION_B"));
        return;
    }
    SetText(_speechBubbleText, Text("CLOUDSAVE_INTRODUCTION_VEZE"));
    if (CloudSave::environment().signInWithAppleCompatible())
        SetText(_signInWithAppleButton.label, Text("CLOUDSAVE_SIGN_IN_WITH_APPLE"));
    else
        SetText(_saveNowButton.label, Text("CLOUDSAVE_INTRODUCTION_BUTTON"));
    SetText(_bottomText, Text("CLOUDSAVE_INTRODUCTION_DESCRIPTION", CloudSave::environment().platformPretty()));
}

void CloudSaveIntroductionPopup::LocalizeLoggedIn() {
    // Set before Localize, which picks the wording from it.
    _isLoggedInNative = true;
    Localize();
}

void CloudSaveIntroductionPopup::LocalizeLoggedOut() {
    _isLoggedInNative = false;
    Localize();
}

void CloudSaveIntroductionPopup::Show() {
    // Clears the reason left by an earlier showing; a stale Saved would make Hide skip its work.
    _hideSourceAction = HideAction::None;
}

void CloudSaveIntroductionPopup::CloseClicked() {
    // Recorded before closing, so that Hide finds it. Hide treats Closed and None alike, as a
    // dismissal.
    _hideSourceAction = HideAction::Closed;
    UIPopup::ClosePopup();
}

void CloudSaveIntroductionPopup::Hide() {
    // After Saved or Refreshed, LoginButtonClicked has already counted and logged this showing.
    if (_hideSourceAction == HideAction::Saved || _hideSourceAction == HideAction::Refreshed) return;
    // For a player who is already signed in, dismissing the popup still starts the login, just as
    // the button would.
    if (AlreadySignedIn()) {
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(CloudSave::LoginRoutine(&QueueActiveSlideIn, true));
        FlurryLogCloudSaveEnabled();
    }
    // Raises the count before the event reads it, so the event includes this showing: a stored 2
    // is reported as 3.
    LogLastShownTime();
    FlurryLogPopupShown("CloseClicked");
}

void CloudSaveIntroductionPopup::LoginButtonClicked(bool signedInWithApple) {
    // Must be set before anything closes the popup; otherwise Hide would take the click for a
    // dismissal, count it twice and could start a second login.
    _hideSourceAction = HideAction::Saved;
    if (!AlreadySignedIn()) {
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(LoginRoutine(signedInWithApple));
    } else {
        // With no sign-in to wait for, the popup closes first and the login goes on without it.
        CloseActivePopup();
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(CloudSave::LoginRoutine(&QueueActiveSlideIn, true));
    }
    LogLastShownTime();
    FlurryLogCloudSaveEnabled();
    FlurryLogPopupShown("ButtonClicked");
}

engine::Routine CloudSaveIntroductionPopup::LoginRoutine(bool signedInWithApple) {
    // One attempt at a time: a further press starts a routine that ends here.
    if (_authRoutineRunning) co_return;
    _authRoutineRunning = true;
    // The popup can be destroyed while the login is awaited, so after the first co_yield it is
    // reached through self and the steps on it are skipped if it is gone.
    const engine::Ref<CloudSaveIntroductionPopup> self = this;
    RecordAttemptedPlatform(signedInWithApple);
    const bool apple = CloudSave::environment().signInWithAppleCompatible();
    bool needsGameCenter = false;
    if (signedInWithApple) {
        _signInWithAppleButton.Busy();
        EnableCollider(_saveNowButton.collider, false);
    } else {
        _saveNowButton.Busy();
        if (apple) EnableCollider(_signInWithAppleButton.collider, false);
        // Game Center may be impossible to sign in to from here. Then the login is skipped, and
        // the player is sent to the popup about connecting Game Center instead.
        needsGameCenter = CloudSave::environment().gameCenterSignInUnavailable();
    }
    if (!needsGameCenter)
        co_yield Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            CloudSave::LoginRoutine(&QueueActiveSlideIn, false));
    if (CloudSaveIntroductionPopup* popup = self.get()) {
        SignInButton& pressed = signedInWithApple ? popup->_signInWithAppleButton : popup->_saveNowButton;
        pressed.Idle();
        SetActive(pressed.gameCenterGroup, false);
        // Gives back the collider that was switched off above, that of the button not pressed.
        if (signedInWithApple)
            EnableCollider(popup->_saveNowButton.collider, true);
        else if (apple)
            EnableCollider(popup->_signInWithAppleButton.collider, true);
    }
    // The popup stays until the celebration is no longer the current one, and is closed after it.
    while (CurrentPopupName() == UIScreens::CLOUDSAVE_CELEBRATION_POPUP)
        co_yield {};
    // Set again right before closing, because a Show in the meantime would have reset the Saved
    // from the click to None, and Hide would then count a dismissal.
    if (CloudSaveIntroductionPopup* popup = self.get()) popup->_hideSourceAction = HideAction::Refreshed;
    CloseActivePopups(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP);
    // Pushed after the introduction is closed, so it takes its place.
    if (!signedInWithApple && needsGameCenter) PushPopup(UIScreens::CONNECT_GAMECENTER_POPUP);
    if (CloudSaveIntroductionPopup* popup = self.get()) popup->_authRoutineRunning = false;
}

// Called once for a button click or a dismissal. The time is stored in UTC, so it does not shift
// with the device's time zone.
void CloudSaveIntroductionPopup::LogLastShownTime() {
    UserSave::SetIntroductionPopupShownCount(UserSave::introductionPopupShownCount() + 1);
    OnboardingSave::SetLastShownCloudSaveIntroduction(Tessal::CDateTime::UtcNow());
}

void CloudSaveIntroductionPopup::FlurryLogCloudSaveEnabled() {
    Flurry::Parameters parameters;
    // Uses the state kept in the popup, not a fresh query, so it tells how the player stood when
    // the texts were chosen.
    parameters["FromIntroductionPopup"] = _isLoggedInNative ? "NativeLoggedIn" : "NativeLoggedOut";
    parameters["Source"] = "FromIntroductionPopup";
    if (_isLoggedInNative) parameters["TessalTag"] = CloudSave::environment().tessalTag();
    Flurry::LogEventWithSeveralParameters("CloudSave Enabled", parameters);
}

void CloudSaveIntroductionPopup::FlurryLogPopupShown(const std::string& clickType) {
    Flurry::Parameters parameters;
    // The kind of click is the key and the login state the value, for example CloseClicked =
    // NativeLoggedOut.
    parameters[clickType] = _isLoggedInNative ? "NativeLoggedIn" : "NativeLoggedOut";
    parameters["ShownCount"] = std::to_string(UserSave::introductionPopupShownCount());
    Flurry::LogEventWithSeveralParameters("CloudSave Introduction Popup", parameters);
}

namespace {

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveIntroductionPopup>();
    engine::ui::Sprite* fill =
        FramedRootPart(root, PopupScheme::Size::Medium, 280, CloudSaveIntroductionPopup::BACKGROUND_FILL_HEIGHT_NORMAL);
    popup->_fill = fill;
    engine::GameObject& body = *fill->gameObject();
    // Goes to CloseClicked so that the reason is recorded before closing. No reference to the
    // button is kept (nullptr), as nothing here hides it during a login.
    CloseButtonPart(
        body, *popup, nullptr, [](engine::Component& c) { static_cast<CloudSaveIntroductionPopup&>(c).CloseClicked(); },
        "CloudSaveIntroductionPopup.CloseClicked");
    popup->_header = LabelPart(body, "Header", 240, 30, {0.0f, 150.0f, 0.0f});
    // Measured from their centres, the skyline covers y = 40 to 100 and the filler 20 to 40. They
    // meet at 40 and get the same colour, so they look like one shape.
    popup->_skyline = SpritePart(body, "Skyline", 280, 60, 2, {0.0f, 70.0f, 0.0f});
    popup->_skylineFiller = SpritePart(body, "SkylineFiller", 280, 20, 2, {0.0f, 30.0f, 0.0f});
    popup->_speechBubbleText = LabelPart(body, "SpeechBubble", 220, 50, {0.0f, 100.0f, 0.0f});
    popup->_bottomText = LabelPart(body, "BottomText", 240, 40, {0.0f, -10.0f, 0.0f});
    SignInButtonPart(
        body, *popup, popup->_saveNowButton, "SaveNowButton", {0.0f, -70.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveIntroductionPopup&>(c).SaveNowButtonClicked(); },
        "CloudSaveIntroductionPopup.SaveNowButtonClicked");
    // Placed 55 below the save button, in the room that the tall background adds.
    SignInButtonPart(
        body, *popup, popup->_signInWithAppleButton, "SignInWithAppleButton", {0.0f, -125.0f, 0.0f},
        [](engine::Component& c) { static_cast<CloudSaveIntroductionPopup&>(c).AppleSignInButtonClicked(); },
        "CloudSaveIntroductionPopup.AppleSignInButtonClicked", false);
}

} // namespace

std::string CloudSaveIntroductionPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP);
}

void CloudSaveIntroductionPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
