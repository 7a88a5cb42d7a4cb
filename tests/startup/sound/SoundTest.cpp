/*
 * Plays clips through a pool of reusable sounds, a music component with its loops and the run's
 * sound player, and checks what is heard after a set number of frames. Tests follow a pooled sound
 * by its address or by its place in the pool. The effects and music options are shared static
 * settings, and changing one acts on sounds already playing as well as on later requests. Tests
 * move time on with Frame and Frames, at 60 frames a second, so durations are counted in frames.
 * The music tests extend the pool's fixture with an object that carries a music source and the
 * loop component.
 */
#include "../RemoteConfigTestSupport.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "startup/hooks/ThemeMusic.h"
#include "startup/sound/AudioStateLoop.h"
#include "startup/sound/RunSoundPlayer.h"
#include "startup/sound/So.h"
#include "storage/save/facades/Settings.h"

#include <set>

namespace {

using Info::Settings;

class SoundTest : public RemoteConfigTest {
protected:
    // Both options are switched on before the pool is added, so each test starts with audible
    // effects and music whatever the stored defaults are.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        Settings::SetOptionSfx(true);
        Settings::SetOptionMusic(true);
        pool = engine::GameObject::Create("So")->AddComponent<So>();
    }
    // The in-run flag and the options are static and outlive the fixture, so they are reset here
    // and one test's choices do not reach the next.
    void TearDown() override {
        MissionsManager::ResetForTests();
        Settings::ResetForTests();
        RemoteConfigTest::TearDown();
    }
    // The length is given in samples at 44100 a second, with any fraction cut off: 0.2 s becomes
    // 8820 samples, which is 12 frames of playing.
    static AudioClipInfo Clip(const std::string& name, float seconds = 1) {
        AudioClipInfo info;
        info.Clip = std::make_shared<engine::AudioClip>(name, static_cast<int32_t>(seconds * 44100));
        return info;
    }
    // A sound that is not in the pool, null included, gives SIZE_MAX, so a comparison with a real
    // index fails instead of passing by accident.
    size_t IndexOf(const Sound* sound) const {
        for (size_t i = 0; i < pool->sounds().size(); ++i)
            if (pool->sounds()[i].get() == sound) return i;
        return SIZE_MAX;
    }
    So* pool = nullptr;
};

TEST_F(SoundTest, PoolSelectionPrefersTheSameClipThenEmptyThenTheLastFree) {
    AudioClipInfo coin = Clip("coin", 0.2f), jump = Clip("jump", 0.2f);
    Sound* first = pool->playSound(coin, false);
    EXPECT_EQ(IndexOf(first), 0u);
    EXPECT_EQ(IndexOf(pool->playSound(coin, false)), 1u) << "the first is busy: the next empty one";
    Frames(30); // both done
    EXPECT_EQ(pool->playSound(coin, false), first) << "a free sound holding the clip is reused";
    EXPECT_EQ(IndexOf(pool->playSound(jump, false)), 2u);
    // Fill the empties; then the last free sound takes a new clip.
    for (int i = 0; i < 2; ++i)
        pool->playSound(Clip("loop" + std::to_string(i)), true);
    // These frames outlast jump's 12, so index 2 is free again, while the sounds given to the two
    // loops stay busy. No sound holds the next clip and no empty one is left, so the choice falls
    // to the free sound with the highest index.
    Frames(30);
    EXPECT_EQ(IndexOf(pool->playSound(Clip("new", 0.2f), false)), 2u)
        << "0 and 1 (coin) and 2 (jump) are free; the last free one is 2";
}

// The clips last 10 s, so none of the fifty requests finds a finished sound and the pool has to
// grow for them. The fifty-first finds the pool at its limit and must take a sound over.
TEST_F(SoundTest, AnExhaustedPoolGrowsToItsMaximumThenCutsTheOldestOneShot) {
    std::vector<Sound*> started;
    for (int i = 0; i < 50; ++i)
        started.push_back(pool->playSound(Clip("shot" + std::to_string(i), 10), false));
    EXPECT_EQ(pool->sounds().size(), 50u);
    EXPECT_EQ(std::set<Sound*>(started.begin(), started.end()).size(), 50u) << "fifty different sounds";
    Frames(120); // all still playing; their timers would end 8 s from now
    Sound* taken = pool->playSound(Clip("late", 10), 0.6f, 1.0f);
    EXPECT_EQ(taken, started[0]) << "the oldest one-shot is taken over";
    EXPECT_EQ(taken->name(), "late");
    EXPECT_EQ(pool->sounds().size(), 50u);
    // A takeover has to reuse the entry in place. If it added the sound a second time, the set of
    // addresses would be smaller than the pool.
    std::set<const Sound*> unique;
    for (const auto& s : pool->sounds())
        unique.insert(s.get());
    EXPECT_EQ(unique.size(), pool->sounds().size()) << "no sound is in the pool twice";
    // The cut sound's old timer must not end the new playback.
    Frames(60 * 10 - 30);
    // The check falls 9.5 s after the takeover: past the 8 s at which the first clip's timer would
    // have run out, and half a second before the new clip ends by itself.
    EXPECT_TRUE(taken->audioSource()->isPlaying());
}

// With fifty loops running there is no one-shot to take over, so the request gives null. Callers
// of playSound must be ready for that even while effects are on.
TEST_F(SoundTest, LoopsAreNeverCut) {
    for (int i = 0; i < 50; ++i)
        pool->playSound(Clip("loop" + std::to_string(i)), true);
    EXPECT_EQ(pool->playSound(Clip("shot"), false), nullptr);
}

// Switching effects off stops one-shots and loops at once, with no frame in between, and later
// requests give null until effects are on again.
TEST_F(SoundTest, SoundEffectsOffMutesAndRefuses) {
    Sound* a = pool->playSound(Clip("a", 5), false);
    Sound* b = pool->playSound(Clip("b", 5), true);
    ASSERT_TRUE(a && b);
    Settings::SetOptionSfx(false);
    EXPECT_FALSE(a->audioSource()->isPlaying());
    EXPECT_FALSE(b->audioSource()->isPlaying());
    EXPECT_EQ(pool->playSound(Clip("c"), false), nullptr);
    EXPECT_EQ(pool->playSound(AudioClipInfo{}, false), nullptr) << "no clip, no sound";
}

struct DemoSwitches final : IDeveloperSwitches {
    // Changed between cases while the object stays installed, so each new pool reads the value of
    // its own case.
    bool demo = false;
    bool IsAllowed() const override { return false; }
    bool CharacterInvincible() const override { return false; }
    bool DisableHoverboard() const override { return false; }
    bool DemoVideoModeEnabled() const override { return demo; }
    bool MysteryPowerupAlwaysHoverboard() const override { return false; }
    bool UnlockedSceneCamera() const override { return false; }
};

TEST_F(SoundTest, APoolMadeInDemoVideoModeTurnsEffectsOnAndMusicOff) {
    struct Case {
        bool demo, sfxBefore, musicBefore, sfxAfter, musicAfter;
    };
    // The first two rows show that the mode overrides both options whatever effects were set to
    // before. The last row shows that without the mode a new pool leaves them as they were.
    const Case cases[] = {
        {true, false, true, true, false},
        {true, true, true, true, false},
        {false, false, true, false, true},
    };
    DemoSwitches switches;
    // The switches are a local object installed by address, so they must be removed before the
    // test returns. The checks in between are EXPECTs, which do not leave the test early, so the
    // removal is reached even when one fails.
    DeveloperSwitches::Install(&switches);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo);
        switches.demo = c.demo;
        Settings::SetOptionSfx(c.sfxBefore);
        Settings::SetOptionMusic(c.musicBefore);
        // A second pool applies the mode before it steps aside for the first.
        engine::GameObject::Create("So")->AddComponent<So>();
        EXPECT_EQ(Settings::optionSfx(), c.sfxAfter);
        EXPECT_EQ(Settings::optionMusic(), c.musicAfter);
    }
    DeveloperSwitches::Remove(&switches);
}

// The effects option counts at the moment the sound starts, not when it is asked for: switching it
// off in the frame between drops the sound.
TEST_F(SoundTest, ABegunSoundStartsOneFrameLater) {
    struct Case {
        const char* what;
        bool effectsOnNextFrame;
        bool plays;
    };
    for (const Case& c : std::vector<Case>{{"effects on", true, true}, {"effects off meanwhile", false, false}}) {
        SCOPED_TRACE(c.what);
        Settings::SetOptionSfx(true);
        // Each case has a clip name of its own. The first case's sound lasts 2 s and still plays
        // during the second, where a shared name would make the search below find it.
        AudioClipInfo hit = Clip(std::string("hit ") + c.what, 2);
        pool->beginPlaySound(hit);
        auto playing = [&] {
            for (const auto& sound : pool->sounds())
                if (sound->name() == hit.Clip->name() && sound->audioSource()->isPlaying()) return true;
            return false;
        };
        EXPECT_FALSE(playing()) << "not in the frame it was asked for";
        Settings::SetOptionSfx(c.effectsOnNextFrame);
        Frame();
        EXPECT_EQ(playing(), c.plays);
    }
}

// The fade runs from the sound's own volume, 0.6, to nothing. The sound is removed from the pool
// one frame after the fade's length: 0.5 s is 30 frames, and it is gone by frame 31.
TEST_F(SoundTest, AFadeLowersTheVolumeEvenlyThenTheSoundLeavesThePool) {
    struct Case {
        float duration;
        int framesToHalf; // at 60 frames a second
        int framesToGone;
    };
    for (const Case& c : std::vector<Case>{{0.5f, 15, 31}, {1.0f, 30, 61}, {0.0f, 0, 0}}) {
        SCOPED_TRACE(c.duration);
        AudioClipInfo engineHum = Clip("hum", 10);
        Sound* sound = pool->playSound(engineHum, 0.6f, 1.0f, false);
        ASSERT_NE(sound, nullptr);
        size_t before = pool->sounds().size();
        sound->fadeOutAndStop(c.duration);
        // A fade of no length removes the sound inside the call. The case ends here, since the
        // checks below look at a sound still fading and divide by the duration.
        if (c.framesToGone == 0) {
            EXPECT_EQ(pool->sounds().size(), before - 1) << "gone at once";
            continue;
        }
        // Stops one frame short of the middle, and the tolerance is one frame's share of the fade.
        // For 0.5 s, 14 of 30 frames leave 0.32, within 0.02 of the expected 0.3.
        Frames(c.framesToHalf - 1);
        EXPECT_NEAR(sound->audioSource()->volume(), 0.3f, 0.6f / 60 / c.duration + 1e-4f);
        EXPECT_FALSE(sound->IsAvailable());
        // Asking for the same clip is the hardest case, because a free sound already holding the
        // clip is the pool's first choice.
        Sound* other = pool->playSound(engineHum, false);
        EXPECT_NE(other, sound) << "a fading sound is not handed out again";
        if (other) other->Stop();
        // Counted again, since the request just made may have added a sound to the pool.
        before = pool->sounds().size();
        // For 0.5 s this is 13 frames, which makes 27 in all, and the next four reach 31. From
        // here on only the pool's size is looked at, because the sound may no longer exist once it
        // has left the pool.
        Frames(c.framesToGone - c.framesToHalf - 3);
        EXPECT_EQ(pool->sounds().size(), before) << "still fading";
        Frames(4);
        EXPECT_EQ(pool->sounds().size(), before - 1) << "stopped and gone";
    }
}

TEST_F(SoundTest, TheBackgroundMusicFollowsTheMusicOptionAndKeepsItsPlaceOverAPause) {
    auto track = std::make_shared<engine::AudioClip>("theme", 44100 * 60);
    Settings::SetOptionMusic(false);
    EXPECT_EQ(pool->playBGMusic(track, 0.4f, true), nullptr) << "music off";
    Settings::SetOptionMusic(true);
    Sound* music = pool->playBGMusic(track, 0.4f, true);
    ASSERT_NE(music, nullptr);
    engine::AudioSource* source = music->audioSource();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(source->loop());
    for (const auto& sound : pool->sounds())
        EXPECT_NE(sound.get(), music) << "outside the pool";
    EXPECT_EQ(pool->playBGMusic(track, 0.4f, true), music) << "one music sound";

    Frames(60);
    // One second of playing puts this near 1. Requiring more than 0.5 makes sure that a track
    // restarted from the beginning cannot pass for one that resumed.
    const float position = source->time();
    EXPECT_GT(position, 0.5f);
    engine::Application::RaisePause(true);
    source->Stop(); // the platform dropped the audio while away
    engine::Application::RaisePause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), position, 1e-3f) << "back where it was";

    Settings::SetOptionMusic(false);
    EXPECT_FALSE(source->isPlaying());
    // The end of a pause may bring back only music that the pause itself silenced, so the option
    // has to be respected on the way back.
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    EXPECT_FALSE(source->isPlaying()) << "music switched off stays off after a pause";
    // The music sound outlives being switched off: the option alone starts the same source again,
    // with no new call to playBGMusic.
    Settings::SetOptionMusic(true);
    EXPECT_TRUE(source->isPlaying());
}

class MusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("AudioStateLoop");
        music = object->AddComponent<engine::AudioSource>();
        // The object is inactive while the component is added and its fields are filled in.
        // Switching it on comes last, so the component comes up with its player and clips in
        // place.
        object->SetActive(false);
        loop = object->AddComponent<AudioStateLoop>();
        loop->musicPlayer = music;
        loop->magnetLoop = std::make_shared<engine::AudioClip>("magnet", 44100);
        loop->unlockSound = std::make_shared<engine::AudioClip>("unlock", 44100);
        object->SetActive(true);
    }
    engine::AudioSource* music = nullptr;
    AudioStateLoop* loop = nullptr;
};

// A sting lowers the music while it plays and brings it back afterwards. A second sting that
// starts while the music is down must not take the lowered volume as the one to return to, or the
// music would stay silent.
TEST_F(MusicTest, TwoStingsDuckTheMusicAndItEndsAtTheMenuVolume) {
    loop->menuMusicVolume = 0.25f;
    loop->PlayUnlockSound();
    Frames(30); // 0.5 s: faded down
    EXPECT_NEAR(music->volume(), 0.0f, 0.02f);
    loop->PlayUnlockSound();
    // Ten seconds leave ample time for the one-second unlock clip and the fade back up, so this
    // reads the settled volume.
    Frames(60 * 10);
    EXPECT_NEAR(music->volume(), 0.25f, 1e-6f);
    Settings::SetOptionSfx(false);
    loop->musicVolume = 0.3f;
    loop->PlayUnlockSound();
    Frames(30);
    EXPECT_NEAR(loop->musicVolume, 0.3f, 1e-6f) << "no sting, no ducking, with effects off";
}

// Whether a run is on is read from MissionsManager when the pause ends. Outside a run, a loop
// silenced by the pause stays silent and has to be asked for again.
TEST_F(MusicTest, LoopsResumeAfterAPauseOnlyInARun) {
    for (bool inRun : {false, true}) {
        MissionsManager::Instance().SetInRun(inRun);
        loop->ChangeLoop(AudioState::Magnet);
        ASSERT_TRUE(loop->magnetSource->isPlaying());
        loop->OnPauseChange(true);
        EXPECT_FALSE(loop->magnetSource->isPlaying());
        loop->OnPauseChange(false);
        EXPECT_EQ(loop->magnetSource->isPlaying(), inRun) << inRun;
        // Ends the loop so that the next round starts from a stopped one.
        loop->ChangeLoop(AudioState::MagnetStop);
    }
}

// Unlike pooled sounds, the loops are muted through their volume and go on running. They are
// therefore heard again at 0.4 as soon as effects return, with no new ChangeLoop call.
TEST_F(MusicTest, EffectsOffSilencesTheLoopsButKeepsThemRunning) {
    loop->ChangeLoop(AudioState::Magnet);
    Settings::SetOptionSfx(false);
    EXPECT_EQ(loop->magnetSource->volume(), 0.0f);
    EXPECT_TRUE(loop->magnetSource->isPlaying());
    Settings::SetOptionSfx(true);
    EXPECT_FLOAT_EQ(loop->magnetSource->volume(), 0.4f);
}

// The first Ingame state sets hasPlayedIntro, and the other states depend on it. Before that, Menu
// leaves the volume at 0.9; afterwards it sets 0.3, and a further Ingame rewinds the track.
TEST_F(MusicTest, MenuBeforeTheFirstRunChangesNothingAndASecondRunRestarts) {
    music->SetVolume(0.9f);
    loop->ChangeLoop(AudioState::Menu);
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    loop->ChangeLoop(AudioState::Ingame);
    EXPECT_TRUE(loop->hasPlayedIntro);
    loop->ChangeLoop(AudioState::Menu);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    music->SetClip(std::make_shared<engine::AudioClip>("theme", 44100 * 60));
    music->Play();
    Frames(60);
    // Makes sure the track has moved on, since otherwise the zero expected below would prove
    // nothing.
    ASSERT_GT(music->timeSamples(), 0);
    loop->ChangeLoop(AudioState::Ingame);
    EXPECT_EQ(music->timeSamples(), 0) << "restarted from its first sample";
}

// The music follows the music option from the component's start on.
TEST_F(MusicTest, TheMusicPlaysOnlyWhileMusicIsOn) {
    // Nothing here calls Play: the component itself starts the clip in its first frame.
    music->SetClip(std::make_shared<engine::AudioClip>("theme", 44100 * 60));
    Frames(1);
    EXPECT_TRUE(music->isPlaying()) << "music on when the component starts";
    struct Step {
        bool music;
        bool playing;
    };
    // No frame passes between setting the option and the check, so the change has to reach the
    // source within the setter call.
    for (const Step& step : {Step{false, false}, Step{true, true}, Step{false, false}}) {
        Settings::SetOptionMusic(step.music);
        EXPECT_EQ(music->isPlaying(), step.playing) << step.music;
    }
}

// The source is already playing when the component starts, so leaving it alone would not be
// enough: the component must stop it.
TEST_F(SoundTest, TheMusicStaysSilentWhenTheComponentStartsWithMusicOff) {
    Settings::SetOptionMusic(false);
    engine::GameObject* object = engine::GameObject::Create("AudioStateLoop");
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetClip(std::make_shared<engine::AudioClip>("theme", 44100 * 60));
    music->Play();
    // The object is active this time, so the player is assigned right after the component is added
    // and before the first frame runs.
    object->AddComponent<AudioStateLoop>()->musicPlayer = music;
    Frames(1);
    EXPECT_FALSE(music->isPlaying());
}

// Themes as the track gives them: a current theme's music and its changes.
struct ScriptedThemes : IThemeMusic {
    std::shared_ptr<engine::AudioClip> current;
    engine::Event<const std::shared_ptr<engine::AudioClip>&> changed;
    std::shared_ptr<engine::AudioClip> CurrentMusic() override { return current; }
    engine::Connection
    SubscribeThemeChanged(std::function<void(const std::shared_ptr<engine::AudioClip>&)> handler) override {
        return changed.Subscribe(std::move(handler));
    }
};

TEST_F(MusicTest, TheMusicPlayerPlaysTheThemesMusicAndFollowsItsChanges) {
    ScriptedThemes themes;
    themes.current = std::make_shared<engine::AudioClip>("city", 44100 * 60);
    // Installed before the first frame, in which the component takes up the current theme's track.
    // The themes are a local object installed by address, hence the removal at the end.
    ThemeMusic::Install(&themes);
    Frames(1);
    EXPECT_EQ(music->clip(), themes.current);
    EXPECT_TRUE(music->isPlaying());
    engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
    auto beach = std::make_shared<engine::AudioClip>("beach", 44100 * 60);
    themes.changed.Invoke(beach);
    EXPECT_EQ(music->clip(), beach);
    EXPECT_TRUE(music->isPlaying()) << "the music goes on with the new theme's track";
    themes.changed.Invoke(nullptr);
    EXPECT_EQ(music->clip(), beach) << "a theme without music keeps the track";
    ThemeMusic::Remove(&themes);
}

// The run controller wakes after the loop; its pause reaches the loops all the same.
TEST_F(MusicTest, TheRunsPauseHoldsTheLoopsAndEndsItInsideARun) {
    // Loops resume after a pause only inside a run, so without this flag the last check would
    // fail.
    MissionsManager::Instance().SetInRun(true);
    auto* game = engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
    loop->ChangeLoop(AudioState::Magnet);
    game->TriggerPause(true);
    EXPECT_FALSE(loop->magnetSource->isPlaying());
    game->TriggerPause(false);
    EXPECT_TRUE(loop->magnetSource->isPlaying());
}

// The pitch is drawn anew for each start, and a single draw could land in range by luck, so the
// loop is started and stopped twenty times.
TEST_F(MusicTest, ALoopWithoutItsOwnPitchesDrawsBetweenTheCommonOnes) {
    for (int i = 0; i < 20; ++i) {
        loop->PlayLoop(loop->magnetSource.get());
        EXPECT_TRUE(loop->magnetSource->isPlaying());
        EXPECT_GE(loop->magnetSource->pitch(), 0.8f);
        EXPECT_LE(loop->magnetSource->pitch(), 1.1f);
        loop->StopLoop(loop->magnetSource.get());
        EXPECT_FALSE(loop->magnetSource->isPlaying());
    }
}

// The run's sound calls reach the pool and the loop once the player is installed.
TEST_F(MusicTest, TheRunSoundPlayerPlaysNamedClipsAndDrivesTheLoop) {
    // The player sends named clips to the pool and state changes to the loop it is given. It is
    // local and installed by address, so it is removed before it goes out of scope.
    RunSoundPlayer player(loop);
    player.AddClip(Clip("death", 1));
    player.AddClip(Clip("board start", 1));
    RunAudio::Install(&player);
    struct Case {
        const char* name;
        bool heard;
    };
    // Names for which no clip was added are passed over quietly and start nothing.
    const Case cases[] = {{"death", true}, {"board start", true}, {"board crash", false}, {"", false}};
    for (const Case& c : cases) {
        RunAudio::instance()->PlaySound(c.name);
        bool heard = false;
        for (const auto& sound : pool->sounds())
            heard = heard || (sound->name() == c.name && sound->audioSource()->isPlaying());
        EXPECT_EQ(heard, c.heard) << c.name;
    }
    // The run has a state type of its own, IRunAudio::AudioState, which the player must translate
    // into the loop's AudioState.
    RunAudio::instance()->ChangeLoop(IRunAudio::AudioState::Magnet);
    EXPECT_TRUE(loop->magnetSource->isPlaying());
    RunAudio::instance()->ChangeLoop(IRunAudio::AudioState::MagnetStop);
    EXPECT_FALSE(loop->magnetSource->isPlaying());
    RunAudio::Remove(&player);
}

} // namespace
