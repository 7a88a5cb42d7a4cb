/*
 * Drives a login button through three looks and keeps its touch state beside them. Create builds
 * the parts, and Init must follow, because it stores the flags that choose texts and colours and
 * subscribes to the social manager. A tap runs from OnClick to SocialNetwork::FacebookLogin and
 * comes back through FacebookLoggedIn, while the manager's own events arrive separately. These
 * paths meet in SetState and EnableTouch, which share `_shown`.
 */
#include "ui/social/login/FacebookLoginButtonOnline.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/SocialManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <string>

namespace {

using Localization::Localized;

// A label the template left unset is skipped, so SetState can name the parts of a look without
// checking them first.
void SetText(const engine::Ref<engine::ui::Label>& label, std::string_view key) {
    if (engine::ui::Label* l = label.get()) l->SetText(Localized(key));
}

using refparts::SetActive;

void AlignOnce(const engine::Ref<UI::Generic::Layout::Layout>& layout) {
    if (UI::Generic::Layout::Layout* l = layout.get()) l->Align(true);
}

} // namespace

ENGINE_REMAP_REFERENCES(FacebookLoginButtonOnline, engine::Behaviour)

void FacebookLoginButtonOnline::Init(bool isLoggedIntoFacebook, bool isAwardsSpecific, bool isLoggedIntoGC,
                                     bool isZurEraSpecific, bool noGCFriends, bool isGameOverScreen) {
    (void)isLoggedIntoFacebook;
    (void)noGCFriends;
    // The flags are stored before SetState runs, since it reads them to pick the button type and
    // the try-again texts.
    _shown._isGameOverScreen = isGameOverScreen;
    // Being logged in to the other network cancels the awards wording: with isAwardsSpecific and
    // isLoggedIntoGC both true this is false, and the label falls through to the tournament or
    // plain text.
    _shown._shouldDisplayAwardsSpecific = isAwardsSpecific && !isLoggedIntoGC;
    _shown._shouldDisplayZurEraSpecific = isZurEraSpecific;
    // Without a social manager the button gets no events and follows just the logins it starts
    // itself.
    if (SocialManager* social = SocialManager::existing()) {
        _stateChanged = social->facebookStateChanged.Subscribe(
            refparts::WhileAlive<&FacebookLoginButtonOnline::FacebookStateChanged>(*this));
        _friendsConsolidated = social->friendsConsolidatedHandler.Subscribe(
            refparts::WhileAlive<&FacebookLoginButtonOnline::FriendsConsolidated>(*this));
    }
    SetState(LoginButtonState::Simple);
    EnableTouch(true);
    // Awards wins when both flags are set. The game-over flag matters here only together with the
    // tournament flag: it swaps the connect wording for the promotion title.
    if (_shown._shouldDisplayAwardsSpecific)
        SetText(_simpleLabel, "SOCIAL_BUTTON_FEEDBACK_LOGIN_2_AWARDS");
    else if (_shown._shouldDisplayZurEraSpecific)
        SetText(_simpleLabel, _shown._isGameOverScreen ? "FACEBOO_PROMOTION_ZURERA_TITEL" : "FACEBOOK_BUTTON_CONNECT");
    else
        SetText(_simpleLabel, "SOCIAL_BUTTON_LOGIN");
    // SetState lined the simple look up with the text it had before.
    AlignOnce(_simpleLayout);
}

// Switches one look on and the other two off, then sets the button type for it. Touch is left as
// it was, so callers pair this with EnableTouch. The Simple case does not write its label either:
// whoever wants another text there sets it separately.
void FacebookLoginButtonOnline::SetState(LoginButtonState newState) {
    _shown._loginButtonState = newState;
    SetActive(_connectingContent, newState == LoginButtonState::Connecting);
    SetActive(_tryAgainContent, newState == LoginButtonState::CouldNotConnectTryAgain);
    SetActive(_simpleContent, newState == LoginButtonState::Simple);
    UIButtonOverlayOff* overlay = _btnOverlayOffDefault.get();
    if (overlay) overlay->SetButtonType(ButtonType::SocialGrey);
    auto type = [overlay](ButtonType t) {
        if (overlay) overlay->SetButtonType(t);
    };
    switch (newState) {
    case LoginButtonState::Connecting:
        SetText(_connectingLabel, "SOCIAL_BUTTON_FEEDBACK_CONNECTING");
        type(ButtonType::SocialGrey);
        AlignOnce(_connectingLayout);
        break;
    case LoginButtonState::CouldNotConnectTryAgain:
        // Game over is tested first, so a button with both flags set fills and stacks both lines.
        // The tournament branch writes just the small button's text and skips the alignment.
        if (_shown._isGameOverScreen) {
            SetText(_tryAgain1, "SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_1");
            SetText(_tryAgain2, "BUTTON_TRY_AGAIN");
            type(ButtonType::SocialGrey);
            AlignOnce(_tryAgainLayout);
        } else if (_shown._shouldDisplayZurEraSpecific) {
            SetText(_tryAgain2, "FACEBOOK_BUTTON_RECONNECT");
            type(ButtonType::Primary);
        } else {
            type(ButtonType::SocialGrey);
        }
        break;
    case LoginButtonState::Simple:
        // Primary needs the tournament flag without game over: true and false give Primary, while
        // true and true give Secondary.
        type(_shown._shouldDisplayZurEraSpecific && !_shown._isGameOverScreen ? ButtonType::Primary
                                                                              : ButtonType::Secondary);
        AlignOnce(_simpleLayout);
        break;
    }
}

// The stored flag is what OnPress and OnClick check, so taps are refused even if no overlay is
// set. The overlay just shows the same state to the player.
void FacebookLoginButtonOnline::EnableTouch(bool enable) {
    _shown._enabled = enable;
    if (UIButtonOverlayOff* overlay = _btnOverlayOffDefault.get()) {
        if (enable)
            overlay->GoToNormalState();
        else
            overlay->GoToNotAvailableState();
    }
}

void FacebookLoginButtonOnline::OnPress(bool pressed) {
    if (!_shown._enabled) return;
    if (UIButtonOverlayOff* overlay = _btnOverlayOffDefault.get()) overlay->ButtonPressed(pressed);
    // The small button belongs to the try-again look, which is inactive in the other two, so the
    // press is passed on to it only while it can be seen.
    if (UIButtonOverlayOff* tryAgain = _btnOverlayOffTryAgain.get())
        if (tryAgain->gameObject()->activeInHierarchy()) tryAgain->ButtonPressed(pressed);
}

void FacebookLoginButtonOnline::OnClick() {
    if (!_shown._enabled) return;
    // Kept for a refused login: a tap on the try-again look returns to try again, and a tap on the
    // simple look returns to simple.
    const LoginButtonState before = _shown._loginButtonState;
    // The look and touch change before the login is requested. Done afterwards, they would
    // overwrite the result of a callback that ran during the call.
    SetState(LoginButtonState::Connecting);
    EnableTouch(false);
    // The login can outlast the button, so the callback holds a reference it can test and not a
    // bare `this`. If the button has gone, the player still gets the slide-in.
    const engine::Ref<FacebookLoginButtonOnline> self(this);
    const bool started = SocialNetwork::FacebookLogin([self](bool success) {
        if (FacebookLoginButtonOnline* b = self.get()) {
            b->FacebookLoggedIn(success);
        } else {
            QueueSlideIn(success);
        }
    });
    if (!started) {
        // Refused (age restriction, a login already running): nothing will end it,
        // so the button must not stay connecting with touch off.
        SetState(before);
        EnableTouch(true);
    }
}

// The slide-in is queued whether or not the button is showing; the look and touch are handled only
// on an active button. Success leaves the current look up with touch off, while failure hands over
// to UserFeedback, which changes the look later.
void FacebookLoginButtonOnline::FacebookLoggedIn(bool success) {
    if (gameObject()->activeInHierarchy()) {
        if (success) {
            if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
            EnableTouch(false);
        } else {
            StartCoroutine(UserFeedback());
        }
    }
    QueueSlideIn(success);
}

// Keeps the present look for two seconds before admitting the failure, and gives touch back only
// together with the try-again look. The Error branch of FacebookStateChanged does the same two
// steps without the wait.
engine::Routine FacebookLoginButtonOnline::UserFeedback() {
    co_yield engine::WaitForSeconds{kTryAgainDelay};
    SetState(LoginButtonState::CouldNotConnectTryAgain);
    EnableTouch(true);
}

void FacebookLoginButtonOnline::QueueSlideIn(bool success) {
    FacebookSlideIn::QueueOrRun(success ? FacebookSlideInState::ConnectSucceeded : FacebookSlideInState::ConnectFailed,
                                nullptr);
}

// The event carries no state, so it is read back from the manager. This also makes the button
// follow a login it did not start: LoggingIn shows connecting without a tap. States other than the
// two handled here change nothing.
void FacebookLoginButtonOnline::FacebookStateChanged() {
    const SocialManager* social = SocialManager::existing();
    if (!social) return;
    switch (social->facebookState()) {
    case SocialManager::FacebookState::Error:
        SetState(LoginButtonState::CouldNotConnectTryAgain);
        EnableTouch(true);
        break;
    case SocialManager::FacebookState::LoggingIn:
        SetState(LoginButtonState::Connecting);
        EnableTouch(false);
        break;
    default:
        break;
    }
}

// The argument is ignored and the manager's own flag decides. Logged in with friends not
// consolidated shows the could-not-connect text and turns touch off; logged out, or logged in with
// friends consolidated, leaves the button alone.
void FacebookLoginButtonOnline::FriendsConsolidated(bool) {
    const SocialManager* social = SocialManager::existing();
    if (!social || !SocialNetwork::facebookIsLoggedIn() || social->AreFacebookFriendsConsolidated()) return;
    // The text goes in before SetState, whose Simple case lines up the icon and label and so has
    // to see the new text.
    SetText(_simpleLabel, "SOCIAL_BUTTON_FEEDBACK_COULD_NOT_CONNECT_1");
    SetState(LoginButtonState::Simple);
    EnableTouch(false);
}

void FacebookLoginButtonOnline::OnDestroy() {
    _stateChanged.reset();
    _friendsConsolidated.reset();
}

// ---- the template

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// A look's icon beside its text, the pair centred on the button however long the
// text runs in the player's language.
UI::Generic::Layout::HorizontalLayout* IconRow(engine::GameObject& look, const char* icon, const char* sprite) {
    auto* row = look.AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 6;
    row->_snapToLabelContent = true;
    Sprite* mark = WidgetPart<Sprite>(look, icon, 20, 20, 8);
    // The connecting look passes null here, so its icon is left without a sprite name from this
    // code.
    if (sprite) mark->SetSpriteName(sprite);
    return row;
}

} // namespace

// Builds the widget tree but sets no texts and no subscriptions; those wait for Init. The collider
// covers the outer 200 by 40 sprite, while the visible fill is 196 by 36, 2 units smaller on each
// side. Depths rise from 6 for the touch area to 9 for the small button's text.
FacebookLoginButtonOnline* FacebookLoginButtonOnline::Create(engine::GameObject& parent) {
    Sprite* hit = WidgetPart<Sprite>(parent, "LoginButton", 200, 40, 6);
    engine::GameObject* go = hit->gameObject();
    go->AddComponent<engine::ui::BoxCollider>()->FitToWidget(hit);
    auto* button = go->AddComponent<FacebookLoginButtonOnline>();
    Sprite* fill = WidgetPart<Sprite>(*go, "Fill", 196, 36, 7);
    auto* overlay = fill->gameObject()->AddComponent<UIButtonOverlayOff>();
    overlay->_fillSprite = fill;
    button->_btnOverlayOffDefault = overlay;

    engine::GameObject* simple = Part(*go, "Simple");
    button->_simpleContent = simple;
    button->_simpleLayout = IconRow(*simple, "Logo", "social_facebook_logo");
    button->_simpleLabel = WidgetPart<Label>(*simple, "Label", 160, 24, 8);

    engine::GameObject* connecting = Part(*go, "Connecting");
    button->_connectingContent = connecting;
    button->_connectingLayout = IconRow(*connecting, "Spinner", nullptr);
    button->_connectingLabel = WidgetPart<Label>(*connecting, "Label", 160, 24, 8);
    // Hidden along with the try-again look, which matches the Simple state that `_shown` starts
    // in.
    connecting->SetActive(false);

    // What went wrong above the small try-again button, stacked so that a text that
    // wraps onto a second line pushes the button down rather than under it.
    engine::GameObject* tryAgain = Part(*go, "TryAgain");
    button->_tryAgainContent = tryAgain;
    auto* column = tryAgain->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->padding = 2;
    button->_tryAgainLayout = column;
    // The tournament's look is never rearranged: it shows the small button alone, centred.
    Label* line1 = WidgetPart<Label>(*tryAgain, "Line1", 180, 14, 8, {0.0f, 18.0f, 0.0f});
    line1->SetOverflowMethod(engine::ui::Overflow::ResizeHeight);
    button->_tryAgain1 = line1;
    Sprite* again = WidgetPart<Sprite>(*tryAgain, "Again", 120, 18, 8);
    auto* againLook = again->gameObject()->AddComponent<UIButtonOverlayOff>();
    againLook->_fillSprite = again;
    againLook->buttonType = ButtonType::Secondary;
    button->_btnOverlayOffTryAgain = againLook;
    button->_tryAgain2 = WidgetPart<Label>(*again->gameObject(), "Line2", 110, 16, 9);
    tryAgain->SetActive(false);
    return button;
}
