/*
 * Pins down the character catalogue: which ids it holds and in what order, the order for the
 * collection, the contents of selected rows, and rules that hold across the table. The tests read
 * the static tables directly, and only the search by title goes through the language that the
 * fixture installs. The order of the records matters to that search, because the first record with
 * a matching title wins. The fixed counts and positions mean that adding, moving or removing a
 * character has to be matched here.
 */
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <set>

#include "CatalogueTextFixture.h"

#include "progression/records/Characters.h"

namespace {

using Id = Characters::CharacterId;
using UnlockType = PurchaseData::UnlockType;

// Takes the name from the Boost.Describe data of the enumeration. The null default is what
// enum_to_string returns for a value without a described name, so pass only described ids.
std::string NameOf(Id id) {
    return boost::describe::enum_to_string(id, static_cast<const char*>(nullptr));
}

class CharactersTest : public CatalogueTest {};

TEST_F(CharactersTest, EveryIdHasOneRecordAddedInTheCatalogueOrder) {
    const auto& data = Characters::characterData();
    ASSERT_EQ(data.size(), 85u);
    std::vector<int32_t> added;
    for (const auto& [id, model] : data)
        added.push_back(static_cast<int32_t>(id));
    // The records are not in numeric order: 8 and 9 come before 5, and 7 before 6. The loop adds
    // 10 to 84, which makes 10 + 75 = 85 entries. Comparing the whole sequence also rules out a
    // missing or repeated id.
    std::vector<int32_t> expected{0, 1, 2, 3, 4, 8, 9, 5, 7, 6};
    for (int32_t v = 10; v <= 84; ++v)
        expected.push_back(v);
    EXPECT_EQ(added, expected);
    // The ids run from 0 to 84, so 85 is the first number past the end.
    EXPECT_THROW(data.at(static_cast<Id>(85)), std::out_of_range);
}

TEST_F(CharactersTest, TheCollectionOrderListsEveryIdOnce) {
    const auto& order = Characters::characterOrder();
    // ASSERT stops the test on a wrong size, before the fixed positions below are indexed.
    ASSERT_EQ(order.size(), 85u);
    // A set drops duplicates, so 85 entries left means no id is listed twice. With the lookup of
    // each id below, the order is a permutation of the catalogue's ids.
    EXPECT_EQ(std::set<Id>(order.begin(), order.end()).size(), 85u);
    for (Id id : order)
        EXPECT_TRUE(Characters::characterData().contains(id)) << NameOf(id);
    EXPECT_EQ(order.front(), Id::vidoza);
    EXPECT_EQ(order[8], Id::buenosAiresCharacter01);
    EXPECT_EQ(order[33], Id::duskChristmas);
    EXPECT_EQ(order.back(), Id::baron);
}

TEST_F(CharactersTest, RowsCarryTheirPriceUnlockAndWindow) {
    const DateTime none = DateTime::MinValue();
    const DateTime y2019(2019, 1, 1);
    // One sample row. For a row that is not limited, both dates must be DateTime::MinValue().
    struct Case {
        Id id;
        UnlockType unlock;
        int32_t price;
        bool limited;
        DateTime start;
        DateTime end;
        bool isNew;
        MissionTarget target;
        const char* name;
        const char* tag;
    };
    // The samples cover different ways to unlock and rows where a value cannot be derived from the
    // id: slick uses the title key CHARACTERS_VEZE, tag uses CHARACTERS_SPRAYBOT, and
    // duskChristmas turns its words round. Several limited rows have the same start and end date,
    // and duskChristmas keeps a price although it is hidden until unlocked.
    const Case cases[] = {
        {Id::slick, UnlockType::AlwaysUnlocked, 0, false, none, none, false, MissionTarget::none, "CHARACTERS_VEZE",
         "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::rivet, UnlockType::Tokens, 3, false, none, none, false, MissionTarget::none, "CHARACTERS_RIVET",
         "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::vidoza, UnlockType::Tokens, 500, false, none, none, false, MissionTarget::HaveVidoza, "CHARACTERS_VIDOZA",
         "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::tag, UnlockType::Coins, 12000, false, none, none, false, MissionTarget::HaveTag, "CHARACTERS_SPRAYBOT",
         "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::baron, UnlockType::Coins, 980000, false, none, none, false, MissionTarget::HaveBaron, "CHARACTERS_BARON",
         "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::graffitiGirl, UnlockType::Keys, 100, false, none, none, false, MissionTarget::none,
         "CHARACTERS_GRAFFITI_GIRL", "CHARACTER_DESCRIPTION_CORE_CREW"},
        {Id::facebookRewardCharacter01, UnlockType::Facebook, 1, false, none, none, false, MissionTarget::none,
         "CHARACTERS_FACEBOOK_REWARD_CHARACTER01", "UPDATE_SPECIAL_TAG_FACEBOOK"},
        {Id::firstPurchaseBonusCharacter01, UnlockType::RewardForInApp, 1, false, none, none, false,
         MissionTarget::none, "CHARACTERS_FIRST_PURCHASE_BONUS_CHARACTER01", "UPDATE_SPECIAL_TAG_FIRSTPURCHASEBONUS"},
        {Id::zombieslick, UnlockType::Coins, 95000, true, y2019, y2019, false, MissionTarget::none,
         "CHARACTERS_ZOMBIE_VEZE", "CHARACTER_DESCRIPTION_HALLOWEEN"},
        {Id::buenosAiresCharacter01, UnlockType::Coins, 95000, true, DateTime(2020, 4, 16), DateTime(2020, 5, 7), true,
         MissionTarget::none, "CHARACTERS_BUENOS_AIRES_CHARACTER01", "CHARACTER_DESCRIPTION_BUENOS_AIRES"},
        {Id::duskChristmas, UnlockType::HiddenUntilUnlocked, 95000, true, y2019, y2019, false, MissionTarget::none,
         "CHARACTERS_CHRISTMAS_DUSK", "CHARACTER_DESCRIPTION_HOLIDAY"},
        {Id::easterSpecialCharacter01, UnlockType::Coins, 95000, true, y2019, y2019, false, MissionTarget::none,
         "CHARACTERS_EASTER_SPECIAL", "CHARACTER_DESCRIPTION_EASTER"},
        {Id::hangzhouCharacter01, UnlockType::Coins, 95000, true, y2019, y2019, false, MissionTarget::none,
         "CHARACTERS_HANGZHOU_CHARACTER01", "CHARACTER_DESCRIPTION_SPECIAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.id));
        const Characters::Model& model = Characters::characterData().at(c.id);
        EXPECT_EQ(model.unlockType, c.unlock);
        EXPECT_EQ(model.Price, c.price);
        EXPECT_EQ(model.hasOnlineSettings, c.limited);
        EXPECT_EQ(model.defaultStartDate, c.start);
        EXPECT_EQ(model.defaultExpirationDate, c.end);
        EXPECT_EQ(model.isNewInThisUpdate, c.isNew);
        EXPECT_EQ(model.missionTargetKey, c.target);
        EXPECT_EQ(model.name, c.name);
        EXPECT_EQ(model.characterLimitedDescription, c.tag);
    }
    // Pins the numbers behind two mission targets, so inserting a target before them, which would
    // shift implicit values, is noticed.
    EXPECT_EQ(static_cast<int32_t>(MissionTarget::HaveKing), 43);
    EXPECT_EQ(static_cast<int32_t>(MissionTarget::HaveVidoza), 54);
}

TEST_F(CharactersTest, TableWideRulesHold) {
    int32_t alwaysUnlocked = 0, limited = 0, withTokens = 0;
    for (const auto& [id, model] : Characters::characterData()) {
        SCOPED_TRACE(NameOf(id));
        // The model name has to match the id's spelling exactly, so renaming an id means changing
        // its row as well.
        EXPECT_EQ(model.modelName, NameOf(id));
        // A bool adds 0 or 1, so these sums count the rows for which the condition holds.
        alwaysUnlocked += model.unlockType == UnlockType::AlwaysUnlocked;
        limited += model.hasOnlineSettings;
        withTokens += model.tokenName.has_value();
        // A token's name and its sprite belong together: a row has both or neither.
        EXPECT_EQ(model.tokenName.has_value(), model.tokenSprite2dName.has_value());
        if (!model.hasOnlineSettings) {
            EXPECT_EQ(model.defaultStartDate, DateTime::MinValue());
            EXPECT_EQ(model.defaultExpirationDate, DateTime::MinValue());
        }
        EXPECT_FALSE(model.isPartOfBundle || model.overrideDynamicIapIdAndroid || model.overrideDynamicIapIdiOS ||
                     model.overrideDynamicIapIdKindle || model.dynamicIapId);
    }
    EXPECT_EQ(alwaysUnlocked, 1);
    // Of the 85 characters, 67 are limited, which leaves 18 that must carry no dates.
    EXPECT_EQ(limited, 67);
    EXPECT_EQ(withTokens, 5);
}

TEST_F(CharactersTest, ACharacterIsFoundByItsTitleInTheCurrentLanguage) {
    // Two characters share the title "King" on purpose, to show which one the search returns.
    language.texts = {{"CHARACTERS_LUCY", "Lucy"}, {"CHARACTERS_KING", "King"}, {"CHARACTERS_BARON", "King"}};
    EXPECT_EQ(Characters::GetCharacterTypeForName("Lucy"), Id::lucy);
    // king comes before baron in the catalogue.
    EXPECT_EQ(Characters::GetCharacterTypeForName("King"), Id::king);
    // The comparison is case-sensitive, and a title that is not found gives nullopt instead of a
    // default character.
    EXPECT_EQ(Characters::GetCharacterTypeForName("lucy"), std::nullopt);
    EXPECT_EQ(Characters::GetCharacterTypeForName("Nobody"), std::nullopt);
}

} // namespace
