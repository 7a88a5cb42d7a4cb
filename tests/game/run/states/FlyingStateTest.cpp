/*
 * Flies the jetpack through a built scene and checks the landing point, the speed, the lanes and
 * the coin trail. Two plain tests first cover the static rules for the landing point and the
 * capped speed, without a scene. In the fixture tests a flight starts on the jetpack trigger and
 * ends at its target or on the menu trigger, and the two ends treat the coins differently. Upgrade
 * durations and the track's minimum end are set before the flight, because target and speed are
 * already fixed right after the trigger.
 */
#include "engine/math/Random.h"
#include "game/run/states/JetpackState.h"
#include "support/FlightTestSupport.h"

#include <cmath>
#include <limits>
#include <set>

using namespace runtest;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::FlyingState;
using VARNOK::Orvane::StateSystem::States::JetpackState;

namespace {
// Lies below any finite reach, so the builder's end cannot move the landing point.
constexpr float kNoEnd = -std::numeric_limits<float>::infinity();

bool InALane(float gameX) {
    for (float lane : {-20.0f, 0.0f, 20.0f})
        if (std::fabs(gameX - lane) < 0.01f) return true;
    return false;
}
} // namespace

TEST(FlyingStateRules, TheLandingPointIsTheNextPairOfBlocksOrTheBuildersEndWhenThatLiesFurther) {
    struct Case {
        float reach, minEnd;
        int32_t expected;
    };
    // The reach is rounded up to a multiple of 180: 1080.5 / 180 is just over 6, so 7 x 180 =
    // 1260, while -50 / 180 rounds up to 0. NaN has to be caught before the conversion, because
    // converting it to an integer is undefined in C++.
    const Case cases[] = {
        {1000, 900, 1080},     // ceil(1000 / 180) x 180
        {1000, 1234.7f, 1234}, // the queued sections end further: truncated
        {1080, kNoEnd, 1080},  // already a multiple
        {1080.5f, 1080, 1260},
        {1000, 1000, 1080}, // an end that is not beyond the reach does not count
        {-50, kNoEnd, 0},   // a flight with a negative duration
        {std::numeric_limits<float>::quiet_NaN(), kNoEnd, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlyingState::LandingPoint(c.reach, c.minEnd), c.expected) << c.reach << " " << c.minEnd;
}

TEST(FlyingStateRules, TheSpeedIsRaisedSoThatTheFlightLastsAtMostFourSecondsBeyondThePowerup) {
    struct Case {
        float speed, distance, duration, expected;
    };
    // The flight time is distance / speed and the limit is duration + 4. When the time is longer,
    // the speed grows by time / limit: 8000 / 400 = 20 s against 8.5 s. A duration of -4 makes the
    // limit 0, which cannot be divided by, so the speed stays as it is.
    const Case cases[] = {
        {100, 1400, 6, 140}, // 14 s away, 10 s allowed: 14 / 10
        {100, 1000, 6, 100}, // exactly 10 s
        {100, 500, 6, 100},  // shorter flights keep their speed
        {400, 8000, 4.5f, 400 * 20 / 8.5f},
        {100, 1000, -4, 100}, // nothing to stretch over
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FlyingState::CappedSpeed(c.speed, c.distance, c.duration), c.expected)
            << c.distance << " " << c.duration;
}

class FlyingStateTest : public FlightFixture {
protected:
    JetpackState& Jetpack() { return *Machine().GetState<JetpackState>(GameStateMachine::JetpackStateId); }
};

TEST_F(FlyingStateTest, AJetpackFlightLandsAtItsPointInTheLaneAndLeavesNoTarget) {
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    const float startZ = character->GamePosition().z;
    const float speed = Jetpack().GetFlyingSpeed();
    EXPECT_FLOAT_EQ(speed, 2 * game->CurrentLevelSpeed());
    // 4.5 s of flight after 1.5 s of fly-ahead, rounded up to a pair of blocks.
    const int32_t target = Jetpack().TargetGamePositionZ();
    // Fly-ahead and flight together cover 1.5 + 4.5 = 6 s at flying speed, so the reach is 6 x
    // speed from the start.
    EXPECT_EQ(target, FlyingState::LandingPoint(6 * speed + startZ, kNoEnd));
    EXPECT_EQ(hooks.track.jetpackEnds, std::vector<int32_t>{target});
    EXPECT_FLOAT_EQ(game->CurrentSpeed(), speed); // no cap: well within 4 s more
    EXPECT_FALSE(character->CharacterController()->detectCollisions());
    EXPECT_FALSE(character->CharacterTrigger->enabled());
    EXPECT_EQ(hooks.stats.triggered, std::vector<std::string>{"jetpack"});

    // Mid-flight the runner is at flight height and its trigger is back on.
    Frames(200);
    EXPECT_NEAR(character->GamePosition().y, 95, 0.01f);
    EXPECT_TRUE(character->CharacterTrigger->enabled());

    const int frames = StepWhileIn(GameStateMachine::JetpackStateId);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_GE(character->GamePosition().z, static_cast<float>(target));
    EXPECT_TRUE(InALane(character->GamePosition().x)) << character->GamePosition().x;
    EXPECT_EQ(Jetpack().TargetGamePositionZ(), 0);
    EXPECT_TRUE(character->CharacterController()->detectCollisions());
    // The 200 frames stepped above belong to the flight as well. At 60 frames a second, distance
    // over speed gives the expected count, which holds only because the cap left the speed alone.
    EXPECT_NEAR(frames + 200, 60 * (static_cast<float>(target) - startZ) / speed, 2);
}

TEST_F(FlyingStateTest, AFlightPausesTheRidingBoardAndTheLandingResumesIt) {
    upgrades.durations[UpgradeType::jetpack] = 2;
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    LogPowerupChanges();
    RideBoard();
    Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    EXPECT_TRUE(log.Has("powerups.Paused Hoverboard"));
    EXPECT_FALSE(log.Has("powerups.Resumed Hoverboard"));
    StepWhileIn(GameStateMachine::JetpackStateId);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_TRUE(log.Has("powerups.Resumed Hoverboard"));
    EXPECT_TRUE(Powerups().Hoverboard()->isActive()) << "the ride goes on after the landing";
}

TEST_F(FlyingStateTest, TheBuildersQueuedEndMovesTheLandingPointAndTheSpeedCapShortensTheFlight) {
    upgrades.durations[UpgradeType::jetpack] = 3;
    hooks.track.minEnd = 20000.5f;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    // Read before the trigger, because the flight replaces the current speed.
    const float runSpeed = game->CurrentSpeed();
    Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
    const float startZ = character->GamePosition().z;
    EXPECT_EQ(Jetpack().TargetGamePositionZ(), 20000);
    EXPECT_EQ(hooks.track.jetpackEnds, std::vector<int32_t>{20000});
    // 1.5 s of flight after the fly-ahead, and 4 s more at the most.
    const float flightSpeed = Jetpack().GetFlyingSpeed();
    const float adjustment = 50 * runSpeed / game->speed.min;
    const float time = (20000 - startZ - adjustment) / flightSpeed;
    // Below this limit the cap would not apply and the speed expected next would be wrong. 5.5 is
    // the 3 s duration less the 1.5 s fly-ahead, plus the 4 s allowed; a time of 11 s would double
    // the speed.
    ASSERT_GT(time, 5.5f);
    EXPECT_NEAR(game->CurrentSpeed(), flightSpeed * time / 5.5f, flightSpeed * 1e-4f);
}

TEST_F(FlyingStateTest, AFlightWithoutADurationStillLands) {
    // No catalogue entry: a duration of 0 less the fly-ahead.
    StartFlight(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    // The reach is then about the start itself, and rounding it up to a multiple of 180 still
    // gives a point to land on.
    EXPECT_LT(Jetpack().GetFlyingDuration(), 0);
    StepWhileIn(GameStateMachine::JetpackStateId, 600);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_TRUE(InALane(character->GamePosition().x));
}

TEST_F(FlyingStateTest, SwipesChangeLanesOnlySideways) {
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    // Two seconds take the runner past the 1.5 s fly-ahead before the swipes begin.
    Frames(120);
    Finger finger(*this);
    auto step = [this] { Frame(); };
    finger.Swipe(0, 300, step);
    finger.Swipe(0, -300, step);
    Frames(60);
    EXPECT_NEAR(character->GamePosition().x, 0, 0.01f);
    EXPECT_NEAR(character->GamePosition().y, 95, 0.01f);
    finger.Swipe(-300, 0, step);
    Frames(60);
    EXPECT_NEAR(character->GamePosition().x, -20, 0.01f);
}

TEST_F(FlyingStateTest, TheJetpackTrailHoldsTheLanesAndLaysOneCoinEveryThirtyUnits) {
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    // Finishes the flight first, so that the coins counted below come from the direct calls.
    StepWhileIn(GameStateMachine::JetpackStateId);
    struct Case {
        float startZ, endZ;
        size_t coins;
    };
    // The count is the span / 30 rounded up: 1000 units give 34 coins, 30 give 1 and 31 give 2.
    // The end itself gets no coin, so an empty or reversed span lays nothing.
    const Case cases[] = {{0, 1000, 34}, {100, 130, 1}, {100, 131, 2}, {500, 500, 0}, {500, 200, 0}};
    for (uint32_t seed = 1; seed <= 5; ++seed)
        for (const Case& c : cases) {
            // Seeding makes the random lane choices repeatable, so a failing row can be run again
            // with the same trail.
            engine::Random::InitState(static_cast<int32_t>(seed));
            spawns.coins.clear();
            Jetpack().SpawnCoins(c.startZ, c.endZ, 95);
            // Laying is spread over frames, so the count is taken only after a second.
            Frames(60);
            EXPECT_EQ(spawns.coins.size(), c.coins) << c.startZ << ".." << c.endZ;
            EXPECT_EQ(static_cast<size_t>(std::ceil(std::max(0.0f, c.endZ - c.startZ) / 30)), c.coins);
            for (const auto& coin : spawns.coins) {
                const engine::Vector3 p = coin->transform()->position();
                EXPECT_GE(p.x, -20.0f);
                EXPECT_LE(p.x, 20.0f);
                EXPECT_EQ(p.y, 95);
            }
            if (!spawns.coins.empty()) {
                EXPECT_EQ(spawns.coins.front()->transform()->position().z, c.startZ);
                EXPECT_EQ(spawns.coins.front()->transform()->position().x, 0); // from the middle lane
            }
        }
}

TEST_F(FlyingStateTest, LeavingForTheMenuTakesBackTheTrailAndStopsLayingIt) {
    // Long enough that the trail is still being laid when the menu is entered.
    upgrades.durations[UpgradeType::jetpack] = 30;
    StartFlight(GameStateMachine::JetpackTriggerId);
    // The trail starts behind the fly-ahead: lay part of it.
    const size_t before = spawns.coins.size();
    Frames(5);
    ASSERT_GT(spawns.coins.size(), before);
    ASSERT_TRUE(Jetpack().IsSpawningCoins());
    Machine().ActivateTrigger(GameStateMachine::MenuTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::MenuStateId);
    EXPECT_FALSE(Jetpack().IsSpawningCoins());
    EXPECT_EQ(spawns.ActiveCoins(), 0);
    EXPECT_TRUE(Jetpack().SpawnedCoins().empty());
    // Read after the menu was entered, so a coin laid in the next 30 frames would raise the count.
    const size_t laid = spawns.coins.size();
    Frames(30);
    EXPECT_EQ(spawns.coins.size(), laid);
    EXPECT_EQ(Jetpack().TargetGamePositionZ(), 0);
    EXPECT_TRUE(character->CharacterController()->detectCollisions());
}

TEST_F(FlyingStateTest, ALandedTrailIsLaidToItsEndAndStaysListedUntilAFlightEndsInTheMenu) {
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    // A long trail begun just before the landing is still being laid when the runner lands.
    bool begun = false;
    while (StateId() == GameStateMachine::JetpackStateId) {
        const float left = static_cast<float>(Jetpack().TargetGamePositionZ()) - character->GamePosition().z;
        // Fewer than three frames of flight are left here: at 120 units a second that is 6 units.
        // The 3000 unit trail begun now has 100 coins and outlasts the landing, yet the margin is
        // wide enough that one frame does not step over it.
        if (!begun && left < 3 * game->CurrentSpeed() * static_cast<float>(kFrame)) {
            Jetpack().SpawnCoins(character->TransformPosition().z + 1000, character->TransformPosition().z + 4000, 95);
            begun = true;
        }
        Frame();
    }
    ASSERT_TRUE(begun);
    ASSERT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_TRUE(Jetpack().IsSpawningCoins());
    Frames(120);
    EXPECT_FALSE(Jetpack().IsSpawningCoins());
    const size_t firstFlight = spawns.coins.size();
    // Landing neither stops the laying nor clears the list, which is how a later quit can still
    // find these coins.
    EXPECT_EQ(Jetpack().SpawnedCoins().size(), firstFlight);
    EXPECT_EQ(spawns.ActiveCoins(), static_cast<int>(firstFlight));

    // Quitting a later flight of the run takes back the first trail's coins too.
    game->StartJetpack();
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    // Lets the second flight lay some coins, so that quitting has those of both flights to take
    // back.
    Frames(5);
    ASSERT_GT(Jetpack().SpawnedCoins().size(), firstFlight);
    Machine().ActivateTrigger(GameStateMachine::MenuTriggerId);
    EXPECT_EQ(spawns.ActiveCoins(), 0);
    EXPECT_TRUE(Jetpack().SpawnedCoins().empty());
}

TEST_F(FlyingStateTest, TheEndOfTheGameForgetsTheTrailAndStopsLayingIt) {
    upgrades.durations[UpgradeType::jetpack] = 6;
    StartFlight(GameStateMachine::JetpackTriggerId);
    StepWhileIn(GameStateMachine::JetpackStateId);
    ASSERT_FALSE(Jetpack().SpawnedCoins().empty());
    // A fresh trail gives the end of the game something to stop, since the flight's own may be
    // finished by now.
    Jetpack().SpawnCoins(character->TransformPosition().z + 1000, character->TransformPosition().z + 4000, 95);
    ASSERT_TRUE(Jetpack().IsSpawningCoins());
    game->InvokeOnGameEnded();
    EXPECT_TRUE(Jetpack().SpawnedCoins().empty());
    EXPECT_FALSE(Jetpack().IsSpawningCoins());
    const size_t laid = spawns.coins.size();
    Frames(30);
    EXPECT_EQ(spawns.coins.size(), laid);
}
