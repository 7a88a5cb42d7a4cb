#pragma once
#include "engine/loop/Event.h"
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The Game Center sign-in: the player's profile and photo while signed in, and the
// loading of the friends once signed in. Part of SocialManager, which runs the
// backend cycle and tells the friends' and the player's listeners; main thread only.
class SocialGameCenter {
public:
    class Host {
    public:
        virtual void RunBackendCycle() = 0;
        virtual void FriendsChanged() = 0;
        virtual void LocalUserDidChange() = 0;
        // A new player's profile was made.
        virtual void GameCenterProfileMade() = 0;

    protected:
        ~Host() = default;
    };

    explicit SocialGameCenter(Host& host);
    ~SocialGameCenter();
    SocialGameCenter(const SocialGameCenter&) = delete;
    SocialGameCenter& operator=(const SocialGameCenter&) = delete;

    void Init();
    void OnGameCenterAuthentication(bool hasLoginView, int32_t errorCode, const std::optional<std::string>& error);
    const std::shared_ptr<GameCenterProfile>& profile() const { return m_profile; }
    void ForgetProfile() { m_profile.reset(); }
    // The sign-in's own friends and the work it has under way.
    void ClearFriends();
    bool IsLoggedIn() const;
    static bool IsLoggedOut();

private:
    void LoadPhoto(const std::shared_ptr<GameCenterProfile>& profile);

    Host& m_host;
    std::shared_ptr<GameCenterProfile> m_profile;
    bool m_didAddAuthenticationHandler = false;
    engine::Connection m_authentication;
    // Answers that come back after the owner is gone see this token expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
