/*
 * Checks lane changes: how long they take, how a second request is queued or reverses the first,
 * how the runner leans, what happens at the edge of the road and when a teleporting board warps.
 * Lanes are numbered 0 to 2 and a run starts in lane 1. The fixture locks the speed so that
 * durations turn into fixed frame counts, then tests request changes and step frames until the
 * change has ended. Stumbles are collected as text, so an unexpected one at the road's edge shows
 * up even in tests about something else.
 */
#include "engine/loop/Debug.h"
#include "support/RunTestSupport.h"

#include <boost/describe/enum_to_string.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace runtest;

namespace {
template <class E>
std::string Name(E value) {
    // A value without a described name comes out as a question mark instead of failing.
    return boost::describe::enum_to_string(value, "?");
}
} // namespace

class CharacterLaneTest : public RunFixture {
protected:
    // Tests that loop over cases call this again after TearDown and SetUp. It subscribes to the
    // new character but does not clear events.
    void Ready(float speed = 120) {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        game->LockGameSpeedTo(speed); // 30 / 120: a lane change of 0.25 s
        character->StopStumble();
        stumbles = character->OnStumble.Subscribe(
            [this](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v, const std::string& name, bool safe) {
                events.push_back(Name(t) + " " + Name(h) + " " + Name(v) + " " + name + (safe ? " safe" : ""));
            });
    }
    // Returns the number of frames the change still took. If it never ends, the limit is returned,
    // so a stuck change fails the check that follows instead of hanging the test.
    int FramesWhileChanging(int limit = 200) {
        int frames = 0;
        while (character->IsChangingTracks() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Belongs to the test object, so it survives a manual TearDown and SetUp.
    std::vector<std::string> events;
    Connection stumbles;
};

TEST_F(CharacterLaneTest, OneChangeIsQueuedAndAThirdEqualRequestAddsNoSecond) {
    Ready();
    character->ChangeTrackBy(-1, 0.25f);
    FramesWhileChanging();
    ASSERT_EQ(character->TrackIndexCurrent(), 0);
    int changes = 0;
    // Subscribed after the move to lane 0, so the count starts with the two changes under test.
    Connection c = character->OnChangeTrack.Subscribe([&](OnChangeTrackDirection) { ++changes; });
    character->ChangeTrackBy(1, 0.25f);
    Frames(3);
    character->ChangeTrackBy(1, 0.25f);
    Frames(3);
    // Had this one been queued too, it would lead from lane 2 off the road, and the empty events
    // list below would catch the side stumble.
    character->ChangeTrackBy(1, 0.25f);
    const int frames = FramesWhileChanging();
    EXPECT_EQ(character->TrackIndexCurrent(), 2);
    EXPECT_EQ(character->TrackIndexPrevious(), 1);
    EXPECT_EQ(changes, 2);
    // The 6 frames stepped between the requests belong to the first change, so they are added to
    // those counted afterwards.
    EXPECT_NEAR(frames + 6, 30, 2); // two changes of 15 frames
    EXPECT_TRUE(events.empty());
}

TEST_F(CharacterLaneTest, AReversalHalfWayTakesHalfTheTime) {
    Ready();
    character->ChangeTrackBy(1, 0.25f);
    Frames(8);
    // Eight of 15 frames put the runner at 1 + 8 / 15, about 1.53.
    EXPECT_NEAR(character->TrackIndexPosition(), 1.5f, 0.1f);
    character->ChangeTrackBy(-1, 0.25f);
    const int back = FramesWhileChanging();
    // The way back covers only the distance already gone, so it takes about 8 frames and not the
    // full 15.
    EXPECT_NEAR(back, 8, 1);
    EXPECT_EQ(character->TrackIndexCurrent(), 1);
    // The centre of lane 1. The change has to end exactly there and upright, with no remainder
    // from being reversed halfway.
    EXPECT_FLOAT_EQ(character->x, 20);
    EXPECT_FLOAT_EQ(character->CharacterRotation(), 0);
}

TEST_F(CharacterLaneTest, TheLeanPeaksHalfWayTowardsTheNewLaneAndEndsUpright) {
    struct Case {
        int32_t move;
        float sign;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{-1, -1.0f}}) {
        SCOPED_TRACE(c.move);
        TearDown();
        SetUp();
        Ready();
        character->ChangeTrackBy(c.move, 0.25f);
        float peak = 0;
        float early = 0;
        for (int frame = 1; character->IsChangingTracks() && frame < 200; ++frame) {
            Frame();
            if (frame == 2) early = character->CharacterRotation();
            // Compares sizes but keeps the signed value, so the check below also proves the
            // direction of the lean.
            if (std::fabs(character->CharacterRotation()) > std::fabs(peak)) peak = character->CharacterRotation();
        }
        // 15 frames: the bell is 0 at both ends and full at the middle, so the peak
        // sits within a frame's step of the whole angle (45 degrees by default).
        EXPECT_NEAR(peak, c.sign * 45.0f, 2.0f);
        EXPECT_GT(early * c.sign, 0.0f);
        // Two frames in, the lean must have begun but be under half of its peak, which rules out a
        // jump straight to the full angle.
        EXPECT_LT(std::fabs(early), std::fabs(peak) / 2);
        EXPECT_FLOAT_EQ(character->CharacterRotation(), 0);
    }
}

TEST_F(CharacterLaneTest, LeavingTheRoadStumblesByTheStumbleState) {
    struct Case {
        StumbleState state;
        int32_t lane;
        int32_t request;
        std::vector<std::string> expected;
    };
    // For the same move, Safe names the opposite side from Standard: going left from lane 0 is
    // Left in one and Right in the other. None reports nothing, yet the change is still refused.
    const Case cases[] = {
        {StumbleState::Standard, 0, -1, {"Side Left Middle side"}},
        {StumbleState::Standard, 2, 1, {"Side Right Middle side"}},
        {StumbleState::Safe, 0, -1, {"Side Right Middle setpiece_side safe"}},
        {StumbleState::Safe, 2, 1, {"Side Left Middle setpiece_side safe"}},
        {StumbleState::None, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.state) + " lane " + std::to_string(c.lane));
        TearDown();
        SetUp();
        // Without this, the stumbles of the previous case would still be in the list.
        events.clear();
        Ready();
        // From lane 1 to the edge lane of the case: 0 - 1 moves left and 2 - 1 moves right. The
        // stumble state is set after arriving.
        character->ChangeTrackBy(c.lane - 1, 0.1f);
        FramesWhileChanging();
        character->SetCurrentStumbleState(c.state);
        character->ChangeTrackBy(c.request, 0.25f);
        Frame();
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(character->TrackIndexCurrent(), c.lane);
        EXPECT_EQ(character->TrackIndexTarget(), c.lane);
        // Recorded in all three stumble states, even when no stumble is reported.
        EXPECT_EQ(character->LastObstacleType(), ObstacleType::Sides);
        EXPECT_EQ(character->IsStumbling(), c.state == StumbleState::Standard);
        // The refused change stays recorded: the same request only queues.
        EXPECT_TRUE(character->IsChangingTracks());
        character->ChangeTrackBy(c.request, 0.25f);
        Frame();
        // The repeated request adds no second stumble: the list is the same as after the first.
        EXPECT_EQ(events, c.expected);
        // The other way is a normal change.
        character->ChangeTrackBy(-c.request, 0.25f);
        FramesWhileChanging();
        // From either edge the opposite request leads back to lane 1: 0 - (-1) and 2 - 1.
        EXPECT_EQ(character->TrackIndexCurrent(), c.lane - c.request);
    }
}

TEST_F(CharacterLaneTest, TheIgnoredDirectionAndAnUnchangedLaneDoNothing) {
    Ready();
    int changes = 0;
    Connection c = character->OnChangeTrack.Subscribe([&](OnChangeTrackDirection) { ++changes; });
    character->SetIgnoredMovement(1);
    character->ChangeTrackBy(1, 0.25f);
    Frames(20);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(character->TrackIndexCurrent(), 1);
    const int32_t previous = character->TrackIndexPrevious();
    character->SetTrackIndexCurrent(1);
    // Setting the lane the runner is already in must not overwrite the previous lane with the
    // current one.
    EXPECT_EQ(character->TrackIndexPrevious(), previous);
    // Has to exist before the call below, so that the expected error is captured when it is
    // logged.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Character::GetLaneFromIndex(3), TrackLane::Mid);
    EXPECT_TRUE(capture->Contains(engine::LogType::Error, "Cannot convert lane index 3 to lane. Return Mid"));
}

TEST_F(CharacterLaneTest, ATeleportingBoardTeleportsOnlyOutsidePogostickJumps) {
    Ready(110);
    character->SetIsTeleboard(true);
    std::vector<std::string> teleports;
    Connection c = character->OnTeleboardStart.Subscribe([&](float duration, engine::Vector3 offset, float speed) {
        // std::to_string writes six decimals, so the expected text is put together in the same way
        // to round alike.
        teleports.push_back(std::to_string(duration) + " " + std::to_string(offset.x) + " " + std::to_string(speed));
    });
    character->ChangeTrackBy(1);
    FramesWhileChanging();
    ASSERT_EQ(teleports.size(), 1u);
    // The warp lasts 17 / speed, about 0.155 s at 110, and its offset is the distance of one lane.
    EXPECT_EQ(teleports[0], std::to_string(17.0f / 110) + " " + std::to_string(20.0f) + " " + std::to_string(110.0f));
    Machine().ActivateTrigger(105); // pogostick
    character->ChangeTrackBy(-1, 0.1f);
    FramesWhileChanging();
    // The count stays at 1 although the runner did change back to lane 1: with the pogostick
    // active, the change runs as an ordinary one.
    EXPECT_EQ(teleports.size(), 1u);
    EXPECT_EQ(character->TrackIndexCurrent(), 1);
}

TEST_F(CharacterLaneTest, ATeleportingBoardWarpsOnceForAChangeThatStarts) {
    struct Case {
        const char* name;
        int32_t lane;     // lane the character stands in first
        int32_t request;  // swiped twice in a row
        size_t teleports; // warps heard
        int32_t finalLane;
    };
    // In the double swipes the second request points off the road once the first is done, so the
    // runner ends in the outer lane. At the right edge even the first one is refused, yet one warp
    // is still expected.
    const Case cases[] = {
        {"double swipe right", 1, 1, 1, 2},
        {"double swipe left", 1, -1, 1, 0},
        {"repeated swipe at the right edge", 2, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ready(110);
        // Keeps requests beyond the edge from causing a stumble, so only the warps are of
        // interest.
        character->SetCurrentStumbleState(StumbleState::None);
        if (c.lane != 1) {
            // Done before the board is switched on, so reaching the starting lane adds no warp.
            character->ChangeTrackBy(c.lane - 1, 0.1f);
            FramesWhileChanging();
        }
        character->SetIsTeleboard(true);
        size_t teleports = 0;
        Connection t = character->OnTeleboardStart.Subscribe([&](float, engine::Vector3, float) { ++teleports; });
        character->ChangeTrackBy(c.request);
        // One frame makes the second request arrive while the first is still under way.
        Frame();
        character->ChangeTrackBy(c.request);
        FramesWhileChanging();
        // The queued change starts on its own, without a warp of its own.
        EXPECT_EQ(teleports, c.teleports);
        EXPECT_EQ(character->TrackIndexCurrent(), c.finalLane);
    }
}
