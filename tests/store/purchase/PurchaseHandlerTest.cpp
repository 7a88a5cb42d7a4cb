// Coin and key purchases: the balance test, the goods, the deduction and its ids,
// the missions told, the refusals, and the relay of a real-money limited item.
#include "progression/MissionsFixture.h"
#include "store/InAppFlowTestSupport.h"

#include <gtest/gtest.h>

#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionsData.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/Upgrades.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/CharacterPurchaseScreens.h"
#include "store/purchase/PurchaseHandler.h"

namespace {

using namespace storeflow;
using Data::Managers::BoardManager;
using BoardId = Info::Boards::BoardId;
using CharacterId = Characters::CharacterId;
using Args = PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs;

// Writes into the same log as the popups and the buttons, so a test can check the order between
// them, such as the currency popup coming before "screens failed".
class RecordingCharacterScreens : public ICharacterPurchaseScreens {
public:
    explicit RecordingCharacterScreens(Log* log) : log(log) {}
    Log* log;
    void CharacterPurchaseSuccessful(CharacterId id, int32_t outfit) override {
        // Outfit 0 of zombieslick gives "screens bought zombieslick 0"; an id without an enum name
        // would show as "?".
        log->push_back("screens bought " + std::string(boost::describe::enum_to_string(id, "?")) + " " +
                       std::to_string(outfit));
    }
    void CharacterPurchaseFailure() override { log->push_back("screens failed"); }
};

// Stands in for the board screen's button. The index is logged for boards as well as themes, so a
// plain board reads "button bought board 0" and the first theme "button bought theme 1".
class RecordingButton : public IBoardSelectButton {
public:
    explicit RecordingButton(Log* log) : log(log) {}
    Log* log;
    void PurchaseSuccessful(bool isTheme, int32_t themeIndex) override {
        log->push_back(std::string("button bought ") + (isTheme ? "theme " : "board ") + std::to_string(themeIndex));
    }
    void PurchaseFailure() override { log->push_back("button failed"); }
};

class PurchaseHandlerTest : public InAppFlowTest {
protected:
    // The handler is reset before the subscription is made, so the listener is attached to the
    // instance that the test goes on to use.
    void SetUp() override {
        InAppFlowTest::SetUp();
        GameServices::Install(&services);
        CharacterPurchaseScreens::Install(&characterScreens);
        PurchaseHandler::ResetForTests();
        events = PurchaseHandler::Instance().OnIngameCurrencyPurchaseCompleted.Subscribe(
            [this](const PurchaseHandler&, const Args& args) { raised.push_back(args); });
        screens.exists = true;
        std::vector<InAppPurchase::ProductRequestResultInfo> all;
        // Answers the product request for every known id with a price of "$1", delivered through
        // the store's receiver. The real-money tests can therefore start a purchase at once.
        for (const std::string& id : InAppData::GetAllProductIds()) {
            InAppPurchase::ProductRequestResultInfo info;
            info.Init(id, "$1", "", "");
            all.push_back(info);
        }
        store->receiver->ProductInfoRequestCallback(true, all);
    }
    // The listener captures this fixture, so it is disconnected before anything else is taken
    // down. One test has already disconnected it by then, so a second Disconnect has to be
    // harmless.
    void TearDown() override {
        events.Disconnect();
        PurchaseHandler::ResetForTests();
        CharacterPurchaseScreens::Remove(&characterScreens);
        MissionsManager::ResetForTests();
        GameStats::ResetForTests();
        GameServices::Remove(GameServices::instance());
        InAppFlowTest::TearDown();
    }
    // The first character of the catalogue sold for that unlock type.
    static CharacterId CharacterSoldFor(PurchaseData::UnlockType type, bool withMission = false) {
        // Takes the first match in the catalogue's order. The price must be above 0, since a free
        // entry could not show a deduction.
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == type && model.Price > 0 &&
                (!withMission || model.missionTargetKey != MissionTarget::none))
                return id;
        // ADD_FAILURE marks the test as failed but does not stop it, so a default id still has to
        // be returned.
        ADD_FAILURE() << "no character sold that way";
        return CharacterId{};
    }
    static BoardId BoardSoldFor(PurchaseData::UnlockType type) {
        for (const auto& [id, board] : Info::Boards::boardData())
            if (board.unlockType == type && board.price > 0) return id;
        ADD_FAILURE() << "no board sold that way";
        return BoardId{};
    }
    // Empties the log through Take and keeps just the lines that begin with "popup", "screens" or
    // "button". Lines of other kinds are dropped for good, and a second call right after the first
    // returns an empty list.
    std::vector<std::string> Spent() {
        std::vector<std::string> lines;
        for (const std::string& line : Take())
            if (line.rfind("popup", 0) == 0 || line.rfind("screens", 0) == 0 || line.rfind("button", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    FakeGameServices services;
    RecordingCharacterScreens characterScreens{&log};
    // Copies of the event arguments in the order they were raised. A test that buys several things
    // clears this itself between its steps.
    std::vector<Args> raised;
    Connection events;
};

// Checks both sides of the price boundary for both currencies, and that a refusal changes neither
// the balance nor the event list.
TEST_F(PurchaseHandlerTest, APriceEqualToTheBalanceBuysAndOneCoinShortSuggestsTheFullPrice) {
    struct Case {
        PurchaseData::UnlockType type;
        // Subtracted from the price to give the starting balance: with a price of 500, 0 starts
        // the player at 500 and 1 at 499.
        int32_t missingBy;
        bool bought;
    };
    const Case cases[] = {
        {PurchaseData::UnlockType::Coins, 0, true},
        {PurchaseData::UnlockType::Coins, 1, false},
        {PurchaseData::UnlockType::Keys, 0, true},
        {PurchaseData::UnlockType::Keys, 1, false},
    };
    for (const Case& c : cases) {
        FreshPlayer();
        raised.clear();
        const CharacterId id = CharacterSoldFor(c.type);
        // Locked first, so that owning the character afterwards can come only from this purchase.
        CharacterManager::LockCharacter(id);
        const int32_t price = Characters::characterData().find(id)->second.Price;
        const bool coins = c.type == PurchaseData::UnlockType::Coins;
        (coins ? InventorySave::SetCoins : InventorySave::SetKeys)(price - c.missingBy);
        // The last argument is the price override; 0 leaves the catalogue price in force.
        PurchaseHandler::Instance().PurchaseCharacter(id, 0, 0);
        EXPECT_EQ(CharacterManager::IsCharacterOwned(id), c.bought);
        const std::string name(boost::describe::enum_to_string(id, "?"));
        if (c.bought) {
            EXPECT_EQ(coins ? InventorySave::coins() : InventorySave::keys(), 0);
            EXPECT_EQ(Spent(), Log{"screens bought " + name + " 0"});
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_EQ(raised[0].Price, price);
            EXPECT_EQ(raised[0].ItemType, InAppItemModel::ItemType::Character);
            EXPECT_EQ(raised[0].InGameCurrencyType, coins ? InGameCurrencyType::Coins : InGameCurrencyType::Keys);
        } else {
            // The popup has to come before the failure is told to the screens; comparing the whole
            // list fixes that order.
            EXPECT_EQ(Spent(), (Log{"popup NotEnoughCurrencyPopup", "screens failed"}));
            // The popup data carries the gap and not the price: a balance of 499 against a price
            // of 500 is 1 missing.
            EXPECT_EQ(manager->GetPopupData()->currencyMissing, 1);
            EXPECT_EQ(coins ? InventorySave::coins() : InventorySave::keys(), price - 1) << "nothing taken";
            // The completion event belongs to purchases that went through, so a refusal must not
            // raise it.
            EXPECT_TRUE(raised.empty());
        }
    }
}

TEST_F(PurchaseHandlerTest, APriceOverrideCountsFromOneAndCharactersNotSoldForCurrencyAreRefused) {
    const CharacterId id = CharacterSoldFor(PurchaseData::UnlockType::Coins);
    const int32_t price = Characters::characterData().find(id)->second.Price;
    struct Case {
        int32_t priceOverride;
        int32_t paid;
    };
    // Overrides of 0 and below fall back to the catalogue price, while 1 and above replace it.
    // With 77 the balance goes from 1000000 to 999923.
    for (const Case& c : {Case{0, price}, Case{-5, price}, Case{1, 1}, Case{77, 77}}) {
        // The round before has just bought this character, so it is locked again to make it
        // purchasable.
        CharacterManager::LockCharacter(id);
        InventorySave::SetCoins(1000000);
        PurchaseHandler::Instance().PurchaseCharacter(id, 0, c.priceOverride);
        EXPECT_EQ(1000000 - InventorySave::coins(), c.paid) << c.priceOverride;
    }
    // Throws away the lines of the four purchases above, so the last check sees the refused one
    // alone.
    Take();
    CharacterId inApp{};
    for (const auto& [cid, model] : Characters::characterData())
        if (model.unlockType == PurchaseData::UnlockType::Tokens) inApp = cid;
    // The default id doubles as "none found" here, so the test stops rather than try to buy it.
    ASSERT_NE(inApp, CharacterId{});
    CharacterManager::LockCharacter(inApp);
    // The player still holds 999923 coins from the last round and the override asks for 100, so
    // the refusal comes from the unlock type and not from a lack of money.
    PurchaseHandler::Instance().PurchaseCharacter(inApp, 0, 100);
    EXPECT_FALSE(CharacterManager::IsCharacterOwned(inApp));
    EXPECT_EQ(Spent(), Log{"screens failed"}) << "no suggestion either";
}

// Gives the player plenty of both currencies, so whether a board is sold depends on its unlock
// type alone.
TEST_F(PurchaseHandlerTest, BoardsSellOnlyForCoinsOrKeys) {
    struct Case {
        PurchaseData::UnlockType type;
        bool bought;
    };
    const Case cases[] = {
        {PurchaseData::UnlockType::Coins, true},
        {PurchaseData::UnlockType::Keys, true},
        {PurchaseData::UnlockType::InApp, false},
    };
    for (const Case& c : cases) {
        FreshPlayer();
        const BoardId board = BoardSoldFor(c.type);
        BoardManager::LockBoard(board);
        InventorySave::SetCoins(10000000);
        InventorySave::SetKeys(100000);
        // Lives for one round only, while its lines go to the shared log that Spent reads below.
        RecordingButton button(&log);
        PurchaseHandler::Instance().PurchaseHoverboard(board, &button);
        EXPECT_EQ(BoardManager::IsBoardOwned(board), c.bought) << static_cast<int>(c.type);
        EXPECT_EQ(Spent(), Log{c.bought ? "button bought board 0" : "button failed"});
        // The left side is true when neither balance moved, which must hold exactly when nothing
        // was bought. It catches a refusal that takes money as well as a sale that takes none.
        EXPECT_EQ(InventorySave::coins() == 10000000 && InventorySave::keys() == 100000, !c.bought);
    }
}

// Uses the first board that has custom themes and tries the index below the valid range, one above
// it, and then each theme in turn.
TEST_F(PurchaseHandlerTest, AThemeIsNamedByTheBoardScreensIndexWhereZeroIsThePlainBoard) {
    const auto& [board, themes] = *HoverboardThemes::hoverboardCustomThemes().begin();
    ASSERT_FALSE(themes.empty());
    InventorySave::SetCoins(10000000);
    InventorySave::SetKeys(100000);
    RecordingButton button(&log);
    // A plain board is bought through PurchaseHoverboard, so index 0 is a failure here even with
    // enough money.
    PurchaseHandler::Instance().PurchaseHoverboardTheme(board, 0, &button);
    EXPECT_EQ(Spent(), Log{"button failed"}) << "0 is no theme";
    PurchaseHandler::Instance().PurchaseHoverboardTheme(board, 3, &button);
    EXPECT_EQ(Spent(), Log{"button failed"}) << "past the board's themes";
    for (const HoverboardThemes::HoverboardTheme& theme : themes) {
        // The screen's index is the theme's uiOrder plus one, because 0 is taken by the plain
        // board: uiOrder 0 is bought as 1, and uiOrder 1 as 2.
        const int32_t index = static_cast<int32_t>(theme.uiOrder) + 1;
        PurchaseHandler::Instance().PurchaseHoverboardTheme(board, index, &button);
        EXPECT_EQ(Spent(), Log{"button bought theme " + std::to_string(index)});
        EXPECT_TRUE(BoardManager::IsThemeOwned(board, theme.identifier)) << index;
    }
}

TEST_F(PurchaseHandlerTest, UpgradesStopAtTheTopTierAndTheFirstTokenBoxIsFree) {
    const Upgrade& jetpack = Upgrades::upgrades().find(UpgradeType::jetpack)->second;
    InventorySave::SetCoins(100000000);
    int successes = 0, failures = 0;
    // Asks for two upgrades more than there are tiers. With 6 tiers that would be 8 calls, 6
    // successes and 2 failures; the coins are ample, so the failures come from the tier limit.
    for (int32_t i = 0; i < jetpack.numberOfTiers + 2; ++i)
        PurchaseHandler::Instance().PurchaseUpgrade(
            UpgradeType::jetpack, [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, jetpack.numberOfTiers);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::jetpack), jetpack.numberOfTiers);

    // The jetpack upgrades raised events of their own, which must not count towards the token box.
    raised.clear();
    // With no keys at all, the first box can go through only if it is really free, and the second
    // only if the price check is skipped.
    InventorySave::SetKeys(0);
    // Both callbacks are null, so the handler has to accept a caller that wants no answer.
    PurchaseHandler::Instance().PurchaseUpgrade(UpgradeType::tokenmysterybox, nullptr, nullptr);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].Price, 0);
    // A free box is reported as a FreeUnlock with currency None, not as a key purchase at price 0.
    EXPECT_EQ(raised[0].ItemSource, Info::ObtainableItemSource::FreeUnlock);
    EXPECT_EQ(raised[0].InGameCurrencyType, InGameCurrencyType::None);
    PurchaseHandler::Instance().PurchaseUpgrade(UpgradeType::tokenmysterybox, nullptr, nullptr);
    EXPECT_EQ(raised.size(), 1u) << "the second box costs keys the player lacks";
}

// Covers the price tiers outside the item's list first, then one valid purchase of several boxes
// and the ids it hands out.
TEST_F(PurchaseHandlerTest, AShopItemChecksItsPriceTierAndBoxesGetAnIdEach) {
    // Drops any catalogue already loaded, so the instance asked for below is built from the JSON
    // written next.
    IngameShopItems::ResetForTests();
    resources.Write("Info/IngameShopItems.json",
                    R"({"_fillerCharacterTokens": {"nameStringID": "T", "_prices": [5], "_payoutAmounts": [2]},
                        "_fillerSuperMysteryBox": {"_prices": [10, 20], "_payoutAmounts": [3, 4], "priceType": "Keys"}})");
    ASSERT_TRUE(IngameShopItems::instance());
    const auto* item = IngameShopItems::instance()->GetItem(IngameShopItems::IngameShopItemType::fillersupermysterybox);
    ASSERT_TRUE(item);
    const int32_t tiers = static_cast<int32_t>(item->prices().size());
    InventorySave::SetCoins(100000000);
    InventorySave::SetKeys(100000);
    // Two prices are listed, so the tiers tried are -1, 2 and 7: below the range, just past its
    // end and well past it. Each has to call the failure callback.
    for (int32_t tier : {-1, tiers, tiers + 5}) {
        bool failed = false;
        PurchaseHandler::Instance().PurchaseShopItem(IngameShopItems::IngameShopItemType::fillersupermysterybox, 1,
                                                     tier, nullptr, [&] { failed = true; });
        EXPECT_TRUE(failed) << tier;
    }
    // Neither currency may move: a bad tier has to be refused before anything is deducted.
    EXPECT_EQ(InventorySave::coins(), 100000000);
    EXPECT_EQ(InventorySave::keys(), 100000);
    std::vector<int64_t> ids;
    // Asks for 3 boxes at tier 0, which costs 10 keys for the lot and not 10 for each: the balance
    // ends at 99990.
    PurchaseHandler::Instance().PurchaseShopItem(
        IngameShopItems::IngameShopItemType::fillersupermysterybox, 3, 0,
        [&](const std::vector<int64_t>& got) { ids = got; }, nullptr);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);
    // One event covers all three boxes. The list was not cleared after the refused tiers, so this
    // also shows that they raised none.
    ASSERT_EQ(raised.size(), 1u);
    // With several boxes the single id stays at -1 and the list holds the ids, the same ones the
    // success callback received.
    EXPECT_EQ(raised[0].InstanceId, -1);
    EXPECT_EQ(raised[0].InstanceIds, ids);
    EXPECT_EQ(raised[0].ItemBalanceAfter, 3);
    EXPECT_EQ(InventorySave::keys(), 100000 - 10);
    // Removes the two-item test catalogue, so later tests do not read it.
    IngameShopItems::ResetForTests();
}

// Coins paid to skip a spend-coins mission must not count as progress on that same mission, while
// coins spent elsewhere still do.
TEST_F(PurchaseHandlerTest, AMissionSkipPaysCoinsWithoutAdvancingTheSkippedMission) {
    // The first mission set with a spend-coins mission.
    int32_t slot = -1;
    // Tries up to 60 sets and stops after the first that has such a mission. That set stays
    // current, since the goal, the price and the progress below are all read from it.
    for (int32_t set = 0; set < 60 && slot < 0; ++set) {
        MissionsManager::Instance();
        // The saved set is put to -1 first, so each switch starts from a value that none of the
        // candidates has.
        PlayerSave::SetCurrentMissionSet(-1);
        MissionsManager::Instance().SetCurrentMissionSet(set);
        for (int32_t i = 0; i < MissionsManager::MISSION_COUNT_IN_SET; ++i)
            if (MissionsManager::Instance().combinedArray()[static_cast<size_t>(i)].type == MissionType::SpendCoin)
                slot = i;
    }
    ASSERT_GE(slot, 0);
    const int32_t goal = MissionsManager::Instance().combinedArray()[static_cast<size_t>(slot)].goal;
    // The price of a skip goes by the mission's slot in the set, not by the mission itself.
    const int32_t price = MissionsData::skipData()[static_cast<size_t>(slot)].GetPrice();
    // Exactly the price in coins, with keys to spare: ending at 0 coins and 1000 keys shows what
    // was taken and from which currency.
    InventorySave::SetCoins(price);
    InventorySave::SetKeys(1000);
    bool skipped = false;
    PurchaseHandler::Instance().PurchaseSkipMission(
        slot, [&] { skipped = true; }, nullptr);
    EXPECT_TRUE(skipped);
    EXPECT_EQ(InventorySave::coins(), 0);
    EXPECT_EQ(InventorySave::keys(), 1000);
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(slot), 0) << "its own skip does not count";

    // The same coins spent on a board do count.
    const BoardId board = BoardSoldFor(PurchaseData::UnlockType::Coins);
    BoardManager::LockBoard(board);
    const int32_t boardPrice = Info::Boards::boardData().find(board)->second.price;
    InventorySave::SetCoins(boardPrice);
    PurchaseHandler::Instance().PurchaseHoverboard(board, nullptr, nullptr);
    // Progress stops at the goal: a board of 8000 against a goal of 5000 gives 5000, while one of
    // 3000 would give 3000. It also shows that the mission still listens after the skip.
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(slot), std::min(boardPrice, goal));
}

// Starts a real-money purchase of a character or a board and compares the log lines that name its
// product id for each store.
TEST_F(PurchaseHandlerTest, TheEventTesterLogsALimitedItemsIdOnEveryStore) {
    struct Case {
        bool tester;
        bool board;
        // The lines in the order they are logged; empty when the tester flag is off.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false, false, {}},
        {true,
         false,
         {"zombieslick on Android: com.tessal.orvanecharacter.zombieslick",
          "zombieslick on Kindle: com.tessal.orvanecharacter.zombieslick",
          "zombieslick on iOS: com.tessal.orvanecharacter.zombieslick"}},
        // The board's own id on iOS shows beside the prefixed one of the other stores.
        {true,
         true,
         {"halloweenBoard01 on Android: com.tessal.orvaneboard.halloweenboard01",
          "halloweenBoard01 on Kindle: com.tessal.orvaneboard.halloweenboard01",
          "halloweenBoard01 on iOS: com.tessal.orvaneboard.halloweenboard01v2"}},
    };
    for (const Case& c : cases) {
        Globals::DEBUG_USE_EVENT_TESTER = c.tester;
        // A new capture for each round, so lines logged for one case cannot show up in the next.
        engine::ScopedLogCapture capture;
        RecordingButton button(&log);
        if (c.board)
            PurchaseHandler::Instance().StartPurchaseBoardWithInapp(BoardId::halloweenBoard01, &button);
        else
            PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(CharacterId::zombieslick);
        std::vector<std::string> lines;
        // Other messages are ignored as long as they do not contain " on ", the part that joins
        // the item to the store name.
        for (const engine::LogEntry& entry : capture->Entries())
            if (entry.message.find(" on ") != std::string::npos) lines.push_back(entry.message);
        EXPECT_EQ(lines, c.lines) << c.tester << c.board;
        // The handler was given a pointer to a button that is destroyed at the end of this round,
        // so it has to let go of it first. The reset then clears the purchase that was started and
        // never answered.
        PurchaseHandler::Instance().ForgetButton(&button);
        PurchaseHandler::ResetForTests();
    }
    // The flag is a global that outlives the test, so it is switched off again for the tests that
    // follow.
    Globals::DEBUG_USE_EVENT_TESTER = false;
}

TEST_F(PurchaseHandlerTest, WithoutAListenerNoAnalyticsIdIsDrawn) {
    // The ids come from the shared random sequence: a purchase nobody reports must
    // leave that sequence as it was.
    events.Disconnect();
    const CharacterId id = CharacterSoldFor(PurchaseData::UnlockType::Coins);
    CharacterManager::LockCharacter(id);
    InventorySave::SetCoins(Characters::characterData().find(id)->second.Price);
    // The number drawn right after seeding with 42 is the reference. The seed is then set again,
    // so the draw after the purchase equals it only if the purchase drew nothing in between.
    engine::Random::InitState(42);
    const int32_t untouched = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(42);
    PurchaseHandler::Instance().PurchaseCharacter(id, 0, 0);
    // A refused purchase would leave the sequence alone too, so the test first makes sure the
    // character was really bought.
    ASSERT_TRUE(CharacterManager::IsCharacterOwned(id));
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), untouched);
}

// Follows one item through a cancelled purchase and then a completed one, checking that each
// ending reaches the screens once.
TEST_F(PurchaseHandlerTest, AFailedLimitedCharacterPurchaseIsReportedOnce) {
    PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(CharacterId::zombieslick);
    // Drops what starting the purchase logged, so only the answers are compared.
    Take();
    Answer("com.tessal.orvanecharacter.zombieslick", InApp::InAppManager::PurchaseResult::Canceled);
    // The same cancellation delivered twice: the first uses up the pending purchase, so the second
    // must add no further "screens failed".
    Answer("com.tessal.orvanecharacter.zombieslick", InApp::InAppManager::PurchaseResult::Canceled);
    EXPECT_EQ(Spent(), Log{"screens failed"});
    // Nothing is pending any more, so calling the failure directly must stay silent as well.
    PurchaseHandler::Instance().TriggerOnFailedToPurchaseEventItemWithInapp();
    EXPECT_EQ(Spent(), Log{});

    // The earlier cancellation must not block a new attempt at the same character.
    PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(CharacterId::zombieslick);
    Take();
    // Completing the order has to both tell the screens and hand over the character, as the two
    // checks below confirm.
    Complete("com.tessal.orvanecharacter.zombieslick", "GPA.1", "t");
    EXPECT_EQ(Spent(), Log{"screens bought zombieslick 0"});
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(CharacterId::zombieslick));
}

} // namespace
