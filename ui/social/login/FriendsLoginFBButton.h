#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <functional>

namespace UI::Generic::Layout {
class Layout;
}

// The social-login button of the leaderboard and friends banners, their reconnect
// bar and the game-over leaderboard's login row: a login look and a connecting look.
// The click goes to the owner, which starts the login; a login that ends in error
// hands over to the reconnect bar when there is one, else shows the login look again.
class FriendsLoginFBButton : public engine::Behaviour {
public:
    static constexpr engine::Color32 SOCIAL_GREY{119, 118, 118, 255};

    // ---- template values
    engine::Ref<engine::GameObject> _connectingContent, _normalContentLeaderboard, _overlay;
    engine::Ref<engine::ui::Label> _leaderboardLabel1;
    engine::Ref<engine::ui::BoxCollider> _leaderboardCollider;
    engine::Ref<engine::ui::Sprite> _connectingFill;
    engine::Ref<engine::ui::Label> _connectingLabel;
    engine::Ref<UI::Generic::Layout::Layout> _connectingLayout, _loginLayout;

    FriendsLoginFBButton() = default;

    // `clickedAction` answers whether a login started: a refused one leaves the login look.
    void Init(std::function<bool()> clickedAction, bool leaderboardScreen, bool noFriends, bool isGameOverScreen,
              std::function<void()> activateReconnect);
    // The button's handler.
    void ConnectClicked();
    void SetToLogInState(bool isLeaderboardScreen, bool noFriends, bool isGameOverScreen);
    void SetToConnectingState();
    bool connecting() const;

    // A login button named "LoginButton" under `parent`, with its login and connecting looks.
    static FriendsLoginFBButton* Create(engine::GameObject& parent);

protected:
    ENGINE_REFERENCES(FriendsLoginFBButton, _connectingContent, _normalContentLeaderboard, _overlay, _leaderboardLabel1,
                      _leaderboardCollider, _connectingFill, _connectingLabel, _connectingLayout, _loginLayout);
    void OnEnable() override;
    void OnDisable() override;

private:
    void FBStateChangedHandler();

    // What Init was given; a copy starts without it.
    struct Given {
        std::function<bool()> _clickedAction;
        std::function<void()> _activateReconnect;
        bool _leaderboardScreen = false;
        bool _noFriends = false;
        bool _isGameOverScreen = false;
    };
    engine::FreshInCopies<Given> _given;
    engine::Subscription _stateChanged;
};
