/*
 * Follows a keyframe from a table entry to the sound or particle action it causes. A player builds
 * a list of clip, frame and sound. Registration then puts an event on the clip whose integer is
 * the entry's index, and the broadcaster beside the animation passes that index back to the
 * player, which plays the entry. The order is therefore Initialize, then one frame to register,
 * then events. Tests either send an index through the broadcaster by hand or let the clip run, and
 * compare the names of the sounds the pool started.
 */
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "presentation/animation/KeyframeBehaviour.h"
#include "presentation/animation/RunnerAnimPlayer.h"

#include "support/EngineTest.h"
#include "support/SoundPoolSupport.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The name is what counts here: tests recognise a played sound by it.
std::shared_ptr<engine::AudioClip> Named(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 4410);
}

// What the players asked the sound pool to play since the last clear.
struct Heard {
    // Moves the mark to the pool's current start count; nothing in the pool is stopped or removed.
    void clear() { mark = pool.Starts(); }
    // Reading does not move the mark, so repeated calls go on returning the same starts until the
    // next clear.
    std::vector<std::string> played() const { return pool.StartedSince(mark); }
    soundtest::SoundPool pool;
    uint64_t mark = 0;
};

// One clip for each clip name in the runner's table, so that registration finds them all. Names
// must match exactly, including the odd lower case in "idlepaint_VidozaOutFit1". A test that needs
// a missing clip removes one from a copy.
const char* const kRunnerClips[] = {"run",
                                    "run2",
                                    "run3",
                                    "run4_long",
                                    "superRun",
                                    "dodgeLeft",
                                    "dodgeRight",
                                    "landing",
                                    "jump",
                                    "jump_salto",
                                    "jump2",
                                    "jump3",
                                    "roll",
                                    "idlePaint",
                                    "idlepaint_VidozaOutFit1",
                                    "death_movingTrain",
                                    "death_lower",
                                    "death_bounce",
                                    "death_upper"};

// Not reset between tests, since registration by object name lasts as long as the process. A
// reused name would leave a later test's player unregistered.
int g_objects = 0;

class KeyframeSoundsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pool is made once the engine is up and, in TearDown, dropped before the engine goes
        // down.
        sounds = std::make_unique<Heard>();
    }
    void TearDown() override {
        sounds.reset();
        EngineTest::TearDown();
    }

    // A runner object (unique name: registration is once per name and process) with
    // its animation and broadcaster on a child, the given clips on it.
    engine::GameObject* MakeRunner(const std::vector<std::string>& clips) {
        engine::GameObject* runner = engine::GameObject::Create("runner" + std::to_string(++g_objects));
        engine::GameObject* rig = engine::GameObject::Create("rig");
        rig->transform()->SetParent(runner->transform(), false);
        // The fixture's animation and broadcaster pointers follow the latest runner made; a second
        // call redirects them.
        animation = rig->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        // Length 30 at 30 frames per second gives 900 frames, which leaves room for the latest key
        // in the runner table, frame 518.
        for (const std::string& clip : clips)
            animation->AddClip(std::make_shared<engine::AnimationClip>(clip, 30.0f), clip);
        broadcaster = rig->AddComponent<AnimationEventBroadcaster>();
        return runner;
    }
    // Gives every sound field a clip with a distinct name, so that an entry wired to the wrong
    // field shows up in a comparison. It has to run before Initialize, which takes the clips for
    // the table from these fields. A field listed in the loop but not named afterwards would show
    // as "?".
    RunnerAnimPlayer* MakePlayer(engine::GameObject* runner) {
        auto* player = runner->AddComponent<RunnerAnimPlayer>();
        for (AudioClipInfo RunnerAnimPlayer::*field : {&RunnerAnimPlayer::run__LeftFoot,
                                                       &RunnerAnimPlayer::run__RightFoot,
                                                       &RunnerAnimPlayer::superRun__LeftFoot,
                                                       &RunnerAnimPlayer::superRun__RightFoot,
                                                       &RunnerAnimPlayer::groundLeft,
                                                       &RunnerAnimPlayer::groundRight,
                                                       &RunnerAnimPlayer::jump,
                                                       &RunnerAnimPlayer::superJump,
                                                       &RunnerAnimPlayer::roll,
                                                       &RunnerAnimPlayer::landing,
                                                       &RunnerAnimPlayer::idlePaintSpray,
                                                       &RunnerAnimPlayer::idlePaintSprayHigh,
                                                       &RunnerAnimPlayer::idlePaintShake,
                                                       &RunnerAnimPlayer::deathMovingTrain,
                                                       &RunnerAnimPlayer::deathBodyfall,
                                                       &RunnerAnimPlayer::h_kick,
                                                       &RunnerAnimPlayer::h_long,
                                                       &RunnerAnimPlayer::h_mid,
                                                       &RunnerAnimPlayer::h_short,
                                                       &RunnerAnimPlayer::h_roll,
                                                       &RunnerAnimPlayer::h_miniKick,
                                                       &RunnerAnimPlayer::h_landingGrind})
            (player->*field).Clip = Named("?");
        player->run__LeftFoot.Clip = Named("L");
        player->run__RightFoot.Clip = Named("R");
        player->superRun__LeftFoot.Clip = Named("sL");
        player->superRun__RightFoot.Clip = Named("sR");
        player->groundLeft.Clip = Named("gL");
        player->groundRight.Clip = Named("gR");
        player->jump.Clip = Named("jump");
        player->superJump.Clip = Named("superJump");
        player->roll.Clip = Named("roll");
        player->landing.Clip = Named("landing");
        player->idlePaintSpray.Clip = Named("spray");
        player->idlePaintSprayHigh.Clip = Named("high");
        player->idlePaintShake.Clip = Named("shake");
        player->deathMovingTrain.Clip = Named("train");
        player->deathBodyfall.Clip = Named("fall");
        player->h_kick.Clip = Named("kick");
        player->h_long.Clip = Named("long");
        player->h_mid.Clip = Named("mid");
        player->h_short.Clip = Named("short");
        // Not "roll", so that the board's roll sound can be told from the runner's.
        player->h_roll.Clip = Named("hroll");
        player->h_miniKick.Clip = Named("mini");
        player->h_landingGrind.Clip = Named("grind");
        return player;
    }
    // The index under which the first registered entry of (clip, frame, sound) sits.
    static int32_t IndexOf(const RunnerAnimPlayer& player, const std::string& clip, int32_t frame,
                           const std::string& sound) {
        // Searches the registered list, not AudioClips, because its positions are the ones the
        // clip events carry. The two differ once entries are skipped or merged. The clip pointer
        // is tested before its name is read, since an entry may have no sound.
        const auto& list = player.AudioClipsInitialized();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].clip == clip && list[i].KeyFrame == frame && list[i].Audio.Clip &&
                list[i].Audio.Clip->name() == sound)
                return static_cast<int32_t>(i);
        // The player ignores -1, so a failed lookup that is passed on shows as a missing sound.
        return -1;
    }

    // Held by pointer so that SetUp and TearDown decide how long the pool lives.
    std::unique_ptr<Heard> sounds;
    // Not owned, and null until MakeRunner runs or a test sets it.
    engine::Animation* animation = nullptr;
    AnimationEventBroadcaster* broadcaster = nullptr;
};

using Entry = std::tuple<std::string, int32_t, std::string, bool>; // clip, frame, sound, through a handler

// Flattens the entries into tuples, so that a whole table is compared at once, order included. An
// entry without a sound gets an empty name, and the flag tells whether it has a callback. The
// start index lets a caller skip entries: from 70 on, just the board's remain.
std::vector<Entry> Entries(const std::vector<KeyFrameAudio>& list, size_t from = 0) {
    std::vector<Entry> entries;
    for (size_t i = from; i < list.size(); ++i)
        entries.emplace_back(list[i].clip, list[i].KeyFrame,
                             list[i].Audio.Clip ? list[i].Audio.Clip->name() : std::string(),
                             static_cast<bool>(list[i].Callback));
    return entries;
}

} // namespace

// The rig has no clips and no frame is run, so this looks at the table as Initialize builds it,
// before registration drops or merges anything. The order is compared as well, since an entry's
// place decides the index it gets later.
TEST_F(KeyframeSoundsTest, TheRunnerTableHoldsSeventyEntriesInItsOrder) {
    RunnerAnimPlayer* player = MakePlayer(MakeRunner({}));
    player->Initialize();
    std::vector<Entry> expected;
    for (const char* clip : {"run", "run2", "run3"}) {
        expected.emplace_back(clip, 1, "L", false);
        expected.emplace_back(clip, 6, "R", false);
    }
    expected.emplace_back("run4_long", 1, "L", false);
    expected.emplace_back("run4_long", 6, "R", false);
    // Frames 10 to 110 in steps of 5 are 21 entries: left on the tens, right on the fives. With
    // frames 1 and 6 the long run has 23.
    for (int32_t frame = 10; frame <= 110; frame += 5)
        expected.emplace_back("run4_long", frame, frame % 10 == 0 ? "L" : "R", false);
    // The four take-off clips appear twice at frame 0: first the jump sound, which goes through a
    // handler, then a plain ground sound. Registration later merges each pair into one event.
    const std::vector<Entry> rest = {
        {"superRun", 1, "sR", false},     {"superRun", 10, "sL", false}, {"dodgeLeft", 0, "gL", false},
        {"dodgeRight", 0, "gR", false},   {"dodgeLeft", 8, "gL", false}, {"dodgeRight", 8, "gR", false},
        {"landing", 1, "landing", false}, {"jump", 0, "jump", true},     {"jump_salto", 0, "jump", true},
        {"jump2", 0, "jump", true},       {"jump3", 0, "jump", true},    {"jump", 0, "gL", false},
        {"jump_salto", 0, "gR", false},   {"jump2", 0, "gL", false},     {"jump3", 0, "gL", false},
        {"roll", 1, "roll", false},       {"roll", 0, "gR", false}};
    expected.insert(expected.end(), rest.begin(), rest.end());
    for (const char* clip : {"idlePaint", "idlepaint_VidozaOutFit1"})
        for (const auto& [frame, sound] : std::vector<std::pair<int32_t, std::string>>{{5, "spray"},
                                                                                       {39, "shake"},
                                                                                       {114, "high"},
                                                                                       {136, "high"},
                                                                                       {165, "shake"},
                                                                                       {207, "spray"},
                                                                                       {271, "spray"},
                                                                                       {304, "spray"},
                                                                                       {322, "shake"},
                                                                                       {518, "spray"}})
            expected.emplace_back(clip, frame, sound, true);
    const std::vector<Entry> deaths = {{"death_movingTrain", 13, "train", false},
                                       {"death_lower", 8, "fall", false},
                                       {"death_bounce", 11, "fall", false},
                                       {"death_upper", 2, "fall", false}};
    expected.insert(expected.end(), deaths.begin(), deaths.end());
    // 3 x 2 short runs, 23 for the long one, 17 listed singly, 2 x 10 paint sounds and 4 deaths
    // make 70. This guards the expectation itself before the player's table is held against it.
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(Entries(player->AudioClips), expected);

    // A second initialisation (a rebuilt model) appends nothing.
    player->Initialize();
    EXPECT_EQ(player->AudioClips.size(), 70u);
}

TEST_F(KeyframeSoundsTest, TheBoardEntriesAreAppendedOnceWithTheirExactClipNames) {
    RunnerAnimPlayer* player = MakePlayer(MakeRunner({}));
    player->Initialize();
    // Called twice on purpose: the second call must add nothing, or the count of 51 would double.
    player->InitializeHoverboardClips();
    player->InitializeHoverboardClips();
    const std::vector<Entry> board = Entries(player->AudioClips, 70);
    ASSERT_EQ(board.size(), 51u);
    EXPECT_EQ(board.front(), Entry("h_landing", 0, "kick", false));
    EXPECT_EQ(board[1], Entry("h_roll", 0, "hroll", false));
    EXPECT_EQ(board[2], Entry("h_roll", 4, "mini", false));
    // Places 25 to 29 of the board part, which are 95 to 99 of the whole table. Frame 3 stands
    // before frame 2, so entries are kept in table order and not sorted by frame.
    const std::vector<Entry> heelflip(board.begin() + 25, board.begin() + 30);
    EXPECT_EQ(heelflip, (std::vector<Entry>{{"h_jump7_heelflip", 3, "kick", false},
                                            {"h_jump7_heelflip", 2, "mid", false},
                                            {"h_jump7_heelflip", 8, "short", false},
                                            {"h_jump7_heelflip", 13, "mini", false},
                                            {"h_jump7_heelflip", 18, "mid", false}}));
    // The space belongs to the clip name. Registration looks clips up by name, so a tidied
    // spelling would find no clip and lose the sound.
    EXPECT_EQ(board[30], Entry("h_jump8_pop shuvit", 1, "kick", false));
    EXPECT_EQ(board[45], Entry("h_jump11_fs salto", 1, "kick", false));
    EXPECT_EQ(board.back(), Entry("h_Grind3_land", 1, "grind", false));
}

// Of the 70 entries, 10 lose their clip and 4 merge into a jump entry, which leaves 56 registered.
TEST_F(KeyframeSoundsTest, RegistrationSkipsMissingClipsAndHappensOncePerObjectName) {
    std::vector<std::string> clips(std::begin(kRunnerClips), std::end(kRunnerClips));
    std::erase(clips, "idlepaint_VidozaOutFit1");
    engine::GameObject* runner = MakeRunner(clips);
    RunnerAnimPlayer* player = MakePlayer(runner);
    player->Initialize();
    Frame(); // the player starts and registers
    // The ten outfit spray entries have no clip; the four ground sounds of a
    // take-off share the jump sound's frame event.
    EXPECT_EQ(player->AudioClipsInitialized().size(), 56u);
    EXPECT_EQ(animation->GetClip("run")->events().size(), 2u);
    EXPECT_EQ(animation->GetClip("run")->events()[1].time, 6.0f / 30.0f) << "the frame over the frame rate";
    // The event carries the entry's place in the registered list: the right foot at frame 6 is the
    // second entry, hence 1.
    EXPECT_EQ(animation->GetClip("run")->events()[1].intParameter, 1);
    EXPECT_TRUE(animation->GetClip("run")->events()[1].requireReceiver);

    // Another player on an object of the same name registers nothing.
    engine::GameObject* twin = engine::GameObject::Create(runner->name());
    auto* second = twin->AddComponent<AnimationSoundPlayer>();
    second->SetTargetAnimation(animation);
    KeyFrameAudio extra;
    extra.clip = "run";
    extra.KeyFrame = 3;
    second->AudioClips.push_back(extra);
    Frame();
    EXPECT_TRUE(second->AudioClipsInitialized().empty());
    EXPECT_EQ(animation->GetClip("run")->events().size(), 2u);
}

TEST_F(KeyframeSoundsTest, EventsPlayTheirSoundOnceAndOutOfRangeIndexesAreIgnored) {
    engine::GameObject* runner = MakeRunner(std::vector<std::string>(std::begin(kRunnerClips), std::end(kRunnerClips)));
    RunnerAnimPlayer* player = MakePlayer(runner);
    player->Initialize();
    Frame();
    const int32_t count = static_cast<int32_t>(player->AudioClipsInitialized().size());
    // All clips are present, so just the four merged ground sounds are missing from the 70. The
    // indexes below rely on this count.
    ASSERT_EQ(count, 66);
    // If this subscribed a second time, a single event would be heard twice, and the expectations
    // of exactly one "R" would fail.
    player->Initialize(); // a rebuilt model: still one subscription
    broadcaster->PlayKeyframeAnimation(IndexOf(*player, "run", 6, "R"));
    EXPECT_EQ(sounds->played(), (std::vector<std::string>{"R"}));
    EXPECT_FALSE(sounds->pool.Latest()->isLooping());
    // Valid indexes are 0 to 65, so 66 is the first one past the end, 71 lies well beyond it and
    // -1 lies before the start.
    for (int32_t index : {count, count + 5, -1})
        broadcaster->PlayKeyframeAnimation(index);
    // The mark has not moved, so the one sound counted here is the "R" played above.
    EXPECT_EQ(sounds->played().size(), 1u);

    // The engine fires the footstep of frame 6 when the clip passes it.
    sounds->clear();
    // Read straight after clear, so it equals the mark, and the difference taken at the end covers
    // the same starts as the list of names.
    const uint64_t before = sounds->pool.Starts();
    animation->Play("run");
    Frames(20);
    const std::vector<std::string> heard = sounds->played();
    // The clip also passes the left foot at frame 1, so only the right foot is counted.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "R"), 1);
    EXPECT_EQ(sounds->pool.Starts() - before, heard.size()) << "every start took a sound of its own";
}

TEST_F(KeyframeSoundsTest, TheSprayIsHeardOnlyWhilePaintSoundsMayPlay) {
    engine::GameObject* runner = MakeRunner(std::vector<std::string>(std::begin(kRunnerClips), std::end(kRunnerClips)));
    RunnerAnimPlayer* player = MakePlayer(runner);
    player->Initialize();
    Frame();
    // This entry has a handler, which is where the mute takes effect. The footstep has none and
    // serves as the control: it must sound in both cases.
    const int32_t spray = IndexOf(*player, "idlePaint", 114, "high");
    const int32_t step = IndexOf(*player, "run", 1, "L");
    struct Case {
        bool playPaint;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{true, {"high", "L"}}, Case{false, {"L"}}}) {
        sounds->clear();
        player->PlayOrMutePaintSound(c.playPaint);
        broadcaster->PlayKeyframeAnimation(spray);
        broadcaster->PlayKeyframeAnimation(step);
        EXPECT_EQ(sounds->played(), c.heard) << c.playPaint;
    }
}

TEST_F(KeyframeSoundsTest, BoardEntriesAddedAfterRegistrationStillSound) {
    std::vector<std::string> clips(std::begin(kRunnerClips), std::end(kRunnerClips));
    // The one board clip on this rig; board entries for other clips find nothing to register on.
    clips.push_back("h_jump");
    RunnerAnimPlayer* player = MakePlayer(MakeRunner(clips));
    player->Initialize();
    Frame();
    // Comes after the frame that registered the runner's entries, and no further frame follows, so
    // the new entries must be registered within this call.
    player->InitializeHoverboardClips();
    const int32_t kick = IndexOf(*player, "h_jump", 1, "kick");
    // The runner's entries hold 0 to 65, so a board entry must come after them. The assertion also
    // stops a failed lookup, -1, before it is used.
    ASSERT_GE(kick, 66);
    broadcaster->PlayKeyframeAnimation(kick);
    EXPECT_EQ(sounds->played(), (std::vector<std::string>{"kick"}));
}

TEST_F(KeyframeSoundsTest, KeyframeActionsShareEventsAndIgnoreForeignIndexes) {
    engine::GameObject* runner = MakeRunner({"idlePaint", "run"});
    auto* particles = runner->AddComponent<engine::ParticleSystem>();
    auto* first = runner->AddComponent<KeyframeBehaviour>();
    // An action names a clip, a frame and whether the particles are to play (true) or stop
    // (false). The missing clip sits in the middle so that a gap in the numbering can be seen: the
    // last action must still be number 2.
    first->Actions = {{"idlePaint", 5, true}, {"missing", 7, true}, {"idlePaint", 39, false}};
    first->TargetObjects = {engine::Ref<engine::ParticleSystem>(particles)};
    first->Initialize();
    auto* second = runner->AddComponent<KeyframeBehaviour>();
    // Its last action falls on the same clip and frame as the first behaviour's action 0. That
    // frame already has an event, so no second one is added and the event keeps the number 0. This
    // behaviour has no targets, so the particles answer to the first one alone.
    second->Actions = {{"run", 2, true}, {"run", 3, true}, {"run", 4, true}, {"idlePaint", 5, true}};
    second->Initialize();
    const auto& events = animation->GetClip("idlePaint")->events();
    ASSERT_EQ(events.size(), 2u) << "the shared frame 5 event is added once";
    EXPECT_EQ(events[0].intParameter, 0);
    EXPECT_EQ(events[1].intParameter, 2) << "a missing clip's action keeps its index";

    // Indexes of the longer list reach the shorter one too: outside its list they do nothing.
    struct Case {
        int32_t index;
        bool playing;
    };
    particles->Play();
    // The cases build on each other, as the particles keep their state. 3 is outside the first
    // list and leaves them playing, 2 stops them, 3 and -1 leave them stopped, and 0 starts them
    // again. Trying 3 in both states tells "ignored" apart from "stopped".
    for (const Case& c : {Case{3, true}, Case{2, false}, Case{3, false}, Case{-1, false}, Case{0, true}}) {
        broadcaster->DoKeyframeAnimation(c.index);
        EXPECT_EQ(particles->isPlaying(), c.playing) << c.index;
    }
}

TEST_F(KeyframeSoundsTest, ATakeOffSoundsTheJumpAndItsGroundSoundTogether) {
    engine::GameObject* runner = MakeRunner(std::vector<std::string>(std::begin(kRunnerClips), std::end(kRunnerClips)));
    RunnerAnimPlayer* player = MakePlayer(runner);
    player->Initialize();
    Frame();
    struct Case {
        const char* clip;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"jump", {"jump", "gL"}}, Case{"jump_salto", {"jump", "gR"}},
                          Case{"jump2", {"jump", "gL"}}, Case{"jump3", {"jump", "gL"}}}) {
        sounds->clear();
        // Looks up the jump entry, because the merged ground sound has no registered entry of its
        // own. The one index must give both sounds, jump first, with the right foot for
        // "jump_salto" and the left for the others.
        broadcaster->PlayKeyframeAnimation(IndexOf(*player, c.clip, 0, "jump"));
        EXPECT_EQ(sounds->played(), c.heard) << c.clip;
    }
}

TEST_F(KeyframeSoundsTest, APlayerOnTheAnimatedObjectTakesItsEventsFromTheClip) {
    // Player and animation share one object here and there is no broadcaster, so the clip's events
    // must reach the player directly.
    engine::GameObject* model = engine::GameObject::Create("model" + std::to_string(++g_objects));
    animation = model->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(std::make_shared<engine::AnimationClip>("wave", 30.0f), "wave");
    auto* player = model->AddComponent<AnimationSoundPlayer>();
    player->SetTargetAnimation(animation);
    std::vector<int32_t> heard;
    for (int32_t frame : {3, 9}) {
        KeyFrameAudio key;
        key.clip = "wave";
        key.KeyFrame = frame;
        // Records the frame instead of playing a sound; the entry has no clip. The frame is
        // captured by value, since the loop variable is gone by the time the event fires, and the
        // list by reference, as it lives to the end of the test.
        key.Callback = [&heard, frame](const KeyFrameAudio&) { heard.push_back(frame); };
        player->AudioClips.push_back(key);
    }
    Frame(); // the player starts and registers
    ASSERT_EQ(player->AudioClipsInitialized().size(), 2u);
    animation->Play("wave");
    // Must carry the clip past its last key, frame 9, which lies at 9 / 30 = 0.3 seconds.
    Frames(20);
    // Checks order and count together: a repeated or swapped event would change the list.
    EXPECT_EQ(heard, (std::vector<int32_t>{3, 9}));
}
