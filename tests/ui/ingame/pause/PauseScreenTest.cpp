// The pause screen over a real run: pushed by the HUD's pause button, its mission
// cells and set progress on real time while the run stands at time scale 0.
#include "../IngameTestSupport.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "events/wordhunt/WordHuntManager.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/states/DeathState.h"
#include "platform/deviceutility/IOSViewController.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "support/SafeAreaTestSupport.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/ingame/pause/PauseScreen.h"
#include "ui/ingame/pause/ResumeButtonHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/challenges/missions/MissionCell.h"
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include <string>
#include <vector>

namespace {

using MissionCell = UI::Pages::MissionsPageInternal::MissionCell;

// Fixture that puts the real pause screen in the place of its placeholder and reaches it as a
// player does, through the HUD's pause button. TapPause() fills in the pause pointer, so Cell()
// and Dots() may be used only after it or Pause() has run.
class PauseScreenTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        // The placeholder gives up the pause screen's path before the real template is registered,
        // so that the controller loads a PauseScreen when the HUD asks for it. The static_cast in
        // TapPause() relies on this.
        PlaceholderTemplates::Unregister({PausePath()});
        engine::Resources::RegisterTemplate<PauseScreen>();
        // Whether the screen is shown is static state that outlives a test, so it is cleared here
        // and once more in TearDown().
        PauseScreen::ResetForTests();
        WordHuntManager::ResetForTests();
        InventorySave::SetCoins(1000000);
    }
    void TearDown() override {
        // What this fixture added is taken away before the base fixture takes down what it was
        // built on.
        engine::Resources::UnregisterTemplate<PauseScreen>();
        PauseScreen::ResetForTests();
        WordHuntManager::ResetForTests();
        IngameTest::TearDown();
    }
    static std::string PausePath() {
        return std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(UIScreens::PAUSE_SCREEN);
    }
    // A run, then the HUD's pause button tapped.
    void Pause() {
        BuildGameScene();
        StartRun();
        TapPause();
    }
    // Needs a HUD on screen and a run that is going, so a test that pauses twice first lets the
    // resume countdown end. A failed ASSERT here leaves this method, not the test that called it.
    void TapPause() {
        ASSERT_TRUE(TapOn(*hud->pauseButton.get()));
        ASSERT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
        pause = static_cast<PauseScreen*>(controller->GetScreenFromCache(UIScreens::PAUSE_SCREEN));
        ASSERT_NE(pause, nullptr);
    }
    // Finds the active object of this name. Objects of hidden screens may bear the same name and
    // are passed over; more than one active match is reported as a failure.
    engine::GameObject& Named(const char* name) const {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* o : engine::ui::Query::FindByName(name))
            if (o->activeInHierarchy()) found.push_back(o);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.front();
    }
    // Reads the list afresh at each call, so after a change of set the same slot gives the new
    // set's cell. A slot beyond the list makes at() throw.
    MissionCell& Cell(size_t slot) const { return *pause->currentCells().at(slot).get(); }
    int Dots() const { return pause->missionSetProgress()->CompletedDots(); }
    bool Paused() const { return game->IsPaused(); }

    PauseScreen* pause = nullptr;
};

} // namespace

TEST_F(PauseScreenTest, ThePauseButtonPausesTheRunAndResumeRunsTheCountdownOnRealTime) {
    Pause();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(PauseScreen::pauseScreenIsShown());
    EXPECT_TRUE(RunInterface::instance()->PauseScreenIsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(pause->currentCells().size(), 3u);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Cell(slot).payload().source, MissionCellPayload::Source::PauseMenu);
    EXPECT_EQ(Cell(0)._headerSprite->height(), PauseScreen::HEADER_HEIGHT);

    ASSERT_TRUE(TapOn(Named("ResumeButton")));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    EXPECT_FALSE(PauseScreen::pauseScreenIsShown());
    EXPECT_FALSE(RunInterface::instance()->PauseScreenIsShown());
    // The countdown takes about 1.71 seconds: after 1.4 it still runs, and after 2.0 in all it is
    // over.
    Seconds(1.4f);
    EXPECT_TRUE(Paused()) << "the countdown still runs";
    Seconds(0.6f);
    EXPECT_FALSE(Paused());
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(PauseScreenTest, ResumeIsRefusedWhileTheButtonWaitsAfterTheBackground) {
    Pause();
    // Tells the button's helper directly instead of raising the pause for the whole application,
    // so nothing but the button's wait changes.
    pause->gameObject()->GetComponentInChildren<ResumeButtonHelper>()->OnApplicationPause(true);
    EXPECT_TRUE(pause->IsWaiting());
    // Whether the tap lands is left open. What counts is that the pause screen stays on top.
    TapOn(Named("ResumeButton"));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN) << "the back key is refused too";
    pause->gameObject()->GetComponentInChildren<ResumeButtonHelper>()->OnApplicationPause(false);
    // Just over the second the button waits once the application is back.
    Seconds(1.1f);
    EXPECT_FALSE(pause->IsWaiting());
    ASSERT_TRUE(TapOn(Named("ResumeButton")));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
}

TEST_F(PauseScreenTest, HomeAsksToCancelTheRun) {
    Pause();
    // The variant is static. Clearing it first means that CancelRun can come only from the tap on
    // Home, and clearing it at the end leaves nothing for a later test.
    ConfirmationPopup::variant = ConfirmationPopupVariant::NotSet;
    ASSERT_TRUE(TapOn(Named("HomeButton")));
    EXPECT_EQ(ConfirmationPopup::variant, ConfirmationPopupVariant::CancelRun);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::CONFIRMATION_POPUP);
    ConfirmationPopup::variant = ConfirmationPopupVariant::NotSet;
}

TEST_F(PauseScreenTest, TheSecondMissionBouncesOneDotAndTheThirdSlidesTheNewSetInOnRealTime) {
    // Reaching its goal completes the first mission before the screen is built, so the screen
    // opens with one dot already filled.
    PlayerSave::SetCurrentMissionProgress(0, MissionsManager::Instance().combinedArray()[0].goal);
    const int32_t set = MissionsManager::Instance().currentMissionSet();
    Pause();
    EXPECT_EQ(Dots(), 1);

    ASSERT_TRUE(TapOn(*Cell(1)._skipWithKeysButton.get()));
    Seconds(1.9f);
    // The set is not finished, so the dot count goes up and no cells of a following set are made.
    EXPECT_EQ(Dots(), 2) << "one more dot, nothing else";
    EXPECT_TRUE(pause->otherCells().empty());

    // A copy, because the screen's own list is replaced when the new set comes in. The references
    // do not keep the cells alive: once a cell is destroyed its reference reads null, which the
    // loop below uses to tell that it is gone.
    const std::vector<engine::Ref<MissionCell>> oldCells = pause->currentCells();
    ASSERT_TRUE(TapOn(*Cell(2)._skipWithKeysButton.get()));
    // The set number moves on as soon as the third mission is skipped. The screen follows later:
    // it still shows the finished set's three dots after 1.85 seconds and changes the cells after
    // the bounces.
    EXPECT_EQ(MissionsManager::Instance().currentMissionSet(), set + 1);
    Seconds(1.85f);
    EXPECT_EQ(Dots(), 3);
    const float bounce = pause->missionSetProgress()->GetBounceDuration();
    // By now the new cells have become the current ones but still stand left of their places. They
    // slide from a negative x to 0.
    Seconds(2.0f * bounce + 0.1f);
    ASSERT_EQ(pause->currentCells().size(), 3u) << "the new set's cells";
    EXPECT_NE(pause->currentCells()[0].get(), oldCells[0].get());
    EXPECT_LT(Cell(2).transform()->localPosition().x, 0.0f) << "the last new cell is still sliding in";
    // The time the screen itself gives for the whole slide, with a tenth of a second to spare.
    Seconds(pause->GetTotalMissionCellAnimationTime() + 0.1f);
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Cell(slot).transform()->localPosition().x, 0.0f) << slot;
        EXPECT_EQ(oldCells[slot].get(), nullptr) << "the finished set's cells are gone";
        EXPECT_FALSE(Cell(slot).payload().missionInfo.complete) << slot;
    }
    // The dots now count the new set, in which nothing is complete yet.
    EXPECT_EQ(Dots(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "all of it with the run paused";
}

TEST_F(PauseScreenTest, ASecondShowReusesTheCells) {
    Pause();
    const std::vector<engine::Ref<MissionCell>> first = pause->currentCells();
    ASSERT_TRUE(TapOn(Named("ResumeButton")));
    // Lets the resume countdown run out, so that the second pause is made from a run that is going
    // again.
    Seconds(3.5f);
    TapPause();
    ASSERT_EQ(pause->currentCells().size(), 3u);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(pause->currentCells()[slot].get(), first[slot].get()) << slot;
}

TEST_F(PauseScreenTest, TheTournamentSectionNeedsTodaysWordAndATournament) {
    // Today's word found, but no tournament is known: the daily word shows.
    EventsSave::SetWordHuntExpireTime(DateTime(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc));
    EventsSave::SetWordHuntWordsInRow(1);
    // Today's word counts as found when the last payout's day of the year equals that of the
    // word's expiry. Taking the day from the expiry itself makes the two equal whatever the date.
    EventsSave::SetWordHuntLastPayoutDayOfYear(EventsSave::wordHuntExpireTime().DayOfYear());
    Pause();
    EXPECT_FALSE(pause->zurEraReady());
    EXPECT_TRUE(pause->_dailyChallenge->activeSelf());
    EXPECT_FALSE(pause->_zurEra->activeSelf());
}

TEST_F(PauseScreenTest, WithTodaysWordFoundAndATournamentTheTournamentShows) {
    // The tournament needs both the found word and a known tournament. The last two cases each
    // take one of them away, and the daily word must show instead.
    struct Case {
        bool wordFound;
        bool tournament;
        bool zurEra;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    // Declared outside the loop because the root is handed a plain pointer to it. The root is set
    // back to null at the end, before this object goes out of scope.
    ZurEra::HeldTournament held;
    held.Hold("t1", 12, "2030-01-01T00:00:00", false);
    BuildGameScene();
    StartRun();
    for (const Case& c : cases) {
        ZurEra::ZurEraRoot::SetManagerForTests(c.tournament ? &held : nullptr);
        const DateTime expiry = Tessal::CDateTime::UtcNow().AddHours(5);
        EventsSave::SetWordHuntExpireTime(expiry);
        EventsSave::SetWordHuntWordsInRow(1);
        // Equal days mean found, and one day less means not yet found. An expiry on 1 January
        // gives 0, which is no day of the year and so still differs.
        EventsSave::SetWordHuntLastPayoutDayOfYear(expiry.DayOfYear() - (c.wordFound ? 0 : 1));
        // The word and the tournament are set before the tap because the screen chooses its
        // section when it shows.
        TapPause();
        EXPECT_EQ(pause->_zurEra->activeSelf(), c.zurEra) << c.wordFound << c.tournament;
        EXPECT_EQ(pause->_dailyChallenge->activeSelf(), !c.zurEra) << c.wordFound << c.tournament;
        if (c.tournament) {
            EXPECT_EQ(pause->_zurEraWeekLabel->text(), "Week 12");
            // The number of days depends on the current date, so the test looks just for the space
            // between the number and its text.
            EXPECT_NE(pause->_zurEraDaysLeftLabel->text().find(' '), std::string::npos)
                << pause->_zurEraDaysLeftLabel->text() << ": days and their text";
        }
        ASSERT_TRUE(TapOn(Named("ResumeButton")));
        // Longer than the 1.71 seconds of the resume countdown, so the next pass can pause a
        // running run.
        Seconds(2.0f);
    }
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

TEST_F(PauseScreenTest, TheDailySectionCountsDownToTheWordsExpiryFromTheRightInWhiteOnLime) {
    // The two largest units are shown. The spare 30 seconds keep the long times from changing
    // within three seconds, and the spare half second covers the frames between setting the expiry
    // and reading the text: 90.5 reads "1m 30s", and three seconds later 87.5 reads "1m 27s". A
    // word already expired shows "0s" and does not go below it.
    struct Case {
        double secondsLeft;
        const char* shown;
        const char* threeSecondsLater;
    } cases[] = {
        {2 * 86400.0 + 3 * 3600.0 + 30.0, "2d 3h", "2d 3h"},
        {5 * 3600.0 + 30 * 60.0 + 30.0, "5h 30m", "5h 30m"},
        {90.5, "1m 30s", "1m 27s"},
        {20.5, "20s", "17s"},
        {-10.0, "0s", "0s"},
    };
    BuildGameScene();
    StartRun();
    for (const Case& c : cases) {
        // Set right before the tap, since the time left is measured from now and a longer gap
        // would use up the half second.
        EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(c.secondsLeft));
        TapPause();
        ASSERT_TRUE(pause->_dailyChallenge->activeSelf());
        UI::Generic::TimerHelper* timer = pause->timer();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->transform()->parent(), pause->_slotForDailyChallengeItemLoad->transform());
        EXPECT_EQ(timer->transform()->localPosition().x, 0.0f);
        // With the pivot on the right and x at 0, the timer's right edge stays on the slot and a
        // longer text grows to the left.
        EXPECT_EQ(timer->gameObject()->GetComponent<engine::ui::Widget>()->pivot(), engine::ui::Pivot::Right);
        EXPECT_EQ(timer->_timerLayout->alignment, UI::Generic::Layout::HorizontalAlignment::Right);
        // Compared as Color32, in whole steps of each channel, so tiny float differences do not
        // count.
        EXPECT_EQ(engine::Color32(timer->_timerTime->color()), engine::Color32(engine::Color::white()));
        EXPECT_EQ(engine::Color32(timer->_background->color()), engine::Color32(UI::ColorData::instance().lime));
        EXPECT_TRUE(timer->gameObject()->activeInHierarchy());
        EXPECT_TRUE(timer->timerIsRunning()) << c.secondsLeft;
        EXPECT_EQ(timer->_timerTime->text(), c.shown) << c.secondsLeft;
        // The run stands at time scale 0: real time moves it.
        Seconds(3.0f);
        EXPECT_EQ(timer->_timerTime->text(), c.threeSecondsLater) << c.secondsLeft;

        ASSERT_TRUE(TapOn(Named("ResumeButton")));
        EXPECT_FALSE(timer->timerIsRunning()) << "stopped with the screen";
        const std::string left = timer->_timerTime->text();
        // These two seconds also let the resume countdown end before the next pass. In the short
        // cases a timer still running would show: "17s" would have become "15s".
        Seconds(2.0f);
        EXPECT_EQ(timer->_timerTime->text(), left) << c.secondsLeft;
    }
}

TEST_F(PauseScreenTest, BackFromTheBackgroundTheDailyCountdownRestartsForTheWordsTimeLeft) {
    // The 30 spare seconds keep the text at "5h 0m". With exactly five hours, the first frames
    // would already have turned it into "4h 59m".
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddHours(5).AddSeconds(30));
    Pause();
    UI::Generic::TimerHelper& timer = *pause->timer();
    EXPECT_EQ(timer._timerTime->text(), "5h 0m");
    // The word was renewed while the phone was away.
    engine::Application::RaisePause(true);
    // The expiry changes while the application is away and the pause screen is not shown again, so
    // the return from the background is what makes the timer read it. 45.5 seconds read "45s", and
    // two seconds later "43s".
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(45.5));
    engine::Application::RaisePause(false);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
    EXPECT_EQ(timer._timerTime->text(), "45s");
    EXPECT_TRUE(timer.timerIsRunning());
    Seconds(2.0f);
    EXPECT_EQ(timer._timerTime->text(), "43s");
}

TEST_F(PauseScreenTest, TheTournamentsTimeLeftReadsSoonHoursOrDays) {
    // Time that has run out reads as soon. Days are cut to whole ones, not rounded up: 27 hours
    // are 1.125 days and read 1 with the singular text, while 2 takes the plural.
    struct Case {
        TimeSpan left;
        std::string text;
    } cases[] = {
        {TimeSpan::FromSeconds(-5), std::string(Strings::Get("ZURERA_STATE_NEXT_SOON").value_or(""))},
        {TimeSpan::FromHours(27), "1 " + std::string(Strings::Get("ZURERA_STATE_DAYS_LEFT_SINGLE").value_or(""))},
        {TimeSpan::FromDays(2), "2 " + std::string(Strings::Get("ZURERA_STATE_DAYS_LEFT").value_or(""))},
    };
    for (const Case& c : cases) {
        // A missing translation becomes an empty string through value_or, and two empty strings
        // would compare equal. This stops the test before that.
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(PauseScreen::FormatZurEraTimeLeft(c.left), c.text) << c.left.TotalSeconds();
    }
    EXPECT_FALSE(PauseScreen::FormatZurEraTimeLeft(TimeSpan::FromHours(5)).empty());
}

TEST_F(PauseScreenTest, WhileItShowsADeathNeitherOffersTheReviveNorEndsTheRun) {
    Pause();
    game->Die();
    // Pausing left the scale at 0, and then nothing would follow a death anyway. At full speed it
    // is the shown pause screen that has to hold back the revive offer and the end of the run.
    engine::Time::SetTimeScale(1.0f);
    // The run must still be in its death state after these twelve seconds, with no popup and no
    // game-over screen.
    Seconds(12.0f);
    EXPECT_TRUE(controller->GetCurrentPopupName().empty());
    EXPECT_NE(controller->GetTopScreenName(), UIScreens::GAMEOVER_SCREEN);
    EXPECT_TRUE(Machine().IsCurrentState<VARNOK::Orvane::StateSystem::States::DeathState>());
}

namespace {

// The menus' 3D model controller with the pause screen's anchor.
engine::GameObject* PauseAnchor() {
    // The medals are parented to this anchor, so its child count tells how many stand. The tests
    // need it in place before the pause screen shows.
    auto* models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    models->PauseScreenAnchor = engine::GameObject::Create("PauseScreenAnchor");
    return models->PauseScreenAnchor.get();
}

} // namespace

TEST_F(PauseScreenTest, TheTournamentStandsFourMedalsOverItsGuideAndTheyGoWhenItHides) {
    engine::GameObject* anchor = PauseAnchor();
    ZurEra::HeldTournament held;
    held.Hold("t1", 12, "2030-01-01T00:00:00", false);
    BuildGameScene();
    StartRun();
    // The last case repeats the first, so the medals must also come back after they were taken
    // away and after two showings without them.
    struct Case {
        bool wordFound;
        bool tournament;
        int medals;
    } cases[] = {{true, true, 4}, {false, true, 0}, {true, false, 0}, {true, true, 4}};
    for (const Case& c : cases) {
        ZurEra::ZurEraRoot::SetManagerForTests(c.tournament ? &held : nullptr);
        const DateTime expiry = Tessal::CDateTime::UtcNow().AddHours(5);
        EventsSave::SetWordHuntExpireTime(expiry);
        EventsSave::SetWordHuntWordsInRow(1);
        EventsSave::SetWordHuntLastPayoutDayOfYear(expiry.DayOfYear() - (c.wordFound ? 0 : 1));
        TapPause();
        Frame();
        EXPECT_EQ(anchor->transform()->childCount(), c.medals) << c.wordFound << c.tournament;
        if (c.medals > 0) {
            // Diamond, gold, silver, bronze: each at its offset from the point over the
            // guide, seen through the interface's camera at the medals' depth by the 3D one.
            const engine::Vector3 offsets[] = {
                {-37.5f, 22.5f, 0.0f}, {1.5f, 24.0f, 9.0f}, {33.0f, 15.0f, 18.0f}, {54.0f, -3.75f, 27.0f}};
            // In the order of the offsets: medal i stands at offsets[i] with scales[i], from the
            // largest to the smallest.
            const float scales[] = {10.35f, 8.25f, 7.125f, 5.7f};
            const engine::Camera* flat = controller->Camera2DNormal.get();
            const engine::Camera* deep = controller->Camera3D.get();
            ASSERT_TRUE(flat && deep) << "the game scene has the menus' cameras";
            // Carries the guide's place from the flat interface into the 3D scene: world to screen
            // through the 2D camera, back to world through the 3D camera, then into the anchor's
            // own space, where the medals' local positions are measured.
            engine::Vector3 screen = flat->WorldToScreenPoint(pause->_zurEraMedalGuideSprite->transform()->position());
            // The z from the 2D camera is replaced with the medals' depth, which tells the 3D
            // camera how far out to place the point. Leaving the old z would put the expected
            // point at the wrong distance.
            screen.z = PauseScreen::MEDAL_DEPTH;
            const engine::Vector3 over = anchor->transform()->InverseTransformPoint(deep->ScreenToWorldPoint(screen));
            for (size_t i = 0; i < 4; ++i) {
                const engine::GameObject* medal = pause->medal(i);
                ASSERT_NE(medal, nullptr) << i;
                EXPECT_TRUE(medal->activeInHierarchy()) << i;
                EXPECT_EQ(medal->transform()->parent(), anchor->transform()) << i;
                const engine::Vector3 at = medal->transform()->localPosition();
                EXPECT_NEAR(at.x, over.x + offsets[i].x, 1e-3f) << i;
                EXPECT_NEAR(at.y, over.y + offsets[i].y, 1e-3f) << i;
                EXPECT_NEAR(at.z, over.z + offsets[i].z, 1e-3f) << i;
                EXPECT_NEAR(medal->transform()->localScale().x, scales[i], 1e-4f) << i;
            }
            EXPECT_EQ(pause->_countryFlag->spriteName(), "Denmark") << "the tournament's country";
        }
        ASSERT_TRUE(TapOn(Named("ResumeButton")));
        // The medals are counted one frame after the tap that hides the screen.
        Frame();
        EXPECT_EQ(anchor->transform()->childCount(), 0) << "gone with the screen";
        Seconds(2.0f);
    }
    // held ends with this test, so the root must not keep pointing at it.
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
}

TEST_F(PauseScreenTest, OnANotchedPhoneTheScreensGuideKeepsClearOfTheBands) {
    // Not read again: as long as it exists, the device counts as a notched phone. It comes before
    // Pause() so that the screen is laid out with the notch in place.
    const devicetest::NotchedPhone phone;
    Pause();
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const auto top = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const auto bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    // With offsets of zero the comparisons below would hold even for a guide that ignores the
    // bands.
    ASSERT_GT(top, 0.0f);
    ASSERT_GT(bottom, 0.0f);
    const engine::ui::Widget& guide = *pause->_guideWidget;
    // The offsets count upwards, so a negative one lowers the top edge and a positive one raises
    // the bottom edge. Both move the guide inwards.
    EXPECT_FLOAT_EQ(guide.topAnchor.absolute, -top);
    EXPECT_FLOAT_EQ(guide.bottomAnchor.absolute, bottom);
    const engine::ui::Panel* screen = pause->gameObject()->GetComponent<engine::ui::Panel>();
    ASSERT_NE(screen, nullptr);
    // The offsets are in interface units and the corners in world units, and the screen's scale
    // converts between them.
    const float scale = pause->transform()->lossyScale().y;
    // Corner 1 is at the top and corner 0 at the bottom, so both differences are positive when the
    // guide lies inside the screen.
    EXPECT_NEAR(screen->worldCorners()[1].y - guide.worldCorners()[1].y, top * scale, 0.01f) << "below the notch";
    EXPECT_NEAR(guide.worldCorners()[0].y - screen->worldCorners()[0].y, bottom * scale, 0.01f)
        << "above the home indicator";
    ASSERT_TRUE(TapOn(Named("ResumeButton")));
}

// Past the storyline's sets the set reward is a mystery box from the first showing.
TEST_F(PauseScreenTest, PastTheStorylineSetsTheSetRewardIsAMysteryBox) {
    const int32_t storyline = MissionsManager::GetNumberOfBasicMission();
    // Sets count from 0, so with 30 storyline sets number 29 is the last to show the star, and 30
    // and 31 show the box. The first pass is the screen's first showing, the later ones show it
    // again.
    const struct {
        int32_t set;
        bool mysteryBox;
    } cases[] = {{storyline - 1, false}, {storyline, true}, {storyline + 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        MissionsManager::Instance().SetCurrentMissionSet(c.set);
        ASSERT_EQ(MissionsManager::Instance().currentMissionSet(), c.set);
        // The first pass builds the scene and starts the run. Later ones stay in that run: they
        // resume, wait out the countdown and pause again, so the same screen has to take up the
        // changed set.
        if (!pause) {
            Pause();
        } else {
            ASSERT_TRUE(TapOn(Named("ResumeButton")));
            Seconds(3.5f);
            TapPause();
        }
        const MissionSetProgress& progress = *pause->missionSetProgress();
        EXPECT_EQ(progress._mysteryBoxIcon->activeSelf(), c.mysteryBox);
        EXPECT_EQ(progress._starIcon->activeSelf(), !c.mysteryBox);
    }
}

// The daily countdown's clock hand turns a step a second of real time while the run
// stands paused, and stands still once the screen goes.
TEST_F(PauseScreenTest, TheDailyCountdownsClockTurnsWhileThePauseShows) {
    // Two hours leave the timer running for the whole test, so a clock that stops has not run out
    // of time.
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddHours(2));
    Pause();
    UI::Generic::TimerHelper& timer = *pause->timer();
    ASSERT_TRUE(timer._animatedClock);
    ASSERT_TRUE(timer._timerSpinner);
    EXPECT_EQ(timer._timerSpinner->gameObject(), timer._animatedClock->gameObject());
    std::vector<float> fills;
    // One reading per second of real time. Neighbours are compared, so four readings prove three
    // steps, whatever the size or direction of a step.
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0f);
        fills.push_back(timer._animatedClock->fillAmount());
    }
    EXPECT_TRUE(timer._timerSpinner->isRunning());
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_NE(fills[i], fills[i - 1]) << "a step each second";
    ASSERT_TRUE(TapOn(Named("ResumeButton")));
    // Read straight after the tap, so the hand stops with the screen and does not wait for the
    // resume countdown.
    EXPECT_FALSE(timer._timerSpinner->isRunning());
}
