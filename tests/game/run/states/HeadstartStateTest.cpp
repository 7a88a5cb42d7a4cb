/*
 * Steps a headstart flight frame by frame through the flight fixture and checks where it lands,
 * what waits there, how the camera's view changes and how turbo levels alter it. Begin installs
 * the hooks, builds the scene, starts a run and takes the headstart, in that order; PastFlyAhead
 * then steps to the part of the flight where turbo and the flying ratio are tested. Spawned
 * pickups are read back from the recording spawns object, keyed by spawn point. Tests that loop
 * over cases call TearDown and SetUp themselves, so each case gets a fresh scene.
 */
#include "game/run/states/HeadstartState.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/camera/CharacterCamera.h"
#include "progression/records/Upgrades.h"
#include "support/FlightTestSupport.h"

#include <cmath>
#include <optional>
#include <set>

using namespace runtest;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::FlyingState;
using VARNOK::Orvane::StateSystem::States::HeadstartState;

class HeadstartStateTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // The catalogue duration the landing distances rest on: 6 seconds at 400 units a second
        // makes a plain flight of 2400 units.
        upgrades.durations[UpgradeType::headstart2000] = 6;
        // Three different types are the fewest that fill the three landing points without a
        // repeat, and a shorter list logs a warning. A test that needs another list overwrites
        // this one before Begin.
        WriteSettings("HeadstartStateSettings", R"({"_pickupTypes": ["CoinMagnet", "SuperSneakers", "JetPack"]})");
    }
    // Looks the state up on every call, so a case that follows TearDown and SetUp does not keep a
    // state from the scene before it.
    HeadstartState& Headstart() { return *Machine().GetState<HeadstartState>(GameStateMachine::HeadstartStateId); }
    // Runs, then takes a headstart; the run's speed just before it.
    float Begin() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        // Read before the headstart, because taking it raises CurrentSpeed to 400 and the running
        // speed is still needed to work out where the pickups go.
        const float runSpeed = game->CurrentSpeed();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning float.
        EXPECT_TRUE(game->Megaheadstart());
        EXPECT_EQ(StateId(), GameStateMachine::HeadstartStateId);
        return runSpeed;
    }
    // The flight proper has begun (the fly-ahead is over).
    void PastFlyAhead() {
        // The state check ends the loop if the flight stops before the ratio reaches 1; without it
        // the loop would spin for ever in the next state.
        while (Headstart().GetRatioRemainingForFlyAhead() < 1 && StateId() == GameStateMachine::HeadstartStateId)
            Frame();
        // The ratio reaches 1 at the end of a frame, so one more frame is needed to run the first
        // step of the flight proper.
        Frame();
    }
    // The set drops repeats and empty slots are skipped, so a size below three means that types
    // were shared or that a point was missing.
    std::set<PickupType> LandingTypes() {
        std::set<PickupType> types;
        for (int32_t i = 0; i < 3; ++i)
            if (engine::GameObject* point = Headstart().PickupSpawnPoint(i)) types.insert(spawns.forced[point]);
        return types;
    }
};

TEST_F(HeadstartStateTest, WithoutTurboItFliesAtTheCatalogueSpeedToThreeDifferentPickupsBeforeTheLandingPoint) {
    // Four types for three points, so the draw has to leave one out.
    WriteSettings("HeadstartStateSettings",
                  R"({"_pickupTypes": ["CoinMagnet", "SuperSneakers", "MultiplierScore2x", "JetPack"]})");
    const float runSpeed = Begin();
    const float startZ = character->GamePosition().z;
    EXPECT_FLOAT_EQ(game->CurrentSpeed(), 400);
    const int32_t target = Headstart().TargetGamePositionZ();
    // The catalogue's 6 seconds at 400 units a second put the distance handed to LandingPoint 2400
    // units past startZ.
    EXPECT_EQ(target, FlyingState::LandingPoint(6 * 400 + startZ, -INFINITY));
    // The gap before the landing point grows with the running speed: 50 units at the minimum
    // speed, 100 at twice that.
    const float pickupZ = static_cast<float>(target) - 50 * runSpeed / game->speed.min;
    for (int32_t i = 0; i < 3; ++i) {
        engine::GameObject* point = Headstart().PickupSpawnPoint(i);
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(point->activeSelf());
        // One point per lane: i = 0, 1, 2 gives x = -20, 0, 20. The height is the plain flight's
        // 95 plus 5.
        EXPECT_EQ(point->transform()->position(), (engine::Vector3{20.0f * i - 20, 100, pickupZ}));
        EXPECT_TRUE(spawns.ignoresJetpackZ[point]);
    }
    EXPECT_EQ(LandingTypes().size(), 3u);
    // One run of the picker for each point: the draw must not leave extra runs behind.
    EXPECT_EQ(spawns.pickerRuns, 3);

    // The field of view widens to 68 + 18 over a second.
    Frames(61);
    EXPECT_NEAR(CharacterCamera::Instance()->Camera()->fieldOfView(), 86, 1e-3f);

    StepWhileIn(GameStateMachine::HeadstartStateId);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    // The landing deactivates the points but the state still returns them, so they can be
    // dereferenced here.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Headstart().PickupSpawnPoint(i)->activeSelf());
    EXPECT_EQ(Headstart().TurboHeadstart(), 0);
}

// Every case first reaches the full 86 degrees and then leaves the flight, so what is measured at
// the end is the way back and not an interrupted widening.
TEST_F(HeadstartStateTest, TheFieldOfViewNarrowsBackToTheRidingBoardsViewOrTakesTheMenuPresetOnceTheRunIsLeft) {
    struct Case {
        const char* name;
        std::optional<BoardAbility> board;
        bool toMenu;
        float landed; // degrees above the running 68 after landing
    };
    const Case cases[] = {
        {"landing", std::nullopt, false, 0},
        {"landing on a speed board", BoardAbility::Speed, false, 5},
        {"landing on a high-speed board", BoardAbility::HighSpeed, false, 10},
        {"quitting to the menu", std::nullopt, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned on every pass, false included, so a board case cannot leave it on for the menu
        // case after it.
        fullScene = c.board.has_value();
        hooks.InstallAll();
        if (c.board) {
            hooks.presentation.AddBundle(Info::Boards::BoardId::normal, {IHoverboardBundle::CustomSet{*c.board}});
        }
        if (c.board) SetHoverboards(1);
        BuildScene(c.board.has_value()); // the board's abilities come with its presentation
        StartRunning();
        if (c.board) {
            RideBoard();
            ASSERT_TRUE(Powerups().HoverboardHas(*c.board));
        }
        ASSERT_TRUE(game->Megaheadstart());
        Frames(61);
        const engine::Camera* camera = CharacterCamera::Instance()->Camera();
        ASSERT_NEAR(camera->fieldOfView(), 86, 1e-3f);
        if (c.toMenu) {
            Machine().ActivateTrigger(GameStateMachine::MenuTriggerId);
            ASSERT_EQ(StateId(), GameStateMachine::MenuStateId);
        } else {
            StepWhileIn(GameStateMachine::HeadstartStateId);
            ASSERT_EQ(StateId(), GameStateMachine::RunningStateId);
        }
        // The way back takes up to a second as well, so the view is read once that time has
        // passed.
        Frames(61);
        // A landing gives 68, 73 or 78 degrees depending on the board; the menu case takes its
        // target from the camera data, because the run's base view no longer applies there.
        const float expected =
            c.toMenu ? CharacterCamera::Instance()->CameraData()->FieldOfView()->Target() : 68.0f + c.landed;
        EXPECT_NEAR(camera->fieldOfView(), expected, 1e-3f);
        if (c.toMenu) {
            // Keeps the menu case meaningful: with a preset of 68 it would pass even if the view
            // had merely gone back to the running one.
            EXPECT_NE(expected, 68.0f) << "the menu preset's own view, not the running one";
        }
        TearDown();
        // Prepares the next case, and after the last one leaves a fixture for the framework's own
        // TearDown to take down.
        SetUp();
    }
}

// The number of types at the landing is the smaller of three and the number of different types in
// the list. Repeated entries do not count: CoinMagnet, SuperSneakers, CoinMagnet has three entries
// but yields two types.
TEST_F(HeadstartStateTest, TheThreeLandingPickupsAreAlwaysOfDifferentTypesAndRepeatOnlyWhenTheListIsShort) {
    struct Case {
        const char* types;
        size_t distinct, landing;
    };
    const Case cases[] = {
        {R"(["Key", "CoinMagnet", "SuperSneakers"])", 3, 3},
        {R"(["Key", "Key", "Key", "CoinMagnet", "SuperSneakers", "JetPack"])", 4, 3},
        {R"(["Key", "Key", "Key", "CoinMagnet", "CoinMagnet", "JetPack"])", 3, 3},
        {R"(["CoinMagnet", "CoinMagnet"])", 1, 1}, // would draw for ever
        {R"(["CoinMagnet", "SuperSneakers", "CoinMagnet"])", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        WriteSettings("HeadstartStateSettings", std::string(R"({"_pickupTypes": )") + c.types + "}");
        // The settings object is kept once it is loaded, so a new list takes effect only after a
        // reset.
        ResetSettings();
        GameStateMachine::ResetForTests();
        // Opened before instance() is first called for this list, so that a warning logged while
        // the settings load is caught too.
        engine::ScopedLogCapture capture;
        const bool shortList = c.distinct < 3;
        EXPECT_EQ(HeadstartStateSettings::instance().DistinctPickupTypeCount(), static_cast<int32_t>(c.distinct));
        EXPECT_EQ(capture->Contains(engine::LogType::Warning, "fewer than the three landing pickups"), shortList);
        Begin();
        // A single draw could give different types by luck even if repeats were possible. Twenty
        // fixed seeds make that unlikely and keep a failure repeatable.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(static_cast<int32_t>(seed));
            // Called directly, so that each seed gets a new draw without another flight; the
            // counted types do not depend on the distance passed.
            Headstart().PlacePickups(1000);
            EXPECT_EQ(LandingTypes().size(), c.landing);
        }
        Machine().ActivateTrigger(GameStateMachine::MenuTriggerId);
        TearDown();
        SetUp();
    }
}

TEST_F(HeadstartStateTest, TurboLevelsLengthenTheFlightRaiseTheSpeedAndLiftTheRunner) {
    struct Case {
        int32_t level;
        float speed, duration, height;
    };
    // Each level adds 150 units a second to the plain 400 and 2 seconds to the plain 6. The
    // heights equal the built-in turbo heights of the headstart settings.
    const Case cases[] = {{1, 550, 8, 105}, {2, 700, 10, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Begin();
        PastFlyAhead();
        // Still the plain flying height, so any climb measured below comes from the turbo levels.
        EXPECT_NEAR(character->GamePosition().y, 95, 0.01f);
        for (int32_t i = 0; i < c.level; ++i) {
            // During a flight the same call that starts a headstart raises the turbo level by one
            // instead.
            EXPECT_TRUE(game->Megaheadstart());
            Frame(); // applied at the next flight step, after it moved the runner
        }
        const float z = character->GamePosition().z;
        EXPECT_EQ(Headstart().TurboHeadstart(), c.level);
        EXPECT_FLOAT_EQ(game->CurrentSpeed(), c.speed);
        const int32_t target = Headstart().TargetGamePositionZ();
        // The 1.5 seconds are the fly-ahead, already spent by now, and the rest is flown at the
        // new speed from the present place. Level 1 gives 6.5 * 550 = 3575 units from z, level 2
        // gives 8.5 * 700 = 5950.
        EXPECT_EQ(target, FlyingState::LandingPoint((c.duration - 1.5f) * c.speed + z, -INFINITY));
        // The track has to hear of the moved landing point too, so its latest jetpack end must be
        // the new target.
        EXPECT_EQ(hooks.track.jetpackEnds.back(), target);
        // After a turbo the pickups stand at the landing point itself, without the speed-dependent
        // gap of a plain flight.
        EXPECT_EQ(Headstart().PickupSpawnPoint(1)->transform()->position().z, static_cast<float>(target));
        EXPECT_EQ(Headstart().PickupSpawnPoint(1)->transform()->position().y, c.height + 5);
        // The climb: 50 units per second up to the tier's height.
        const float y = character->GamePosition().y;
        Frames(6);
        // Six frames are a tenth of a second, so 5 units of climb; the minimum covers a runner who
        // reaches the height within them.
        EXPECT_NEAR(character->GamePosition().y, std::min(y + 5, c.height), 0.05f);
        Frames(60);
        EXPECT_NEAR(character->GamePosition().y, c.height, 0.01f);
        StepWhileIn(GameStateMachine::HeadstartStateId);
        ASSERT_EQ(StateId(), GameStateMachine::RunningStateId);
        EXPECT_EQ(Headstart().TurboHeadstart(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(HeadstartStateTest, LandingMovesTheRampClockOnByTheTiersShare) {
    struct Case {
        int32_t level;
        float landSpeed;
    };
    const Case cases[] = {{0, 0.01f}, {1, 0.5f}, {2, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Begin();
        PastFlyAhead();
        // No frame between the calls: two made back to back still have to count as two levels by
        // the landing.
        for (int32_t i = 0; i < c.level; ++i)
            game->Megaheadstart();
        float before = game->OffsetGameStartTime();
        while (StateId() == GameStateMachine::HeadstartStateId) {
            // Taken again at the start of each frame, so after the loop it holds the clock just
            // before the frame that landed.
            before = game->OffsetGameStartTime();
            Frame();
        }
        // An ordinary frame moves the clock by its own length; taking that off leaves the jump
        // made by the landing. For level 1 this is half the ramp-up duration.
        const float advance = game->OffsetGameStartTime() - before - static_cast<float>(kFrame);
        EXPECT_NEAR(advance, game->speed.rampUpDuration * c.landSpeed, 1e-3f);
        TearDown();
        SetUp();
    }
}

TEST_F(HeadstartStateTest, TurboInputClosesOnceAtNinetyPercentAndTheButtonsHideEveryFrameFromEightyPercent) {
    Begin();
    HeadstartState& headstart = Headstart();
    int frame = 0;
    std::vector<int> hid, closed;
    // Both events are stamped with the frame they fire in. The counter stays 0 until the loop
    // starts, so the stamps line up with the indices of ratio.
    Connection a = headstart.OnHidTurboHeadstartButtons.Subscribe([&] { hid.push_back(frame); });
    Connection b = headstart.OnDeactivateTurboHeadstart.Subscribe([&] { closed.push_back(frame); });
    PastFlyAhead();
    // The ratio after each frame is the one the next frame's step tests.
    std::vector<float> ratio{headstart.GetRatioRemainingForFlying()};
    while (StateId() == GameStateMachine::HeadstartStateId) {
        ++frame;
        Frame();
        ratio.push_back(headstart.GetRatioRemainingForFlying());
        // The frame that closes input still fires the hide event, so the attempts to add turbo
        // begin one frame later. They stop with the flight, since the same call would start a new
        // headstart in a run.
        if (!closed.empty() && hid.back() != frame && StateId() == GameStateMachine::HeadstartStateId) {
            EXPECT_FALSE(game->Megaheadstart()); // input closed: nothing changes
        }
    }
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_FALSE(hid.empty());
    const size_t first = static_cast<size_t>(hid.front()), last = static_cast<size_t>(closed.front());
    // ratio[k] is the value after frame k, so frame k itself decided on ratio[k - 1]. If the
    // buttons first hide in frame 10, ratio[9] is above 0.8 and ratio[8] is not.
    EXPECT_GT(ratio[first - 1], 0.8f);
    EXPECT_LE(ratio[first - 2], 0.8f);
    EXPECT_GT(ratio[last - 1], 0.9f);
    EXPECT_LE(ratio[last - 2], 0.9f);
    // With the first hide in frame 10 and the closing in frame 14 this makes five events, one in
    // each frame from 10 to 14.
    EXPECT_EQ(hid.size(), last - first + 1); // every frame, up to the one that closes input
    EXPECT_EQ(hid.back(), closed.front());
    EXPECT_EQ(headstart.TurboHeadstart(), 0);
}

TEST_F(HeadstartStateTest, AFlightBegunInsideATunnelBurstsOutOfItsRoofOnce) {
    struct Case {
        const char* name;
        bool inTunnel;
        bool burst;
    };
    for (const Case& c : {Case{"in a tunnel", true, true}, Case{"in the open", false, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        engine::ParticleSystem* burst = character->TurboHeadstartParticleSystem.get();
        ASSERT_NE(burst, nullptr);
        if (c.inTunnel) {
            const engine::Vector3 p = character->TransformPosition();
            // Centred 15 high and 30 tall, the box reaches from 0 to 30, which puts the roof the
            // burst is tied to at 27. It surrounds the runner, 200 units each way along the track.
            engine::BoxCollider* tunnel = TestTrack::Box("Tunnel", {p.x, 15, p.z}, {60, 30, 400}, 0);
            tunnel->SetIsTrigger(true); // a tunnel's volume is a trigger
            tunnel->gameObject()->SetTag("Orvane");
            // Reports the entry by hand, so the runner counts as inside before the headstart
            // starts, with no physics step in between.
            character->OnCharacterTriggerEnter(*tunnel);
            ASSERT_TRUE(character->IsInsideOrvane());
        }
        int plays = 0;
        bool wasPlaying = false;
        float burstHeight = 0;
        ASSERT_TRUE(game->Megaheadstart());
        // Two seconds, longer than the 1.5 seconds of the fly-ahead, so the whole climb is
        // covered.
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            // Counts changes from stopped to playing, so one long burst counts once. The height is
            // kept from the first start, even if a second one follows.
            if (burst->isPlaying() && !wasPlaying && ++plays == 1) burstHeight = character->GamePosition().y;
            wasPlaying = burst->isPlaying();
        }
        EXPECT_EQ(plays, c.burst ? 1 : 0);
        // Just through the roof (3 below the tunnel's top), not on the way up before it.
        if (c.burst) {
            EXPECT_GT(burstHeight, 27.0f);
            EXPECT_LT(burstHeight, 35.0f);
        }
        EXPECT_FALSE(character->IsInsideOrvane());
    }
}
