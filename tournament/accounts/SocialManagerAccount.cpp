/*
 * Answers the tournament's questions about the player's social account from the social manager and
 * the Facebook session, and hands a refresh request on to the tournament manager. No state is held
 * here: a call looks its source up afresh, so a manager or session that appears later is seen by
 * the next call. A missing source gives an empty answer instead of an error.
 */
#include "tournament/accounts/SocialManagerAccount.h"

#include "social/FacebookSession.h"
#include "social/SocialManager.h"
#include "tournament/IManager.h"
#include "tournament/ZurEraRoot.h"

namespace ZurEra {

using Tessal::Common::Plugins::Facebook::FacebookSession;

SocialManagerAccount& SocialManagerAccount::instance() {
    static SocialManagerAccount account;
    return account;
}

bool SocialManagerAccount::facebookIsLoggedIn() const {
    const SocialManager* m = SocialManager::existing();
    return m && m->facebookIsLoggedIn();
}

std::optional<std::string> SocialManagerAccount::facebookId() const {
    const SocialManager* m = SocialManager::existing();
    // Being logged in is not enough: without a profile there is no id to read, and the answer is
    // none, as when logged out.
    if (!m || !m->facebookIsLoggedIn() || !m->facebookProfile()) return std::nullopt;
    return m->facebookProfile()->id;
}

std::optional<std::string> SocialManagerAccount::facebookName() const {
    const SocialManager* m = SocialManager::existing();
    if (!m || !m->facebookIsLoggedIn() || !m->facebookProfile()) return std::nullopt;
    return m->facebookProfile()->name;
}

std::optional<std::string> SocialManagerAccount::accessToken() const {
    FacebookSession* session = FacebookSession::instance();
    // The session must be open as well as present. An empty token turns into none below, so a
    // returned value is never an empty text.
    if (!session || !FacebookSession::HasOpenInstance()) return std::nullopt;
    std::string token = session->GetAccessToken();
    if (token.empty()) return std::nullopt;
    return token;
}

bool SocialManagerAccount::friendsConsolidated() const {
    const SocialManager* m = SocialManager::existing();
    return !m || m->consolidatedFriendsCompleted();
}

std::vector<SocialFriend> SocialManagerAccount::FriendsSortedByScore() const {
    std::vector<SocialFriend> friends;
    const SocialManager* m = SocialManager::existing();
    if (!m) return friends;
    // Friends without a social-network profile are left out, and the manager's order is kept as it
    // comes.
    for (const auto& f : m->FriendsSortedByScore())
        if (f->fbProfile)
            friends.push_back(SocialFriend{.facebookId = f->fbProfile->id,
                                           .name = f->fbProfile->name,
                                           .score = f->score,
                                           .picture = f->fbProfile->image,
                                           .profile = f->fbProfile});
    return friends;
}

std::vector<SocialFriend> SocialManagerAccount::FriendsOnAnyNetworkSortedByScore() const {
    std::vector<SocialFriend> friends;
    const SocialManager* m = SocialManager::existing();
    if (!m) return friends;
    // No friend is dropped here. The social-network profile wins over the game-center one, and a
    // friend with neither still comes through with a score and an empty name.
    for (const auto& f : m->FriendsSortedByScore()) {
        SocialFriend entry;
        entry.score = f->score;
        if (f->fbProfile) {
            entry.facebookId = f->fbProfile->id;
            entry.name = f->fbProfile->name;
            entry.picture = f->fbProfile->image;
        } else if (f->gcProfile) {
            entry.name = f->gcProfile->alias;
        }
        friends.push_back(std::move(entry));
    }
    return friends;
}

std::shared_ptr<engine::Texture2D> SocialManagerAccount::localUserImage() const {
    const SocialManager* m = SocialManager::existing();
    return m ? m->localUserImage() : nullptr;
}

void SocialManagerAccount::RefreshTournament() {
    // A request that comes before there is a tournament manager does nothing and is not
    // remembered.
    if (IManager* manager = ZurEraRoot::manager()) manager->RefreshTournament();
}

} // namespace ZurEra
