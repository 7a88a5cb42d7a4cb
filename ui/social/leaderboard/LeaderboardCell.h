#pragma once
#include "engine/math/Color.h"
#include "social/records/Friend.h"
#include "tournament/LeaderboardDummyData.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One row of a friends leaderboard, as the list owner composes it before any widget
// shows it. Rows hold their friend only until the next rebuild.
enum class LeaderboardCellType : int32_t {
    Friend = 0,
    Player = 1,
    DummyFriend = 2,
    Space = 3,
    Header = 4,
    Facebook = 5
};
BOOST_DESCRIBE_ENUM(LeaderboardCellType, Friend, Player, DummyFriend, Space, Header, Facebook)

struct LeaderboardCell {
    LeaderboardCellType cellType = LeaderboardCellType::Friend;
    std::shared_ptr<Friend> friendEntry;
    LeaderboardDummyData::LeaderboardDummy dummyFriend{};
    int32_t rank = 0;
    // A player row: the rank number shows; otherwise the unranked bullet.
    bool isPlayerRanked = false;
    bool useDarkColor = false;
    // Dragging on this row does not scroll the list.
    bool lockList = false;
    std::string headerText;
    engine::Color headerColor{};
    // The lock overlay's top edge follows this row once it is bound.
    bool adjustOverlay = false;
    bool noFriends = false;
    std::function<void()> OnUpdateCell;

    void UpdateCell() const {
        if (OnUpdateCell) OnUpdateCell();
    }
};
