/*
 * Checks the button look that recolours a fill sprite and hides an overlay when pressed, selected
 * or not available, and the colour tables behind it. ButtonLooksTest builds its buttons mostly
 * through Make, drives them with touches or direct state calls, and compares colours mainly as
 * bytes. Tests that loop over several buttons destroy each one and run a frame before making the
 * next in the same place. The GlobalColors tests need no scene: they hold the press offset, the
 * palette names and counts, and the colours that other screens and the board themes rely on.
 */
#include "engine/loop/Debug.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/WidgetTools.h"
#include "progression/records/HoverboardThemes.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"

#include <algorithm>
#include <set>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// Reduces a colour to 8 bits a channel. Pressed colours come from float arithmetic, so comparing
// bytes avoids failures over tiny rounding differences and lets expectations be written as whole
// numbers such as 225.
Color32 Bytes(Color color) {
    return static_cast<Color32>(color);
}

// A 60×30 button at the origin: the fill and the overlay are sprites beneath it.
struct LookButton {
    GameObject* object = nullptr;
    Sprite* fill = nullptr;
    Sprite* overlay = nullptr;
    // Like the other members this points into the scene and owns nothing: a LookButton going out
    // of scope leaves its button standing, so the looping tests destroy the object themselves.
    UIButtonOverlayOff* look = nullptr;
};

} // namespace

class ButtonLooksTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }

    // Builds a button and wires its look in a fixed order. The sprites get their colours first,
    // because a scheme without a colour of its own keeps what the sprite already shows.
    // SetButtonType comes last, when fill and overlay are both known, so that the scheme reaches
    // them. The position lets a test place two buttons side by side.
    LookButton Make(ButtonType type, Color fillColor = Color::white(), Color overlayColor = Color::white(),
                    Vector3 position = {}) {
        LookButton b;
        b.object = Button(m_root, "Button", position, 60, 30);
        b.fill = AddWidget<Sprite>(*b.object, 1);
        b.fill->gameObject()->SetName("Fill");
        b.fill->SetColor(fillColor);
        b.overlay = AddWidget<Sprite>(*b.object, 2);
        b.overlay->gameObject()->SetName("Overlay");
        b.overlay->SetColor(overlayColor);
        b.look = b.object->AddComponent<UIButtonOverlayOff>();
        b.look->fillWithPrimeColor = b.fill->gameObject();
        b.look->_overlay = b.overlay;
        b.look->buttonType = type;
        b.look->SetButtonType(type);
        return b;
    }

    // Press and Release both use touch 0 at the button's own centre, so a Release ends the touch
    // that the Press before it began. A test that presses should also release, or the finger stays
    // down.
    void Press(const GameObject& object) { Touch(0, Query::ScreenCenter(object), TouchPhase::Began); }
    void Release(const GameObject& object) { Touch(0, Query::ScreenCenter(object), TouchPhase::Ended); }
};

// The pressed look takes 30 off red, green and blue of the normal fill (not below 0,
// alpha kept) and hides the overlay; the release gives both back.
TEST_F(ButtonLooksTest, APressDarkensTheFillAndHidesTheOverlayUntilReleased) {
    struct Case {
        Color fill;
        Color32 pressed;
    };
    // White goes from 255 to 225 in each colour channel and black stays at 0. In the third row 20
    // - 30 is held at 0, 100 becomes 70, 40 becomes 10, and alpha 128 is kept. The buttons are
    // Custom because that type has no colours of its own to replace the given fill.
    const Case cases[] = {
        {Color::white(), {225, 225, 225, 255}},
        {Color::black(), {0, 0, 0, 255}},
        {Color32{20, 100, 40, 128}, {0, 70, 10, 128}},
    };
    for (const Case& c : cases) {
        LookButton b = Make(ButtonType::Custom, c.fill);
        Press(*b.object);
        EXPECT_EQ(Bytes(b.fill->color()), c.pressed);
        EXPECT_FALSE(b.overlay->gameObject()->activeSelf());
        Release(*b.object);
        EXPECT_EQ(Bytes(b.fill->color()), Bytes(c.fill));
        EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
        // The next button stands in the same place, so this one is destroyed and a frame run
        // before the next press.
        Destroy(b.object);
        Frame();
    }
}

// A scheme's colours replace the template's; a colour the scheme lacks leaves the
// fill as it is (Custom has none, Secondary no selected or unavailable fill).
TEST_F(ButtonLooksTest, SchemesColourTheLooksAndMissingColoursKeepTheTemplates) {
    // These template colours match none of the scheme colours below, so a kept template colour
    // cannot be mistaken for an applied one.
    const Color templateFill{0.2f, 0.3f, 0.4f, 1};
    const Color templateOverlay{0.9f, 0.8f, 0.7f, 0.5f};
    struct Case {
        ButtonType type;
        Color32 normal;
        Color32 overlay;
        Color32 selected;
        Color32 unavailable;
    };
    const Color32 fill = Bytes(templateFill);
    const Color32 overlay = Bytes(templateOverlay);
    // Custom expects the template's colours in each look. Primary has a colour of its own for all
    // four. Secondary repeats its normal F44C00 as selected and unavailable, since it has neither
    // and the fill stays. Footer_shop changes to 0F314F when selected but shows its normal 266EAB
    // when unavailable.
    const Case cases[] = {
        {ButtonType::Custom, fill, overlay, fill, fill},
        {ButtonType::Primary, ColorFromRgba(0x41972AFF), ColorFromRgba(0x99CE3CFF), ColorFromRgba(0x3689BEFF),
         ColorFromRgba(0x767676FF)},
        {ButtonType::Secondary, ColorFromRgba(0xF44C00FF), ColorFromRgba(0xFFC72EFF), ColorFromRgba(0xF44C00FF),
         ColorFromRgba(0xF44C00FF)},
        {ButtonType::Footer_shop, ColorFromRgba(0x266EABFF), ColorFromRgba(0x639BC2FF), ColorFromRgba(0x0F314FFF),
         ColorFromRgba(0x266EABFF)},
    };
    for (const Case& c : cases) {
        const std::string type = std::to_string(static_cast<int>(c.type));
        LookButton b = Make(c.type, templateFill, templateOverlay);
        EXPECT_EQ(Bytes(b.fill->color()), c.normal) << type;
        EXPECT_EQ(Bytes(b.overlay->color()), c.overlay) << type;
        b.look->GoToSelectedState();
        EXPECT_EQ(Bytes(b.fill->color()), c.selected) << type;
        // Selecting disables the overlay's sprite, while a press deactivates the overlay's game
        // object. The two are separate switches, so each has to be undone by its own way back.
        EXPECT_FALSE(b.overlay->enabled()) << type;
        // Back to normal before the next look: where a scheme has no unavailable colour the fill
        // stays as it is, and for Footer_shop that could otherwise be the selected 0F314F instead
        // of 266EAB.
        b.look->GoToNormalState();
        b.look->GoToNotAvailableState();
        EXPECT_EQ(Bytes(b.fill->color()), c.unavailable) << type;
        b.look->GoToNormalState();
        EXPECT_EQ(Bytes(b.fill->color()), c.normal) << type;
        EXPECT_TRUE(b.overlay->enabled()) << type;
        Destroy(b.object);
        Frame();
    }
}

// Selected and not-available buttons lose their touch area: a tap does not press
// them and the query reports them not enabled.
TEST_F(ButtonLooksTest, SelectedAndUnavailableButtonsCannotBePressed) {
    for (bool selected : {true, false}) {
        LookButton b = Make(ButtonType::Primary);
        if (selected)
            b.look->GoToSelectedState();
        else
            b.look->GoToNotAvailableState();
        // Read after the state change and before the touch, so the same check serves both states
        // whatever colour each of them shows.
        const Color32 shown = Bytes(b.fill->color());
        EXPECT_FALSE(Query::Describe(*b.object).enabled);
        Press(*b.object);
        EXPECT_EQ(Bytes(b.fill->color()), shown);
        // The unchanged fill alone could mean that the look ignored the press; the event count
        // shows that the button did not get one.
        EXPECT_EQ(Events(b.object).Count("press"), 0);
        Release(*b.object);
        b.look->GoToNormalState();
        EXPECT_TRUE(Query::Describe(*b.object).enabled);
        Destroy(b.object);
        Frame();
    }
}

// The footer sets all its buttons to normal when the screen changes; the shown
// screen's button, selected and locked, stays selected and untouchable.
TEST_F(ButtonLooksTest, ALockedSelectedFooterButtonStaysSelected) {
    // The centres are 80 apart and the buttons 60 wide, so they do not overlap.
    LookButton own = Make(ButtonType::Footer_me, Color::white(), Color::white(), {-40, 0, 0});
    LookButton other = Make(ButtonType::Footer_shop, Color::white(), Color::white(), {40, 0, 0});
    own.look->GoToSelectedState();
    // Locked after it is selected, so that the lock has the selected look to hold. The other
    // button is selected too but not locked, which makes it the comparison: the same call must
    // bring it back.
    own.look->LockState(true);
    other.look->GoToSelectedState();
    for (LookButton* b : {&own, &other})
        b->look->GoToNormalState();
    EXPECT_EQ(Bytes(own.fill->color()), GlobalColors::FOOTER_ME_COLOR_SELECTED);
    EXPECT_FALSE(Query::Describe(*own.object).enabled);
    EXPECT_EQ(Bytes(other.fill->color()), GlobalColors::FOOTER_SHOP_COLOR);
    EXPECT_TRUE(Query::Describe(*other.object).enabled);
    // Unlocking is followed by a new request for the normal state; the test does not expect the
    // one refused under the lock to be carried out later.
    own.look->LockState(false);
    own.look->GoToNormalState();
    EXPECT_EQ(Bytes(own.fill->color()), GlobalColors::FOOTER_ME_COLOR);
}

// A type change while the finger is down shows the new type's released look.
TEST_F(ButtonLooksTest, ChangingTheTypeWhilePressedShowsTheNewTypeReleased) {
    LookButton b = Make(ButtonType::Primary);
    Press(*b.object);
    // An ASSERT, because the rest proves nothing unless the button really is pressed. Primary's
    // fill 41972A darkens to 23790C: 65 - 30 = 35, 151 - 30 = 121 and 42 - 30 = 12.
    ASSERT_EQ(Bytes(b.fill->color()),
              Bytes(GlobalColors::ApplyButtonPressColorOffset(GlobalColors::PRIMARY_ACTION_COLOR)));
    // The finger is still down here. The press had hidden the overlay, so the type change has to
    // show it again as well as recolour both sprites.
    b.look->SetButtonType(ButtonType::Exit);
    EXPECT_EQ(Bytes(b.fill->color()), GlobalColors::EXIT_COLOR);
    EXPECT_EQ(Bytes(b.overlay->color()), GlobalColors::EXIT_COLOR_LIGHT);
    EXPECT_TRUE(b.overlay->gameObject()->activeSelf());
    // The late release must keep Exit's colour and not bring back the Primary fill that was
    // showing when the press began.
    Release(*b.object);
    EXPECT_EQ(Bytes(b.fill->color()), GlobalColors::EXIT_COLOR);
}

// A type without a scheme (a number between the named ones) is logged once with the
// type and the button's name and gets no colours.
TEST_F(ButtonLooksTest, ATypeWithoutASchemeLogsOnceAndHasNoColours) {
    // Capturing has to start before Make, since the error is logged while the button is being set
    // up.
    ScopedLogCapture log;
    // The cast makes a value that no enumerator names. Red and blue stand in for template colours
    // and must still be there at the end.
    LookButton b = Make(static_cast<ButtonType>(5), Color::red(), Color::blue());
    EXPECT_EQ(log->Count(LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(LogType::Error, "No color scheme for button type: 5 Button"));
    const ButtonColorScheme& scheme = b.look->buttonColorScheme();
    // All four colours must be absent, which is what makes the look leave the sprites alone.
    EXPECT_FALSE(scheme.light || scheme.selected || scheme.unavailable || scheme.original);
    EXPECT_EQ(b.fill->color(), Color::red());
    EXPECT_EQ(b.overlay->color(), Color::blue());
}

// A button made from a template applies its scheme when created, unless the
// template's was applied already.
TEST_F(ButtonLooksTest, AnInstanceAppliesItsSchemeWhenCreated) {
    GameObject* prefab = GameObject::CreateAsset("Prefab");
    auto* fill = AddWidget<Sprite>(*prefab, 0);
    auto* look = prefab->AddComponent<UIButtonOverlayOff>();
    look->fillWithPrimeColor = fill->gameObject();
    // The type is set through the field and not through SetButtonType, so the template's scheme
    // has not been applied and its fill stays white. No overlay is assigned, so the scheme must
    // also be applied correctly with a fill alone.
    look->buttonType = ButtonType::Tertiary;
    GameObject* instance = Instantiate(prefab, m_root->transform());
    // Finds the instance's own copy of the fill. It can only have the Tertiary colour if the
    // copied look points to the copied sprite; a reference still leading to the template would
    // colour the template instead.
    const Sprite* instanceFill = instance->GetComponentInChildren<Sprite>();
    EXPECT_EQ(Bytes(instanceFill->color()), GlobalColors::TERTIARY_ACTION_COLOR);
    EXPECT_EQ(Bytes(fill->color()), Bytes(Color::white())); // the template is left as it was
}

// Works on bytes: 266EAB is 38, 110, 171 and becomes 8, 80, 141, which is 08508D. In the second
// row 0F is 15 and stops at 0 instead of wrapping round. 1E is exactly 30 and just reaches 0. The
// last byte, alpha, passes through, as 3C does in the third row.
TEST(GlobalColors, ThePressedShadeLowersEachChannelBy30AndKeepsAlpha) {
    struct Case {
        uint32_t color;
        uint32_t shade;
    };
    const Case cases[] = {
        {0x266EABFF, 0x08508DFF},
        {0x0F314FFF, 0x001331FF},
        {0xFFFFFF3C, 0xE1E1E13C},
        {0x1E1E1E00, 0x00000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(GlobalColors::ApplyButtonPressColorOffset(ColorFromRgba(c.color))), ColorFromRgba(c.shade))
            << std::hex << c.color;
}

// Screens of other menus refer to the colours by name: each name once.
TEST(GlobalColors, EveryNamedColourIsListedOnceInEachPalette) {
    std::set<std::string_view> names;
    // insert reports false for a name already in the set, so a duplicate fails under its own name
    // and the loop goes on to find others.
    for (const GlobalColors::NamedColor& entry : GlobalColors::AllColors())
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    // Adding or removing a palette colour changes this count, and one added at the end also
    // changes the last name checked below.
    EXPECT_EQ(names.size(), 259u);
    EXPECT_EQ(GlobalColors::AllColors().back().name, "FIRST_PURCHASE_BONUS_BREADCRUMP_BUBBLE_COLOR");
    // A set of its own, so a name that occurs in both palettes does not count as a duplicate.
    std::set<std::string_view> generated;
    for (const GlobalColors::NamedColor& entry : GlobalColorsGenerated::AllColors())
        EXPECT_TRUE(generated.insert(entry.name).second) << entry.name;
    EXPECT_EQ(generated.size(), 35u);
}

// The event, country and word-event screens colour themselves from these names, so
// their values are fixed.
TEST(GlobalColors, TheEventAndCountryScreensGetTheirFixedColours) {
    // Colours are written as red, green, blue and alpha, one byte each from the highest down:
    // DDD14CB6 is red 221, green 209, blue 76 and alpha 182.
    struct Case {
        std::string_view name;
        uint32_t rgba;
    };
    const Case cases[] = {
        {"EVENTS_POPUP_SPLASH_COLOR", 0x00A2FFFF},
        {"EVENTS_POPUP_DESCRIPTION_BOX_JACKPOT_EVENT_COLOR", 0x018FFEFF},
        {"EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR", 0xFE9D01FF},
        {"EVENTS_POPUP_GLOW_DEFAULT_COLOR", 0xDDD14CB6},
        {"EVENTS_POPUP_GLOW_JACKPOT_COLOR", 0xAACFE5C8},
        {"EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_1_COLOR", 0x07294AFF},
        {"EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_2_COLOR", 0x00A2FFFF},
        {"EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR", 0x00A2FFFF},
        {"EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_CONTENT_COLOR", 0xFFFFFFFF},
        {"EVENTS_POPUP_CATEGORY_VALENTINE_SPLASH_COLOR", 0x83C4FAFF},
        {"EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_1_COLOR", 0xF14A8BFF},
        {"EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_2_COLOR", 0xFC7DBBFF},
        {"EVENTS_POPUP_CATEGORY_VALENTINE_TIMER_COLOR", 0xFC7DBBFF},
        {"EVENTS_POPUP_STRIPES_JACKPOT", 0xFFFFFF4B},
        {"EVENTS_POPUP_STRIPES_NORMAL", 0xFFF2424B},
        {"CHARACTERWORDEVENT_CELEBRATION_BLUE", 0x092A53FF},
        {"CHARACTERWORDEVENT_CELEBRATION_WHITE", 0xFFFFFFFF},
        {"CHARACTERWORDEVENT_CELEBRATION_BLUESHADOW", 0x1E547FFF},
        {"CHARACTERWORDEVENT_CELEBRATION_WHITESHADOW", 0x9ED5FFFF},
        {"CHARACTERWORDEVENT_POPUP_NAME_INACTIVE", 0xB56B12FF},
        {"CHARACTERWORDEVENT_POPUP_NAME_SHADOW_ACTIVE", 0x8F4500FF},
        {"COUNTRY_POPUP_NORMAL_CELL_TEXT_COLOUR", 0x0B2B53FF},
        {"COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR", 0x0374A5FF},
    };
    for (const Case& c : cases) {
        const auto& all = GlobalColors::AllColors();
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.name == c.name; });
        // Stops the test when a name is missing, because found would then be the end iterator and
        // must not be read. A wrong colour is only an EXPECT, so the remaining names are still
        // checked.
        ASSERT_NE(found, all.end()) << c.name;
        EXPECT_EQ(found->color, ColorFromRgba(c.rgba)) << c.name;
    }
}

// Each theme button is drawn in the palette's pair for its row, several boards
// sharing a pair.
TEST(GlobalColors, EveryBoardThemeButtonTakesItsPalettePair) {
    using Id = Info::Boards::BoardId;
    using Theme = HoverboardThemes::ThemeIdentifier;
    // A row needs board and theme together, because an identifier can serve two boards in
    // different colours: heroboardTheme02 has the hero super jump pair on theoriginal and the
    // starboard double jump pair on starboard.
    struct Case {
        Id board;
        Theme theme;
        Color32 fill;
        Color32 icon;
    };
    // Row order does not matter, since each theme is looked up by its identifier. Shared pairs are
    // meant as written: transylvaniaBoard01 uses the Rome zap pair, julyBoard both RIOBOARD03
    // pairs, and the second starterPackBoard01 theme the hero super jump pair.
    const Case cases[] = {
        {Id::theoriginal, Theme::heroboardTheme01, GlobalColors::HOVERBOARD_THEME_HERO_TELEPORT_FILL,
         GlobalColors::HOVERBOARD_THEME_HERO_TELEPORT_ICON},
        {Id::theoriginal, Theme::heroboardTheme02, GlobalColors::HOVERBOARD_THEME_HERO_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_HERO_SUPER_JUMP_ICON},
        {Id::starboard, Theme::starboardTheme01, GlobalColors::HOVERBOARD_THEME_STARBOARD_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_STARBOARD_TRAIL_ICON},
        {Id::starboard, Theme::heroboardTheme02, GlobalColors::HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_ICON},
        {Id::greatWhiteWakeboard, Theme::greatWhiteTheme01, GlobalColors::HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_ICON},
        {Id::greatWhiteWakeboard, Theme::greatWhiteTheme02, GlobalColors::HOVERBOARD_THEME_GREAT_WHITE_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_GREAT_WHITE_GLIDER_ICON},
        {Id::surfboard, Theme::surfboardTheme01, GlobalColors::HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_ICON},
        {Id::surfboard, Theme::surfboardTheme02, GlobalColors::HOVERBOARD_THEME_SURF_BOARD_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_SURF_BOARD_GLIDER_ICON},
        {Id::monster, Theme::monsterTheme1, GlobalColors::HOVERBOARD_THEME_MONSTER_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_MONSTER_SPEEDUP_ICON},
        {Id::monster, Theme::monsterTheme2, GlobalColors::HOVERBOARD_THEME_MONSTER_JUMPER_FILL,
         GlobalColors::HOVERBOARD_THEME_MONSTER_JUMPER_ICON},
        {Id::snowboard, Theme::snowboardTheme1, GlobalColors::HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_ICON},
        {Id::snowboard, Theme::snowboardTheme2, GlobalColors::HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_ICON},
        {Id::miami, Theme::miamiTheme1, GlobalColors::HOVERBOARD_THEME_MIAMI_PINK_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_MIAMI_PINK_TRAIL_ICON},
        {Id::miami, Theme::miamiTheme2, GlobalColors::HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_FILL,
         GlobalColors::HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_ICON},
        {Id::skullfire, Theme::skullfireTheme1, GlobalColors::HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_ICON},
        {Id::skullfire, Theme::skullfireTheme02, GlobalColors::HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_ICON},
        {Id::rome, Theme::romeTheme01, GlobalColors::HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_FILL,
         GlobalColors::HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_ICON},
        {Id::rome, Theme::romeTheme02, GlobalColors::HOVERBOARD_THEME_ROME_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_ROME_SPEEDUP_ICON},
        {Id::treehugger, Theme::lumberjackTheme01, GlobalColors::HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_ICON},
        {Id::treehugger, Theme::lumberjackTheme02, GlobalColors::HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_ICON},
        {Id::londonBoard01, Theme::londonBoard01Theme01, GlobalColors::HOVERBOARD_THEME_LONDONBOARD01_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_LONDONBOARD01_TRAIL_ICON},
        {Id::londonBoard01, Theme::londonBoard01Theme02, GlobalColors::HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_ICON},
        {Id::chick, Theme::chicky01Theme01, GlobalColors::HOVERBOARD_THEME_CHICK_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_CHICK_TRAIL_ICON},
        {Id::chick, Theme::chicky01Theme02, GlobalColors::HOVERBOARD_THEME_CHICK_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_CHICK_SPEEDUP_ICON},
        {Id::veniceBoard02, Theme::veniceBoard02Theme01, GlobalColors::HOVERBOARD_THEME_VENICEBOARD02_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_VENICEBOARD02_GLIDER_ICON},
        {Id::transylvaniaBoard01, Theme::transylvaniaBoard01Theme01,
         GlobalColors::HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_FILL, GlobalColors::HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_ICON},
        {Id::sanfranciscoBoard01, Theme::sanfranciscoBoard01Theme01,
         GlobalColors::HOVERBOARD_THEME_SANFRANCISCOBOARD01_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_SANFRANCISCOBOARD01_TRAIL_ICON},
        {Id::arabiaBoard01, Theme::arabiaBoard01Theme01, GlobalColors::HOVERBOARD_THEME_ARABIABOARD01_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_ARABIABOARD01_TRAIL_ICON},
        {Id::bangkokBoard01, Theme::bangkokBoard01Theme01, GlobalColors::HOVERBOARD_THEME_BANGKOKBOARD01_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_BANGKOKBOARD01_TRAIL_ICON},
        {Id::cairoBoard02, Theme::cairoBoard02Theme02, GlobalColors::HOVERBOARD_THEME_CAIROBOARD02_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_CAIROBOARD02_GLIDER_ICON},
        {Id::cairoBoard02, Theme::cairoBoard02Theme01, GlobalColors::HOVERBOARD_THEME_CAIROBOARD02_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_CAIROBOARD02_SPEEDUP_ICON},
        {Id::mumbaiBoard02, Theme::mumbaiBoard02Theme01, GlobalColors::HOVERBOARD_THEME_MUMBAIBOARD02_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_MUMBAIBOARD02_SPEEDUP_ICON},
        {Id::mumbaiBoard02, Theme::mumbaiBoard02Theme02, GlobalColors::HOVERBOARD_THEME_MUMBAIBOARD02_ZAPSIDEWAYS_FILL,
         GlobalColors::HOVERBOARD_THEME_MUMBAIBOARD02_ZAPSIDEWAYS_ICON},
        {Id::starterPackBoard01, Theme::starterPackBoard01Theme01,
         GlobalColors::HOVERBOARD_THEME_STARTER_PACK_BOARD_01_MUSIC_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_STARTER_PACK_BOARD_01_MUSIC_TRAIL_ICON},
        {Id::starterPackBoard01, Theme::starterPackBoard01Theme02, GlobalColors::HOVERBOARD_THEME_HERO_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_HERO_SUPER_JUMP_ICON},
        {Id::hongKongBoard01, Theme::hongKongBoard01Theme01, GlobalColors::HOVERBOARD_THEME_HONGKONG_GLIDE_FILL,
         GlobalColors::HOVERBOARD_THEME_HONGKONG_GLIDE_ICON},
        {Id::marrakeshBoard02, Theme::marrakeshBoard02Theme01,
         GlobalColors::HOVERBOARD_THEME_MARRAKESHBOARD02_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_MARRAKESHBOARD02_GLIDER_ICON},
        {Id::marrakeshBoard02, Theme::marrakeshBoard02Theme02,
         GlobalColors::HOVERBOARD_THEME_MARRAKESHBOARD02_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_MARRAKESHBOARD02_SUPER_JUMP_ICON},
        {Id::rioBoard03, Theme::rioBoard03Theme01, GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_ICON},
        {Id::rioBoard03, Theme::rioBoard03Theme02, GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_FILL,
         GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_ICON},
        {Id::julyBoard, Theme::julyBoardTheme01, GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SPARK_TRAIL_ICON},
        {Id::julyBoard, Theme::julyBoardTheme02, GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_FILL,
         GlobalColors::HOVERBOARD_THEME_RIOBOARD03_SUPER_SPEED_UP_ICON},
        {Id::barcelonaBoard02, Theme::barcelonaBoard02Theme01,
         GlobalColors::HOVERBOARD_THEME_BARCELONABOARD03_TRAIL_FILL,
         GlobalColors::HOVERBOARD_THEME_BARCELONABOARD03_TRAIL_ICON},
        {Id::barcelonaBoard02, Theme::barcelonaBoard02Theme02,
         GlobalColors::HOVERBOARD_THEME_BARCELONABOARD03_SUPER_JUMP_FILL,
         GlobalColors::HOVERBOARD_THEME_BARCELONABOARD03_SUPER_JUMP_ICON},
        {Id::chicagoBoard02, Theme::chicagoBoard02Theme01, GlobalColors::HOVERBOARD_THEME_CHICAGOBOARD02_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_CHICAGOBOARD02_SPEEDUP_ICON},
        {Id::chicagoBoard02, Theme::chicagoBoard02Theme02, GlobalColors::HOVERBOARD_THEME_CHICAGOBOARD02_JUMPER_FILL,
         GlobalColors::HOVERBOARD_THEME_CHICAGOBOARD02_JUMPER_ICON},
        {Id::beijingBoard02, Theme::beijingBoard02Theme01, GlobalColors::HOVERBOARD_THEME_BEIJINGBOARD02_SPEEDUP_FILL,
         GlobalColors::HOVERBOARD_THEME_BEIJINGBOARD02_SPEEDUP_ICON},
        {Id::beijingBoard02, Theme::beijingBoard02Theme02, GlobalColors::HOVERBOARD_THEME_BEIJINGBOARD02_GLIDER_FILL,
         GlobalColors::HOVERBOARD_THEME_BEIJINGBOARD02_GLIDER_ICON},
    };
    // Adds up the themes of all boards and compares the sum with the number of rows. The loop
    // below checks only boards and themes listed here, so a theme added to the game's table
    // without a row would otherwise go unnoticed.
    size_t themes = 0;
    for (const auto& [board, list] : HoverboardThemes::hoverboardCustomThemes())
        themes += list.size();
    EXPECT_EQ(themes, std::size(cases));
    for (const Case& c : cases) {
        // Comes back as a pointer that may be null, so it is asserted before the list is searched;
        // the theme is then asserted before it is read.
        const auto* list = HoverboardThemes::TryGetCustomThemesForBoard(c.board);
        ASSERT_NE(list, nullptr);
        auto theme = std::find_if(list->begin(), list->end(), [&](const auto& t) { return t.identifier == c.theme; });
        ASSERT_NE(theme, list->end());
        // The message gives the icon name and the board's number, since the loop would otherwise
        // not say which row failed.
        EXPECT_EQ(theme->buttonBgColor, c.fill) << theme->iconName << " on board " << static_cast<int>(c.board);
        EXPECT_EQ(theme->buttonIconColor, c.icon) << theme->iconName << " on board " << static_cast<int>(c.board);
    }
}
