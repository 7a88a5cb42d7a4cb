/*
 * Passes calls through to the SocialManager, which is looked up anew for each call and not kept.
 * Where there is no manager, queries answer false or empty text and commands do nothing, so
 * callers need no test of their own.
 */
#include "social/SocialServices.h"

#include "social/SocialManager.h"

bool SocialServices::facebookIsLoggedIn() const {
    SocialManager* m = SocialManager::instance();
    return m && m->facebookIsLoggedIn();
}

bool SocialServices::gamecenterIsLoggedIn() const {
    SocialManager* m = SocialManager::instance();
    return m && m->gamecenterIsLoggedIn();
}

void SocialServices::ReportAchievement(std::string_view achievementId, float percentCompleted) {
    if (SocialManager* m = SocialManager::instance())
        m->ReportAchievement(std::string(achievementId), percentCompleted);
}

// Without a manager the result is false and onComplete is dropped uncalled, so the caller must
// look at the return value.
bool SocialServices::FacebookLogin(std::function<void(bool loggedIn)> onComplete) {
    SocialManager* m = SocialManager::instance();
    return m && m->FacebookLogin(std::move(onComplete));
}

void SocialServices::FacebookLogout() {
    if (SocialManager* m = SocialManager::instance()) m->FacebookLogout();
}

// Asks existing() where the other queries ask instance(); no manager means no login is running.
bool SocialServices::facebookIsLoggingIn() const {
    SocialManager* m = SocialManager::existing();
    return m && m->isRunningFacebookLogin;
}

void SocialServices::Init() {
    SocialManager::Init();
}

// The reference to _none lives as long as this object. Listeners added to it are not on the
// manager's event.
SharedEvent<bool>& SocialServices::friendsConsolidated() {
    SocialManager* m = SocialManager::instance();
    return m ? m->friendsConsolidatedHandler : _none;
}

bool SocialServices::consolidatedFriendsCompleted() const {
    SocialManager* m = SocialManager::instance();
    return m && m->consolidatedFriendsCompleted();
}

void SocialServices::AnnounceToFriends(int32_t relationMask) {
    if (SocialManager* m = SocialManager::instance()) m->AnnounceToFriends(relationMask);
}

bool SocialServices::HasFacebookProfile() const {
    SocialManager* m = SocialManager::instance();
    return m && m->HasFacebookProfile();
}

std::string SocialServices::profileName() const {
    SocialManager* m = SocialManager::instance();
    return m && m->facebookProfile() ? m->facebookProfile()->name : std::string();
}
