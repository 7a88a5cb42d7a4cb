#pragma once
#include "social/SocialManager.h"
#include "ui/social/leaderboard/LeaderboardCell.h"
#include "ui/social/leaderboard/LeaderboardScreenManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rows of the friends leaderboard (the leaderboard screen, the game-over tab and
// the menu's popup build it alike): the player placed before the first friend at or
// below the best score, the placeholders while the list invites a social login,
// alternating dark and clear rows, the lock and the overlay anchor, and whether the
// login banner and the lock overlay show. Rebuilt from scratch on every reload.
class LeaderboardListContent {
public:
    static constexpr int32_t POSITION_OFFSET_IN_LIST = 2;

    struct Inputs {
        LeaderboardScreenState state = LeaderboardScreenState::Offline;
        const SocialManager::FriendList* friends = nullptr; // best first; none: no friends
        int32_t highScore = 0;
        bool incentivesDisallowed = false;
    };

    // From the social manager, the save and the country rules.
    static Inputs Current(LeaderboardScreenState state, const SocialManager::FriendList* friends);

    void Build(const Inputs& inputs);

    const std::vector<LeaderboardCell>& cells() const { return _cells; }
    std::vector<LeaderboardCell>& cells() { return _cells; }
    // The banner shows only where the country allows the social-login incentives.
    bool bannerActive() const { return _bannerWanted && !_incentivesDisallowed; }
    bool lockOverlayActive() const { return _lockOverlay; }

    // The first (or the last) player row; -1 without one.
    int32_t GetMyIndexInTheList(bool last = false) const;
    // Whether a reload scrolls to the player at all: a social-network list, or a
    // Game Center list long enough to drag.
    static bool ScrollsToPlayer(LeaderboardScreenState state, size_t friendCount);
    // The row to put at the list's top pivot so the player rests two rows below it;
    // none when the player is near the top already.
    std::optional<int32_t> ScrollSelection(bool last = false) const;

private:
    void SetOfflineContent();
    void SetRestrictedContent();
    void SetOnlineContent(const Inputs& inputs);
    void InsertPlayer(bool isRanked, bool lockList, bool adjustOverlay);
    void InsertFriend(const std::shared_ptr<Friend>& entry, bool lockList);
    // Placeholders sit under the lock overlay: they lock as the list does.
    void AddDummies(bool lockList);
    void AddHeader(const std::string& text, const engine::Color& color, bool lockList);
    void AddSpace(bool lockList, bool adjustOverlay = false);
    LeaderboardCell& NewRow(LeaderboardCellType type);

    std::vector<LeaderboardCell> _cells;
    int32_t _rankCount = 1;
    int32_t _nElements = 0;
    int32_t _highScore = 0;
    bool _bannerWanted = false;
    bool _incentivesDisallowed = false;
    bool _lockOverlay = false;
};
