/*
 * Drives the analytics integration through the game's own events and checks which analytics events
 * come out, in what order and with which fields. SetUp builds a player outside the sample, starts
 * the integration and subscribes a handler that flattens each posted event into a list. Except for
 * the first test, which checks the joining itself, each test calls Join, invokes one or more hooks
 * and reads the list straight after, so the posts must happen inside the Invoke call. The hooks
 * report and do not pay: where a test needs a certain balance, it writes it to the save
 * beforehand.
 */
#include "analytics/integration/AnalyticsIntegration.h"

#include "ads/rewardedvideo/OfferWallManager.h"

#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "engine/ui/widgets/Label.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/promocodes/PromoCodeManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "store/records/InAppData.h"
#include "support/OnlineSettingsCache.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/social/friends/FriendHelperCrew.h"
#include "ui/store/popups/ConsumablesPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;
using ItemType = InAppItemModel::ItemType;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;

struct Posted {
    std::string name;
    int32_t source = -1;
    std::string sourceMeta;
    int64_t balanceAfter = 0;
    int64_t sourceId = 0; // a gain's or a joined sample's source id, a purchase's id
    std::string itemTitleId;
    int64_t delta = 0; // a gain's delta, a purchase's currency delta
    int64_t instanceId = 0;
    int32_t itemType = -1;
    std::string vendor; // a real-money purchase's store, "<none>" for none
};

// An existing player outside the sample (threshold 0: nobody joins by key), with analytics on.
// The purchases here are announced straight from the store's event, with no verdict of
// the store's: the validation filter is off (it has tests of its own).
class AnalyticsEconomyHooksTest : public PlatformTest {
protected:
    // The order matters. The secret and the settings file have to be in place before the settings
    // are read, and the saved player before the integration starts. The subscription comes last,
    // after a frame has run, so whatever the start-up itself posts is not in the list.
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        BuildConfiguration config;
        // The same secret is passed to the settings file written below; with two different ones
        // the written settings could not be read back.
        config.settingsFileSecret = settingscache::kFileSecret;
        BuildConfiguration::Replace(config);
        AnalyticsManager::ResetClockForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"},
                              {"varnok_analytics_sampling_threshold", "0"},
                              {"varnok_analytics_only_validated_purchases", "false"}},
                             settingscache::kFileSecret);
        // Comes after the write, so that settings held from before do not hide the values of the
        // new file.
        Info::OnlineSettings::ResetForTests();
        // A key of 0.5 is above the threshold of 0, so the key alone leaves the player out and an
        // explicit joining has to bring them in.
        AnalyticsSave::SetAnalyticsSamplingKey(0.5f);
        VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        // The previous version equals the simulated bundle's version, which makes this a launch
        // without an update in between.
        VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(
            Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion);
        inApp = InApp::InAppManager::instance();
        integration = AnalyticsIntegration::Instance();
        Frame();
        // Copies while the event reference is valid. The reference cast to AnalyticsEvent throws
        // if an event is of another family, while the pointer casts below give null for the types
        // that do not match, so each event fills just the fields of its own type.
        posted = AnalyticsIntegration::OnEventPosted.Subscribe([this](const IOrvaneBaseEvent& event) {
            Posted p;
            p.name = std::string(dynamic_cast<const AnalyticsEvent&>(event).EventName());
            if (const auto* added = dynamic_cast<const OrvaneItemAddedEvent*>(&event)) {
                p.sourceId = added->SourceId;
                p.itemTitleId = added->ItemTitleId;
                p.delta = added->ItemDelta;
                p.instanceId = added->InstanceId;
                // The optional is turned into a marker text so that a test can expect "no meta"
                // with a plain string comparison.
                p.sourceMeta = added->SourceMetaOrNull.value_or("<none>");
                p.source = added->Source;
                p.balanceAfter = added->ItemBalanceAfter;
                p.itemType = added->ItemType;
            }
            if (const auto* purchase = dynamic_cast<const OrvanePurchaseEvent*>(&event)) {
                p.sourceId = purchase->PurchaseId;
                p.itemTitleId = purchase->ItemTitleId;
            }
            if (const auto* real = dynamic_cast<const OrvaneRealCurrencyPurchaseEvent*>(&event))
                p.vendor = real->Vendor.value_or("<none>");
            // The delta is what the purchase did to the currency, so spending shows as a negative
            // number: a price of 3000 arrives as -3000.
            if (const auto* coins = dynamic_cast<const OrvaneIngameCurrencyPurchaseEvent*>(&event)) {
                p.delta = coins->CurrencyDelta;
                p.balanceAfter = coins->CurrencyBalanceAfter;
            }
            // The reason for joining is kept in delta, not in source, which here stays with the
            // gains. The first test therefore compares delta with a JoinedSampleSource value.
            if (const auto* joined = dynamic_cast<const JoinedSampleEvent*>(&event)) {
                p.sourceId = joined->SourceId;
                p.delta = joined->Source;
            }
            events.push_back(p);
        });
    }
    // Shuts the engine down while the handler is still connected, so events posted on the way out
    // land in a list that still exists. The handler captures this fixture, so it must be
    // disconnected before the fixture is destroyed. The resets after that undo the process-wide
    // state that SetUp changed, which would otherwise reach the next test.
    void TearDown() override {
        engine::Engine::Shutdown();
        posted.Disconnect();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        engine::SystemInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // Keeps the posting order, so an index found in this list is also the index of the full record
    // in events.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Posted& p : events)
            names.push_back(p.name);
        return names;
    }
    // Brings the player in through a first real-money purchase, then drops what that posted: the
    // session start, the joining, the purchase and its gain. Tests that call it can count from
    // events[0]. Without it a hook would meet an integration that has no pipeline yet.
    void Join() {
        inApp->onPurchaseSuccess.Invoke("com.tessal.orvanes.coinstier1", false);
        events.clear();
    }

    // Both pointers come from the singletons' accessors; the fixture does not own or delete them.
    InApp::InAppManager* inApp = nullptr;
    AnalyticsIntegration* integration = nullptr;
    std::vector<Posted> events;
    Connection posted;
};

// Follows one player from unsampled to explicitly included, and checks the order that makes this
// useful: the pipeline starts, the joining is posted, and then comes the purchase that caused it,
// so that purchase is not lost.
TEST_F(AnalyticsEconomyHooksTest, TheFirstRealMoneyPurchaseBringsThePlayerInBeforeThePurchaseIsPosted) {
    ASSERT_NE(inApp, nullptr);
    ASSERT_EQ(integration->Manager(), nullptr) << "an existing player outside the sample has no pipeline";
    // The second argument marks a restored purchase. With true, nothing is posted and the sample
    // state stays as it was.
    inApp->onPurchaseSuccess.Invoke("com.tessal.orvanes.coinstier1", true);
    EXPECT_TRUE(events.empty()) << "a restore is no purchase";
    EXPECT_EQ(integration->GetSampleState(), SampleState::Unsampled);

    inApp->onPurchaseSuccess.Invoke("com.tessal.orvanes.coinstier1", false);
    EXPECT_EQ(integration->GetSampleState(), SampleState::ExplicitIncluded);
    // The new state must also be in the save, not just in the running integration, so that a later
    // launch can find it.
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsSampleState(), SampleState::ExplicitIncluded);
    const std::vector<std::string> names = Names();
    // Asserted before front() and back() are used, which must not be called on an empty list. The
    // four are the session start, the joining, the purchase and the gain.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "session_started") << "the pipeline starts as at a launch";
    const auto joined = std::find(names.begin(), names.end(), "joined_sample");
    const auto purchase = std::find(names.begin(), names.end(), "real_currency_purchase");
    ASSERT_NE(joined, names.end());
    ASSERT_NE(purchase, names.end());
    // These are iterators into the same vector, so the smaller one was posted earlier.
    EXPECT_LT(joined, purchase);
    EXPECT_EQ(names.back(), "item_added");
    // An iterator's distance from the start of names indexes events, since both lists have the
    // same order and length. The references end with the clear() further down, so they must not be
    // read after it.
    const Posted& join = events[joined - names.begin()];
    const Posted& bought = events[purchase - names.begin()];
    EXPECT_EQ(join.delta, static_cast<int64_t>(JoinedSampleSource::RealCurrencyPurchase));
    EXPECT_EQ(join.sourceId, bought.sourceId) << "the purchase id is the joining's source";
    EXPECT_EQ(events.back().sourceId, bought.sourceId);

    // Joining happens once. The same product bought again gives just the purchase and its gain,
    // with no second session start or joining.
    events.clear();
    inApp->onPurchaseSuccess.Invoke("com.tessal.orvanes.coinstier1", false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"real_currency_purchase", "item_added"})) << "a second purchase";
}

TEST_F(AnalyticsEconomyHooksTest, ARealMoneyPurchaseNamesTheStoreOfItsPlatform) {
    Join();
    struct Case {
        engine::DeviceFlavour flavour;
        const char* vendor;
    };
    // Kindle reports the same vendor as Android, so the three flavours share two vendor names.
    const Case cases[] = {
        {engine::DeviceFlavour::Android, "google"},
        {engine::DeviceFlavour::IOS, "apple"},
        {engine::DeviceFlavour::Kindle, "google"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        engine::Application::SetFlavour(c.flavour);
        EXPECT_EQ(AnalyticsIntegration::GetPlatformVendor(), std::optional<std::string>(c.vendor));
        // Clears the previous flavour's events, so that front() is the purchase made under the
        // current one.
        events.clear();
        inApp->onPurchaseSuccess.Invoke("com.tessal.orvanes.coinstier1", false);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().name, "real_currency_purchase");
        EXPECT_EQ(events.front().vendor, c.vendor);
    }
    // Leaves the last case's flavour behind, since the flavour is set on the application and not
    // on this fixture.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

TEST_F(AnalyticsEconomyHooksTest, ABundleIsOnePurchaseAndOneGainPerItem) {
    Join();
    std::string bundleId;
    size_t items = 0;
    // Takes the first suitable bundle from the product data, so the test does not depend on one
    // product id. Products without a record or without contents are skipped, and at least two
    // items are required, because a bundle of one could not show that each item gets a gain of its
    // own.
    for (const auto& [id, product] : InAppData::inAppData())
        if (product && product->itemType == ItemType::Bundle && product->bundleContents &&
            product->bundleContents->size() >= 2) {
            bundleId = id;
            items = product->bundleContents->size();
            break;
        }
    ASSERT_FALSE(bundleId.empty());
    inApp->onPurchaseSuccess.Invoke(bundleId, false);
    // One purchase plus a gain per item: a bundle of three gives four events.
    ASSERT_EQ(events.size(), items + 1) << bundleId;
    EXPECT_EQ(events[0].name, "real_currency_purchase");
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, "item_added");
        // rfind with position 0 can match just at the start, so a result of 0 means that the title
        // begins with "bundle_".
        EXPECT_EQ(events[i].itemTitleId.rfind("bundle_", 0), 0u) << events[i].itemTitleId;
        EXPECT_EQ(events[i].sourceId, events[0].sourceId);
    }
}

// Covers both halves of a rule against double counting: the purchase hook reports the boxes, and
// the hook for an added box then stays silent for a box whose source is that purchase.
TEST_F(AnalyticsEconomyHooksTest, BoxesBoughtWithCoinsAreOnePurchaseWithAGainPerBoxAndNotReportedAgain) {
    Join();
    PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs args;
    args.PurchaseId = 77;
    args.ItemTitleId = "fillersupermysterybox";
    args.ItemType = ItemType::Gachabox;
    args.ItemSource = Info::ObtainableItemSource::IngameCurrencyPurchase;
    args.InGameCurrencyType = ::InGameCurrencyType::Coins;
    args.Price = 3000;
    // The number of ids sets the number of gains: three ids give three item_added events after the
    // purchase.
    args.InstanceIds = std::vector<int64_t>{11, 12, 13};
    PurchaseHandler::Instance().OnIngameCurrencyPurchaseCompleted.Invoke(PurchaseHandler::Instance(), args);
    ASSERT_EQ(Names(),
              (std::vector<std::string>{"ingame_currency_purchase", "item_added", "item_added", "item_added"}));
    // The price covers the whole purchase. Three boxes at 3000 give -3000 once, not -9000.
    EXPECT_EQ(events[0].delta, -3000);
    for (int i = 1; i <= 3; ++i) {
        // Gains follow the order of the ids: index 1 holds 11, index 2 holds 12 and index 3 holds
        // 13.
        EXPECT_EQ(events[i].instanceId, 10 + i);
        EXPECT_EQ(events[i].sourceId, 77);
        EXPECT_EQ(events[i].delta, 1);
    }
    events.clear();
    auto bought = std::make_shared<CelebrationReward>();
    bought->CelebrationRewardOrigin = CelebrationRewardOrigin::SuperMysteryBox;
    bought->varnokAnalyticsSource = Info::ObtainableItemSource::IngameCurrencyPurchase;
    RewardManager::OnMysteryBoxAddedForUnlock.Invoke(bought);
    EXPECT_TRUE(events.empty()) << "the purchase reported it";
    // A box won through a mission has no purchase behind it, so this hook has to report it, and
    // its Uid becomes the gain's instance id.
    auto won = std::make_shared<CelebrationReward>();
    won->CelebrationRewardOrigin = CelebrationRewardOrigin::MysteryBox;
    won->varnokAnalyticsSource = Info::ObtainableItemSource::MissionCompleted;
    won->Uid = 4242;
    RewardManager::OnMysteryBoxAddedForUnlock.Invoke(won);
    ASSERT_EQ(Names(), (std::vector<std::string>{"item_added"}));
    EXPECT_EQ(events[0].instanceId, 4242);
}

TEST_F(AnalyticsEconomyHooksTest, APromotionCodePostsAGainPerKindInOrder) {
    Join();
    // Of the four amounts 2, 0, 100 and 0, the zeros post nothing. The other two become gains in
    // argument order, which makes two events with deltas 2 and 100.
    PromoCodeManager::instance().promoCodeUsed.Invoke(&PromoCodeManager::instance(),
                                                      PromoCodeEventArgs("SPRING", 2, 0, 100, 0));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].delta, 2);
    EXPECT_EQ(events[1].delta, 100);
}

TEST_F(AnalyticsEconomyHooksTest, GainsFromVideosLinksAndTheSocialLoginCarryTheirSourceAndTheBalanceAfter) {
    Join();
    // The hook below does not add the headstarts, so the stock is raised here and read back.
    // Reading it instead of expecting 3 allows for headstarts that the save held already.
    InventorySave::IncreaseAmount(UpgradeType::headstart2000, 3);
    const int64_t headstarts = InventorySave::GetAmount(UpgradeType::headstart2000);
    ConsumablesPopupInternals::SellConsumablesHelper::OnRewardWithVideo.Invoke(ItemType::Headstarts, 3);
    ConsumablesPopupInternals::SellConsumablesHelper::OnRewardWithVideo.Invoke(ItemType::Keys, 2);
    // The link's name arrives as "Twitter" and is expected as "twitter" in the meta text.
    PlayerEarnCoins::OnRewardURLOpened.Invoke("Twitter", 250);
    FacebookRewardsInfo::OnFacebookRewardPaidOut.Invoke(FacebookRewardsInfo::FacebookRewardType::Coins, 500);
    // A reward type the social login does not know is no coins.
    FacebookRewardsInfo::OnFacebookRewardPaidOut.Invoke(static_cast<FacebookRewardsInfo::FacebookRewardType>(3), 9);
    struct Expected {
        std::string meta;
        ItemType type;
        std::string title;
        int64_t balance;
        int64_t delta;
    };
    // Rows stand in the order of the Invoke calls above. Both coin rows expect the same balance
    // although 250 and 500 were announced, because the hooks read the saved coins and leave them
    // unchanged. The last row shows that an unknown reward still posts a gain, with an undefined
    // item and a balance of -1.
    const Expected expected[] = {
        {"FreeHeadstart", ItemType::Headstarts, ItemInfo::GetItemTitleId(ItemType::Headstarts), headstarts, 3},
        {"NotSet", ItemType::Keys, ItemInfo::GetItemTitleId(ItemType::Keys), InventorySave::keys(), 2},
        {"twitter", ItemType::Coins, ItemInfo::GetItemTitleId(ItemType::Coins), InventorySave::coins(), 250},
        {"facebooklogin", ItemType::Coins, ItemInfo::GetItemTitleId(ItemType::Coins), InventorySave::coins(), 500},
        {"facebooklogin", ItemType::Undefined, ItemInfo::GetItemTitleId(ItemType::Undefined), -1, 9}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, "item_added");
        EXPECT_EQ(events[i].sourceMeta, expected[i].meta);
        EXPECT_EQ(events[i].itemType, static_cast<int32_t>(expected[i].type));
        EXPECT_EQ(events[i].itemTitleId, expected[i].title);
        EXPECT_EQ(events[i].balanceAfter, expected[i].balance);
        EXPECT_EQ(events[i].delta, expected[i].delta);
    }
}

TEST_F(AnalyticsEconomyHooksTest, PaidOutRewardsAreGainsUnlessReportedElsewhereAndAMultipliedOneIsADuplication) {
    Join();
    auto award = std::make_shared<CelebrationReward>();
    award->CelebrationRewardOrigin = CelebrationRewardOrigin::Award;
    award->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::coins;
    award->amount = 300;
    // A copy that differs from the award just in its origin, so the silence that follows can be
    // put down to the origin alone.
    auto board = std::make_shared<CelebrationReward>(*award);
    board->CelebrationRewardOrigin = CelebrationRewardOrigin::BoardUnlock;
    RewardManager::OnRewardPaidOut.Invoke(board);
    EXPECT_TRUE(events.empty()) << "an unlock is reported by its purchase";
    RewardManager::OnRewardPaidOut.Invoke(award);
    // The same reward is announced a second time, as multiplied. It gives another gain of 300
    // under the duplication source, where the payout itself was reported under Award.
    CelebrationPopup::OnRewardMultiplied.Invoke(award);
    ASSERT_EQ(Names(), (std::vector<std::string>{"item_added", "item_added"}));
    EXPECT_EQ(events[0].source, static_cast<int32_t>(Info::ObtainableItemSource::Award));
    EXPECT_EQ(events[1].source, static_cast<int32_t>(Info::ObtainableItemSource::GachaboxDuplication));
    EXPECT_EQ(events[1].delta, 300);
}

// The offer wall pays a sum; the offers waiting for their credit tell which offers it was
// made of, when they add up to it.
TEST_F(AnalyticsEconomyHooksTest, OfferWallCoinsAreAGainPerPendingOfferWhenTheyAddUpElseOneGain) {
    struct Expect {
        int64_t offer;
        int64_t delta;
    };
    // One payout: the offers waiting in the save as pairs of amount and offer id, the sum paid,
    // and the gains expected in order.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pending;
        int32_t reward;
        std::vector<Expect> expected;
    };
    // In the first case 100 + 250 matches the 350 paid, so each offer gets its gain. When 300 is
    // paid against a pending 100, the whole sum becomes one gain with source id -1. In the last
    // case "lots" adds nothing to the sum, so 60 still matches; that offer is posted all the same,
    // with a delta of -1.
    const Case cases[] = {
        {"two offers adding up", {{"100", "7001"}, {"250", "7002"}}, 350, {{7001, 100}, {7002, 250}}},
        {"an unreadable offer id", {{"100", "offer-x"}}, 100, {{-1, 100}}},
        {"more paid than pending", {{"100", "7001"}}, 300, {{-1, 300}}},
        {"nothing pending", {}, 40, {{-1, 40}}},
        {"an unreadable amount counts as none", {{"lots", "7003"}, {"60", "7004"}}, 60, {{7003, -1}, {7004, 60}}},
    };
    Join();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        VarnokAnalyticsSave::TextMap pending;
        // The amount's text is the key and the offer id the value, so two offers of the same
        // amount would share one entry. The gains are expected in the order of insertion, even
        // where the text would sort otherwise: "lots" comes before "60".
        for (const auto& [amount, offer] : c.pending)
            pending[amount] = offer;
        VarnokAnalyticsSave::SetVarnokAnalyticsPendingOfferRewardToOfferIdMap(std::move(pending));
        OfferWallManager::instance().onPendingRewardsReceived.Invoke(c.reward);
        ASSERT_EQ(events.size(), c.expected.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].name, "item_added");
            EXPECT_EQ(events[i].source, static_cast<int32_t>(Info::ObtainableItemSource::OfferWall));
            EXPECT_EQ(events[i].sourceId, c.expected[i].offer);
            EXPECT_EQ(events[i].delta, c.expected[i].delta);
            EXPECT_EQ(events[i].balanceAfter, InventorySave::coins());
            EXPECT_EQ(events[i].sourceMeta, "<none>");
        }
        // Holds for payouts that did not add up as well. Offers left behind would be counted into
        // the next payout's sum.
        EXPECT_TRUE(VarnokAnalyticsSave::VarnokAnalyticsGetPendingOfferRewards().empty())
            << "every pending offer is settled by the payout";
    }
}

TEST_F(AnalyticsEconomyHooksTest, ACharacterSkippedWithKeysIsAPurchaseAndWithAVideoAGain) {
    Join();
    using Source = Info::ObtainableItemSource;
    const auto character = Characters::CharacterId::rivet;
    // The title is built from the character's title without a chosen outfit; the gains carry this
    // text, while the purchase carries the general title for skips.
    const std::string skip = "skipcharacter_" + ItemInfo::GetItemTitleId(character, std::nullopt);
    // The purchase is expected to report 40 and not 25: the hook reads the keys in the save and
    // does not subtract the 15 itself.
    InventorySave::SetKeys(40);
    CharacterNameEventManager::OnCharacterSkippedWithKeys.Invoke(character, 15);
    CharacterNameEventManager::OnCharacterSkippedWithVideo.Invoke(character);
    ASSERT_EQ(Names(), (std::vector<std::string>{"ingame_currency_purchase", "item_added", "item_added"}));
    const Posted& purchase = events[0];
    EXPECT_EQ(purchase.itemTitleId, ItemInfo::GetItemTitleId(ItemType::CharacterSkip));
    EXPECT_EQ(purchase.delta, -15);
    EXPECT_EQ(purchase.balanceAfter, 40) << "the keys held";
    struct Expected {
        Source source;
        int64_t sourceId;
    };
    // The gain from keys points to its purchase through the purchase id. The one from a video has
    // no purchase, so its source id is -1.
    const Expected gains[] = {{Source::IngameCurrencyPurchase, purchase.sourceId}, {Source::RewardedVideo, -1}};
    for (size_t i = 0; i < std::size(gains); ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the purchase, so the gains start one place later.
        const Posted& gain = events[i + 1];
        EXPECT_EQ(gain.source, static_cast<int32_t>(gains[i].source));
        EXPECT_EQ(gain.sourceId, gains[i].sourceId);
        EXPECT_EQ(gain.itemTitleId, skip);
        EXPECT_EQ(gain.itemType, static_cast<int32_t>(ItemType::CharacterSkip));
        EXPECT_EQ(gain.balanceAfter, 1);
        EXPECT_EQ(gain.delta, 1);
        EXPECT_EQ(gain.sourceMeta, "<none>");
    }
}

TEST_F(AnalyticsEconomyHooksTest, FriendCoinsAreAGainFromFriendsWithTheBalance) {
    Join();
    // The coins are announced without being paid, so the balance compared below is whatever the
    // save holds. There is no purchase or offer behind them, hence the source id of -1.
    FriendHelperCrew::OnFriendCoinsReceived.Invoke(275);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "item_added");
    EXPECT_EQ(events[0].source, static_cast<int32_t>(Info::ObtainableItemSource::FacebookFriends));
    EXPECT_EQ(events[0].sourceId, -1);
    EXPECT_EQ(events[0].delta, 275);
    EXPECT_EQ(events[0].balanceAfter, InventorySave::coins());
    EXPECT_EQ(events[0].sourceMeta, "<none>");
}

} // namespace
