// The game-over friends strip as cells before any widget shows them, where its
// count-up slide rests and which way it goes, and its cell widget reused across
// the player, friends and placeholders, and its add-friends cell tapped as a player
// taps it. Cells written compactly: P<rank> the ranked player, Pu the unranked one,
// F<score>:<rank> a friend, D a placeholder, + the add-friends cell.
#include "ui/social/gameover/GameOverFriendsListHandler.h"

#include "engine/input/Input.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/UserSave.h"
#include "support/EngineTest.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/social/gameover/GameOverCellHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using State = LeaderboardScreenState;

// Cells become tokens joined by single spaces, so one string comparison covers order, kind and
// rank, and a failure prints both strips in full. The pure Compose cases and the live strip's
// content are both read through it.
std::string Describe(const std::vector<GameOverFriendsListCell>& cells) {
    std::string out;
    for (const GameOverFriendsListCell& cell : cells) {
        if (!out.empty()) out += ' ';
        // There is no default branch: a cell kind without a case here would add no token, so a new
        // kind needs its own letter before a case can expect it.
        switch (cell.cellType) {
        case FriendsListCellType::Player:
            out += cell.isPlayerRanked ? "P" + std::to_string(cell.rank) : std::string("Pu");
            break;
        case FriendsListCellType::Friend:
            // The entry is dereferenced unchecked, so a Friend cell must carry one. A friend with
            // 900 points in first place reads F900:1.
            out += "F" + std::to_string(cell.friendEntry->score) + ":" + std::to_string(cell.rank);
            break;
        case FriendsListCellType::Dummy:
            // Placeholders are expected to carry rank 0. With any other rank the token becomes D?,
            // which no expected string contains, so the comparison fails.
            out += cell.rank == 0 ? "D" : "D?";
            break;
        case FriendsListCellType::AddFriends:
            out += "+";
            break;
        }
    }
    return out;
}

// Each token brings its own leading space, so the result can be appended straight after "Pu" or
// "Pu +". The count comes from the placeholder table, so the expected strings follow it when
// entries are added or removed.
std::string Dummies() {
    std::string out;
    for (size_t i = 0; i < LeaderboardDummyData::dummyData.size(); ++i)
        out += " D";
    return out;
}

// The list keeps the order given and does not sort, which is why the cases list their scores best
// first. The friends get a score and no profile.
SocialManager::FriendList Friends(const std::vector<int>& scores) {
    SocialManager::FriendList list;
    for (int score : scores) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        list.push_back(f);
    }
    return list;
}

// Compose works from its inputs alone, so these cases need no scene, no network and no fixture.
TEST(GameOverFriendsListComposeTest, CellsByState) {
    struct Case {
        const char* name;
        State state;
        std::vector<int> friends; // best first
        int best;
        std::string cells;
    };
    // Ranks count the player and friends together, and the add-friends cell takes none. With 900,
    // 500, 100 and a best of 500, 900 is 1, the player goes before the equal 500 as 2, and the
    // friends after the add-friends cell continue with 3 and 4. In Game Center that cell stands
    // between the player and the next friend, so a player in last place has none after it.
    const Case cases[] = {
        {"offline: the player unranked, the add-friends cell, twelve placeholders",
         State::Offline,
         {},
         500,
         "Pu +" + Dummies()},
        {"offline ignores friends the manager still holds", State::Offline, {900}, 500, "Pu +" + Dummies()},
        {"age-restricted: no add-friends cell", State::AgeRestricted, {}, 500, "Pu" + Dummies()},
        {"Game Center 900/500/100, best 500: the player before the equal score",
         State::GameCenter,
         {900, 500, 100},
         500,
         "F900:1 P2 + F500:3 F100:4"},
        {"social network, best above all: the player first, no add-friends cell",
         State::Facebook,
         {900, 500},
         1000,
         "P1 F900:2 F500:3"},
        {"both networks: as the social network", State::FacebookAndGamecenter, {900, 500}, 600, "F900:1 P2 F500:3"},
        {"Game Center, every friend above: the player last without an add-friends cell",
         State::GameCenter,
         {900, 500},
         100,
         "F900:1 F500:2 P3"},
        {"Game Center without friends: the player alone", State::GameCenter, {}, 100, "P1"},
        {"social network without friends: the player alone", State::Facebook, {}, 100, "P1"},
    };
    for (const Case& c : cases) {
        GameOverFriendsListHandler::Inputs inputs;
        inputs.state = c.state;
        inputs.friends = Friends(c.friends);
        inputs.highScore = c.best;
        // EXPECT lets the remaining states run after a mismatch, and the case name tells which
        // state it was.
        EXPECT_EQ(Describe(GameOverFriendsListHandler::Compose(inputs)), c.cells) << c.name;
    }
}

// The expected targets fit the player's index less 2, held between 0 and the count less 6. Index
// 10 of 20 gives 8; index 18 gives 16, held to 14; index 1 of 5 gives 0, as both bounds fall to 0
// or below.
TEST(GameOverFriendsListComposeTest, WhereTheSlideRestsAndWhichWayItGoes) {
    struct Case {
        const char* name;
        // myIndex is a zero-based cell index, with -1 for a strip that has no player cell; the
        // target is then the start of the strip.
        int myIndex, count;
        bool peeked;
        int target;
        bool slides;
        int selection, direction;
    };
    // The selection lies one cell from the target on the side of the direction: 8 + 1 = 9 going
    // onward, 14 - 1 = 13 going back. The direction turns on the cells left from the target: 20 -
    // 13 = 7 goes onward, 20 - 14 = 6 goes back. A strip of 5 resting at 0 would have to go back
    // to -1, so it gets no slide.
    const Case cases[] = {
        {"the player at 10 of 20: set to 9, slides onward", 10, 20, false, 8, true, 9, +1},
        {"the player at 18 of 20: clamped to 14, set to 13, slides back", 18, 20, false, 14, true, 13, -1},
        {"the player first (offline): set to 1, slides onward", 0, 14, false, 0, true, 1, +1},
        {"six cells left exactly: back", 16, 20, false, 14, true, 13, -1},
        {"seven cells left: onward", 15, 20, false, 13, true, 14, +1},
        {"a short strip at its start stays", 1, 5, false, 0, false, 0, 0},
        {"already slid this showing", 10, 20, true, 8, false, 0, 0},
        {"no player cell", -1, 20, false, 0, true, 1, +1},
    };
    for (const Case& c : cases) {
        // The target is checked for every case, even one without a slide: a strip that has already
        // slid still has a resting place, 8 for index 10 of 20.
        EXPECT_EQ(GameOverFriendsListHandler::TargetPosition(c.myIndex, c.count), c.target) << c.name;
        const auto slide = GameOverFriendsListHandler::PlanSlide(c.myIndex, c.count, c.peeked);
        // This must be an ASSERT, since a missing slide would otherwise be dereferenced below. A
        // failure here ends the whole test, so the later cases do not run.
        ASSERT_EQ(slide.has_value(), c.slides) << c.name;
        // For cases without a slide, the zeros in the selection and direction columns are fillers
        // and are not compared.
        if (!slide) continue;
        EXPECT_EQ(slide->selection, c.selection) << c.name;
        EXPECT_EQ(slide->direction, c.direction) << c.name;
    }
}

// ---- the cell widget

template <class T>
T* Part(engine::GameObject& parent, const char* name) {
    // Every part sits on a game object of its own, so the cell can switch one off without touching
    // its neighbours, and the tests can read each one's active flag separately.
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    go->transform()->SetParent(parent.transform(), false);
    return go->AddComponent<T>();
}

// The cell is put together by hand: its fields are filled directly with bare parts, so the tests
// depend on what the Init methods do with them and not on a layout. A field newly used by the cell
// has to be filled here as well.
class GameOverCellHelperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Cell");
        cell = root->AddComponent<GameOverCellHelper>();
        engine::GameObject* normal = engine::GameObject::CreateAsset("Normal");
        normal->transform()->SetParent(root->transform(), false);
        engine::GameObject* add = engine::GameObject::CreateAsset("Add");
        add->transform()->SetParent(root->transform(), false);
        // These two are whole sides of the cell, of which one shows at a time. The widgets below
        // hang under the normal side, apart from the add-friends label.
        cell->_normalFriendContainer = normal;
        cell->_addFriendsContainer = add;
        cell->_cellBackground = Part<engine::ui::Sprite>(*normal, "Background");
        cell->_friendPicture = Part<engine::ui::TextureWidget>(*normal, "Picture");
        cell->_rankBackground = Part<engine::ui::Sprite>(*normal, "RankBackground");
        cell->_rankNumber = Part<engine::ui::Label>(*normal, "Rank");
        cell->_friendName = Part<engine::ui::Label>(*normal, "Name");
        cell->_friendScore = Part<engine::ui::Label>(*normal, "Score");
        cell->_dummyImage = Part<engine::ui::Sprite>(*normal, "DummyImage");
        cell->_dummyBackground = Part<engine::ui::Sprite>(*normal, "DummyBackground");
        cell->_addFriendsLabel = Part<engine::ui::Label>(*add, "Label");
    }
    // The name goes in as the Game Center alias and no image is set, so a cell filled with this
    // friend starts on the placeholder picture.
    static std::shared_ptr<Friend> MakeFriend(const std::string& name, int score) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        f->gcProfile = std::make_shared<GameCenterProfile>();
        f->gcProfile->alias = name;
        return f;
    }
    // activeSelf is the part's own flag and ignores its parents, so these helpers can report true
    // while the whole normal side is hidden. The containers are therefore checked separately.
    bool PictureShown() const { return cell->_friendPicture->gameObject()->activeSelf(); }
    bool DummyShown() const { return cell->_dummyImage->gameObject()->activeSelf(); }
    bool RankShown() const { return cell->_rankNumber->gameObject()->activeSelf(); }

    GameOverCellHelper* cell = nullptr;
};

// One cell goes through every kind in turn, so each Init has to undo what the one before it left
// behind, as happens when a scrolling list reuses cells.
TEST_F(GameOverCellHelperTest, EachKindShowsItsNameScoreAndRank) {
    const std::shared_ptr<Friend> ana = MakeFriend("Ana", 900);
    cell->InitFriend(ana, 3);
    EXPECT_EQ(cell->_friendName->text(), "Ana");
    EXPECT_EQ(cell->_friendScore->text(), "900");
    EXPECT_EQ(cell->_rankNumber->text(), "3");
    EXPECT_TRUE(RankShown());
    EXPECT_TRUE(DummyShown()) << "no picture yet";

    // Coming straight after Ana, this shows that her score, her rank and the link to her are all
    // cleared.
    cell->InitDummy(LeaderboardDummyData::dummyData[0]);
    EXPECT_EQ(cell->_friendScore->text(), GameOverCellHelper::DUMMY_SCORE_PLACEHOLDER);
    EXPECT_FALSE(RankShown());
    EXPECT_TRUE(cell->isDummy());
    EXPECT_EQ(cell->shownFriend(), nullptr);

    // The order matters: the placeholder left the rank hidden, so true has to switch it on and
    // false has to switch it off again. With false first, the leftover state would satisfy the
    // check.
    for (bool ranked : {true, false}) {
        cell->InitLocalUser(2, ranked);
        EXPECT_TRUE(cell->isLocalUser());
        EXPECT_EQ(RankShown(), ranked);
        EXPECT_EQ(cell->_rankBackground->gameObject()->activeSelf(), ranked);
    }

    int clicks = 0;
    cell->InitAddFriends([&] { ++clicks; });
    EXPECT_FALSE(cell->_normalFriendContainer->activeSelf());
    EXPECT_TRUE(cell->_addFriendsContainer->activeSelf());
    cell->OnAddFriendsClicked();
    EXPECT_EQ(clicks, 1);
    // Filled again, the cell drops the add-friends action and shows its normal side.
    cell->InitDummy(LeaderboardDummyData::dummyData[1]);
    cell->OnAddFriendsClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(cell->_normalFriendContainer->activeSelf());
    EXPECT_FALSE(cell->_addFriendsContainer->activeSelf());
}

TEST_F(GameOverCellHelperTest, ALatePictureReplacesThePlaceholderOnlyWhileTheCellShowsItsFriend) {
    const std::shared_ptr<Friend> ana = MakeFriend("Ana", 900);
    const auto picture = std::make_shared<engine::Texture2D>(2, 2);
    cell->InitFriend(ana, 1);
    ASSERT_TRUE(DummyShown());
    // Setting the image does not tell the cell anything; the updated event does, so the image has
    // to be in place before the event fires.
    ana->gcProfile->image = picture;
    ana->updated.Invoke();
    EXPECT_TRUE(PictureShown());
    EXPECT_FALSE(DummyShown());
    EXPECT_EQ(cell->_friendPicture->mainTexture(), picture);

    // Reused for a placeholder, the cell no longer follows Ana.
    cell->InitDummy(LeaderboardDummyData::dummyData[0]);
    EXPECT_TRUE(DummyShown());
    // Ana still has her picture, so a cell that went on following her would swap the placeholder
    // for it here.
    ana->updated.Invoke();
    EXPECT_TRUE(DummyShown());
    EXPECT_FALSE(PictureShown());
    // This is checked apart from the visible result, because a handler that stayed subscribed but
    // ignored the event would pass the two checks above.
    EXPECT_FALSE(ana->updated.HasSubscribers());
}

// Like the social manager, it refuses a login while one runs.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        // Counted before the refusal, so logins is the number of attempts and not of logins
        // started: a double tap gives 2.
        ++logins;
        // A refused call returns before its callback is stored, so the first login's callback
        // stays pending.
        if (running) return false;
        running = true;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    // The flags change before the callback runs, so code called from it already sees the new login
    // state.
    void Finish(bool success) {
        loggedIn = success;
        running = false;
        // The stored callback is emptied before it is called, so a login started from inside it
        // can store its own without having it wiped afterwards.
        if (pending) std::exchange(pending, nullptr)(success);
    }
    bool loggedIn = false;
    bool running = false;
    int logins = 0;
    std::function<void(bool)> pending;
};

class GameOverFriendsStripLoginTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        // An adult birthday and consent keep the strip out of the age-restricted state, which has
        // no add-friends cell to tap.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        // The payout action is global, so it is reset here and again in TearDown to keep one
        // test's action from reaching the next.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        SocialNetwork::Install(&social);
        SlideInTemplates::Register();
        connections.push_back(
            UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) { banners.push_back(shown); }));
        connections.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
            [this](FacebookRewardsInfo::FacebookRewardType, int32_t) { ++paid; }));
        Controller();
    }
    void TearDown() override {
        // The network is a member of this fixture, so its pointer must be withdrawn before the
        // fixture is destroyed. The slide-in templates stay registered until the base fixture has
        // torn down.
        SocialNetwork::Remove(&social);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        ScreenControllerTest::TearDown();
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
    }
    // Placed and reloaded as the game-over screen does with its strip.
    GameOverFriendsListHandler& Show() {
        engine::GameObject* asset = engine::GameObject::CreateAsset("FriendsList");
        asset->AddComponent<engine::ui::Panel>()->SetDepth(10);
        GameOverFriendsListHandler::Create(*asset);
        engine::GameObject* container = engine::Instantiate(asset, root->transform());
        Frames(2);
        auto* strip = container->GetComponent<GameOverFriendsListHandler>();
        strip->ReloadFriends();
        Frames(2);
        return *strip;
    }
    // Each cell carries both sides, so the add-friends cell is recognised by its active container
    // and not by its type. The search covers the cells the recycler has in use, and gives null
    // when none of them shows that side.
    static engine::GameObject* AddFriendsButton(GameOverFriendsListHandler& strip) {
        for (const auto& c : strip._scrollView->recycler()->activeContainers) {
            const auto* cell = c->prefabInstance->GetComponent<GameOverCellHelper>();
            if (cell->_addFriendsContainer->activeSelf())
                return cell->_addFriendsContainer->transform()->Find("AddFriendsButton")->gameObject();
        }
        return nullptr;
    }
    // Both taps land before the next frame runs.
    void DoubleTap(engine::Vector2 at) {
        for (int tap = 0; tap < 2; ++tap)
            for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
                engine::Touch touch;
                touch.position = at;
                touch.phase = phase;
                engine::Input::InjectTouch(touch);
            }
        // One frame follows all four touches, so no frame passes between the taps in which the
        // strip could react to the first.
        Frame();
    }
    // Slide-ins already shown and those still queued are added together, so the count does not
    // depend on how far the queue has got.
    int Banners(FacebookSlideInState state) const {
        int n = 0;
        for (const SlideIn& b : banners)
            if (b.type == SlideInType::Facebook && b.facebookState == state) ++n;
        for (const SlideIn& b : controller->slideInQueue())
            if (b.type == SlideInType::Facebook && b.facebookState == state) ++n;
        return n;
    }

    Social social;
    std::vector<SlideIn> banners;
    int paid = 0;
};

// The second tap of a double tap is refused as the first login runs; that login
// still ends with the strip's slide-in.
TEST_F(GameOverFriendsStripLoginTest, ADoubleTappedAddFriendsCellEndsItsLoginWithOneSlideIn) {
    struct Case {
        const char* name;
        bool success;
        FacebookSlideInState shown;
    };
    const Case cases[] = {
        {"failed", false, FacebookSlideInState::ConnectFailed},
        {"succeeded, the reward paid before", true, FacebookSlideInState::ConnectSucceeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the reward marked as already paid, a successful login must not pay again, which is
        // why paid is expected to stay 0 in both cases.
        UserSave::SetHasPaidOutFacebookReward(true);
        GameOverFriendsListHandler& strip = Show();
        ASSERT_EQ(Describe(strip.content()), "Pu +" + Dummies());
        engine::GameObject* button = AddFriendsButton(strip);
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        // The taps go to a screen position, not to the button, so anything lying above it would
        // take them and the test would fail later with less to go on.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, button) << "something covers the cell";
        DoubleTap(centre);
        ASSERT_EQ(social.logins, 2) << "both taps reached the cell";
        // The refusal of the second attempt must not clear the running state that belongs to the
        // first.
        EXPECT_TRUE(strip.facebookLoginRunning());

        // The network's callback comes first and the payout action second, both with the same
        // outcome; the frames after them give the slide-in time to be queued and shown.
        social.Finish(c.success);
        HouseKeeper::TriggerActionForFacebookPayout(c.success);
        Frames(120);
        EXPECT_EQ(Banners(c.shown), 1);
        // The sum rules out the other outcome as well: a success banner together with a failure
        // banner would give 2.
        EXPECT_EQ(Banners(FacebookSlideInState::ConnectFailed) + Banners(FacebookSlideInState::ConnectSucceeded), 1);
        EXPECT_EQ(paid, 0);
        EXPECT_FALSE(strip.facebookLoginRunning());

        // The next case starts from a clean scene: the old strip is switched off and destroyed,
        // and the recorded and queued slide-ins are dropped, or they would be counted again.
        strip.gameObject()->SetActive(false);
        engine::Destroy(strip.gameObject());
        Frames(2);
        controller->ClearSlideIns();
        banners.clear();
        // Assigning in place resets the state while the object keeps its address, so the installed
        // pointer still holds.
        social = Social{};
    }
}

} // namespace
