// The promotion assets: the activity window and its clock, the kinds' own tests,
// the board bundle's online dates and the multi-stage campaign.
#include "store/promotions/PromotionTestSupport.h"

#include <gtest/gtest.h>

#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"

namespace promotions {
namespace {

using Data::Managers::BoardManager;
using Tessal::Common::Utility::TimeUtility;

// A promotion whose own test is counted, to see when the base asks it.
class CountingPromotion : public MultiBoardPromotion {
public:
    // Mutable because the check that counts is const.
    mutable int checks = 0;
    bool IsActiveCheck() const override {
        ++checks;
        return true;
    }
};

// A clock that moves on by 0.4 s each time it is read.
class CreepingClock : public engine::IClock {
public:
    // The given ticks are what the first read returns; the step forward comes after it.
    explicit CreepingClock(int64_t ticks) : m_ticks(ticks) {}
    // Stands still; the tests here go by UTC time.
    double MonotonicSeconds() const override { return 0; }
    int64_t UtcTicks() const override {
        const int64_t now = m_ticks;
        // There are 10,000,000 ticks in a second, so 4,000,000 are 0.4 s.
        m_ticks += 4000000;
        return now;
    }

private:
    mutable int64_t m_ticks;
};

class PromotionDefinitionTest : public PromotionTest {};

// The window takes in its start and leaves out its expiry, so a promotion that ends on 10 March
// has 9 March 23:59:59 as its last second.
TEST_F(PromotionDefinitionTest, ActiveFromTheStartSecondUpToTheExpirySecond) {
    // The date helper takes day, month, year, the other way round from DateTime: Date(10, 3, 2026)
    // is 10 March.
    Asset("window", "MultiBoardPromotion", Window(Date(1, 3, 2026), Date(10, 3, 2026)));
    auto promotion = Load<MultiBoardPromotion>("window");
    ASSERT_TRUE(promotion);
    struct Case {
        const char* name;
        DateTime local;
        bool active;
    };
    const Case cases[] = {
        {"a second before the start", DateTime(2026, 2, 28, 23, 59, 59), false},
        {"the start second", DateTime(2026, 3, 1), true},
        {"inside", DateTime(2026, 3, 5, 12, 0, 0), true},
        {"the last second", DateTime(2026, 3, 9, 23, 59, 59), true},
        {"the expiry second", DateTime(2026, 3, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The asset's dates have no zone and are compared with the local clock.
        SetLocalNow(c.local);
        EXPECT_EQ(promotion->IsActive(), c.active);
    }
}

TEST_F(PromotionDefinitionTest, TheSwitchIsTestedBeforeTheKindsOwnTest) {
    // Created without an asset, so it starts switched off and has no dates of its own; the two
    // dynamic times give it a window.
    auto promotion = engine::ScriptableObject::CreateInstance<CountingPromotion>("counting");
    promotion->SetDynamicStartTime(DateTime(2026, 1, 1));
    promotion->SetDynamicExpireTime(DateTime(2027, 1, 1));
    Local(2026, 6, 1);
    EXPECT_FALSE(promotion->IsActive());
    // A promotion that is switched off must not reach its kind's own test at all.
    EXPECT_EQ(promotion->checks, 0);
    promotion->SetIsEnabled(true);
    EXPECT_TRUE(promotion->IsActive());
    // One question asks the kind's test once, not twice.
    EXPECT_EQ(promotion->checks, 1);
}

TEST_F(PromotionDefinitionTest, AnEarliestDynamicTimeIsUnsetAndALatestExpiryNeverEnds) {
    Asset("window", "MultiBoardPromotion", Window(Date(1, 3, 2026), Date(10, 3, 2026)));
    auto promotion = Load<MultiBoardPromotion>("window");
    // The minimum date stands for no dynamic time, so the dates of the asset apply again.
    promotion->SetDynamicStartTime(DateTime::MinValue());
    promotion->SetDynamicExpireTime(DateTime::MinValue());
    EXPECT_EQ(promotion->StartTime(), DateTime(2026, 3, 1));
    EXPECT_EQ(promotion->ExpireTime(), DateTime(2026, 3, 10));
    // The maximum date replaces the asset's expiry of 10 March 2026, so the promotion still runs
    // in the year 9000.
    promotion->SetDynamicExpireTime(DateTime::MaxValue());
    Local(9000, 1, 1);
    EXPECT_TRUE(promotion->IsActive());
}

TEST_F(PromotionDefinitionTest, LocalTimeLeftIgnoresADaylightSavingChangeThatUtcTimeLeftCounts) {
    // Clocks go forward in the night to 29 March 2026.
    Asset("window", "MultiBoardPromotion", Window(Date(1, 3, 2026), Date(30, 3, 2026)));
    auto promotion = Load<MultiBoardPromotion>("window");
    Local(2026, 3, 28, 12);
    // From 28 March 12:00 to 30 March 00:00 the wall clock shows 12 + 24 = 36 hours. One of them
    // is skipped in the night, so 35 really pass.
    EXPECT_EQ(promotion->TimeLeftLocal(), TimeSpan::FromHours(36));
    EXPECT_EQ(promotion->TimeLeftUTC(), TimeSpan::FromHours(35));
    // A UTC expiry: the local reading is off by the zone's offset (+2 in summer).
    promotion->SetDynamicExpireTime(DateTime(2026, 6, 2, 0, 0, 0, DateTimeKind::Utc));
    Local(2026, 6, 1, 12);
    // Local noon is 10:00 UTC, which leaves 14 hours to midnight UTC. The local reading takes noon
    // from midnight as they stand and gets 12.
    EXPECT_EQ(promotion->TimeLeftUTC(), TimeSpan::FromHours(14));
    EXPECT_EQ(promotion->TimeLeftLocal(), TimeSpan::FromHours(12));
    Local(2026, 6, 3);
    // Local midnight on 3 June is 22:00 UTC on 2 June, 22 hours past the expiry. The time left
    // goes below zero and is not held at it.
    EXPECT_LT(promotion->TimeLeftUTC(), TimeSpan::Zero());
}

// A currency pack whose own test holds, to look at its window alone.
class OpenCurrencyPack : public CurrencyPackPromotion {
public:
    bool IsActiveCheck() const override { return true; }
};

TEST_F(PromotionDefinitionTest, ACurrencyPackReadsTheClockOncePerQuery) {
    auto pack = engine::ScriptableObject::CreateInstance<OpenCurrencyPack>("pack");
    pack->SetIsEnabled(true);
    // The discount runs for another hour; the clock stands 0.9 s into a second, so
    // a second read would land in the next one.
    const int64_t start = DateTime::UnixEpochTicks + 1800000000 * TimeSpan::TicksPerSecond + 9000000;
    // The window of a currency pack comes from the online discount end, so no dates are set on the
    // pack.
    settings.values = {{"discount_end_time", std::to_string(1800000000 + 3600)}};
    // The first read gives 0.9 s and a second would give 1.3 s. Times taken from two reads could
    // then fall into different whole seconds within one question.
    CreepingClock creeping(start);
    // The clock is set for the whole process and points to a local object, so the fixture's clock
    // has to be put back before this one goes out of scope.
    engine::Clock::Set(&creeping);
    // Kept in a variable, so that the normal clock is back before the result is checked.
    const bool active = pack->IsActive();
    engine::Clock::Set(&clock);
    EXPECT_TRUE(active);
}

// The pack needs an open discount window and the summer sale together, and a purchase of the
// sale's pack ends it for this player.
TEST_F(PromotionDefinitionTest, ACurrencyPackFollowsTheSummerSaleAndThePurchaseHistory) {
    constexpr int64_t kNow = 1800000000;
    clock.SetUtcTicks(DateTime::UnixEpochTicks + kNow * TimeSpan::TicksPerSecond);
    // The asset has a switch and an offer type but no dates; its window follows the online
    // settings.
    Asset("pack", "CurrencyPackPromotion", "\"_isEnabled\": true, \"_offerType\": \"Promotion\"");
    auto pack = Load<CurrencyPackPromotion>("pack");
    const std::string end = std::to_string(kNow + 60);
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        bool bought;
        bool active;
    };
    // The last case sets no end time. That reads as 0, so the window is closed although the summer
    // sale is switched on.
    const Case cases[] = {
        {"no discount", {}, false, false},
        {"discount without the summer sale", {{"discount_end_time", end}, {"in_app_tier_1", "7500"}}, false, false},
        {"summer sale",
         {{"discount_end_time", end}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}},
         false,
         true},
        {"summer sale, pack bought",
         {{"discount_end_time", end}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}},
         true,
         false},
        {"discount end 0", {{"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values = c.settings;
        // The history lives in the shared save, so the purchase of one case has to be removed
        // before the next.
        UserSave::inAppPurchaseHistory().clear();
        if (c.bought)
            UserSave::inAppPurchaseHistory().insert_or_assign("tx1",
                                                              "com.tessal.orvaneskarrows.coinstier1specialdiscount");
        EXPECT_EQ(pack->IsActive(), c.active);
    }
}

// The board is shared by the board and duo promotions, and the character by the character and duo
// promotions. One unlock therefore tests two kinds at once.
TEST_F(PromotionDefinitionTest, OwnershipEndsBoardCharacterAndDuoPromotions) {
    Asset("board", "BoardPromotion", "\"_boardId\": \"hongKongBoard01\"");
    Asset("character", "CharacterPromotion", "\"_characterIdStr\": \"amsterdamCharacter01\"");
    Asset("duo", "DuoPromotion",
          "\"_entry1\": {\"_characterId\": \"amsterdamCharacter01\", \"_boardId\": \"hongKongBoard01\"},"
          "\"_entry2\": {\"_characterId\": \"monacoCharacter01\", \"_boardId\": \"amsterdamBoard01\"}");
    auto board = Load<BoardPromotion>("board");
    auto character = Load<CharacterPromotion>("character");
    auto duo = Load<DuoPromotion>("duo");
    ASSERT_TRUE(board && character && duo);
    // The kind's own test is called directly, so the switch and the dates, which the assets leave
    // out, play no part.
    EXPECT_TRUE(board->IsActiveCheck());
    EXPECT_TRUE(character->IsActiveCheck());
    EXPECT_TRUE(duo->IsActiveCheck());
    BoardManager::UnlockBoard(Info::Boards::BoardId::hongKongBoard01);
    CharacterManager::UnlockCharacter(Characters::CharacterId::amsterdamCharacter01, false);
    EXPECT_FALSE(board->IsActiveCheck());
    EXPECT_FALSE(character->IsActiveCheck());
    // An owned character also stops the tracking of the closed popup.
    EXPECT_FALSE(character->ShouldTrackPopupCloseFlurryEvent());
    // The duo holds while any of its four items is missing.
    EXPECT_TRUE(duo->IsActiveCheck());
    CharacterManager::UnlockCharacter(Characters::CharacterId::monacoCharacter01, false);
    // Three of the four items are owned now; the Amsterdam board alone keeps the duo going.
    EXPECT_TRUE(duo->IsActiveCheck());
    BoardManager::UnlockBoard(Info::Boards::BoardId::amsterdamBoard01);
    EXPECT_FALSE(duo->IsActiveCheck());
}

// Character names are matched by letter case, so a capital A is enough to name nobody. The asset
// still loads, and the mistake is reported with its name.
TEST_F(PromotionDefinitionTest, AMistypedCharacterIsReportedAtLoadAndNeverActive) {
    Asset("typo", "CharacterPromotion", "\"_isEnabled\": true, \"_characterIdStr\": \"AmsterdamCharacter01\"");
    auto typo = Load<CharacterPromotion>("typo");
    ASSERT_TRUE(typo);
    EXPECT_TRUE(errors->Contains(engine::LogType::Error, "\"typo\" names no character"));
    // The ID stays empty and is not replaced by a default character.
    EXPECT_FALSE(typo->GetCharacterId());
    // The switch is on and the window is wide open, so the missing character is the one reason
    // left to be inactive.
    typo->SetDynamicStartTime(DateTime(2000, 1, 1));
    typo->SetDynamicExpireTime(DateTime::MaxValue());
    // The test has to cope with the empty ID: it answers false and does not throw.
    EXPECT_NO_THROW(EXPECT_FALSE(typo->IsActive()));
}

// The success and failure texts depend on how an item is unlocked. For in-app purchases the
// failure is the success text with "fail" added, while coins and keys have their own wording.
TEST_F(PromotionDefinitionTest, AnalyticsValuesByUnlockType) {
    using UnlockType = PurchaseData::UnlockType;
    struct Case {
        UnlockType type;
        const char* success;
        const char* failure;
    };
    const Case cases[] = {
        {UnlockType::Coins, "bought using coins", "not enough coins"},
        {UnlockType::Keys, "bought using keys", "not enough keys"},
        {UnlockType::InApp, "bought using iap", "bought using iap fail"},
        {UnlockType::AlwaysUnlocked, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PurchaseSuccessValue(c.type), c.success);
        EXPECT_EQ(PurchaseFailureValue(c.type), c.failure);
    }
}

// An entry offers its main item until that is owned and then turns to its fallback. The promotion
// runs while at least one entry still has something the player lacks.
TEST_F(PromotionDefinitionTest, ATripleEntryOffersItsFallbackOnceTheMainItemIsOwned) {
    Asset("triple", "TripleItemPromotion",
          "\"_firstEntry\": {\"_mainItem\": {\"_type\": \"Board\", \"_boardId\": \"hongKongBoard01\"},"
          "                  \"_fallbackItem\": {\"_type\": \"Character\", \"_characterId\": \"monacoCharacter01\"}},"
          "\"_secondEntry\": {\"_mainItem\": {\"_type\": \"Board\", \"_boardId\": \"amsterdamBoard01\"}},"
          "\"_thirdEntry\": {}");
    auto triple = Load<TripleItemPromotion>("triple");
    ASSERT_TRUE(triple);
    using Type = TripleItemPromotionItem::TripleItemType;
    // Asks the promotion again at each call, since the active item changes with what the player
    // owns.
    const auto first = [&] { return triple->AllEntries()[0].ActiveItem().Type(); };
    const auto second = [&] { return triple->AllEntries()[1].ActiveItem().Type(); };
    EXPECT_EQ(first(), Type::Board);
    EXPECT_TRUE(triple->IsActiveCheck());
    BoardManager::UnlockBoard(Info::Boards::BoardId::hongKongBoard01);
    EXPECT_EQ(first(), Type::Character);
    CharacterManager::UnlockCharacter(Characters::CharacterId::monacoCharacter01, false);
    // Both owned: the fallback, which has a type.
    EXPECT_EQ(first(), Type::Character);
    // The first entry has nothing new left, but the second entry's board is not owned yet.
    EXPECT_TRUE(triple->IsActiveCheck());
    BoardManager::UnlockBoard(Info::Boards::BoardId::amsterdamBoard01);
    // A fallback of no type counts as owned and leaves the main item on offer.
    EXPECT_EQ(second(), Type::Board);
    // With that board owned, no entry has an item to sell. The third entry has no items and cannot
    // keep the promotion running.
    EXPECT_FALSE(triple->IsActiveCheck());
    // An entry without items must still answer: it counts as already unlocked and has neither a
    // product nor a price.
    EXPECT_EQ(triple->AllEntries()[2].ActiveItem().UnlockType(), PurchaseData::UnlockType::AlwaysUnlocked);
    EXPECT_FALSE(triple->AllEntries()[2].ActiveItem().IAPId());
    EXPECT_EQ(triple->AllEntries()[2].ActiveItem().PriceString(), std::nullopt) << "no price text";
}

// The pair promotion supplies the expected product IDs, so the test does not repeat them as text
// and follows the product table.
TEST_F(PromotionDefinitionTest, OnlyCharacterAndBoardItemsCarryAProduct) {
    Asset("pair", "CharacterBoardPromotion",
          "\"_characterId\": \"amsterdamCharacter01\", \"_boardId\": \"amsterdamBoard01\"");
    auto pair = Load<CharacterBoardPromotion>("pair");
    ASSERT_TRUE(pair);
    // An assertion, because both models are dereferenced below.
    ASSERT_TRUE(pair->CharacterInAppModel() && pair->BoardInAppModel());
    EXPECT_EQ(pair->CharacterInAppModel()->itemId, pair->CharacterIAPId());
    EXPECT_EQ(pair->BoardInAppModel()->itemId, pair->BoardIAPId());

    // An outfit of a character that has a product of its own is not that product.
    Asset("triple", "TripleItemPromotion",
          "\"_firstEntry\": {\"_mainItem\": {\"_type\": \"Character\", \"_characterId\": \"amsterdamCharacter01\"}},"
          "\"_secondEntry\": {\"_mainItem\": {\"_type\": \"Outfit\", \"_characterId\": \"amsterdamCharacter01\","
          "                                   \"_outfitId\": 1}},"
          "\"_thirdEntry\": {\"_mainItem\": {\"_type\": \"Board\", \"_boardId\": \"amsterdamBoard01\"}}");
    Asset("empty", "TripleItemPromotion", "");
    auto triple = Load<TripleItemPromotion>("triple");
    auto empty = Load<TripleItemPromotion>("empty");
    ASSERT_TRUE(triple && empty);
    // Held in named vectors, so that the item references in the cases do not point into a list
    // that is already gone.
    const std::vector<TripleItemPromotionEntry> entries = triple->AllEntries();
    const std::vector<TripleItemPromotionEntry> none = empty->AllEntries();
    struct Case {
        const char* name;
        // A reference, so the entry lists above have to live as long as the cases.
        const TripleItemPromotionItem& item;
        std::optional<std::string> product;
    };
    const Case cases[] = {
        {"character", entries[0].ActiveItem(), pair->CharacterIAPId()},
        {"outfit", entries[1].ActiveItem(), std::nullopt},
        {"board", entries[2].ActiveItem(), pair->BoardIAPId()},
        {"none", none[0].ActiveItem(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InAppData::Product product = c.item.GetInAppItemModel();
        // An item without a product gives a null model, which is compared as a missing ID.
        EXPECT_EQ(product ? product->itemId : std::nullopt, c.product);
    }
}

TEST_F(PromotionDefinitionTest, KindsReadTheirAuthoredLookUnderTheAssetsFieldNames) {
    // The bottom colour is stored under _backgroundColoBottom, letter for letter. Under another
    // spelling the field would not be found and the colour would stay at zero.
    Asset("duo", "DuoPromotion",
          "\"_backgroundColorTop\": {\"r\": 0.5, \"g\": 0, \"b\": 0, \"a\": 1},"
          "\"_backgroundColoBottom\": {\"r\": 0, \"g\": 0.5, \"b\": 0, \"a\": 1}");
    // Sets a title and no colours, to see what the fields hold when an asset leaves them out.
    Asset("bare", "DuoPromotion", "\"_titleId\": \"T\"");
    Asset("pair", "CharacterBoardPromotion",
          "\"_storeCharacterPosition\": {\"x\": 1, \"y\": 2, \"z\": 3},"
          "\"_storeCharacterRotation\": {\"x\": 10, \"y\": 115, \"z\": -80},"
          "\"_storeCharacterScale\": 9,"
          "\"_storeBoardPosition\": {\"x\": -4, \"y\": 0, \"z\": 0},"
          "\"_storeBoardRotation\": {\"x\": 0, \"y\": 90, \"z\": 0},"
          "\"_storeBoardScale\": 7");
    auto duo = Load<DuoPromotion>("duo");
    auto bare = Load<DuoPromotion>("bare");
    auto pair = Load<CharacterBoardPromotion>("pair");
    ASSERT_TRUE(duo && bare && pair);
    EXPECT_EQ(duo->BackgroundColorTop(), (PromotionColor{0.5f, 0, 0, 1}));
    // Green instead of red, so a top and bottom colour that were swapped would be noticed.
    EXPECT_EQ(duo->BackgroundColorBottom(), (PromotionColor{0, 0.5f, 0, 1}));
    // Colours nobody authored start at zero.
    for (const PromotionColor& colour :
         {bare->BackgroundColorTop(), bare->BackgroundColorBottom(), bare->FlashColor(), bare->BeamColor()})
        EXPECT_EQ(colour, PromotionColor{});
    EXPECT_EQ(pair->StoreCharacterPosition(), (engine::Vector3{1, 2, 3}));
    // The angles come back as they were written: -80 is not turned into 280.
    EXPECT_EQ(pair->StoreCharacterRotation(), (engine::Vector3{10, 115, -80}));
    // The asset holds a single number, which is used for the three axes alike.
    EXPECT_EQ(pair->StoreCharacterScale(), (engine::Vector3{9, 9, 9}));
    EXPECT_EQ(pair->StoreBoardPosition(), (engine::Vector3{-4, 0, 0}));
    EXPECT_EQ(pair->StoreBoardRotation(), (engine::Vector3{0, 90, 0}));
    EXPECT_EQ(pair->StoreBoardScale(), (engine::Vector3{7, 7, 7}));
    // Fields that an asset leaves out are no error.
    EXPECT_EQ(errors->Count(engine::LogType::Error), 0u);
}

// The kinds do not share their date keys: two use _serializedStartDate and two use _startDate,
// with the expiry named to match. A key of the other pair would leave the dates unread.
TEST_F(PromotionDefinitionTest, CalendarKindsReadTheirDatesUnderTheirAssetsFieldNames) {
    struct Case {
        const char* type;
        const char* startKey;
        const char* expireKey;
    };
    const Case cases[] = {
        {"CharacterBoardPromotion", "_serializedStartDate", "_serializedExpireDate"},
        {"MultiBoardPromotion", "_serializedStartDate", "_serializedExpireDate"},
        {"DuoPromotion", "_startDate", "_expireDate"},
        {"TripleItemPromotion", "_startDate", "_expireDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The kind's name also serves as the name of the asset, so each case has an asset of its
        // own.
        Asset(c.type, c.type,
              std::string("\"") + c.startKey + "\": " + Date(3, 5, 2027) + ", \"" + c.expireKey +
                  "\": " + Date(17, 5, 2027));
        // Loaded through the common base type, as the dates have to be readable without knowing
        // the kind.
        auto promotion = Load<PromotionDefinition>(c.type);
        ASSERT_TRUE(promotion);
        // The third of May: read with day and month exchanged, it would be 5 March.
        EXPECT_EQ(promotion->StartTime(), DateTime(2027, 5, 3));
        EXPECT_EQ(promotion->ExpireTime(), DateTime(2027, 5, 17));
    }
}

TEST_F(PromotionDefinitionTest, BoardBundleDatesFromTheOnlineSettings) {
    using BoardId = Info::Boards::BoardId;
    const BoardId board = BoardId::barcelonaBoard02;
    // Both defaults are taken from the board data, so the test still holds when the dates in that
    // table change.
    const DateTime defaultStart = Info::Boards::boardData().at(board).defaultStartDate;
    const DateTime defaultExpiry = BoardBundlePromotion::DefaultExpirationDateForHoverboard(board);
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        DateTime start;
        DateTime expiry;
    };
    // The dates are written day first, and both 01-03-2026 10:00:00 and 15.03.2026 22.30 are
    // understood. The two settings treat bad text differently: a start that cannot be read gives
    // the minimum date, just as "disabled" does, while an expiry that cannot be read falls back to
    // the board's default. A disabled expiry gives the minimum date.
    const Case cases[] = {
        {"nothing set", {}, defaultStart, defaultExpiry},
        {"both dates",
         {{"hoverboard_starttime_barcelonaBoard02", "01-03-2026 10:00:00"},
          {"hoverboard_expiretime_barcelonaBoard02", "15.03.2026 22.30"}},
         DateTime(2026, 3, 1, 10, 0, 0),
         DateTime(2026, 3, 15, 22, 30, 0)},
        {"a zone names the moment",
         {{"hoverboard_expiretime_barcelonaBoard02", "15-03-2026 22:00:00Z"}},
         defaultStart,
         DateTime(2026, 3, 15, 22, 0, 0, DateTimeKind::Utc)},
        {"start disabled, expiry bad text",
         {{"hoverboard_starttime_barcelonaBoard02", "disabled"},
          {"hoverboard_expiretime_barcelonaBoard02", "2026-13-45"}},
         DateTime::MinValue(),
         defaultExpiry},
        {"start bad text, expiry disabled",
         {{"hoverboard_starttime_barcelonaBoard02", "soon"}, {"hoverboard_expiretime_barcelonaBoard02", "disabled"}},
         DateTime::MinValue(),
         DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values = c.settings;
        EXPECT_EQ(BoardBundlePromotion::BoardStartAvailabilityDate(board), c.start);
        EXPECT_EQ(BoardBundlePromotion::BoardExpirationDate(board), c.expiry);
    }
    // A board without an expiry in the table holds the minimum date there, and the default then
    // becomes the maximum date, so it does not end. The check compares the two conditions and so
    // holds whichever applies to this board.
    EXPECT_EQ(BoardBundlePromotion::DefaultExpirationDateForHoverboard(BoardId::normal) == DateTime::MaxValue(),
              Info::Boards::boardData().at(BoardId::normal).defaultExpirationTime == DateTime::MinValue());
}

TEST_F(PromotionDefinitionTest, TheBoardBundleSaleSwitchesOffOnlyOnLowerCaseOff) {
    Asset("bundle", "BoardBundlePromotion", "\"_isEnabled\": true, \"_boardId\": \"barcelonaBoard02\"");
    auto bundle = Load<BoardBundlePromotion>("bundle");
    Local(2026, 6, 1);
    // The start of the sale; together with the end below it spans the year 2026, which holds the
    // clock's 1 June.
    const std::string window = "01-01-2026 00:00:00";
    const std::string end = "01-01-2027 00:00:00";
    struct Case {
        const char* value;
        bool active;
    };
    // The switch compares the exact text, so "Off" with a capital letter leaves the sale running.
    for (const Case& c : {Case{"on", true}, Case{"off", false}, Case{"Off", true}, Case{"", true}}) {
        SCOPED_TRACE(c.value);
        settings.values = {{"hoverboard_starttime_barcelonaBoard02", window},
                           {"hoverboard_expiretime_barcelonaBoard02", end},
                           {"active_board_bundle_sale", c.value}};
        EXPECT_EQ(bundle->IsActive(), c.active);
    }
    // A disabled expiry reads as the minimum date, which lies before any clock time used here, so
    // the bundle is over. The sale switch is not set in this case.
    settings.values = {{"hoverboard_expiretime_barcelonaBoard02", "disabled"}};
    EXPECT_FALSE(bundle->IsActive());
}

// A campaign of two stages, 1-7 and 8-14 March 2026, pointing to assets outside
// the promotion folder.
class CampaignTest : public PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        // The stage assets have a switch and a title but no dates. Those come from the campaign's
        // entries.
        Asset("first", "MultiBoardPromotion", "\"_isEnabled\": true, \"_titleId\": \"FIRST\"", "PromotionStages");
        Asset("second", "MultiBoardPromotion", "\"_isEnabled\": true, \"_titleId\": \"SECOND\"", "PromotionStages");
        // The default campaign has its second stage begin the day after the first one ends, so no
        // day is shared.
        Campaign(Date(8, 3, 2026));
    }
    // Writes the campaign asset with a chosen start for the second stage. Calling it again
    // replaces the asset, but an instance that is already loaded stays as it was until the
    // resources are unloaded.
    void Campaign(const std::string& secondStart) {
        Asset("campaign", "MultiStagePromotion",
              "\"_isEnabled\": true, \"_entries\": ["
              "{\"_promotion\": \"PromotionStages/first\", \"_startDate\": " +
                  Date(1, 3, 2026) + ", \"_expireDate\": " + Date(7, 3, 2026) +
                  "},"
                  "{\"_promotion\": \"PromotionStages/second\", \"_startDate\": " +
                  secondStart + ", \"_expireDate\": " + Date(14, 3, 2026) + "}]");
    }
    // Gives the title of the stage that runs now, or "none". The stage is a plain pointer, so the
    // campaign is held in a variable while it is read.
    std::string Stage() {
        auto campaign = Load<MultiStagePromotion>("campaign");
        const MultiStagePromotionEntry* stage = campaign->ActivePromotionEntry();
        if (!stage) return "none";
        // The cast result is used unchecked: a stage here must point to a promotion of the
        // calendar kind.
        return std::dynamic_pointer_cast<CalendarPromotion>(stage->Promotion())->GetTitleKey();
    }
};

// Stages go by whole days. The first stage's expiry date of 7 March begins at midnight, yet the
// stage still runs at 23:00 that day, and the second takes over as 8 March begins.
TEST_F(CampaignTest, TheStageOfTheDayIncludesBothEndDays) {
    struct Case {
        DateTime local;
        const char* stage;
    };
    const Case cases[] = {
        {DateTime(2026, 2, 28, 23, 59, 59), "none"}, {DateTime(2026, 3, 1), "FIRST"},
        {DateTime(2026, 3, 7, 23, 0, 0), "FIRST"},   {DateTime(2026, 3, 8), "SECOND"},
        {DateTime(2026, 3, 14, 18, 0, 0), "SECOND"}, {DateTime(2026, 3, 15), "none"},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.local);
        EXPECT_EQ(Stage(), c.stage) << c.local.ToString();
    }
}

// The campaign as a whole uses the ordinary window, which leaves out its expiry moment. It is over
// at 00:00 on 14 March, although its last stage counts that day as its own.
TEST_F(CampaignTest, TheCampaignEndsWhereItsLastStagesLastDayBegins) {
    auto campaign = Load<MultiStagePromotion>("campaign");
    struct Case {
        DateTime local;
        bool active;
    };
    const Case cases[] = {
        {DateTime(2026, 3, 1), true},
        {DateTime(2026, 3, 13, 23, 59, 59), true},
        {DateTime(2026, 3, 14), false},
        {DateTime(2026, 3, 14, 20, 0, 0), false},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.local);
        EXPECT_EQ(campaign->IsActive(), c.active) << c.local.ToString();
    }
    // The last stage's own day test still holds on that day.
    Local(2026, 3, 14, 20);
    // The stage and the campaign disagree on this day, so whoever shows a stage has to ask whether
    // the campaign is active as well.
    EXPECT_EQ(Stage(), "SECOND");
    // Hands the campaign's window to its stages as their own. The second stage then starts on 1
    // March, not on its entry's 8 March, and ends with the campaign on 14 March.
    campaign->PrepareMultistageEntries();
    // The load has to give the same instance that the campaign has prepared; the stage's asset has
    // no dates to show.
    auto second = Load<MultiBoardPromotion>("second", "PromotionStages");
    EXPECT_EQ(second->StartTime(), DateTime(2026, 3, 1));
    EXPECT_EQ(second->ExpireTime(), DateTime(2026, 3, 14));
}

// With no stages there are no dates to gather, so the start is the latest date and the end the
// earliest. No moment lies in such a window, and the campaign stays inactive although it is
// switched on.
TEST_F(CampaignTest, ACampaignWithoutStagesNeverRuns) {
    Asset("empty", "MultiStagePromotion", "\"_isEnabled\": true");
    auto empty = Load<MultiStagePromotion>("empty");
    EXPECT_EQ(empty->StartTime(), DateTime::MaxValue());
    EXPECT_EQ(empty->ExpireTime(), DateTime::MinValue());
    Local(2026, 3, 5);
    EXPECT_FALSE(empty->IsActive());
}

// The same field accepts a character's name or its number, so 31 must come through unchanged and
// without a warning.
TEST_F(CampaignTest, TheStoreCellsCharactersAreNamedOrNumbered) {
    Asset("cell", "MultiStagePromotion",
          "\"_storeInfo\": [{\"_characterId\": \"monacoCharacter01\"}, {\"_characterId\": 31}]");
    auto campaign = Load<MultiStagePromotion>("cell");
    ASSERT_TRUE(campaign);
    // An assertion on the size, because both cells are read by index.
    ASSERT_EQ(campaign->StoreInfo().size(), 2u);
    EXPECT_EQ(static_cast<int>(campaign->StoreInfo()[0].characterId()),
              static_cast<int>(Characters::CharacterId::monacoCharacter01));
    EXPECT_EQ(static_cast<int>(campaign->StoreInfo()[1].characterId()), 31);
    EXPECT_EQ(errors->Count(engine::LogType::Warning), 0u);
}

// Both end days belong to a stage, so two stages that meet on one day would both claim it. The
// check runs while the asset loads and names the entries by index.
TEST_F(CampaignTest, StagesSharingADayAreReportedWhenTheAssetLoads) {
    Load<MultiStagePromotion>("campaign");
    // The default stages end on 7 March and begin on 8 March, which is no conflict.
    EXPECT_EQ(errors->Count(engine::LogType::Error), 0u);
    // Moves the second stage's start to 7 March, the last day of the first.
    Campaign(Date(7, 3, 2026));
    // Without this the next load would return the campaign from memory, and the changed asset
    // would not be checked.
    engine::Resources::UnloadAll();
    Load<MultiStagePromotion>("campaign");
    // One shared day is reported from both sides: as the expiry of entry 0 and as the start of
    // entry 1.
    EXPECT_TRUE(errors->Contains("Entry within multistage promotion at index 0 has a ExpireTime that conflict "
                                 "within Entry at index 1"));
    EXPECT_TRUE(errors->Contains("Entry within multistage promotion at index 1 has a StartTime that conflict "
                                 "within Entry at index 0"));
    // An entry with dates but no promotion, written straight to the promotion folder.
    resources.Write("Promotions/orphan.json", "{\"type\": \"MultiStagePromotion\", \"_entries\": [{\"_startDate\": " +
                                                  Date(1, 5, 2026) + ", \"_expireDate\": " + Date(2, 5, 2026) + "}]}");
    Load<MultiStagePromotion>("orphan");
    EXPECT_TRUE(
        errors->Contains("There is no promotion defined for the entry at index 0 for the multi stage promotion."));
}

} // namespace
} // namespace promotions
