/*
 * Covers a hoverboard ride from its start to the end of its cool-down: who may ride, what a ride
 * costs, which abilities a board brings, and how each kind of ending differs. The board is added
 * to the powerup collection and its routine advances with the frames, while fakes log mounting,
 * sounds, missions and stats. Running out and crashing both lead into a cool-down, whereas a quiet
 * stop does not. Flight merely pauses the ride. Bundles are registered before the ride starts,
 * since that is when the abilities are taken from them.
 */
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "game/run/RenderQueues.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;
using Info::Boards;
using Set = IHoverboardBundle::CustomSet;

class HoverboardTest : public PowerupFixture {
protected:
    // Starts an inventory ride, with a second board left over after the first is spent. The three
    // sounds get distinct names so that a test can count which ending played, and the closing
    // frame lets the routine begin.
    void StartRide() {
        SetHoverboards(2);
        StartRun();
        board = collection->Hoverboard();
        board->StartSound = "board start";
        board->powerDownSound = "board down";
        board->CrashSound = "board crash";
        collection->Add(*board);
        Frame();
    }
    Hoverboard* board = nullptr;
};

TEST_F(HoverboardTest, ARideIsRefusedBeforeTheTutorialAndWhileCoolingDown) {
    struct Case {
        const char* what;
        bool tutorialDone;
        bool cooling;
    };
    const Case cases[] = {{"not allowed", false, false}, {"cooling down", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OnboardingSave::SetIsTutorialCompleted(c.tutorialDone);
        SetHoverboards(1);
        StartRun();
        board = collection->Hoverboard();
        // A cool-down cannot be had without a ride, so this row first takes a real one and lets it
        // run out.
        if (c.cooling) {
            collection->Add(*board);
            Frame();
            Record(UpgradeType::hoverboard)->timeLeft = 0; // runs out: the cool-down starts
            Frame();
            ASSERT_TRUE(board->IsInCooldown());
            // The first ride spent the board. Putting one back means the refusal is due to the
            // cool-down and not to an empty inventory, and both rows can expect an amount of 1.
            SetHoverboards(1);
            // Drops the traces of the first ride, so the checks below see the refused one alone.
            events.clear();
            hooks.stats.triggered.clear();
        }
        int switched = 0;
        Connection on = board->OnSwitchToHoverboard.Subscribe(
            [&](IHoverboardBundle&, const std::vector<BoardAbility>&) { ++switched; });
        collection->Add(*board);
        // One step is enough for the refusal: the board is added, declined and removed without
        // spending anything or announcing a switch.
        collection->Update();
        EXPECT_EQ(events, (std::vector<std::string>{"Added Hoverboard", "Removed Hoverboard"}));
        EXPECT_TRUE(hooks.stats.triggered.empty());
        EXPECT_FALSE(board->isActive());
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 1);
        EXPECT_EQ(switched, 0);
    }
    // A tutorial trigger allows it.
    collection->Hoverboard()->HardReset();
    OnboardingSave::SetIsTutorialCompleted(false);
    collection->Hoverboard()->HardReset();
    // With the tutorial marked as not done, this permission is what lets the ride start. It comes
    // after the last reset, so the reset cannot take it back.
    collection->Hoverboard()->SetIsAllowed(true);
    collection->Add(*collection->Hoverboard());
    collection->Update();
    EXPECT_TRUE(collection->Hoverboard()->isActive());
}

TEST_F(HoverboardTest, AnInventoryRideSpendsABoardAndALentRideDoesNot) {
    struct Case {
        const char* what;
        bool lent;
        std::vector<Boards::BoardId> owned;
        float seconds;
        int32_t spent;
        std::vector<std::string> boards;
    };
    // With normal and bouncer owned, bouncer is lent. With normal alone there is nothing to lend,
    // yet the ride still counts as lent: 15 s instead of 30 and no board spent.
    const Case cases[] = {
        {"the selected board", false, {Boards::BoardId::bouncer}, 30.0f, 1, {"mounted normal"}},
        {"a lent board",
         true,
         {Boards::BoardId::normal, Boards::BoardId::bouncer},
         15.0f,
         0,
         {"removed", "mounted bouncer"}},
        {"nothing to lend: the own board, still lent",
         true,
         {Boards::BoardId::normal},
         15.0f,
         0,
         {"removed", "no board to lend", "mounted normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        hooks.inventory.owned = c.owned;
        hooks.presentation.AddBundle(Boards::BoardId::normal, {Set{}});
        hooks.presentation.AddBundle(Boards::BoardId::bouncer, {Set{BoardAbility::Jumper}});
        hooks.presentation.Mount(Boards::BoardId::normal); // a board from before
        // Cleared after the earlier board is mounted, so the log holds what the ride itself did. A
        // lent ride takes the old board off first; the selected board is mounted without that.
        hooks.presentation.boardLog.clear();
        SetHoverboards(2);
        StartRun();
        board = collection->Hoverboard();
        board->SetIsARewardFromMysteryPowerup(c.lent);
        collection->Add(*board);
        Frame();
        EXPECT_TRUE(board->isActive());
        // One frame has already run, so the inventory ride shows 30 - 1/60 and a lent one 15 -
        // 1/60.
        EXPECT_NEAR(Record(UpgradeType::hoverboard)->timeLeft, c.seconds - 1.0f / 60, 1e-4f);
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 2 - c.spent);
        EXPECT_EQ(hooks.presentation.boardLog, c.boards);
        EXPECT_EQ(hooks.ui.messages.size(), c.lent ? 1u : 0u);
        // Lent or not, the ride counts once for the mission and once as a board used.
        EXPECT_EQ(hooks.missions.hoverBoard, 1);
        EXPECT_EQ(OnboardingSave::numberOfHoverboardsUsed(), 1);
    }
}

TEST_F(HoverboardTest, TheEquippedCustomThemesChooseWhichSetsApply) {
    // Set 0 jumps; theme 0's set glides and hides the default look; theme 1's set
    // double-jumps beside it.
    const std::vector<Set> sets = {
        {BoardAbility::Jumper, false, true, true},
        {BoardAbility::Glider, true, false, false},
        {BoardAbility::DoubleJump, false, true, false},
        {BoardAbility::Teleport, false, true, false}, // never applies
    };
    struct Case {
        const char* what;
        bool theme0, theme1;
        std::vector<BoardAbility> abilities;
        std::vector<std::string> calls;
    };
    // The calls are compared in order. With both themes on, theme 0 hides the default look, so set
    // 0 and its Jumper drop out, and sets 1 and 2 remain: Glider and DoubleJump.
    const Case cases[] = {
        {"no theme", false, false, {BoardAbility::Jumper}, {"set 0", "thruster super"}},
        {"theme 0", true, false, {BoardAbility::Glider}, {"base 1", "own hidden", "set 1", "glider"}},
        {"theme 1",
         false,
         true,
         {BoardAbility::Jumper, BoardAbility::DoubleJump},
         {"set 0", "thruster super", "set 2", "thruster double"}},
        {"both",
         true,
         true,
         {BoardAbility::Glider, BoardAbility::DoubleJump},
         {"base 1", "own hidden", "set 1", "glider", "set 2", "thruster double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        FakeBundle& bundle = hooks.presentation.AddBundle(Boards::BoardId::normal, sets);
        hooks.inventory.themesOn[0] = c.theme0;
        hooks.inventory.themesOn[1] = c.theme1;
        SetHoverboards(1);
        StartRun();
        board = collection->Hoverboard();
        // Filled by the switch event, so the list announced to listeners is checked as well as the
        // board's own answers.
        std::vector<BoardAbility> applied;
        Connection on = board->OnSwitchToHoverboard.Subscribe(
            [&](IHoverboardBundle&, const std::vector<BoardAbility>& a) { applied = a; });
        collection->Add(*board);
        Frame();
        EXPECT_EQ(applied, c.abilities);
        EXPECT_EQ(bundle.calls, c.calls);
        // Asks about all four abilities, so one that is present without being expected fails just
        // like one that is missing.
        for (BoardAbility ability :
             {BoardAbility::Jumper, BoardAbility::Glider, BoardAbility::DoubleJump, BoardAbility::Teleport})
            EXPECT_EQ(board->HasAbility(ability),
                      std::find(c.abilities.begin(), c.abilities.end(), ability) != c.abilities.end());
        // The higher jump and the sneaker mesh have to follow the Jumper ability in both
        // directions, on with it and off without it.
        EXPECT_EQ(character->IsJumpingHigher(), board->IsJumper());
        EXPECT_EQ(hooks.presentation.sneakerMesh, board->IsJumper());
    }
}

TEST_F(HoverboardTest, ACrashIsAbsorbedTwiceAndTheBoardCoolsDownAfterwards) {
    hooks.presentation.AddBundle(Boards::BoardId::normal, {Set{BoardAbility::Speed}});
    StartRide();
    // Sets how long the crash particles play before the track is cleared: 0.144 s is 8.64 frames,
    // so nine frames are needed.
    board->WaitForParticlesDelay = 0.144f;
    std::vector<bool> died;
    // The event's flag tells whether the crash cost just the board. It must be true for both
    // crashes below.
    Connection d =
        VARNOK::Orvane::Game::OnPlayerDied.Subscribe([&](bool onlyTheBoard) { died.push_back(onlyTheBoard); });
    int ends = 0, jumps = 0;
    Connection e = board->OnEndHoverboard.Subscribe([&] { ++ends; });
    Connection j = board->OnJump.Subscribe([&] { ++jumps; });
    game->Die();
    EXPECT_FALSE(game->isDead);
    // The crash is taken at once, but its ending runs with the next step: abilities gone,
    // cool-down begun, crash sound instead of the power-down one.
    Frame(); // the crash ending
    EXPECT_FALSE(board->isActive());
    EXPECT_TRUE(board->IsInCooldown());
    EXPECT_FALSE(board->HasAbility(BoardAbility::Speed));
    EXPECT_EQ(hooks.audio.Count("board crash"), 1);
    EXPECT_EQ(hooks.audio.Count("board down"), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(hooks.track.hidden.empty()); // the particles play first
    Frames(9);
    ASSERT_EQ(hooks.track.hidden.size(), 1u);
    // The cleared stretch grows with speed: 250 at a normalised speed of 1, half that at 0.5.
    EXPECT_NEAR(hooks.track.hidden[0].second, 250.0f * game->CurrentSpeedNormalized(), 1.0f);
    EXPECT_TRUE(character->IsJumping()); // the revive hop
    // Still in the collection through the wind-down: a second crash is the board's too.
    EXPECT_TRUE(collection->IsActive(*board));
    game->Die();
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(died, (std::vector<bool>{true, true}));
    const int windDown = FramesUntilRemoved(*board, 600);
    // The wind-down is a distance, 90 times the normalised speed, divided by the level speed to
    // give seconds and multiplied by 60 for frames. Three frames of slack cover the rounding.
    EXPECT_NEAR(windDown, 60 * 90.0f * game->CurrentSpeedNormalized() / game->CurrentLevelSpeed(), 3);
    // A crash does not count as a ride that ran its full time.
    EXPECT_EQ(hooks.missions.hoverBoardExpire, 0);
    // The cool-down: 5 s and the particle delay past zero, then ready again.
    ASSERT_NE(hooks.stats.Record(UpgradeType::hoverboard), nullptr);
    int cooling = 0;
    // The cap of 600 frames, 10 s, ends the loop if the cool-down does not; the total checked
    // below would then be far off.
    while (board->IsInCooldown() && cooling < 60 * 10) {
        Frame();
        ++cooling;
    }
    // Both counts are added because the cool-down clock already runs during the wind-down.
    // Together they come to 5 + 0.144 s, within three frames.
    EXPECT_NEAR(cooling / 60.0f + windDown / 60.0f, 5.144f, 3.0f / 60);
    EXPECT_EQ(hooks.stats.Record(UpgradeType::hoverboard), nullptr);
    EXPECT_TRUE(board->IsAllowed());
}

TEST_F(HoverboardTest, ARideThatRunsOutCoolsDownAndTellsHowItLanded) {
    struct Case {
        const char* what;
        bool inTheAir;
        const char* event;
    };
    const Case cases[] = {{"on the ground", false, "run"}, {"in the air", true, "jump"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartRide();
        std::vector<std::string> seen;
        Connection r = board->OnRun.Subscribe([&] { seen.push_back("run"); });
        Connection j = board->OnJump.Subscribe([&] { seen.push_back("jump"); });
        // Less than one frame of 1/60 s, about 0.017, so the ride runs out at the next step. In
        // the second row the jump comes before that step, so the runner is in the air when the
        // board ends.
        Record(UpgradeType::hoverboard)->timeLeft = 0.01f;
        if (c.inTheAir) character->Jump();
        Frame();
        Frame();
        EXPECT_FALSE(collection->IsActive(*board));
        // Exactly one of the two events is raised, so listeners can choose between the running and
        // the jumping pose.
        EXPECT_EQ(seen, (std::vector<std::string>{c.event}));
        EXPECT_TRUE(board->IsInCooldown());
        EXPECT_EQ(hooks.missions.hoverBoardExpire, 1);
        EXPECT_EQ(hooks.audio.Count("board down"), 1);
    }
}

TEST_F(HoverboardTest, AQuietStopEndsTheRideWithoutMissionSoundOrCooldown) {
    StartRide();
    int ends = 0;
    Connection e = board->OnEndHoverboard.Subscribe([&] { ++ends; });
    // Removes the board at the next step like an ordinary stop, but skips the whole ending,
    // including the end event.
    collection->StopWithNoEnding();
    Frame();
    EXPECT_FALSE(collection->IsActive(*board));
    EXPECT_FALSE(board->IsInCooldown());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(hooks.missions.hoverBoardExpire, 0);
    EXPECT_EQ(hooks.audio.Count("board down"), 0);
    EXPECT_EQ(hooks.audio.Count("board crash"), 0);
}

TEST_F(HoverboardTest, FlightTakesTheBoardOffAndMountsItAgainWithItsTimeLeft) {
    hooks.presentation.AddBundle(Boards::BoardId::normal, {Set{BoardAbility::Jumper}});
    StartRide();
    Frames(60);
    const float left = Record(UpgradeType::hoverboard)->timeLeft;
    hooks.presentation.boardLog.clear();
    // Called directly, without a real flight, to look at the pause by itself. The board comes off
    // and its ability goes, yet the ride still counts as active.
    collection->PauseInJetpackMode();
    EXPECT_EQ(hooks.presentation.boardLog, (std::vector<std::string>{"removed"}));
    EXPECT_FALSE(board->IsJumper());
    EXPECT_TRUE(board->isActive());
    Frames(120);
    // Two seconds of frames leave the remaining time untouched.
    EXPECT_FLOAT_EQ(Record(UpgradeType::hoverboard)->timeLeft, left);
    collection->Resume();
    // Mounting happens within the resume call, before any frame; the timer then moves on by one
    // frame from where it stopped.
    EXPECT_EQ(hooks.presentation.boardLog, (std::vector<std::string>{"removed", "mounted normal"}));
    EXPECT_TRUE(board->IsJumper());
    Frame();
    EXPECT_NEAR(Record(UpgradeType::hoverboard)->timeLeft, left - 1.0f / 60, 1e-4f);
}

TEST_F(HoverboardTest, TheJetpackStatePausesTheRideAndItsLandingResumesIt) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    hooks.presentation.AddBundle(Boards::BoardId::normal, {Set{BoardAbility::Speed}});
    StartRide();
    ASSERT_TRUE(board->HasAbility(BoardAbility::Speed));
    const float timeLeft = Record(UpgradeType::hoverboard)->timeLeft;
    events.clear();
    // Here the game's own state change has to pause the ride; the test does not call the
    // collection.
    game->StartJetpack();
    ASSERT_EQ(StateId(), GameStateMachine::JetpackStateId);
    EXPECT_EQ(events, (std::vector<std::string>{"Paused Hoverboard"}));
    EXPECT_FALSE(board->HasAbility(BoardAbility::Speed));
    int frames = 0;
    // The cap of 1200 frames, 20 s, turns a flight that does not end into a failed state check.
    while (StateId() == GameStateMachine::JetpackStateId && frames < 1200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(StateId(), GameStateMachine::RunningStateId);
    EXPECT_GT(frames, 10); // a flight of its own, not an instant landing
    EXPECT_EQ(events, (std::vector<std::string>{"Paused Hoverboard", "Resumed Hoverboard"}));
    EXPECT_TRUE(board->HasAbility(BoardAbility::Speed));
    EXPECT_TRUE(collection->IsActive(*board));
    // The flight's frames did not count against the ride.
    EXPECT_NEAR(Record(UpgradeType::hoverboard)->timeLeft, timeLeft, 2.0f / 60);
}

TEST_F(HoverboardTest, ACrashPlaysTheRunnersCrashParticlesOverTheScene) {
    hooks.presentation.AddBundle(Boards::BoardId::normal, {Set{BoardAbility::Speed}});
    StartRide();
    engine::ParticleSystem* crash = character->HoverboardCrashParticleSystem.get();
    ASSERT_NE(crash, nullptr);
    const auto* renderer = crash->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    // The particles use the overlay queue, so they are drawn after the scene's ordinary
    // transparent surfaces.
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), RenderQueues::TransparentOverlay);
    EXPECT_FALSE(crash->gameObject()->activeSelf()) << "hidden until a board breaks";
    game->Die();
    // The particle object is switched on by the board's crash ending, which needs this step after
    // the death.
    Frame();
    EXPECT_TRUE(crash->gameObject()->activeSelf());
    EXPECT_TRUE(crash->isPlaying());
}
