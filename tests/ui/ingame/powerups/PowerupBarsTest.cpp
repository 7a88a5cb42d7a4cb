// The HUD's power-up timer bars (which power-ups get one, where they stand, the
// board's cool-down, the double multiplier's pulse) and the run's message label.
#include "../IngameTestSupport.h"

#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/Widget.h"
#include "game/powerups/PlusMultiplier.h"
#include "platform/DeviceInfo.h"
#include "progression/records/ActivePowerup.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/ingame/powerups/UIPowerupHandler.h"
#include "ui/ingame/powerups/UIPowerupHelper.h"

#include <cmath>
#include <numbers>
#include <set>

namespace {

using VARNOK::Orvane::Game;

// The HUD over the menu: nothing counts the power-ups' time down but the test.
class PowerupBarsTest : public IngameTest {
protected:
    // Pushes the HUD without starting a run and finds the bars' handler beneath it. Tests call
    // this before Run(), which relies on the power-ups' time being paused here at the end.
    void ShowHud() {
        BuildGameScene();
        controller->PushScreen(UIScreens::INGAME_SCREEN);
        Frame();
        hud = IngameScreen::instance();
        ASSERT_NE(hud, nullptr);
        bars = hud->gameObject()->GetComponentInChildren<UIPowerupHandler>(true);
        ASSERT_NE(bars, nullptr);
        // The power-ups' time stands still: the bars show what the test set.
        GameStats::Instance().SetIsPausedPowerups(true);
    }
    // The power-ups with these seconds left, most first in the statistics' list.
    static void Run(const std::vector<std::pair<UpgradeType, float>>& powerups) {
        // Triggers the power-ups in the order given and writes their time left straight into the
        // records, so the times do not depend on the upgrades owned.
        GameStats& stats = GameStats::Instance();
        for (const auto& [type, seconds] : powerups)
            stats.TriggerPowerup(type, false)->timeLeft = seconds;
        // One more that runs out at once: its going sorts the list.
        stats.SetIsPausedPowerups(false);
        stats.TriggerPowerup(UpgradeType::mysteryPowerup, false)->timeLeft = -1;
        // A step of zero takes nothing from the others' times but still removes the expired one,
        // and with that the list is sorted. The pause is lifted around it because paused power-ups
        // are not updated, and is set again so that later frames leave the times as they are.
        stats.UpdatePowerupTimes(0);
        stats.SetIsPausedPowerups(true);
    }
    // Lists the active bars in slot order. Missing and inactive slots are skipped, so the result
    // tells the order of the bars but not whether a slot between them is empty.
    std::vector<UpgradeType> Shown() const {
        std::vector<UpgradeType> shown;
        for (int32_t i = 0; i < UIPowerupHandler::MAX_SHOWABLE_PROGRESS_BARS; ++i)
            if (const UIPowerupHelper* bar = bars->slot(i); bar && bar->gameObject()->activeSelf())
                shown.push_back(bar->shownType());
        return shown;
    }
    engine::Vector3 Container(int32_t i) const { return bars->slot(i)->container->localPosition(); }

    UIPowerupHandler* bars = nullptr;
};

TEST_F(PowerupBarsTest, NinePowerUpsGetTheEightBarsOfTheMostTimeLeft) {
    // The times run from 9 down to 1 in mixed order. The bars must sort them and leave out the
    // ninth, the sneakers with 1 second.
    ShowHud();
    Run({{UpgradeType::coinmagnet, 3},
         {UpgradeType::scorebooster, 9},
         {UpgradeType::supersneakers, 1},
         {UpgradeType::doubleMultiplier, 7},
         {UpgradeType::hoverboard, 5},
         {UpgradeType::doubleJump, 2},
         {UpgradeType::plusMultiplier, 8},
         {UpgradeType::doubleCoinsMysteryPowerup, 4},
         {UpgradeType::letters, 6}});
    Frame();
    EXPECT_EQ(Shown(), (std::vector<UpgradeType>{UpgradeType::scorebooster, UpgradeType::plusMultiplier,
                                                 UpgradeType::doubleMultiplier, UpgradeType::letters,
                                                 UpgradeType::hoverboard, UpgradeType::doubleCoinsMysteryPowerup,
                                                 UpgradeType::coinmagnet, UpgradeType::doubleJump}));
    // Fewer power-ups: the bars beyond them go away.
    GameStats::Instance().ClearPowerups();
    Run({{UpgradeType::coinmagnet, 3}, {UpgradeType::scorebooster, 9}});
    Frame();
    EXPECT_EQ(Shown(), (std::vector<UpgradeType>{UpgradeType::scorebooster, UpgradeType::coinmagnet}));
}

TEST_F(PowerupBarsTest, TheBarsStandInTwoColumnsOrInOneBesideTheButtons) {
    InventorySave::IncreaseAmount(UpgradeType::headstart2000, 1);
    ShowHud();
    // One bar's width and height serve for the expected places of all the others.
    const UIPowerupHelper& bar = *bars->slot(3);
    const int32_t width = bar.getSliderWidth();
    const float height = bar.getSliderHeight();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    struct Expected {
        int32_t bar;
        bool right;
        float x;
        float y;
    };
    // In two columns bar i stands in row i / 2, in one column in row i, and row r lies at (r + 1)
    // * 6 + r * height + 5. With a height of 20, bar 3 stands at 12 + 20 + 5 = 37 in two columns
    // and at 24 + 60 + 5 = 89 in one.
    auto check = [&](const std::vector<Expected>& expected) {
        for (const Expected& e : expected) {
            SCOPED_TRACE("bar " + std::to_string(e.bar));
            EXPECT_EQ(bars->isAnchoredRight(e.bar), e.right);
            EXPECT_FLOAT_EQ(Container(e.bar).x, e.x);
            EXPECT_FLOAT_EQ(Container(e.bar).y, e.y);
        }
    };
    const auto left = 26.0f;
    // A bar on the right is placed by its left edge, so its x depends on the width: a bar 100 wide
    // stands at -87.
    const auto right = static_cast<float>(13 - width);
    // Two columns: rows of two, 6 units apart, from 5 above the bottom.
    check({{0, false, left, 6 + 5},
           {1, true, right, 6 + 5},
           {2, false, left, 2 * 6 + height + 5},
           {3, true, right, 2 * 6 + height + 5},
           {7, true, right, 4 * 6 + 3 * height + 5}});
    // The slide-in buttons come: one column on the right.
    Buttons().ShowPowerups();
    ASSERT_TRUE(bars->isPowerupButtonsShowing());
    check(
        {{0, true, right, 6 + 5}, {2, true, right, 3 * 6 + 2 * height + 5}, {3, true, right, 4 * 6 + 3 * height + 5}});
    Buttons().HidePowerup2(true);
    EXPECT_FALSE(bars->isPowerupButtonsShowing());
    // Back in two columns, bars 2 and 3 share a row again.
    check({{2, false, left, 2 * 6 + height + 5}, {3, true, right, 2 * 6 + height + 5}});
}

TEST_F(PowerupBarsTest, WhileTheRunnerIsDeadTheBarsKeepTheirPlaces) {
    InventorySave::IncreaseAmount(UpgradeType::headstart2000, 1);
    ShowHud();
    Buttons().ShowPowerups();
    ASSERT_TRUE(bars->isPowerupButtonsShowing());
    // Set by hand, without a real death, so that the one thing tested is how the bars take the
    // hiding of the buttons. It is set back by hand at the end.
    game->isDead = true;
    Buttons().HidePowerups();
    EXPECT_TRUE(bars->isPowerupButtonsShowing()) << "one column through the revive offer";
    game->isDead = false;
}

TEST_F(PowerupBarsTest, AnEnabledBarMeasuresItsWidthFirstAndFillsFromTheNextFrame) {
    ShowHud();
    Run({{UpgradeType::coinmagnet, 5}});
    Frame();
    const UIPowerupHelper& bar = *bars->slot(0);
    const float before = bar.slider->value();
    EXPECT_GT(bar.sliderSteps(), 0) << "the first frame measured the bar";
    EXPECT_FLOAT_EQ(bar.slider->value(), before);
    Frame();
    // The fill is the time left over the power-up's full duration at its current upgrade: 5
    // seconds of 10 would fill half the bar. Time is paused, so the 5 is still exact after two
    // frames.
    const float duration = PlayerUpgrades::GetUpgradeDuration(UpgradeType::coinmagnet);
    ASSERT_GT(duration, 0);
    EXPECT_FLOAT_EQ(bar.slider->value(), 5.0f / duration);
}

TEST_F(PowerupBarsTest, ABoardCoolingDownHidesItsBarAndBlinksItsIcon) {
    // Brings the count to exactly four whatever was owned before: with 1 it adds 3, with 6 it
    // takes 2 away.
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, 4 - InventorySave::GetAmount(UpgradeType::hoverboard));
    ShowHud();
    Run({{UpgradeType::hoverboard, 2}});
    // Two frames, because a bar spends its first one on measuring itself.
    Frames(2);
    UIPowerupHelper& bar = *bars->slot(0);
    EXPECT_EQ(bar.amountLabel->text(), "4") << "the boards owned";
    EXPECT_TRUE(bar.amountLabel->enabled());
    EXPECT_TRUE(bar.slider->gameObject()->activeSelf());
    struct Case {
        float timeLeft;
        float shade; // 0.5 grey to 1 white
    };
    // Below zero the time left counts the cool-down. The shade falls from white at 0 to grey at a
    // quarter of a second and is white again at half a second, so -0.125 gives 1 - 2 * 0.125 =
    // 0.75, and -0.375, on the way back up, gives 0.75 too.
    for (const Case& c : {Case{-0.125f, 0.75f}, Case{-0.25f, 0.5f}, Case{-0.5f, 1.0f}, Case{-0.375f, 0.75f}}) {
        SCOPED_TRACE(c.timeLeft);
        // Written straight into the record. The power-ups' time is paused, so the expired board is
        // not removed before its bar is read.
        GameStats::Instance().GetActivePowerups().front()->timeLeft = c.timeLeft;
        Frame();
        EXPECT_FALSE(bar.slider->gameObject()->activeSelf());
        // White and the greys between have equal channels, so one channel of each sprite is
        // enough.
        EXPECT_NEAR(bar.icon->color().r, c.shade, 0.001f);
        EXPECT_NEAR(bar.iconBG->color().g, c.shade, 0.001f);
    }
}

// A high-resolution screen nudges the board count half a unit right, once.
TEST_F(PowerupBarsTest, OnAHighResolutionScreenTheBoardCountMovesHalfAUnitOnce) {
    struct Case {
        int32_t width;
        int32_t height;
        float shift;
    };
    for (const Case& c : {Case{960, 1920, 0.5f}, Case{320, 480, 0.0f}}) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetResolution(c.width, c.height);
        // Reset after the resolution is set, so that the device's details are worked out from the
        // new size and not kept from the last case.
        DeviceInfo::ResetForTests();
        InventorySave::IncreaseAmount(UpgradeType::hoverboard, 2 - InventorySave::GetAmount(UpgradeType::hoverboard));
        ShowHud();
        Run({{UpgradeType::hoverboard, 5}});
        UIPowerupHelper& bar = *bars->slot(0);
        // Read before the first frame after the bar's start, since the nudge comes with the
        // frames.
        const float start = bar.amountLabel->transform()->localPosition().x;
        // Ten frames, because a nudge repeated in each of them would add up to 5 units instead of
        // 0.5.
        Frames(10);
        EXPECT_FLOAT_EQ(bar.amountLabel->transform()->localPosition().x, start + c.shift);
        // Each case needs a scene built at its own resolution. The last pass sets up again as
        // well, so the teardown that follows the test finds a fixture to take down.
        TearDown();
        SetUp();
    }
    DeviceInfo::ResetForTests();
}

TEST_F(PowerupBarsTest, WhatTheMysteryPowerUpGivesShowsOnTheMysteryBackground) {
    ShowHud();
    struct Case {
        UpgradeType type;
        bool mystery;
    };
    for (const Case& c : {Case{UpgradeType::plusMultiplier, true}, Case{UpgradeType::doubleJump, true},
                          Case{UpgradeType::doubleCoinsMysteryPowerup, true}, Case{UpgradeType::coinmagnet, false},
                          Case{UpgradeType::jetpack, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Leaves the case's power-up alone in the list, so it is the one in slot 0.
        GameStats::Instance().ClearPowerups();
        Run({{c.type, 5}});
        Frame();
        const UIPowerupHelper& bar = *bars->slot(0);
        EXPECT_EQ(bar.iconBGMystery->gameObject()->activeSelf(), c.mystery);
        EXPECT_EQ(bar.iconBG->gameObject()->activeSelf(), !c.mystery);
        // The count belongs to the hoverboard, which is not among these cases.
        EXPECT_FALSE(bar.amountLabel->enabled());
    }
}

TEST_F(PowerupBarsTest, TheDoubleMultiplierPulsesTheLabelAndItsEndRestoresTheBoostersColour) {
    ShowHud();
    engine::ui::Label& label = *hud->multiplierLabel.get();
    Run({{UpgradeType::doubleMultiplier, 5}});
    // Red runs from white's 1 over green's 0.58 to dark green's 0.33 and back.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, label.color().r);
        highest = std::max(highest, label.color().r);
    }
    // The limits stay a little short of 0.33 and 1, since a frame need not fall exactly on either
    // end of the pulse.
    EXPECT_LT(lowest, 0.40f) << "dark green is reached";
    EXPECT_GT(highest, 0.93f) << "white is reached";
    EXPECT_EQ(label.color().a, 1.0f);
    // The booster is switched on before the double multiplier ends, so the label has the booster's
    // colour to return to.
    GameStats::Instance().SetScoreBoosterActivated(true);
    GameStats::Instance().ClearPowerups();
    Frame();
    EXPECT_EQ(label.color(), IngameScreen::SCOREBOOSTER_ACTIVE_COLOR);
}

// ---- the message label

class MessageTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        BuildGameScene();
        message = UIMessageHelper::instance();
        ASSERT_NE(message, nullptr);
        // Counts how often the helper says it can take another message. The tests use this to tell
        // a finished message from one that was replaced.
        connections.push_back(message->readyForNextMessage.Subscribe([this] { ++ready; }));
    }
    engine::ui::Label& Label() const { return *message->label(); }
    // Both must be on: a finished message switches its object off, while a hidden one has just its
    // label disabled.
    bool Showing() const { return message->gameObject()->activeSelf() && Label().enabled(); }

    UIMessageHelper* message = nullptr;
    int ready = 0;
};

TEST_F(MessageTest, AMessageShowsTwoSecondsIsSquashedAndGoes) {
    RunInterface::instance()->ShowMessage("Double Jump", true);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Label().text(), "Double Jump");
    EXPECT_EQ(Label().fontSize(), 30);
    // Copied before the squash, as the measure for the full height and for its return.
    const engine::Vector3 scale = message->transform()->localScale();
    // The message stands at full height for two seconds, is being squashed at 2.1, is flat at 2.4
    // and gone by 2.8. Only then does it report itself ready, with its text cleared and its height
    // restored for the next one.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(message->transform()->localScale().y, scale.y);
    Seconds(0.2f);
    EXPECT_LT(message->transform()->localScale().y, scale.y);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(message->transform()->localScale().y, 0.0f);
    EXPECT_EQ(ready, 0);
    Seconds(0.4f);
    EXPECT_FALSE(message->gameObject()->activeSelf());
    EXPECT_TRUE(Label().text().empty());
    EXPECT_FLOAT_EQ(message->transform()->localScale().y, scale.y);
    EXPECT_EQ(ready, 1);

    message->ShowMessage("queued", false);
    EXPECT_EQ(Label().fontSize(), 20);
}

TEST_F(MessageTest, ANewMessageGetsItsWholeTimeAndOnlyTheLastFadeTells) {
    message->ShowMessage("first", true);
    // The second message comes just before the first would begin to fade. One second later, at 2.9
    // in all, the first one's end would be past, so a fade left running would have hidden the
    // second.
    Seconds(1.9f);
    message->ShowMessage("second", true);
    Seconds(1.0f);
    EXPECT_TRUE(Showing()) << "the first message's fade does not end the second";
    EXPECT_EQ(Label().text(), "second");
    EXPECT_EQ(ready, 0);
    Seconds(2.0f);
    EXPECT_FALSE(message->gameObject()->activeSelf());
    // Two messages, one signal: the replaced one reports nothing.
    EXPECT_EQ(ready, 1);
}

TEST_F(MessageTest, AHiddenMessageStaysHiddenUntilTheNextOne) {
    // After DisableShowLabel(), lifting the temporary hiding brings back only an empty label. One
    // that still holds text was cut off and stays hidden, so an old message does not reappear.
    struct Case {
        const char* name;
        bool withText;
        bool temporaryHidden;
        bool enabled;
    };
    const Case cases[] = {
        {"a message cut off", true, false, false},
        {"a message cut off, hidden for a while", true, true, false},
        {"an empty label", false, false, true},
        {"an empty label hidden for a while", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        message->ShowMessage("text", false);
        // Emptied after the message was shown, because showing it sets the text.
        if (!c.withText) Label().SetText({});
        message->DisableShowLabel();
        EXPECT_FALSE(Label().enabled());
        message->SetTemporaryHidden(c.temporaryHidden);
        EXPECT_EQ(Label().enabled(), c.enabled);
    }
    // A new message enables the label even though the last case left it temporarily hidden.
    message->ShowMessage("next", false);
    EXPECT_TRUE(Label().enabled());
}

TEST_F(MessageTest, AnotherScreenOnTopHidesTheMessage) {
    // The HUD is on top when the message comes, so it is the next push that hides the label.
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    message->ShowMessage("text", false);
    controller->PushScreen("StoreScreen");
    EXPECT_FALSE(Label().enabled());
}

} // namespace
