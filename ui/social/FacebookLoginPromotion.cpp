/*
 * Drives a Facebook login banner and the reconnect bar that can take its place. Create builds both
 * as siblings in a container, with the bar switched off, and InitIn finds the banner there and
 * hands it the screen and the login action. Init picks the texts by screen and, on the leaderboard
 * and friends screens, gives the login button a callback that brings up the bar. The banner keeps
 * the login action so that the bar's button can run the same one.
 */
#include "ui/social/FacebookLoginPromotion.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Strings.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/FriendsLoginFBButton.h"

namespace {

// A key with no text yields an empty string, so the label is cleared rather than left with its old
// words.
std::string Text(std::string_view key) {
    const std::optional<std::string_view> text = Strings::Get(key);
    return text ? std::string(*text) : std::string();
}

void ReAnchor(engine::GameObject& object) {
    if (!Utilities::SafeArea::IsRestricted()) return;
    if (auto* widget = object.GetComponent<engine::ui::Widget>()) widget->ResetAndUpdateAnchors();
}

// Null means that the reference is empty or that its object has no such button.
FriendsLoginFBButton* ButtonIn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.get();
    return go ? go->GetComponent<FriendsLoginFBButton>() : nullptr;
}

} // namespace

// ---- the reconnect bar

FacebookPromotionReconnect::FacebookPromotionReconnect(const FacebookPromotionReconnect& other)
    : engine::Behaviour(other), _loginButton(other._loginButton), _warningLabel(other._warningLabel) {}

// The copy constructor takes over references that point at the template's parts. Remapping turns
// them to the parts of the new copy; without it, Init would write to the template's label and
// button.
void FacebookPromotionReconnect::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    map.Remap(_loginButton);
    map.Remap(_warningLabel);
}

void FacebookPromotionReconnect::Init(const ReconnectPayload& payload) {
    ReAnchor(*gameObject());
    // No reconnect action of its own: a second error shows its login look again.
    if (FriendsLoginFBButton* button = _loginButton.get()) button->Init(payload.clickedAction, true, true, false, {});
    if (engine::ui::Label* warning = _warningLabel.get())
        warning->SetText(Text("FACEBOOK_PROMOTION_RECONNECT_WARNING"));
}

// ---- the banner

FacebookLoginPromotion::FacebookLoginPromotion(const FacebookLoginPromotion& other)
    : engine::Behaviour(other), _title(other._title), _subtitle(other._subtitle),
      _backgroundSprite(other._backgroundSprite), _loginButton(other._loginButton),
      _reconnectContent(other._reconnectContent), _subPanelOffset(other._subPanelOffset) {}

// The offset is a plain value and needs no remapping. The login action is not copied by the
// constructor, so a copy has none until its own Init.
void FacebookLoginPromotion::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    map.Remap(_title);
    map.Remap(_subtitle);
    map.Remap(_backgroundSprite);
    map.Remap(_loginButton);
    map.Remap(_reconnectContent);
}

void FacebookLoginPromotion::Init(std::string_view screen, std::function<bool()> clickedAction) {
    ReAnchor(*gameObject());
    _clickedAction = std::move(clickedAction);
    // Undoes an earlier ActivateReconnectBar: the bar goes off and the banner comes back on, so a
    // second Init starts from the banner again.
    if (engine::GameObject* reconnect = _reconnectContent.get()) reconnect->SetActive(false);
    gameObject()->SetActive(true);
    const bool leaderboard = screen == UIScreens::LEADERBOARD_SCREEN;
    const bool friends = screen == UIScreens::FRIENDS_SCREEN;
    if (leaderboard || friends)
        if (FriendsLoginFBButton* button = ButtonIn(_loginButton)) {
            // The button may hold this callback longer than the banner lives, so it keeps a
            // reference it can check, not a bare this. The swap is skipped once the banner is
            // gone.
            const engine::Ref<FacebookLoginPromotion> self(this);
            button->Init(_clickedAction, true, true, false, [self] {
                if (FacebookLoginPromotion* banner = self.get()) banner->ActivateReconnectBar();
            });
        }
    SetColors();
    // Both stay empty for a screen not matched below, and the labels then keep the text they had.
    std::string_view title, subtitle;
    if (screen == UIScreens::ZURERA_SCREEN) {
        title = "FACEBOO_PROMOTION_ZURERA_TITEL";
        subtitle = "FACEBOO_PROMOTION_ZURERA_SUBTITEL";
    } else if (leaderboard) {
        title = "FACEBOOK_PROMOTION_LEADERBOARD_TITEL";
        subtitle = "FACEBOOK_PROMOTION_LEADERBOARD_SUBTITEL";
    } else if (friends) {
        title = "FACEBOOK_PROMOTION_COLLECT_TITEL";
        subtitle = "FACEBOOK_PROMOTION_COLLECT_SUBTITEL";
    }
    if (engine::ui::Label* label = _title.get(); label && !title.empty()) label->SetText(Text(title));
    if (engine::ui::Label* label = _subtitle.get(); label && !subtitle.empty()) label->SetText(Text(subtitle));
}

void FacebookLoginPromotion::SetColors() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _title.get()) {
        title->SetColor(colors.white);
        title->SetEffectColor(colors.shadow);
    }
    if (engine::ui::Label* subtitle = _subtitle.get()) {
        subtitle->SetColor(colors.sky);
        subtitle->SetEffectColor(colors.shadow);
    }
    if (engine::ui::Sprite* background = _backgroundSprite.get()) background->SetColor(colors.ocean);
}

void FacebookLoginPromotion::ActivateReconnectBar() {
    engine::GameObject* reconnect = _reconnectContent.get();
    // Without a bar the banner stays up, so there is still a login button on the screen.
    if (!reconnect) return;
    reconnect->SetActive(true);
    if (auto* bar = reconnect->GetComponent<FacebookPromotionReconnect>())
        bar->Init(FacebookPromotionReconnect::ReconnectPayload{_clickedAction, _subPanelOffset});
    // Hiding the banner does not take the bar with it, since Create makes them siblings.
    gameObject()->SetActive(false);
}

void FacebookLoginPromotion::InitIn(engine::GameObject* container, std::string_view screen,
                                    std::function<bool()> clickedAction) {
    // A container that is missing or switched off is left alone and the action is dropped, so the
    // caller has to call again once the container is on.
    if (!container || !container->activeSelf()) return;
    if (auto* banner = container->GetComponentInChildren<FacebookLoginPromotion>(true))
        banner->Init(screen, std::move(clickedAction));
}

// ---- the template

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// A login button named "LoginButton" with its login and connecting looks.
FriendsLoginFBButton* LoginButton(engine::GameObject& parent) {
    Sprite* fill = WidgetPart<Sprite>(parent, "LoginButton", 200, 40, 6);
    engine::GameObject* go = fill->gameObject();
    auto* collider = go->AddComponent<engine::ui::BoxCollider>();
    // Fitted to the fill, so the tap area covers the same 200 by 40 as the visible button.
    collider->FitToWidget(fill);
    auto* button = go->AddComponent<FriendsLoginFBButton>();
    go->AddComponent<engine::ui::ClickEvent>()->Add(
        *button, [](engine::Component& c) { static_cast<FriendsLoginFBButton&>(c).ConnectClicked(); },
        "FriendsLoginFBButton.ConnectClicked");
    button->_leaderboardCollider = collider;
    button->_overlay = WidgetPart<Sprite>(*go, "Overlay", 200, 40, 7)->gameObject();
    engine::GameObject* normal = Part(*go, "Login");
    button->_normalContentLeaderboard = normal;
    button->_leaderboardLabel1 = WidgetPart<Label>(*normal, "Label", 180, 24, 8);
    engine::GameObject* connecting = Part(*go, "Connecting");
    button->_connectingContent = connecting;
    button->_connectingFill = WidgetPart<Sprite>(*connecting, "Fill", 200, 40, 7);
    button->_connectingLabel = WidgetPart<Label>(*connecting, "Label", 180, 24, 8);
    // The button opens with its login look, so the connecting part starts switched off.
    connecting->SetActive(false);
    return button;
}

} // namespace

// Builds the parts only: texts, colours and the login action come with Init. The bar goes next to
// the banner in the container, so each can be switched off alone.
FacebookLoginPromotion* FacebookLoginPromotion::Create(engine::GameObject& container) {
    engine::GameObject* bannerObject = Part(container, "Banner");
    bannerObject->AddComponent<engine::ui::Widget>()->SetDimensions(280, 90);
    auto* banner = bannerObject->AddComponent<FacebookLoginPromotion>();
    banner->_backgroundSprite = WidgetPart<Sprite>(*bannerObject, "Background", 280, 90, 4, {0.0f, 20.0f, 0.0f});
    banner->_title = WidgetPart<Label>(*bannerObject, "Title", 260, 20, 5, {0.0f, 52.0f, 0.0f});
    banner->_subtitle = WidgetPart<Label>(*bannerObject, "Subtitle", 260, 16, 5, {0.0f, 32.0f, 0.0f});
    // The banner stores the object and looks up the component through ButtonIn, while the bar
    // below stores the component itself.
    banner->_loginButton = LoginButton(*bannerObject)->gameObject();
    engine::GameObject* reconnectObject = Part(container, "Reconnect");
    reconnectObject->AddComponent<engine::ui::Widget>()->SetDimensions(280, 70);
    auto* reconnect = reconnectObject->AddComponent<FacebookPromotionReconnect>();
    reconnect->_warningLabel = WidgetPart<Label>(*reconnectObject, "Warning", 260, 20, 5, {0.0f, 32.0f, 0.0f});
    reconnect->_loginButton = LoginButton(*reconnectObject);
    reconnectObject->SetActive(false);
    banner->_reconnectContent = reconnectObject;
    return banner;
}
