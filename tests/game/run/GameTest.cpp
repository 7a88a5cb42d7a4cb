/*
 * Checks the life cycle of a run, from a new game through stumbles, deaths, revives and pauses
 * back to the menu, largely by the order in which things happen. Listen writes the game's events
 * as text into the log the doubles use, which puts events and calls into one sequence. A test
 * notes the log's length as a mark, acts, and compares what Since picks out after that mark. Hooks
 * are installed before BuildScene, and Listen follows it because it subscribes to members of the
 * built game.
 */
#include "engine/loop/Time.h"
#include "game/run/states/HeadstartState.h"
#include "support/RunTestSupport.h"

#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Orvane::Game;

namespace {

// Packs the four arguments of OnRunStarted into one word, in order: true, true, true, false
// becomes "1110".
std::string Flags(bool a, bool b, bool c, bool d) {
    std::string s;
    for (bool f : {a, b, c, d})
        s += f ? '1' : '0';
    return s;
}

} // namespace

// Records the run events, in order, into the same log as the doubles.
class GameTest : public RunFixture {
protected:
    // Adds to c without emptying it, so a test that rebuilds its scene clears c before listening
    // again. Several of these events are static members of Game and do not go away with one game
    // object. The handlers write to log, which belongs to the base fixture and therefore outlives
    // c.
    void Listen() {
        c.push_back(
            game->IsInTopMenu.OnChange.Subscribe([this](const bool& v) { log.Add(v ? "TopMenu=1" : "TopMenu=0"); }));
        c.push_back(game->IsInGame.OnChange.Subscribe([this](const bool& v) { log.Add(v ? "InGame=1" : "InGame=0"); }));
        c.push_back(game->OnIntroRun.Subscribe([this] { log.Add("OnIntroRun"); }));
        c.push_back(Game::OnGameStarted.Subscribe([this] { log.Add("OnGameStarted"); }));
        c.push_back(Game::OnRunStarted.Subscribe(
            [this](bool a, bool b, bool cc, bool d) { log.Add("OnRunStarted " + Flags(a, b, cc, d)); }));
        c.push_back(Game::OnGameRevived.Subscribe([this] { log.Add("OnGameRevived"); }));
        c.push_back(
            Game::OnPlayerDied.Subscribe([this](bool b) { log.Add(std::string("OnPlayerDied ") + (b ? "1" : "0")); }));
        c.push_back(
            Game::OnRunEnded.Subscribe([this](bool b) { log.Add(std::string("OnRunEnded ") + (b ? "1" : "0")); }));
        c.push_back(Game::OnGameEnded.Subscribe([this] { log.Add("OnGameEnded"); }));
        c.push_back(Game::OnMenuScreenShown.Subscribe([this] { log.Add("OnMenuScreenShown"); }));
        c.push_back(Game::OnGameReviveOffer.Subscribe([this] { log.Add("OnGameReviveOffer"); }));
        c.push_back(game->OnTurboHeadstartInput.Subscribe(
            [this](int32_t level) { log.Add("OnTurboHeadstartInput " + std::to_string(level)); }));
    }
    // The calls after a mark, with the doubles' bookkeeping left out.
    std::vector<std::string> Since(size_t mark, const std::vector<std::string>& keep) const {
        // Entries are matched by prefix, so "On" picks up the events whose text starts that way
        // but not "TopMenu=0" or "InGame=1", which need prefixes of their own. The log's order is
        // kept, whatever the order of the prefixes.
        std::vector<std::string> out;
        for (size_t i = mark; i < log.calls.size(); ++i)
            for (const std::string& k : keep)
                if (log.calls[i].rfind(k, 0) == 0) {
                    out.push_back(log.calls[i]);
                    // Without the break an entry that fits two prefixes would be listed twice.
                    break;
                }
        return out;
    }
    std::vector<Connection> c;
};

TEST_F(GameTest, StartNewGameRaisesItsEventsAfterTheIntroStateWasEntered) {
    hooks.InstallAll();
    BuildScene();
    Listen();
    // Taken after the scene is built, so the calls made during start-up stay out of the
    // comparison.
    const size_t mark = log.calls.size();
    game->StartNewGame();
    // No frame has run yet: the intro state and the whole list of events below come from within
    // StartNewGame itself.
    EXPECT_EQ(StateId(), 1);
    EXPECT_EQ(Since(mark, {"TopMenu", "InGame", "stats.ResetGame", "On"}),
              (std::vector<std::string>{"TopMenu=0", "InGame=1", "stats.ResetGame", "OnIntroRun", "OnGameStarted",
                                        "OnRunStarted 0000"}));
    EXPECT_TRUE(character->KillSwitchEnabled());
    // Without an intro clip the run goes straight on to running.
    Frame();
    EXPECT_EQ(StateId(), 2);
}

TEST_F(GameTest, StartNewGameMakesTheBoardReadyAgain) {
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    // The board is barred by hand, so only the new game can have allowed it again.
    Powerups().Hoverboard()->SetIsAllowed(false);
    game->StartNewGame();
    EXPECT_TRUE(Powerups().Hoverboard()->IsAllowed());
    EXPECT_FALSE(Powerups().HoverboardIsInCooldown());
}

TEST_F(GameTest, TheMenuAtStartUpIsShownWithoutEndingAGameAndAfterARunEndsTheGameFirst) {
    hooks.InstallAll();
    BuildScene();
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_FALSE(game->IsInGame.Value());
    Listen();
    StartRunning();
    const size_t mark = log.calls.size();
    game->StartTopMenu();
    const std::vector<std::string> menu = Since(mark, {"On", "InGame", "TopMenu"});
    // front() and back() need a non-empty list, hence the ASSERT. Only the two ends are fixed; the
    // flag changes between them may come in either order.
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front(), "OnGameEnded");
    EXPECT_EQ(menu.back(), "OnMenuScreenShown");
    EXPECT_TRUE(log.Has("track.ResetRoutes"));
}

TEST_F(GameTest, BackInTheMenuTheActivePowerupsStopWithoutTheirEndings) {
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    game->AddModifierSafe(Powerups().Get(RunPowerup::CoinMagnet));
    // Logging starts after the magnet was added, so its start is not recorded. The two checks then
    // tell the stop without an ending apart from the ordinary stop.
    LogPowerupChanges();
    game->StartTopMenu();
    EXPECT_TRUE(log.Has("powerups.StoppedNoEnding CoinMagnet"));
    EXPECT_FALSE(log.Has("powerups.Stopped CoinMagnet"));
}

TEST_F(GameTest, EachChangeOfTheMenuFlagRestartsTheRunnersEyes) {
    hooks.InstallAll();
    BuildScene(true);
    // Building the scene may already start the animation, so the steps are counted from here.
    const int atStart = hooks.presentation.eyeAnimationStarts;
    struct Step {
        const char* what;
        void (*act)(Game&);
        // A running total, not the starts of one step. The five steps give 1, 1, 2, 2, 3: writing
        // false over false, or opening the menu while in it, is no change and adds nothing.
        int starts; // since the scene was built
    };
    const Step steps[] = {
        {"a run starts", [](Game& g) { g.StartNewGame(); }, 1},
        {"the flag is written unchanged", [](Game& g) { g.IsInTopMenu.SetValue(false); }, 1},
        {"back to the menu", [](Game& g) { g.StartTopMenu(); }, 2},
        {"the menu again", [](Game& g) { g.StartTopMenu(); }, 2},
        {"another run", [](Game& g) { g.StartNewGame(); }, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*game);
        EXPECT_EQ(hooks.presentation.eyeAnimationStarts - atStart, step.starts);
    }
}

TEST_F(GameTest, TheThreeKindsOfDeathRaiseTheirEventsInOrder) {
    // One row for each kind of death. The events' argument is 1 only when the board takes the
    // crash, and only the real death sets isDead and brings in the guard.
    struct Case {
        const char* what;
        bool hoverboard;
        bool tutorial;
        int32_t state;
        bool dead;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"the board breaks", true, false, 2, false, {"board stopping", "OnPlayerDied 1", "OnRunEnded 1"}},
        {"back to the checkpoint", false, true, 6, false, {"OnPlayerDied 0", "OnRunEnded 0"}},
        {"a real death",
         false,
         false,
         7,
         true,
         {"track.AutoPilot", "guard.CatchPlayer", "OnPlayerDied 0", "OnRunEnded 0"}},
    };
    for (const Case& cc : cases) {
        SCOPED_TRACE(cc.what);
        // Each row needs a fresh scene, so the fixture is cycled by hand. The pairs still match
        // up: the framework's own SetUp comes before the first TearDown here, and its own TearDown
        // follows the last SetUp.
        TearDown();
        SetUp();
        log.calls.clear();
        fullScene = true;
        hooks.InstallAll();
        // An unfinished tutorial is what sends the death to state 6 instead of 7, and it has to be
        // saved before the scene is built.
        OnboardingSave::SetIsTutorialCompleted(!cc.tutorial);
        BuildScene();
        // Heard before the run's own listeners: whether the board was told to stop by then.
        c.push_back(Game::OnPlayerDied.Subscribe([this](bool) {
            if (Powerups().HoverboardIsStopping()) log.Add("board stopping");
        }));
        Listen();
        LogGuardCatches();
        StartRunning();
        ASSERT_EQ(StateId(), 2);
        if (cc.hoverboard) RideBoard();
        const size_t mark = log.calls.size();
        game->Die();
        EXPECT_EQ(StateId(), cc.state);
        EXPECT_EQ(game->isDead, cc.dead);
        EXPECT_EQ(Since(mark, {"board stopping", "track.AutoPilot", "guard.CatchPlayer", "On"}), cc.events);
        EXPECT_FALSE(log.Has("OnGameEnded"));
        // Drops this row's subscriptions before the next row adds its own; listeners left over
        // would log the static events twice.
        c.clear();
    }
}

TEST_F(GameTest, ABoardCrashCancelsTheStumbleDeathSequence) {
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    // The run starts in a stumble, so an unsafe stumble now is a repeated one.
    ASSERT_TRUE(character->IsStumbling());
    character->RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, "rock");
    EXPECT_TRUE(game->isInStumbleDeathSequence());
    EXPECT_EQ(game->CurrentSpeed(), game->speed.min);
    // The board has joined the run's power-ups (its first step, which ends a stumble, is still to come).
    Powerups().Add(*Powerups().Hoverboard());
    game->Die();
    EXPECT_FALSE(game->isInStumbleDeathSequence());
    // 30 frames are half a second, well past the fifth of a second after which a repeated stumble
    // kills, so a sequence that was still pending would show up as state 7.
    Frames(30);
    EXPECT_EQ(StateId(), 2);
}

TEST_F(GameTest, ARepeatedStumbleKillsAfterAFifthOfASecond) {
    hooks.InstallAll();
    BuildScene();
    Listen();
    int ended = 0;
    c.push_back(game->OnEndStumbleDeathSequence.Subscribe([&] { ++ended; }));
    StartRunning();
    // One request is enough, since the run starts in a stumble and this one already counts as
    // repeated.
    character->RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, "rock");
    Frames(11); // 0.183 s
    EXPECT_EQ(StateId(), 2);
    Frame(); // 0.2 s: the routine resumes after this frame's states
    EXPECT_EQ(StateId(), 7);
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(character->LastDeathCause, DeathCause::RepeatedStumble);
    EXPECT_FALSE(game->isInStumbleDeathSequence());
}

TEST_F(GameTest, AReviveKeepsTheGameClockAndRestartsTheRunClock) {
    hooks.InstallAll();
    BuildScene();
    Listen();
    StartRunning();
    Frames(60);
    game->Die();
    Frames(20);
    ASSERT_EQ(StateId(), 8);
    // Read after the death and just before the revive. One frame later the game clock must stand
    // 1/60 s above this value, while the run clock starts again from 0.
    const float gameTime = game->ElapsedGameDuration();
    const size_t mark = log.calls.size();
    game->Revive(true, true, false);
    EXPECT_EQ(StateId(), 2);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(Since(mark, {"stats.ResetRun", "OnGameRevived", "OnRunStarted"}),
              (std::vector<std::string>{"stats.ResetRun", "OnGameRevived", "OnRunStarted 1110"}));
    EXPECT_EQ(game->ElapsedRunDuration(), 0);
    Frame();
    EXPECT_NEAR(game->ElapsedGameDuration(), gameTime + 1.0f / 60, 1e-4f);
    EXPECT_TRUE(game->isReadyForSlideinPowerups);
}

TEST_F(GameTest, MegaheadstartSaysWhetherItStartedAHeadstartOrAddedATurboLevel) {
    hooks.InstallAll();
    BuildScene();
    Listen();
    // The rows share one scene and build on each other, so their order matters: the turbo rows
    // need the headstart begun by the second row. The result and the event are separate matters.
    // In the menu and beyond level 2 the call returns false yet still raises the event with the
    // current level, and only death raises none.
    struct Step {
        const char* what;
        int32_t trigger; // fired first; 0 for none
        bool result;
        int32_t state;
        const char* event; // nullptr: none raised
    };
    const Step steps[] = {
        {"in the menu", 0, false, 0, "OnTurboHeadstartInput 0"},
        {"from running", 102, true, 3, "OnTurboHeadstartInput 0"},
        {"turbo 1", 0, true, 3, "OnTurboHeadstartInput 1"},
        {"turbo 2", 0, true, 3, "OnTurboHeadstartInput 2"},
        {"no level beyond 2", 0, false, 3, "OnTurboHeadstartInput 2"},
        {"during a jetpack flight", 104, false, 4, "OnTurboHeadstartInput 0"},
        {"while dead", 107, false, 7, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The menu ignores a bare 102, so the first way into running goes through StartRunning.
        // Later rows are already in a run, where 102 leads back to state 2 before the next
        // trigger.
        if (s.trigger == 102) {
            StartRunning();
        } else if (s.trigger != 0) {
            Machine().ActivateTrigger(102);
            // Die is used instead of the bare trigger 107 so that the game itself counts as dead,
            // not just the state machine.
            if (s.trigger == 107)
                game->Die();
            else
                Machine().ActivateTrigger(s.trigger);
        }
        const size_t mark = log.calls.size();
        EXPECT_EQ(game->Megaheadstart(), s.result);
        EXPECT_EQ(StateId(), s.state);
        const std::vector<std::string> raised = Since(mark, {"OnTurboHeadstartInput"});
        if (s.event)
            EXPECT_EQ(raised, std::vector<std::string>{s.event});
        else
            EXPECT_TRUE(raised.empty());
    }
}

TEST_F(GameTest, PausingStopsTimeAndRaisesTheChangeEachTime) {
    BuildScene();
    std::vector<bool> changes;
    Connection p = game->OnPauseChange.Subscribe([&](bool paused) { changes.push_back(paused); });
    game->TriggerPause(true);
    // A second pause changes nothing but is still announced, unlike the menu flag, which reports
    // only real changes. Hence the two true entries at the end.
    game->TriggerPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(game->IsPaused());
    game->TriggerPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
}

TEST_F(GameTest, TheFirstRunFlagFollowsTheTutorial) {
    OnboardingSave::SetIsTutorialCompleted(false);
    BuildScene();
    EXPECT_TRUE(game->IsFirstRun());
    StartRunning();
    EXPECT_TRUE(game->IsRunningOnTutorialTrack());
    game->StartTopMenu();
    EXPECT_FALSE(game->IsFirstRun());
    // The flag is true for the tutorial run and again for the first run after the tutorial is
    // done, which no longer uses the tutorial track. The visit to the menu after that run ends it
    // for good here.
    OnboardingSave::SetIsTutorialCompleted(true);
    game->StartNewGame();
    EXPECT_TRUE(game->IsFirstRun());
    EXPECT_FALSE(game->IsRunningOnTutorialTrack());
    game->StartTopMenu();
    game->StartNewGame();
    EXPECT_FALSE(game->IsFirstRun());
}
