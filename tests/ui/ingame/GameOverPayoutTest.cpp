/*
 * Plays runs by raising the start and end events with chosen statistics, then checks what the game
 * over pays out: coins, high score, tournament score and mission progress. The fixture keeps the
 * run screens listening, so PlayRun alone leads to a payout, which the tests read from
 * RunScreens::gameOver(). The order inside PlayRun matters, since the run has to be counted and
 * the missions' tracking stopped before the end event opens the screen. The last test drives a
 * payout object by hand instead.
 */
#include "ui/ingame/GameOverPayout.h"
#include "ui/ingame/RunScreens.h"

#include "game/run/Game.h"
#include "progression/MissionsFixture.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/missions/MissionType.h"
#include "storage/save/InventorySave.h"
#include "storage/save/PlayerSave.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using VARNOK::Orvane::Game;

// The run screens listening; a run is played by raising the run controller's
// start and end with the statistics set in between and the run counted by the
// game over.
class GameOverTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        RunScreens::Start();
    }
    void TearDown() override {
        RunScreens::Stop();
        MissionsTest::TearDown();
    }
    // Statistics are reset first, then the score is calculated from the meters before the coins
    // are set. That keeps the coin bonus out of Score(), so the tests can add it themselves and
    // see whether the payout did. The calls from RunCompleted to OnGameEnded must keep their
    // order: a listener to the game-over screen expects the run counted and no run in progress.
    static void PlayRun(int32_t meters, int32_t coins) {
        Game::OnGameStarted.Invoke();
        // The HUD, shown with the run, starts the missions' tracking of it.
        Missions().SetInRun(true);
        GameStats& stats = GameStats::Instance();
        stats.ResetGame();
        stats.SetMetersInCurrentGame(meters);
        stats.CalculateScore();
        stats.SetCoinsCollected(coins);
        // The screen controller's game over, before the run controller ends the game.
        stats.RunCompleted();
        Missions().SetInRun(false);
        Game::OnGameEnded.Invoke();
    }
    // The first mission set whose third mission counts score over every run.
    static std::optional<int32_t> SetWithAScoreMission() {
        for (int32_t set = 0; set < 60; ++set) {
            // The set is made current to look at it, and the one found stays current on return, so
            // a run played next counts towards it. After 60 sets without a match the result is
            // empty and the caller's assertion stops the test.
            OnSet(set);
            if (Missions().combinedArray()[2].type == MissionType::Score) return set;
        }
        return std::nullopt;
    }
};

TEST_F(GameOverTest, TheRunsCoinsArePaidAndABetterScoreWithItsCoinBonusIsKept) {
    struct Case {
        const char* name;
        int32_t highScore;
        int32_t meters; // the run's score
        int32_t coins;
        bool newHighscore;
    };
    // The bonus for 40 coins goes into the "equal" case: a high score of 500 + bonus is exactly
    // what that run reaches, and a tie is not a new high score.
    const int32_t bonus = GameStats::CoinToScoreConversion(40);
    const std::vector<Case> cases = {
        {"above the high score", 100, 500, 40, true},
        {"equal to it", 500 + bonus, 500, 40, false},
        {"below it", 5000, 500, 40, false},
        {"no coins, a first score", 0, 120, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSave::SetHighScore(c.highScore);
        // The same coins stand in the save as unrewarded and in the run's statistics. They must be
        // paid once: 10 + 40 gives 50, not 90.
        InventorySave::SetCoins(10);
        InventorySave::SetUnrewardedCoins(c.coins);
        PlayRun(c.meters, c.coins);

        const GameOverPayout& paid = RunScreens::gameOver();
        const int32_t score = GameStats::Instance().Score();
        EXPECT_EQ(paid.scoreFrom(), score);
        EXPECT_EQ(paid.scoreTo(), score + GameStats::CoinToScoreConversion(c.coins));
        EXPECT_EQ(paid.isNewHighscore(), c.newHighscore);
        // The value kept includes the coin bonus; a run that does not beat the old high score
        // leaves it untouched.
        EXPECT_EQ(PlayerSave::highScore(), c.newHighscore ? paid.scoreTo() : c.highScore);
        EXPECT_EQ(InventorySave::coins(), 10 + c.coins);
        EXPECT_EQ(InventorySave::unrewardedCoins(), 0) << "the coins are paid once";
    }
}

TEST_F(GameOverTest, EachRunsScoreWithItsCoinBonusGoesToTheTournament) {
    ZurEra::HeldTournament tournament;
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    PlayRun(500, 40);
    // Copied before the next run, because gameOver() then tells of that run.
    const int32_t first = RunScreens::gameOver().scoreTo();
    PlayRun(120, 0);
    EXPECT_EQ(tournament.submitted, (std::vector<int32_t>{first, RunScreens::gameOver().scoreTo()}))
        << "every run, also one below the high score";
    // The manager is a pointer to the local tournament, so it has to be cleared before the test
    // ends.
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
    PlayRun(300, 0); // without a tournament manager nothing is offered
    EXPECT_EQ(tournament.submitted.size(), 2u);
}

TEST_F(GameOverTest, TheAwardsHearTheScreenAfterTheRunIsCountedAndBeforeThePayout) {
    InventorySave::SetCoins(0);
    PlayerSave::SetHighScore(0);
    const int32_t runsBefore = PlayerSave::completedRunCount();
    struct Seen {
        int32_t completedRuns;
        bool inRun;
        int32_t coins;
        int32_t highScore;
    };
    // The values are recorded inside the callback. After PlayRun returns, the payout has already
    // changed coins and high score, and the order could no longer be seen.
    std::vector<Seen> seen;
    Connection shown = AwardScreens::onGameOverScreenShown.Subscribe([&] {
        seen.push_back(
            {PlayerSave::completedRunCount(), Missions().inRun(), InventorySave::coins(), PlayerSave::highScore()});
    });
    PlayRun(300, 25);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].completedRuns, runsBefore + 1);
    EXPECT_FALSE(seen[0].inRun);
    EXPECT_EQ(seen[0].coins, 0);
    EXPECT_EQ(seen[0].highScore, 0);
    EXPECT_EQ(InventorySave::coins(), 25);
    EXPECT_GT(PlayerSave::highScore(), 0);
}

TEST_F(GameOverTest, TheCoinBonusReachesAScoreMissionOnceAfterTheRun) {
    const std::optional<int32_t> set = SetWithAScoreMission();
    ASSERT_TRUE(set.has_value());
    PlayRun(700, 60);
    const int32_t score = GameStats::Instance().Score();
    // The third mission gets the run's score plus one bonus; a bonus added twice would show as
    // score + 2 × bonus.
    EXPECT_EQ(Progress(2), score + GameStats::CoinToScoreConversion(60));
}

TEST_F(GameOverTest, ASecondSetupAfterTheMysteryBoxPaysNothing) {
    InventorySave::SetCoins(0);
    GameStats::Instance().ResetGame();
    GameStats::Instance().SetCoinsCollected(30);
    // A payout of its own, taken through its steps in order: show, before the box, after the box.
    // The second call after the box must leave 30 coins, not 60.
    GameOverPayout payout;
    payout.Show();
    payout.SetupBeforeMysteryBox();
    payout.SetupAfterMysteryBox();
    payout.SetupAfterMysteryBox();
    EXPECT_EQ(InventorySave::coins(), 30);
}

} // namespace
