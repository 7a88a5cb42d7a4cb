#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The board theme catalogue. So far it holds the theme identity that the save
// records use as keys of the saved theme state and in the reward record's theme
// list; the themes, their prices and powers come with the catalogue itself.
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
};
