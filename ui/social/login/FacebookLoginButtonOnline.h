#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

// The social-network login button of the tournament banner and the game-over and
// awards rows: a simple look, a connecting look while the login runs and a
// could-not-connect-try-again look after a failure (2 s after it, or when the social
// manager reports an error), from which a tap starts a new login. A login the
// social manager refuses puts the button back at once.
class FacebookLoginButtonOnline : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class LoginButtonState : int32_t { Simple = 0, CouldNotConnectTryAgain = 1, Connecting = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(LoginButtonState, Simple, CouldNotConnectTryAgain, Connecting)

    static constexpr float kTryAgainDelay = 2.0f;

    // ---- template values
    engine::Ref<engine::GameObject> _simpleContent;
    engine::Ref<engine::ui::Label> _simpleLabel;
    engine::Ref<UI::Generic::Layout::Layout> _simpleLayout;
    engine::Ref<engine::GameObject> _connectingContent;
    engine::Ref<UI::Generic::Layout::Layout> _connectingLayout;
    engine::Ref<engine::ui::Label> _connectingLabel;
    engine::Ref<engine::GameObject> _tryAgainContent;
    engine::Ref<UI::Generic::Layout::Layout> _tryAgainLayout;
    engine::Ref<engine::ui::Label> _tryAgain1, _tryAgain2;
    engine::Ref<UIButtonOverlayOff> _btnOverlayOffDefault, _btnOverlayOffTryAgain;

    FacebookLoginButtonOnline() = default;

    void Init(bool isLoggedIntoFacebook, bool isAwardsSpecific, bool isLoggedIntoGC, bool isZurEraSpecific,
              bool noGCFriends, bool isGameOverScreen);
    void SetState(LoginButtonState newState);
    void EnableTouch(bool enable);
    LoginButtonState loginButtonState() const { return _shown._loginButtonState; }
    bool touchEnabled() const { return _shown._enabled; }

    void OnPress(bool pressed) override;
    void OnClick() override;

    void FacebookLoggedIn(bool success);
    void FacebookStateChanged();
    void FriendsConsolidated(bool success);
    void OnDestroy() override;

    // A button named "LoginButton" under `parent`, with its three looks.
    static FacebookLoginButtonOnline* Create(engine::GameObject& parent);

protected:
    ENGINE_REFERENCES(FacebookLoginButtonOnline, _simpleContent, _connectingContent, _tryAgainContent, _simpleLabel,
                      _connectingLabel, _tryAgain1, _tryAgain2, _simpleLayout, _connectingLayout, _tryAgainLayout,
                      _btnOverlayOffDefault, _btnOverlayOffTryAgain);

private:
    engine::Routine UserFeedback();
    static void QueueSlideIn(bool success);

    // What Init chose and the look it shows; a copy starts at the simple look.
    struct Shown {
        bool _isGameOverScreen = false;
        bool _shouldDisplayAwardsSpecific = false;
        bool _shouldDisplayZurEraSpecific = false;
        LoginButtonState _loginButtonState = LoginButtonState::Simple;
        bool _enabled = true;
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription _stateChanged, _friendsConsolidated;
};
