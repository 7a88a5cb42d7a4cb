// The limited offers' availability and countdowns, the event timer label and the
// event button's badge.
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "events/ui/EventButtonBreadcrumb.h"
#include "events/ui/OvEventsLabelTimer.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "events/EventsFixture.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

namespace {

using Data::Managers::BoardManager;

// Drives the limited offers, the event countdown label and the event button's badge with a
// controlled clock, in-memory settings and saved values, and checks what they show. The offer
// tests place the clock around the default character's start and expiry and then read the
// managers, which are built on first access after a reset. The label and badge tests write a
// schedule, enable an object and run frames or raise popup signals. Order matters throughout:
// clock, settings and saved values must be in place before a manager is built or a component is
// enabled, because that is when they are read.
class OffersTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
    }
    // Undoes the setup in reverse, so the offer managers are dropped while the base fixture is
    // still set up.
    void TearDown() override {
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        EventsTest::TearDown();
    }
    // Local ticks can stand in for UTC ticks only at a zero offset. In a zone two hours ahead, the
    // case one second before expiry would already read as nearly two hours past it.
    void AtLocal(DateTime local) { clock.SetUtcTicks(local.Ticks()); } // the zone is UTC here
    // As a member, the zone is set before SetUp runs and lasts until after TearDown, so every date
    // in a test is read in it.
    ScopedTimeZone zone{"UTC0"};
};

// Both bounds are exclusive: the offer is off at the exact start and at the exact expiry, and on
// one second inside either.
TEST_F(OffersTest, AnOfferRunsStrictlyBetweenItsStartAndExpiry) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    DateTime expiry = CharacterManager::CharacterExpirationDate(LimitedCharacterPopupManager::kDefaultCharacter);
    ASSERT_LT(start, expiry);
    struct Case {
        DateTime now;
        bool available;
    };
    // The manager is not reset between cases and no frame runs, so availability has to follow the
    // clock at the moment of the call.
    for (const Case& c : {Case{start, false}, Case{start.AddSeconds(1), true}, Case{expiry.AddSeconds(-1), true},
                          Case{expiry, false}}) {
        AtLocal(c.now);
        EXPECT_EQ(LimitedCharacterPopupManager::Instance().IsCharacterAvailable(), c.available) << c.now.ToString();
        EXPECT_EQ(LimitedCharacterPopupManager::Instance().ShouldButtonBeVisible(), c.available);
        // The character offer's button comes first.
        if (c.available) {
            // Checked only while the character offer is on; the other cases say nothing about the
            // board's button.
            EXPECT_FALSE(LimitedBoardPopupManager::instance().ShouldButtonBeVisible());
        }
    }
}

TEST_F(OffersTest, TheTesterSwitchesForceTheFirstBoardAndCharacter) {
    // A character other than the forced one is chosen first, so the forced result cannot be
    // mistaken for the stored choice.
    LimitedCharacterPopupManager::Instance().SetCurrentCharacter(Characters::CharacterId::mumbaiCharacter01);
    Globals::DEBUG_LIMITED_BOARD_POPUP = true;
    Globals::DEBUG_LIMITED_CHARACTER_POPUP = true;
    // The results are copied while the switches are on, so that these globals can be turned off
    // again before anything is checked.
    const Info::Boards::BoardId board = LimitedBoardPopupManager::instance().currentBoardId();
    const Characters::CharacterId character = LimitedCharacterPopupManager::Instance().currentCharacter();
    Globals::DEBUG_LIMITED_BOARD_POPUP = false;
    Globals::DEBUG_LIMITED_CHARACTER_POPUP = false;
    EXPECT_EQ(board, Info::Boards::BoardId::normal);
    EXPECT_EQ(character, Characters::CharacterId::slick);
    // With the switches off the earlier choices are back: forcing changes what is read and does
    // not overwrite the selection.
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), LimitedBoardPopupManager::kDefaultBoard);
    EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentCharacter(), Characters::CharacterId::mumbaiCharacter01);
}

TEST_F(OffersTest, OnlyCountdownsStillAheadRun) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    DateTime expiry = CharacterManager::CharacterExpirationDate(LimitedCharacterPopupManager::kDefaultCharacter);
    struct Case {
        DateTime now;
        bool startTimer;
        bool endTimer;
    };
    // Ten seconds before the start both countdowns run, ten seconds after it only the one to the
    // expiry is left, and past the expiry there is none.
    for (const Case& c : {Case{start.AddSeconds(-10), true, true}, Case{start.AddSeconds(10), false, true},
                          Case{expiry.AddSeconds(10), false, false}}) {
        AtLocal(c.now);
        // The reset comes after the clock is moved, so that the next access builds the countdowns
        // for this case's time and does not keep those of the case before.
        LimitedCharacterPopupManager::ResetForTests();
        const LimitedOfferTimer& timers = LimitedCharacterPopupManager::Instance().timers();
        EXPECT_EQ(timers.startRunning(), c.startTimer) << c.now.ToString();
        EXPECT_EQ(timers.endRunning(), c.endTimer) << c.now.ToString();
    }
}

TEST_F(OffersTest, TheStartedEventFiresWhenTheStartPasses) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    AtLocal(start.AddSeconds(-3));
    int started = 0;
    // The connection is declared after the counter and so is destroyed before it, while the
    // integer the lambda writes to still exists.
    engine::Connection listening =
        LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler.Subscribe([&] { ++started; });
    // The call is made for its effect: it builds the manager, and with it the start countdown, at
    // three seconds before the start.
    LimitedCharacterPopupManager::Instance();
    int frames = 0;
    // The limit of ten frames makes a missing event fail the checks below instead of looping
    // forever.
    while (started == 0 && frames < 10) {
        Frame(1.0);
        ++frames;
    }
    // Two frames pass uncounted, then three seconds of frames.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(started, 1);
    // Five one-second frames from three seconds before the start leave the clock two seconds past
    // it, inside the exclusive bound.
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().IsCharacterAvailable());
}

TEST_F(OffersTest, AStartPassedWhileTheAppWasAwayRaisesNoStartedEvent) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    AtLocal(start.AddSeconds(-30));
    int started = 0;
    engine::Connection listening =
        LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler.Subscribe([&] { ++started; });
    LimitedCharacterPopupManager::Instance();
    // These frames get the countdown going; of its 30 seconds only one is counted by now, since
    // the first two frames do not count.
    Frames(3, 1.0);
    clock.Advance(3600); // away past the start, no frames meanwhile
    // This frame runs before the resume is announced. It takes one second off the countdown, not
    // the hour away, so the old countdown still has about 28 seconds left.
    Frame(1.0);
    // The screen controller announces the resume at the end of the first frame back.
    UIScreenController::OnApplicationResumed.Invoke();
    // Sixty seconds outlast what was left of the old countdown, so one that survived the resume
    // would fire here and be counted.
    Frames(60, 1.0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(LimitedCharacterPopupManager::Instance().timers().startRunning());
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().timers().endRunning());
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().IsCharacterAvailable());
}

using LabelAndBadgeTest = EventsTest;

TEST_F(LabelAndBadgeTest, TheLabelCountsDownEverySecondOfRealTime) {
    Schedule(5, "SuperMysteryBox", 0, 3600);
    engine::GameObject* object = engine::GameObject::Create("Timer");
    auto* label = object->AddComponent<engine::ui::Label>();
    object->AddComponent<Events::OvEventsLabelTimer>();
    // The first text is written as the timer component is added to the active object, before any
    // frame runs.
    std::string first = label->text();
    EXPECT_FALSE(first.empty());
    engine::Time::SetTimeScale(0); // paused: the label still counts
    // At 60 frames a second, 61 frames make slightly more than one second, so rounding cannot
    // leave the total just short of a tick.
    Frames(61, 1.0 / 60);
    EXPECT_NE(label->text(), first);
}

// The switch is read on each enable: hidden, the label is emptied and does not
// count; shown again, the countdown is written again, even when its value (no event:
// zero) is the one written before the label was emptied.
TEST_F(LabelAndBadgeTest, TheHideTimerSwitchEmptiesTheLabelOnEachEnableAndShowsItAgain) {
    struct Step {
        const char* hide; // nullptr: the key is missing
        bool counting;
    };
    engine::GameObject* object = engine::GameObject::Create("Timer");
    auto* label = object->AddComponent<engine::ui::Label>();
    // Keeps the timer component from being enabled when it is added, so its first enable happens
    // in the loop with the setting already in place.
    object->SetActive(false);
    object->AddComponent<Events::OvEventsLabelTimer>();
    // The steps share one object and alternate between shown and hidden, so each one has to undo
    // the state left by the step before. A text that is no bool, such as "maybe", counts as not
    // hidden.
    for (const Step& s : {Step{nullptr, true}, Step{"true", false}, Step{"false", true}, Step{" TRUE ", false},
                          Step{"maybe", true}, Step{"true", false}, Step{nullptr, true}}) {
        // Erased first so that a step without a value finds the key missing, not the previous
        // step's text.
        settings.values.erase(OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER);
        if (s.hide) settings.values[OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER] = s.hide;
        object->SetActive(true);
        const std::string name = s.hide ? s.hide : "(missing)";
        EXPECT_EQ(label->text().empty(), !s.counting) << name;
        Frames(2, 1.0);
        // Checked again after two seconds of frames: a hidden label must not be refilled by a
        // later tick.
        EXPECT_EQ(label->text().empty(), !s.counting) << name;
        object->SetActive(false);
    }
    engine::DestroyImmediate(object);
}

TEST_F(LabelAndBadgeTest, TheBadgeWaitsFiveDaysForTheSameKindOfEvent) {
    struct Case {
        OvEventType lastShown;
        double hoursAgo;
        bool badge;
    };
    // For the same type, 119 hours is one short of the five days and keeps the badge hidden, while
    // exactly 120 shows it. Another type shows it after a single hour.
    for (const Case& c : {Case{OvEventType::SuperMysteryBox, 4 * 24 + 23, false},
                          Case{OvEventType::SuperMysteryBox, 5 * 24, true}, Case{OvEventType::CharacterDay, 1, true}}) {
        Schedule(5, "SuperMysteryBox", 0, 3600);
        OvEventsManagerController::ResetForTests();
        UserSave::SetLastEventTypeShown(c.lastShown);
        UserSave::SetLastEventShownTimestamp(Tessal::CDateTime::UtcNow().AddSeconds(-c.hoursAgo * 3600));
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        engine::GameObject* button = engine::GameObject::Create("Button");
        // The button stays inactive until the badge is assigned, because enabling runs the check
        // that shows or hides it.
        button->SetActive(false);
        auto* crumb = button->AddComponent<EventButtonBreadcrumb>();
        crumb->_breadcrumb = badge;
        button->SetActive(true);
        EXPECT_EQ(badge->activeSelf(), c.badge) << c.hoursAgo;
        // Showing the popup hides the badge at once and saves the running event's type; in the
        // last case that replaces CharacterDay.
        UIScreenController::OnPopupShown.Invoke("EventsPopup");
        EXPECT_FALSE(badge->activeSelf());
        EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::SuperMysteryBox);
        // The button goes first, as its component still points at the badge.
        engine::DestroyImmediate(button);
        engine::DestroyImmediate(badge);
    }
}

// Only the two event popups count as seen, only while the badge listens, and only
// for an event found at its last check.
TEST_F(LabelAndBadgeTest, ShowingAnEventPopupRecordsTheEventOnlyWhileTheBadgeListens) {
    struct Case {
        const char* popup;
        bool event;   // an event is on at the badge's check
        bool enabled; // the badge is enabled when the popup shows
        bool recorded;
    };
    // The first two cases record the event; each of the others changes one condition of the first:
    // the popup, the event or the enabled state.
    for (const Case& c : {Case{"EventsPopup", true, true, true}, Case{"CharacterNameEventPopup", true, true, true},
                          Case{"StorePopup", true, true, false}, Case{"EventsPopup", false, true, false},
                          Case{"EventsPopup", true, false, false}}) {
        OvEventsManagerController::ResetForTests();
        if (c.event)
            Schedule(5, "MysteryPowerup", 0, 3600);
        else
            settings.values.clear();
        // The saved type differs from the scheduled one, so the badge shows although the last
        // event was seen only an hour ago, and a recording is visible in the type.
        UserSave::SetLastEventTypeShown(OvEventType::CharacterDay);
        // Set an hour back because the clock does not move in this test: a recording made now
        // would otherwise equal the old timestamp.
        const DateTime before = Tessal::CDateTime::UtcNow().AddSeconds(-3600);
        UserSave::SetLastEventShownTimestamp(before);
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->SetActive(false);
        button->AddComponent<EventButtonBreadcrumb>()->_breadcrumb = badge;
        button->SetActive(true);
        EXPECT_EQ(badge->activeSelf(), c.event) << c.popup;
        // Disabled only after the check has found the event, so what prevents the recording is the
        // missing listener, not a missing event.
        if (!c.enabled) button->SetActive(false);
        UIScreenController::OnPopupShown.Invoke(c.popup);
        EXPECT_EQ(UserSave::lastEventTypeShown(), c.recorded ? OvEventType::MysteryPowerup : OvEventType::CharacterDay)
            << c.popup;
        // The type and the timestamp change together or not at all.
        EXPECT_EQ(UserSave::lastEventShownTimestamp() != before, c.recorded) << c.popup;
        engine::DestroyImmediate(button);
        engine::DestroyImmediate(badge);
    }
}

// The badge follows the schedule while enabled: an event that starts shows it, the
// end hides it.
TEST_F(LabelAndBadgeTest, TheBadgeShowsWhenAnEventStartsAndHidesWhenItEnds) {
    Schedule(5, "SuperMysteryBox", 5, 60);
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    button->AddComponent<EventButtonBreadcrumb>()->_breadcrumb = badge;
    button->SetActive(true);
    EXPECT_FALSE(badge->activeSelf());
    // Six seconds put the clock one second past the start, since an event is not yet on at the
    // start second itself.
    Frames(6, 1.0);
    ASSERT_NE(Scheduler().GetActiveEventManager(OvEventType::None), nullptr);
    EXPECT_TRUE(badge->activeSelf());
    // The clock is now 66 seconds past the scheduling, beyond the end at 60. The badge has to hide
    // without the button being enabled again.
    Frames(60, 1.0);
    EXPECT_EQ(Scheduler().currentEventManager(), nullptr);
    EXPECT_FALSE(badge->activeSelf());
    engine::DestroyImmediate(button);
    engine::DestroyImmediate(badge);
}

} // namespace
