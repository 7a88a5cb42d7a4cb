// The mission engine and the run statistics on the game scene: the runner's lanes,
// flights and game time.
#include "game/hooks/RunUpgrades.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "progression/PlayerUpgrades.h"
#include "progression/missions/MissionsManager.h"
#include "progression/missions/StayInOneLaneMission.h"
#include "progression/stats/CharacterStats.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/RunTestSupport.h"

namespace {

using VARNOK::Orvane::StateSystem::GameStateMachine;

// Each test starts from a built scene and drives real frames, so progress comes from the runner
// and game time, not from numbers fed in, except where a test reports an action by hand.
class RunMissionsTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The hooks go in before the scene is built, and the stats component is added last because
        // it hangs on the character's own game object.
        hooks.InstallAll();
        // Flights last the player's power-up durations, as in the game.
        PlayerUpgrades::InstallForRun();
        BuildScene();
        character->gameObject()->AddComponent<CharacterStats>();
    }
    void TearDown() override {
        // The upgrades, missions and statistics outlive a test, so they are dropped here before
        // the base fixture takes the scene down. Otherwise one test's progress would leak into the
        // next.
        RunUpgrades::Remove(RunUpgrades::instance());
        MissionsManager::ResetForTests();
        GameStats::ResetForTests();
        RunFixture::TearDown();
    }
    static MissionsManager& Missions() { return MissionsManager::Instance(); }
    // The saved set is put to -1 first, a value no test asks for, so the following call is a real
    // change of set even when the save already held the wanted one.
    static void OnSet(int32_t set) {
        Missions();
        PlayerSave::SetCurrentMissionSet(-1);
        Missions().SetCurrentMissionSet(set);
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame: 29.5 gives
    // 1770.5, cut to 1770.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void ChangeLane() {
        runtest::Finger finger(*this);
        // The callback runs a frame while the finger moves, so the game sees a drag across frames
        // and not a single jump of the touch.
        finger.Swipe(-300, 0, [this] { Frame(); });
    }
    // Starts a run with the mission engine tracking it.
    void StartTrackedRun() {
        StartRunning();
        Missions().SetInRun(true);
    }
    MissionInfo Slot0() { return Missions().GetMissionInfo(0); }
};

// Progress is in whole seconds, so 29.5 seconds show as 29. Stopping half a second off the goal
// keeps the checks clear of the frame on which the second turns over.
TEST_F(RunMissionsTest, ThirtySecondsInOneLaneCompleteTheMission) {
    OnSet(38); // slot 0: StayInOneLane 30
    StartTrackedRun();
    Seconds(29.5);
    EXPECT_EQ(Slot0().progress, 29);
    EXPECT_FALSE(Slot0().complete);
    Seconds(1);
    EXPECT_TRUE(Slot0().complete);
    EXPECT_FALSE(StayInOneLaneMission::instance().isCounting());
}

TEST_F(RunMissionsTest, ALaneChangeStartsTheCountOver) {
    OnSet(38);
    StartTrackedRun();
    Seconds(29.5);
    ChangeLane();
    EXPECT_EQ(Slot0().progress, 0);
    // Another 29 seconds make 58.5 in all, yet the mission stays open because only those since the
    // swipe count. The last 1.5 bring the new count to 30.5.
    Seconds(29);
    EXPECT_FALSE(Slot0().complete);
    Seconds(1.5);
    EXPECT_TRUE(Slot0().complete);
}

TEST_F(RunMissionsTest, APausedGameDoesNotCount) {
    OnSet(38);
    StartTrackedRun();
    Seconds(10.5);
    // With the time scale at 0 the frames still run but game time stands still. The half second
    // from before survives the pause: 10.5 plus 1 gives 11.5, shown as 11.
    engine::Time::SetTimeScale(0);
    Seconds(30);
    EXPECT_EQ(Slot0().progress, 10);
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(Slot0().progress, 11);
}

TEST_F(RunMissionsTest, ANewCountStartsFromZeroAfterAnEarlierOneReachedItsGoal) {
    OnSet(38);
    StartTrackedRun();
    Seconds(30.5);
    ASSERT_TRUE(Slot0().complete);
    // The finished count stood at 30, above the new goal of 20. Carried over, it would complete
    // the new mission at once, so the checks after one frame look for a count of 0.
    OnSet(41); // slot 0: StayInOneLane 20, brought in during the run
    StayInOneLaneMission::instance().OnMissionSetCompleted();
    Frame();
    EXPECT_FALSE(Slot0().complete);
    EXPECT_EQ(StayInOneLaneMission::instance().currentProgress(), 0);
    Seconds(20);
    EXPECT_TRUE(Slot0().complete);
}

TEST_F(RunMissionsTest, ARealDeathStopsTheCountButABrokenBoardDoesNot) {
    OnSet(38);
    StartTrackedRun();
    Seconds(5.5);
    // The flag tells the two endings apart: true leaves the count running, false stops it and
    // clears its progress. A revival then starts a new count, so 3.5 seconds show as 3 and not as
    // 9.
    VARNOK::Orvane::Game::OnRunEnded.Invoke(true);
    EXPECT_TRUE(StayInOneLaneMission::instance().isCounting());
    VARNOK::Orvane::Game::OnRunEnded.Invoke(false);
    EXPECT_FALSE(StayInOneLaneMission::instance().isCounting());
    EXPECT_EQ(Slot0().progress, 0);
    VARNOK::Orvane::Game::OnGameRevived.Invoke();
    Seconds(3.5);
    EXPECT_EQ(Slot0().progress, 3);
}

TEST_F(RunMissionsTest, DuringAFlightOnlyTheTimedPowerUpsOutsideItCountDown) {
    StartRunning();
    GameStats& stats = GameStats::Instance();
    auto magnet = stats.TriggerPowerup(UpgradeType::coinmagnet, false);
    auto sneakers = stats.TriggerPowerup(UpgradeType::supersneakers, false);
    auto doubleJump = stats.TriggerPowerup(UpgradeType::doubleJump, false);
    auto board = stats.TriggerPowerup(UpgradeType::hoverboard, false);
    // An equal start of 10 makes every second taken off, or held back, readable in the checks
    // below.
    magnet->timeLeft = sneakers->timeLeft = doubleJump->timeLeft = board->timeLeft = 10.0f;
    game->StartJetpack();
    Frame();
    ASSERT_TRUE(game->IsInJetpackMode());
    // Triggered once the flight is on, and its time is not set by hand. The update leaves it at
    // 1.0 and active, while the magnet alone of the other four loses its second.
    auto jetpack = stats.TriggerPowerup(UpgradeType::jetpack, false);
    stats.UpdatePowerupTimes(1.0f);
    EXPECT_EQ(magnet->timeLeft, 9.0f);
    EXPECT_EQ(sneakers->timeLeft, 10.0f);
    EXPECT_EQ(doubleJump->timeLeft, 10.0f);
    EXPECT_EQ(board->timeLeft, 10.0f);
    EXPECT_EQ(jetpack->timeLeft, 1.0f);
    EXPECT_TRUE(stats.IsPowerupActive(UpgradeType::jetpack));

    // Leaves the flight through the state machine. From here the jetpack's last second runs out
    // and the sneakers count again, from the 10 they were held at, while the magnet goes on from 9
    // to 8.
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
    Frame();
    ASSERT_FALSE(game->IsInJetpackMode());
    stats.UpdatePowerupTimes(1.0f);
    EXPECT_FALSE(stats.IsPowerupActive(UpgradeType::jetpack));
    EXPECT_EQ(sneakers->timeLeft, 9.0f);
    EXPECT_EQ(magnet->timeLeft, 8.0f);
}

TEST_F(RunMissionsTest, TheRunnersMovesAreCounted) {
    StartRunning();
    GameStats& stats = GameStats::Instance();
    // Clears whatever the start of the run has counted, so both totals begin at zero.
    stats.ResetGame();
    runtest::Finger finger(*this);
    finger.Swipe(0, 300, [this] { Frame(); });
    // A second between the swipes lets the jump end, so the roll is made from the ground.
    Seconds(1);
    finger.Swipe(0, -300, [this] { Frame(); });
    Seconds(1);
    EXPECT_EQ(stats.Jumps(), 1);
    EXPECT_EQ(stats.RollCount(), 1);
}

// Coins caught in the air count until the runner touches the ground: a landing on
// the ground starts the count over, one on a roof (a train's, 1 or higher) does not,
// and a completed mission keeps its count.
TEST_F(RunMissionsTest, ALandingOnTheGroundStartsTheCoinsInTheAirOver) {
    OnSet(22); // slot 0: EarnCoinWithoutTouchingGround 50
    StartTrackedRun();
    runtest::Finger finger(*this);
    finger.Swipe(0, 300, [this] { Frame(); });
    ASSERT_TRUE(character->IsJumping());
    Missions().PlayerDidThis(MissionTarget::EarnCoinWithoutTouchingGround, 12, -1);
    EXPECT_EQ(Slot0().progress, 12) << "in the air";
    // The limit of 120 frames, two seconds, turns a runner who never lands into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 120 && character->IsJumping(); ++i)
        Frame();
    ASSERT_FALSE(character->IsJumping());
    EXPECT_EQ(Slot0().progress, 0) << "landed on the ground";

    // Landings the engine reports at a height: the count stays.
    struct Case {
        const char* what;
        float height;
        int32_t progress;
    };
    // A height of exactly 1 already counts as a roof, while 0.5 is still the ground.
    const Case cases[] = {{"on a roof", 1.0f, 12}, {"high up", 3.0f, 12}, {"just above the ground", 0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tops the count up to 12 whatever the case before left: 12 more after a reset, 0 more
        // after a roof.
        Missions().PlayerDidThis(MissionTarget::EarnCoinWithoutTouchingGround, 12 - Slot0().progress, -1);
        ASSERT_EQ(Slot0().progress, 12);
        engine::Vector3 at = character->TransformPosition();
        at.y = c.height;
        character->transform()->SetPosition(at);
        // The cached positions must agree with the new height before the landing is reported by
        // hand.
        character->CachePositions();
        character->OnLanding.Invoke(*character);
        EXPECT_EQ(Slot0().progress, c.progress);
    }
    // The last case left the runner at 0.5 with a count of 0, so 50 reaches the goal exactly, and
    // the landing that follows is one that would clear an open mission.
    Missions().PlayerDidThis(MissionTarget::EarnCoinWithoutTouchingGround, 50, -1);
    ASSERT_TRUE(Slot0().complete);
    character->OnLanding.Invoke(*character);
    EXPECT_TRUE(Slot0().complete) << "a completed mission keeps its count";
    EXPECT_EQ(Slot0().progress, 50);
}

// The run statistics' countdown beside a riding board: a board that jumps higher
// holds the super sneakers' time, one that jumps twice holds the double jump's.
class BoardHoldsTest : public runtest::RunFixture {
protected:
    // The scene is not built here, because each case must first register the board whose ability
    // it tests.
    void SetUp() override {
        RunFixture::SetUp();
        fullScene = true;
        hooks.InstallAll();
    }
    void TearDown() override {
        GameStats::ResetForTests();
        RunFixture::TearDown();
    }
};

TEST_F(BoardHoldsTest, ARidingBoardsJumpAbilityHoldsTheMatchingJumpPowerupsTime) {
    struct Case {
        const char* what;
        BoardAbility ability;
        float sneakersLeft;
        float doubleJumpLeft;
    };
    // Held time stays at 10 and running time drops to 9 after one second. The glider has no jump
    // ability, so it holds neither.
    const Case cases[] = {
        {"jumper", BoardAbility::Jumper, 10.0f, 9.0f},
        {"double jump", BoardAbility::DoubleJump, 9.0f, 10.0f},
        {"glider", BoardAbility::Glider, 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already set the fixture up once, so each case tears down first. The
        // final case is torn down by the framework.
        TearDown();
        SetUp();
        hooks.presentation.AddBundle(PlayerSave::currentBoardId(), {IHoverboardBundle::CustomSet{c.ability}});
        SetHoverboards(1);
        BuildScene(true);
        StartRunning();
        CharacterModifierCollection& powerups = *game->Modifiers();
        powerups.Add(*powerups.Hoverboard());
        Frame();
        // Without a riding board that has the ability, the times below would prove nothing, so the
        // case stops here.
        ASSERT_TRUE(powerups.Hoverboard()->isActive());
        ASSERT_TRUE(powerups.HoverboardHas(c.ability));
        GameStats& stats = GameStats::Instance();
        auto sneakers = stats.TriggerPowerup(UpgradeType::supersneakers, false);
        auto doubleJump = stats.TriggerPowerup(UpgradeType::doubleJump, false);
        sneakers->timeLeft = doubleJump->timeLeft = 10.0f;
        stats.UpdatePowerupTimes(1.0f);
        EXPECT_EQ(sneakers->timeLeft, c.sneakersLeft);
        EXPECT_EQ(doubleJump->timeLeft, c.doubleJumpLeft);
    }
}

} // namespace
