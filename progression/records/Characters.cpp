/*
 * Fills the table of playable characters and answers two other questions from it: in what order to
 * list them, and which id a displayed title belongs to. Permanent and Limited each write one row;
 * BuildCharacterData calls them in a fixed sequence, then patches two rows, and characterData
 * keeps the finished map for the life of the program. GetCharacterTypeForName searches that same
 * map, so the sequence of calls also decides which row it meets first. characterOrder holds a
 * separate hand-written list that shares nothing with the map but the ids, so a new character has
 * to be entered in both.
 */
#include "progression/records/Characters.h"

#include <boost/describe/enum_to_string.hpp>

#include "progression/records/hooks/CatalogueText.h"

namespace {

using Id = Characters::CharacterId;
using Model = Characters::Model;
using UnlockType = PurchaseData::UnlockType;

// Turns the enumerator itself into the asset name through Boost.Describe, so renaming a member of
// CharacterId also changes the model that is asked for. The id must appear in the description
// lists of the header: for an undescribed value the lookup yields the null fallback, and a
// std::string must not be built from a null pointer.
std::string ModelName(Id id) {
    // Id::slick gives "slick", although the title key of that row says VEZE; the model name
    // follows the id and not the title.
    return boost::describe::enum_to_string(id, static_cast<const char*>(nullptr));
}

// Writes a row that has no time window: hasOnlineSettings stays false and both dates stay at the
// minimum, which means no bound. The token texts are optional because only characters tied to
// tokens have them, while a description is required of each caller.
void Permanent(OrderedMap<Id, Model>& data, Id id, const char* name, UnlockType unlockType, int32_t price,
               std::optional<std::string> tokenName, std::optional<std::string> tokenSprite, MissionTarget target,
               const char* description) {
    // Indexing adds a default row when the id is new, and this first insertion fixes the row's
    // place in the walk. A second call for the same id would overwrite the fields set below
    // without any warning.
    Model& model = data[id];
    model.name = name;
    model.modelName = ModelName(id);
    // The number means nothing without unlockType: 3 is three tokens for rivet, 7000 is coins for
    // lucy and 100 is keys for graffitiGirl.
    model.Price = price;
    model.unlockType = unlockType;
    model.tokenName = std::move(tokenName);
    model.tokenSprite2dName = std::move(tokenSprite);
    model.missionTargetKey = target;
    model.characterLimitedDescription = description;
}

// Limited characters are bought with coins inside a window that the online
// settings give; the built-in window is long over.
void Limited(OrderedMap<Id, Model>& data, Id id, const char* name, const char* description) {
    // Unlike Permanent, this leaves the token texts absent and the mission target at none, so a
    // limited character that needs either must be patched after the call.
    Model& model = data[id];
    model.name = name;
    model.modelName = ModelName(id);
    // One price serves every limited character; changing it here changes all of their rows at
    // once.
    model.Price = 95000;
    model.unlockType = UnlockType::Coins;
    model.characterLimitedDescription = description;
    // This flag marks the row as bound to its window; without it the two dates below would belong
    // to a character that counts as permanent.
    model.hasOnlineSettings = true;
    // Start and expiration are the same moment, so the built-in window has no length. Leaving the
    // fields at their minimum default would mean the opposite, a window without bounds.
    model.defaultStartDate = DateTime(2019, 1, 1);
    model.defaultExpirationDate = DateTime(2019, 1, 1);
}

// Adds the rows mostly by rising id, and permanent rows that came later sit among the limited ones
// to keep that sequence. The exception is near the top, where lucy (8) and ninja (9) come before
// frank (5), king (7) and ziggy (6). Moving a call changes the walk order that callers of
// characterData see.
OrderedMap<Id, Model> BuildCharacterData() {
    OrderedMap<Id, Model> data;
    // The starting character: always unlocked at price 0, yet it still carries a token name and
    // sprite. Its id is also the default characterId of a CelebrationReward.
    Permanent(data, Id::slick, "CHARACTERS_VEZE", UnlockType::AlwaysUnlocked, 0, "CHARACTER_TOKEN_NAME_VEZE",
              "trophy_veze_token", MissionTarget::none, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::rivet, "CHARACTERS_RIVET", UnlockType::Tokens, 3, "CHARACTER_TOKEN_NAME_RIVET",
              "trophy_rivet_token", MissionTarget::none, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::dusk, "CHARACTERS_DUSK", UnlockType::Tokens, 50, "CHARACTER_TOKEN_NAME_DUSK",
              "trophy_dusk_token", MissionTarget::none, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::volt, "CHARACTERS_VOLT", UnlockType::Tokens, 200, "CHARACTER_TOKEN_NAME_VOLT",
              "trophy_volt_token", MissionTarget::none, "CHARACTER_DESCRIPTION_CORE_CREW");
    // The only character unlocked by tokens that also has a mission target; the three token rows
    // above pass none.
    Permanent(data, Id::vidoza, "CHARACTERS_VIDOZA", UnlockType::Tokens, 500, "CHARACTER_TOKEN_NAME_VIDOZA",
              "trophy_vidoza_token", MissionTarget::HaveVidoza, "CHARACTER_DESCRIPTION_CORE_CREW");
    // From here to baron the characters cost coins, so both token texts are absent, and each row
    // names its own mission target.
    Permanent(data, Id::lucy, "CHARACTERS_LUCY", UnlockType::Coins, 7000, std::nullopt, std::nullopt,
              MissionTarget::HaveLucy, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::ninja, "CHARACTERS_NINJA", UnlockType::Coins, 20000, std::nullopt, std::nullopt,
              MissionTarget::HaveNinja, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::frank, "CHARACTERS_FRANK", UnlockType::Coins, 40000, std::nullopt, std::nullopt,
              MissionTarget::HaveFrank, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::king, "CHARACTERS_KING", UnlockType::Coins, 80000, std::nullopt, std::nullopt,
              MissionTarget::HaveKing, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::ziggy, "CHARACTERS_ZIGGY", UnlockType::Coins, 150000, std::nullopt, std::nullopt,
              MissionTarget::HaveZiggy, "CHARACTER_DESCRIPTION_CORE_CREW");
    // The title key says SPRAYBOT while the model name becomes "tag", so neither text can be
    // derived from the other.
    Permanent(data, Id::tag, "CHARACTERS_SPRAYBOT", UnlockType::Coins, 12000, std::nullopt, std::nullopt,
              MissionTarget::HaveTag, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::nadia, "CHARACTERS_NADIA", UnlockType::Coins, 30000, std::nullopt, std::nullopt,
              MissionTarget::HaveNadia, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::zoe, "CHARACTERS_ZOE", UnlockType::Coins, 120000, std::nullopt, std::nullopt,
              MissionTarget::HaveZoe, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::milo, "CHARACTERS_MILO", UnlockType::Coins, 350000, std::nullopt, std::nullopt,
              MissionTarget::HaveMilo, "CHARACTER_DESCRIPTION_CORE_CREW");
    Permanent(data, Id::baron, "CHARACTERS_BARON", UnlockType::Coins, 980000, std::nullopt, std::nullopt,
              MissionTarget::HaveBaron, "CHARACTER_DESCRIPTION_CORE_CREW");
    Limited(data, Id::zombieslick, "CHARACTERS_ZOMBIE_VEZE", "CHARACTER_DESCRIPTION_HALLOWEEN");
    Limited(data, Id::elfrivet, "CHARACTERS_ELF_RIVET", "CHARACTER_DESCRIPTION_HOLIDAY");
    Limited(data, Id::tony, "CHARACTERS_TONY", "CHARACTER_DESCRIPTION_NEW_YORK");
    Limited(data, Id::carmen, "CHARACTERS_CARMEN", "CHARACTER_DESCRIPTION_RIO");
    Limited(data, Id::roberto, "CHARACTERS_ROBERTO", "CHARACTER_DESCRIPTION_ROME");
    Limited(data, Id::kim, "CHARACTERS_KIM", "CHARACTER_DESCRIPTION_SYDNEY");
    Limited(data, Id::harumi, "CHARACTERS_HARUMI", "CHARACTER_DESCRIPTION_TOKYO");
    Limited(data, Id::nick, "CHARACTERS_NICK", "CHARACTER_DESCRIPTION_MIAMI");
    Limited(data, Id::coco, "CHARACTERS_COCO", "CHARACTER_DESCRIPTION_PARIS");
    Limited(data, Id::monkeyking, "CHARACTERS_MONKEYKING", "CHARACTER_DESCRIPTION_BEIJING");
    Limited(data, Id::moscowCharacter01, "CHARACTERS_MOSCOWCHARACTER01", "CHARACTER_DESCRIPTION_MOSCOW");
    // Description keys do not have to match the id: this row uses the New Orleans text, while
    // newOrleansCharacter01 further down uses the Halloween one.
    Limited(data, Id::halloweenCharacter01, "CHARACTERS_HALLOWEENCHARACTER01", "CHARACTER_DESCRIPTION_NEW_ORLEANS");
    Limited(data, Id::londonCharacter01, "CHARACTERS_LONDON_CHARACTER01", "CHARACTER_DESCRIPTION_LONDON");
    Limited(data, Id::mumbaiCharacter01, "CHARACTERS_MUMBAI_CHARACTER01", "CHARACTER_DESCRIPTION_MUMBAI");
    Limited(data, Id::seoulCharacter01, "CHARACTERS_SEOUL_CHARACTER01", "CHARACTER_DESCRIPTION_SEOUL");
    Limited(data, Id::mexicoCharacter01, "CHARACTERS_MEXICO_CHARACTER01", "CHARACTER_DESCRIPTION_MEXICO");
    Limited(data, Id::vancouverCharacter01, "CHARACTERS_VANCOUVER_CHARACTER01", "CHARACTER_DESCRIPTION_VANCOUVER");
    Limited(data, Id::saopauloCharacter01, "CHARACTERS_SAOPAULO_CHARACTER01", "CHARACTER_DESCRIPTION_SAO_PAULO");
    Limited(data, Id::losangelesCharacter01, "CHARACTERS_LOSANGELES_CHARACTER01", "CHARACTER_DESCRIPTION_LOS_ANGELES");
    Limited(data, Id::cairoCharacter01, "CHARACTERS_CAIRO_CHARACTER01", "CHARACTER_DESCRIPTION_CAIRO");
    Limited(data, Id::bangkokCharacter01, "CHARACTERS_BANGKOK_CHARACTER01", "CHARACTER_DESCRIPTION_BANGKOK");
    // Not for sale in a currency: the unlock type is Facebook and the price is 1. As a permanent
    // row it has no window, though limited rows surround it.
    Permanent(data, Id::facebookRewardCharacter01, "CHARACTERS_FACEBOOK_REWARD_CHARACTER01", UnlockType::Facebook, 1,
              std::nullopt, std::nullopt, MissionTarget::none, "UPDATE_SPECIAL_TAG_FACEBOOK");
    // Shares its description with elfrivet and duskChristmas, so editing that one localized text
    // changes all three.
    Limited(data, Id::londonCharacter02, "CHARACTERS_LONDON_CHARACTER02", "CHARACTER_DESCRIPTION_HOLIDAY");
    Limited(data, Id::lasVegasCharacter01, "CHARACTERS_LAS_VEGAS_CHARACTER01", "CHARACTER_DESCRIPTION_LAS_VEGAS");
    Limited(data, Id::hawaiiCharacter01, "CHARACTERS_HAWAII_CHARACTER01", "CHARACTER_DESCRIPTION_HAWAII");
    Limited(data, Id::arabiaCharacter01, "CHARACTERS_ARABIA_CHARACTER01", "CHARACTER_DESCRIPTION_ARABIA");
    Limited(data, Id::veniceCharacter01, "CHARACTERS_VENICE_CHARACTER01", "CHARACTER_DESCRIPTION_VENICE");
    Limited(data, Id::greeceCharacter01, "CHARACTERS_GREECE_CHARACTER01", "CHARACTER_DESCRIPTION_GREECE");
    Limited(data, Id::kenyaCharacter01, "CHARACTERS_KENYA_CHARACTER01", "CHARACTER_DESCRIPTION_KENYA");
    Limited(data, Id::transylvaniaCharacter01, "CHARACTERS_TRANSYLVANIA_CHARACTER01",
            "CHARACTER_DESCRIPTION_TRANSYLVANIA");
    Limited(data, Id::sanfranciscoCharacter01, "CHARACTERS_SANFRANCISCO_CHARACTER01",
            "CHARACTER_DESCRIPTION_SAN_FRANCISCO");
    Limited(data, Id::pragueCharacter01, "CHARACTERS_PRAGUE_CHARACTER01", "CHARACTER_DESCRIPTION_PRAGUE");
    Limited(data, Id::madagascarCharacter01, "CHARACTERS_MADAGASCAR_CHARACTER01", "CHARACTER_DESCRIPTION_MADAGASCAR");
    Limited(data, Id::peruCharacter01, "CHARACTERS_PERU_CHARACTER01", "CHARACTER_DESCRIPTION_PERU");
    Limited(data, Id::singaporeCharacter01, "CHARACTERS_SINGAPORE_CHARACTER01", "CHARACTER_DESCRIPTION_SINGAPORE");
    Limited(data, Id::icelandCharacter01, "CHARACTERS_ICELAND_CHARACTER01", "CHARACTER_DESCRIPTION_ICELAND");
    Limited(data, Id::havanaCharacter01, "CHARACTERS_HAVANA_CHARACTER01", "CHARACTER_DESCRIPTION_HAVANA");
    Limited(data, Id::washingtonCharacter01, "CHARACTERS_WASHINGTON_CHARACTER01", "CHARACTER_DESCRIPTION_WASHINGTON");
    Limited(data, Id::holidayCharacter2016, "CHARACTERS_WINTER_HOLIDAY_CHARACTER_2016",
            "CHARACTER_DESCRIPTION_WINTER_HOLIDAY");
    Limited(data, Id::amsterdamCharacter01, "CHARACTERS_AMSTERDAM_CHARACTER01", "CHARACTER_DESCRIPTION_AMSTERDAM");
    Limited(data, Id::monacoCharacter01, "CHARACTERS_MONACO_CHARACTER01", "CHARACTER_DESCRIPTION_MONACO");
    Limited(data, Id::copenhagenCharacter01, "CHARACTERS_COPENHAGEN_CHARACTER01", "CHARACTER_DESCRIPTION_COPENHAGEN");
    Limited(data, Id::marrakeshCharacter01, "CHARACTERS_MARRAKESH_CHARACTER01", "CHARACTER_DESCRIPTION_MARRAKESH");
    Limited(data, Id::shanghaiCharacter01, "CHARACTERS_SHANGHAI_CHARACTER01", "CHARACTER_DESCRIPTION_SHANGHAI");
    Limited(data, Id::barcelonaCharacter01, "CHARACTERS_BARCELONA_CHARACTER01", "CHARACTER_DESCRIPTION_BARCELONA");
    Limited(data, Id::mexicoCharacter02, "CHARACTERS_MEXICO_CHARACTER02", "CHARACTER_DESCRIPTION_HALLOWEEN");
    Limited(data, Id::stPetersburgCharacter01, "CHARACTERS_ST_PETERSBURG_CHARACTER01",
            "CHARACTER_DESCRIPTION_ST_PETERSBURG");
    Limited(data, Id::chicagoCharacter01, "CHARACTERS_CHICAGO_CHARACTER01", "CHARACTER_DESCRIPTION_CHICAGO");
    Limited(data, Id::buenosAiresCharacter01, "CHARACTERS_BUENOS_AIRES_CHARACTER01",
            "CHARACTER_DESCRIPTION_BUENOS_AIRES");
    Limited(data, Id::veniceBeachCharacter01, "CHARACTERS_VENICE_BEACH_CHARACTER01",
            "CHARACTER_DESCRIPTION_VENICE_BEACH");
    // Obtained through an in-app purchase and not bought by itself, again with a price of 1 and no
    // window.
    Permanent(data, Id::firstPurchaseBonusCharacter01, "CHARACTERS_FIRST_PURCHASE_BONUS_CHARACTER01",
              UnlockType::RewardForInApp, 1, std::nullopt, std::nullopt, MissionTarget::none,
              "UPDATE_SPECIAL_TAG_FIRSTPURCHASEBONUS");
    Limited(data, Id::berlinCharacter01, "CHARACTERS_BERLIN_CHARACTER01", "CHARACTER_DESCRIPTION_BERLIN");
    Limited(data, Id::hongKongCharacter01, "CHARACTERS_HONG_KONG_CHARACTER01", "CHARACTER_DESCRIPTION_HONG_KONG");
    Limited(data, Id::newOrleansCharacter01, "CHARACTERS_NEW_ORLEANS_CHARACTER01", "CHARACTER_DESCRIPTION_HALLOWEEN");
    Limited(data, Id::atlantaCharacter01, "CHARACTERS_ATLANTA_CHARACTER01", "CHARACTER_DESCRIPTION_ATLANTA");
    // The only row priced in keys.
    Permanent(data, Id::graffitiGirl, "CHARACTERS_GRAFFITI_GIRL", UnlockType::Keys, 100, std::nullopt, std::nullopt,
              MissionTarget::none, "CHARACTER_DESCRIPTION_CORE_CREW");
    Limited(data, Id::zurichCharacter01, "CHARACTERS_ZURICH_CHARACTER01", "CHARACTER_DESCRIPTION_ZURICH");
    Limited(data, Id::easterSpecialCharacter01, "CHARACTERS_EASTER_SPECIAL", "CHARACTER_DESCRIPTION_EASTER");
    // Seven of the limited characters from here on share this general description instead of
    // having one for their city.
    Limited(data, Id::guangzhouCharacter01, "CHARACTERS_GUANGZHOU_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    Limited(data, Id::dubaiCharacter01, "CHARACTERS_DUBAI_CHARACTER01", "CHARACTER_DESCRIPTION_DUBAI");
    Limited(data, Id::macauCharacter01, "CHARACTERS_MACAU_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    Limited(data, Id::baliCharacter01, "CHARACTERS_BALI_CHARACTER01", "CHARACTER_DESCRIPTION_BALI");
    Limited(data, Id::harbinCharacter01, "CHARACTERS_HARBIN_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    Limited(data, Id::sanyaCharacter01, "CHARACTERS_SANYA_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    Limited(data, Id::houstonCharacter01, "CHARACTERS_HOUSTON_CHARACTER01", "CHARACTER_DESCRIPTION_HOUSTON");
    Limited(data, Id::chengduCharacter01, "CHARACTERS_CHENGDU_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    // The Coins unlock type that this call writes does not last; it is replaced at the end of the
    // function.
    Limited(data, Id::duskChristmas, "CHARACTERS_CHRISTMAS_DUSK", "CHARACTER_DESCRIPTION_HOLIDAY");
    Limited(data, Id::beijingCharacter02, "CHARACTERS_BEIJING_CHARACTER02", "CHARACTER_DESCRIPTION_BEIJING");
    Limited(data, Id::guilinCharacter01, "CHARACTERS_GUILIN_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");
    Limited(data, Id::hangzhouCharacter01, "CHARACTERS_HANGZHOU_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL");

    // The patches must follow the calls above, because at() needs the row to exist and Limited
    // would overwrite the window. This is the only row flagged as new, and the only limited one
    // whose built-in window has a length: 21 days from start to expiration.
    Model& buenosAires = data.at(Id::buenosAiresCharacter01);
    buenosAires.isNewInThisUpdate = true;
    buenosAires.defaultStartDate = DateTime(2020, 4, 16);
    buenosAires.defaultExpirationDate = DateTime(2020, 5, 7);
    // Only the unlock type changes; the price of 95000, the online-settings flag and the empty
    // window from Limited remain.
    data.at(Id::duskChristmas).unlockType = UnlockType::HiddenUntilUnlocked;
    return data;
}

} // namespace

// The local static is built on the first call, once even if several threads arrive together, and
// later calls return the same object. References to the map and its rows can therefore be kept
// while the program runs.
const OrderedMap<Characters::CharacterId, Characters::Model>& Characters::characterData() {
    static const OrderedMap<CharacterId, Model> data = BuildCharacterData();
    return data;
}

// Nothing checks this list against the map, so an id left out here would still have a record but
// be missing from the listing. The free and token characters lead, followed by the three permanent
// rows with special unlock types, then the 67 limited ones, and the ten coin characters close the
// list.
const std::vector<Characters::CharacterId>& Characters::characterOrder() {
    static const std::vector<CharacterId> order{
        Id::vidoza,
        Id::volt,
        Id::dusk,
        Id::rivet,
        Id::slick,
        Id::graffitiGirl,
        Id::firstPurchaseBonusCharacter01,
        Id::facebookRewardCharacter01,
        Id::buenosAiresCharacter01,
        Id::icelandCharacter01,
        Id::copenhagenCharacter01,
        Id::easterSpecialCharacter01,
        Id::hawaiiCharacter01,
        Id::cairoCharacter01,
        Id::arabiaCharacter01,
        Id::marrakeshCharacter01,
        Id::coco,
        Id::veniceCharacter01,
        Id::amsterdamCharacter01,
        Id::monkeyking,
        Id::beijingCharacter02,
        Id::guilinCharacter01,
        Id::hangzhouCharacter01,
        Id::guangzhouCharacter01,
        Id::macauCharacter01,
        Id::sanyaCharacter01,
        Id::harbinCharacter01,
        Id::chengduCharacter01,
        Id::shanghaiCharacter01,
        Id::hongKongCharacter01,
        Id::chicagoCharacter01,
        Id::atlantaCharacter01,
        Id::lasVegasCharacter01,
        Id::duskChristmas,
        Id::elfrivet,
        Id::holidayCharacter2016,
        Id::londonCharacter02,
        Id::stPetersburgCharacter01,
        Id::londonCharacter01,
        Id::houstonCharacter01,
        Id::mexicoCharacter01,
        Id::zurichCharacter01,
        Id::washingtonCharacter01,
        Id::zombieslick,
        Id::mexicoCharacter02,
        Id::newOrleansCharacter01,
        Id::transylvaniaCharacter01,
        Id::halloweenCharacter01,
        Id::singaporeCharacter01,
        Id::carmen,
        Id::mumbaiCharacter01,
        Id::moscowCharacter01,
        Id::barcelonaCharacter01,
        Id::pragueCharacter01,
        Id::baliCharacter01,
        Id::kim,
        Id::havanaCharacter01,
        Id::greeceCharacter01,
        Id::nick,
        Id::veniceBeachCharacter01,
        Id::tony,
        Id::losangelesCharacter01,
        Id::sanfranciscoCharacter01,
        Id::dubaiCharacter01,
        Id::seoulCharacter01,
        Id::bangkokCharacter01,
        Id::madagascarCharacter01,
        Id::vancouverCharacter01,
        Id::saopauloCharacter01,
        Id::berlinCharacter01,
        Id::monacoCharacter01,
        Id::harumi,
        Id::peruCharacter01,
        Id::kenyaCharacter01,
        Id::roberto,
        Id::frank,
        Id::ziggy,
        Id::king,
        Id::lucy,
        Id::ninja,
        Id::tag,
        Id::nadia,
        Id::zoe,
        Id::milo,
        Id::baron,
    };
    return order;
}

// Looks up every title anew on each call, so the answer depends on the language at that moment; a
// title remembered from another language may find nothing. The cost is a walk over up to 85 rows,
// which suits occasional lookups better than repeated ones.
std::optional<Characters::CharacterId> Characters::GetCharacterTypeForName(std::string_view name) {
    // If two titles read the same, the row added earlier wins and not the lower id: lucy (8) would
    // be found before frank (5).
    for (const auto& [id, model] : characterData())
        if (CatalogueText::Get(model.name) == name) return id;
    // An unknown or differently spelled title ends here, since the comparison ignores neither case
    // nor spaces. Callers must handle the empty result and not fall back to value 0, which is a
    // real character, slick.
    return std::nullopt;
}
