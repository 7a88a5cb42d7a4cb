#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "foundation/random/containers/OrderedMap.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"
#include "progression/records/PurchaseData.h"

// The static catalogue of the boards' custom themes: another look for a board,
// bought with keys, that also gives it another power. Up to two per board, each
// with its identifier, price, power, button colours, icon, title key and place in
// the board screen. Built on first use and never changed; which themes the player
// owns and has switched on lives in the save's board theme data.
class HoverboardThemes {
public:
    // Values are stored and must never change.
    enum class ThemeIdentifier : int32_t {
        none = 0,
        heroboardTheme01 = 1,
        heroboardTheme02 = 2,
        starboardTheme01 = 3,
        starboardTheme02 = 4,
        greatWhiteTheme01 = 5,
        greatWhiteTheme02 = 6,
        surfboardTheme01 = 7,
        surfboardTheme02 = 8,
        monsterTheme1 = 9,
        monsterTheme2 = 10,
        snowboardTheme1 = 11,
        snowboardTheme2 = 12,
        miamiTheme1 = 13,
        miamiTheme2 = 14,
        skullfireTheme1 = 15,
        romeTheme01 = 16,
        skullfireTheme02 = 17,
        lumberjackTheme01 = 18,
        lumberjackTheme02 = 19,
        romeTheme02 = 20,
        londonBoard01Theme01 = 21,
        londonBoard01Theme02 = 22,
        chicky01Theme01 = 23,
        chicky01Theme02 = 24,
        veniceBoard02Theme01 = 25,
        transylvaniaBoard01Theme01 = 26,
        sanfranciscoBoard01Theme01 = 27,
        arabiaBoard01Theme01 = 28,
        bangkokBoard01Theme01 = 29,
        cairoBoard02Theme01 = 30,
        cairoBoard02Theme02 = 31,
        starterPackBoard01Theme01 = 32,
        starterPackBoard01Theme02 = 33,
        mumbaiBoard02Theme01 = 34,
        mumbaiBoard02Theme02 = 35,
        hongKongBoard01Theme01 = 36,
        marrakeshBoard02Theme01 = 37,
        marrakeshBoard02Theme02 = 38,
        rioBoard03Theme01 = 39,
        rioBoard03Theme02 = 40,
        julyBoardTheme01 = 41,
        julyBoardTheme02 = 42,
        barcelonaBoard02Theme01 = 43,
        barcelonaBoard02Theme02 = 44,
        chicagoBoard02Theme01 = 45,
        chicagoBoard02Theme02 = 46,
        beijingBoard02Theme01 = 47,
        beijingBoard02Theme02 = 48,
    };
    // clang-format off
    BOOST_DESCRIBE_MAYBE_UNUSED friend BOOST_DESCRIBE_ENUM_BEGIN(ThemeIdentifier)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, ThemeIdentifier,
            none, heroboardTheme01, heroboardTheme02, starboardTheme01, starboardTheme02, greatWhiteTheme01,
            greatWhiteTheme02, surfboardTheme01, surfboardTheme02, monsterTheme1, monsterTheme2,
            snowboardTheme1, snowboardTheme2, miamiTheme1, miamiTheme2, skullfireTheme1, romeTheme01,
            skullfireTheme02, lumberjackTheme01, lumberjackTheme02, romeTheme02, londonBoard01Theme01,
            londonBoard01Theme02, chicky01Theme01, chicky01Theme02, veniceBoard02Theme01,
            transylvaniaBoard01Theme01, sanfranciscoBoard01Theme01, arabiaBoard01Theme01,
            bangkokBoard01Theme01, cairoBoard02Theme01, cairoBoard02Theme02, starterPackBoard01Theme01,
            starterPackBoard01Theme02, mumbaiBoard02Theme01, mumbaiBoard02Theme02, hongKongBoard01Theme01,
            marrakeshBoard02Theme01, marrakeshBoard02Theme02, rioBoard03Theme01)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, ThemeIdentifier,
            rioBoard03Theme02, julyBoardTheme01, julyBoardTheme02, barcelonaBoard02Theme01,
            barcelonaBoard02Theme02, chicagoBoard02Theme01, chicagoBoard02Theme02, beijingBoard02Theme01,
            beijingBoard02Theme02)
    BOOST_DESCRIBE_ENUM_END(ThemeIdentifier)
        // clang-format on

        // The place of a theme's button in the board screen. The screens number a
        // board's looks 0 (no theme), 1 (First) and 2 (Second).
        enum class UIOrder : int32_t {
            First = 0,
            Second = 1
        };
    BOOST_DESCRIBE_NESTED_ENUM(UIOrder, First, Second)

    class HoverboardTheme {
    public:
        int32_t price = 0; // in the unit of unlockType
        PurchaseData::UnlockType unlockType = PurchaseData::UnlockType::Keys;
        engine::Color32 buttonBgColor;
        engine::Color32 buttonIconColor;
        bool isNewInThisUpdate = false;
        std::string title; // localization key of the power's description
        UIOrder uiOrder = UIOrder::First;
        BoardAbility power = BoardAbility::None;
        ThemeIdentifier identifier = ThemeIdentifier::none;
        std::string iconName;

        // The power as analytics names it.
        std::string GetAnalyticsReadablePowerName() const;
    };

    // Every board with themes, in the catalogue's order; themes within a board in
    // their listed order (not always by uiOrder).
    static const OrderedMap<Info::Boards::BoardId, std::vector<HoverboardTheme>>& hoverboardCustomThemes();

    // None when the board has no themes.
    static const std::vector<HoverboardTheme>* TryGetCustomThemesForBoard(Info::Boards::BoardId boardId);
    // The board's first theme with that power, or none.
    static const HoverboardTheme* GetThemeAbility(Info::Boards::BoardId board, BoardAbility ability);
    // The localized title of the board's first theme with that power; empty text,
    // after an error line, when there is none.
    static std::string GetBoardPowerName(Info::Boards::BoardId board, BoardAbility power);
    // The theme's screen number (uiOrder + 1); 0 when the board has no theme with it.
    static int32_t GetIndexForTheme(Info::Boards::BoardId boardId, ThemeIdentifier themeIdentifier);
    // The list position of the board's first theme with that power; -1, after an
    // error line, when there is none.
    static int32_t GetThemeIndexForPower(Info::Boards::BoardId boardId, BoardAbility power);
    // The identifier of the board's theme whose uiOrder is tIndex (callers pass the
    // screen number minus one); none for a negative index or no such theme.
    static ThemeIdentifier GetThemeIdentifier(Info::Boards::BoardId bId, int32_t tIndex);

    // A developer check: every board's themes use each UIOrder at most once.
    static void VerifyData();
    static void ValidateUIOrder(Info::Boards::BoardId board, const std::vector<HoverboardTheme>& themes);
};
