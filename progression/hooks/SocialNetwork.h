#pragma once
#include <functional>
#include <utility>

#include "foundation/HookSlot.h"

// The social-network login as the rewards for it need it. Installed at start-up by
// the composition root (SocialServices over SocialManager, social/); until then
// nobody is logged in and no login can start.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;
    virtual bool facebookIsLoggedIn() const = 0;
    // Starts a login unless the player is age-restricted or one is running;
    // true when one was started. onComplete (may be empty) gets whether the
    // player is logged in when it ends.
    virtual bool FacebookLogin(std::function<void(bool loggedIn)> onComplete) = 0;
    virtual void FacebookLogout() = 0;
};

class SocialNetwork : public HookSlot<ISocialNetwork> {
public:
    static bool facebookIsLoggedIn() { return Call<&ISocialNetwork::facebookIsLoggedIn>(); }
    static bool FacebookLogin(std::function<void(bool loggedIn)> onComplete) {
        return Call<&ISocialNetwork::FacebookLogin>(std::move(onComplete));
    }
    // Nobody is logged in without the social services.
    static void FacebookLogout() { Call<&ISocialNetwork::FacebookLogout>(); }
};
