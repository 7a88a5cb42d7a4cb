// The HUD's boxes and labels: the score in six digits and more, the multiplier's
// box and count-up, the coins' blink, the hunt counter, the pause button and the
// revive count.
#include "../IngameTestSupport.h"
#include "engine/CountedAllocations.h"

#include "engine/math/Mathf.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "platform/deviceutility/IOSViewController.h"
#include "support/SafeAreaTestSupport.h"

#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/run/InputManager.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/missions/MissionType.h"
#include "social/SocialManager.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/GlobalColors.h"

#include <cmath>

namespace {

using VARNOK::Orvane::Game;

// Colours compared channel by channel within a small tolerance.
::testing::AssertionResult Near(engine::Color actual, engine::Color expected, float tolerance = 0.02f) {
    // The distance is the largest gap of the four channels, alpha included, so one channel that is
    // off fails the check even when the other three match exactly.
    const float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                              std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

// Drops the first character and reads the rest, so "x10" gives 10. An empty text or a lone "x"
// gives 0 instead of making std::stoi throw.
int32_t ReadNumber(const std::string& multiplier) {
    return multiplier.size() > 1 ? std::stoi(multiplier.substr(1)) : 0;
}

// The HUD shown over the menu, so the run's own metres do not move the score.
class HudTest : public IngameTest {
protected:
    // Pushes the HUD straight onto the controller without StartRun. The frame comes before the
    // instance is read, and the scene has to be built first because it provides the controller.
    void ShowHud() {
        BuildGameScene();
        controller->PushScreen(UIScreens::INGAME_SCREEN);
        Frame();
        hud = IngameScreen::instance();
        ASSERT_NE(hud, nullptr);
    }
    // Looks the label up through hud on each call, so it may be used only after hud has been set.
    engine::ui::Label& Multiplier() const { return *hud->multiplierLabel.get(); }
};

// The start positions and width are read while the score still has six digits, so each case is
// checked as an offset from them. For 12345678 there are two digits beyond six: the label and the
// multiplier's box move 22 units to the left, and the background grows by 22.
TEST_F(HudTest, TheScoreShowsSixDigitsAndTheBoxGrowsElevenUnitsForEachMore) {
    ShowHud();
    const engine::Vector3 label = hud->scoreLabel->transform()->localPosition();
    const engine::Vector3 box = hud->_multiplier->localPosition();
    const int32_t width = hud->scoreBG->width();
    struct Case {
        float meters; // the score at multiplier 1
        const char* text;
        int32_t extraDigits;
    };
    // The score only grows within a run.
    const Case cases[] = {
        {0, "000000", 0},      {7, "000007", 0},        {12345, "012345", 0},
        {123456, "123456", 0}, {1234567, "1234567", 1}, {12345678, "12345678", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The metres are written directly and the label is read a frame later. The cases must stay
        // in rising order, since a lower score would not replace a higher one.
        GameStats::Instance().SetMetersInCurrentGame(c.meters);
        Frame();
        EXPECT_EQ(hud->scoreLabel->text(), c.text);
        const float shift = 11.0f * static_cast<float>(c.extraDigits);
        EXPECT_FLOAT_EQ(hud->scoreLabel->transform()->localPosition().x, label.x - shift);
        EXPECT_FLOAT_EQ(hud->_multiplier->localPosition().x, box.x - shift);
        // Only x may change: the multiplier's box slides sideways to make room and keeps its
        // height on the screen.
        EXPECT_FLOAT_EQ(hud->_multiplier->localPosition().y, box.y);
        EXPECT_EQ(hud->scoreBG->width(), width + 11 * c.extraDigits);
    }
}

// With no bonus running the multiplier is the mission set plus one, so set 4 shows x5 and set 29
// shows x30. The box has one width for a single digit and another for two.
TEST_F(HudTest, TheMultiplierBoxFitsItsText) {
    ShowHud();
    struct Case {
        int32_t missionSet;
        bool doubleScore;
        const char* text;
        int32_t width;
    };
    // The last case goes back from x30 to x1, so the box must also shrink again from 44 to 34, not
    // just grow.
    const Case cases[] = {
        {4, false, "x5", 34},
        {9, false, "x10", 44},
        {29, false, "x30", 44},
        {0, false, "x1", 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSave::SetCurrentMissionSet(c.missionSet);
        // The test raises the change event itself after writing the save. No frame runs before the
        // checks, so the text and the box must both be updated inside the event's handler.
        ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged();
        EXPECT_EQ(Multiplier().text(), c.text);
        EXPECT_EQ(hud->multiplierBG->width(), c.width);
    }
}

// Takes the box through its third width. "x80" has three characters and keeps the 44 of "x10",
// while "x104" has four and needs 50.
TEST_F(HudTest, AFourCharacterMultiplierWidensTheBoxToFifty) {
    PlayerSave::SetCurrentMissionSet(29);
    BuildGameScene();
    StartRun();
    // Thirty for the mission sets, ten of the plus multiplier, doubled: the doubled
    // value shows at once, without a count-up.
    Powerups().Add(*Powerups().Get(RunPowerup::PlusMultiplier));
    // The bonuses are added before the factor is applied: 30 + 10 = 40, doubled to 80. Doubling
    // only the mission sets' part would give 70.
    Powerups().Add(*Powerups().Get(RunPowerup::DoubleScoreMultiplier));
    Frames(2);
    ASSERT_TRUE(GameStats::Instance().doubleScoreActive());
    EXPECT_EQ(Multiplier().text(), "x80");
    EXPECT_EQ(hud->multiplierBG->width(), 44);
    GameStats::Instance().SetCharacterDayEventActivated(true);
    GameStats::Instance().SetScoreBoosterActivated(true);
    // The event and the third tier together add 12 to the 40 already there, and 52 × 2 = 104. The
    // label is read with no frame in between, so the doubled value has to appear at once here too.
    GameStats::Instance().SetScoreBoosterTier(3);
    EXPECT_EQ(Multiplier().text(), "x104") << "(30 + 5 + 7 + 10) × 2";
    EXPECT_EQ(hud->multiplierBG->width(), 50);
}

// Follows the label through the whole count-up from x3 to x8. Six numbers are shown for half a
// second each, and a seventh step keeps x8 but fades to another colour.
TEST_F(HudTest, ABoosterCountsTheMultiplierUpHalfASecondAStepThenTakesOneMoreStepInItsColour) {
    PlayerSave::SetCurrentMissionSet(2);
    ShowHud();
    ASSERT_EQ(Multiplier().text(), "x3");
    GameStats& stats = GameStats::Instance();
    stats.SetScoreBoosterActivated(true);
    stats.SetScoreBoosterTier(1); // + 5: x8
    // The computed multiplier jumps to its new value straight away. Only the label lags behind,
    // and that lag is what the loop samples.
    ASSERT_EQ(ScoreMultiplierInfo::scoreMultiplier(), 8);
    // Each shown number, and the colour a quarter second into its step.
    std::vector<std::string> shown;
    std::vector<bool> towardsActive;
    // One pass is one step of 30 frames. The sample is taken after 15 of them, when a fade that
    // lasts the whole step is half done, which is why both reference colours are mixed at 0.5.
    for (int step = 0; step < 7; ++step) {
        Frames(15);
        shown.push_back(Multiplier().text());
        const engine::Color blue =
            engine::Color::Lerp(IngameScreen::SCOREBOOSTER_WHITE, IngameScreen::SCOREBOOSTER_ELECTRICBLUE, 0.5f);
        const engine::Color active =
            engine::Color::Lerp(IngameScreen::SCOREBOOSTER_WHITE, IngameScreen::SCOREBOOSTER_ACTIVE_COLOR, 0.5f);
        // The tolerance is wider than the default because the sample can land a frame beside the
        // middle, and one frame is already a thirtieth of the fade.
        EXPECT_TRUE(Near(Multiplier().color(), blue, 0.06f) || Near(Multiplier().color(), active, 0.06f))
            << "step " << step;
        // Counts as the booster's colour only if the sample is near that mix and not near the blue
        // one. An ambiguous sample is therefore recorded as false and cannot pass for the last
        // step.
        towardsActive.push_back(Near(Multiplier().color(), active, 0.06f) && !Near(Multiplier().color(), blue, 0.06f));
        Frames(15);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x3", "x4", "x5", "x6", "x7", "x8", "x8"}));
    EXPECT_EQ(towardsActive, (std::vector<bool>{false, false, false, false, false, false, true}))
        << "the step that reaches x8 fades to blue, the one after it towards the booster's colour";
    const engine::Color settled = Multiplier().color();
    // Ninety frames are as long as three more steps, so a count-up still running would have
    // changed the colour by then.
    Frames(90);
    EXPECT_TRUE(Near(Multiplier().color(), settled, 0.001f)) << "the count-up has stopped";
    EXPECT_EQ(Multiplier().text(), "x8");
}

// Times the count-up by the frames at which the text changes. The target comes from the score
// multiplier itself, so the test does not depend on the size of the bonus.
TEST_F(HudTest, ThePlusMultiplierCountsUpAQuarterSecondAStepInPurples) {
    BuildGameScene();
    StartRun();
    // Read before the powerup is added, since the label starts to climb from this value
    // afterwards.
    const int32_t from = ReadNumber(Multiplier().text());
    auto* powerups = CharacterModifierCollection::Current();
    ASSERT_NE(powerups, nullptr);
    powerups->Add(*powerups->PlusMultiplier());
    Frame();
    ASSERT_TRUE(GameStats::Instance().plusMultiplierEnabled());
    const int32_t to = ScoreMultiplierInfo::scoreMultiplier();
    // At least two steps are needed, otherwise there would be no gap between two changes to
    // measure.
    ASSERT_GT(to, from + 1);
    const engine::Color dark = GlobalColors::MULTIPLIER_DARK_PURPLE;
    const engine::Color light = GlobalColors::MULTIPLIER_LIGHT_PURPLE;
    // The frames at which the number changes; each frame's colour on the way from dark to light purple.
    std::vector<int> changes;
    std::string shown = Multiplier().text();
    // The loop ends when the label reaches the target. The limit of 360 frames keeps a stuck
    // count-up from looping forever, and ten steps of 16 frames need only 160.
    for (int frame = 0; frame < 60 * 6 && shown != "x" + std::to_string(to); ++frame) {
        Frame();
        const engine::Color now = Multiplier().color();
        // Works out from the red channel how far the colour is between dark and light, then checks
        // that the other channels sit at the same point. This needs no knowledge of the fade's
        // timing, but the two purples must differ in red.
        const float f = (now.r - dark.r) / (light.r - dark.r);
        EXPECT_TRUE(Near(now, engine::Color::Lerp(dark, light, f), 0.02f)) << "frame " << frame;
        if (Multiplier().text() != shown) {
            // Comparing with the last shown number catches a skipped value, which a check of the
            // final text alone would miss.
            EXPECT_EQ(ReadNumber(Multiplier().text()), ReadNumber(shown) + 1) << "one up at a time";
            shown = Multiplier().text();
            changes.push_back(frame);
        }
    }
    ASSERT_EQ(shown, "x" + std::to_string(to));
    // Starts at the second change because the first has none before it. A quarter second is 15
    // frames, and one more is allowed for the frame in which a step's end is noticed.
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 15) << "a quarter second a step, not a half";
        EXPECT_LE(changes[i] - changes[i - 1], 16);
    }
    // Reaching the target does not end the animation at once, so half a second passes before the
    // resting colour is taken. The next sixty frames must then leave it alone.
    Frames(30);
    const engine::Color held = Multiplier().color();
    Frames(60);
    EXPECT_EQ(Multiplier().text(), "x" + std::to_string(to));
    EXPECT_TRUE(Near(Multiplier().color(), held, 0.001f)) << "the count-up has stopped";
}

// Drives the blink through the two static members and not through a pickup. The loop covers 18 ×
// 10 = 180 frames, which is three seconds.
TEST_F(HudTest, DoubleCoinsBlinksThreeTimesThenStaysLightPurpleUntilItEnds) {
    ShowHud();
    engine::ui::Label& coins = *hud->coinLabel.get();
    // The blink count is static and outlives the HUD, so it is cleared before the effect is
    // switched on and again at the end. A leftover count would shorten the blinking.
    DoubleCoins::numberOfAnimationBlinks = 0;
    DoubleCoins::HasDoubleCoinsModifier = true;
    const engine::Color light = GlobalColors::COINS_LIGHT_PURPLE;
    const engine::Color dark = GlobalColors::COINS_DARK_PURPLE;
    // Sampled every 1/6 s: a fade runs from light (t ≈ 0) to dark (t = 1) in 0.5 s.
    int fadesToDark = 0;
    bool wasDark = false;
    for (int i = 0; i < 18; ++i) {
        Frames(10);
        // A fade of 30 frames is two thirds done at its second sample, 20 frames in, so the test
        // looks for the 0.66 mix and not for full dark.
        const bool dark80 = Near(coins.color(), engine::Color::Lerp(light, dark, 0.66f), 0.05f);
        // Counts only the change from not dark to dark, so two neighbouring samples within one
        // fade count once.
        if (dark80 && !wasDark) ++fadesToDark;
        wasDark = dark80;
    }
    EXPECT_EQ(fadesToDark, 3) << "three 0.5 s fades in the first three seconds";
    EXPECT_TRUE(Near(coins.color(), light));
    // Two more seconds would show a fourth blink if the count did not stop the animation.
    Frames(120);
    EXPECT_TRUE(Near(coins.color(), light)) << "then a steady light purple";
    DoubleCoins::HasDoubleCoinsModifier = false;
    DoubleCoins::numberOfAnimationBlinks = 0;
    // The colour goes back in the HUD's own update, so one frame has to pass after the flag is
    // cleared.
    Frame();
    EXPECT_TRUE(Near(coins.color(), GlobalColors::COINS_ORIGINAL_COLOR));
}

// The width is 64 for one digit plus 12 for each further one: 12345 has five digits, so 64 + 4 ×
// 12 = 112. Zero counts as one digit.
TEST_F(HudTest, TheCoinBoxWidensTwelveUnitsForEachDigitAfterTheFirst) {
    ShowHud();
    struct Case {
        int32_t coins;
        int32_t width;
    };
    for (const Case& c : {Case{0, 64}, Case{9, 64}, Case{10, 76}, Case{12345, 112}}) {
        // No frame follows the setter, so the text and the width have to be right as soon as the
        // coin count changes.
        GameStats::Instance().SetCoinsCollected(c.coins);
        EXPECT_EQ(hud->coinLabel->text(), std::to_string(c.coins));
        EXPECT_EQ(hud->coinBG->width(), c.width) << c.coins;
    }
}

// A tutorial run's first coin and first message come mid-run: the labels lay them out
// in the room they were given at set-up.
TEST_F(HudTest, ARunsFirstCoinAndFirstMessageTakeNothingFromTheHeap) {
    ShowHud();
    UIMessageHelper* message = UIMessageHelper::instance();
    ASSERT_NE(message, nullptr);
    // The first value is the run's first coin, and the others lengthen the text to two and then
    // five digits. Each time the label must manage with the room it already has.
    for (const int32_t coins : {1, 10, 12345}) {
        // A new scope for each value counts its allocations separately. The count is checked
        // before the text, so that the comparison's own strings do not fall into it.
        enginetest::AllocationScope heap;
        GameStats::Instance().SetCoinsCollected(coins);
        EXPECT_EQ(heap.Made(), 0) << coins;
        EXPECT_EQ(hud->coinLabel->text(), std::to_string(coins));
    }
    for (const char* text : {"Fresh moves!", "You rock!"}) {
        // Opened just before the message is shown and read right after it, so the count covers the
        // call alone and not the frames that follow.
        enginetest::AllocationScope heap;
        message->ShowMessage(text, false);
#if !defined(__SANITIZE_ADDRESS__) // the fade is a routine, whose frame comes from the heap there
        EXPECT_EQ(heap.Made(), 0) << text;
#endif
        EXPECT_EQ(message->gameObject()->GetComponent<engine::ui::Label>()->text(), text);
        Frames(2);
    }
}

// The collected items are shown between 0 and the goal of ten: -2 reads as 0/10 and 12 as 10/10.
// The stored value itself is left as it is.
TEST_F(HudTest, TheHuntCounterFollowsTheWeeklyHuntAndClampsTheCollectedItems) {
    struct Case {
        int32_t collected;
        const char* text;
    };
    const DateTime monday(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc);
    // The clock is put on the Tuesday of the hunt's first week before the HUD is shown, because
    // the HUD decides on showing whether the counter appears.
    clock.SetUtcTicks(DateTime(2019, 1, 8, 12, 0, 0, DateTimeKind::Utc).Ticks());
    WeeklyHuntData::ResetForTests(ingametest::HuntWeeks(monday, 10));
    ShowHud();
    ASSERT_TRUE(hud->_weeklyHuntCounter->activeSelf()) << "a running hunt with an active period shows its counter";
    const auto period = WeeklyHuntManager::GetPrizeDataForPeriod(WeeklyHuntData::GetActivePeriod());
    ASSERT_NE(period, nullptr);
    for (const Case& c : {Case{-2, "0/10"}, Case{3, "3/10"}, Case{10, "10/10"}, Case{12, "10/10"}}) {
        // Writing the field tells nobody, so the event has to be raised by hand before the label
        // is read.
        period->itemsCollected = c.collected;
        WeeklyHuntManager::itemCountUpdated.Invoke();
        EXPECT_EQ(hud->_huntAmountLabel->text(), c.text) << c.collected;
        EXPECT_TRUE(hud->_huntAmountLabel->enabled());
    }
    EXPECT_EQ(hud->_weeklyHuntCounter->transform()->localPosition(), (engine::Vector3{105.0f, -7.0f, 0.0f}));
    // Moves the clock past the hunt without touching its data. The same event that refreshed the
    // count must now find no running hunt and switch the label off.
    clock.SetUtcTicks(DateTime(2019, 2, 1, 12, 0, 0, DateTimeKind::Utc).Ticks());
    WeeklyHuntManager::itemCountUpdated.Invoke();
    EXPECT_FALSE(hud->_huntAmountLabel->enabled()) << "an ended hunt hides the amount";
}

// The count follows the hunt while the HUD shows, and catches up when the game comes
// back from the background; a hidden HUD no longer listens.
TEST_F(HudTest, TheHuntCountCatchesUpOnResumeAndAHiddenHudStopsListening) {
    const DateTime monday(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc);
    clock.SetUtcTicks(DateTime(2019, 1, 8, 12, 0, 0, DateTimeKind::Utc).Ticks());
    WeeklyHuntData::ResetForTests(ingametest::HuntWeeks(monday, 10));
    ShowHud();
    const auto period = WeeklyHuntManager::GetPrizeDataForPeriod(WeeklyHuntData::GetActivePeriod());
    ASSERT_NE(period, nullptr);
    // The item count changes without its event, so the label can only learn of it from the pause
    // and resume that follow.
    period->itemsCollected = 4;
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    Frame();
    EXPECT_EQ(hud->_huntAmountLabel->text(), "4/10");
    controller->PushScreen("StoreScreen");
    Frame();
    ASSERT_FALSE(hud->isActive());
    // This time the event is raised, but the HUD is covered. The label must keep the old 4/10,
    // which shows that hiding the HUD ended its subscription.
    period->itemsCollected = 6;
    WeeklyHuntManager::itemCountUpdated.Invoke();
    EXPECT_EQ(hud->_huntAmountLabel->text(), "4/10");
}

// The counter's background spans the amount between edges measured where the hunt's
// positioning puts them: the HUD has the positioning run before it measures, the first
// time too, when the counter has not woken yet.
TEST_F(HudTest, TheHuntBackgroundIsMeasuredFromItsPlacedPosition) {
    const DateTime monday(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc);
    clock.SetUtcTicks(DateTime(2019, 1, 8, 12, 0, 0, DateTimeKind::Utc).Ticks());
    WeeklyHuntData::ResetForTests(ingametest::HuntWeeks(monday, 10));
    ShowHud();
    ASSERT_TRUE(hud->_weeklyHuntCounter->activeSelf());
    // Raising the event makes the HUD fill and measure the counter again, with the same result
    // expected as when it was first shown.
    WeeklyHuntManager::itemCountUpdated.Invoke();
    const float labelX = hud->_huntAmountLabel->transform()->localPosition().x;
    const float backgroundX = hud->_huntLabelBg->transform()->localPosition().x;
    EXPECT_EQ(backgroundX, WeeklyHuntIconPositioning::INGAME_COUNTER_BACKGROUND_POSITION.x);
    // Both edges are taken relative to the label and added as absolute distances, whichever side
    // they lie on. With a text 30 wide, a background 20 away and an icon 15 away, the width would
    // be 65 plus the fixed offset.
    const float front = backgroundX - labelX;
    const float back = hud->_huntIcon->localPosition().x - labelX;
    EXPECT_EQ(hud->_huntLabelBg->width(),
              engine::Mathf::RoundToInt(hud->_huntAmountLabel->printedSize().x + std::abs(front) + std::abs(back) +
                                        WeeklyHuntIconPositioning::HUNT_BG_SCALE_OFFSET));
}

// Showing the HUD puts two background jobs on hold, and covering it with another screen must
// release both.
TEST_F(HudTest, WhileTheHudShowsThePicturesAndTheTournamentsStandingsWait) {
    ZurEra::HeldTournament tournament;
    // The root is given a pointer to a local object, so it has to be set back to null before the
    // test returns.
    ZurEra::ZurEraRoot::SetManagerForTests(&tournament);
    SocialManager* social = SocialManager::instance();
    ASSERT_NE(social, nullptr);
    ShowHud();
    EXPECT_TRUE(social->pausePhotoDownloading());
    EXPECT_TRUE(tournament.pauseRefreshing());
    controller->PushScreen("StoreScreen");
    Frame();
    ASSERT_FALSE(hud->isActive());
    EXPECT_FALSE(social->pausePhotoDownloading());
    EXPECT_FALSE(tournament.pauseRefreshing());
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
    SocialManager::ResetForTests();
}

// A HUD shown in a scene without a run says so and leaves the rest of its showing out.
TEST_F(HudTest, ShownWithoutARunTheHudLogsTheWrongSceneAndDoesNothingElse) {
    SocialManager* social = SocialManager::instance();
    ASSERT_NE(social, nullptr);
    // Creates only the interface and its controller in place of BuildGameScene, which leaves
    // Game::Instance() null.
    controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
    ASSERT_EQ(Game::Instance(), nullptr);
    // The capture has to exist before the screen is pushed, since the message is logged while the
    // HUD is being shown.
    engine::ScopedLogCapture log;
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    Frame();
    EXPECT_TRUE(log->Contains("You must be running the wrong scene"));
    EXPECT_FALSE(social->pausePhotoDownloading()) << "the pictures keep coming";
    // Mission tracking normally begins as the HUD is shown, so a false here means that showing
    // stopped before that step.
    EXPECT_FALSE(MissionsManager::Instance().inRun());
    SocialManager::ResetForTests();
}

TEST_F(HudTest, WithoutAHuntTheCounterStaysAway) {
    // Unlike the other hunt tests, this one sets up no hunt weeks, so there is no active period
    // for the counter to show.
    ShowHud();
    EXPECT_FALSE(hud->_weeklyHuntCounter->activeSelf());
}

TEST_F(HudTest, ThePauseButtonAndTheBackKeyPauseTheRun) {
    BuildGameScene();
    StartRun();
    ASSERT_TRUE(hud->pauseButton->activeInHierarchy());
    int gameTaps = 0;
    // Listens beside the game for input events. A tap that reached both the button and the run
    // would pause the game and move the runner too.
    connections.push_back(VARNOK::Orvane::Inputs::InputManager::Instance()->OnInputEvent.Subscribe(
        [&](const void*, const VARNOK::Orvane::Inputs::InputEventArgs&) { ++gameTaps; }));
    ASSERT_TRUE(TapOn(*hud->pauseButton.get()));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
    EXPECT_EQ(gameTaps, 0) << "the tap on the button is no game input";
    EXPECT_FALSE(hud->isActive());

    // The tap has put the pause screen on top, so the HUD is brought back before the second way of
    // pausing is tried.
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    Frame();
    ASSERT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    // The key is held for one frame and released for the next. It must not stay down, because the
    // input state is global and later tests would see it pressed.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
}

TEST_F(HudTest, ThePlusMultipliersEndPutsTheLabelsColourBackWhileTheHudIsOnTop) {
    struct Case {
        const char* name;
        bool booster;
        bool hudOnTop;
        engine::Color expected;
    };
    // A colour that neither of the first two cases expects, so a reset that did nothing would be
    // noticed. The third case expects exactly this colour to stay.
    const engine::Color other{0.2f, 0.3f, 0.4f, 1.0f};
    const Case cases[] = {
        {"no bonus", false, true, IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR},
        {"a booster running", true, true, IngameScreen::SCOREBOOSTER_ACTIVE_COLOR},
        {"another screen on top", false, false, other},
    };
    ShowHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStats::Instance().SetScoreBoosterActivated(c.booster);
        controller->PushScreen(c.hudOnTop ? UIScreens::INGAME_SCREEN : UIScreens::STORE_SCREEN);
        // Painted after the screen is pushed, so that any colour set by the showing itself is
        // overwritten and only the reset can change it again.
        Multiplier().SetColor(other);
        RunInterface::instance()->ResetIngameMultiplierLabelColour();
        EXPECT_EQ(Multiplier().color(), c.expected);
    }
}

TEST_F(HudTest, TheTestersPauseButtonStopsAndRestartsTheClock) {
    // The switch is on only while the HUD is built and shown. Turning it off straight afterwards
    // keeps it from reaching other tests, and the button already shown must go on working.
    Globals::DEBUG_USE_TIMESCALE_PAUSE_BUTTON = true;
    ShowHud();
    Globals::DEBUG_USE_TIMESCALE_PAUSE_BUTTON = false;
    engine::GameObject& button = *hud->debugPauseButton.get();
    ASSERT_TRUE(button.activeInHierarchy());
    ASSERT_TRUE(TapOn(button));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The second tap has to get through while the time scale is 0, so the button cannot depend on
    // game time. It also leaves the clock running for the tests that follow.
    ASSERT_TRUE(TapOn(button));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HudTest, WithoutTheTestersSwitchThereIsNoDebugButton) {
    ShowHud();
    EXPECT_FALSE(hud->debugPauseButton->activeSelf());
}

TEST_F(HudTest, TheRevivesOfARunAreCountedUntilTheMenu) {
    BuildGameScene();
    StartRun();
    // Raises the revived event directly, without an offer or a payment, because the count depends
    // on that event alone.
    for (int revive = 1; revive <= 2; ++revive) {
        Game::OnGameRevived.Invoke();
        EXPECT_EQ(hud->reviveCount(), revive);
    }
    Game::InvokeOnMenuScreenShown();
    EXPECT_EQ(hud->reviveCount(), 0);
}

TEST_F(HudTest, TheReviveOfferHidesThePauseButtonUntilTheReviveFlowShowsIt) {
    BuildGameScene();
    StartRun();
    Game::InvokeReviveOffer();
    EXPECT_FALSE(hud->pauseButton->activeSelf());
    // The test plays the part of the revive flow here: after the offer the button comes back only
    // through this call.
    hud->SetPauseButtonVisibility(true);
    EXPECT_TRUE(hud->pauseButton->activeSelf());
}

// Showing the HUD both starts mission tracking and counts a paused run back in. Here it is shown a
// second time within one run, when neither may happen.
TEST_F(HudTest, AShowingWithoutFocusWhilePausedKeepsTheRunsMissionProgress) {
    MissionsManager& missions = MissionsManager::Instance();
    PlayerSave::SetCurrentMissionSet(-1);
    missions.SetCurrentMissionSet(1); // slot 0 counts the coins of one run
    ASSERT_EQ(missions.GetMissionInfo(0).mission.type, MissionType::EarnCoinSingleRun);
    BuildGameScene();
    StartRun();
    ASSERT_TRUE(missions.inRun()) << "the HUD started tracking the run";
    // Seven coins of progress serve as the marker: if tracking began anew, a mission that counts
    // within a single run would fall back to 0.
    GameStats::Instance().CoinsCollectedIncrement(7);
    ASSERT_EQ(missions.GetMissionInfo(0).progress, 7);
    game->TriggerPause(true);
    controller->PushScreen(UIScreens::PAUSE_SCREEN);
    // The focus must be lost before the HUD is pushed, because the showing is when the HUD decides
    // on the countdown.
    engine::Application::RaiseFocus(false);
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    EXPECT_FALSE(CountdownPopupManager::instance().isCountdownActive()) << "no countdown without the focus";
    // Mission set 1 gives 1 + 1 = x2. The label must not wait for a countdown that does not start.
    EXPECT_EQ(Multiplier().text(), "x2") << "the multiplier is filled at once";
    EXPECT_TRUE(missions.inRun());
    EXPECT_EQ(missions.GetMissionInfo(0).progress, 7) << "showing again within the run starts no new tracking";
    // The focus is a global state of the application, so it is given back for the tests that
    // follow.
    engine::Application::RaiseFocus(true);
}

// The focus the HUD asks is the controller's: a tester's simulated focus loss holds the
// countdown back as the platform's does.
TEST_F(HudTest, AShowingWhilePausedAfterATestersFocusLossStartsNoCountdown) {
    BuildGameScene();
    StartRun();
    game->TriggerPause(true);
    controller->PushScreen(UIScreens::PAUSE_SCREEN);
    // The platform still reports the focus here, so only the controller's simulated loss can be
    // what holds the countdown back.
    ASSERT_TRUE(engine::Application::isFocused());
    controller->DebugSetApplicationFocus(false);
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    EXPECT_FALSE(CountdownPopupManager::instance().isCountdownActive()) << "no countdown without the focus";
    // Three seconds leave room for a countdown that started late, which the check right after the
    // showing would miss.
    Seconds(3.0f);
    EXPECT_TRUE(game->IsPaused()) << "nothing counts the run back in";
    controller->DebugSetApplicationFocus(true);
}

TEST_F(HudTest, TheScoreGrowsOnlyWhileTheHudShows) {
    BuildGameScene();
    StartRun();
    Frames(30);
    const int32_t shown = GameStats::Instance().Score();
    ASSERT_GT(shown, 0);
    // Builds the expected text by padding to six digits: a score of 345 gets three zeros and reads
    // 000345. The lower bound of 0 stops a longer score from asking for a negative number of
    // zeros.
    EXPECT_EQ(hud->scoreLabel->text(),
              std::string(std::max(0, 6 - static_cast<int>(std::to_string(shown).size())), '0') +
                  std::to_string(shown));
    controller->PushScreen("StoreScreen");
    Frames(30);
    EXPECT_EQ(GameStats::Instance().Score(), shown) << "another screen on top: the score stands";
}

} // namespace

namespace {

// A phone with bands at the top and the bottom: the HUD's edge frames move in by them.
TEST_F(HudTest, TheSafeAreaMovesTheTopAndBottomFramesIn) {
    // Stands in for the device as long as it is in scope, so it is created before the scene and
    // the HUD are built.
    const devicetest::NotchedPhone phone;
    BuildGameScene();
    controller->PushScreen(UIScreens::INGAME_SCREEN);
    Frame();
    hud = IngameScreen::instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const auto topBand = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const auto bottomBand = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    ASSERT_GT(topBand, 0);
    ASSERT_GT(bottomBand, 0);
    const engine::ui::Widget& top = *hud->_widgetFrames.at(0).get();
    const engine::ui::Widget& bottom = *hud->_widgetFrames.at(1).get();
    // The top frame moves down, hence the negative offset, and the bottom frame moves up by a
    // positive one.
    EXPECT_FLOAT_EQ(top.topAnchor.absolute, -topBand);
    EXPECT_FLOAT_EQ(bottom.bottomAnchor.absolute, bottomBand);
    const engine::Vector3 topCorner = top.worldCorners()[1];
    const engine::Vector3 screenTop = hud->gameObject()->GetComponent<engine::ui::Widget>()->worldCorners()[1];
    // The corners are in world units and the band is in interface units, so the band is multiplied
    // by the HUD's scale before the two are compared.
    EXPECT_NEAR(screenTop.y - topCorner.y, topBand * hud->transform()->lossyScale().y, 0.01f)
        << "the top frame hangs below the band";
}

// While the run is on screen a swipe up from the bottom edge rolls the runner.
TEST_F(HudTest, TheBottomEdgeIsProtectedFromSystemGesturesWhileTheHudIsShown) {
    const devicetest::NotchedPhone phone;
    BuildGameScene();
    StartRun();
    ASSERT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    EXPECT_EQ(phone.viewController.CallsOf("_SetEdgeProtection"),
              (std::vector<engine::NativeArgs>{{static_cast<int32_t>(IOSUIRectEdge::Bottom)}}));
    hud = IngameScreen::instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(TapOn(*hud->pauseButton.get()));
    ASSERT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
    // The list holds the calls made since the start, in order. The first must still be there once,
    // so protection that was set again on each frame would fail here.
    EXPECT_EQ(phone.viewController.CallsOf("_SetEdgeProtection"),
              (std::vector<engine::NativeArgs>{{static_cast<int32_t>(IOSUIRectEdge::Bottom)},
                                               {static_cast<int32_t>(IOSUIRectEdge::None)}}));
}

} // namespace
