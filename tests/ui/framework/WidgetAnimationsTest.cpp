/*
 * Drives the pulse, clip and alpha animations with fixed frame steps and compares scales,
 * positions and alphas with values worked out by hand. The fixture puts a "Button" under the root,
 * and each test hangs its animated objects below it, steps frames and then reads back what the
 * components wrote. Two things are shared between tests and put back by the fixture: the time
 * scale, and the readiness counts that tell whether an animation keeps the interface busy. The
 * pulse tests depend on the timer growing after each update, so an expected value belongs to the
 * time one step before the timer read.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/animations/UIScaleAnimation.h"
#include "ui/framework/animations/UnscaledAnimation.h"
#include "ui/framework/animations/WidgetAlphaAnimation.h"

#include <memory>
#include <vector>

using namespace engine;
using UI::Generic::UIScaleAnimation;
using UI::Generic::UnscaledAnimation;
using UI::Generic::WidgetAlphaAnimation;

// Frames of 1/32 s, which add up exactly.
class WidgetAnimationsTest : public UiTest {
protected:
    static constexpr double kStep = 1.0 / 32.0;

    // The readiness counts are cleared before anything is built, because the tests compare them
    // with exact numbers such as 0, 1 and 2.
    void SetUp() override {
        UiTest::SetUp();
        ui::Readiness::ResetForTests();
        MakeRoot();
        button = Child(m_root, "Button");
    }
    // Several tests leave the time scale at 0, so it goes back to 1 here, or the next test would
    // start with scaled time stopped.
    void TearDown() override {
        Time::SetTimeScale(1);
        UiTest::TearDown();
    }

    // The sprite gets its atlas, name, size and colour before the animation is added, because the
    // copies already exist when AddComponent returns and are expected to look like this model. The
    // offset (30, -4) is unusual on purpose for the checks: a copy left at the origin would show.
    UIScaleAnimation* Pulse() {
        auto atlas = std::make_shared<ui::Atlas>("Pulses");
        atlas->AddSprite({.name = "ring", .width = 20, .height = 20});
        GameObject* icon = Child(button, "Icon", {30, -4, 0});
        auto* sprite = icon->AddComponent<ui::Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("ring");
        sprite->SetDimensions(20, 20);
        sprite->SetColor(Color(1, 0.5f, 0, 1));
        return icon->AddComponent<UIScaleAnimation>();
    }
    // A hidden copy counts as 0, which keeps it apart from a copy that waits for its turn at scale
    // 1.
    static std::vector<float> Scales(const UIScaleAnimation& pulse) {
        std::vector<float> scales;
        for (const auto& copy : pulse.sprites())
            scales.push_back(copy->gameObject()->activeSelf() ? copy->transform()->localScale().x : 0.0f);
        return scales;
    }
    // Steps until the pulse's timer has reached the time (it grows after each update).
    void StepTo(const UIScaleAnimation& pulse, float timer) {
        // The timer is one step ahead of what is drawn: stopping at 0.125 means the last update
        // drew 0.09375. To see the drawing of 0.5 itself, callers ask for 0.5 + 0.001, so the loop
        // goes on to 0.53125. The 1000 frames end the loop if the timer stands still.
        for (int i = 0; i < 1000 && pulse.timer() < timer; ++i)
            Frame(kStep);
    }

    // A clip of `length` seconds that moves its object's x from 0 to 100 × length.
    static std::shared_ptr<AnimationClip> Slide(float length) {
        // The slope is 100 units a second whatever the length, so x divided by 100 is the clip
        // time last sampled.
        auto clip = std::make_shared<AnimationClip>("Slide", length);
        clip->SetCurve("", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, length, 100 * length));
        return clip;
    }
    float X(const GameObject* go) const { return go->transform()->localPosition().x; }

    GameObject* button = nullptr;
};

TEST_F(WidgetAnimationsTest, APulseWaveStartsACopyEveryFifthOfASecondAndTheNextWaveHalfASecondAfterTheLast) {
    UIScaleAnimation* pulse = Pulse();
    const auto& copies = pulse->sprites();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FALSE(pulse->GetComponent<ui::Sprite>()->enabled()) << "the model is hidden";
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->transform()->parent(), button->transform());
        EXPECT_EQ(copy->gameObject()->layer(), 26);
        EXPECT_EQ(copy->transform()->localPosition(), (Vector3{30, -4, 0}));
        EXPECT_EQ(copy->spriteName(), "ring");
        EXPECT_EQ(copy->color(), Color(1, 0.5f, 0, 1));
    }

    // Each copy grows by 4 a second from scale 1, and copy i starts at 0.2 × i seconds. At 0.09375
    // only the first has started.
    StepTo(*pulse, 0.125f); // updated at 0.09375
    EXPECT_NEAR(Scales(*pulse)[0], 1 + 4 * 0.09375f, 1e-4f);
    EXPECT_EQ(Scales(*pulse)[1], 1) << "not started";
    // The ages at 0.5 s are 0.5, 0.3 and 0.1, which gives 1 + 4 × 0.5 = 3.0, then 2.2 and 1.4.
    StepTo(*pulse, 0.5f + 1e-3f); // updated at 0.5
    EXPECT_NEAR(Scales(*pulse)[0], 3.0f, 1e-4f);
    EXPECT_NEAR(Scales(*pulse)[1], 2.2f, 1e-4f);
    EXPECT_NEAR(Scales(*pulse)[2], 1.4f, 1e-4f);
    for (const auto& copy : copies)
        EXPECT_EQ(copy->alpha(), 1) << "full alpha throughout";

    // A copy lives for one second, so the first is hidden now while the third, 0.6 s old, stands
    // at 1 + 4 × 0.6 = 3.4.
    StepTo(*pulse, 1.0f + 1e-3f); // updated at 1.0: the first is done
    EXPECT_EQ(Scales(*pulse)[0], 0);
    EXPECT_NEAR(Scales(*pulse)[2], 3.4f, 1e-4f);

    // The last finishes at 1.4 (within 0.01 of its end): then nothing shows.
    StepTo(*pulse, 1.375f + 1e-3f); // updated at 1.375
    EXPECT_NEAR(Scales(*pulse)[2], 4.9f, 1e-4f);
    Frame(kStep); // updated at 1.40625
    EXPECT_EQ(Scales(*pulse), (std::vector<float>{0, 0, 0}));
    // Clock and timer are both noted at the frame where the last copy vanished. The pause is
    // measured on the clock, since the pulse's timer does not move during it.
    const float finished = Time::time();
    const float stood = pulse->timer();
    int waited = 0;
    // The first copy showing again marks the new wave. Half a second is 16 frames, so the limit of
    // 100 is reached only if no wave comes.
    while (Scales(*pulse)[0] == 0 && waited < 100) {
        Frame(kStep);
        ++waited;
        if (Scales(*pulse)[0] == 0) {
            EXPECT_EQ(pulse->timer(), stood) << "the timer stands still";
        }
    }
    // A wave can start only on a frame, hence the tolerance of one step.
    EXPECT_NEAR(Time::time() - finished, 0.5, kStep + 1e-6);
    EXPECT_LE(pulse->timer(), kStep) << "a new wave";
    EXPECT_TRUE(ui::Readiness::IsReady()) << "endless: it never keeps the interface busy";
    // The pulse is counted as running although the interface is ready: the two answers are
    // independent for endless animations.
    EXPECT_EQ(ui::Readiness::runningAnimations(), 1);
}

TEST_F(WidgetAnimationsTest, APulseFadesAsItGrowsAndStandsStillWhileItsParentIsOffOrTimeStops) {
    UIScaleAnimation* pulse = Pulse();
    // With an end alpha of 0 the fade is linear over the copy's second: at 0.25 s the alpha is 1 -
    // 0.25 = 0.75.
    pulse->_fadeTo = 0;
    StepTo(*pulse, 0.25f + 1e-3f);
    EXPECT_NEAR(pulse->sprites()[0]->alpha(), 0.75f, 1e-4f);

    Time::SetTimeScale(0);
    const float at = pulse->timer();
    Frames(30, kStep);
    EXPECT_EQ(pulse->timer(), at);
    Time::SetTimeScale(1);

    // The parent is switched off, not the icon, so the pulse must react to its state in the
    // hierarchy.
    button->SetActive(false);
    Frames(30, kStep);
    EXPECT_EQ(pulse->timer(), at);
    button->SetActive(true);
    EXPECT_EQ(pulse->timer(), 0) << "enabling starts the wave again";
    // No frame has run since enabling, so the copies must be shown at scale 1 by the enabling
    // itself, also those hidden or grown before.
    EXPECT_EQ(Scales(*pulse), (std::vector<float>{1, 1, 1}));
}

TEST_F(WidgetAnimationsTest, APulseTakesItsCopiesWithItWhenItGoes) {
    UIScaleAnimation* pulse = Pulse();
    GameObject* icon = pulse->gameObject();
    StepTo(*pulse, 0.5f);
    // The icon and its three copies are siblings under the button. Destroying the icon alone would
    // therefore leave the copies behind if the animation did not remove them.
    ASSERT_EQ(button->transform()->childCount(), 4);
    Destroy(icon);
    Frame(kStep);
    EXPECT_EQ(button->transform()->childCount(), 0);
}

TEST_F(WidgetAnimationsTest, AClipStartedHalfWayBeginsHalfWayAndASecondStartChangesNothing) {
    GameObject* panel = Child(button, "Panel");
    auto* anim = panel->AddComponent<UnscaledAnimation>();
    anim->SetClip(Slide(2));
    // The argument is a fraction of the clip, not seconds: 0.5 of 2 s is 1 s, so x is 100. The
    // pose is applied at once, before a frame runs.
    anim->StartAnimating(0.5f);
    EXPECT_EQ(X(panel), 100) << "sampled at 1 s";
    Frames(8, kStep);
    EXPECT_NEAR(X(panel), 125, 1e-3f);
    anim->StartAnimating(0);
    EXPECT_NEAR(X(panel), 125, 1e-3f) << "already playing";
    EXPECT_FALSE(ui::Readiness::IsReady()) << "a clip played once keeps the interface busy";
    EXPECT_NE(ui::Readiness::Describe().find("1 animation"), std::string::npos);
    // With the 8 frames before, this makes 1.5 s from a start at 1 s, well past the end at 2 s.
    Frames(40, kStep);
    EXPECT_FALSE(anim->isPlaying());
    // The frame that reaches 2 s ends the clip without sampling it, so the pose stays at 1.96875
    // s, which is 196.875.
    EXPECT_NEAR(X(panel), 200 - 100 * kStep, 1e-3f) << "the last pose sampled stays";
    EXPECT_TRUE(ui::Readiness::IsReady());
}

TEST_F(WidgetAnimationsTest, AnUnscaledClipPlaysAtTimeScaleZeroAndALoopGoesRound) {
    Time::SetTimeScale(0);
    GameObject* panel = Child(button, "Panel");
    auto* anim = panel->AddComponent<UnscaledAnimation>();
    anim->SetClip(Slide(1));
    anim->SetLoop(true);
    anim->StartAnimating(0);
    Frames(16, kStep);
    EXPECT_NEAR(X(panel), 50, 1e-3f);
    EXPECT_TRUE(ui::Readiness::IsReady()) << "a loop never keeps it busy";
    // 40 frames in all are 1.25 s, which a loop of 1 s wraps to 0.25 s.
    Frames(24, kStep);
    EXPECT_NEAR(X(panel), 25, 1e-3f) << "round again";
    anim->StopAnimating();
    Frames(4, kStep);
    EXPECT_NEAR(X(panel), 25, 1e-3f) << "stopped where it was";
    EXPECT_EQ(ui::Readiness::runningAnimations(), 0);
}

TEST_F(WidgetAnimationsTest, PlayingAutomaticallyStartsOnEnableAndDisablingStops) {
    GameObject* panel = Child(button, "Panel");
    // The object stays off until the clip and the automatic start are set, because the start
    // happens on enabling. The x of 77 proves that enabling samples the first pose, without
    // waiting for a frame.
    panel->SetActive(false);
    auto* anim = panel->AddComponent<UnscaledAnimation>();
    anim->SetClip(Slide(2));
    anim->SetPlayAutomatically(true);
    panel->transform()->SetLocalPosition({77, 0, 0});
    panel->SetActive(true);
    EXPECT_EQ(X(panel), 0) << "from the start";
    Frames(4, kStep);
    anim->SetEnabled(false);
    const float at = X(panel);
    Frames(4, kStep);
    EXPECT_EQ(X(panel), at);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(ui::Readiness::IsReady());
}

TEST_F(WidgetAnimationsTest, AMissingClipOrALoopOfNoLengthIsRefusedWithAnError) {
    GameObject* panel = Child(button, "Panel");
    auto* anim = panel->AddComponent<UnscaledAnimation>();
    {
        // The capture ends with this block, so its count holds this one refusal alone.
        ScopedLogCapture log;
        anim->StartAnimating(0);
        ASSERT_EQ(log->Count(LogType::Error), 1u);
        EXPECT_EQ(log->Entries()[0].contextName, "Panel");
        EXPECT_FALSE(anim->isPlaying());
    }
    for (float length : {0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        anim->SetClip(std::make_shared<AnimationClip>("Empty", length));
        anim->SetLoop(true);
        ScopedLogCapture log;
        anim->StartAnimating(0);
        EXPECT_TRUE(log->Contains(LogType::Error, "has no length"));
        Frame(kStep);
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_EQ(ui::Readiness::runningAnimations(), 0);
    }
    // The clip of length -1 from the last round is still set; only the loop flag changes. Without
    // a loop such a clip is no error, it just does not play.
    anim->SetLoop(false);
    ScopedLogCapture quiet;
    anim->StartAnimating(0);
    EXPECT_FALSE(anim->isPlaying()) << "played once, a clip of no length is over at once";
    EXPECT_EQ(quiet->Count(LogType::Error), 0u);
}

TEST_F(WidgetAnimationsTest, TwoBlinksOnOneCurveDifferInPhaseAndPingPongOverTwiceTheCurve) {
    // A fixed seed makes the random phases the same in each run. Different progress alone would
    // not ensure different alphas: on a ping-pong curve 0.5 and 1.5 both show 0.5.
    Random::InitState(52);
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.postWrapMode = WrapMode::PingPong;
    std::vector<WidgetAlphaAnimation*> blinks;
    for (const char* name : {"A", "B"}) {
        GameObject* go = Child(button, name);
        // Off while it is put together, so that the curve is in place when the blink is enabled.
        go->SetActive(false);
        go->AddComponent<ui::Widget>();
        auto* blink = go->AddComponent<WidgetAlphaAnimation>();
        blink->_curve = curve;
        go->SetActive(true);
        blinks.push_back(blink);
    }
    EXPECT_NE(blinks[0]->progress(), blinks[1]->progress());
    Time::SetTimeScale(0);
    // 100 frames are 3.125 s, longer than one round of 2 s there and back, and progress has to
    // stay within [0, 2) throughout.
    for (int i = 0; i < 100; ++i) {
        Frame(kStep);
        for (WidgetAlphaAnimation* blink : blinks) {
            EXPECT_GE(blink->progress(), 0);
            EXPECT_LT(blink->progress(), 2);
        }
    }
    const float a0 = blinks[0]->GetComponent<ui::Widget>()->alpha();
    const float a1 = blinks[1]->GetComponent<ui::Widget>()->alpha();
    EXPECT_NE(a0, a1);
    for (float a : {a0, a1}) {
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1);
    }
    // Past the last key the ping-pong plays back: 1.25 s shows 0.75.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.75f);
    EXPECT_TRUE(ui::Readiness::IsReady());
    EXPECT_EQ(ui::Readiness::endlessAnimations(), 2);
}
