/*
 * Pins the leaderboard screen's state from two sides. The static Evaluate is run over a table that
 * combines login, consolidation flags, debug switch and age restriction, with no manager involved.
 * SetScreenState is then driven on a real manager while a subscriber records what the change event
 * delivers.
 */
#include "ui/social/leaderboard/LeaderboardScreenManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Login = Globals::LogInState;
using State = LeaderboardScreenState;

constexpr int kFb = 1; // the social network's friends consolidated
constexpr int kGc = 2; // Game Center's friends consolidated

TEST(LeaderboardScreenManagerTest, StateByLoginConsolidationRestrictionAndDebugSwitch) {
    struct Case {
        Login login;
        int flags;
        bool debug;
        bool restricted;
        State expected;
    };
    // A network counts only when its login and its flag agree: Both with kFb alone gives Facebook,
    // and GameCenter with kFb alone falls back to Offline. The debug switch adds the social
    // network without login or flag, and the restriction beats everything, the debug switch
    // included.
    const Case cases[] = {
        {Login::Offline, 0, false, false, State::Offline},
        {Login::Facebook, 0, false, false, State::Offline}, // logged in, friends not consolidated yet
        {Login::Facebook, kFb, false, false, State::Facebook},
        {Login::Facebook, kGc, false, false, State::Offline},
        {Login::GameCenter, kGc, false, false, State::GameCenter},
        {Login::GameCenter, kFb, false, false, State::Offline},
        {Login::GameCenter, kFb | kGc, false, false, State::GameCenter},
        {Login::Both, kFb | kGc, false, false, State::FacebookAndGamecenter},
        {Login::Both, kFb, false, false, State::Facebook},
        {Login::Both, kGc, false, false, State::GameCenter},
        {Login::Offline, 0, true, false, State::Facebook},
        {Login::GameCenter, kGc, true, false, State::FacebookAndGamecenter},
        {Login::Both, kFb | kGc, false, true, State::AgeRestricted},
        {Login::Offline, 0, true, true, State::AgeRestricted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardScreenManager::Evaluate(c.login, c.flags, c.debug, c.restricted), c.expected)
            << "login " << static_cast<int>(c.login) << " flags " << c.flags << " debug " << c.debug << " restricted "
            << c.restricted;
}

TEST(LeaderboardScreenManagerTest, OnlyAChangeRaisesTheEvent) {
    LeaderboardScreenManager manager;
    std::vector<State> seen;
    auto connection = manager.OnLeaderboardScreenStateChangedEvent.Subscribe([&](State s) { seen.push_back(s); });
    // No event is expected here, because a new manager already stands at Offline.
    manager.SetScreenState(State::Offline);
    manager.SetScreenState(State::GameCenter);
    manager.SetScreenState(State::GameCenter);
    manager.SetScreenState(State::AgeRestricted);
    EXPECT_EQ(seen, (std::vector<State>{State::GameCenter, State::AgeRestricted}));
}

} // namespace
