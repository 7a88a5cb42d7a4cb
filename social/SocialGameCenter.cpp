/*
 * Drives the Game Center sign-in from the first request to a usable profile and friend list, and
 * reports each step to a host. Init marks the state as authenticating and hooks one handler;
 * OnGameCenterAuthentication then reads the plugin's local player and either settles on logged out
 * or makes a profile and loads the friends. Both paths end in the host's backend cycle followed by
 * its friends-changed call. The sign-in state lives in SocialManagerIOS, while the profile lives
 * here, so the queries at the end look at both.
 */
#include "social/SocialGameCenter.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/rendering/Texture2D.h"
#include "foundation/utilities/time/CDateTime.h"
#include "social/gamecenter/SocialManagerIOS.h"

using Tessal::Common::Plugins::SignIn::GameCenterPlugin;

SocialGameCenter::SocialGameCenter(Host& host) : m_host(host) {}

SocialGameCenter::~SocialGameCenter() = default;

void SocialGameCenter::Init() {
    // None once the application is quitting: nothing more is signed in then.
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    if (!ios) return;
    // Leaving LoggedOut here matters: the handler ignores a failed sign-in while the state is
    // LoggedOut, so the first failure after Init still runs the backend cycle and a repeated one
    // does not.
    ios->SetGameCenterState(SocialManagerIOS::GCState::Authenticating);
    // Init may be called again; a second subscription would run the handler twice for one sign-in.
    if (!m_didAddAuthenticationHandler) {
        m_didAddAuthenticationHandler = true;
        m_authentication = GameCenterPlugin::authenticationEvent().Subscribe(
            [this](bool hasLoginView, int32_t errorCode, const GameCenterPlugin::Error& error) {
                OnGameCenterAuthentication(hasLoginView, errorCode, error);
            });
    }
    if (!GameCenterPlugin::initialAuthenticationComplete())
        GameCenterPlugin::Init();
    else
        OnGameCenterAuthentication(GameCenterPlugin::hasLoginView(), 0, std::nullopt);
}

// The arguments go unused because the outcome is read from the plugin's local player. That is why
// Init can pass 0 and no error when the sign-in was already complete.
void SocialGameCenter::OnGameCenterAuthentication(bool, int32_t, const std::optional<std::string>&) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    if (!ios) return;
    const GameCenterPlugin::LocalPlayer player = GameCenterPlugin::GetLocalPlayer();
    if (!player.authenticated) {
        if (ios->gameCenterState() == SocialManagerIOS::GCState::LoggedOut) return;
        ios->SetGameCenterState(SocialManagerIOS::GCState::LoggedOut);
        m_host.RunBackendCycle();
        m_host.FriendsChanged();
        return;
    }
    // The same player's profile is renewed too, once it is older than 600 seconds: at 600 it
    // stays, at 601 it is dropped and the block below makes a new one, loads the photo again and
    // tells the host again.
    const DateTime now = Tessal::CDateTime::Now();
    // Another player signed in: the held profile is not theirs.
    if (m_profile && (m_profile->id != player.playerID || (now - m_profile->refreshedTime).TotalSeconds() > 600))
        m_profile.reset();
    if (!m_profile) {
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = player.playerID;
        profile->alias = player.alias;
        profile->displayName = player.displayName;
        profile->refreshedTime = now;
        // Held before LoadPhoto starts, as the photo's answer is dropped unless its profile is the
        // held one.
        m_profile = profile;
        LoadPhoto(profile);
        m_host.GameCenterProfileMade();
    }
    Flurry::LogGameCenterLogin();
    // Load the friends, then run the backend cycle: every outcome ends signed in.
    ios->LoadFriends([this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.expired()) return;
        // Comes before the backend cycle, which on iOS returns early until the authentication
        // counts as done.
        if (SocialManagerIOS* gc = SocialManagerIOS::instance()) gc->PerformLoadFriendsDoneActions();
        m_host.RunBackendCycle();
        m_host.FriendsChanged();
    });
}

void SocialGameCenter::LoadPhoto(const std::shared_ptr<GameCenterProfile>& profile) {
    GameCenterPlugin::LoadPhoto(
        profile->id, GameCenterPlugin::PhotoSize::Small, 50, 50,
        [this, alive = std::weak_ptr<int>(m_alive),
         profile](const std::string&, const std::shared_ptr<engine::Texture2D>& photo, const GameCenterPlugin::Error&) {
            // Compares the objects, not the ids, so a late photo for a renewed profile of the same
            // player is dropped as well.
            if (alive.expired() || m_profile != profile || !photo) return;
            profile->image = photo;
            m_host.LocalUserDidChange();
        });
}

void SocialGameCenter::ClearFriends() {
    if (SocialManagerIOS* ios = SocialManagerIOS::instance()) {
        ios->ClearFriends();
        ios->AbortAsynchronousProcesses();
    }
}

// While authenticating, both this and IsLoggedOut answer false; without a SocialManagerIOS this is
// false and IsLoggedOut is true.
bool SocialGameCenter::IsLoggedIn() const {
    return SocialManagerIOS::isInstanced() &&
           SocialManagerIOS::instance()->gameCenterState() != SocialManagerIOS::GCState::Authenticating &&
           m_profile != nullptr;
}

bool SocialGameCenter::IsLoggedOut() {
    return !SocialManagerIOS::isInstanced() ||
           SocialManagerIOS::instance()->gameCenterState() == SocialManagerIOS::GCState::LoggedOut;
}
