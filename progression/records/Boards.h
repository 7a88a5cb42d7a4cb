#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/PurchaseData.h"

namespace Info {

// The static catalogue of the 104 hoverboards: the identity every other part
// stores, one record per board (title, model, price and how it is obtained,
// description keys, limited-time window) and the order in which the collection
// lists them. Built in code on first use and never changed; what the player owns,
// selects and has seen lives in the save.
class Boards {
public:
    // Values are stored and must never change; the member names also form the
    // limited boards' online-settings keys and the default store product ids.
    enum class BoardId : int32_t {
        normal = 0,
        bouncer = 1,
        lowrider = 2,
        snowboard = 3,
        surfboard = 4,
        theoriginal = 5,
        starboard = 6,
        miami = 7,
        monster = 8,
        skullfire = 9,
        liberty = 10,
        speedboard = 11,
        toucan = 12,
        treehugger = 13,
        chick = 14,
        rome = 15,
        soccer = 16,
        theOutback = 17,
        greatWhiteWakeboard = 18,
        cherry = 19,
        kitty = 20,
        hotrod = 21,
        flamingo = 22,
        rose = 23,
        panda = 24,
        dragon = 25,
        moscowBoard01 = 26,
        halloweenBoard01 = 27,
        londonBoard01 = 28,
        londonBoard02 = 29,
        mumbaiBoard01 = 30,
        teleboard = 31,
        gliderboard = 32,
        seoulBoard01 = 33,
        mexicoBoard01 = 34,
        vancouverBoard01 = 35,
        saopauloBoard01 = 36,
        losangelesBoard01 = 37,
        cairoBoard01 = 38,
        bangkokBoard01 = 39,
        londonBoard03 = 40,
        lasVegasBoard01 = 41,
        hawaiiBoard01 = 42,
        arabiaBoard01 = 43,
        veniceBoard01 = 44,
        rioBoard01 = 45,
        sydneyBoard01 = 46,
        greeceBoard01 = 47,
        kenyaBoard01 = 48,
        transylvaniaBoard01 = 49,
        northpoleBoard01 = 50,
        sanfranciscoBoard01 = 51,
        pragueBoard01 = 52,
        madagascarBoard01 = 53,
        sydneyBoard02 = 54,
        peruBoard01 = 55,
        singaporeBoard01 = 56,
        veniceBoard02 = 57,
        rioBoard02 = 58,
        icelandBoard01 = 59,
        havanaBoard01 = 60,
        halloweenBoard02 = 61,
        washingtonBoard01 = 62,
        northpoleBoard02 = 63,
        amsterdamBoard01 = 64,
        arabiaBoard02 = 65,
        monacoBoard01 = 66,
        hawaiiBoard02 = 67,
        copenhagenBoard01 = 68,
        birthdayBoard01 = 69,
        marrakeshBoard01 = 70,
        shanghaiBoard01 = 71,
        barcelonaBoard01 = 72,
        mexicoBoard02 = 73,
        stPetersburgBoard01 = 74,
        cairoBoard02 = 75,
        chicagoBoard01 = 76,
        parisBoard01 = 77,
        buenosAiresBoard01 = 78,
        veniceBeachBoard01 = 79,
        mumbaiBoard02 = 80,
        starterPackBoard01 = 81,
        newYorkBoard01 = 82,
        berlinBoard01 = 83,
        hongKongBoard01 = 84,
        marrakeshBoard02 = 85,
        rioBoard03 = 86,
        atlantaBoard01 = 87,
        harbinBoard01 = 88,
        sanfranciscoBoard02 = 89,
        zurichBoard01 = 90,
        dubaiBoard01 = 91,
        macauBoard01 = 92,
        baliBoard01 = 93,
        julyBoard = 94,
        barcelonaBoard02 = 95,
        moscowBoard02 = 96,
        sanyaBoard01 = 97,
        houstonBoard01 = 98,
        chengduBoard01 = 99,
        chicagoBoard02 = 100,
        beijingBoard02 = 101,
        xianBoard01 = 102,
        rotoBoard = 103,
    };
    // One description macro takes at most 52 names, so this one is built in runs.
    // clang-format off
    BOOST_DESCRIBE_MAYBE_UNUSED friend BOOST_DESCRIBE_ENUM_BEGIN(BoardId)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, BoardId,
            normal, bouncer, lowrider, snowboard, surfboard, theoriginal, starboard, miami, monster, skullfire,
            liberty, speedboard, toucan, treehugger, chick, rome, soccer, theOutback, greatWhiteWakeboard,
            cherry, kitty, hotrod, flamingo, rose, panda, dragon, moscowBoard01, halloweenBoard01,
            londonBoard01, londonBoard02, mumbaiBoard01, teleboard, gliderboard, seoulBoard01, mexicoBoard01,
            vancouverBoard01, saopauloBoard01, losangelesBoard01, cairoBoard01, bangkokBoard01)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, BoardId,
            londonBoard03, lasVegasBoard01, hawaiiBoard01, arabiaBoard01, veniceBoard01, rioBoard01,
            sydneyBoard01, greeceBoard01, kenyaBoard01, transylvaniaBoard01, northpoleBoard01,
            sanfranciscoBoard01, pragueBoard01, madagascarBoard01, sydneyBoard02, peruBoard01,
            singaporeBoard01, veniceBoard02, rioBoard02, icelandBoard01, havanaBoard01, halloweenBoard02,
            washingtonBoard01, northpoleBoard02, amsterdamBoard01, arabiaBoard02, monacoBoard01, hawaiiBoard02,
            copenhagenBoard01, birthdayBoard01, marrakeshBoard01, shanghaiBoard01, barcelonaBoard01,
            mexicoBoard02, stPetersburgBoard01, cairoBoard02, chicagoBoard01, parisBoard01, buenosAiresBoard01,
            veniceBeachBoard01)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, BoardId,
            mumbaiBoard02, starterPackBoard01, newYorkBoard01, berlinBoard01, hongKongBoard01,
            marrakeshBoard02, rioBoard03, atlantaBoard01, harbinBoard01, sanfranciscoBoard02, zurichBoard01,
            dubaiBoard01, macauBoard01, baliBoard01, julyBoard, barcelonaBoard02, moscowBoard02, sanyaBoard01,
            houstonBoard01, chengduBoard01, chicagoBoard02, beijingBoard02, xianBoard01, rotoBoard)
    BOOST_DESCRIBE_ENUM_END(BoardId)
        // clang-format on

        // One board's row, shared read-only. Dates carry no time zone: they are
        // compared with the local clock; the minimum date-time means no bound.
        struct Board {
        std::string name;           // localization key of the title
        std::string boardModelName; // the model asset
        int32_t price = 0;          // in the currency that unlockType names
        PurchaseData::UnlockType unlockType = PurchaseData::UnlockType::AlwaysUnlocked;
        std::optional<std::string> tokenSprite2dName; // shown on the button while locked
        std::string description;                      // the power's text key; empty without a power
        std::string limitedDescription;               // the city or occasion of a limited or event board
        bool isNewInThisUpdate = false;
        bool hasOnlineTimeLimit = false; // limited-time: offered only inside its window
        DateTime defaultExpirationTime = DateTime::MinValue();
        DateTime defaultStartDate = DateTime::MinValue();
        bool overrideDynamicIapIdAndroid = false;
        bool overrideDynamicIapIdiOS = false;
        bool overrideDynamicIapIdKindle = false;
        std::optional<std::string> dynamicIapId;
        bool isPartOfBundle = false;
    };

    static constexpr std::string_view ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE = "hoverboard_expiretime_";
    static constexpr std::string_view ONLINE_SETTINGS_BOARD_PREFIX_START = "hoverboard_starttime_";

    // Every id has a record, added in value order; at() of a number outside the ids
    // fails as a missing key.
    static const OrderedMap<BoardId, Board>& boardData();
    // A test's own row for a board (kinds of boards the catalogue has none of), until
    // ResetForTests puts the catalogue back.
    static void ReplaceRowForTests(BoardId id, Board row);
    static void ResetForTests();
    // Every id once, in the collection's order.
    static const std::vector<BoardId>& boardOrder();
    // The member names of every id in value order, for the testers' pickers.
    static std::vector<std::string> GetAllBoardNames();
};

} // namespace Info
