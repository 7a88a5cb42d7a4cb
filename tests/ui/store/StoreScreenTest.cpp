// The store as a player meets it: shown and hidden through the screen controller,
// its cells pressed through the toolkit's hit test, its deals coming from event-sale
// assets in a resource folder of the test's own and their windows from the online
// settings.
#include "ui/store/screen/StoreScreen.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/rewards/RewardManager.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/purchase/InAppManager.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/screen/cells/DoubleCoinsCell.h"
#include "ui/store/screen/cells/StarterPack.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"
#include "ui/store/screen/deals/StoreBundleContainer.h"
#include "ui/store/screen/deals/StorePromotionsContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using SaleType = StoreCellType::SaleType;

// One limited character on sale: its window in the online settings, its asset in
// the folder.
struct Sale {
    // Serves both as the suffix of the online settings' keys and as the charID in the asset, which
    // ties the window to the deal.
    const char* character;
    // A wide deal may take slot 0 or 1; a narrow one goes to the small slots from 2 on.
    bool canBeWide;
    // Lower values are placed first.
    int priority;
    // False moves the start to 2090, which gives a deal that has its asset but whose window is not
    // open yet.
    bool started = true;
};

// Builds the store from a resource folder private to each test, so a test decides which deals
// exist by writing files and settings before the first ShowStore. The controller is created on
// that first call, not in SetUp. Static state of the store, strings, colours and purchase data is
// reset at the ends of a test.
class StoreScreenTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // Kept so that TearDown can point the resources back; the root is static and outlives the
        // fixture.
        originalRoot = engine::Resources::Root();
        // The shipped resources, but the deals' folders are the test's own.
        for (const auto& entry : fs::directory_iterator(originalRoot)) {
            const std::string name = entry.path().filename().string();
            if (name == "Promotions" || name == "EventSales") continue;
            // The link target must be absolute, because a relative one would be resolved from the
            // temporary folder that holds the link.
            fs::create_directory_symlink(fs::absolute(entry.path()), resources.path() / name);
        }
        fs::create_directory(resources.path() / "Promotions");
        fs::create_directory(resources.path() / "EventSales");
        // The folder is filled before the root is switched to it, and the switch precedes the
        // resets and set-up below.
        engine::Resources::SetRoot(resources.path().string());
        UI::ColorData::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        // The locale data and the strings are reset first, so Init starts from a fresh instance
        // rather than one a previous test filled.
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        RemoteSettings::Install(&settings);
        StoreScreen::ResetForTests();
        StoreScreen::RegisterTemplate();
        RegisterScreen("FrontScreen");
        RegisterPopup("PopupA");
    }
    void TearDown() override {
        InApp::InAppManager::ResetForTests();
        StoreScreen::UnregisterTemplate();
        ScreenControllerTest::TearDown();
        StoreScreen::ResetForTests();
        // Install took the address of a fixture member, so it has to be withdrawn before the
        // fixture is destroyed.
        RemoteSettings::Remove(&settings);
        InAppData::ResetForTests();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        // Restored after the base fixture has torn down its screens, which lived on the test's own
        // folder.
        engine::Resources::SetRoot(originalRoot);
        UI::ColorData::ResetForTests();
    }

    // Gives each sale a window in the settings and an event-sale asset. For {"frank", true, 0} it
    // sets character_starttime_frank to 1-1-2000 and character_expiretime_frank to 1-1-2099, then
    // writes Sale0.json with canBeWide true and cellPriority 0. Call it before the store is built,
    // since the build places the deals.
    void AddSales(std::initializer_list<Sale> sales) {
        for (const Sale& sale : sales) {
            settings.values[std::string("character_starttime_") + sale.character] =
                sale.started ? "1-1-2000" : "1-1-2090";
            settings.values[std::string("character_expiretime_") + sale.character] = "1-1-2099";
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement and is complete when the store reads it.
            std::ofstream(resources.path() / "EventSales" / ("Sale" + std::to_string(saleFiles++) + ".json"))
                << R"({"type": "StoreEventContainerPayload", "useCharacter": true, "character": {"charID": ")"
                << sale.character << R"("}, "cellAppearancePayload": {"canBeWide": )"
                << (sale.canBeWide ? "true" : "false") << R"(, "cellPriority": )" << sale.priority << "}}";
        }
    }

    // Shows the store, creating the controller and the front screen on the first call. Later calls
    // return the same cached object, so a build count read through an earlier reference can be
    // compared after another show.
    StoreScreen& ShowStore() {
        if (!controller) {
            Controller();
            controller->PushScreen("FrontScreen");
            Frames(2);
        }
        controller->SwitchScreen("StoreScreen");
        Frames(3);
        auto* store = dynamic_cast<StoreScreen*>(controller->GetScreenFromCache("StoreScreen"));
        EXPECT_NE(store, nullptr);
        return *store;
    }
    // Hides the store by switching away from it. The store stays cached, so its counter and
    // references to it remain usable.
    void ShowFront() {
        controller->SwitchScreen("FrontScreen");
        Frames(2);
    }
    // The cells of the special deals, in row order.
    std::vector<StoreContainerSmall*> SpecialDealCells(StoreScreen& store) {
        // The gift cell is the way into the row: its parent holds the special deals. Tests rely on
        // the order, with the gift at index 0 and the token box at index 2. Without a gift the
        // result is empty.
        engine::Transform* gift = store.mysteryBoxObject();
        if (!gift) return {};
        engine::Transform* row = gift->parent();
        // The pointers belong to the current build. After a rebuild the row has to be read again.
        std::vector<StoreContainerSmall*> cells;
        for (int32_t i = 0; i < row->childCount(); ++i)
            if (auto* cell = row->GetChild(i)->gameObject()->GetComponent<StoreContainerSmall>()) cells.push_back(cell);
        return cells;
    }
    // Null when the cell has no button state component. Callers dereference the result at once, so
    // pass cells that have a price button.
    engine::GameObject* PriceButton(StoreContainerSmall& cell) {
        return cell._buttonStateColor ? cell._buttonStateColor->gameObject() : nullptr;
    }

    // Adds the deals, shows the store and compares the five slots, the presence of the deals'
    // block and the header's divider. Slots left out of the braces are value-initialised, so a
    // list with one entry also demands that the other four hold the enumerator of value zero. The
    // block and the divider are checked apart because the divider can show without the block.
    void ExpectSlots(bool welcomePack, std::initializer_list<Sale> sales, std::array<SaleType, 5> slots, bool block) {
        AddSales(sales);
        if (welcomePack) UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow());
        StoreScreen& store = ShowStore();
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(store.slots()[i].saletype, slots[i]) << "slot " << i;
        EXPECT_EQ(Child("LimitedDeals") != nullptr, block);
        engine::Transform* content = store.contentRoot()->transform();
        // The header is expected as the list's first child; an object put before it would break
        // this lookup and the one in StoreBonusTest.
        ShopHeader* header = content->GetChild(0)->gameObject()->GetComponent<ShopHeader>();
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->segmentDivider(), nullptr);
        EXPECT_EQ(header->segmentDivider()->_headerLabel->text(), "Limited Deals");
    }
    // The list's first child whose name starts so.
    engine::GameObject* Child(std::string_view prefix) {
        // Matches by prefix and returns the first hit in list order, or null. The store must have
        // been shown before, as it is taken from the controller's cache.
        auto* store = dynamic_cast<StoreScreen*>(controller->GetScreenFromCache("StoreScreen"));
        engine::Transform* content = store->contentRoot()->transform();
        for (int32_t i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->name().starts_with(prefix))
                return content->GetChild(i)->gameObject();
        return nullptr;
    }

    TempFolder resources;
    std::string originalRoot;
    // Runs on through the test, so a second AddSales writes new files instead of replacing the
    // earlier ones.
    int saleFiles = 0;
    storetest::Settings settings;
};

TEST_F(StoreScreenTest, ARefreshAskedWhileHiddenRebuildsOnceAtTheNextShowAndAnUnchangedShowNone) {
    StoreScreen& store = ShowStore();
    // Init builds, and the first show finds the empty signature changed.
    EXPECT_EQ(store.buildCount(), 2);
    ShowFront();
    ShowStore();
    EXPECT_EQ(store.buildCount(), 2) << "nothing changed";

    ShowFront();
    // One request buys one rebuild: the next show goes from 2 to 3 and clears the flag, and the
    // show after that stays at 3.
    StoreScreen::RefreshOnNextShow();
    ShowStore();
    EXPECT_EQ(store.buildCount(), 3);
    EXPECT_FALSE(StoreScreen::refreshRequested());
    ShowFront();
    ShowStore();
    EXPECT_EQ(store.buildCount(), 3);
}

TEST_F(StoreScreenTest, ClosingAPopupOverTheStoreRebuildsWhenARefreshWasAsked) {
    StoreScreen& store = ShowStore();
    controller->PushPopup("PopupA");
    Frames(2);
    // Asked while the popup covers the store, so no show of the screen follows. Closing the popup
    // has to pick the request up, which makes the third build after the two of the first show.
    StoreScreen::RefreshOnNextShow();
    TapClose("PopupA");
    Frames(2);
    EXPECT_EQ(store.buildCount(), 3);
}

TEST_F(StoreScreenTest, ADealWhoseWindowClosesChangesTheSignatureAndTheNextShowRebuilds) {
    AddSales({{"frank", true, 0}});
    StoreScreen& store = ShowStore();
    EXPECT_EQ(store.slots()[0].saletype, SaleType::CharacterSale);
    ShowFront();
    // Moves the end into the past while the store is hidden. The next show must notice the changed
    // set of deals by itself, as no refresh is asked for.
    settings.values["character_expiretime_frank"] = "1-1-2001";
    StoreScreen& again = ShowStore();
    EXPECT_EQ(again.buildCount(), 3);
    EXPECT_EQ(again.slots()[0].saletype, SaleType::NotSet);
}

TEST_F(StoreScreenTest, TheWelcomePackAloneTakesTheTopSlot) {
    // The welcome pack goes to slot 0, a wide one, and is enough to show the block without a
    // second deal.
    ExpectSlots(true, {}, {SaleType::WelcomePack}, true);
}

TEST_F(StoreScreenTest, ASingleSmallDealIsNeverShownAloneButTheDividerStays) {
    // Three running sales open the section; two have not started.
    ExpectSlots(false, {{"frank", false, 0}, {"ziggy", false, 1, false}, {"king", false, 2, false}},
                {SaleType::NotSet, SaleType::NotSet, SaleType::CharacterSale}, false);
}

TEST_F(StoreScreenTest, TwoSmallDealsGetTheFillerDealThird) {
    // frank and ziggy take the small slots 2 and 3 in order of priority, and king has not started.
    // The token deal then fills slot 4, so the row of three has no gap.
    ExpectSlots(false, {{"frank", false, 0}, {"ziggy", false, 1}, {"king", false, 2, false}},
                {SaleType::NotSet, SaleType::NotSet, SaleType::CharacterSale, SaleType::CharacterSale, SaleType::Token},
                true);
}

TEST_F(StoreScreenTest, AThirdWideDealFallsToASmallSlotThatIsNotShown) {
    // frank and ziggy use up both wide slots, so king moves on to slot 2. Slots 3 and 4 stay
    // empty: one small deal does not bring the token filler, which the previous test sees with
    // two.
    ExpectSlots(false, {{"frank", true, 0}, {"ziggy", true, 1}, {"king", true, 2}},
                {SaleType::CharacterSale, SaleType::CharacterSale, SaleType::CharacterSale}, true);
    engine::GameObject* block = Child("LimitedDeals");
    ASSERT_NE(block, nullptr);
    // The block is present for its two wide deals, so the missing row has to be looked for among
    // its children.
    for (int32_t i = 0; i < block->transform()->childCount(); ++i)
        EXPECT_FALSE(block->transform()->GetChild(i)->gameObject()->name().starts_with("SmallContainerRow"))
            << "the row shows only with its third slot filled";
}

TEST_F(StoreScreenTest, TheLowestCellPriorityIsPlacedFirst) {
    // frank goes into Sale0.json, which sorts before Z1.json and Z3.json. Placing by file name
    // would put frank first, so the expected order 1, 3, 5 can come only from the priorities.
    AddSales({{"frank", true, 5}});
    std::ofstream(resources.path() / "EventSales" / "Z1.json")
        << R"({"type": "StoreEventContainerPayload", "character": {"charID": "ziggy"}, "cellAppearancePayload": {"cellPriority": 1}})";
    std::ofstream(resources.path() / "EventSales" / "Z3.json")
        << R"({"type": "StoreEventContainerPayload", "character": {"charID": "king"}, "cellAppearancePayload": {"cellPriority": 3}})";
    for (const char* c : {"ziggy", "king"}) {
        settings.values[std::string("character_starttime_") + c] = "1-1-2000";
        settings.values[std::string("character_expiretime_") + c] = "1-1-2099";
    }
    StoreScreen& store = ShowStore();
    // The two assets above leave out canBeWide and still land in slots 0 and 1, so a missing value
    // counts as wide. frank is wide too but comes last and falls to slot 2.
    EXPECT_EQ(store.slots()[0].storePayload->character.charID, Characters::CharacterId::ziggy);
    EXPECT_EQ(store.slots()[1].storePayload->character.charID, Characters::CharacterId::king);
    EXPECT_EQ(store.slots()[2].storePayload->character.charID, Characters::CharacterId::frank);
}

TEST_F(StoreScreenTest, TheSaleEndIsReadAsSixtyFourBits) {
    settings.values["discount_deal_name"] = "weekend";
    settings.values["discount_end_time"] = "4102444800"; // 2100-01-01, past 32 bits
    // The function is static and reads the settings at each call, so no store is shown here. Cut
    // to a signed 32-bit number, 4102444800 would become -192522496, an end long past, and there
    // would be no banner.
    const std::optional<DateTime> end = StoreScreen::SaleBannerEndTime();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->Year(), 2100);
    settings.values["discount_end_time"] = "1000";
    EXPECT_FALSE(StoreScreen::SaleBannerEndTime().has_value()) << "an end in the past shows no banner";
    // The end is put back into the future afterwards, so the missing name alone decides the last
    // check.
    settings.values.erase("discount_deal_name");
    settings.values["discount_end_time"] = "4102444800";
    EXPECT_FALSE(StoreScreen::SaleBannerEndTime().has_value()) << "no sale named, none running";
}

TEST_F(StoreScreenTest, TheGiftCollectedAtOneMinuteToMidnightReturnsAfterMidnightWithoutARebuild) {
    // The gift's day is a local date. Fixing the zone keeps 23:59 and the midnight after it in the
    // same place on machines set to other zones.
    ScopedTimeZone utc("UTC0");
    // 2026-01-01 23:59 local.
    clock.SetUtcTicks(engine::ManualClock::kDefaultStartTicks + (23 * 60 + 59) * 60 * TimeSpan::TicksPerSecond);
    StoreScreen& store = ShowStore();
    std::vector<StoreContainerSmall*> cells = SpecialDealCells(store);
    ASSERT_EQ(cells.size(), 3u);
    // The pointer is used until after midnight, which is valid only because the cell changes in
    // place; the last check on the build count guards that.
    StoreContainerSmall* gift = cells[0];
    EXPECT_EQ(gift->payload().valueText, "Daily Gift");
    TapOn(*PriceButton(*gift));
    Frames(2);
    EXPECT_EQ(UserSave::dailyGiftLastGiven().Date(), Tessal::CDateTime::Now().Date());
    EXPECT_FALSE(gift->payload().clickable);
    EXPECT_EQ(gift->payload().valueText, "Next gift in");
    // Read after the gift was collected, so builds up to this point do not count. The change at
    // midnight has to happen without another one.
    const int builds = store.buildCount();
    // A second press finds the button in its not-available look: nothing is queued.
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*PriceButton(*gift)));

    // Thirty seconds leave the clock at about 23:59:30, the same day, so the cell still counts
    // down. The next 31 carry it just past midnight and the gift is due again.
    clock.Advance(30);
    Frames(2);
    EXPECT_FALSE(gift->payload().clickable);
    clock.Advance(31);
    Frames(2);
    EXPECT_TRUE(gift->payload().clickable);
    EXPECT_EQ(gift->payload().valueText, "Daily Gift");
    EXPECT_EQ(store.buildCount(), builds);
}

TEST_F(StoreScreenTest, TheFirstTokenBoxIsFreeAndThenCostsKeys) {
    StoreScreen& store = ShowStore();
    std::vector<StoreContainerSmall*> cells = SpecialDealCells(store);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2]->payload().priceText, "Free");
    EXPECT_TRUE(cells[2]->payload().priceTypeIconName.empty());
    // Taken before the tap, since collecting the free box is itself what causes the rebuild.
    const int builds = store.buildCount();
    TapOn(*PriceButton(*cells[2]));
    Frames(3);
    EXPECT_TRUE(UserSave::hasUserRecievedFreeTokenMysteryBox());
    EXPECT_EQ(store.buildCount(), builds + 1) << "rebuilt on the next frame";
    // The rebuild made a new row, so the cells are fetched again before the price is read.
    cells = SpecialDealCells(store);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2]->payload().priceTypeIconName, "icon_key");
}

TEST_F(StoreScreenTest, TierFiveBoughtLeavesNoStarterPack) {
    // Tier 4 bought leaves tier 5 to offer, so the pack is shown; after tier 5 there is nothing
    // further. The first pass proves that the name search finds a pack at all.
    for (const auto tier : {InAppData::BundleTier::BundleTier4, InAppData::BundleTier::BundleTier5}) {
        UserSave::SetLastPurchasedBundle(tier);
        // Asked for in each pass so that the list is certainly built with the tier just recorded.
        StoreScreen::RefreshOnNextShow();
        StoreScreen& store = ShowStore();
        bool starterPack = false;
        engine::Transform* content = store.contentRoot()->transform();
        for (int32_t i = 0; i < content->childCount(); ++i)
            starterPack |= content->GetChild(i)->gameObject()->name().starts_with("StarterPack");
        EXPECT_EQ(starterPack, tier != InAppData::BundleTier::BundleTier5);
        ShowFront();
    }
}

TEST_F(StoreScreenTest, ADragScrollsTheListAndAShowStartsAtTheTop) {
    StoreScreen& store = ShowStore();
    engine::Transform* panel = store._scrollView->transform();
    // The resting position after a show is the reference for both the drag and the return to the
    // top.
    const float top = panel->localPosition().y;
    std::vector<StoreContainerSmall*> cells = SpecialDealCells(store);
    ASSERT_FALSE(cells.empty());
    // The drag starts on a price button, so the list has to take the movement even where a cell
    // could take a press.
    const engine::Vector2 start = engine::ui::Query::ScreenCenter(*PriceButton(*cells[1]));
    Touch(0, start, engine::TouchPhase::Began);
    // Ten steps of 20 make a drag of 200 upwards, spread over several moves as a finger would make
    // it, not one jump.
    for (int i = 1; i <= 10; ++i)
        Touch(0, {start.x, start.y + 20.0f * static_cast<float>(i)}, engine::TouchPhase::Moved);
    Touch(0, {start.x, start.y + 200.0f}, engine::TouchPhase::Ended);
    Frames(30);
    EXPECT_GT(panel->localPosition().y, top + 1.0f);
    ShowFront();
    // The request makes the next show build the list again, so the return to the top is checked
    // together with a rebuild.
    StoreScreen::RefreshOnNextShow();
    ShowStore();
    Frames(2);
    EXPECT_NEAR(panel->localPosition().y, top, 0.5f);
}

} // namespace

namespace {

TEST_F(StoreScreenTest, ProductInformationRebuildsTheListWhereThePlayerHadScrolled) {
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    ASSERT_NE(manager, nullptr);
    StoreScreen& store = ShowStore();
    engine::Transform* panel = store._scrollView->transform();
    std::vector<StoreContainerSmall*> cells = SpecialDealCells(store);
    ASSERT_FALSE(cells.empty());
    const engine::Vector2 start = engine::ui::Query::ScreenCenter(*PriceButton(*cells[1]));
    Touch(0, start, engine::TouchPhase::Began);
    for (int i = 1; i <= 10; ++i)
        Touch(0, {start.x, start.y + 20.0f * static_cast<float>(i)}, engine::TouchPhase::Moved);
    Touch(0, {start.x, start.y + 200.0f}, engine::TouchPhase::Ended);
    // Waits until the list has come to rest after the drag; movement still running would shift the
    // position between this reading and the comparison.
    Frames(60);
    const float scrolled = panel->localPosition().y;
    const int builds = store.buildCount();
    // Raised while the store is shown. Unlike a new show, which starts at the top, this rebuild
    // must leave the list within half a unit of where it was.
    manager->onProductRequestDone.Invoke();
    Frames(3);
    EXPECT_EQ(store.buildCount(), builds + 1);
    EXPECT_NEAR(panel->localPosition().y, scrolled, 0.5f);
}

TEST_F(StoreScreenTest, AScrollToTheDailyGiftIsMadeOnceAndToAbsentDealsNotAtAll) {
    // The request is static and can be made before the store exists; the first show takes it up.
    StoreScreen::ScrollToInterestPointOnNextShow(StoreInterestPoint::LimitedDeals);
    StoreScreen& store = ShowStore();
    EXPECT_EQ(store.limitedDealsObject(), nullptr);
    // A scroll runs through a SpringPanel on the scroll view, so its absence shows that none was
    // begun for deals that are not there.
    EXPECT_EQ(store._scrollView->GetComponent<engine::ui::SpringPanel>(), nullptr) << "no movement started";
    ShowFront();
    StoreScreen::ScrollToInterestPointOnNextShow(StoreInterestPoint::MysteryBox);
    ShowStore();
    Frames(3);
    // The two flags are kept apart: scrolling to the gift must not mark the sale as already shown.
    EXPECT_TRUE(StoreScreen::dailyGiftScrolled());
    EXPECT_FALSE(StoreScreen::saleScrolled());
}

TEST_F(StoreScreenTest, ABundleTierBoughtAdvancesTheOfferAndShowsItsContentsWithoutASecondCredit) {
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    ASSERT_NE(manager, nullptr);
    const struct {
        const char* name;
        // Passed on as the second argument of onPurchaseSuccess. A restored purchase advances the
        // offer as well but queues no celebration.
        bool restored;
        size_t shown; // celebrations queued: tier 3 holds four items
    } cases[] = {{"bought", false, 4u}, {"restored", true, 0u}};
    // Two tiers bought before: the first-purchase bonus is over and its banner gone.
    UserSave::SetInAppConsumablePurchaseCount(2);
    // The reset comes after the purchase count is set, so the bonus state is worked out anew from
    // a count of 2 rather than kept from before.
    UI::Screens::FirstPurchaseBonusManager::ResetForTests();
    ASSERT_FALSE(UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the reward queue left by the previous case, which would otherwise be added to
        // this case's count.
        RewardManager::ResetForTests();
        // With tier 2 as the last one bought the pack must offer tier 3; this also sets the offer
        // back for the second case.
        UserSave::SetLastPurchasedBundle(InAppData::BundleTier::BundleTier2);
        StoreScreen::RefreshOnNextShow();
        StoreScreen& store = ShowStore();
        std::vector<StarterPack*> packs;
        store.contentRoot()->GetComponentsInChildren(packs);
        ASSERT_EQ(packs.size(), 1u);
        ASSERT_TRUE(packs[0]->currentBundle());
        EXPECT_EQ(InAppData::GetBundleTier(packs[0]->currentBundle()->itemId.value_or("")),
                  InAppData::BundleTier::BundleTier3);
        // Read before the announcement, so a credit made by the event itself or by the
        // celebrations would show in the final comparison.
        const int32_t coins = InventorySave::coins();
        // The purchase flow has delivered tier 3 and recorded it; then it announces.
        UserSave::SetLastPurchasedBundle(InAppData::BundleTier::BundleTier3);
        manager->onPurchaseSuccess.Invoke(std::string(InAppData::IN_APP_BUNDLE_TIER3), c.restored);
        Frames(2);
        // Cleared so that the count of one speaks of the packs present after the purchase alone.
        packs.clear();
        store.contentRoot()->GetComponentsInChildren(packs);
        ASSERT_EQ(packs.size(), 1u);
        ASSERT_TRUE(packs[0]->currentBundle());
        EXPECT_EQ(InAppData::GetBundleTier(packs[0]->currentBundle()->itemId.value_or("")),
                  InAppData::BundleTier::BundleTier4);
        const std::vector<RewardManager::RewardPtr> shown = RewardManager::GetRewardsToUnlockForCelebration();
        EXPECT_EQ(shown.size(), c.shown);
        // Playing the celebrations through credits nothing the purchase has not.
        CelebrationRewardPayout payout;
        for (const RewardManager::RewardPtr& reward : shown)
            payout.PayoutReward(reward, true, false);
        EXPECT_EQ(InventorySave::coins(), coins);
        ShowFront();
    }
}

} // namespace

namespace {

TEST_F(StoreScreenTest, ACharacterAndBoardPromotionCellCarriesThePromotionPlacedNotTheCurrentOne) {
    // Two promotions run at the same time with different ids. If the cells asked for the current
    // promotion instead of the one placed, both slots would carry the same id.
    for (const char* name : {"CB1", "CB2"})
        std::ofstream(resources.path() / "Promotions" / (std::string(name) + ".json"))
            << R"({"type": "CharacterBoardPromotion", "_isEnabled": true, "_promotionId": ")" << name
            << R"(", "_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},)"
            << R"( "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2099}})";
    StoreScreen& store = ShowStore();
    ASSERT_EQ(store.slots()[0].saletype, SaleType::CharacterBoard);
    ASSERT_EQ(store.slots()[1].saletype, SaleType::CharacterBoard);
    // Asserted before the payloads are followed, so a missing one ends the test instead of
    // crashing it.
    ASSERT_TRUE(store.slots()[0].storePayload && store.slots()[1].storePayload);
    ASSERT_NE(store.slots()[0].storePayload->characterBoardPromotion, nullptr);
    ASSERT_NE(store.slots()[1].storePayload->characterBoardPromotion, nullptr);
    EXPECT_EQ(store.slots()[0].storePayload->characterBoardPromotion->PromotionId(), "CB1");
    EXPECT_EQ(store.slots()[1].storePayload->characterBoardPromotion->PromotionId(), "CB2");
}

// A running character-and-board promotion is a bundle cell in the limited deals,
// carrying that promotion, and the deals' scroll target.
TEST_F(StoreScreenTest, ARunningCharacterAndBoardPromotionShowsItsCellInTheLimitedDeals) {
    std::ofstream(resources.path() / "Promotions" / "CB1.json")
        << R"({"type": "CharacterBoardPromotion", "_isEnabled": true, "_promotionId": "CB1",)"
        << R"( "_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},)"
        << R"( "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2099}})";
    StoreScreen& store = ShowStore();
    std::vector<StoreBundleContainer*> cells;
    store.contentRoot()->GetComponentsInChildren(cells);
    ASSERT_EQ(cells.size(), 1u);
    const StoreBundleContainer& cell = *cells[0];
    ASSERT_TRUE(cell.payload());
    ASSERT_NE(cell.payload()->characterBoardPromotion, nullptr);
    EXPECT_EQ(cell.payload()->characterBoardPromotion->PromotionId(), "CB1");
    // The scroll target is the promotion's cell itself, compared by address, not the block around
    // it.
    EXPECT_EQ(store.limitedDealsObject(), cell.transform());
}

// The big promotion cells draw their template's sparkles into their picture beside
// the models: the bundle cell of a character-and-board promotion and the promotions
// cell of a running campaign.
TEST_F(StoreScreenTest, ThePromotionCellsDrawTheirSparklesWithTheirModels) {
    std::ofstream(resources.path() / "Promotions" / "CB1.json")
        << R"({"type": "CharacterBoardPromotion", "_isEnabled": true, "_promotionId": "CB1",)"
        << R"( "_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},)"
        << R"( "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2099}})";
    // The campaign's entry names CB1 by its path under the resource root without the extension, so
    // it depends on the file written just before.
    std::ofstream(resources.path() / "Promotions" / "Campaign.json")
        << R"({"type": "MultiStagePromotion", "_isEnabled": true, "_promotionId": "campaign",)"
        << R"( "_entries": [{"_promotion": "Promotions/CB1", "_startDate": {"Day": 1, "Month": 1, "Year": 2000},)"
        << R"( "_expireDate": {"Day": 1, "Month": 1, "Year": 2099}}],)"
        << R"( "_storeInfo": [{"_characterId": 54}]})";
    StoreScreen& store = ShowStore();
    // Counts the setup's instances by name prefix, skipping empty entries. A missing setup gives
    // 0, so the test fails on the count rather than on a null pointer.
    const auto sparkles = [](const Menus::RenderTextureSetupBase* setup, std::string_view name) {
        int found = 0;
        if (!setup) return found;
        for (const auto& instance : setup->objectInstances())
            if (instance && instance->name().starts_with(name)) ++found;
        return found;
    };
    std::vector<StoreBundleContainer*> bundles;
    store.contentRoot()->GetComponentsInChildren(bundles);
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(sparkles(bundles[0]->renderTextureSetup(), "BundleStars"), 1);
    std::vector<StorePromotionsContainer*> campaigns;
    store.contentRoot()->GetComponentsInChildren(campaigns);
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_EQ(sparkles(campaigns[0]->renderTextureSetup(), "PromotionStars"), 1);
}

// The double-coins cell under the coins header twinkles its stars in turn, one at
// each anchor of its template, each made from the cell's own star.
TEST_F(StoreScreenTest, TheDoubleCoinsCellTwinklesAStarAtEachOfItsAnchors) {
    StoreScreen& store = ShowStore();
    std::vector<DoubleCoinsCell*> cells;
    store.contentRoot()->GetComponentsInChildren(cells);
    ASSERT_EQ(cells.size(), 1u);
    const DoubleCoinsCell& cell = *cells[0];
    // An empty list of anchors would let the loop below pass without checking a star.
    ASSERT_FALSE(cell._starPosition.empty());
    ASSERT_EQ(cell.stars().size(), cell._starPosition.size());
    ASSERT_TRUE(cell._starPrefab);
    EXPECT_TRUE(cell._starPrefab->transform()->IsChildOf(cell.transform())) << "the copy's own star template";
    for (size_t i = 0; i < cell.stars().size(); ++i)
        EXPECT_EQ(cell.stars()[i]->transform()->parent(), cell._starPosition[i]->transform()) << i;
    EXPECT_TRUE(cell.starRoutineRunning());
    // A star's animation sits on its first child. A star without one counts as not twinkling.
    const auto twinkling = [&](size_t star) {
        const auto* sparkle =
            cell.stars()[star]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animation>();
        return sparkle && sparkle->isPlaying();
    };
    EXPECT_TRUE(twinkling(0));
    EXPECT_FALSE(twinkling(1));
    // The countdown between stars has to run out within these 15 frames; a slower template would
    // need more.
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_TRUE(twinkling(1)) << "the next star after the countdown";
}

// The bar at the list's side shows how far down the list the player has dragged.
TEST_F(StoreScreenTest, TheScrollBarFollowsADrag) {
    StoreScreen& store = ShowStore();
    const engine::ui::ScrollBar* bar = store._scrollView->verticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->barSize(), 1.0f) << "the list is longer than the view";
    // The bar's value is 0 at the top of the list and grows as the list is dragged, so the start
    // and the later value are both needed.
    EXPECT_NEAR(bar->value(), 0.0f, 0.01f);
    std::vector<StoreContainerSmall*> cells = SpecialDealCells(store);
    ASSERT_FALSE(cells.empty());
    const engine::Vector2 start = engine::ui::Query::ScreenCenter(*PriceButton(*cells[1]));
    Touch(0, start, engine::TouchPhase::Began);
    for (int i = 1; i <= 10; ++i)
        Touch(0, {start.x, start.y + 20.0f * static_cast<float>(i)}, engine::TouchPhase::Moved);
    Touch(0, {start.x, start.y + 200.0f}, engine::TouchPhase::Ended);
    Frames(30);
    EXPECT_GT(bar->value(), 0.05f);
}

// The first-purchase bonus as the store shows it: while it runs the list is shorter,
// its backdrop with it, and the header carries the banner set up, the list still
// starting at the header's title; the first purchase gives the height back and the
// rebuilt header has no banner. Without the bonus the list keeps its full height.
class StoreBonusTest : public StoreScreenTest {
protected:
    void TearDown() override {
        Bonus::ResetForTests();
        StoreScreenTest::TearDown();
    }
    using Bonus = UI::Screens::FirstPurchaseBonusManager;
    // Sets the bonus through the purchase count, 0 for running and 1 for over, after a reset so
    // that no earlier state is kept. The store is shown next and the state check is started last;
    // it is what notices a purchase recorded later in the test.
    StoreScreen& ShowWith(bool bonus) {
        Bonus::ResetForTests();
        UserSave::SetInAppConsumablePurchaseCount(bonus ? 0 : 1);
        EXPECT_EQ(Bonus::isFirstPurchaseBonusActive(), bonus);
        StoreScreen& store = ShowStore();
        Bonus::StartStateCheckCoroutine();
        Frames(2);
        return store;
    }
    static ShopHeader& Header(StoreScreen& store) {
        return *store.contentRoot()->transform()->GetChild(0)->gameObject()->GetComponent<ShopHeader>();
    }
    static float ListHeight(StoreScreen& store) {
        // The clip region holds its centre in x and y and its size in z and w, so w is the visible
        // height.
        return store._scrollView->GetComponent<engine::ui::Panel>()->finalClipRegion().w;
    }
    static int32_t BackdropHeight(StoreScreen& store) {
        return store.transform()->Find("ListBackground")->GetComponent<engine::ui::Widget>()->height();
    }
    static bool TitleShown(StoreScreen& store) {
        // The title stands at the start of the list, so it is clipped as soon as the list does not
        // begin at its top.
        return !engine::ui::Query::IsClipped(*Header(store)._headerLabel->gameObject());
    }
};

TEST_F(StoreBonusTest, TheBonusShortensTheListAndTheFirstPurchaseGivesTheHeightBack) {
    StoreScreen& store = ShowWith(true);
    // The bonus takes 145 units from the full 400. The backdrop is checked separately because it
    // is a widget of its own and has to follow the list.
    EXPECT_FLOAT_EQ(ListHeight(store), 255.0f);
    EXPECT_EQ(BackdropHeight(store), 255);
    engine::GameObject* banner = Header(store)._beatBotBannerSection.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(banner->GetComponent<BeatBotBanner>()->isSetUp());
    EXPECT_TRUE(TitleShown(store)) << "the list starts at its top";

    UserSave::SetInAppConsumablePurchaseCount(1);
    Frames(3);
    EXPECT_FLOAT_EQ(ListHeight(store), 400.0f);
    EXPECT_EQ(BackdropHeight(store), 400);
    // The header is looked up again, because the purchase rebuilds it and the banner pointer taken
    // above belongs to the earlier one.
    EXPECT_FALSE(Header(store)._beatBotBannerSection->activeSelf());
    EXPECT_TRUE(TitleShown(store));
}

// What the picture of the interface paints over the label: every widget that paints
// (a sprite, a label, a texture) later in the drawing order whose screen rectangle
// meets the label's, by its path.
std::vector<std::string> DrawnOver(const engine::ui::Label& label) {
    std::vector<const engine::ui::Widget*> order;
    engine::ui::DrawCalls::WidgetsInDrawingOrder(order);
    // The search is by address, so another label with the same text is not mistaken for this one.
    const auto at = std::find(order.begin(), order.end(), &label);
    EXPECT_NE(at, order.end()) << "the label is drawn";
    // The failed expectation does not end the function, and stepping past the end of the list
    // would be undefined.
    if (at == order.end()) return {};
    const engine::Rect box = engine::ui::Query::ScreenRect(*label.gameObject());
    std::vector<std::string> over;
    for (auto it = std::next(at); it != order.end(); ++it) {
        const engine::ui::Widget* widget = *it;
        const bool paints = dynamic_cast<const engine::ui::Sprite*>(widget) ||
                            dynamic_cast<const engine::ui::Label*>(widget) ||
                            dynamic_cast<const engine::ui::TextureWidget*>(widget);
        // A widget with no opacity hides nothing, so it is passed over even where it overlaps.
        if (!paints || widget->finalAlpha() <= 0.0f) continue;
        const engine::Rect other = engine::ui::Query::ScreenRect(*widget->gameObject());
        // The comparisons are strict, so rectangles that share an edge do not meet: a box ending
        // at x = 10 and another starting at 10 give false.
        const bool meets = other.x < box.x + box.width && box.x < other.x + other.width &&
                           other.y < box.y + box.height && box.y < other.y + other.height;
        if (meets) over.push_back(engine::ui::Query::PathOf(*widget->gameObject()));
    }
    return over;
}

// The store's list as the player first sees it, the first-purchase banner in its
// header: nothing is drawn over the limited deals' divider in the header, nor over the
// starter pack's title.
TEST_F(StoreBonusTest, NothingCoversTheHeadersDividerNorTheStarterPacksTitle) {
    // One wide deal is enough to put the limited deals on the list, which the divider in the
    // header belongs to.
    AddSales({{"frank", true, 0}});
    StoreScreen& store = ShowWith(true);
    // The banner has to be really visible; without it the check for overlaps would prove nothing
    // about the case meant here.
    ASSERT_TRUE(Header(store)._beatBotBannerSection->activeInHierarchy());
    const SegmentDivider* divider = Header(store).segmentDivider();
    ASSERT_NE(divider, nullptr);
    ASSERT_EQ(divider->_headerLabel->text(), "Limited Deals");
    engine::GameObject* pack = Child("StarterPack");
    ASSERT_NE(pack, nullptr);
    const engine::ui::Label* title = pack->GetComponent<StarterPack>()->_titelLabel.get();
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->text().empty());
    for (const engine::ui::Label* label : std::vector<const engine::ui::Label*>{divider->_headerLabel.get(), title}) {
        SCOPED_TRACE(label->text());
        EXPECT_EQ(DrawnOver(*label), std::vector<std::string>{});
    }
    // And the pack's tiles lie within the pack.
    const engine::Rect box = engine::ui::Query::ScreenRect(*pack);
    // Entries without a tile, or with a hidden one, are skipped, since a pack need not use all its
    // places.
    for (const StarterPack::CellElements& cell : pack->GetComponent<StarterPack>()->_cells) {
        if (!cell.tile || !cell.tile->gameObject()->activeInHierarchy()) continue;
        SCOPED_TRACE(cell.tile->gameObject()->name());
        const engine::Rect tile = engine::ui::Query::ScreenRect(*cell.tile->gameObject());
        EXPECT_GE(tile.x, box.x);
        EXPECT_LE(tile.x + tile.width, box.x + box.width);
        EXPECT_GE(tile.y, box.y);
        EXPECT_LE(tile.y + tile.height, box.y + box.height);
    }
}

TEST_F(StoreBonusTest, WithoutTheBonusTheListKeepsItsHeightAndTheHeaderNoBanner) {
    StoreScreen& store = ShowWith(false);
    EXPECT_FLOAT_EQ(ListHeight(store), 400.0f);
    EXPECT_EQ(BackdropHeight(store), 400);
    // The banner's section exists in the header either way; without the bonus it is switched off
    // and its set-up is not run.
    EXPECT_FALSE(Header(store)._beatBotBannerSection->activeSelf());
    EXPECT_FALSE(Header(store)._beatBotBannerSection->GetComponent<BeatBotBanner>()->isSetUp());
    EXPECT_TRUE(TitleShown(store));
}

// Each showing of the store lets its footer colour the discount stickers by the
// running sale; the coin-shop markers stay off on the store itself.
TEST_F(StoreScreenTest, TheFootersStickersTakeTheRunningSalesColoursAtEachShowing) {
    struct Case {
        const char* sale; // online setting, or none
        // Checked only when a sale is named; the first case has no sale and leaves this at its
        // default.
        engine::Color32 special;
    };
    const Case cases[] = {
        {nullptr, engine::Color32{}},
        {"winter_holiday_sale_active", GlobalColors::SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_COLOR},
        {"black_friday_sale_active", ColorFromRgba(0x000000FF)}, // black, with a yellow label
    };
    MenuFooters::Templates::Register();
    for (std::string_view footer : {MenuFooters::ME_FOOTER, MenuFooters::SHOP_FOOTER})
        registered.emplace_back(footer);
    // Shows and hides the store once before the cases, so each of them is a later showing of an
    // existing footer. Colouring done just at creation would fail.
    ShowStore();
    ShowFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale ? c.sale : "no sale");
        // The setting counts in seconds from the Unix epoch, so the epoch's ticks are taken off
        // and the rest is divided by the ticks in a second.
        const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        settings.values["discount_end_time"] = std::to_string(now + 3600);
        if (c.sale) settings.values[c.sale] = "true";
        StoreScreen& store = ShowStore();
        auto* footer = dynamic_cast<UIFooterHandler*>(store.footerHandler());
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(engine::Color32(footer->discountStickers.at(0)->color()),
                  GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
        if (c.sale) {
            EXPECT_EQ(engine::Color32(footer->specialSaleDiscountSticker->color()), c.special);
        }
        EXPECT_FALSE(footer->coinshopDiscount->activeSelf());
        EXPECT_FALSE(footer->specialSaleCoinshopDiscount->activeSelf());
        EXPECT_FALSE(footer->shopDailyGift->activeSelf());
        ShowFront();
        // Removes the sale's switch, as two sales active at once would leave it unclear which
        // colour the next case should see.
        settings.values.clear();
    }
}

} // namespace

namespace {

// Running promotions of the test's own, each kind placed by its own rule.
struct PromotionCase {
    const char* name;
    // Paths may name folders that SetUp did not make; the test creates the parents before it
    // writes.
    std::vector<std::pair<std::string, std::string>> files; // path under the resources, content
    // Empty braces value-initialise the slots, as in ExpectSlots, and so stand for no deal placed.
    std::array<SaleType, 5> slots;
    bool block;
    // Null skips the check of the log.
    const char* error; // logged while building, or none
};

// A piece of JSON without its own braces, made to be joined into the fields of an asset. It ends
// without a comma, so text that follows it must bring one.
const char* const kWindow = R"("_startDate": {"Day": 1, "Month": 1, "Year": 2000},)"
                            R"( "_expireDate": {"Day": 1, "Month": 1, "Year": 2099})";
// The character-board and multi-board assets name their dates apart.
const char* const kSerializedWindow = R"("_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},)"
                                      R"( "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2099})";

// Wraps the fields into an enabled promotion of the given type. The text before them ends in a
// comma, so the fields must not be empty and must not end in one.
std::string Promotion(const char* type, const std::string& fields) {
    return std::string(R"({"type": ")") + type + R"(", "_isEnabled": true, )" + fields + "}";
}

// The board is one whose window the test opens through its hoverboard settings, so the entry is
// decided by its width alone.
std::string BoardEntry(bool wide) {
    return std::string(R"({"type": "StoreEventContainerPayload", "useCharacter": false, "board": {"boardID": )"
                       R"("normal"}, "cellAppearancePayload": {"canBeWide": )") +
           (wide ? "true" : "false") + "}}";
}

// Three of the cases expect no slot taken: a start still ahead together with a triple-item
// promotion, a duo whose appearance is narrow, and a board bundle that is refused with an error.
// In the fourth, two wide and two narrow boards fill slots 0 to 3 and the token deal takes slot 4.
const PromotionCase kPromotionCases[] = {
    {"NotStartedAndOwnPopups",
     {{"Promotions/Later.json",
       Promotion("CharacterBoardPromotion", R"("_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2090},)"
                                            R"( "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2099})")},
      {"Promotions/Triple.json", Promotion("TripleItemPromotion", kWindow)}},
     {},
     false,
     nullptr},
    {"NarrowDuo",
     {{"Appearances/Narrow.json", R"({"canBeWide": false})"},
      {"Promotions/Duo.json",
       Promotion("DuoPromotion", std::string(R"("_cellAppearancePayload": "Appearances/Narrow", )") + kWindow)}},
     {},
     false,
     nullptr},
    {"MultiBoardFourEntries",
     {{"ShopEntries/B1.json", BoardEntry(false)},
      {"ShopEntries/B2.json", BoardEntry(true)},
      {"ShopEntries/B3.json", BoardEntry(true)},
      {"ShopEntries/B4.json", BoardEntry(false)},
      {"Promotions/Multi.json",
       Promotion("MultiBoardPromotion",
                 std::string(R"("_shopEntries": ["ShopEntries/B1", "ShopEntries/B2", "ShopEntries/B3", )"
                             R"("ShopEntries/B4"], )") +
                     kSerializedWindow)}},
     {SaleType::BoardSale, SaleType::BoardSale, SaleType::BoardSale, SaleType::BoardSale, SaleType::Token},
     true,
     nullptr},
    {"BoardBundleWithoutPopup",
     {{"Promotions/Bundle.json", Promotion("BoardBundlePromotion", R"("_boardId": "normal")")}},
     {},
     false,
     "[Shop Screen] A Board Bundle Promotion should always use ButtonAction OpenPopup. The promotion will not be "
     "shown"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PromotionCase. Failures then name the case instead of dumping its bytes.
void PrintTo(const PromotionCase& c, std::ostream* os) {
    *os << c.name;
}

class LimitedDealsPromotionTest : public StoreScreenTest, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(LimitedDealsPromotionTest, EachKindTakesTheSlotsItsRuleGives) {
    const PromotionCase& c = GetParam();
    // Opened in all the cases, so that a board entry which is missing from the slots was refused
    // by its rule and not by its dates.
    settings.values["hoverboard_starttime_normal"] = "1-1-2000";
    settings.values["hoverboard_expiretime_normal"] = "1-1-2099";
    for (const auto& [path, content] : c.files) {
        fs::create_directories((resources.path() / path).parent_path());
        std::ofstream(resources.path() / path) << content;
    }
    // The capture has to exist before the store is shown, because the error is logged while the
    // list is built.
    engine::ScopedLogCapture log;
    StoreScreen& store = ShowStore();
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(store.slots()[i].saletype, c.slots[i]) << "slot " << i;
    EXPECT_EQ(Child("LimitedDeals") != nullptr, c.block);
    ShopHeader* header = store.contentRoot()->transform()->GetChild(0)->gameObject()->GetComponent<ShopHeader>();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->segmentDivider(), nullptr);
    EXPECT_EQ(header->segmentDivider()->_headerLabel->text(), "Limited Deals") << "the section's gate was open";
    if (c.error) {
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error));
    }
}

// The case's name becomes part of the test's name, so names must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LimitedDealsPromotionTest, ::testing::ValuesIn(kPromotionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The holiday switch asks for a key banner; the banner shows only while the sale's
// end lies ahead, but the key row is the sale's scroll target either way.
TEST_F(StoreScreenTest, TheKeyBannerShowsOnlyBeforeTheSaleEndsAndTheKeyRowIsTheSaleTarget) {
    const struct {
        const char* name;
        // An offset from the clock at the time of the case; a negative one puts the sale's end an
        // hour into the past.
        int64_t endFromNow; // seconds
        bool banner;
    } cases[] = {{"ended", -3600, false}, {"running", 3600, true}};
    // The switch is a global. Tying it to a scope turns it off again even when an ASSERT leaves
    // the test early.
    struct Switch {
        Switch() { Globals::DEBUG_ENABLE_HOLIDAY_SALES = true; }
        ~Switch() { Globals::DEBUG_ENABLE_HOLIDAY_SALES = false; }
    } holiday;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        settings.values["discount_end_time"] = std::to_string(now + c.endFromNow);
        StoreScreen::RefreshOnNextShow();
        // The target is asked for before the show, since the show is what carries out the scroll.
        StoreScreen::ScrollToInterestPointOnNextShow(StoreInterestPoint::Sale);
        StoreScreen& store = ShowStore();
        engine::Transform* content = store.contentRoot()->transform();
        std::vector<std::string> names;
        int32_t row = -1;
        for (int32_t i = 0; i < content->childCount(); ++i) {
            names.push_back(content->GetChild(i)->gameObject()->name());
            // The key row is found by comparing addresses with the sale target, and the names
            // around it are then judged by their distance from it.
            if (content->GetChild(i) == store.saleObject()) row = i;
        }
        // Also ensures that row - 1 and row - 2 below are valid indexes; a row that was not found
        // leaves -1 and stops the test here.
        ASSERT_GE(row, 4);
        int32_t banners = 0;
        for (const std::string& name : names)
            banners += name.starts_with("WeekendSaleBanner") ? 1 : 0;
        EXPECT_EQ(banners, c.banner ? 1 : 0);
        if (c.banner) {
            // With a banner the order is banner, spacer, key row. Without one the divider stands
            // where the banner would be, so the spacer before the row is the same in both cases.
            EXPECT_TRUE(names[row - 2].starts_with("WeekendSaleBanner"));
            EXPECT_EQ(names[row - 1], StoreScreen::kSpacerName);
        } else {
            EXPECT_TRUE(names[row - 2].starts_with("SegmentDivider")) << "no banner and no spacer of its own";
            EXPECT_EQ(names[row - 1], StoreScreen::kSpacerName);
        }
        EXPECT_TRUE(StoreScreen::saleScrolled());
        // Clears the static mark that the sale was scrolled to, so the second case has to earn it
        // again.
        StoreScreen::ResetForTests();
        ShowFront();
    }
}

} // namespace

namespace {

// A scroll to a section brings it to the middle of the view.
TEST_F(StoreScreenTest, AScrollBringsItsSectionToTheMiddleOfTheView) {
    const struct {
        const char* name;
        StoreInterestPoint point;
    } cases[] = {{"keys", StoreInterestPoint::Sale},
                 {"daily gift", StoreInterestPoint::MysteryBox},
                 {"limited deal", StoreInterestPoint::LimitedDeals}};
    // The sale target is the key row, which the holiday switch marks. The scope turns the switch
    // off even if an ASSERT ends the test.
    struct Switch {
        Switch() { Globals::DEBUG_ENABLE_HOLIDAY_SALES = true; }
        ~Switch() { Globals::DEBUG_ENABLE_HOLIDAY_SALES = false; }
    } holiday;
    // Without a running deal there would be no limited deals object and the third case would have
    // no target.
    AddSales({{"frank", true, 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreScreen::RefreshOnNextShow();
        StoreScreen::ScrollToInterestPointOnNextShow(c.point);
        StoreScreen& store = ShowStore();
        // The scroll is a movement over several frames; the position is read once it has had time
        // to settle.
        Frames(120);
        engine::Transform* target = c.point == StoreInterestPoint::Sale         ? store.saleObject()
                                    : c.point == StoreInterestPoint::MysteryBox ? store.mysteryBoxObject()
                                                                                : store.limitedDealsObject();
        ASSERT_NE(target, nullptr);
        engine::Transform* panelTransform = store._scrollView->transform();
        const float y = panelTransform->localPosition().y;
        const float clipCentre = store._scrollView->GetComponent<engine::ui::Panel>()->finalClipRegion().y;
        // The target's world position is brought into the panel's own space, the space of the clip
        // region's centre, so the two can be compared directly whatever the panel's offset.
        const float targetY = panelTransform->InverseTransformPoint(target->position()).y;
        // Without this check a target that lay in the middle from the start would pass although
        // nothing had scrolled.
        EXPECT_GT(y, store.scrollviewTopPosition() + 1.0f) << "moved down the list";
        EXPECT_NEAR(targetY, clipCentre, 1.0f);
        ShowFront();
    }
}

} // namespace

namespace {

// A purchase announced while the store is shown: a welcome pack tier waits for the
// next showing, anything else rebuilds at once only while the bonus banner shows.
TEST_F(StoreBonusTest, APurchaseRebuildsAtOnceOnlyUnderTheBonusBannerAndAWelcomePackWaits) {
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    ASSERT_NE(manager, nullptr);
    const struct {
        const char* product;
        bool bonus;
        // Rebuilds expected while the store stays shown, as opposed to one left for the next
        // showing.
        int rebuiltNow;
        bool asked; // a rebuild at the next showing
    } cases[] = {
        {"com.tessal.orvaneskarrows.welcomepacktier01", true, 0, true},
        {"com.tessal.orvaneskarrows.welcomepacktier02", false, 0, true},
        {"com.tessal.orvanes.coinstier1", true, 1, false},
        {"com.tessal.orvanes.coinstier1", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + (c.bonus ? " under the banner" : ""));
        // Forces a build under this case's bonus state, so the baseline is not taken from a list
        // built for the previous case.
        StoreScreen::RefreshOnNextShow();
        StoreScreen& store = ShowWith(c.bonus);
        // Read after ShowWith, whose own builds must not be counted as caused by the purchase.
        const int builds = store.buildCount();
        manager->onPurchaseSuccess.Invoke(std::string(c.product), false);
        Frames(2);
        EXPECT_EQ(store.buildCount(), builds + c.rebuiltNow);
        // For a welcome pack the purchase leaves a request behind instead of a build. The coin
        // pack bought without the banner does neither.
        EXPECT_EQ(StoreScreen::refreshRequested(), c.asked);
        ShowFront();
        // Drops the request a welcome pack leaves open, which would otherwise reach into the next
        // case.
        StoreScreen::ResetForTests();
    }
}

} // namespace

namespace {

// Coming back from a pause rebuilds the list while the store is shown, not while it
// is hidden.
TEST_F(StoreScreenTest, AResumeRebuildsTheListOnlyWhileTheStoreIsShown) {
    const struct {
        const char* name;
        // False switches to the front screen before the pause, so the resume reaches a store that
        // is cached but hidden.
        bool shown;
        int rebuilt;
    } cases[] = {{"shown", true, 1}, {"hidden", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreScreen& store = ShowStore();
        if (!c.shown) ShowFront();
        const int builds = store.buildCount();
        engine::Application::RaisePause(true);
        Frames(1);
        // Checked between the two events, so a build caused by going into the pause cannot pass
        // for one caused by the resume.
        EXPECT_EQ(store.buildCount(), builds) << "a pause alone builds nothing";
        engine::Application::RaisePause(false);
        Frames(2);
        EXPECT_EQ(store.buildCount(), builds + c.rebuilt);
        // The hidden case is already on the front screen, so the switch is made just for the shown
        // one.
        if (c.shown) ShowFront();
    }
}

} // namespace
