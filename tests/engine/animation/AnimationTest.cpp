/*
 * Checks how named clips on an object play: their states advance, stop, fade, wait in a queue,
 * fire events, get copied with the object and pose its children. The fixture builds an object from
 * a list of clips and moves the engine's clock in quarter-second steps, so times, weights and
 * playing flags can be predicted by counting frames. Timed tests usually run one zero-length frame
 * before the counted steps. Events arrive while a step runs, so tests collect them in a list and
 * compare it afterwards. Playback is addressed by name, and each name leads to a state with its
 * own time, speed, weight and layer.
 */
#include "engine/animation/Animation.h"
#include "../CountedAllocations.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationState;
using engine::WrapMode;

namespace {

class AnimationTest : public EngineTest {
protected:
    static constexpr double kStep = 0.25; // exact in binary, so times compare exactly

    // Builds a new object with the given clips, each known by the name in its pair. Automatic play
    // is off unless asked for, so nothing moves until the test starts it. The pointer returned is
    // good as long as the game object is, and a test done with it early destroys that object.
    Animation* Make(std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips,
                    bool playAutomatically = false) {
        engine::GameObject* go = engine::GameObject::Create("animated");
        auto* animation = go->AddComponent<Animation>();
        animation->SetPlayAutomatically(playAutomatically);
        for (auto& [name, clip] : clips)
            animation->AddClip(clip, name);
        return animation;
    }
    // Returns shared ownership, so a test can keep the clip, add events to it later and compare it
    // with the one a component holds.
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float length,
                                               WrapMode mode = WrapMode::Default) {
        return std::make_shared<AnimationClip>(name, length, mode);
    }
    // Four steps make one second of game time at time scale 1, which is the length of many clips
    // here.
    void Steps(int count) { Frames(count, kStep); }
};

} // namespace

TEST_F(AnimationTest, StatesAdvanceByGameTimeAndWrapByMode) {
    struct Case {
        WrapMode mode;
        float speed;
        int steps;
        float time;
        bool playing;
    };
    // The expected time is steps * 0.25 * speed, then wrapped. Loop after 5 steps is 1.25 and
    // wraps to 0.25; ClampForever after 9 steps is 2.25, held at 1 and still playing. PingPong
    // after 6 steps reports 1.5, not folded back into the clip's length. Default ends like Once: 2
    // steps at speed 2 reach 1.0, so it stops and rewinds.
    const Case cases[] = {
        {WrapMode::Once, 1, 3, 0.75f, true},     {WrapMode::Once, 1, 4, 0.0f, false}, // stopped and rewound at the end
        {WrapMode::Default, 2, 2, 0.0f, false},  {WrapMode::Loop, 1, 5, 0.25f, true},
        {WrapMode::Loop, 0.5f, 10, 0.25f, true}, {WrapMode::ClampForever, 1, 9, 1.0f, true},
        {WrapMode::PingPong, 1, 6, 1.5f, true}, // on the way back: the pose is at 0.5
    };
    for (const Case& c : cases) {
        Animation* animation = Make({{"clip", Clip("clip", 1.0f, c.mode)}});
        animation->GetState("clip")->SetSpeed(c.speed);
        ASSERT_TRUE(animation->Play("clip"));
        Frame(0); // the behaviour's first frame passes no time
        Steps(c.steps);
        AnimationState* state = animation->GetState("clip");
        EXPECT_FLOAT_EQ(state->time(), c.time) << static_cast<int>(c.mode) << " x" << c.speed;
        EXPECT_EQ(animation->IsPlaying("clip"), c.playing) << static_cast<int>(c.mode);
        // Removes this case's object so that it does not go on playing through the frames of the
        // next case.
        engine::Destroy(animation->gameObject());
    }
}

TEST_F(AnimationTest, NothingMovesAtTimeScaleZero) {
    Animation* animation = Make({{"run", Clip("run", 2.0f, WrapMode::Loop)}});
    animation->Play("run");
    Frame(0);
    // The frames still run while the scale is 0, but they pass no game time. The scale belongs to
    // the engine's clock, not to this object, so it is set back to 1 below.
    engine::Time::SetTimeScale(0);
    Steps(4);
    EXPECT_EQ(animation->GetState("run")->time(), 0.0f);
    engine::Time::SetTimeScale(1);
    // Two steps give 0.5 s, which shows that the four stopped frames are not made up for
    // afterwards.
    Steps(2);
    EXPECT_FLOAT_EQ(animation->GetState("run")->time(), 0.5f);
}

TEST_F(AnimationTest, PlayStopsTheOthersOfItsLayerAndKeepsItsOwnTime) {
    Animation* animation = Make({{"a", Clip("a", 4.0f)}, {"b", Clip("b", 4.0f)}, {"c", Clip("c", 4.0f)}});
    // On a layer of its own, c has to survive a plain Play of a or b; without this the first Play
    // of b would stop it too.
    animation->GetState("c")->SetLayer(1);
    animation->Play("a");
    animation->Play("c");
    // Gives a a time other than 0, so that the rewind on stopping can be seen.
    animation->GetState("a")->SetTime(1.0f);
    animation->Play("b");
    EXPECT_FALSE(animation->IsPlaying("a"));
    EXPECT_EQ(animation->GetState("a")->time(), 0.0f); // stopping rewinds
    EXPECT_TRUE(animation->IsPlaying("c"));            // another layer
    animation->GetState("b")->SetTime(2.0f);
    // Playing a state that is already playing does not restart it: the 2.0 set just before
    // remains.
    animation->Play("b");
    EXPECT_EQ(animation->GetState("b")->time(), 2.0f);
    // StopAll reaches across layers, unlike the plain Play calls above.
    animation->Play("a", engine::PlayMode::StopAll);
    EXPECT_FALSE(animation->IsPlaying("c"));

    // Opened before the failing call so that its warning is captured.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "missing could not be played"));
    EXPECT_FALSE(animation->Play()); // no default clip
}

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyOnEnable) {
    auto idle = Clip("idle", 1.0f, WrapMode::Loop);
    engine::GameObject* go = engine::GameObject::Create("auto");
    // The object is inactive before the component is added, so the clip and the default clip are
    // in place by the time it is first enabled. On an active object, enabling would come before
    // there was anything to play.
    go->SetActive(false);
    auto* animation = go->AddComponent<Animation>();
    animation->AddClip(idle, "idle");
    animation->SetClip(idle);
    EXPECT_FALSE(animation->isPlaying());
    // No frame runs between this and the checks: activation itself starts the default clip, at
    // full weight and without a fade.
    go->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    EXPECT_EQ(animation->GetState("idle")->weight(), 1.0f);
}

TEST_F(AnimationTest, CrossFadeMovesWeightsAndStopsTheFadedOut) {
    Animation* animation = Make({{"walk", Clip("walk", 10.0f, WrapMode::Loop)}, {"run", Clip("run", 10.0f)}});
    animation->Play("walk");
    Frame(0);
    // The fade takes 1 s, or four steps. After two, run has risen to 0.5 and walk has fallen to
    // 0.5; after four, walk is at nothing and is stopped.
    animation->CrossFade("run", 1.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(animation->GetState("run")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(animation->GetState("walk")->weight(), 0.5f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    Steps(2);
    EXPECT_FLOAT_EQ(animation->GetState("run")->weight(), 1.0f);
    EXPECT_FALSE(animation->IsPlaying("walk"));
    // The incoming clip runs from the start of the fade, not from its end: four steps have taken
    // it to 1.0 s.
    EXPECT_FLOAT_EQ(animation->GetState("run")->time(), 1.0f);

    animation->CrossFade("walk", 0); // no fade: a plain play
    EXPECT_FALSE(animation->IsPlaying("run"));
    EXPECT_EQ(animation->GetState("walk")->weight(), 1.0f);
}

TEST_F(AnimationTest, QueuedPlaysWaitForTheOthers) {
    Animation* animation =
        Make({{"jump", Clip("jump", 1.0f)}, {"land", Clip("land", 1.0f)}, {"run", Clip("run", 1.0f, WrapMode::Loop)}});
    // Nothing playing: a queued play starts at once.
    animation->PlayQueued("jump");
    // Checked before any frame has run, so the start came from the call itself.
    EXPECT_TRUE(animation->IsPlaying("jump"));
    Frame(0);
    animation->PlayQueued("land");
    // A queued cross-fade begins early by its fade length, so that the fade and the clip before it
    // end together. With land 1 s long and a fade of 0.5 s, it starts once land has played 0.5 s.
    animation->CrossFadeQueued("run", 0.5f);
    EXPECT_EQ(animation->queuedCount(), 2u);
    // Three steps take jump to 0.75 s, still short of its end, so land has to wait.
    Steps(3);
    EXPECT_FALSE(animation->IsPlaying("land"));
    Steps(1); // jump ends; land starts
    EXPECT_FALSE(animation->IsPlaying("jump"));
    EXPECT_TRUE(animation->IsPlaying("land"));
    EXPECT_FALSE(animation->IsPlaying("run"));
    Steps(2); // land has 0.5 s left: the queued cross-fade begins
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_TRUE(animation->IsPlaying("land"));
    EXPECT_EQ(animation->queuedCount(), 0u);
    // The two steps cover the whole 0.5 s fade: run reaches full weight and land is stopped.
    Steps(2);
    EXPECT_FALSE(animation->IsPlaying("land"));
    EXPECT_FLOAT_EQ(animation->GetState("run")->weight(), 1.0f);

    // Behind a looping clip a queued play never starts; PlayNow starts it anyway.
    animation->PlayQueued("jump");
    // Two seconds are two full passes of the loop; passing the loop's end does not count as
    // ending.
    Steps(8);
    EXPECT_FALSE(animation->IsPlaying("jump"));
    animation->Stop(); // drops the queue too
    EXPECT_EQ(animation->queuedCount(), 0u);
    animation->Play("run");
    // PlayNow does not wait in line, and it stops the loop on the same layer as a plain Play
    // would.
    animation->PlayQueued("jump", engine::QueueMode::PlayNow);
    EXPECT_TRUE(animation->IsPlaying("jump"));
    EXPECT_FALSE(animation->IsPlaying("run"));
}

// A play queued now starts on its own only when everything playing ends: a clip
// played once, or one fading out; a looping or held clip, or a stopped clock, never ends.
TEST_F(AnimationTest, PlayingStatesEndUnlessALoopOrAHeldClipPlays) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one works
        // on the Animation it is handed.
        void (*start)(Animation&);
        bool end;
    };
    const Case cases[] = {
        {"nothing playing", [](Animation&) {}, true},
        {"a clip played once", [](Animation& a) { a.Play("jump"); }, true},
        {"a looping clip", [](Animation& a) { a.Play("run"); }, false},
        {"a held clip", [](Animation& a) { a.Play("hold"); }, false},
        {"a clip played once, stopped in time",
         [](Animation& a) {
             a.Play("jump");
             // At speed 0 the time never gets to the clip's end, though the clip itself is one
             // that is played once.
             a.GetState("jump")->SetSpeed(0);
         },
         false},
        {"the loop fading out for a clip played once",
         [](Animation& a) {
             a.Play("run");
             // The loop would not end by itself, but the fade stops it after 0.5 s, and jump then
             // runs out.
             a.CrossFade("jump", 0.5f);
         },
         true},
        {"a clip played once fading out for the loop",
         [](Animation& a) {
             a.Play("jump");
             // Here the clip that stays is the loop, so fading jump out does not bring playback to
             // an end.
             a.CrossFade("run", 0.5f);
         },
         false},
    };
    for (const Case& c : cases) {
        Animation* animation = Make({{"jump", Clip("jump", 1.0f)},
                                     {"run", Clip("run", 1.0f, WrapMode::Loop)},
                                     {"hold", Clip("hold", 1.0f, WrapMode::ClampForever)}});
        c.start(*animation);
        // Asked without running a frame: the answer has to come from wrap mode, speed and fade,
        // not from waiting for the clips to finish.
        EXPECT_EQ(animation->PlayingStatesEnd(), c.end) << c.what;
    }
}

TEST_F(AnimationTest, StopRewindAndSample) {
    Animation* animation = Make({{"a", Clip("a", 2.0f)}, {"b", Clip("b", 2.0f)}});
    animation->Play("a");
    Frame(0);
    Steps(2);
    // Sampling by hand records the playing states: a at two steps, 0.5 s, while b is left out
    // because it is not playing. The count of 1 shows that the two steps before did not add to it.
    animation->Sample();
    ASSERT_EQ(animation->lastSample().size(), 1u);
    EXPECT_EQ(animation->lastSample()[0].name, "a");
    EXPECT_FLOAT_EQ(animation->lastSample()[0].time, 0.5f);
    EXPECT_EQ(animation->sampleCount(), 1);

    // Rewinding sets the time back but, unlike stopping, leaves the state playing.
    animation->Rewind("a");
    EXPECT_EQ(animation->GetState("a")->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("a"));
    animation->GetState("b")->SetEnabled(true); // an enabled state plays
    EXPECT_TRUE(animation->IsPlaying("b"));
    // Moves b off 0, so that the check after Stop shows a real rewind.
    Steps(1);
    animation->Stop("b");
    EXPECT_FALSE(animation->IsPlaying("b"));
    EXPECT_EQ(animation->GetState("b")->time(), 0.0f);
    // Without a name it stops whatever is still playing, which here is a.
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, EventsFireWhenPlaybackPassesThem) {
    auto step = Clip("step", 1.0f, WrapMode::Loop);
    // Added out of time order on purpose; the clip sorts its events, as checked further down.
    step->AddEvent(AnimationEvent{0.5f, "Foot"});
    step->AddEvent(AnimationEvent{0.0f, "Start"});
    Animation* animation = Make({{"step", step}});
    // Declared before the connection and so destroyed after it: the handler writes to this list by
    // reference.
    std::vector<std::string> fired;
    engine::Connection connection = animation->eventFired.Subscribe(
        [&](AnimationState& state, const AnimationEvent& e) { fired.push_back(state.name() + ":" + e.functionName); });
    animation->Play("step");
    Frame(0);
    // An event fires in the step that starts at its time or passes over it. Start fires in the
    // step from 0 to 0.25, Foot in the one from 0.5 to 0.75, the second Start from 1.0 to 1.25 and
    // the second Foot from 1.5 to 1.75, which is the seventh step.
    Steps(7); // 1.75 s: Start, Foot, Start, Foot
    EXPECT_EQ(fired, (std::vector<std::string>{"step:Start", "step:Foot", "step:Start", "step:Foot"}));
    EXPECT_EQ(step->events()[0].functionName, "Start"); // kept in time order

    auto once = Clip("once", 1.0f);
    // The event sits on the clip's very end. Playback stops there and no step begins at 1.0, so
    // the last step, 0.75 to 1.0, has to take in its end point or the event would be lost.
    once->AddEvent(AnimationEvent{1.0f, "End"});
    animation->AddClip(once, "once");
    fired.clear();
    // This also stops step, which shares the layer; otherwise its events would turn up in the list
    // as well.
    animation->Play("once");
    Steps(8);
    EXPECT_EQ(fired, std::vector<std::string>{"once:End"}); // the end counts once
}

// Events are handed to handlers by reference; a handler that adds events to the
// clip it hears (many, so the list would move) must neither disturb the events
// still firing nor lose what it added, which fires from the next pass on.
TEST_F(AnimationTest, EventsAHandlerAddsJoinTheClipAfterTheFiringEvents) {
    auto step = Clip("step", 1.0f, WrapMode::Loop);
    step->AddEvent(AnimationEvent{0.0f, "Start"});
    step->AddEvent(AnimationEvent{0.5f, "Foot"});
    Animation* animation = Make({{"step", step}});
    std::vector<std::string> fired;
    bool added = false;
    engine::Connection connection = animation->eventFired.Subscribe([&](AnimationState&, const AnimationEvent& e) {
        fired.push_back(e.functionName);
        // Without this guard each later event, the added ones included, would add another 64.
        if (added) return;
        added = true;
        for (int i = 0; i < 64; ++i)
            step->AddEvent(AnimationEvent{0.25f, "Added"});
        // Reads the event again after the adding: had the list grown in the meantime, the
        // reference could point at memory already given up.
        fired.push_back("still " + e.functionName);
    });
    animation->Play("step");
    Frame(0);
    Steps(1); // 0 to 0.25: Start, which adds
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "still Start"}));
    EXPECT_EQ(step->events().size(), 66u) << "added once the firing was done";
    EXPECT_EQ(step->events()[1].functionName, "Added") << "in time order";
    fired.clear();
    // The added events sit at 0.25, exactly where this step starts, so they are still ahead of
    // playback and fire in the same pass.
    Steps(1); // 0.25 to 0.5: the added ones
    EXPECT_EQ(fired, std::vector<std::string>(64, "Added"));
    fired.clear();
    Steps(1); // 0.5 to 0.75
    EXPECT_EQ(fired, std::vector<std::string>{"Foot"});
}

TEST_F(AnimationTest, CopiesHaveTheirOwnStatesAndShareClips) {
    auto clip = Clip("spin", 4.0f, WrapMode::Loop);
    engine::GameObject* original = engine::GameObject::CreateAsset("template");
    auto* animation = original->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(clip, "spin");
    animation->SetClip(clip);
    // A time other than 0 shows whether the copy takes over the state's time or starts afresh.
    animation->GetState("spin")->SetTime(1.0f);

    engine::GameObject* copy = engine::Instantiate(original);
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClipCount(), 1);
    // Compares the shared pointers themselves: the copy uses the same clip, not a duplicate of it.
    EXPECT_EQ(copied->GetClip("spin"), clip);
    EXPECT_EQ(copied->clip(), clip);
    EXPECT_EQ(copied->GetState("spin")->time(), 1.0f);
    // Moving the copy's state must leave the original at 1.0, which proves that the two do not
    // share a state.
    copied->GetState("spin")->SetTime(3.0f);
    EXPECT_EQ(animation->GetState("spin")->time(), 1.0f);
    EXPECT_NE(copied->GetState("spin"), animation->GetState("spin"));
}

// A runner cloned from its template queues its lane-change fades mid-run, a handful
// behind a long clip: the copy keeps the room the template's queue had.
TEST_F(AnimationTest, ACopyQueuesAFewClipsWithoutTakingFromTheHeap) {
    engine::GameObject* original = engine::GameObject::CreateAsset("template");
    auto* animation = original->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(Clip("jump", 1.0f), "jump");
    animation->AddClip(Clip("left", 1.0f), "left");
    animation->AddClip(Clip("right", 1.0f), "right");
    auto* copied = engine::Instantiate(original)->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    copied->Play("jump");
    // Opened after the setup, the copying and the first Play, so that just the queueing calls
    // below are counted.
    const enginetest::AllocationScope scope;
    // A long jump's lane changes: more than the handful a short clip sees.
    for (int i = 0; i < 6; ++i) {
        copied->CrossFadeQueued("left", 0.1f);
        copied->PlayQueued("right");
    }
    EXPECT_EQ(copied->queuedCount(), 12u);
    // Room for all twelve entries must be there before the first one is queued. Copying a
    // container need not carry over its spare capacity, so the copy has to see to that room
    // itself.
    EXPECT_EQ(scope.Made(), 0);
}

// A copy made while clips wait in the queue starts its own states when their turn
// comes, and a clip removed while queued leaves the queue.
TEST_F(AnimationTest, AQueueIsCopiedOntoTheCopysStatesAndLosesRemovedClips) {
    Animation* animation =
        Make({{"jump", Clip("jump", 1.0f)}, {"land", Clip("land", 1.0f)}, {"roll", Clip("roll", 1.0f)}});
    animation->Play("jump");
    animation->PlayQueued("land");
    animation->PlayQueued("roll");
    Frame(0);
    auto* copied = engine::Instantiate(animation->gameObject())->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->queuedCount(), 2u);
    // Removing the clip takes it out of this object's queue and leaves the copy's queue of two
    // alone.
    animation->RemoveClip("land");
    EXPECT_EQ(animation->queuedCount(), 1u);
    EXPECT_EQ(copied->queuedCount(), 2u);

    Steps(4); // jump ends in both
    EXPECT_TRUE(copied->IsPlaying("land"));
    EXPECT_TRUE(animation->IsPlaying("roll")) << "the removed clip was skipped";
    // The copy's queue names its own states: it goes on once the original is gone.
    engine::Destroy(animation->gameObject());
    // Runs a frame that adds no time after the original has been destroyed, so roll is still
    // behind land, which has its full second to play.
    Frame(0);
    EXPECT_FALSE(copied->IsPlaying("roll"));
    // Four steps finish land. Entries that pointed at the original's states would now lead to
    // destroyed objects; the copy's roll starts because its queue refers to its own.
    Steps(4);
    EXPECT_TRUE(copied->IsPlaying("roll"));
    EXPECT_EQ(copied->queuedCount(), 0u);
}

namespace {

// Takes "Step" and "Speed" by name, as a component with those methods would.
class StepReceiver : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    // The return value says whether this receiver took the event. False for other names is what
    // lets an event count as having no receiver.
    bool ReceiveAnimationEvent(std::string_view functionName, AnimationState& state,
                               const AnimationEvent& event) override {
        if (functionName != "Step" && functionName != "Speed") return false;
        // Builds one string from name, state and parameter, such as "Step@run:7", so a single
        // comparison checks all three.
        calls.push_back(std::string(functionName) + "@" + state.name() + ":" + std::to_string(event.intParameter));
        return true;
    }
    std::vector<std::string> calls;
};

} // namespace

TEST_F(AnimationTest, EventsGoByFunctionNameToTheReceiversOnTheAnimatedObject) {
    auto run = Clip("run", 1.0f, WrapMode::Loop);
    AnimationEvent step{0.25f, "Step"};
    // The braces set time and function name; the parameter is set by field, and its 7 has to reach
    // the receivers unchanged.
    step.intParameter = 7;
    run->AddEvent(step);
    AnimationEvent unknown{0.5f, "Nobody"};
    run->AddEvent(unknown);
    AnimationEvent required{0.75f, "NobodyEither"};
    // Turns a missing receiver from something passed over in silence into an error in the log.
    required.requireReceiver = true;
    run->AddEvent(required);
    Animation* animation = Make({{"run", run}});
    auto* first = animation->gameObject()->AddComponent<StepReceiver>();
    // A second receiver on the same object shows that an event goes on to the others after one has
    // taken it.
    auto* second = animation->gameObject()->AddComponent<StepReceiver>();
    // A receiver on another object hears nothing.
    auto* elsewhere = engine::GameObject::Create("other")->AddComponent<StepReceiver>();
    engine::ScopedLogCapture log;
    animation->Play("run");
    Frame(0);
    // One full pass of the clip: each of the three events comes up once, the last in the step from
    // 0.75 to 1.0.
    Steps(4);
    EXPECT_EQ(first->calls, std::vector<std::string>{"Step@run:7"});
    EXPECT_EQ(second->calls, std::vector<std::string>{"Step@run:7"});
    EXPECT_TRUE(elsewhere->calls.empty());
    // Only the event that asks for a receiver reports the missing one.
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "NobodyEither"));
}

TEST_F(AnimationTest, MixingTransformsLimitAStateToTheirBones) {
    engine::GameObject* hip = engine::GameObject::Create("hip");
    engine::GameObject* spine = engine::GameObject::Create("spine");
    engine::GameObject* arm = engine::GameObject::Create("arm");
    engine::GameObject* leg = engine::GameObject::Create("leg");
    spine->transform()->SetParent(hip->transform());
    arm->transform()->SetParent(spine->transform());
    leg->transform()->SetParent(hip->transform());
    Animation* animation = Make({{"stumble", Clip("stumble", 1.0f)}, {"wave", Clip("wave", 1.0f)}});
    AnimationState* stumble = animation->GetState("stumble");
    AnimationState* wave = animation->GetState("wave");
    EXPECT_TRUE(stumble->Affects(*leg->transform())); // no mixing transform: the whole rig
    // By default a mixing transform takes in the bones below it, so spine brings arm along.
    // Passing false, as for wave, limits it to the bone itself.
    stumble->AddMixingTransform(spine->transform());
    wave->AddMixingTransform(spine->transform(), false);
    struct Case {
        engine::GameObject* bone;
        bool stumble, wave;
    };
    // Hip lies above spine and leg on another branch, so neither state may move them; arm is where
    // the two states differ.
    for (const Case& c :
         {Case{hip, false, false}, Case{spine, true, true}, Case{arm, true, false}, Case{leg, false, false}}) {
        EXPECT_EQ(stumble->Affects(*c.bone->transform()), c.stumble) << c.bone->name();
        EXPECT_EQ(wave->Affects(*c.bone->transform()), c.wave) << c.bone->name();
    }
    stumble->AddMixingTransform(spine->transform()); // once per bone
    EXPECT_EQ(stumble->mixingTransformCount(), 1u);
    // The bone was added twice but is held once, so one removal empties the list, and an empty
    // list means the whole rig again.
    stumble->RemoveMixingTransform(spine->transform());
    EXPECT_TRUE(stumble->Affects(*leg->transform()));
}

TEST_F(AnimationTest, AStateOnAHigherLayerPlaysOverTheLowerOne) {
    Animation* animation = Make({{"run", Clip("run", 1.0f, WrapMode::Loop)}, {"stumble", Clip("stumble", 0.5f)}});
    // Puts stumble on a layer apart from run, so neither the fade nor the end of one touches the
    // other.
    animation->GetState("stumble")->SetLayer(2);
    animation->Play("run");
    animation->CrossFade("stumble", 0.25f);
    Steps(1);
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_EQ(animation->GetState("run")->weight(), 1.0f);
    EXPECT_EQ(animation->GetState("stumble")->weight(), 1.0f);
    // Three steps make 0.75 s, past stumble's 0.5 s, so it has ended while the loop below goes on.
    Steps(2);
    EXPECT_FALSE(animation->IsPlaying("stumble"));
    EXPECT_TRUE(animation->IsPlaying("run"));
}

TEST_F(AnimationTest, SamplingAClipPosesTheObjectsItsCurvesName) {
    engine::GameObject* root = engine::GameObject::Create("Badge");
    engine::GameObject* star = engine::GameObject::Create("Star");
    star->transform()->SetParent(root->transform(), false);
    // Three different values let the checks tell an axis moved by a curve from one left alone.
    star->transform()->SetLocalPosition({5, 6, 7});
    auto clip = Clip("Pop", 2.0f);
    clip->SetCurve("", engine::ClipProperty::LocalScaleX, engine::AnimationCurve::Linear(0, 1, 2, 3));
    clip->SetCurve("Star", engine::ClipProperty::LocalPositionY, engine::AnimationCurve::Linear(0, 0, 2, 10));
    // Same object and property as the line before: at 1 s this curve gives 10 where the replaced
    // one would give 5.
    clip->SetCurve("Star", engine::ClipProperty::LocalPositionY, engine::AnimationCurve::Linear(0, 0, 2, 20));
    // No child has this path. The curve still counts towards the four, and sampling has to pass
    // over it without harm to the rest.
    clip->SetCurve("Missing/Child", engine::ClipProperty::LocalPositionX, engine::AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Star", engine::ClipProperty::LocalEulerZ, engine::AnimationCurve::Linear(0, 0, 2, 90));
    EXPECT_EQ(clip->curveCount(), 4u) << "a second curve for one value replaces the first";

    // One second is half of each 2 s curve: scale goes from 1 to 3 and reads 2, y reads 10 of 20,
    // and the angle 45 of 90.
    clip->SampleAnimation(*root, 1.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 1.0f) << "values without a curve stay";
    EXPECT_FLOAT_EQ(star->transform()->localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(star->transform()->localPosition().x, 5.0f);
    EXPECT_NEAR(star->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    clip->SampleAnimation(*root, 5.0f);
    EXPECT_FLOAT_EQ(star->transform()->localPosition().y, 20.0f) << "past the end the last pose holds";
}
