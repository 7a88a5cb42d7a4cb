#include "track/routes/RouteManager.h"
#include "engine/resources/Resources.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/states/JetpackState.h"
#include "support/RunTestSupport.h"
#include "support/TrackTestSupport.h"
#include "track/GamePositionRoot.h"
#include "track/builders/BuildDirective.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/DeterministicRoute.h"

#include <string>

using namespace runtest;
using namespace tracktest;

// The game scene on a generated track of plain chunks, run by the run controller.
class RouteManagerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        Files files;
        files.chunks = R"({"chunks": [{"name": "a", "reportedName": "A", "blocks": 4},
                                      {"name": "b", "reportedName": "B", "blocks": 2}]})";
        files.sections = R"({"sections": [{"name": "s", "middleChunks": {"min": 1, "max": 3},
                                           "mid": [{"chunk": "a"}, {"chunk": "b"}]},
                                          {"name": "t", "mid": [{"chunk": "b"}]}]})";
        files.routes = R"({"routes": [
            {"name": "main", "mid": [{"section": "s"}, {"section": "t"}], "fallbackSection": "t",
             "jetpackEndSection": "t"},
            {"name": "bench", "builder": "deterministic", "mid": [{"section": "s"}]}],
            "routeManager": {"defaultRoute": "main", "benchmarkRoute": "bench", "limitAlternateOfferToHeadstart": true}})";
        content = LoadOrFail(files);
        content->RegisterManagerTemplate();
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        hooks.InstallAll();
        manager = RouteManager::Instance();
        BuildScene();
        game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(5u));
    }
    void TearDown() override {
        RouteManager::UseBenchmarkRoute = false;
        engine::Resources::UnregisterTemplate(TrackContent::RouteManagerTemplatePath);
        content.reset();
        RunFixture::TearDown();
        RunTrack::Remove(RunTrack::instance());
        FloatingOrigin::Remove(FloatingOrigin::instance());
        VARNOK::Components::Utilities::Stowage::ResetForTests();
    }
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
    EXPECT_EQ(manager->RequiredOfferGamePositionZBeforeRouteOffer(), 6500);
    FakeModifier magnet("CoinMagnet");
    magnet.allowedInAlternateRoutes = false;
    EXPECT_TRUE(manager->IsModifierAllowedInCurrentRoute(magnet)) << "the main route allows every power-up";
    EXPECT_EQ(RunTrack::instance(), manager);
}

TEST_F(RouteManagerTest, ARunGoesOverChunkAfterChunkWhileThoseBehindAreReturned) {
    StartRunning();
    int chunksLeft = 0;
    const RouteChunk* lastCurrent = nullptr;
    std::string lastCurrentName;
    size_t mostChunks = 0;
    for (int frame = 0; frame < 60 * 30 && !game->isDead; ++frame) {
        Frame();
        const CharacterChunks& near = manager->CharacterChunksNear();
        const RouteChunk* current = near.Current.get();
        if (!current) {
            ASSERT_EQ(lastCurrent, nullptr) << "the runner left the track at frame " << frame;
            continue;
        }
        if (current != lastCurrent) {
            if (lastCurrent) {
                ++chunksLeft;
                EXPECT_EQ(near.PreviousChunkReportedName, lastCurrentName) << "frame " << frame;
            }
            lastCurrent = current;
            lastCurrentName = current->ReportedName();
            EXPECT_TRUE(lastCurrentName == "A" || lastCurrentName == "B") << lastCurrentName;
        }
        EXPECT_EQ(near.Next.get(), current->Next.get());
        mostChunks = std::max(mostChunks, manager->MainRoute()->Builder()->Chunks().size());
    }
    EXPECT_FALSE(game->isDead) << "a track without obstacles is run on over every seam";
    EXPECT_GT(character->GamePosition().z, 3000);
    EXPECT_GE(chunksLeft, 8);
    EXPECT_LE(mostChunks, 20u) << "passed chunks go back to the pool";
}

TEST_F(RouteManagerTest, TheBenchmarkSwitchLaysTheDeterministicRouteAtTheNextReset) {
    Route* before = manager->MainRoute();
    RouteManager::UseBenchmarkRoute = true;
    EXPECT_EQ(manager->GetRoutePrefab(RouteType::Default), content->GetRoute("bench"));
    manager->Reset();
    Frame();
    EXPECT_NE(dynamic_cast<DeterministicRoute*>(manager->MainRoute()), nullptr);
    EXPECT_EQ(manager->Routes().size(), 1u) << "the previous run's route is gone";
    EXPECT_NE(manager->MainRoute(), before);
}

TEST_F(RouteManagerTest, RouteHeightsAreStepsOf90) {
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Neg1), -90);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos0), 0);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos1), 90);
    EXPECT_THROW(RouteManager::GetRoutePositionOffsetY(RouteHeight::None),
                 VARNOK::Common::Exceptions::SwitchDefaultException);
}

TEST_F(RouteManagerTest, TheRunsJetpackEndAndRevivePassThroughToTheMainRoute) {
    StartRunning();
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    const float z = character->GamePosition().z;
    EXPECT_TRUE(RunTrack::instance()->EnqueueJetpackEndSection(2880));
    EXPECT_EQ(manager->MainRoute()->Builder()->BuildDirectives().size(), 1u);
    ASSERT_TRUE(RunTrack::instance()->LastSectionMinEndGamePosition().has_value());
    EXPECT_GT(*RunTrack::instance()->LastSectionMinEndGamePosition(), z);
    const std::optional<engine::Vector3> inRoute = RunTrack::instance()->PositionInCharacterRoute({5, 1, 100});
    ASSERT_TRUE(inRoute.has_value());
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
    ASSERT_GT(minEnd, character->GamePosition().z + 180);
    Machine().ActivateTrigger(GameStateMachine::JetpackTriggerId);
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    const auto* jetpack = Machine().GetState<JetpackState>(GameStateMachine::JetpackStateId);
    const int32_t target = jetpack->TargetGamePositionZ();
    EXPECT_EQ(target, static_cast<int32_t>(minEnd));
    ASSERT_EQ(builder->BuildDirectives().size(), 1u);
    const BuildDirective& landing = builder->BuildDirectives().front();
    EXPECT_EQ(landing.GamePositionZ, target);
    EXPECT_TRUE(landing.IsApplicablePositionStrict);
    ASSERT_TRUE(landing.HasSection());
    EXPECT_EQ(landing.Section->name(), "t");

    int frames = 0;
    while (StateId() == GameStateMachine::JetpackStateId && frames < 1200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_GE(character->GamePosition().z, static_cast<float>(target));
    // The speed cap: at most 4 s beyond the (empty) duration, after the 1.5 s climb.
    EXPECT_LE(frames, 60 * 6);
}
