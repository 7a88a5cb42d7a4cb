/*
 * Switches a login button between a login look and a connecting look, and builds the button in
 * code. Init stores the owner's callbacks and screen flags in _given, since later returns to the
 * login look need the same values. A click runs the owner's action and shows the connecting look,
 * which is undone at once if no login started. While the button is enabled it also listens to the
 * social manager: an error leads to the owner's reconnect callback or, without one, back to the
 * login look.
 */
#include "ui/social/login/FriendsLoginFBButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "social/SocialManager.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <string>

namespace {

using Localization::Localized;

using refparts::SetActive;

} // namespace

ENGINE_REMAP_REFERENCES(FriendsLoginFBButton, engine::Behaviour)

void FriendsLoginFBButton::OnEnable() {
    SocialManager* social = SocialManager::existing();
    // With no manager yet there is nothing to subscribe to, and the next attempt comes with the
    // next enable.
    if (!social) return;
    _stateChanged = social->facebookStateChanged.Subscribe(
        refparts::WhileAlive<&FriendsLoginFBButton::FBStateChangedHandler>(*this));
}

void FriendsLoginFBButton::OnDisable() {
    // Dropping the subscription ends the listening, so a state change while the button is disabled
    // is not replayed later.
    _stateChanged.reset();
}

void FriendsLoginFBButton::Init(std::function<bool()> clickedAction, bool leaderboardScreen, bool noFriends,
                                bool isGameOverScreen, std::function<void()> activateReconnect) {
    _given._clickedAction = std::move(clickedAction);
    _given._leaderboardScreen = leaderboardScreen;
    _given._noFriends = noFriends;
    _given._isGameOverScreen = isGameOverScreen;
    _given._activateReconnect = std::move(activateReconnect);
    if (engine::ui::Sprite* fill = _connectingFill.get()) fill->SetColor(SOCIAL_GREY);
    if (engine::ui::Label* label = _connectingLabel.get())
        label->SetText(Localized("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
    // Has to follow the assignments above, because the label's text depends on whether
    // _activateReconnect is set.
    SetToLogInState(leaderboardScreen, noFriends, isGameOverScreen);
}

void FriendsLoginFBButton::SetToLogInState(bool isLeaderboardScreen, bool noFriends, bool isGameOverScreen) {
    SetActive(_overlay, true);
    SetActive(_connectingContent, false);
    // Off the leaderboard screen the icon and label stay hidden and the overlay is shown without
    // them.
    SetActive(_normalContentLeaderboard, isLeaderboardScreen);
    if (engine::ui::Label* label = _leaderboardLabel1.get()) {
        std::string_view key = "FACEBOOK_BUTTON_LEADERBOARD_TEXT";
        // The game-over flag and the reconnect callback count only when there are no friends. For
        // example, noFriends on another screen gives the CONNECT text with a callback and the
        // RECONNECT text without; with friends, the leaderboard text is used on whichever screen.
        if (noFriends)
            key = isGameOverScreen            ? "FACEBOO_PROMOTION_ZURERA_TITEL"
                  : _given._activateReconnect ? "FACEBOOK_BUTTON_CONNECT"
                                              : "FACEBOOK_BUTTON_RECONNECT";
        label->SetText(Localized(key));
    }
    // Comes after the text is set, since the row is centred by the label's content.
    refparts::Align(_loginLayout);
    if (engine::ui::BoxCollider* collider = _leaderboardCollider.get()) collider->SetEnabled(true);
}

// The mirror of SetToLogInState. Disabling the collider keeps further taps from starting another
// login, and only SetToLogInState enables it again.
void FriendsLoginFBButton::SetToConnectingState() {
    SetActive(_overlay, false);
    SetActive(_normalContentLeaderboard, false);
    SetActive(_connectingContent, true);
    refparts::Align(_connectingLayout);
    if (engine::ui::BoxCollider* collider = _leaderboardCollider.get()) collider->SetEnabled(false);
}

// The look itself is the state: no separate flag has to be kept in step, and a button without
// connecting content is never connecting.
bool FriendsLoginFBButton::connecting() const {
    const engine::GameObject* content = _connectingContent.get();
    return content && content->activeSelf();
}

void FriendsLoginFBButton::ConnectClicked() {
    // A missing action counts as a refused login, so a click before Init ends in the login look.
    const bool started = _given._clickedAction ? _given._clickedAction() : false;
    SetToConnectingState();
    // Refused at once (age restriction, a login already running): no state change
    // will come to undo the connecting look, so it goes now.
    if (!started) SetToLogInState(_given._leaderboardScreen, _given._noFriends, _given._isGameOverScreen);
}

void FriendsLoginFBButton::FBStateChangedHandler() {
    const SocialManager* social = SocialManager::existing();
    // The event carries no value, so the state is read from the manager. States other than Error
    // leave the current look alone.
    if (!social || social->facebookState() != SocialManager::FacebookState::Error) return;
    // With a callback the owner decides what replaces the button, and the look is not changed
    // here.
    if (_given._activateReconnect)
        _given._activateReconnect();
    else
        SetToLogInState(_given._leaderboardScreen, _given._noFriends, _given._isGameOverScreen);
}

// ---- the template

namespace {

// A look's icon beside its text, the pair centred on the button however long the
// text runs in the player's language.
UI::Generic::Layout::HorizontalLayout* IconRow(engine::GameObject& look, const char* icon, const char* sprite) {
    auto* row = look.AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 6;
    // The caller adds the label to the same object afterwards, and the row measures its content
    // instead of its fixed width.
    row->_snapToLabelContent = true;
    auto* mark = uitemplate::WidgetPart<engine::ui::Sprite>(look, icon, 20, 20, 8);
    // The spinner row passes null and so gets no sprite name here.
    if (sprite) mark->SetSpriteName(sprite);
    return row;
}

} // namespace

FriendsLoginFBButton* FriendsLoginFBButton::Create(engine::GameObject& parent) {
    using engine::ui::Label;
    using engine::ui::Sprite;
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    Sprite* fill = WidgetPart<Sprite>(parent, "LoginButton", 200, 40, 6);
    engine::GameObject* go = fill->gameObject();
    auto* collider = go->AddComponent<engine::ui::BoxCollider>();
    // Takes the tap area from the fill, so both keep the same size if the numbers above change.
    collider->FitToWidget(fill);
    auto* button = go->AddComponent<FriendsLoginFBButton>();
    // The component is handed to the handler instead of being captured, which keeps it free of a
    // pointer to this particular button.
    go->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<FriendsLoginFBButton&>(c).ConnectClicked(); },
        "FriendsLoginFBButton.ConnectClicked");
    button->_leaderboardCollider = collider;
    button->_overlay = WidgetPart<Sprite>(*go, "Overlay", 200, 40, 7)->gameObject();
    engine::GameObject* normal = Part(*go, "Login");
    button->_normalContentLeaderboard = normal;
    button->_loginLayout = IconRow(*normal, "Logo", "social_facebook_logo");
    button->_leaderboardLabel1 = WidgetPart<Label>(*normal, "Label", 160, 24, 8);
    engine::GameObject* connecting = Part(*go, "Connecting");
    button->_connectingContent = connecting;
    button->_connectingFill = WidgetPart<Sprite>(*connecting, "Fill", 200, 40, 7);
    // The grey fill stays behind the row.
    engine::GameObject* row = Part(*connecting, "Row");
    button->_connectingLayout = IconRow(*row, "Spinner", nullptr);
    button->_connectingLabel = WidgetPart<Label>(*row, "Label", 160, 24, 8);
    // Starts hidden so that connecting() is false before Init has chosen a look.
    connecting->SetActive(false);
    return button;
}
