#include "ui/social/login/FreeStuffFBManager.h"

#include "foundation/LazyInstance.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/HouseKeeper.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <memory>

namespace {

using Made = LazyInstance<FreeStuffFBManager>;

void Invoke(const std::function<void()>& action) {
    if (action) action();
}

} // namespace

FreeStuffFBManager& FreeStuffFBManager::instance() {
    return Made::Get([] { return new FreeStuffFBManager(); });
}

void FreeStuffFBManager::ResetForTests() {
    if (_facebookLoginRunning) HouseKeeper::SetFacebookPayoutActionToDefault();
    _facebookLoginRunning = false;
    Made::Reset();
}

bool FreeStuffFBManager::FacebookLoginClicked() {
    Invoke(setButtonToLoadingState);
    // The process-wide instance outlives every login it starts.
    HouseKeeper::SetFacebookPayoutAction([](bool success) { instance().FacebookStatusChanged(success); });
    const bool wasRunning = _facebookLoginRunning;
    _facebookLoginRunning = true;
    const bool started =
        SocialNetwork::FacebookLogin([](bool loggedIn) { instance().OnFacebookLoginResult(loggedIn); });
    if (!started) {
        // A rebuilt card tapped while the earlier login runs: that login keeps the
        // flag, the action and the loading look until it ends.
        if (wasRunning) return false;
        // Nothing will ever end a refused login: the card is usable again at once.
        _facebookLoginRunning = false;
        HouseKeeper::SetFacebookPayoutActionToDefault();
        Invoke(setButtonToActiveState);
        return false;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    return true;
}

void FreeStuffFBManager::FacebookStatusChanged(bool success) {
    if (success) {
        FacebookSlideIn::QueueSucceededUnlessPaidOut();
        Invoke(updateScreen);
    } else {
        if (_facebookLoginRunning) OnFacebookLoginResult(false);
        Invoke(setButtonToActiveState);
    }
    HouseKeeper::SetFacebookPayoutActionToDefault();
    _facebookLoginRunning = false;
}

void FreeStuffFBManager::OnFacebookLoginResult(bool loggedIn) {
    if (loggedIn || !_facebookLoginRunning) return;
    _facebookLoginRunning = false;
    FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectFailed, [] { instance().OnFailSlideInFinish(); });
}

void FreeStuffFBManager::OnFailSlideInFinish() {
    FacebookStatusChanged(false);
}
