/*
 * Drives two components through simulated frames: one puts a transform back to its starting pose
 * when it is disabled, the other plays an animation once a delay has run out. The fixture builds
 * the objects and sets their fields before any frame has run, so that Start sees the finished
 * settings. Each test then steps time itself, and a Frame(0) lets Start run without using up any
 * of the delay.
 */
#include "foundation/extensions/AnimationPlayAfterDelay.h"
#include "foundation/extensions/RandomTimeDelay.h"
#include "foundation/extensions/ResetValuesOnDisable.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using Tessal::AnimationPlayAfterDelay;
using Tessal::RandomTimeDelay;
using Tessal::ResetValuesOnDisable;
using Tessal::SpaceType;

namespace {

// The angles and positions pass through rotations and back, so they are compared per axis with a
// tolerance. Angles are not wrapped: 0 and 360 would count as different.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class ResetAndDelayTest : public EngineTest {
protected:
    // A quarter second has an exact binary form, so four steps add up to exactly one second and a
    // delay ends on a predictable frame.
    static constexpr double kStep = 0.25;

    // A parent at (10, 0, 0) turned 90 degrees, with a child at local (1, 2, 3).
    engine::GameObject* MakeChild(SpaceType position, SpaceType rotation) {
        parent = engine::GameObject::Create("parent");
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetEulerAngles({0, 90, 0});
        engine::GameObject* child = engine::GameObject::Create("child");
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition({1, 2, 3});
        child->transform()->SetLocalEulerAngles({0, 0, 30});
        auto* reset = child->AddComponent<ResetValuesOnDisable>();
        reset->_positionSpaceType = position;
        reset->_rotationSpaceType = rotation;
        return child;
    }

    engine::Animation* MakeAnimated(float minDelay, float maxDelay) {
        engine::GameObject* go = engine::GameObject::Create("animated");
        // The object stays inactive while it is put together. The wait can then begin only when a
        // test activates it, with the delay and the animation already assigned.
        go->SetActive(false);
        auto* animation = go->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>("idle", 100.0f);
        animation->AddClip(clip, "idle");
        animation->SetClip(clip);
        // With automatic play off, a playing animation proves that the delayed play has happened.
        animation->SetPlayAutomatically(false);
        auto* delay = go->AddComponent<RandomTimeDelay>();
        delay->_minTimeDelay = minDelay;
        delay->_maxTimeDelay = maxDelay;
        auto* player = go->AddComponent<AnimationPlayAfterDelay>();
        player->_timeDelay = engine::Ref<Tessal::BaseTimeDelay>(delay);
        player->_animation = animation;
        return animation;
    }

    // Set by MakeChild and null in tests that don't call it. GoogleTest builds a new fixture for
    // each test, so no parent carries over.
    engine::GameObject* parent = nullptr;
};

} // namespace

// The position setting works crosswise: World brings back the local position and Local the world
// position. The rotation setting follows its name. The parent is moved and turned before the reset
// so that local and world results differ and a mix-up would show.
TEST_F(ResetAndDelayTest, WorldSpacesRestoreTheLocalPositionAndTheWorldRotation) {
    engine::GameObject* child = MakeChild(SpaceType::World, SpaceType::World);
    Frame(0); // Start takes the pose
    const engine::Vector3 worldRotation = child->transform()->eulerAngles();
    child->transform()->SetLocalPosition({5, 5, 5});
    child->transform()->Rotate({45, 0, 0});
    parent->transform()->SetPosition({0, 7, 0});
    parent->transform()->SetEulerAngles({0, 0, 0});
    // Deactivating the object disables its components, and that triggers the reset.
    child->SetActive(false);
    ExpectNear(child->transform()->localPosition(), {1, 2, 3});
    ExpectNear(child->transform()->eulerAngles(), worldRotation);
}

TEST_F(ResetAndDelayTest, LocalPositionSpaceRestoresTheWorldPosition) {
    engine::GameObject* child = MakeChild(SpaceType::Local, SpaceType::Local);
    Frame(0);
    const engine::Vector3 worldPosition = child->transform()->position();
    parent->transform()->SetPosition({-4, 0, 8}); // the parent moves while the child is shown
    child->transform()->SetLocalEulerAngles({10, 20, 0});
    // Disabling the component alone is enough to reset the pose; the object itself stays active
    // here.
    child->GetComponent<ResetValuesOnDisable>()->SetEnabled(false);
    ExpectNear(child->transform()->position(), worldPosition);
    ExpectNear(child->transform()->localEulerAngles(), {0, 0, 30});

    // Every later disable restores the first pose again.
    child->GetComponent<ResetValuesOnDisable>()->SetEnabled(true);
    child->transform()->SetPosition({0, 0, 0});
    child->SetActive(false);
    ExpectNear(child->transform()->position(), worldPosition);
}

TEST_F(ResetAndDelayTest, DisabledBeforeStartingResetsNothing) {
    engine::GameObject* child = MakeChild(SpaceType::World, SpaceType::World);
    // No frame has run, so Start has not taken a pose yet. The disable must leave (9, 9, 9) alone
    // instead of writing a pose that was never captured.
    child->transform()->SetLocalPosition({9, 9, 9});
    child->SetActive(false);
    ExpectNear(child->transform()->localPosition(), {9, 9, 9});

    // A copy keeps the settings.
    engine::GameObject* copy = engine::Instantiate(child);
    EXPECT_EQ(copy->GetComponent<ResetValuesOnDisable>()->_positionSpaceType, SpaceType::World);
    // Checking a second value shows that the copy takes the current setting and not merely a
    // default that happens to match.
    child->GetComponent<ResetValuesOnDisable>()->_positionSpaceType = SpaceType::Local;
    EXPECT_EQ(engine::Instantiate(child)->GetComponent<ResetValuesOnDisable>()->_positionSpaceType, SpaceType::Local);
}

TEST_F(ResetAndDelayTest, RandomDelaysStayWithinTheirBounds) {
    engine::GameObject* go = engine::GameObject::Create("delay");
    auto* delay = go->AddComponent<RandomTimeDelay>();
    // Equal bounds leave a single possible value, so the comparison can be exact.
    delay->_minTimeDelay = 2;
    delay->_maxTimeDelay = 2;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(delay->delay(), 2.0f);
    delay->_minTimeDelay = 1;
    delay->_maxTimeDelay = 3;
    // A fixed seed makes the fifty draws repeatable; the count below still leaves room for a few
    // equal values.
    engine::Random::InitState(42);
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        float d = delay->delay();
        EXPECT_GE(d, 1.0f);
        EXPECT_LE(d, 3.0f);
        seen.insert(d);
    }
    EXPECT_GT(seen.size(), 40u); // a new draw each read
}

TEST_F(ResetAndDelayTest, PlaysTheDefaultClipAfterTheDelayInGameTime) {
    engine::Animation* animation = MakeAnimated(1, 1);
    animation->gameObject()->SetActive(true);
    Frame(0);
    engine::Time::SetTimeScale(0); // the wait stands still
    // Eight steps are two seconds, twice the delay, yet none of it counts at time scale 0.
    Frames(8, kStep);
    EXPECT_FALSE(animation->isPlaying());
    engine::Time::SetTimeScale(1);
    // Three steps reach 0.75 of the one second; the fourth completes it.
    Frames(3, kStep);
    EXPECT_FALSE(animation->isPlaying());
    Frames(1, kStep);
    EXPECT_TRUE(animation->IsPlaying("idle"));
}

TEST_F(ResetAndDelayTest, ADisableWithinTheWaitDoesNotCancelIt) {
    // Timeline in seconds: the first wait runs from 0 to 2, the object is inactive from 0.5 to 1,
    // and the second wait runs from 1 to 3. The animation therefore plays at 2, is stopped by the
    // test, is still silent at 2.75 and plays again at 3.
    engine::Animation* animation = MakeAnimated(2, 2);
    engine::GameObject* go = animation->gameObject();
    go->SetActive(true);
    Frame(0);
    Frames(2, kStep);
    go->SetActive(false);
    Frames(2, kStep);
    go->SetActive(true); // a second wait, one second behind the first
    Frames(4, kStep);
    EXPECT_TRUE(animation->isPlaying());
    animation->Stop();
    Frames(3, kStep);
    EXPECT_FALSE(animation->isPlaying());
    Frames(1, kStep);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ResetAndDelayTest, NothingPlaysWhenTheAnimationIsGone) {
    engine::Animation* animation = MakeAnimated(1, 1);
    engine::GameObject* go = animation->gameObject();
    go->SetActive(true);
    Frame(0);
    // The component is destroyed during the one second wait, and the two seconds of frames that
    // follow carry the wait past its end.
    engine::Destroy(animation);
    Frames(8, kStep); // the pending play finds no animation
    EXPECT_EQ(go->GetComponent<engine::Animation>(), nullptr);
}
