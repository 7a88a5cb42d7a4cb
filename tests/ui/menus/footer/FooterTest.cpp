/*
 * Drives the footer's widgets directly and checks what they show: coin-shop markers and discount
 * stickers, the high score label, a tab button and a ribbon. The fixture installs its own settings
 * map as the remote settings, so a test writes sale keys into that map, builds a footer and then
 * calls HandleStickers to have them take effect. The marker test also needs a pushed screen and a
 * daily gift date, because the marker depends on both. Widgets are wired by hand through their
 * reference fields before the code under test runs.
 */
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/RemoteSettings.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/RemoteSettingsTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/footer/FooterButton.h"
#include "ui/menus/footer/FrontHighscoreLabel.h"
#include "ui/menus/footer/RibbonHelper.h"
#include "ui/menus/footer/UIFooterHandler.h"

#include <map>
#include <string>

namespace {

using Settings = settingstest::RemoteMap;

engine::GameObject* MakeChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// W must be a component with SetDimensions. The 40 by 20 size is arbitrary for these tests, which
// check texts, colours and switches of such children but not their size.
template <class W>
W* WidgetChild(engine::GameObject& parent, const std::string& name) {
    auto* widget = MakeChild(parent, name)->AddComponent<W>();
    widget->SetDimensions(40, 20);
    return widget;
}

class FooterTest : public ScreenControllerTest {
protected:
    // The settings map and the screens are in place before Controller() is called, and the tests
    // then use the controller member directly. A screen that a test pushes by name has to be in
    // this list.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        RemoteSettings::Install(&settings);
        for (std::string_view name : {UIScreens::UPGRADE_SCREEN, UIScreens::FREE_STUFF_SCREEN, UIScreens::STORE_SCREEN})
            RegisterScreen(std::string(name));
        Controller();
    }
    // Install was given the address of a member, so the map is taken out again while the fixture
    // still exists, and before the base class tears down what SetUp built on it.
    void TearDown() override {
        RemoteSettings::Remove(&settings);
        ScreenControllerTest::TearDown();
    }
    // A footer with the three coin-shop markers and one sticker of each kind.
    UIFooterHandler& Footer() {
        // A new object on each call, so a row of a test table does not inherit the marker states
        // or sticker colours that the row before it left behind.
        engine::GameObject* object = engine::GameObject::Create("Footer");
        auto* footer = object->AddComponent<UIFooterHandler>();
        footer->coinshopDiscount = MakeChild(*object, "Discount");
        footer->specialSaleCoinshopDiscount = MakeChild(*object, "SpecialSale");
        footer->shopDailyGift = MakeChild(*object, "DailyGift");
        footer->discountStickers.push_back(WidgetChild<engine::ui::Sprite>(*object, "Sticker"));
        footer->discountStickerLabels.push_back(WidgetChild<engine::ui::Label>(*object, "StickerLabel"));
        footer->specialSaleDiscountSticker = WidgetChild<engine::ui::Sprite>(*object, "SpecialSticker");
        footer->specialSaleDiscountStickerLabel = WidgetChild<engine::ui::Label>(*object, "SpecialLabel");
        // White stands for the template's own colour. The summer row of the seasonal test expects
        // to find it unchanged after HandleStickers.
        footer->specialSaleDiscountSticker.get()->SetColor(engine::Color::white());
        return *footer;
    }
    // Sets the discount to end one hour from now, as Unix seconds in text form. The epoch's ticks
    // are subtracted before dividing by the ticks in a second: at 1000 seconds after the epoch the
    // setting becomes "4600". The end is reckoned in UTC, so the machine's time zone does not
    // shift it.
    void DiscountRuns() {
        const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        settings.values["discount_end_time"] = std::to_string(now + 3600);
    }
    Settings settings;
};

// The rows fix an order of precedence: a waiting gift beats a seasonal sale, and a sale beats the
// plain discount. With the discount, the New Year sale and a gift together, DailyGift is expected.
// On the store screen the same discount and gift show no marker.
TEST_F(FooterTest, TheCoinShopCarriesOneMarkerOnlyOnTheUpgradeAndFreeStuffScreens) {
    enum class Marker { None, Discount, SpecialSale, DailyGift };
    struct Case {
        const char* name;
        std::string_view screen;
        bool discount;
        // Settings key of the seasonal sale, or null when the row sets none.
        const char* sale;
        bool giftWaits;
        Marker shown;
    };
    const Case cases[] = {
        {"discount, gift collected", UIScreens::UPGRADE_SCREEN, true, nullptr, false, Marker::Discount},
        {"black friday", UIScreens::UPGRADE_SCREEN, true, "black_friday_sale_active", false, Marker::SpecialSale},
        {"gift waits whatever the sale", UIScreens::FREE_STUFF_SCREEN, true, "new_year_sale_active", true,
         Marker::DailyGift},
        {"the store itself", UIScreens::STORE_SCREEN, true, nullptr, true, Marker::None},
        {"no discount", UIScreens::UPGRADE_SCREEN, false, nullptr, false, Marker::None},
        {"summer sale", UIScreens::FREE_STUFF_SCREEN, true, "summer_sale_active", false, Marker::SpecialSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "no discount" row would still find the end time written by the row
        // before it, and a marker would show.
        settings.values.clear();
        if (c.discount) DiscountRuns();
        if (c.sale) settings.values[c.sale] = "true";
        const DateTime now = Tessal::CDateTime::Now();
        // A gift last given a day ago means a new one is waiting; one given at this moment means
        // it has been collected.
        UserSave::SetDailyGiftLastGiven(c.giftWaits ? now - TimeSpan::FromDays(1) : now);
        // Nothing pops the screens between rows, so each row pushes its own on top and lets a
        // frame pass before the footer is asked for its markers.
        controller->PushScreen(c.screen);
        Frame();
        UIFooterHandler& footer = Footer();
        footer.HandleStickers();
        // Comparing all three switches with the expected marker also proves that the other two are
        // off, and for None that all are.
        EXPECT_EQ(footer.coinshopDiscount.get()->activeSelf(), c.shown == Marker::Discount);
        EXPECT_EQ(footer.specialSaleCoinshopDiscount.get()->activeSelf(), c.shown == Marker::SpecialSale);
        EXPECT_EQ(footer.shopDailyGift.get()->activeSelf(), c.shown == Marker::DailyGift);
        // Checked in rows without a marker too, so the plain sticker has to be painted whatever
        // the screen or sale. The colour is turned into Color32 to compare it in bytes.
        EXPECT_EQ(engine::Color32(footer.discountStickers[0].get()->color()),
                  GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    }
}

// No screen is pushed and no gift date is set here: the sticker colours have to follow from the
// settings alone, unlike the markers above.
TEST_F(FooterTest, SeasonalStickersTakeTheirSalesColoursAndTheSummerSaleKeepsTheTemplates) {
    struct Case {
        const char* sale;
        engine::Color32 sticker;
        engine::Color32 label;
    };
    const Case cases[] = {
        {"black_friday_sale_active", GlobalColors::SPECIAL_DISCOUNT_BLACK_FRIDAY_STICKER_COLOR,
         GlobalColors::SPECIAL_DISCOUNT_BLACK_FRIDAY_STICKER_LABEL_COLOR},
        {"winter_holiday_sale_active", GlobalColors::SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_COLOR,
         GlobalColors::SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_LABEL_COLOR},
        {"summer_sale_active", engine::Color32(engine::Color::white()), engine::Color32(engine::Color::white())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale);
        settings.values.clear();
        DiscountRuns();
        // One sale key at a time, after the map was cleared, so these rows say nothing about which
        // of two sales would win.
        settings.values[c.sale] = "true";
        UIFooterHandler& footer = Footer();
        footer.HandleStickers();
        EXPECT_EQ(engine::Color32(footer.specialSaleDiscountSticker.get()->color()), c.sticker);
        EXPECT_EQ(engine::Color32(footer.specialSaleDiscountStickerLabel.get()->color()), c.label);
    }
}

TEST_F(FooterTest, TheHighScoreShowsAtLeastFourDigitsAndFollowsItsChanges) {
    struct Case {
        int32_t score;
        const char* text;
    };
    // Zeros pad on the left up to four digits, and longer scores are not cut: 7 gives "0007" while
    // 123456 keeps its six digits.
    for (const Case c : {Case{7, "0007"}, Case{0, "0000"}, Case{123456, "123456"}})
        EXPECT_EQ(FrontHighscoreLabel::FormatHighScore(c.score), c.text);
    PlayerSave::SetHighScore(42);
    engine::GameObject* object = engine::GameObject::Create("HighScore");
    // The object is off while the component and its labels are attached, so switching it on is the
    // moment the label first fills itself, with both references already set. A score of 42 then
    // reads "0042".
    object->SetActive(false);
    auto* label = object->AddComponent<FrontHighscoreLabel>();
    label->_highScoreLabel = WidgetChild<engine::ui::Label>(*object, "Value");
    label->_titleLabel = WidgetChild<engine::ui::Label>(*object, "Title");
    object->SetActive(true);
    EXPECT_EQ(label->_highScoreLabel.get()->text(), "0042");
    PlayerSave::SetHighScore(9876);
    EXPECT_EQ(label->_highScoreLabel.get()->text(), "9876");
    // A label that is switched off must stop following the score: after 11 is stored the text is
    // still "9876" and not "0011".
    object->SetActive(false);
    PlayerSave::SetHighScore(11);
    EXPECT_EQ(label->_highScoreLabel.get()->text(), "9876");
}

TEST_F(FooterTest, AFooterButtonWithoutColoursStaysTransparentAndItsSelectedTabTakesNoTap) {
    engine::GameObject* object = MakeChild(*root, "Tab");
    auto* button = object->AddComponent<FooterButton>();
    auto* fill = object->AddComponent<engine::ui::Sprite>();
    fill->SetDimensions(60, 40);
    button->_fill = fill;
    // One sprite is both fill and base widget, so the payload's width of 80 shows on the same
    // object that carries the colour, replacing its 60.
    button->_baseWidget = fill;
    auto* collider = object->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(fill);
    button->_collider = collider;
    button->_overlay = WidgetChild<engine::ui::Sprite>(*object, "Overlay");
    int clicks = 0;
    auto payload = std::make_shared<FooterButton::FooterPayload>();
    // The counter is captured by reference and must outlive the payload's use; the copied payload
    // further down shares it.
    payload->clicked = [&clicks] { ++clicks; };
    payload->width = 80;
    button->Init(payload);
    Frame();
    EXPECT_EQ(fill->width(), 80);
    EXPECT_EQ(fill->color(), engine::Color::clear());
    TapOn(*object);
    EXPECT_EQ(clicks, 1);
    // Selecting the tab switches its collider off, which is why the second tap leaves the count at
    // 1. With no colours in the payload, neither the fill nor the overlay marks the selection.
    button->SetSelectedState(true);
    EXPECT_EQ(fill->color(), engine::Color::clear());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(button->_overlay.get()->gameObject()->activeSelf());
    TapOn(*object);
    EXPECT_EQ(clicks, 1);

    // With both colours the selection recolours the fill.
    auto coloured = std::make_shared<FooterButton::FooterPayload>(*payload);
    coloured->colorScheme.original = ColorFromRgba(0x336699FF);
    coloured->colorScheme.selected = ColorFromRgba(0xFFCC00FF);
    // The button is still selected from before, yet a second Init has to bring back the original
    // colour.
    button->Init(coloured);
    EXPECT_EQ(engine::Color32(fill->color()), ColorFromRgba(0x336699FF));
    button->SetSelectedState(true);
    EXPECT_EQ(engine::Color32(fill->color()), ColorFromRgba(0xFFCC00FF));
}

TEST_F(FooterTest, ARibbonNotToShowIsOnlyHidden) {
    engine::GameObject* object = engine::GameObject::Create("Ribbon");
    auto* ribbon = object->AddComponent<RibbonHelper>();
    ribbon->_line1 = WidgetChild<engine::ui::Label>(*object, "Line1");
    ribbon->_line2 = WidgetChild<engine::ui::Label>(*object, "Line2");
    ribbon->_line3 = WidgetChild<engine::ui::Label>(*object, "Line3");
    // The third text is not empty and its label is still disabled, so it is not an empty string
    // that switches the line off.
    ribbon->Setup({true, "LIMITED", "TIME", "unused", TimeSpan::FromHours(2)});
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(ribbon->_line1.get()->text(), "LIMITED");
    EXPECT_FALSE(ribbon->_line3.get()->enabled());
    // Hiding stops at the object's active switch: the new texts are not written, and the labels
    // keep "LIMITED" and "TIME".
    ribbon->Setup({false, "OTHER", "TEXT", "", TimeSpan{}});
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ribbon->_line1.get()->text(), "LIMITED");
    EXPECT_EQ(ribbon->_line2.get()->text(), "TIME");
}

} // namespace
