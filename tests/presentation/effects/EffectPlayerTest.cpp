/*
 * Plays an EffectPlayer over a few small scene objects and compares which of them is active after
 * each update. The player is built inactive, given its settings and then switched on with its
 * root, which starts the pass. Run steps whole updates and collects what Shown reports, so a
 * timing rule reads as a list of indices. The random tests reseed the engine's source and repeat
 * the draw to learn what the player must have picked.
 */
#include "presentation/effects/EffectPlayer.h"

#include "engine/math/Random.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames of 1/32 s, exact in binary, so frame boundaries fall on whole updates.
constexpr double kStep = 1.0 / 32.0;

} // namespace

class EffectPlayerTest : public EngineTest {
protected:
    // A player over `count` frames, built inactive and switched on after its settings.
    EffectPlayer* MakePlayer(int count, float duration, float maxDuration = 0.0f, float delay = 0.0f,
                             bool loop = false) {
        root = engine::GameObject::Create("poofs");
        // Inactive until the settings are in, because enabling is what shows the first frame and
        // starts the timing.
        root->SetActive(false);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* frame = engine::GameObject::Create("frame" + std::to_string(i));
            frame->transform()->SetParent(root->transform(), false);
            frames.push_back(frame);
        }
        auto* player = root->AddComponent<EffectPlayer>();
        for (auto* frame : frames)
            player->_effectList.emplace_back(frame);
        player->_duration = duration;
        player->_maxDuration = maxDuration;
        player->_delay = delay;
        player->_doLoop = loop;
        root->SetActive(true);
        return player;
    }
    // The frames shown, as their indices joined ("1", "" for none, "0+2" for two).
    std::string Shown() const {
        std::string shown;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i]->activeSelf()) shown += (shown.empty() ? "" : "+") + std::to_string(i);
        return shown;
    }
    std::vector<std::string> Run(int updates) {
        std::vector<std::string> seen;
        for (int i = 0; i < updates; ++i) {
            Frame(kStep);
            seen.push_back(Shown());
        }
        return seen;
    }

    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> frames;
};

TEST_F(EffectPlayerTest, EachFrameShowsForItsShareOfThePassThenThePlayerSwitchesOff) {
    MakePlayer(3, 0.375f);
    EXPECT_EQ(Shown(), "0") << "the first frame shows as soon as the player is enabled";
    // A frame's share is 0.375 / 3 = 0.125 s, which is 4 updates of 1/32 s, and the fifth update
    // after it appears moves on. Frames 1 and 2 therefore fill 5 entries; frame 0 appeared before
    // the run began, so it fills 4.
    const std::vector<std::string> expected = {"0", "0", "0", "0", "1", "1", "1", "1",
                                               "1", "2", "2", "2", "2", "2", ""};
    EXPECT_EQ(Run(15), expected);
    EXPECT_FALSE(root->activeSelf()) << "a single pass ends with the player off";
}

TEST_F(EffectPlayerTest, EnablingAgainReplaysFromTheStartingFrame) {
    MakePlayer(3, 0.375f);
    Run(15);
    ASSERT_FALSE(root->activeSelf());
    root->SetActive(true);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(Run(5).back(), "1");
}

TEST_F(EffectPlayerTest, TheDelayKeepsTheFirstFrameLongerAndLoopingWrapsToFrameZero) {
    MakePlayer(2, 0.25f, 0.0f, 0.0625f, true);
    // Two updates of delay, then 4 per frame plus the update that advances.
    const std::vector<std::string> expected = {"0", "0", "0", "0", "0", "1", "1", "1", "1", "1", "0"};
    EXPECT_EQ(Run(11), expected);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(EffectPlayerTest, AHeldFrameShowsAtOnceStaysAndStepsOnWhenReleased) {
    EffectPlayer* player = MakePlayer(3, 0.375f);
    Run(1);
    player->SetLoopFrame(2);
    EXPECT_EQ(Run(1).back(), "2");
    // Twenty updates outlast a whole pass, which takes 15 with these settings.
    EXPECT_EQ(Run(20).back(), "2") << "held";
    player->SetLoopFrame(1);
    EXPECT_EQ(Run(1).back(), "1");
    // Minus one releases the hold; play goes on from the held frame 1 to 2.
    player->SetLoopFrame(-1);
    EXPECT_EQ(Run(1).back(), "2") << "released with no time left on the held frame";
}

TEST_F(EffectPlayerTest, ThePassDurationIsDrawnOnlyWhenTheRangeIsOpen) {
    struct Case {
        float duration, maxDuration;
    };
    // A maximum equal to or below the duration leaves the duration as given; just the pair 0.2 and
    // 0.8 leads to a draw.
    for (const Case& c : {Case{0.3f, 0.3f}, Case{0.3f, 0.0f}, Case{0.2f, 0.8f}}) {
        engine::Random::InitState(5);
        EffectPlayer* player = MakePlayer(2, c.duration, c.maxDuration);
        if (c.duration < c.maxDuration) {
            EXPECT_GE(player->Duration(), c.duration);
            EXPECT_LE(player->Duration(), c.maxDuration);
            // The same seed replays the same first draw, so the player's value can be compared
            // exactly.
            engine::Random::InitState(5);
            EXPECT_EQ(player->Duration(), engine::Random::Range(c.duration, c.maxDuration));
        } else {
            EXPECT_EQ(player->Duration(), c.duration);
        }
        // MakePlayer appends to this list, so without the clear the next player would also get the
        // earlier frames.
        frames.clear();
    }
}

TEST_F(EffectPlayerTest, ARandomStartPicksTheFirstFrameFromTheEngineSource) {
    for (int32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        const int32_t expected = engine::Random::Range(0, 4);
        // Seeded again because the line above used up the draw that the player is to make.
        engine::Random::InitState(seed);
        root = engine::GameObject::Create("poofs");
        root->SetActive(false);
        frames.clear();
        // Built by hand, since MakePlayer switches the root on before the random flag could be
        // set.
        auto* player = root->AddComponent<EffectPlayer>();
        for (int i = 0; i < 4; ++i) {
            frames.push_back(engine::GameObject::Create("f"));
            player->_effectList.emplace_back(frames.back());
        }
        player->_doRandomizeStartingIndex = true;
        player->_duration = 1.0f;
        root->SetActive(true);
        EXPECT_EQ(Shown(), std::to_string(expected)) << "seed " << seed;
    }
}

TEST_F(EffectPlayerTest, AnEmptyListStaysInert) {
    EffectPlayer* player = MakePlayer(0, 0.3f);
    // 30 updates are about 0.94 s, well past the 0.3 s duration, yet the root stays on and no
    // index is chosen.
    Run(30);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(player->currentIndex(), -1);
}
