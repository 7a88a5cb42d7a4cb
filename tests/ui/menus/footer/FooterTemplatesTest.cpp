// The two menu footers as a player meets them: each screen that carries one gets it
// at its first showing with its own button selected, and a tap on another button,
// through the hit test, goes to that button's screen even where the screen's list
// runs under the footer.
#include "ui/menus/footer/FooterTemplates.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "progression/hooks/LiveEvents.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/badges/NotificationBadges.h"
#include "ui/menus/footer/UIFooterHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A screen's list: it takes every tap that reaches it.
class ListArea : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    ListArea() = default;
    ListArea(const ListArea&) = default;
    void OnClick() override { screentest::Call("List tapped"); }
};

struct FooterScreen {
    std::string_view name;
    std::string_view footer;
    int32_t ownButton;
};

constexpr FooterScreen kScreens[] = {
    {UIScreens::CHARACTER_SCREEN, MenuFooters::ME_FOOTER, 1},
    {UIScreens::BOARD_SCREEN, MenuFooters::ME_FOOTER, 2},
    {UIScreens::AWARDS_SCREEN, MenuFooters::ME_FOOTER, 3},
    {UIScreens::UPGRADE_SCREEN, MenuFooters::SHOP_FOOTER, 1},
    {UIScreens::FREE_STUFF_SCREEN, MenuFooters::SHOP_FOOTER, 2},
    {UIScreens::STORE_SCREEN, MenuFooters::SHOP_FOOTER, 3},
};

class FooterTemplatesTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        MenuFooters::Templates::Register();
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        RegisterScreen(std::string(UIScreens::NOTEBOOK_BACKGROUND));
        for (const FooterScreen& screen : kScreens)
            Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(screen.name),
                     [screen](engine::GameObject& t) {
                         auto* s = t.AddComponent<screentest::TestScreen>();
                         t.AddComponent<engine::ui::Panel>();
                         // A list as tall as the screen, clipped in its own panel as the screens' lists are.
                         engine::GameObject* list = engine::GameObject::CreateAsset("List");
                         list->transform()->SetParent(t.transform(), false);
                         list->AddComponent<engine::ui::Panel>()->SetDepth(2);
                         list->AddComponent<engine::ui::Widget>()->SetDimensions(240, 480);
                         list->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
                         list->AddComponent<ListArea>();
                         MenuFooters::Attach(*s, screen.footer, screen.ownButton);
                     });
        Controller();
    }
    void TearDown() override {
        MenuFooters::Templates::Unregister();
        ScreenControllerTest::TearDown();
    }

    void Show(std::string_view screen) {
        controller->PushScreen(screen);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), screen);
    }
    // The footer button of that name on the top screen.
    engine::GameObject* FooterButton(std::string_view name) {
        UIScreen* top = controller->GetScreenFromCache(controller->GetTopScreenName());
        if (!top) return nullptr;
        for (engine::GameObject* object : engine::ui::Query::FindByName(name))
            if (object->activeInHierarchy() && object->transform()->IsChildOf(top->transform())) return object;
        return nullptr;
    }
    // Whether a tap at the button's centre reaches the button itself.
    bool Reachable(const engine::GameObject& button) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(button);
        return engine::ui::Query::HitTest(centre.x, centre.y).object == &button;
    }
    // What a button's count badge of that kind shows: "" hidden, "!" for one, else the number.
    template <typename Badge = BoardsNotificationHelper>
    std::string NewBoardsShown(std::string_view button) {
        engine::GameObject* object = FooterButton(button);
        if (!object) return "no button";
        auto* badge = object->GetComponentInChildren<Badge>(true);
        if (!badge) return "no badge";
        if (!badge->notificationIcon->enabled()) return "";
        if (badge->exclamationMark->enabled() && !badge->notificationLabel->enabled()) return "!";
        if (badge->notificationLabel->enabled() && !badge->exclamationMark->enabled())
            return badge->notificationLabel->text();
        return "?";
    }
    std::vector<std::string> FooterEvents() const {
        std::vector<std::string> out;
        for (const std::string& event : analytics.events)
            if (event.starts_with("FooterButtonClicked")) out.push_back(event);
        return out;
    }
};

TEST_F(FooterTemplatesTest, EachFooterButtonLeadsToItsScreen) {
    struct Case {
        std::string_view from;
        const char* button;
        std::string_view to;
        const char* analytics; // none for the way back to the menu
    };
    const Case cases[] = {
        {UIScreens::CHARACTER_SCREEN, "MenuButton", UIScreens::FRONT_SCREEN, nullptr},
        {UIScreens::CHARACTER_SCREEN, "BoardsButton", UIScreens::BOARD_SCREEN, "Boards"},
        {UIScreens::CHARACTER_SCREEN, "AwardsButton", UIScreens::AWARDS_SCREEN, "Awards"},
        {UIScreens::BOARD_SCREEN, "CharactersButton", UIScreens::CHARACTER_SCREEN, "Characters"},
        {UIScreens::AWARDS_SCREEN, "BoardsButton", UIScreens::BOARD_SCREEN, "Boards"},
        {UIScreens::AWARDS_SCREEN, "MenuButton", UIScreens::FRONT_SCREEN, nullptr},
        {UIScreens::STORE_SCREEN, "EarnCoinsButton", UIScreens::FREE_STUFF_SCREEN, "Earn coins"},
        {UIScreens::STORE_SCREEN, "BoostsButton", UIScreens::UPGRADE_SCREEN, "Boosts"},
        {UIScreens::FREE_STUFF_SCREEN, "StoreButton", UIScreens::STORE_SCREEN, "Store"},
        {UIScreens::UPGRADE_SCREEN, "EarnCoinsButton", UIScreens::FREE_STUFF_SCREEN, "Earn coins"},
        {UIScreens::FREE_STUFF_SCREEN, "MenuButton", UIScreens::FRONT_SCREEN, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.button);
        Show(c.from);
        analytics.events.clear();
        Take();
        engine::GameObject* button = FooterButton(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Reachable(*button)) << "something covers the button";
        TapOn(*button);
        EXPECT_EQ(controller->GetTopScreenName(), c.to);
        EXPECT_EQ(Count("List tapped"), 0);
        const std::vector<std::string> expected =
            c.analytics ? std::vector<std::string>{std::string("FooterButtonClicked button_name=") + c.analytics}
                        : std::vector<std::string>{};
        EXPECT_EQ(FooterEvents(), expected);
    }
}

TEST_F(FooterTemplatesTest, TheScreensOwnButtonIsSelectedAndLockedAndATapOnItGoesNowhere) {
    const char* meButtons[] = {"MenuButton", "CharactersButton", "BoardsButton", "AwardsButton"};
    const char* shopButtons[] = {"MenuButton", "BoostsButton", "EarnCoinsButton", "StoreButton"};
    for (const FooterScreen& screen : kScreens) {
        SCOPED_TRACE(std::string(screen.name));
        Show(screen.name);
        const char** names = screen.footer == MenuFooters::ME_FOOTER ? meButtons : shopButtons;
        for (int32_t i = 0; i < 4; ++i) {
            engine::GameObject* button = FooterButton(names[i]);
            ASSERT_NE(button, nullptr) << names[i];
            const bool own = i == screen.ownButton;
            EXPECT_EQ(button->GetComponent<UIButtonOverlayOff>()->isLocked(), own) << names[i];
            EXPECT_EQ(Reachable(*button), !own) << names[i];
        }
        engine::GameObject* own = FooterButton(names[screen.ownButton]);
        Take();
        TapOn(*own);
        EXPECT_EQ(controller->GetTopScreenName(), screen.name);
        EXPECT_EQ(Count("List tapped"), 0) << "the strip takes the taps that miss its buttons";
    }
}

TEST_F(FooterTemplatesTest, TheFooterIsMadeOnceAtTheFirstShowing) {
    Show(UIScreens::AWARDS_SCREEN);
    Show(UIScreens::FRONT_SCREEN);
    Show(UIScreens::AWARDS_SCREEN);
    UIScreen* awards = controller->GetScreenFromCache(controller->GetTopScreenName());
    EXPECT_EQ(awards->gameObject()->GetComponentsInChildren<UIFooterHandler>(true).size(), 1u);
    EXPECT_NE(awards->footerHandler(), nullptr);
}

// The shop footer's markers sit on its store button: on the free-stuff screen on the
// first day (the daily gift not yet given) the gift marker shows there and no sticker.
TEST_F(FooterTemplatesTest, TheShopFootersGiftMarkerSitsOnTheStoreButton) {
    Show(UIScreens::FREE_STUFF_SCREEN);
    auto* footer =
        dynamic_cast<UIFooterHandler*>(controller->GetScreenFromCache(controller->GetTopScreenName())->footerHandler());
    ASSERT_NE(footer, nullptr);
    footer->HandleStickers();
    engine::GameObject* store = FooterButton("StoreButton");
    ASSERT_NE(store, nullptr);
    engine::GameObject* gift = footer->shopDailyGift.get();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->transform()->IsChildOf(store->transform()));
    EXPECT_TRUE(gift->activeInHierarchy());
    EXPECT_FALSE(footer->coinshopDiscount.get()->activeSelf());
    EXPECT_FALSE(footer->specialSaleCoinshopDiscount.get()->activeSelf());
}

} // namespace

// The boards button of the player's footer counts the boards new to the player; on
// the board screen it follows the boards as the player sees them.
TEST_F(FooterTemplatesTest, TheBoardsButtonCountsTheNewBoardsAndFollowsThemOnTheBoardScreen) {
    UserSave::SetIsFreshInstall(false);
    clock.SetUtcTicks(DateTime(2020, 4, 20, DateTimeKind::Utc).Ticks()); // two boards are new then
    Show(UIScreens::CHARACTER_SCREEN);
    EXPECT_EQ(NewBoardsShown("BoardsButton"), "2");
    EXPECT_EQ(NewBoardsShown("CharactersButton"), "no badge");
    EXPECT_EQ(NewBoardsShown<CharactersNotificationHelper>("BoardsButton"), "no badge");
    Show(UIScreens::BOARD_SCREEN);
    EXPECT_EQ(NewBoardsShown("BoardsButton"), "2");
    Data::Managers::BoardManager::MarkHoverboardAsSeen(Info::Boards::BoardId::rotoBoard);
    Frames(10);
    EXPECT_EQ(NewBoardsShown("BoardsButton"), "!");
}

// The characters button of the player's footer counts the characters and outfits new
// to the player, and the first-purchase bonus's character while it waits to be
// collected; on the character screen it follows the count as it changes.
TEST_F(FooterTemplatesTest, TheCharactersButtonCountsWhatIsNewAndFollowsItOnTheCharacterScreen) {
    using UI::Screens::FirstPurchaseBonusManager;
    UserSave::SetIsFreshInstall(false);
    FirstPurchaseBonusManager::ResetForTests();
    const int32_t news = CharacterStickerManager::GetNumberOfNewCharactersOrThemes();
    FirstPurchaseBonusManager::ActivateCollectState();
    ASSERT_TRUE(FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus());
    const auto shown = [](int32_t count) { return count == 0 ? "" : (count == 1 ? "!" : std::to_string(count)); };
    Show(UIScreens::BOARD_SCREEN);
    EXPECT_EQ(NewBoardsShown<CharactersNotificationHelper>("CharactersButton"), shown(news + 1));
    Show(UIScreens::CHARACTER_SCREEN);
    FirstPurchaseBonusManager::ResetFirstPurchaseBonus();
    Frames(10);
    EXPECT_EQ(NewBoardsShown<CharactersNotificationHelper>("CharactersButton"), shown(news));
}

namespace {

// A special event that runs for the whole test.
class RunningEvent : public ILiveEvents, public ILiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return std::nullopt; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return {}; }
    const ILiveEvents::IActiveEvent* GetActiveEventManager(OvEventType desired) const override {
        if (type == OvEventType::None) return nullptr;
        return desired == OvEventType::None || desired == type ? this : nullptr;
    }
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId) const override { return false; }
    OvEventType type = OvEventType::None;
};

} // namespace

// The me footer's buttons carry the news sticker of their place: a running character
// or board event shows on the button that leads to it, over its count badge, except
// on that button's own screen.
TEST_F(FooterTemplatesTest, TheMeFootersButtonsShowTheirEventsStickerOverTheirCountBadge) {
    RunningEvent events;
    LiveEvents::Install(&events);
    struct Case {
        OvEventType event;
        std::string_view screen;
        const char* button;
        bool sticker;
    };
    const Case cases[] = {
        {OvEventType::CharacterDay, UIScreens::AWARDS_SCREEN, "CharactersButton", true},
        {OvEventType::CharacterDay, UIScreens::AWARDS_SCREEN, "BoardsButton", false},
        {OvEventType::CharacterDay, UIScreens::CHARACTER_SCREEN, "CharactersButton", false},
        {OvEventType::SpecialPowerBoard, UIScreens::CHARACTER_SCREEN, "BoardsButton", true},
        {OvEventType::SpecialPowerBoard, UIScreens::BOARD_SCREEN, "BoardsButton", false},
        {OvEventType::None, UIScreens::AWARDS_SCREEN, "BoardsButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button + " " + std::to_string(static_cast<int>(c.event)));
        events.type = c.event;
        Show(UIScreens::FRONT_SCREEN);
        Show(c.screen);
        engine::GameObject* button = FooterButton(c.button);
        ASSERT_NE(button, nullptr);
        auto* helper = button->GetComponentInChildren<BreadCrumbHelper>(true);
        ASSERT_NE(helper, nullptr) << "the button's news sticker";
        EXPECT_EQ(helper->_sticker->enabled(), c.sticker);
        EXPECT_EQ(helper->_eventIcon->enabled(), c.sticker);
        EXPECT_FALSE(helper->_giftIcon->enabled());
        ASSERT_NE(helper->_notification.get(), nullptr);
        EXPECT_EQ(helper->_notification->activeSelf(), !c.sticker) << "the count badge gives way to the sticker";
    }
    LiveEvents::Remove(&events);
}
