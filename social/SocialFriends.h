#pragma once
#include "social/records/Friend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The friends who play the game, as the last consolidation with the social backend
// brought them: their order by score or by games to cash in, the cashing in, and
// each friend's status written back into the save. None until a consolidation
// answered. Part of SocialManager; main thread only.
class SocialFriends {
public:
    using FriendList = std::vector<std::shared_ptr<Friend>>;
    using FacebookProfiles = std::map<std::string, std::shared_ptr<FacebookProfile>>;

    SocialFriends() = default;
    SocialFriends(const SocialFriends&) = delete;
    SocialFriends& operator=(const SocialFriends&) = delete;

    const std::optional<FriendList>& list() const { return m_friends; }
    void Replace(FriendList friends) { m_friends = std::move(friends); }

    FriendList SortedByScore() const;
    FriendList SortedByCash();
    std::shared_ptr<Friend> FindFriend(int32_t userid) const;
    void CollectReward(Friend& f);
    int32_t CashIn(Friend& f, int32_t max);
    int32_t CashInAllFriends(int32_t maxPerFriend);
    void SetPokeFirstTime(Friend& f);
    static void SaveStatus(const Friend& f);

    // The backend's friend list text: none when empty, else the friends whose
    // profile is held, each with its saved status (a friend seen for the first time
    // gets a fresh one).
    void ReplaceWithConsolidated(const std::string& listText, const std::optional<FacebookProfiles>& profiles);
    // A logout keeps only the friends of the other network, without this one's profile.
    void DropFacebook();
    void DropGameCenter();
    // The last friend holding the profile hears that it changed.
    void ProfileUpdated(const std::shared_ptr<FacebookProfile>& profile);
    void ProfileUpdated(const std::shared_ptr<GameCenterProfile>& profile);

private:
    std::optional<FriendList> m_friends;
};
