#pragma once
#include "foundation/HookSlot.h"

// What the login state of the build's globals reads of the social services: whether
// a social-network session is open and whether Game Center is signed in; and whether
// a social-network login is under way (the screen controller's overlays count it as
// one). Installed at start-up by the composition root (SocialServices over
// SocialManager, social/); until then neither is logged in and no login runs.
class ISocialLoginState {
public:
    virtual ~ISocialLoginState() = default;
    virtual bool facebookIsLoggedIn() const = 0;
    virtual bool gamecenterIsLoggedIn() const = 0;
    virtual bool facebookIsLoggingIn() const { return false; }
};

class SocialLoginState : public HookSlot<ISocialLoginState> {
public:
    static bool facebookIsLoggedIn() { return Call<&ISocialLoginState::facebookIsLoggedIn>(); }
    static bool gamecenterIsLoggedIn() { return Call<&ISocialLoginState::gamecenterIsLoggedIn>(); }
    static bool facebookIsLoggingIn() { return Call<&ISocialLoginState::facebookIsLoggingIn>(); }
};
