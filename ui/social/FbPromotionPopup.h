#pragma once
#include "engine/scene/Object.h"
#include "ui/framework/screens/UIPopup.h"

namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui

// "FBPromotionPopup": the coins the social-network login pays and a connect button.
// Whenever it hides it pays the one-time reward if that can be paid by then; shown
// to a player already logged in it closes itself at once (and so pays).
class FbPromotionPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _headlineLabel, _sublineLabel;
    engine::Ref<engine::ui::Sprite> _0BackgroundSprite, _1BackgroundSprite;
    engine::Ref<engine::ui::Sprite> _coinSignSprite, _coinSignBGSprite;
    engine::Ref<engine::ui::Label> _coinSignAmountLabel, _coinSignTextLabel;
    engine::Ref<engine::ui::Sprite> _coinGlowSprite;
    engine::Ref<engine::ui::Label> _buttonLabel;
    engine::Ref<engine::GameObject> _facebookLogoSprite;

    FbPromotionPopup() = default;
    FbPromotionPopup(const FbPromotionPopup& other);

    void Show() override;
    void Hide() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void OnConnectClicked();
    static void OnFacebookLoginResult(bool loggedIn);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetColors();
    void Localization();
};

// The templates of the social screens and popups, built in code.
class SocialScreens {
public:
    static void Register();
    static void Unregister();
};
