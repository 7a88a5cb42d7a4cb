/*
 * Steps tweens and springs through frames of known length and checks the values they write, when
 * they stop and what Readiness reports meanwhile. Thing supplies a bare widget under a root made
 * on first use; a test starts a tween on it, advances with Frame or Frames, then reads the
 * transform or widget. Loops that need a fresh engine per case shut it down, clear m_root and only
 * then call Thing again. The time scale is static state, so tests that change it put it back to 1.
 */
#include "UiTestSupport.h"
#include "engine/loop/Time.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"

using namespace engine;
using namespace engine::ui;

class TweenTest : public UiTest {
protected:
    // A quarter is exact in binary, so four steps add up to exactly one second and the values at
    // the steps can be compared tightly.
    static constexpr double kQuarter = 0.25;
    GameObject* Thing() {
        // Builds a root only when m_root is null, so m_root must be cleared after Engine::Shutdown
        // or the child would hang on a root that is gone.
        if (!m_root) MakeRoot();
        GameObject* go = Child(m_root, "Thing");
        go->AddComponent<Widget>();
        return go;
    }
};

// A position tween over one second, stepped in quarter seconds, at time scales 1
// and 0, on game time or on real time.
TEST_F(TweenTest, TweensRunOnGameTimeOrRealTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool ignoreTimeScale;
        std::vector<float> xs; // after each quarter second
        bool finished;
    };
    // Over one second and 100 units each step gains 25. The fifth entry is a frame past the end:
    // the position must hold at 100 and onFinished must not fire again.
    const Case cases[] = {
        {"game time", 1, false, {25, 50, 75, 100, 100}, true},
        {"real time", 1, true, {25, 50, 75, 100, 100}, true},
        {"game time, paused", 0, false, {0, 0, 0, 0, 0}, false},
        {"real time, paused", 0, true, {25, 50, 75, 100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        m_root = nullptr;
        Time::SetTimeScale(c.timeScale);
        GameObject* go = Thing();
        auto* tween = TweenPosition::Begin(*go, 1.0f, {100, 0, 0});
        tween->ignoreTimeScale = c.ignoreTimeScale;
        int finishedCount = 0;
        Connection done = tween->onFinished.Subscribe([&](Tweener&) { ++finishedCount; });
        EXPECT_EQ(Readiness::runningTweens(), 1);
        for (float x : c.xs) {
            Frame(kQuarter);
            EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);
        }
        EXPECT_EQ(finishedCount, c.finished ? 1 : 0);
        EXPECT_EQ(tween->isRunning(), !c.finished);
        EXPECT_EQ(Readiness::runningTweens(), c.finished ? 0 : 1);
    }
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, StylesDelaysAndDirections) {
    struct Case {
        const char* name;
        TweenStyle style;
        float delay;
        int quarters;
        float x;
        bool running;
    };
    // Nothing sets a duration here; the numbers follow from a default of one second. Five quarters
    // are 1.25 s: a loop is 0.25 into its second run, at 25, while ping-pong is 0.25 into the way
    // back, at 75. With a delay of 0.5 s, three quarters leave 0.25 s of movement, at 25.
    const Case cases[] = {
        {"once, half way", TweenStyle::Once, 0, 2, 50, true},
        {"loop starts over", TweenStyle::Loop, 0, 5, 25, true},
        {"ping-pong turns around", TweenStyle::PingPong, 0, 5, 75, true},
        {"ping-pong back at the start", TweenStyle::PingPong, 0, 8, 0, true},
        {"a delay waits", TweenStyle::Once, 0.5f, 2, 0, true},
        {"then runs", TweenStyle::Once, 0.5f, 3, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        m_root = nullptr;
        GameObject* go = Thing();
        auto* tween = go->AddComponent<TweenPosition>();
        tween->from = {0, 0, 0};
        tween->to = {100, 0, 0};
        tween->style = c.style;
        tween->delay = c.delay;
        tween->ResetToBeginning();
        tween->PlayForward();
        for (int i = 0; i < c.quarters; ++i)
            Frame(kQuarter);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.x);
        EXPECT_EQ(tween->isRunning(), c.running);
    }
}

TEST_F(TweenTest, PlayingInReverseGoesBackToTheStart) {
    GameObject* go = Thing();
    // Begin is given only the target; the start is the object's scale at that moment, here 1,
    // which is where the reverse run ends.
    auto* tween = TweenScale::Begin(*go, 1.0f, {2, 2, 2});
    Frames(4, kQuarter);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    tween->PlayReverse();
    Frames(2, kQuarter);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Frames(2, kQuarter);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(tween->isRunning());
}

TEST_F(TweenTest, EasedFactorsStartAtZeroAndEndAtOne) {
    const TweenMethod methods[] = {TweenMethod::Linear,    TweenMethod::EaseIn,   TweenMethod::EaseOut,
                                   TweenMethod::EaseInOut, TweenMethod::BounceIn, TweenMethod::BounceOut};
    for (TweenMethod method : methods) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_NEAR(Ease(method, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(method, 1.0f), 1.0f, 1e-6f);
    }
    // Easing in starts slow, easing out starts fast.
    EXPECT_FLOAT_EQ(Ease(TweenMethod::EaseIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Ease(TweenMethod::EaseOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Ease(TweenMethod::EaseInOut, 0.5f), 0.5f);
}

TEST_F(TweenTest, AlphaColourAndWidthTweens) {
    auto* faded = Thing()->GetComponent<Widget>();
    auto* tinted = Thing()->GetComponent<Widget>();
    auto* grown = Thing()->GetComponent<Widget>();
    grown->SetWidth(100);
    TweenAlpha::Begin(*faded->gameObject(), 1.0f, 0.0f);
    TweenColor::Begin(*tinted->gameObject(), 1.0f, Color::black());
    // The odd target puts the half-way width on a half: 100 + 101 / 2 = 150.5. That tells rounding
    // to even from rounding up, which would give 151.
    TweenWidth::Begin(*grown, 1.0f, 201);
    EXPECT_EQ(Readiness::runningTweens(), 3);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.5f);
    EXPECT_EQ(tinted->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(grown->width(), 150); // 150.5 rounds to even
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.0f);
    EXPECT_EQ(tinted->color(), Color::black());
    EXPECT_EQ(grown->width(), 201);
    EXPECT_EQ(Readiness::runningTweens(), 0);
    // A zero duration sets the target at once and finishes.
    int finished = 0;
    auto* fade = faded->gameObject()->GetComponent<TweenAlpha>();
    Connection c = fade->onFinished.Subscribe([&](Tweener&) { ++finished; });
    // Begin on an object that already has a TweenAlpha uses that component again: the subscription
    // made on fade hears this run. No Frame follows, so the value, the stop and the callback must
    // come from within Begin.
    TweenAlpha::Begin(*faded->gameObject(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.5f);
    EXPECT_FALSE(fade->isRunning());
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ATransformTweenMovesBetweenTwoOthersOnlyWithBoth) {
    GameObject* start = Thing();
    GameObject* end = Thing();
    start->transform()->SetLocalPosition({0, 0, 0});
    end->transform()->SetLocalPosition({40, -20, 8});
    end->transform()->SetLocalScale({3, 3, 1});
    end->transform()->SetLocalEulerAngles({0, 0, 90});
    struct Case {
        bool withStart;
        Vector3 half, last;
    };
    for (const Case& c : {Case{true, {20, -10, 4}, {40, -20, 8}}, Case{false, {7, 7, 7}, {7, 7, 7}}}) {
        SCOPED_TRACE(c.withStart);
        GameObject* moved = Thing();
        moved->transform()->SetLocalPosition({7, 7, 7});
        // No Begin or PlayForward is called: the tween runs from being added. Its ends are set
        // before the first frame.
        auto* tween = moved->AddComponent<TweenTransform>();
        if (c.withStart) tween->from = Ref<Transform>(start->transform());
        tween->to = Ref<Transform>(end->transform());
        Frames(2, kQuarter);
        EXPECT_EQ(moved->transform()->localPosition(), c.half);
        Frames(2, kQuarter);
        EXPECT_EQ(moved->transform()->localPosition(), c.last);
        // Without a start the tween leaves scale and rotation alone too, and still comes to a
        // stop.
        EXPECT_EQ(moved->transform()->localScale(), c.withStart ? Vector3(3, 3, 1) : Vector3(1, 1, 1));
        EXPECT_EQ(moved->transform()->localRotation(),
                  c.withStart ? Quaternion::Euler({0, 0, 90}) : Quaternion::identity());
        EXPECT_FALSE(tween->isRunning());
    }
}

TEST_F(TweenTest, ASpringReachesItsTargetAtTimeScaleZeroWhenItIgnoresTheScale) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Engine::Shutdown();
        m_root = nullptr;
        Time::SetTimeScale(scale);
        GameObject* go = Thing();
        auto* spring = SpringPosition::Begin(*go, {0, 100, 0}, 10.0f);
        spring->ignoreTimeScale = true;
        bool arrived = false;
        spring->onFinished = [&] { arrived = true; };
        // At strength 10 the first frame covers about 15.35 of the 100 units, the same at both
        // time scales.
        Frame();
        // One frame of 1/60 s covers 1 − e^(−10/60) of the way.
        EXPECT_NEAR(go->transform()->localPosition().y, 100 * (1 - std::exp(-10.0 / 60)), 1e-3);
        EXPECT_FALSE(Readiness::IsReady());
        // By the end of these frames the curve alone would leave under a millionth of a unit, 100
        // × e^(−121/6), and the spring has to have declared itself finished.
        Frames(120);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 100, 0));
        EXPECT_TRUE(Readiness::IsReady());
    }
    Time::SetTimeScale(1);
}
