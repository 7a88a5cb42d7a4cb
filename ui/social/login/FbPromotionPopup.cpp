/*
 * Runs the popup that offers coins for a social-network login, and builds its template in code.
 * BuildPromotion makes the widgets and fills the references which the other methods read later.
 * Enabling the popup prepares the character's texture, while Show paints the widgets, writes the
 * texts and starts the star routine, or asks for the popup to be closed if the player is logged
 * in. The run flag, the routine handle and the stars are shared through _shown: Show fills them
 * when there are no stars yet, and OnDisable hands them to StopStars. A connect click may start a
 * login and then closes the popup, so the result goes to a static method.
 */
#include "ui/social/login/FbPromotionPopup.h"

#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/social/friends/FriendsOnlineScreen.h"
#include "ui/social/gameover/GameOverLeaderboardContent.h"
#include "ui/social/leaderboard/LeaderboardOnlineScreen.h"
#include "ui/social/leaderboard/LeaderboardPopup.h"
#include "ui/social/login/FacebookLoginFlow.h"
#include "ui/social/login/PromotionParts.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Localization::Localized;

// The null test lets a template leave out a widget without breaking SetColors, which paints the
// whole set unconditionally.
void Paint(engine::ui::Widget* widget, engine::Color color) {
    if (widget) widget->SetColor(color);
}

// Channels run from 0 to 255 with alpha last, so these are all opaque. Paint takes an
// engine::Color, so they are converted at the call.
constexpr engine::Color32 kBackground0{139, 205, 234, 255};
constexpr engine::Color32 kBackground1{174, 148, 234, 255};
constexpr engine::Color32 kCoinSign{255, 204, 0, 255};
constexpr engine::Color32 kCoinSignBackground{189, 20, 33, 255};
constexpr engine::Color32 kCoinGlow{255, 233, 144, 255};
constexpr engine::Color32 kLogoSign{28, 103, 158, 255};
constexpr engine::Color32 kLogoSignBackground{0, 74, 128, 255};

} // namespace

ENGINE_REMAP_REFERENCES(FbPromotionPopup, UIPopup)

void FbPromotionPopup::OnEnable() {
    // The character depends on enabling alone; the stars wait for Show, which first checks the
    // login.
    ActivateLogoCharacterAnimation();
}

// _logoSetup is not handed over here, so it outlives the disabling and the next OnEnable finds it
// again.
void FbPromotionPopup::OnDisable() {
    // Gone with the popup; the next showing makes them again.
    PromotionParts::StopStars(*this, _shown._runAnimations, _shown._animations, _shown._stars);
}

// Makes the render setup on the first enable and reuses it on later ones. Without a texture widget
// nothing is made, so a later call can still take the first-time path.
void FbPromotionPopup::ActivateLogoCharacterAnimation() {
    engine::ui::TextureWidget* texture = _logoCharacterTexture.get();
    if (!texture) return;
    if (!_shown._logoSetup) {
        _shown._logoSetup = std::make_shared<Menus::FacebookLogoRenderTextureSetup>();
        Menus::CameraSettings settings;
        // Alpha 0 keeps the camera's background transparent, so the popup's own sprites can show
        // around the character.
        settings.backgroundColor = engine::Color{1, 1, 1, 0};
        _shown._logoSetup->Setup(texture, PromotionParts::LogoCharacterObjects(), &settings, false, true);
        return;
    }
    // The setup already has its texture and objects from the first call, so this shorter form
    // passes neither.
    _shown._logoSetup->Setup(nullptr, false, true);
}

// Stars are placed even when the popup is inactive in the hierarchy, but the routine starts only
// on an active one.
void FbPromotionPopup::ActivateAnimations() {
    PromotionParts::PlaceStars(_starPosition, _starTemplate, _shown._stars);
    if (gameObject()->activeInHierarchy()) _shown._animations = StartCoroutine(RunAnimations());
}

namespace {

// A missing animation or clip counts as 0 seconds, so RunAnimations moves straight on to the last
// star instead of reading through null.
float ClipLength(const engine::Animation* animation) {
    return animation && animation->clip() ? animation->clip()->length() : 0.0f;
}

} // namespace

engine::Routine FbPromotionPopup::RunAnimations() {
    co_yield engine::WaitForSeconds{kFirstStarDelay};
    // Kept from one pass to the next.
    float starAnimationTime = 0.0f;
    while (_shown._runAnimations && !_shown._stars.empty()) {
        // Writing i + 1 < size() avoids size() - 1, which would wrap round to a huge unsigned
        // value on an empty list. The last star is left out because it belongs to the slide below.
        for (size_t i = 0; i + 1 < _shown._stars.size(); ++i) {
            const float length = PromotionParts::PlayStar(_shown._stars[i]);
            // The first positive length is kept and stands for all the stars, so they are expected
            // to last equally long.
            if (starAnimationTime <= 0.0f) starAnimationTime = length;
            co_yield engine::WaitForSeconds{_starCountDown};
        }
        // With one star only this is negative: the wait ends at the next frame.
        co_yield engine::WaitForSeconds{starAnimationTime - _starCountDown};
        engine::Animation* bounce = _buttonBounce.get();
        if (bounce) bounce->Play();
        co_yield engine::WaitForSeconds{ClipLength(bounce)};
        PromotionParts::PlayStar(_shown._stars.back());
        // The star's own glint and the slide of its parent object start together, which makes it
        // glint while it moves.
        if (engine::Animation* slide = _buttonSlideStar.get()) slide->Play();
        // Nothing waits for the slide itself, so the pause includes it: with a 0.8 s slide, 3.2 s
        // of rest remain.
        co_yield engine::WaitForSeconds{kSlidePause};
    }
}

void FbPromotionPopup::Show() {
    if (SocialNetwork::facebookIsLoggedIn()) {
        // Nothing to invite to: the hide that follows pays.
        if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup(screenName);
        return;
    }
    SetColors();
    Localization();
    // Existing stars mean the animation has been set up already, so a repeated Show refreshes
    // colours and texts without starting a second routine.
    if (!_starPosition.empty() && _shown._stars.empty()) {
        // Must be set before the routine reaches its loop, which would otherwise end without
        // playing a star.
        _shown._runAnimations = true;
        ActivateAnimations();
    }
}

void FbPromotionPopup::Hide() {
    // There is no login test here: FacebookRewardsInfo decides whether anything is due, so hiding
    // without a login is an ordinary case.
    FacebookRewardsInfo::PayoutRewardIfPossible();
}

// Each sign shares its colour with its triangle, and each sign background with its own, so the
// pairs read as single speech bubbles. The coin labels take the coin sign's background colour.
void FbPromotionPopup::SetColors() {
    const UI::ColorData& colors = UI::ColorData::instance();
    Paint(_headlineLabel.get(), colors.midnight);
    Paint(_sublineLabel.get(), colors.peacock);
    Paint(_0BackgroundSprite.get(), kBackground0);
    Paint(_1BackgroundSprite.get(), kBackground1);
    Paint(_coinSignSprite.get(), kCoinSign);
    Paint(_coinSignTriangleSprite.get(), kCoinSign);
    Paint(_coinSignBGSprite.get(), kCoinSignBackground);
    Paint(_coinSignTriangleBGSprite.get(), kCoinSignBackground);
    Paint(_coinSignTextLabel.get(), kCoinSignBackground);
    Paint(_coinSignAmountLabel.get(), kCoinSignBackground);
    Paint(_logoSignSprite.get(), kLogoSign);
    Paint(_logoSignTriangleSprite.get(), kLogoSign);
    Paint(_logoSignBGSprite.get(), kLogoSignBackground);
    Paint(_logoSignTriangleBGSprite.get(), kLogoSignBackground);
    Paint(_logoSignTextLabel.get(), colors.white);
    Paint(_coinGlowSprite.get(), kCoinGlow);
}

void FbPromotionPopup::Localization() {
    if (engine::ui::Label* l = _headlineLabel.get()) l->SetText(Localized("FACEBOOK_PROMOTION_POPUP_HEADLINE"));
    if (engine::ui::Label* l = _sublineLabel.get()) l->SetText(Localized("FACEBOOK_PROMOTION_POPUP_SUBLINE"));
    const auto& pack = FacebookRewardsInfo::facebookRewardPack();
    // The pack need not contain coins, and at() throws on a missing key, so count() is asked first
    // and the callout falls back to 0.
    const int32_t coins = pack.count(FacebookRewardsInfo::FacebookRewardType::Coins)
                              ? pack.at(FacebookRewardsInfo::FacebookRewardType::Coins)
                              : 0;
    if (engine::ui::Label* l = _coinSignAmountLabel.get())
        l->SetText(LocalizedFormat::Format(Localized("FACEBOOK_PROMOTION_COIN_CALLOUT_AMOUNT"), coins));
    if (engine::ui::Label* l = _coinSignTextLabel.get()) l->SetText(Localized("FACEBOOK_PROMOTION_COIN_CALLOUT"));
    if (engine::ui::Label* l = _buttonLabel.get()) l->SetText(Localized("FACEBOOK_REWARDS_POPUP_CONNECT_BUTTON_TEXT"));
    if (engine::GameObject* logo = _facebookLogoSprite.get()) logo->SetActive(!SocialNetwork::facebookIsLoggedIn());
    // Again on the next frame, once the new texts have their sizes.
    if (UI::Generic::Layout::Layout* layout = _coinSignLayout.get()) layout->Align(false);
}

void FbPromotionPopup::OnConnectClicked() {
    if (!SocialNetwork::facebookIsLoggedIn()) {
        // The callback is static and captures nothing, because the popup is asked to close below
        // while the login may still be running.
        const bool started = SocialNetwork::FacebookLogin(&FbPromotionPopup::OnFacebookLoginResult);
        if (started)
            if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    }
    // Reached whether the login started, was refused or was not needed, so the click closes the
    // popup in all three cases.
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
}

void FbPromotionPopup::OnFacebookLoginResult(bool loggedIn) {
    // A success pays through the housekeeping payout action.
    if (!loggedIn) FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectFailed, nullptr);
}

// ---- templates

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

void BuildPromotion(engine::GameObject& root) {
    auto* popup = root.AddComponent<FbPromotionPopup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 320, 480, 0);
    popup->_0BackgroundSprite = WidgetPart<Sprite>(root, "Background0", 280, 360, 1);
    popup->_1BackgroundSprite = WidgetPart<Sprite>(root, "Background1", 260, 200, 2, {0.0f, 40.0f, 0.0f});
    popup->_headlineLabel = WidgetPart<Label>(root, "Headline", 240, 30, 5, {0.0f, 150.0f, 0.0f});
    popup->_sublineLabel = WidgetPart<Label>(root, "Subline", 240, 40, 5, {0.0f, 115.0f, 0.0f});
    popup->_coinGlowSprite = WidgetPart<Sprite>(root, "CoinGlow", 120, 120, 3, {0.0f, 30.0f, 0.0f});
    // The background is 110 by 50 and the sign over it 104 by 44 at the same centre, which leaves
    // a rim of 3 units on each side.
    popup->_coinSignBGSprite = WidgetPart<Sprite>(root, "CoinSignBG", 110, 50, 4, {60.0f, 0.0f, 0.0f});
    popup->_coinSignTriangleBGSprite = WidgetPart<Sprite>(root, "CoinSignTriangleBG", 18, 14, 4, {30.0f, -30.0f, 0.0f});
    popup->_coinSignSprite = WidgetPart<Sprite>(root, "CoinSign", 104, 44, 5, {60.0f, 0.0f, 0.0f});
    popup->_coinSignTriangleSprite = WidgetPart<Sprite>(root, "CoinSignTriangle", 14, 10, 5, {30.0f, -28.0f, 0.0f});
    // Centred on the coin sign. Its two labels get no position of their own, since the column lays
    // them out.
    engine::GameObject* callout = Part(root, "CoinCallout", {60.0f, 0.0f, 0.0f});
    auto* column = callout->AddComponent<UI::Generic::Layout::VerticalLayout>();
    column->padding = 2;
    popup->_coinSignLayout = column;
    popup->_coinSignAmountLabel = WidgetPart<Label>(*callout, "CoinAmount", 100, 22, 6);
    popup->_coinSignTextLabel = WidgetPart<Label>(*callout, "CoinText", 100, 18, 6);
    popup->_logoSignBGSprite = WidgetPart<Sprite>(root, "LogoSignBG", 90, 30, 4, {-65.0f, -60.0f, 0.0f});
    popup->_logoSignTriangleBGSprite =
        WidgetPart<Sprite>(root, "LogoSignTriangleBG", 18, 14, 4, {-65.0f, -40.0f, 0.0f});
    popup->_logoSignSprite = WidgetPart<Sprite>(root, "LogoSign", 84, 24, 5, {-65.0f, -60.0f, 0.0f});
    popup->_logoSignTriangleSprite = WidgetPart<Sprite>(root, "LogoSignTriangle", 14, 10, 5, {-65.0f, -42.0f, 0.0f});
    popup->_logoSignTextLabel = WidgetPart<Label>(root, "LogoSignText", 80, 18, 6, {-65.0f, -60.0f, 0.0f});
    // The handler captures nothing and casts the component it is handed, so it is not tied to the
    // popup object built here.
    Sprite* connect = uitemplate::ButtonPart(
        root, "ConnectButton", 200, 44, 6, {0.0f, -130.0f, 0.0f}, *popup,
        [](engine::Component& c) { static_cast<FbPromotionPopup&>(c).OnConnectClicked(); },
        "FbPromotionPopup.OnConnectClicked");
    popup->_buttonLabel = WidgetPart<Label>(*connect->gameObject(), "Label", 150, 24, 7, {15.0f, 0.0f, 0.0f});
    popup->_facebookLogoSprite =
        WidgetPart<Sprite>(*connect->gameObject(), "FacebookLogo", 24, 24, 7, {-75.0f, 0.0f, 0.0f})->gameObject();
    popup->_logoCharacterTexture =
        WidgetPart<engine::ui::TextureWidget>(root, "LogoCharacter", 110, 130, 4, {-65.0f, 20.0f, 0.0f});
    // Adds an animation with a single clip that waits for Play. The clip is registered by name and
    // also set as the current one, because ClipLength reads clip(): for the bounce it finds 0.4 s.
    auto clipOf = [](engine::GameObject& object, const char* name, float seconds) {
        auto* animation = object.AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>(name, seconds), name);
        animation->SetClip(animation->GetClip(name));
        return animation;
    };
    popup->_buttonBounce = clipOf(*connect->gameObject(), "bounce", 0.4f);
    // The last star glides over the button along this one.
    engine::GameObject* slide = Part(*connect->gameObject(), "SlideStar", {-90.0f, 0.0f, 0.0f});
    popup->_buttonSlideStar = clipOf(*slide, "slide", 0.8f);
    for (const engine::Vector3 at : {engine::Vector3{-110.0f, 80.0f, 0.0f}, engine::Vector3{100.0f, 60.0f, 0.0f},
                                     engine::Vector3{-20.0f, 95.0f, 0.0f}})
        popup->_starPosition.emplace_back(Part(root, "StarPosition", at));
    // Must stay the last position: RunAnimations treats the last star as the sliding one, and this
    // object carries the slide clip.
    popup->_starPosition.emplace_back(slide);
    // Made as an asset of its own, not under the root, and it is the one reference missing from
    // the header's ENGINE_REFERENCES list.
    engine::GameObject* star = engine::GameObject::CreateAsset("PromotionStar");
    for (const char* name : {"Sparkle", "Flare"})
        clipOf(*WidgetPart<Sprite>(*star, name, 14, 14, 8)->gameObject(), "glint", 0.5f);
    popup->_starTemplate = star;
    uitemplate::CloseButtonPart(root, 30, 30, 6, {125.0f, 165.0f, 0.0f}, *popup);
}

} // namespace

std::string FbPromotionPopup::TemplatePath() {
    // The path is looked up by screen id, so the table remains the one place that defines it.
    return PopupTemplateTable::PathOf(UIScreens::FACEBOOK_PROMOTION_POPUP);
}

void FbPromotionPopup::BuildTemplate(engine::GameObject& root) {
    // Framed returns a builder wrapped around BuildPromotion, which is then run on the root.
    PopupScheme::Framed(BuildPromotion)(root);
}
