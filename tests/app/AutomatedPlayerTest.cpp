/*
 * Checks the automated player's decisions by handing it made-up views of the track and comparing
 * the gesture that comes back, so no game session has to run. The helpers build a view from a lane
 * and the nearest hazard in each of three lanes, all at one speed and jump length, which makes
 * distances comparable between tests. A player carries state from one decision to the next, both
 * its random sequence and the hazard it has already answered, so each test chooses deliberately
 * between a new player and a reused one.
 */
#include "app/player/AutomatedPlayer.h"
#include "app/session/HeadlessRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Gesture = HeadlessRun::Gesture;
using Hazard = AutomatedPlayer::Hazard;

constexpr float kSpeed = 100;     // units a second
constexpr float kJumpLength = 80; // a jump's window is then 36 units

// Hazards are given by lane, 0 to 2 from the left, whatever lane the player is in. At the fixed
// speed 60 units are 0.6 s away.
AutomatedPlayer::View ViewAt(int32_t lane, std::optional<Hazard> left, std::optional<Hazard> centre,
                             std::optional<Hazard> right, bool canAct = true) {
    AutomatedPlayer::View view;
    view.lane = lane;
    view.canAct = canAct;
    view.speed = kSpeed;
    view.jumpLength = kJumpLength;
    view.nearest = {left, centre, right};
    return view;
}

// The third value tells one hazard from another. Here it follows the distance, so two hazards at
// the same distance get the same one, such as 1060 for 60.
Hazard At(ObstacleType type, float distance) {
    return Hazard{type, distance, 1000 + distance};
}

struct Case {
    std::string name;
    AutomatedPlayer::View view;
    // Empty when the player should make no gesture.
    std::optional<Gesture> expected;
};

// Skill 10 sees 1 s ahead (100 units here).
TEST(AutomatedPlayer, AnswersWhatLiesAheadAsAPersonWould) {
    // Distances sit on either side of a limit: a barrier at 30 is inside the 36-unit jump window
    // and one at 60 is not. A standing train at 150 is out of sight, but a moving one closes at
    // double speed and counts as 75.
    const Case cases[] = {
        {"a train ahead, both sides clear: the left", ViewAt(1, {}, At(ObstacleType::Train, 60), {}), Gesture::Left},
        {"a train ahead and one on the left: the right",
         ViewAt(1, At(ObstacleType::Train, 60), At(ObstacleType::Train, 60), {}), Gesture::Right},
        {"the left lane blocked further on, the right clear: the right",
         ViewAt(1, At(ObstacleType::Train, 200), At(ObstacleType::Blocker, 50), {}), Gesture::Right},
        {"in the left lane with a wall: the centre", ViewAt(0, At(ObstacleType::Blocker, 40), {}, {}), Gesture::Right},
        {"in the right lane with a wall: the centre", ViewAt(2, {}, {}, At(ObstacleType::Pillar, 40)), Gesture::Left},
        {"a low barrier in its window: a jump", ViewAt(1, {}, At(ObstacleType::BarrierJump, 30), {}), Gesture::Up},
        {"a stumble box in its window: a jump", ViewAt(1, {}, At(ObstacleType::MinorObstacle, 20), {}), Gesture::Up},
        {"a high barrier in its window: a roll", ViewAt(1, {}, At(ObstacleType::BarrierRoll, 30), {}), Gesture::Down},
        {"a low barrier too far for the jump: wait", ViewAt(1, {}, At(ObstacleType::BarrierJump, 60), {}),
         std::nullopt},
        {"a train beyond sight: wait", ViewAt(1, {}, At(ObstacleType::Train, 150), {}), std::nullopt},
        {"a moving train closes in twice as fast: move", ViewAt(1, {}, At(ObstacleType::MovingTrain, 150), {}),
         Gesture::Left},
        {"in the air: nothing", ViewAt(1, {}, At(ObstacleType::Train, 60), {}, false), std::nullopt},
        {"every lane blocked by trains: nothing",
         ViewAt(1, At(ObstacleType::Train, 60), At(ObstacleType::Train, 60), At(ObstacleType::Train, 60)),
         std::nullopt},
        {"side lanes no clearer than the own: stay",
         ViewAt(1, At(ObstacleType::Train, 70), At(ObstacleType::Train, 60), At(ObstacleType::Train, 75)),
         std::nullopt},
        {"a dodge barrier with a clear side: around it", ViewAt(1, {}, At(ObstacleType::BarrierStandard, 60), {}),
         Gesture::Left},
        {"a dodge barrier with no way round: over it, in its window",
         ViewAt(1, At(ObstacleType::Train, 40), At(ObstacleType::BarrierStandard, 30), At(ObstacleType::Train, 40)),
         Gesture::Up},
        {"a ramp is run up", ViewAt(1, {}, At(ObstacleType::TrainRamp, 20), {}), std::nullopt},
        {"a clear lane: nothing", ViewAt(1, At(ObstacleType::Train, 20), {}, {}), std::nullopt},
    };
    for (const Case& c : cases) {
        // A new player for each row, because a reused one could take a hazard for one already
        // answered. Even the top skill misses about 1 in 100, so the expected gestures also depend
        // on this seed.
        AutomatedPlayer player(3, AutomatedPlayer::kMaxSkill);
        EXPECT_EQ(player.Decide(c.view), c.expected) << c.name;
    }
}

TEST(AutomatedPlayer, DecidesEachHazardOnce) {
    AutomatedPlayer player(3, AutomatedPlayer::kMaxSkill);
    const AutomatedPlayer::View view = ViewAt(1, {}, At(ObstacleType::BarrierJump, 30), {});
    EXPECT_EQ(player.Decide(view), Gesture::Up);
    EXPECT_EQ(player.Decide(view), std::nullopt) << "the same barrier a frame later";
    // Same type and distance as before, but 1500 instead of 1030 as the third value, which makes
    // it a new hazard.
    AutomatedPlayer::View next = ViewAt(1, {}, Hazard{ObstacleType::BarrierJump, 30, 1500}, {});
    EXPECT_EQ(player.Decide(next), Gesture::Up) << "the next barrier";
}

// Count the reactions to a run of distinct barriers.
int32_t Reactions(uint32_t seed, int32_t skill, int32_t hazards) {
    // One player meets the whole run, so its random sequence moves on; a new one per barrier would
    // repeat the same first draw.
    AutomatedPlayer player(seed, skill);
    int32_t reacted = 0;
    for (int32_t i = 0; i < hazards; ++i) {
        // At 30 units the jump is already due, so an empty answer means a miss.
        const AutomatedPlayer::View view =
            ViewAt(1, {}, Hazard{ObstacleType::BarrierJump, 30, 100.0f * static_cast<float>(i)}, {});
        if (player.Decide(view)) ++reacted;
    }
    return reacted;
}

TEST(AutomatedPlayer, SkillSetsHowOftenAHazardIsMissed) {
    constexpr int32_t kHazards = 2000;
    const int32_t clumsy = Reactions(11, AutomatedPlayer::kMinSkill, kHazards);
    const int32_t expert = Reactions(11, AutomatedPlayer::kMaxSkill, kHazards);
    // Misses: about 31 % at skill 1 and 1 % at skill 10.
    EXPECT_NEAR(kHazards - clumsy, kHazards * 0.31, kHazards * 0.04);
    // Allows 0 to 40 misses out of 2000, around an expected 20.
    EXPECT_NEAR(kHazards - expert, kHazards * 0.01, kHazards * 0.01);
    EXPECT_EQ(Reactions(11, 5, kHazards), Reactions(11, 5, kHazards)) << "one seed, one player";
    // Only totals are compared, so the two seeds must differ in their number of misses.
    EXPECT_NE(Reactions(11, 5, 200), Reactions(12, 5, 200)) << "another seed misses elsewhere";
}

TEST(AutomatedPlayer, SkillLevelsOutsideTheRangeAreClamped) {
    struct Level {
        int32_t given;
        int32_t meant;
    };
    for (const Level& l : {Level{0, 1}, Level{-5, 1}, Level{11, 10}, Level{1000, 10}, Level{5, 5}}) {
        const AutomatedPlayer::Skill got = AutomatedPlayer::SkillFor(l.given);
        const AutomatedPlayer::Skill want = AutomatedPlayer::SkillFor(l.meant);
        EXPECT_EQ(got.reactionSeconds, want.reactionSeconds) << l.given;
        EXPECT_EQ(got.missRate, want.missRate) << l.given;
    }
    // The better player has the larger value: it is how far ahead hazards are seen, not a delay.
    EXPECT_LT(AutomatedPlayer::SkillFor(1).reactionSeconds, AutomatedPlayer::SkillFor(10).reactionSeconds);
    EXPECT_GT(AutomatedPlayer::SkillFor(1).missRate, AutomatedPlayer::SkillFor(10).missRate);
}

} // namespace
