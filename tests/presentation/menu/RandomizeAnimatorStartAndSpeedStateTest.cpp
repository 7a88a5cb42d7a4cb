/*
 * Follows an animator whose entry state carries the randomizing behaviour through its first
 * frames. The first step enters "Entry", where the behaviour sets the speed and requests the
 * target state; the second shows "Sway" at the drawn point, and later ones advance it. The
 * expected values come from replaying the engine's random source with the same seed, so the order
 * of the draws is part of what is checked.
 */
#include "presentation/menu/RandomizeAnimatorStartAndSpeedState.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Animator;

class RandomizeAnimatorStartAndSpeedStateTest : public EngineTest {
protected:
    // A quarter second is exact in binary, so steps add up without rounding.
    static constexpr double kStep = 0.25;

    // An entry state carrying the behaviour, which hands over to a looping state.
    Animator* Make(float speedMin, float speedMax) {
        auto* animator = engine::GameObject::Create("menu prop")->AddComponent<Animator>();
        animator->AddState("Entry", 1);
        animator->AddState("Sway", 2);
        auto* randomizer = animator->AddStateBehaviour<RandomizeAnimatorStartAndSpeedState>("Entry");
        randomizer->_stateNameToPlay = "Sway";
        randomizer->_speedMin = speedMin;
        randomizer->_speedMax = speedMax;
        return animator;
    }
    void Steps(int count) { Frames(count, kStep); }
};

TEST_F(RandomizeAnimatorStartAndSpeedStateTest, FirstEntryPlaysTheStateAtARandomPointWithASpeedBetweenTheBounds) {
    struct Case {
        float speedMin, speedMax;
        int32_t seed;
    };
    // Equal bounds fix the speed whatever is drawn. Reversed ones still work: 3 to 1 gives 3 - 2 *
    // draw, which stays between 1 and 3, hence the min and max in the checks below.
    for (const Case& test : {Case{0, 1, 1}, Case{0, 1, 2}, Case{2, 2, 3}, Case{0.5f, 1.5f, 4}, Case{3, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << test.speedMin << ".." << test.speedMax << " seed " << test.seed);
        engine::Random::InitState(test.seed);
        // The start point is drawn first and the speed second; swapping these two lines would give
        // each the other's number.
        const float start = engine::Random::value();
        const float speed = test.speedMin + engine::Random::value() * (test.speedMax - test.speedMin);
        // Rewinds the source, so the behaviour receives the same two numbers that were just taken.
        engine::Random::InitState(test.seed);

        Animator* animator = Make(test.speedMin, test.speedMax);
        EXPECT_EQ(animator->speed(), 1);
        Steps(1); // the engine enters "Entry"
        EXPECT_FLOAT_EQ(animator->speed(), speed);
        EXPECT_GE(animator->speed(), std::min(test.speedMin, test.speedMax));
        EXPECT_LE(animator->speed(), std::max(test.speedMin, test.speedMax));
        auto* randomizer = animator->GetStateBehaviour<RandomizeAnimatorStartAndSpeedState>("Entry");
        ASSERT_NE(randomizer, nullptr);
        EXPECT_EQ(randomizer->startTime(), 0); // later entries start at the beginning

        Steps(1);
        engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Sway"));
        EXPECT_FLOAT_EQ(info.normalizedTime, start);
        Steps(1);
        // "Sway" lasts 2 s, so a step of 0.25 s at speed 2 moves the normalized time by 0.25 * 2 /
        // 2 = 0.25.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, start + 0.25f * speed / 2);
    }
}

TEST_F(RandomizeAnimatorStartAndSpeedStateTest, LaterEntriesPlayFromTheStartAtTheFirstSpeed) {
    engine::Random::InitState(9);
    Animator* animator = Make(0.5f, 1.5f);
    Steps(2);
    const float speed = animator->speed();
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        // Enters at the middle of "Entry" to show that this point is not carried over: "Sway"
        // still begins at 0.
        animator->Play("Entry", 0, 0.5f);
        Steps(2);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sway"));
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
        EXPECT_EQ(animator->speed(), speed);
    }
}

TEST_F(RandomizeAnimatorStartAndSpeedStateTest, CopiesOfOneObjectDrawTheirOwnStart) {
    engine::Random::InitState(21);
    Animator* original = Make(0, 1);
    // Copied before any step, so neither animator has entered its state and both draws are still
    // to come. Had the copy shared the original's behaviour, the second entry would start at 0
    // with no speed of its own.
    Animator* copy = engine::Instantiate(original->gameObject())->GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    Steps(2);
    const float originalStart = original->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float copyStart = copy->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("Sway"));
    EXPECT_NE(originalStart, copyStart);
    EXPECT_NE(original->speed(), copy->speed());
}

} // namespace
