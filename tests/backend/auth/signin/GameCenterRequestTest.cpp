/*
 * Sends Game Center requests through the plugin and checks how a native reply, a time-out or a
 * wrong platform ends the request record. A test makes a request, takes the ticket of the newest
 * recorded native call, sends back a text that begins with that ticket, and runs a frame before it
 * reads the outcome. Replies are split by bars into the ticket, an error and then the payload, so
 * an empty second part means success. Time passes only through the frames a test runs, 60 to the
 * second unless a frame length is given.
 */
#include "backend/auth/signin/GameCenterRequest.h"

#include "backend/auth/signin/GameCenterFixture.h"
#include "engine/loop/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Tessal::Common::Plugins::SignIn;

class GameCenterRequestTest : public GameCenterTest {
protected:
    // Needs at least one recorded native call, so the request under test has to be made first.
    int32_t LastTicket() const { return native->calls.back().ticket; }
};

TEST_F(GameCenterRequestTest, ARequestWhoseReplyNeverComesTimesOutInRealTimeAndLeavesNoTicket) {
    auto request = std::make_shared<GameCenterLoadFriendsRequest>();
    request->timeout = 2;
    GameCenterPlugin::LoadFriends(request);
    // Kept in a local because the late reply further down must carry the ticket of this very call.
    const int32_t ticket = LastTicket();
    ASSERT_NE(ticket, 0);
    // A limit of 2 s is 120 frames: 119 stay just below it, and the three that follow make 122,
    // which is past it with a little room for rounding.
    Frames(119); // 1.98 s
    EXPECT_FALSE(request->isDone);
    Frames(3);
    EXPECT_TRUE(request->isDone);
    EXPECT_TRUE(request->didTimeout);
    EXPECT_EQ(request->error, "Timed out after 2 s");
    // The time-out itself has to remove the ticket, or the late reply below would still find a
    // handler.
    EXPECT_EQ(Depository::CountForTests(), 0u);
    // A late answer reaches nothing and changes nothing.
    Reply("OnGameCenterLoadFriendsComplete", T(ticket) + "||late");
    EXPECT_EQ(request->result, std::nullopt);
    EXPECT_TRUE(log->Contains("OnGameCenterLoadFriendsComplete: Handler not registered"));
}

TEST_F(GameCenterRequestTest, ATimeoutOfZeroWaitsForTheAnswerHoweverLong) {
    // The timeout field is left alone, so this also covers the default, which sets no limit.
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

    // The same record goes in again with its old outcome still in it. The next three checks come
    // before any frame or reply, so the call itself has to clear the record.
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
    // The old players are already gone when the call returns, not first when the error arrives.
    EXPECT_EQ(request->result, std::nullopt);
    Reply("OnGameCenterLoadPlayersComplete", T(LastTicket()) + "|boom");
    Frame();
    EXPECT_EQ(request->error, "boom");
    EXPECT_EQ(request->result, std::nullopt);
}

TEST_F(GameCenterRequestTest, ALeaderboardForPlayersIgnoresScopeAndRange) {
    auto request = std::make_shared<GameCenterLoadLeaderboardRequest>();
    request->category = "board";
    // Having player ids picks the ForIDs native function. The ids travel joined by a bar in one
    // text, so x and y become x|y, and the 5 in rangeBegin reaches neither the texts nor the
    // result.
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

TEST_F(GameCenterRequestTest, EachAchievementsRecordReportsItsAchievementsWithItsBanner) {
    // What the native report got: the achievements and the banner flag.
    std::vector<std::pair<std::string, int64_t>> reports;
    // Registered under the native function's own name to see the banner flag, which is an integer
    // and so not among the recorded texts.
    engine::NativeBridge::RegisterFunction("_GameCenterReportAchievements", [&reports](const engine::NativeArgs& a) {
        reports.emplace_back(a.at(0).AsString(), a.at(1).AsInt());
        return engine::NativeValue();
    });
    using Achievement = GameCenterPlugin::Achievement;
    struct Case {
        std::shared_ptr<GameCenterReportAchievementsRequest> request;
        std::string sent;
        int64_t banner;
    };
    // Covers the three ways to build a record: from an identifier and a percentage, from one
    // achievement, and from a list. A list is flattened into one text, so c at 10 and d at 20
    // become c|10|d|20.
    const Case cases[] = {
        {std::make_shared<GameCenterReportAchievementsRequest>("a", 50.0f, true), "a|50", 1},
        {std::make_shared<GameCenterReportAchievementsRequest>("a", 50.0f, false), "a|50", 0},
        {std::make_shared<GameCenterReportAchievementsRequest>(Achievement{"b", 100.0f, {}}, true), "b|100", 1},
        {std::make_shared<GameCenterReportAchievementsRequest>(
             std::vector<Achievement>{{"c", 10.0f, {}}, {"d", 20.0f, {}}}, false),
         "c|10|d|20", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        reports.clear();
        GameCenterPlugin::ReportAchievements(c.request);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, c.sent);
        EXPECT_EQ(reports[0].second, c.banner);
        // No reply is sent here, and the native call alone must not finish the request.
        EXPECT_FALSE(c.request->isDone);
    }
}

TEST_F(GameCenterRequestTest, OffIOSTheRequestIsDoneAtOnceWithItsError) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    auto request = std::make_shared<GameCenterLoadFriendsRequest>();
    // No frame runs after this call, so the record must be finished by the time it returns.
    GameCenterPlugin::LoadFriends(request);
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, "Could not load friends (not on iOS)");
    EXPECT_EQ(request->result, std::nullopt);
}

} // namespace
