/*
 * Plays whole runs frame by frame with synthetic touches and checks where and how they end.
 * ScriptedRunTest::Play turns a list of gestures into touch phases, records the runner's events
 * and stops at death; one test plays the same script twice and compares the records. The other
 * test leaves Play aside and steers by the current state, starting three kinds of flight in turn
 * and noting each return to running. Both create the GamePositionRoot and install the hooks before
 * the scene is built.
 */
#include "game/hooks/RunUpgrades.h"
#include "support/RunTestSupport.h"
#include "track/GamePositionRoot.h"

#include <string>
#include <vector>

using namespace runtest;

namespace {

// One gesture starts on a frame: a swipe (dx, dy in pixels) or a tap.
struct Gesture {
    // Counted from the start of the run. A script must be in rising order with at least three
    // frames between entries, because a gesture lasts three frames and its start is matched
    // exactly: an entry whose frame has passed never starts and blocks those after it.
    int frame;
    float dx, dy;
};

struct RunRecord {
    // -1 means still alive, and Play's loop runs on that. If the run reaches its frame limit, the
    // value stays -1.
    int deathFrame = -1;
    DeathCause cause = DeathCause::None;
    int32_t lane = -1;
    std::vector<std::string> events;
};

} // namespace

class ScriptedRunTest : public RunFixture {
protected:
    void TearDown() override {
        RunFixture::TearDown();
        FloatingOrigin::Remove(FloatingOrigin::instance());
    }
    // Builds a complete scene each time, so a second call in the same test needs TearDown and
    // SetUp in between.
    RunRecord Play(const std::vector<Gesture>& script) {
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        hooks.InstallAll();
        BuildScene();
        // A chest-high barrier in the right lane, 1500 units down the track.
        track->Obstacle(2, 1500, 10);
        RunRecord record;
        // Holds the subscriptions until the run is over. The handlers write into the local record,
        // whose events therefore come out in the order they were raised.
        std::vector<Connection> c;
        c.push_back(character->OnChangeTrack.Subscribe([&](OnChangeTrackDirection d) {
            record.events.push_back(d == OnChangeTrackDirection::Right ? "right" : "left");
        }));
        c.push_back(character->OnJump.Subscribe([&](float, bool) { record.events.push_back("jump"); }));
        c.push_back(character->OnRoll.Subscribe([&] { record.events.push_back("roll"); }));
        c.push_back(character->OnLanding.Subscribe([&](Character&) { record.events.push_back("land"); }));
        c.push_back(character->OnCriticalHit.Subscribe([&](CriticalHitType) { record.events.push_back("critical"); }));
        // The run starts from the menu with a tap on the start button.
        game->StartNewGame();
        size_t next = 0;
        int pendingPhase = -1;
        const Gesture* active = nullptr;
        // 3000 frames are 50 s at 60 frames a second, far beyond the barrier, so a runner that
        // misses it still ends the test.
        for (int frame = 0; frame < 3000 && record.deathFrame < 0; ++frame) {
            if (!active && next < script.size() && script[next].frame == frame) {
                active = &script[next++];
                pendingPhase = 0;
            }
            if (active) {
                const engine::Vector2 start{540, 960};
                const engine::Vector2 end{540 + active->dx, 960 + active->dy};
                // One phase is sent per frame, before Frame runs, so the game sees press, drag and
                // release in three successive frames.
                if (pendingPhase == 0) Finger::Touch(engine::TouchPhase::Began, start);
                if (pendingPhase == 1) Finger::Touch(engine::TouchPhase::Moved, end);
                if (pendingPhase == 2) {
                    Finger::Touch(engine::TouchPhase::Ended, end);
                    active = nullptr;
                }
                ++pendingPhase;
            }
            Frame();
            if (game->isDead) {
                record.deathFrame = frame;
                record.cause = character->LastDeathCause;
                record.lane = character->TrackIndexCurrent();
            }
        }
        return record;
    }
};

// The swipes end in the right lane, index 2, where the barrier stands. The jump at frame 200 must
// have landed before the roll at 300, as the expected order of events shows.
TEST_F(ScriptedRunTest, TheRunnerStartsChangesLanesJumpsRollsHitsTheBarrierAndDiesOnTheSameFrameEveryTime) {
    const std::vector<Gesture> script = {
        {60, 300, 0},   // right, to the right lane
        {90, -300, 0},  // left, back to the middle
        {130, 300, 0},  // right again
        {200, 0, 300},  // jump
        {300, 0, -300}, // roll
    };
    const RunRecord first = Play(script);
    TearDown();
    // A fresh fixture gives the second run the same starting point. Anything carried over from the
    // first would show as a different death frame.
    SetUp();
    log.calls.clear();
    const RunRecord second = Play(script);

    EXPECT_EQ(first.events, (std::vector<std::string>{"right", "left", "right", "jump", "land", "roll", "critical"}));
    EXPECT_EQ(first.cause, DeathCause::CriticalHit);
    EXPECT_EQ(first.lane, 2);
    // 1500 units at 110 to 120 units per second take a little under 14 seconds.
    EXPECT_GT(first.deathFrame, 60 * 12);
    EXPECT_LT(first.deathFrame, 60 * 14);
    EXPECT_EQ(second.deathFrame, first.deathFrame);
    EXPECT_EQ(second.events, first.events);
}

namespace {
// Gives headstart2000 and the jetpack 6 seconds each and every other upgrade none, so those two
// flights have a known, short length.
class Durations : public IRunUpgrades {
public:
    float GetUpgradeDuration(UpgradeType type) const override {
        return type == UpgradeType::headstart2000 || type == UpgradeType::jetpack ? 6.0f : 0.0f;
    }
};
} // namespace

// Each flight starts from running: the headstart on the first running frame, the jetpack and the
// pogostick after 120 unbroken running frames, with the number of landings so far deciding which
// is due.
TEST_F(ScriptedRunTest, AHeadstartAtTheStartAJetpackAndAPogostickEachLandBackInALane) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    Durations durations;
    RunUpgrades::Install(&durations);
    engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
    hooks.InstallAll();
    BuildScene();
    game->StartNewGame();
    struct Landing {
        int32_t from;
        float x, y;
    };
    std::vector<Landing> landings;
    bool headstartTaken = false;
    int32_t previous = StateId();
    // runningFrames restarts whenever the runner leaves the running state, while jetpackFrames
    // only rises, so its swipe at 30 happens once.
    int runningFrames = 0, jetpackFrames = 0;
    // Ends at the third landing, on death, or after 6000 frames, so a flight that never lands
    // cannot hang the test.
    for (int frame = 0; frame < 6000 && landings.size() < 3 && !game->isDead; ++frame) {
        const int32_t state = StateId();
        if (state == GameStateMachine::RunningStateId) {
            ++runningFrames;
            if (!headstartTaken) {
                headstartTaken = true;
                EXPECT_TRUE(game->Megaheadstart());
            } else if (runningFrames == 120 && landings.size() == 1) {
                game->PickupJetpack();
            } else if (runningFrames == 120 && landings.size() == 2) {
                game->PickupPogostick();
            }
        } else {
            runningFrames = 0;
        }
        // A lane change on the way: the flight lands in the lane it is in.
        if (state == GameStateMachine::JetpackStateId && ++jetpackFrames == 30) {
            Finger finger(*this);
            // Swipe calls the callback to advance frames itself, so the game moves on inside this
            // line.
            finger.Swipe(-300, 0, [this] { Frame(); });
        }
        Frame();
        const int32_t now = StateId();
        // Counts as a landing only when a flight state gives way to running from one loop pass to
        // the next; a return from a jump or roll is not recorded.
        if (now == GameStateMachine::RunningStateId &&
            (previous == GameStateMachine::HeadstartStateId || previous == GameStateMachine::JetpackStateId ||
             previous == GameStateMachine::PogostickStateId))
            landings.push_back({previous, character->GamePosition().x, character->GamePosition().y});
        previous = now;
    }
    // Done before the first ASSERT, which would leave the test at once and keep a pointer to the
    // local durations installed.
    RunUpgrades::Remove(RunUpgrades::instance());
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_EQ(landings[0].from, GameStateMachine::HeadstartStateId);
    EXPECT_EQ(landings[1].from, GameStateMachine::JetpackStateId);
    EXPECT_EQ(landings[2].from, GameStateMachine::PogostickStateId);
    EXPECT_NEAR(landings[0].x, 0, 0.01f);
    // The swipe during the jetpack moved the runner one lane left, from x 0 to -20. The pogostick
    // starts and lands in that same lane.
    EXPECT_NEAR(landings[1].x, -20, 0.01f);
    EXPECT_NEAR(landings[2].x, -20, 0.01f);
    // Back on the ground and running.
    Frames(240);
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(character->IsGrounded.Value());
    EXPECT_NEAR(character->GamePosition().y, 0, 0.01f);
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
}
