// The standings' rows as the list builder makes them, written compactly: H<rank>
// a header, S a spacer, E<rank> an empty row, <key><rank><d|l> a player row (dark or
// light), "me" the local player.
#include "ui/tournament/ZurEraCell.h"

#include "ui/tournament/StandingsSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using namespace ZurEra;
using namespace ZurEra::UI;

// Turns rows into one line of text, so a whole list can be compared at once and a failure prints
// both versions. A header of rank 1 followed by a dark row for player a reads "H1 a1d". Best
// scores are not part of it; a separate test covers them.
std::string Describe(const std::vector<ZurEraCell>& rows) {
    std::string out;
    for (const ZurEraCell& row : rows) {
        if (!out.empty()) out += ' ';
        switch (row.cellType) {
        case ZurEraCellType::HEADER:
            out += "H" + std::to_string(row.rank);
            break;
        case ZurEraCellType::SPACE_CELL:
            out += "S";
            break;
        case ZurEraCellType::EMPTY_CELL:
            out += "E" + std::to_string(row.rank);
            break;
        case ZurEraCellType::PLAYER:
            // The local row is recognised by its flag, so row.player is read only for the others.
            out += (row.isLocalUser ? std::string("me") : row.player->publicKey()) + std::to_string(row.rank) +
                   (row.useDarkColour ? "d" : "l");
            break;
        default:
            // A cell type not known here shows up as "?", which matches no expected text.
            out += "?";
        }
    }
    return out;
}

// The best scores of five ranks. In the cases below a score belongs to the lowest rank whose best
// score still lies above it: 800 is rank 1, 300 is rank 2, 70 is rank 3 and 30 is rank 4.
const std::vector<int> kFive = {1000, 500, 100, 50, 10};

struct Case {
    const char* name;
    std::vector<int> divisions;
    std::vector<std::pair<std::string, int>> players;
    // Zero stands for a player without a rank, who is listed at rank 5.
    int ownScore;
    ZurEraStates state;
    std::string rows;
};

TEST(ZurEraListContentTest, RowsByStateRankAndScore) {
    // The fifth group appears only when someone is in it, while ranks 1 to 4 show an empty row
    // instead. Shading starts dark again under each header: with 900, 800, 750 (own) and 700 in
    // rank 1 the rows run dark, light, dark, light. In a tie at 300 the own row goes above b, and
    // so takes the dark shade.
    const Case cases[] = {
        {"unranked last with rank 5 under the fifth header, no empty row there",
         kFive,
         {{"a", 800}, {"b", 300}},
         0,
         ZurEraStates::Normal,
         "H1 a1d S H2 b2d S H3 E3 S H4 E4 S H5 me5d"},
        {"a medal rank while nobody holds the fifth: the fifth group is left out",
         kFive,
         {{"a", 800}},
         300,
         ZurEraStates::Normal,
         "H1 a1d S H2 me2d S H3 E3 S H4 E4"},
        {"alone in an otherwise empty rank: a dark own row in place of the empty one",
         kFive,
         {{"a", 800}, {"c", 70}},
         30,
         ZurEraStates::Results,
         "H1 a1d S H2 E2 S H3 c3d S H4 me4d"},
        {"a tie puts the local player first",
         kFive,
         {{"b", 300}, {"c", 200}},
         300,
         ZurEraStates::Normal,
         "H1 E1 S H2 me2d b2l c2d S H3 E3 S H4 E4"},
        {"dark and light alternate from each header, the own row among them",
         kFive,
         {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 5}},
         750,
         ZurEraStates::Normal,
         "H1 a1d b1l me1d c1l S H2 E2 S H3 E3 S H4 E4 S H5 d5d"},
        {"ranks past the fifth follow it without headers, continuing the alternation",
         {1000, 500, 100, 50, 10, 5},
         {{"e", 8}, {"f", 3}},
         300,
         ZurEraStates::Normal,
         "H1 E1 S H2 me2d S H3 E3 S H4 E4 S H5 e5d f6l"},
        {"offline: four placeholder groups",
         kFive,
         {{"a", 800}},
         300,
         ZurEraStates::Offline,
         "H1 E1 S H2 E2 S H3 E3 S H4 E4"},
        {"maintenance: no rows", kFive, {{"a", 800}}, 300, ZurEraStates::OfflineMaintenance, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so friends and scores of one case cannot slip into the
        // next.
        Standings manager;
        manager.HoldDivisions(c.divisions, c.players);
        manager.ownScore = c.ownScore;
        // The list starts with a leftover cell. It must be gone afterwards, even in the
        // maintenance case, where nothing takes its place.
        std::vector<ZurEraCell> rows{ZurEraCell{}};
        Player own;
        int promotions = 0;
        ZurEraListContent::SetListContent(rows, c.state, &manager, own, [&](bool&) { ++promotions; });
        EXPECT_EQ(Describe(rows), c.rows);
        // The player keys are the single letters a to f, so "me" can only come from the own row.
        const bool ownRow = c.rows.find("me") != std::string::npos;
        // The callback runs once when the list has an own row and not at all without one, as
        // offline and in maintenance.
        EXPECT_EQ(promotions, ownRow ? 1 : 0);
        EXPECT_EQ(ZurEraListContent::GetMyIndexInTheList(rows) >= 0, ownRow);
        if (ownRow) {
            EXPECT_EQ(own.score(), c.ownScore);
        }
    }
}

// The caller passes in the own record and may use it again, so whatever an earlier build wrote
// must be overwritten: score, key and profile alike. The unranked case matters because a score of
// 0 has to replace the 999 as well.
TEST(ZurEraListContentTest, TheOwnRecordIsMadeAfreshWithoutAProfileWhenNobodyIsSignedIn) {
    struct Case {
        const char* name;
        int ownScore;
        int shownScore;
    };
    const Case cases[] = {{"ranked", 300, 300}, {"unranked", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Standings manager;
        manager.HoldDivisions(kFive, {{"a", 800}});
        manager.ownScore = c.ownScore;
        // What an earlier build under a signed-in player left behind.
        Player own;
        own.SetScore(999);
        own.SetPublicKey("stale");
        own.SetFacebookProfile(std::make_shared<FacebookProfile>());
        std::vector<ZurEraCell> rows;
        // An own row is made in both cases, so this also shows that an empty callback is accepted.
        ZurEraListContent::SetListContent(rows, ZurEraStates::Normal, &manager, own, {});
        EXPECT_EQ(own.score(), c.shownScore);
        EXPECT_TRUE(own.isFriend());
        EXPECT_EQ(own.publicKey(), "");
        EXPECT_FALSE(own.facebookProfile()) << "nobody is signed in";
    }
}

TEST(ZurEraListContentTest, HeadersCarryTheBestScoreOfTheirRank) {
    Standings manager;
    manager.HoldDivisions(kFive, {{"a", 800}});
    manager.ownScore = 300;
    std::vector<ZurEraCell> rows;
    Player own;
    ZurEraListContent::SetListContent(rows, ZurEraStates::Normal, &manager, own, {});
    std::vector<int> best;
    for (const ZurEraCell& row : rows)
        if (row.cellType == ZurEraCellType::HEADER) best.push_back(row.bestScore);
    // Four values for five divisions: a is in rank 1 and the own 300 in rank 2, nobody is in rank
    // 5, so its header and its 10 are missing.
    EXPECT_EQ(best, (std::vector<int>{1000, 500, 100, 50}));
}

} // namespace
