// The vertical game-over leaderboard: its rows by state and friends, where the login
// row goes (after the player in a long Game Center list, after the friends in a short
// one, nowhere where the country forbids the incentive), the drag lock on reused rows,
// and the login row tapped as a player does.
#include "ui/social/gameover/GameOverLeaderboardHandler.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/records/ProfileRecords.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/login/FriendsLoginFBButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using State = LeaderboardScreenState;
using CellType = LeaderboardGameoverCellType;

// P<rank> the ranked player, Pu the unranked one, F<score>:<rank> a friend, L the login
// row (L0 in its no-friends wording), S the space row; a trailing * marks a locked row.
std::string Describe(const std::vector<LeaderboardGameoverCell>& cells) {
    // Rows become tokens separated by single spaces, so one comparison covers order, kind, rank,
    // wording and lock.
    std::string out;
    for (const LeaderboardGameoverCell& cell : cells) {
        if (!out.empty()) out += ' ';
        switch (cell.cellType) {
        case CellType::Player:
            out += cell.isPlayerRanked ? "P" + std::to_string(cell.rank) : std::string("Pu");
            break;
        case CellType::Friend:
            // The entry is dereferenced unchecked, so a Friend row must carry one.
            out += "F" + std::to_string(cell.friendEntry->score) + ":" + std::to_string(cell.rank);
            break;
        case CellType::FacebookButton:
            out += cell.noFriends ? "L0" : "L";
            break;
        case CellType::Space:
            out += "S";
            break;
        }
        // The lock is marked after the switch, for any kind of row, so a locked login row without
        // friends reads L0*.
        if (cell.lockList) out += '*';
    }
    return out;
}

// The order given is kept, so callers pass the scores best first.
SocialManager::FriendList Friends(const std::vector<int>& scores) {
    SocialManager::FriendList list;
    for (int score : scores) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        list.push_back(f);
    }
    return list;
}

// Offline and age-restricted rows ignore the friends passed in, which is why some of those cases
// hold a 900 that must not appear.
TEST(GameOverLeaderboardComposeTest, RowsAndTheLoginRowByStateFriendsAndCountry) {
    struct Case {
        const char* name;
        State state;
        std::vector<int> friends; // best first
        int best;
        // This removes the login row from a Game Center list, but the offline list keeps its own
        // whatever the value.
        bool incentivesDisallowed;
        std::string rows;
    };
    // The login row takes no rank. With 900, 800, 500, 300, 100 and a best of 500, the player is 3
    // before the equal score, the login row follows, and the friends go on with 4, 5 and 6. With
    // two Game Center friends the player and friend rows are locked while the login and space rows
    // are not; with four, nothing is locked. A social-network list with friends is not locked even
    // with a single one.
    const Case cases[] = {
        {"offline: the unranked player and the no-friends login row", State::Offline, {900}, 500, false, "Pu L0"},
        {"offline shows the login row whatever the country", State::Offline, {}, 500, true, "Pu L0"},
        {"age-restricted: only the locked unranked player", State::AgeRestricted, {900}, 500, false, "Pu*"},
        {"Game Center without friends: the locked player and the no-friends login row",
         State::GameCenter,
         {},
         500,
         false,
         "P1* L0*"},
        {"social network without friends: the player alone, locked", State::Facebook, {}, 500, false, "P1*"},
        {"Game Center with 2 friends: the login row after all friends, then the space row",
         State::GameCenter,
         {900, 100},
         500,
         false,
         "F900:1* P2* F100:3* L S"},
        {"Game Center with 5 friends: the login row right after the player, nothing locked",
         State::GameCenter,
         {900, 800, 500, 300, 100},
         500,
         false,
         "F900:1 F800:2 P3 L F500:4 F300:5 F100:6 S"},
        {"Game Center with 5 friends, a country without incentives: no login row at all",
         State::GameCenter,
         {900, 800, 500, 300, 100},
         500,
         true,
         "F900:1 F800:2 P3 F500:4 F300:5 F100:6 S"},
        {"Game Center with 2 friends, a country without incentives",
         State::GameCenter,
         {900, 100},
         500,
         true,
         "F900:1* P2* F100:3* S"},
        {"Game Center with 4 friends all above: the player last with the login row after it",
         State::GameCenter,
         {900, 800, 700, 600},
         500,
         false,
         "F900:1 F800:2 F700:3 F600:4 P5 L S"},
        {"social network: the player before an equal score, no login row",
         State::Facebook,
         {900, 500, 100},
         500,
         false,
         "F900:1 P2 F500:3 F100:4 S"},
        {"both networks, best above all: the player first",
         State::FacebookAndGamecenter,
         {900},
         1000,
         false,
         "P1 F900:2 S"},
    };
    for (const Case& c : cases) {
        GameOverLeaderboardHandler::Inputs inputs;
        inputs.state = c.state;
        inputs.friends = Friends(c.friends);
        inputs.highScore = c.best;
        inputs.incentivesDisallowed = c.incentivesDisallowed;
        EXPECT_EQ(Describe(GameOverLeaderboardHandler::Compose(inputs)), c.rows) << c.name;
    }
}

// The scores 900, 800, player, 500, 300 must read d, c, d, c, d. If the login row after the player
// used up a turn, the last two would swap and give dcddc.
TEST(GameOverLeaderboardComposeTest, DarkAndClearRowsAlternateOverPlayerFriendsAndTheOfflineLoginRow) {
    GameOverLeaderboardHandler::Inputs inputs;
    inputs.state = State::GameCenter;
    inputs.friends = Friends({900, 800, 500, 300});
    inputs.highScore = 500;
    std::string dark;
    for (const LeaderboardGameoverCell& cell : GameOverLeaderboardHandler::Compose(inputs))
        if (cell.cellType == CellType::Friend || cell.cellType == CellType::Player)
            dark += cell.useDarkColour ? 'd' : 'c';
    // The login row between the player and 500 takes no turn.
    EXPECT_EQ(dark, "dcdcd");
    // The index is zero-based and counts rows of the list: two friends stand above the player, so
    // it is 2. An empty list has no player row and gives -1.
    EXPECT_EQ(GameOverLeaderboardHandler::GetMyIndexInTheList(GameOverLeaderboardHandler::Compose(inputs)), 2);
    EXPECT_EQ(GameOverLeaderboardHandler::GetMyIndexInTheList({}), -1);
}

// A network that stays logged out, so the list remains offline, and that keeps a login's callback
// without ever calling it: an accepted login stays running until something else ends it.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return false; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        // Attempts are counted before the refusal, so a tap that gets refused still shows that it
        // arrived.
        ++logins;
        if (!accepts) return false;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override {}
    bool accepts = true;
    int logins = 0;
    std::function<void(bool)> pending;
};

class GameOverLeaderboardListTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        // An adult birthday and consent keep the list out of the age-restricted state, which has
        // no login row.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        // The payout action is global and a login may replace it, so it is reset before and after
        // each test.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        SocialNetwork::Install(&social);
        SlideInTemplates::Register();
        Controller();
    }
    void TearDown() override {
        // The installed network is a member of this fixture and must be withdrawn before it is
        // destroyed.
        SocialNetwork::Remove(&social);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        ScreenControllerTest::TearDown();
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
    }
    GameOverLeaderboardHandler& Show() {
        // Built as a template, placed as the screen that holds it places it.
        engine::GameObject* asset = engine::GameObject::CreateAsset("GameOverLeaderboard");
        asset->AddComponent<engine::ui::Panel>()->SetDepth(10);
        GameOverLeaderboardHandler::Create(*asset);
        engine::GameObject* container = engine::Instantiate(asset, root->transform());
        Frames(3);
        return *container->GetComponent<GameOverLeaderboardHandler>();
    }
    // Looks among the rows the recycler has in use for one with a child of this name, and gives
    // null when the login row is not among them.
    static engine::GameObject* LoginButtonOf(GameOverLeaderboardHandler& handler) {
        for (const auto& c : handler._scrollView->recycler()->activeContainers)
            if (engine::Transform* t = c->prefabInstance->transform()->Find("LoginButton")) return t->gameObject();
        return nullptr;
    }
    // False means that no tap was sent, either because the row is not there or because something
    // else lies over its centre. It says nothing about whether the login was accepted.
    bool TapLogin(GameOverLeaderboardHandler& handler) {
        engine::GameObject* button = LoginButtonOf(handler);
        if (!button) return false;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != button) return false;
        Tap(centre);
        // The frames let the tap pass through the button and the list before the caller looks at
        // the result.
        Frames(2);
        return true;
    }

    Social social;
};

TEST_F(GameOverLeaderboardListTest, OfflineTheLoginRowInTheListStartsTheLoginAndShowsItConnecting) {
    GameOverLeaderboardHandler& handler = Show();
    ASSERT_EQ(Describe(handler.content()), "Pu L0");
    engine::GameObject* button = LoginButtonOf(handler);
    ASSERT_NE(button, nullptr) << "the login row is in view";
    // The component is kept across the tap, so the later check shows that this same row changed
    // its look, not that a new row replaced it.
    auto* login = button->GetComponent<FriendsLoginFBButton>();
    EXPECT_FALSE(login->connecting());

    ASSERT_TRUE(TapLogin(handler)) << "something covers the login row";
    EXPECT_EQ(social.logins, 1);
    EXPECT_TRUE(login->connecting());
    EXPECT_TRUE(handler.facebookLoginRunning());

    // Leaving the game-over screen mid-login hands the payout back to the default.
    handler.gameObject()->SetActive(false);
    // The network never finishes this login, so switching the object off is what ends it here.
    EXPECT_FALSE(handler.facebookLoginRunning());
}

TEST_F(GameOverLeaderboardListTest, ARefusedLoginLeavesTheLoginRowInItsLoginLook) {
    // Set before the list is shown, so the very first tap meets a refusal.
    social.accepts = false;
    GameOverLeaderboardHandler& handler = Show();
    ASSERT_TRUE(TapLogin(handler)) << "something covers the login row";
    EXPECT_EQ(social.logins, 1);
    // The button is looked up again after the tap, so the check reads the row that is in the list
    // now.
    auto* login = LoginButtonOf(handler)->GetComponent<FriendsLoginFBButton>();
    EXPECT_FALSE(login->connecting());
    EXPECT_FALSE(handler.facebookLoginRunning());
    // The second attempt counts to 2 only if the refused one left the button able to take a tap.
    social.accepts = true;
    ASSERT_TRUE(TapLogin(handler)) << "the row takes a new tap";
    EXPECT_EQ(social.logins, 2);
}

TEST_F(GameOverLeaderboardListTest, AReusedRowTakesTheDragLockOfTheRowItNowShows) {
    // The adapter is driven directly, without a scroll view around it. The login row's template is
    // null because the data in this test holds no such row.
    GameOverLeaderboardHandler::LeaderboardListAdapter adapter(
        {LeaderboardTemplates::FriendRow(), nullptr, LeaderboardTemplates::SpaceRow()}, [] { return false; });
    LeaderboardGameoverCell locked;
    locked.cellType = CellType::Player;
    locked.isPlayerRanked = true;
    locked.rank = 1;
    locked.lockList = true;
    adapter.SetDataList({locked});
    // No container is passed in, so the adapter has to supply one, which the later calls hand back
    // to it for reuse.
    std::shared_ptr<UI::TScrollView::Container> container = adapter.GetContainer(nullptr, 0, false);
    ASSERT_NE(container, nullptr);
    // The same component is read after each refill, so a lock left over from the earlier row would
    // show here.
    auto* drag = container->prefabInstance->GetComponent<engine::ui::DragScrollView>();
    ASSERT_FALSE(drag->enabled());
    // A reload with four Game Center friends: the same row now shows an unlocked friend.
    LeaderboardGameoverCell open;
    open.cellType = CellType::Friend;
    open.friendEntry = std::make_shared<Friend>();
    open.friendEntry->gcProfile = std::make_shared<GameCenterProfile>();
    open.friendEntry->gcProfile->alias = "Ana";
    open.rank = 1;
    adapter.SetDataList({open});
    // If the adapter made a new row instead of refilling this one, drag would stay disabled and
    // the next check would fail.
    adapter.GetContainer(container, 0, false);
    EXPECT_TRUE(drag->enabled());
    // The row showed the player before, so this mark has to be cleared along with the lock.
    EXPECT_FALSE(container->prefabInstance->GetComponent<FriendHelperHighScore>()->isLocalUser());
    adapter.SetDataList({locked});
    // The previous call left dragging enabled, so finding it disabled afterwards proves that this
    // pass applied the lock itself.
    adapter.GetContainer(container, 0, true);
    EXPECT_FALSE(drag->enabled()) << "the measuring pass sets it too";
}

} // namespace
