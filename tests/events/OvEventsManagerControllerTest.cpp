// The special-event scheduler: which schedule enables an event, when the countdowns
// fire, and when the manager is kept or replaced.
#include "events/OvEventsManagerController.h"

#include "engine/loop/Debug.h"
#include "events/EventsFixture.h"
#include "events/managers/CharacterDayEventManager.h"
#include "events/managers/SuperMysteryBoxEventManager.h"
#include "events/records/CharacterNameEventData.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/collection/BoardManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using OvEventsSchedulerTest = EventsTest;

TEST_F(OvEventsSchedulerTest, AnEventIsOnStrictlyBetweenItsStartAndEnd) {
    struct Case {
        const char* name;
        int64_t start;
        int64_t end;
        bool enabled;
    };
    for (const Case& c :
         {Case{"no start, end ahead", 0, 3600, true}, Case{"running", -60, 60, true}, Case{"future", 60, 120, false},
          Case{"past", -120, -60, false}, Case{"now is the start", 1, 60, false}, Case{"now is the end", -60, 0, false},
          Case{"no end", -60, -Now(), false}}) {
        // The start offset 1 is read a second later, at the start itself.
        Schedule(5, "SuperMysteryBox", c.start, c.end);
        if (c.start == 1) clock.Advance(1);
        OvEventsManagerController::ResetForTests();
        EXPECT_EQ(OvEventsManagerController::IsAnyEventEnabled(), c.enabled) << c.name;
        EXPECT_EQ(Scheduler().GetActiveEventManager(OvEventType::None) != nullptr, c.enabled) << c.name;
    }
}

TEST_F(OvEventsSchedulerTest, NoStartEnablesAtOnceWithoutAStartedEvent) {
    Schedule(5, "SuperMysteryBox", 0, 3600);
    IEventManager* manager = Scheduler().GetActiveEventManager(OvEventType::SuperMysteryBox);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetEventID(), 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(Scheduler().TimeLeftInSeconds(), 3600);
}

TEST_F(OvEventsSchedulerTest, AFutureStartRaisesChangedThenStartedJustAfterTheStartSecond) {
    Schedule(5, "SuperMysteryBox", 10, 100);
    int64_t start = Now() + 10;
    Scheduler();
    EXPECT_EQ(Scheduler().currentEventManager(), nullptr);
    heard.clear();
    Frames(10, 1.0); // now is the start: not on yet
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Scheduler().currentEventManager(), nullptr);
    Frame(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "started"}));
    ASSERT_NE(Scheduler().GetActiveEventManager(OvEventType::SuperMysteryBox), nullptr);
    EXPECT_EQ(EventsSave::lastTimeAnEventWasStarted(), start);
    // A start already recorded is not raised again after a restart.
    OvEventsManagerController::ResetForTests();
    heard.clear();
    Scheduler();
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
}

// What a launch raises: a start not yet recorded completes at once when it has
// passed (before the manager is set by the launch itself), even for an event that
// also ended while the app was not running.
TEST_F(OvEventsSchedulerTest, ALaunchRaisesStartedOnlyForAStartNotYetRecorded) {
    struct Case {
        const char* name;
        int64_t startOffset; // 0: no start
        int64_t endOffset;
        int64_t recordedOffset; // the last start recorded, from now
        std::vector<std::string> heard;
        bool manager;
        bool recordedNow; // the launch records now as the last start
    };
    const std::vector<std::string> once{"changed"};
    const std::vector<std::string> started{"changed", "started", "changed"};
    for (const Case& c : {
             Case{"no start", 0, 3600, -999, once, true, false},
             Case{"started while away", -10, 3600, -999, started, true, true},
             Case{"start already recorded", -10, 3600, -10, once, true, false},
             Case{"recorded after the start", -10, 3600, -5, once, true, false},
             Case{"started and ended while away", -120, -60, -999, started, false, true},
             Case{"ended, start recorded", -120, -60, -120, once, false, false},
             Case{"start ahead", 30, 3600, -999, once, false, false},
         }) {
        OvEventsManagerController::ResetForTests();
        Schedule(5, "SuperMysteryBox", c.startOffset, c.endOffset);
        const int64_t recorded = Now() + c.recordedOffset;
        EventsSave::SetLastTimeAnEventWasStarted(recorded);
        heard.clear();
        Scheduler();
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(Scheduler().currentEventManager() != nullptr, c.manager) << c.name;
        EXPECT_EQ(EventsSave::lastTimeAnEventWasStarted(), c.recordedNow ? Now() : recorded) << c.name;
    }
}

TEST_F(OvEventsSchedulerTest, ASevenDayCountdownFiresOnItsSecond) {
    const int64_t week = 7 * 24 * 3600;
    Schedule(9, "BiggerJackpot", 0, week);
    Scheduler();
    heard.clear();
    for (int hour = 0; hour < 7 * 24 - 1; ++hour)
        Frame(3600);
    Frames(3599, 1.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Scheduler().TimeLeftInSeconds(), 1);
    Frame(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "finished"}));
    EXPECT_EQ(Scheduler().currentEventManager(), nullptr);
}

TEST_F(OvEventsSchedulerTest, TheSameIdAndTypeKeepTheManagerAndAnyChangeReplacesIt) {
    Schedule(5, "SuperMysteryBox", -10, 3600);
    IEventManager* first = Scheduler().currentEventManager();
    ASSERT_NE(first, nullptr);
    UIScreenController::OnApplicationResumed.Invoke();
    EXPECT_EQ(Scheduler().currentEventManager(), first);
    Schedule(6, "SuperMysteryBox", -10, 3600);
    UIScreenController::OnApplicationResumed.Invoke();
    IEventManager* second = Scheduler().currentEventManager();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetEventID(), 6);
    Schedule(6, "MysteryPowerup", -10, 3600);
    UIScreenController::OnApplicationResumed.Invoke();
    ASSERT_NE(Scheduler().currentEventManager(), nullptr);
    EXPECT_EQ(Scheduler().currentEventManager()->GetEventType(), OvEventType::MysteryPowerup);
}

// A changed schedule is read again on a resume, a change of the age gate and a data
// refresh; a refresh of the UI alone leaves the manager as it was.
TEST_F(OvEventsSchedulerTest, EachTriggerReadsTheScheduleAgain) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
        int64_t idAfter;
    };
    const Case cases[] = {
        {"resume", [] { UIScreenController::OnApplicationResumed.Invoke(); }, 6},
        {"age gate", [] { Info::AgeRestriction::restrictionChanged().Invoke(); }, 6},
        {"data refresh", [] { AppRefresh::hasRefreshed.Invoke(RefreshType::Data); }, 6},
        {"UI refresh", [] { AppRefresh::hasRefreshed.Invoke(RefreshType::UI); }, 5},
    };
    for (const Case& c : cases) {
        OvEventsManagerController::ResetForTests();
        Schedule(5, "SuperMysteryBox", -10, 3600);
        Scheduler();
        Schedule(6, "SuperMysteryBox", -10, 3600);
        heard.clear();
        c.trigger();
        ASSERT_NE(Scheduler().currentEventManager(), nullptr) << c.name;
        EXPECT_EQ(Scheduler().currentEventManager()->GetEventID(), c.idAfter) << c.name;
        EXPECT_EQ(heard.empty(), c.idAfter == 5) << c.name;
    }
}

// Each trigger rebuilds the countdowns on a new timer object: only one is left, and
// the end is raised once however often the countdowns were rebuilt.
TEST_F(OvEventsSchedulerTest, RebuiltCountdownsLeaveOneTimerObjectAndFinishOnce) {
    Schedule(5, "SuperMysteryBox", 0, 10);
    Scheduler();
    for (int i = 0; i < 3; ++i)
        UIScreenController::OnApplicationResumed.Invoke();
    int timers = 0;
    for (const auto* host : engine::FindObjectsOfType<Tessal::Common::Utility::NewBehaviour>(true))
        timers += host->gameObject()->name() == OvEventsManagerController::TIMER_OBJECT_NAME ? 1 : 0;
    EXPECT_EQ(timers, 1);
    heard.clear();
    Frames(12, 1.0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "finished"), 1);
}

TEST_F(OvEventsSchedulerTest, TheTypeIsReadByNameIgnoringCaseOrByNumber) {
    struct Case {
        const char* text;
        OvEventType type;
    };
    for (const Case& c :
         {Case{"CharacterDay", OvEventType::CharacterDay}, Case{"characterday", OvEventType::CharacterDay},
          Case{"7", OvEventType::CharacterDay}, Case{"12", OvEventType::None}, Case{"Tuesday", OvEventType::None},
          Case{"", OvEventType::None}}) {
        Schedule(3, c.text, -10, 3600, "tony");
        OvEventsManagerController::ResetForTests();
        IEventManager* manager = Scheduler().currentEventManager();
        EXPECT_EQ(manager ? manager->GetEventType() : OvEventType::None, c.type) << c.text;
    }
}

TEST_F(OvEventsSchedulerTest, ActiveManagerByTypeAndByClass) {
    Schedule(3, "CharacterDay", -10, 3600, "tony");
    EXPECT_EQ(Scheduler().GetActiveEventManager(OvEventType::SpecialPowerBoard), nullptr);
    ASSERT_NE(Scheduler().GetActiveEventManager(OvEventType::None), nullptr);
    EXPECT_NE(Scheduler().GetTypeOfActiveEventManager<CharacterDayEventManager>(), nullptr);
    engine::ScopedLogCapture log;
    EXPECT_EQ(Scheduler().GetTypeOfActiveEventManager<SuperMysteryBoxEventManager>(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "The type of specified manager could not be found: SuperMysteryBoxEventManager, "
                              "stack trace: "));
    // The trace itself is part of the line, as in the managers' own errors.
    const std::string prefix = "The type of specified manager could not be found: SuperMysteryBoxEventManager, "
                               "stack trace: ";
    bool traced = false;
    for (const engine::LogEntry& entry : log->Entries())
        traced = traced || (entry.message.rfind(prefix, 0) == 0 && entry.message.size() > prefix.size());
    EXPECT_TRUE(traced);
    EXPECT_TRUE(Scheduler().DoesCharacterMatchCurrentEvent(Characters::CharacterId::tony));
    EXPECT_FALSE(Scheduler().DoesCharacterMatchCurrentEvent(Characters::CharacterId::slick));
}

TEST_F(OvEventsSchedulerTest, ADataRefreshRebuildsTheManagerFromTheSettings) {
    Schedule(5, "SuperMysteryBox", -10, 3600);
    IEventManager* first = Scheduler().currentEventManager();
    ASSERT_NE(first, nullptr);
    AppRefresh::hasRefreshed.Invoke(RefreshType::UI);
    EXPECT_EQ(Scheduler().currentEventManager(), first);
    heard.clear();
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data);
    ASSERT_NE(Scheduler().currentEventManager(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
}

TEST_F(OvEventsSchedulerTest, APendingAgeGateKeepsThePreviousManagerAndRaisesNothing) {
    Schedule(5, "SuperMysteryBox", -10, 3600);
    IEventManager* first = Scheduler().currentEventManager();
    ASSERT_NE(first, nullptr);
    AnswerAgeGate(false);
    ASSERT_TRUE(Info::AgeRestriction::waitForAgeRestriction());
    Schedule(6, "MysteryPowerup", -10, 3600);
    heard.clear();
    UIScreenController::OnApplicationResumed.Invoke();
    EXPECT_EQ(Scheduler().currentEventManager(), first);
    EXPECT_TRUE(heard.empty());
}

TEST_F(OvEventsSchedulerTest, TheTriedMarkerFollowsTheEventEnd) {
    Schedule(5, "SpecialPowerBoard", -10, 3600, "bouncer");
    EXPECT_FALSE(Scheduler().HasTheCurrentEventBeenTried());
    Scheduler().CurrentEventHasBeenTriedNow();
    EXPECT_TRUE(Scheduler().HasTheCurrentEventBeenTried());
    Schedule(6, "SpecialPowerBoard", -10, 7200, "bouncer");
    EXPECT_FALSE(Scheduler().HasTheCurrentEventBeenTried());
}

// Whenever a re-evaluation replaces the manager by one of no character-name event,
// the one-weekend count of the weekend word award falls back to the start of the tier
// it reached (12 to 5), even while the age gate holds the new manager back. A manager
// that stays current changes nothing.
TEST_F(OvEventsSchedulerTest, TheWeekendWordAwardFallsBackUnlessACharacterNameEventIsCurrent) {
    struct Case {
        const char* name;
        int64_t id;
        const char* type;
        int64_t endOffset;
        bool gatePending;
        int32_t after;
    };
    for (const Case& c : {
             Case{"the event is over", 8, "SuperMysteryBox", -60, false, 5},
             Case{"another weekday event", 8, "SuperMysteryBox", 3600, false, 5},
             Case{"the same weekday event stays", 7, "SuperMysteryBox", 3600, false, 12},
             Case{"the letters event", 8, "CharacterName", 3600, false, 12},
             Case{"a weekday event behind the age gate", 8, "MysteryPowerup", 3600, true, 5},
             Case{"the letters event behind the age gate", 8, "CharacterName", 3600, true, 12},
         }) {
        OvEventsManagerController::ResetForTests();
        AnswerAgeGate(true);
        Schedule(7, "SuperMysteryBox", -120, 3600);
        Scheduler();
        AnswerAgeGate(!c.gatePending);
        // The letters event's progress is already saved, so its manager goes on with it.
        auto letters = std::make_shared<CharacterNameEventData>();
        letters->charactersList = {Characters::CharacterId::slick};
        letters->eventID = c.id;
        EventsSave::SetCharacterNameEventData(letters);
        Schedule(c.id, c.type, -10, c.endOffset);
        StatTools::SetValue(Stat::WordyWeekendChallengesCompletedOneWeekend, 12);
        UIScreenController::OnApplicationResumed.Invoke();
        EXPECT_EQ(StatTools::GetValue(Stat::WordyWeekendChallengesCompletedOneWeekend), c.after) << c.name;
    }
}

// A board lent by an event for a try goes back once that event is over: locked again
// and the board chosen before it selected, only while it is still the current board.
// The flag is cleared whenever the lending event no longer runs, and kept while it
// does (a board on trial is not owned: the event runs only while it is not).
TEST_F(OvEventsSchedulerTest, ALentBoardIsTakenBackOnlyOnceItsEventIsOver) {
    using Data::Managers::BoardManager;
    using BoardId = Info::Boards::BoardId;
    struct Case {
        const char* name;
        bool flagged;
        int64_t lendingId; // the event id saved when the board was lent
        int64_t endOffset; // the current schedule's end, seconds from now
        std::string lent;  // the saved name of the lent board
        bool owned;        // the lent board is owned when the restore runs
        BoardId current;   // the board selected when the restore runs
        bool locked;       // the lent board is locked afterwards
        BoardId selected;  // the board selected afterwards
        bool flaggedAfter;
    };
    const BoardId kLent = BoardId::bouncer;
    const BoardId kBefore = BoardId::lowrider;
    const BoardId kOther = BoardId::snowboard;
    for (const Case& c : {
             Case{"no flag", false, 5, -60, "bouncer", true, kLent, false, kLent, false},
             Case{"the lending event runs", true, 5, 3600, "bouncer", false, kLent, true, kLent, true},
             Case{"the lending event is over", true, 5, -60, "bouncer", true, kLent, true, kBefore, false},
             Case{"another event runs", true, 4, 3600, "bouncer", true, kLent, true, kBefore, false},
             Case{"another board was chosen since", true, 5, -60, "bouncer", true, kOther, false, kOther, false},
             Case{"no lent board saved", true, 5, -60, "", true, kLent, false, kLent, false},
             Case{"a lent board of no name", true, 5, -60, "hoverpogo", true, kLent, false, kLent, false},
         }) {
        Schedule(5, "SpecialPowerBoard", -10, c.endOffset, "bouncer");
        OvEventsManagerController::ResetForTests();
        Scheduler();
        if (c.owned)
            BoardManager::UnlockBoard(kLent);
        else
            BoardManager::LockBoard(kLent);
        BoardManager::UnlockBoard(kBefore);
        BoardManager::UnlockBoard(kOther);
        PlayerSave::SetPreviousBoardId(kBefore);
        PlayerSave::SetCurrentBoardId(c.current);
        EventsSave::SetShouldRestoreItemAfterEvent(c.flagged);
        EventsSave::SetLastEventID(c.lendingId);
        EventsSave::SetLastEventItemID(c.lent);
        Scheduler().RestoreBoardAfterEventIfNeeded();
        EXPECT_EQ(!BoardManager::IsBoardOwned(kLent), c.locked) << c.name;
        EXPECT_EQ(PlayerSave::currentBoardId(), c.selected) << c.name;
        EXPECT_EQ(EventsSave::shouldRestoreItemAfterEvent(), c.flaggedAfter) << c.name;
    }
}

// Every countdown the switch hides reads it the same way: the event popup once
// compared the text exactly, so " TRUE " hid the screens' countdowns but not its own.
TEST_F(OvEventsSchedulerTest, TheHideTimerSwitchIsOnOnlyForTrueInAnyCaseAndBlanks) {
    struct Case {
        const char* text; // missing when null
        bool hidden;
        bool logged; // a text that is no bool is read as false, and said so
    };
    for (const Case& c : {Case{nullptr, false, false}, Case{"true", true, false}, Case{" TRUE ", true, false},
                          Case{"\tTrue", true, false}, Case{"false", false, false}, Case{" False", false, false},
                          Case{"", false, true}, Case{"   ", false, true}, Case{"yes", false, true},
                          Case{"1", false, true}, Case{"truer", false, true}, Case{"t rue", false, true}}) {
        if (c.text)
            settings.values[OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER] = c.text;
        else
            settings.values.erase(OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER);
        engine::ScopedLogCapture log;
        const std::string name = c.text ? c.text : "(missing)";
        EXPECT_EQ(OvEventsManagerController::TimerHidden(), c.hidden) << name;
        EXPECT_EQ(log->Contains(engine::LogType::Error,
                                "OnlineSettings.GetValue() event_hide_timer returns the defaultValue because send "
                                "string was " +
                                    std::string(c.text ? c.text : "")),
                  c.logged)
            << name;
    }
}

} // namespace
