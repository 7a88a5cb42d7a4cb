// The friend marker's targets in a run: which scores show, in which order, and when
// the card is told to slide out, against a card that slides at once.
#include "tournament/ghosts/FriendGhostHandler.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "game/run/Game.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/stats/GameStats.h"
#include "social/SocialManager.h"
#include "startup/hooks/SocialLoginState.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/Settings.h"
#include "support/EngineTest.h"
#include "tournament/HeldTournament.h"
#include "tournament/SaveSupport.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/accounts/SocialManagerAccount.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ZurEra;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// A card without animation, placed on the same object as the handler. It changes state within the
// call and records the thresholds it was shown for, so a test can read the whole sequence of
// targets afterwards.
class InstantCard : public engine::Behaviour, public IFriendGhostCard {
public:
    void Init() override {}
    void NewGame() override { noFriends = false; }
    void GameOver() override { state = CardState::OffScreen; }
    void Reset() override {
        noFriends = false;
        state = CardState::OffScreen;
    }
    void NoFriendsLeft() override {
        noFriends = true;
        state = CardState::OffScreen;
    }
    // Does nothing once the handler has reported that no target is left. A threshold equal to the
    // last recorded one is not added again, so repeated calls for the same target leave one entry
    // in shown.
    void AnimateIn() override {
        if (noFriends) return;
        state = CardState::OnScreen;
        auto* handler = gameObject()->GetComponent<FriendGhostHandler>();
        if (shown.empty() || shown.back() != handler->currentThreshold()) shown.push_back(handler->currentThreshold());
    }
    // Sliding out ends at once, so the next target is requested from inside this call. The state
    // has to be set first: SetNewChallenger can bring the card back in through AnimateIn, and
    // setting OffScreen afterwards would overwrite that.
    void AnimateOut() override {
        state = CardState::OffScreen;
        gameObject()->GetComponent<FriendGhostHandler>()->SetNewChallenger();
    }
    CardState cardState() const override { return state; }
    bool noFriendsLeftToGhost() const override { return noFriends; }
    engine::ui::Label* points() const override { return pointsLabel; }
    engine::ui::Label* scoreType() const override { return titleLabel; }
    engine::ui::TextureWidget* picture() const override { return pictureWidget; }
    engine::ui::Sprite* competitorIcon() const override { return iconSprite; }
    engine::ui::Sprite* background() const override { return backgroundSprite; }
    int defaultBackgroundWidth() const override { return defaultWidth; }

    CardState state = CardState::_notset;
    bool noFriends = false;
    std::vector<int32_t> shown;
    engine::ui::Label* pointsLabel = nullptr;
    engine::ui::Label* titleLabel = nullptr;
    engine::ui::TextureWidget* pictureWidget = nullptr;
    engine::ui::Sprite* iconSprite = nullptr;
    engine::ui::Sprite* backgroundSprite = nullptr;
    int defaultWidth = 0;
};

// Plays two parts, the source of friends for the handler and the login state for the global slot.
// Both friend lists are returned in the order in which they were added, without sorting, so the
// tests add scores from low to high.
class Friends : public ITournamentSocial, public ISocialLoginState {
public:
    bool facebookIsLoggedIn() const override { return facebook; }
    bool gamecenterIsLoggedIn() const override { return gameCenter; }
    std::optional<std::string> facebookId() const override { return "me"; }
    std::optional<std::string> facebookName() const override { return "Me"; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    bool friendsConsolidated() const override { return true; }
    std::vector<SocialFriend> FriendsSortedByScore() const override { return list; }
    std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const override { return list; }
    std::shared_ptr<engine::Texture2D> localUserImage() const override { return ownImage; }
    std::vector<SocialFriend> list;
    std::shared_ptr<engine::Texture2D> ownImage;
    bool facebook = true;
    bool gameCenter = false;
};

// Runs the handler against real game statistics and saves, with the card, the friends and the
// tournament manager under the test's control. Unless a test changes it, the tutorial is done,
// challengers are switched on and the own best is 2000, which is why 2000 turns up as a target
// that no friend has.
class FriendGhostHandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetTournamentTestSave();
        GameStats::ResetForTests();
        OnboardingSave::SetIsTutorialCompleted(true);
        PlayerSave::SetHighScore(2000);
        Info::Settings::SetOptionZurEraChallengers(true);
        SocialLoginState::Install(&social);
        ZurEraRoot::SetManagerForTests(&manager);
    }
    void TearDown() override {
        // The root and the login slot point at members of this fixture, so both are cleared before
        // it goes away.
        ZurEraRoot::SetManagerForTests(nullptr);
        SocialManager::ResetForTests();
        DeviceUtility::ResetForTests();
        SocialLoginState::Remove(&social);
        GameStats::ResetForTests();
        ClearTournamentTestSave();
        EngineTest::TearDown();
    }
    // Builds a new marker object and makes card point to it, so after a second call the card of
    // the first is no longer reachable here. The card and its widgets are ready before the handler
    // is added, and the handler's source and fallback picture are set before its first frame.
    // Without an argument the fixture's own friends are used.
    FriendGhostHandler* Start(const ITournamentSocial* source = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("FriendGhost");
        card = object->AddComponent<InstantCard>();
        card->pointsLabel = engine::GameObject::Create("Points")->AddComponent<engine::ui::Label>();
        card->titleLabel = engine::GameObject::Create("Title")->AddComponent<engine::ui::Label>();
        card->pictureWidget = engine::GameObject::Create("Picture")->AddComponent<engine::ui::TextureWidget>();
        card->iconSprite = engine::GameObject::Create("Icon")->AddComponent<engine::ui::Sprite>();
        card->backgroundSprite = engine::GameObject::Create("Background")->AddComponent<engine::ui::Sprite>();
        card->defaultWidth = defaultBackgroundWidth;
        auto* handler = object->AddComponent<FriendGhostHandler>();
        handler->social = source ? source : &social;
        handler->dummyImage = dummy;
        Frame();
        return handler;
    }
    // Raises the score by running further: from 100 to 499 it adds 399 metres and recalculates. If
    // the result falls short, the next round adds what is still missing, up to four rounds. The
    // score cannot be lowered this way, so a test has to call this with rising values. The frame
    // at the end lets the handler see the new score.
    void ScoreTo(int32_t score) {
        GameStats& stats = GameStats::Instance();
        for (int i = 0; i < 4 && stats.Score() < score; ++i) {
            stats.SetMetersInCurrentGame(stats.MetersInCurrentGame() + static_cast<float>(score - stats.Score()));
            stats.CalculateScore();
        }
        ASSERT_EQ(stats.Score(), score);
        Frame();
    }
    void Friend(int32_t score) { social.list.push_back({"f" + std::to_string(score), "F", score}); }

    Friends social;
    HeldTournament manager;
    std::shared_ptr<engine::Texture2D> dummy = std::make_shared<engine::Texture2D>(2, 2);
    InstantCard* card = nullptr;
    // Copied to the card in Start, so a test has to set it before that call.
    int defaultBackgroundWidth = 0;
};

// The scores 100, 499 and 500 leave the friend at 500 in place, 501 moves on to 1200 and 1201 to
// the own best of 2000. At 1999 nothing changes, and 2001 passes the last target.
TEST_F(FriendGhostHandlerTest, FriendsThenTheOwnBestWhenNoFriendIsLeft) {
    Friend(500);
    Friend(1200);
    Start();
    for (const int32_t score : {100, 499, 500, 501, 1201, 1999, 2001})
        ScoreTo(score);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500, 1200, 2000}));
    EXPECT_TRUE(card->noFriends) << "nothing left after the own best";
}

// With a friend at 3000 the own best of 2000 is left out: 1201 leads straight from 1200 to 3000,
// and 2500 passes the own best without a change of card.
TEST_F(FriendGhostHandlerTest, AFriendAboveTheOwnBestReplacesIt) {
    Friend(500);
    Friend(1200);
    Friend(3000);
    Start();
    for (const int32_t score : {501, 1201, 2500, 3001})
        ScoreTo(score);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500, 1200, 3000}));
}

TEST_F(FriendGhostHandlerTest, AnEqualScoreIsNotPassedOneMoreIs) {
    Friend(500);
    Start();
    ScoreTo(499);
    // The card shows the points still missing, here 500 - 499 = 1.
    EXPECT_EQ(card->pointsLabel->text(), "1");
    ScoreTo(500);
    EXPECT_EQ(card->state, IFriendGhostCard::CardState::OnScreen);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500}));
    ScoreTo(501);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500, 2000}));
}

// With an own tournament score of 700, the player at 300 lies below it and the one at 700 merely
// equals it, so 1500 alone remains. The own score is not in the challenger list, yet the card
// shows it as the first target.
TEST_F(FriendGhostHandlerTest, TournamentPlayersCountOnlyAboveTheOwnTournamentScore) {
    manager.Hold("dk-52", 52, "2026-12-31T12:00:00", false, {{"p1", 300}, {"p2", 700}, {"p3", 1500}});
    manager.AddFriend("p1", 300, false);
    manager.AddFriend("p2", 700, false);
    manager.AddFriend("p3", 1500, false);
    manager.ownScore = 700;
    FriendGhostHandler* handler = Start();
    std::vector<int32_t> targets;
    for (const Challenger& c : handler->challengersDescending())
        targets.push_back(c.Score);
    EXPECT_EQ(targets, (std::vector<int32_t>{1500}));
    EXPECT_EQ(card->shown.front(), 700) << "the own tournament best before a player above it";
}

TEST_F(FriendGhostHandlerTest, TheRunStartKeepsWhatEarlierListenersSet) {
    Start();
    GameStats::Instance().SetMetersInCurrentGame(42.0f);
    // The handler also hears the start of the run. The 42 metres set before the event must survive
    // it, so the handler may not reset the statistics there.
    VARNOK::Orvane::Game::OnGameStarted.Invoke();
    EXPECT_EQ(GameStats::Instance().MetersInCurrentGame(), 42.0f);
}

TEST_F(FriendGhostHandlerTest, NoMarkerBeforeTheTutorialIsDone) {
    OnboardingSave::SetIsTutorialCompleted(false);
    Friend(500);
    Start();
    EXPECT_TRUE(card->shown.empty());
}

// The own best is a target in its own right, so an empty friend list does not count as nothing
// left until 2000 has been passed.
TEST_F(FriendGhostHandlerTest, WithoutFriendsTheOwnBestStillShows) {
    Start();
    EXPECT_EQ(card->shown, (std::vector<int32_t>{2000}));
    EXPECT_FALSE(card->noFriends);
    ScoreTo(2001);
    EXPECT_TRUE(card->noFriends);
}

// What each kind of target puts on the card: picture, title colour, points colour.
TEST_F(FriendGhostHandlerTest, EachTargetShowsItsPictureAndColours) {
    const engine::Color gold{1, 219 / 255.0f, 0, 1};
    const engine::Color white{1, 1, 1, 1};
    const auto own = std::make_shared<engine::Texture2D>(4, 4);
    const auto face = std::make_shared<engine::Texture2D>(3, 3);
    social.ownImage = own;
    social.list.push_back({"f500", "F", 500, face});
    social.list.push_back({"f1200", "F", 1200, nullptr});
    // The tournament has no other players, so its sole contribution is the own score of 300, which
    // comes before both friends.
    manager.Hold("dk-52", 52, "2026-12-31T12:00:00", false);
    manager.ownScore = 300;
    Start();
    struct Case {
        int32_t score;
        int32_t shown;
        std::shared_ptr<engine::Texture2D> picture;
        engine::Color title;
        engine::Color points;
    };
    // The cases build on one another in a single run: each score after the first is one point past
    // the target before it, as 301 is past 300. Their order therefore cannot be changed.
    const Case cases[] = {
        {0, 300, own, white, gold},      // the own tournament best
        {301, 500, face, gold, white},   // a friend with a picture
        {501, 1200, dummy, gold, white}, // a friend without one
        {1201, 2000, own, gold, gold},   // the own best
    };
    for (const Case& c : cases) {
        ScoreTo(c.score);
        SCOPED_TRACE(c.shown);
        ASSERT_EQ(card->shown.back(), c.shown);
        EXPECT_EQ(card->pictureWidget->mainTexture(), c.picture);
        EXPECT_EQ(card->titleLabel->color(), c.title);
        EXPECT_EQ(card->pointsLabel->color(), c.points);
    }
}

TEST_F(FriendGhostHandlerTest, FriendsOfEitherNetworkAreTargetsWithTheirPictures) {
    const auto face = std::make_shared<engine::Texture2D>(3, 3);
    // Inside the fixture the plain name Friend means the helper that adds a score, so the global
    // type needs the leading colons.
    auto onFacebook = std::make_shared<::Friend>();
    onFacebook->score = 900;
    onFacebook->fbProfile = std::make_shared<FacebookProfile>();
    onFacebook->fbProfile->id = "77";
    onFacebook->fbProfile->image = face;
    auto onGameCenter = std::make_shared<::Friend>();
    onGameCenter->score = 400;
    onGameCenter->gcProfile = std::make_shared<GameCenterProfile>();
    onGameCenter->gcProfile->alias = "G";
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    SocialManager::instance()->ReplaceFriendsForTests({onFacebook, onGameCenter});
    FriendGhostHandler* handler = Start(&SocialManagerAccount::instance());
    // The list runs from high to low while the card begins with the nearest target, so 900 comes
    // first here and 400 is what the card shows.
    const std::vector<Challenger>& targets = handler->challengersDescending();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].Score, 900);
    EXPECT_EQ(targets[0].ProfilePicture, face);
    EXPECT_EQ(targets[1].Score, 400);
    // A friend without a picture keeps a null one in the list; the fallback picture comes in when
    // the card is filled.
    EXPECT_EQ(targets[1].ProfilePicture, nullptr);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{400}));
}

// The badge marks a tournament player who is known only from the tournament and has a face.
TEST_F(FriendGhostHandlerTest, TheCompetitorBadgeOnlyForAPictureOfANonFriend) {
    struct Case {
        const char* name;
        bool picture;
        bool isFriend;
        bool badge;
    };
    const auto face = std::make_shared<engine::Texture2D>(3, 3);
    for (const Case& c : {Case{"face, not a friend", true, false, true}, Case{"face and a friend", true, true, false},
                          Case{"no face", false, false, false}}) {
        SCOPED_TRACE(c.name);
        // Every case uses the same player id, so the registry is emptied first. Otherwise the
        // picture from an earlier case could still belong to "p1" when the case without a face
        // runs.
        manager.registry.clear();
        manager.Hold("dk-52", 52, "2026-12-31T12:00:00", false, {{"p1", 2500}});
        manager.AddFriend("p1", 2500, c.isFriend);
        if (c.picture) {
            auto profile = std::make_shared<FacebookProfile>();
            profile->image = face;
            manager.registry["p1"]->SetFacebookProfile(profile);
        }
        // With both own scores at zero the player at 2500 is the one target, so the card checked
        // below is certain to be that player's.
        manager.ownScore = 0;
        PlayerSave::SetHighScore(0);
        Start();
        ASSERT_EQ(card->shown, (std::vector<int32_t>{2500}));
        EXPECT_EQ(card->iconSprite->gameObject()->activeSelf(), c.badge);
        EXPECT_EQ(card->pictureWidget->mainTexture(), c.picture ? face : dummy);
    }
}

// The background follows the points only when their text gets longer or shorter.
TEST_F(FriendGhostHandlerTest, TheBackgroundIsLaidOutWhenThePointsChangeLength) {
    // The background's lower limit is set to 60 before Start hands it to the card.
    defaultBackgroundWidth = 60;
    Friend(1500);
    PlayerSave::SetHighScore(0);
    Start();
    const int laidOut = card->backgroundSprite->width(); // for "1500"
    card->pointsLabel->transform()->SetLocalPosition({-10, 0, 0});
    // The label is widened on purpose: a new layout would now give a different width, so an
    // unchanged background proves that none took place.
    card->pointsLabel->SetWidth(100 + laidOut);
    ScoreTo(400); // 1100 to go: four digits as before
    EXPECT_EQ(card->backgroundSprite->width(), laidOut) << "not laid out again for the same length";
    card->pointsLabel->SetWidth(100);
    // 1500 - 501 = 999 has three digits instead of four, which triggers the layout. For a label
    // 100 wide at x -10 the background becomes 130.
    ScoreTo(501); // 999 to go
    EXPECT_EQ(card->backgroundSprite->width(), 130);
    card->pointsLabel->SetWidth(10);
    // 1500 - 1491 = 9 shortens the text again, and the narrow label of 10 brings the lower limit
    // of 60 into play.
    ScoreTo(1491); // 9 to go
    EXPECT_EQ(card->backgroundSprite->width(), 60) << "never narrower than its default";
}

// Friends count with a social-network login anywhere, with a game-center one on iOS only.
TEST_F(FriendGhostHandlerTest, TheLoginDecidesWhetherFriendsAreTargets) {
    struct Case {
        const char* name;
        bool facebook;
        bool gameCenter;
        engine::DeviceFlavour device;
        bool friends;
    };
    // Added once before the loop and kept through all the cases, so the size of the list depends
    // on login and device alone. The own best does not count towards it.
    Friend(900);
    for (const Case& c : {Case{"nowhere", false, false, engine::DeviceFlavour::IOS, false},
                          Case{"social network", true, false, engine::DeviceFlavour::Android, true},
                          Case{"game center on Android", false, true, engine::DeviceFlavour::Android, false},
                          Case{"game center on iOS", false, true, engine::DeviceFlavour::IOS, true},
                          Case{"both", true, true, engine::DeviceFlavour::Android, true}}) {
        SCOPED_TRACE(c.name);
        social.facebook = c.facebook;
        social.gameCenter = c.gameCenter;
        engine::Application::SetFlavour(c.device);
        FriendGhostHandler* handler = Start();
        EXPECT_EQ(handler->challengersDescending().size(), c.friends ? 1u : 0u);
    }
    // The flavour is application-wide and outlives the test, so it is set to Android again.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

// Switching tournament challengers in a run rebuilds the targets at once.
TEST_F(FriendGhostHandlerTest, TheChallengerSwitchRebuildsTheTargets) {
    manager.Hold("dk-52", 52, "2026-12-31T12:00:00", false, {{"p1", 2500}});
    manager.AddFriend("p1", 2500, false);
    Friend(900);
    PlayerSave::SetHighScore(0);
    FriendGhostHandler* handler = Start();
    EXPECT_EQ(handler->challengersDescending().size(), 2u);
    // The list shrinks from two targets to the friend at 900 within this call, with no frame in
    // between.
    Info::Settings::SetOptionZurEraChallengers(false);
    ASSERT_EQ(handler->challengersDescending().size(), 1u);
    EXPECT_EQ(handler->challengersDescending()[0].Score, 900);
    ScoreTo(901);
    EXPECT_TRUE(card->noFriends) << "the tournament player is no longer a target";
    // Switching back on has to revive a card that had already been told that nothing was left: the
    // flag is cleared and the player at 2500 is shown, again without a frame.
    Info::Settings::SetOptionZurEraChallengers(true);
    EXPECT_FALSE(card->noFriends);
    EXPECT_EQ(card->shown.back(), 2500);
}

} // namespace
