#pragma once
#include "progression/hooks/GameServices.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/hooks/HousekeepingSocial.h"
#include "startup/hooks/SocialLoginState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The social manager as the missions, the rewards, the housekeeping and the
// globals' login state reach it. Each call goes to the manager (made on first
// use); during application quit there is none and the answers are "logged out".
class SocialServices final : public IGameServices,
                             public ISocialNetwork,
                             public IHousekeepingSocial,
                             public ISocialLoginState {
public:
    // IGameServices, ISocialNetwork and ISocialLoginState
    bool facebookIsLoggedIn() const override;
    bool gamecenterIsLoggedIn() const override;
    void ReportAchievement(std::string_view achievementId, float percentCompleted) override;
    bool FacebookLogin(std::function<void(bool loggedIn)> onComplete) override;
    void FacebookLogout() override;
    bool facebookIsLoggingIn() const override;

    // IHousekeepingSocial
    void Init() override;
    SharedEvent<bool>& friendsConsolidated() override;
    bool consolidatedFriendsCompleted() const override;
    void AnnounceToFriends(int32_t relationMask) override;
    bool HasFacebookProfile() const override;
    std::string profileName() const override;

private:
    // Stands in for the manager's event once the manager is gone.
    SharedEvent<bool> _none;
};
