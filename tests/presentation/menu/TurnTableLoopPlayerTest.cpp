/*
 * Steps a turntable's sound through fade-in, stop and fade-out in frames of 0.25 s and compares
 * volume and pitch at each one. StartLoop picks a clip, plays it from the start values towards the
 * targets and sounds the reward on a second source; StopLoop drops that fade and begins another
 * from the current values down to silence. The durations in the fixture are whole numbers of
 * frames, so fade progress is known exactly.
 */
#include "presentation/menu/TurnTableLoopPlayer.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class TurnTableLoopPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(5);
        player = engine::GameObject::Create("turntable")->AddComponent<TurnTableLoopPlayer>();
        AudioLoopInfo& loop = player->audioLoopInfo;
        loop.clips = {hum1, hum2};
        // Equal bounds turn each random draw into a known number, which lets the tests compare
        // fades value by value. The reward below keeps real ranges and can only be checked against
        // its bounds.
        loop.minStartTime = loop.maxStartTime = 1.0f;
        loop.minStartVolume = loop.maxStartVolume = 0.2f;
        loop.minStartPitch = loop.maxStartPitch = 0.5f;
        loop.minTargetVolume = loop.maxTargatVolume = 0.8f;
        loop.minTargetPitch = loop.maxTargetPitch = 1.5f;
        loop.minStopTime = loop.maxStopTime = 0.5f;
        loop.minStopPitch = loop.maxStopPitch = 0.25f;
        player->audioRewardInfo.Clip = reward;
        player->audioRewardInfo.minPitch = 0.9f;
        player->audioRewardInfo.maxPitch = 1.1f;
        player->audioRewardInfo.minVolume = 0.4f;
        player->audioRewardInfo.maxVolume = 0.6f;
        Frame(0.25);
    }

    // Member initializers run when the fixture is constructed, before SetUp, so the clips exist
    // when SetUp hands them to the player.
    std::shared_ptr<engine::AudioClip> hum1 = std::make_shared<engine::AudioClip>("hum1", 44100);
    std::shared_ptr<engine::AudioClip> hum2 = std::make_shared<engine::AudioClip>("hum2", 44100);
    std::shared_ptr<engine::AudioClip> reward = std::make_shared<engine::AudioClip>("reward", 44100);
    TurnTableLoopPlayer* player = nullptr;
};

TEST_F(TurnTableLoopPlayerTest, FadesInFromTheStartValuesToTheTargets) {
    player->StartLoop();
    engine::AudioSource* loop = player->loopSource();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    EXPECT_FLOAT_EQ(loop->volume(), 0.2f) << "the first step writes the start values";
    EXPECT_FLOAT_EQ(loop->pitch(), 0.5f);
    engine::AudioSource* rewardSource = player->rewardSource();
    EXPECT_EQ(rewardSource->clip(), reward);
    EXPECT_TRUE(rewardSource->isPlaying());
    EXPECT_GE(rewardSource->pitch(), 0.9f);
    EXPECT_LE(rewardSource->pitch(), 1.1f);
    EXPECT_GE(rewardSource->volume(), 0.4f);
    EXPECT_LE(rewardSource->volume(), 0.6f);
    struct Moment {
        float volume, pitch;
    };
    // Progress grows by a quarter each frame of 0.25 s over the 1 s fade.
    const Moment moments[] = {{0.35f, 0.75f}, {0.5f, 1.0f}, {0.65f, 1.25f}, {0.8f, 1.5f}, {0.8f, 1.5f}};
    for (const Moment& moment : moments) {
        Frame(0.25);
        EXPECT_FLOAT_EQ(loop->volume(), moment.volume);
        EXPECT_FLOAT_EQ(loop->pitch(), moment.pitch);
    }
    EXPECT_FALSE(player->fadingIn());
}

TEST_F(TurnTableLoopPlayerTest, EveryStartDrawsAClipFromTheLoop) {
    bool sawFirst = false, sawSecond = false;
    // Each start comes a quarter into the previous 1 s fade, so restarting mid-fade is exercised
    // too. With the fixed seed the 40 draws are the same in each run.
    for (int i = 0; i < 40; ++i) {
        player->StartLoop();
        sawFirst = sawFirst || player->loopSource()->clip() == hum1;
        sawSecond = sawSecond || player->loopSource()->clip() == hum2;
        Frame(0.25);
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);
}

TEST_F(TurnTableLoopPlayerTest, AStopDuringTheFadeInFadesOutFromWhereItWas) {
    player->StartLoop();
    Frame(0.25);
    engine::AudioSource* loop = player->loopSource();
    ASSERT_FLOAT_EQ(loop->volume(), 0.35f);
    player->StopLoop();
    EXPECT_FALSE(player->fadingIn());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->timeSamples(), 0) << "the loop plays again from its beginning";
    EXPECT_FLOAT_EQ(loop->volume(), 0.35f);
    EXPECT_FLOAT_EQ(loop->pitch(), 0.75f);
    // Half of the 0.5 s fade-out: volume falls from 0.35 to 0.175 on its way to 0, and pitch from
    // 0.75 to 0.5 on its way to 0.25.
    Frame(0.25);
    EXPECT_FLOAT_EQ(loop->volume(), 0.175f);
    EXPECT_FLOAT_EQ(loop->pitch(), 0.5f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f);
    EXPECT_FLOAT_EQ(loop->pitch(), 0.25f);
    EXPECT_FALSE(loop->isPlaying());
    // One more second outlasts the 0.75 s the fade-in had left, so a leftover one would have
    // raised the volume by now.
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f) << "the cancelled fade-in no longer writes";
}

TEST_F(TurnTableLoopPlayerTest, AStopWithoutAStartFadesTheCurrentClip) {
    engine::AudioSource* loop = player->loopSource();
    // Set on the source directly, bypassing StartLoop: the stop must take clip and volume from the
    // source, not from values remembered at a start.
    loop->SetClip(hum2);
    loop->SetVolume(0.6f);
    player->StopLoop();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume(), 0.6f);
    Frames(2, 0.25);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f);

    // This player has neither clip nor loop settings, so a stop has nothing to fade and must leave
    // the source quiet.
    TurnTableLoopPlayer* silent = engine::GameObject::Create("silent")->AddComponent<TurnTableLoopPlayer>();
    silent->StopLoop();
    Frames(2, 0.25);
    EXPECT_FALSE(silent->loopSource()->isPlaying());
}

} // namespace
