/*
 * Checks the title ids derived for power-ups, boxes, characters, boards, outfits, themes and store
 * products. The fixture writes a small English text file whose keys come from the real game data,
 * so an expected id can be traced from a data entry through its text to the lower-case result.
 * Store products also pass through FakeProducts, which maps two product ids to a character and a
 * board. Locale data, texts and the product hook are static, so SetUp builds them in order and
 * TearDown removes them.
 */
#include "progression/iteminfo/ItemInfo.h"

#include <boost/describe/enum_to_string.hpp>

#include <cctype>

#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/SourcesFixture.h"
#include "progression/hooks/StoreProductIds.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Tessal::Common::LocalizationManager::LocaleData;
using Id = Characters::CharacterId;
using BoardId = Info::Boards::BoardId;
using ItemType = InAppItemModel::ItemType;

// Product ids "shop_<name>" sell the character or board of that member name.
class FakeProducts : public IStoreProductIds {
public:
    bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId, Id& characterId) const override {
        // On an unknown id the output stays untouched, so a caller has to go by the return value.
        if (productId != "shop_volt") return false;
        characterId = Id::volt;
        return true;
    }
    bool TryConvertDynamicBoardIdToBoardType(std::string_view productId, BoardId& boardId) const override {
        if (productId != "shop_starboard") return false;
        boardId = BoardId::starboard;
        return true;
    }
    std::string StripProductPrefixes(std::string_view productId) const override {
        std::string id(productId);
        // The prefix is nine characters long and is removed only at the start of the id.
        if (id.rfind("com.game.", 0) == 0) id.erase(0, 9);
        return id;
    }
};

class ItemInfoTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // Dropped before the files are written, so nothing loaded by an earlier test is used in
        // place of them.
        LocaleData::ResetForTests();
        Strings::ResetForTests();
        // English is the only locale, which makes it the default language the titles are read in.
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [{"nativeName": "English", "isEnabled": true, "language": "en",
                            "region": "", "extraRegions": []}]})");
        // Takes the first themed board and its first theme from the real table, so the tests do
        // not depend on a particular theme.
        theme = &HoverboardThemes::hoverboardCustomThemes().begin()->second.front();
        themedBoard = HoverboardThemes::hoverboardCustomThemes().begin()->first;
        // The names in the game data serve as text keys; the values are made up so that a
        // translated title cannot be mistaken for its key.
        std::string texts = "{";
        texts += "\"" + Characters::characterData().at(Id::volt).name + "\": \"Veze\", ";
        texts += "\"" + Characters::characterData().at(Id::rivet).name + "\": \"Rivet Ray\", ";
        texts += "\"VOLT_NEW\": \"Dark\", ";
        texts += "\"" + Info::Boards::boardData().at(themedBoard).name + "\": \"Daredevil\", ";
        // The underscore is deliberate: it shows which ids keep one and which drop it.
        texts += "\"" + Info::Boards::boardData().at(BoardId::starboard).name + "\": \"Star_Board\", ";
        texts += "\"" + theme->title + "\": \"Starboard\"}";
        resources.Write("Tessal/LocalizationManager/text/en_locale.json", texts);
        // Has to follow both writes, because it loads the texts from those files.
        Strings::Init(LocaleData::instance());
        StoreProductIds::Install(&products);
    }
    void TearDown() override {
        // The hook holds a pointer to a member of this fixture, so it must be gone before the
        // fixture is destroyed.
        StoreProductIds::Remove(StoreProductIds::instance());
        Strings::ResetForTests();
        LocaleData::ResetForTests();
        SourcesTest::TearDown();
    }
    // Builds the id as board title, name of the power and theme title, joined by underscores in
    // lower case. The power must be a described enum member, since the lookup otherwise yields the
    // null default.
    std::string ExpectedThemeTitle() const {
        const char* name = boost::describe::enum_to_string(theme->power, static_cast<const char*>(nullptr));
        std::string lowered = name;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& ch : lowered)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return "daredevil_" + lowered + "_starboard";
    }

    FakeProducts products;
    // Points into the static theme table and is not owned.
    const HoverboardThemes::HoverboardTheme* theme = nullptr;
    BoardId themedBoard{};
};

TEST_F(ItemInfoTest, PowerUpsAndBoxesHaveTheirTitleIds) {
    struct Case {
        UpgradeType type;
        const char* id;
    };
    // Most ids are the enum name in lower case, but headstart2000 loses its number. Letters have
    // no id, which gives an empty string and a log message.
    const Case powerups[] = {{UpgradeType::hoverboard, "hoverboard"},
                             {UpgradeType::headstart2000, "headstart"},
                             {UpgradeType::scorebooster, "scorebooster"},
                             {UpgradeType::mysterybox, "mysterybox"},
                             {UpgradeType::tokenmysterybox, "tokenmysterybox"},
                             {UpgradeType::jetpack, "jetpack"},
                             {UpgradeType::supersneakers, "supersneakers"},
                             {UpgradeType::coinmagnet, "coinmagnet"},
                             {UpgradeType::doubleMultiplier, "doublemultiplier"},
                             {UpgradeType::letters, ""}};
    for (const Case& c : powerups)
        EXPECT_EQ(ItemInfo::GetItemTitleId(c.type), c.id);
    EXPECT_TRUE(
        log->Contains("Missing logic for deriving Item Title ID from powerup type 'letters'. Returning empty."));

    EXPECT_EQ(ItemInfo::GetItemTitleId(MysteryBox::Type::Normal), "mysterybox");
    EXPECT_EQ(ItemInfo::GetItemTitleId(MysteryBox::Type::Super), "mysterybox_super");
    EXPECT_EQ(ItemInfo::GetItemTitleId(MysteryBox::Type::Mini), "mysterybox_mini");
    EXPECT_EQ(ItemInfo::GetItemTitleId(MysteryBox::Type::Token), "tokenmysterybox");
    // The capital S sets this id apart from "mysterybox_super" of the super box above; the
    // comparison is case-sensitive.
    EXPECT_EQ(ItemInfo::GetItemTitleId(IngameShopItems::IngameShopItemType::fillersupermysterybox), "mysterybox_Super");
    // The id names the character whose tokens the current deal sells: "Rivet Ray" becomes
    // "token_rivet ray", with its space kept.
    UserSave::currentStoreFillerDeal()->fillerDealTokenType = Id::rivet;
    EXPECT_EQ(ItemInfo::GetItemTitleId(IngameShopItems::IngameShopItemType::fillercharactertokens), "token_rivet ray");
}

TEST_F(ItemInfoTest, CharactersAndBoardsAreNamedInTheDefaultLanguage) {
    Outfit dark;
    dark.title = "VOLT_NEW";
    EXPECT_EQ(ItemInfo::GetItemTitleId(Id::volt, std::nullopt), "veze");
    // The outfit's title is itself a text key: VOLT_NEW reads "Dark" and is appended after an
    // underscore.
    EXPECT_EQ(ItemInfo::GetItemTitleId(Id::volt, dark), "veze_dark");
    EXPECT_EQ(ItemInfo::GetItemTitleId(themedBoard), "daredevil");
    EXPECT_EQ(ItemInfo::GetItemTitleId(themedBoard, *theme), ExpectedThemeTitle());
    EXPECT_EQ(ItemInfo::GetItemTitleId(themedBoard, theme->identifier), ExpectedThemeTitle());
    // A theme identifier is looked up among the themes of the given board, so one from another
    // board gives an empty id.
    EXPECT_EQ(ItemInfo::GetItemTitleId(BoardId::normal, theme->identifier), "");
}

TEST_F(ItemInfoTest, StoreItemTypesAndBundleItemsHaveTheirTitleIds) {
    struct Case {
        ItemType type;
        const char* id;
    };
    const Case cases[] = {{ItemType::Coins, "coins"},
                          {ItemType::Keys, "keys"},
                          {ItemType::DoubleCoins, "doublecoins"},
                          {ItemType::Character, "character"},
                          {ItemType::CharacterSkip, "characterskip"},
                          {ItemType::Hoverboards, "hoverboard"},
                          {ItemType::Headstarts, "headstart"},
                          {ItemType::Scoreboosters, "scorebooster"},
                          {ItemType::Trophy, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ItemInfo::GetItemTitleId(c.type), c.id);
    // The board's own title keeps the underscore of "Star_Board"; the store product test below
    // expects the same board without it.
    EXPECT_EQ(ItemInfo::GetItemTitleId(InAppItemModel::BundleItem{ItemType::Board, BoardId::starboard}), "star_board");
    EXPECT_EQ(
        ItemInfo::GetItemTitleId(InAppItemModel::BundleItem{ItemType::BoardAbility, themedBoard, theme->identifier}),
        ExpectedThemeTitle());
    // Without a board the item falls back to the id of its type.
    EXPECT_EQ(ItemInfo::GetItemTitleId(InAppItemModel::BundleItem{ItemType::Keys}), "keys");
}

TEST_F(ItemInfoTest, AStoreProductGivesItsTitleIdWithoutUnderscores) {
    struct Case {
        std::optional<std::string> itemId;
        ItemType type;
        const char* id;
        bool found;
    };
    // "com.game.Coins_Tier_1" loses its prefix, its capitals and its underscores to become
    // "coinstier1". Ids known to the product hook use the title of the character or board instead,
    // and "hb_pack" goes by its item type.
    const Case cases[] = {
        {"com.game.Coins_Tier_1", ItemType::Coins, "coinstier1", true},
        {"com.game.Bundle_Starter", ItemType::Bundle, "bundlestarter", true},
        {"shop_volt", ItemType::Character, "veze", true},
        {"shop_starboard", ItemType::Board, "starboard", true},
        {"hb_pack", ItemType::Hoverboards, "hoverboard", true},
        {"trophy_1", ItemType::Trophy, "", false},
        {std::nullopt, ItemType::Coins, "", false},
    };
    for (const Case& c : cases) {
        InAppItemModel item;
        item.itemId = c.itemId;
        item.itemType = c.type;
        // A leftover value, to prove that a failed call empties the output and does not just leave
        // it alone.
        std::string id = "stale";
        EXPECT_EQ(ItemInfo::TryGetItemTitleId(&item, id), c.found) << c.itemId.value_or("<none>");
        EXPECT_EQ(id, c.id) << c.itemId.value_or("<none>");
    }
    std::string id;
    EXPECT_FALSE(ItemInfo::TryGetItemTitleId(nullptr, id));
    EXPECT_TRUE(log->Contains("Can't determine Item Title ID from null InAppItemModel"));
    EXPECT_TRUE(log->Contains("Missing logic for deriving Item Title ID from item with product ID 'trophy_1'"));
}

// Slots count from 0 and titles from 1; an index outside 0 to 2 gives an empty id.
TEST_F(ItemInfoTest, SkipMissionTitlesExistForTheThreeSlots) {
    EXPECT_EQ(ItemInfo::GetSkipMissionItemTitleId(0), "skipmission1");
    EXPECT_EQ(ItemInfo::GetSkipMissionItemTitleId(2), "skipmission3");
    EXPECT_EQ(ItemInfo::GetSkipMissionItemTitleId(3), "");
    EXPECT_EQ(ItemInfo::GetSkipMissionItemTitleId(-1), "");
}

} // namespace
