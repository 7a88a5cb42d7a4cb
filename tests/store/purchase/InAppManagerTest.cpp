// The purchase flow: the payout of each product kind in its order, a transaction
// paid once, the store's signature checked first, the answers that are no
// purchase, product information and the restore.
#include "store/InAppFlowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "store/slots/StoreHousekeeping.h"
#include "store/views/InAppHelper.h"

namespace {

using namespace storeflow;
using InApp::InAppManager;
using Result = InAppManager::PurchaseResult;
using Data::Managers::BoardManager;
using Info::Boards;
using BoardId = Info::Boards::BoardId;
using CharacterId = Characters::CharacterId;

// Adds nothing to the flow's fixture; it gives these tests a suite name of their own.
class InAppManagerTest : public InAppFlowTest {};

// The store closes the purchase only once the payout's save is on disk: while the
// writer is held, the answer is handled to the announcement without a finish.
TEST_F(InAppManagerTest, ACompletedPurchaseIsCreditedSoundedCountedSavedLoggedAnnouncedThenFinishedOnceWritten) {
    // One purchase and what it must leave behind. Coins and keys are the totals afterwards, as a
    // fresh player has none; hoverboards is the gain over hoverboards0, as a player starts with
    // some or none.
    struct Case {
        const char* name;
        std::string productId;
        std::map<std::string, std::string> settings; // online settings
        bool ownsDoubleCoins;
        int32_t coins;
        int32_t keys;
        int32_t hoverboards;
        std::string save; // what the save saw: credit, counters and sound already done
    };
    const std::string doubleCoins(InAppData::IN_APP_DOUBLE_COINS);
    // A discount pack pays its own amount plus the online setting of its tier: 7500 + 5000 = 12500
    // coins, or 50 + 20 = 70 keys. A setting of -1 marks a price sale and adds nothing, as does a
    // missing setting. In the save line, the first number after "counted" goes up for coin, key
    // and tier bundles, the second for the other products, and neither for the limited team
    // bundle.
    const Case cases[] = {
        {"coin tier",
         "com.tessal.orvanes.coinstier1",
         {},
         false,
         7500,
         0,
         0,
         "save coins 7500 keys 0 counted 1/0 sound"},
        {"key tier", "com.tessal.orvanes.keystier2", {}, false, 0, 110, 0, "save coins 0 keys 110 counted 1/0 sound"},
        {"discount, bonus 5000",
         "com.tessal.orvanes.coinstier1discount",
         {{"in_app_tier_1", "5000"}},
         false,
         12500,
         0,
         0,
         "save coins 12500 keys 0 counted 1/0 sound"},
        {"discount, price sale",
         "com.tessal.orvanes.coinstier1discount",
         {{"in_app_tier_1", "-1"}},
         false,
         7500,
         0,
         0,
         "save coins 7500 keys 0 counted 1/0 sound"},
        {"discount, no setting",
         "com.tessal.orvanes.coinstier1discount",
         {},
         false,
         7500,
         0,
         0,
         "save coins 7500 keys 0 counted 1/0 sound"},
        {"special discount keys",
         "com.tessal.orvaneskarrows.keystier1.5specialdiscount",
         {{"in_app_tier_6_5", "20"}},
         false,
         0,
         70,
         0,
         "save coins 0 keys 70 counted 1/0 sound"},
        {"double coins", doubleCoins, {}, false, 0, 0, 0, "save coins 0 keys 0 counted 0/1"},
        {"double coins owned", doubleCoins, {}, true, 0, 0, 0, "save coins 0 keys 0 counted 0/1"},
        {"board bundle",
         "com.tessal.orvaneboard.cairoboard02.bundletier1",
         {},
         false,
         0,
         0,
         0,
         "save coins 0 keys 0 counted 0/1 sound"},
        {"limited character",
         "com.tessal.orvanecharacter.zombieslick",
         {},
         false,
         0,
         0,
         0,
         "save coins 0 keys 0 counted 0/1"},
        {"bundle tier",
         "com.tessal.orvanes.bundletier2",
         {},
         false,
         30000,
         10,
         50,
         "save coins 30000 keys 10 counted 1/0 sound"},
        {"welcome pack",
         "com.tessal.orvaneskarrows.welcomepacktier01",
         {},
         false,
         5000,
         2,
         10,
         "save coins 5000 keys 2 counted 0/1 sound"},
        {"limited team bundle",
         "com.tessal.orvanes.houstonteam.bundle",
         {},
         false,
         0,
         0,
         0,
         "save coins 0 keys 0 counted 0/0 sound"},
    };
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        for (const auto& [key, value] : c.settings)
            settings.values[key] = value;
        UserSave::SetHasDoubleCoinsUpgrade(c.ownsDoubleCoins);
        const std::string tx = "GPA." + std::to_string(++order);
        // The writer is held before the purchase is answered. Made any later, it could let the
        // save reach the disk, and the finish would come too early to test the wait.
        HeldSaveWriter writer;
        Complete(c.productId, tx, "token-" + tx);

        Log happened = Take();
        // Stops here if the log is too short, as back() below needs at least one line.
        ASSERT_GE(happened.size(), 4u) << ::testing::PrintToString(happened);
        // The save, then the analytics, and the announcement last; the finish waits for the disk.
        const auto at = [&](const std::string& prefix) {
            for (size_t i = 0; i < happened.size(); ++i)
                if (happened[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
            return -1;
        };
        const int saved = at("save");
        const int logged = at("flurry InApp purchase completed VALIDATED");
        ASSERT_GE(saved, 0) << ::testing::PrintToString(happened);
        ASSERT_GE(logged, 0) << ::testing::PrintToString(happened);
        EXPECT_EQ(happened[static_cast<size_t>(saved)], c.save);
        EXPECT_EQ(at("finish"), -1) << "not closed while its payout's save waits for the writer";
        EXPECT_LT(saved, logged);
        // Also catches a missing publisher line: its index would be -1, and logged is at least 0
        // by now.
        EXPECT_LT(logged, at("publisher 5"));
        EXPECT_EQ(happened.back(), "success " + c.productId);
        // Asks for the very next line, so nothing may come between the save and the hand-over.
        EXPECT_EQ(at("revive send"), saved + 1) << "the revive hand-over follows the save";

        writer.Release();
        Settle();
        // The finish must be the only line of this step, so the wait for the disk neither repeats
        // the payout nor announces it twice. It carries product id, order id and token, in that
        // order.
        EXPECT_EQ(Take(), (Log{"finish " + c.productId + "|" + tx + "|token-" + tx}))
            << "closed once, the frame after the payout is on disk";
        EXPECT_EQ(InventorySave::coins(), c.coins);
        EXPECT_EQ(InventorySave::keys(), c.keys);
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard) - hoverboards0, c.hoverboards);
        // Counts two entries although every row has bought something, so the history starts empty
        // for each player.
        EXPECT_EQ(UserSave::inAppPurchaseHistory().size(), 2u) << "the order id and the purchase token";
    }
}

// A sale pack whose normal tier has lost its settings id logs its own row's line;
// it still pays its own amount, as the player has paid for it.
TEST_F(InAppManagerTest, ASalePackWithoutItsTiersSettingsIdLogsItsRowsLineAndPaysItsOwnAmount) {
    struct Case {
        std::string productId;
        std::string normalTier;
        std::string error;
        int32_t coins;
        int32_t keys;
    };
    const Case cases[] = {
        {"com.tessal.orvanes.coinstier1discount", "com.tessal.orvanes.coinstier1",
         "Could not find a discout id for the pricepoint: com.tessal.orvanes.coinstier1discount", 7500, 0},
        {"com.tessal.orvaneskarrows.keystier1.5specialdiscount", "com.tessal.orvanes.keystier1.5",
         "Could not find a discount id for the pricepoint: com.tessal.orvaneskarrows.keystier1.5specialdiscount", 0,
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        FreshPlayer();
        // Find hands out the catalogue's own record, so the change below is seen by the purchase
        // flow as well.
        const InAppData::Product pack = InAppData::Find(c.productId);
        ASSERT_TRUE(pack);
        // Makes sure that the table names the tier the record really had, because that name is
        // written back at the end.
        ASSERT_EQ(pack->normalOfferId, c.normalTier);
        // Points the pack at a tier that the catalogue lacks, so no settings id can be found for
        // it. Without one there is no bonus, and the pack pays its plain 7500 coins or 50 keys.
        pack->normalOfferId = "com.tessal.orvanes.notier";
        engine::ScopedLogCapture errors;
        Complete(c.productId, "GPA.1", "t1");
        EXPECT_TRUE(errors->Contains(engine::LogType::Error, c.error));
        EXPECT_EQ(InventorySave::coins(), c.coins);
        EXPECT_EQ(InventorySave::keys(), c.keys);
        // Puts the record back, as the catalogue is shared and a later purchase of this pack would
        // log the error too.
        pack->normalOfferId = c.normalTier;
    }
}

// The scene's helper hands its clip to the flow when it starts, replacing the one
// the flow held; a later helper's clip, none included, replaces it again.
TEST_F(InAppManagerTest, AStartedHelpersClipIsTheSoundOfTheNextPurchase) {
    auto chime = std::make_shared<engine::AudioClip>("chime", 4410);
    InAppHelper* helper = engine::GameObject::Create("Store")->AddComponent<InAppHelper>();
    helper->purchaseSuccessSound = chime;
    ASSERT_NE(manager->purchaseSuccessSound, chime) << "handed over only when the helper starts";
    engine::Engine::Step(clock, 1.0 / 60.0);
    EXPECT_EQ(manager->purchaseSuccessSound, chime);
    Complete("com.tessal.orvanes.coinstier1", "GPA.1", "token-1");
    ASSERT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->clip(), chime);
    Settle();

    // Silences the first purchase's clip. It could still be playing, and the check after the
    // second purchase would then fail for the wrong reason.
    sound->Stop();
    engine::GameObject::Create("Silent")->AddComponent<InAppHelper>();
    engine::Engine::Step(clock, 1.0 / 60.0);
    EXPECT_EQ(manager->purchaseSuccessSound, nullptr);
    Complete("com.tessal.orvanes.coinstier1", "GPA.2", "token-2");
    EXPECT_FALSE(sound->isPlaying()) << "without a clip nothing plays";
    // Two packs of 7500: the missing clip silences the second purchase but does not hold back its
    // coins.
    EXPECT_EQ(InventorySave::coins(), 15000);
    Settle();
}

// Uses a new order id and token for each product, so that none is taken for a repeat of the one
// before. A board bundle unlocks the board and its theme, a tier bundle is remembered as the last
// one bought, and the character id unlocks its character.
TEST_F(InAppManagerTest, BundlesUnlockWhatThePlayerLacksAndSetTheirMarks) {
    Complete("com.tessal.orvaneboard.cairoboard02.bundletier1", "GPA.1", "t1");
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::cairoBoard02));
    EXPECT_TRUE(
        BoardManager::IsThemeOwned(BoardId::cairoBoard02, HoverboardThemes::ThemeIdentifier::cairoBoard02Theme02));

    Complete("com.tessal.orvanes.bundletier3", "GPA.2", "t2");
    EXPECT_EQ(UserSave::lastPurchasedBundle(), InAppData::BundleTier::BundleTier3);

    Complete("com.tessal.orvanecharacter.zombieslick", "GPA.3", "t3");
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(CharacterId::zombieslick));

    // The welcome pack's board comes with its currency, credited by the purchase itself.
    Complete("com.tessal.orvaneskarrows.welcomepacktier02", "GPA.4", "t4");
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::starterPackBoard01));
}

// A purchase counts as a repeat only if the order id and the token are both in the history. One
// new value is enough to be paid again: 7500 + 7500 = 15000 coins.
TEST_F(InAppManagerTest, ATransactionIsPaidOnceAndARepeatIsClosedUnpaid) {
    struct Case {
        const char* name;
        std::string secondTx;
        std::string secondToken;
        bool paidAgain;
    };
    const Case cases[] = {
        {"same ids", "GPA.1", "token-1", false},
        {"new order id, old token", "GPA.2", "token-1", true},
        {"old order id, new token", "GPA.1", "token-2", true},
        {"both new", "GPA.3", "token-3", true},
    };
    // The finishes in a log: the close comes as soon as the save is on disk, at once or a frame later.
    const auto finishes = [](const Log& happened) {
        Log found;
        std::copy_if(happened.begin(), happened.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.starts_with("finish "); });
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        Complete("com.tessal.orvanes.coinstier1", "GPA.1", "token-1");
        Settle();
        // The Take() here also empties the log, so what is compared below comes from the second
        // answer alone.
        ASSERT_EQ(finishes(Take()), Log{"finish com.tessal.orvanes.coinstier1|GPA.1|token-1"});
        Complete("com.tessal.orvanes.coinstier1", c.secondTx, c.secondToken);
        Settle();
        EXPECT_EQ(InventorySave::coins(), c.paidAgain ? 15000 : 7500);
        const Log happened = Take();
        if (!c.paidAgain) {
            // Compares the whole log and not just the finishes, so a save or a success line for
            // the repeat would fail the test.
            EXPECT_EQ(happened, (Log{"finish com.tessal.orvanes.coinstier1|GPA.1|token-1"}))
                << "closed at the store, nothing paid or announced";
        } else {
            EXPECT_EQ(finishes(happened),
                      Log{"finish com.tessal.orvanes.coinstier1|" + c.secondTx + "|" + c.secondToken});
        }
        // Holds for every row: the paid purchases add whichever of the two values was new, and the
        // unpaid repeat had both already.
        EXPECT_TRUE(InAppManager::IsTransactionInHistory(c.secondTx));
        EXPECT_TRUE(InAppManager::IsTransactionInHistory(c.secondToken));
    }
}

TEST_F(InAppManagerTest, APurchaseWhoseSignatureDoesNotVerifyPaysAndFinishesNothing) {
    struct Case {
        const char* name;
        bool signs;
        // Written into the store's table when present; without a value the store has no proof to
        // show for the order.
        std::optional<InAppPurchase::PurchaseProof> proof;
        bool paid;
    };
    // A second script with a key of its own. Its signature over the right data is well formed, but
    // does not fit the key that the flow checks against.
    InAppPurchase::Simulated::StoreScript stranger;
    const std::string data = "com.tessal.orvanes.coinstier1;GPA.9;token-9";
    // The row without a proof comes first, while no other row has written one for GPA.9. The
    // fourth row joins a genuine signature to a different text: it was made for coinstier5, while
    // the data names coinstier1. The last row shows that a proof is asked for only where the store
    // signs, so that purchase is paid.
    const Case cases[] = {
        {"no proof", true, std::nullopt, false},
        {"forged signature", true, InAppPurchase::PurchaseProof{data, "c2lnbmF0dXJlLTk="}, false},
        {"signed by another key", true, InAppPurchase::PurchaseProof{data, stranger.Sign(data)}, false},
        {"signature of other data", true,
         InAppPurchase::PurchaseProof{data, signer.Sign("com.tessal.orvanes.coinstier5;GPA.9;token-9")}, false},
        {"a store that does not sign", false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        store->signs = c.signs;
        if (c.proof) store->proofs["GPA.9"] = *c.proof;
        // The last argument keeps Complete from adding a valid proof itself, so the flow sees just
        // what the row prepared.
        Complete("com.tessal.orvanes.coinstier1", "GPA.9", "token-9", false);
        Settle();
        EXPECT_EQ(InventorySave::coins(), c.paid ? 7500 : 0);
        const Log happened = Take();
        if (!c.paid) {
            // The refused purchase leaves a single line: it is reported Failed, with no save and
            // no finish. Its ids stay out of the history, so they do not make a later valid answer
            // look like a repeat.
            EXPECT_EQ(happened, (Log{"failure com.tessal.orvanes.coinstier1 Failed"}));
            EXPECT_TRUE(UserSave::inAppPurchaseHistory().empty());
        }
    }
}

// Both purchases go through Complete in its signing form, as the paid ones do elsewhere. What
// differs is the key given to the verifier, so the missing coins come from the check of the
// signature.
TEST_F(InAppManagerTest, WithNoKeyConfiguredNoSignedPurchaseIsBelieved) {
    InAppPurchase::PurchaseVerifier::TrustKey("");
    Complete("com.tessal.orvanes.coinstier1", "GPA.1", "t");
    EXPECT_EQ(InventorySave::coins(), 0);
    InAppPurchase::PurchaseVerifier::TrustKey("bm90IGEga2V5");
    Complete("com.tessal.orvanes.coinstier1", "GPA.2", "t2");
    EXPECT_EQ(InventorySave::coins(), 0);
}

TEST_F(InAppManagerTest, AProductNoPayoutKnowsIsLeftOpenAndReportedFailed) {
    // The second and third ids begin like a character and a board but name none that exists. They
    // show that a known beginning is not enough for a payout.
    const char* const products[] = {"com.unknown.product", "com.tessal.orvanecharacter.nobody",
                                    "com.tessal.orvaneboard.nothing"};
    for (const char* id : products) {
        SCOPED_TRACE(id);
        // The purchase is signed and has an order id of its own, so the failure comes from the
        // unknown product and not from an earlier check.
        Complete(id, std::string("GPA.") + id, "tok");
        Settle();
        EXPECT_EQ(Take(), (Log{std::string("failure ") + id + " Failed"})) << "no save, no finish, no success";
        EXPECT_TRUE(UserSave::inAppPurchaseHistory().empty()) << "a later build may still deliver it";
    }
}

TEST_F(InAppManagerTest, AnswersThatAreNoPurchaseTellTheHandlerOnceAndHideTheOverlay) {
    struct Case {
        Result result;
        Log expected;
    };
    // All four results tell the handler first and hide the overlay last. Failed and AlreadyOwned
    // open the error popup before the announcement. Canceled and ItemUnavailable hide the overlay
    // early and skip the revive as well, so "overlay hide" appears twice; of these two, only
    // ItemUnavailable opens a popup.
    const Case cases[] = {
        {Result::Failed,
         {"handler failed", "popup PurchaseErrorPopup", "failure com.tessal.orvanecharacter.zombieslick Failed",
          "overlay hide"}},
        {Result::AlreadyOwned,
         {"handler failed", "popup PurchaseErrorPopup", "failure com.tessal.orvanecharacter.zombieslick AlreadyOwned",
          "overlay hide"}},
        {Result::Canceled,
         {"handler failed", "overlay hide", "revive skip", "canceled com.tessal.orvanecharacter.zombieslick",
          "overlay hide"}},
        {Result::ItemUnavailable,
         {"handler failed", "overlay hide", "revive skip", "popup PurchaseErrorPopup",
          "unavailable com.tessal.orvanecharacter.zombieslick", "overlay hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(boost::describe::enum_to_string(c.result, "?"));
        screens.exists = true;
        // Lives on the stack of this round while the manager is given only its address. The
        // manager must have let go of it by the end of the round, which the second answer below
        // checks.
        PendingHandler handler(&log);
        manager->BuyExpiredLimitedCharacter("com.tessal.orvanecharacter.zombieslick", "zombieslick", &handler);
        // Reading the log here checks the request and also removes it, so the answer's lines can
        // be compared on their own.
        EXPECT_EQ(Take(), (Log{"overlay show INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY",
                               "buy com.tessal.orvanecharacter.zombieslick"}));
        Answer("com.tessal.orvanecharacter.zombieslick", c.result);
        EXPECT_EQ(Take(), c.expected);
        // Forgotten: a second answer does not reach it.
        Answer("com.tessal.orvanecharacter.zombieslick", c.result);
        for (const std::string& line : Take())
            EXPECT_NE(line, "handler failed");
        // The player chose to cancel, so that result has no error to explain and leaves the popup
        // data unset.
        const bool popup = c.result != Result::Canceled;
        ASSERT_EQ(manager->GetPopupData().has_value(), popup);
        if (popup) {
            EXPECT_TRUE(manager->GetPopupData()->isErrorMessage);
            EXPECT_FALSE(manager->GetPopupData()->canMakePurchase);
            EXPECT_EQ(manager->GetPopupData()->popupTitle, "PURCHASE_FAILED_TITLE");
        }
        // Clears the popup data for the next row. The Canceled row expects none and would
        // otherwise find what AlreadyOwned left.
        manager->SetPopupData(std::nullopt);
    }
}

// Only the iOS store wants an unpaid answer closed; the overlay names the store
// the platform buys from.
TEST_F(InAppManagerTest, OnIOSAnAnswerThatIsNoPurchaseIsClosedAndTheOverlayNamesTheAppStore) {
    struct Case {
        engine::DeviceFlavour flavour;
        Result result;
        std::string overlay;
        bool finished;
    };
    using engine::DeviceFlavour;
    const Case cases[] = {
        {DeviceFlavour::IOS, Result::Failed, "INAPP_MANAGER_OVERLAY_TEXT_APPSTORE", true},
        {DeviceFlavour::IOS, Result::AlreadyOwned, "INAPP_MANAGER_OVERLAY_TEXT_APPSTORE", true},
        {DeviceFlavour::IOS, Result::Canceled, "INAPP_MANAGER_OVERLAY_TEXT_APPSTORE", true},
        {DeviceFlavour::IOS, Result::ItemUnavailable, "INAPP_MANAGER_OVERLAY_TEXT_APPSTORE", true},
        {DeviceFlavour::Android, Result::Failed, "INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY", false},
        {DeviceFlavour::Android, Result::Canceled, "INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY", false},
        {DeviceFlavour::Android, Result::ItemUnavailable, "INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY", false},
    };
    // The flavour is global, so it is put back after the loop. The loop uses EXPECT only: an
    // ASSERT would return from the test and skip that step.
    const DeviceFlavour before = engine::Application::flavour();
    screens.exists = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(boost::describe::enum_to_string(c.result, "?"));
        engine::Application::SetFlavour(c.flavour);
        manager->StartPurchase("com.tessal.orvanes.coinstier1");
        EXPECT_EQ(Take(), (Log{"overlay show " + c.overlay, "buy com.tessal.orvanes.coinstier1"}));
        Answer("com.tessal.orvanes.coinstier1", c.result);
        const Log happened = Take();
        // Counts instead of comparing the whole log, since the other lines differ by result. On
        // iOS the transaction must be closed exactly once, on Android not at all.
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "finish com.tessal.orvanes.coinstier1|tx|token"),
                  c.finished ? 1 : 0);
        EXPECT_EQ(happened.back(), "overlay hide");
        EXPECT_EQ(InventorySave::coins(), 0);
    }
    engine::Application::SetFlavour(before);
}

TEST_F(InAppManagerTest, APaidLimitedCharacterTellsTheHandlerThenResetsIt) {
    PendingHandler handler(&log);
    manager->BuyExpiredLimitedCharacter("com.tessal.orvanecharacter.zombieslick", "", &handler);
    // Drops the lines of the request, so that those collected below come from the payout.
    Take();
    Complete("com.tessal.orvanecharacter.zombieslick", "GPA.1", "t");
    Log handled;
    // Keeps only the handler's lines; the save, analytics and announcement of the same payout are
    // checked in the first test.
    for (const std::string& line : Take())
        if (line.rfind("handler", 0) == 0) handled.push_back(line);
    EXPECT_EQ(handled, (Log{"handler character zombieslick com.tessal.orvanecharacter.zombieslick", "handler reset"}));
    // A cancel would make a handler that is still held report "handler failed". The handler is
    // still alive here, so a forgotten release would show up as that line.
    Answer("com.tessal.orvanecharacter.zombieslick", Result::Canceled);
    for (const std::string& line : Take())
        EXPECT_NE(line, "handler failed") << "the handler was forgotten after the payout";
}

TEST_F(InAppManagerTest, AnUnansweredRequestIsAskedAgainAfterItsTimeoutAndAnUnansweredPurchaseFails) {
    // Seconds of frames a tenth of a second long.
    const auto seconds = [this](int count) { engine::Engine::Run(clock, count * 10, 0.1); };
    // The product request sent at start is never answered.
    ASSERT_TRUE(manager->isQueryingProductInfo());
    manager->RequestIAPInfo();
    EXPECT_EQ(Take(), Log{}) << "ignored while one is outstanding";
    // The request is still open at 29 s and given up by 31 s, which puts the limit between the
    // two. Only then does RequestIAPInfo ask the store again.
    seconds(29);
    EXPECT_TRUE(manager->isQueryingProductInfo());
    seconds(2);
    EXPECT_FALSE(manager->isQueryingProductInfo());
    EXPECT_FALSE(manager->ProductRequestSucceeded());
    manager->RequestIAPInfo();
    EXPECT_EQ(Take(), Log{"products " + std::to_string(InAppData::GetAllProductIds().size())});
    // Answers the second request, so that no product request can time out during the long wait for
    // the purchase.
    store->receiver->ProductInfoRequestCallback(true, {});

    screens.exists = true;
    manager->StartPurchase("com.tessal.orvanes.coinstier1");
    Take();
    // The purchase waits longer than a product request: nothing at 89 s, a failure by 91 s. That
    // failure looks the same as one reported by the store, with popup, announcement and the
    // overlay hidden.
    seconds(89);
    EXPECT_EQ(Take(), Log{}) << "still waiting after 89 s";
    seconds(2);
    EXPECT_EQ(Take(),
              (Log{"popup PurchaseErrorPopup", "failure com.tessal.orvanes.coinstier1 Failed", "overlay hide"}));
    seconds(100);
    EXPECT_EQ(Take(), Log{}) << "answered once";
}

// Sends three records: a known product with a price, a known one with an empty price, and one that
// the catalogue lacks.
TEST_F(InAppManagerTest, ProductInformationWritesPricesAndAddsWhatTheCatalogueLacks) {
    InAppPurchase::ProductRequestResultInfo known;
    known.Init("com.tessal.orvanes.coinstier1", "1,99\xC2\xA0\xE2\x82\xAC", "t", "d");
    InAppPurchase::ProductRequestResultInfo empty;
    empty.Init("com.tessal.orvanes.coinstier2", "", "t", "d");
    InAppPurchase::ProductRequestResultInfo extra;
    extra.Init("com.tessal.orvanes.storeonly", "$4.99", "t", "d");
    int done = 0;
    Connection c = manager->onProductRequestDone.Subscribe([&] { ++done; });
    store->receiver->ProductInfoRequestCallback(true, {known, empty, extra});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->ProductRequestSucceeded());
    EXPECT_FALSE(manager->isQueryingProductInfo());
    // The price arrives with a no-break space, the UTF-8 bytes C2 A0, and is kept with a plain
    // one; the euro sign stays as it is.
    EXPECT_EQ(InAppData::Find("com.tessal.orvanes.coinstier1")->localizedPrice(), "1,99 \xE2\x82\xAC");
    // Being reported is what validates a product, so an empty price does not prevent it.
    EXPECT_TRUE(InAppData::Find("com.tessal.orvanes.coinstier2")->isValidated);
    const InAppData::Product added = InAppData::Find("com.tessal.orvanes.storeonly");
    ASSERT_TRUE(added);
    // Marks a record made from the store's answer, as opposed to one from the catalogue.
    EXPECT_TRUE(added->isDynamic);
    EXPECT_TRUE(added->isValidated);
    EXPECT_EQ(added->localizedPrice(), "$4.99");
    EXPECT_FALSE(InAppData::Find("com.tessal.orvanes.keystier1")->isValidated) << "not reported";
}

TEST_F(InAppManagerTest, RestoresHandOutOnlyWhatThePlayerLacks) {
    struct Case {
        const char* name;
        std::string productId;
        int32_t times;
        int32_t keys;
        int32_t restoredCount;
    };
    // The first four rows are restored twice and must give the same as once: 50 keys with the ad
    // removal, 2 keys with the welcome pack, and a restored count of 1. The coin pack gives
    // nothing and is not counted, even the first time.
    const Case cases[] = {
        {"double coins", std::string(InAppData::IN_APP_DOUBLE_COINS), 2, 0, 1},
        {"ad removal", std::string(InAppData::IN_APP_AD_REMOVAL_TIER4), 2, 50, 1},
        {"welcome pack", std::string(InAppData::IN_APP_WELCOME_PACK_TIER1), 2, 2, 1},
        {"limited character", "com.tessal.orvanecharacter.zombieslick", 2, 0, 1},
        // A store reports a restored consumable as a completed purchase; here it pays nothing.
        {"coin pack", "com.tessal.orvanes.coinstier1", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        screens.exists = true;
        // Each call has a transaction id of its own, GPA.r0 and GPA.r1. The second hand-out is
        // therefore not stopped as a repeated transaction, but because the player already has the
        // product.
        for (int32_t i = 0; i < c.times; ++i)
            store->receiver->ItemRestoredCallback(c.productId, "GPA.r" + std::to_string(i), "");
        EXPECT_EQ(InventorySave::keys(), c.keys);
        EXPECT_EQ(UserSave::inAppRestoredPurchaseCount(), c.restoredCount);
        EXPECT_EQ(InventorySave::coins(), c.productId == InAppData::IN_APP_WELCOME_PACK_TIER1 ? 5000 : 0);
        const Log happened = Take();
        // Every restore is announced, also when it hands out nothing, so there are as many lines
        // as calls.
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "success " + c.productId + " restored"), c.times);
    }
}

// The overlay is hidden at each ending, whoever asked. A message follows only if the player asked
// and there is something to explain; a completed restore shows none.
TEST_F(InAppManagerTest, OnlyAManualRestoreShowsItsEndingMessage) {
    struct Case {
        bool manual;
        InAppManager::RestoreFinishedResult result;
        std::string message;
    };
    using R = InAppManager::RestoreFinishedResult;
    const Case cases[] = {
        {true, R::Failed, "error slide-in SLIDEIN_RESTORE_NETWORK_PROBLEM"},
        {true, R::NothingToRestore, "error slide-in SLIDEIN_RESTORE_NO_PREVIOUS_PURCHASES"},
        {true, R::Completed, ""},
        {false, R::NothingToRestore, ""},
        {false, R::Failed, ""},
    };
    screens.exists = true;
    for (const Case& c : cases) {
        EXPECT_TRUE(manager->RestoreNonConsumablePurchases({"a", "b"}, c.manual));
        // Drops what the request itself logged, so that only the ending is compared.
        Take();
        store->receiver->RestoreRequestFinishedCallback(c.result);
        Log expected{"overlay hide"};
        if (!c.message.empty()) expected.push_back(c.message);
        EXPECT_EQ(Take(), expected) << c.manual << " " << boost::describe::enum_to_string(c.result, "?");
    }
}

} // namespace

namespace {

using namespace storeflow;

// Puts a StoreHousekeeping into the global slot for the length of a test, on top of the purchase
// flow's own setup.
class StoreHousekeepingTest : public InAppFlowTest {
protected:
    void SetUp() override {
        InAppFlowTest::SetUp();
        HousekeepingStore::Install(&housekeeping);
    }
    void TearDown() override {
        // The slot points to a member of this fixture, so it is emptied before the flow is taken
        // down and before the member is destroyed.
        HousekeepingStore::Remove(&housekeeping);
        InAppFlowTest::TearDown();
    }
    StoreHousekeeping housekeeping;
};

// Works through the slot's interface, as the game does. A failed answer ends the open request
// without counting as success, so the next call asks the store again; while that one is open, a
// further call is ignored.
TEST_F(StoreHousekeepingTest, TheHousekeepingAsksForProductsAgainUntilAnAnswerSucceeds) {
    IHousekeepingStore* slot = HousekeepingStore::instance();
    ASSERT_EQ(slot, &housekeeping);
    EXPECT_TRUE(slot->isInitialized());
    EXPECT_FALSE(slot->productRequestSucceeded()) << "the request sent at start is unanswered";
    store->receiver->ProductInfoRequestCallback(false, {});
    EXPECT_FALSE(slot->productRequestSucceeded());
    slot->RequestIAPInfo();
    const std::string request = "products " + std::to_string(InAppData::GetAllProductIds().size());
    EXPECT_EQ(Take(), Log{request});
    slot->RequestIAPInfo();
    EXPECT_EQ(Take(), Log{}) << "one request at a time";
    store->receiver->ProductInfoRequestCallback(true, {});
    EXPECT_TRUE(slot->productRequestSucceeded());

    // A store that failed to start is not initialised: the housekeeping asks nothing.
    InApp::InAppManager::ResetForTests();
    InAppPurchase::InAppPurchaseProvider::ResetForTests();
    // The new store writes to the same log, so the empty Take() at the end covers its requests
    // too.
    auto owned = std::make_unique<ScriptedStore>(&log);
    ScriptedStore* failing = owned.get();
    InAppPurchase::InAppPurchaseProvider::UseProviderForTests(std::move(owned));
    // Checked before the start and again after the failed answer, as neither state may count as
    // initialised.
    EXPECT_FALSE(slot->isInitialized());
    slot->InitInApps();
    failing->receiver->InitFinishedCallback(false);
    EXPECT_FALSE(slot->isInitialized());
    // The success from the first half must not carry over: it belonged to the manager that was
    // reset.
    EXPECT_FALSE(slot->productRequestSucceeded());
    // A failed start sends no product request, whereas the successful one in the fixture sent one
    // straight away.
    EXPECT_EQ(Take(), Log{});
}

} // namespace
