/*
 * Checks the in-app product catalogue: the order of its ids, what each product pays out, the
 * look-up tables, the conversion between ids and characters or boards, and the choice of store.
 * Most tests read the one catalogue that InAppData shares across the process, which the fixture
 * resets around each test; one test calls Build with small tables of its own. The store has to be
 * chosen before the catalogue is built, so tests that switch stores reset first. Failed look-ups
 * are checked through the captured log as well as through their answers.
 */
#include "store/records/InAppData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;
using Tier = InAppData::BundleTier;
using CharacterId = Characters::CharacterId;
using BoardId = Info::Boards::BoardId;
using Platform = InAppData::IapPlatform;

// The catalogue and the chosen store are static state, and some tests add a product, turn one into
// a promotion or pick iOS. The reset in SetUp also covers a catalogue left behind by a test
// outside this fixture.
class InAppDataTest : public ::testing::Test {
protected:
    void SetUp() override { InAppData::ResetForTests(); }
    void TearDown() override {
        InAppData::ResetForTests();
        // The device flavour decides the store when no test names one, so an iOS flavour left set
        // would change the custom ids that later tests see.
        engine::Application::ResetForTests();
    }
    // GoogleTest makes a new fixture object for each test, so the capture is new as well and an
    // error count speaks of that test alone.
    engine::ScopedLogCapture log;
};

// The expected ids in catalogue order, compared one by one, so a product added to the catalogue
// needs its id here at the same place. The first 33 are three runs of 11 currency tiers in the
// same order: coinstier2 is at index 1, its discount at 12 and its special discount at 23.
// Irregular spellings are part of the ids, such as the underscore in coinstier2_discount, which
// the other discounts lack.
const std::vector<std::string> kStaticIds = {
    "com.tessal.orvanes.coinstier1",
    "com.tessal.orvanes.coinstier2",
    "com.tessal.orvanes.coinstier2.5",
    "com.tessal.orvanes.coinstier3",
    "com.tessal.orvanes.coinstier4",
    "com.tessal.orvanes.coinstier5",
    "com.tessal.orvanes.keystier1",
    "com.tessal.orvanes.keystier1.5",
    "com.tessal.orvanes.keystier2",
    "com.tessal.orvanes.keystier3",
    "com.tessal.orvanes.keystier4",
    "com.tessal.orvanes.coinstier1discount",
    "com.tessal.orvanes.coinstier2_discount",
    "com.tessal.orvanes.coinstier2.5discount",
    "com.tessal.orvanes.coinstier3discount",
    "com.tessal.orvanes.coinstier4discount",
    "com.tessal.orvanes.coinstier5discount",
    "com.tessal.orvanes.keystier1discount",
    "com.tessal.orvanes.keystier1.5discount",
    "com.tessal.orvanes.keystier2discount",
    "com.tessal.orvanes.keystier3discount",
    "com.tessal.orvanes.keystier4discount",
    "com.tessal.orvaneskarrows.coinstier1specialdiscount",
    "com.tessal.orvaneskarrows.coinstier2specialdiscount",
    "com.tessal.orvaneskarrows.coinstier2.5specialdiscount",
    "com.tessal.orvaneskarrows.coinstier3specialdiscount",
    "com.tessal.orvaneskarrows.coinstier4specialdiscount",
    "com.tessal.orvaneskarrows.coinstier5specialdiscount",
    "com.tessal.orvaneskarrows.keystier1specialdiscount",
    "com.tessal.orvaneskarrows.keystier1.5specialdiscount",
    "com.tessal.orvaneskarrows.keystier2specialdiscount",
    "com.tessal.orvaneskarrows.keystier3specialdiscount",
    "com.tessal.orvaneskarrows.keystier4specialdiscount",
    "com.tessal.orvanes.doublecoins",
    "com.tessal.orvanes.doublecoinsdiscount",
    "com.tessal.orvanes.bundletier1",
    "com.tessal.orvanes.bundletier2",
    "com.tessal.orvanes.bundletier3",
    "com.tessal.orvanes.bundletier4",
    "com.tessal.orvanes.bundletier5",
    "com.tessal.orvanes.adremovaltier1",
    "com.tessal.orvanes.adremovaltier2",
    "com.tessal.orvanes.adremovaltier3",
    "com.tessal.orvanes.adremovaltier4",
    "com.tessal.orvaneboard.cairoboard02.bundletier1",
    "com.tessal.orvaneboard.cairoboard02.bundletier2",
    "com.tessal.orvaneboard.chick.bundletier1",
    "com.tessal.orvaneboard.chick.bundletier2",
    "com.tessal.orvaneskarrows.welcomepacktier01",
    "com.tessal.orvaneskarrows.welcomepacktier02",
    "com.tessal.orvaneboard.mumbai.bundletier1",
    "com.tessal.orvaneboard.mumbai.bundletier2",
    "com.tessal.orvaneboard.rioboard03.bundletier1",
    "com.tessal.orvaneboard.rioboard03.bundletier2",
    "com.tessal.orvaneboard.julyboard.bundletier1",
    "com.tessal.orvaneboard.julyboard.bundletier2",
    "com.tessal.orvaneboard.chicagoboard02.bundletier1",
    "com.tessal.orvaneboard.chicagoboard02.bundletier2",
    "com.tessal.orvanes.dubaiturboteam.bundle",
    "com.tessal.orvaneboard.barcelonaboard02.bundletier1",
    "com.tessal.orvaneboard.barcelonaboard02.bundletier2",
    "com.tessal.orvanes.singaporerunspecial.bundle",
    "com.tessal.orvanes.houstonteam.bundle",
};

TEST_F(InAppDataTest, TheStaticProductsComeFirstInTheirOrderThenOneDynamicProductPerLimitedCharacterAndBoard) {
    const std::vector<std::string> ids = InAppData::GetAllProductIds();
    // The literal 63 is used again below as the index of the first dynamic product, so it has to
    // change together with the list.
    ASSERT_EQ(kStaticIds.size(), 63u);
    // Fatal on purpose: with fewer than 63 ids, begin() + 63 in the next check would run past the
    // end.
    ASSERT_GT(ids.size(), kStaticIds.size());
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 63), kStaticIds);
    EXPECT_EQ(InAppData::inAppPurchaseCount(), static_cast<int32_t>(ids.size()));

    // After the static ones: characters first, then boards, all dynamic and bare.
    bool boards = false;
    for (size_t i = 63; i < ids.size(); ++i) {
        const InAppItemModel& product = *InAppData::Find(ids[i]);
        EXPECT_TRUE(product.isDynamic) << ids[i];
        // Both flags have to be false: a dynamic product is neither consumable nor validated.
        EXPECT_FALSE(product.isConsumable || product.isValidated) << ids[i];
        EXPECT_EQ(product.payoutAmount, 0) << ids[i];
        EXPECT_EQ(product.itemOfferType, OfferType::Normal) << ids[i];
        EXPECT_FALSE(product.bundleContents) << ids[i];
        // The flag is set at the first board and never cleared, so a character listed after a
        // board fails the type check on the next line.
        if (product.itemType == ItemType::Board) boards = true;
        EXPECT_EQ(product.itemType, boards ? ItemType::Board : ItemType::Character) << ids[i];
        // rfind with start position 0 can match only at the front, which makes it a test for the
        // prefix.
        EXPECT_EQ(ids[i].rfind(boards ? "com.tessal.orvaneboard." : "com.tessal.orvanecharacter.", 0), 0u) << ids[i];
    }
    // Without this, a catalogue that lists no board at all would pass the loop.
    EXPECT_TRUE(boards);

    struct Case {
        const char* id;
        bool listed;
    };
    const Case cases[] = {
        {"com.tessal.orvanecharacter.zombieslick", true}, // limited
        {"com.tessal.orvanecharacter.slick", false},      // always owned
        {"com.tessal.orvaneboard.liberty", true},         // online time limit
        {"com.tessal.orvaneboard.normal", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InAppData::Find(c.id) != nullptr, c.listed) << c.id;
}

// The kind of a product does not settle whether it is consumable: bundletier4 and the Cairo bundle
// are both of type Bundle, yet only the first can be bought again. Discounts and special discounts
// are both OfferType::Sale and name their full-price product in normalOfferId.
TEST_F(InAppDataTest, ProductsCarryTheirPayoutsKindsAndContents) {
    struct Case {
        const char* id;
        ItemType type;
        int32_t payout;
        bool consumable;
        OfferType offer;
        const char* normalOfferId;
        size_t contents;
    };
    const Case cases[] = {
        {"com.tessal.orvanes.coinstier1", ItemType::Coins, 7500, true, OfferType::Normal, "", 0},
        {"com.tessal.orvanes.coinstier5", ItemType::Coins, 1200000, true, OfferType::Normal, "", 0},
        {"com.tessal.orvanes.keystier4", ItemType::Keys, 650, true, OfferType::Normal, "", 0},
        {"com.tessal.orvanes.coinstier2_discount", ItemType::Coins, 45000, true, OfferType::Sale,
         "com.tessal.orvanes.coinstier2", 0},
        {"com.tessal.orvaneskarrows.keystier1.5specialdiscount", ItemType::Keys, 50, true, OfferType::Sale,
         "com.tessal.orvanes.keystier1.5", 0},
        {"com.tessal.orvanes.doublecoinsdiscount", ItemType::DoubleCoins, 1, false, OfferType::Sale,
         "com.tessal.orvanes.doublecoins", 0},
        {"com.tessal.orvanes.bundletier4", ItemType::Bundle, 1, true, OfferType::Normal, "", 5},
        {"com.tessal.orvanes.adremovaltier4", ItemType::AdRemoval, 50, false, OfferType::Normal, "", 0},
        {"com.tessal.orvaneboard.cairoboard02.bundletier2", ItemType::Bundle, 1, false, OfferType::Normal, "", 3},
        {"com.tessal.orvaneskarrows.welcomepacktier02", ItemType::Bundle, 1, false, OfferType::Normal, "", 4},
        {"com.tessal.orvanes.houstonteam.bundle", ItemType::Bundle, 1, false, OfferType::Normal, "", 4},
    };
    for (const Case& c : cases) {
        InAppData::Product product = InAppData::Find(c.id);
        // An unknown id gives a null product, which the checks below would dereference, so the
        // test stops here.
        ASSERT_TRUE(product) << c.id;
        EXPECT_EQ(product->itemType, c.type) << c.id;
        EXPECT_EQ(product->payoutAmount, c.payout) << c.id;
        EXPECT_EQ(product->isConsumable, c.consumable) << c.id;
        EXPECT_EQ(product->itemOfferType, c.offer) << c.id;
        EXPECT_EQ(product->normalOfferId, c.normalOfferId) << c.id;
        // A product that is no bundle may have no contents list at all; that counts as 0 items,
        // the same as an empty list.
        EXPECT_EQ(product->bundleContents ? product->bundleContents->size() : 0u, c.contents) << c.id;
    }

    // The Cairo tier 1 holds the board's second theme; bundle tiers keep their order.
    const auto& cairo = *InAppData::Find("com.tessal.orvaneboard.cairoboard02.bundletier1")->bundleContents;
    // The size is asserted before indexing, since a shorter list would make the reads below go out
    // of range.
    ASSERT_EQ(cairo.size(), 2u);
    EXPECT_EQ(cairo[0].type, ItemType::Board);
    EXPECT_EQ(cairo[0].boardId(), BoardId::cairoBoard02);
    EXPECT_EQ(cairo[1].type, ItemType::BoardAbility);
    EXPECT_EQ(cairo[1].themeIdentifier(), HoverboardThemes::ThemeIdentifier::cairoBoard02Theme02);
    const auto& tier2 = *InAppData::Find("com.tessal.orvanes.bundletier2")->bundleContents;
    ASSERT_EQ(tier2.size(), 4u);
    // The position matters as well as the item: the keys are second in the bundle.
    EXPECT_EQ(tier2[1].type, ItemType::Keys);
    EXPECT_EQ(tier2[1].amount, 10);
    EXPECT_EQ(InAppData::Find("com.tessal.orvanes.bundletier2")->displayName, "INAPP_DATA_BUNDLE_TIER_TWO");
    const auto& dubai = *InAppData::Find("com.tessal.orvanes.dubaiturboteam.bundle")->bundleContents;
    // The character is the third item, and it is macauCharacter01 although the product id speaks
    // of Dubai; the contents cannot be told from the id.
    EXPECT_EQ(dubai[2].characterId(), CharacterId::macauCharacter01);
    // Build logs an error for a missing record or a duplicate id, so a count of 0 shows that the
    // real tables hold neither.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// The look-ups report a miss in different ways: an empty string for discount ids, nullopt for
// online settings ids, and for bundles the text "TierNotFound" or Tier::None together with a
// logged error.
TEST_F(InAppDataTest, LookUpsAnswerTheirTables) {
    EXPECT_EQ(InAppData::GetDiscountIdForNormalOffer("com.tessal.orvanes.coinstier2"),
              "com.tessal.orvanes.coinstier2_discount");
    EXPECT_EQ(InAppData::GetSpecialDiscountIdForNormalOffer("com.tessal.orvanes.keystier3"),
              "com.tessal.orvaneskarrows.keystier3specialdiscount");
    // Double coins has a discount product, but it is no currency tier.
    EXPECT_EQ(InAppData::GetDiscountIdForNormalOffer("com.tessal.orvanes.doublecoins"), "");
    // The table goes one way, from the normal offer to its discount; a discount id is no key in
    // it.
    EXPECT_EQ(InAppData::GetDiscountIdForNormalOffer("com.tessal.orvanes.coinstier2_discount"), "");

    // The settings ids have a numbering of their own, unlike the tier in the product id:
    // keystier1.5 is in_app_tier_6_5.
    EXPECT_EQ(InAppData::GetInAppOnlineSettingsId("com.tessal.orvanes.keystier1.5"), "in_app_tier_6_5");
    EXPECT_EQ(InAppData::GetInAppOnlineSettingsId("com.tessal.orvanes.doublecoins"), "in_app_double_coins");
    EXPECT_EQ(InAppData::GetInAppOnlineSettingsId("com.tessal.orvanes.coinstier1discount"), std::nullopt);
    EXPECT_EQ(InAppData::GetIgnoredInAppOnlineSettingsId("com.tessal.orvanes.coinstier2.5"), "ignore_in_app_tier_2_5");
    EXPECT_EQ(InAppData::GetIgnoredInAppOnlineSettingsId("com.tessal.orvanes.doublecoins"), std::nullopt);
    // 12 is the 11 currency tiers and double coins; the ignore list has no entry for double coins
    // and so holds 11.
    EXPECT_EQ(InAppData::IN_APP_TIERS_ONLINE_SETTINGS_IDS().size(), 12u);
    EXPECT_EQ(InAppData::IGNORED_IN_APP_TIERS_ONLINE_SETTINGS_IDS().size(), 11u);

    struct TierCase {
        Tier tier;
        const char* id;
    };
    const TierCase tiers[] = {{Tier::BundleTier1, "com.tessal.orvanes.bundletier1"},
                              {Tier::BundleTier5, "com.tessal.orvanes.bundletier5"}};
    for (const TierCase& c : tiers) {
        EXPECT_EQ(InAppData::GetBundleId(c.tier), c.id);
        // The id found for a tier has to lead back to the same tier, so the two tables cannot
        // drift apart at either end.
        EXPECT_EQ(InAppData::GetBundleTier(c.id), c.tier);
    }
    // Has to come before the failing look-ups below, because the capture keeps adding up their
    // errors.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    EXPECT_EQ(InAppData::GetBundleId(Tier::None), "TierNotFound");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Bundle ID could not be found. BundleTier: None"));
    // A number outside the named tiers is answered like None instead of being used as an index.
    EXPECT_EQ(InAppData::GetBundleId(static_cast<Tier>(9)), "TierNotFound");
    // A product that exists but is no bundle gives None too, and the log names the id that was
    // asked for.
    EXPECT_EQ(InAppData::GetBundleTier("com.tessal.orvanes.coinstier2_discount"), Tier::None);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Bundle Tier could not be found. BundleID: "
                                                      "com.tessal.orvanes.coinstier2_discount. Returning None"));

    // Seven boards with two bundle tiers each make 14, in the order of the static list: the Cairo
    // pair takes indexes 0 and 1, so chick starts at 2.
    EXPECT_EQ(InAppData::GetInAppBoardBundleTiers().size(), 14u);
    EXPECT_EQ(InAppData::GetInAppBoardBundleTiers()[2], "com.tessal.orvaneboard.chick.bundletier1");
    // Six coin tiers come first, counting 2.5, so index 6 is the first key tier.
    EXPECT_EQ(InAppData::GetCurrencyTiers()[6], "com.tessal.orvanes.keystier1");
    // The closing dot is part of each prefix: without it, "com.tessal.orvanes" would also match
    // the start of ids under "com.tessal.orvaneskarrows.".
    EXPECT_EQ(InAppData::GetInAppPrefixes(),
              (std::vector<std::string>{"com.tessal.orvaneskarrows.", "com.tessal.orvanes.",
                                        "com.tessal.orvanecharacter.", "com.tessal.orvaneboard."}));
}

// Stripping and recognising both work on the text of the id, so they answer for ids that are not
// in the catalogue too; an id with a foreign prefix comes back unchanged.
TEST_F(InAppDataTest, PrefixesAreStrippedAndRecognised) {
    struct Case {
        const char* id;
        const char* stripped;
        bool character;
        bool board;
    };
    const Case cases[] = {
        {"com.tessal.orvanes.coinstier1", "coinstier1", false, false},
        {"com.tessal.orvaneskarrows.welcomepacktier01", "welcomepacktier01", false, false},
        {"com.tessal.orvaneboard.chick.bundletier2", "chick.bundletier2", false, true},
        {"com.tessal.orvanecharacter.zombieslick", "zombieslick", true, false},
        {"org.other.thing", "org.other.thing", false, false},
        // Every occurrence goes, not only the leading one.
        {"com.tessal.orvanes.com.tessal.orvanes.x", "x", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InAppData::StripProductPrefixes(c.id), c.stripped) << c.id;
        EXPECT_EQ(InAppData::InappidIsDynamicLimitedCharacterPurchase(c.id), c.character) << c.id;
        EXPECT_EQ(InAppData::InappidIsDynamicLimitedBoardPurchase(c.id), c.board) << c.id;
    }
    // The static board bundles share the prefix of the dynamic boards and are recognised as well,
    // although their products do not have isDynamic set. A true answer therefore does not mean
    // that the rest of the id is a board's name: for "chick.bundletier2" it is not.
    for (const std::string& id : InAppData::GetInAppBoardBundleTiers())
        EXPECT_TRUE(InAppData::InappidIsDynamicLimitedBoardPurchase(id)) << id;
}

// Going out, the enum member's name is put in lower case behind the prefix: dubaiCharacter01
// becomes "dubaicharacter01". Coming back, the name is matched without regard to case, since the
// lower-case id no longer has the member's capitals.
TEST_F(InAppDataTest, ProductIdsConvertToCharactersAndBoardsAndBack) {
    EXPECT_EQ(InAppData::ConvertCharacterTypeToDynamicPurchaseId(CharacterId::dubaiCharacter01),
              "com.tessal.orvanecharacter.dubaicharacter01");
    EXPECT_EQ(InAppData::ConvertBoardTypeToDynamicPurchaseId(BoardId::barcelonaBoard02),
              "com.tessal.orvaneboard.barcelonaboard02");

    struct Case {
        const char* id;
        bool found;
        CharacterId character;
    };
    const Case characters[] = {
        {"com.tessal.orvanecharacter.dubaicharacter01", true, CharacterId::dubaiCharacter01},
        {"com.tessal.orvanecharacter.DubaiCharacter01", true, CharacterId::dubaiCharacter01},
        {"com.tessal.orvanecharacter.nobody", false, CharacterId{}},
        {"", false, CharacterId{}},
    };
    for (const Case& c : characters) {
        // Starts at a value that no case expects, so the check on out shows that a failed
        // conversion overwrites it with CharacterId{} and does not leave it alone.
        CharacterId out = CharacterId::volt;
        EXPECT_EQ(InAppData::TryConvertDynamicPurchaseIdToCharacterType(c.id, out), c.found) << c.id;
        EXPECT_EQ(out, c.character) << c.id;
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u); // the character version logs nothing

    // Starts at chick for the same reason: the first call has to replace it, and the failed call
    // below has to set it back to BoardId{}.
    BoardId board = BoardId::chick;
    EXPECT_TRUE(InAppData::TryConvertDynamicBoardIdToBoardType("com.tessal.orvaneboard.JulyBoard", board));
    EXPECT_EQ(board, BoardId::julyBoard);
    EXPECT_FALSE(InAppData::TryConvertDynamicBoardIdToBoardType("com.tessal.orvaneboard.nothing", board));
    EXPECT_EQ(board, BoardId{});
    // The message quotes 'nothing', the part behind the prefix, so the prefix is taken off before
    // the name is looked up.
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "InAppData: ConvertDynamicBoardIdToBoardType conversion failed. Must be a custom "
                              "dynamic ID: Requested value 'nothing' was not found."));
}

// The Halloween board sells under a custom id with capital letters on iOS only.
TEST_F(InAppDataTest, CustomIdsApplyOnTheirStoreAndAreReadBackInAnyCase) {
    struct Case {
        Platform platform;
        const char* productId;
    };
    const Case cases[] = {
        {Platform::IOS, "com.tessal.orvaneboard.halloweenboard01v2"},
        {Platform::Android, "com.tessal.orvaneboard.halloweenboard01"},
        {Platform::Kindle, "com.tessal.orvaneboard.halloweenboard01"},
        {Platform::Other, "com.tessal.orvaneboard.halloweenboard01"},
    };
    for (const Case& c : cases) {
        // The store can no longer be changed once the catalogue is built, so each case resets
        // before it chooses.
        InAppData::ResetForTests();
        InAppData::UseIapPlatform(c.platform);
        EXPECT_EQ(InAppData::ConvertBoardTypeToDynamicPurchaseId(BoardId::halloweenBoard01), c.productId);
        BoardId board{};
        EXPECT_TRUE(InAppData::TryConvertDynamicBoardIdToBoardType(c.productId, board)) << c.productId;
        EXPECT_EQ(board, BoardId::halloweenBoard01) << c.productId;
    }
    // The loop ends with the store set to Other, so iOS has to be chosen anew on a reset
    // catalogue.
    InAppData::ResetForTests();
    InAppData::UseIapPlatform(Platform::IOS);
    BoardId board{};
    EXPECT_TRUE(InAppData::TryConvertDynamicBoardIdToBoardType("COM.TESSAL.ORVANEBOARD.HALLOWEENBOARD01V2", board));
    EXPECT_EQ(board, BoardId::halloweenBoard01);
    // Not on another store.
    InAppData::ResetForTests();
    InAppData::UseIapPlatform(Platform::Android);
    // Here the id has to be read as a member name, and "halloweenBoard01v2" is none; the plain
    // halloweenboard01 is what this store sells.
    EXPECT_FALSE(InAppData::TryConvertDynamicBoardIdToBoardType("com.tessal.orvaneboard.halloweenBoard01v2", board));
}

// The dynamic ids depend on the store, so a change after the build would leave ids in the
// catalogue that the conversions no longer agree with.
TEST_F(InAppDataTest, TheStoreIsFixedOnceTheCatalogueIsBuilt) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    // No store was named, so it follows from the device flavour.
    EXPECT_EQ(InAppData::iapPlatform(), Platform::IOS);
    // This look-up builds the catalogue, and finding the v2 id shows that it was built for iOS.
    EXPECT_TRUE(InAppData::Find("com.tessal.orvaneboard.halloweenboard01v2"));
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    // The new flavour is passed over, while naming another store outright is refused with a logged
    // error; the platform stays iOS after both.
    InAppData::UseIapPlatform(Platform::Android);
    EXPECT_EQ(InAppData::iapPlatform(), Platform::IOS);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "the catalogue is built"));
}

TEST_F(InAppDataTest, AddedProductsGoLastAndIdsAreNotReplaced) {
    // Taken before anything is added, so the later counts can be checked against it without
    // knowing how many dynamic products there are.
    const int32_t count = InAppData::inAppPurchaseCount();
    auto extra = std::make_shared<InAppItemModel>();
    extra->itemId = "com.tessal.orvanes.storeonly";
    extra->isDynamic = true;
    EXPECT_TRUE(InAppData::AddProduct(extra));
    EXPECT_EQ(InAppData::GetAllProductIds().back(), "com.tessal.orvanes.storeonly");
    auto again = std::make_shared<InAppItemModel>();
    again->itemId = "com.tessal.orvanes.coinstier1";
    // The id is taken, so the new record is turned away and the first one stays; the payout of
    // 7500 below shows that its fields were not overwritten either.
    EXPECT_FALSE(InAppData::AddProduct(again));
    EXPECT_EQ(InAppData::inAppPurchaseCount(), count + 1);
    EXPECT_EQ(InAppData::Find("com.tessal.orvanes.coinstier1")->payoutAmount, 7500);

    const std::string comma = InAppData::commaSeparatedProductIds();
    EXPECT_EQ(comma.rfind("com.tessal.orvanes.coinstier1,com.tessal.orvanes.coinstier2,", 0), 0u);
    // There are count + 1 products by now and commas stand only between ids, so there are count of
    // them; three products would give two commas.
    EXPECT_EQ(static_cast<int32_t>(std::count(comma.begin(), comma.end(), ',')), count);
    const std::string lines = InAppData::OutputAllInapps();
    // Here each product ends its own line, the last one included, so the line breaks equal the
    // number of products: three products would give three.
    EXPECT_EQ(static_cast<int32_t>(std::count(lines.begin(), lines.end(), '\n')), count + 1);
}

// GetAllWithItemAndOfferType gives a range that looks at the products when it is walked, not a
// list made at the time of the call.
TEST_F(InAppDataTest, ProductsOfAKindAreReadWhenEnumerated) {
    auto keys = InAppData::GetAllWithItemAndOfferType(ItemType::Keys, OfferType::Sale);
    std::vector<std::string> ids;
    for (const InAppData::Product& product : keys)
        ids.push_back(*product->itemId);
    // Five key tiers, each with a discount and a special discount, make 10. They come in catalogue
    // order, so all the discounts stand before the special ones.
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), "com.tessal.orvanes.keystier1discount");
    EXPECT_EQ(ids.back(), "com.tessal.orvaneskarrows.keystier4specialdiscount");

    auto promotions = InAppData::GetAllWithItemAndOfferType(ItemType::Coins, OfferType::Promotion);
    EXPECT_EQ(std::distance(promotions.begin(), promotions.end()), 0);
    // Find gives the catalogue's own product, so the change is seen by everyone until the next
    // reset. The range was taken before it, and walking the same range again now finds one
    // product.
    InAppData::Find("com.tessal.orvanes.coinstier3")->ConvertToPromotion(10);
    EXPECT_EQ(std::distance(promotions.begin(), promotions.end()), 1);
}

// Small tables show what the real ones never hold: missing records and duplicate ids.
TEST_F(InAppDataTest, MissingRecordsAndDuplicateIdsAreLoggedAndSkipped) {
    // Four characters, one for each outcome: tony gets a product, volt has no record, elfrivet
    // repeats tony's custom id, and slick has no online settings and so is not sold.
    OrderedMap<CharacterId, Characters::Model> characters;
    Characters::Model limited;
    limited.hasOnlineSettings = true;
    limited.overrideDynamicIapIdAndroid = true;
    // The capital letter is deliberate: the id ends up in the map as "shared", so ids are lowered
    // before they are compared or stored.
    limited.dynamicIapId = "com.tessal.orvanecharacter.Shared";
    characters.insert_or_assign(CharacterId::tony, limited);
    characters.insert_or_assign(CharacterId::elfrivet, limited);
    Characters::Model permanent;
    characters.insert_or_assign(CharacterId::slick, permanent);
    // The order list drives the walk and the table is only looked up, so volt is listed here
    // without a record to provoke the error. Of two characters with one id, the earlier in this
    // list keeps it.
    const std::vector<CharacterId> characterOrder = {CharacterId::tony, CharacterId::volt, CharacterId::elfrivet,
                                                     CharacterId::slick};

    OrderedMap<BoardId, Info::Boards::Board> boards;
    Info::Boards::Board hidden;
    // Being hidden until unlocked is enough for a board to get a product; this one has no online
    // time limit.
    hidden.unlockType = PurchaseData::UnlockType::HiddenUntilUnlocked;
    boards.insert_or_assign(BoardId::starboard, hidden);
    Info::Boards::Board timed;
    timed.hasOnlineTimeLimit = true;
    timed.overrideDynamicIapIdAndroid = true;
    // Set to the id that starboard gets from its member name, so a custom id collides with a
    // derived one. Starboard comes first in boardOrder and keeps it; miami is logged and left out.
    timed.dynamicIapId = "com.tessal.orvaneboard.starboard";
    boards.insert_or_assign(BoardId::miami, timed);
    // A board with default values is neither hidden nor limited in time, so it gets no product and
    // logs no error.
    boards.insert_or_assign(BoardId::normal, Info::Boards::Board{});
    const std::vector<BoardId> boardOrder = {BoardId::starboard, BoardId::miami, BoardId::rome, BoardId::normal};

    const InAppData::ProductMap map =
        InAppData::Build({characters, characterOrder, boards, boardOrder, Platform::Android});
    std::vector<std::string> dynamic;
    // Build puts the static products into the map as well, so they are filtered out before
    // comparing. Two ids remain from eight entries: two had no record, two were duplicates and two
    // are not sold this way.
    for (const auto& [id, product] : map)
        if (product->isDynamic) dynamic.push_back(id);
    EXPECT_EQ(dynamic,
              (std::vector<std::string>{"com.tessal.orvanecharacter.shared", "com.tessal.orvaneboard.starboard"}));
    // A missing record is logged and passed over, and the walk goes on: elfrivet, listed after
    // volt, is still reached and reports its duplicate.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Character data doesn't contain entry for volt"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "InAppData already contains characterId "
                                                      "com.tessal.orvanecharacter.shared"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Cannot find rome in the board data dictionary"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Duplicate key com.tessal.orvaneboard.starboard in inAppData "
                                                      "dictonary"));

    // Off the store whose override is set, the member names apply and nothing collides.
    const InAppData::ProductMap other =
        InAppData::Build({characters, characterOrder, boards, boardOrder, Platform::IOS});
    // Only the Android override flag is set, so on iOS dynamicIapId is not used and each id comes
    // from the member's name. Tony and elfrivet no longer share one, and miami no longer takes
    // starboard's.
    EXPECT_TRUE(other.contains("com.tessal.orvanecharacter.tony"));
    EXPECT_TRUE(other.contains("com.tessal.orvanecharacter.elfrivet"));
    EXPECT_TRUE(other.contains("com.tessal.orvaneboard.miami"));
}

} // namespace
