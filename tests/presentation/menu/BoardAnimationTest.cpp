/*
 * Checks the floating of menu boards at two levels: the bare Channel that turns a phase into an
 * eased offset, and the BoardAnimation component that applies such offsets to its transform after
 * a random delay. The delay runs on game time and the floating itself does not, so the tests vary
 * the time scale to tell them apart. OffsetAnimation, which moves a default clip to a random
 * starting point, is covered as well. Random draws must leave the engine's source untouched.
 */
#include "presentation/menu/BoardAnimation.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/Easings.h"
#include "presentation/menu/MenuRandom.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tessal::Common::Utility::Easings;

// Step takes the phase advance, the amplitude and whether reaching an end already counts as a
// turn. A fresh channel stands at an end, so the inclusive kind flips its side on the very first
// step and starts out negative.
TEST(BoardAnimationChannel, SwingsOutAndBackToAlternateSides) {
    // Position channels turn only beyond the ends, rotation channels at them.
    struct Case {
        bool inclusive;
        float firstSign;
    };
    for (const Case& test : {Case{false, 1.0f}, Case{true, -1.0f}}) {
        SCOPED_TRACE(test.inclusive);
        BoardAnimation::Channel channel;
        const float first = channel.Step(0.25f, 2.0f, test.inclusive);
        // Cubic ease-out of 0.25 is 1 - 0.75^3 = 0.578, so with an amplitude of 2 the first offset
        // is 1.156 to one side or the other.
        EXPECT_FLOAT_EQ(first, 2.0f * Easings::CubicEaseOut(0.25f) * test.firstSign);
        std::vector<float> signs;
        float previousSign = channel.s;
        for (int i = 0; i < 64; ++i) {
            const float offset = channel.Step(0.25f, 2.0f, test.inclusive);
            // The phase is clamped a step late, so it may pass an end by one advance.
            EXPECT_LE(std::fabs(offset), 2.0f * Easings::CubicEaseOut(1.25f) + 1e-5f);
            // Only changes are recorded, so the list holds one entry for each switch of sides and
            // its neighbours must be opposite.
            if (channel.s != previousSign) signs.push_back(channel.s);
            previousSign = channel.s;
        }
        // One excursion out and back takes about 10 steps of a quarter.
        EXPECT_GE(signs.size(), 5u);
        for (size_t i = 1; i < signs.size(); ++i)
            EXPECT_EQ(signs[i], -signs[i - 1]);
    }
    // Without any advance the phase stays at 0, where the ease is 0 too, so the amplitude of 3
    // must not show.
    BoardAnimation::Channel still;
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(still.Step(0.0f, 3.0f, false), 0.0f);
}

class BoardAnimationTest : public EngineTest {
protected:
    BoardAnimation* Board() {
        engine::GameObject* object = engine::GameObject::Create("board");
        // A pose away from zero shows that the floating adds to the authored pose instead of
        // replacing it. The tests below repeat these numbers in their expectations.
        object->transform()->SetLocalPosition({1, 2, 3});
        object->transform()->SetLocalEulerAngles({10, 20, 0});
        return object->AddComponent<BoardAnimation>();
    }
};

TEST_F(BoardAnimationTest, FloatsAfterItsDelayAndLeavesTheStartPoseSmoothly) {
    MenuRandom::InitState(11);
    BoardAnimation* board = Board();
    Frame(0.01);
    ASSERT_TRUE(board->started());
    EXPECT_GE(board->delay(), 0.0f);
    EXPECT_LE(board->delay(), 0.5f);
    engine::Transform* t = board->transform();
    // Ends on the first frame that moves the board, so exactly one step has been taken when the
    // pose is compared. The assertion inside keeps a board that never moves from looping forever.
    while (t->localPosition() == engine::Vector3{1, 2, 3}) {
        ASSERT_LT(engine::Time::time(), 0.6f) << "the delay is at most half a second";
        Frame(0.01);
    }
    // One frame of 0.01 s at rate 1.5 gives a phase of 0.015, whose ease is about 0.0443; times
    // the amplitude of 2 that puts x at 1.0887 and y at 2.0887. z does not float.
    const float advance = 0.01f * 1.5f;
    EXPECT_NEAR(t->localPosition().x, 1 + 2 * Easings::CubicEaseOut(advance), 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 2 + 2 * Easings::CubicEaseOut(advance), 1e-4f);
    EXPECT_NEAR(t->localPosition().z, 3, 1e-6f);
    // Rotation runs at a third of that rate with amplitude 4, and starts negative because its
    // channels turn at the ends: the tilt is about -0.06 degrees on all three axes.
    const float tilt = -4 * Easings::CubicEaseOut(0.01f * 0.5f);
    EXPECT_EQ(t->rotation(), engine::Quaternion::Euler(engine::Vector3{10, 20, 0} + engine::Vector3{tilt, tilt, tilt}));
}

// Board previews float in the menus; the run after them draws its track from the
// engine's source, which their delays and clip offsets must not move.
TEST_F(BoardAnimationTest, FloatingAndClipOffsetsLeaveTheEnginesRandomSourceAlone) {
    engine::Random::InitState(11);
    const engine::Random::State before = engine::Random::state();
    for (int i = 0; i < 5; ++i)
        Board();
    engine::GameObject* object = engine::GameObject::Create("spinner");
    auto* animation = object->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("spin", 4.0f, engine::WrapMode::Loop);
    animation->AddClip(clip, "spin");
    animation->SetClip(clip);
    object->AddComponent<OffsetAnimation>();
    Frames(30);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(BoardAnimationTest, ASecondInitChangesNothing) {
    BoardAnimation* board = Board();
    // Lets the component start by itself first, so the call to Init below really is the second
    // one.
    Frame();
    const engine::Vector3 start = board->startPosition();
    const float delay = board->delay();
    engine::GameObject* other = engine::GameObject::Create("other");
    other->transform()->SetLocalPosition({9, 9, 9});
    board->Init(other->transform());
    // Long enough to pass the delay, so a transform swapped in by the second Init would have begun
    // to move.
    Frames(60);
    EXPECT_EQ(board->startPosition(), start);
    EXPECT_EQ(board->delay(), delay);
    EXPECT_EQ(other->transform()->localPosition(), (engine::Vector3{9, 9, 9}));
}

TEST_F(BoardAnimationTest, GoesOnAtTimeScaleZeroAndStopsWhenSwitchedOff) {
    BoardAnimation* board = Board();
    Frames(60); // past the delay
    // Set only after the delay has run out, since the delay itself would never end at scale 0.
    engine::Time::SetTimeScale(0);
    const engine::Vector3 before = board->transform()->localPosition();
    Frames(10);
    EXPECT_NE(board->transform()->localPosition(), before);
    board->_animateFloating = false;
    // The floating needs a frame to notice the flag, so the resting position is read after it.
    Frame();
    const engine::Vector3 stopped = board->transform()->localPosition();
    board->_animateFloating = true;
    Frames(30);
    EXPECT_EQ(board->transform()->localPosition(), stopped) << "the floating has ended for good";
}

TEST_F(BoardAnimationTest, TheDelayWaitsForGameTime) {
    engine::Time::SetTimeScale(0);
    BoardAnimation* board = Board();
    Frames(120);
    EXPECT_EQ(board->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    engine::Time::SetTimeScale(1);
    Frames(60);
    EXPECT_NE(board->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
}

TEST_F(BoardAnimationTest, OffsetAnimationStartsTheDefaultClipAtARandomPoint) {
    engine::GameObject* object = engine::GameObject::Create("spinner");
    auto* animation = object->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("spin", 4.0f, engine::WrapMode::Loop);
    animation->AddClip(clip, "spin");
    animation->SetClip(clip);
    auto* offset = object->AddComponent<OffsetAnimation>();
    // Called directly, with no frame in between, so the clip has not advanced and its time can be
    // compared exactly with the drawn one.
    offset->Start();
    EXPECT_GE(offset->startTime(), 0.0f);
    EXPECT_LE(offset->startTime(), 4.0f);
    EXPECT_EQ(animation->GetState("spin")->time(), offset->startTime());

    engine::GameObject* authored = engine::GameObject::Create("authored");
    auto* own = authored->AddComponent<engine::Animation>();
    own->AddClip(clip, "spin");
    own->SetClip(clip);
    own->GetState("spin")->SetTime(1.5f);
    auto* keeps = authored->AddComponent<OffsetAnimation>();
    // Assigning _anim beforehand is the only difference in set-up that matters: Start then leaves
    // the clip's own time of 1.5 alone.
    keeps->_anim = engine::Ref<engine::Animation>(own);
    keeps->Start();
    EXPECT_EQ(own->GetState("spin")->time(), 1.5f);
}

} // namespace
