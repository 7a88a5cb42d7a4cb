/*
 * Holds the friend list built from the backend's answer and the saved status that goes with each
 * friend. ReplaceWithConsolidated parses the list text, turns each record into a Friend tied to a
 * profile already held, and links it to its status in SocialSave. The reward and poke methods
 * change the status in the Friend and then write it back through SaveStatus. With no list yet, the
 * methods return empty results or do nothing.
 */
#include "social/SocialFriends.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "social/backend/SocialBackendClient.h"
#include "storage/save/services/SocialSave.h"

#include <algorithm>
#include <utility>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Utility::StringUtility;

// The saved status of a friend goes by its first profile id the save knows.
void AttachStatus(Friend& f, OrderedMap<std::string, Friend::Status>& statuses) {
    // A missing profile gives an empty key, which the tests below treat as no key.
    const std::string fbKey = f.fbProfile ? f.fbProfile->id : "";
    const std::string gcKey = f.gcProfile ? f.gcProfile->id : "";
    // The Facebook id is tried first, so it wins when the save knows both ids.
    if (!fbKey.empty() && statuses.contains(fbKey)) {
        f.statusKey = fbKey;
    } else if (!gcKey.empty() && statuses.contains(gcKey)) {
        f.statusKey = gcKey;
    } else {
        // Runs played before the friend was first seen earn nothing.
        f.statusKey = !fbKey.empty() ? fbKey : gcKey;
        Friend::Status fresh;
        // A new friend with 12 games starts with 12 cashed in, so just the games played from now
        // on count.
        fresh.gamesCashedIn = f.games;
        statuses[f.statusKey] = fresh;
    }
    f.status = statuses[f.statusKey];
    // Captures nothing and takes the friend as an argument, so it keeps no friend alive and stays
    // valid when the list is replaced.
    f.saveStatus = [](const Friend& changed) { SocialSave::friendStatus()[changed.statusKey] = changed.status; };
}

// One record of the backend's list; none when malformed or its profile is not held.
std::shared_ptr<Friend> MakeFriend(const std::vector<std::string>& record,
                                   const std::optional<SocialFriends::FacebookProfiles>& profiles) {
    // Six fields are needed, and at least one of the two ids in fields 1 and 2.
    if (record.size() < 6 || (record[1].empty() && record[2].empty())) {
        engine::Debug::LogError("Malformed friend: (" + SocialBackendClient::JoinList(record) + ")");
        return nullptr;
    }
    const auto numbers = SocialBackendClient::ParseScoreRecord(record, 3);
    if (!numbers) {
        engine::Debug::LogError("Friend parse error a field is not a number: (" +
                                SocialBackendClient::JoinList(record) + ")");
        return nullptr;
    }
    auto f = std::make_shared<Friend>();
    f->userid = numbers->userid;
    f->score = numbers->score;
    f->meters = numbers->meters;
    f->games = numbers->games;
    f->rank = numbers->rank;
    // Field 2 is looked up by id among the Facebook profiles passed in; the profile is shared, not
    // copied.
    if (!record[2].empty() && profiles)
        if (auto it = profiles->find(record[2]); it != profiles->end()) f->fbProfile = it->second;
    // A backend friend whose profile is not among those held, for example one cut by the login's
    // limit, is left out of the list.
    if (!f->fbProfile && !f->gcProfile) {
        engine::Debug::LogError("Friend parse error the friend's profile is not held: " + record[2]);
        return nullptr;
    }
    return f;
}

void LogConsolidated(const SocialFriends::FriendList& made) {
    if (!Flurry::ShouldLogDailyEvent("Social Friends Consolidated")) return;
    // A friend with both profiles counts in both, so the two numbers can add up to more than the
    // total.
    int32_t fb = 0, gc = 0;
    for (const auto& f : made) {
        fb += f->fbProfile ? 1 : 0;
        gc += f->gcProfile ? 1 : 0;
    }
    Flurry::LogEventWithSeveralParameters(
        "Social Friends Consolidated", Flurry::EVENT_ARGKEYS_TOTAL_FACEBOOK_GAME_CENTER,
        Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(made.size())) + ";" +
            Flurry::ConvertFriendCountToBracket(fb) + ";" + Flurry::ConvertFriendCountToBracket(gc));
}

// The last friend holding the profile hears of its update.
template <class Profile>
void TellLastHolder(const std::vector<std::shared_ptr<Friend>>& friends, std::shared_ptr<Profile> Friend::*held,
                    const std::shared_ptr<Profile>& profile) {
    // Compares pointers, not ids: an equal profile in another object finds nobody.
    for (auto it = friends.rbegin(); it != friends.rend(); ++it)
        if ((*it).get()->*held == profile) {
            (*it)->InvokeUpdatedHandler();
            return;
        }
}

} // namespace

SocialFriends::FriendList SocialFriends::SortedByScore() const {
    FriendList copy = m_friends ? *m_friends : FriendList{};
    // Sorts a copy of the pointers, so the held order stays as it was; equal scores keep that
    // order.
    std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
    return copy;
}

SocialFriends::FriendList SocialFriends::SortedByCash() {
    FriendList copy = m_friends ? *m_friends : FriendList{};
    std::vector<std::pair<int32_t, std::shared_ptr<Friend>>> keyed;
    for (const auto& f : copy) {
        // The key is taken once per friend, so the sort compares fixed numbers. The status is
        // saved afterwards, so a change made by the call would be stored as well.
        keyed.emplace_back(f->gamesToCashIn(), f);
        SaveStatus(*f);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        copy[i] = keyed[i].second;
    return copy;
}

std::shared_ptr<Friend> SocialFriends::FindFriend(int32_t userid) const {
    if (!m_friends) return nullptr;
    for (const auto& f : *m_friends)
        if (f->userid == userid) return f;
    return nullptr;
}

void SocialFriends::SaveStatus(const Friend& f) {
    // A friend with no status key was not linked to the save; writing it would create an entry
    // under an empty key.
    if (f.statusKey.empty()) return;
    SocialSave::friendStatus()[f.statusKey] = f.status;
}

// Marks all games so far as cashed in without reporting how many were new.
void SocialFriends::CollectReward(Friend& f) {
    f.status.gamesCashedIn = f.games;
    SaveStatus(f);
}

int32_t SocialFriends::CashIn(Friend& f, int32_t max) {
    const int32_t n = f.games - f.status.gamesCashedIn;
    // With nothing new, or a backend count below the saved one, it leaves here, so gamesCashedIn
    // is not lowered. With 12 games and 9 cashed in, n is 3; the status then moves to 12 and a
    // repeat call returns 0.
    if (n < 1) return 0;
    f.status.gamesCashedIn = f.games;
    SaveStatus(f);
    return std::max(n, max);
}

int32_t SocialFriends::CashInAllFriends(int32_t maxPerFriend) {
    if (!m_friends) return 0;
    int32_t sum = 0;
    for (const auto& f : *m_friends)
        sum += CashIn(*f, maxPerFriend);
    return sum;
}

void SocialFriends::SetPokeFirstTime(Friend& f) {
    f.status.lastPokeTime = Tessal::CDateTime::UtcNow();
    SaveStatus(f);
}

void SocialFriends::ReplaceWithConsolidated(const std::string& listText,
                                            const std::optional<FacebookProfiles>& profiles) {
    if (listText.empty()) {
        // No list at all, unlike text whose records were all rejected, which leaves an empty list.
        m_friends.reset();
        return;
    }
    // Built aside, so the old list stays whole until the end. The Friend objects are new each
    // time; pointers kept from before no longer belong to the list.
    FriendList made;
    auto& statuses = SocialSave::friendStatus();
    for (const std::vector<std::string>& record : StringUtility::ParseSets(listText)) {
        std::shared_ptr<Friend> f = MakeFriend(record, profiles);
        if (!f) continue;
        // Has to follow MakeFriend, as it needs the profile ids and the games count.
        AttachStatus(*f, statuses);
        made.push_back(std::move(f));
    }
    // Logged before the move below empties the local list.
    LogConsolidated(made);
    m_friends = std::move(made);
}

void SocialFriends::DropFacebook() {
    if (!m_friends) return;
    // Removal comes first: once the profiles are reset, Facebook-only friends could not be told
    // apart. Friends with a Game Center profile stay and keep their status key.
    std::erase_if(*m_friends, [](const auto& f) { return f->fbProfile && !f->gcProfile; });
    for (const auto& f : *m_friends)
        f->fbProfile.reset();
}

void SocialFriends::DropGameCenter() {
    if (!m_friends) return;
    // The mirror of DropFacebook, with the same need to remove before resetting.
    std::erase_if(*m_friends, [](const auto& f) { return f->gcProfile && !f->fbProfile; });
    for (const auto& f : *m_friends)
        f->gcProfile.reset();
}

void SocialFriends::ProfileUpdated(const std::shared_ptr<FacebookProfile>& profile) {
    if (m_friends) TellLastHolder(*m_friends, &Friend::fbProfile, profile);
}

void SocialFriends::ProfileUpdated(const std::shared_ptr<GameCenterProfile>& profile) {
    if (m_friends) TellLastHolder(*m_friends, &Friend::gcProfile, profile);
}
