/*
 * Turns the leaderboard state, the friends list and the player's best score into one flat list of
 * rows, plus flags for the login banner and the lock overlay. Build resets everything, then picks
 * a layout by state; the Insert and Add helpers append rows in display order and share a rank
 * counter and a stripe counter. The index and scroll queries read the finished rows, so they
 * follow a Build.
 */
#include "ui/social/leaderboard/LeaderboardListContent.h"

#include "localization/Localized.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"

namespace {

using Localization::Localized;

} // namespace

// The friends pointer is passed on without a copy, so the list must live until Build has read it.
LeaderboardListContent::Inputs LeaderboardListContent::Current(LeaderboardScreenState state,
                                                               const SocialManager::FriendList* friends) {
    Inputs inputs;
    inputs.state = state;
    inputs.friends = friends;
    inputs.highScore = PlayerSave::highScore();
    inputs.incentivesDisallowed = Info::CountryRestriction::isFacebookIncentivesDisallowed();
    return inputs;
}

void LeaderboardListContent::Build(const Inputs& inputs) {
    // The same object is built again on each reload, so the counters restart with the rows;
    // otherwise the ranks would go on from the last build.
    _cells.clear();
    _rankCount = 1;
    _nElements = 0;
    _highScore = inputs.highScore;
    _bannerWanted = false;
    _lockOverlay = false;
    _incentivesDisallowed = inputs.incentivesDisallowed;
    switch (inputs.state) {
    case LeaderboardScreenState::Offline:
        SetOfflineContent();
        break;
    case LeaderboardScreenState::AgeRestricted:
        SetRestrictedContent();
        break;
    default:
        SetOnlineContent(inputs);
        break;
    }
}

// The reference holds only until the next row is added, because a growing vector can move its
// cells.
LeaderboardCell& LeaderboardListContent::NewRow(LeaderboardCellType type) {
    LeaderboardCell& cell = _cells.emplace_back();
    cell.cellType = type;
    return cell;
}

void LeaderboardListContent::SetOfflineContent() {
    // The unranked player uses up no rank, so the placeholders start at 1. This row is also the
    // overlay's anchor.
    InsertPlayer(false, true, true);
    _bannerWanted = true;
    AddDummies(true);
    _lockOverlay = true;
}

void LeaderboardListContent::SetRestrictedContent() {
    InsertPlayer(false, false, false);
    _bannerWanted = false;
    _lockOverlay = false;
}

void LeaderboardListContent::SetOnlineContent(const Inputs& inputs) {
    static const SocialManager::FriendList kNone;
    const SocialManager::FriendList& friends = inputs.friends ? *inputs.friends : kNone;
    const bool fbConnected = inputs.state == LeaderboardScreenState::Facebook ||
                             inputs.state == LeaderboardScreenState::FacebookAndGamecenter;
    // The limit of four is the same one as in the `size() <= 3` test below and in ScrollsToPlayer,
    // so the three change together.
    const bool lockList = inputs.state == LeaderboardScreenState::GameCenter && friends.size() < 4;

    // With no friends the player takes rank 1 and the placeholders follow from 2. A Facebook list
    // stops after the player, with banner and overlay still off from Build.
    if (friends.empty()) {
        InsertPlayer(true, true, true);
        if (fbConnected) return;
        _bannerWanted = true;
        AddDummies(true);
        _lockOverlay = true;
        return;
    }
    if (!fbConnected)
        AddHeader(Localized("LEADERBOARD_HEADER_GAMECENTER"), UI::ColorData::instance().bulbasaur, lockList);
    bool playerAdded = false;
    // Relies on friends sorted best first. With a best of 500 and friends at 900, 500 and 200, the
    // ranks run 900, player, 500, 200.
    for (const std::shared_ptr<Friend>& entry : friends) {
        if (!entry) continue;
        // A friend level with the player's best ranks below the player.
        if (!playerAdded && entry->score <= _highScore) {
            InsertPlayer(true, lockList, false);
            playerAdded = true;
        }
        InsertFriend(entry, lockList);
    }
    if (!playerAdded) InsertPlayer(true, lockList, false);
    // A Game Center list always invites the social-network login.
    _bannerWanted = !fbConnected;
    if (!fbConnected && friends.size() <= 3) {
        AddSpace(lockList);
        AddSpace(lockList);
        // In this layout the third spacer anchors the overlay, not the player's row.
        AddSpace(lockList, true);
        AddHeader(Localized("LEADERBOARD_HEADER_FACEBOOK"), UI::ColorData::instance().ocean, lockList);
        // Ranks carry on from the real list: two friends and the player use 1 to 3, so the first
        // placeholder gets 4.
        AddDummies(lockList);
        _lockOverlay = true;
    }
    AddSpace(lockList);
}

void LeaderboardListContent::InsertPlayer(bool isRanked, bool lockList, bool adjustOverlay) {
    LeaderboardCell& cell = NewRow(LeaderboardCellType::Player);
    cell.rank = _rankCount;
    if (isRanked) ++_rankCount;
    cell.isPlayerRanked = isRanked;
    // Stripes have their own counter, which header and space rows leave alone, so dark and clear
    // keep alternating across them.
    cell.useDarkColor = _nElements % 2 == 0;
    ++_nElements;
    cell.lockList = lockList;
    cell.adjustOverlay = adjustOverlay;
}

void LeaderboardListContent::InsertFriend(const std::shared_ptr<Friend>& entry, bool lockList) {
    LeaderboardCell& cell = NewRow(LeaderboardCellType::Friend);
    cell.friendEntry = entry;
    cell.rank = _rankCount++;
    cell.useDarkColor = _nElements % 2 == 0;
    ++_nElements;
    cell.lockList = lockList;
}

void LeaderboardListContent::AddDummies(bool lockList) {
    for (const LeaderboardDummyData::LeaderboardDummy& dummy : LeaderboardDummyData::dummyData) {
        LeaderboardCell& cell = NewRow(LeaderboardCellType::DummyFriend);
        cell.dummyFriend = dummy;
        cell.lockList = lockList;
        cell.rank = _rankCount++;
        cell.useDarkColor = _nElements % 2 == 0;
        ++_nElements;
    }
}

void LeaderboardListContent::AddHeader(const std::string& text, const engine::Color& color, bool lockList) {
    LeaderboardCell& cell = NewRow(LeaderboardCellType::Header);
    cell.headerText = text;
    cell.headerColor = color;
    cell.lockList = lockList;
}

void LeaderboardListContent::AddSpace(bool lockList, bool adjustOverlay) {
    LeaderboardCell& cell = NewRow(LeaderboardCellType::Space);
    cell.lockList = lockList;
    cell.adjustOverlay = adjustOverlay;
}

int32_t LeaderboardListContent::GetMyIndexInTheList(bool last) const {
    int32_t found = -1;
    for (size_t i = 0; i < _cells.size(); ++i) {
        if (_cells[i].cellType != LeaderboardCellType::Player) continue;
        found = static_cast<int32_t>(i);
        if (!last) break;
    }
    return found;
}

bool LeaderboardListContent::ScrollsToPlayer(LeaderboardScreenState state, size_t friendCount) {
    return state == LeaderboardScreenState::Facebook || state == LeaderboardScreenState::FacebookAndGamecenter ||
           (state == LeaderboardScreenState::GameCenter && friendCount > 3);
}

std::optional<int32_t> LeaderboardListContent::ScrollSelection(bool last) const {
    // A player at index 7 gives 5, and one at index 0 to 2 gives no selection. Without a player,
    // -1 - 2 = -3 fails the same test.
    const int32_t index = GetMyIndexInTheList(last) - POSITION_OFFSET_IN_LIST;
    if (index <= 0) return std::nullopt;
    return index;
}
