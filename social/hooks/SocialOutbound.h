#pragma once
#include "foundation/HookSlot.h"

// What the social manager tells the libraries above it. Installed by the
// composition root; until then nothing hears it.

// The tournament refreshes when the player becomes age-restricted (and so loses the
// social login); installed over the tournament manager.
class ISocialTournament {
public:
    virtual ~ISocialTournament() = default;
    virtual void RefreshTournament() = 0;
};

class SocialTournament : public HookSlot<ISocialTournament> {
public:
    static void RefreshTournament() { Call<&ISocialTournament::RefreshTournament>(); }
};

// The character screen forgets what belonged to the social login; installed over
// the character screen manager.
class ISocialLogoutListener {
public:
    virtual ~ISocialLogoutListener() = default;
    virtual void OnFacebookLogout() = 0;
};

class SocialLogoutListener : public HookSlot<ISocialLogoutListener> {
public:
    static void OnFacebookLogout() { Call<&ISocialLogoutListener::OnFacebookLogout>(); }
};
