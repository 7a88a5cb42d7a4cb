/*
 * Checks a layered state machine whose states are entered during an update, not when they are
 * asked for. A play request waits for the next update, which enters the state at the requested
 * time without advancing it; later updates add elapsed time * speed / length. Behaviours attached
 * to states hear each entry, and the recorder used here writes down what it was told, so tests can
 * tell a fresh entry from plain running on. Reading the current state info before and after a step
 * shows on which update a change took hold.
 */
#include "engine/animation/Animator.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Animator;
using engine::AnimatorStateInfo;

namespace {

// Records each entry; optionally plays a state from it.
class EntryRecorder : public engine::StateMachineBehaviour {
public:
    // Copies the whole recorder, including the entries so far, so a cloned animator's recorder
    // starts with the history of the original.
    std::unique_ptr<engine::StateMachineBehaviour> Clone() const override {
        return std::make_unique<EntryRecorder>(*this);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override {
        entries.push_back({info.shortNameHash, info.normalizedTime, layer});
        // Asks for the next state from inside the entry callback, on the same layer. The request
        // is expected to wait for the following update; entering at once would recurse without end
        // when a state plays itself.
        if (!playOnEnter.empty()) animator.Play(playOnEnter, layer, playTime);
    }

    // What one entry reported. The state is kept as its name hash, which compares directly with
    // StringToHash.
    struct Entry {
        int32_t state;
        float normalizedTime;
        int32_t layer;
    };
    std::vector<Entry> entries;
    std::string playOnEnter;
    float playTime = 0;
};

class AnimatorTest : public EngineTest {
protected:
    static constexpr double kStep = 0.25; // exact in binary, so times compare exactly

    // Each call makes a separate object. Those from earlier loop cases stay alive and keep
    // stepping, so a case reads its own animator alone.
    Animator* Make() { return engine::GameObject::Create("animated")->AddComponent<Animator>(); }
    void Steps(int count) { Frames(count, kStep); }
};

TEST_F(AnimatorTest, FirstUpdateEntersEachLayersDefaultStateThenTimeAdvancesBySpeedOverLength) {
    struct Case {
        float speed;
        float length;
        float afterThreeSteps; // the entry frame does not advance
    };
    // The first of three steps enters and the other two pass 0.5 s, so the result is 0.5 * speed /
    // length: 0.5 * 2 / 1 = 1.0, not wrapped. A length of 0 leaves the time at 0 instead of
    // dividing by it, and a negative speed runs below 0 to -0.5.
    for (const Case& test : {Case{1, 1, 0.5f}, Case{2, 1, 1.0f}, Case{1, 2, 0.25f}, Case{0.5f, 0.5f, 0.5f},
                             Case{0, 1, 0}, Case{1, 0, 0}, Case{-1, 1, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << test.speed << " length " << test.length);
        Animator* animator = Make();
        animator->AddState("Idle", test.length);
        // A second state on the layer shows that the default is the one added first.
        animator->AddState("Other", 1);
        animator->AddState("Wave", 4, 2); // layer 1 is made empty
        auto* recorder = animator->AddStateBehaviour<EntryRecorder>("Idle");
        animator->SetSpeed(test.speed);
        EXPECT_EQ(animator->layerCount(), 3);
        // A hash of 0 stands for no state: nothing is entered until an update has run, and the
        // empty layer 1 stays at 0 after it.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);

        Steps(1);
        ASSERT_EQ(recorder->entries.size(), 1u);
        EXPECT_EQ(recorder->entries[0].state, Animator::StringToHash("Idle"));
        EXPECT_EQ(recorder->entries[0].normalizedTime, 0);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("Wave"));

        Steps(2);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_FLOAT_EQ(info.normalizedTime, test.afterThreeSteps);
        EXPECT_EQ(info.length, test.length);
        EXPECT_EQ(info.speed, test.speed);
        EXPECT_EQ(recorder->entries.size(), 1u);
    }
}

TEST_F(AnimatorTest, PlayEntersOnTheNextUpdateAtTheRequestedTimeAndReentersTheCurrentState) {
    struct Case {
        const char* state;
        int32_t layer;
        float time;
        int32_t expectedLayer;
    };
    // Layer -1 means the layer that holds the state, so Wave is found on 1. Playing Idle re-enters
    // the state already current, and a time of 2.0 is kept as given, not wrapped to one pass.
    for (const Case& test : {Case{"Run", 0, 0.25f, 0}, Case{"Run", -1, 0.75f, 0}, Case{"Idle", 0, 0.5f, 0},
                             Case{"Wave", -1, 0.5f, 1}, Case{"Wave", 1, 2.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << test.state << " on " << test.layer << " at " << test.time);
        Animator* animator = Make();
        animator->AddState("Idle", 1);
        animator->AddState("Run", 1);
        animator->AddState("Rest", 1, 1);
        animator->AddState("Wave", 1, 1);
        auto* recorder = animator->AddStateBehaviour<EntryRecorder>(test.state, test.expectedLayer);
        ASSERT_NE(recorder, nullptr);
        Steps(2); // defaults entered, then advanced once
        // Idle was already entered once as the default while Run and Wave were not, so the count
        // is compared with its value before the call.
        const size_t entriesBefore = recorder->entries.size();

        animator->Play(test.state, test.layer, test.time);
        // The call alone enters nothing: the old state is still current at 0.25, from one
        // advancing step.
        EXPECT_EQ(recorder->entries.size(), entriesBefore);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(test.expectedLayer).normalizedTime, 0.25f);

        Steps(1);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(test.expectedLayer);
        EXPECT_TRUE(info.IsName(test.state));
        // Exactly the requested time, since the update that enters a state does not advance it as
        // well.
        EXPECT_EQ(info.normalizedTime, test.time);
        ASSERT_EQ(recorder->entries.size(), entriesBefore + 1);
        EXPECT_EQ(recorder->entries.back().normalizedTime, test.time);
        EXPECT_EQ(recorder->entries.back().layer, test.expectedLayer);
        // The other layer goes on undisturbed.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1 - test.expectedLayer).normalizedTime, 0.5f);

        Steps(1);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(test.expectedLayer).normalizedTime, test.time + 0.25f);
    }
}

TEST_F(AnimatorTest, PlayingAMissingStateWarnsAndChangesNothing) {
    struct Case {
        const char* state;
        int32_t layer;
    };
    // These animators have layer 0 alone. Run exists there, so asking for it on 1 or 7 fails
    // because of the layer, not the name.
    for (const Case& test : {Case{"Missing", -1}, Case{"Missing", 0}, Case{"Run", 1}, Case{"Run", 7}}) {
        SCOPED_TRACE(testing::Message() << test.state << " on " << test.layer);
        Animator* animator = Make();
        animator->AddState("Idle", 1);
        animator->AddState("Run", 1);
        Steps(1);
        engine::ScopedLogCapture log;
        animator->Play(test.state, test.layer, 0.5f);
        // Idle must advance to 0.25 as usual, which shows that the failed request neither stopped
        // nor restarted it.
        Steps(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
        // Exactly one warning: the request is reported once and not tried again on the next
        // update.
        EXPECT_EQ(log->Count(engine::LogType::Warning), 1u);
        EXPECT_TRUE(log->Contains(engine::LogType::Warning, "could not be found"));
    }
    Animator* animator = Make();
    engine::ScopedLogCapture log;
    EXPECT_EQ(animator->AddStateBehaviour<EntryRecorder>("Missing"), nullptr);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 1u);
}

TEST_F(AnimatorTest, ABehaviourPlayingFromItsEntryTakesEffectOnTheFollowingUpdate) {
    // Playing its own state re-enters it once per update instead of recursing.
    Animator* animator = Make();
    animator->AddState("Entry", 1);
    animator->AddState("Loop", 2);
    auto* entry = animator->AddStateBehaviour<EntryRecorder>("Entry");
    entry->playOnEnter = "Loop";
    entry->playTime = 0.5f;
    auto* loop = animator->AddStateBehaviour<EntryRecorder>("Loop");
    // Its playTime stays 0, so Loop is first entered at 0.5 by Entry's request and at 0 by its
    // own.
    loop->playOnEnter = "Loop";

    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Entry"));
    EXPECT_TRUE(loop->entries.empty());
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    ASSERT_EQ(loop->entries.size(), 1u);
    EXPECT_EQ(loop->entries[0].normalizedTime, 0.5f);
    Steps(3);
    // One entry from Entry's request and one from each of the three further updates.
    EXPECT_EQ(loop->entries.size(), 4u);
    EXPECT_EQ(entry->entries.size(), 1u);
    // Each update enters Loop anew at 0 and an entry does not advance, so time never builds up.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, AClonedAnimatorHasItsOwnStatesAndBehaviours) {
    Animator* original = Make();
    original->AddState("Idle", 1);
    original->AddBool("Active", true);
    original->SetSpeed(2);
    auto* recorder = original->AddStateBehaviour<EntryRecorder>("Idle");
    // Enters Idle before the copy is made, so both recorders hold one entry at the start.
    Steps(1);

    auto* clone = engine::Instantiate(original->gameObject())->GetComponent<Animator>();
    ASSERT_NE(clone, nullptr);
    auto* cloneRecorder = clone->GetStateBehaviour<EntryRecorder>("Idle");
    ASSERT_NE(cloneRecorder, nullptr);
    EXPECT_NE(cloneRecorder, recorder);
    EXPECT_EQ(clone->speed(), 2);
    EXPECT_TRUE(clone->GetBool("Active"));

    clone->Play("Idle", 0, 0.25f);
    Steps(1);
    EXPECT_EQ(recorder->entries.size(), 1u);
    // One entry came over with the copy and one is from the clone's own Play; the original's
    // recorder hears nothing of it.
    EXPECT_EQ(cloneRecorder->entries.size(), 2u);
    // The original simply advanced by 0.25 * 2 / 1 = 0.5 in the step that re-entered the clone's
    // state.
    EXPECT_FLOAT_EQ(original->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(clone->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherEntersNorAdvances) {
    Animator* animator = Make();
    animator->AddState("Idle", 1);
    auto* recorder = animator->AddStateBehaviour<EntryRecorder>("Idle");
    // Disabled before the first update, so even the default state is not entered.
    animator->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(recorder->entries.empty());
    animator->SetEnabled(true);
    // The first step enters and the second advances by 0.25; the two steps spent disabled are not
    // made up for.
    Steps(2);
    EXPECT_EQ(recorder->entries.size(), 1u);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

} // namespace

TEST_F(AnimatorTest, StoppingPlaybackDropsAPlayNotEnteredYet) {
    Animator* animator = Make();
    animator->AddState("empty", 1);
    animator->AddState("Glide", 1);
    Steps(1);
    animator->Play("Glide");
    // The request for Glide has not reached an update yet, so it is dropped and the current state
    // stays.
    animator->StopPlayback();
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("empty"));
    // Asking again works, so stopping discards the waiting request without blocking later ones.
    animator->Play("Glide");
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Glide"));
}
