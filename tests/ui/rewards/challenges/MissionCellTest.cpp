/*
 * Drives real mission cells through their texts, layout, skips by coins and by video, live
 * progress and popups. Display tests feed a payload built by hand, while the others prepare the
 * save and the missions manager before making the cell, since the cell chooses its buttons from
 * that state. Results are read from the widgets, the save, the logged events and the list of
 * completion calls. Waits of 1.9 s are there to let the completion sequence end, as its callback
 * comes between 1.7 s and 1.9 s after the tap.
 */
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include "ads/setup/AdSystemEventLogger.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

namespace {

// Builds a mission apart from the manager, with text keys found in the fixture's locale. The goal
// > 0 test keeps a mission with goal 0 and progress 0 from counting as complete, although 0 >= 0
// holds.
MissionInfo ShownMission(int32_t goal, int32_t progress) {
    MissionInfo info;
    info.mission.goal = goal;
    info.progress = progress;
    info.complete = progress >= goal && goal > 0;
    info.missionTemplate.description = "TEST_COLLECT_COINS";
    info.missionTemplate.descriptionSingle = "TEST_COLLECT_COIN";
    return info;
}

// The text with the highlight markup taken out.
std::string Plain(std::string text) {
    // The fixed tags go first, then whatever bracketed code is left, such as a colour. Each search
    // starts again from the front, so repeated tags are removed too.
    for (const char* tag : {"[c]", "[-]", "[/c]"})
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.erase(at, std::string(tag).size());
    for (size_t at = text.find('['); at != std::string::npos; at = text.find('['))
        text.erase(at, text.find(']', at) - at + 1);
    return text;
}

} // namespace

// The plural text names both the goal and the remainder, 50 and 50 - 20 = 30, while the progress
// label shows the plain progress, 20.
TEST_F(ChallengesTest, OneToGoUsesTheSingleTextAndMoreThePluralWithWhatIsLeft) {
    struct Case {
        int32_t goal;
        int32_t progress;
        const char* text;
    } cases[] = {{1, 0, "Collect a coin"}, {2, 0, "Collect 2 coins, 2 to go"}, {50, 20, "Collect 50 coins, 30 to go"}};
    for (const Case& c : cases) {
        MissionCellPayload payload;
        payload.cellHeight = 120;
        payload.missionInfo = ShownMission(c.goal, c.progress);
        MissionCell* cell = MakeCell(payload);
        EXPECT_EQ(Plain(cell->_missionText->text()), c.text) << c.goal;
        EXPECT_EQ(cell->_missionProgress->text(), std::to_string(c.progress)) << c.goal;
    }
}

// The pairs sit on both sides of each limit: the bottom panel appears from 81, and the header
// grows from 45 to 50 at 89. A header height of 0 leaves the choice to the cell; any other value
// wins, so a cell of 60 with 50 passed gets 50 instead of 45.
TEST_F(ChallengesTest, TheCellHeightDecidesTheBottomPanelAndTheHeader) {
    struct Case {
        int32_t cellHeight;
        int32_t headerHeight;
        bool panel;
        int32_t header;
    } cases[] = {{80, 0, false, 45}, {81, 0, true, 45},   {88, 0, true, 45},
                 {89, 0, true, 50},  {120, 50, true, 50}, {60, 50, false, 50}};
    for (const Case& c : cases) {
        MissionCell* cell = MakeCell(0, c.cellHeight, c.headerHeight);
        EXPECT_EQ(cell->IsBottomBoxActive(), c.panel) << c.cellHeight;
        EXPECT_EQ(cell->_headerSprite->height(), c.header) << c.cellHeight;
    }
}

TEST_F(ChallengesTest, AGoalOfZeroShowsAFullBarWithoutDividing) {
    MissionCellPayload payload;
    payload.cellHeight = 120;
    payload.missionInfo = ShownMission(0, 0);
    MissionCell* cell = MakeCell(payload);
    // The mission is not marked complete here, so the full bar cannot come from that flag. Goals
    // of zero or below give 1, whatever the progress.
    EXPECT_EQ(cell->_progressSlider->value(), 1.0f);
    EXPECT_EQ(MissionCell::BarValue(3.0f, 0), 1.0f);
    EXPECT_EQ(MissionCell::BarValue(-2.0f, -1), 1.0f);
    EXPECT_FLOAT_EQ(MissionCell::BarValue(1.0f, 4), 0.25f);
}

// Slots 0 and 1 are complete beforehand, so skipping slot 2 finishes the set. The manager moves on
// at the tap, but the cell reports about 1.8 s later, and by then the count is that of the new
// set, 0.
TEST_F(ChallengesTest, TheLastSkipOfASetCallsTheOwnerWithZeroAfterTheCompletionSequence) {
    CompleteSlot(0);
    CompleteSlot(1);
    InventorySave::SetCoins(100000);
    MissionCell* cell = MakeCell(2);
    ASSERT_TRUE(cell->_skipWithKeysButton->activeInHierarchy());
    // Read before the tap, because the tap itself moves the set on.
    const int32_t set = MissionsManager::Instance().currentMissionSet();
    ASSERT_TRUE(TapButton(cell->_skipWithKeysButton));
    EXPECT_EQ(MissionsManager::Instance().currentMissionSet(), set + 1) << "the set moved on";
    EXPECT_EQ(Logged("Boost Mission Skip purchased"), 1);
    Seconds(1.7f);
    EXPECT_TRUE(completed.empty()) << "the time scale is 0, the sequence runs on real time";
    Seconds(0.2f);
    EXPECT_EQ(completed, std::vector<int32_t>{0});
    EXPECT_TRUE(cell->_checkmarkSprite->gameObject()->activeSelf());
    EXPECT_FALSE(cell->_inProgressDisplay->activeSelf());
}

// The 1 is how many missions are complete and only happens to equal the slot: skipping slot 2 as
// the last of a set reports 0.
TEST_F(ChallengesTest, ASkipThatIsNotTheLastReportsTheCompletedCount) {
    InventorySave::SetCoins(100000);
    MissionCell* cell = MakeCell(1);
    ASSERT_TRUE(TapButton(cell->_skipWithKeysButton));
    Seconds(1.9f);
    EXPECT_EQ(completed, std::vector<int32_t>{1});
}

TEST_F(ChallengesTest, ACoinSkipChargesItsPriceOnceHoweverOftenItIsTapped) {
    InventorySave::SetCoins(100000);
    MissionCell* cell = MakeCell(1);
    // The price is taken from the label while the button still shows it, so the test holds for
    // whatever price the set has.
    const int32_t price = std::stoi(cell->_skipCost->text());
    ASSERT_GT(price, 0);
    ASSERT_TRUE(TapButton(cell->_skipWithKeysButton));
    // False comes from the hit test: the button no longer receives hits, so no second tap is sent
    // and nothing more can be charged.
    EXPECT_FALSE(TapButton(cell->_skipWithKeysButton)) << "the button takes no second tap";
    Seconds(1.9f);
    EXPECT_FALSE(TapButton(cell->_skipWithKeysButton)) << "nor once the mission shows complete";
    EXPECT_EQ(InventorySave::coins(), 100000 - price);
    EXPECT_EQ(Logged("Boost Mission Skip purchased"), 1);
    EXPECT_EQ(completed, std::vector<int32_t>{1});
}

TEST_F(ChallengesTest, ARefusedCoinSkipLeavesTheMissionAndEnablesTheButtonAgain) {
    InventorySave::SetCoins(0);
    MissionCell* cell = MakeCell(0);
    // The tap counts as delivered although the purchase is refused; the refusal shows in the
    // mission and in the cell's skipped flag.
    ASSERT_TRUE(TapButton(cell->_skipWithKeysButton));
    EXPECT_FALSE(MissionsManager::Instance().GetMissionInfo(0).complete);
    EXPECT_FALSE(cell->hasSkippedMission());
    // The same cell is tapped again after coins arrive, so the button must recover without the
    // cell being made anew.
    InventorySave::SetCoins(100000);
    EXPECT_TRUE(TapButton(cell->_skipWithKeysButton)) << "the button takes taps again";
    EXPECT_TRUE(MissionsManager::Instance().GetMissionInfo(0).complete);
}

// A video skip can be ended by more than one global event. Each case fires its own event twice and
// then the failure event once more, and still the mission, the log entry and the callback must
// each come a single time.
TEST_F(ChallengesTest, AVideoSkipCompletesOnceOnWhicheverEndEventComesFirst) {
    struct Case {
        const char* name;
        void (*end)();
    } cases[] = {
        {"failed to show", [] { AdSystemManager::onFailedToShowVideo.Invoke(nullptr, nullptr); }},
        {"overlay closed by hand", [] { UIScreenController::OnOverlayManuallyClosed.Invoke(); }},
    };
    for (const Case& c : cases) {
        // The case before it completed slot 1, so the set is moved away and back to start again.
        PlayerSave::SetCurrentMissionSet(-1);
        MissionsManager::Instance().SetCurrentMissionSet(0);
        // The video button needs all of this together: no video skip used in this set, a last skip
        // far in the past, this slot as the chosen index, and an ad available. Then it takes the
        // place of the coin button.
        PlayerSave::SetHasSkippedMissionForVideoThisSet(false);
        PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::MIN_DATE_TIME);
        PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
        PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::UtcNow());
        ads.available = true;
        analytics.events.clear();
        completed.clear();
        MissionCell* cell = MakeCell(1);
        ASSERT_TRUE(cell->_skipWithVideoButton->activeInHierarchy()) << c.name;
        ASSERT_FALSE(cell->_skipWithKeysButton->activeInHierarchy()) << c.name;
        ASSERT_TRUE(TapButton(cell->_skipWithVideoButton)) << c.name;
        EXPECT_TRUE(cell->isVideoPlaying()) << c.name;
        // The tap only starts the video; the mission completes when an end event arrives.
        EXPECT_FALSE(MissionsManager::Instance().GetMissionInfo(1).complete) << c.name;
        c.end();
        c.end();
        AdSystemManager::onFailedToShowVideo.Invoke(nullptr, nullptr);
        EXPECT_TRUE(MissionsManager::Instance().GetMissionInfo(1).complete) << c.name;
        EXPECT_FALSE(cell->isVideoPlaying()) << c.name;
        // In 0-1 the first number is the mission set and the second the slot.
        EXPECT_EQ(Logged("Boost Mission Skip purchased Mission Set and Index=0-1 Video=Used"), 1) << c.name;
        Seconds(1.9f);
        EXPECT_EQ(completed, std::vector<int32_t>{1}) << c.name;
        // The old cell must be gone before the next case fires the same global events. Destroy is
        // deferred, so a frame is stepped to carry it out.
        engine::Destroy(cell->gameObject());
        Frame();
    }
}

TEST_F(ChallengesTest, TheAdTrackerHearsOfTheOfferedAndTappedVideoButton) {
    // The button flow is reported only once the ad system's flow logger exists.
    Tessal::Common::JsonUtil::AdSystemEventLogger flow;
    PlayerSave::SetCurrentMissionSet(-1);
    MissionsManager::Instance().SetCurrentMissionSet(0);
    PlayerSave::SetHasSkippedMissionForVideoThisSet(false);
    PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::MIN_DATE_TIME);
    PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
    PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::UtcNow());
    ads.available = true;
    // Only the start of the event: with "NoFill" added it checks the outcome, and alone it matches
    // any outcome, which the later check for zero relies on.
    const std::string offered = "vid_skip_mission_tour_videos;Attempt to show button Outcome=;";
    analytics.events.clear();
    MissionCell* cell = MakeCell(1);
    ASSERT_TRUE(cell->_skipWithVideoButton->activeInHierarchy());
    // Nothing is cached without a manager: the flow says there is no ad.
    EXPECT_EQ(Logged(offered + "NoFill"), 1);
    // A video button held back by the cool-down is not offered, so not reported.
    engine::Destroy(cell->gameObject());
    Frame();
    // The ad is still available here, so only the recent skip and the used flag hold the button
    // back.
    PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::UtcNow());
    PlayerSave::SetHasSkippedMissionForVideoThisSet(true);
    analytics.events.clear();
    cell = MakeCell(1);
    EXPECT_FALSE(cell->_skipWithVideoButton->activeInHierarchy());
    EXPECT_EQ(Logged(offered), 0);
    engine::Destroy(cell->gameObject());
    Frame();
    PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::MIN_DATE_TIME);
    PlayerSave::SetHasSkippedMissionForVideoThisSet(false);
    cell = MakeCell(1);
    // Cleared after the cell is made this time, so that only what the tap logs is looked at.
    analytics.events.clear();
    ASSERT_TRUE(TapButton(cell->_skipWithVideoButton));
    EXPECT_EQ(Logged("skip_mission_tour_videos_generic =Click"), 1);
    AdSystemManager::onFailedToShowVideo.Invoke(nullptr, nullptr);
}

TEST_F(ChallengesTest, ProgressIsAnimatedOnlyForTheCellsOwnSlotWhileItShows) {
    MissionCell* cell = MakeCell(0);
    const int32_t goal = MissionsManager::Instance().GetMissionInfo(0).mission.goal;
    // The event carries a share of the goal, not an amount: 1.0 ends at the full goal. A goal
    // above 1 is needed to tell the two apart.
    ASSERT_GT(goal, 1);
    MissionsManager::Instance().onMissionProgressed.Invoke(1, 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(cell->currentProgress(), 0) << "another slot";
    MissionsManager::Instance().onMissionProgressed.Invoke(0, 1.0f);
    // Long enough for both the count up to the goal and the completion sequence after it.
    Seconds(1.9f);
    EXPECT_EQ(cell->currentProgress(), goal);
    EXPECT_EQ(cell->_missionProgress->text(), std::to_string(goal));
    ASSERT_EQ(completed.size(), 1u) << "the goal reached plays the completion";
}

TEST_F(ChallengesTest, TheVideoButtonsTelevisionIsMadeOnceFittedToItsContainerAndWobblesOnRealTime) {
    PlayerSave::SetHasSkippedMissionForVideoThisSet(false);
    PlayerSave::SetLastTimeMissionWasSkippedForVideo(Tessal::CDateTime::MIN_DATE_TIME);
    PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
    PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::UtcNow());
    ads.available = true;
    MissionCell* cell = MakeCell(1);
    ASSERT_TRUE(cell->_skipWithVideoButton->activeInHierarchy());
    engine::GameObject* tv = cell->tvIcon();
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->transform()->parent(), cell->_animatedTVIconContainer->transform());
    EXPECT_TRUE(tv->activeInHierarchy());
    const auto* sprite = tv->GetComponent<engine::ui::Sprite>();
    EXPECT_LE(sprite->width(), cell->_animatedTVIconContainer->width());
    EXPECT_LE(sprite->height(), cell->_animatedTVIconContainer->height());
    // Time scale 0: the wobble still turns it.
    std::vector<float> turns;
    // The angle is sampled every quarter second; two neighbouring samples that differ show that it
    // turns with scaled time stopped.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.25f);
        turns.push_back(tv->transform()->localEulerAngles().z);
    }
    EXPECT_NE(turns[0], turns[1]);
    EXPECT_NE(turns[1], turns[2]);
    // A refresh must keep the television it already has: the same object, and still one child in
    // the container.
    cell->Refresh();
    EXPECT_EQ(cell->tvIcon(), tv);
    EXPECT_EQ(cell->_animatedTVIconContainer->transform()->childCount(), 1);
}

TEST_F(ChallengesTest, APopupHidesTheCellsTelevisionUntilTheLastPopupCloses) {
    Controller();
    RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
    RegisterPopup("A");
    // The front screen comes up first, so that the popup opens over a running screen.
    controller->ShowMainMenu();
    Frames(3);
    // The cell as its template has it: the animated television goes while a popup is up.
    MissionCell* cell = MakeCell(0);
    ASSERT_EQ(cell->_hideWhenPopupsActive.size(), 1u);
    ASSERT_EQ(cell->_hideWhenPopupsActive[0].get(), cell->_animatedTVIconContainer->gameObject());
    engine::GameObject* tv = cell->tvIcon();
    ASSERT_TRUE(tv);
    ASSERT_EQ(tv->transform()->parent(), cell->_animatedTVIconContainer->transform());
    // Reads the container's own flag, which is what the popup switches; the television inside goes
    // dark only through its parent.
    const auto shown = [cell] { return cell->_animatedTVIconContainer->gameObject()->activeSelf(); };
    EXPECT_TRUE(shown());
    controller->QueuePopup("A");
    Frames(2);
    ASSERT_EQ(controller->GetCurrentPopupName(), "A");
    EXPECT_FALSE(shown()) << "hidden while the popup is up";
    EXPECT_FALSE(tv->activeInHierarchy());
    TapClose("A");
    Frames(2);
    EXPECT_TRUE(shown()) << "back once the last popup closed";
}
