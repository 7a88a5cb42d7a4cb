#pragma once
#include "engine/rendering/Texture2D.h"
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZurEra {

// A friend as the tournament reads it; a game-center-only friend has no social-network
// id and no picture.
struct SocialFriend {
    std::string facebookId;
    std::string name;
    int32_t score = 0;
    std::shared_ptr<engine::Texture2D> picture{}; // none until the network gives one
    // The social manager's own profile, shared so a picture it loads later shows in the
    // standings too; none from a source that knows only the id, name and picture.
    std::shared_ptr<FacebookProfile> profile{};
};

// What the tournament asks of the social manager: the login, the access token that
// proves it to the tournament service, the friends once consolidated. The social
// manager installs its own; until then the tournament runs without a social account.
class ITournamentSocial {
public:
    virtual ~ITournamentSocial() = default;
    virtual bool facebookIsLoggedIn() const = 0;
    // The logged-in profile's id and first name; none without a login.
    virtual std::optional<std::string> facebookId() const = 0;
    virtual std::optional<std::string> facebookName() const = 0;
    virtual std::optional<std::string> accessToken() const = 0;
    // False while the friends list is still being put together.
    virtual bool friendsConsolidated() const = 0;
    // The social-network friends, best first.
    virtual std::vector<SocialFriend> FriendsSortedByScore() const = 0;
    // Every friend on either network, best first, with the social-network picture
    // where there is one: the scores the run's friend marker offers to beat.
    virtual std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const = 0;
    // The logged-in player's own picture; none without one.
    virtual std::shared_ptr<engine::Texture2D> localUserImage() const = 0;
};

class NoSocialAccount final : public ITournamentSocial {
public:
    bool facebookIsLoggedIn() const override { return false; }
    std::optional<std::string> facebookId() const override { return std::nullopt; }
    std::optional<std::string> facebookName() const override { return std::nullopt; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    bool friendsConsolidated() const override { return true; }
    std::vector<SocialFriend> FriendsSortedByScore() const override { return {}; }
    std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const override { return {}; }
    std::shared_ptr<engine::Texture2D> localUserImage() const override { return nullptr; }
};

} // namespace ZurEra
