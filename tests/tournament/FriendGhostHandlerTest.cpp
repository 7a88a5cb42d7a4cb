// The friend marker's targets in a run: which scores show, in which order, and when
// the card is told to slide out, against a card that slides at once.
#include "tournament/FriendGhostHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/run/Game.h"
#include "progression/stats/GameStats.h"
#include "startup/hooks/SocialLoginState.h"
#include "storage/save/OnboardingSave.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/Settings.h"
#include "support/EngineTest.h"
#include "tournament/HeldTournament.h"
#include "tournament/SaveSupport.h"
#include "tournament/ZurEraRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ZurEra;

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
    void AnimateIn() override {
        if (noFriends) return;
        state = CardState::OnScreen;
        auto* handler = gameObject()->GetComponent<FriendGhostHandler>();
        if (shown.empty() || shown.back() != handler->currentThreshold()) shown.push_back(handler->currentThreshold());
    }
    void AnimateOut() override {
        state = CardState::OffScreen;
        gameObject()->GetComponent<FriendGhostHandler>()->SetNewChallenger();
    }
    CardState cardState() const override { return state; }
    bool noFriendsLeftToGhost() const override { return noFriends; }
    engine::ui::Label* points() const override { return pointsLabel; }
    engine::ui::Label* scoreType() const override { return nullptr; }
    engine::ui::TextureWidget* picture() const override { return nullptr; }
    engine::ui::Sprite* competitorIcon() const override { return nullptr; }
    engine::ui::Sprite* background() const override { return nullptr; }
    int defaultBackgroundWidth() const override { return 0; }

    CardState state = CardState::_notset;
    bool noFriends = false;
    std::vector<int32_t> shown;
    engine::ui::Label* pointsLabel = nullptr;
};

class Friends : public ITournamentSocial, public ISocialLoginState {
public:
    bool facebookIsLoggedIn() const override { return true; }
    bool gamecenterIsLoggedIn() const override { return false; }
    std::optional<std::string> facebookId() const override { return "me"; }
    std::optional<std::string> facebookName() const override { return "Me"; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    bool friendsConsolidated() const override { return true; }
    std::vector<SocialFriend> FriendsSortedByScore() const override { return list; }
    std::vector<SocialFriend> list;
};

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
        ZurEraRoot::SetManagerForTests(nullptr);
        SocialLoginState::Remove(&social);
        GameStats::ResetForTests();
        ClearTournamentTestSave();
        EngineTest::TearDown();
    }
    FriendGhostHandler* Start() {
        engine::GameObject* object = engine::GameObject::Create("FriendGhost");
        card = object->AddComponent<InstantCard>();
        card->pointsLabel = engine::GameObject::Create("Points")->AddComponent<engine::ui::Label>();
        auto* handler = object->AddComponent<FriendGhostHandler>();
        handler->social = &social;
        Frame();
        return handler;
    }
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
    InstantCard* card = nullptr;
};

TEST_F(FriendGhostHandlerTest, FriendsThenTheOwnBestWhenNoFriendIsLeft) {
    Friend(500);
    Friend(1200);
    Start();
    for (const int32_t score : {100, 499, 500, 501, 1201, 1999, 2001})
        ScoreTo(score);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500, 1200, 2000}));
    EXPECT_TRUE(card->noFriends) << "nothing left after the own best";
}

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
    EXPECT_EQ(card->pointsLabel->text(), "1");
    ScoreTo(500);
    EXPECT_EQ(card->state, IFriendGhostCard::CardState::OnScreen);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500}));
    ScoreTo(501);
    EXPECT_EQ(card->shown, (std::vector<int32_t>{500, 2000}));
}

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
    VARNOK::Orvane::Game::OnGameStarted.Invoke();
    EXPECT_EQ(GameStats::Instance().MetersInCurrentGame(), 42.0f);
}

TEST_F(FriendGhostHandlerTest, NoMarkerBeforeTheTutorialIsDone) {
    OnboardingSave::SetIsTutorialCompleted(false);
    Friend(500);
    Start();
    EXPECT_TRUE(card->shown.empty());
}

} // namespace
