/*
 * Covers the wrapper that forwards calls to an Animation component and announces them as text, and
 * the two initializers that start a default clip at a random time within a window. Most tests
 * build a component with MakeAnimation, wrap it in a SafeAnimation and compare what the wrapper
 * says with the component itself. Added animation events are remembered in a registry shared by
 * all wrappers, whose entries must vanish with their component. The initializers act when their
 * object is enabled, so the tests fill in _config while the object is inactive, or let a
 * placeholder pass its own window on.
 */
#include "foundation/components/animation/SafeAnimation.h"
#include "foundation/components/animation/AnimationInitializer.h"
#include "foundation/components/animation/AnimationPlaceholderInitializer.h"

#include "engine/CountedAllocations.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using VARNOK::Common::SafeAnimation;
using VARNOK::Common::Visuals::AnimationInitializer;
using VARNOK::Common::Visuals::AnimationPlaceholderInitializer;

namespace {

class SafeAnimationTest : public EngineTest {
protected:
    // Builds an object named "runner" with a looping "idle" as default clip and a one-second
    // looping "run". With withDefaultState false, "idle" is still the default clip but has no
    // state under its name, which is the situation the initializer has to report.
    engine::Animation* MakeAnimation(float defaultLength = 3.0f, bool withDefaultState = true) {
        engine::GameObject* go = engine::GameObject::Create("runner");
        auto* animation = go->AddComponent<engine::Animation>();
        // Automatic play is off, so whatever is playing was started by the test itself.
        animation->SetPlayAutomatically(false);
        auto idle = std::make_shared<engine::AnimationClip>("idle", defaultLength, engine::WrapMode::Loop);
        if (withDefaultState) animation->AddClip(idle, "idle");
        animation->SetClip(idle);
        animation->AddClip(std::make_shared<engine::AnimationClip>("run", 1.0f, engine::WrapMode::Loop), "run");
        return animation;
    }
};

} // namespace

TEST_F(SafeAnimationTest, EachCallIsAnnouncedAsText) {
    SafeAnimation safe(MakeAnimation(), false);
    std::vector<std::string> texts;
    // The connection is kept in a local so that the subscription lasts for the whole test.
    Connection c = safe.OnSafeAnimationEvent.Subscribe(
        [&](SafeAnimation&, const SafeAnimation::SafeAnimationEventEventArgs& e) { texts.push_back(e.Message()); });
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    // Play with a name prints it twice, and the calls without a name keep the space after the
    // brackets. The lambdas run later, in the loop, so the rows can be listed before anything
    // plays.
    const Case cases[] = {
        {[&] { safe.CrossFade("run", 0.2f); }, "CrossFade() run , 0.2"},
        {[&] { safe.CrossFade("run"); }, "CrossFade() run"},
        {[&] { safe.CrossFadeQueued("idle", 0.5f); }, "CrossFadeQueued() idle , 0.5"},
        {[&] { safe.CrossFadeQueued("idle"); }, "CrossFadeQueued() idle"},
        {[&] { safe.Play("run"); }, "Play() run , run"},
        {[&] { safe.Play(); }, "Play() "},
        {[&] { safe.PlayQueued("run"); }, "PlayQueued() run"},
        {[&] { safe.Stop(); }, "Stop() "},
    };
    for (const Case& c : cases) {
        // Clearing before each call lets the comparison also prove that a call announces exactly
        // once.
        texts.clear();
        c.call();
        EXPECT_EQ(texts, std::vector<std::string>{c.text});
    }
    // Lookups and settings announce nothing.
    texts.clear();
    safe.SetSpeed("run", 2.0f);
    safe.SetEnabled("run", true);
    // The last row stopped everything, so "run" counts as playing here because SetEnabled switched
    // its state on.
    EXPECT_TRUE(safe.IsPlaying("run"));
    EXPECT_TRUE(texts.empty());
}

// A clip started with nobody listening builds no text for the announcement.
TEST_F(SafeAnimationTest, UnheardCallsTakeNothingFromTheHeap) {
    engine::Animation* animation = MakeAnimation();
    // The announcement for Play would be "Play() jump_salto_long , jump_salto_long", 40
    // characters, which is more than the usual std::string implementations hold without the heap.
    // Building it would therefore show up in the count.
    animation->AddClip(std::make_shared<engine::AnimationClip>("jump_salto_long", 1.0f), "jump_salto_long");
    SafeAnimation safe(animation, true);
    // Opened after the set-up, which allocates, so that just the three calls below are counted.
    // Logging is on for this wrapper and must not cost an allocation either.
    const enginetest::AllocationScope scope;
    safe.Play("jump_salto_long");
    safe.CrossFade("jump_salto_long", 0.2f);
    safe.Play("jump_salto_long");
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_TRUE(animation->IsPlaying("jump_salto_long"));
}

TEST_F(SafeAnimationTest, CallsReachTheWrappedComponent) {
    engine::Animation* animation = MakeAnimation();
    SafeAnimation safe(animation, true);
    EXPECT_TRUE(safe.HasAnimation());
    EXPECT_TRUE(safe.LoggingEnabled());
    safe.Play("run");
    EXPECT_TRUE(animation->IsPlaying("run"));
    safe.SetSpeed("run", 3.0f);
    EXPECT_EQ(animation->GetState("run")->speed(), 3.0f);
    // SetSpeed takes either a clip name or a state; both ways must change the component's own
    // state.
    safe.SetSpeed(animation->GetState("idle"), 0.5f);
    EXPECT_EQ(animation->GetState("idle")->speed(), 0.5f);
    safe.SetEnabled("run", false);
    // Disabling the state is enough to end playback as IsPlaying sees it, while the clip itself
    // stays registered.
    EXPECT_FALSE(safe.IsPlaying("run"));
    EXPECT_TRUE(safe.HasAnimationClip("run"));
    EXPECT_FALSE(safe.HasAnimationClip("fly"));
    EXPECT_TRUE(safe.HasAnimationState("idle"));
    EXPECT_EQ(safe.GetAnimationState("fly"), nullptr);
    safe.AddClip(safe.GetAnimationClip("run"), "sprint");
    // Adding a clip under a second name shares the same clip object, so the pointers are equal.
    EXPECT_EQ(animation->GetClip("sprint"), animation->GetClip("run"));
    safe.SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    // The object has no parent, so world and local rotation coincide here. The tolerance absorbs
    // rounding in the conversion between quaternion and angles.
    EXPECT_NEAR(animation->transform()->eulerAngles().y, 90.0f, 1e-3f);
    safe.SetLocalRotation(engine::Quaternion::Euler({0, 45, 0}));
    EXPECT_NEAR(animation->transform()->localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(SafeAnimationTest, GuardsWithoutAComponent) {
    SafeAnimation safe(nullptr, false);
    EXPECT_FALSE(safe.HasAnimation());
    safe.SetSpeed("run", 2.0f); // nothing to change, no failure
    safe.SetSpeed(nullptr, 2.0f);
    EXPECT_FALSE(safe.HasAnimationClip(""));
    // Without a component, Play throws, whereas setting a speed does nothing and the lookups
    // answer false. Callers that may lack a component have to ask HasAnimation first.
    EXPECT_THROW(safe.Play("run"), std::logic_error);

    engine::Animation* animation = MakeAnimation();
    safe.SetAnimation(animation);
    // An unknown name must not fall back to some other state, hence the check that "run" keeps its
    // speed of 1.
    safe.SetSpeed("no such clip", 2.0f);
    EXPECT_EQ(animation->GetState("run")->speed(), 1.0f);
    engine::DestroyImmediate(animation->gameObject());
    EXPECT_FALSE(safe.HasAnimation()); // a destroyed component counts as absent
}

TEST_F(SafeAnimationTest, EventsAreAddedOnceAndAPlayingClipIsPlayedAgain) {
    engine::Animation* animation = MakeAnimation();
    SafeAnimation safe(animation, false);
    animation->Play("run");
    engine::AnimationEvent footstep{0.5f, "Footstep"};
    // An event counts as already added when component, clip name and event all match. The same
    // footstep at 0.5 is refused the second time, while one at 0.75 is accepted below.
    EXPECT_TRUE(safe.TryAddAnimationEvent(*animation, "run", footstep));
    EXPECT_FALSE(safe.TryAddAnimationEvent(*animation, "run", footstep));
    EXPECT_EQ(animation->GetClip("run")->events().size(), 1u);
    // Adding an event must not leave a playing clip stopped.
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_TRUE(safe.TryAddAnimationEvent(*animation, "run", engine::AnimationEvent{0.75f, "Footstep"}));
    EXPECT_FALSE(safe.TryAddAnimationEvent(*animation, "fly", footstep)); // no such state

    // Another component is another key.
    engine::Animation* other = MakeAnimation();
    other->AddClip(std::make_shared<engine::AnimationClip>("run", 1.0f), "run");
    EXPECT_TRUE(safe.TryAddAnimationEvent(*other, "run", footstep));
}

TEST_F(SafeAnimationTest, ARegistryEntryGoesWithItsComponentAndANewComponentRegistersAgain) {
    const engine::AnimationEvent footstep{0.5f, "Footstep"};
    // The registry is static and may hold entries from elsewhere, so the test compares against the
    // count at its start rather than against zero.
    const size_t before = SafeAnimation::RegisteredEventCount();
    engine::Animation* first = MakeAnimation();
    SafeAnimation safe(first, false);
    ASSERT_TRUE(safe.TryAddAnimationEvent(*first, "run", footstep));
    EXPECT_EQ(SafeAnimation::RegisteredEventCount(), before + 1);
    // The wrapper still points at this component, yet the entry must go at once; it depends on the
    // component's life, not on the wrapper's.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(SafeAnimation::RegisteredEventCount(), before) << "a destroyed component is forgotten";
    // The next component (possibly at the same address) is a new key.
    for (int i = 0; i < 3; ++i) {
        engine::Animation* next = MakeAnimation();
        // The wrapper was built around the destroyed first component, but the call works on the
        // one passed in. If an old key survived and its address were reused, this first add would
        // wrongly return false.
        EXPECT_TRUE(safe.TryAddAnimationEvent(*next, "run", footstep)) << i;
        EXPECT_FALSE(safe.TryAddAnimationEvent(*next, "run", footstep)) << i;
        EXPECT_EQ(next->GetClip("run")->events().size(), 1u) << i;
        engine::DestroyImmediate(next->gameObject());
    }
}

TEST_F(SafeAnimationTest, InitializerStartsWithinTheWindowClampedToTheClip) {
    // A fixed seed makes the 30 draws below the same on each run.
    engine::Random::InitState(7);
    engine::Animation* animation = MakeAnimation(3.0f);
    engine::GameObject* go = animation->gameObject();
    // Switched off before the initializer is added; otherwise it would be enabled, and would draw,
    // before _config is set.
    go->SetActive(false);
    auto* initializer = go->AddComponent<AnimationInitializer>();
    initializer->_config = {2.0f, 5.0f};
    int atEnd = 0, inside = 0;
    for (int i = 0; i < 30; ++i) {
        go->SetActive(true); // every enable draws anew
        float t = animation->GetState("idle")->time();
        EXPECT_GE(t, 2.0f);
        EXPECT_LE(t, 3.0f);
        (t == 3.0f ? atEnd : inside)++;
        go->SetActive(false);
    }
    EXPECT_GT(atEnd, 0); // draws past the clip's end are clamped to it
    EXPECT_GT(inside, 0);
    EXPECT_EQ(initializer->_config.StartTimeMin, 2.0f);
    // The upper end of the window is written back cut to the clip's length, 5 becoming 3, while
    // the lower end stays.
    EXPECT_EQ(initializer->_config.StartTimeMax, 3.0f);
}

TEST_F(SafeAnimationTest, InitializerNeedsAnEnableAndADefaultState) {
    engine::GameObject* go = engine::GameObject::CreateAsset("never enabled");
    auto* animation = go->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("idle", 3.0f);
    animation->AddClip(clip, "idle");
    animation->SetClip(clip);
    auto* initializer = go->AddComponent<AnimationInitializer>();
    // The object comes from CreateAsset and is never enabled, so the request for a start time of 1
    // is ignored and the state stays at 0.
    initializer->InitializeAnimation({1.0f, 1.0f});
    EXPECT_EQ(animation->GetState("idle")->time(), 0.0f);

    engine::ScopedLogCapture log;
    // Second half: the clip is set but has no state. The window of 1 to 2 fits the clip, so the
    // missing state is the one thing to complain about.
    engine::Animation* noState = MakeAnimation(3.0f, false);
    noState->gameObject()->SetActive(false);
    auto* lonely = noState->gameObject()->AddComponent<AnimationInitializer>();
    lonely->_config = {1.0f, 2.0f};
    noState->gameObject()->SetActive(true);
    EXPECT_TRUE(log->Contains("Anim State null: runner"));
    EXPECT_EQ(lonely->_config.StartTimeMax, 2.0f); // unchanged
}

TEST_F(SafeAnimationTest, PlaceholderGivesItsWindowToSpawnedObjects) {
    engine::Random::InitState(3);
    engine::GameObject* placeholder = engine::GameObject::Create("placeholder");
    auto* placer = placeholder->AddComponent<AnimationPlaceholderInitializer>();
    placer->_config = {1.0f, 1.5f};

    engine::Animation* animation = MakeAnimation(3.0f);
    auto* initializer = animation->gameObject()->AddComponent<AnimationInitializer>();
    // The initializer's own window is empty, so a start time of 1 or more can come from the
    // placeholder alone.
    initializer->_config = {0.0f, 0.0f};
    animation->transform()->SetParent(placeholder->transform(), false);
    IPlaceholderInitializer& asInterface = *placer;
    // The animated object is already enabled and is not enabled again, so Initialize has to apply
    // the new window at once.
    asInterface.Initialize(*placer, *animation->transform());
    float t = animation->GetState("idle")->time();
    EXPECT_GE(t, 1.0f);
    EXPECT_LE(t, 1.5f);
    EXPECT_EQ(initializer->_config.StartTimeMax, 1.5f); // kept for later enables

    engine::ScopedLogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("bare");
    // An object without an initializer is reported by name in the log, and the call returns
    // normally.
    placer->Initialize(*placer, *bare->transform());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "bare has no AnimationInitializer"));
}
