#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/social/friends/FriendsOnlineScreen.h"
#include "ui/social/gameover/GameOverLeaderboardContent.h"
#include "ui/social/leaderboard/LeaderboardOnlineScreen.h"
#include "ui/social/leaderboard/LeaderboardPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace Menus {
class FacebookLogoRenderTextureSetup;
}
namespace UI::Generic::Layout {
class Layout;
}

// "FBPromotionPopup": the coins the social-network login pays, the reward character
// and a connect button. Whenever it hides it pays the one-time reward if that can be
// paid by then; shown to a player already logged in it closes itself at once (and so
// pays). While it shows, its stars glint in turn, the button bounces and the last star
// glides over it.
class FbPromotionPopup : public UIPopup {
public:
    // The popup's template under its registry name.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    // ---- template values
    engine::Ref<engine::ui::Label> _headlineLabel, _sublineLabel;
    engine::Ref<engine::ui::Sprite> _0BackgroundSprite, _1BackgroundSprite;
    engine::Ref<engine::ui::Sprite> _coinSignSprite, _coinSignTriangleSprite;
    engine::Ref<engine::ui::Sprite> _coinSignBGSprite, _coinSignTriangleBGSprite;
    engine::Ref<engine::ui::Label> _coinSignAmountLabel, _coinSignTextLabel;
    // Stacks the amount over its text, whatever their lengths in the language.
    engine::Ref<UI::Generic::Layout::Layout> _coinSignLayout;
    // The sign by the reward character.
    engine::Ref<engine::ui::Sprite> _logoSignSprite, _logoSignTriangleSprite;
    engine::Ref<engine::ui::Sprite> _logoSignBGSprite, _logoSignTriangleBGSprite;
    engine::Ref<engine::ui::Label> _logoSignTextLabel;
    engine::Ref<engine::ui::Sprite> _coinGlowSprite;
    engine::Ref<engine::ui::Label> _buttonLabel;
    engine::Ref<engine::GameObject> _facebookLogoSprite;
    std::vector<engine::Ref<engine::GameObject>> _starPosition;
    engine::Ref<engine::GameObject> _starTemplate;
    float _starCountDown = 0.3f;
    engine::Ref<engine::Animation> _buttonBounce, _buttonSlideStar;
    // Where the reward character is drawn.
    engine::Ref<engine::ui::TextureWidget> _logoCharacterTexture;

    static constexpr float kFirstStarDelay = 2.0f;
    static constexpr float kSlidePause = 4.0f;

    FbPromotionPopup() = default;

    void Show() override;
    void Hide() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void OnConnectClicked();
    static void OnFacebookLoginResult(bool loggedIn);
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _shown._stars; }
    const Menus::FacebookLogoRenderTextureSetup* logoRenderTextureSetup() const { return _shown._logoSetup.get(); }

protected:
    ENGINE_REFERENCES(FbPromotionPopup, _headlineLabel, _sublineLabel, _coinSignAmountLabel, _coinSignTextLabel,
                      _logoSignTextLabel, _buttonLabel, _0BackgroundSprite, _1BackgroundSprite, _coinSignSprite,
                      _coinSignTriangleSprite, _coinSignBGSprite, _coinSignTriangleBGSprite, _logoSignSprite,
                      _logoSignTriangleSprite, _logoSignBGSprite, _logoSignTriangleBGSprite, _coinGlowSprite,
                      _starPosition, _coinSignLayout, _facebookLogoSprite, _buttonBounce, _buttonSlideStar,
                      _logoCharacterTexture);
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetColors();
    void Localization();
    void ActivateLogoCharacterAnimation();
    void ActivateAnimations();
    engine::Routine RunAnimations();

    // What a showing makes and runs; a copy starts with none of it.
    struct Shown {
        std::vector<engine::Ref<engine::GameObject>> _stars;
        bool _runAnimations = false;
        engine::RoutineHandle _animations;
        std::shared_ptr<Menus::FacebookLogoRenderTextureSetup> _logoSetup;
    };
    engine::FreshInCopies<Shown> _shown;
};

// The templates of the social screens and popups, built in code.
using SocialScreens = engine::TemplateGroup<FbPromotionPopup, LeaderboardPopup, LeaderboardOnlineScreen,
                                            FriendsOnlineScreen, GameOverLeaderboardContent>;
