/*
 * Drives the plugin through its text protocol: an operation with a handler returns a ticket, the
 * native reply names that ticket, and the handler stored under it gets the parsed values or an
 * error. Most replies are fields split at pipes, with the ticket first and the error second; the
 * identity signature reply is JSON, and authentication and view dismissal messages carry no
 * ticket. The tests on the iOS fixture write those replies by hand and check the parsing, the log
 * and that the store ends up empty. The last fixture leaves iOS out, where the handlers are
 * answered with an error during the call itself.
 */
#include "backend/auth/signin/GameCenterFixture.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Texture2D.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Plugins::SignIn::GameCenterPlugin;
using Tessal::Common::Utility::Depository;
using Tessal::Common::Utility::TimeUtility;
using Error = GameCenterPlugin::Error;

class GameCenterPluginTest : public GameCenterTest {};

// The layout is ticket, error, then any number of ids. The error and the list are independent: a
// reply that carries both hands both to the handler.
TEST_F(GameCenterPluginTest, FriendsRepliesByFieldCount) {
    struct Case {
        const char* name;
        std::string tail; // after the ticket
        bool answered;
        // nullopt stands for a reply without ids, which is not the same as an empty list.
        std::optional<std::vector<std::string>> friends;
        Error error;
    };
    // With ticket 5 the first row is "5|", two fields, and the empty second one reads as no error.
    // In the last row &#124; is the escape for a pipe; it is turned back after the split, so
    // "5|x&#124;y" is still two fields and no id appears.
    const Case cases[] = {
        {"ticket and empty error", "|", true, std::nullopt, std::nullopt},
        {"error and two ids", "|boom|a|b", true, std::vector<std::string>{"a", "b"}, "boom"},
        {"escaped error", "|x&#124;y", true, std::nullopt, "x|y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        std::optional<std::vector<std::string>> friends;
        Error error;
        const int32_t ticket = GameCenterPlugin::LoadFriends([&](const auto& f, const Error& e) {
            called = true;
            friends = f;
            error = e;
        });
        // Ticket 0 means that no handler was stored, and the reply below would reach nobody.
        ASSERT_NE(ticket, 0);
        Reply("OnGameCenterLoadFriendsComplete", T(ticket) + c.tail);
        EXPECT_EQ(called, c.answered);
        EXPECT_EQ(friends, c.friends);
        EXPECT_EQ(error, c.error);
        // Answering has already taken the handler out, so a second reply with this ticket would
        // find nothing.
        EXPECT_FALSE(Depository::CheckOut(ticket).has_value());
    }
}

// A reply that does not fit its layout still answers its handler, with the error,
// and takes the ticket out of the store.
TEST_F(GameCenterPluginTest, AReplyOfTheWrongFieldCountAnswersItsHandlerWithAnError) {
    struct Case {
        const char* name;
        const char* reply;
        std::string tail;
        // Number of fields the plugin reports, with the ticket counted as the first.
        size_t count;
    };
    // After ticket and error a player takes four fields, an achievement three and a description
    // eight, so 4, 7, 4 and 9 fields leave a group unfinished. A leaderboard has 11 fields up to
    // the local player's score and 6 more for each further score: 12 and 16 fall between the valid
    // 11 and 17, and 3 is short of the head. A photo reply needs 4 fields, so 3 is one short.
    const Case cases[] = {
        {"players 4", "OnGameCenterLoadPlayersComplete", "|x|a|b", 4},
        {"players 7", "OnGameCenterLoadPlayersComplete", "||a|b|c|d|e", 7},
        {"leaderboard 12", "OnGameCenterLoadLeaderboardComplete", "||t||0|p|1|2|f|0|0|extra", 12},
        {"leaderboard 16", "OnGameCenterLoadLeaderboardComplete", "||t||0|p|1|2|f|0|0|q|1|2|f|0", 16},
        {"leaderboard 3", "OnGameCenterLoadLeaderboardComplete", "||x", 3},
        {"achievements 4", "OnGameCenterLoadAchievementsComplete", "||a|50", 4},
        {"descriptions 9", "OnGameCenterLoadAchievementDescriptionsComplete", "||a|b|c|d|1|true|false", 9},
        {"photo 3", "OnGameCenterLoadPhotoComplete", "||2", 3},
        {"request 3", "OnGameCenterRequestComplete", "||x", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that a message from an earlier row cannot satisfy the log
        // check.
        log->Clear();
        Error error;
        bool called = false;
        const std::string kind = c.reply;
        int32_t ticket = 0;
        // The handlers differ in their first arguments but all end with the error, so they meet
        // here and one set of checks serves every row.
        auto took = [&](const Error& e) {
            called = true;
            error = e;
        };
        // The ticket has to come from the operation that matches the reply. A handler of another
        // kind would end in "Handler not registered" and the field count would not be what is
        // tested.
        if (kind == "OnGameCenterLoadPlayersComplete")
            ticket = GameCenterPlugin::LoadPlayers({"a"}, [&](const auto&, const Error& e) { took(e); });
        else if (kind == "OnGameCenterLoadLeaderboardComplete")
            ticket = GameCenterPlugin::LoadLeaderboard("c", GameCenterPlugin::LeaderboardPlayerScope::Global,
                                                       GameCenterPlugin::LeaderboardTimeScope::AllTime, 1, 10,
                                                       [&](const auto&, const Error& e) { took(e); });
        else if (kind == "OnGameCenterLoadAchievementsComplete")
            ticket = GameCenterPlugin::LoadAchievements([&](const auto&, const Error& e) { took(e); });
        else if (kind == "OnGameCenterLoadAchievementDescriptionsComplete")
            ticket = GameCenterPlugin::LoadAchievementDescriptions([&](const auto&, const Error& e) { took(e); });
        else if (kind == "OnGameCenterLoadPhotoComplete")
            ticket = GameCenterPlugin::LoadPhoto("p", GameCenterPlugin::PhotoSize::Small, 2, 2,
                                                 [&](const std::string&, const auto& photo, const Error& e) {
                                                     EXPECT_EQ(photo, nullptr);
                                                     took(e);
                                                 });
        else
            ticket = GameCenterPlugin::ResetAchievements([&](const Error& e) { took(e); });
        ASSERT_NE(ticket, 0);
        Reply(c.reply, T(ticket) + c.tail);
        // The layout error takes the place of the one in the reply: in "players 4" the error field
        // holds x, but the handler gets the text ending in ":4".
        const std::string expected = kind + ": Unexpected number of parameters :" + std::to_string(c.count);
        EXPECT_TRUE(called);
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "[GameCenterPlugin] " + expected));
        // A reply that cannot be parsed must still use up its ticket, or the handler would stay in
        // the store.
        EXPECT_EQ(Depository::CountForTests(), 0u);
    }
}

// A player is id, alias, name and a flag. For p1 the alias "a&#124;b" becomes "a|b", the empty
// name takes over that unescaped alias, and "yes" counts as false because only the text "true" is
// shown to set the flag.
TEST_F(GameCenterPluginTest, PlayersUnescapeAliasAndNameAndAnEmptyNameIsTheAlias) {
    std::optional<std::vector<GameCenterPlugin::Player>> players;
    const int32_t ticket = GameCenterPlugin::LoadPlayers({"p1", "p2"}, [&](const auto& p, const Error& e) {
        players = p;
        EXPECT_EQ(e, std::nullopt);
    });
    // The ids go to the native side as one text joined with pipes.
    ASSERT_EQ(native->calls.back().texts, (std::vector<std::string>{"p1|p2"}));
    Reply("OnGameCenterLoadPlayersComplete", T(ticket) + "||p1|a&#124;b||yes|p2|Bo|Bob &#124; B|true");
    ASSERT_TRUE(players);
    EXPECT_EQ(*players,
              (std::vector<GameCenterPlugin::Player>{{"p1", "a|b", "a|b", false}, {"p2", "Bo", "Bob | B", true}}));

    // Starts out holding an empty list, so finding nullopt afterwards proves that the handler ran
    // and was given no list.
    std::optional<std::vector<GameCenterPlugin::Player>> none = std::vector<GameCenterPlugin::Player>{};
    const int32_t empty = GameCenterPlugin::LoadPlayers({}, [&](const auto& p, const Error&) { none = p; });
    Reply("OnGameCenterLoadPlayersComplete", T(empty) + "|");
    EXPECT_EQ(none, std::nullopt);
}

// Covers the three accepted shapes: head with further scores (17 fields), head alone (11) and
// error alone (2).
TEST_F(GameCenterPluginTest, LeaderboardRepliesAndTheirMarkedFields) {
    std::shared_ptr<GameCenterPlugin::Leaderboard> board;
    const int32_t ticket = GameCenterPlugin::LoadLeaderboard(
        "cat", GameCenterPlugin::LeaderboardPlayerScope::FriendsOnly, GameCenterPlugin::LeaderboardTimeScope::Week, 1,
        25, [&](const auto& b, const Error&) { board = b; });
    // 2100-01-01 is past the 32-bit end of 2038.
    Reply("OnGameCenterLoadLeaderboardComplete",
          T(ticket) + "||Best &#124; ever|grp|100|me|3|1200|1&#124;200|4102444800|18446744073709551615"
                      "|you|1|5000|5&#124;000|1700000000|7");
    ASSERT_TRUE(board);
    // The title is passed on as it arrived, escape included, while the formatted values of the
    // scores are unescaped.
    EXPECT_EQ(board->title, "Best &#124; ever");
    EXPECT_EQ(board->groupIdentifier, "grp");
    EXPECT_EQ(board->maxRange, 100u);
    // Category, scopes and range do not occur in the reply. They are the arguments of the call,
    // kept under the ticket until the answer comes, so a change to what is stored there shows up
    // here.
    EXPECT_EQ(board->category, "cat");
    EXPECT_EQ(board->playerScope, GameCenterPlugin::LeaderboardPlayerScope::FriendsOnly);
    EXPECT_EQ(board->timeScope, GameCenterPlugin::LeaderboardTimeScope::Week);
    EXPECT_EQ(board->rangeBegin, 1);
    EXPECT_EQ(board->rangeCount, 25);
    EXPECT_EQ(board->localPlayerScore.formattedValue, "1|200");
    EXPECT_EQ(board->localPlayerScore.rank, 3);
    EXPECT_EQ(board->localPlayerScore.value, 1200);
    EXPECT_EQ(TimeUtility::ToUnixTime(board->localPlayerScore.date), 4102444800LL);
    // This is 2^64 - 1, which a signed 64-bit parse could not hold; the context has to be read as
    // unsigned.
    EXPECT_EQ(board->localPlayerScore.context, 18446744073709551615ULL);
    // The 6 fields after the 11 of the head make exactly one score; the local player's own score
    // is kept apart and not added to the list.
    ASSERT_EQ(board->scores.size(), 1u);
    EXPECT_EQ(board->scores[0].playerID, "you");
    EXPECT_EQ(board->scores[0].formattedValue, "5|000");

    std::shared_ptr<GameCenterPlugin::Leaderboard> only;
    const int32_t eleven =
        GameCenterPlugin::LoadLeaderboardForIDs("ids", {"a", "b"}, GameCenterPlugin::LeaderboardTimeScope::Today,
                                                [&](const auto& b, const Error&) { only = b; });
    EXPECT_EQ(native->calls.back().texts, (std::vector<std::string>{"ids", "a|b"}));
    // Eleven fields end with the local player's score, so the list stays empty. The third field
    // after the ticket is empty, and the group identifier reads as absent rather than as an empty
    // text.
    Reply("OnGameCenterLoadLeaderboardComplete", T(eleven) + "||t||0|me|1|2|f|0|0");
    ASSERT_TRUE(only);
    EXPECT_TRUE(only->scores.empty());
    EXPECT_EQ(only->groupIdentifier, std::nullopt);
    EXPECT_EQ(only->category, "ids");

    bool called = false;
    // Starts as a real board, so that the null checked below can only have come from the handler.
    std::shared_ptr<GameCenterPlugin::Leaderboard> absent = std::make_shared<GameCenterPlugin::Leaderboard>();
    const int32_t two = GameCenterPlugin::LoadLeaderboard("c", {}, {}, 0, 0, [&](const auto& b, const Error& e) {
        called = true;
        absent = b;
        EXPECT_EQ(e, "gone");
    });
    Reply("OnGameCenterLoadLeaderboardComplete", T(two) + "|gone");
    EXPECT_TRUE(called);
    EXPECT_EQ(absent, nullptr);
}

TEST_F(GameCenterPluginTest, AchievementsReadInvariantPercentagesAndCompleteAtAHundred) {
    std::optional<std::vector<GameCenterPlugin::Achievement>> got;
    const int32_t ticket = GameCenterPlugin::LoadAchievements([&](const auto& a, const Error&) { got = a; });
    // Two groups of identifier, percentage and Unix time. The decimal sign is a point whatever the
    // locale, and 99.9 must not be rounded up to complete.
    Reply("OnGameCenterLoadAchievementsComplete", T(ticket) + "||a|100|1700000000|b|99.9|1700000001");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 2u);
    EXPECT_TRUE((*got)[0].complete());
    EXPECT_FALSE((*got)[1].complete());
    EXPECT_FLOAT_EQ((*got)[1].percentComplete, 99.9f);
    EXPECT_EQ(TimeUtility::ToUnixTime((*got)[1].lastReportedDate), 1700000001);

    // A number the invariant form cannot read spoils the reply rather than reading as 0.
    Error error;
    // The list from the first reply is still in got, so nullopt below shows that the handler was
    // given no list.
    const int32_t bad = GameCenterPlugin::LoadAchievements([&](const auto& a, const Error& e) {
        got = a;
        error = e;
    });
    // The field count is right here, 5 being 2 plus one group of 3, so the reply gets past the
    // layout check and fails on "half" itself, with a different error text.
    Reply("OnGameCenterLoadAchievementsComplete", T(bad) + "||a|half|1700000000");
    EXPECT_EQ(got, std::nullopt);
    EXPECT_EQ(error, "OnGameCenterLoadAchievementsComplete: Malformed reply");
}

// Title and both description texts are unescaped; the identifier keeps its &#124; unchanged, so
// code that compares identifiers sees the native text.
TEST_F(GameCenterPluginTest, DescriptionsUnescapeTheirTextsOnly) {
    std::optional<std::vector<GameCenterPlugin::AchievementDescription>> got;
    const int32_t ticket = GameCenterPlugin::LoadAchievementDescriptions([&](const auto& d, const Error&) { got = d; });
    // The pipe at the end matters: it makes an empty tenth field, which reads as no group. Without
    // it there would be nine fields and the reply would be refused. As with players, "no" reads as
    // false.
    Reply("OnGameCenterLoadAchievementDescriptionsComplete",
          T(ticket) + "||id&#124;1|T&#124;1|U&#124;1|A&#124;1|20|true|no|");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1u);
    const auto& d = (*got)[0];
    EXPECT_EQ(d.identifier, "id&#124;1");
    EXPECT_EQ(d.title, "T|1");
    EXPECT_EQ(d.unachievedDescription, "U|1");
    EXPECT_EQ(d.achievedDescription, "A|1");
    EXPECT_EQ(d.maximumPoints, 20);
    EXPECT_TRUE(d.replayable);
    EXPECT_FALSE(d.hidden);
    EXPECT_EQ(d.groupIdentifier, std::nullopt);
}

// A reply whose ticket leads to no fitting handler is logged and calls nobody.
TEST_F(GameCenterPluginTest, ATicketWithoutItsHandlerIsNotRegistered) {
    struct Case {
        const char* name;
        const char* reply;
        std::string text;
        std::string logged;
    };
    // This handler stays in the store until a request reply names its ticket. It fails the test if
    // called, since a request reply must not run a friends handler.
    const int32_t friendsTicket = GameCenterPlugin::LoadFriends([](const auto&, const Error&) { ADD_FAILURE(); });
    // The friends and signature messages leave the ticket out of the log text, while the request
    // and photo messages append it. The signature reply carries its ticket as "context" in the
    // JSON, so text that does not parse yields no ticket at all and gets a message of its own.
    const Case cases[] = {
        {"ticket 0 friends", "OnGameCenterLoadFriendsComplete", "0|",
         "OnGameCenterLoadFriendsComplete: Handler not registered"},
        {"ticket 0 request", "OnGameCenterRequestComplete", "0|",
         "OnGameCenterRequestComplete: Handler not registered: 0"},
        {"unknown photo", "OnGameCenterLoadPhotoComplete", "77||1|1",
         "OnGameCenterLoadPhotoComplete: Handler not registered: 77"},
        {"a friends handler under a request reply", "OnGameCenterRequestComplete", T(friendsTicket) + "|",
         "OnGameCenterRequestComplete: Handler not registered: " + T(friendsTicket)},
        {"signature ticket 0", "OnGameCenterGenerateIdentityVerificationSignatureComplete", R"({"context":0})",
         "OnGameCenterGenerateIdentityVerificationSignatureComplete: Handler not registered"},
        {"signature not JSON", "OnGameCenterGenerateIdentityVerificationSignatureComplete", "x|y",
         "OnGameCenterGenerateIdentityVerificationSignatureComplete: Could not parse result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        Reply(c.reply, c.text);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "[GameCenterPlugin] " + c.logged));
    }
    // The handler of the wrong kind was dropped all the same.
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

// With a null handler nothing is stored and the call returns 0, yet the report is still sent to
// the native side.
TEST_F(GameCenterPluginTest, AnOperationWithoutHandlerSendsTicketZero) {
    EXPECT_EQ(GameCenterPlugin::ReportScore("board", 1200, 3, nullptr), 0);
    EXPECT_EQ(native->calls.back().function, "_GameCenterReportScore");
    EXPECT_EQ(native->calls.back().ticket, 0);
    // The third argument travels as text, "3"; the score of 1200 is not among the texts.
    EXPECT_EQ(native->calls.back().texts, (std::vector<std::string>{"board", "3"}));
}

// Identifier and percentage alternate, joined with pipes; the third member is not written. Whole
// percentages have no decimals (50 gives "50"), 99.5 keeps its point, and an empty list gives an
// empty text without a pipe.
TEST_F(GameCenterPluginTest, AchievementsInterleaveInTheInvariantForm) {
    struct Case {
        std::vector<GameCenterPlugin::Achievement> achievements;
        std::string text;
    };
    const Case cases[] = {
        {{{"a", 50, {}}, {"b", 100, {}}}, "a|50|b|100"},
        {{{"c", 99.5f, {}}}, "c|99.5"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCenterPlugin::InterleaveAchievements(c.achievements), c.text);
}

TEST_F(GameCenterPluginTest, ThePhotoIsCopiedIntoATextureOfTheAskedSize) {
    std::shared_ptr<engine::Texture2D> photo;
    std::string who;
    // Asks for 3 by 2 while the reply below announces 64 by 64, so the size checks tell the two
    // apart: the texture has the size of the call.
    const int32_t ticket = GameCenterPlugin::LoadPhoto("p9", GameCenterPlugin::PhotoSize::Normal, 3, 2,
                                                       [&](const std::string& id, const auto& p, const Error& e) {
                                                           who = id;
                                                           photo = p;
                                                           EXPECT_EQ(e, std::nullopt);
                                                       });
    Reply("OnGameCenterLoadPhotoComplete", T(ticket) + "||64|64");
    // The reply names no player; the id comes from what was stored with the ticket.
    EXPECT_EQ(who, "p9");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 3);
    EXPECT_EQ(photo->height(), 2);
    EXPECT_EQ(photo->GetRawTextureData()[0], 128);

    // A placeholder texture, so that null afterwards proves the handler was called without a
    // photo.
    photo = std::make_shared<engine::Texture2D>(1, 1);
    const int32_t none =
        GameCenterPlugin::LoadPhoto("p9", GameCenterPlugin::PhotoSize::Small, 3, 2,
                                    [&](const std::string&, const auto& p, const Error&) { photo = p; });
    Reply("OnGameCenterLoadPhotoComplete", T(none) + "|no photo|0|0");
    EXPECT_EQ(photo, nullptr);
}

// The message is a flag, a code and an error, without a ticket, and it reaches the subscribers of
// authenticationEvent.
TEST_F(GameCenterPluginTest, AuthenticationMessages) {
    struct Case {
        const char* name;
        std::string text;
        bool hasLoginView;
        int32_t code;
        Error error;
        bool logged;
    };
    // An empty code reads as 0 and an empty error as none. A message of one field is logged as too
    // short but still raises the event, with the flag it did carry, code 0 and no error.
    const Case cases[] = {
        {"view, cancelled", "true|2|", true, 2, std::nullopt, false},
        {"no view, error", "false|6|not &#124; now", false, 6, "not | now", false},
        {"empty code", "true||", true, 0, std::nullopt, false},
        {"short message", "true", true, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        // No row expects -1 or "unset", so an event that never arrives fails the checks on code
        // and error even where the expected flag is false.
        bool view = false;
        int32_t code = -1;
        Error error = "unset";
        engine::Connection listen =
            GameCenterPlugin::authenticationEvent().Subscribe([&](bool v, int32_t k, const Error& e) {
                view = v;
                code = k;
                error = e;
            });
        Reply("OnGameCenterAuthenticationEvent", c.text);
        EXPECT_EQ(view, c.hasLoginView);
        EXPECT_EQ(GameCenterPlugin::hasLoginView(), c.hasLoginView);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(error, c.error);
        // Checked in both directions: the count of 1 has to be logged for the short message and
        // must not be for the complete ones.
        EXPECT_EQ(log->Contains("OnGameCenterAuthenticationEvent: Unexpected number of parameters :1"), c.logged);
    }
}

TEST_F(GameCenterPluginTest, WithoutSubscribersAnAuthenticationOnlyMarksTheFirstOneComplete) {
    // Removes the fixture's empty listener; with it in place the event would have a subscriber and
    // the flag would be taken over.
    heard = {};
    // The reset puts the plugin back to a state without a completed authentication, and Init has
    // to follow before messages are sent.
    GameCenterPlugin::ResetForTests();
    GameCenterPlugin::Init();
    EXPECT_FALSE(GameCenterPlugin::initialAuthenticationComplete());
    Reply("OnGameCenterAuthenticationEvent", "true|0|");
    EXPECT_TRUE(GameCenterPlugin::initialAuthenticationComplete());
    // The message said "true", but with nobody subscribed the flag is not taken over.
    EXPECT_FALSE(GameCenterPlugin::hasLoginView());
}

TEST_F(GameCenterPluginTest, OnlyOneViewHandlerAndItIsClearedAfterTheDismissal) {
    int first = 0, second = 0;
    std::optional<std::string> category;
    GameCenterPlugin::ShowView(GameCenterPlugin::ShowViewState::LeaderBoards, "cat",
                               GameCenterPlugin::LeaderboardTimeScope::AllTime,
                               [&](auto, const auto&, auto) { ++first; });
    // The second call wins: it logs a warning and replaces the first handler, which is then never
    // called.
    GameCenterPlugin::ShowView(GameCenterPlugin::ShowViewState::Achievements, std::nullopt,
                               GameCenterPlugin::LeaderboardTimeScope::Today, [&](auto state, const auto& c, auto) {
                                   ++second;
                                   category = c;
                                   EXPECT_EQ(state, GameCenterPlugin::ShowViewState::Achievements);
                               });
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "ShowView called while a view is already shown."));
    // The fields are state, category and time scope. State 1 is Achievements, and the empty
    // category reaches the handler as nullopt.
    Reply("OnGameCenterViewDismissed", "1||0");
    // The same message again finds no handler, because the first dismissal used it up, so the
    // counter stays at 1.
    Reply("OnGameCenterViewDismissed", "1||0");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(category, std::nullopt);
}

// A view opened from the dismissal of the one before keeps its own handler.
TEST_F(GameCenterPluginTest, AViewOpenedFromADismissalKeepsItsHandler) {
    int next = 0;
    // The handler opens the next view from inside its own call, while the plugin is still dealing
    // with the dismissal.
    GameCenterPlugin::ShowView(GameCenterPlugin::ShowViewState::LeaderBoards, "cat",
                               GameCenterPlugin::LeaderboardTimeScope::AllTime, [&](auto, const auto&, auto) {
                                   GameCenterPlugin::ShowView(GameCenterPlugin::ShowViewState::Achievements,
                                                              std::nullopt,
                                                              GameCenterPlugin::LeaderboardTimeScope::Today,
                                                              [&](auto, const auto&, auto) { ++next; });
                               });
    // The old handler has to be out of its slot before it is called. If the slot were cleared
    // after the call, the handler just set by the inner ShowView would be wiped and next would
    // stay 0.
    Reply("OnGameCenterViewDismissed", "0|cat|2");
    // No warning means that the dismissed view no longer counted as shown when the inner one was
    // opened.
    EXPECT_FALSE(log->Contains(engine::LogType::Warning, "ShowView called while a view is already shown."));
    Reply("OnGameCenterViewDismissed", "1||0");
    EXPECT_EQ(next, 1);
}

// On iOS before Init every operation that needs the bridge says so and answers nobody.
TEST_F(GameCenterPluginTest, BeforeInitTheOperationsLogAndCallNoHandler) {
    // Undoes the fixture's Init while the flavour stays iOS, so the operations take the "before
    // Init" path and not the "not on iOS" one, which does answer its handlers.
    GameCenterPlugin::ResetForTests();
    log->Clear();
    const size_t callsBefore = native->calls.size();
    int answered = 0;
    auto request = [&](const Error&) { ++answered; };
    struct Case {
        // Has to match the name in the log message exactly, as the expected text is built from it.
        const char* operation;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"ShowLoginView", [] { GameCenterPlugin::ShowLoginView(); }},
        {"GenerateIdentityVerificationSignature",
         [&] {
             GameCenterPlugin::GenerateIdentityVerificationSignature(
                 [&](const auto&, const auto&, const auto&, uint64_t, const Error&) { ++answered; });
         }},
        {"LoadFriends", [&] { GameCenterPlugin::LoadFriends([&](const auto&, const Error&) { ++answered; }); }},
        {"LoadPlayers", [&] { GameCenterPlugin::LoadPlayers({"a"}, [&](const auto&, const Error&) { ++answered; }); }},
        {"ArePhotosSupported", [] { EXPECT_FALSE(GameCenterPlugin::ArePhotosSupported()); }},
        {"LoadPhoto",
         [&] {
             GameCenterPlugin::LoadPhoto("p", GameCenterPlugin::PhotoSize::Small, 1, 1,
                                         [&](const std::string&, const auto&, const Error&) { ++answered; });
         }},
        {"ShowView",
         [&] { GameCenterPlugin::ShowView({}, std::nullopt, {}, [&](auto, const auto&, auto) { ++answered; }); }},
        {"ReportScore", [&] { GameCenterPlugin::ReportScore("c", 1, 0, request); }},
        {"LoadLeaderboard",
         [&] { GameCenterPlugin::LoadLeaderboard("c", {}, {}, 0, 0, [&](const auto&, const Error&) { ++answered; }); }},
        {"LoadLeaderboardForIDs",
         [&] { GameCenterPlugin::LoadLeaderboardForIDs("c", {}, {}, [&](const auto&, const Error&) { ++answered; }); }},
        {"ReportAchievement", [&] { GameCenterPlugin::ReportAchievement("a", 5, false, request); }},
        {"ReportAchievements", [&] { GameCenterPlugin::ReportAchievements({}, false, request); }},
        {"LoadAchievements",
         [&] { GameCenterPlugin::LoadAchievements([&](const auto&, const Error&) { ++answered; }); }},
        {"LoadAchievementDescriptions",
         [&] { GameCenterPlugin::LoadAchievementDescriptions([&](const auto&, const Error&) { ++answered; }); }},
        {"ResetAchievements", [&] { GameCenterPlugin::ResetAchievements(request); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        log->Clear();
        c.call();
        EXPECT_TRUE(log->Contains(engine::LogType::Error,
                                  std::string("[GameCenterPlugin] ") + c.operation + " was called before Init"));
    }
    // Lets a frame pass so that an answer put off until later would be counted too.
    Frame();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(native->calls.size(), callsBefore);
    // The refusal must come without a stored handler; one left behind would wait for a reply that
    // nobody was asked to send.
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

// Sets no flavour of its own, so its test needs the one in force not to be iOS. The bridge is not
// reset here either, and the test does that itself at both ends.
class GameCenterOffIOSTest : public EngineTest {
protected:
    engine::ScopedLogCapture log;
};

TEST_F(GameCenterOffIOSTest, WaitingOperationsAnswerAtOnceWithTheirError) {
    engine::NativeBridge::ResetForTests();
    GameCenterPlugin::RegisterSimulatedNative(std::make_shared<GameCenterPlugin::SimulatedPlayer>());
    std::vector<Error> errors;
    // Collects the errors in the order the handlers run, which the comparison below depends on.
    auto request = [&](const Error& e) { errors.push_back(e); };
    GameCenterPlugin::LoadFriends([&](const auto& f, const Error& e) {
        EXPECT_EQ(f, std::nullopt);
        request(e);
    });
    GameCenterPlugin::LoadPlayers({"a"}, [&](const auto&, const Error& e) { request(e); });
    GameCenterPlugin::LoadPhoto("p", GameCenterPlugin::PhotoSize::Small, 1, 1,
                                [&](const std::string& id, const auto&, const Error& e) {
                                    EXPECT_EQ(id, "p");
                                    request(e);
                                });
    GameCenterPlugin::ReportScore("c", 1, 0, request);
    GameCenterPlugin::LoadLeaderboard("c", {}, {}, 0, 0, [&](const auto&, const Error& e) { request(e); });
    GameCenterPlugin::LoadLeaderboardForIDs("c", {}, {}, [&](const auto&, const Error& e) { request(e); });
    GameCenterPlugin::ReportAchievement("a", 5, true, request);
    // Even an empty list of achievements gets its answer.
    GameCenterPlugin::ReportAchievements({}, true, request);
    GameCenterPlugin::LoadAchievements([&](const auto&, const Error& e) { request(e); });
    GameCenterPlugin::LoadAchievementDescriptions([&](const auto&, const Error& e) { request(e); });
    GameCenterPlugin::ResetAchievements(request);
    GameCenterPlugin::GenerateIdentityVerificationSignature(
        [&](const auto&, const auto&, const auto&, uint64_t timestamp, const Error& e) {
            // The failed signature still fills every argument, with 0 as the timestamp.
            EXPECT_EQ(timestamp, 0u);
            request(e);
        });
    // Twelve texts in the order of the twelve calls above. No frame runs in between, so equality
    // also shows that every handler was answered inside its own call, and only once.
    const std::vector<Error> expected = {
        "Could not load friends (not on iOS)",       "Could not load players (not on iOS)",
        "Could not load photo (not on iOS)",         "Could not report score (not on iOS)",
        "Could not load leaderboard (not on iOS)",   "Could not load leaderboard for ids (not on iOS)",
        "Could not report achievement (not on iOS)", "Could not report achievements (not on iOS)",
        "Could not load achievements (not on iOS)",  "Could not load achievement descriptions (not on iOS)",
        "Could not reset achievements (not on iOS)", "Could not generate identity verification signature (not on iOS)",
    };
    EXPECT_EQ(errors, expected);
    // The views do nothing and log nothing; the local player is the empty record.
    bool dismissed = false;
    // Unlike the operations above, ShowView has no error to pass, so its handler is simply not
    // called.
    GameCenterPlugin::ShowView({}, std::nullopt, {}, [&](auto, const auto&, auto) { dismissed = true; });
    EXPECT_FALSE(dismissed);
    EXPECT_FALSE(GameCenterPlugin::ArePhotosSupported());
    EXPECT_EQ(GameCenterPlugin::GetLocalPlayer(), GameCenterPlugin::LocalPlayer{});
    // The failures went to the handlers alone. This is checked before Init, which logs a message
    // of its own.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    GameCenterPlugin::Init();
    EXPECT_TRUE(log->Contains("[GameCenterPlugin] Could not authenticate local player (not on iOS)"));
    // Init has run by now and this fixture has no TearDown of its own, so the bridge is reset here
    // for the tests that follow.
    engine::NativeBridge::ResetForTests();
}

} // namespace
