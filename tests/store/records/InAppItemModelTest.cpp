/*
 * Checks the shop's product records in two halves: the values of a single in-app product and of
 * the entries in its bundle, then the item table read from a JSON asset. The first fixture
 * surrounds a test with a small text catalogue and a log capture, so prices fall back to a known
 * word and logged errors can be counted. The second points the resource root at a temporary folder
 * and resets the table's shared instance before and after a test, because root and instance both
 * outlive the fixture.
 */
#include "store/records/InAppItemModel.h"
#include "store/records/IngameShopItems.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "progression/records/hooks/CatalogueText.h"
#include "support/FileTestSupport.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;
using BundleItem = InAppItemModel::BundleItem;
using BoardId = Info::Boards::BoardId;
using Theme = HoverboardThemes::ThemeIdentifier;

class NoPriceText : public ICatalogueText {
public:
    // Other keys give an empty string, so "Buy" in a result can only have come through the
    // no-price key.
    std::string Get(std::string_view key) const override {
        return key == InAppItemModel::NO_PRICE_KEY ? "Buy" : std::string();
    }
};

class InAppItemModelTest : public ::testing::Test {
protected:
    void SetUp() override { CatalogueText::Install(&text); }
    // The catalogue was installed by address and text dies with the fixture, so it has to be taken
    // out here.
    void TearDown() override { CatalogueText::Remove(&text); }
    NoPriceText text;
    // GoogleTest builds a new fixture per test, so counts and matches cover what the running test
    // logged.
    engine::ScopedLogCapture log;
};

TEST_F(InAppItemModelTest, ThePriceShowsOnlyOnceTheStoreValidatedTheProduct) {
    InAppItemModel product;
    // The price is stored at once but hidden: setting the flag below reveals it without a second
    // call.
    product.SetLocalizedPrice("$0.99");
    EXPECT_EQ(product.localizedPrice(), "Buy");
    product.isValidated = true;
    EXPECT_EQ(product.localizedPrice(), "$0.99");
}

TEST_F(InAppItemModelTest, AClonesSharesTheContentsButNotTheDisplayNameAndTakesThePriceAsShown) {
    InAppItemModel source;
    source.itemId = "com.tessal.orvanes.bundletier1";
    source.displayName = "INAPP_DATA_BUNDLE_TIER_ONE";
    source.payoutAmount = 1;
    source.isConsumable = true;
    source.itemType = ItemType::Bundle;
    source.bundleContents =
        std::make_shared<std::vector<BundleItem>>(std::vector<BundleItem>{BundleItem(ItemType::Coins, 4000)});
    // Set but not validated, so source still shows "Buy" when it is cloned, and that is the price
    // the clone takes over.
    source.SetLocalizedPrice("$4.99");

    std::shared_ptr<InAppItemModel> clone = InAppItemModel::Clone(source);
    EXPECT_EQ(clone->itemId, source.itemId);
    EXPECT_EQ(clone->payoutAmount, 1);
    EXPECT_TRUE(clone->isConsumable);
    // Compares addresses, not entries: both products point at one vector, so a change made through
    // either shows in both.
    EXPECT_EQ(clone->bundleContents.get(), source.bundleContents.get());
    EXPECT_EQ(clone->displayName, "");
    // Unvalidated: the clone keeps the no-price text, even once validated itself.
    clone->isValidated = true;
    EXPECT_EQ(clone->localizedPrice(), "Buy");
    EXPECT_EQ(clone->ToString(), "currencyItemModel:itemId->com.tessal.orvanes.bundletier1");
}

TEST_F(InAppItemModelTest, APromotionRaisesThePayoutAndMarksTheOffer) {
    struct Case {
        // Added to a payout of 7500: 2500 gives 10000 and -500 gives 7000. INT32_MAX - 7500 lands
        // exactly on the limit, while INT32_MAX would overflow and is held there instead.
        int32_t increment;
        int32_t payout;
    };
    // An online-settings increment near the limit stops at the largest payout.
    for (const Case c : {Case{0, 7500}, Case{2500, 10000}, Case{-500, 7000}, Case{INT32_MAX - 7500, INT32_MAX},
                         Case{INT32_MAX, INT32_MAX}}) {
        InAppItemModel product;
        product.payoutAmount = 7500;
        product.ConvertToPromotion(c.increment);
        EXPECT_EQ(product.payoutAmount, c.payout);
        // Holds for an increment of 0 too: the offer is marked even when the payout stays at 7500.
        EXPECT_EQ(product.itemOfferType, OfferType::Promotion);
    }
}

TEST_F(InAppItemModelTest, BundleEntriesLogWhenAskedForWhatTheyDoNotCarry) {
    const BundleItem board(ItemType::Board, BoardId::chick);
    EXPECT_EQ(board.boardId(), BoardId::chick);
    // Has to come before the mismatched reads below, which log errors of their own. Reading the
    // board the entry does carry logs nothing.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    // Asking for a missing part does not throw: the getter logs an error and returns the type's
    // empty value.
    EXPECT_EQ(board.themeIdentifier(), Theme::none);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[InAppItemModel] Invalid theme identifier requested."));
    EXPECT_EQ(board.characterId(), Characters::CharacterId{});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[InAppItemModel] Invalid character type requested."));
    // A second entry is needed for the board message, since the first one does carry a board.
    const BundleItem coins(ItemType::Coins, 10);
    EXPECT_EQ(coins.boardId(), BoardId{});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[InAppItemModel] Invalid board type requested."));

    const BundleItem theme(ItemType::BoardAbility, BoardId::chick, Theme::chicky01Theme02);
    // The constructor with a board and a theme marks both as present, leaves the character
    // unmarked and sets an amount of 1.
    EXPECT_TRUE(theme.isBoardTypeValid && theme.isThemeIdentifierValid && !theme.isCharacterTypeValid);
    EXPECT_EQ(theme.amount, 1);
}

TEST_F(InAppItemModelTest, TheThemesOfABundleArePlacesAmongTheGivenBoardsThemes) {
    InAppItemModel bundle;
    // No contents have been set yet, and the answer is an empty list.
    EXPECT_TRUE(bundle.GetAllThemesForBoard(BoardId::chick).empty());
    bundle.bundleContents = std::make_shared<std::vector<BundleItem>>(
        std::vector<BundleItem>{BundleItem(ItemType::Board, BoardId::chick),
                                BundleItem(ItemType::BoardAbility, BoardId::chick, Theme::chicky01Theme02),
                                BundleItem(ItemType::BoardAbility, BoardId::chick, Theme::chicky01Theme01)});
    const int32_t first = HoverboardThemes::GetIndexForTheme(BoardId::chick, Theme::chicky01Theme01);
    const int32_t second = HoverboardThemes::GetIndexForTheme(BoardId::chick, Theme::chicky01Theme02);
    // Fixes the two places first, so that the lists expected below can be told apart from the 0
    // given for a theme the board does not have.
    EXPECT_EQ(std::vector<int32_t>({first, second}), std::vector<int32_t>({1, 2}));
    // Three entries give two places: the plain board entry adds none. The order is that of the
    // entries, Theme02 before Theme01, hence 2 before 1.
    EXPECT_EQ(bundle.GetAllThemesForBoard(BoardId::chick), std::vector<int32_t>({2, 1}));
    // The argument's board counts, not the entries'.
    EXPECT_EQ(bundle.GetAllThemesForBoard(BoardId::julyBoard), std::vector<int32_t>({0, 0}));
}

TEST_F(InAppItemModelTest, UpgradesNameTheirItemTypes) {
    struct Case {
        UpgradeType upgrade;
        ItemType type;
    };
    const Case cases[] = {
        {UpgradeType::hoverboard, ItemType::Hoverboards},
        {UpgradeType::headstart2000, ItemType::Headstarts},
        {UpgradeType::scorebooster, ItemType::Scoreboosters},
        {UpgradeType::mysterybox, ItemType::Gachabox},
        {UpgradeType::tokenmysterybox, ItemType::tokenMysteryBox},
        {UpgradeType::jetpack, ItemType::Jetpack},
        {UpgradeType::supersneakers, ItemType::SuperSneakers},
        {UpgradeType::coinmagnet, ItemType::CoinMagnet},
        {UpgradeType::doubleMultiplier, ItemType::DoubleMultiplier},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InAppItemModel::GetItemTypeFromPowerup(c.upgrade), c.type);
    // Checked before the unmapped upgrade below, which logs an error. Up to here the table's
    // upgrades must have been mapped silently.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    // An upgrade without an item type of its own falls back to Undefined, and the error names it.
    EXPECT_EQ(InAppItemModel::GetItemTypeFromPowerup(UpgradeType::letters), ItemType::Undefined);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Missing logic for deriving item type from powerup type "
                                                      "'letters'. Returning 'Undefined'."));
}

class IngameShopItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A table loaded earlier would otherwise be handed out again, and the new root would never
        // be read.
        IngameShopItems::ResetForTests();
        engine::Resources::SetRoot(folder.path().string());
    }
    void TearDown() override {
        // Drops a table read from the temporary folder, so later tests load from the root restored
        // below.
        IngameShopItems::ResetForTests();
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    }
    TempFolder folder;
};

TEST_F(IngameShopItemsTest, AMissingAssetIsLookedForAgainUntilItIsThere) {
    // A failed load gives null and is not remembered, which is why the call after the file is
    // written succeeds.
    EXPECT_EQ(IngameShopItems::instance(), nullptr);
    folder.Write("Info/IngameShopItems.json",
                 R"({"_fillerCharacterTokens": {"nameStringID": "T", "_prices": [5], "_payoutAmounts": [2]},
                     "_fillerSuperMysteryBox": {"_prices": [1, 2], "_payoutAmounts": [3, 4], "priceType": "Keys"}})");
    std::shared_ptr<const IngameShopItems> items = IngameShopItems::instance();
    ASSERT_NE(items, nullptr);
    // Once loaded, the same object is returned rather than a second reading of the file.
    EXPECT_EQ(IngameShopItems::instance(), items);
    const auto* tokens = items->GetItem(IngameShopItems::IngameShopItemType::fillercharactertokens);
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(tokens->nameStringID, "T");
    EXPECT_EQ(tokens->prices(), std::vector<int32_t>({5}));
    // The token entry in the JSON names no priceType, so this is the default. The box entry names
    // Keys.
    EXPECT_EQ(tokens->priceType, PurchaseData::UnlockType::Coins);
    const auto* boxes = items->GetItem(IngameShopItems::IngameShopItemType::fillersupermysterybox);
    EXPECT_EQ(boxes->payoutAmounts(), std::vector<int32_t>({3, 4}));
    EXPECT_EQ(boxes->priceType, PurchaseData::UnlockType::Keys);
    // A value with no item behind it gives null, so callers have to check the result.
    EXPECT_EQ(items->GetItem(static_cast<IngameShopItems::IngameShopItemType>(2)), nullptr);
}

TEST_F(IngameShopItemsTest, TheShippedAssetHoldsTheTiersItsReadersUse) {
    // Replaces the temporary root from SetUp. It must precede the first instance() call, which
    // keeps what it loads.
    engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
    std::shared_ptr<const IngameShopItems> items = IngameShopItems::instance();
    ASSERT_NE(items, nullptr);
    const auto* tokens = items->GetItem(IngameShopItems::IngameShopItemType::fillercharactertokens);
    const auto* boxes = items->GetItem(IngameShopItems::IngameShopItemType::fillersupermysterybox);
    EXPECT_GE(tokens->prices().size(), 1u);
    // Equal lengths let a price and its payout be read with the same index.
    EXPECT_EQ(tokens->prices().size(), tokens->payoutAmounts().size());
    EXPECT_GE(boxes->prices().size(), 2u);
    EXPECT_EQ(boxes->prices().size(), boxes->payoutAmounts().size());
    EXPECT_FALSE(tokens->nameStringID.empty());
    EXPECT_FALSE(boxes->nameStringID.empty());
}

} // namespace
