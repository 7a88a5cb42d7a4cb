/*
 * Drives the real character screen through its screen controller and checks what a player would
 * see: which slot is centred, what the select button offers, and which ribbons, marks and outfits
 * show. The tests share fixtures that register the screen, push a front screen under it and run
 * frames by hand, since lists, scrolls and cameras settle over several frames. Requests to the
 * screen travel through static flags that must be set before it is shown and are consumed by that
 * showing. The event fixture adds online settings, from which the event scheduler is rebuilt for
 * each scheduled event. Taps go to positions found by queries on the live layout, so covered
 * controls are noticed as well as wrong handlers.
 */
#include "ui/menus/characters/CharacterScreen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/utilities/text/Layers.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/list/UIScrollClick.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/footer/RibbonHelper.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using UI::Screens::CharacterScreen;
using UI::Screens::CharacterScreenManager;
using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

// The screen over the shipped catalogue; the list builds no models here (no preview
// factory), which leaves its slots, overlays and centring to look at.
class CharacterScreenTest : public ScreenControllerTest {
protected:
    // The base fixture comes first because the controller and the frame helpers used below belong
    // to it. The request flags and the screen manager are static, so a value left by another test
    // would change which slot the first showing centres on.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(960, 1440); // a 320-wide layout, as the list's taps expect
        CharacterScreenManager::ResetForTests();
        CharacterScreens::forceRefreshOnCharacterScreen = false;
        CharacterScreens::externalForceCenterOnCharacter = false;
        engine::Resources::RegisterTemplate<CharacterScreen>();
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) +
                             std::string(UIScreens::CHARACTER_SCREEN));
        // The front screen lies under the character screen from the start. Tests push it again to
        // leave the character screen, which makes the following Open a new showing.
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    void TearDown() override {
        CharacterScreens::externalForceCenterOnCharacter = false;
        CharacterScreenManager::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    // Pushes the screen, runs five frames for it to build, then fetches it from the controller's
    // cache. EXPECT is used because ASSERT cannot return a value, so a failure still returns null.
    // Opening again yields the same screen object, which is why tests go on using their first
    // pointer after a second Open.
    CharacterScreen* Open() {
        controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        Frames(5);
        auto* screen = dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache(UIScreens::CHARACTER_SCREEN));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Falls back to slick when no slot is centred. A comparison with any other id therefore fails
    // in that case, while a comparison with slick would pass.
    Id Centred(CharacterScreen* screen) const {
        CharacterScrollListSlot* slot = screen->CenteredSlot();
        return slot ? slot->characterId : Id::slick;
    }
    // Runs enough frames for a scroll to come to rest. Checks of the centred slot after a tap
    // depend on this, as a list still moving could report a slot it is only passing.
    void Settle() { Frames(120); }
    // The instance ids of the list's slot objects: a rebuilt list holds new objects,
    // though its manager may be given the address its predecessor had.
    static std::vector<int32_t> SlotIds(CharacterScreen* screen) {
        // Empty when there is no screen or list manager, and null slots are skipped. Callers
        // assert that the first result is not empty, so that a later comparison has something to
        // compare.
        std::vector<int32_t> ids;
        if (!screen || !screen->listManager()) return ids;
        for (CharacterScrollListSlot* slot : screen->listManager()->slots())
            if (slot) ids.push_back(slot->gameObject()->GetInstanceID());
        return ids;
    }
    // Looks the slot up by character id, not by position. The hit test proves that the slot itself
    // is the topmost object at its centre before the tap is sent, so a failed expectation
    // afterwards is about the reaction to the tap and not about its aim.
    void TapSlot(CharacterScreen* screen, Id id) {
        CharacterScrollListSlot* slot = (*screen->listManager())[id];
        ASSERT_NE(slot, nullptr);
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*slot->gameObject());
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, slot->gameObject()) << "covered";
        Tap(at);
        // Settling here lets a second TapSlot on the same id find the slot at rest in the centre,
        // which turns the same gesture from a scroll into a selection.
        Settle();
    }
    // Two owned neighbours on offer (the second unlocked here), and one not owned.
    void PickCharacters() {
        // One pass in catalogue order fills both fields. With entries A (not owned), B (owned), C
        // (not owned) and D (not owned), A becomes locked, B becomes owned[0], C is unlocked as
        // owned[1], and D is ignored because locked is already set. The locked character may
        // therefore stand before the owned pair.
        const auto& available = CharacterManager::GetAvailableCharacters(true);
        for (const auto& entry : available) {
            const Id id = entry.first;
            if (owned.empty() && CharacterManager::IsCharacterOwned(id)) {
                // The next entry is taken as the neighbour whatever its ownership. Being adjacent
                // matters: its slot has to be within reach of a tap while owned[0] is centred.
                owned.push_back(id);
            } else if (owned.size() == 1) { // its right-hand neighbour
                if (!CharacterManager::IsCharacterOwned(id)) CharacterManager::UnlockCharacter(id, false);
                owned.push_back(id);
            } else if (!locked && !CharacterManager::IsCharacterOwned(id)) {
                locked = id;
            }
        }
        // These guard the later uses of owned[1] and *locked. An ASSERT returns only from this
        // helper, so tests call it inside ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(owned.size(), 2u);
        ASSERT_TRUE(locked.has_value());
    }

    std::vector<Id> owned;
    // Empty until PickCharacters finds a character that is not owned; dereference it only after
    // that call has succeeded.
    std::optional<Id> locked;
};

TEST_F(CharacterScreenTest, TheListOpensOnThePlayersCharacterOrOnAnExternalRequest) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    // Saving the second of the owned pair tells the saved choice apart from a list that simply
    // opens on the first owned entry.
    PlayerSave::SetCurrentCharacterId(owned[1]);
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Centred(screen), owned[1]);
    EXPECT_EQ(CharacterScreenManager::Instance().currentlyShownCharacter, owned[1]);
    EXPECT_EQ(screen->listManager()->size(), CharacterManager::GetAvailableCharacters(false).size());
    EXPECT_FALSE(CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter) << "consumed";

    // The screen has to be left first, because the request is read when the screen is shown. It
    // names a character that is not owned, so centring by request does not depend on ownership.
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(3);
    CharacterScreens::externalForceCenterOnCharacter = true;
    CharacterScreens::externalSelectedCharacter = *locked;
    Open();
    // The pointer from the first Open is still good here: the second showing reuses the cached
    // screen.
    EXPECT_EQ(Centred(screen), *locked);
    EXPECT_FALSE(CharacterScreens::externalForceCenterOnCharacter) << "consumed";
}

TEST_F(CharacterScreenTest, ATapScrollsToASlotAndASecondTapSelectsTheOwnedCentredCharacter) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[0]);
    CharacterScreen* screen = Open();
    ASSERT_EQ(Centred(screen), owned[0]);
    TapSlot(screen, owned[1]);
    EXPECT_EQ(Centred(screen), owned[1]);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[0]) << "the first tap only scrolls";
    // The same call as before, but the slot is now in the centre, so this tap selects instead of
    // scrolling.
    TapSlot(screen, owned[1]);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[1]);
    EXPECT_EQ(screen->selectButton()->activeState(), CharacterSelectButton::ButtonStates::Select);
}

// The external request puts a character that is not owned in the centre from the start, so a
// single tap is already the selecting one. The saved character must survive it.
TEST_F(CharacterScreenTest, ATapOnACentredCharacterNotOwnedSelectsNothing) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[0]);
    CharacterScreens::externalForceCenterOnCharacter = true;
    CharacterScreens::externalSelectedCharacter = *locked;
    CharacterScreen* screen = Open();
    ASSERT_EQ(Centred(screen), *locked);
    TapSlot(screen, *locked);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[0]);
}

// Stands in for the social network with a login state the test sets directly. A login attempt
// reports false and never calls its callback, and logging out does nothing, so only the loggedIn
// field changes the state.
class SocialLogin : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)>) override { return false; }
    void FacebookLogout() override {}
    bool loggedIn = false;
};

// The social network's reward character, owned, is selected by a tap only while the
// player is logged in.
TEST_F(CharacterScreenTest, ATapSelectsTheOwnedSocialCharacterOnlyWhileLoggedIn) {
    const Id social = Id::facebookRewardCharacter01;
    CharacterManager::UnlockCharacter(social, false);
    SocialLogin login;
    // Installed by address, so changing login.loggedIn in the loop is seen by the code under test
    // without installing it again.
    SocialNetwork::Install(&login);
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        login.loggedIn = loggedIn;
        // Put back to slick on both passes, so the character found after the tap can only come
        // from that pass's own tap. Logged out it must still be slick, logged in it must be the
        // social character.
        PlayerSave::SetCurrentCharacterId(Id::slick);
        // Set again on each pass because the showing consumes the request.
        CharacterScreens::externalForceCenterOnCharacter = true;
        CharacterScreens::externalSelectedCharacter = social;
        CharacterScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(Centred(screen), social);
        TapSlot(screen, social);
        EXPECT_EQ(PlayerSave::currentCharacterId(), loggedIn ? social : Id::slick);
        // Leaves the screen so that the next pass gets a new showing, which reads the new request.
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    SocialNetwork::Remove(&login);
}

// A list model's scale by its distance from the scroll position: 10 on it, 7 from one and a
// half cells away, smoothly in between.
TEST_F(CharacterScreenTest, AListModelScalesFromTenAtTheScrollCentreToSevenOneAndAHalfCellsAway) {
    PlayerSave::SetCurrentCharacterId(Id::slick);
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->listManager()->size(), 3u);
    // An int32_t index picks a slot by its position in the list, where TapSlot's lookup goes by
    // character id. The size check above makes position 2 valid.
    const int32_t index = 2;
    CharacterScrollListSlot* slot = (*screen->listManager())[index];
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->modelReady()) << "no preview factory here";
    // An empty object serves as the model, as the scaling needs only a transform. It is parented
    // to the slot and then handed to the slot's model reference, which is where the scaling finds
    // it.
    engine::GameObject* model = engine::GameObject::Create("model");
    model->transform()->SetParent(slot->transform(), false);
    slot->model = engine::Ref<engine::GameObject>(model);
    const float cell = screen->_characterGrid->cellWidth;
    struct Case {
        float cellsAway;
        float scale;
    };
    // The expected values follow a smoothstep over 1.5 cells: t = distance / 1.5, s = 3t² - 2t³,
    // scale = 10 - 3s. For 0.375 cells t is 0.25 and s is 0.1875 - 0.03125 = 0.15625. For 0.75
    // cells t and s are both 0.5, giving 8.5. The sign of the distance does not matter, and beyond
    // 1.5 cells the scale stays at 7.
    const Case cases[] = {
        {0.0f, 10.0f}, {0.375f, 10.0f - 3.0f * 0.15625f}, {0.75f, 8.5f}, {-0.75f, 8.5f}, {1.5f, 7.0f}, {3.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellsAway);
        engine::Transform* panel = screen->_scrollPanel->transform();
        const engine::Vector3 p = panel->localPosition();
        // The panel moves left as the list scrolls right, hence the minus sign. For slot 2 and
        // 0.75 cells away x becomes -2.75 cells, and for -0.75 it becomes -1.25 cells. Only x
        // changes; y and z are kept.
        panel->SetLocalPosition({-(static_cast<float>(index) + c.cellsAway) * cell, p.y, p.z});
        // Called directly with no frame run after the panel is moved, so no centring or scrolling
        // can shift the panel before the scale is read.
        screen->ScaleScrollModels(true, index);
        EXPECT_NEAR(model->transform()->localScale().x, c.scale, 1e-4f);
        EXPECT_EQ(model->transform()->localScale().x, model->transform()->localScale().z) << "uniform";
    }
}

// Each slot's overlay holds the marks of its own copy of the slot template.
TEST_F(CharacterScreenTest, EverySlotsOverlayHoldsItsOwnMarks) {
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->listManager(), nullptr);
    const std::vector<CharacterScrollListSlot*> slots = screen->listManager()->slots();
    ASSERT_FALSE(slots.empty());
    for (CharacterScrollListSlot* slot : slots) {
        ASSERT_NE(slot, nullptr);
        ScrollListCharacterUI* overlay = slot->ui.get();
        ASSERT_NE(overlay, nullptr);
        // Pairs each path in the slot's hierarchy with the object the overlay's field refers to.
        // The path is resolved from the slot's own transform, so a field still pointing into the
        // template or into another slot gives a different object and fails.
        const std::pair<const char*, engine::GameObject*> marks[] = {
            {"Overlay/New", overlay->_newBubble.get()},           {"Overlay/Limited", overlay->_limitedBubble.get()},
            {"Overlay/Gift", overlay->_giftBubble.get()},         {"Overlay/Event", overlay->_eventBubble.get()},
            {"Overlay/Collect", overlay->_collectBubble.get()},   {"Overlay/Owned", overlay->_ownedSprite.get()},
            {"Overlay/Selected", overlay->_selectedSprite.get()}, {"Overlay/Loading", overlay->_loadingContainer.get()},
        };
        for (const auto& [path, mark] : marks) {
            SCOPED_TRACE(slot->gameObject()->name() + "/" + path);
            engine::Transform* part = slot->transform()->Find(path);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(mark, part->gameObject());
        }
    }
}

// Every slot's limited bubble, its icon and the collect bubble wear the store's
// sticker colours, not the template's white.
TEST_F(CharacterScreenTest, EverySlotsBubblesWearTheStickerColours) {
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->listManager(), nullptr);
    struct Case {
        const char* path;
        engine::Color32 colour;
    };
    // The icon inside the limited bubble takes the label colour and the bubble around it the
    // sticker colour, so the two need separate entries.
    const Case cases[] = {
        {"Overlay/Limited", GlobalColorsGenerated::DISCOUNT_STICKER_COLOR},
        {"Overlay/Limited/Icon", GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR},
        {"Overlay/Collect", GlobalColors::FIRST_PURCHASE_BONUS_BREADCRUMP_BUBBLE_COLOR},
    };
    const std::vector<CharacterScrollListSlot*> slots = screen->listManager()->slots();
    ASSERT_FALSE(slots.empty());
    for (CharacterScrollListSlot* slot : slots) {
        ASSERT_NE(slot, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(slot->gameObject()->name() + "/" + c.path);
            engine::Transform* part = slot->transform()->Find(c.path);
            ASSERT_NE(part, nullptr);
            const auto* sprite = part->gameObject()->GetComponent<engine::ui::Sprite>();
            ASSERT_NE(sprite, nullptr);
            // The constants are Color32 while sprites hold a Color, so the constant is converted
            // before the exact comparison.
            EXPECT_EQ(sprite->color(), engine::Color(c.colour));
        }
    }
}

// The screen with the live-event scheduler on the test's settings, for an adult who
// consented, and the menu model controller the event match reads.
class CharacterScreenEventTest : public CharacterScreenTest {
protected:
    void SetUp() override {
        CharacterScreenTest::SetUp();
        OnlineSettingsLookup::Install(&settings);
        // Both restrictions are cleared before the birthday and the consent are registered, so
        // that answers left from another test cannot decide whether events are allowed.
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        OnboardingSave::SetIsTutorialCompleted(true);
        // The controller is later reached through its static Instance(), so one has to exist in
        // the scene before a screen is opened.
        engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    }
    void TearDown() override {
        // The event controller goes before the settings it was built from are removed, and the
        // base fixture is torn down last, the reverse of SetUp.
        OvEventsManagerController::ResetForTests();
        OnlineSettingsLookup::Remove(&settings);
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        CharacterScreenTest::TearDown();
    }
    // An event running from a minute ago for an hour more; the scheduler made anew.
    void Schedule(const std::string& type, Id character) {
        // Converts the test clock's ticks to whole seconds since the Unix epoch, the unit the
        // event settings use. Taking the test clock and not the system's keeps the event's limits
        // in step with the frames the test runs.
        const int64_t now = (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
        // A new id on each call, starting at 1, makes every scheduled event a distinct one even
        // when its type and character repeat.
        settings.values["event_id"] = std::to_string(++m_eventId);
        settings.values["event_type"] = type;
        settings.values["event_start"] = std::to_string(now - 60);
        settings.values["event_end"] = std::to_string(now + 3600);
        // Writes the enumerator's own name, so Id::king becomes "king". The second argument is
        // what would be written for a value without a described name.
        settings.values["event_value"] = boost::describe::enum_to_string(character, "");
        // The old controller must be dropped after the settings are written: the next call to
        // instance() then builds one that reads the new values. The assertion below makes sure
        // that the event is running before a test relies on it.
        OvEventsManagerController::ResetForTests();
        ASSERT_NE(OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None), nullptr) << type;
    }
    // Uses the external request, so the given character is centred whatever the saved character
    // is. The request is set on every call because each showing consumes it.
    CharacterScreen* OpenOn(Id character) {
        CharacterScreens::externalForceCenterOnCharacter = true;
        CharacterScreens::externalSelectedCharacter = character;
        CharacterScreen* screen = Open();
        Settle();
        EXPECT_EQ(Centred(screen), character);
        return screen;
    }

    // The settings the code under test reads while installed. Tests may change values at any time,
    // but a changed event takes effect only once the event controller has been reset.
    settingstest::MapSettings settings;

private:
    int64_t m_eventId = 0;
};

// An expired limited character while its event runs is sold for real money: with no
// product in the catalogue the button reads the default text, and a tap, which the
// store cannot start, leaves the character unowned and the button as it was.
TEST_F(CharacterScreenEventTest, AnExpiredLimitedCharacterIsSoldForRealMoneyWhileItsEventRuns) {
    const Id limited = Id::king;
    ASSERT_FALSE(CharacterManager::IsCharacterOwned(limited));
    ASSERT_NO_FATAL_FAILURE(Schedule("ExpiredLimitedCharacter", limited));
    CharacterScreen* screen = OpenOn(limited);
    CharacterSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), CharacterSelectButton::ButtonStates::BuyWithInapp);
    EXPECT_TRUE(button->_inappContent->activeSelf());
    EXPECT_FALSE(button->_buyContent->activeSelf()) << "no coin price while the event runs";
    const engine::Vector2 at = engine::ui::Query::ScreenCenter(*button->gameObject());
    const engine::GameObject* hit = engine::ui::Query::HitTest(at.x, at.y).object;
    // Without this check, a tap that never reached the button would also leave the character
    // unowned and the button unchanged, and the test would pass for the wrong reason.
    ASSERT_EQ(hit, button->gameObject()) << "covered by " << (hit ? hit->name() : "nothing");
    Tap(at);
    Settle();
    EXPECT_FALSE(CharacterManager::IsCharacterOwned(limited));
    EXPECT_EQ(button->activeState(), CharacterSelectButton::ButtonStates::BuyWithInapp);
}

// What the screen shows over the centred character: the countdown and its colours, the
// comeback and multiplier ribbons and the multiplier marks, by event, ownership and
// the online switch that hides event countdowns.
TEST_F(CharacterScreenEventTest, TheCountdownRibbonsAndMarksFollowTheEventOwnershipAndTheHideSwitch) {
    struct Case {
        const char* name;
        const char* event; // none when empty
        bool owned;
        const char* hideTimer;
        bool timer;
        engine::Color32 background;
        bool comeback;
        bool multiplier;
    };
    // The third case writes the switch as " True ", so surrounding spaces and capitals must not
    // matter. It hides the countdown but leaves the comeback ribbon. The last case has the switch
    // on as well, yet the countdown stays because the character is owned. Where no timer is
    // expected the background colour is left empty and is never compared.
    const Case cases[] = {
        {"no event", "", false, "false", false, {}, false, false},
        {"its expired-limited event", "ExpiredLimitedCharacter", false, "false", true, GlobalColors::GIFT_COLOR, true,
         false},
        {"its expired-limited event, timer hidden", "ExpiredLimitedCharacter", false, " True ", false, {}, true, false},
        {"its character day", "CharacterDay", true, "false", true, GlobalColors::GIFT_COLOR, false, true},
        {"its character day, timer hidden but owned", "CharacterDay", true, "true", true, GlobalColors::GIFT_COLOR,
         false, true},
    };
    const Id character = Id::king;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the event controller is reset, which happens in both branches below, so
        // each case runs on its own value.
        settings.values[OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER] = c.hideTimer;
        // All cases share one fixture, so ownership is set in both directions; otherwise a case
        // would inherit it from the one before.
        if (c.owned)
            CharacterManager::UnlockCharacter(character, false);
        else
            CharacterManager::LockCharacter(character);
        if (*c.event) {
            ASSERT_NO_FATAL_FAILURE(Schedule(c.event, character));
        } else {
            // Clears any event type set earlier; erasing a key that is absent does nothing, so
            // this also works for the first case. The reset then drops a controller that might
            // still hold an event.
            settings.values.erase("event_type");
            OvEventsManagerController::ResetForTests();
        }
        CharacterScreen* screen = OpenOn(character);
        UI::Generic::TimerHelper* timer = screen->timer();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->gameObject()->activeSelf(), c.timer);
        if (c.timer) {
            EXPECT_EQ(timer->_background->color(), engine::Color(c.background));
        }
        EXPECT_EQ(screen->_comebackRibbon->gameObject()->activeSelf(), c.comeback);
        EXPECT_EQ(screen->_multiplierRibbon->gameObject()->activeSelf(), c.multiplier);
        // One expected flag covers three things: the multiplier ribbon, the particles and the
        // multiplier sprite appear and vanish together.
        EXPECT_EQ(screen->_characterDayParticleSystem->activeSelf(), c.multiplier) << "a character day marks it";
        EXPECT_EQ(screen->_characterDayMultiplierSprite->activeSelf(), c.multiplier);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
}

// A character day's multiplier ribbon counts its time left down under its two lines;
// the comeback ribbon of an expired limited character has no countdown.
TEST_F(CharacterScreenEventTest, TheMultiplierRibbonCountsTheCharacterDaysTimeDown) {
    const Id character = Id::king;
    CharacterManager::UnlockCharacter(character, false);
    ASSERT_NO_FATAL_FAILURE(Schedule("CharacterDay", character));
    CharacterScreen* screen = OpenOn(character);
    RibbonHelper* ribbon = screen->_multiplierRibbon.get();
    ASSERT_TRUE(ribbon->gameObject()->activeInHierarchy());
    AlignTimer* timer = ribbon->_alignTimer.get();
    ASSERT_NE(timer, nullptr) << "the multiplier ribbon's countdown";
    ASSERT_TRUE(timer->gameObject()->activeInHierarchy());
    const engine::ui::Label* time = timer->_timeLabel.get();
    ASSERT_NE(time, nullptr);
    // A copy, not a reference, because the label's text changes while the frames below run.
    const std::string first = time->text();
    EXPECT_FALSE(first.empty());
    ASSERT_NE(ribbon->_line3.get(), nullptr);
    EXPECT_FALSE(ribbon->_line3->enabled()) << "the third line stays hidden";
    // A greater y is higher on the screen, so the two checks together give the order first line,
    // second line, countdown from top to bottom.
    EXPECT_GT(ribbon->_line1->transform()->position().y, ribbon->_line2->transform()->position().y);
    EXPECT_GT(ribbon->_line2->transform()->position().y, timer->transform()->position().y) << "under the lines";
    // Runs 130 frames of one second each. The event had about 3600 seconds left and still has
    // roughly 3470, so it is running throughout, and more than a minute has passed, enough to
    // change even a text that shows only whole minutes.
    for (int i = 0; i < 130; ++i)
        Frame(1.0);
    EXPECT_NE(time->text(), first) << "two minutes later";
    EXPECT_EQ(screen->_comebackRibbon->_alignTimer.get(), nullptr);
}

// An outfit button shows the outfit on the large model; the player's character and the
// outfit stored for it stay as they were.
TEST_F(CharacterScreenEventTest, AnOutfitButtonShowsTheOutfitWithoutSelectingIt) {
    // The game's resources, with two outfits for slick.
    const std::string previousRoot = engine::Resources::Root();
    TempFolder resources;
    // Read while the old root is still in force, because the temporary folder replaces the whole
    // resource tree and the layer settings would otherwise be absent from it.
    resources.Write("Settings/Layers.json", engine::Resources::LoadText(Layers::kSettingsPath).value_or(""));
    resources.Write("Info/Outfits.json", R"({"outfitSets": [
        {"_serializedCharacter": "slick", "outfitList": [{"title": "SLICK_A"}, {"title": "SLICK_B"}]}]})");
    engine::Resources::SetRoot(resources.path().string());
    // Drops what was loaded from the old root, so that the outfits are read from the temporary
    // folder.
    engine::Resources::UnloadAll();
    // Restores the root in a destructor, so it also happens when an ASSERT leaves the test early.
    // Being declared after the temporary folder, it is destroyed first, and the root no longer
    // points at the folder when that goes.
    struct RestoreRoot {
        std::string root;
        ~RestoreRoot() {
            engine::Resources::SetRoot(root);
            engine::Resources::UnloadAll();
        }
    } restore{previousRoot};
    PlayerSave::SetCurrentCharacterId(Id::slick);
    PlayerSave::SetCurrentOutfitIndex(0);
    CharacterScreen* screen = OpenOn(Id::slick);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_characterThemeShifter->gameObject()->activeInHierarchy()) << "slick has outfits";
    const auto& buttons = screen->_characterThemeShifter->customButtons();
    ASSERT_FALSE(buttons.empty());
    engine::GameObject* button = buttons[0]->gameObject();
    // Kept before the tap as the expected value. It has to be at least 1, since the saved outfit
    // is 0 and an equal index could not show the difference between shown and selected.
    const int32_t outfit = buttons[0]->themeIndex;
    ASSERT_GE(outfit, 1);
    const engine::Vector2 at = engine::ui::Query::ScreenCenter(*button);
    ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, button) << "covered";
    Tap(at);
    Settle();
    EXPECT_EQ(CharacterScreenManager::Instance().currentlyShownThemeIndex, outfit);
    EXPECT_EQ(Menus::UIModelController::Instance()->currentlyShownThemeIndex(), outfit) << "the large model";
    EXPECT_EQ(PlayerSave::currentCharacterId(), Id::slick);
    // The saved index and the manager's index for slick are checked separately, as either could be
    // changed by showing an outfit.
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 0) << "shown, not selected";
    EXPECT_EQ(CharacterManager::GetOutfitIndex(Id::slick), 0);
}

// A list built while a character day runs opens on the day's character, not on the
// player's own.
TEST_F(CharacterScreenEventTest, ACharacterDayOpensTheListOnItsCharacter) {
    const Id character = Id::king;
    PlayerSave::SetCurrentCharacterId(Id::slick);
    // The event must be running before the screen is opened, because the list picks its starting
    // slot when it is built. Plain Open is used here: OpenOn would request the character itself
    // and hide the effect of the event.
    ASSERT_NO_FATAL_FAILURE(Schedule("CharacterDay", character));
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Settle();
    EXPECT_EQ(Centred(screen), character);
    EXPECT_EQ(CharacterScreenManager::Instance().currentlyShownCharacter, character);
    EXPECT_EQ(screen->initiallyCenteredCharacter(), character);
    EXPECT_EQ(PlayerSave::currentCharacterId(), Id::slick) << "shown, not selected";
}

// The first showing holds the menu's 3D cameras back for a frame; a screen gone within
// that frame still lets them go, and the step touches nothing of the screen.
TEST_F(CharacterScreenTest, TheFirstShowingsCameraHoldEndsEvenWhenTheScreenGoesAtOnce) {
    engine::Camera* camera = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
    // The camera has to be known to the controller before the push, as the first showing is what
    // disables it.
    controller->Camera3D = engine::Ref<engine::Camera>(camera);
    // Pushed directly and not through Open, whose five frames would let the hold end before the
    // test could look at it.
    controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    auto* screen = dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache(UIScreens::CHARACTER_SCREEN));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(camera->enabled()) << "held back on the first showing";
    // Destroys the screen at once, still within the frame of its first showing. From here on the
    // screen pointer is dead, so only the camera is examined.
    engine::DestroyImmediate(screen->gameObject());
    Frames(3);
    EXPECT_TRUE(camera->enabled());
}

// Only the very first showing drops a pending refresh request: the screen left and shown
// again within that frame keeps one made in between, and the list is rebuilt for it.
TEST_F(CharacterScreenTest, AShowingAgainWithinTheFirstFrameKeepsARefreshRequestMadeMeanwhile) {
    controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    auto* screen = dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache(UIScreens::CHARACTER_SCREEN));
    ASSERT_NE(screen, nullptr);
    // The list already has its slots right after the push, before any frame has run, so the ids
    // can be taken at this point.
    const std::vector<int32_t> before = SlotIds(screen);
    ASSERT_FALSE(before.empty());
    // No frame runs between these pushes, so leaving, the request and the second showing all fall
    // inside the first showing's frame. An extra Frames call here would turn this into the plain
    // forced refresh tested further down.
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    CharacterScreens::forceRefreshOnCharacterScreen = true;
    controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    Frames(5);
    const std::vector<int32_t> after = SlotIds(screen);
    // Equal sizes, with the first known not to be empty, keep the loop below from passing on an
    // empty list.
    ASSERT_EQ(after.size(), before.size());
    for (const int32_t id : after)
        EXPECT_EQ(std::find(before.begin(), before.end(), id), before.end()) << "slot " << id << " kept";
    EXPECT_FALSE(CharacterScreens::forceRefreshOnCharacterScreen) << "consumed by the rebuild";
}

// While a popup or the in-app purchase overlay is up the list shows no overlay; once it
// goes, the overlays around the centre come back.
TEST_F(CharacterScreenTest, APopupOrThePurchaseOverlayHidesTheListUntilItGoes) {
    RegisterPopup("Blocker");
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Settle();
    // Counts the overlays that are active at the moment of the call. Only those near the centre
    // are shown, so the count taken before anything covers the list, not the number of slots, is
    // what must come back.
    auto shown = [&] {
        size_t count = 0;
        for (CharacterScrollListSlot* slot : screen->listManager()->slots())
            if (slot->ui->gameObject()->activeSelf()) ++count;
        return count;
    };
    const size_t before = shown();
    ASSERT_GT(before, 0u);

    controller->QueuePopup("Blocker");
    Frames(5);
    ASSERT_TRUE(controller->isShowingPopup());
    EXPECT_EQ(shown(), 0u) << "under the popup";
    ASSERT_NO_FATAL_FAILURE(TapClose("Blocker"));
    Settle();
    EXPECT_EQ(shown(), before) << "the popup closed";

    engine::GameObject* overlay = engine::GameObject::Create("PurchaseOverlay");
    // The controller follows the overlay object through this reference and its active state
    // decides: switching the object off below is enough to bring the list back, with the reference
    // still set.
    controller->inAppPurchaseOverlay = engine::Ref<engine::GameObject>(overlay);
    Frames(3);
    EXPECT_EQ(shown(), 0u) << "under the purchase overlay";
    overlay->SetActive(false);
    Frames(3);
    EXPECT_EQ(shown(), before) << "the purchase overlay went";
}

TEST_F(CharacterScreenTest, AForcedRefreshRebuildsTheListAndIsCleared) {
    CharacterScreen* screen = Open();
    const std::vector<int32_t> before = SlotIds(screen);
    ASSERT_FALSE(before.empty());
    // Requested while the screen is still up, so the request has to survive leaving it and is
    // carried out by the next showing.
    CharacterScreens::forceRefreshOnCharacterScreen = true;
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(3);
    Open();
    const std::vector<int32_t> after = SlotIds(screen);
    EXPECT_EQ(after.size(), before.size());
    for (const int32_t id : after)
        EXPECT_EQ(std::find(before.begin(), before.end(), id), before.end()) << "slot " << id << " kept";
    EXPECT_FALSE(CharacterScreens::forceRefreshOnCharacterScreen);
}

} // namespace

namespace {

// The printed text's left and right on the screen.
std::pair<float, float> PrintedSpan(const engine::ui::Label& label) {
    const engine::Rect box = engine::ui::Query::ScreenRect(*label.gameObject());
    const float half = label.printedSize().x * box.width / static_cast<float>(label.width()) / 2;
    const float centre = box.x + box.width / 2;
    return {centre - half, centre + half};
}

} // namespace

// The coin icon leads the price in one row, centred on the button, whatever the price.
TEST_F(CharacterScreenTest, TheButtonsPriceFollowsItsCoinIconInARowCentredOnTheButton) {
    // Takes the first character that is not owned, is unlocked with coins and costs more than
    // nothing. Each condition is needed for the button to end up in its Buy state with a coin and
    // a price.
    std::optional<Id> coins;
    for (const auto& [id, model] : CharacterManager::GetAvailableCharacters(true)) {
        const auto& record = Characters::characterData().at(id);
        if (!CharacterManager::IsCharacterOwned(id) && record.unlockType == PurchaseData::UnlockType::Coins &&
            record.Price > 0) {
            coins = id;
            break;
        }
    }
    ASSERT_TRUE(coins.has_value());
    CharacterScreens::externalForceCenterOnCharacter = true;
    CharacterScreens::externalSelectedCharacter = *coins;
    CharacterScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), *coins);
    CharacterSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), CharacterSelectButton::ButtonStates::Buy);
    ASSERT_TRUE(button->_coinSprite->activeInHierarchy());
    const auto [left, right] = PrintedSpan(*button->_priceLabel);
    const engine::Rect icon = engine::ui::Query::ScreenRect(*button->_coinSprite);
    // With the price starting at x = 480 the icon's right edge must lie between 472 and 480.5: at
    // most half a pixel over the text and at most 8 pixels away from it.
    EXPECT_LE(icon.x + icon.width, left + 0.5f) << "the coin covers the price";
    EXPECT_GE(icon.x + icon.width, left - 8) << "the coin is far from the price";
    const engine::Rect box = engine::ui::Query::ScreenRect(*button->gameObject());
    // The row runs from the icon's left edge to the price's right edge. With 440 and 520 its
    // middle is 480, which matches a button at x = 400 that is 160 wide; 1.5 pixels of difference
    // are allowed.
    EXPECT_NEAR((icon.x + right) / 2, box.x + box.width / 2, 1.5f);
}

// While the first-purchase bonus character waits to be collected, the select button
// carries the collect sticker; otherwise not.
TEST_F(CharacterScreenTest, TheSelectButtonsCollectStickerShowsWhileTheBonusCharacterWaits) {
    using UI::Screens::FirstPurchaseBonusManager;
    for (const bool collecting : {true, false}) {
        SCOPED_TRACE(collecting ? "collecting" : "not collecting");
        // Starts each pass from a new manager, and the assertion below confirms the state before
        // the screen is shown, so that a wrong sticker points to the screen and not to the set-up.
        FirstPurchaseBonusManager::ResetForTests();
        if (collecting)
            FirstPurchaseBonusManager::ActivateCollectState();
        else
            FirstPurchaseBonusManager::ResetFirstPurchaseBonus();
        ASSERT_EQ(FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus(), collecting);
        CharacterScreen* screen = Open();
        Settle();
        auto* sticker = screen->selectButton()->gameObject()->GetComponentInChildren<BreadCrumbHelper>(true);
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->currentState(), collecting ? BreadCrumbHelper::BreadCrumbStates::collectableCharacter
                                                      : BreadCrumbHelper::BreadCrumbStates::inactive);
        EXPECT_EQ(sticker->_collectableCharacterIcon->enabled(), collecting);
        EXPECT_EQ(sticker->_sticker->enabled(), collecting);
        // Leaving the screen makes the next pass show it again with the changed bonus state.
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    FirstPurchaseBonusManager::ResetFirstPurchaseBonus();
    FirstPurchaseBonusManager::ResetForTests();
}

namespace {

// Each slot's tap component sends the tap, at the touch's own position, to the screen the
// registered template names: a tap off a slot's centre still scrolls to that slot.
TEST_F(CharacterScreenTest, EachSlotsTapComponentSendsTheTouchToTheScreen) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[0]);
    CharacterScreen* screen = Open();
    ASSERT_EQ(Centred(screen), owned[0]);
    // Slots are copies of a template, so each copy's tap component is checked to name this very
    // screen as its target.
    for (CharacterScrollListSlot* slot : screen->listManager()->slots()) {
        ASSERT_NE(slot, nullptr);
        const auto* tap = slot->gameObject()->GetComponent<UIScrollClick>();
        ASSERT_NE(tap, nullptr) << slot->gameObject()->name();
        EXPECT_EQ(tap->target.get(), screen->gameObject());
    }
    const float offsets[] = {-8.0f, 8.0f};
    for (float dx : offsets) {
        SCOPED_TRACE(dx);
        // Aims at whichever of the pair is not centred, so both passes need a real scroll: the
        // first goes from owned[0] to owned[1], the second back again.
        const Id aim = Centred(screen) == owned[1] ? owned[0] : owned[1];
        engine::GameObject* slot = (*screen->listManager())[aim]->gameObject();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*slot);
        const engine::Vector2 at{centre.x + dx, centre.y};
        // Confirms that the shifted point still falls on the aimed slot and not on its neighbour,
        // as only then does the centred character tell whether the touch's own position was passed
        // on.
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, slot) << "the point is off the slot";
        Tap(at);
        Settle();
        EXPECT_EQ(Centred(screen), aim);
    }
}

} // namespace
