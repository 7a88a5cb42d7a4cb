/*
 * Sends double taps and swipes straight to the state machine during a run and checks what the
 * running state makes of them. A double tap is judged by two records, the calls in the fixture's
 * log and the analytics events caught by a sink; swipes are judged by the runner's movement.
 */
#include "analytics/facade/Flurry.h"
#include "support/RunTestSupport.h"

using namespace runtest;

namespace {

class RecordingSink : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string text(name);
        // Parameters are joined to the name as key=value, so an expected text such as "Boost
        // hoverboard activated successfully=yes" checks both in one comparison.
        for (const auto& [k, v] : parameters)
            text += " " + k + "=" + v;
        events.push_back(text);
    }
    std::vector<std::string> events;
};

class Switches : public IDeveloperSwitches {
public:
    bool IsAllowed() const override { return true; }
    bool CharacterInvincible() const override { return false; }
    bool DisableHoverboard() const override { return off; }
    bool DemoVideoModeEnabled() const override { return false; }
    bool MysteryPowerupAlwaysHoverboard() const override { return false; }
    bool UnlockedSceneCamera() const override { return false; }
    bool off = false;
};

} // namespace

class RunningStateTest : public RunFixture {
protected:
    void TearDown() override {
        // The sink and the switches are locals of a test's loop. Removing them here as well covers
        // a case that a failed ASSERT leaves early, so nothing installed outlives its test.
        Flurry::Remove(Flurry::instance());
        DeveloperSwitches::Remove(DeveloperSwitches::instance());
        RunFixture::TearDown();
    }
};

TEST_F(RunningStateTest, ADoubleTapUsesAHoverboardOrOffersOne) {
    struct Case {
        const char* what;
        bool switchedOff;
        bool tutorialDone;
        int32_t boards;
        bool active;
        bool cooling;
        std::vector<std::string> calls;
        std::vector<std::string> analytics;
    };
    const Case cases[] = {
        {"boards switched off", true, true, 3, false, false, {}, {}},
        {"a board in the inventory",
         false,
         true,
         3,
         false,
         false,
         {"powerups.Added Hoverboard"},
         {"Boost hoverboard activated successfully=yes"}},
        {"the first board of the tutorial",
         false,
         false,
         1,
         false,
         false,
         {"powerups.Added Hoverboard"},
         {"Tutorial hoverboard activated", "Boost hoverboard activated successfully=yes"}},
        {"no board: the sale",
         false,
         true,
         0,
         false,
         false,
         {"inventory.SellHoverboard"},
         {"Boost hoverboard activated successfully=no"}},
        {"a board already riding", false, true, 3, true, false, {}, {}},
        {"the board cooling down", false, true, 0, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        RecordingSink sink;
        Flurry::Install(&sink);
        Switches switches;
        switches.off = c.switchedOff;
        DeveloperSwitches::Install(&switches);
        fullScene = true;
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        LogPowerupChanges();
        if (c.active || c.cooling) RideBoard();
        if (c.cooling) {
            // The ride's time runs out: the board cools down.
            for (auto& record : hooks.stats.records)
                if (record->type == UpgradeType::hoverboard) record->timeLeft = 0;
            // Noticing that the time is up may take a few frames; the limit leaves it to the check
            // below to report a board that never stops.
            for (int i = 0; i < 10 && Powerups().Hoverboard()->isActive(); ++i)
                Frame();
            ASSERT_TRUE(Powerups().HoverboardIsInCooldown());
        }
        OnboardingSave::SetIsTutorialCompleted(c.tutorialDone);
        // Set after any ride, so the number of boards at the tap is the case's own, whatever the
        // ride used up.
        SetHoverboards(c.boards);
        // Drops what the ride and the cooldown logged, leaving just the calls the double tap
        // causes.
        log.calls.clear();
        Machine().HandleDoubleTap();
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(sink.events, c.analytics);
        // Both objects die at the end of this pass, so they have to be uninstalled first.
        DeveloperSwitches::Remove(DeveloperSwitches::instance());
        Flurry::Remove(Flurry::instance());
    }
}

TEST_F(RunningStateTest, SwipesBecomeMovesAndALaneChangeLastsThirtyUnitsOfTravel) {
    hooks.InstallAll();
    BuildScene();
    StartRunning();
    // 30 units at 120 a second take 0.25 seconds, or 15 frames. The lock keeps the run's own
    // speed-up from changing that count.
    game->LockGameSpeedTo(120); // a lane change of 0.25 s
    const float z0 = character->GamePosition().z;
    Machine().HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir::Right);
    int frames = 0;
    while (character->IsChangingTracks() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1);
    EXPECT_EQ(character->TrackIndexCurrent(), 2);
    Frame(); // the runner moves to the lane's x on the next step
    EXPECT_NEAR(character->GamePosition().x, 20, 1e-3f);
    // The frame stepped after the lane change counts as well: 15 + 1 frames at 120 units a second
    // are 32 units.
    EXPECT_NEAR(character->GamePosition().z - z0, 120 * (frames + 1) / 60.0f, 0.5f);
    Machine().HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir::Up);
    EXPECT_TRUE(character->IsJumping());
    Machine().HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir::Down);
    EXPECT_TRUE(character->IsRolling());
    // A swipe without a direction must leave the target lane as it is.
    Machine().HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir::None);
    EXPECT_EQ(character->TrackIndexTarget(), 2);
}
