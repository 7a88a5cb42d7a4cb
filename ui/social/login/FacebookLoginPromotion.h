#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    engine::Ref<engine::GameObject> _logoCharacterTemplate;
    engine::Ref<engine::GameObject> _modelContainer;

    FacebookPromotionReconnect() = default;
    void Init(const ReconnectPayload& payload);
    engine::GameObject* logoCharacter() const { return _made._logoCharacter.get(); }

protected:
    ENGINE_REFERENCES(FacebookPromotionReconnect, _loginButton, _warningLabel, _modelContainer);

private:
    // The reward character it made; a copy makes its own.
    struct Made {
        engine::Ref<engine::GameObject> _logoCharacter;
    };
    engine::FreshInCopies<Made> _made;
};

// The social-login banner of the leaderboard, friends and tournament screens: a title
// and subtitle per screen over a login button, the reward character as a logo (not on
// the tournament's) and glinting stars, played one after another from 2 s after Init
// until the banner goes. A login that ends in error swaps it for the reconnect bar;
// the next Init puts the banner back.
class FacebookLoginPromotion : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title, _subtitle;
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    engine::Ref<engine::GameObject> _loginButton;
    engine::Ref<engine::GameObject> _reconnectContent;
    engine::Ref<engine::GameObject> _logoCharacterTemplate;
    engine::Ref<engine::GameObject> _modelContainer;
    // Added to the logo character's panels, to draw it over the screen's.
    int32_t _subPanelOffset = 0;
    std::vector<engine::Ref<engine::GameObject>> _starPosition;
    engine::Ref<engine::GameObject> _starTemplate;
    float _starCountDown = 0.4f;
    float _starAnimationPause = 3.0f;

    static constexpr float kFirstStarDelay = 2.0f;

    FacebookLoginPromotion() = default;

    // `clickedAction` starts the owner's login and answers whether it started.
    void Init(std::string_view screen, std::function<bool()> clickedAction);
    void ActivateReconnectBar();

    // The banner and its reconnect bar under `container` (which its screen shows or hides).
    static FacebookLoginPromotion* Create(engine::GameObject& container);
    // The tournament's banner on `container` itself (its widget the screen places): the
    // online login button, which shows its own try-again look instead of a reconnect bar.
    static FacebookLoginPromotion* CreateForTournament(engine::GameObject& container);
    // Init on the banner in `container` while the screen shows it.
    static void InitIn(engine::GameObject* container, std::string_view screen, std::function<bool()> clickedAction);

    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _shown._stars; }
    engine::GameObject* logoCharacter() const { return _shown._logoCharacter.get(); }

protected:
    ENGINE_REFERENCES(FacebookLoginPromotion, _starPosition, _title, _subtitle, _backgroundSprite, _loginButton,
                      _reconnectContent, _modelContainer);
    void OnDisable() override;

private:
    void SetColors();
    engine::Routine ActivateStars();

    // What an Init gives and makes; a copy starts with none of it.
    struct Shown {
        std::function<bool()> _clickedAction;
        std::vector<engine::Ref<engine::GameObject>> _stars;
        engine::Ref<engine::GameObject> _logoCharacter;
        bool _runAnimations = false;
        engine::RoutineHandle _starsRoutine;
    };
    engine::FreshInCopies<Shown> _shown;
};
