#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/PurchaseData.h"

// The static catalogue of the 85 playable characters: the identity every other
// part stores, one record per character (title, model, price and how it is
// obtained, token texts, tag, limited-time window) and the order in which the
// collection lists them. Built in code on first use and never changed; what the
// player owns, selects and has seen lives in the save.
class Characters {
public:
    // Values are stored and must never change; the member names also form the
    // limited characters' online-settings keys and the analytics values.
    enum class CharacterId : int32_t {
        slick = 0,
        rivet = 1,
        dusk = 2,
        volt = 3,
        vidoza = 4,
        frank = 5,
        ziggy = 6,
        king = 7,
        lucy = 8,
        ninja = 9,
        tag = 10,
        nadia = 11,
        zoe = 12,
        milo = 13,
        baron = 14,
        zombieslick = 15,
        elfrivet = 16,
        tony = 17,
        carmen = 18,
        roberto = 19,
        kim = 20,
        harumi = 21,
        nick = 22,
        coco = 23,
        monkeyking = 24,
        moscowCharacter01 = 25,
        halloweenCharacter01 = 26,
        londonCharacter01 = 27,
        mumbaiCharacter01 = 28,
        seoulCharacter01 = 29,
        mexicoCharacter01 = 30,
        vancouverCharacter01 = 31,
        saopauloCharacter01 = 32,
        losangelesCharacter01 = 33,
        cairoCharacter01 = 34,
        bangkokCharacter01 = 35,
        facebookRewardCharacter01 = 36,
        londonCharacter02 = 37,
        lasVegasCharacter01 = 38,
        hawaiiCharacter01 = 39,
        arabiaCharacter01 = 40,
        veniceCharacter01 = 41,
        greeceCharacter01 = 42,
        kenyaCharacter01 = 43,
        transylvaniaCharacter01 = 44,
        sanfranciscoCharacter01 = 45,
        pragueCharacter01 = 46,
        madagascarCharacter01 = 47,
        peruCharacter01 = 48,
        singaporeCharacter01 = 49,
        icelandCharacter01 = 50,
        havanaCharacter01 = 51,
        washingtonCharacter01 = 52,
        holidayCharacter2016 = 53,
        amsterdamCharacter01 = 54,
        monacoCharacter01 = 55,
        copenhagenCharacter01 = 56,
        marrakeshCharacter01 = 57,
        shanghaiCharacter01 = 58,
        barcelonaCharacter01 = 59,
        mexicoCharacter02 = 60,
        stPetersburgCharacter01 = 61,
        chicagoCharacter01 = 62,
        buenosAiresCharacter01 = 63,
        veniceBeachCharacter01 = 64,
        firstPurchaseBonusCharacter01 = 65,
        berlinCharacter01 = 66,
        hongKongCharacter01 = 67,
        newOrleansCharacter01 = 68,
        atlantaCharacter01 = 69,
        graffitiGirl = 70,
        zurichCharacter01 = 71,
        easterSpecialCharacter01 = 72,
        guangzhouCharacter01 = 73,
        dubaiCharacter01 = 74,
        macauCharacter01 = 75,
        baliCharacter01 = 76,
        harbinCharacter01 = 77,
        sanyaCharacter01 = 78,
        houstonCharacter01 = 79,
        chengduCharacter01 = 80,
        duskChristmas = 81,
        beijingCharacter02 = 82,
        guilinCharacter01 = 83,
        hangzhouCharacter01 = 84,
    };
    // One description macro takes at most 52 names, so this one is built in runs.
    // clang-format off
    BOOST_DESCRIBE_MAYBE_UNUSED friend BOOST_DESCRIBE_ENUM_BEGIN(CharacterId)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, CharacterId,
            slick, rivet, dusk, volt, vidoza, frank, ziggy, king, lucy, ninja, tag, nadia, zoe, milo, baron,
            zombieslick, elfrivet, tony, carmen, roberto, kim, harumi, nick, coco, monkeyking,
            moscowCharacter01, halloweenCharacter01, londonCharacter01, mumbaiCharacter01, seoulCharacter01,
            mexicoCharacter01, vancouverCharacter01, saopauloCharacter01, losangelesCharacter01,
            cairoCharacter01, bangkokCharacter01, facebookRewardCharacter01, londonCharacter02,
            lasVegasCharacter01, hawaiiCharacter01)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, CharacterId,
            arabiaCharacter01, veniceCharacter01, greeceCharacter01, kenyaCharacter01, transylvaniaCharacter01,
            sanfranciscoCharacter01, pragueCharacter01, madagascarCharacter01, peruCharacter01,
            singaporeCharacter01, icelandCharacter01, havanaCharacter01, washingtonCharacter01,
            holidayCharacter2016, amsterdamCharacter01, monacoCharacter01, copenhagenCharacter01,
            marrakeshCharacter01, shanghaiCharacter01, barcelonaCharacter01, mexicoCharacter02,
            stPetersburgCharacter01, chicagoCharacter01, buenosAiresCharacter01, veniceBeachCharacter01,
            firstPurchaseBonusCharacter01, berlinCharacter01, hongKongCharacter01, newOrleansCharacter01,
            atlantaCharacter01, graffitiGirl, zurichCharacter01, easterSpecialCharacter01,
            guangzhouCharacter01, dubaiCharacter01, macauCharacter01, baliCharacter01, harbinCharacter01,
            sanyaCharacter01, houstonCharacter01)
        BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, CharacterId,
            chengduCharacter01, duskChristmas, beijingCharacter02, guilinCharacter01, hangzhouCharacter01)
    BOOST_DESCRIBE_ENUM_END(CharacterId)
        // clang-format on

        // One character's row, shared read-only. Dates carry no time zone: they are
        // compared with the device's local clock; the minimum date-time means no bound.
        struct Model {
        std::string name;      // localization key of the title
        std::string modelName; // the model asset; equals the id's member name
        int32_t Price = 0;     // in the unit that unlockType names
        PurchaseData::UnlockType unlockType = PurchaseData::UnlockType::AlwaysUnlocked;
        std::optional<std::string> tokenName;
        std::optional<std::string> tokenSprite2dName;
        MissionTarget missionTargetKey = MissionTarget::none;
        std::optional<std::string> characterLimitedDescription;
        bool isNewInThisUpdate = false;
        bool hasOnlineSettings = false; // limited-time: offered only inside its window
        DateTime defaultExpirationDate = DateTime::MinValue();
        DateTime defaultStartDate = DateTime::MinValue();
        bool overrideDynamicIapIdAndroid = false;
        bool overrideDynamicIapIdiOS = false;
        bool overrideDynamicIapIdKindle = false;
        std::optional<std::string> dynamicIapId;
        bool isPartOfBundle = false;
    };

    static constexpr std::string_view ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE = "character_expiretime_";
    static constexpr std::string_view ONLINE_SETTINGS_CHARACTER_PREFIX_START = "character_starttime_";

    // Every id has a record; at() of a number outside the ids fails as a missing key.
    // Walked in the order the rows were added: ids 0-4, 8, 9, 5, 7, 6, then 10-84.
    static const OrderedMap<CharacterId, Model>& characterData();
    // Every id once, in the collection's order.
    static const std::vector<CharacterId>& characterOrder();

    // The first character (in the order of characterData) whose localized title is
    // exactly `name` in the current language.
    static std::optional<CharacterId> GetCharacterTypeForName(std::string_view name);
};
