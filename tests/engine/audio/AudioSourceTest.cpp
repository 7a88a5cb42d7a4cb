#include "engine/audio/AudioSource.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioSourceTest : public EngineTest {
protected:
    // One second of sound at 1000 samples a second.
    AudioSource* Make(bool loop) {
        engine::GameObject* go = engine::GameObject::Create("speaker");
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(std::make_shared<AudioClip>("beep", 1000, 1000));
        source->SetLoop(loop);
        return source;
    }
};

} // namespace

TEST_F(AudioSourceTest, PlaybackMovesThroughTheClipByPitchAndEndsOrWrapsAtItsEnd) {
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        double seconds;
        bool playing;
        int32_t samples;
    };
    const Case cases[] = {
        {"half the clip", false, 1.0f, 0.5, true, 500},
        {"double pitch, half the time", false, 2.0f, 0.25, true, 500},
        {"past the end: stopped and rewound", false, 1.0f, 1.25, false, 0},
        {"past the end of a loop: wrapped", true, 1.0f, 1.25, true, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = Make(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        for (double t = 0; t < c.seconds - 1e-9; t += 0.125)
            source->Advance(0.125f);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_EQ(source->timeSamples(), c.samples);
    }
}

TEST_F(AudioSourceTest, ItPlaysOnAtTimeScaleZeroAndHoldsWhilePaused) {
    AudioSource* source = Make(true);
    source->Play();
    engine::Time::SetTimeScale(0);
    Frames(6, 0.05); // unscaled: 0.3 s of sound
    EXPECT_NEAR(source->timeSamples(), 300, 1);
    source->Pause();
    Frames(6, 0.05);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->timeSamples(), 300, 1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndThePositionIsTheObjects) {
    engine::GameObject* go = engine::GameObject::Create("speaker");
    go->transform()->SetPosition({1, 2, 3});
    auto* source = go->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_EQ(source->position(), (engine::Vector3{1, 2, 3}));
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetClip(std::make_shared<AudioClip>("beep", 100, 100));
    source->SetTimeSamples(250);
    EXPECT_EQ(source->timeSamples(), 99);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
}
