#include "ui/menus/characters/CharacterScreenManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/resources/Resources.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Outfits.h"
#include "startup/HouseKeeper.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/CharacterPurchaseScreens.h"
#include "store/purchase/PurchaseHandler.h"

#include "support/PresentationTestSupport.h"

#include <boost/describe/enum_to_string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using UI::Screens::CharacterScreenManager;
using Initiator = CharacterScreenManager::CharacterPurchaseInitiator;
using Id = Characters::CharacterId;

// Reports that a login has started and keeps the completion callback, so the test decides when the
// result arrives and what it is.
class StartedLogin : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return false; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override {}
    std::function<void(bool)> pending;
};

class RecordedEvents : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        // Flattens an event to "name key=value key=value" with the parameters in their given
        // order, so a test can compare a whole event as one string.
        std::string line = std::string(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        events.push_back(line);
    }
    void LogTimedEvent(std::string_view) override {}
    void EndTimedEvent(std::string_view) override {}
    std::vector<std::string> events;
};

class CharacterScreenManagerTest : public presentationtest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        CharacterScreenManager::ResetForTests();
        PurchaseHandler::ResetForTests();
        // Installed after both resets, so the purchase screens work with the fresh manager and
        // handler. TearDown removes them before the manager is reset again.
        CharacterPurchaseScreens::Install(&Manager());
        failures = CharacterScreenManager::characterUnlockedFailure.Subscribe([this] { ++failed; });
        selections = CharacterScreenManager::onCharacterSelected.Subscribe([this] { ++selected; });
        statuses = CharacterScreenManager::onFacebookStatusChanged.Subscribe([this] { ++statusChanges; });
    }
    void TearDown() override {
        CharacterPurchaseScreens::Remove(&Manager());
        HouseKeeper::SetFacebookPayoutActionToDefault();
        // The subscribed lambdas capture this fixture, so they are disconnected before it goes
        // away.
        failures.Disconnect();
        selections.Disconnect();
        statuses.Disconnect();
        CharacterScreenManager::ResetForTests();
        PresentationTest::TearDown();
    }
    static CharacterScreenManager& Manager() { return CharacterScreenManager::Instance(); }
    static Id CoinCharacter() {
        // A price above 0 matters: a charge must be visible in the coin balance, and one coin less
        // than the price must still be a valid amount.
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == PurchaseData::UnlockType::Coins && model.Price > 0) return id;
        // Marks the test as failed but does not stop it, so some id still has to be returned.
        ADD_FAILURE() << "no coin character";
        return Id::slick;
    }
    // Does not check the lookup, so the id must be one that characterData holds, such as the one
    // from CoinCharacter.
    static int32_t PriceOf(Id id) { return Characters::characterData().find(id)->second.Price; }
    // Left out of SetUp so that a test can also run a purchase with nobody listening.
    void ListenForUnlocks() {
        unlocks = CharacterScreenManager::characterUnlocked.Subscribe(
            [this](Id id, int32_t outfit) { unlocked.emplace_back(id, outfit); });
    }

    int failed = 0;
    int selected = 0;
    int statusChanges = 0;
    std::vector<std::pair<Id, int32_t>> unlocked;
    engine::Connection failures, selections, statuses, unlocks;
};

TEST_F(CharacterScreenManagerTest, ASecondPurchaseWhileOneIsUnderWayIsDroppedUntilTheFirstReportsBack) {
    const Id coin = CoinCharacter();
    CharacterManager::LockCharacter(coin);
    // Enough for two purchases, so a wrongly accepted second tap could be paid for and would show.
    // At a price of 100, one charge leaves 100 of 200 and two leave 0.
    InventorySave::SetCoins(2 * PriceOf(coin));
    // The second tap lands while the handler is still paying out the first.
    int secondTaps = 0;
    // This event fires while the purchase is still running, which is the only moment a second tap
    // can overlap it. The counter keeps the handler from tapping again if it is called once more.
    engine::Connection during = CharacterManager::characterUnlocked.Subscribe([&](Id, bool) {
        if (secondTaps++ == 0) {
            EXPECT_TRUE(Manager().purchaseInProgress());
            // Locking the character again makes the nested purchase valid in every other way, so
            // only the purchase already under way can be the reason to drop it.
            CharacterManager::LockCharacter(coin);
            Manager().PurchaseCharacter(Initiator::characterScreen, coin, 0, 0);
        }
    });
    ListenForUnlocks();
    Manager().PurchaseCharacter(Initiator::characterScreen, coin, 0, 0);
    EXPECT_EQ(secondTaps, 1) << "one purchase paid";
    EXPECT_EQ(InventorySave::coins(), PriceOf(coin)) << "charged once";
    EXPECT_FALSE(Manager().purchaseInProgress());
    // Both the flag and the initiator must be cleared, or the next purchase would meet leftover
    // state.
    EXPECT_EQ(Manager().initiator(), Initiator::none);
    EXPECT_EQ(unlocked.size(), 1u);
    during.Disconnect();
    // Once it reported back the next tap buys again.
    CharacterManager::LockCharacter(coin);
    Manager().PurchaseCharacter(Initiator::characterScreen, coin, 0, 0);
    // The second price is now spent as well, so exactly two purchases went through in all.
    EXPECT_EQ(InventorySave::coins(), 0);
    EXPECT_EQ(unlocked.size(), 2u);
}

TEST_F(CharacterScreenManagerTest, APurchaseThePlayerCannotAffordFailsAtOnceAndLeavesTheManagerIdle) {
    const Id coin = CoinCharacter();
    CharacterManager::LockCharacter(coin);
    // One coin short, the closest amount that still has to be refused.
    InventorySave::SetCoins(PriceOf(coin) - 1);
    ListenForUnlocks();
    Manager().PurchaseCharacter(Initiator::limitedCharacterPopup, coin, 0, -1);
    // The failure is announced before PurchaseCharacter returns, without any frame or callback in
    // between.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Manager().purchaseInProgress());
    EXPECT_EQ(Manager().initiator(), Initiator::none);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_FALSE(CharacterManager::IsCharacterOwned(coin));
}

TEST_F(CharacterScreenManagerTest, AnUnlockIsSelectedAndAnnouncedOnlyWhileSomeoneListens) {
    const Id coin = CoinCharacter();
    // The case without a listener has to come first, since the subscription made for the second
    // case stays connected.
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        CharacterManager::LockCharacter(coin);
        InventorySave::SetCoins(PriceOf(coin));
        selected = 0;
        unlocked.clear();
        if (listening) ListenForUnlocks();
        Manager().PurchaseCharacter(Initiator::characterScreen, coin, 0, 0);
        // Ownership does not depend on a listener; only the selection and the announcement below
        // do.
        EXPECT_TRUE(CharacterManager::IsCharacterOwned(coin));
        EXPECT_FALSE(Manager().purchaseInProgress());
        EXPECT_EQ(selected, listening ? 1 : 0);
        EXPECT_EQ(unlocked.size(), listening ? 1u : 0u);
    }
    // Outfit 0 stands for the character itself, so the pair reports the character and not one of
    // its outfits.
    EXPECT_EQ(unlocked.at(0), std::make_pair(coin, 0));
}

TEST_F(CharacterScreenManagerTest, SelectionNeedsAnOwnedCharacterInAnUnlockedOutfit) {
    const Id coin = CoinCharacter();
    CharacterManager::LockCharacter(coin);
    struct Case {
        Id id;
        int32_t outfit;
        bool selects;
    };
    // Each refused row breaks one condition: slick is owned but lacks outfit 1, while the coin
    // character is not owned even in its basic outfit.
    const Case cases[] = {
        {Id::slick, 0, true},  // always unlocked
        {Id::slick, 1, false}, // an outfit not unlocked
        {coin, 0, false},      // not owned
    };
    for (const Case& c : cases) {
        selected = 0;
        Manager().SelectCharacter(c.id, c.outfit);
        EXPECT_EQ(selected, c.selects ? 1 : 0) << static_cast<int>(c.id) << " " << c.outfit;
    }
    // Meets the condition that the second row lacked, so the same call that was refused now
    // selects.
    CharacterManager::UnlockOutfit(Id::slick, 1);
    selected = 0;
    Manager().SelectCharacter(Id::slick, 1);
    EXPECT_EQ(selected, 1);
}

TEST_F(CharacterScreenManagerTest, ARefusedSocialLoginIsUndoneAtOnce) {
    ListenForUnlocks();
    // No social services: the login cannot start.
    Manager().StartLoginToFacebook();
    EXPECT_FALSE(Manager().IsFacebookLoginRunning()) << "the button leaves its connecting look";
    EXPECT_EQ(statusChanges, 1);
    // The housekeeper's own payout action is back: a later login does not unlock here.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(CharacterScreenManagerTest, AStartedLoginRunsUntilItsResultAndAFailureIsAnnounced) {
    StartedLogin social;
    // The network keeps a pointer to this local object, so it is removed again before the test
    // ends.
    SocialNetwork::Install(&social);
    Manager().StartLoginToFacebook();
    EXPECT_TRUE(Manager().IsFacebookLoginRunning());
    // Calling an empty std::function would throw, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(social.pending);
    // Reports failure. The login must stop running at that point, without a frame in between.
    social.pending(false);
    EXPECT_FALSE(Manager().IsFacebookLoginRunning());
    EXPECT_EQ(statusChanges, 1);
    SocialNetwork::Remove(&social);
}

TEST_F(CharacterScreenManagerTest, AConfirmedLoginUnlocksAndSelectsTheRewardCharacterForAListener) {
    StartedLogin social;
    SocialNetwork::Install(&social);
    ListenForUnlocks();
    Manager().StartLoginToFacebook();
    // The reward comes through the housekeeper's payout action, not through the login callback,
    // which stays uncalled here. That action alone must end the running login.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_FALSE(Manager().IsFacebookLoginRunning());
    ASSERT_FALSE(unlocked.empty());
    // Only the latest announcement is checked, so earlier unlocks would not disturb the test.
    EXPECT_EQ(unlocked.back().first, Id::facebookRewardCharacter01);
    SocialNetwork::Remove(&social);
}

TEST_F(CharacterScreenManagerTest, TheStoredOutfitIsOfferedOnlyWhileItExists) {
    // A stored index is returned as it is when the character has such an outfit; king, checked
    // last, has none and gets 0.
    CharacterManager::SetOutfitSelectionIndex(Id::slick, 2);
    EXPECT_EQ(CharacterScreenManager::GetLastSelectedThemeForCharacterType(Id::slick), 2);
    CharacterManager::SetOutfitSelectionIndex(Id::slick, 0);
    EXPECT_EQ(CharacterScreenManager::GetLastSelectedThemeForCharacterType(Id::slick), 0);
    EXPECT_EQ(CharacterScreenManager::GetLastSelectedThemeForCharacterType(Id::king), 0) << "no outfits";
}

// The word event's purchase is logged for the character itself bought with coins from
// its popup, not for an outfit nor for a purchase started elsewhere.
TEST_F(CharacterScreenManagerTest, OnlyACoinCharacterBoughtFromTheWordEventPopupLogsTheWordEventUnlock) {
    const Id coin = CoinCharacter();
    // The coin character with one outfit for coins.
    std::string outfits = R"({"outfitSets": [{"_serializedCharacter": "@COIN", "outfitList": [
        {"title": "COIN_COINS", "unlockType": "Coins", "price": 50}]}]})";
    // The length of 5 covers "@COIN" exactly, so only the character's name is left between the
    // quotes.
    outfits.replace(outfits.find("@COIN"), 5, boost::describe::enum_to_string(coin, ""));
    resources.Write("Info/Outfits.json", outfits);
    // Drops resources already loaded, so that the next lookup reads the file just written.
    engine::Resources::UnloadAll();
    // Outfits are numbered from 1 in list order, so the single entry above is outfit 1, and 0
    // remains the character itself.
    ASSERT_TRUE(Outfits::GetOutfitForCharacter(coin, 1).has_value());
    // Must match the form that RecordedEvents writes, including the order of the parameters:
    // Character first, then Price.
    const std::string logged = std::string(CharacterScreenManager::kWordEventUnlockEvent) +
                               " Character=" + boost::describe::enum_to_string(coin, "?") +
                               " Price=" + std::to_string(PriceOf(coin));
    struct Case {
        const char* name;
        Initiator initiator;
        Id id;
        int32_t outfit;
        bool logs;
    };
    // Every later row differs from the first in one respect, either the initiator or the outfit,
    // so each shows that this condition alone prevents the event.
    const Case cases[] = {
        {"the character from the word event", Initiator::characterNameEvent, coin, 0, true},
        {"the character from the screen", Initiator::characterScreen, coin, 0, false},
        {"the character from the limited popup", Initiator::limitedCharacterPopup, coin, 0, false},
        {"its outfit from the word event", Initiator::characterNameEvent, coin, 1, false},
    };
    RecordedEvents analytics;
    Flurry::Install(&analytics);
    ListenForUnlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An outfit is bought for a character already owned.
        if (c.outfit == 0)
            CharacterManager::LockCharacter(coin);
        else
            CharacterManager::UnlockCharacter(coin, false);
        // Refilled for each case, so earlier purchases cannot leave too little for the next one.
        InventorySave::SetCoins(1000000);
        analytics.events.clear();
        unlocked.clear();
        Manager().PurchaseCharacter(c.initiator, c.id, c.outfit, -1);
        // Proves that the purchase went through; otherwise a missing event could simply mean that
        // nothing was bought.
        ASSERT_EQ(unlocked.size(), 1u) << "bought";
        const bool found =
            std::find(analytics.events.begin(), analytics.events.end(), logged) != analytics.events.end();
        EXPECT_EQ(found, c.logs);
        // Looks for the event's name with any parameters. The exact match above would overlook a
        // word event logged with a wrong character or price in a case that must log none.
        const bool anyWordEvent =
            std::any_of(analytics.events.begin(), analytics.events.end(), [](const std::string& e) {
                return e.starts_with(CharacterScreenManager::kWordEventUnlockEvent);
            });
        EXPECT_EQ(anyWordEvent, c.logs);
    }
    // The recorder is a local object, so it is removed before it goes out of scope.
    Flurry::Remove(&analytics);
}

} // namespace
