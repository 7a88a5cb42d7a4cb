#include "backend/auth/signin/GameCenterRequest.h"

#include "backend/auth/signin/GameCenterFixture.h"
#include "engine/loop/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Plugins::SignIn;

class GameCenterRequestTest : public GameCenterTest {
protected:
    int32_t LastTicket() const { return native->calls.back().ticket; }
};

TEST_F(GameCenterRequestTest, ARequestWhoseReplyNeverComesTimesOutInRealTimeAndLeavesNoTicket) {
    auto request = std::make_shared<GameCenterLoadFriendsRequest>();
    request->timeout = 2;
    GameCenterPlugin::LoadFriends(request);
    const int32_t ticket = LastTicket();
    ASSERT_NE(ticket, 0);
    Frames(119); // 1.98 s
    EXPECT_FALSE(request->isDone);
    Frames(3);
    EXPECT_TRUE(request->isDone);
    EXPECT_TRUE(request->didTimeout);
    EXPECT_EQ(request->error, "Timed out after 2 s");
    EXPECT_EQ(Depository::CountForTests(), 0u);
    // A late answer reaches nothing and changes nothing.
    Reply("OnGameCenterLoadFriendsComplete", T(ticket) + "||late");
    EXPECT_EQ(request->result, std::nullopt);
    EXPECT_TRUE(log->Contains("OnGameCenterLoadFriendsComplete: Handler not registered"));
}

TEST_F(GameCenterRequestTest, ATimeoutOfZeroWaitsForTheAnswerHoweverLong) {
    auto request = std::make_shared<GameCenterLoadFriendsRequest>();
    GameCenterPlugin::LoadFriends(request);
    Frames(600, 1.0); // ten minutes
    EXPECT_FALSE(request->isDone);
    Reply("OnGameCenterLoadFriendsComplete", T(LastTicket()) + "||a|b");
    Frame();
    EXPECT_TRUE(request->isDone);
    EXPECT_FALSE(request->didTimeout);
    EXPECT_EQ(request->result, (std::vector<std::string>{"a", "b"}));
}

// A rerun after a time-out that succeeds reports success, not the old time-out.
TEST_F(GameCenterRequestTest, AReusedRecordStartsEachRunEmpty) {
    auto request = std::make_shared<GameCenterLoadPlayersRequest>();
    request->playerIDs = {"p"};
    request->timeout = 1;
    GameCenterPlugin::LoadPlayers(request);
    Frames(70);
    ASSERT_TRUE(request->didTimeout);

    GameCenterPlugin::LoadPlayers(request);
    EXPECT_FALSE(request->isDone);
    EXPECT_FALSE(request->didTimeout);
    EXPECT_EQ(request->error, std::nullopt);
    Reply("OnGameCenterLoadPlayersComplete", T(LastTicket()) + "||p|A||true");
    Frame();
    EXPECT_TRUE(request->isDone);
    EXPECT_FALSE(request->didTimeout);
    ASSERT_TRUE(request->result);
    EXPECT_EQ(request->result->front().displayName, "A");

    // And a failing rerun does not keep the earlier results.
    GameCenterPlugin::LoadPlayers(request);
    EXPECT_EQ(request->result, std::nullopt);
    Reply("OnGameCenterLoadPlayersComplete", T(LastTicket()) + "|boom");
    Frame();
    EXPECT_EQ(request->error, "boom");
    EXPECT_EQ(request->result, std::nullopt);
}

TEST_F(GameCenterRequestTest, ALeaderboardForPlayersIgnoresScopeAndRange) {
    auto request = std::make_shared<GameCenterLoadLeaderboardRequest>();
    request->category = "board";
    request->playerIDs = std::vector<std::string>{"x", "y"};
    request->rangeBegin = 5;
    GameCenterPlugin::LoadLeaderboard(request);
    EXPECT_EQ(native->calls.back().function, "_GameCenterLoadLeaderboardForIDs");
    EXPECT_EQ(native->calls.back().texts, (std::vector<std::string>{"board", "x|y"}));
    Reply("OnGameCenterLoadLeaderboardComplete", T(LastTicket()) + "||t||0|me|1|2|f|0|0");
    Frame();
    ASSERT_TRUE(request->result);
    EXPECT_EQ(request->result->rangeBegin, 0);
}

TEST_F(GameCenterRequestTest, OneAchievementReportedFromItsIdentifier) {
    auto request = std::make_shared<GameCenterReportAchievementsRequest>("a", 50.0f, true);
    GameCenterPlugin::ReportAchievements(request);
    EXPECT_EQ(native->calls.back().function, "_GameCenterReportAchievements");
    EXPECT_EQ(native->calls.back().texts, (std::vector<std::string>{"a|50"}));
    Reply("OnGameCenterRequestComplete", T(LastTicket()) + "|");
    Frame();
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, std::nullopt);
}

TEST_F(GameCenterRequestTest, OffIOSTheRequestIsDoneAtOnceWithItsError) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    auto request = std::make_shared<GameCenterLoadFriendsRequest>();
    GameCenterPlugin::LoadFriends(request);
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, "Could not load friends (not on iOS)");
    EXPECT_EQ(request->result, std::nullopt);
}

} // namespace
