#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {
class Label;
class Sprite;
class Widget;
} // namespace engine::ui
class FriendsLoginFBButton;

// The bar that takes the login banner's place after a failed login: a warning and a
// reconnect button.
class FacebookPromotionReconnect : public engine::Behaviour {
public:
    struct ReconnectPayload {
        std::function<bool()> clickedAction;
        int32_t panelOffset = 0;
    };

    engine::Ref<FriendsLoginFBButton> _loginButton;
    engine::Ref<engine::ui::Label> _warningLabel;

    FacebookPromotionReconnect() = default;
    FacebookPromotionReconnect(const FacebookPromotionReconnect& other);
    void Init(const ReconnectPayload& payload);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

// The social-login banner of the leaderboard, friends and tournament screens: a title
// and subtitle per screen over a login button. A login that ends in error swaps it
// for the reconnect bar; the next Init puts the banner back.
class FacebookLoginPromotion : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title, _subtitle;
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    engine::Ref<engine::GameObject> _loginButton;
    engine::Ref<engine::GameObject> _reconnectContent;
    int32_t _subPanelOffset = 0;

    FacebookLoginPromotion() = default;
    FacebookLoginPromotion(const FacebookLoginPromotion& other);

    // `clickedAction` starts the owner's login and answers whether it started.
    void Init(std::string_view screen, std::function<bool()> clickedAction);
    void ActivateReconnectBar();

    // The banner and its reconnect bar under `container` (which its screen shows or hides).
    static FacebookLoginPromotion* Create(engine::GameObject& container);
    // Init on the banner in `container` while the screen shows it.
    static void InitIn(engine::GameObject* container, std::string_view screen, std::function<bool()> clickedAction);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetColors();

    std::function<bool()> _clickedAction;
};
