/*
 * Runs pTween coroutines on a bare host component and records each value they report, so that both
 * the values and the number of calls can be checked. Frames of 1/60 s drive the clock, which turns
 * durations into expected frame counts. A separate table checks the pure pMath shaping functions,
 * which need no engine fixture.
 */
#include "game/curves/pTween.h"
#include "engine/loop/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/curves/pMath.h"
#include "support/EngineTest.h"

#include <vector>

namespace {
class Host : public engine::Behaviour {};
} // namespace

class pTweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<float> values;
    pTween::Callback Record() {
        // The callback captures the fixture, so tweens started with Record() share one vector, and
        // a test that starts several in turn clears it between them.
        return [this](float v) { values.push_back(v); };
    }
};

TEST_F(pTweenTest, GameTimeTweenReportsTheStartAtOnceAndExactlyTheEndOnTheFirstFrameAtOrAfterIt) {
    // Starting well after time zero tells elapsed time from absolute time: a tween that used the
    // clock itself would already be past its one second.
    Frames(300); // game time 5
    const float start = engine::Time::time();
    host->StartCoroutine(pTween::To(1, 10, 20, Record()));
    // No frame has run yet, so this value was reported from inside StartCoroutine.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 10);
    int frames = 0;
    // The exact comparison works because the tween's last value is the end itself; the limit of
    // 200 frames stops the loop if it never comes.
    while (values.back() != 20 && frames < 200) {
        Frame();
        ++frames;
        if (values.back() != 20) {
            EXPECT_LT(engine::Time::time(), start + 1);
        }
    }
    EXPECT_GE(engine::Time::time(), start + 1);
    EXPECT_NEAR(frames, 60, 1);
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i], values[i - 1]);
    const size_t calls = values.size();
    Frames(10);
    EXPECT_EQ(values.size(), calls); // ended
}

TEST_F(pTweenTest, AtTimeScaleZeroOnlyTheRealTimeTweenEnds) {
    engine::Time::SetTimeScale(0);
    std::vector<float> real;
    host->StartCoroutine(pTween::To(0.5f, 0, 1, Record()));
    host->StartCoroutine(pTween::RealtimeTo(0.5f, 0, 1, [&](float v) { real.push_back(v); }));
    Frames(120);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 0); // game time stands still
    // One call at the start and one for each of the 120 frames.
    EXPECT_EQ(values.size(), 121u);
    EXPECT_EQ(real.front(), 0);
    EXPECT_EQ(real.back(), 1);
    // Half a second is 30 frames, plus the call at the start.
    EXPECT_NEAR(static_cast<double>(real.size()), 31, 1);
}

TEST_F(pTweenTest, AZeroDurationGivesOneCallWithTheEnd) {
    for (float duration : {0.0f, -1.0f}) {
        values.clear();
        host->StartCoroutine(pTween::To(duration, 3, 7, Record()));
        Frames(3);
        EXPECT_EQ(values, std::vector<float>{7}) << duration;
    }
    values.clear();
    // Without a from and a to, the tween runs from 0 to 1.
    host->StartCoroutine(pTween::To(0.1f, Record()));
    Frames(10);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 1);
}

TEST_F(pTweenTest, DestroyingTheHostEndsTheTween) {
    host->StartCoroutine(pTween::To(1, 0, 1, Record()));
    Frames(5);
    engine::Destroy(host->gameObject());
    Frame();
    // Counted after the frame that follows Destroy, so a last call in that frame would not matter.
    const size_t calls = values.size();
    Frames(100);
    EXPECT_EQ(values.size(), calls);
    EXPECT_LT(values.back(), 1);
}

TEST(pMath, ShapingFunctions) {
    struct Case {
        const char* what;
        float got, expected;
    };
    // The Square rows fit a period of 1 whose upper half gives 1: 2.5 has the fraction 0.5, and
    // -0.25 lies 0.75 above -1.
    const Case cases[] = {
        {"Bell(0)", pMath::Bell(0), 0},
        {"Bell(0.25)", pMath::Bell(0.25f), 0.5f},
        {"Bell(0.5)", pMath::Bell(0.5f), 1},
        {"Bell(1)", pMath::Bell(1), 0},
        {"Lerp above b", pMath::Lerp(0, 10, 15, 100, 200), 200},
        {"Lerp inside", pMath::Lerp(0, 10, 5, 100, 200), 150},
        {"Lerp below a", pMath::Lerp(0, 10, -5, 100, 200), 100},
        {"Square(2.5)", pMath::Square(2.5f), 1},
        {"Square(2.49)", pMath::Square(2.49f), 0},
        {"Square(-0.25)", pMath::Square(-0.25f), 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-6f) << c.what;
}
