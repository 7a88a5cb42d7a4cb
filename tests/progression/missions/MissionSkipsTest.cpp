/*
 * Checks skipping missions for coins or for a video: the price, which slot offers the video, when
 * that slot is drawn again, and what a skip leaves in the save. One slot at a time carries the
 * video offer, and PlayerSave holds its index, the time it was chosen, the last video skip and a
 * used-this-set flag. CanThisMissionSkipWithVideo reads these together with the online settings
 * and the ad hook, and may draw a new slot first; SkipMission changes them and saves. The tests
 * move the clock or backdate the stored times to reach the limits.
 */
#include "progression/MissionsFixture.h"

#include <set>
#include <string>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/SkipVideoAds.h"
#include "storage/save/SaveManager.h"

namespace {

using State = MissionsManager::VideoButtonTrackingState;
using Source = MissionCellPayload::Source;

// The payload of a cell on that slot and screen.
MissionCellPayload Cell(int32_t slot, Source source) {
    MissionCellPayload payload;
    payload.missionIndex = slot;
    payload.source = source;
    return payload;
}

// Answers the two ad questions from plain fields and notes which locations were asked about; the
// set is mutable because the interface asks through const methods.
class FakeVideoAds : public ISkipVideoAds {
public:
    bool GetAvailabilityForLocation(std::string_view locationId) const override {
        asked.insert(std::string(locationId));
        return available;
    }
    bool IsCached(std::string_view) const override { return cached; }
    bool available = true;
    bool cached = true;
    mutable std::set<std::string> asked;
};

class MissionSkipsTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Installed before the mission set is started, so the fake is in place for anything the
        // tests ask.
        SkipVideoAds::Install(&ads);
        OnSet(0);
    }
    void TearDown() override {
        SkipVideoAds::Remove(SkipVideoAds::instance());
        MissionsTest::TearDown();
    }
    // The video slot chosen just now, so that asking does not draw it again.
    static void VideoSlotIs(int32_t slot) {
        PlayerSave::SetCurrentSkipForVideoMissionIndex(slot);
        // Drawing depends on the age of this time, and a time of now is as young as it can be.
        PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::UtcNow());
    }
    static DateTime SecondsAgo(double seconds) { return Tessal::CDateTime::UtcNow().AddSeconds(-seconds); }
    // Counts only events with that name and status. The key is checked first because at() throws
    // when it is missing.
    size_t FillAttempts(std::string_view name, std::string_view status) const {
        size_t n = 0;
        for (const auto& e : analytics.events)
            n += e.name == name && e.parameters.contains("Video status") && e.parameters.at("Video status") == status;
        return n;
    }

    FakeVideoAds ads;
};

} // namespace

TEST_F(MissionSkipsTest, TheSkipPriceRisesWithTheSetUntilTheStorylineEnds) {
    struct Case {
        int32_t set;
        // The price is 1500 plus 100 per set and stops rising at set 29, where 1500 + 2900 gives
        // 4400. Set -1 costs the same as set 0.
        int32_t price;
    } cases[] = {{-1, 1500}, {0, 1500}, {1, 1600}, {10, 2500}, {28, 4300}, {29, 4400}, {45, 4400}, {72, 4400}};
    ASSERT_EQ(MissionsData::skipData().size(), 3u);
    for (const Case& c : cases) {
        PlayerSave::SetCurrentMissionSet(c.set);
        for (const MissionSkip& row : MissionsData::skipData())
            EXPECT_EQ(row.GetPrice(), c.price) << "set " << c.set << " " << row.name();
    }
}

TEST_F(MissionSkipsTest, TheVideoSkipIsOfferedOnlyOnTheVideoSlotWhenAllowedAndCached) {
    struct Case {
        const char* name;
        int32_t askingSlot;
        bool available;
        bool usedThisSet;
        double secondsSinceLastVideoSkip; // < 0: never skipped
        const char* cooldownSetting;      // nullptr: absent
        bool cached;
        Source source;
        bool offered;
        // The rows follow the order of the checks: slot and location first, which leave the state
        // NotSet, then the use in this set, the cooldown and the cached ad. The row for a used set
        // lies 90000 seconds back, well past the default cooldown of 28800, so only the set rule
        // can refuse it.
        State state;
    } cases[] = {
        {"another slot", 2, true, false, -1, nullptr, true, Source::ChallengesScreen, false, State::NotSet},
        {"location not available", 1, false, false, -1, nullptr, true, Source::ChallengesScreen, false, State::NotSet},
        {"used in this set", 1, true, true, 90000, nullptr, true, Source::ChallengesScreen, false,
         State::AlreadyUsedForSet},
        {"within the default cooldown", 1, true, false, 28799, nullptr, true, Source::ChallengesScreen, false,
         State::Cooldown},
        {"within the online cooldown", 1, true, false, 99, "100", true, Source::ChallengesScreen, false,
         State::Cooldown},
        {"past the online cooldown", 1, true, false, 101, "100", true, Source::ChallengesScreen, true, State::Fill},
        {"past the default cooldown", 1, true, false, 28800, nullptr, true, Source::PauseMenu, true, State::Fill},
        {"never skipped, cached", 1, true, false, -1, nullptr, true, Source::ChallengesScreen, true, State::Fill},
        {"never skipped, nothing cached", 1, true, false, -1, nullptr, false, Source::PauseMenu, false, State::NoFill},
    };
    for (const Case& c : cases) {
        // Keeps the slot at 1, as a redraw inside the call would move it and spoil the row.
        VideoSlotIs(1);
        ads.available = c.available;
        ads.cached = c.cached;
        PlayerSave::SetHasSkippedMissionForVideoThisSet(c.usedThisSet);
        // The minimum date stands for never having skipped, which puts any cooldown far in the
        // past.
        PlayerSave::SetLastTimeMissionWasSkippedForVideo(c.secondsSinceLastVideoSkip < 0
                                                             ? Tessal::CDateTime::MIN_DATE_TIME
                                                             : SecondsAgo(c.secondsSinceLastVideoSkip));
        settings.values.clear();
        if (c.cooldownSetting) settings.values["mission_skip_with_video_cooldown_seconds"] = c.cooldownSetting;
        analytics.events.clear();

        EXPECT_EQ(Missions().CanThisMissionSkipWithVideo(Cell(c.askingSlot, c.source)), c.offered) << c.name;
        EXPECT_EQ(Missions().videoButtonState, c.state) << c.name;
        // A fill attempt is recorded only when every earlier check has passed and the cached ad is
        // what decides.
        const bool asksForVideo = c.state == State::Fill || c.state == State::NoFill;
        const char* event =
            c.source == Source::PauseMenu ? "Mission video game pause fill attempt" : "Mission video fill attempt";
        EXPECT_EQ(FillAttempts(event, c.cached ? "Available" : "NoFill"), asksForVideo ? 1u : 0u) << c.name;
        // Also rules out an event under the name of the other screen.
        EXPECT_EQ(analytics.events.size(), asksForVideo ? 1u : 0u) << c.name;
    }
}

TEST_F(MissionSkipsTest, TheTourLocationIsAskedOutsideARun) {
    VideoSlotIs(0);
    Missions().CanThisMissionSkipWithVideo(Cell(0, Source::ChallengesScreen));
    // The set shows that no other location was asked about, not just that this one was.
    EXPECT_EQ(ads.asked, std::set<std::string>{"skip_mission_tour_videos"});
    EXPECT_EQ(MissionsManager::GetCurrentLocationInfo(true), "skip_mission_pause_videos");
    EXPECT_EQ(MissionsManager::GetCurrentLocationInfo(false), "skip_mission_tour_videos");
}

// The interval is 28800 seconds unless a setting replaces it, and it counts as passed when exactly
// reached. A setting of 0 therefore draws on every question.
TEST_F(MissionSkipsTest, TheVideoSlotIsDrawnAgainOnceTheIntervalHasPassed) {
    struct Case {
        const char* setting; // nullptr: absent
        double secondsSinceChosen;
        bool drawn;
    } cases[] = {
        {nullptr, 28799, false}, {nullptr, 28800, true}, {"60", 59, false}, {"60", 60, true}, {"0", 0, true},
    };
    for (const Case& c : cases) {
        settings.values.clear();
        if (c.setting) settings.values["mission_skip_with_video_index_update_interval_seconds"] = c.setting;
        PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
        PlayerSave::SetCurrentSkipForVideoIndexSetAt(SecondsAgo(c.secondsSinceChosen));
        EXPECT_EQ(Missions().MissionIndexNeedsUpdating(), c.drawn) << c.secondsSinceChosen;
        Missions().CanThisMissionSkipWithVideo(Cell(0, Source::ChallengesScreen));
        // A redraw can be seen as the slot leaving 1, which relies on a draw never keeping the
        // same slot while another is open.
        EXPECT_EQ(PlayerSave::currentSkipForVideoMissionIndex() != 1, c.drawn) << c.secondsSinceChosen;
    }
}

TEST_F(MissionSkipsTest, ANewSaveDrawsAVideoSlotAtOnce) {
    // The minimum date is older than any interval, so a slot counts as due without a special case
    // here.
    PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::MIN_DATE_TIME);
    EXPECT_TRUE(Missions().MissionIndexNeedsUpdating());
}

TEST_F(MissionSkipsTest, TheRedrawNeverPicksTheSameSlotWhileAnotherIsOpen) {
    std::set<int32_t> picked;
    // The draw is random; sixty rounds leave hardly any chance that an open slot never comes up.
    for (int i = 0; i < 60; ++i) {
        const int32_t before = PlayerSave::currentSkipForVideoMissionIndex();
        Missions().DetermineNewSkipForVideoMissionIndex();
        const int32_t after = PlayerSave::currentSkipForVideoMissionIndex();
        EXPECT_NE(after, before);
        EXPECT_GE(after, 0);
        EXPECT_LT(after, 3);
        picked.insert(after);
    }
    EXPECT_EQ(picked.size(), 3u) << "every open slot can be drawn";

    // Only one other slot is open: the draw lands there.
    CompleteSlot(2);
    // Repeated so that a lucky single draw cannot pass for the rule.
    for (int i = 0; i < 10; ++i) {
        PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
        Missions().DetermineNewSkipForVideoMissionIndex();
        EXPECT_EQ(PlayerSave::currentSkipForVideoMissionIndex(), 0);
    }

    // The other two are complete: the slot stays, with a fresh time.
    CompleteSlot(0);
    PlayerSave::SetCurrentSkipForVideoMissionIndex(1);
    // An old time, so that the fresh one written by the draw can be told apart from it.
    PlayerSave::SetCurrentSkipForVideoIndexSetAt(Tessal::CDateTime::MIN_DATE_TIME);
    Missions().DetermineNewSkipForVideoMissionIndex();
    EXPECT_EQ(PlayerSave::currentSkipForVideoMissionIndex(), 1);
    EXPECT_EQ(PlayerSave::currentSkipForVideoIndexSetAt(), Tessal::CDateTime::UtcNow());
}

TEST_F(MissionSkipsTest, CompletingTheVideoSlotMovesItToTheOtherOpenSlot) {
    CompleteSlot(2);
    VideoSlotIs(1);
    // Slot 2 is already complete and slot 1 becomes so here, which leaves slot 0 as the only place
    // for the offer.
    Missions().SkipMission(1, false);
    EXPECT_EQ(PlayerSave::currentSkipForVideoMissionIndex(), 0);
}

TEST_F(MissionSkipsTest, ASecondVideoSkipWaitsForTheNextSetAndTheCooldown) {
    VideoSlotIs(0);
    ASSERT_TRUE(Missions().CanThisMissionSkipWithVideo(Cell(0, Source::ChallengesScreen)));
    Missions().SkipMission(0, true);
    EXPECT_TRUE(PlayerSave::hasSkippedMissionForVideoThisSet());
    EXPECT_EQ(PlayerSave::lastTimeMissionWasSkippedForVideo(), Tessal::CDateTime::UtcNow());
    EXPECT_TRUE(PlayerSave::HasSkippedMission(0));

    // Longer than the default cooldown of 28800 seconds, so only the rule of one video skip per
    // set can still refuse.
    clock.Advance(30000);
    // Skipping slot 0 moved the offer to another slot, so its index has to be read again.
    const int32_t slot = PlayerSave::currentSkipForVideoMissionIndex();
    VideoSlotIs(slot);
    EXPECT_FALSE(Missions().CanThisMissionSkipWithVideo(Cell(slot, Source::ChallengesScreen)));
    EXPECT_EQ(Missions().videoButtonState, State::AlreadyUsedForSet);

    // The next set allows it again, but the cooldown runs across sets.
    PlayerSave::SetLastTimeMissionWasSkippedForVideo(SecondsAgo(100));
    // Slot 0 is complete from the video skip; skipping the remaining two ends the set and starts
    // set 1.
    for (int32_t s = 0; s < 3; ++s)
        if (!Missions().GetMissionInfo(s).complete) Missions().SkipMission(s, false);
    ASSERT_EQ(PlayerSave::currentMissionSet(), 1);
    EXPECT_FALSE(PlayerSave::hasSkippedMissionForVideoThisSet());
    const int32_t next = PlayerSave::currentSkipForVideoMissionIndex();
    VideoSlotIs(next);
    EXPECT_FALSE(Missions().CanThisMissionSkipWithVideo(Cell(next, Source::ChallengesScreen)));
    EXPECT_EQ(Missions().videoButtonState, State::Cooldown);
    // With the 100 seconds already passed this makes exactly 28800, the first moment at which the
    // cooldown is over.
    clock.Advance(28700);
    VideoSlotIs(next);
    EXPECT_TRUE(Missions().CanThisMissionSkipWithVideo(Cell(next, Source::ChallengesScreen)));
}

TEST_F(MissionSkipsTest, ASkipReachesTheDiskAtOnce) {
    OnSet(3);
    Missions().SkipMission(2, false);
    // Read before the manager is reset, as the mission list goes with it.
    const int32_t goal = Missions().combinedArray()[2].goal;
    // Dropping both managers and loading again leaves only what was written to disk to be checked.
    MissionsManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Init();
    EXPECT_EQ(PlayerSave::currentMissionSet(), 3);
    EXPECT_TRUE(PlayerSave::HasSkippedMission(2));
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(2), goal);
}

TEST_F(MissionSkipsTest, SkippingTheLastOpenMissionStartsTheNextSetBeforeSaving) {
    OnSet(4);
    CompleteSlot(0);
    CompleteSlot(1);
    Missions().SkipMission(2, false);
    MissionsManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Init();
    EXPECT_EQ(PlayerSave::currentMissionSet(), 5);
    // The skip marks belong to a set: the one for slot 2 must not carry over into set 5.
    EXPECT_FALSE(PlayerSave::HasSkippedMission(2));
}
