/*
 * Fills a login promotion banner for a given screen and can swap it for a reconnect bar. Create or
 * CreateForTournament builds the parts; Init, called directly or through InitIn, then picks the
 * button setup, texts, character and stars by screen name. On the leaderboard and friends screens
 * the button receives ActivateReconnectBar, which passes the stored tap action to the bar and
 * hides the banner. Hiding runs OnDisable, which stops the stars, so a banner shown again needs
 * Init again.
 */
#include "ui/social/login/FacebookLoginPromotion.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/TransformExtensions.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "social/SocialManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/characters/LogoCharacterHelper.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/social/login/FacebookLoginButtonOnline.h"
#include "ui/social/login/FriendsLoginFBButton.h"
#include "ui/social/login/PromotionParts.h"

namespace {

using Localization::Localized;

// Anchors are worked out again only where the safe area is restricted; elsewhere they stay as
// built.
void ReAnchor(engine::GameObject& object) {
    if (!Utilities::SafeArea::IsRestricted()) return;
    if (auto* widget = object.GetComponent<engine::ui::Widget>()) widget->ResetAndUpdateAnchors();
}

// The reward character under `container`, made once: a logo character destroys itself
// when disabled, and the next call makes a new one.
void CreateLogoCharacter(engine::Ref<engine::GameObject>& instance, const engine::Ref<engine::GameObject>& source,
                         const engine::Ref<engine::GameObject>& container, int32_t panelOffset) {
    // A character already asked to be destroyed can still be reached through the reference, so the
    // request is checked too. Without that, a banner shown again would keep a character that is
    // about to vanish.
    if (instance.get() && !instance->IsDestroyRequested()) return;
    engine::GameObject* prefab = source.get();
    engine::GameObject* parent = container.get();
    if (!prefab || !parent) return;
    engine::GameObject* logo = engine::Instantiate(prefab, parent->transform());
    if (!logo) return;
    Tessal::Common::Extensions::TransformExtensions::Reset(logo->transform());
    instance = logo;
    auto* helper = logo->GetComponent<LogoCharacterHelper>();
    if (!helper) return;
    // A view of its own: the template's would draw into the template's texture.
    if (!helper->_logoRenderTextureSetup) {
        // This has to be in place before the copy is switched on below, because enabling it starts
        // the view. The copy is still inactive here, which is why the texture is looked up with
        // `true`.
        auto setup = std::make_shared<Menus::FacebookLogoRenderTextureSetup>();
        setup->texture = logo->GetComponentInChildren<engine::ui::TextureWidget>(true);
        setup->renderTextureObjects = PromotionParts::LogoCharacterObjects();
        helper->_logoRenderTextureSetup = std::move(setup);
    }
    // Its enabling starts the view; Init raises the panels it then holds.
    logo->SetActive(true);
    helper->Init({panelOffset});
}

// Gives null both for an unset object and for one that carries another kind of button, so the
// caller needs a single check.
FriendsLoginFBButton* ButtonIn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.get();
    return go ? go->GetComponent<FriendsLoginFBButton>() : nullptr;
}

} // namespace

// ---- the reconnect bar

ENGINE_REMAP_REFERENCES(FacebookPromotionReconnect, engine::Behaviour)

void FacebookPromotionReconnect::Init(const ReconnectPayload& payload) {
    ReAnchor(*gameObject());
    // No reconnect action of its own: a second error shows its login look again.
    if (FriendsLoginFBButton* button = _loginButton.get()) button->Init(payload.clickedAction, true, true, false, {});
    if (engine::ui::Label* warning = _warningLabel.get())
        warning->SetText(Localized("FACEBOOK_PROMOTION_RECONNECT_WARNING"));
    // The bar keeps a character of its own in `_made`, apart from the banner's, although Create
    // gives both the same template.
    CreateLogoCharacter(_made._logoCharacter, _logoCharacterTemplate, _modelContainer, payload.panelOffset);
}

// ---- the banner

ENGINE_REMAP_REFERENCES(FacebookLoginPromotion, engine::Behaviour)

void FacebookLoginPromotion::Init(std::string_view screen, std::function<bool()> clickedAction) {
    ReAnchor(*gameObject());
    // Stored as well as handed to the button, because ActivateReconnectBar later gives the same
    // action to the bar.
    _shown._clickedAction = std::move(clickedAction);
    // Reverses ActivateReconnectBar: bar off, banner on. The banner has to be on before the end of
    // this method, where the stars start only if it is active in the hierarchy.
    if (engine::GameObject* reconnect = _reconnectContent.get()) reconnect->SetActive(false);
    gameObject()->SetActive(true);
    const bool leaderboard = screen == UIScreens::LEADERBOARD_SCREEN;
    const bool friends = screen == UIScreens::FRIENDS_SCREEN;
    if (screen == UIScreens::ZURERA_SCREEN) {
        // The tournament's button follows the login itself: connecting, then try again.
        engine::GameObject* go = _loginButton.get();
        if (auto* button = go ? go->GetComponent<FacebookLoginButtonOnline>() : nullptr) {
            const SocialManager* social = SocialManager::existing();
            // The tap action is not passed on, as this button starts the login in its own OnClick.
            // The tournament flag is true and the game-over flag false, so its simple look comes
            // out as Primary with the connect text.
            button->Init(false, false, social && social->gamecenterIsLoggedIn(), true, false, false);
        }
    } else if (leaderboard || friends) {
        if (FriendsLoginFBButton* button = ButtonIn(_loginButton)) {
            button->Init(_shown._clickedAction, true, true, false,
                         refparts::WhileAlive<&FacebookLoginPromotion::ActivateReconnectBar>(*this));
        }
    }
    SetColors();
    // For a screen name other than the three tested, both keys stay empty and the labels keep the
    // text they had.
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
    if (engine::ui::Label* label = _title.get(); label && !title.empty()) label->SetText(Localized(title));
    if (engine::ui::Label* label = _subtitle.get(); label && !subtitle.empty()) label->SetText(Localized(subtitle));
    // The tournament banner gets no character, so CreateForTournament can leave the template and
    // container unset.
    if (leaderboard || friends)
        CreateLogoCharacter(_shown._logoCharacter, _logoCharacterTemplate, _modelContainer, _subPanelOffset);
    // A second Init on a visible banner finds the stars already placed and leaves the running
    // routine alone. If the banner is inactive in the hierarchy no routine starts and the list
    // stays empty, so a later Init tries again.
    if (!_starPosition.empty() && _shown._stars.empty()) {
        _shown._runAnimations = true;
        if (gameObject()->activeInHierarchy() && !_shown._starsRoutine)
            _shown._starsRoutine = StartCoroutine(ActivateStars());
    }
}

// Plays the stars one after another, then rests. With three stars a round takes three times
// `_starCountDown` plus `_starAnimationPause`, and the flag is read just once per round. The inner
// loop stays inside `_stars` across its waits, so the list must not change while the routine can
// still resume.
engine::Routine FacebookLoginPromotion::ActivateStars() {
    PromotionParts::PlaceStars(_starPosition, _starTemplate, _shown._stars);
    co_yield engine::WaitForSeconds{kFirstStarDelay};
    while (_shown._runAnimations) {
        for (const engine::Ref<engine::GameObject>& star : _shown._stars) {
            PromotionParts::PlayStar(star);
            co_yield engine::WaitForSeconds{_starCountDown};
        }
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
}

void FacebookLoginPromotion::OnDisable() {
    // Gone with the banner; the next Init makes them again.
    PromotionParts::StopStars(*this, _shown._runAnimations, _shown._starsRoutine, _shown._stars);
}

// Runs on each Init, so colours set on the template's title, subtitle and background are replaced
// by the shared palette. Parts left unset are skipped.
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

// Without a bar, as in the tournament's banner, this returns and the banner stays up. Otherwise
// the bar is set up first and the banner is switched off last. The action is copied, not moved, so
// the banner still holds it afterwards.
void FacebookLoginPromotion::ActivateReconnectBar() {
    engine::GameObject* reconnect = _reconnectContent.get();
    if (!reconnect) return;
    reconnect->SetActive(true);
    if (auto* bar = reconnect->GetComponent<FacebookPromotionReconnect>())
        bar->Init(FacebookPromotionReconnect::ReconnectPayload{_shown._clickedAction, _subPanelOffset});
    gameObject()->SetActive(false);
}

void FacebookLoginPromotion::InitIn(engine::GameObject* container, std::string_view screen,
                                    std::function<bool()> clickedAction) {
    // A container that is switched off is skipped, but the banner inside it may be hidden:
    // ActivateReconnectBar leaves it inactive behind the bar, hence the search with `true`.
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

// The reward character drawn into a texture on a panel of its own.
engine::GameObject* LogoCharacterTemplate() {
    // An asset of its own, not a child of the banner, from which CreateLogoCharacter makes copies.
    // The helper gets no render setup here, and that gap is what makes each copy receive its own.
    engine::GameObject* logo = engine::GameObject::CreateAsset("LogoCharacter");
    logo->AddComponent<engine::ui::Panel>()->SetDepth(6);
    WidgetPart<engine::ui::TextureWidget>(*logo, "Texture", 64, 64, 1);
    logo->AddComponent<LogoCharacterHelper>();
    // Inactive until set up: the helper goes when disabled, and placing a copy under
    // a parent disables it once.
    logo->SetActive(false);
    return logo;
}

// A glint: a sparkle and a flare played together.
engine::GameObject* StarTemplate() {
    // Both sprites carry a half-second clip under the same name, with automatic play off, so the
    // glint waits for the star routine to start it.
    engine::GameObject* star = engine::GameObject::CreateAsset("BannerStar");
    for (const char* name : {"Sparkle", "Flare"}) {
        auto* animation = WidgetPart<Sprite>(*star, name, 12, 12, 9)->gameObject()->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>("glint", 0.5f), "glint");
        animation->SetClip(animation->GetClip("glint"));
    }
    return star;
}

// Adds three marker objects for the stars. Filling `_starPosition` is what lets Init start the
// routine; a banner without positions has no stars.
void AddStars(engine::GameObject& bannerObject, FacebookLoginPromotion& banner) {
    for (const engine::Vector3 at : {engine::Vector3{-120.0f, 56.0f, 0.0f}, engine::Vector3{118.0f, 50.0f, 0.0f},
                                     engine::Vector3{-104.0f, -8.0f, 0.0f}})
        banner._starPosition.emplace_back(Part(bannerObject, "StarPosition", at));
    banner._starTemplate = StarTemplate();
}

} // namespace

// The banner and the reconnect bar are siblings under the container, so switching the banner off
// leaves the bar visible. Texts, colours and the character come later, from Init.
FacebookLoginPromotion* FacebookLoginPromotion::Create(engine::GameObject& container) {
    engine::GameObject* bannerObject = Part(container, "Banner");
    bannerObject->AddComponent<engine::ui::Widget>()->SetDimensions(280, 90);
    auto* banner = bannerObject->AddComponent<FacebookLoginPromotion>();
    banner->_backgroundSprite = WidgetPart<Sprite>(*bannerObject, "Background", 280, 90, 4, {0.0f, 20.0f, 0.0f});
    banner->_title = WidgetPart<Label>(*bannerObject, "Title", 260, 20, 5, {0.0f, 52.0f, 0.0f});
    banner->_subtitle = WidgetPart<Label>(*bannerObject, "Subtitle", 260, 16, 5, {0.0f, 32.0f, 0.0f});
    // Held as a plain object because the two factories put different button types here. Init looks
    // up the type that fits the screen, so a banner from this factory belongs with the leaderboard
    // and friends screens.
    banner->_loginButton = FriendsLoginFBButton::Create(*bannerObject)->gameObject();
    banner->_modelContainer = Part(*bannerObject, "ModelContainer", {-110.0f, 20.0f, 0.0f});
    banner->_logoCharacterTemplate = LogoCharacterTemplate();
    banner->_subPanelOffset = 4;
    AddStars(*bannerObject, *banner);
    engine::GameObject* reconnectObject = Part(container, "Reconnect");
    reconnectObject->AddComponent<engine::ui::Widget>()->SetDimensions(280, 70);
    auto* reconnect = reconnectObject->AddComponent<FacebookPromotionReconnect>();
    reconnect->_warningLabel = WidgetPart<Label>(*reconnectObject, "Warning", 260, 20, 5, {0.0f, 32.0f, 0.0f});
    reconnect->_loginButton = FriendsLoginFBButton::Create(*reconnectObject);
    reconnect->_modelContainer = Part(*reconnectObject, "ModelContainer", {-110.0f, 10.0f, 0.0f});
    reconnect->_logoCharacterTemplate = banner->_logoCharacterTemplate;
    // The bar starts hidden and appears through ActivateReconnectBar.
    reconnectObject->SetActive(false);
    banner->_reconnectContent = reconnectObject;
    return banner;
}

// Puts the component on the container itself, so Init and OnDisable act on the whole container and
// not on a child. No reconnect bar is made, and Init skips that step when the reference is unset.
// The button type matches the one Init looks for on the tournament screen.
FacebookLoginPromotion* FacebookLoginPromotion::CreateForTournament(engine::GameObject& container) {
    auto* banner = container.AddComponent<FacebookLoginPromotion>();
    banner->_backgroundSprite = WidgetPart<Sprite>(container, "Background", 280, 90, 4, {0.0f, 20.0f, 0.0f});
    banner->_title = WidgetPart<Label>(container, "Title", 260, 20, 5, {0.0f, 52.0f, 0.0f});
    banner->_subtitle = WidgetPart<Label>(container, "Subtitle", 260, 16, 5, {0.0f, 32.0f, 0.0f});
    banner->_loginButton = FacebookLoginButtonOnline::Create(container)->gameObject();
    AddStars(container, *banner);
    return banner;
}
