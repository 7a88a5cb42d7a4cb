// The upgrade screen and the quick upgrades popup as a player meets them: shown
// through the screen controller, the rows read from the save, the buy buttons
// pressed through the toolkit's hit test.
#include "ui/store/screen/upgrade/UpgradeScreen.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Strings.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/upgrade/UpgradeButtonHelper.h"
#include "ui/store/screen/upgrade/UpgradeContainer.h"
#include "ui/store/screen/upgrade/UpgradeTierHelper.h"

#include "platform/deviceutility/SafeArea.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Fixture that joins the screen controller's tests with a StoreWorld for texts, settings and save.
// A test writes tiers and coins to the save, shows the screen or the popup through the controller,
// and then reads the boxes and button of one row or taps its buy button. Two tests run TearDown
// and SetUp again inside a loop to get a fresh screen for each case, so the pair must be
// repeatable on one fixture object.
class UpgradeScreenTest : public ScreenControllerTest {
protected:
    // The world comes up before the templates are registered and the first screen is pushed. The
    // unit text is read last, because it needs the strings the world loaded.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        UI::ColorData::ResetForTests();
        engine::Resources::RegisterTemplate<UpgradeScreen>();
        engine::Resources::RegisterTemplate<UpgradePopup>();
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + "UpgradeScreen");
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "UpgradePopup");
        RegisterScreen("FrontScreen");
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
        seconds = std::string(Strings::Get("TIME_SHORTFORM_SECONDS").value_or(""));
    }
    // The controller's tear-down runs before world.Down, so the screens go while the texts,
    // settings and save they read are still there.
    void TearDown() override {
        InApp::InAppManager::ResetForTests();
        ScreenControllerTest::TearDown();
        UI::ColorData::ResetForTests();
        world.Down();
    }
    // Reaches a tier by counting up from a reset: tier 3 is a reset and three increases, tier 0
    // the reset alone. Rows already on screen may need RefreshContent afterwards.
    static void SetTier(UpgradeType type, int32_t tier) {
        InventorySave::ResetTier(type);
        for (int32_t i = 0; i < tier; ++i)
            InventorySave::IncreaseTier(type);
    }
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a reference. The frames let the switch finish before the screen is fetched by name.
    UpgradeScreen& ShowScreen() {
        controller->SwitchScreen("UpgradeScreen");
        Frames(3);
        auto* screen = dynamic_cast<UpgradeScreen*>(controller->GetScreenFromCache("UpgradeScreen"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    UpgradePopup& ShowPopup() {
        controller->PushPopup("UpgradePopup");
        Frames(3);
        auto* popup = dynamic_cast<UpgradePopup*>(controller->GetScreenFromCache("UpgradePopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // When no row has the type, the failure is recorded and the first row is returned so that the
    // caller has something to refer to. The list must therefore not be empty.
    static UpgradeContainer& RowOf(const std::vector<engine::Ref<UpgradeContainer>>& rows, UpgradeType type) {
        for (const engine::Ref<UpgradeContainer>& row : rows)
            if (row->upgradeType() == type) return *row.get();
        ADD_FAILURE() << "no row";
        return *rows.front().get();
    }
    // Names come in box order, which the tests rely on: with tier t bought, boxes 0 to t-1 are the
    // bought ones and box t is the next to buy.
    static std::vector<std::string> Sprites(const UpgradeContainer& row) {
        std::vector<std::string> names;
        for (const engine::Ref<UpgradeTierHelper>& box : row.tierHelpers())
            names.push_back(box->_sprite->spriteName());
        return names;
    }
    static std::vector<std::string> Texts(const UpgradeContainer& row) {
        std::vector<std::string> texts;
        for (const engine::Ref<UpgradeTierHelper>& box : row.tierHelpers())
            texts.push_back(box->_label->text());
        return texts;
    }
    static std::vector<float> Scales(const UpgradeContainer& row) {
        std::vector<float> scales;
        for (const engine::Ref<UpgradeTierHelper>& box : row.tierHelpers())
            scales.push_back(box->transform()->localScale().x);
        return scales;
    }
    engine::GameObject& BuyButton(UpgradeContainer& row) { return *row._buttonHelper->gameObject(); }
    // Scrolls the row's list until its button is at the middle of the screen.
    void Reveal(UpgradeContainer& row) {
        auto* view = row.gameObject()->GetComponentInParent<engine::ui::ScrollView>();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(BuyButton(row));
        // The distance from the button to 960 is divided by four before it is handed to the scroll
        // view: a button at 1360 gives (960 - 1360) / 4 = -100.
        view->MoveRelative({0.0f, (960.0f - centre.y) / 4.0f, 0.0f});
        // One frame passes before a caller measures the button's centre again, so that the centre
        // is taken at the new position.
        Frame();
    }
    // Returns whether the button was what the hit test found at its centre. The tap is sent either
    // way, so a caller may ignore the result when it expects the button to be out of reach.
    bool TapBuy(UpgradeContainer& row) {
        Reveal(row);
        engine::GameObject& button = BuyButton(row);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(button);
        // Asked before the tap, since the tap can change what lies at that point.
        const bool hit = engine::ui::Query::HitTest(centre.x, centre.y).object == &button;
        Tap(centre);
        Frames(1);
        return hit;
    }

    // A member, so its folder and settings last through a TearDown and SetUp within one test. A
    // setting written in one pass is still there in the next.
    storetest::StoreWorld world;
    std::string seconds;
};

// At tier 3, boxes 0 to 2 are bought, box 2 shows the current 12 seconds and box 3 the next 15. At
// tier 0 there is no current duration, so box 0 alone has a text. At tier 6 no next tier is left,
// and the last box keeps its 25.
TEST_F(UpgradeScreenTest, TierBoxesShowBoughtNextAndLaterTiersAndAFinishedUpgradeIsComplete) {
    struct Case {
        int32_t tier;
        std::vector<std::string> sprites;
        std::vector<std::string> texts;
        bool complete;
    };
    const std::string a = "upgrade_tier_active", n = "upgrade_tier", s = "upgrade_tier_slot",
                      c = "upgrade_tier_completed";
    const std::vector<Case> cases = {
        {0, {n, s, s, s, s, s}, {"9" + seconds, "", "", "", "", ""}, false},
        {3, {a, a, a, n, s, s}, {"", "", "12" + seconds, "15" + seconds, "", ""}, false},
        {6, {c, c, c, c, c, c}, {"", "", "", "", "", "25" + seconds}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tier);
        // Written before the screen is shown, because the rows are filled from the save when it
        // appears.
        SetTier(UpgradeType::jetpack, k.tier);
        UpgradeScreen& screen = ShowScreen();
        UpgradeContainer& row = RowOf(screen.rows(), UpgradeType::jetpack);
        EXPECT_EQ(Sprites(row), k.sprites);
        EXPECT_EQ(Texts(row), k.texts);
        EXPECT_EQ(row._buttonHelper->_checkMarkIcon->gameObject()->activeSelf(), k.complete);
        EXPECT_EQ(row._buttonHelper->_currencyIcon->gameObject()->activeSelf(), !k.complete);
        if (k.complete) {
            EXPECT_EQ(row._buttonHelper->_buttonLabel->text(),
                      std::string(Strings::Get("UPGRADES_UPGRADE_COMPLETED").value_or("")));
        }
        if (k.tier == 3) {
            // The current duration at half opacity.
            EXPECT_FLOAT_EQ(row.tierHelpers()[2]->_label->color().a, 0.5f);
            EXPECT_FLOAT_EQ(row.tierHelpers()[3]->_label->color().a, 1.0f);
        }
        // Leaving the screen makes the next pass show it anew, with the tier that pass has set.
        controller->SwitchScreen("FrontScreen");
        Frames(2);
    }
}

// The exact halves settle the rounding rule: 10.5 gives 10 and 12.5 gives 12, where rounding
// halves up would give 11 and 13. 11.5 gives 12, where cutting off the fraction would give 11.
// 13.4 and 15.8 check the ordinary cases on either side of a half.
TEST_F(UpgradeScreenTest, DurationsShowWholeSecondsWithHalvesToEven) {
    struct Case {
        UpgradeType type;
        int32_t tier; // the next tier's duration shows on the box of this index
        const char* next;
    };
    const std::vector<Case> cases = {
        {UpgradeType::jetpack, 1, "10"},          // 10.5
        {UpgradeType::jetpack, 2, "12"},          // 12.5
        {UpgradeType::supersneakers, 0, "12"},    // 11.5
        {UpgradeType::coinmagnet, 1, "13"},       // 13.4
        {UpgradeType::doubleMultiplier, 2, "16"}, // 15.8
    };
    for (const Case& c : cases)
        SetTier(c.type, 0);
    UpgradeScreen& screen = ShowScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        SetTier(c.type, c.tier);
        // Here the screen stays open between cases, so the rows have to be told to read the
        // changed tier.
        screen.RefreshContent();
        UpgradeContainer& row = RowOf(screen.rows(), c.type);
        EXPECT_EQ(row.tierHelpers()[static_cast<size_t>(c.tier)]->_label->text(), c.next + seconds);
    }
}

TEST_F(UpgradeScreenTest, TheNextTierPulsesOnlyWhileTheCoinsCoverItsPrice) {
    SetTier(UpgradeType::supersneakers, 2);
    // One coin short of the 3000 that the third tier costs, to catch a comparison that is off by
    // one.
    InventorySave::SetCoins(2999);
    UpgradeScreen& screen = ShowScreen();
    UpgradeContainer& row = RowOf(screen.rows(), UpgradeType::supersneakers);
    EXPECT_EQ(row.price(), 3000);
    for (int i = 0; i < 20; ++i) {
        Frame();
        for (float scale : Scales(row))
            ASSERT_FLOAT_EQ(scale, 1.0f);
    }
    // Set without a refresh: the open row must notice the new balance by itself.
    InventorySave::SetCoins(3000);
    float largest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const std::vector<float> scales = Scales(row);
        // Two tiers are bought, so box 2 is the next one. A pulse rises and falls, so its peak
        // over sixty frames is kept and no single frame is judged.
        largest = std::max(largest, scales[2]);
        for (size_t b = 0; b < scales.size(); ++b)
            if (b != 2) {
                ASSERT_FLOAT_EQ(scales[b], 1.0f) << b;
            }
    }
    // Above 1.05 shows that the box really moved. The upper limit is a scale of 1.25, with a
    // little room for float rounding.
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.25f + 1e-4f);
    // The single-use rows have no boxes.
    EXPECT_TRUE(RowOf(screen.rows(), UpgradeType::hoverboard).tierHelpers().empty());
}

TEST_F(UpgradeScreenTest, ARowShareOneClockThatAdvancesOnceAFrame) {
    UpgradeScreen& screen = ShowScreen();
    // Enough coins for the rows with tier boxes to pulse during the measured frames.
    InventorySave::SetCoins(1000000);
    const float before = screen.animationTime();
    Frames(10);
    const float after = screen.animationTime();
    // Four pulsing rows read it each frame; it grows by the frames' time only.
    EXPECT_GT(after - before, 0.0f);
    EXPECT_LT(after - before, 10.0f * 0.1f);
}

// The second magnet tier costs 1500, so 5000 coins become 3500 and the button moves on to the
// third tier's 3000. The hoverboard then costs 300, which leaves 3200.
TEST_F(UpgradeScreenTest, BuyingRaisesTheTierChargesTheCoinsAndLogsTheTier) {
    SetTier(UpgradeType::coinmagnet, 1);
    InventorySave::SetCoins(5000);
    UpgradeScreen& screen = ShowScreen();
    UpgradeContainer& row = RowOf(screen.rows(), UpgradeType::coinmagnet);
    // Emptied once the screen is up, so the events searched below come from the two purchases.
    analytics.events.clear();
    ASSERT_TRUE(TapBuy(row));
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::coinmagnet), 2);
    EXPECT_EQ(InventorySave::coins(), 3500);
    EXPECT_EQ(row._buttonHelper->_buttonLabel->text(), "3000");
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), "Boost Coinmagnet purchased Tier=2"),
              analytics.events.end());

    // A hoverboard is a single-use item: buying one raises an amount and not a tier, and its event
    // therefore names no tier.
    const int32_t boards = InventorySave::GetAmount(UpgradeType::hoverboard);
    ASSERT_TRUE(TapBuy(RowOf(screen.rows(), UpgradeType::hoverboard)));
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards + 1);
    EXPECT_EQ(InventorySave::coins(), 3200);
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), "Boost Hoverboard purchased"),
              analytics.events.end());
}

TEST_F(UpgradeScreenTest, AFinishedUpgradeIsNotBoughtAgain) {
    SetTier(UpgradeType::jetpack, 6);
    InventorySave::SetCoins(1000000);
    UpgradeScreen& screen = ShowScreen();
    UpgradeContainer& row = RowOf(screen.rows(), UpgradeType::jetpack);
    // The result is not checked, because a finished row's button need not be reachable. The second
    // tap, after the state is forced back to normal, must reach it and so tests the purchase check
    // itself.
    TapBuy(row);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 6);
    EXPECT_EQ(InventorySave::coins(), 1000000);
    // Even with its button made to look available again.
    row._buttonHelper->_buttonHandler->GoToNormalState();
    ASSERT_TRUE(TapBuy(row));
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 6);
    EXPECT_EQ(InventorySave::coins(), 1000000);
}

TEST_F(UpgradeScreenTest, ThePopupListsTheSevenRowsInOrderWithoutPulseAndATierBoughtThereShowsOnTheScreen) {
    UpgradePopup& popup = ShowPopup();
    std::vector<UpgradeType> order;
    for (const engine::Ref<UpgradeContainer>& row : popup.rows())
        order.push_back(row->upgradeType());
    // The single-use items come first, then the four upgrades with tiers.
    EXPECT_EQ(order,
              (std::vector<UpgradeType>{UpgradeType::hoverboard, UpgradeType::scorebooster, UpgradeType::headstart2000,
                                        UpgradeType::jetpack, UpgradeType::supersneakers, UpgradeType::coinmagnet,
                                        UpgradeType::doubleMultiplier}));
    std::vector<SegmentDivider*> dividers;
    popup.gameObject()->GetComponentsInChildren(dividers);
    EXPECT_TRUE(dividers.empty());
    SetTier(UpgradeType::jetpack, 0);
    // Enough for the first jetpack tier, as the tap below proves. The still boxes are therefore
    // due to the popup and not to a lack of coins.
    InventorySave::SetCoins(1000);
    UpgradeContainer& row = RowOf(popup.rows(), UpgradeType::jetpack);
    Frames(30);
    for (float scale : Scales(row))
        EXPECT_FLOAT_EQ(scale, 1.0f);
    ASSERT_TRUE(TapBuy(row));
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), 1);
    controller->ClosePopup();
    Frames(1);
    UpgradeScreen& screen = ShowScreen();
    // With tier 1 bought, box 1 is the next to buy and has the plain tier sprite; at tier 0 it
    // would still be an empty slot.
    EXPECT_EQ(RowOf(screen.rows(), UpgradeType::jetpack).tierHelpers()[1]->_sprite->spriteName(), "upgrade_tier");
}

// On a phone with bands at the top and the bottom the list starts below the top band
// and ends above the bottom one, and its clip shrinks with it.
TEST_F(UpgradeScreenTest, OnANotchedPhoneTheListKeepsClearOfTheBands) {
    // Index 0 holds the edges without bands and index 1 those with them, to be compared after the
    // loop.
    devicetest::ListEdges seen[2];
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "with bands" : "without bands");
        // Filled in the second pass alone and destroyed at the end of it, so the simulated phone
        // is in place while the screen is laid out and its bands are read.
        std::optional<devicetest::NotchedPhone> phone;
        if (bands) {
            phone.emplace();
            // Reset once the phone is in place, so that nothing kept from the pass without bands
            // is used.
            Utilities::SafeArea::ResetForTests();
        }
        UpgradeScreen& screen = ShowScreen();
        ASSERT_EQ(Utilities::SafeArea::IsRestricted(), bands);
        // The window the rows show through: the scroll view moves the panel and shifts its clip back.
        const auto* clip = screen._scrollView->GetComponent<engine::ui::Panel>();
        const engine::Vector4 region = clip->baseClipRegion();
        // The three parts add up to where the window really is: a panel moved by -40 with its clip
        // offset by +40 and a region centre of 10 still gives 10. Reading the panel's position
        // alone would mistake scrolling for a moved list.
        const float centre = screen._scrollView->transform()->localPosition().y + clip->clipOffset().y + region.y;
        devicetest::ListEdges& edges = seen[bands ? 1 : 0];
        // The region's w is its full height, so half goes to each side: a height of 800 around 10
        // gives 410 and -390.
        edges.top = centre + region.w * 0.5f;
        edges.bottom = centre - region.w * 0.5f;
        edges.clipHeight = region.w;
        edges.bandTop = Utilities::SafeArea::OFFSET_TOP();
        edges.bandBottom = Utilities::SafeArea::OFFSET_BOTTOM();
        // Each pass starts with a new screen, and the last SetUp leaves a complete fixture for the
        // TearDown that GoogleTest runs at the end.
        TearDown();
        SetUp();
    }
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    devicetest::ExpectTheListClearsTheBands(seen[0], seen[1]);
}

TEST_F(UpgradeScreenTest, ShowingTheScreenSetsTheFootersCoinShopMarker) {
    struct Case {
        const char* name;
        bool discount;
        bool marked;
    };
    const std::vector<Case> cases = {{"a discount runs", true, true}, {"no discount", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gift counts as just given in both cases, so it cannot account for a difference
        // between them.
        UserSave::SetDailyGiftLastGiven(Tessal::CDateTime::Now());
        // Turns ticks into whole seconds since the Unix epoch, the form the setting is given in;
        // two and a half seconds' worth of ticks becomes 2.
        const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        // The settings outlast the TearDown and SetUp at the end of the loop, so the case without
        // a discount has to remove the value the first case wrote.
        if (c.discount)
            world.settings.values["discount_end_time"] = std::to_string(now + 3600);
        else
            world.settings.values.erase("discount_end_time");
        // The marker starts the other way round, so only the screen's showing can set it.
        engine::GameObject* footerTemplate = engine::GameObject::CreateAsset("Footer");
        auto* footer = footerTemplate->AddComponent<UIFooterHandler>();
        engine::GameObject* marker = engine::GameObject::CreateAsset("Discount");
        marker->transform()->SetParent(footerTemplate->transform(), false);
        marker->SetActive(!c.marked);
        footer->coinshopDiscount = marker;
        engine::GameObject* screenTemplate =
            engine::Resources::LoadTemplate(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + "UpgradeScreen");
        ASSERT_NE(screenTemplate, nullptr);
        // The template is changed before the screen is first shown, so that the screen is built
        // with this footer.
        screenTemplate->GetComponent<UpgradeScreen>()->_footerPrefab = footerTemplate;
        UpgradeScreen& screen = ShowScreen();
        // Looked up under the shown screen, inactive objects included, because the marker to check
        // belongs to the screen's footer and not to the template made above.
        auto* shown = screen.gameObject()->GetComponentInChildren<UIFooterHandler>(true);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->coinshopDiscount->activeSelf(), c.marked);
        TearDown();
        SetUp();
    }
}

} // namespace
