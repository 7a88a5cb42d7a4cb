/*
 * Fires a stub route's events by hand during a run that holds a double-coins power-up, and checks
 * what the runner does in answer: resetting power-ups, reporting the route done, or treating
 * stumbles as safe. StartWithRoute has to come before the events, since it announces the route and
 * then empties the logs, leaving only what the test causes. The table tests rebuild the fixture
 * for each row.
 */
#include "game/guard/FollowingGuard.h"
#include "game/hooks/AlternateRoutes.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;

class CharacterRoutesTest : public PowerupFixture {
protected:
    void StartWithRoute() {
        StartRun();
        AlternateRoutes::OnAlternateRouteCreated.Invoke(route);
        done = character->OnRouteDone.Subscribe([this](bool destructing) { routeDone.push_back(destructing); });
        collection->Add(*collection->DoubleCoins());
        Frame();
        events.clear();
        log.calls.clear();
    }
    StubRoute route;
    std::vector<bool> routeDone;
    Connection done;
};

TEST_F(CharacterRoutesTest, ASkippedEntryResetsOnlyWhenTheTransitionHadStartedAndOneFrameLater) {
    struct Case {
        bool started;
        std::vector<std::string> events;
        std::vector<bool> done;
    };
    const Case cases[] = {{false, {}, {}}, {true, {"Resumed DoubleCoins"}, {false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        TearDown();
        SetUp();
        // TearDown and SetUp run on the same fixture object, so results of the row before would
        // stay in this member unless dropped here.
        routeDone.clear();
        StartWithRoute();
        FollowingGuard* guard = FollowingGuard::Instance();
        // Switched off so that its enabled state tells whether the reset ran.
        guard->SetEnabled(false);
        route.entrySkipped.Invoke(route, c.started);
        EXPECT_TRUE(events.empty());
        Frame();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(routeDone, c.done);
        EXPECT_EQ(guard->enabled(), c.started);
    }
}

TEST_F(CharacterRoutesTest, ATornDownRouteResetsThePowerupsOnlyWhenTheRunScreenIsNotOnTop) {
    struct Case {
        const char* top;
        bool reset;
    };
    const Case cases[] = {{"IngameUI", false}, {"GameOverScreen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        TearDown();
        SetUp();
        routeDone.clear();
        hooks.ui.topScreen = c.top;
        StartWithRoute();
        route.destructing.Invoke(route);
        EXPECT_EQ(collection->Modifiers().empty(), c.reset);
        // A destroyed route reports true where a skipped entry reports false; with the run screen
        // on top nothing is reported.
        EXPECT_EQ(routeDone, c.reset ? std::vector<bool>{true} : std::vector<bool>{});
        // The route's later events reach the runner no more, but for its entry start.
        EXPECT_FALSE(route.destructing.HasSubscribers());
        EXPECT_FALSE(route.entered.HasSubscribers());
        EXPECT_TRUE(route.entryStarted.HasSubscribers());
    }
}

TEST_F(CharacterRoutesTest, AfterEnteringARouteLeavingTheRoadIsASafeStumble) {
    StartWithRoute();
    route.entered.Invoke(route);
    EXPECT_EQ(character->CurrentStumbleState(), StumbleState::Safe);
    EXPECT_FALSE(hooks.presentation.shadowVisible);
    while (character->IsStumbling()) // the run starts in a stumble
        Frame();
    bool safe = false;
    Connection s = character->OnStumble.Subscribe(
        [&](StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&, bool isSafe) { safe = isSafe; });
    // One lane change alone would not do: the second in the same direction is what takes the
    // runner off the road.
    character->ChangeTrackBy(-1, 0.01f);
    Frames(3);
    character->ChangeTrackBy(-1, 0.01f);
    Frames(3);
    EXPECT_TRUE(safe);
    EXPECT_FALSE(character->IsStumbling());
}
