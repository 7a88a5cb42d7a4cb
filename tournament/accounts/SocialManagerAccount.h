#pragma once
#include "social/hooks/SocialOutbound.h"
#include "tournament/accounts/TournamentSocial.h"

namespace ZurEra {

// The social manager as the tournament reads it, and the tournament refresh the
// social manager asks for. Reads the manager only when it exists: before that
// nobody is logged in and there is nothing to wait for.
class SocialManagerAccount final : public ITournamentSocial, public ISocialTournament {
public:
    static SocialManagerAccount& instance();

    bool facebookIsLoggedIn() const override;
    std::optional<std::string> facebookId() const override;
    std::optional<std::string> facebookName() const override;
    std::optional<std::string> accessToken() const override;
    bool friendsConsolidated() const override;
    std::vector<SocialFriend> FriendsSortedByScore() const override;
    std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const override;
    std::shared_ptr<engine::Texture2D> localUserImage() const override;

    void RefreshTournament() override;
};

} // namespace ZurEra
