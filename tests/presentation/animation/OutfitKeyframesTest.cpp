/*
 * Checks how an outfit prop turns its list of clip frames into starting and stopping a particle
 * effect. Build makes a model with an animation, an optional broadcaster and a nested prop; the
 * first Frame after it lets the prop find the animation and add its events to the clip. From then
 * on an action's index reaches the prop through the broadcaster. One test lets the clip run to
 * fire the events, others set the clip's time and call the broadcaster by hand.
 */
#include "presentation/animation/OutfitKeyframeBehaviour.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OutfitKeyframesTest : public EngineTest {
protected:
    static constexpr double kStep = 0.25; // exact, so the clip lands on its frames

    // A model with its animation and broadcaster, and an outfit prop two levels
    // below it that starts a spray at frame 15 of "idle" and stops it at frame 45.
    void Build(bool withBroadcaster = true) {
        engine::GameObject* model = engine::GameObject::Create("model");
        animation = model->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        clip = std::make_shared<engine::AnimationClip>("idle", 4.0f, engine::WrapMode::Loop);
        animation->AddClip(clip, "idle");
        animation->AddClip(std::make_shared<engine::AnimationClip>("wave", 2.0f), "wave");
        if (withBroadcaster) broadcaster = model->AddComponent<AnimationEventBroadcaster>();
        engine::GameObject* outfit = engine::GameObject::Create("outfit");
        outfit->transform()->SetParent(model->transform(), false);
        engine::GameObject* prop = engine::GameObject::Create("prop");
        // The outfit in between has no animation of its own, so the prop's search has to climb
        // past its direct parent.
        prop->transform()->SetParent(outfit->transform(), false);
        spray = prop->AddComponent<engine::ParticleSystem>();
        spray->main.playOnAwake = false;
        // The spray starts silent, so when a test finds it playing, the prop or the test itself
        // started it.
        spray->Stop();
        keyframes = prop->AddComponent<OutfitKeyframeBehaviour>();
        // An action is a clip name, a frame and start or stop. Frames count at 30 per second: 15
        // becomes an event at 0.5 s and 45 one at 1.5 s. The event carries the action's place in
        // this list, so reordering the list changes the indexes used by the tests.
        keyframes->Actions = {{"idle", 15, true}, {"idle", 45, false}, {"missing", 3, true}};
        keyframes->TargetObjects = {engine::Ref<engine::ParticleSystem>(spray)};
    }
    void Steps(int count) { Frames(count, kStep); }

    engine::Animation* animation = nullptr;
    // Shared with the animation, so the events the prop adds can be read here.
    std::shared_ptr<engine::AnimationClip> clip;
    AnimationEventBroadcaster* broadcaster = nullptr;
    engine::ParticleSystem* spray = nullptr;
    OutfitKeyframeBehaviour* keyframes = nullptr;
};

TEST_F(OutfitKeyframesTest, ThePropsFramesStartAndStopItsEffectsAsTheClipPlays) {
    Build();
    Frame(); // the prop starts and registers its frames
    ASSERT_EQ(keyframes->TargetAnimation(), animation);
    ASSERT_EQ(clip->events().size(), 2u) << "an action on a missing clip adds nothing";
    EXPECT_FLOAT_EQ(clip->events()[0].time, 0.5f);
    EXPECT_EQ(clip->events()[1].intParameter, 1);
    animation->Play("idle");
    // An event fires in the step that starts at its time, the state still on its frame.
    Steps(2);
    EXPECT_FALSE(spray->isPlaying());
    Steps(1); // from 0.5 s: frame 15
    EXPECT_TRUE(spray->isPlaying());
    // These steps start at 0.75, 1.0 and 1.25 s and leave the state at 1.5 s, where the stop is
    // due but has not fired.
    Steps(3);
    EXPECT_TRUE(spray->isPlaying());
    Steps(1); // from 1.5 s: frame 45
    EXPECT_FALSE(spray->isPlaying());
}

TEST_F(OutfitKeyframesTest, AnIndexActsOnlyWhenItIsThisListsAndOneOfItsFramesIsPlayingNow) {
    struct Case {
        const char* what;
        int32_t index;
        float time;
        bool playing; // the clip
        bool targets;
        bool sprayBefore;
        bool sprayAfter;
    };
    // At 30 frames per second 0.53 s is 15.9 and counts as frame 15, while 0.6 s is frame 18,
    // which no action names. The list has three actions, so 3 is the first index past its end. The
    // third row stops the spray with index 1 at frame 15: the current frame must belong to some
    // action of the list, not to the one indexed.
    const Case cases[] = {
        {"start on its frame", 0, 0.5f, true, true, false, true},
        {"within the frame", 0, 0.53f, true, true, false, true},
        {"stop: another action's frame is current", 1, 0.5f, true, true, true, false},
        {"stop on its own frame", 1, 1.5f, true, true, true, false},
        {"no action's frame", 0, 0.6f, true, true, false, false},
        {"index of another list", 3, 0.5f, true, true, false, false},
        {"another list stops", 3, 0.5f, true, true, true, true},
        {"negative index", -1, 0.5f, true, true, true, true},
        {"clip not playing", 0, 0.5f, false, true, false, false},
        {"no targets", 0, 0.5f, true, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Build();
        if (!test.targets) keyframes->TargetObjects.clear();
        // The prop registers in this frame; a broadcast before it would find nobody listening.
        Frame();
        if (test.playing) animation->Play("idle");
        animation->GetState("idle")->SetTime(test.time);
        if (test.sprayBefore) spray->Play();
        broadcaster->DoKeyframeAnimation(test.index);
        EXPECT_EQ(spray->isPlaying(), test.sprayAfter);
    }
}

TEST_F(OutfitKeyframesTest, ADisabledPropStopsListeningForGood) {
    Build();
    Frame();
    animation->Play("idle");
    animation->GetState("idle")->SetTime(0.5f);
    broadcaster->DoKeyframeAnimation(0);
    ASSERT_TRUE(spray->isPlaying());
    // Stopped by hand, so that a spray playing at the end could only come from the second
    // broadcast.
    spray->Stop();
    keyframes->SetEnabled(false);
    keyframes->SetEnabled(true);
    keyframes->Initialize(); // set up once only
    broadcaster->DoKeyframeAnimation(0);
    EXPECT_FALSE(spray->isPlaying());
    EXPECT_EQ(clip->events().size(), 2u);
}

TEST_F(OutfitKeyframesTest, WithoutAnAnimationOrABroadcasterThePropStaysInert) {
    // The animation is found all the same, but without a broadcaster to pass them on no events are
    // added to the clip.
    Build(false);
    Frame();
    EXPECT_EQ(keyframes->TargetAnimation(), animation);
    EXPECT_TRUE(clip->events().empty());

    engine::GameObject* loose = engine::GameObject::Create("loose prop");
    auto* alone = loose->AddComponent<OutfitKeyframeBehaviour>();
    alone->Actions = {{"idle", 15, true}};
    Frame();
    EXPECT_TRUE(alone->initialized());
    EXPECT_EQ(alone->TargetAnimation(), nullptr);
    alone->DoKeyframeAnimation(0); // nothing to act on
}

} // namespace
