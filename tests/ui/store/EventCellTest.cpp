// The limited-deal cell's button by ownership, action and price type, and a press on
// an owned item through the hit test.
#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "localization/Strings.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/records/Boards.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "store/records/InAppData.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/deals/StoreEventContainerSmall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Action = EventCellButtonAction;
using Unlock = PurchaseData::UnlockType;
using engine::GameObject;

// Builds a deal cell by hand under the test root, with a button that a simulated tap can hit. The
// description, banner and theme parts stay unset here; the test that needs them attaches them
// itself. Tests feed the cell a payload through Setup() and then read the button's label, icon,
// tick and touch state.
class EventCellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The store world comes up after the base fixture and goes down before it in TearDown, so
        // it lives inside the base fixture's lifetime.
        world.Up();
        MakeRoot();
        GameObject* object = Child(m_root, "EventCell");
        cell = object->AddComponent<StoreEventContainerSmall>();
        GameObject* buttonObject = Child(object, "BuyButton", {0, -30, 0});
        auto* sprite = buttonObject->AddComponent<engine::ui::Sprite>();
        // The collider below is fitted to this sprite, so the size has to be set first; the tap
        // then has a 60 by 20 area to land on.
        sprite->SetDimensions(60, 20);
        buttonObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        // The event hands its target back as a plain Component. The cast down holds because the
        // target registered here is the cell itself.
        buttonObject->AddComponent<engine::ui::ClickEvent>()->Add(
            *cell, [](engine::Component& c) { static_cast<StoreEventContainerSmall&>(c).OnButtonClicked(); },
            "OnButtonClicked");
        // The cell switches its button between looks through this component, and the look decides
        // whether the button takes touches. Tests therefore check the look by asking whether the
        // button is enabled.
        auto* look = buttonObject->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = sprite;
        cell->_buyButton = look;
        button = buttonObject;
        cell->_buyButtonLabel = Child(buttonObject, "Label")->AddComponent<engine::ui::Label>();
        cell->_buyButtonPriceIcon = Child(buttonObject, "PriceIcon")->AddComponent<engine::ui::Sprite>();
        cell->_buyButtonCheckedSprite = Child(buttonObject, "Tick")->AddComponent<engine::ui::Sprite>();
        // One frame passes with the parts in place before a test calls Setup().
        Frame();
    }
    void TearDown() override {
        world.Down();
        UiTest::TearDown();
    }
    // Builds a fresh payload for a character deal. It leaves useCharacter at its default, which is
    // why Board() has to clear that flag explicitly.
    std::shared_ptr<StoreEventContainerPayload> Character(Characters::CharacterId id, Action action) {
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("deal");
        payload->character.charID = id;
        payload->cellAppearancePayload.buttonAction = action;
        return payload;
    }
    // Starts from a character payload and turns it into a board deal. The slick id is a filler:
    // with useCharacter cleared, the board id is what counts.
    std::shared_ptr<StoreEventContainerPayload> Board(Info::Boards::BoardId id, Action action) {
        auto payload = Character(Characters::CharacterId::slick, action);
        payload->useCharacter = false;
        payload->board.boardID = id;
        return payload;
    }
    std::string Label() const { return cell->_buyButtonLabel->text(); }
    // Reads the icon's own active switch, so an inactive parent does not change the answer.
    bool PriceIconShown() const { return cell->_buyButtonPriceIcon->gameObject()->activeSelf(); }

    // GoogleTest makes a new fixture object for each test, so the world and the two pointers below
    // start afresh. The pointers refer to scene objects and are not deleted here.
    storetest::StoreWorld world;
    StoreEventContainerSmall* cell = nullptr;
    GameObject* button = nullptr;
};

// One cell goes through the whole table, so Setup() also has to undo what the row before left
// behind. The coin row shows icon_coin_large, the key row has to swap it for icon_key, and the
// money row has to hide it again.
TEST_F(EventCellTest, TheButtonFollowsOwnershipActionAndPriceType) {
    using C = Characters::CharacterId;
    using B = Info::Boards::BoardId;
    // An empty iconName goes with rows that show no icon, and the loop does not compare it there.
    const struct {
        const char* name;
        std::shared_ptr<StoreEventContainerPayload> payload;
        std::string label;
        bool priceIcon;
        std::string iconName;
    } cases[] = {
        {"view a character", Character(C::lucy, Action::RedirectToScreen), "View", false, ""},
        {"open its popup", Character(C::lucy, Action::OpenPopup), "View", false, ""},
        {"buy for coins", Character(C::lucy, Action::Buy), "7000", true, "icon_coin_large"},
        {"buy for keys", Character(C::graffitiGirl, Action::Buy), "100", true, "icon_key"},
        {"buy for money before the store's prices", Board(B::chicagoBoard02, Action::Buy), "Buy", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->Setup(c.payload);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(PriceIconShown(), c.priceIcon);
        // A hidden icon may still carry the sprite name of an earlier row, so the name is compared
        // just where the icon is on show.
        if (c.priceIcon) {
            EXPECT_EQ(cell->_buyButtonPriceIcon->spriteName(), c.iconName);
        }
        // None of the items in the table is owned, so in each row the tick is hidden and the
        // button takes touches.
        EXPECT_FALSE(cell->_buyButtonCheckedSprite->gameObject()->activeSelf());
        EXPECT_TRUE(engine::ui::Query::IsEnabled(*button));
    }
    // Sets the money deal up once more, so that the price type check does not depend on which row
    // comes last in the table. With no store price at hand the label is "Buy", yet the type is
    // already InApp.
    cell->Setup(Board(B::chicagoBoard02, Action::Buy));
    EXPECT_EQ(cell->priceType(), Unlock::InApp);
}

// Covers ownership twice: first what the button shows, then what happens when a press gets through
// to an owned item.
TEST_F(EventCellTest, AnOwnedItemShowsATickAndThePressSellsNothing) {
    // Both items are granted before the cell is set up, since Setup() is where the button's look
    // is chosen from ownership.
    CharacterManager::UnlockCharacter(Characters::CharacterId::lucy, false);
    Data::Managers::BoardManager::UnlockBoard(Info::Boards::BoardId::birthdayBoard01);
    // The rows differ in the kind of item and in the action, and the owned label differs with
    // them: "Purchased" for the character on Buy, "Unlocked" for the board on OpenPopup.
    const struct {
        std::shared_ptr<StoreEventContainerPayload> payload;
        const char* label;
    } cases[] = {
        {Character(Characters::CharacterId::lucy, Action::Buy), "Purchased"},
        {Board(Info::Boards::BoardId::birthdayBoard01, Action::OpenPopup), "Unlocked"},
    };
    for (const auto& c : cases) {
        cell->Setup(c.payload);
        EXPECT_EQ(Label(), c.label);
        EXPECT_TRUE(cell->_buyButtonCheckedSprite->gameObject()->activeSelf());
        EXPECT_FALSE(engine::ui::Query::IsEnabled(*button)) << "the not-available look takes no touch";
    }
    // A press that arrives anyway is refused by the handler, not only by the look.
    cell->Setup(Character(Characters::CharacterId::lucy, Action::Buy));
    // Declared before the subscription whose callback refers to it, so the counter is destroyed
    // after the handle.
    int purchases = 0;
    auto counted = PurchaseHandler::Instance().characterPurchased.Subscribe(
        [&purchases](Characters::CharacterId, int32_t) { ++purchases; });
    // Puts the button back into the look that takes touches. Without this the tap would stop at
    // the disabled button, and a count of zero would say nothing about the handler.
    cell->_buyButton->GoToNormalState();
    Frame();
    TapOn(*button);
    EXPECT_EQ(purchases, 0);
}

// Runs a purchase from tap to refreshed button: the item becomes owned, coins go down, and the
// cell changes its label without a second Setup() from the test.
TEST_F(EventCellTest, APressBuysTheDealsItemForItsPriceAndTheCellThenShowsItOwned) {
    using B = Info::Boards::BoardId;
    using C = Characters::CharacterId;
    // The default value of the enum stands for "none found". The loop does not stop at the first
    // match, so the last board sold for coins is the one used; the test does not care which one it
    // is.
    B board{};
    for (const auto& [id, data] : Info::Boards::boardData())
        if (data.unlockType == Unlock::Coins && data.price > 0) board = id;
    // Ends the test here if the board data has no board with a coin price above zero, as the rows
    // below would otherwise run on a meaningless id.
    ASSERT_NE(board, B{}) << "a board sold for coins";
    // Both items start out locked whatever the save holds, otherwise the cell would show them as
    // owned and refuse the tap.
    Data::Managers::BoardManager::LockBoard(board);
    CharacterManager::LockCharacter(C::lucy);
    const struct {
        const char* name;
        std::shared_ptr<StoreEventContainerPayload> payload;
        // Ownership is a function and not a bool because it is asked twice per row, before and
        // after the tap. A bool would keep the value from when the table was built.
        std::function<bool()> owned;
        const char* label;
    } cases[] = {
        {"a board for coins", Board(board, Action::Buy),
         [board] { return Data::Managers::BoardManager::IsBoardOwned(board); }, "Purchased"},
        {"a character for coins", Character(C::lucy, Action::Buy),
         [] { return CharacterManager::IsCharacterOwned(C::lucy); }, "Purchased"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each row so that the later "less than 10000000" check proves this row's
        // payment. Left alone, the second row would pass on the coins spent by the first.
        InventorySave::SetCoins(10000000);
        // In the second row this also has to bring the button back from the "Purchased" look of
        // the first, or the tap would not reach it.
        cell->Setup(c.payload);
        ASSERT_FALSE(c.owned());
        TapOn(*button);
        EXPECT_TRUE(c.owned());
        EXPECT_LT(InventorySave::coins(), 10000000);
        // Gives the cell a frame before its label and tick are read.
        Frame();
        EXPECT_EQ(Label(), c.label);
        EXPECT_TRUE(cell->_buyButtonCheckedSprite->gameObject()->activeSelf());
    }
}

// Walks one bundle through four states. Owning the board alone does not count as owning the
// bundle: the button turns into an upgrade offer and stays one until both themes are acquired.
TEST_F(EventCellTest, ABoardBundleSellsItsThemesOnceTheBoardIsOwnedAndIsOwnedWithTheLastTheme) {
    using B = Info::Boards::BoardId;
    using T = HoverboardThemes::ThemeIdentifier;
    using Data::Managers::BoardManager;
    // When the text lookup finds nothing, the key itself is the expected label.
    const std::string upgrade(Strings::Get("STORE_CELL_UPGRADE").value_or("STORE_CELL_UPGRADE"));
    // The first step expects an unowned board, so the board is locked whatever the save holds.
    BoardManager::LockBoard(B::chicagoBoard02);
    auto bundle = Board(B::chicagoBoard02, Action::OpenPopup);
    bundle->isBoardBundle = true;
    // The steps add up and have to stay in this order: the third row's "board and one theme" is
    // true because the second row unlocked the board.
    const struct {
        const char* name;
        std::function<void()> step;
        std::string label;
        bool tick;
    } steps[] = {
        {"neither board nor themes", [] {}, "View", false},
        {"the board alone", [] { BoardManager::UnlockBoard(B::chicagoBoard02); }, upgrade, false},
        {"the board and one theme", [] { BoardManager::SetThemeAcquired(B::chicagoBoard02, T::chicagoBoard02Theme01); },
         upgrade, false},
        {"the board and both themes",
         [] { BoardManager::SetThemeAcquired(B::chicagoBoard02, T::chicagoBoard02Theme02); }, "Purchased", true},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        // The change is made here, just before Setup(), and not when the table is built; otherwise
        // the first row would already see the finished bundle.
        c.step();
        cell->Setup(bundle);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(cell->_buyButtonCheckedSprite->gameObject()->activeSelf(), c.tick);
        // For a bundle, the tick and the touch state are opposites: as long as something is left
        // to sell, the button can be pressed.
        EXPECT_EQ(engine::ui::Query::IsEnabled(*button), !c.tick);
    }
}

// Attaches the parts that belong to the wide layout and shows that a small cell leaves the
// description and theme rows alone and hides the banner, even when the payload asks for them.
TEST_F(EventCellTest, OnlyTheWideCellShowsTheDescriptionTheBannerAndTheThemeRows) {
    using B = Info::Boards::BoardId;
    using BannerType = EventSaleBannerType;
    GameObject* object = cell->gameObject();
    cell->_descriptionText = Child(object, "Description")->AddComponent<engine::ui::Label>();
    cell->_descriptionText->SetText("template description");
    GameObject* banner = Child(object, "Banner");
    cell->_bannerLayout = banner->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_bannerLabel = Child(banner, "BannerLabel")->AddComponent<engine::ui::Label>();
    GameObject* themes = Child(object, "Themes");
    cell->_themeParent = themes;
    cell->_themeLayout = themes->AddComponent<UI::Generic::Layout::VerticalLayout>();
    // Builds both theme rows alike: a background under the shared parent, with the icon, title and
    // tick beneath it.
    for (StoreEventContainerSmall::ThemeRow* row : {&cell->_boardTheme1, &cell->_boardTheme2}) {
        GameObject* background = Child(themes, "Theme");
        row->background = background->AddComponent<engine::ui::Sprite>();
        row->icon = Child(background, "Icon")->AddComponent<engine::ui::Sprite>();
        row->title = Child(background, "Title")->AddComponent<engine::ui::Label>();
        row->checkmark = Child(background, "Tick");
    }
    // Hidden at the start, so the bundle row at the end of the table proves that Setup() turns the
    // rows on, and the small cell that it does not.
    themes->SetActive(false);
    // Just the second theme is acquired. The ticks then have to differ between the two rows, which
    // shows that each one asks about its own theme.
    Data::Managers::BoardManager::SetThemeAcquired(B::chicagoBoard02,
                                                   HoverboardThemes::ThemeIdentifier::chicagoBoard02Theme02);
    const std::string description(Strings::Get("BOARD_DESCRIPTION_SPECIAL").value_or("BOARD_DESCRIPTION_SPECIAL"));
    // The first row asks for a banner and a bundle at once in a small cell and gets neither. The
    // wide rows then vary the banner type, the banner flag and the bundle flag.
    const struct {
        const char* name;
        bool wide;
        bool showBanner;
        BannerType bannerType;
        bool bundle;
        bool bannerShown;
        const char* bannerText; // what the ribbon reads, set to "old" before
        std::string description;
        bool themesShown;
    } cases[] = {
        {"small cell asking for a banner", false, true, BannerType::NewOutfit, true, false, "old",
         "template description", false},
        {"wide, new outfit", true, true, BannerType::NewOutfit, false, true, "New Outfit!", description, false},
        {"wide, most popular", true, true, BannerType::MostPopular, false, true, "Most popular", description, false},
        {"wide, exclusive keeps its text", true, true, BannerType::Exclusive, false, true, "old", description, false},
        {"wide without a banner", true, false, BannerType::NewOutfit, false, false, "old", description, false},
        {"wide board bundle", true, false, BannerType::NewOutfit, true, false, "old", description, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before Setup(), which lays the cell out by it.
        cell->_wideCell = c.wide;
        cell->_descriptionText->SetText("template description");
        // Resetting the text matters for the Exclusive row, which leaves the ribbon's text alone:
        // without the reset it would still read "Most popular" from the row before instead of
        // "old".
        cell->_bannerLabel->SetText("old");
        // Switched on beforehand, so a hidden banner afterwards is the work of Setup().
        banner->SetActive(true);
        auto payload = Board(B::chicagoBoard02, Action::RedirectToScreen);
        payload->cellAppearancePayload.showBanner = c.showBanner;
        payload->cellAppearancePayload.bannerType = c.bannerType;
        payload->isBoardBundle = c.bundle;
        cell->Setup(payload);
        EXPECT_EQ(banner->activeSelf(), c.bannerShown);
        EXPECT_EQ(cell->_bannerLabel->text(), c.bannerText);
        EXPECT_EQ(cell->_descriptionText->text(), c.description);
        EXPECT_EQ(themes->activeSelf(), c.themesShown);
        // The icons identify the themes and their order: speed up in the first row, super jump in
        // the second.
        if (c.themesShown) {
            EXPECT_EQ(cell->_boardTheme1.icon->spriteName(), "icon_upgrade_speed_up");
            EXPECT_EQ(cell->_boardTheme2.icon->spriteName(), "icon_upgrade_super_jump");
            EXPECT_FALSE(cell->_boardTheme1.checkmark->activeSelf());
            EXPECT_TRUE(cell->_boardTheme2.checkmark->activeSelf()) << "the owned theme is ticked";
        }
    }
}

// Checks that the cell reacts to the manager's purchase announcement, and just to a product that
// contains its board. The test calls Setup() once; a later change of label has to come from the
// cell.
TEST_F(EventCellTest, ABoardBundleSetsItselfUpAgainWhenABundleProductWithItsBoardIsBought) {
    using B = Info::Boards::BoardId;
    using T = HoverboardThemes::ThemeIdentifier;
    using Data::Managers::BoardManager;
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    // Switching the object off and on sends the cell through its enable step again now that the
    // manager has been fetched, so a listener it takes there belongs to this manager.
    cell->gameObject()->SetActive(false);
    cell->gameObject()->SetActive(true);
    const std::string upgrade(Strings::Get("STORE_CELL_UPGRADE").value_or("STORE_CELL_UPGRADE"));
    BoardManager::UnlockBoard(B::chicagoBoard02);
    auto bundle = Board(B::chicagoBoard02, Action::OpenPopup);
    bundle->isBoardBundle = true;
    cell->Setup(bundle);
    // The starting state is a board without its themes, which is an upgrade offer.
    ASSERT_EQ(Label(), upgrade);
    // The purchase flow grants the themes, then announces the product.
    BoardManager::SetThemeAcquired(B::chicagoBoard02, T::chicagoBoard02Theme01);
    BoardManager::SetThemeAcquired(B::chicagoBoard02, T::chicagoBoard02Theme02);
    // The save already holds the board and both themes at this point. A cell that refreshed on
    // whatever product was announced would read "Purchased" now, so the unchanged label shows that
    // it looks at the product id.
    manager->onPurchaseSuccess.Invoke(std::string(InAppData::IN_APP_BUNDLE_TIER1), false);
    EXPECT_EQ(Label(), upgrade) << "a product without the board";
    manager->onPurchaseSuccess.Invoke(std::string(InAppData::IN_APP_CHICAGO_BOARD_BUNDLE_TIER2), false);
    EXPECT_EQ(Label(), "Purchased");
    // The cell is switched off before the manager is reset, so it is no longer active when the
    // manager goes.
    cell->gameObject()->SetActive(false);
    InApp::InAppManager::ResetForTests();
}

// Lets a short sale run out on the stepped clock and watches the store's request for a rebuild.
TEST_F(EventCellTest, TheStoreIsRebuiltOnItsNextShowingOnceTheSaleHasRunOut) {
    // The request flag is static and outlives a test, so it is cleared here and again at the end.
    StoreScreen::ResetForTests();
    cell->Setup(Character(Characters::CharacterId::lucy, Action::RedirectToScreen));
    cell->SetEndtime(TimeSpan::FromSeconds(3));
    // 60 frames of 1/30 second make 2 seconds, which leaves 1 of the 3.
    Frames(60, 1.0 / 30);
    EXPECT_FALSE(StoreScreen::refreshRequested()) << "a second of the sale left";
    // Another 45 frames add 1.5 seconds. That makes 3.5 in total, half a second past the end, so
    // rounding in the frame steps cannot decide the result.
    Frames(45, 1.0 / 30);
    EXPECT_TRUE(StoreScreen::refreshRequested());
    StoreScreen::ResetForTests();
}

// Both calls pass a newly made payload with the same content, so the count of 1 does not come from
// the cell recognising the same object.
TEST_F(EventCellTest, SettingUpAgainMakesNoSecondRenderTexture) {
    cell->Setup(Character(Characters::CharacterId::lucy, Action::Buy));
    cell->Setup(Character(Characters::CharacterId::lucy, Action::Buy));
    EXPECT_EQ(cell->renderTextureSetups(), 1);
}

// The deal's model is the menus' character template, or the board's own template,
// in the deal's placement (the secondary one only in a wide cell that asks for it),
// playing the template's clip the deal names.
TEST_F(EventCellTest, TheCellDrawsTheDealsOwnModelInTheDealsPlacement) {
    GameObject* characterTemplate = GameObject::CreateAsset("MenuCharacter");
    // The clip name doubles as a marker: "wave" exists on the character template and "spin" on the
    // board template, so a clip found on a model tells which template it was copied from.
    characterTemplate->AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>("wave", 1.0f),
                                                                  "wave");
    // The menus' character template is reached through this controller, so it has to be in the
    // scene before a cell is set up.
    auto* models = GameObject::Create("MenuModels")->AddComponent<Menus::UIModelController>();
    models->ModelPrefab = engine::Ref<GameObject>(characterTemplate);
    // The board's template is registered under its resource path, and the callback fills in the
    // object made for it. The registration is taken back at the end of the test.
    engine::Resources::RegisterTemplate("Prefabs/HoverboardAssets/Starboard", [](GameObject& root) {
        root.AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>("spin", 1.0f), "spin");
    });
    struct Case {
        const char* name;
        bool character;
        bool wideCell;
        bool useWideCellSettings;
        const char* clip;
        engine::Vector3 position;
    };
    // The secondary position {4, 5, 6} needs a wide cell and a payload that asks for it. Where one
    // of the two is absent, {1, 2, 3} applies.
    const Case cases[] = {
        {"character, small cell", true, false, true, "wave", {1, 2, 3}},
        {"character, wide cell asking for it", true, true, true, "wave", {4, 5, 6}},
        {"character, wide cell not asking", true, true, false, "wave", {1, 2, 3}},
        {"board, small cell", false, false, true, "spin", {1, 2, 3}},
        {"board, wide cell asking for it", false, true, true, "spin", {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = Child(m_root, std::string("Cell ") + c.name);
        auto* deal = object->AddComponent<StoreEventContainerSmall>();
        deal->_wideCell = c.wideCell;
        auto payload = c.character ? Character(Characters::CharacterId::lucy, Action::RedirectToScreen)
                                   : Board(Info::Boards::BoardId::starboard, Action::RedirectToScreen);
        // A generic lambda, because the character and board halves of the payload are separate
        // types that share these field names. Both halves get the same values; which one was used
        // shows in the template's clip.
        auto place = [&](auto& model) {
            model.animationClip = c.clip;
            model.useWideCellSettings = c.useWideCellSettings;
            model.position = {1, 2, 3};
            model.secondaryPosition = {4, 5, 6};
        };
        place(payload->character);
        place(payload->board);
        // Cells and models of earlier cases stay in the scene, so this list, taken right before
        // Setup(), is what tells the new model from the old ones.
        const std::vector<engine::Animation*> before = engine::FindObjectsOfType<engine::Animation>(true);
        deal->Setup(payload);
        // The new models, not the anchors that play their clips.
        std::vector<engine::Animation*> built;
        for (engine::Animation* animation : engine::FindObjectsOfType<engine::Animation>(true)) {
            const std::string& name = animation->gameObject()->name();
            // The parent that plays a model's clip has an Animation of its own and would be
            // counted too; its name ending sets it apart.
            const bool anchor = name.ends_with("_AnimationAnchor");
            if (!anchor && std::find(before.begin(), before.end(), animation) == before.end())
                built.push_back(animation);
        }
        // Stops here on a wrong count, as the lines below read built[0].
        ASSERT_EQ(built.size(), 1u) << "one model of the deal's kind";
        engine::Transform* model = built[0]->transform();
        EXPECT_NE(built[0]->GetClip(c.clip), nullptr) << "a copy of the deal's kind of template";
        // The position is local, that is, relative to the animation anchor the model hangs under.
        EXPECT_EQ(model->localPosition(), c.position);
        ASSERT_NE(model->parent(), nullptr);
        // The anchor is named after its model: one called "X" has to sit under
        // "X_AnimationAnchor".
        EXPECT_EQ(model->parent()->gameObject()->name(), model->gameObject()->name() + "_AnimationAnchor")
            << "the named clip plays on the model";
    }
    engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/Starboard");
}

} // namespace

namespace {

using C = Characters::CharacterId;
using B = Info::Boards::BoardId;
using engine::GameObject;

// The cell's "view" under a running screen controller: the screen or popup it opens
// presents the deal's own item, not whatever it showed last.
class EventCellViewTest : public ScreenControllerTest {
protected:
    // Brings up the screens first, then a cell with a working button. The targets that a view
    // press writes to are set to values other than the deal's, so a match later proves that the
    // press wrote them.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        // The deals in the test use lucy and hongKongBoard01. Starting from slick and normal with
        // both force flags off makes a press that changes nothing visible.
        CharacterScreens::externalSelectedCharacter = C::slick;
        CharacterScreens::externalForceCenterOnCharacter = false;
        BoardScreenManager::Instance().forceSpecificBoard = B::normal;
        BoardScreenManager::Instance().forceCenterOnSpecificBoard = false;
        for (const char* screen : {"FrontScreen", "CharacterScreen", "BoardScreen"})
            RegisterScreen(screen);
        RegisterPopup("LimitedCharacterPopup");
        RegisterPopup("LimitedBoardPopup");
        // Sets up the controller that the next line pushes the first screen on.
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
        GameObject* object = GameObject::Create("EventCell");
        object->transform()->SetParent(root->transform(), false);
        // These objects come from GameObject::Create, so parent and layer are set by hand to place
        // them in the same UI as the root.
        object->SetLayer(root->layer());
        cell = object->AddComponent<StoreEventContainerSmall>();
        button = GameObject::Create("BuyButton");
        button->transform()->SetParent(object->transform(), false);
        button->SetLayer(root->layer());
        auto* sprite = button->AddComponent<engine::ui::Sprite>();
        sprite->SetDimensions(60, 20);
        button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        button->AddComponent<engine::ui::ClickEvent>()->Add(
            *cell, [](engine::Component& c) { static_cast<StoreEventContainerSmall&>(c).OnButtonClicked(); },
            "OnButtonClicked");
        auto* look = button->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = sprite;
        cell->_buyButton = look;
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(button->transform(), false);
        // Of the button's parts, just the look and the label are attached. Setup() runs here with
        // no price icon and no tick sprite.
        cell->_buyButtonLabel = label->AddComponent<engine::ui::Label>();
        Frame();
    }
    // The popup managers and force flags are shared beyond this fixture and are put back first.
    // The screens then go down while the store world is still up.
    void TearDown() override {
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        CharacterScreens::externalForceCenterOnCharacter = false;
        BoardScreenManager::Instance().forceCenterOnSpecificBoard = false;
        ScreenControllerTest::TearDown();
        world.Down();
    }

    storetest::StoreWorld world;
    StoreEventContainerSmall* cell = nullptr;
    GameObject* button = nullptr;
};

TEST_F(EventCellViewTest, ViewOpensTheScreenOrPopupOnTheDealsItem) {
    // A board with two themes of its own, owned without them: its bundle still sells.
    Data::Managers::BoardManager::UnlockBoard(B::chicagoBoard02);
    // In the last row the payload names the character popup, yet the board popup is expected: for
    // an owned board of a bundle, the kind of item decides and not the popup id.
    const struct {
        const char* name;
        Action action;
        const char* popup;
        bool useCharacter;
        bool boardBundle;
        const char* opened; // the top screen or the popup on display
    } cases[] = {
        {"character screen", Action::RedirectToScreen, "", true, false, "CharacterScreen"},
        {"board screen", Action::RedirectToScreen, "", false, false, "BoardScreen"},
        {"limited character popup", Action::OpenPopup, "LimitedCharacterPopup", true, false, "LimitedCharacterPopup"},
        {"limited board popup", Action::OpenPopup, "LimitedBoardPopup", false, false, "LimitedBoardPopup"},
        {"owned board of a bundle", Action::OpenPopup, "LimitedCharacterPopup", false, true, "LimitedBoardPopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("deal");
        payload->cellAppearancePayload.buttonAction = c.action;
        payload->cellAppearancePayload.popupID = c.popup;
        payload->useCharacter = c.useCharacter;
        payload->isBoardBundle = c.boardBundle;
        // Character and board are both filled in for each row, so useCharacter alone decides which
        // one is presented.
        payload->character.charID = C::lucy;
        // Comes back below as the popup's current theme index, which shows that the outfit is
        // passed on along with the character.
        payload->character.charOutfitIndex = 1;
        // The bundle row needs the board unlocked above, as it is about an owned board with themes
        // left to sell. The other rows take a different board.
        payload->board.boardID = c.boardBundle ? B::chicagoBoard02 : B::hongKongBoard01;
        cell->Setup(payload);
        Frame();
        // A fully owned deal has a disabled button, and the tap below would then open nothing.
        ASSERT_NE(cell->_buyButtonLabel->text(), "Purchased");
        TapOn(*button);
        Frames(3);
        // A popup lies over a screen that is still the top one, so the popup has to be asked for
        // first.
        const std::string shown =
            controller->isShowingPopup() ? controller->GetCurrentPopupName() : controller->GetTopScreenName();
        EXPECT_EQ(shown, c.opened);
        if (c.action == Action::RedirectToScreen && c.useCharacter) {
            EXPECT_EQ(CharacterScreens::externalSelectedCharacter, C::lucy);
            EXPECT_TRUE(CharacterScreens::externalForceCenterOnCharacter);
        } else if (c.action == Action::RedirectToScreen) {
            EXPECT_EQ(BoardScreenManager::Instance().forceSpecificBoard, B::hongKongBoard01);
            EXPECT_TRUE(BoardScreenManager::Instance().forceCenterOnSpecificBoard);
        } else if (c.useCharacter) {
            EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentCharacter(), C::lucy);
            EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentThemeIndex(), 1);
        } else {
            // Serves two rows with different boards, hence the comparison with the payload's id:
            // hongKongBoard01 for the plain popup, chicagoBoard02 for the bundle.
            EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), payload->board.boardID);
        }
        // Returns to the front screen with no popup open. A popup left behind would be reported as
        // the result of the next row.
        if (controller->isShowingPopup()) controller->CloseActivePopups(c.opened);
        controller->PushScreen("FrontScreen");
        Frames(3);
    }
}

} // namespace
