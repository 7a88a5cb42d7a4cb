/*
 * Checks helpers that act on a playing clip: a randomizer that draws the clip's speed when
 * enabled, a constraint that holds a named transform in place during a range of frames, and a
 * coroutine that plays a clip on unscaled time. Tests build small object trees, set the helpers'
 * fields directly, advance the engine by frames and read back speeds, positions or clip times.
 * Random draws are predicted by seeding the source twice. Time scale and random state are global,
 * so the order of seeding, enabling and stepping matters.
 */
#include "presentation/animation/AnimationExtensions.h"
#include "presentation/animation/AnimationSpeedRandomizer.h"
#include "presentation/animation/AnimationTransformConstraint.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "presentation/menu/MenuRandom.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An empty behaviour, needed because a coroutine is started on one.
class RoutineHost : public engine::Behaviour {};

class AnimationHelpersTest : public EngineTest {
protected:
    // A quarter is exact in binary, so steps add up without rounding: four of them make exactly 1.
    static constexpr double kStep = 0.25;

    // The clip is added under its own name, for lookup through GetState, and also set as the
    // default clip, which is the one the randomizer changes. Automatic play is off so that a clip
    // moves when a test starts it and not before.
    engine::Animation* MakeAnimation(const char* name, const char* clipName, float length,
                                     engine::WrapMode mode = engine::WrapMode::Once) {
        auto* animation = engine::GameObject::Create(name)->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        auto clip = std::make_shared<engine::AnimationClip>(clipName, length, mode);
        animation->AddClip(clip, clipName);
        animation->SetClip(clip);
        return animation;
    }
    void Steps(int count) { Frames(count, kStep); }
};

// Copies of one decoration each take a speed for their own clip, and the draws leave
// the engine's source, which the run's track comes from, alone.
TEST_F(AnimationHelpersTest, ACopyRandomizesItsOwnClipAndLeavesTheEnginesSourceAlone) {
    engine::GameObject* decoration = engine::GameObject::CreateAsset("stripe");
    auto* animation = decoration->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("shimmer", 1.0f, engine::WrapMode::Loop);
    animation->AddClip(clip, "shimmer");
    animation->SetClip(clip);
    auto* randomizer = decoration->AddComponent<AnimationSpeedRandomizer>();
    // Points at the template's own animation. Instantiate has to redirect it to the copy's
    // animation, or the copy would change the speed of the template.
    randomizer->_animation = engine::Ref<engine::Animation>(animation);
    randomizer->_minAnimationSpeed = 0.5f;
    randomizer->_maxAnimationSpeed = 2.0f;
    engine::Random::InitState(9);
    // Taken after seeding and before the copy is made, so a draw from the engine's source while
    // the copy wakes up would show as a changed state.
    const engine::Random::State before = engine::Random::state();
    engine::GameObject* copy = engine::Instantiate(decoration);
    auto* copied = copy->GetComponent<AnimationSpeedRandomizer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->_animation.get(), copy->GetComponent<engine::Animation>()) << "its own clip, not the template's";
    const float speed = copy->GetComponent<engine::Animation>()->GetState("shimmer")->speed();
    EXPECT_GE(speed, 0.5f);
    EXPECT_LE(speed, 2.0f);
    EXPECT_EQ(engine::Random::state(), before);
}

// The expected speeds are drawn first, then the same seed is set again so that the randomizer
// repeats those draws. The bounds 1..1 allow a single result, while 0.5..2 runs with two seeds.
TEST_F(AnimationHelpersTest, EachEnableGivesTheDefaultClipASpeedBetweenTheBounds) {
    struct Case {
        float min, max;
        int32_t seed;
    };
    for (const Case& test : {Case{1, 1, 1}, Case{0.5f, 2, 2}, Case{0.5f, 2, 3}, Case{0, 0.25f, 4}}) {
        SCOPED_TRACE(testing::Message() << test.min << ".." << test.max);
        engine::Animation* animation = MakeAnimation("spinner", "spin", 1);
        MenuRandom::InitState(test.seed);
        const float first = MenuRandom::Range(test.min, test.max);
        const float second = MenuRandom::Range(test.min, test.max);
        MenuRandom::InitState(test.seed);
        // Adding the component without an animation must not use up a draw: the first enable with
        // an animation is compared with the first value after seeding.
        auto* randomizer = engine::GameObject::Create("randomizer")->AddComponent<AnimationSpeedRandomizer>();
        EXPECT_EQ(animation->GetState("spin")->speed(), 1) << "no animation set yet";
        randomizer->_animation = engine::Ref<engine::Animation>(animation);
        randomizer->_minAnimationSpeed = test.min;
        randomizer->_maxAnimationSpeed = test.max;
        // Switching off and on again triggers the enable step with the fields now filled in. The
        // second round below has to take the next draw, not repeat the first.
        randomizer->SetEnabled(false);
        randomizer->SetEnabled(true);
        EXPECT_FLOAT_EQ(animation->GetState("spin")->speed(), first);
        randomizer->SetEnabled(false);
        randomizer->SetEnabled(true);
        EXPECT_FLOAT_EQ(animation->GetState("spin")->speed(), second);
        EXPECT_GE(animation->GetState("spin")->speed(), test.min);
        EXPECT_LE(animation->GetState("spin")->speed(), test.max);
    }
}

// The bounds 10 and 12 are both excluded, so rounding must give exactly 11 for the target to be
// held. Ties go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12, and both fall out of
// the range.
TEST_F(AnimationHelpersTest, TheConstraintPinsItsTargetOnlyBetweenTheKeyframesRoundedHalfToEven) {
    struct Case {
        float time; // frame = time x 2
        bool playing;
        bool pinned;
    };
    const Case cases[] = {
        {5.0f, true, false},  // frame 10: bounds excluded
        {5.25f, true, false}, // 10.5 rounds to 10
        {5.3f, true, true},   // 10.6 rounds to 11
        {5.5f, true, true},   // 11
        {5.75f, true, false}, // 11.5 rounds to 12
        {6.0f, true, false},  // 12
        {5.5f, false, false}, // the clip is not playing
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "time " << test.time << (test.playing ? "" : " stopped"));
        engine::Animation* animation = MakeAnimation("model", "grab", 10, engine::WrapMode::ClampForever);
        // Two frames per second make the frames coarse enough to hit the ties with plain times:
        // 5.25 x 2 = 10.5.
        animation->GetState("grab")->clip()->SetFrameRate(2);
        engine::GameObject* hand = engine::GameObject::Create("hand");
        // The constraint has to find the animation above its own object and the target by name.
        // Both prop and anchor hang under the hand, two levels below the model.
        hand->transform()->SetParent(animation->transform(), false);
        engine::GameObject* prop = engine::GameObject::Create("prop");
        prop->transform()->SetParent(hand->transform(), false);
        engine::GameObject* anchor = engine::GameObject::Create("anchor");
        anchor->transform()->SetParent(hand->transform(), false);
        // Away from the origin and turned, so a held prop is plain to tell from a free one, which
        // stays at zero under the hand.
        anchor->transform()->SetPosition({3, 4, 5});
        anchor->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
        auto* constraint = anchor->AddComponent<AnimationTransformConstraint>();
        constraint->_animationName = "grab";
        constraint->_range = {10, 12};
        constraint->_targetTransformName = "prop";
        // Lets the constraint look up its target and animation before the clip is started.
        Frame();
        ASSERT_EQ(constraint->targetTransform(), prop->transform());
        ASSERT_EQ(constraint->animation(), animation);

        if (test.playing) animation->Play("grab");
        engine::AnimationState* state = animation->GetState("grab");
        state->SetSpeed(0); // hold the frame
        state->SetTime(test.time);
        Frame();
        const engine::Vector3 at = prop->transform()->position();
        if (test.pinned) {
            EXPECT_FLOAT_EQ(at.x, 3);
            EXPECT_FLOAT_EQ(at.z, 5);
            EXPECT_NEAR(prop->transform()->eulerAngles().y, 90, 1e-3);
        } else {
            EXPECT_FLOAT_EQ(at.x, 0);
            EXPECT_FLOAT_EQ(at.z, 0);
        }
    }
}

// The name may match nothing, or match an inactive object. Both count as no target: an error is
// logged and the constraint disables itself.
TEST_F(AnimationHelpersTest, AConstraintWithoutItsActiveTargetLogsAndSwitchesOff) {
    struct Case {
        const char* target;
        bool inactive;
    };
    for (const Case& test : {Case{"nothing", false}, Case{"prop", true}}) {
        SCOPED_TRACE(test.target);
        engine::Animation* animation = MakeAnimation("model", "grab", 10);
        engine::GameObject* prop = engine::GameObject::Create("prop");
        prop->transform()->SetParent(animation->transform(), false);
        prop->SetActive(!test.inactive);
        engine::GameObject* anchor = engine::GameObject::Create("anchor");
        anchor->transform()->SetParent(animation->transform(), false);
        auto* constraint = anchor->AddComponent<AnimationTransformConstraint>();
        constraint->_targetTransformName = test.target;
        // Opened before the frame, because the lookup that logs the error runs within it.
        engine::ScopedLogCapture log;
        Frame();
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Null target transform."));
        EXPECT_FALSE(constraint->enabled());
    }
    // Without an animation up its parents it stays inert, silently.
    auto* loose = engine::GameObject::Create("loose")->AddComponent<AnimationTransformConstraint>();
    // A fresh capture, as those in the loop each held an error and ended with their pass.
    engine::ScopedLogCapture log;
    Frame();
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(loose->animation(), nullptr);
}

TEST_F(AnimationHelpersTest, UnscaledPlaybackMovesTheClipAtTimeScaleZeroAndCompletesAfterItsEnd) {
    struct Case {
        engine::WrapMode mode;
        bool completes;
    };
    for (const Case& test : {Case{engine::WrapMode::Once, true}, Case{engine::WrapMode::Loop, false}}) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        engine::Animation* animation = MakeAnimation("menu model", "cheer", 1, test.mode);
        auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
        Steps(1);
        // With game time stopped the engine does not advance the clip by itself, so the movement
        // recorded below comes from the coroutine.
        engine::Time::SetTimeScale(0);
        int completed = 0;
        host->StartCoroutine(AnimationExtensions::Play(engine::Ref<engine::Animation>(animation), "cheer", false,
                                                       [&completed] { ++completed; }));
        // No frame has passed yet, so the clip must be started by the coroutine's first stretch,
        // run inside StartCoroutine.
        EXPECT_TRUE(animation->IsPlaying("cheer"));
        std::vector<float> times;
        int completedAt = -1;
        for (int frame = 0; frame < 10; ++frame) {
            // Sampled before the step: the first value is already 0.25 because starting the
            // coroutine moved the clip by a quarter.
            times.push_back(animation->GetState("cheer")->normalizedTime());
            Steps(1);
            // Keeps the first frame on which the callback had run; later frames leave it alone.
            if (completed && completedAt < 0) completedAt = frame;
        }
        // The scale is global, so it is put back before the next case builds its scene.
        engine::Time::SetTimeScale(1);
        // A quarter per frame of unscaled time, though game time stands still.
        EXPECT_FLOAT_EQ(times[0], 0.25f);
        EXPECT_FLOAT_EQ(times[1], 0.5f);
        EXPECT_FLOAT_EQ(times[2], 0.75f);
        EXPECT_FLOAT_EQ(times[3], 1.0f);
        if (test.completes) {
            EXPECT_EQ(completed, 1);
            // The end, 1.0, is first sampled at frame 3, so the callback cannot be due earlier.
            // The upper bound leaves two frames of slack for the coroutine to notice the end.
            EXPECT_GE(completedAt, 3) << "not before the clip reached its end";
            EXPECT_LE(completedAt, 5);
        } else {
            EXPECT_EQ(completed, 0);
            EXPECT_FLOAT_EQ(times[4], 0.25f) << "a looping clip starts over";
        }
    }
}

// Eight steps of a quarter make two seconds, twice the clip's length, and still the callback is
// not called: with the flag true the coroutine starts the clip and does not report its end.
TEST_F(AnimationHelpersTest, PlaybackOnGameTimeOnlyStartsTheClip) {
    engine::Animation* animation = MakeAnimation("menu model", "cheer", 1);
    auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    int completed = 0;
    host->StartCoroutine(AnimationExtensions::Play(engine::Ref<engine::Animation>(animation), "cheer", true,
                                                   [&completed] { ++completed; }));
    EXPECT_TRUE(animation->IsPlaying("cheer"));
    Steps(8);
    EXPECT_EQ(completed, 0);
}

} // namespace
