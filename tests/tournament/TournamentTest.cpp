/*
 * Builds Tournament objects from hand-written service replies and checks ranks, player lists,
 * dates and refused input. Reply makes the JSON text, JsonObject::Deserialize parses it, and the
 * Tournament constructor reads it together with a client time offset, a country and a pointer to a
 * Registry. Scores come from the reply while player objects come from the registry, so a list
 * holds a player only when both know the key. The finish test also drives the fixture's clock,
 * since being finished depends on the current time.
 */
#include "tournament/service/Tournament.h"

#include "storage/Exceptions.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tessal::Common::JsonObject;

// A registry that knows only some keys, as the manager's does.
class Registry : public ITournamentPlayerManager {
public:
    // The returned pointer stays valid while the entry remains in the map, because the Player
    // lives on the heap and only its owner is moved. Adding the same key again replaces the entry
    // and destroys the earlier Player.
    Player* Add(const std::string& key, int32_t score = 0) {
        auto player = std::make_unique<Player>();
        player->SetPublicKey(key);
        player->SetScore(score);
        Player* raw = player.get();
        players[key] = std::move(player);
        return raw;
    }
    // An unknown key gives nullptr instead of an exception; the "ghost" participant depends on
    // this to be scored but not listed.
    IPlayer* GetPlayerByPublicKey(const std::string& key) const override {
        auto found = players.find(key);
        return found == players.end() ? nullptr : found->second.get();
    }
    // Owns the players; the lists a Tournament returns hold plain pointers into it, so the
    // registry has to outlive their use.
    std::map<std::string, std::unique_ptr<Player>> players;
};

// Divisions and participants are pasted in as raw JSON arrays, so a caller can pass malformed
// entries on purpose. An empty calculation leaves LatestCalculationDateUtc out altogether.
// MissingOrMistypedMembersFail searches for exact fragments of this text, so a change of spacing
// or values here has to be made there too.
std::string Reply(const std::string& divisions, const std::string& participants, const std::string& calculation = "") {
    std::string text = R"({"TournamentId":"t-7","SequenceId":42,)"
                       R"("CurrentTournamentStartDateUtc":"2026-12-21T00:00:00",)"
                       R"("CurrentTournamentEndDateUtc":"2026-12-28T12:00:00",)"
                       R"("NextTournamentStartDateUtc":"2026-12-28T13:00:00",)";
    if (!calculation.empty()) text += R"("LatestCalculationDateUtc":")" + calculation + R"(",)";
    return text + R"("TournamentDivisions":)" + divisions + R"(,"TournamentParticipants":)" + participants + "}";
}

// Ranks run from best to worst, index 0 first. The player counts 3, 4 and 5 differ so that a
// mixed-up index shows, and add up to 12.
const std::string kThreeRanks = R"([{"BestScore":1000,"NumberOfPlayers":3},{"BestScore":500,"NumberOfPlayers":4},)"
                                R"({"BestScore":100,"NumberOfPlayers":5}])";

// Reduces players to their keys so that a failed comparison prints readable names in order rather
// than pointers.
std::vector<std::string> Keys(const std::vector<IPlayer*>& players) {
    std::vector<std::string> keys;
    for (IPlayer* player : players)
        keys.push_back(player->publicKey());
    return keys;
}

class TournamentTest : public EngineTest {};

// A score gets rank r once it reaches the BestScore of rank r + 1, and the last rank takes the
// rest. With 1000, 500 and 100, a score of 499 misses 500 but reaches 100, which gives rank 1.
TEST_F(TournamentTest, RankForScoreBands) {
    Registry registry;
    Tournament tournament(JsonObject::Deserialize(Reply(kThreeRanks, "[]")), TimeSpan::Zero(), "DK", &registry);
    struct Case {
        int32_t score;
        int32_t rank;
    };
    // 99 and below, including 0 and negative scores, fall to the last rank, 2. A score of exactly
    // 500 gives rank 0 here, whereas GetPlayersForRank lists a player with 500 in rank 1.
    for (Case c : {Case{50, 2}, Case{100, 1}, Case{499, 1}, Case{500, 0}, Case{5000, 0}, Case{0, 2}, Case{-5, 2}})
        EXPECT_EQ(tournament.GetRankForScore(c.score), c.rank) << c.score;
    EXPECT_EQ(tournament.rankCount(), 3);
    EXPECT_EQ(tournament.GetNumberOfPlayersForTournament(), 12);
    EXPECT_EQ(tournament.GetBestScoreForRank(1), 500);
    EXPECT_EQ(tournament.GetNumberOfPlayersForRank(2), 5);
}

// With an empty division list the lookups part ways: a rank for a score is 0 and the players of
// rank 0 are an empty list, but asking for a best score throws because index 0 does not exist.
TEST_F(TournamentTest, NoRanksGiveRankZero) {
    Registry registry;
    Tournament tournament(JsonObject::Deserialize(Reply("[]", "[]")), TimeSpan::Zero(), "DK", &registry);
    EXPECT_EQ(tournament.rankCount(), 0);
    for (int32_t score : {0, 1, 100000})
        EXPECT_EQ(tournament.GetRankForScore(score), 0);
    EXPECT_TRUE(tournament.GetPlayersForRank(0).empty());
    EXPECT_THROW(tournament.GetBestScoreForRank(0), Tessal::Common::Utility::ArgumentOutOfRangeException);
}

// The participants are deliberately unsorted in the reply, so the expected lists also prove the
// ordering by falling score. The bands are 501 and up, 101 to 500, and 100 and below.
TEST_F(TournamentTest, PlayersForRankFollowTheBandsAndTheRegistry) {
    Registry registry;
    for (const char* key : {"top", "a1000", "b600", "c500", "d101", "e100", "f5"})
        registry.Add(key);
    // "ghost" scores but is not registered: never listed, the walk goes on.
    Tournament tournament(JsonObject::Deserialize(Reply(kThreeRanks, R"([
        {"PublicKey":"e100","HighScore":100},{"PublicKey":"top","HighScore":2000},
        {"PublicKey":"c500","HighScore":500},{"PublicKey":"ghost","HighScore":700},
        {"PublicKey":"f5","HighScore":5},{"PublicKey":"a1000","HighScore":1000},
        {"PublicKey":"b600","HighScore":600},{"PublicKey":"d101","HighScore":101}])")),
                          TimeSpan::Zero(), "DK", &registry);
    // Rank 0 has no upper bound and reaches down to rank 1's best + 1; 500 sits in rank 1.
    EXPECT_EQ(Keys(tournament.GetPlayersForRank(0)), (std::vector<std::string>{"top", "a1000", "b600"}));
    // Both edges of the band are covered: 500 is the rank's own best score and 101 is one above
    // the best of rank 2.
    EXPECT_EQ(Keys(tournament.GetPlayersForRank(1)), (std::vector<std::string>{"c500", "d101"}));
    EXPECT_EQ(Keys(tournament.GetPlayersForRank(2)), (std::vector<std::string>{"e100", "f5"}));
    EXPECT_EQ(Keys(tournament.GetPlayers()),
              (std::vector<std::string>{"top", "a1000", "b600", "c500", "d101", "e100", "f5"}));
    // The score lookup uses the reply alone, so an unregistered participant still has its 700. A
    // key that is not in the reply gives 0, not an error.
    EXPECT_EQ(tournament.FindParticipantScoreByPublicKey("ghost"), 700);
    EXPECT_EQ(tournament.FindParticipantScoreByPublicKey("nobody"), 0);
    // Each call reads the registry as it is then.
    registry.Add("ghost");
    // Registered now, "ghost" takes its place by score, 700 lying between 1000 and 600, without
    // the Tournament being rebuilt.
    EXPECT_EQ(Keys(tournament.GetPlayersForRank(0)), (std::vector<std::string>{"top", "a1000", "ghost", "b600"}));
    EXPECT_EQ(Keys(tournament.GetPlayers())[2], "ghost");
}

// A 90 second offset turns the end 12:00:00 into 12:01:30, and the start and next start move
// likewise. A result exists when the calculation date is present and not before the end.
TEST_F(TournamentTest, TimesMoveByTheClientOffsetAndDecideTheResult) {
    Registry registry;
    struct Case {
        std::string calculation;
        bool hasResult;
    };
    // The third case is the edge: a calculation at exactly 12:00:00 counts although the end now
    // reads 12:01:30, so the offset must not be applied to only one side of that comparison.
    for (const Case& c : {Case{"", false}, Case{"2026-12-28T11:59:59", false}, Case{"2026-12-28T12:00:00", true},
                          Case{"2026-12-29T00:00:00", true}}) {
        Tournament tournament(JsonObject::Deserialize(Reply("[]", "[]", c.calculation)), TimeSpan::FromSeconds(90),
                              "SE", &registry);
        EXPECT_EQ(tournament.hasResult(), c.hasResult) << c.calculation;
        EXPECT_EQ(tournament.endTimeUTC(), DateTime(2026, 12, 28, 12, 1, 30, DateTimeKind::Utc));
        EXPECT_EQ(tournament.officialEndTimeUTC(), tournament.endTimeUTC());
        EXPECT_EQ(tournament.startTimeUTC(), DateTime(2026, 12, 21, 0, 1, 30, DateTimeKind::Utc));
        EXPECT_EQ(tournament.nextTournamentTimeUTC(), DateTime(2026, 12, 28, 13, 1, 30, DateTimeKind::Utc));
        EXPECT_EQ(tournament.id(), "t-7");
        EXPECT_EQ(tournament.sequenceId(), 42);
        EXPECT_EQ(tournament.country(), "SE");
    }
}

// Without a result the tournament is still open at the exact end tick and finished one tick later.
// With a result it is finished at the end tick already.
TEST_F(TournamentTest, FinishedOneMomentAfterTheEnd) {
    Registry registry;
    Tournament open(JsonObject::Deserialize(Reply("[]", "[]")), TimeSpan::Zero(), "DK", &registry);
    Tournament result(JsonObject::Deserialize(Reply("[]", "[]", "2026-12-28T12:00:00")), TimeSpan::Zero(), "DK",
                      &registry);
    clock.SetUtcTicks(DateTime(2026, 12, 28, 12, 0, 0, DateTimeKind::Utc).Ticks());
    EXPECT_FALSE(open.isFinished());
    EXPECT_TRUE(result.isFinished());
    clock.SetUtcTicks(DateTime(2026, 12, 28, 12, 0, 0, DateTimeKind::Utc).Ticks() + 1);
    EXPECT_TRUE(open.isFinished());
}

// Each case makes one change to a reply that is otherwise good: a member removed, renamed or given
// the wrong type. The first case also removes the trailing comma, so the text stays valid JSON and
// the failure comes from the absent member.
TEST_F(TournamentTest, MissingOrMistypedMembersFail) {
    Registry registry;
    const std::string good = Reply(kThreeRanks, R"([{"PublicKey":"a","HighScore":3}])");
    struct Case {
        std::string from, to;
    };
    for (const Case& c :
         {Case{R"("TournamentId":"t-7",)", ""}, Case{R"("SequenceId":42)", R"("SequenceId":"x")"},
          Case{R"("CurrentTournamentEndDateUtc":"2026-12-28T12:00:00")", R"("CurrentTournamentEndDateUtc":"soon")"},
          Case{R"("HighScore":3)", R"("HighScore":[])"}, Case{R"("TournamentDivisions":)", R"("Divisions":)"}}) {
        std::string text = good;
        const size_t at = text.find(c.from);
        // Stops the test with the fragment's name if Reply no longer contains it, since otherwise
        // no change could be made to the text.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        EXPECT_ANY_THROW(Tournament(JsonObject::Deserialize(text), TimeSpan::Zero(), "DK", &registry)) << text;
    }
    // The control: the unchanged reply is accepted, so the failures above stem from the single
    // changes.
    EXPECT_NO_THROW(Tournament(JsonObject::Deserialize(good), TimeSpan::Zero(), "DK", &registry));
}

// Ranks, scores and player counts come from the service: a value no rank or score
// can take is refused when the reply is read, and sums and bounds never overflow.
TEST_F(TournamentTest, NumbersOutsideTheirRangeAreRefusedAndEdgesStayExact) {
    Registry registry;
    registry.Add("max");
    registry.Add("zero");
    const std::string participants =
        R"([{"PublicKey":"max","HighScore":2147483647},{"PublicKey":"zero","HighScore":0}])";
    struct Case {
        const char* what;
        std::string divisions, participants;
        bool refused;
        int32_t totalPlayers; // when read
    };
    // In the third case the counts pass the limit on the way, but the -2 brings the total back to
    // 2147483646. A check of the final sum alone would miss it, so every count has to be checked
    // too.
    const std::vector<Case> cases = {
        {"player counts summing past the 32-bit range",
         R"([{"BestScore":10,"NumberOfPlayers":2147483647},{"BestScore":5,"NumberOfPlayers":1}])", "[]", true, 0},
        {"a negative player count", R"([{"BestScore":10,"NumberOfPlayers":-1}])", "[]", true, 0},
        {"a negative count hiding an overflow",
         R"([{"BestScore":10,"NumberOfPlayers":2147483647},{"BestScore":5,"NumberOfPlayers":1},)"
         R"({"BestScore":1,"NumberOfPlayers":-2}])",
         "[]", true, 0},
        {"a negative best score", R"([{"BestScore":-1,"NumberOfPlayers":1}])", "[]", true, 0},
        {"a negative high score", R"([{"BestScore":10,"NumberOfPlayers":1}])",
         R"([{"PublicKey":"zero","HighScore":-5}])", true, 0},
        {"the largest total", R"([{"BestScore":10,"NumberOfPlayers":2147483646},{"BestScore":5,"NumberOfPlayers":1}])",
         "[]", false, 2147483647},
        {"the largest scores",
         R"([{"BestScore":2147483647,"NumberOfPlayers":1},)"
         R"({"BestScore":2147483647,"NumberOfPlayers":1},{"BestScore":0,"NumberOfPlayers":1}])",
         participants, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed outside the EXPECT_ANY_THROW, so that only the Tournament constructor can satisfy
        // the expected refusal.
        const JsonObject json = JsonObject::Deserialize(Reply(c.divisions, c.participants));
        if (c.refused) {
            EXPECT_ANY_THROW(Tournament(json, TimeSpan::Zero(), "DK", &registry));
            continue;
        }
        Tournament tournament(json, TimeSpan::Zero(), "DK", &registry);
        EXPECT_EQ(tournament.GetNumberOfPlayersForTournament(), c.totalPlayers);
        // Picks out the largest scores case by its participant text; the other accepted case has
        // no participants whose lists could be checked.
        if (c.participants == participants) {
            // Rank 0 reaches down to rank 1's best + 1, past the 32-bit range: nobody is in it.
            EXPECT_TRUE(tournament.GetPlayersForRank(0).empty());
            // Rank 1 spans 1 to 2147483647, as rank 2's best score is 0, so the largest score
            // lands here and 0 falls to rank 2.
            EXPECT_EQ(Keys(tournament.GetPlayersForRank(1)), (std::vector<std::string>{"max"}));
            EXPECT_EQ(Keys(tournament.GetPlayersForRank(2)), (std::vector<std::string>{"zero"}));
        }
    }
}

} // namespace
