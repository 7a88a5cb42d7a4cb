#pragma once
#include "progression/hooks/SocialNetwork.h"
#include "startup/HouseKeeper.h"
#include "ui/framework/helpers/RefParts.h"

// A Facebook login started from a screen's button: for its duration the owner's
// answer replaces the housekeeping payout action, and the login's result goes to the
// owner while it lives. The running flag is raised before the login starts, because
// a login may answer at once.
namespace menus {

// False when the social manager refused to start; the owner undoes its own state.
template <class Owner>
bool StartFacebookLogin(Owner& owner, bool& running) {
    HouseKeeper::SetFacebookPayoutAction(refparts::WhileAlive<&Owner::FacebookStatusChanged>(owner));
    running = true;
    return SocialNetwork::FacebookLogin(refparts::WhileAlive<&Owner::OnFacebookLoginResult>(owner));
}

} // namespace menus
