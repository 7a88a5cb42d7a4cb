#pragma once
#include "engine/loop/Event.h"
#include "startup/records/Globals.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Which friends leaderboard the player may see: a network counts only once its
// friends were consolidated with the social backend, and an age-restricted player
// sees none. Every read evaluates again; a change raises the event. Main thread.
enum class LeaderboardScreenState : int32_t {
    Offline = 0,
    Facebook = 1,
    GameCenter = 2,
    FacebookAndGamecenter = 3,
    AgeRestricted = 4
};
BOOST_DESCRIBE_ENUM(LeaderboardScreenState, Offline, Facebook, GameCenter, FacebookAndGamecenter, AgeRestricted)

class LeaderboardScreenManager {
public:
    static LeaderboardScreenManager& Instance();
    static bool isInitialized();

    // The state from its inputs: the login state, the consolidation flags of the
    // social manager, the debug login switch and the age restriction.
    static LeaderboardScreenState Evaluate(Globals::LogInState login, int32_t consolidationFlags, bool debugLogin,
                                           bool ageRestricted);

    LeaderboardScreenState screenState();
    void SetScreenState(LeaderboardScreenState state);
    void UpdateScreenState();

    engine::Event<LeaderboardScreenState> OnLeaderboardScreenStateChangedEvent;

private:
    LeaderboardScreenState _screenState = LeaderboardScreenState::Offline;
};
