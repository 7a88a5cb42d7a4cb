/*
 * Checks the speed of a run and the two ways into it from outside: modifiers offered through
 * AddModifierSafe and input events. Speed comes from a ramp over a clock that advances only while
 * play is free; locks, pauses, purchases, the tutorial and boosts each change the clock, the table
 * or the speed in their own way. The table tests run their cases one after another on a single
 * game, so a case starts from what the one before it left behind and the rows can't be reordered
 * freely.
 */
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "game/camera/CharacterCamera.h"
#include "game/run/InputEventArgs.h"
#include "support/RunTestSupport.h"

#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::Inputs::InputEventArgs;
using VARNOK::Orvane::Inputs::InputType;

namespace {

// Allowed throughout, so disableHoverboard takes effect as soon as a test sets it, even after the
// object has been installed.
class FakeSwitches : public IDeveloperSwitches {
public:
    bool IsAllowed() const override { return true; }
    bool CharacterInvincible() const override { return false; }
    bool DisableHoverboard() const override { return disableHoverboard; }
    bool DemoVideoModeEnabled() const override { return false; }
    bool MysteryPowerupAlwaysHoverboard() const override { return false; }
    bool UnlockedSceneCamera() const override { return false; }
    bool disableHoverboard = false;
};

} // namespace

class GameSpeedTest : public RunFixture {
protected:
    void TearDown() override {
        // Runs for tests that installed nothing as well, and comes before the base teardown so
        // that no switches carry over into the next test.
        DeveloperSwitches::Remove(DeveloperSwitches::instance());
        RunFixture::TearDown();
    }
};

TEST_F(GameSpeedTest, TheRampGoesFromMinToMaxOverTheBaseDuration) {
    BuildScene();
    struct Case {
        float time, speed;
    };
    // The ramp adds 110 over 200 s: at 100 s it is 110 + 110 * 100 / 200 = 165. Beyond 200 s it
    // stays at 220, but below zero it is not held, so -10 s gives 110 - 5.5 = 104.5.
    for (const Case& c : {Case{0, 110}, Case{100, 165}, Case{200, 220}, Case{500, 220}, Case{-10, 104.5f}})
        EXPECT_FLOAT_EQ(game->GetSpeedAtTime(c.time), c.speed) << c.time;
    Game::SpeedInfo boosted{220, 330, 50}; // only the base ramp's duration counts
    // Halfway along the base duration of 200 s gives 220 + 110 / 2 = 275; with its own 50 s the
    // result would already be past the end.
    EXPECT_FLOAT_EQ(game->Speed(100, boosted), 275);
    game->SetCurrentSpeed(110);
    // A distance of 220 at a speed of 110 takes 2 s.
    EXPECT_FLOAT_EQ(game->EvaluatePlayerDistanceTravelTime(220), 2);
    // The normalized speed is 1 at the ramp's minimum, not at its maximum.
    EXPECT_FLOAT_EQ(game->CurrentSpeedNormalized(), 1);
}

TEST_F(GameSpeedTest, TheRampClockRunsOnlyWhileARunIsPlayedFreely) {
    hooks.InstallAll();
    BuildScene();
    struct Step {
        const char* what;
        std::function<void()> before;
        int frames;
        float rampClock;  // after the frames
        float levelSpeed; // after the frames
        float gameClock;  // ElapsedGameDuration after the frames
    };
    const float f = 1.0f / 60;
    // The ramp clock and the game clock part ways here. Both stand at 61 frames after the first
    // second; the lock and the purchase then add 30 frames each to the game clock only, so the
    // last step ends at 91 frames on the ramp and 151 on the game clock. During the purchase the
    // level speed is still 300 although the lock is gone, because a held ramp does not work out a
    // new speed.
    const Step steps[] = {
        {"the menu holds it", [] {}, 120, 0, 110, 0},
        // StartRunning itself steps the intro's one frame.
        {"a run starts it", [&] { StartRunning(); }, 60, 61 * f, game->GetSpeedAtTime(61 * f), 61 * f},
        {"a pause adds nothing", [&] { game->TriggerPause(true); }, 60, 61 * f, game->GetSpeedAtTime(61 * f), 61 * f},
        {"a lock holds it", [&] { game->TriggerPause(false), game->LockGameSpeedTo(300); }, 30, 61 * f, 300, 91 * f},
        {"a purchase in the run holds it", [&] { game->UnlockGameSpeed(), hooks.ui.purchaseRunning = true; }, 30,
         61 * f, 300, 121 * f},
        {"free again", [&] { hooks.ui.purchaseRunning = false; }, 30, 91 * f, game->GetSpeedAtTime(91 * f), 151 * f},
    };
    // The clocks are not reset between steps, which is why the expected values add up.
    for (const Step& s : steps) {
        s.before();
        Frames(s.frames);
        EXPECT_NEAR(game->OffsetGameStartTime(), s.rampClock, 1e-3f) << s.what;
        EXPECT_NEAR(game->CurrentLevelSpeed(), s.levelSpeed, 1e-2f) << s.what;
        EXPECT_NEAR(game->ElapsedGameDuration(), s.gameClock, 1e-3f) << s.what;
    }
    // Running copies the level speed; the locked speed stays the lock's.
    EXPECT_NEAR(game->CurrentSpeed(), game->GetSpeedAtTime(91 * f), 1e-2f);
}

TEST_F(GameSpeedTest, TheTutorialTrackHoldsTheRampAndAReviveKeepsIt) {
    // Has to be set before the scene is built and the run starts, as it decides that the run
    // begins on the tutorial track.
    OnboardingSave::SetIsTutorialCompleted(false);
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    Frames(60);
    EXPECT_NEAR(game->OffsetGameStartTime(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(game->CurrentSpeed(), 110);

    OnboardingSave::SetIsTutorialCompleted(true);
    // Back through the menu, so the second run starts anew with the tutorial completed.
    game->StartTopMenu();
    StartRunning();
    Frames(120);
    game->Die();
    Frames(30); // the death state's time is not frozen
    // Taken after the death frames, so the check after the revive measures one frame only: the
    // ramp goes on from here instead of starting again at 0.
    const float atRevive = game->OffsetGameStartTime();
    game->Revive(false, false, false);
    Frame();
    EXPECT_NEAR(game->OffsetGameStartTime(), atRevive + 1.0f / 60, 1e-3f);
    EXPECT_NEAR(game->CurrentSpeed(), game->GetSpeedAtTime(game->OffsetGameStartTime()), 1e-2f);
}

TEST_F(GameSpeedTest, BoostsMoveTheTableAndTheFieldOfViewAndEndInTheMenuAtOnce) {
    hooks.InstallAll();
    BuildScene();
    engine::Camera* follow = CharacterCamera::Instance()->Camera();
    // The boost's own table: at 100 s it gives 220 + 110 * 100 / 200 = 275, where the base ramp
    // gives 165.
    game->hotrodSpeedInfo = {220, 330, 200};
    std::vector<float> speeds;
    game->RegisterSpeedChangeHandler([&](float s) { speeds.push_back(s); });
    StartRunning();
    game->ActivateHighSpeed(Game::SpeedBoostType::Normal);
    // Forty frames are about 0.67 s, so the field of view has arrived at its final value.
    Frames(40); // past the half second
    EXPECT_FLOAT_EQ(follow->fieldOfView(), 73);
    EXPECT_FLOAT_EQ(game->GetSpeedAtTime(100), 275);
    EXPECT_GE(speeds.size(), 30u); // told every frame of the tween
    EXPECT_GT(speeds.back(), 220);

    game->StartTopMenu();
    // No frame runs between this call and the checks, so the field of view, the table and the
    // speed told to the handler must all be back at once, without a tween.
    game->DeactivateHighSpeed();
    EXPECT_FLOAT_EQ(follow->fieldOfView(), 68);
    EXPECT_FLOAT_EQ(game->GetSpeedAtTime(100), 165);
    EXPECT_FLOAT_EQ(speeds.back(), 110);
}

TEST_F(GameSpeedTest, AddModifierSafeAddsOnlyWhatTheRouteTheBoardAndTheFlightAllow) {
    FakeSwitches switches;
    DeveloperSwitches::Install(&switches);
    // Set before BuildScene, which builds the scene.
    fullScene = true;
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    // Puts the collection's additions into the same log as the statistics, so one list shows both
    // and their order.
    LogPowerupChanges();
    FakeModifier stranger("Stranger");
    struct Case {
        const char* what;
        std::function<void()> setUp;
        IRunModifier* modifier;
        const char* added;   // nullptr: nothing added
        const char* counted; // nullptr: nothing counted
        bool error;
    };
    const CharacterModifierCollection& p = Powerups();
    // What setUp changes stays changed: the route forbids modifiers until the second row allows
    // them, and the board added in the third row is why the fourth adds nothing. A refusal by
    // route, riding board or flight is silent, while an unknown modifier or a switched-off board
    // also logs an error.
    const Case cases[] = {
        {"a route that forbids it", [&] { hooks.track.modifiersAllowed = false; }, p.Get(RunPowerup::CoinMagnet),
         nullptr, nullptr, false},
        {"the coin magnet", [&] { hooks.track.modifiersAllowed = true; }, p.Get(RunPowerup::CoinMagnet),
         "powerups.Added CoinMagnet", "stats.CoinMagnetPickup", false},
        {"the board", [] {}, p.Get(RunPowerup::Hoverboard), "powerups.Added Hoverboard", nullptr, false},
        {"the board once more", [&] { Frame(); }, p.Get(RunPowerup::Hoverboard), nullptr, nullptr, false},
        {"super sneakers", [] {}, p.Get(RunPowerup::SuperSneakers), "powerups.Added SuperSneakers",
         "stats.SuperSneakerPickup", false},
        {"the double multiplier", [] {}, p.Get(RunPowerup::DoubleScoreMultiplier),
         "powerups.Added DoubleScoreMultiplier", "stats.DoubleMultiplierPickup", false},
        {"double coins", [] {}, p.Get(RunPowerup::DoubleCoins), "powerups.Added DoubleCoins", nullptr, false},
        {"double jump", [] {}, p.Get(RunPowerup::DoubleJump), "powerups.Added DoubleJump", nullptr, false},
        {"plus multiplier", [] {}, p.Get(RunPowerup::PlusMultiplier), "powerups.Added PlusMultiplier", nullptr, false},
        {"one the collection does not own", [] {}, &stranger, nullptr, nullptr, true},
        {"the board while boards are switched off", [&] { switches.disableHoverboard = true; },
         p.Get(RunPowerup::Hoverboard), nullptr, nullptr, true},
        {"super sneakers during a jetpack flight", [&] { Machine().ActivateTrigger(104); },
         p.Get(RunPowerup::SuperSneakers), nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Cleared after setUp, so calls made by its frame or trigger don't count as the result of
        // AddModifierSafe.
        log.calls.clear();
        engine::ScopedLogCapture capture;
        game->AddModifierSafe(c.modifier);
        std::vector<std::string> expected;
        // The statistic is expected first, because the pickup is counted before the modifier is
        // added.
        if (c.counted) expected.push_back(c.counted);
        if (c.added) expected.push_back(c.added);
        EXPECT_EQ(log.calls, expected) << c.what;
        EXPECT_EQ(capture->Contains(engine::LogType::Error, "Add an 'if-else' for : "), c.error) << c.what;
    }
}

TEST_F(GameSpeedTest, InputReachesTheMachineOnlyUnpausedAndATapNever) {
    fullScene = true;
    hooks.InstallAll();
    SetHoverboards(1);
    BuildScene();
    StartRunning();
    struct Case {
        const char* what;
        InputType type;
        bool paused;
        int32_t trackTarget;
        bool boardAdded;
    };
    // The ignored inputs come first, while the target is still 1 and no board is out, so any that
    // got through would show. The swipe right then moves the target to 2, where it stays for the
    // double tap that brings the board.
    const Case cases[] = {
        {"a tap", InputType::FingerTap, false, 1, false},
        {"a key", InputType::KeyDownEnter, false, 1, false},
        {"a swipe while paused", InputType::SwipeRight, true, 1, false},
        {"a double tap while paused", InputType::FingerDoubleTap, true, 1, false},
        {"a swipe right", InputType::SwipeRight, false, 2, false},
        {"a double tap", InputType::FingerDoubleTap, false, 2, true},
    };
    for (const Case& c : cases) {
        game->TriggerPause(c.paused);
        // Calls the handler directly and checks without running a frame, so the input must take
        // effect within the call.
        game->InputManager_OnInputEvent(nullptr, InputEventArgs(c.type));
        EXPECT_EQ(character->TrackIndexTarget(), c.trackTarget) << c.what;
        EXPECT_EQ(Powerups().IsActive(*Powerups().Hoverboard()), c.boardAdded) << c.what;
    }
}
