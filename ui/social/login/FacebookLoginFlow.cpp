/*
 * Runs a login for a list and brings its outcome back to the owner. FacebookClicked installs a
 * payout action and starts the login; success arrives through that action in
 * FacebookStatusChanged, failure usually through OnFacebookLoginResult. Both work on a shared
 * State whose `running` flag decides whether a failure is still reported.
 */
#include "ui/social/login/FacebookLoginFlow.h"

#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "startup/HouseKeeper.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/FacebookSlideIn.h"

#include <utility>

// Callbacks hold this weakly and do nothing once it is gone. `alive` covers one that still has it
// locked while the owner is being destroyed.
struct FacebookListLogin::State {
    Owner owner = Owner::LeaderboardScreen;
    std::function<void()> reload;
    bool running = false;
    bool alive = true;
};

FacebookListLogin::FacebookListLogin(Owner owner, std::function<void()> reload) : _state(std::make_shared<State>()) {
    _state->owner = owner;
    _state->reload = std::move(reload);
}

FacebookListLogin::~FacebookListLogin() {
    OnOwnerHidden();
    _state->alive = false;
}

bool FacebookListLogin::facebookLoginRunning() const {
    return _state->running;
}

bool FacebookListLogin::FacebookClicked() {
    const std::weak_ptr<State> weak = _state;
    // The action and the running flag are both set before the login starts, so an outcome that
    // arrives during the call finds them in place.
    HouseKeeper::SetFacebookPayoutAction([weak](bool success) {
        if (std::shared_ptr<State> state = weak.lock()) FacebookStatusChanged(state, success);
    });
    const bool wasRunning = _state->running;
    _state->running = true;
    const bool started = SocialNetwork::FacebookLogin([weak](bool loggedIn) {
        if (std::shared_ptr<State> state = weak.lock()) OnFacebookLoginResult(state, loggedIn);
    });
    if (!started) {
        // A second tap is refused while this owner's login runs: that login still
        // needs the flag and the action. Otherwise nothing will ever end it: undo both.
        if (wasRunning) return false;
        _state->running = false;
        HouseKeeper::SetFacebookPayoutActionToDefault();
        return false;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    return true;
}

void FacebookListLogin::OnOwnerHidden() {
    if (!_state->running) return;
    // With the flag cleared, a late failure stops at the guard in OnFacebookLoginResult and shows
    // nothing; a late success meets the default payout action.
    _state->running = false;
    HouseKeeper::SetFacebookPayoutActionToDefault();
}

void FacebookListLogin::OnFacebookLoginResult(const std::shared_ptr<State>& state, bool loggedIn) {
    // Success waits for the payout action, so it is ignored here. Clearing the flag next makes a
    // second failure report return at this guard, which keeps the slide-in to one.
    if (loggedIn || !state->running) return;
    state->running = false;
    const std::weak_ptr<State> weak = state;
    FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectFailed, [weak] {
        if (std::shared_ptr<State> s = weak.lock()) FacebookStatusChanged(s, false);
    });
}

// After a failure already reported, the slide-in's callback arrives with `running` false, so both
// branches are skipped and just the default action is restored.
void FacebookListLogin::FacebookStatusChanged(const std::shared_ptr<State>& state, bool success) {
    if (success && state->alive) {
        switch (state->owner) {
        case Owner::LeaderboardScreen:
            FacebookSlideIn::QueueSucceededUnlessPaidOut();
            if (state->reload) state->reload();
            break;
        case Owner::GameOverLeaderboardTab:
            if (UserSave::hasPaidOutFacebookReward())
                FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectSucceeded, nullptr);
            else if (UIScreenController* controller = UIScreenController::Instance())
                controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
            if (state->reload) state->reload();
            break;
        case Owner::GameOverFriendsList:
            if (FacebookRewardsInfo::CanPayoutReward())
                FacebookRewardsInfo::PayoutRewardIfPossible();
            else
                FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectSucceeded, nullptr);
            break;
        case Owner::GameOverLeaderboard:
            FacebookSlideIn::QueueSucceededUnlessPaidOut();
            break;
        }
    } else if (!success && state->running) {
        OnFacebookLoginResult(state, false);
    }
    HouseKeeper::SetFacebookPayoutActionToDefault();
    state->running = false;
}
