// The menus' badges over a real save: the news badge of a footer button and the
// new-boards count badge.
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/badges/NotificationBadges.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/HoverboardStickerManager.h"
#include "ui/menus/hooks/StoreScroll.h"

#include "ads/setup/AdSystemManager.h"
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "store/purchase/InAppManager.h"
#include "support/FileTestSupport.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/UIScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Event = Breadcrumb::BreadcrumbEvent;
using Data::Managers::BoardManager;
using Info::Boards;

// Cloud save status that a test sets by hand. No operation is ever in progress, so the badge sees
// just the state.
class CloudState : public ICloudSaveStatus {
public:
    State state() const override { return current; }
    ErrorState errorState() const override { return ErrorState::Offline; }
    bool operationInProgress() const override { return false; }
    State current = State::Inactive;
};

// Stands in for the store screen: it keeps the scroll requests in a list instead of acting on
// them, so a test can count how often it was asked.
class Store : public IStoreScroll {
public:
    bool dailyGiftScrolled() const override { return giftScrolled; }
    bool saleScrolled() const override { return false; }
    void ScrollToInterestPointOnNextShow(StoreInterestPoint point) override { requests.push_back(point); }
    bool giftScrolled = false;
    std::vector<StoreInterestPoint> requests;
};

// Plays both the event service and the one event it can have running, so a test switches events by
// changing a single field.
class RunningEvent : public ILiveEvents, public ILiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return std::nullopt; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return {}; }
    // None as the wanted type means whichever event is running. With SpecialPowerBoard running, a
    // request for None or for that type finds it, and one for ExpiredLimitedBoard gets null.
    const ILiveEvents::IActiveEvent* GetActiveEventManager(OvEventType desired) const override {
        if (type == OvEventType::None) return nullptr;
        return desired == OvEventType::None || desired == type ? this : nullptr;
    }
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId) const override { return false; }
    OvEventType type = OvEventType::None;
};

// A screen without behaviour of its own, enough for the controller to push something under a given
// name.
class PlainScreen : public UIScreen {
public:
    PlainScreen() = default;
    PlainScreen(const PlainScreen&) = default;
};

class BadgesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The data path and the preferences are pointed at the temporary folder before the save
        // manager starts, so the save it opens belongs to this test alone.
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        SaveManager::ResetForTests();
        SaveManager::Init();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        BoardScreenManager::ResetForTests();
        CloudSaveStatus::Install(&cloud);
        root = MakeRoot();
    }
    void TearDown() override {
        CloudSaveStatus::Remove(&cloud);
        // Screen templates are registered by path while a test runs and would otherwise remain for
        // the tests after it.
        for (const std::string& path : registered)
            engine::Resources::UnregisterTemplate(path);
        BoardScreenManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::ResetForTests();
        UiTest::TearDown();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }
    // A badge with its background, exclamation mark and number, listening to `events`.
    BreadcrumbBadge* NewsBadge(const std::vector<Event>& events) {
        engine::GameObject* go = Child(root, "Breadcrumb");
        go->AddComponent<engine::ui::Panel>();
        auto* badge = go->AddComponent<BreadcrumbBadge>();
        badge->_normalBackground = Child(go, "Background")->AddComponent<engine::ui::Sprite>();
        badge->_exclamationMark = Child(go, "Mark")->AddComponent<engine::ui::Sprite>();
        badge->_number = Child(go, "Number")->AddComponent<engine::ui::Label>();
        // Comes after the parts are assigned, so the badge has its background, mark and number
        // from the first time it draws.
        badge->EnableListeners(events);
        return badge;
    }
    // What the badge shows: "" (nothing), "!", the number, or the special sprite.
    static std::string Shown(const BreadcrumbBadge& badge) {
        const engine::ui::Sprite& background = *badge._normalBackground.get();
        if (!background.enabled()) return "";
        // A cloud conflict or error replaces the counter background by another sprite, whose name
        // is then the whole answer, whatever the mark and number do.
        if (background.spriteName() != BreadcrumbBadge::kCounterSprite) return background.spriteName();
        if (badge._exclamationMark->enabled() && !badge._number->enabled()) return "!";
        if (badge._number->enabled() && !badge._exclamationMark->enabled()) return badge._number->text();
        // Mark and number both on, or both off, over a visible background. No test expects this
        // text, so such a drawing fails the comparison.
        return "?";
    }
    // The object stays inactive while the component and its parts are put together, because the
    // badge counts as soon as it is enabled. Tests can therefore read it straight after this call,
    // without a frame in between.
    template <class Badge>
    Badge* CountBadge() {
        engine::GameObject* go = Child(root, "Count");
        go->SetActive(false);
        auto* badge = go->AddComponent<Badge>();
        badge->notificationIcon = Child(go, "Icon")->template AddComponent<engine::ui::Sprite>();
        badge->notificationLabel = Child(go, "Label")->template AddComponent<engine::ui::Label>();
        badge->exclamationMark = Child(go, "Mark")->template AddComponent<engine::ui::Sprite>();
        go->SetActive(true);
        return badge;
    }
    static std::string Shown(const NotificationCountBadge& badge) {
        if (!badge.notificationIcon->enabled()) return "";
        if (badge.exclamationMark->enabled() && !badge.notificationLabel->enabled()) return "!";
        if (badge.notificationLabel->enabled() && !badge.exclamationMark->enabled())
            return badge.notificationLabel->text();
        return "?";
    }
    // Inside the window of the two boards new in this update.
    void InTheNewBoardsWindow() { clock.SetUtcTicks(DateTime(2020, 4, 20, DateTimeKind::Utc).Ticks()); }
    void ShowScreen(const std::string& name) {
        const std::string path = std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name;
        engine::Resources::RegisterTemplate(path, [](engine::GameObject& t) {
            t.AddComponent<PlainScreen>();
            t.AddComponent<engine::ui::Panel>();
        });
        registered.push_back(path);
        // One controller serves all screens of a test. The frame after its creation lets it start
        // before the first push, and the frame after the push lets the screen come up.
        if (!controller) controller = UIScreenControllerScene::Create(*root->GetComponent<engine::ui::Root>());
        Frame();
        controller->PushScreen(name);
        Frame();
    }

    TempFolder folder;
    CloudState cloud;
    engine::GameObject* root = nullptr;
    // Null until the first ShowScreen; the tests that need no screen run without a controller.
    UIScreenController* controller = nullptr;
    std::vector<std::string> registered;
};

TEST_F(BadgesTest, AFreshSaveShowsTheMissionSetBadgeUntilItIsSeen) {
    BreadcrumbBadge* badge = NewsBadge({Event::MissionSet});
    Frame();
    EXPECT_EQ(Shown(*badge), "!");
    // Marks the news as seen. The badge redraws itself during a frame, so each change in this test
    // is followed by one before the badge is read.
    BreadcrumbBadge::Consume(Event::MissionSet);
    Frame();
    EXPECT_EQ(Shown(*badge), "");
    // The next set completed is news again.
    PlayerSave::SetMissionSetCompletedCount(PlayerSave::missionSetCompletedCount() + 1);
    Frame();
    EXPECT_EQ(Shown(*badge), "!");
}

TEST_F(BadgesTest, KindsOfNewsAreCountedAndACloudStateShowsAlone) {
    struct Case {
        const char* name;
        // Both mission-set and word-hunt news are waiting in every case, so the number shown
        // depends on this list alone: one kind gives the mark, two give "2".
        std::vector<Event> listens;
        // Shown in place of the other news if the badge listens to that very state. Listening for
        // errors while there is a conflict leaves the ordinary mark.
        CloudSaveStatus::State cloudState;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"two kinds", {Event::MissionSet, Event::WordHunt}, CloudSaveStatus::State::Inactive, "2"},
        {"one kind", {Event::WordHunt}, CloudSaveStatus::State::Inactive, "!"},
        {"a conflict over both",
         {Event::MissionSet, Event::WordHunt, Event::CloudSaveConflict},
         CloudSaveStatus::State::Conflict,
         BreadcrumbBadge::kConflictSprite},
        {"a conflict it does not listen to",
         {Event::MissionSet, Event::CloudSaveError},
         CloudSaveStatus::State::Conflict,
         "!"},
        {"an error",
         {Event::WordHunt, Event::CloudSaveError},
         CloudSaveStatus::State::Error,
         BreadcrumbBadge::kErrorSprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old badge is destroyed and a frame passes before the save is reset, so it does not
        // react to the news of the next case.
        engine::Destroy(root);
        Frame();
        root = MakeRoot();
        SaveManager::ResetForTests();
        SaveManager::Init();
        // Setting a daily word is what creates the word-hunt news; the mission-set news comes with
        // the fresh save.
        EventsSave::SetWordHuntDailyWord("RUN");
        cloud.current = c.cloudState;
        BreadcrumbBadge* badge = NewsBadge(c.listens);
        Frame();
        EXPECT_EQ(Shown(*badge), c.shown);
        if (c.cloudState == CloudSaveStatus::State::Conflict && c.shown == BreadcrumbBadge::kConflictSprite) {
            EXPECT_FALSE(badge->_exclamationMark->enabled());
            EXPECT_FALSE(badge->_number->enabled());
        }
    }
}

TEST_F(BadgesTest, ABadgeWithoutNewsToListenToIsHidden) {
    BreadcrumbBadge* none = NewsBadge({});
    // The badge deactivates its whole object when the list is empty. Below, a missing list does
    // the same to a badge that was already listening.
    EXPECT_FALSE(none->gameObject()->activeSelf());
    BreadcrumbBadge* absent = NewsBadge({Event::MissionSet});
    absent->EnableListeners(std::nullopt);
    EXPECT_FALSE(absent->gameObject()->activeSelf());
}

TEST_F(BadgesTest, NewBoardsCountUnlessOwnedAndNeverOnAFreshInstall) {
    InTheNewBoardsWindow();
    struct Case {
        const char* name;
        bool freshInstall;
        bool ownOne;
        // The badge draws 0 as nothing, 1 as the mark and 2 as the number, so owning one of the
        // two boards changes its form and not just its figure.
        int32_t count;
    };
    const std::vector<Case> cases = {
        {"fresh install", true, false, 0},
        {"two new boards", false, false, 2},
        {"one of them owned", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetForTests();
        SaveManager::Init();
        // Both boards lie inside their window in every case; this flag alone brings the count of
        // the first one down to zero.
        UserSave::SetIsFreshInstall(c.freshInstall);
        if (c.ownOne) BoardManager::UnlockBoard(Boards::BoardId::rotoBoard);
        EXPECT_EQ(HoverboardStickerManager::GetNumberOfNewHoverboardsAndThemes(), c.count);
        // Created after the save is prepared, since enabling it is what makes it count.
        auto* badge = CountBadge<BoardsNotificationHelper>();
        EXPECT_EQ(Shown(*badge), c.count == 0 ? "" : c.count == 1 ? "!" : std::to_string(c.count));
        engine::Destroy(badge->gameObject());
        Frame();
    }
}

// Something is free while an active board or an active board's theme costs nothing in
// coins or keys and the player lacks it.
TEST_F(BadgesTest, ABoardOrThemeIsFreeOnlyWhenActiveUnownedAndForNoCoinsOrKeys) {
    using Unlock = PurchaseData::UnlockType;
    const Boards::BoardId board = Boards::BoardId::bouncer;
    const Boards::BoardId themed = Boards::BoardId::starboard;
    struct Case {
        const char* name;
        // The one board whose table row is rewritten for the case. All other free boards are
        // unlocked first, so the answer can come just from this board or its theme.
        Boards::BoardId changed;
        Unlock unlock;
        int32_t price;
        bool expired;
        bool owned;
        bool freeThemeLeft; // the themed board's free theme not taken
        bool free;
    };
    const std::vector<Case> cases = {
        {"nothing at no price", board, Unlock::Coins, 10, false, false, false, false},
        {"a coin board at no price", board, Unlock::Coins, 0, false, false, false, true},
        {"a key board at no price", board, Unlock::Keys, 0, false, false, false, true},
        {"a real-money board at no price", board, Unlock::InApp, 0, false, false, false, false},
        {"a free coin board owned", board, Unlock::Coins, 0, false, true, false, false},
        {"a free coin board out of its window", board, Unlock::Coins, 0, true, false, false, false},
        {"a free theme not taken", themed, Unlock::Coins, 10, false, true, true, true},
        {"a free theme of a board out of its window", themed, Unlock::Coins, 10, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetForTests();
        SaveManager::Init();
        // Puts the shipped table back before each case, because a replaced row would stay in place
        // and affect the next board under test.
        Info::Boards::ResetForTests();
        // Every free theme taken, but the themed board's when the case leaves it.
        for (const auto& [id, themes] : HoverboardThemes::hoverboardCustomThemes())
            for (const HoverboardThemes::HoverboardTheme& theme : themes)
                if (theme.price == 0 && !(c.freeThemeLeft && id == themed))
                    BoardManager::SetThemeAcquired(id, theme.identifier);
        // And every shipped board at no price (the starboard is one), but the case's.
        for (const auto& [id, other] : Boards::boardData())
            if (other.price == 0 && id != c.changed) BoardManager::UnlockBoard(id);
        // A copy, so the fields the case does not name keep their shipped values. The table
        // changes when the row is handed to ReplaceRowForTests.
        Boards::Board row = Boards::boardData().at(c.changed);
        row.unlockType = c.unlock;
        row.price = c.price;
        if (c.expired) {
            // A window of one month in the year 2000, long over, which makes the board inactive
            // even at no price.
            row.hasOnlineTimeLimit = true;
            row.defaultStartDate = DateTime(2000, 1, 1);
            row.defaultExpirationTime = DateTime(2000, 2, 1);
        }
        Boards::ReplaceRowForTests(c.changed, row);
        // The theme cases own their board and give it a price of 10, which leaves the theme as the
        // only free thing. It counts while the board is active and stops counting once the board's
        // window is over.
        if (c.owned) BoardManager::UnlockBoard(c.changed);
        EXPECT_EQ(HoverboardStickerManager::IsAnyBoardOrAbilityFree(), c.free);
    }
    // The table is static, so the last case's row must not reach the tests that follow.
    Info::Boards::ResetForTests();
}

TEST_F(BadgesTest, TheBoardsBadgePollsOnTheBoardScreenUntilItOnceReachesZero) {
    // On a fresh install the count is zero at any date, and the later jump to 2 could not happen.
    UserSave::SetIsFreshInstall(false);
    // Before the window: nothing new.
    clock.SetUtcTicks(DateTime(2020, 3, 1, DateTimeKind::Utc).Ticks());
    // The board screen is up before the badge is made, since it is there that the badge keeps
    // polling.
    ShowScreen("BoardScreen");
    auto* badge = CountBadge<BoardsNotificationHelper>();
    Frame();
    EXPECT_EQ(Shown(*badge), "");
    // Reaching zero once is remembered and stops the polling. That is why the two boards that
    // start next stay unnoticed for 30 frames.
    EXPECT_TRUE(badge->hasGoneToZero());
    // The new boards start: the badge stays hidden while the screen stays up.
    InTheNewBoardsWindow();
    Frames(30);
    EXPECT_EQ(Shown(*badge), "");
    // Enabled anew, it counts again.
    badge->gameObject()->SetActive(false);
    // Enabling clears the memory of the zero and counts at once: the two new boards appear without
    // a frame in between.
    badge->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(*badge), "2");
}

TEST_F(BadgesTest, ABoardTheStoreDeliversAsksTheBoardScreenToRebuild) {
    BoardScreenManager& boards = BoardScreenManager::Instance();
    // Checked first, because the manager is shared and a flag already set would make the test pass
    // without the signal.
    ASSERT_FALSE(boards.forceRefreshOnBoardScreen);
    InApp::InAppManager::onBoardScreenRefreshNeeded.Invoke();
    // No board screen is open, so the request is kept in two flags: one asks for the rebuild, the
    // other lets it happen when no popup is showing.
    EXPECT_TRUE(boards.forceRefreshOnBoardScreen);
    EXPECT_TRUE(boards.refreshBoardsWhenNotShowingPopup);
}

TEST_F(BadgesTest, TheShopStickerPrefersTheDailyGiftAndAsksTheStoreToScrollUntilItHas) {
    using Location = BreadCrumbHelper::BreadCrumbLocations;
    using State = BreadCrumbHelper::BreadCrumbStates;
    // A local object installed by address, so it is removed again before the test returns.
    Store store;
    StoreScroll::Install(&store);
    clock.SetUtcTicks(DateTime(2024, 6, 10, 12, 0, 0, DateTimeKind::Utc).Ticks());
    struct Case {
        const char* name;
        Location location;
        // Compared by calendar day, not by 24 hours. At noon on 10 June a gift from 23:00 the
        // evening before is 13 hours old and the next is due; one from 01:00 the same day is not
        // followed by another.
        DateTime lastGift;
        bool scrolled;
        State state;
        // One request while the gift is due and the store has not yet scrolled to it. The sticker
        // itself stays after the scroll, and the footer for upgrades never asks.
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"gift given yesterday", Location::shopButton, DateTime(2024, 6, 9, 23, 0, 0), false, State::dailyGift, 1},
        {"the store has scrolled to it once", Location::shopButton, DateTime(2024, 6, 9), true, State::dailyGift, 0},
        {"given today", Location::shopButton, DateTime(2024, 6, 10, 1, 0, 0), false, State::inactive, 0},
        {"the upgrades never", Location::upgradesFooter, DateTime(2024, 6, 1), false, State::inactive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSave::SetDailyGiftLastGiven(c.lastGift);
        store.giftScrolled = c.scrolled;
        store.requests.clear();
        engine::GameObject* button = Child(root, "Button");
        // Inactive until all parts are assigned; activating the button below makes the helper
        // evaluate its state, with the location and icons in place.
        button->SetActive(false);
        auto* helper = button->AddComponent<BreadCrumbHelper>();
        helper->_currentLocation = c.location;
        helper->_sticker = Child(button, "Sticker")->AddComponent<engine::ui::Sprite>();
        helper->_giftIcon = Child(button, "Gift")->AddComponent<engine::ui::Sprite>();
        helper->_eventIcon = Child(button, "Event")->AddComponent<engine::ui::Sprite>();
        helper->_notification = Child(button, "Notification");
        helper->_discount = Child(button, "Discount");
        button->SetActive(true);
        EXPECT_EQ(helper->currentState(), c.state);
        EXPECT_EQ(store.requests.size(), c.requests);
        const bool sticker = c.state != State::inactive;
        EXPECT_EQ(helper->_sticker->enabled(), sticker);
        EXPECT_EQ(helper->_giftIcon->enabled(), sticker);
        EXPECT_FALSE(helper->_eventIcon->enabled());
        // The plain notification gives way to the sticker, so exactly one of the two is visible.
        EXPECT_EQ(helper->_notification->activeSelf(), !sticker);
        engine::Destroy(button);
        Frame();
    }
    StoreScroll::Remove(&store);
}

TEST_F(BadgesTest, TheMeButtonCountsOnlyWithoutItsStickerAndWithBothStickerFlows) {
    InTheNewBoardsWindow();
    struct Case {
        const char* name;
        bool flows;
        // A sticker already draws the eye to the button, so the count is held back even though
        // there is something to count.
        bool sticker; // the button shows the shop's daily-gift sticker
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"flows off", false, false, ""},
        // Two new boards and one new character in that window.
        {"flows on, no sticker", true, false, "3"},
        {"flows on, a sticker", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetForTests();
        SaveManager::Init();
        UserSave::SetIsFreshInstall(false);
        // This flag stands for the flows in the table. While it is off the count stays hidden,
        // even with three new items waiting.
        OnboardingSave::SetHasShownMissionIntroPopup(c.flows);
        engine::GameObject* button = Child(root, "MeButton");
        button->SetActive(false);
        auto* sticker = button->AddComponent<BreadCrumbHelper>();
        // The clock stands at 20 April 2020. A gift last given on 1 April is due and brings up the
        // sticker; one given that same day does not.
        UserSave::SetDailyGiftLastGiven(c.sticker ? DateTime(2020, 4, 1) : DateTime(2020, 4, 20, 0, 0, 0));
        sticker->_currentLocation = BreadCrumbHelper::BreadCrumbLocations::shopButton;
        auto* badge = CountBadge<MeButtonNotificationHelper>();
        // CountBadge has already enabled the badge, so its first count ran without this helper.
        // The explicit refresh after the button is activated makes it decide again with the
        // sticker's state known.
        badge->breadCrumbHelper = sticker;
        button->SetActive(true);
        badge->RefreshNotification();
        EXPECT_EQ(Shown(*badge), c.shown);
        engine::Destroy(button);
        // The badge hangs from the root and not from the button, so destroying the button does not
        // remove it.
        engine::Destroy(badge->gameObject());
        Frame();
    }
    // Without its sticker helper the count never shows.
    OnboardingSave::SetHasShownMissionIntroPopup(true);
    auto* orphan = CountBadge<MeButtonNotificationHelper>();
    orphan->RefreshNotification();
    EXPECT_EQ(Shown(*orphan), "");
}

TEST_F(BadgesTest, TheBoardsStickerFollowsTheSpecialEventAsItStartsEndsAndTheAppComesBack) {
    using State = BreadCrumbHelper::BreadCrumbStates;
    // Begins with no event running, so the helper's first evaluation finds nothing and stays
    // inactive.
    RunningEvent events;
    LiveEvents::Install(&events);
    engine::GameObject* button = Child(root, "Button");
    button->SetActive(false);
    auto* helper = button->AddComponent<BreadCrumbHelper>();
    helper->_currentLocation = BreadCrumbHelper::BreadCrumbLocations::hoverboardsButton;
    helper->_sticker = Child(button, "Sticker")->AddComponent<engine::ui::Sprite>();
    helper->_eventIcon = Child(button, "Event")->AddComponent<engine::ui::Sprite>();
    helper->_notification = Child(button, "Notification");
    button->SetActive(true);
    ASSERT_EQ(helper->currentState(), State::inactive);

    // The steps build on one another: the helper is never rebuilt, and what a step leaves behind
    // is the starting point of the next.
    struct Step {
        const char* name;
        OvEventType running;
        std::function<void()> happen;
        // Kept apart from the sticker because the end of an event hides the sticker but leaves the
        // last state standing. After the limited board ends the state is still
        // expiredLimitedBoard, with nothing drawn.
        State state;
        bool sticker;
    };
    const std::vector<Step> steps = {
        {"an event starts", OvEventType::SpecialPowerBoard,
         [] { OvEventsManagerController::OnOvEventStartedHandler.Invoke(); }, State::boardEventActive, true},
        {"it changes to another kind", OvEventType::ExpiredLimitedBoard,
         [] { OvEventsManagerController::OnOvEventChangedHandler.Invoke(); }, State::expiredLimitedBoard, true},
        {"it ends: hidden, the state kept", OvEventType::None,
         [] { OvEventsManagerController::OnOvEventFinishedHandler.Invoke(); }, State::expiredLimitedBoard, false},
        {"another starts unheard; focus comes back", OvEventType::SpecialPowerBoard,
         [] { engine::Application::RaiseFocus(true); }, State::boardEventActive, true},
        {"it is over when the UI says the app resumed", OvEventType::None,
         [] { UIScreenController::OnApplicationResumed.Invoke(); }, State::boardEventActive, false},
        {"back from pause", OvEventType::ExpiredLimitedBoard, [] { engine::Application::RaisePause(false); },
         State::expiredLimitedBoard, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Changed before the signal, because the helper asks for the running event when it is told
        // of a change. In the fourth step no event signal follows, so regaining focus has to be
        // enough to find the new event.
        events.type = step.running;
        step.happen();
        Frame();
        EXPECT_EQ(helper->currentState(), step.state);
        // Sticker and event icon go on and off together, and the plain notification takes their
        // place when they are off.
        EXPECT_EQ(helper->_sticker->enabled(), step.sticker);
        EXPECT_EQ(helper->_eventIcon->enabled(), step.sticker);
        EXPECT_EQ(helper->_notification->activeSelf(), !step.sticker);
    }
    // The helper is destroyed, and a frame passes, while the event service is still installed; the
    // local service is removed after that.
    engine::Destroy(button);
    Frame();
    LiveEvents::Remove(&events);
}

TEST_F(BadgesTest, TheEarnCoinsStickerIsEvaluatedAgainWhenAVideoIsCachedOrFails) {
    engine::GameObject* button = Child(root, "Button");
    button->SetActive(false);
    auto* helper = button->AddComponent<BreadCrumbHelper>();
    helper->_currentLocation = BreadCrumbHelper::BreadCrumbLocations::earnCoinsFooterButton;
    helper->_sticker = Child(button, "Sticker")->AddComponent<engine::ui::Sprite>();
    button->SetActive(true);
    // No video for keys is offered here: every evaluation draws the sticker off.
    helper->_sticker->SetEnabled(true);
    // The sticker was switched on by hand just before, so finding it off proves that the signal
    // led to a new evaluation. Without that step an untouched sticker would look the same as one
    // evaluated again.
    AdSystemManager::onCachedVideo.Invoke(nullptr, true, false);
    EXPECT_FALSE(helper->_sticker->enabled()) << "cached: evaluated again, no keys video offered";
    // Switched on once more, since the first signal has turned it off and the failure signal has
    // to show its own effect.
    helper->_sticker->SetEnabled(true);
    AdSystemManager::onFailedToCacheVideo.Invoke(nullptr);
    EXPECT_FALSE(helper->_sticker->enabled()) << "failed: evaluated again";
    engine::Destroy(button);
    Frame();
}
} // namespace
