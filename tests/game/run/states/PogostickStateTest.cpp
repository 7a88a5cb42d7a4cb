/*
 * Runs pogostick jumps through the flight fixture with its own settings asset and checks the path,
 * the coins and the pickup on it, the ways a jump can end and the clean-up after it. Begin starts
 * a run and jumps; the tests then step frames or trigger another state. The landing pickup
 * outlives the jump: a clean-up stays pending until the runner is far enough past it, and a new
 * jump or the end of the game cancels it.
 */
#include "game/run/states/PogostickState.h"
#include "support/FlightTestSupport.h"

#include <cmath>

using namespace runtest;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::PogostickState;

namespace {
// A hump over the jump, rows in every slot, two candidates weighted 14 and 29.
constexpr const char* kSettings = R"({
    "_jumpCurve": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0.2}],
    "_rows": 5, "_startRowPosition": 0, "_endRowPosition": 5,
    "_pickupList": [{"UpgradeType": "jetpack", "PickupType": "JetPack"},
                    {"UpgradeType": "coinmagnet", "PickupType": "CoinMagnet"}]})";

// Compares with a small tolerance, since a lane position reached by movement need not be exact.
bool InALane(float gameX) {
    for (float lane : {-20.0f, 0.0f, 20.0f})
        if (std::fabs(gameX - lane) < 0.01f) return true;
    return false;
}
} // namespace

class PogostickStateTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        WriteSettings("PogostickStateSettings", kSettings);
    }
    PogostickState& Pogo() { return *Machine().GetState<PogostickState>(GameStateMachine::PogostickStateId); }
    void Begin() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        game->StartPogostick();
        // A failed ASSERT returns from this helper alone, so the test that called it would still
        // go on.
        ASSERT_EQ(StateId(), GameStateMachine::PogostickStateId);
    }
};

TEST_F(PogostickStateTest, TheWeightedListRepeatsEachCandidateByItsCatalogueWeight) {
    hooks.InstallAll();
    BuildScene();
    const std::vector<PickupType>& list = Pogo().PickupWeightedList();
    // The entries stand in the order of the candidates, 43 in all, so a uniform pick from the list
    // would give JetPack 14 chances in 43.
    ASSERT_EQ(list.size(), 14u + 29u);
    EXPECT_EQ(std::count(list.begin(), list.begin() + 14, PickupType::JetPack), 14);
    EXPECT_EQ(std::count(list.begin() + 14, list.end(), PickupType::CoinMagnet), 29);
}

TEST_F(PogostickStateTest, AJumpPausesTheRidingBoardAndTheLandingResumesIt) {
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    // Logging starts before the board is ridden, so the log holds the pause and later the resume.
    LogPowerupChanges();
    RideBoard();
    game->StartPogostick();
    ASSERT_EQ(StateId(), GameStateMachine::PogostickStateId);
    EXPECT_TRUE(log.Has("powerups.Paused Hoverboard"));
    EXPECT_FALSE(log.Has("powerups.Resumed Hoverboard"));
    // The cap turns a jump that never lands into a failed check below instead of an endless loop.
    for (int i = 0; i < 6000 && StateId() == GameStateMachine::PogostickStateId; ++i)
        Frame();
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_TRUE(log.Has("powerups.Resumed Hoverboard"));
}

TEST_F(PogostickStateTest, OneJumpOverEightHundredUnitsThroughRowsOfCoinsToAPickupBeyondTheLanding) {
    Begin();
    const engine::Vector3 start = character->GamePosition();
    // Spawned objects are placed in world coordinates while the jump's end is given in game
    // coordinates, so both starting points are kept.
    const float startWorldZ = character->TransformPosition().z;
    EXPECT_EQ(Pogo().EndGamePositionZ(), start.z + 800);
    // Collisions are off for the length of the jump and must be back on once it is over, as
    // checked after the landing.
    EXPECT_FALSE(character->CharacterController()->detectCollisions());
    EXPECT_EQ(hooks.stats.pickedUpPowerups, 1);
    EXPECT_EQ(hooks.stats.triggered, std::vector<std::string>{"pogostick"});

    // Rows at slots 1..4 of 5, three lanes each, at the curve's height there.
    ASSERT_EQ(spawns.coins.size(), 12u);
    // Coins come row by row with three lanes each, and slots are 800 / 5 = 160 units apart. Row 2,
    // lane 1 is coin 7: x = 0, 480 units on, at the curve's height for 0.6. The take-off and
    // landing slots hold no coins, hence 12 and not 15 or 18.
    for (size_t row = 0; row < 4; ++row)
        for (size_t lane = 0; lane < 3; ++lane) {
            const engine::Vector3 p = spawns.coins[row * 3 + lane]->transform()->position();
            EXPECT_EQ(p.x, 20.0f * static_cast<float>(lane) - 20);
            EXPECT_NEAR(p.z, startWorldZ + 160.0f * static_cast<float>(row + 1), 1e-3f);
            EXPECT_NEAR(p.y, Pogo().Settings().JumpCurve().Evaluate(0.2f * static_cast<float>(row + 1)) * 95, 1e-3f);
        }

    engine::GameObject* pickup = Pogo().LandingSpawnPoint();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->activeSelf());
    const engine::Vector3 at = pickup->transform()->position();
    EXPECT_TRUE(InALane(at.x));
    // The curve ends at 0.2, so the landing is 19 high and the pickup floats 10 above that.
    EXPECT_NEAR(at.y, 0.2f * 95 + 10, 1e-3f);
    EXPECT_NEAR(at.z, startWorldZ + 800 + 20, 1e-3f);
    EXPECT_TRUE(spawns.forced[pickup] == PickupType::JetPack || spawns.forced[pickup] == PickupType::CoinMagnet);
    EXPECT_FALSE(spawns.ignoresJetpackZ[pickup]);

    int hangtimes = 0;
    // The test's asset does not name a hangtime position, so the built-in 0.5 applies, which is
    // also the top of this curve.
    Connection c = Pogo().OnHangtime.Subscribe([&] { ++hangtimes; });
    float highest = 0;
    while (StateId() == GameStateMachine::PogostickStateId) {
        Frame();
        highest = std::max(highest, character->GamePosition().y);
    }
    EXPECT_EQ(hangtimes, 1);
    // Frames sample the curve at steps and can miss its exact top, hence the tolerance of one
    // unit.
    EXPECT_NEAR(highest, 95, 1);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_GE(character->GamePosition().z, start.z + 800);
    EXPECT_TRUE(InALane(character->GamePosition().x));
    EXPECT_TRUE(character->CharacterController()->detectCollisions());

    // The landing pickup waits until the runner is 100 units past the landing.
    EXPECT_TRUE(Pogo().IsRemovingPickups());
    const float landedZ = character->GamePosition().z;
    while (character->GamePosition().z < landedZ + 100)
        Frame();
    // One more frame lets the clean-up act on the distance the runner has just reached.
    Frame();
    EXPECT_FALSE(Pogo().IsRemovingPickups());
    EXPECT_FALSE(spawns.IsSpawned(*pickup));
}

TEST_F(PogostickStateTest, ASwipeDownEndsTheJumpWithARollAndASwipeUpDoesNothing) {
    Begin();
    int rolls = 0;
    Connection c = character->OnRoll.Subscribe([&] { ++rolls; });
    Frames(60);
    Finger finger(*this);
    // Handed to the finger so that frames pass while the swipe is made, as they would with a real
    // touch.
    auto step = [this] { Frame(); };
    // Positive is up. It is tried first, while the jump is still running, because the downward
    // swipe ends the jump.
    finger.Swipe(0, 300, step);
    EXPECT_EQ(StateId(), GameStateMachine::PogostickStateId);
    EXPECT_EQ(rolls, 0);
    finger.Swipe(0, -300, step);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(character->CharacterController()->detectCollisions());
    // Four seconds for the fall, since the roll starts in mid-air.
    Frames(240);
    EXPECT_TRUE(character->IsGrounded.Value());
    EXPECT_TRUE(InALane(character->GamePosition().x));
}

TEST_F(PogostickStateTest, TheRunnerCollidesAgainWhateverStateComesNext) {
    struct Case {
        const char* what;
        int32_t trigger, state;
    };
    const Case cases[] = {
        {"quit to the menu", GameStateMachine::MenuTriggerId, GameStateMachine::MenuStateId},
        {"back to running", GameStateMachine::RunningTriggerId, GameStateMachine::RunningStateId},
    };
    // Both ways out skip the landing, so they show that leaving the state by itself turns
    // collisions back on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin();
        Frames(30);
        ASSERT_FALSE(character->CharacterController()->detectCollisions());
        Machine().ActivateTrigger(c.trigger);
        EXPECT_EQ(StateId(), c.state);
        EXPECT_TRUE(character->CharacterController()->detectCollisions());
        TearDown();
        SetUp();
    }
}

TEST_F(PogostickStateTest, AnEarlierJumpsCleanUpNeverTakesALaterJumpsPickup) {
    Begin();
    StepWhileIn(GameStateMachine::PogostickStateId);
    ASSERT_TRUE(Pogo().IsRemovingPickups());
    // A second jump right after landing, before the first clean-up is due.
    game->StartPogostick();
    ASSERT_EQ(StateId(), GameStateMachine::PogostickStateId);
    // The new jump drops the clean-up of the first; otherwise it would come due in mid-jump and
    // could take the second pickup.
    EXPECT_FALSE(Pogo().IsRemovingPickups());
    engine::GameObject* second = Pogo().LandingSpawnPoint();
    ASSERT_NE(second, nullptr);
    Frames(150); // well past the first landing + 100
    EXPECT_TRUE(spawns.IsSpawned(*second));
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(PogostickStateTest, TheEndOfTheGameCancelsAPendingCleanUp) {
    Begin();
    StepWhileIn(GameStateMachine::PogostickStateId);
    ASSERT_TRUE(Pogo().IsRemovingPickups());
    // Raised by hand, so the cancelling is tested without a real end of the run.
    Game::OnGameEnded.Invoke();
    EXPECT_FALSE(Pogo().IsRemovingPickups());
}
