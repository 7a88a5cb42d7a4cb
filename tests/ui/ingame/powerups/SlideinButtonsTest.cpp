// The slide-in headstart and score-booster buttons in a run, tapped through the
// toolkit's hit test: what each tap spends, the gears, the sale offer, the hides.
#include "../IngameTestSupport.h"

#include "engine/CountedAllocations.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/controls/Springs.h"
#include "game/run/InputManager.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/JetpackState.h"
#include "presentation/hooks/ScoreBoostEvents.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "support/OnlineSettingsCache.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/ingame/powerups/SlideinPowerupButton.h"

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::HeadstartState;
using VARNOK::Orvane::StateSystem::States::JetpackState;

// Fixture for the button tests. It writes the events of both buttons into one list, so a test can
// check their order as well as their number. Tests set the stock and flags first, then call
// StartWithButtons, since what is owned and allowed at that point decides which buttons come.
class SlideinButtonsTest : public IngameTest {
protected:
    // Some tests also call this by hand after TearDown to get a fresh scene within one test body,
    // so it must leave nothing behind from the round before. The base part runs first.
    void SetUp() override {
        IngameTest::SetUp();
        SellConsumable::ResetForTests();
        // The handlers capture the fixture, and the returned connections are kept in the fixture's
        // list. Each entry is a word and the gear, so the first headstart of a run reads
        // "headstart 1".
        connections.push_back(SlideinPowerupHelper::OnHeadstartActivated.Subscribe(
            [this](int32_t gear) { raised.push_back("headstart " + std::to_string(gear)); }));
        connections.push_back(SlideinPowerupHelper::OnScoreBoostActivated.Subscribe(
            [this](int32_t gear) { raised.push_back("booster " + std::to_string(gear)); }));
        // This is a different event from the button's own booster event. Because both write to the
        // same list, "booster 1" followed by "burst 1" proves that the button's event comes first.
        connections.push_back(ScoreBoostEvents::OnScoreBoostActivated.Subscribe(
            [this](int32_t gear) { raised.push_back("burst " + std::to_string(gear)); }));
    }
    // Undoes SetUp in reverse: the sale state is cleared while the base fixture is still up.
    void TearDown() override {
        SellConsumable::ResetForTests();
        IngameTest::TearDown();
    }
    // A run with the buttons slid in.
    void StartWithButtons() {
        // The order matters: the scene must exist before a run can start, and the run needs a
        // frame before there are buttons to settle.
        BuildGameScene();
        StartRun();
        Frame();
        SettleButtons();
    }
    // In the HUD's numbering the headstart is powerup 2 and the score booster powerup 1. Both
    // accessors dereference without a check, so the scene has to be built before they are called.
    engine::GameObject& HeadstartButton() const { return *Buttons().powerup2Button->gameObject(); }
    engine::GameObject& BoosterButton() const { return *Buttons().powerup1Button->gameObject(); }
    static int32_t Owned(UpgradeType type) { return InventorySave::GetAmount(type); }
    // Sets the stock to an exact count by adding the difference, which may be negative: with 3
    // owned, Own(type, 1) increases by -2. The result does not depend on what the save held
    // before.
    static void Own(UpgradeType type, int32_t count) { InventorySave::IncreaseAmount(type, count - Owned(type)); }
    // Hands over the events and leaves the list empty, so each call reports what was raised since
    // the last one.
    std::vector<std::string> Taken() { return std::exchange(raised, {}); }
    // Returns the rest of each line that begins with the event name, cutting the name and one
    // separator: "Boost headstart activated successfully=yes" gives "successfully=yes". Something
    // must follow the name, because substr throws when its start lies beyond the end of the line.
    std::vector<std::string> Logged(std::string_view event) {
        std::vector<std::string> lines;
        for (const std::string& line : analytics.lines)
            if (line.starts_with(event)) lines.push_back(line.substr(event.size() + 1));
        // Drops the lines of other events too, so a test that needs two events cannot ask for them
        // one after the other.
        analytics.lines.clear();
        return lines;
    }
    // Looked up at each call and not stored, since some tests tear the scene down and build
    // another midway.
    HeadstartState* Headstart() const {
        return GameStateMachine::Instance().GetState<HeadstartState>(GameStateMachine::HeadstartStateId);
    }

    // Events since the last Taken(), oldest first.
    std::vector<std::string> raised;
};

// Follows the stock from 2 to 0 over three taps. The first two each spend one and raise a gear;
// the third finds nothing to spend and turns into a sale.
TEST_F(SlideinButtonsTest, TwoOwnedHeadstartsGiveTwoGearsThenTheButtonOffersTheSale) {
    Own(UpgradeType::headstart2000, 2);
    StartWithButtons();
    ASSERT_TRUE(Buttons().HeadstartButtonIsActive());
    EXPECT_EQ(HeadstartButton().transform()->localPosition(), SlideinPowerupHelper::powerup2PositionOn);
    EXPECT_EQ(Buttons().powerup2AmountLabel->text(), "2");

    ASSERT_TRUE(TapOn(HeadstartButton()));
    EXPECT_EQ(StateId(), GameStateMachine::HeadstartStateId) << "the run takes the headstart";
    ASSERT_TRUE(TapOn(HeadstartButton()));
    // The value counts what was added to the first headstart, so two gears give 1, not 2.
    EXPECT_EQ(Headstart()->TurboHeadstart(), 1) << "the second lengthens it";
    EXPECT_EQ(Taken(), (std::vector<std::string>{"headstart 1", "headstart 2"}));
    EXPECT_EQ(Owned(UpgradeType::headstart2000), 0);
    // With selling allowed an empty stock reads "Buy"; with selling off the booster's label reads
    // "0", as a later test checks.
    EXPECT_EQ(Buttons().powerup2AmountLabel->text(), "Buy");
    EXPECT_TRUE(Buttons().HeadstartButtonIsActive()) << "selling during a run is allowed: the button stays";

    ASSERT_TRUE(TapOn(HeadstartButton()));
    EXPECT_TRUE(Taken().empty());
    // Compares addresses: the active consumable must be the shared headstart entry itself, not
    // just an equal one.
    EXPECT_EQ(SellConsumable::activeConsumable(), &SellableConsumable::headstart());
    EXPECT_TRUE(controller->IsPopupInQueue(SellConsumable::POPUP_NAME));
    // Still 1 from the second tap: offering the sale must not lengthen the flight.
    EXPECT_EQ(Headstart()->TurboHeadstart(), 1);
    // The tap that led to the sale is logged as well, as an unsuccessful use.
    EXPECT_EQ(Logged("Boost headstart activated"),
              (std::vector<std::string>{"successfully=yes", "successfully=yes", "successfully=no"}));
}

TEST_F(SlideinButtonsTest, TheThirdBoosterSlidesTheButtonOutAndRaisesTheMultiplier) {
    // Five are owned so that the stock cannot be what stops the button: three uses leave 2, and
    // only the limit of three gears is left to explain the slide.
    Own(UpgradeType::scorebooster, 5);
    StartWithButtons();
    for (int tap = 1; tap <= 3; ++tap) {
        ASSERT_TRUE(Buttons().ScoreboosterButtonIsActive()) << "tap " << tap;
        ASSERT_TRUE(TapOn(BoosterButton())) << "tap " << tap;
    }
    EXPECT_EQ(Taken(),
              (std::vector<std::string>{"booster 1", "burst 1", "booster 2", "burst 2", "booster 3", "burst 3"}));
    // Checked before any further frames: the button stops counting as active when the slide
    // begins, while its position reaches the off point only after SettleButtons below.
    EXPECT_FALSE(Buttons().ScoreboosterButtonIsActive()) << "the third use slides it out at once";
    EXPECT_EQ(Owned(UpgradeType::scorebooster), 2);
    EXPECT_TRUE(GameStats::Instance().ScoreBoosterActivated());
    EXPECT_EQ(GameStats::Instance().ScoreBoosterTier(), 3);
    SettleButtons();
    EXPECT_EQ(BoosterButton().transform()->localPosition(), SlideinPowerupHelper::powerup1PositionOff);
}

// The button that slides out puts its own glow back to rest, not the other button's.
TEST_F(SlideinButtonsTest, ASlidOutButtonRestsItsOwnGlow) {
    Own(UpgradeType::scorebooster, 5);
    // Keeps the headstart button in, so that there is a second glow which must stay untouched.
    Own(UpgradeType::headstart2000, 2);
    StartWithButtons();
    for (int tap = 1; tap <= 3; ++tap)
        ASSERT_TRUE(TapOn(BoosterButton())) << "tap " << tap;
    // A marker colour: a glow that is still red after the slide was not repainted by anything.
    const engine::Color lit(1, 0, 0, 1);
    // Painted after the third tap but before the slide has run its course, so the reset seen below
    // comes from the sliding out and not from the taps.
    Buttons()._powerup1ButtonGlow->SetColor(lit);
    Buttons()._powerup2ButtonGlow->SetColor(lit);
    SettleButtons();
    ASSERT_EQ(BoosterButton().transform()->localPosition(), SlideinPowerupHelper::powerup1PositionOff);
    EXPECT_EQ(Buttons()._powerup1ButtonGlow->color(), engine::Color(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR));
    EXPECT_EQ(Buttons()._powerup2ButtonGlow->color(), lit) << "the headstart's button is still in";
}

// One case with an empty stock. In the cases listed below, a button is shown when it was offered
// before and selling is allowed; either one missing keeps it away.
struct NoneOwned {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    bool offeredBefore; // the button was shown in an earlier run
    bool sellingAllowed;
    bool shown;
};

class NoneOwnedTest : public SlideinButtonsTest, public ::testing::WithParamInterface<NoneOwned> {};

TEST_P(NoneOwnedTest, TheButtonsShowOnlyToOfferASale) {
    const NoneOwned& c = GetParam();
    // Both flags and the setting are in place before the run starts, because the choice to show a
    // button is made as the run brings them in.
    OnboardingSave::SetAllowSellHeadstartDuringRun(c.offeredBefore);
    OnboardingSave::SetAllowSellScoreboosterDuringRun(c.offeredBefore);
    settings.values["consumables_sell_during_run"] = c.sellingAllowed ? "true" : "false";
    Own(UpgradeType::headstart2000, 0);
    Own(UpgradeType::scorebooster, 0);
    StartWithButtons();
    EXPECT_EQ(Buttons().HeadstartButtonIsActive(), c.shown);
    EXPECT_EQ(Buttons().ScoreboosterButtonIsActive(), c.shown);
    // A hidden button has no label or sale to check, so the case ends here.
    if (!c.shown) return;
    EXPECT_EQ(Buttons().powerup1AmountLabel->text(), "Buy");
    ASSERT_TRUE(TapOn(BoosterButton()));
    EXPECT_EQ(SellConsumable::activeConsumable(), &SellableConsumable::scorebooster());
    EXPECT_TRUE(controller->IsPopupInQueue(SellConsumable::POPUP_NAME));
    // A tap that opens the sale raises neither the button's event nor the burst.
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Logged("Boost scorebooster activated"), (std::vector<std::string>{"successfully=no"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoneOwnedTest,
                         ::testing::Values(NoneOwned{"NeverOffered", false, true, false},
                                           NoneOwned{"OfferedSellingOn", true, true, true},
                                           NoneOwned{"OfferedSellingOff", true, false, false}),
                         [](const ::testing::TestParamInfo<NoneOwned>& info) { return info.param.name; });

TEST_F(SlideinButtonsTest, AShownButtonIsOfferedInLaterRunsEvenWithNoneOwned) {
    Own(UpgradeType::scorebooster, 1);
    // Makes sure the flag starts off; otherwise finding it on after the run would prove nothing.
    ASSERT_FALSE(OnboardingSave::allowSellScoreboosterDuringRun());
    StartWithButtons();
    EXPECT_TRUE(OnboardingSave::allowSellScoreboosterDuringRun());
    EXPECT_FALSE(OnboardingSave::allowSellHeadstartDuringRun()) << "the headstart button did not show";
}

// The counterpart of the first test: with no sale to offer, the button has no reason to stay once
// the stock reaches 0, even though only one of the three gears was used.
TEST_F(SlideinButtonsTest, TheLastOwnedItemSlidesTheButtonOutWhenSellingIsOff) {
    settings.values["consumables_sell_during_run"] = "false";
    Own(UpgradeType::scorebooster, 1);
    StartWithButtons();
    ASSERT_TRUE(TapOn(BoosterButton()));
    EXPECT_EQ(Taken(), (std::vector<std::string>{"booster 1", "burst 1"}));
    EXPECT_FALSE(Buttons().ScoreboosterButtonIsActive());
    EXPECT_EQ(Buttons().powerup1AmountLabel->text(), "0");
}

TEST_F(SlideinButtonsTest, ASaleThatBuysNothingHidesItsButtonAtOnce) {
    // With none owned, the headstart button comes only because of this flag, and it must be there
    // to be tapped.
    OnboardingSave::SetAllowSellHeadstartDuringRun(true);
    Own(UpgradeType::headstart2000, 0);
    // One booster brings in the other button, so the test can tell hiding one from hiding both.
    Own(UpgradeType::scorebooster, 1);
    StartWithButtons();
    ASSERT_TRUE(TapOn(HeadstartButton()));
    ASSERT_EQ(SellConsumable::activeConsumable(), &SellableConsumable::headstart());
    // The consumables popup, closed without a purchase.
    SellConsumable::CompleteSelling(UpgradeType::headstart2000, 0);
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
    // No frame has passed since the sale was completed, so the button was placed there directly
    // and did not slide.
    EXPECT_EQ(HeadstartButton().transform()->localPosition(), SlideinPowerupHelper::powerup2PositionOff);
    EXPECT_TRUE(Buttons().ScoreboosterButtonIsActive()) << "the other button stays";
    EXPECT_TRUE(hud->scoreboosterTimePeriodIsActive()) << "the booster gauge's hide timer starts again";
}

TEST_F(SlideinButtonsTest, ATapWhileTheRunIsPausedDoesNothing) {
    Own(UpgradeType::headstart2000, 2);
    StartWithButtons();
    game->TriggerPause(true);
    // The tap still lands, as the hit test finds the button during a pause; it is the use that is
    // refused.
    ASSERT_TRUE(TapOn(HeadstartButton()));
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Owned(UpgradeType::headstart2000), 2);
    EXPECT_TRUE(Logged("Boost headstart activated").empty()) << "nothing is logged";
    EXPECT_EQ(StateId(), GameStateMachine::RunningStateId);
}

TEST_F(SlideinButtonsTest, AHeadstartTheRunCannotTakeSpendsNothing) {
    Own(UpgradeType::headstart2000, 2);
    StartWithButtons();
    // The flag is set directly because game->Die() would also take the buttons away, leaving
    // nothing to tap.
    game->isDead = true;
    ASSERT_TRUE(TapOn(HeadstartButton()));
    // Cleared before the checks so that the second tap below meets a run that can take the
    // headstart.
    game->isDead = false;
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Owned(UpgradeType::headstart2000), 2) << "nothing started: nothing spent";
    // A refused use must not move the gear on, or the next tap would report "headstart 2" for the
    // first one spent.
    EXPECT_EQ(Buttons().currentHeadstartGear(), 0);
    // Unlike a tap during a pause, which logs nothing, this refusal is logged as an unsuccessful
    // use.
    EXPECT_EQ(Logged("Boost headstart activated"), (std::vector<std::string>{"successfully=no"}));
    ASSERT_TRUE(TapOn(HeadstartButton()));
    EXPECT_EQ(Taken(), (std::vector<std::string>{"headstart 1"})) << "the next tap is the first gear";
}

TEST_F(SlideinButtonsTest, ATapOnAButtonIsNoGameInput) {
    Own(UpgradeType::scorebooster, 2);
    StartWithButtons();
    int gameInputs = 0;
    connections.push_back(VARNOK::Orvane::Inputs::InputManager::Instance()->OnInputEvent.Subscribe(
        [&](const void*, const VARNOK::Orvane::Inputs::InputEventArgs&) { ++gameInputs; }));
    // Two taps in a row, so that a double tap would also be noticed if the touches got through to
    // the runner.
    ASSERT_TRUE(TapOn(BoosterButton()));
    ASSERT_TRUE(TapOn(BoosterButton()));
    EXPECT_EQ(gameInputs, 0) << "neither a tap nor a double tap for the runner";
    // Two events per tap, booster and burst, for two taps. This shows that the taps did reach the
    // button and that the zero above is not due to missed touches.
    EXPECT_EQ(Taken().size(), 4u);
}

// What slides the buttons out before their time: a jetpack's start and the headstart
// flight's request take the headstart button; the save-me popup takes both.
TEST_F(SlideinButtonsTest, WhatSlidesTheButtonsOutEarly) {
    struct Case {
        const char* name;
        std::function<void()> happen;
        bool boosterStays;
    };
    // The actions look up their state when they are called, not when the table is filled, as the
    // scene they act on is built later, inside the loop.
    const Case cases[] = {
        {"a jetpack starts",
         [] {
             // Raises the start event alone, without putting the run into the jetpack state, so
             // the buttons' answer to the event is tested by itself.
             GameStateMachine::Instance().GetState<JetpackState>(GameStateMachine::JetpackStateId)->OnStart.Invoke();
         },
         true},
        {"the headstart flight asks", [this] { Headstart()->OnHidTurboHeadstartButtons.Invoke(); }, true},
        {"the save-me popup comes",
         [] { UIScreenController::OnChangedScreen.Invoke(std::string(UIScreens::SAVE_ME_POPUP)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stocked again in each round, because the round before ended with a new SetUp.
        Own(UpgradeType::headstart2000, 3);
        Own(UpgradeType::scorebooster, 3);
        StartWithButtons();
        ASSERT_TRUE(Buttons().HeadstartButtonIsActive());
        ASSERT_TRUE(Buttons().ScoreboosterButtonIsActive());
        c.happen();
        // Long enough for the slide to end, and well short of the five seconds after which the
        // buttons leave by themselves.
        Seconds(1.0f);
        EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
        EXPECT_EQ(HeadstartButton().transform()->localPosition(), SlideinPowerupHelper::powerup2PositionOff);
        EXPECT_EQ(Buttons().ScoreboosterButtonIsActive(), c.boosterStays);
        // Gives the next case a fresh scene. The calls stay paired: the framework's own TearDown
        // matches the last SetUp made here.
        TearDown();
        SetUp();
    }
}

// The button's editor chooses its input path: the click, or the press and its
// release (the model darkens while held). Either makes one use per tap.
TEST_F(SlideinButtonsTest, EitherInputPathMakesOneUsePerTap) {
    using Trigger = UIButtonSender::Trigger;
    for (const Trigger trigger : {Trigger::OnClick, Trigger::OnPress}) {
        SCOPED_TRACE(static_cast<int>(trigger));
        Own(UpgradeType::scorebooster, 2);
        StartWithButtons();
        // This reference and the material below belong to the current scene, so they are fetched
        // anew in each round and not used after TearDown.
        SlideinPowerupButton& button = *Buttons().powerup1Button.get();
        button.trigger = trigger;
        engine::Material& model = *button._headstartModel->GetComponent<engine::Renderer>()->material();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(BoosterButton());
        // The touches below are sent to a point and not through TapOn, so the test first confirms
        // that the point hits this button and nothing lying over it.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &BoosterButton());
        for (int tap = 1; tap <= 2; ++tap) {
            // Press and release are sent apart so that the state in between can be checked. A use
            // made on the press would show up here, before the release.
            Touch(centre, engine::TouchPhase::Began);
            EXPECT_TRUE(Taken().empty()) << "nothing while held";
            if (trigger == Trigger::OnPress) {
                // Compared as bytes, which avoids exact comparison of floating-point channels.
                EXPECT_EQ(engine::Color32(model.GetColor("_Color")), (engine::Color32{100, 100, 100, 0}));
            }
            Touch(centre, engine::TouchPhase::Ended);
            // The gear equals the tap number. If press and release both made a use, the first tap
            // would already give "booster 1", "burst 1", "booster 2", "burst 2".
            EXPECT_EQ(Taken(),
                      (std::vector<std::string>{"booster " + std::to_string(tap), "burst " + std::to_string(tap)}))
                << "tap " << tap;
            if (trigger == Trigger::OnPress) {
                EXPECT_EQ(engine::Color32(model.GetColor("_Color")), (engine::Color32{255, 255, 255, 0}));
            }
        }
        EXPECT_EQ(Owned(UpgradeType::scorebooster), 0);
        TearDown();
        SetUp();
    }
}

// The pogostick slides out a headstart button that never came: it does so with the
// spring the button was given when the buttons were set up, switched off till then.
TEST_F(SlideinButtonsTest, AButtonSlidOutMidRunUsesTheSpringItWasSetUpWith) {
    BuildGameScene();
    StartRun();
    Frame();
    // Kept to be compared after the hide, which must reuse this component and not add another.
    auto* spring = HeadstartButton().GetComponent<engine::ui::SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
    // Moves the button away from its off position by hand, so that there is a way to travel and
    // the final position can only come from the spring.
    HeadstartButton().transform()->SetLocalPosition({0, 0, 0});
    Buttons().HideHeadstart();
    EXPECT_EQ(HeadstartButton().GetComponent<engine::ui::SpringPosition>(), spring);
    EXPECT_TRUE(spring->enabled());
    Seconds(2.0f);
    EXPECT_EQ(HeadstartButton().transform()->localPosition(), SlideinPowerupHelper::powerup2PositionOff);
    EXPECT_FALSE(spring->enabled()) << "off again once there";
}

// Each button has its own timer. With the booster tapped at 3 s, the check at 5.5 s is past the
// headstart's five seconds but only 2.5 s after the tap. Another 3 s makes 5.5 s since the tap,
// and the booster is gone too. Any time spent in SettleButtons comes on top of the headstart's
// figure.
TEST_F(SlideinButtonsTest, TheButtonsSlideOutFiveSecondsAfterTheyCameOrTheLastTap) {
    Own(UpgradeType::headstart2000, 3);
    Own(UpgradeType::scorebooster, 3);
    StartWithButtons();
    Seconds(3.0f);
    ASSERT_TRUE(TapOn(BoosterButton()));
    Seconds(2.5f);
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive()) << "five seconds after it came";
    EXPECT_TRUE(Buttons().ScoreboosterButtonIsActive()) << "the tap gave it five more";
    Seconds(3.0f);
    EXPECT_FALSE(Buttons().ScoreboosterButtonIsActive());
}

TEST_F(SlideinButtonsTest, AReviveResetsOnlyTheHeadstartGear) {
    Own(UpgradeType::headstart2000, 5);
    Own(UpgradeType::scorebooster, 5);
    StartWithButtons();
    // Uses up the booster's three gears, while the headstart below takes one, so a reset of either
    // would be visible.
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(TapOn(BoosterButton()));
    ASSERT_TRUE(TapOn(HeadstartButton()));
    ASSERT_EQ(Buttons().currentScoreboosterGear(), 3);
    ASSERT_EQ(Buttons().currentHeadstartGear(), 1);
    // Raises the event by itself, without a death, so what changes next is the answer to the
    // revive alone.
    Game::OnGameRevived.Invoke();
    EXPECT_EQ(Buttons().currentHeadstartGear(), 0);
    EXPECT_EQ(Buttons().currentScoreboosterGear(), 3);
    EXPECT_EQ(Headstart()->TurboHeadstart(), 0);
    // Both are put away first, so whatever is active afterwards was brought in by ShowPowerups.
    Buttons().HidePowerup1(true);
    Buttons().HidePowerup2(true);
    Buttons().ShowPowerups();
    EXPECT_TRUE(Buttons().HeadstartButtonIsActive());
    // Two boosters are still owned, 5 minus 3, so it is the gear kept across the revive and not
    // the stock that holds the button back. The headstart, back at gear 0 with 4 left, may come
    // again.
    EXPECT_FALSE(Buttons().ScoreboosterButtonIsActive()) << "three boosters a run";
}

TEST_F(SlideinButtonsTest, AReviveBringsTheButtonsBackWhenTheRunAllowsIt) {
    Own(UpgradeType::headstart2000, 3);
    StartWithButtons();
    game->Die();
    Frame();
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive()) << "the revive offer takes them away";
    game->Revive(false, false, false);
    // The buttons are checked one frame after the revive.
    Frame();
    EXPECT_TRUE(Buttons().HeadstartButtonIsActive()) << "the setting allows power-ups on a revive by default";
}

TEST_F(SlideinButtonsTest, AReviveTheOnlineSettingDoesNotAllowThemForBringsNoButtons) {
    settingscache::UseBuild();
    settingscache::Use({{"consumables_allow_on_revive", "false"}});
    // The settings go back to the built-in ones whatever the outcome.
    struct Restore {
        // A destructor is used because a failing ASSERT returns from the test body at once and
        // would skip plain cleanup lines at its end.
        ~Restore() {
            Info::OnlineSettings::ResetForTests();
            BuildConfiguration::Restore();
        }
    } restore;
    Own(UpgradeType::headstart2000, 3);
    StartWithButtons();
    ASSERT_TRUE(Buttons().HeadstartButtonIsActive()) << "the setting is about revives only";
    ASSERT_FALSE(IngameScreen::allowPowerupsOnRevive());
    game->Die();
    Frame();
    game->Revive(false, false, false);
    // Gives the buttons many more frames than the single one in which the allowed revive brings
    // them back, so a late arrival would be caught too.
    Frames(30);
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
}

TEST_F(SlideinButtonsTest, ANewRunTheRunControllerHasNotCalledThemForPutsTheButtonsAwayAtOnce) {
    Own(UpgradeType::headstart2000, 3);
    Own(UpgradeType::scorebooster, 3);
    StartWithButtons();
    ASSERT_TRUE(Buttons().HeadstartButtonIsActive());
    ASSERT_TRUE(Buttons().ScoreboosterButtonIsActive());
    // This flag stands for the run controller's call. The start event is then raised with no frame
    // after it, so the checks see what the handler itself did.
    game->isReadyForSlideinPowerups = false;
    Game::OnGameStarted.Invoke();
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
    EXPECT_FALSE(Buttons().ScoreboosterButtonIsActive());
    EXPECT_EQ(HeadstartButton().transform()->localPosition(), SlideinPowerupHelper::powerup2PositionOff)
        << "at once, no slide";
    EXPECT_EQ(BoosterButton().transform()->localPosition(), SlideinPowerupHelper::powerup1PositionOff);
}

TEST_F(SlideinButtonsTest, OnTheTutorialTrackNoButtonComes) {
    Own(UpgradeType::headstart2000, 3);
    // Set before the scene is built, so that the run starts on the tutorial track; the assertion
    // below confirms that it did.
    OnboardingSave::SetIsTutorialCompleted(false);
    BuildGameScene();
    StartRun();
    ASSERT_TRUE(game->IsRunningOnTutorialTrack());
    // Even when the run controller would allow them.
    game->isReadyForSlideinPowerups = true;
    // About one second at the 60 frames a second on which the timings of these tests rest.
    Frames(60);
    EXPECT_FALSE(Buttons().HeadstartButtonIsActive());
}

TEST_F(SlideinButtonsTest, TheGlowsPulseTwiceEachThenRest) {
    Own(UpgradeType::headstart2000, 3);
    Own(UpgradeType::scorebooster, 3);
    StartWithButtons();
    // When each glow comes up to its full colour, over one cycle of the loop.
    const float full = engine::Color(GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR).a;
    std::vector<std::pair<int, int>> peaks; // (button, frame)
    // Remembers whether each glow was at full in the frame before, so a pulse that stays at full
    // for several frames is entered once, at its first.
    bool up[2] = {false, false};
    // 240 frames are 4 s. One cycle takes 18 + 42 + 18 + 96 = 174 frames from one first pulse to
    // the next, so four peaks must fit, while a fifth depends on how late the first one came.
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        for (int button = 0; button < 2; ++button) {
            const engine::ui::Sprite* glow =
                button == 0 ? Buttons()._powerup1ButtonGlow.get() : Buttons()._powerup2ButtonGlow.get();
            // The small margin accepts a frame that lands just short of the full alpha, as the
            // fade moves in steps of whole frames.
            const bool atFull = glow->color().a > full - 0.01f;
            if (atFull && !up[button]) peaks.emplace_back(button, frame);
            up[button] = atFull;
        }
    }
    // An assertion and not an expectation, because the lines below index the first four entries.
    ASSERT_GE(peaks.size(), 4u);
    EXPECT_EQ(peaks[0].first, 0);
    EXPECT_EQ(peaks[1].first, 0);
    EXPECT_EQ(peaks[2].first, 1);
    EXPECT_EQ(peaks[3].first, 1);
    // 0.1 s between a button's two pulses (each 0.2 s), 0.5 s between the buttons.
    EXPECT_NEAR(peaks[1].second - peaks[0].second, 18, 2);
    // Peak to peak is a pulse plus the gap: 0.2 s + 0.5 s = 0.7 s, or 42 frames. In the same way
    // 0.2 s + 0.1 s gives the 18 frames above.
    EXPECT_NEAR(peaks[2].second - peaks[1].second, 42, 2);
    if (peaks.size() > 4) {
        EXPECT_EQ(peaks[4].first, 0);
        // 0.2 s of pulse and 1.4 s of rest make 1.6 s, or 96 frames.
        EXPECT_NEAR(peaks[4].second - peaks[3].second, 96, 3) << "1.4 s of rest, then the score booster again";
    }
    EXPECT_LT(Buttons()._powerup1ButtonGlow->color().a, full) << "each pulse fades back";
}

// The menus over a run switch the HUD off, and leaving for them lifts the run's pause
// again (the memory benchmark does so each frame): a HUD that is off restarts no
// glow, so nothing is scheduled on it and nothing is logged.
TEST_F(SlideinButtonsTest, APauseLiftedWhileTheButtonsAreOffSchedulesNothing) {
    Own(UpgradeType::headstart2000, 2);
    StartWithButtons();
    // Switches off the object that holds the buttons while the run goes on, so the pause events
    // still arrive with the HUD off.
    Buttons().gameObject()->SetActive(false);
    // Capturing starts here, so messages from building the scene and starting the run are not
    // counted.
    engine::ScopedLogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        // Pausing and lifting the pause within the same frame, three times over, gives a restart
        // on each lift three chances to log an error.
        game->TriggerPause(true);
        game->TriggerPause(false);
        Frame();
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    Buttons().gameObject()->SetActive(true);
}

TEST_F(SlideinButtonsTest, AnUninitialisedButtonLogsAndDoesNothing) {
    engine::GameObject* object = engine::GameObject::Create("LoneButton");
    // Added to a bare object and never set up, so both forms of Send must stop at the check; each
    // logs its own error, hence the count of 2.
    auto* button = object->AddComponent<SlideinPowerupButton>();
    engine::ScopedLogCapture log;
    button->Send();
    button->Send(true);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("LoneButton was used without being initialized"));
}

} // namespace

// A later run's buttons come with the timed calls and the glow of the first run's,
// named the same: bringing them again takes nothing from the heap.
TEST_F(SlideinButtonsTest, TheButtonsComingAgainTakeNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the buttons' glow is a routine, whose frame comes from the heap under AddressSanitizer";
#endif
    Own(UpgradeType::headstart2000, 3);
    Own(UpgradeType::scorebooster, 3);
    StartWithButtons();
    // Outlasts the five seconds the buttons stay, so the first showing, which may allocate, is
    // over before anything is measured.
    Seconds(6.0f);
    ASSERT_FALSE(Buttons().HeadstartButtonIsActive());
    // Two rounds, so that the second shows the reuse goes on and was not a matter of one spare
    // left from the first run.
    for (int again = 0; again < 2; ++again) {
        // Setting this again makes the next frame bring the buttons in, within the same run and
        // without a new scene.
        Game::Instance()->isReadyForSlideinPowerups = true;
        long long made = 0;
        {
            // The scope covers the one frame that brings the buttons in. The count is copied out
            // before the scope ends, and the check stands outside so that its own allocations are
            // not counted.
            const enginetest::AllocationScope heap;
            Frame();
            made = heap.Made();
        }
        EXPECT_EQ(made, 0) << again;
        SettleButtons();
        EXPECT_TRUE(Buttons().HeadstartButtonIsActive()) << again;
        EXPECT_TRUE(Buttons().ScoreboosterButtonIsActive()) << again;
        // Lets the buttons leave again, so the next round also starts with both away.
        Seconds(6.0f);
        EXPECT_FALSE(Buttons().HeadstartButtonIsActive()) << again;
    }
}
