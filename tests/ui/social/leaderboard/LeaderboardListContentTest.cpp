// The leaderboard's rows as the list owners compose them, written compactly: P a
// player row (u when unranked), F<score> a friend, D a placeholder, each with its
// rank and d (dark) or c (clear); S a spacer; Hg and Hf the Game Center and the
// social-network headers; ^ the overlay anchor; * a row that locks dragging.
#include "ui/social/leaderboard/LeaderboardListContent.h"

#include "ui/framework/colors/ColorData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using State = LeaderboardScreenState;

// Turns the built rows into one string, so a whole list is compared at once and a failure prints
// both lists in readable form. "P1d^*" is a ranked player row with rank 1, dark, anchoring the
// overlay and locking the drag.
std::string Describe(const std::vector<LeaderboardCell>& rows) {
    std::string out;
    for (const LeaderboardCell& row : rows) {
        if (!out.empty()) out += ' ';
        switch (row.cellType) {
        case LeaderboardCellType::Player:
            out += std::string("P") + (row.isPlayerRanked ? "" : "u") + std::to_string(row.rank) +
                   (row.useDarkColor ? "d" : "c");
            break;
        case LeaderboardCellType::Friend:
            // Names the friend by score, since the friends made here have no profile. The entry is
            // dereferenced unchecked, so a Friend row without one would crash here and not print.
            out += "F" + std::to_string(row.friendEntry->score) + ":" + std::to_string(row.rank) +
                   (row.useDarkColor ? "d" : "c");
            break;
        case LeaderboardCellType::DummyFriend:
            out += "D" + std::to_string(row.rank) + (row.useDarkColor ? "d" : "c");
            break;
        case LeaderboardCellType::Space:
            out += "S";
            break;
        case LeaderboardCellType::Header:
            // The two kinds of header differ here by colour alone. A header in some third colour
            // becomes "H?", which matches none of the expected strings.
            out += row.headerColor == UI::ColorData::instance().bulbasaur ? "Hg"
                   : row.headerColor == UI::ColorData::instance().ocean   ? "Hf"
                                                                          : "H?";
            break;
        default:
            out += "?";
        }
        // The marks are appended in this order, so an expected string has to write ^ before *.
        if (row.adjustOverlay) out += '^';
        if (row.lockList) out += '*';
    }
    return out;
}

// The twelve placeholders from `first` on, alternating from `dark`, each with `suffix`.
std::string Dummies(int first, bool dark, const std::string& suffix = "") {
    std::string out;
    for (int i = 0; i < 12; ++i) {
        if (!out.empty()) out += ' ';
        // The first placeholder takes the colour asked for and the next ones alternate. Dummies(4,
        // false, "*") starts "D4c* D5d*" and ends "D15d*".
        out += "D" + std::to_string(first + i) + ((i % 2 == 0) == dark ? "d" : "c") + suffix;
    }
    return out;
}

// Keeps the given order and does not sort, so the scores have to be passed best first. Equal
// scores become separate friends.
SocialManager::FriendList Friends(const std::vector<int>& scores) {
    SocialManager::FriendList list;
    for (int score : scores) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        list.push_back(f);
    }
    return list;
}

// One input state with all that is expected of the content built from it. The row string covers
// types, ranks, colours, anchor and lock.
struct Case {
    const char* name;
    State state;
    std::vector<int> friends; // best first
    int best;
    bool incentivesDisallowed;
    std::string rows;
    bool banner;
    bool overlay;
    // The position in the whole row list, headers included, so it can differ from rank minus one:
    // in "Hg* F5000:1d* P2c*" the player has rank 2 and index 2.
    int myIndex;
    int scrollTo; // -1: none
};

TEST(LeaderboardListContentTest, RowsBannerOverlayAndScrollByState) {
    // With friends at 5000 and 1200 and a best of 3000, the player goes between them at rank 2,
    // and the placeholders carry on from rank 4. Three Game Center friends still give a locked
    // list with placeholders, while four give a draggable one without. The selection expected for
    // scrolling lies two rows above the player, as in index 5 giving 3, and there is none where
    // the player's index is 2 or less.
    const Case cases[] = {
        {"offline: the unranked player anchors the overlay over the placeholders",
         State::Offline,
         {},
         100,
         false,
         "Pu1d^* " + Dummies(1, false, "*"),
         true,
         true,
         0,
         -1},
        {"offline where the country hides the incentives: no banner, the rest alike",
         State::Offline,
         {},
         100,
         true,
         "Pu1d^* " + Dummies(1, false, "*"),
         false,
         true,
         0,
         -1},
        {"age-restricted: only the unranked player, nothing locked",
         State::AgeRestricted,
         {500, 50},
         100,
         false,
         "Pu1d",
         false,
         false,
         0,
         -1},
        {"social network with no friends: the ranked player alone",
         State::Facebook,
         {},
         100,
         false,
         "P1d^*",
         false,
         false,
         0,
         -1},
        {"Game Center with no friends: ranked 1, placeholders 2 to 13",
         State::GameCenter,
         {},
         100,
         false,
         "P1d^* " + Dummies(2, false, "*"),
         true,
         true,
         0,
         -1},
        {"Game Center 5000 and 1200 with best 3000",
         State::GameCenter,
         {5000, 1200},
         3000,
         false,
         "Hg* F5000:1d* P2c* F1200:3d* S* S* S^* Hf* " + Dummies(4, false, "*") + " S*",
         true,
         true,
         2,
         -1},
        {"Game Center with 3 friends: still locked, the placeholders follow",
         State::GameCenter,
         {900, 800, 700},
         100,
         false,
         "Hg* F900:1d* F800:2c* F700:3d* P4c* S* S* S^* Hf* " + Dummies(5, true, "*") + " S*",
         true,
         true,
         4,
         2},
        {"Game Center with 4 friends: draggable, no placeholders, scrolls",
         State::GameCenter,
         {900, 800, 700, 600},
         100,
         false,
         "Hg F900:1d F800:2c F700:3d F600:4c P5d S",
         true,
         false,
         5,
         3},
        {"a friend level with the best ranks below the player",
         State::Facebook,
         {700, 500, 500, 20},
         500,
         false,
         "F700:1d P2c F500:3d F500:4c F20:5d S",
         false,
         false,
         1,
         -1},
        {"the player below every friend",
         State::FacebookAndGamecenter,
         {700, 600, 500, 400},
         10,
         false,
         "F700:1d F600:2c F500:3d F400:4c P5d S",
         false,
         false,
         4,
         2},
        {"the player above every friend",
         State::Facebook,
         {70, 60},
         1000,
         false,
         "P1d F70:2c F60:3d S",
         false,
         false,
         0,
         -1},
        {"a Game Center list in a country without incentives keeps its rows",
         State::GameCenter,
         {5000},
         10,
         true,
         "Hg* F5000:1d* P2c* S* S* S^* Hf* " + Dummies(3, true, "*") + " S*",
         false,
         true,
         2,
         -1},
    };
    for (const Case& c : cases) {
        const SocialManager::FriendList friends = Friends(c.friends);
        // A new object for each case, so nothing carries over from the one before; the rebuild of
        // a used object has its own test.
        LeaderboardListContent content;
        LeaderboardListContent::Inputs inputs;
        inputs.state = c.state;
        // A plain pointer to the list declared at the top of this iteration, which therefore
        // outlives the Build call that reads it.
        inputs.friends = &friends;
        inputs.highScore = c.best;
        inputs.incentivesDisallowed = c.incentivesDisallowed;
        content.Build(inputs);
        EXPECT_EQ(Describe(content.cells()), c.rows) << c.name;
        EXPECT_EQ(content.bannerActive(), c.banner) << c.name;
        EXPECT_EQ(content.lockOverlayActive(), c.overlay) << c.name;
        EXPECT_EQ(content.GetMyIndexInTheList(), c.myIndex) << c.name;
        // An empty selection is folded into -1, the value the table uses for none.
        EXPECT_EQ(content.ScrollSelection().value_or(-1), c.scrollTo) << c.name;
    }
}

TEST(LeaderboardListContentTest, ARebuildStartsTheRanksAndColoursAgain) {
    const SocialManager::FriendList many = Friends({900, 800, 700, 600, 500});
    const SocialManager::FriendList one = Friends({900});
    LeaderboardListContent content;
    // The braces fill Inputs by position: state, friends, best score, incentives flag. Reordering
    // its members would change what these calls mean.
    content.Build({State::Facebook, &many, 100, false});
    // The first build hands out ranks 1 to 6, for five friends and the player. If the counter or
    // the alternating colour survived, the player would not come back as a dark rank 1, and old
    // rows would still stand before him.
    content.Build({State::Facebook, &one, 1000, false});
    EXPECT_EQ(Describe(content.cells()), "P1d F900:2c S");
}

TEST(LeaderboardListContentTest, ScrollsOnlyForSocialListsAndLongGameCenterLists) {
    struct Row {
        State state;
        size_t friends;
        bool scrolls;
    };
    // The pairs pin the limits. A social-network list scrolls even with no friends, a Game Center
    // list from four friends on, and an offline or age-restricted one not even with ten. This
    // answer is separate from ScrollSelection, which gives a row for the Game Center case with
    // three friends above.
    const Row rows[] = {
        {State::Offline, 10, false},   {State::AgeRestricted, 10, false},
        {State::Facebook, 0, true},    {State::FacebookAndGamecenter, 1, true},
        {State::GameCenter, 3, false}, {State::GameCenter, 4, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LeaderboardListContent::ScrollsToPlayer(r.state, r.friends), r.scrolls)
            << static_cast<int>(r.state) << " with " << r.friends;
}

} // namespace
