/*
 * Pins down the custom themes of the hoverboards and the lookups built on them. The tests first
 * check the table as a whole and its irregular rows, then the ways to reach a theme: by board and
 * index, by identifier, or by power. Those lookups count differently and report a miss
 * differently, with a null pointer, Theme::none, 0, -1 or an empty text, and some also log an
 * error. Power names additionally pass through the language installed by the fixture, and a last
 * test covers the check for repeated UI orders.
 */
#include <map>

#include "CatalogueTextFixture.h"

#include "progression/records/HoverboardThemes.h"

namespace {

using BoardId = Info::Boards::BoardId;
using Theme = HoverboardThemes::ThemeIdentifier;
using UIOrder = HoverboardThemes::UIOrder;

class HoverboardThemesTest : public CatalogueTest {};

TEST_F(HoverboardThemesTest, FortyEightThemesOnTwentySevenBoardsAllForKeys) {
    const auto& boards = HoverboardThemes::hoverboardCustomThemes();
    EXPECT_EQ(boards.size(), 27u);
    EXPECT_EQ(boards.begin()->first, BoardId::theoriginal);
    std::map<Theme, int32_t> uses;
    for (const auto& [board, themes] : boards) {
        // With one or two themes to a board, 48 themes on 27 boards mean that 21 boards have two
        // and 6 have one.
        EXPECT_GE(themes.size(), 1u);
        EXPECT_LE(themes.size(), 2u);
        for (const auto& theme : themes) {
            ++uses[theme.identifier];
            EXPECT_EQ(theme.unlockType, PurchaseData::UnlockType::Keys);
            EXPECT_FALSE(theme.isNewInThisUpdate);
        }
    }
    int32_t total = 0;
    for (const auto& [id, count] : uses)
        total += count;
    EXPECT_EQ(total, 48);
    // This theme appears on two boards, which is why 48 rows give just 47 different identifiers
    // below.
    EXPECT_EQ(uses[Theme::heroboardTheme02], 2);
    // Uses contains because operator[] would insert the absent key and raise the size checked
    // below.
    EXPECT_FALSE(uses.contains(Theme::starboardTheme02));
    EXPECT_FALSE(uses.contains(Theme::none));
    EXPECT_EQ(uses.size(), 47u);
}

TEST_F(HoverboardThemesTest, RowsThatBreakThePatternAreKept) {
    // The lookup returns a pointer that is null for a board without themes. It can be dereferenced
    // directly here because these boards are in the catalogue.
    const auto& starboard = *HoverboardThemes::TryGetCustomThemesForBoard(BoardId::starboard);
    EXPECT_EQ(starboard[0].identifier, Theme::starboardTheme01);
    EXPECT_EQ(starboard[0].price, 0);
    EXPECT_EQ(starboard[0].power, BoardAbility::Vanity);
    // The second row of starboard names a theme of another board, so an identifier alone does not
    // tell which board it belongs to.
    EXPECT_EQ(starboard[1].identifier, Theme::heroboardTheme02);
    EXPECT_EQ(starboard[1].power, BoardAbility::DoubleJump);

    const auto& cairo = *HoverboardThemes::TryGetCustomThemesForBoard(BoardId::cairoBoard02);
    // Position and UI order follow the row, not the number in the identifier: Theme02 comes first
    // on this board.
    EXPECT_EQ(cairo[0].identifier, Theme::cairoBoard02Theme02);
    EXPECT_EQ(cairo[0].uiOrder, UIOrder::First);

    const auto* mumbai = HoverboardThemes::GetThemeAbility(BoardId::mumbaiBoard02, BoardAbility::Speed);
    // ASSERT, because the next line would otherwise go through a null pointer.
    ASSERT_NE(mumbai, nullptr);
    EXPECT_EQ(mumbai->identifier, Theme::mumbaiBoard02Theme01);
    const auto& july = *HoverboardThemes::TryGetCustomThemesForBoard(BoardId::julyBoard);
    EXPECT_EQ(july[1].price, 100);
    EXPECT_EQ(july[1].title, "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION");
    EXPECT_EQ(july[1].iconName, "icon_upgrade_speed_up");
    // julyBoard reuses rioBoard03's colours.
    const auto& rio = *HoverboardThemes::TryGetCustomThemesForBoard(BoardId::rioBoard03);
    EXPECT_EQ(july[0].buttonBgColor, rio[0].buttonBgColor);
    EXPECT_EQ(july[0].buttonIconColor, rio[0].buttonIconColor);
}

TEST_F(HoverboardThemesTest, ScreenNumbersAndIdentifiersFollowTheUIOrder) {
    struct Case {
        BoardId board;
        int32_t index;
        Theme expected;
    };
    // Indexes start at 0. An index below or past the board's themes, or a board without themes,
    // gives Theme::none. veniceBoard02 has a single theme, so index 1 is already past its end.
    const Case identifiers[] = {
        {BoardId::starboard, 1, Theme::heroboardTheme02},
        {BoardId::starboard, 0, Theme::starboardTheme01},
        {BoardId::cairoBoard02, 1, Theme::cairoBoard02Theme01},
        {BoardId::veniceBoard02, 1, Theme::none},
        {BoardId::veniceBoard02, -1, Theme::none},
        {BoardId::normal, 0, Theme::none},
    };
    for (const Case& c : identifiers)
        EXPECT_EQ(HoverboardThemes::GetThemeIdentifier(c.board, c.index), c.expected) << c.index;

    // The number returned here starts at 1, because 0 means that the board does not have the
    // theme. On starboard, heroboardTheme02 is found at index 1 above and has number 2 here.
    EXPECT_EQ(HoverboardThemes::GetIndexForTheme(BoardId::starboard, Theme::heroboardTheme02), 2);
    EXPECT_EQ(HoverboardThemes::GetIndexForTheme(BoardId::starboard, Theme::starboardTheme02), 0);
    EXPECT_EQ(HoverboardThemes::GetIndexForTheme(BoardId::veniceBoard02, Theme::veniceBoard02Theme01), 1);
    EXPECT_EQ(HoverboardThemes::GetIndexForTheme(BoardId::normal, Theme::heroboardTheme01), 0);
    EXPECT_EQ(HoverboardThemes::TryGetCustomThemesForBoard(BoardId::normal), nullptr);
    EXPECT_EQ(HoverboardThemes::GetThemeAbility(BoardId::normal, BoardAbility::Jumper), nullptr);
    // A null result has two causes: the board has no themes, as in the line before, or none of its
    // themes has the power.
    EXPECT_EQ(HoverboardThemes::GetThemeAbility(BoardId::starboard, BoardAbility::Jumper), nullptr);
}

TEST_F(HoverboardThemesTest, ThemeIndexForPowerIsTheListPosition) {
    // Unlike GetIndexForTheme, this counts from 0, so 0 is a hit and a miss has to be -1.
    EXPECT_EQ(HoverboardThemes::GetThemeIndexForPower(BoardId::cairoBoard02, BoardAbility::Glider), 0);
    EXPECT_EQ(HoverboardThemes::GetThemeIndexForPower(BoardId::cairoBoard02, BoardAbility::HighSpeed), 1);
    // Has to come before the failing lookup, which logs an error of its own.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(HoverboardThemes::GetThemeIndexForPower(BoardId::cairoBoard02, BoardAbility::Jumper), -1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Unable to find valid theme index for the board cairoBoard02 with power Jumper"));
}

TEST_F(HoverboardThemesTest, PowerNamesAreLocalizedOrEmptyWithAnError) {
    language.texts = {{"HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "Super jump!"}};
    EXPECT_EQ(HoverboardThemes::GetBoardPowerName(BoardId::monster, BoardAbility::Jumper), "Super jump!");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    // Both misses return an empty text, so the log is what tells them apart: first a board without
    // themes, then a board that has themes but none with this power.
    EXPECT_EQ(HoverboardThemes::GetBoardPowerName(BoardId::normal, BoardAbility::Jumper), "");
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "No board themes exist for board type: normal. Returning empty string."));
    EXPECT_EQ(HoverboardThemes::GetBoardPowerName(BoardId::monster, BoardAbility::Glider), "");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "No board theme of type monster not found."));
}

TEST_F(HoverboardThemesTest, AnalyticsNamesOfThePowers) {
    struct Case {
        BoardAbility power;
        const char* name;
    };
    // HighSpeed and Speed share one name, so the name cannot be turned back into a power.
    // DoubleJump and None come out spelled like their enumerators.
    const Case cases[] = {
        {BoardAbility::Jumper, "Super jump"},   {BoardAbility::Lowrider, "Stay low"},
        {BoardAbility::HighSpeed, "Speed up"},  {BoardAbility::Speed, "Speed up"},
        {BoardAbility::Glider, "Smooth Drift"}, {BoardAbility::Teleport, "Zap sideways"},
        {BoardAbility::Vanity, "Trail"},        {BoardAbility::DoubleJump, "DoubleJump"},
        {BoardAbility::None, "None"},
    };
    for (const Case& c : cases) {
        HoverboardThemes::HoverboardTheme theme;
        theme.power = c.power;
        EXPECT_EQ(theme.GetAnalyticsReadablePowerName(), c.name);
    }
}

TEST_F(HoverboardThemesTest, TheCatalogueUsesEveryUIOrderOncePerBoard) {
    HoverboardThemes::VerifyData();
    // Checked before the faulty list is validated, so that the count of 1 below belongs to that
    // list alone.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    // The first two entries keep the same default UI order and the third gets Second, so the list
    // holds a repeated order and logs a single error.
    std::vector<HoverboardThemes::HoverboardTheme> repeated(3);
    repeated[2].uiOrder = UIOrder::Second;
    HoverboardThemes::ValidateUIOrder(BoardId::miami, repeated);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "UIOrder is repeated in themes for board: miami."));
}

} // namespace
