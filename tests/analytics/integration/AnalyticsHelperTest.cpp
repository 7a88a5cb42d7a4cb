/*
 * Checks the conversions that feed the analytics events: store price texts to numbers, Android
 * system texts to one fixed form, save contents to balances, and rewards to the fields of a gain.
 * Conversions that need no save run as plain tests, while those that read balances, deals or
 * missions run on the platform fixture. Tables of cases hold most of the rules, so a new rule
 * usually means a new row. Input that cannot be converted gives a fallback value, often together
 * with a logged error, and the tests check both.
 */
#include "analytics/integration/AnalyticsHelper.h"

#include "engine/loop/Debug.h"
#include "platform/PlatformFixture.h"
#include "progression/collection/CharacterManager.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/records/PurchaseData.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/store/records/StoreEventFillerDealSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using VARNOK::Components::Analytics::Integration::AnalyticsHelper;
using ItemType = InAppItemModel::ItemType;

// A price as the store shows it, in UTF-8, and the number expected. An expected -1 stands for a
// text that has digits but whose separators make no sense as a price.
struct PriceCase {
    std::string text;
    float expected;
};

TEST(AnalyticsHelperPrice, LocalisedPricesReadAsPlainNumbers) {
    // Two digits after the last separator make it the decimal mark, whichever sign it is:
    // "1.234,56" and "1,234.56" both give 1234.56. Some texts are split into two literals because
    // a hex escape in C++ takes in every hex digit that follows; written in one piece, the bytes
    // of the currency sign would swallow the "1" of the price.
    const PriceCase cases[] = {
        {"\xE2\x82\xAC"
         "1,99",
         1.99f},                   // €1,99
        {"1 234,56 kr", 1234.56f}, // the blank goes first, the comma is the decimal point
        {"1.234,56 kr", 1234.56f},
        {"1,234.56", 1234.56f},
        {"1.234.567", 1234567.0f},   // a repeated separator groups
        {"Rs. 150", 150.0f},         // the leading point is dropped
        {"1,99\xE2\x82\xAC", 1.99f}, // 1,99€
        {"US$ 0.99", 0.99f},
        {"\xC2\xA5"
         "120",
         120.0f}, // ¥120
        {"0.99", 0.99f},
        {"1\xC2\xA0"
         "234,56 z\xC5\x82",
         1234.56f},                   // a no-break space is skipped, not a separator
        {"12,5 \xE2\x82\xAC", -1.0f}, // one place after the separator
        {"1.5", -1.0f},
        {"1,2,3", -1.0f}, // separators less than three places apart
    };
    // The float comparison allows for rounding in the last places, which values such as 1.99 need,
    // as they have no exact binary form.
    for (const PriceCase& c : cases)
        EXPECT_FLOAT_EQ(AnalyticsHelper::GetLocalCurrencyPriceAsFloat(c.text, ItemType::Coins, "coins"), c.expected)
            << c.text;
}

// Zero is the answer for a text with no digits at all, which keeps it apart from the -1 for digits
// that do not form a price.
TEST(AnalyticsHelperPrice, TextWithoutANumberIsZeroWithAnError) {
    for (const char* text : {"", "free", "\xE2\x82\xAC"}) {
        // A fresh capture for each text, so that every one of them has to log its own error and
        // cannot pass on an earlier one's.
        engine::ScopedLogCapture log;
        EXPECT_EQ(AnalyticsHelper::GetLocalCurrencyPriceAsFloat(text, ItemType::Keys, "keys"), 0.0f) << text;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Could not parse the price and currency for the item type "
                                                          "of Keys with item id keys"))
            << text;
    }
}

TEST(AnalyticsHelperPrice, DigitsAreFound) {
    EXPECT_TRUE(AnalyticsHelper::ContainsDigits("Rs. 1"));
    EXPECT_FALSE(AnalyticsHelper::ContainsDigits("Rs. "));
    EXPECT_FALSE(AnalyticsHelper::ContainsDigits(""));
}

struct OsCase {
    std::string deviceOs;
    std::string expected;
};

// The result is built from two parts, the version and the API level, and the level decides whether
// the version is believed. The build number in brackets is dropped.
TEST(AnalyticsHelperOs, AndroidSystemTextsAreNormalised) {
    // 4.0.3 is replaced at level 14 and kept at level 15. When the text gives no full version, the
    // level's own is used, as 9.0.x for level 28. A level that is read but not in the table stays
    // in the result beside 0.0.0 fx, as for 20 and 29. When no level can be read, both parts are
    // zero and there is no fx; the single digit in "API-2" counts as such a case.
    const OsCase cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)", "Android OS 8.1.0 / API-27"},
        {"Android OS 4.0.3 / API-14 (IML74K)", "Android OS 4.0.x fx / API-14"}, // the version disagrees with the level
        {"Android OS 4.0.3 / API-15 (IML74K)", "Android OS 4.0.3 / API-15"},
        {"Android OS 9 / API-28 (PPR1)", "Android OS 9.0.x / API-28"}, // no version: the level's
        {"Android OS_[beta] 7.1 / API-25", "Android OS 7.1 / API-25"},
        {"Android OS 10.0.0 / API-29", "Android OS 0.0.0 fx / API-29"},      // a level the table lacks
        {"Android OS 8.1.0 / API-26 / API-27", "Android OS 8.1.0 / API-27"}, // the last level on the line
        {"Linux / API-23", "Android OS 6.0.x / API-23"},                     // the derived version passes
        {"Linux / API-14", "Android OS 4.0.x fx / API-14"},
        {"Linux / API-19", "Android OS 4.4.x fx / API-19"},
        {"Linux / API-20", "Android OS 0.0.0 fx / API-20"},
        {"Android OS 8.1.0 / API-2", "Android OS 0.0.0 / API-0"},
        {"Windows 11", "Android OS 0.0.0 / API-0"},
        {"", "Android OS 0.0.0 / API-0"},
    };
    for (const OsCase& c : cases)
        EXPECT_EQ(AnalyticsHelper::GetAndroidDeviceOsString(c.deviceOs), c.expected) << c.deviceOs;
}

// Adds nothing to the platform fixture but a suite name of its own, for the tests that touch the
// save or the managers behind it.
class AnalyticsHelperSaveTest : public PlatformTest {};

TEST_F(AnalyticsHelperSaveTest, BalancesComeFromTheSave) {
    InventorySave::SetCoins(1234);
    InventorySave::SetKeys(17);
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, 3);
    // The function wants a character for every item type, but the types asked here do not depend
    // on one, so the same character serves for all of them.
    const auto any = Characters::CharacterId::slick;
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::Coins, any), 1234);
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::DoubleCoins, any), 1234);
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::Keys, any), 17);
    // Compared with the save and not with 3, since the save may hold hoverboards before the
    // increase.
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::Hoverboards, any),
              InventorySave::GetAmount(UpgradeType::hoverboard));
    // A board is held or not and has no stock to count, so its balance after a gain is 1.
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::Board, any), 1);
    engine::ScopedLogCapture log;
    // A bundle has no balance of its own. The -1 cannot be mistaken for an empty stock, which
    // would be 0.
    EXPECT_EQ(AnalyticsHelper::GetItemBalance(ItemType::Bundle, any), -1);
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "Undefined item balance for item type 'Bundle'. Returning '-1'."));
}

TEST(AnalyticsHelperShop, ShopItemsAreTokensOrBoxes) {
    using Shop = IngameShopItems::IngameShopItemType;
    EXPECT_EQ(AnalyticsHelper::ItemTypeForIngameShopItemType(Shop::fillercharactertokens), ItemType::CharacterToken);
    EXPECT_EQ(AnalyticsHelper::ItemTypeForIngameShopItemType(Shop::fillersupermysterybox), ItemType::Gachabox);
    engine::ScopedLogCapture log;
    // The cast makes a value that matches neither of the two shop items, to reach the fallback
    // branch.
    EXPECT_EQ(AnalyticsHelper::ItemTypeForIngameShopItemType(static_cast<Shop>(7)), ItemType::Undefined);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Missing logic for deriving Item Title ID from shop item type '7'. Returning empty."));
}

TEST_F(AnalyticsHelperSaveTest, AShopItemsBalanceIsTheFillerDealsTokensAndNoBoxes) {
    using Shop = IngameShopItems::IngameShopItemType;
    const auto character = Characters::CharacterId::facebookRewardCharacter01;
    // Two tokens are collected before any deal is set, so the 0 expected next comes from the
    // absent deal and not from a character without tokens.
    CharacterManager::CollectToken(character, 2);
    UserSave::SetCurrentStoreFillerDeal(nullptr);
    EXPECT_EQ(AnalyticsHelper::GetItemBalanceForIngameShopItem(Shop::fillercharactertokens), 0)
        << "no deal on offer names no character";
    // With a deal on offer, the deal decides whose tokens are counted; the shop item itself does
    // not name a character.
    auto deal = std::make_shared<StoreEventFillerDealSaveData>();
    deal->fillerDealTokenType = character;
    UserSave::SetCurrentStoreFillerDeal(deal);
    EXPECT_EQ(AnalyticsHelper::GetItemBalanceForIngameShopItem(Shop::fillercharactertokens),
              CharacterManager::GetCollectedTokens(character));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(CharacterManager::GetCollectedTokens(character), 0);
    EXPECT_EQ(AnalyticsHelper::GetItemBalanceForIngameShopItem(Shop::fillersupermysterybox), 0);
    engine::ScopedLogCapture log;
    // Boxes give 0 as a regular answer, whereas an unknown item gives -1 and an error, so the two
    // can be told apart.
    EXPECT_EQ(AnalyticsHelper::GetItemBalanceForIngameShopItem(static_cast<Shop>(9)), -1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Missing logic for deriving Item Balance from shop item type '9'. Returning -1."));
}

TEST(AnalyticsHelperSocial, TheSocialLoginsCoinsAreCoinsAndAnyOtherRewardIsUndefined) {
    using Reward = FacebookRewardsInfo::FacebookRewardType;
    EXPECT_EQ(AnalyticsHelper::ConvertFacebookRewardToItemType(Reward::Coins), ItemType::Coins);
    engine::ScopedLogCapture log;
    // A cast value outside the handled reward types: the converter has to answer with Undefined
    // and log the number, not fall back to coins.
    EXPECT_EQ(AnalyticsHelper::ConvertFacebookRewardToItemType(static_cast<Reward>(4)), ItemType::Undefined);
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "Unhandled reward type 4 received when converting to item type."));
}

TEST_F(AnalyticsHelperSaveTest, TheMissionSetTextCountsSetsFromOne) {
    // The current set is stored from zero, so 4 is written as 5. The completed count is a plain
    // count and stays 12, which gives "5_12".
    PlayerSave::SetCurrentMissionSet(4);
    PlayerSave::SetMissionSetCompletedCount(12);
    EXPECT_EQ(AnalyticsHelper::GetVarnokAnalyticsMissionSetString(), "5_12");
}

} // namespace

namespace {

using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;
using Source = Info::ObtainableItemSource;

// Builds a reward whose numbers all differ, so a test can see which field a result came from: 9001
// is the box's own id, 55 the analytics source id and 7 the amount.
CelebrationReward Reward(CelebrationRewardOrigin origin, CelebrationRewardType type,
                         UnlockItemSource unlock = UnlockItemSource::NotSet) {
    CelebrationReward reward;
    reward.CelebrationRewardOrigin = origin;
    reward.rewardType = type;
    reward.unlockItemSource = unlock;
    reward.amount = 7;
    reward.Uid = 9001;
    reward.varnokAnalyticsSourceId = 55;
    reward.varnokAnalyticsSourceMetaOrNull = "meta";
    return reward;
}

// Searches the character data for the first character that is unlocked by tokens, or by something
// else when the argument is false, so the tests name no character for either kind. Slick is the
// fallback when nothing matches.
Characters::CharacterId CharacterUnlockedBy(bool tokens) {
    for (const auto& [id, model] : Characters::characterData())
        if ((model.unlockType == PurchaseData::UnlockType::Tokens) == tokens) return id;
    return Characters::CharacterId::slick;
}

// One reward and whether its payout counts as a gain. The tokenCharacter flag selects the
// character, which decides the outcome for the character unlocks.
struct PayoutCase {
    const char* name;
    CelebrationRewardOrigin origin;
    UnlockItemSource unlock;
    bool tokenCharacter;
    bool tracked;
};

TEST_F(AnalyticsHelperSaveTest, RewardsOfRecordsAndOfUnlocksReportedElsewhereAreNoGains) {
    // Origin and unlock source work together. A filler sale is tracked when it comes from a box
    // but not from an award, although an award by itself is tracked. A character unlocked by
    // tokens counts as a gain, while one that was bought does not.
    const PayoutCase cases[] = {
        {"a high score", CelebrationRewardOrigin::NewHighScore, UnlockItemSource::NotSet, false, false},
        {"a tournament", CelebrationRewardOrigin::ZurEra, UnlockItemSource::NotSet, false, false},
        {"an award", CelebrationRewardOrigin::Award, UnlockItemSource::NotSet, false, true},
        {"a filler sale from a box", CelebrationRewardOrigin::MysteryBox, UnlockItemSource::FillerSale, false, true},
        {"a filler sale elsewhere", CelebrationRewardOrigin::Award, UnlockItemSource::FillerSale, false, false},
        {"a board unlock", CelebrationRewardOrigin::BoardUnlock, UnlockItemSource::NotSet, false, false},
        {"a bundle unlock", CelebrationRewardOrigin::BundleUnlock, UnlockItemSource::NotSet, false, false},
        {"a token character", CelebrationRewardOrigin::CharacterUnlock, UnlockItemSource::NotSet, true, true},
        {"a bought character", CelebrationRewardOrigin::CharacterUnlock, UnlockItemSource::NotSet, false, false},
    };
    for (const PayoutCase& c : cases) {
        CelebrationReward reward = Reward(c.origin, CelebrationRewardType::coins, c.unlock);
        reward.characterId = CharacterUnlockedBy(c.tokenCharacter);
        EXPECT_EQ(AnalyticsHelper::ShouldTrackRewardPayout(reward), c.tracked) << c.name;
    }
}

TEST_F(AnalyticsHelperSaveTest, ARewardBecomesTheGainsSourceItemAndAmounts) {
    InventorySave::SetKeys(12);
    // For a box the gain points to the box itself: the source id is the Uid 9001 and not 55, and
    // the reward's meta text is dropped.
    const auto box = AnalyticsHelper::ConvertRewardToItemAddedParameters(
        Reward(CelebrationRewardOrigin::SuperMysteryBox, CelebrationRewardType::keys));
    EXPECT_EQ(box.source, Source::Gachabox);
    EXPECT_EQ(box.sourceId, 9001) << "the box's own id";
    EXPECT_FALSE(box.sourceMeta);
    EXPECT_EQ(box.itemType, ItemType::Keys);
    EXPECT_EQ(box.itemTitleId, ItemInfo::GetItemTitleId(ItemType::Keys));
    // The balance is the 12 keys in the save; the 7 from the reward are not added on top, which
    // would give 19.
    EXPECT_EQ(box.itemBalanceAfter, 12);
    EXPECT_EQ(box.itemDelta, 7);

    // For unlocked items the unlock source picks the gain's source, and the reward's own source id
    // and meta pass through unchanged, even when the source comes out as None.
    const std::pair<UnlockItemSource, Source> unlocks[] = {
        {UnlockItemSource::FreeCoins, Source::RewardedVideo},
        {UnlockItemSource::VideoAdPrizePause, Source::None},
        {UnlockItemSource::WelcomeBackFreeReward, Source::FreeUnlock}};
    for (const auto& [unlock, source] : unlocks) {
        const auto p = AnalyticsHelper::ConvertRewardToItemAddedParameters(
            Reward(CelebrationRewardOrigin::UnlockItem, CelebrationRewardType::coins, unlock));
        EXPECT_EQ(p.source, source) << static_cast<int>(unlock);
        EXPECT_EQ(p.sourceId, 55);
        EXPECT_EQ(p.sourceMeta, "meta");
    }
    // A token's title is the character's title with "token_" in front, so tokens and the character
    // itself stay distinct items.
    CelebrationReward token = Reward(CelebrationRewardOrigin::Award, CelebrationRewardType::token);
    token.characterId = Characters::CharacterId::rivet;
    EXPECT_EQ(AnalyticsHelper::ConvertRewardToItemAddedParameters(token).itemTitleId,
              "token_" + ItemInfo::GetItemTitleId(Characters::CharacterId::rivet, std::nullopt));

    // A medal from a high score has neither a known source nor an item. The conversion still
    // returns a result, with an empty title and a balance of -1, and logs one error for each of
    // the three parts it could not fill.
    engine::ScopedLogCapture log;
    const auto medal = AnalyticsHelper::ConvertRewardToItemAddedParameters(
        Reward(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::medal));
    EXPECT_EQ(medal.itemType, ItemType::Undefined);
    EXPECT_EQ(medal.itemTitleId, "");
    EXPECT_EQ(medal.itemBalanceAfter, -1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Undefined item source from origin NewHighScore"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Undefined item type & item source for reward type medal"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Undefined item balance for item type 'Undefined'"));
}

// Changes the letters A to Z and nothing else, independent of the locale; 'K' becomes 'k' by its
// distance from 'A'. The text is taken by value, so the caller's string is untouched.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A reward type with the item type and title it should give. The title may be in mixed case here,
// as the test lowers it before comparing.
struct RewardItemCase {
    const char* name;
    CelebrationRewardType type;
    ItemType itemType;
    std::string title;
};

TEST_F(AnalyticsHelperSaveTest, EachRewardTypeNamesItsItemInLowerCase) {
    const auto character = Characters::CharacterId::rivet;
    const auto board = Info::Boards::BoardId::normal;
    const RewardItemCase cases[] = {
        {"coins", CelebrationRewardType::coins, ItemType::Coins, ItemInfo::GetItemTitleId(ItemType::Coins)},
        {"double coins", CelebrationRewardType::doubleCoinsVideo, ItemType::Coins,
         ItemInfo::GetItemTitleId(ItemType::Coins)},
        {"a power-up", CelebrationRewardType::powerup, ItemType::Headstarts,
         ItemInfo::GetItemTitleId(ItemType::Headstarts)},
        {"keys", CelebrationRewardType::keys, ItemType::Keys, ItemInfo::GetItemTitleId(ItemType::Keys)},
        {"a trophy", CelebrationRewardType::trophy, ItemType::Trophy, "goldchainclock"},
        {"a special board", CelebrationRewardType::specialBoard, ItemType::Board, ItemInfo::GetItemTitleId(board)},
        {"a welcome-pack board", CelebrationRewardType::welcomePackBoard, ItemType::Board,
         ItemInfo::GetItemTitleId(board)},
        {"a character's first outfit", CelebrationRewardType::character, ItemType::Character,
         ItemInfo::GetItemTitleId(character, std::nullopt)},
    };
    for (const RewardItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every reward carries an upgrade, a trophy, a board and a character at once. The right
        // title therefore shows that the reward type chose the field, not that just one field was
        // filled.
        CelebrationReward reward = Reward(CelebrationRewardOrigin::Award, c.type);
        reward.upgradeType = UpgradeType::headstart2000;
        reward.trophyType = Info::Trophies::Trophy::goldChainClock;
        reward.boardId = board;
        reward.characterId = character;
        const auto p = AnalyticsHelper::ConvertRewardToItemAddedParameters(reward);
        EXPECT_EQ(p.itemType, c.itemType);
        // Lowering the expected side makes this check the lower-case rule too: a title returned
        // with a capital letter would fail.
        EXPECT_EQ(p.itemTitleId, Lower(c.title));
        EXPECT_EQ(p.source, Source::Award);
        EXPECT_EQ(p.itemDelta, 7);
    }
}

} // namespace
