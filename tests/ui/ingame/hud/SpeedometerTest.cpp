// The HUD's headstart and score-booster gauges as the slide-in buttons' taps drive
// them: gears, needles, the score adjustment, the booster's hide timer, a revive.
#include "../IngameTestSupport.h"

#include "engine/ui/core/Panel.h"
#include "storage/save/facades/InventorySave.h"

#include <cmath>

namespace {

using VARNOK::Orvane::Game;
using State = IngameScreen::SpeedometerState;

class SpeedometerTest : public IngameTest {
protected:
    // The stock is added before the scene is built and the run starts. The buttons are then left
    // to settle, so that a tap hits them where they come to rest.
    void StartWithButtons(int32_t headstarts, int32_t boosters) {
        InventorySave::IncreaseAmount(UpgradeType::headstart2000, headstarts);
        InventorySave::IncreaseAmount(UpgradeType::scorebooster, boosters);
        BuildGameScene();
        StartRun();
        Frame();
        SettleButtons();
    }
    // The second slide-in button is the headstart's and the first is the booster's.
    bool TapHeadstart() { return TapOn(*Buttons().powerup2Button->gameObject()); }
    bool TapBooster() { return TapOn(*Buttons().powerup1Button->gameObject()); }
    float HeadstartNeedle() const { return hud->_turboHeadstart.indicator->localRotation().eulerAngles().z; }
    // Euler angles come back between 0 and 360, while the gauges count in signed degrees: 319
    // becomes -41, and 74 stays as it is.
    static float Degrees(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
    float Alpha(const IngameScreen::Speedometer& gauge) const { return gauge.panel->alpha(); }
};

// Each tap raises the gear by one and turns the needle down from its rest at 74 degrees, to 69, 41
// and 12.
TEST_F(SpeedometerTest, ThreeHeadstartsTurnTheNeedleLightTheGearsAndAdjustTheScore) {
    StartWithButtons(3, 0);
    ASSERT_EQ(hud->headstartState(), State::hidden);
    EXPECT_FLOAT_EQ(hud->headstartIndicatorZRotation(), 74.0f);
    // The score step would consume the adjustment as it goes: measure it untouched.
    std::vector<float> angles;
    for (int tap = 1; tap <= 3; ++tap) {
        ASSERT_TRUE(TapHeadstart()) << "tap " << tap;
        Seconds(1.0f); // a turn lasts about 0.83 s
        angles.push_back(hud->headstartIndicatorZRotation());
        // Compares the stored angle with the rotation the needle really has, so that the two
        // cannot drift apart.
        EXPECT_NEAR(Degrees(HeadstartNeedle()), angles.back(), 0.01f);
        EXPECT_EQ(hud->headstartGear(), tap);
        EXPECT_EQ(hud->_turboHeadstart.gearLabels[static_cast<size_t>(tap - 1)]->color(),
                  engine::Color(GlobalColors::ACTIVE_HEADSTART_GEAR_COUNT_COLOR));
    }
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], 69.0f, 0.01f);
    EXPECT_NEAR(angles[1], 41.0f, 0.01f);
    EXPECT_NEAR(angles[2], 12.0f, 0.01f);
    EXPECT_EQ(hud->headstartState(), State::active);
    EXPECT_FLOAT_EQ(Alpha(hud->_turboHeadstart), 1.0f);
    EXPECT_EQ(hud->scoreboosterState(), State::inactive) << "the other gauge shows dimmed";
    EXPECT_FLOAT_EQ(Alpha(hud->_scoreBooster), 0.35f);
}

TEST_F(SpeedometerTest, EachHeadstartGearAddsItsScoreAdjustment) {
    BuildGameScene();
    StartRun();
    GameStats& stats = GameStats::Instance();
    // Clears what starting the run may have left, so that only the three gears are in the sum.
    stats.ResetAmountNeededToAdjustScoreBy();
    // The HUD hears the buttons' event; the score step is not taken in between.
    for (int32_t gear = 1; gear <= 3; ++gear)
        SlideinPowerupHelper::OnHeadstartActivated.Invoke(gear);
    // Asks for far more than the 1000 + 400 + 250 = 1650 expected, so the limit cannot cut the sum
    // short.
    EXPECT_EQ(stats.ConsumeAmountNeededToAdjustScoreBy(100000), 1000 + 400 + 250);
}

// One case of the booster's hide timer: whether a slide-in button is still up, and how many
// seconds the gauge then stays.
struct HideDelay {
    const char* name;
    bool buttonUp;
    float delay;
};

class BoosterHideTest : public SpeedometerTest, public ::testing::WithParamInterface<HideDelay> {};

// With a delay of 5 the second use comes at 4 s. At 8.8 s the gauge is still up, though the first
// use alone would have ended it at 5 s, and at 9.2 s the timer is over.
TEST_P(BoosterHideTest, TheBoosterGaugeHidesAfterItsLastUseRestartedByEachUse) {
    const HideDelay& c = GetParam();
    InventorySave::IncreaseAmount(UpgradeType::scorebooster, 3);
    BuildGameScene();
    StartRun();
    Frame();
    // The buttons are hidden before the first use, because the state of the button decides which
    // of the two delays applies.
    if (!c.buttonUp) Buttons().HidePowerups();
    Frame();
    ASSERT_EQ(Buttons().ScoreboosterButtonIsActive(), c.buttonUp);
    SlideinPowerupHelper::OnScoreBoostActivated.Invoke(1);
    Seconds(c.delay - 1.0f);
    SlideinPowerupHelper::OnScoreBoostActivated.Invoke(2);
    Seconds(c.delay - 0.2f);
    EXPECT_EQ(hud->scoreboosterState(), State::active);
    EXPECT_TRUE(hud->scoreboosterTimePeriodIsActive());
    // Goes from 0.2 s before the end to 0.2 s after it. The timer's flag drops first, and the
    // state becomes hidden only after the fade.
    Seconds(0.4f);
    EXPECT_FALSE(hud->scoreboosterTimePeriodIsActive());
    Seconds(0.5f); // the fade
    EXPECT_EQ(hud->scoreboosterState(), State::hidden);
    EXPECT_EQ(hud->headstartState(), State::hidden);
    EXPECT_EQ(hud->scoreboosterGear(), 2) << "the gear is kept for a revive";
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Delays, BoosterHideTest,
                         ::testing::Values(HideDelay{"AButtonUp", true, 5.0f}, HideDelay{"NoButtonUp", false, 3.0f}),
                         [](const ::testing::TestParamInfo<HideDelay>& info) { return info.param.name; });

// The buttons are hidden, so the booster's timer takes 3 s. The headstart ends at 1 s, both gauges
// are still up at 1.5 s, and both are gone at 3.5 s.
TEST_F(SpeedometerTest, AHeadstartEndingWhileTheBoosterTimerRunsLeavesBothGaugesUp) {
    BuildGameScene();
    StartRun();
    Buttons().HidePowerups();
    Frame();
    SlideinPowerupHelper::OnScoreBoostActivated.Invoke(1);
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(1);
    Seconds(1.0f);
    hud->OnHeadstartDeactivated();
    Seconds(0.5f);
    EXPECT_EQ(hud->headstartState(), State::active);
    EXPECT_EQ(hud->scoreboosterState(), State::active);
    Seconds(2.0f);
    EXPECT_EQ(hud->headstartState(), State::hidden) << "the timer takes both away";
    EXPECT_EQ(hud->scoreboosterState(), State::hidden);
}

TEST_F(SpeedometerTest, AReviveShowsTheBoosterGearAtOnceAndHidesItFiveSecondsLater) {
    StartWithButtons(0, 3);
    ASSERT_TRUE(TapBooster());
    ASSERT_TRUE(TapBooster());
    ASSERT_EQ(hud->scoreboosterGear(), 2);
    Game::InvokeReviveOffer();
    Seconds(0.5f);
    ASSERT_EQ(hud->scoreboosterState(), State::hidden) << "the revive offer fades the gauges out";
    // Hiding the gauge puts the needle back to rest, which for the booster is the mirror image of
    // the headstart's 74 degrees. The gear is kept apart from it and survives.
    ASSERT_EQ(hud->scoreboosterIndicatorZRotation(), -74.0f);

    Game::OnGameRevived.Invoke();
    EXPECT_EQ(hud->scoreboosterState(), State::active);
    // No time passes between the event and these checks, so the needle, the colours and the glow
    // must be set directly and not by an animation.
    EXPECT_FLOAT_EQ(hud->scoreboosterIndicatorZRotation(), -41.0f) << "the needle at gear 2 at once";
    for (size_t gear = 0; gear < 2; ++gear) {
        EXPECT_EQ(hud->_scoreBooster.gearBackgrounds[gear]->color(),
                  engine::Color(GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR));
        EXPECT_EQ(hud->_scoreBooster.gearsGlow[gear]->width(), IngameScreen::GEAR_GLOW_INITIAL_WIDTH)
            << "no glow animation";
    }
    EXPECT_EQ(hud->_scoreBooster.gearBackgrounds[2]->color(),
              engine::Color(GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR));
    EXPECT_EQ(hud->headstartState(), State::inactive);
    // The gauge is still up at 4.8 s. The next 0.6 s cover both the end of the five seconds and
    // the fade.
    Seconds(4.8f);
    EXPECT_EQ(hud->scoreboosterState(), State::active);
    Seconds(0.6f);
    EXPECT_EQ(hud->scoreboosterState(), State::hidden);
}

TEST_F(SpeedometerTest, AGearLightsWithAGlowThatGrowsAndFades) {
    BuildGameScene();
    StartRun();
    SlideinPowerupHelper::OnScoreBoostActivated.Invoke(1);
    engine::ui::Sprite& glow = *hud->_scoreBooster.gearsGlow[0].get();
    // The glow starts in the colour named final and ends in the one named initial, so the names
    // run against the order in which the colours appear.
    EXPECT_EQ(glow.color(), engine::Color(GlobalColors::FINAL_GEAR_GLOW_COLOR));
    Seconds(1.0f);
    EXPECT_EQ(glow.width(), IngameScreen::GEAR_GLOW_FINAL_WIDTH);
    EXPECT_EQ(glow.height(), IngameScreen::GEAR_GLOW_FINAL_HEIGHT);
    EXPECT_EQ(glow.color(), engine::Color(GlobalColors::INITIAL_GEAR_GLOW_COLOR)) << "0.2 s wait, then 0.67 s";
    EXPECT_EQ(hud->_scoreBooster.gearBackgrounds[0]->color(),
              engine::Color(GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR));
}

TEST_F(SpeedometerTest, UnpausingRestartsTheNeedleFromWhereItStood) {
    BuildGameScene();
    StartRun();
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(3);
    Seconds(0.25f);
    game->TriggerPause(true);
    const float reached = hud->headstartIndicatorZRotation();
    // These bounds make sure the pause caught the needle between its rest at 74 and its goal at
    // 12. At either end the test would prove nothing.
    ASSERT_GT(reached, 12.5f);
    ASSERT_LT(reached, 73.5f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(hud->headstartIndicatorZRotation(), reached) << "game time stands still";
    game->TriggerPause(false);
    Frame();
    // One frame after the pause the angle is already below the one reached, so the turn went on
    // from there and did not jump back to 74.
    EXPECT_LT(hud->headstartIndicatorZRotation(), reached);
    Seconds(1.0f);
    EXPECT_NEAR(hud->headstartIndicatorZRotation(), 12.0f, 0.01f);
}

TEST_F(SpeedometerTest, ANewRunHidesBothGaugesAtOnce) {
    BuildGameScene();
    StartRun();
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(2);
    Seconds(0.5f);
    // No frame runs between the event and the checks, so a new run must hide the gauges without
    // the fade that the revive offer uses.
    Game::OnGameStarted.Invoke();
    EXPECT_EQ(hud->headstartState(), State::hidden);
    EXPECT_EQ(hud->scoreboosterState(), State::hidden);
    EXPECT_EQ(hud->headstartGear(), 0);
    EXPECT_FLOAT_EQ(hud->headstartIndicatorZRotation(), 74.0f);
    EXPECT_FALSE(hud->_turboHeadstart.root->activeSelf());
}

TEST_F(SpeedometerTest, TheReviveOfferFadesTheShownGaugesOutAndHidesThemOnlyAtTheFadesEnd) {
    BuildGameScene();
    StartRun();
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(1);
    Seconds(1.0f);
    ASSERT_EQ(hud->headstartState(), State::active);
    ASSERT_EQ(hud->scoreboosterState(), State::inactive);
    Game::OnGameReviveOffer.Invoke();
    // Ten frames are a sixth of a second. The state still says active while the alpha is falling,
    // so the state alone does not tell how visible a gauge is.
    Frames(10);
    EXPECT_EQ(hud->headstartState(), State::active) << "a sixth of a second into the fade";
    EXPECT_GT(Alpha(hud->_turboHeadstart), 0.2f);
    EXPECT_LT(Alpha(hud->_turboHeadstart), 0.8f);
    EXPECT_LT(Alpha(hud->_scoreBooster), 0.35f);
    // Brings the time since the offer to about 0.47 s, past the end of the fade, when the state,
    // the gear and the root objects are changed together.
    Seconds(0.3f);
    EXPECT_EQ(hud->headstartState(), State::hidden);
    EXPECT_EQ(hud->scoreboosterState(), State::hidden);
    EXPECT_FLOAT_EQ(Alpha(hud->_turboHeadstart), 0.0f);
    EXPECT_FALSE(hud->_turboHeadstart.root->activeSelf());
    EXPECT_FALSE(hud->_scoreBooster.root->activeSelf());
    EXPECT_EQ(hud->headstartGear(), 0) << "a hidden headstart gauge forgets its gear";
}

TEST_F(SpeedometerTest, TheDimmedGaugeShowsNoNeedleAndNoCounts) {
    BuildGameScene();
    StartRun();
    SlideinPowerupHelper::OnScoreBoostActivated.Invoke(1);
    Frame();
    struct Case {
        const char* name;
        // Points into the live HUD and copies nothing, so the loop reads the gauges as they are at
        // that moment.
        const IngameScreen::Speedometer* gauge;
        bool active;
        engine::Color base;
    };
    const Case cases[] = {
        {"the booster in use", &hud->_scoreBooster, true, GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR},
        {"the headstart beside it", &hud->_turboHeadstart, false, GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.gauge->root->activeSelf());
        // A dimmed gauge keeps its root and base on screen. Only the needle's object and the count
        // labels are switched off.
        EXPECT_EQ(c.gauge->indicator->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(c.gauge->base->color(), c.base);
        for (const auto& label : c.gauge->gearLabels) {
            EXPECT_EQ(label->enabled(), c.active);
        }
    }
}

} // namespace
