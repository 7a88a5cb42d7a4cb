// The tester's special-event schedule, and the scheduler reading it only under its switch.
#include "devtools/events/EventTesterManager.h"
#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "startup/records/Globals.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DevTools::EventTesterManager;

// The manual clock moves only when a test advances it, so times can be compared for equality to
// the second. The readers are installed for the length of each test and removed by the same
// pointer.
class EventTesterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::DEBUG_USE_EVENT_TESTER = false;
        EventTester::Install(&readers);
    }
    void TearDown() override {
        EventTester::Remove(&readers);
        Globals::DEBUG_USE_EVENT_TESTER = false;
    }
    // Takes the time from the same clock that the tests advance, in Unix seconds.
    static int64_t Now() { return Tessal::Common::Utility::TimeUtility::ToUnixTime(Tessal::CDateTime::UtcNow()); }

    ScopedManualClock clock;
    DevTools::EventTesterReaders readers;
};

// Nothing has been stored yet, so these are the defaults. The window is 24 * 3600 = 86400 seconds
// long, and its end also serves as the event's id.
TEST_F(EventTesterManagerTest, AFreshScheduleRunsTheNoneEventForADayFromNow) {
    EventTesterManager manager;
    EXPECT_EQ(manager.GetEventType(), OvEventType::None);
    EXPECT_EQ(manager.GetEventValue(), "Slick");
    EXPECT_EQ(manager.GetEventCategory(), OvEventCategory::None) << "no category key until the first update";
    EXPECT_EQ(manager.GetEventStartTime(), Now());
    EXPECT_EQ(manager.GetEventEndTime(), Now() + 24 * 3600);
    EXPECT_EQ(manager.GetEventID(), manager.GetEventEndTime());
}

TEST_F(EventTesterManagerTest, EachTypeStoresTheValueItUsesAndTheIdIsTheEnd) {
    struct Case {
        const char* type;
        const char* value;
    };
    // Each update below passes both tricky as the character and bolt as the board, and the type
    // decides which is kept. CharacterName keeps neither and stores a fixed text, and the
    // remaining types store an empty value.
    const Case cases[] = {
        {"SpecialPowerBoard", "bolt"}, {"ExpiredLimitedBoard", "bolt"}, {"ExpiredLimitedCharacter", "tricky"},
        {"CharacterDay", "tricky"},    {"CharacterName", "11;20"},      {"None", ""},
        {"SuperMysteryBox", ""},       {"BiggerJackpot", ""},           {"MysteryPowerup", ""},
    };
    EventTesterManager manager;
    int raised = 0;
    engine::Connection changed = EventTesterManager::OnEventTesterInfoChanged.Subscribe([&] { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Time moves on before each update, so a start left over from the case before would be 90
        // seconds too early and fail.
        clock.clock.Advance(90.0);
        ASSERT_TRUE(manager.UpdateInfo(c.type, "tricky", "bolt", "Cat2", "5"));
        EXPECT_EQ(manager.GetEventValue(), c.value);
        EXPECT_EQ(manager.GetEventStartTime(), Now()) << "the window restarts at each update";
        // The hours arrive as text: "5" gives a window of 5 * 3600 = 18000 seconds.
        EXPECT_EQ(manager.GetEventEndTime(), Now() + 5 * 3600);
        EXPECT_EQ(manager.GetEventID(), manager.GetEventEndTime());
        EXPECT_EQ(manager.GetEventCategory(), OvEventCategory::Cat2);
    }
    // Nine cases, one notice each. An update that raised none or two would change the sum.
    EXPECT_EQ(raised, 9);
}

// Settings are written one at a time here, without the checks that UpdateInfo makes, to see how
// the getters read odd text.
TEST_F(EventTesterManagerTest, TheTypeReadsInAnyCaseTheCategoryOnlyExactly) {
    EventTesterManager manager;
    manager.UpdateSettingValue(EventTesterManager::EVENT_TYPE, std::string("characterday"));
    EXPECT_EQ(manager.GetEventType(), OvEventType::CharacterDay);
    // The stored text differs from the name by one capital and reads as None; the exact spelling
    // further down is accepted.
    manager.UpdateSettingValue(EventTesterManager::EVENT_CATEGORY, std::string("cat1"));
    EXPECT_EQ(manager.GetEventCategory(), OvEventCategory::None);
    manager.UpdateSettingValue(EventTesterManager::EVENT_CATEGORY, std::string("Cat1"));
    EXPECT_EQ(manager.GetEventCategory(), OvEventCategory::Cat1);
    manager.UpdateSettingValue(EventTesterManager::EVENT_VALUE, std::nullopt);
    EXPECT_EQ(manager.GetEventValue(), "") << "a null value reads as absent";
    // The full update also takes the type in lower case, provided the category is spelt exactly.
    ASSERT_TRUE(manager.UpdateInfo("mysterypowerup", "", "", "Cat3", "1"));
    EXPECT_EQ(manager.GetEventType(), OvEventType::MysteryPowerup);
}

// What the popup never writes is refused before anything changes.
TEST_F(EventTesterManagerTest, AnUnreadableSelectionChangesNothing) {
    EventTesterManager manager;
    const int64_t end = manager.GetEventEndTime();
    // Moves the time on, so that an update which wrote a new window before refusing would show a
    // later end.
    clock.clock.Advance(60.0);
    // One bad argument per call: hours that are not a number, then an unknown type, then a
    // category in the wrong case. The rest of each call is valid, so each refusal has a single
    // cause.
    EXPECT_FALSE(manager.UpdateInfo("CharacterName", "", "", "Cat1", "two"));
    EXPECT_FALSE(manager.UpdateInfo("Sideways", "", "", "Cat1", "2"));
    // Written directly as a setting, this spelling is stored and reads as None; the full update
    // refuses it.
    EXPECT_FALSE(manager.UpdateInfo("CharacterName", "", "", "cat1", "2"));
    EXPECT_EQ(manager.GetEventEndTime(), end);
    EXPECT_EQ(manager.GetEventType(), OvEventType::None);
}

TEST_F(EventTesterManagerTest, TheSchedulerReadsTheTesterOnlyUnderItsSwitch) {
    // The shared instance is used here, not a local one, because that is the schedule the
    // scheduler reads.
    ASSERT_TRUE(EventTesterManager::Instance().UpdateInfo("SuperMysteryBox", "", "", "None", "3"));
    EXPECT_TRUE(EventTesterManager::isInitialized());
    EXPECT_EQ(OvEventsManagerController::GetEnabledEventType(), OvEventType::None) << "off: the online settings";
    EXPECT_EQ(OvEventsManagerController::GetCurrentEventID(), 0);
    Globals::DEBUG_USE_EVENT_TESTER = true;
    // Puts the present one second past the start, well inside the three-hour window.
    clock.clock.Advance(1.0);
    EXPECT_EQ(OvEventsManagerController::GetEnabledEventType(), OvEventType::SuperMysteryBox);
    EXPECT_EQ(OvEventsManagerController::GetCurrentEventID(), EventTesterManager::Instance().GetEventEndTime());
    // Compares the length of the window and not its ends: 3 * 3600 = 10800 seconds, from the "3"
    // passed as hours.
    EXPECT_EQ(OvEventsManagerController::EndTimestampForCurrentEventType() -
                  OvEventsManagerController::StartTimestampForCurrentEventType(),
              3 * 3600);
}

} // namespace
