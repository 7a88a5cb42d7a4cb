// The special-event popup as a player meets it: queued by the front screen once
// per event, laid out by the event's type, its buttons tapped through the hit test.
#include "ui/events/OvEventsPopup.h"

#include "engine/loop/Debug.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/LiveEventSlots.h"
#include "presentation/boards/HoverboardBundle.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Outfits.h"
#include "startup/hooks/BundleScreens.h"
#include "storage/save/services/EventsSave.h"
#include "ui/events/EventPopupsTestSupport.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/store/screen/StoreScreen.h"

#include <gtest/gtest.h>

namespace {

// Fixture shared by the tests below. A test schedules an event, opens the popup through Open,
// reads the popup's own fields, and closes it by tapping. The three screens registered here are
// the ones the go-to-item button can lead to.
class OvEventsPopupTest : public EventPopupsTest {
protected:
    void SetUp() override {
        EventPopupsTest::SetUp();
        RegisterScreen("StoreScreen");
        RegisterScreen("CharacterScreen");
        RegisterScreen("BoardScreen");
    }
    // The store's pending state and the character flag are static, so they would outlive the test
    // that set them. Both are cleared before the base fixture is torn down.
    void TearDown() override {
        StoreScreen::ResetForTests();
        UI::Screens::CharacterScreenManager::forceCenterOnEventCharacter = false;
        EventPopupsTest::TearDown();
    }
    // Looks the popup up by name in the controller's cache. The result is null when the cached
    // screen is missing or is not an OvEventsPopup.
    OvEventsPopup* Shown() { return dynamic_cast<OvEventsPopup*>(controller->GetScreenFromCache("EventsPopup")); }
    // Pushes the popup directly instead of going through the front screen, so the once-per-id rule
    // does not apply and a test can open the same event twice. Two frames then run, because some
    // of the layout, such as placing a preview, happens only at the end of a frame.
    OvEventsPopup& Open() {
        controller->PushPopup("EventsPopup");
        Frames(2);
        OvEventsPopup* popup = Shown();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Looks at the whole parent chain, so an element that is switched on under a hidden parent
    // counts as hidden. Null counts as hidden too, which lets a test ask about a preview that was
    // never made.
    static bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(OvEventsPopupTest, TheLayoutFollowsTheEventType) {
    struct Case {
        const char* type;
        const char* value;
        // Expected height of both the background fill and its outline, which must match each
        // other.
        int32_t fill;
        int32_t box;
        bool goToItem;
        // A jackpot event shows its own bottom elements in place of the two-line description, so
        // exactly one of the two is visible in each row.
        bool jackpot;
    };
    // The heights follow from two choices. Without a go-to-item button the fill is 213, with one
    // it is 280. The jackpot's description box is 25 taller (105 against 80), and its fill grows
    // by the same 25, to 305.
    const Case cases[] = {
        {"SpecialPowerBoard", "starboard", 280, 80, true, false},
        {"SuperMysteryBox", "", 213, 80, false, false},
        {"ExpiredLimitedCharacter", "king", 280, 80, true, false},
        {"BiggerJackpot", "", 305, 105, true, true},
        {"MysteryPowerup", "", 213, 80, false, false},
        {"ExpiredLimitedBoard", "starboard", 280, 80, true, false},
        {"CharacterDay", "slick", 280, 80, true, false},
    };
    int64_t id = 10;
    for (const Case& c : cases) {
        // The id is raised before use, so the seven rows run as events 11 to 17 and none of them
        // repeats an id.
        Schedule(++id, c.type, c.value);
        // None asks for the active event of whichever type, as the call has to succeed for all
        // seven rows. The assertion ends the test here if scheduling failed, before a popup is
        // opened with no event behind it.
        ASSERT_NE(OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None), nullptr) << c.type;
        OvEventsPopup& popup = Open();
        EXPECT_EQ(popup._bgFill->height(), c.fill) << c.type;
        EXPECT_EQ(popup._bgOutline->height(), c.fill) << c.type;
        EXPECT_EQ(popup._bottomDescriptionBoxSprite->height(), c.box) << c.type;
        EXPECT_EQ(Active(popup._goToItemButton.get()), c.goToItem) << c.type;
        EXPECT_EQ(Active(popup._jackpotBottomElements.get()), c.jackpot) << c.type;
        EXPECT_EQ(Active(popup._twoLinesDescription.get()), !c.jackpot) << c.type;
        const OvEventType type = OvEventsManagerController::instance().currentEventManager()->GetEventType();
        int shownDecorations = 0;
        // Walks all the decorations, not just the expected one, so a decoration left visible from
        // the previous row's type is caught as well.
        for (const auto& [decorationType, decoration] : popup._decorations) {
            shownDecorations += Active(decoration.get()) ? 1 : 0;
            EXPECT_EQ(Active(decoration.get()), decorationType == type) << c.type;
        }
        // The loop above would also pass if the map had no entry for this type and everything was
        // hidden. Requiring a count of one rules that out.
        EXPECT_EQ(shownDecorations, 1) << c.type;
        EXPECT_TRUE(Active(popup.timer())) << c.type;
        TapObject(*popup._closeButton->gameObject());
        EXPECT_EQ(controller->GetCurrentPopupName(), "") << c.type;
    }
}

// The setting must split into three parts that are each a complete number, otherwise the whole
// fallback is returned. Spaces around a part and exponents are accepted, so "1.5, -2 ,3e1" gives
// (1.5, -2, 30), while "1,2,3x" gives (8, 8, 8).
TEST_F(OvEventsPopupTest, AnOnlineVectorNeedsExactlyThreeNumbers) {
    // No text in the table contains an 8, so a component that was wrongly taken from the text
    // cannot pass for the fallback.
    const engine::Vector3 fallback{8, 8, 8};
    struct Case {
        const char* text; // nullptr: the key is missing
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {nullptr, fallback},  {"1,2", fallback},     {"1,2,3", {1, 2, 3}}, {"1.5, -2 ,3e1", {1.5f, -2, 30}},
        {"1,x,3", fallback},  {"1,2,3,4", fallback}, {"1,,3", fallback},   {"", fallback},
        {"1,2,3x", fallback},
    };
    for (const Case& c : cases) {
        // Erased first so that the null row really tests a missing key, and no row sees the text
        // of the one before.
        settings.values.erase(OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE);
        if (c.text) settings.values[OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE] = c.text;
        const engine::Vector3 got =
            OvEventsPopup::VerifySettingOnline(OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, fallback);
        // Components are compared one by one to catch a half-applied value: "1,x,3" must not come
        // back as (1, 8, 3).
        EXPECT_EQ(got.x, c.expected.x) << (c.text ? c.text : "missing");
        EXPECT_EQ(got.y, c.expected.y) << (c.text ? c.text : "missing");
        EXPECT_EQ(got.z, c.expected.z) << (c.text ? c.text : "missing");
    }
}

// The steps depend on their order, since the last shown id is saved from one to the next. Event 21
// is queued, its repeat is not, and 22 is queued although its type is the same. Event 23 gets a
// different popup but obeys the same rule.
TEST_F(OvEventsPopupTest, TheFrontScreenQueuesThePopupOncePerEventId) {
    struct Step {
        int64_t id;
        const char* type;
        const char* value;
        const char* queued; // "" for nothing
    };
    const Step steps[] = {
        {21, "SuperMysteryBox", "", "EventsPopup"},
        {21, "SuperMysteryBox", "", ""},
        {22, "SuperMysteryBox", "", "EventsPopup"},
        {23, "CharacterName", "", "CharacterNameEventPopup"},
        {23, "CharacterName", "", ""},
    };
    // The character-name event takes its characters from the category.
    settings.values["event_category"] = "Cat1";
    int logged = 0;
    for (const Step& s : steps) {
        Schedule(s.id, s.type, s.value);
        // Cleared at each step, so the count below covers this step alone and not the popups shown
        // earlier.
        analytics.events.clear();
        BundleScreens::frontScreenShown.Invoke();
        Frames(2);
        EXPECT_EQ(controller->GetCurrentPopupName(), s.queued) << s.id << " " << s.type;
        const bool queued = std::string(s.queued) != "";
        logged += queued ? 1 : 0;
        EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "Event Popup was shown"), queued ? 1 : 0)
            << s.id;
        // Holds on the repeated steps too: when nothing is queued, the saved id stays at the
        // current event.
        EXPECT_EQ(EventsSave::lastTimeEventPopupWasForceShown(), s.id);
        // Without this, the popup of a queued step would still be the current one when the next
        // step expects an empty name.
        controller->CloseAllPopups();
        Frames(2);
    }
    // Guards the table itself: the first, third and fourth steps are the ones that show a popup.
    EXPECT_EQ(logged, 3);
}

TEST_F(OvEventsPopupTest, NothingIsQueuedBeforeTheTutorialOrWithoutAnEvent) {
    OnboardingSave::SetIsTutorialCompleted(false);
    Schedule(31, "SuperMysteryBox");
    OvEventsPopup::ShowIfNeeded();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    // The saved id must stay at 0. If the blocked attempt recorded 31, the event would count as
    // shown and the player would not get its popup after finishing the tutorial.
    EXPECT_EQ(EventsSave::lastTimeEventPopupWasForceShown(), 0);

    // With the tutorial done, the expired event is the only thing left that can hold the popup
    // back.
    OnboardingSave::SetIsTutorialCompleted(true);
    Schedule(32, "SuperMysteryBox", "", -30); // over already
    OvEventsPopup::ShowIfNeeded();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

TEST_F(OvEventsPopupTest, ThePopupClosesWhenItsEventIsReplacedButNotWhenItStays) {
    Schedule(41, "SuperMysteryBox");
    Open();
    // Resuming the application makes the open popup check its event again. Id 41 is still active,
    // so it has to stay.
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "EventsPopup") << "the same event is still on";

    // Same type, new id: what counts as a replacement is decided by the event, not by its layout.
    Schedule(42, "SuperMysteryBox");
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");

    // The second way to close: the popup is opened afresh for 43, then the manager controller is
    // reset so that no event is left, and the signal is the finished-event handler instead of a
    // resume.
    Schedule(43, "SuperMysteryBox");
    Open();
    OvEventsManagerController::ResetForTests(); // no event at all
    OvEventsManagerController::OnOvEventFinishedHandler.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

// Scheduling replaces the event manager while the popup is open, so the popup must look the
// manager up again when its artwork changes size and not rely on the one it was opened with.
TEST_F(OvEventsPopupTest, TheArtworkChangingAfterTheSchedulerRemadeItsManagerReadsTheNewOne) {
    Schedule(45, "SuperMysteryBox");
    OvEventsPopup& popup = Open();
    // The same event, its manager made anew (as a settings download does).
    Schedule(45, "SuperMysteryBox");
    // The size change is the trigger under test. It comes after the second scheduling, when the
    // manager present at opening has already been replaced.
    popup._topSplatSprite->SetDimensions(200, 150);
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "EventsPopup");
    // Counts only a visible decoration of the event's own type, so 1 means the popup still shows
    // the right artwork after the change.
    int shown = 0;
    for (const auto& [type, decoration] : popup._decorations)
        shown += Active(decoration.get()) && type == OvEventType::SuperMysteryBox ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Another event by then: nothing of the old one is read, and the popup closes.
    Schedule(46, "BiggerJackpot");
    // A size different from the 200 by 150 set before, so this is a real change again, now with an
    // event of another type and id in place.
    popup._topSplatSprite->SetDimensions(180, 120);
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

// Board previews from the menus' factory for two boards.
class OvEventsPopupBoardTest : public OvEventsPopupTest {
protected:
    void SetUp() override {
        OvEventsPopupTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("BoardPreviews");
        // The object stays inactive while the factory is added and its board list filled, and is
        // activated last. The factory therefore starts with both boards already in its list.
        go->SetActive(false);
        auto* factory = go->AddComponent<Menus::HoverboardModelPreviewFactory>();
        // Each board's asset by its id, its preview setup by the catalogue's model name.
        for (const auto& [model, id] : {std::pair{"Starboard", "starboard"}, std::pair{"Miami", "miami"}}) {
            // The id is copied into the lambda by name because a structured binding cannot be
            // captured directly in C++17. The copy also keeps it valid when the builder runs after
            // this loop has ended.
            Register(std::string("Prefabs/HoverboardAssets/") + id, [id = id](engine::GameObject& root) {
                root.AddComponent<HoverboardBundle>()->_serializedBoardId = id;
            });
            // The model name set here returns in the preview's name: "Starboard" becomes
            // "Hoverboard: Starboard". The id, in lower case, is what the event value and the
            // asset path use.
            Menus::HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = model;
            factory->hoverboards.push_back(setup);
        }
        go->SetActive(true);
    }
};

TEST_F(OvEventsPopupBoardTest, ThePreviewIsKeptForTheSameBoardAndRebuiltForAnother) {
    Schedule(81, "SpecialPowerBoard", "starboard");
    OvEventsPopup& popup = Open();
    // Kept as a plain pointer so that later showings can be compared with it by identity.
    engine::GameObject* preview = popup._specialPowerBoard.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), "Hoverboard: Starboard");
    EXPECT_TRUE(preview->activeSelf());
    ASSERT_GT(preview->transform()->childCount(), 0);
    engine::Transform* board = preview->transform()->GetChild(0);
    // Placed at the end of the frame: the built-in scale of the board row.
    EXPECT_FLOAT_EQ(board->localScale().x, 8.0f);
    // A marker value. Placing the board again would bring back 8, so finding 2 after the reopening
    // proves that the preview was left as it was.
    board->SetLocalScale({2, 2, 2});
    TapObject(*popup._closeButton->gameObject());
    EXPECT_FALSE(preview->activeSelf()) << "hidden, not destroyed";

    // The same board again: the same preview, shown again and not placed anew.
    OvEventsPopup& again = Open();
    EXPECT_EQ(again._specialPowerBoard.get(), preview);
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FLOAT_EQ(board->localScale().x, 2.0f);
    TapObject(*again._closeButton->gameObject());

    // Another board: a new preview, placed with the online scale.
    settings.values[OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE] = "5,5,5";
    // Another event type as well as another board, yet the preview lands in the same field. The
    // scale of 5 differs from both the built-in 8 and the marker 2, so it can only come from the
    // setting.
    Schedule(82, "ExpiredLimitedBoard", "miami");
    OvEventsPopup& other = Open();
    ASSERT_NE(other._specialPowerBoard.get(), nullptr);
    EXPECT_NE(other._specialPowerBoard.get(), preview);
    EXPECT_EQ(other._specialPowerBoard->name(), "Hoverboard: Miami");
    EXPECT_FLOAT_EQ(other._specialPowerBoard->transform()->GetChild(0)->localScale().x, 5.0f);
}

// A theme is valid from 0 up to and including the outfit count. If the count were 2, themes 0, 1
// and 2 would be accepted and 3 would log the error, as do 99 and -1.
TEST_F(OvEventsPopupTest, AnEventThemeBeyondTheCharactersOutfitsFallsBackWithAnError) {
    const char* error = "OvEventsPopupError: Attempted to use a non-existing theme for character!";
    struct Case {
        int32_t theme;
        bool logged;
    };
    // Outfit 0 is the character's own look, so the count itself is still one of them.
    const int32_t count = Outfits::GetThemeCount(Characters::CharacterId::slick);
    int64_t id = 90;
    for (const Case& c : {Case{99, true}, Case{count + 1, true}, Case{-1, true}, Case{count, false}, Case{0, false}}) {
        settings.values["event_theme"] = std::to_string(c.theme);
        Schedule(++id, "CharacterDay", "slick");
        // Created inside the loop and before the popup opens: it has to be listening when the
        // theme is resolved, and it must not carry an error over from the previous row.
        engine::ScopedLogCapture log;
        OvEventsPopup& popup = Open();
        EXPECT_EQ(log->Contains(engine::LogType::Error, error), c.logged) << c.theme;
        TapObject(*popup._closeButton->gameObject());
    }
}

TEST_F(OvEventsPopupTest, TheGoToItemButtonLeadsToTheEventsItem) {
    using BoardId = Info::Boards::BoardId;
    struct Case {
        const char* type;
        const char* value;
        const char* screen;
        // Empty when the event must not force a board at all, which is checked separately from
        // which board is forced.
        std::optional<BoardId> centredBoard; // the board screen's forced board
        bool centredCharacter;
        bool storeAtMysteryBoxes;
    };
    const Case cases[] = {
        {"BiggerJackpot", "", "StoreScreen", std::nullopt, false, true},
        {"CharacterDay", "slick", "CharacterScreen", std::nullopt, true, false},
        {"ExpiredLimitedCharacter", "king", "CharacterScreen", std::nullopt, true, false},
        {"SpecialPowerBoard", "starboard", "BoardScreen", BoardId::starboard, false, false},
        {"ExpiredLimitedBoard", "miami", "BoardScreen", BoardId::miami, false, false},
    };
    // The board manager asks for the event's board through the collection's slot.
    LiveEventSlots liveEvents;
    // The slots object is local to this test, so it is removed again at the end, before it goes
    // out of scope.
    LiveEvents::Install(&liveEvents);
    int64_t id = 50;
    for (const Case& c : cases) {
        // Each row starts from the front screen, as the previous row ended on the screen its
        // button led to.
        controller->PushScreen("FrontScreen");
        Frames(2);
        // These flags outlive a tap. Without the resets, the flag set by the CharacterDay row
        // would let the ExpiredLimitedCharacter row pass even if its button set nothing, and would
        // make the board rows fail.
        BoardScreenManager::ResetForTests();
        StoreScreen::ResetForTests();
        UI::Screens::CharacterScreenManager::forceCenterOnEventCharacter = false;
        Schedule(++id, c.type, c.value);
        OvEventsPopup& popup = Open();
        TapObject(*popup._goToItemButton);
        EXPECT_EQ(controller->GetTopScreenName(), c.screen) << c.type;
        EXPECT_EQ(controller->GetCurrentPopupName(), "") << c.type;
        const BoardScreenManager& boards = BoardScreenManager::Instance();
        EXPECT_EQ(boards.forceCenterOnSpecificBoard, c.centredBoard.has_value()) << c.type;
        if (c.centredBoard) {
            EXPECT_EQ(boards.forceSpecificBoard, *c.centredBoard) << c.type;
        }
        EXPECT_EQ(UI::Screens::CharacterScreenManager::forceCenterOnEventCharacter, c.centredCharacter) << c.type;
        EXPECT_EQ(StoreScreen::pendingInterestPoint() == StoreInterestPoint::MysteryBox, c.storeAtMysteryBoxes)
            << c.type;
        // Leaving through this button must hide the previews just as the close button does. For
        // events without a preview the pointer may be null, which counts as hidden.
        EXPECT_FALSE(Active(popup._specialPowerBoard.get())) << c.type;
        EXPECT_FALSE(Active(popup._limitedCharacter.get())) << c.type;
    }
    LiveEvents::Remove(&liveEvents);
    // The fixture's own TearDown resets the store and the character flag but not the board
    // manager, and the last row leaves a forced board behind.
    BoardScreenManager::ResetForTests();
}

// The hide switch keeps the countdown only for a character event whose character
// the player already has.
TEST_F(OvEventsPopupTest, TheHideSwitchLeavesTheCountdownOnlyForAnOwnedEventCharacter) {
    struct Case {
        const char* type;
        const char* value;
        const char* hide; // nullptr: the key is missing
        bool owned;       // the event's character is the player's
        bool countdown;
    };
    // The switch is off when the key is missing or "false", and its case does not matter, as
    // "True" hides the countdown too. With the switch on, CharacterDay keeps its countdown for
    // slick, who is owned, and loses it for king, who is not.
    const Case cases[] = {
        {"SuperMysteryBox", "", nullptr, false, true},
        {"SuperMysteryBox", "", "false", false, true},
        {"SuperMysteryBox", "", "true", false, false},
        {"BiggerJackpot", "", "True", false, false},
        {"SpecialPowerBoard", "starboard", "true", false, false},
        {"CharacterDay", "slick", "true", true, true},
        {"CharacterDay", "king", "true", false, false},
        {"CharacterDay", "king", nullptr, false, true},
        {"ExpiredLimitedCharacter", "king", "true", false, false},
    };
    int64_t id = 100;
    for (const Case& c : cases) {
        settings.values.erase(OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER);
        if (c.hide) settings.values[OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER] = c.hide;
        Schedule(++id, c.type, c.value);
        const std::string name = std::string(c.type) + " " + c.value + " " + (c.hide ? c.hide : "(missing)");
        // Checks the premise of the character rows: the event must resolve to a character whose
        // ownership matches the table. Otherwise a row could pass for the wrong reason. Board rows
        // have a value too, so the type name is tested as well.
        if (*c.value && std::string(c.type).find("Character") != std::string::npos) {
            bool found = false;
            const auto character = OvEventsManagerController::instance()
                                       .GetActiveEventManager(OvEventType::None)
                                       ->GetEventValue<Characters::CharacterId>(found);
            ASSERT_TRUE(found) << name;
            ASSERT_EQ(CharacterManager::IsCharacterOwned(character), c.owned) << name;
        }
        OvEventsPopup& popup = Open();
        EXPECT_EQ(Active(popup.timer()), c.countdown) << name;
        TapObject(*popup._closeButton->gameObject());
    }
}

// The mystery power-up is made once from the popup's template and placed anew on
// every showing; hidden with the popup.
TEST_F(OvEventsPopupTest, TheMysteryPowerupIsMadeOnceAndPlacedOnEveryShowing) {
    Schedule(111, "MysteryPowerup");
    OvEventsPopup& popup = Open();
    engine::GameObject* powerup = popup._mysteryPowerup.get();
    ASSERT_NE(powerup, nullptr);
    // The shown object has to be a copy, so that scaling or hiding it leaves the template
    // untouched.
    EXPECT_NE(powerup, popup._mysteryPowerupPrefab.get());
    EXPECT_TRUE(powerup->activeSelf());
    EXPECT_EQ(powerup->layer(), OvEventsPopup::kPreviewLayer);
    // The built-in scale for the power-up, where a board gets 8. The same online setting overrides
    // either of them.
    EXPECT_FLOAT_EQ(powerup->transform()->localScale().x, 4.5f);
    // A marker that must not survive. Unlike a board preview, which keeps its scale for the same
    // board, the power-up is placed again and takes the online 3.
    powerup->transform()->SetLocalScale({1, 1, 1});
    TapObject(*popup._closeButton->gameObject());
    EXPECT_FALSE(powerup->activeSelf());

    settings.values[OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE] = "3,3,3";
    OvEventsPopup& again = Open();
    EXPECT_EQ(again._mysteryPowerup.get(), powerup);
    EXPECT_TRUE(powerup->activeSelf());
    EXPECT_FLOAT_EQ(powerup->transform()->localScale().x, 3.0f);
    TapObject(*again._closeButton->gameObject());

    // Another kind of event leaves it hidden.
    Schedule(112, "SuperMysteryBox");
    Open();
    EXPECT_FALSE(powerup->activeSelf());
}

// The mystery boxes read their jackpots from the same settings as the events.
class JackpotSettings : public IRemoteSettings {
public:
    // Holds a reference and no copy, so values a test writes to the map later are seen at once.
    // The map has to outlive this adapter.
    explicit JackpotSettings(settingstest::MapSettings& map) : m_map(map) {}
    bool HasValue(std::string_view key) const override { return m_map.HasValue(key); }
    bool TryGetValue(std::string_view key, std::string& value) const override { return m_map.TryGetValue(key, value); }
    // A missing key gives the default. A present one must start with a number that fits an int,
    // since std::stoi throws otherwise.
    int32_t GetValue(std::string_view key, int32_t defaultValue) const override {
        std::string text;
        return m_map.TryGetValue(key, text) ? std::stoi(text) : defaultValue;
    }

private:
    settingstest::MapSettings& m_map;
};

TEST_F(OvEventsPopupTest, TheJackpotAmountsAreGroupedByThousands) {
    JackpotSettings jackpots(settings);
    // Installed before the first event is scheduled and removed at the end of the test, because
    // the adapter is a local object.
    RemoteSettings::Install(&jackpots);
    struct Case {
        const char* normal;
        const char* super;
        std::string normalText;
        std::string superText;
    };
    // Covers both sides of the grouping: 7 and 999 get no separator, 1000 is the smallest amount
    // that does, and 1234567 needs two. The two amounts differ in each row, so swapped labels
    // would be noticed.
    const Case cases[] = {
        {"1234567", "999", "1,234,567", "999"},
        {"1000", "25000", "1,000", "25,000"},
        {"7", "100000", "7", "100,000"},
    };
    int64_t id = 120;
    for (const Case& c : cases) {
        settings.values["event_jackpot_mysterybox_value"] = c.normal;
        settings.values["event_jackpot_supermysterybox_value"] = c.super;
        Schedule(++id, "BiggerJackpot");
        OvEventsPopup& popup = Open();
        EXPECT_EQ(popup._MBJackpotLabel->text(), c.normalText) << c.normal;
        EXPECT_EQ(popup._SMBJackpotLabel->text(), c.superText) << c.super;
        TapObject(*popup._closeButton->gameObject());
    }
    RemoteSettings::Remove(&jackpots);
}

TEST_F(OvEventsPopupTest, AValentineJackpotShowsTheHeartsAndItsTitleOtherCategoriesTheNormalLook) {
    struct Case {
        const char* category; // nullptr: not set
        bool hearts;
    };
    // Only the exact text "Cat1" selects the hearts; "cat1" in lower case gets the normal look.
    for (const Case& c :
         {Case{nullptr, false}, Case{"Cat1", true}, Case{"Cat2", false}, Case{"Cat3", false}, Case{"cat1", false}}) {
        settings.values.erase("event_category");
        if (c.category) settings.values["event_category"] = c.category;
        // The id stays 61 in every row, which works because Open does not depend on whether the
        // event was shown before. Scheduling again after the category changed renews the event's
        // manager.
        Schedule(61, "BiggerJackpot");
        OvEventsPopup& popup = Open();
        const std::string name = c.category ? c.category : "none";
        EXPECT_EQ(Active(popup._jackpotTopElementsHearts.get()), c.hearts) << name;
        EXPECT_EQ(Active(popup._jackpotTopElementsNormal.get()), !c.hearts) << name;
        EXPECT_EQ(popup._eventTitleLine1->text() ==
                      std::string(Strings::Get("EVENTS_POPUP_CATEGORY_VALENTINE_TITLE").value_or("")),
                  c.hearts)
            << name;
        EXPECT_EQ(engine::Color32(popup.timerBackgroundColor()),
                  c.hearts ? GlobalColors::EVENTS_POPUP_CATEGORY_VALENTINE_TIMER_COLOR
                           : GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR)
            << name;
        // The coins sit just right of their amounts.
        EXPECT_FLOAT_EQ(popup._coinLeft->transform()->localPosition().x,
                        popup._MBJackpotLabel->transform()->localPosition().x + 2.0f);
        TapObject(*popup._closeButton->gameObject());
        // Ends the test if the popup is still open, since the next row would then inspect a popup
        // that was not laid out for its category.
        ASSERT_EQ(controller->GetCurrentPopupName(), "");
    }
}

} // namespace
