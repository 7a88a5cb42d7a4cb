// The weekday managers: when each is active and what it reads from the event value.
#include "engine/loop/Debug.h"
#include "events/EventsFixture.h"
#include "events/managers/BiggerJackpotEventManager.h"
#include "events/managers/CharacterDayEventManager.h"
#include "events/managers/ExpiredLimitedBoardEventManager.h"
#include "events/managers/ExpiredLimitedCharacterEventManager.h"
#include "events/managers/SpecialPowerBoardEventManager.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "startup/records/Globals.h"

#include <gtest/gtest.h>

namespace {

using Data::Managers::BoardManager;
using Info::Boards;

using EventManagersTest = EventsTest;

// IsEventActive has to match the event value to a board by its exact spelling and then check that
// the player does not own that board. The rows differ from an active one by a single thing:
// "bouncer" is on, the same board once owned is off, and "Bouncer" or an empty value is off
// because no board is found.
TEST_F(EventManagersTest, BoardEventsAreActiveForANamedBoardThePlayerDoesNotOwn) {
    struct Case {
        OvEventType type;
        const char* value;
        bool owned;
        bool active;
    };
    for (const Case& c : {Case{OvEventType::SpecialPowerBoard, "bouncer", false, true},
                          Case{OvEventType::SpecialPowerBoard, "bouncer", true, false},
                          Case{OvEventType::SpecialPowerBoard, "Bouncer", false, false},
                          Case{OvEventType::SpecialPowerBoard, "", false, false},
                          Case{OvEventType::ExpiredLimitedBoard, "lowrider", false, true},
                          Case{OvEventType::ExpiredLimitedBoard, "lowrider", true, false},
                          Case{OvEventType::ExpiredLimitedBoard, "LOWRIDER", false, false}}) {
        // A board unlocked in the row before would carry over otherwise: row two owns the bouncer
        // board, and row three could then be inactive for that reason instead of for its capital
        // letter.
        ResetEventsTestSave();
        settings.values["event_value"] = c.value;
        bool found = false;
        // The rows name their board as text, so a throwaway manager turns it into an id. The found
        // flag is not checked, because the rows that go on to use the id, those with owned set,
        // both name an existing board.
        Boards::BoardId board =
            OvEventsManagerController::CreateManager(c.type, 1)->GetEventValue<Boards::BoardId>(found);
        if (c.owned) BoardManager::UnlockBoard(board);
        // Built after the unlock, so the manager under test meets the ownership from its creation
        // on.
        std::unique_ptr<IEventManager> manager = OvEventsManagerController::CreateManager(c.type, 1);
        EXPECT_EQ(manager->IsEventActive(), c.active) << c.value << " owned " << c.owned;
        // Id 0 stands for no event here: even the unowned "bouncer", active under id 1, is
        // inactive with it.
        EXPECT_FALSE(OvEventsManagerController::CreateManager(c.type, 0)->IsEventActive()) << "id 0";
    }
}

TEST_F(EventManagersTest, AValueInAnotherLetterCaseIsNotFoundAndLogged) {
    settings.values["event_value"] = "Bouncer";
    std::unique_ptr<IEventManager> manager =
        OvEventsManagerController::CreateManager(OvEventType::SpecialPowerBoard, 1);
    // The capture starts after the manager exists, so the message has to come from GetEventValue.
    // The flag starts as true so that a call which never wrote to it would fail the check.
    engine::ScopedLogCapture log;
    bool found = true;
    manager->GetEventValue<Boards::BoardId>(found);
    EXPECT_FALSE(found);
    // The expected text stops at the start of the stack trace, whose content differs between
    // builds and is left uncompared. What counts is that the message quotes the value as written
    // and names the type asked for.
    EXPECT_TRUE(log->Contains("does not contain a value 'Bouncer' of the specified type: BoardId, stack trace: "));
}

// One manager is asked before and after the unlock, so ownership has to be looked up on each call.
// An answer kept from the creation would leave the event on after the purchase.
TEST_F(EventManagersTest, BuyingTheEventBoardEndsTheEventAtOnce) {
    settings.values["event_value"] = "bouncer";
    std::unique_ptr<IEventManager> manager =
        OvEventsManagerController::CreateManager(OvEventType::SpecialPowerBoard, 1);
    EXPECT_TRUE(manager->IsEventActive());
    BoardManager::UnlockBoard(Boards::BoardId::bouncer);
    EXPECT_FALSE(manager->IsEventActive());
}

TEST_F(EventManagersTest, CharacterDayOfTheRewardCharacterNeedsItWhereIncentivesAreClosed) {
    struct Case {
        const char* value;
        bool restricted;
        bool disallowed;
        bool owned;
        bool active;
    };
    // For the reward character either closed switch is enough to end the day, unless the player
    // owns the character already: disallowed and unowned is off, disallowed and owned is on. An
    // ordinary character such as "tony" stays on with both switches closed, and "Tony" is off
    // because the name matches no character.
    for (const Case& c : {Case{"facebookRewardCharacter01", false, false, false, true},
                          Case{"facebookRewardCharacter01", true, false, false, false},
                          Case{"facebookRewardCharacter01", false, true, false, false},
                          Case{"facebookRewardCharacter01", false, true, true, true},
                          Case{"tony", true, true, false, true}, Case{"Tony", false, false, false, false}}) {
        ResetEventsTestSave();
        settings.values["event_value"] = c.value;
        // Both switches are written in each round, because the save reset does not touch the fake:
        // row two's restricted flag would otherwise still be set in row three, which tests
        // disallowed alone.
        restrictions.restricted = c.restricted;
        restrictions.disallowed = c.disallowed;
        if (c.owned) CharacterManager::UnlockCharacter(Characters::CharacterId::facebookRewardCharacter01, false);
        std::unique_ptr<IEventManager> manager = OvEventsManagerController::CreateManager(OvEventType::CharacterDay, 4);
        EXPECT_EQ(manager->IsEventActive(), c.active)
            << c.value << " restricted " << c.restricted << " disallowed " << c.disallowed << " owned " << c.owned;
    }
}

TEST_F(EventManagersTest, ExpiredLimitedCharacterWithoutAValueIsInactiveAndItsDescriptionLogs) {
    settings.values["event_value"] = "";
    std::unique_ptr<IEventManager> manager =
        OvEventsManagerController::CreateManager(OvEventType::ExpiredLimitedCharacter, 2);
    // Asked before the log capture opens, so whatever this check may log cannot satisfy the
    // expectation on the description below.
    EXPECT_FALSE(manager->IsEventActive());
    engine::ScopedLogCapture log;
    // Filled with "x" so that the empty results prove the call cleared both strings, and did not
    // merely leave them alone.
    std::string first = "x", second = "x";
    manager->GetPopupDescription(first, second);
    EXPECT_TRUE(log->Contains("The Character type does not exist."));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
}

TEST_F(EventManagersTest, AValuelessEventHasNoCharacter) {
    std::unique_ptr<IEventManager> manager = OvEventsManagerController::CreateManager(OvEventType::BiggerJackpot, 2);
    EXPECT_TRUE(manager->IsEventActive());
    engine::ScopedLogCapture log;
    bool found = true;
    // When nothing is found the result is the enum's value-initialised id, which a caller cannot
    // tell from a real answer by looking at it. The found flag decides, so it has to be read
    // before the id is used.
    EXPECT_EQ(manager->GetEventValue<Characters::CharacterId>(found), Characters::CharacterId{});
    EXPECT_FALSE(found);
    EXPECT_TRUE(log->Contains("The BiggerJackpot Event does not contain a value of the specified type: "));
    EXPECT_TRUE(manager->GetCharacterList().empty());
}

TEST_F(EventManagersTest, TheRibbonTextReplacesOnlyTheLinesItHas) {
    settings.values["event_value"] = "bouncer";
    std::unique_ptr<IEventManager> manager =
        OvEventsManagerController::CreateManager(OvEventType::SpecialPowerBoard, 1);
    std::string builtIn[3];
    // The built-in lines are read while no ribbon text is set and serve as the baseline, so the
    // rows need not repeat the wording.
    manager->GetRibbonDescription(builtIn[0], builtIn[1], builtIn[2]);
    struct Case {
        const char* text;
        std::string lines[3];
    };
    // The text is split at semicolons and each part replaces the line at its position. "a;b"
    // leaves the third built-in line, an empty text replaces nothing, and "a;;c;d" blanks the
    // second line because an empty part between separators still counts, while the fourth part is
    // dropped.
    for (const Case& c :
         {Case{"a;b;c", {"a", "b", "c"}}, Case{"a;b", {"a", "b", builtIn[2]}}, Case{"a", {"a", builtIn[1], builtIn[2]}},
          Case{"", {builtIn[0], builtIn[1], builtIn[2]}}, Case{"a;;c;d", {"a", "", "c"}}}) {
        // The manager stays the same while the setting changes, so the ribbon text has to be read
        // at each call.
        settings.values["event_ribbon_text"] = c.text;
        std::string lines[3];
        manager->GetRibbonDescription(lines[0], lines[1], lines[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << c.text << " line " << i;
    }
    // An expired board the player owns has no ribbon at all.
    settings.values["event_ribbon_text"] = "a;b;c";
    BoardManager::UnlockBoard(Boards::BoardId::bouncer);
    // The event value is still "bouncer", the board just unlocked, so this manager stands for an
    // event the player has finished. Its lines must come back empty although a full online text is
    // set.
    std::unique_ptr<IEventManager> expired =
        OvEventsManagerController::CreateManager(OvEventType::ExpiredLimitedBoard, 1);
    std::string lines[3] = {"x", "x", "x"};
    expired->GetRibbonDescription(lines[0], lines[1], lines[2]);
    // The joined text is empty exactly when all three lines are, so one check covers them and
    // shows each "x" was cleared.
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "");
}

TEST_F(EventManagersTest, AReturningItemIsOnUntilOwnedAndAMissingOneLogsItsOwnKind) {
    struct Case {
        OvEventType type;
        const char* value;
        const char* missingLog;
        const char* otherKindsLog;
    };
    // Each row carries the other kind's message as well, so a board event that reported a missing
    // character, or the reverse, would fail.
    for (const Case& c : {Case{OvEventType::ExpiredLimitedBoard, "lowrider", "The Board type does not exist.",
                               "The Character type does not exist."},
                          Case{OvEventType::ExpiredLimitedCharacter, "tony", "The Character type does not exist.",
                               "The Board type does not exist."}}) {
        ResetEventsTestSave();
        settings.values["event_value"] = c.value;
        std::unique_ptr<IEventManager> manager = OvEventsManagerController::CreateManager(c.type, 3);
        ASSERT_EQ(manager->GetEventType(), c.type);
        EXPECT_TRUE(manager->IsEventActive()) << c.value;
        {
            // The block ends this capture before the one for the missing value is opened further
            // down.
            engine::ScopedLogCapture log;
            std::string first, second;
            manager->GetPopupDescription(first, second);
            std::string lines[3];
            manager->GetRibbonDescription(lines[0], lines[1], lines[2]);
            EXPECT_FALSE(log->Contains("does not exist")) << c.value << ": a named item logs nothing";
        }
        bool found = false;
        // The event type decides which enum the value is read as; "lowrider" is looked up among
        // the boards and "tony" among the characters.
        if (c.type == OvEventType::ExpiredLimitedBoard)
            BoardManager::UnlockBoard(manager->GetEventValue<Boards::BoardId>(found));
        else
            CharacterManager::UnlockCharacter(manager->GetEventValue<Characters::CharacterId>(found), false);
        EXPECT_TRUE(found) << c.value;
        EXPECT_FALSE(manager->IsEventActive()) << c.value << " owned";

        // The value is emptied under the living manager, so the description must look the item up
        // again and report it missing instead of using the one it found earlier.
        settings.values["event_value"] = "";
        engine::ScopedLogCapture log;
        std::string first = "x", second = "x";
        manager->GetPopupDescription(first, second);
        EXPECT_TRUE(log->Contains(c.missingLog)) << c.value;
        EXPECT_FALSE(log->Contains(c.otherKindsLog)) << c.value;
        EXPECT_EQ(first + second, "") << c.value;
        EXPECT_FALSE(manager->IsEventActive()) << c.value << " without a value";
    }
}

// What each weekday event's popup says in English, before and after the online
// lines replace its built-in ones; under the tester switch the built-in texts stay,
// except the character day's title when it has no character.
class EventManagerTextsTest : public EventsTest {
protected:
    // The base class sets the simulated locale and the save first. The locale data is then reset
    // before the strings are filled from its instance, and the default language is chosen last,
    // once there are texts to choose from.
    void SetUp() override {
        EventsTest::SetUp();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
    }
    // The tester switch is a global, and left on it would change what later tests read. It is
    // cleared here so that this also happens when a test stops early.
    void TearDown() override {
        Globals::DEBUG_USE_EVENT_TESTER = false;
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        EventsTest::TearDown();
    }
};

TEST_F(EventManagerTextsTest, EachEventSaysItsOwnTitleAndDescription) {
    struct Case {
        OvEventType type;
        const char* value;
        std::string lines[4]; // title first and second, description first and second
    };
    // The character day builds its title from the character, so the unknown "nobody" empties all
    // four lines. A board event without a board loses its description but keeps "Wild Wednesday",
    // which does not depend on the item.
    const Case cases[] = {
        {OvEventType::MysteryPowerup, "", {"Mystery", "Monday", "Mystery power-ups", "in every run"}},
        {OvEventType::BiggerJackpot, "", {"Jackpot", "Tuesday", "Bigger jackpots in mystery boxes", ""}},
        {OvEventType::SuperMysteryBox, "", {"Super", "Friday", "Better prizes", "in super mystery boxes"}},
        {OvEventType::SpecialPowerBoard,
         "bouncer",
         {"Wild", "Wednesday", "Ride the Bouncer board", "The Bouncer board has its power today"}},
        {OvEventType::ExpiredLimitedBoard,
         "lowrider",
         {"Wild", "Wednesday", "Get Lowrider while you can", "The Lowrider board is back for one day"}},
        {OvEventType::ExpiredLimitedCharacter,
         "tony",
         {"Wild", "Wednesday", "Get Tony while you can", "Tony is back for one day"}},
        {OvEventType::CharacterDay, "tony", {"TONY", "Thursday", "Run with", "and score double with Tony"}},
        {OvEventType::CharacterDay, "nobody", {"", "", "", ""}},
        {OvEventType::SpecialPowerBoard, "", {"Wild", "Wednesday", "", ""}},
    };
    const char* keys[4] = {OvEventsManagerController::ONLINE_SETTING_TITLE_FIRST,
                           OvEventsManagerController::ONLINE_SETTING_TITLE_SECOND,
                           OvEventsManagerController::ONLINE_SETTING_DESCRIPTION_FIRST,
                           OvEventsManagerController::ONLINE_SETTING_DESCRIPTION_SECOND};
    // Collects the texts in the order of Case::lines and of the keys, so index i means the same
    // line in all three.
    auto read = [](const IEventManager& manager) {
        std::vector<std::string> lines(4);
        manager.GetPopupTitle(lines[0], lines[1]);
        manager.GetPopupDescription(lines[2], lines[3]);
        return lines;
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.type)) + " " + c.value;
        // The round before left its online lines in the settings, and with them the built-in texts
        // could not be seen.
        for (const char* key : keys)
            settings.values.erase(key);
        settings.values["event_value"] = c.value;
        std::unique_ptr<IEventManager> manager = OvEventsManagerController::CreateManager(c.type, 4);
        EXPECT_EQ(read(*manager), std::vector<std::string>(std::begin(c.lines), std::end(c.lines))) << name;
        for (int i = 0; i < 4; ++i)
            settings.values[keys[i]] = "online " + std::to_string(i);
        // The online lines also fill places where the built-in text was empty, as for "nobody",
        // and the manager made before they were set picks them up.
        EXPECT_EQ(read(*manager), (std::vector<std::string>{"online 0", "online 1", "online 2", "online 3"})) << name;
    }

    // The tester's switch: no online lines, and its own (here empty) event value.
    Globals::DEBUG_USE_EVENT_TESTER = true;
    // The last round's online lines are still set, so built-in texts here prove that the switch
    // passes over them.
    std::unique_ptr<IEventManager> box = OvEventsManagerController::CreateManager(OvEventType::SuperMysteryBox, 4);
    EXPECT_EQ(read(*box), (std::vector<std::string>{"Super", "Friday", "Better prizes", "in super mystery boxes"}));
    std::unique_ptr<IEventManager> day = OvEventsManagerController::CreateManager(OvEventType::CharacterDay, 4);
    // Without a character there is no built-in title, and the online title shows through even
    // under the switch. The description has no such fallback and stays empty.
    EXPECT_EQ(read(*day), (std::vector<std::string>{"online 0", "online 1", "", ""}));
}

} // namespace
