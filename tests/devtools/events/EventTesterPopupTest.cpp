// The event tester's popup, tapped through the hit test: the type list with its
// weekdays, the rows each type uses, enabling and disabling the override.
#include "devtools/events/EventTesterPopup.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "devtools/events/EventTesterManager.h"
#include "engine/resources/Resources.h"
#include "progression/hooks/CharacterScreens.h"
#include "startup/records/Globals.h"
#include "ui/menus/boards/BoardScreenManager.h"

namespace {

using DevTools::EventTesterManager;
using DevTools::EventTesterPopup;
constexpr std::string_view kPopup = "EventTesterPopup";

// Builds on the developer tool popup fixture, whose helpers tap parts and choose list entries by
// name; each test drives the tester through its rows and buttons and then reads the schedule it
// stored.
class EventTesterPopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        // The flag is a global that outlives a test. It decides which button the popup offers, so
        // it is cleared both here and in the teardown.
        Globals::DEBUG_USE_EVENT_TESTER = false;
        engine::Resources::RegisterTemplate<EventTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        // Open pushes these two by name, so they are registered beside the tester.
        for (const char* name : {"DebugPopup", "DebugSubPopup"})
            RegisterPopup(name);
    }
    void TearDown() override {
        Globals::DEBUG_USE_EVENT_TESTER = false;
        DevToolsPopupTest::TearDown();
    }
    // The tester over the two developer popups it is opened from.
    EventTesterPopup* Open() {
        // The tester is pushed last, on top of the other two, so that the enabling test can see
        // all three go. Returns null when the screen is not in the cache, which callers check
        // before using the popup.
        controller->PushPopup("DebugPopup");
        controller->PushPopup("DebugSubPopup");
        controller->PushPopup(kPopup);
        Frame();
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen ? screen->GetComponent<EventTesterPopup>() : nullptr;
    }
};

TEST_F(EventTesterPopupTest, TheTypesCarryTheirWeekdaysAndEachShowsTheRowsItUses) {
    EXPECT_EQ(EventTesterPopup::TypeEntry(0), "None");
    EXPECT_EQ(EventTesterPopup::TypeEntry(2), "SuperMysteryBox(Fri)");
    EXPECT_EQ(EventTesterPopup::TypeEntry(8), "CharacterName(Sat/Sun)");
    EventTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->eventType(), "None") << "the first entry is reported as the items are set";
    struct Case {
        const char* entry;
        const char* type;
        bool character, board, category;
    };
    // At most one of the three rows is on show for a type. The label's bracketed weekday is
    // dropped from the reported type: "CharacterDay(Thu)" gives "CharacterDay".
    const Case cases[] = {
        {"CharacterDay(Thu)", "CharacterDay", true, false, false},
        {"ExpiredLimitedBoard(Wed)", "ExpiredLimitedBoard", false, true, false},
        {"BiggerJackpot(Tue)", "BiggerJackpot", false, false, true},
        {"CharacterName(Sat/Sun)", "CharacterName", false, false, true},
        {"MysteryPowerup(Mon)", "MysteryPowerup", false, false, false},
    };
    // The popup stays open through the loop, so each choice must also hide the row that the
    // previous one brought up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Choose(kPopup, "EventType", c.entry);
        EXPECT_EQ(popup->eventType(), c.type);
        EXPECT_EQ(Shows(kPopup, "CharacterRow"), c.character);
        EXPECT_EQ(Shows(kPopup, "BoardRow"), c.board);
        EXPECT_EQ(Shows(kPopup, "CategoryRow"), c.category);
        EXPECT_FALSE(Shows(kPopup, "Update")) << "the override is off";
    }
}

TEST_F(EventTesterPopupTest, EnablingStoresTheSelectionAndClosesTheDeveloperPopups) {
    Open();
    Choose(kPopup, "EventType", "CharacterName(Sat/Sun)");
    Choose(kPopup, "Category", "Cat3");
    Choose(kPopup, "HoursLeft", "6");
    // Both refresh flags are cleared first, so finding them true below proves that the tap on
    // Enable set them.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = false;
    TapPart(kPopup, "Enable");
    EXPECT_TRUE(Globals::DEBUG_USE_EVENT_TESTER);
    const EventTesterManager& schedule = EventTesterManager::Instance();
    EXPECT_EQ(schedule.GetEventType(), OvEventType::CharacterName);
    EXPECT_EQ(schedule.GetEventValue(), "11;20");
    EXPECT_EQ(schedule.GetEventCategory(), OvEventCategory::Cat3);
    // Six hours are 21600 seconds between start and end, and the end time doubles as the event's
    // id.
    EXPECT_EQ(schedule.GetEventEndTime() - schedule.GetEventStartTime(), 6 * 3600);
    EXPECT_EQ(schedule.GetEventID(), schedule.GetEventEndTime());
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    EXPECT_TRUE(controller->popupQueue().empty()) << "the tester and the two popups beneath it";

    // Reopened with the override on, a changed selection offers the update.
    Open();
    EXPECT_TRUE(Shows(kPopup, "Disable"));
    Choose(kPopup, "EventType", "SuperMysteryBox(Fri)");
    EXPECT_TRUE(Shows(kPopup, "Update"));
    EXPECT_FALSE(Shows(kPopup, "Disable"));
    TapPart(kPopup, "Update");
    EXPECT_TRUE(Globals::DEBUG_USE_EVENT_TESTER);
    EXPECT_EQ(EventTesterManager::Instance().GetEventType(), OvEventType::SuperMysteryBox);
    // The value stored with the earlier type is gone, not carried over to the new one.
    EXPECT_EQ(EventTesterManager::Instance().GetEventValue(), "");

    // Reopened with an unchanged selection, the popup offers Disable again and no longer Update.
    Open();
    TapPart(kPopup, "Disable");
    EXPECT_FALSE(Globals::DEBUG_USE_EVENT_TESTER);
    // Disabling turns off only the flag; the stored event stays readable.
    EXPECT_EQ(EventTesterManager::Instance().GetEventType(), OvEventType::SuperMysteryBox) << "the map is kept";
    Open();
    EXPECT_TRUE(Shows(kPopup, "Enable"));
}

} // namespace
