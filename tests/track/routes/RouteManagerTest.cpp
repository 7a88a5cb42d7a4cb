/*
 * Runs a route manager frame by frame in a scene built from a small generated track, and checks
 * what it reports about routes, chunks, pickup spots and offer timers. The fixture turns JSON into
 * track content, registers the manager's template from it and then builds the scene. Tests move
 * time on with Frame or Frames and read the outcome from the manager, the character and the game.
 * The benchmark flag, the resource templates, the pools and the track instances are static state,
 * so set-up and tear-down must bring them back to a known start. Tests about pickups add the
 * pickup manager themselves before placing spots.
 */
#include "track/routes/RouteManager.h"
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/pools/Stowage.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/run/states/JetpackState.h"
#include "support/RunTestSupport.h"
#include "support/TrackTestSupport.h"
#include "track/GamePositionRoot.h"
#include "track/TrackObject.h"
#include "track/builders/state/BuildDirective.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/routes/AlternateRoute.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/DeterministicRoute.h"

#include <string>
#include <vector>

using namespace runtest;
using namespace tracktest;

// A side route without a builder: the manager follows only its start.
class BareSideRoute : public AlternateRoute {
public:
    // Spelled out because declaring a copy constructor suppresses the implicit default one, and
    // AddComponent<BareSideRoute>() passes no arguments.
    BareSideRoute() = default;
    BareSideRoute(const BareSideRoute& other) : AlternateRoute(other) {}
    RouteBuilder* Builder() const override { return nullptr; }
    // The last test asks CreateRoute for RouteType::None and gets a BareSideRoute back, so the two
    // values belong together.
    RouteType Type() const override { return RouteType::None; }
};

// The game scene on a generated track of plain chunks, run by the run controller.
class RouteManagerTest : public RunFixture {
protected:
    // The order matters: pools are cleared first, content is loaded and its template registered
    // next, and the scene is built once the manager is at hand. Two tests also call TearDown and
    // SetUp themselves, so the pair has to work repeatedly within one test.
    void SetUp() override {
        RunFixture::SetUp();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        Files files;
        // A block is 90 long, so chunk a measures 4 x 90 = 360 and chunk b 2 x 90 = 180. The
        // distance limits in the tests rest on 360 being the longest.
        files.chunks = R"({"chunks": [{"name": "a", "reportedName": "A", "blocks": 4},
                                      {"name": "b", "reportedName": "B", "blocks": 2}]})";
        files.sections = R"({"sections": [{"name": "s", "middleChunks": {"min": 1, "max": 3},
                                           "mid": [{"chunk": "a"}, {"chunk": "b"}]},
                                          {"name": "t", "mid": [{"chunk": "b"}]}]})";
        // The flight test expects section t as the landing because of jetpackEndSection here. The
        // bench route names another builder, which is how the benchmark test tells it from main.
        files.routes = R"({"routes": [
            {"name": "main", "mid": [{"section": "s"}, {"section": "t"}], "fallbackSection": "t",
             "jetpackEndSection": "t"},
            {"name": "bench", "builder": "deterministic", "mid": [{"section": "s"}]}],
            "routeManager": {"defaultRoute": "main", "benchmarkRoute": "bench", "limitAlternateOfferToHeadstart": true}})";
        content = LoadOrFail(files);
        // Must come before RouteManager::Instance() below, so that the manager finds this
        // content's template. TearDown unregisters the same path.
        content->RegisterManagerTemplate();
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        hooks.InstallAll();
        manager = RouteManager::Instance();
        BuildScene();
        // A fixed seed repeats the same sequence of numbers on each run, so limits on frames,
        // chunks and distances do not depend on chance.
        game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(5u));
    }
    void TearDown() override {
        // The flag is static and outlives the fixture. Left on, it would make later tests lay the
        // deterministic route as their main route.
        RouteManager::UseBenchmarkRoute = false;
        // Unregistered while the content it was made from still exists; the content is released on
        // the next line.
        engine::Resources::UnregisterTemplate(TrackContent::RouteManagerTemplatePath);
        content.reset();
        RunFixture::TearDown();
        // The track and the floating origin are static instances as well. Removing them keeps the
        // next SetUp from meeting the previous scene's manager or origin.
        RunTrack::Remove(RunTrack::instance());
        FloatingOrigin::Remove(FloatingOrigin::instance());
        VARNOK::Components::Utilities::Stowage::ResetForTests();
    }
    // The scene's pickup manager is made after the route manager, as the game scene
    // makes it; the next reset listens to it.
    PickupManager* AddPickupManager() {
        PickupManager* pickups = PickupManager::Create({}, {}, nullptr);
        // Reset also empties the spot list and restarts the offer timers, so tests call this
        // helper before they place spots or set times.
        manager->Reset();
        return pickups;
    }
    // An active spot at game z, under `parent` (a route's object) or loose.
    PickupSpawnPoint* Spot(engine::Transform* parent, float z,
                           SpawnPointDifficulty difficulty = SpawnPointDifficulty::Easy,
                           SpawnPointMode mode = SpawnPointMode::Normal) {
        engine::GameObject* go = engine::GameObject::Create("spot");
        // The parent decides whether the spot belongs to a route; the position set next puts it at
        // z with or without one.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<TrackObject>();
        auto* spot = go->AddComponent<PickupSpawnPoint>();
        spot->SetSpawnPointModeAndOriginalTo(mode);
        spot->SetDifficultyAndHeightAndOriginalTo(difficulty, SpawnPointHeight::OnGround);
        spot->InitializeAllValues();
        go->GetComponent<TrackObject>()->Activate();
        // Registration comes last because the manager judges the spot by its difficulty, mode and
        // parent, and tests read the list straight afterwards.
        PickupManager::Instance()->RegisterPickupSpawnPoint(*spot);
        return spot;
    }
    static void Fill(PickupSpawnPoint& spot, PickupType type) {
        // Tests fill spots far ahead of the runner, at 10000 or 20000 for instance. Ignoring the z
        // position lets the pickup spawn now instead of when the runner comes near.
        spot.SetWillIgnoreZPositionBeforeSpawn(true);
        spot.SpawnPickup(PickupData(type, nullptr, PickupEnabledState::Enabled, 7, 3,
                                    SpawnDistanceMinToPreviousMode::ResetAtRunStart, 0),
                         nullptr);
        // A fatal assertion leaves this helper alone; the calling test carries on with the failure
        // recorded.
        ASSERT_EQ(spot.GetSpawnPointState(), SpawnPointState::Spawned);
    }
    // A second route from game z, its object placed at its start.
    Route* SideRoute(float z) {
        Route* route =
            manager->CreateRoute(RouteType::Default, SectionSpawnMode::All, ChunkBuildMode::Normal, {0, 0, z});
        // ASSERT macros need a function returning void, so this one uses EXPECT and hands a null
        // route back for the caller to assert on.
        EXPECT_NE(route, nullptr);
        // The start is given as a game position, while the transform takes a world position, hence
        // the conversion through the floating origin.
        if (route) route->transform()->SetPosition(FloatingOrigin::GetWorldPosition({0, 0, z}));
        return route;
    }
    // Read anew on each call because Reset replaces the main route, which would leave a stored
    // transform pointing at the old one.
    engine::Transform* MainRouteTransform() const { return manager->MainRoute()->transform(); }

    std::unique_ptr<TrackContent> content;
    RouteManager* manager = nullptr;
};

TEST_F(RouteManagerTest, TheMenuLaysTheMainRouteFromZeroAndTheRunnerIsOnIt) {
    Route* main = manager->MainRoute();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(dynamic_cast<DefaultRoute*>(main), nullptr);
    EXPECT_EQ(main->OriginGamePosition, engine::Vector3::zero());
    EXPECT_EQ(manager->CharacterRoute(), main);
    EXPECT_TRUE(main->CharacterEntered);
    EXPECT_GE(main->Builder()->Chunks().size(), 1u) << "its builder has taken a step";
    // This is the starting value of the gate. A jetpack pickup raises it, and Reset brings it back
    // to 6500.
    EXPECT_EQ(manager->RequiredOfferGamePositionZBeforeRouteOffer(), 6500);
    FakeModifier magnet("CoinMagnet");
    magnet.allowedInAlternateRoutes = false;
    EXPECT_TRUE(manager->IsModifierAllowedInCurrentRoute(magnet)) << "the main route allows every power-up";
    // The run reaches the track through RunTrack, so its instance has to be this same manager; a
    // later test makes its calls by that way.
    EXPECT_EQ(RunTrack::instance(), manager);
}

TEST_F(RouteManagerTest, ARunGoesOverChunkAfterChunkWhileThoseBehindAreReturned) {
    StartRunning();
    int chunksLeft = 0;
    const RouteChunk* lastCurrent = nullptr;
    std::string lastCurrentName;
    size_t mostChunks = 0;
    // At 60 frames a second this is at most thirty seconds of running.
    for (int frame = 0; frame < 60 * 30 && !game->isDead; ++frame) {
        Frame();
        const CharacterChunks& near = manager->CharacterChunksNear();
        const RouteChunk* current = near.Current.get();
        // No current chunk is accepted until the first one is found. From then on lastCurrent is
        // set and stays set, so a gap between chunks fails the test at once.
        if (!current) {
            ASSERT_EQ(lastCurrent, nullptr) << "the runner left the track at frame " << frame;
            continue;
        }
        if (current != lastCurrent) {
            if (lastCurrent) {
                // The first chunk found is not counted, since the runner has left none before it.
                ++chunksLeft;
                EXPECT_EQ(near.PreviousChunkReportedName, lastCurrentName) << "frame " << frame;
            }
            lastCurrent = current;
            // The name is copied as text because the chunk may already be back in the pool when
            // the next change compares it.
            lastCurrentName = current->ReportedName();
            EXPECT_TRUE(lastCurrentName == "A" || lastCurrentName == "B") << lastCurrentName;
        }
        EXPECT_EQ(near.Next.get(), current->Next.get());
        mostChunks = std::max(mostChunks, manager->MainRoute()->Builder()->Chunks().size());
    }
    EXPECT_FALSE(game->isDead) << "a track without obstacles is run on over every seam";
    EXPECT_GT(character->GamePosition().z, 3000);
    // Even if each chunk were the 360 long one, 8 x 360 = 2880 lies below the 3000 required above,
    // so eight changes is the least to expect. Shorter chunks give more.
    EXPECT_GE(chunksLeft, 8);
    EXPECT_LE(mostChunks, 20u) << "passed chunks go back to the pool";
}

TEST_F(RouteManagerTest, TheBenchmarkSwitchLaysTheDeterministicRouteAtTheNextReset) {
    Route* before = manager->MainRoute();
    // The flag changes the prefab lookup immediately, but the laid route stays until the reset.
    RouteManager::UseBenchmarkRoute = true;
    EXPECT_EQ(manager->GetRoutePrefab(RouteType::Default), content->GetRoute("bench"));
    manager->Reset();
    // Objects are destroyed at the end of a frame, so one has to pass before the remaining routes
    // are counted.
    Frame();
    EXPECT_NE(dynamic_cast<DeterministicRoute*>(manager->MainRoute()), nullptr);
    EXPECT_EQ(manager->Routes().size(), 1u) << "the previous run's route is gone";
    // The old pointer is used for comparison alone; its route may no longer exist here.
    EXPECT_NE(manager->MainRoute(), before);
}

TEST_F(RouteManagerTest, RouteHeightsAreStepsOf90) {
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Neg1), -90);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos0), 0);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos1), 90);
    // None has no height, and the lookup throws for it instead of falling back to 0.
    EXPECT_THROW(RouteManager::GetRoutePositionOffsetY(RouteHeight::None),
                 VARNOK::Common::Exceptions::SwitchDefaultException);
}

TEST_F(RouteManagerTest, TheRunsJetpackEndAndRevivePassThroughToTheMainRoute) {
    StartRunning();
    // One second of running puts the runner clear of the start and gives the builder time to lay
    // sections ahead.
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    const float z = character->GamePosition().z;
    EXPECT_TRUE(RunTrack::instance()->EnqueueJetpackEndSection(2880));
    // Checked before another frame runs, so the builder has had no step in which to use up the
    // directive.
    EXPECT_EQ(manager->MainRoute()->Builder()->BuildDirectives().size(), 1u);
    ASSERT_TRUE(RunTrack::instance()->LastSectionMinEndGamePosition().has_value());
    EXPECT_GT(*RunTrack::instance()->LastSectionMinEndGamePosition(), z);
    const std::optional<engine::Vector3> inRoute = RunTrack::instance()->PositionInCharacterRoute({5, 1, 100});
    ASSERT_TRUE(inRoute.has_value());
    // The main route starts at zero, so a position within it equals the game position and {5, 1,
    // 100} comes back unchanged.
    EXPECT_EQ(*inRoute, (engine::Vector3{5, 1, 100}));
}

TEST_F(RouteManagerTest, AFlightLandsWhereTheRunnersRouteEndsItsQueuedSectionsAndQueuesItsLandingThere) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    using VARNOK::Orvane::StateSystem::States::JetpackState;
    StartRunning();
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    RouteBuilder* builder = manager->CharacterRoute()->Builder();
    // No power-up durations: the flight's own reach falls short of the laid sections.
    const float minEnd = builder->GetLastSectionMinEndGamePosition();
    // The landing is expected at the end of the laid sections, so these must reach well beyond the
    // runner before the flight starts.
    ASSERT_GT(minEnd, character->GamePosition().z + 180);
    Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    const auto* jetpack = Machine().GetState<JetpackState>(GameStateMachine::JetpackStateId);
    const int32_t target = jetpack->TargetGamePositionZ();
    // The target is a whole number: the cast drops the fraction, so an end at 2345.7 would give
    // 2345.
    EXPECT_EQ(target, static_cast<int32_t>(minEnd));
    ASSERT_EQ(builder->BuildDirectives().size(), 1u);
    // This refers into the builder's own list, so it is read in full before the first Frame, after
    // which the builder may have consumed the entry.
    const BuildDirective& landing = builder->BuildDirectives().front();
    EXPECT_EQ(landing.GamePositionZ, target);
    EXPECT_TRUE(landing.IsApplicablePositionStrict);
    ASSERT_TRUE(landing.HasSection());
    EXPECT_EQ(landing.Section->name(), "t");

    int frames = 0;
    // The climb of 1.5 s and the 4 s cap make 5.5 s, or 330 frames, which fits the 360 allowed
    // below. The limit of 1200 merely ends the loop if the flight does not.
    while (StateId() == GameStateMachine::JetpackStateId && frames < 1200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_GE(character->GamePosition().z, static_cast<float>(target));
    // The speed cap: at most 4 s beyond the (empty) duration, after the 1.5 s climb.
    EXPECT_LE(frames, 60 * 6);
}

TEST_F(RouteManagerTest, AboveEveryRouteTheRunnerStaysOnTheMainRouteAndOnlyNoRouteAtAllIsLogged) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    // A flight is higher than a route's box; only with no main route to fall back to is the runner nowhere.
    struct Case {
        const char* name;
        bool mainRouteKept;
    };
    const Case cases[] = {{"main route kept", true}, {"no main route", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp once per test, so each case first drops the existing
        // scene and builds its own. The last scene is left to the framework's TearDown.
        TearDown();
        SetUp();
        StartRunning();
        Frames(60);
        // Kept from before the main route is unset, because the loop still needs this route's box
        // to tell when the runner is above it.
        Route* main = manager->MainRoute();
        Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
        ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
        if (!c.mainRouteKept) manager->SetMainRoute(nullptr);
        // Capturing starts after take-off and anew in each case, so errors logged by the set-up or
        // the other case are not counted.
        engine::ScopedLogCapture log;
        int framesAbove = 0;
        int framesOffTheMainRoute = 0;
        for (int frame = 0; frame < 600 && StateId() == GameStateMachine::JetpackStateId; ++frame) {
            Frame();
            // Frames inside the box say nothing about the fallback, so the counters cover just the
            // part of the flight outside it.
            if (main->Builder()->Bounds().Contains(character->GamePosition())) continue;
            ++framesAbove;
            if (manager->CharacterRoute() != main) ++framesOffTheMainRoute;
        }
        ASSERT_GT(framesAbove, 30) << "the flight leaves the route's box";
        if (c.mainRouteKept) {
            EXPECT_EQ(framesOffTheMainRoute, 0);
            EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
        } else {
            // The manager looks before the runner's step: a frame late.
            EXPECT_GE(framesOffTheMainRoute, framesAbove - 1);
            EXPECT_TRUE(log->Contains(engine::LogType::Error, "Character is outside bounds for any route!"));
        }
    }
}

TEST_F(RouteManagerTest, DuringAFlightTheNearChunksFollowTheRunnerAndThosePassedGoBack) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    StartRunning();
    Frames(60);
    const RouteBuilder* builder = manager->MainRoute()->Builder();
    Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    int framesAbove = 0;
    int framesChunkBehind = 0;
    float farthestKeptBehind = 0;
    for (int frame = 0; frame < 600 && StateId() == GameStateMachine::JetpackStateId; ++frame) {
        // Taken before the frame because the manager picks the current chunk from this position,
        // not from the one the runner has afterwards.
        const float before = character->GamePosition().z;
        Frame();
        if (builder->Bounds().Contains(character->GamePosition())) continue;
        ++framesAbove;
        const RouteChunk* current = manager->CharacterChunksNear().Current.get();
        ASSERT_NE(current, nullptr);
        // The manager finds the chunk before the runner takes its step of the frame.
        const float end = current->GamePositionStartZ() + static_cast<float>(current->Length());
        // Both ends count as inside, so a runner exactly on a seam is not reported as being off
        // its chunk.
        if (before < current->GamePositionStartZ() || before > end) ++framesChunkBehind;
        const RouteChunk* oldest = builder->Chunks().front().get();
        // The difference is negative while the runner has not passed the oldest chunk's end;
        // starting from 0 keeps such frames out of the maximum.
        farthestKeptBehind = std::max(farthestKeptBehind, character->GamePosition().z - oldest->GamePositionEnd().z);
    }
    ASSERT_GT(framesAbove, 30) << "the flight leaves the route's box";
    EXPECT_EQ(framesChunkBehind, 0) << "the current chunk is the one under the runner";
    // The longest chunk is 360 long; one more may be on its way back.
    EXPECT_LE(farthestKeptBehind, RouteBuilder::DistanceStartCleanupAfterCharacter + 2 * 360.0f)
        << "chunks passed in the air go back to the pool";
}

TEST_F(RouteManagerTest, OnlyEasyNormalSpotsOnTheDefaultRouteAreListedNearestFirst) {
    AddPickupManager();
    struct Case {
        const char* name;
        bool inRoute;
        SpawnPointDifficulty difficulty;
        SpawnPointMode mode;
        bool listed;
    };
    const Case cases[] = {
        {"easy, normal, on the main route", true, SpawnPointDifficulty::Easy, SpawnPointMode::Normal, true},
        {"medium", true, SpawnPointDifficulty::Medium, SpawnPointMode::Normal, false},
        {"forced", true, SpawnPointDifficulty::Easy, SpawnPointMode::WillForcePickupType, false},
        {"in no route", false, SpawnPointDifficulty::Easy, SpawnPointMode::Normal, false},
    };
    // Each case differs from the listed one in a single property, so a wrong result points to the
    // rule that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupSpawnPoint* spot = Spot(c.inRoute ? MainRouteTransform() : nullptr, 500, c.difficulty, c.mode);
        const auto& listed = manager->SpawnPoints();
        const bool found = std::any_of(listed.begin(), listed.end(), [&](const auto& p) { return p.get() == spot; });
        EXPECT_EQ(found, c.listed);
        // Taking the spot out again gives the next case an empty list to start from.
        PickupManager::Instance()->DeregisterPickupSpawnPoint(*spot);
        EXPECT_TRUE(manager->SpawnPoints().empty()) << "a deregistered spot leaves the list";
    }
    // Registered as 900, 300, 600 and expected as 300, 600, 900, so the order must come from the
    // position and not from registration.
    PickupSpawnPoint* far = Spot(MainRouteTransform(), 900);
    PickupSpawnPoint* near = Spot(MainRouteTransform(), 300);
    PickupSpawnPoint* middle = Spot(MainRouteTransform(), 600);
    ASSERT_EQ(manager->SpawnPoints().size(), 3u);
    EXPECT_EQ(manager->SpawnPoints()[0].get(), near);
    EXPECT_EQ(manager->SpawnPoints()[1].get(), middle);
    EXPECT_EQ(manager->SpawnPoints()[2].get(), far);
    manager->Reset();
    EXPECT_TRUE(manager->SpawnPoints().empty()) << "a new run starts with none";
}

TEST_F(RouteManagerTest, AJetpackPickupHoldsTheOfferBackUntilAfterItsFlight) {
    AddPickupManager();
    StartRunning();
    Frames(30);
    PickupSpawnPoint* spot = Spot(MainRouteTransform(), 10000);
    Fill(*spot, PickupType::JetPack);
    // The gate moves to 3240 beyond the jetpack's spot: 10000 + 3240 = 13240.
    EXPECT_FLOAT_EQ(manager->RequiredOfferGamePositionZBeforeRouteOffer(), 13240);
    EXPECT_TRUE(manager->SpawnPoints().empty()) << "a filled spot leaves the list";
    // Other pickups leave the gate alone.
    Fill(*Spot(MainRouteTransform(), 20000), PickupType::CoinMagnet);
    // Had the magnet counted in the same way, the gate would now stand at 20000 + 3240 = 23240.
    EXPECT_FLOAT_EQ(manager->RequiredOfferGamePositionZBeforeRouteOffer(), 13240);
    manager->Reset();
    EXPECT_FLOAT_EQ(manager->RequiredOfferGamePositionZBeforeRouteOffer(), 6500);
}

TEST_F(RouteManagerTest, APogostickPickupMovesTheNextOfferNoEarlierThanItsSpot) {
    AddPickupManager();
    StartRunning();
    Frames(120);
    const float ahead = 2000;
    const float z = character->GamePosition().z + ahead;
    // With the next offer at 0, whatever time the pickup yields is later and has to replace it.
    manager->SetAlternateRouteOfferDefaultRouteTimeNext(0);
    Fill(*Spot(MainRouteTransform(), z), PickupType::PogoStick);
    // Distance over speed gives the seconds until the spot, added to the time already spent on the
    // default route. At a speed of 400 with 3 s spent, that is 2000 / 400 + 3 = 8.
    const float expected = ahead / game->GetSpeedAtTime(game->OffsetGameStartTime()) + manager->TimeInDefaultRoute();
    EXPECT_NEAR(manager->AlternateRouteOfferDefaultRouteTimeNext(), expected, 0.01f);
    EXPECT_GT(manager->AlternateRouteOfferDefaultRouteTimeNext(), manager->TimeInDefaultRoute());
    // A later offer time stays.
    manager->SetAlternateRouteOfferDefaultRouteTimeNext(100000);
    Fill(*Spot(MainRouteTransform(), z + 10), PickupType::PogoStick);
    EXPECT_FLOAT_EQ(manager->AlternateRouteOfferDefaultRouteTimeNext(), 100000);
}

TEST_F(RouteManagerTest, ARouteWhoseStartTheRunnerPassesWithoutEnteringIsSkippedOnce) {
    StartRunning();
    Frames(10);
    // Beside the main route: the runner stays on the main route, which comes first.
    Route* side = SideRoute(character->GamePosition().z + 200);
    ASSERT_NE(side, nullptr);
    int skipped = 0;
    Connection c =
        side->OnCharacterEntrySkipped.Subscribe([&](const void*, const CharacterEntrySkippedEventArgs&) { ++skipped; });
    // Five frames are too few to cover the 200 to the side route's start, so a skip reported here
    // would be early.
    Frames(5);
    EXPECT_EQ(skipped, 0) << "still ahead";
    // Running up to 300 past the start leaves the manager frames in which to notice the skip; the
    // frame limit stops a runner who makes no headway.
    for (int frame = 0; frame < 600 && character->GamePosition().z < side->OriginGamePosition.z + 300; ++frame)
        Frame();
    ASSERT_GT(character->GamePosition().z, side->OriginGamePosition.z);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(side->CharacterSkippedEntry);
    EXPECT_FALSE(side->CharacterEntered);
    // The route stays behind the runner during these frames, so a manager that ignored its skipped
    // mark would raise the event again.
    Frames(30);
    EXPECT_EQ(skipped, 1) << "not again";
}

TEST_F(RouteManagerTest, TheManagerRestsWhileTheGameIsPausedOutsideARun) {
    struct Case {
        const char* name;
        bool inRun;
        bool paused;
    };
    const Case cases[] = {
        {"menu", false, false},
        {"menu, paused", false, true},
        {"run", true, false},
        {"run, paused", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.inRun) StartRunning();
        Frame();
        game->TriggerPause(c.paused);
        // Of the four cases this holds for the paused menu alone; a paused run keeps the manager
        // working.
        const bool rests = c.paused && !c.inRun;
        EXPECT_EQ(manager->IsPaused(), rests);
        // A route that starts behind the runner is marked skipped by the next step.
        Route* behind = SideRoute(character->GamePosition().z - 100);
        ASSERT_NE(behind, nullptr);
        // Frames pass even while the game is paused, so a route left unmarked shows that the
        // manager did no step.
        Frames(3);
        EXPECT_EQ(behind->CharacterSkippedEntry, !rests);
        game->TriggerPause(false);
    }
}

TEST_F(RouteManagerTest, TheOfferTimersStartAgainWithEveryGame) {
    StartRunning();
    const float start = manager->TimeInDefaultRoute();
    float frames = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Sums the real frame times, so the comparison does not assume a fixed step.
        frames += engine::Time::deltaTime();
    }
    // Guards the next check, which would also hold if both times had stood still at zero.
    EXPECT_GT(frames, 0.5f);
    EXPECT_NEAR(manager->TimeInDefaultRoute() - start, frames, 1e-4f) << "frame time on the default route";
    manager->SetAlternateRouteOfferDefaultRouteTimeNext(999);
    manager->Reset();
    EXPECT_FLOAT_EQ(manager->TimeInDefaultRoute(), 0);
    EXPECT_FLOAT_EQ(manager->AlternateRouteOfferDefaultRouteTimeNext(), 60) << "the first offer time again";
    // Kept through a reset when the timers start again only at a revive.
    manager->SetAlternateRouteOfferDelayResetEvent(ValueResetEvent::RunRevive);
    // Set again because the reset above put it back to 60; now the same call must leave 999 in
    // place.
    manager->SetAlternateRouteOfferDefaultRouteTimeNext(999);
    manager->Reset();
    EXPECT_FLOAT_EQ(manager->AlternateRouteOfferDefaultRouteTimeNext(), 999);
}

TEST_F(RouteManagerTest, TheRunnerHearsTheSideRoutesTheManagerCreatesUntilTheyAreTornDown) {
    engine::GameObject* side = engine::GameObject::Create("side");
    // The manager is given this component as the prefab for its side route; the route it creates
    // later is a separate object.
    manager->SetAlternateRouteConfigs(
        {AlternateRouteConfig{engine::Ref<AlternateRoute>(side->AddComponent<BareSideRoute>()), true, 1}});
    std::vector<IAlternateRoute*> heard;
    Connection created =
        AlternateRoutes::OnAlternateRouteCreated.Subscribe([&](IAlternateRoute& r) { heard.push_back(&r); });
    std::vector<bool> done;
    // Records the flag of each call in order, so the final comparison checks both how often the
    // runner was told and with which value.
    Connection routeDone = character->OnRouteDone.Subscribe([&](bool destructing) { done.push_back(destructing); });
    StartRunning();
    Frames(10);
    EXPECT_TRUE(heard.empty()) << "the main route is no side route";
    // A second default route is not an alternate route, so creating it must not be announced.
    SideRoute(character->GamePosition().z + 500);
    EXPECT_TRUE(heard.empty());
    const float z = character->GamePosition().z + 200;
    Route* route =
        manager->CreateRoute(RouteType::None, SectionSpawnMode::OnlyEntry, ChunkBuildMode::Normal, {0, 0, z});
    ASSERT_NE(dynamic_cast<BareSideRoute*>(route), nullptr);
    route->transform()->SetPosition(FloatingOrigin::GetWorldPosition({0, 0, z}));
    ASSERT_EQ(heard.size(), 1u);
    // The route has to be cast to the interface first, since the two base pointers can differ in
    // address and have no common type to compare.
    EXPECT_EQ(heard[0], dynamic_cast<IAlternateRoute*>(route));
    int exited = 0;
    Connection exit = heard[0]->OnCharacterExited().Subscribe([&](IAlternateRoute&) { ++exited; });
    // Marks the runner as having started into this route, so the skip that follows concerns it
    // too.
    manager->StartRouteTransition(route);
    for (int frame = 0; frame < 600 && !route->CharacterSkippedEntry; ++frame)
        Frame();
    ASSERT_TRUE(route->CharacterSkippedEntry);
    // Gives the runner one more frame to react after the manager has marked the skip.
    Frame();
    EXPECT_EQ(done, std::vector<bool>{false}) << "the runner resets after a skip it had started into";
    // Called by hand because the runner skipped this route and so does not leave it by running.
    route->NotifyCharacterExited(manager->MainRoute());
    EXPECT_EQ(exited, 1);
    // The game-over screen on top: the next run's reset tears the route down and the
    // runner puts its power-ups back in order.
    hooks.ui.topScreen = "GameOverScreen";
    manager->Reset();
    Frame(); // the engine destroys objects at the end of the frame
    // The first entry came from the skip, the second from the route being destroyed.
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
}
