// The sale and offer rules over online settings and the clock, the packs a
// shortfall is offered, and the store price test's rules.
#include "store/InAppFlowTestSupport.h"

#include <gtest/gtest.h>

#include "startup/config/ABTestManager.h"
#include "store/offers/StoreABManager.h"

namespace {

using namespace storeflow;
using InApp::InAppManager;
using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;

constexpr int64_t kNow = 1800000000; // Unix seconds of the test clock

// Runs the purchase flow fixture at a fixed second, with the store test's group and remembered
// views cleared around each test.
class InAppOffersTest : public InAppFlowTest {
protected:
    void SetUp() override {
        InAppFlowTest::SetUp();
        // Ticks are 100 ns units counted from year 1, so the Unix seconds are scaled and added to
        // the ticks of the Unix epoch.
        clock.SetUtcTicks(DateTime::UnixEpochTicks + kNow * TimeSpan::TicksPerSecond);
        StoreABManager::ResetForTests();
        ABTest::ABTestManager::ResetForTests();
        // Initialised after the reset, so the A/B state starts anew before a test forces its
        // group.
        ABTest::ABTestManager::Initialize();
    }
    // Undoes the setup from the inside out: the forced group goes first, then the A/B and store
    // state, and the base fixture last.
    void TearDown() override {
        ABTest::ABTestManager::DisableDebugPayload(StoreABManager::TEST_ID);
        ABTest::ABTestManager::ResetForTests();
        StoreABManager::ResetForTests();
        InAppFlowTest::TearDown();
    }
    // Forces the player's group through a debug payload. It may be called again within a test to
    // move the player to another group.
    void Group(const char* group) { ABTest::ABTestManager::EnableDebugPayload(StoreABManager::TEST_ID, group); }
    // Lists the product IDs in the map's own order.
    static std::vector<std::string> Keys(const InAppData::ProductMap& offers) {
        std::vector<std::string> keys;
        for (const auto& [id, offer] : offers)
            keys.push_back(id);
        return keys;
    }
    // Reduces packs to their payouts, keeping the order, so that a choice can be compared as plain
    // numbers. The packs must not be null.
    static std::vector<int32_t> Amounts(const std::vector<InAppData::Product>& packs) {
        std::vector<int32_t> amounts;
        for (const InAppData::Product& p : packs)
            amounts.push_back(p->payoutAmount);
        return amounts;
    }
    // Plays the store's part: it reports each known product as found, at one price, through the
    // receiver the manager listens on. Suggestions can offer a purchase after this; without it
    // they show just the missing amount.
    void AnswerProducts() {
        std::vector<InAppPurchase::ProductRequestResultInfo> all;
        for (const std::string& id : InAppData::GetAllProductIds()) {
            InAppPurchase::ProductRequestResultInfo info;
            info.Init(id, "$1", "", "");
            all.push_back(info);
        }
        store->receiver->ProductInfoRequestCallback(true, all);
    }
};

// The setting's sign picks the kind of sale while the window is open. A setting of 7500 raises the
// normal 7500 coins to 15000 as a promotion; -1 keeps 7500 coins and makes it a price sale; 0 is
// no sale. With the window closed the setting has no effect.
TEST_F(InAppOffersTest, TierOneIsOfferedAsTheOnlineSettingsAndTheSaleWindowSay) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        std::string key;
        int32_t amount;
        OfferType offer;
    };
    // The window is open while its end lies after the clock, so 60 seconds ahead is open and one
    // second back is closed.
    const std::string end = std::to_string(kNow + 60);
    const std::string past = std::to_string(kNow - 1);
    const Case cases[] = {
        {"no sale", {}, "com.tessal.orvanes.coinstier1", 7500, OfferType::Normal},
        {"window closed",
         {{"discount_end_time", past}, {"in_app_tier_1", "7500"}},
         "com.tessal.orvanes.coinstier1",
         7500,
         OfferType::Normal},
        {"extra coins",
         {{"discount_end_time", end}, {"in_app_tier_1", "7500"}},
         "com.tessal.orvanes.coinstier1discount",
         15000,
         OfferType::Promotion},
        {"extra coins, seasonal",
         {{"discount_end_time", end}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}},
         "com.tessal.orvaneskarrows.coinstier1specialdiscount",
         15000,
         OfferType::Promotion},
        {"price sale",
         {{"discount_end_time", end}, {"in_app_tier_1", "-1"}},
         "com.tessal.orvanes.coinstier1discount",
         7500,
         OfferType::Sale},
        {"invalid zero",
         {{"discount_end_time", end}, {"in_app_tier_1", "0"}},
         "com.tessal.orvanes.coinstier1",
         7500,
         OfferType::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole map, so no setting of the case before remains.
        settings.values = c.settings;
        const InAppData::ProductMap offers = InAppManager::GetActiveInAppOffers();
        // Stops the test on a wrong count, as the first entry is read next and an empty map has
        // none.
        ASSERT_EQ(offers.size(), 11u);
        // Tier one has to stay in front whichever key it gets, the seasonal one included, so this
        // relies on the order of the map's entries.
        const auto& [key, offer] = *offers.begin();
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(offer->payoutAmount, c.amount);
        EXPECT_EQ(offer->itemOfferType, c.offer);
    }
    // The extra coins case offered 15000 under this same key. The shared product record must still
    // hold 7500, or one sale would leak into later offers.
    EXPECT_EQ(InAppData::Find("com.tessal.orvanes.coinstier1discount")->payoutAmount, 7500) << "copies only";
}

// The sale's end is read as the online settings read any number: white space, a
// sign and group separators are allowed; another text reads as no end.
TEST_F(InAppOffersTest, TheSalesEndIsReadAsAnInvariantNumber) {
    struct Case {
        std::optional<std::string> text;
        double end;
        // An error is expected for a text that is there but is no number. A missing setting gives
        // 0 quietly.
        bool logged;
    };
    const Case cases[] = {
        {std::nullopt, 0.0, false},
        {"1800000060", 1800000060.0, false},
        {" 1800000060 ", 1800000060.0, false},
        {"+1800000060", 1800000060.0, false},
        {"1,800,000,060", 1800000060.0, false},
        {"1.80000006E+09", 1800000060.0, false},
        {"1800000060.5", 1800000060.5, false},
        {"soon", 0.0, true},
        {"", 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        // Cleared in each pass, so that the missing case really has no end time.
        settings.values.clear();
        if (c.text) settings.values["discount_end_time"] = *c.text;
        // A new capture for each pass keeps an error of one case from satisfying the next.
        engine::ScopedLogCapture errors;
        EXPECT_EQ(InAppManager::GetDiscountEndTime(), c.end);
        // The window follows from the number alone: 1800000060 is 60 seconds after the test clock
        // and open, while 0 is long past and closed.
        EXPECT_EQ(InAppManager::IsAnyDiscountAvailable(), c.end > static_cast<double>(kNow));
        // The message ends with the rejected text itself, so it has to match as well as the level.
        EXPECT_EQ(errors->Contains(engine::LogType::Error,
                                   "discount_end_time returns the defaultValue because send string was " +
                                       c.text.value_or("")),
                  c.logged);
    }
}

TEST_F(InAppOffersTest, AnIgnoredTierIsLeftOutAndSeasonalSalesNeedTheWindow) {
    // The value "x" shows that the ignore setting need not be a flag or a number. The seasonal
    // switch is on from the start, but no end time opens the window yet.
    settings.values = {{"ignore_in_app_tier_6", "x"}, {"in_app_tier_6", "-1"}, {"summer_sale_active", "true"}};
    const std::vector<std::string> keys = Keys(InAppManager::GetActiveInAppOffers());
    // One of the 11 offers is gone. Tier 6 is the first key pack, as the next check shows.
    EXPECT_EQ(keys.size(), 10u);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "com.tessal.orvanes.keystier1"), 0);
    EXPECT_FALSE(InAppManager::IsSummerSpecialSaleActive()) << "the sale window is closed";
    // One second ahead of the clock is enough to open the window, and the switch set above then
    // takes effect.
    settings.values["discount_end_time"] = std::to_string(kNow + 1);
    EXPECT_TRUE(InAppManager::IsSummerSpecialSaleActive());
    EXPECT_TRUE(InAppManager::IsSpecialSaleActive());
    // The clock now stands exactly on the end time. The end has to be later than now, so the sale
    // is over.
    clock.SetUtcTicks(DateTime::UnixEpochTicks + (kNow + 1) * TimeSpan::TicksPerSecond);
    EXPECT_FALSE(InAppManager::IsAnyDiscountAvailable()) << "ends at its second";
}

// A seasonal switch is read as the online settings read a flag: either word in any
// letter case, white space around it allowed; anything else is off.
TEST_F(InAppOffersTest, ASeasonalSwitchIsReadAsTheOnlineSettingsReadAFlag) {
    struct Case {
        std::optional<std::string> text;
        bool active;
    };
    // Other words that might mean yes do not count: "yes" leaves the sale off.
    const Case cases[] = {
        {std::nullopt, false}, {"true", true},   {"TRUE", true}, {" true ", true},
        {"\tTrue\n", true},    {"false", false}, {"yes", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        // The window is open in each case, so the switch alone decides the answer.
        settings.values = {{"discount_end_time", std::to_string(kNow + 60)}};
        if (c.text) settings.values["new_year_sale_active"] = *c.text;
        EXPECT_EQ(InAppManager::IsNewYearSpecialSaleActive(), c.active);
        // No other seasonal switch is set, so the general question must give the same answer as
        // the New Year one.
        EXPECT_EQ(InAppManager::IsSpecialSaleActive(), c.active);
    }
}

// Four conditions have to hold together. The first case meets them, and each later case breaks a
// single one, so a condition that is no longer tested shows up as one failing case.
TEST_F(InAppOffersTest, TheDoubleCoinsSaleNeedsANegativeSettingTheWindowTheStoreAndNoUpgrade) {
    struct Case {
        std::string value;
        bool window;
        bool validated;
        bool owned;
        bool active;
    };
    const Case cases[] = {
        {"-1", true, true, false, true},   {"0", true, true, false, false}, {"-1", false, true, false, false},
        {"-1", true, false, false, false}, {"-1", true, true, true, false},
    };
    for (const Case& c : cases) {
        settings.values = {{"in_app_double_coins", c.value}};
        if (c.window) settings.values["discount_end_time"] = std::to_string(kNow + 100);
        // Writes to the shared product record. Both this and the owned flag below are set in each
        // pass, whether true or false, so no case inherits them.
        InAppData::Find(InAppData::IN_APP_DOUBLE_COINS_DISCOUNT)->isValidated = c.validated;
        UserSave::SetHasDoubleCoinsUpgrade(c.owned);
        EXPECT_EQ(InAppManager::IsDoubleCoinsDiscountActive(), c.active)
            << c.value << c.window << c.validated << c.owned;
    }
}

// Without the setting, a built-in choice applies, which takes in coin tier 2.5 and key tier 1.5. A
// configured list replaces that choice instead of adding to it.
TEST_F(InAppOffersTest, TheStickerGoesOnTheConfiguredPacksWithOrWithoutTheirPrefix) {
    // The result of the lookup is dereferenced at once, so the IDs used here must exist among the
    // products.
    const auto shows = [](std::string_view id) { return InAppManager::ShouldShowMostPopular(*InAppData::Find(id)); };
    EXPECT_TRUE(shows("com.tessal.orvanes.coinstier2.5"));
    // The seasonal form of a pack, with its other prefix and its ending, wears the sticker too.
    EXPECT_TRUE(shows("com.tessal.orvaneskarrows.keystier1.5specialdiscount"));
    EXPECT_FALSE(shows("com.tessal.orvanes.coinstier1"));
    // The list is split at commas; one entry comes without a prefix and one as a full ID.
    settings.values["most_popular_sticker_product_id_without_prefix"] =
        "keystier2,com.tessal.orvaneskarrows.keystier4specialdiscount";
    EXPECT_TRUE(shows("com.tessal.orvanes.keystier2"));
    EXPECT_TRUE(shows("com.tessal.orvaneskarrows.keystier4specialdiscount"));
    // Tier 2.5 wore the sticker above and loses it, as the configured list does not name it.
    EXPECT_FALSE(shows("com.tessal.orvanes.coinstier2.5"));
}

// The history maps transaction IDs to product IDs, so the kind of a past purchase has to be found
// through its product.
TEST_F(InAppOffersTest, ASaleBoughtBeforeIsFoundInTheHistoryByItsKind) {
    EXPECT_FALSE(InAppManager::IsDiscountInTransactionHistory(OfferType::Sale));
    UserSave::inAppPurchaseHistory().insert_or_assign("GPA.1", "com.tessal.orvanes.keystier2discount");
    EXPECT_TRUE(InAppManager::IsDiscountInTransactionHistory(OfferType::Sale));
    // One bought sale must answer for its own kind and leave the others false.
    EXPECT_FALSE(InAppManager::IsDiscountInTransactionHistory(OfferType::Promotion));
    EXPECT_FALSE(InAppManager::IsDiscountInTransactionHistory(OfferType::Normal));
}

// The missing amount is the cost less the balance. The choice starts at the smallest pack that
// pays more than that and takes three in rising order. Where fewer than three remain it moves back
// to the last three: 600000 is covered by 1200000 alone, so 180000 and 500000 come along. The same
// three are offered when no pack is large enough. In group A the 7500 pack is taken out, so 1000
// missing starts at 45000.
TEST_F(InAppOffersTest, AShortfallIsOfferedThreePacksFromTheFirstThatCoversIt) {
    struct Case {
        const char* group;
        int32_t coins;
        int32_t cost;
        std::vector<int32_t> offered;
    };
    const Case cases[] = {
        {"C", 0, 1000, {7500, 45000, 90000}},        {"C", 500, 1500, {7500, 45000, 90000}},
        {"C", 0, 7500, {45000, 90000, 180000}}, // 7500 only pays the missing amount, not more
        {"C", 0, 600000, {180000, 500000, 1200000}}, {"C", 0, 5000000, {180000, 500000, 1200000}},
        {"A", 0, 1000, {45000, 90000, 180000}},
    };
    // Has to come before the suggestions, since a popup without product information offers no
    // packs.
    AnswerProducts();
    screens.exists = true;
    for (const Case& c : cases) {
        Group(c.group);
        InventorySave::SetCoins(c.coins);
        manager->SuggestInAppPopup(c.cost, "character", ItemType::Coins);
        // An assertion, because the popup data is dereferenced in the checks below.
        ASSERT_TRUE(manager->GetPopupData());
        EXPECT_EQ(Amounts(manager->GetPopupData()->bestOffers), c.offered) << c.group << " " << c.cost;
        EXPECT_TRUE(manager->GetPopupData()->canMakePurchase);
        EXPECT_TRUE(manager->GetPopupData()->isCoinsPack);
        // With 500 coins and a cost of 1500, the popup shows 1000 missing.
        EXPECT_EQ(manager->GetPopupData()->currencyMissing, c.cost - c.coins);
    }
    EXPECT_EQ(manager->itemRequested(), "character");
    EXPECT_EQ(Take().back(), "popup NotEnoughCurrencyPopup");
}

// Calls the choice directly with small lists. The packs need not arrive sorted: 50, 25, 110, 300
// with 30 missing gives 50, 110, 300. With one or two packs the list is simply shorter, and no
// packs give an empty offer.
TEST_F(InAppOffersTest, WithFewPacksLeftTheSuggestionOffersWhatRemains) {
    struct Case {
        std::vector<int32_t> amounts;
        int32_t missing;
        std::vector<int32_t> offered;
    };
    const Case cases[] = {
        {{25, 50}, 10, {25, 50}},
        {{25, 50}, 100, {25, 50}},
        {{25}, 1, {25}},
        {{}, 1, {}},
        {{50, 25, 110, 300}, 30, {50, 110, 300}},
        {{50, 25, 110, 300}, 400, {50, 110, 300}},
    };
    for (const Case& c : cases) {
        std::vector<InAppData::Product> packs;
        for (int32_t amount : c.amounts) {
            // Just the payout is filled in, since the choice goes by amounts.
            auto pack = std::make_shared<InAppItemModel>();
            pack->payoutAmount = amount;
            packs.push_back(pack);
        }
        EXPECT_EQ(Amounts(InAppManager::ChoosePacks(packs, c.missing)), c.offered) << c.missing;
    }
}

// The store has not answered with its products here, so the popup still opens but cannot sell. Its
// title and the coin flag follow from the currency asked for.
TEST_F(InAppOffersTest, WithoutProductInformationTheSuggestionShowsOnlyTheMissingAmount) {
    screens.exists = true;
    InventorySave::SetKeys(3);
    manager->SuggestInAppPopup(10, "revive", ItemType::Keys);
    ASSERT_TRUE(manager->GetPopupData());
    EXPECT_FALSE(manager->GetPopupData()->canMakePurchase);
    EXPECT_FALSE(manager->GetPopupData()->isCoinsPack);
    EXPECT_TRUE(manager->GetPopupData()->bestOffers.empty());
    EXPECT_EQ(manager->GetPopupData()->popupTitle, "NOT_ENOUGH_KEYS");
    // Taking the log also empties it, so the check for the board request below sees new lines
    // only.
    EXPECT_EQ(Take(), Log{"popup NotEnoughCurrencyPopup"});
    manager->SuggestInAppPopup(10, "x", ItemType::Board);
    EXPECT_EQ(Take(), Log{}) << "only coins and keys are suggested";
}

// Each view keeps its own record of the group it was last built for. Asking whether it needs a
// refresh also updates that record, so the question is not free of side effects.
TEST_F(InAppOffersTest, TheStoreViewsRebuildOnFirstShowAndAfterAGroupChange) {
    Group("A");
    // With no earlier group to compare with, the first check reports no change.
    EXPECT_FALSE(StoreABManager::TestGroupChanged()) << "the first check of a process";
    // Forgets the group noted by the check above, so the views start as not yet shown.
    StoreABManager::ResetForTests();
    EXPECT_TRUE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::Store));
    // The call before counted as the store's rebuild, so the same view has nothing left to do.
    EXPECT_FALSE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::Store));
    // The popup has not been shown yet; the store's rebuild does not count for it.
    EXPECT_TRUE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::StorePopup));
    Group("C");
    EXPECT_TRUE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::Store));
    // The store has already used up the group change, and the popup must still see it once.
    EXPECT_TRUE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::StorePopup));
    EXPECT_FALSE(StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::StorePopup));
}

// Given the last tier bought, the next one is offered. With none bought, group C starts at tier 1
// and groups A and B at tier 2. After tier 5, or for a value outside the tiers such as 9, there is
// nothing to offer.
TEST_F(InAppOffersTest, TheGroupPicksTheFirstBundleTierAndItsLabel) {
    using Tier = InAppData::BundleTier;
    struct Case {
        const char* group;
        Tier last;
        Tier offered;
    };
    const Case cases[] = {
        {"C", Tier::None, Tier::BundleTier1}, {"A", Tier::None, Tier::BundleTier2},
        {"B", Tier::None, Tier::BundleTier2}, {"C", Tier::BundleTier3, Tier::BundleTier4},
        {"A", Tier::BundleTier5, Tier::None}, {"C", static_cast<Tier>(9), Tier::None},
    };
    for (const Case& c : cases) {
        Group(c.group);
        EXPECT_EQ(StoreABManager::GetBundleTier(c.last), c.offered) << c.group << static_cast<int>(c.last);
    }
    // Group B names a bundle after the tier below it, so tier 3 is shown as tier two, while group
    // A keeps the tier's own name.
    struct Label {
        const char* group;
        std::string bundle;
        std::string label;
    };
    const Label labels[] = {
        {"B", std::string(InAppData::IN_APP_BUNDLE_TIER3), "INAPP_DATA_BUNDLE_TIER_TWO"},
        {"A", std::string(InAppData::IN_APP_BUNDLE_TIER3), "INAPP_DATA_BUNDLE_TIER_THREE"},
        // The product before tier 1 is no bundle tier: tier 1 keeps its own name.
        {"B", std::string(InAppData::IN_APP_BUNDLE_TIER1), "INAPP_DATA_BUNDLE_TIER_ONE"},
    };
    for (const Label& l : labels) {
        Group(l.group);
        EXPECT_EQ(StoreABManager::GetBundleLabel(l.bundle), l.label) << l.group << " " << l.bundle;
    }
}

// Group C keeps its list untouched. In A and B one entry goes, wherever it stands, and the rest
// keep their order.
TEST_F(InAppOffersTest, GroupsAAndBTakeOutTheFirstTierOneCoinPackWhereverItIs) {
    struct Case {
        const char* group;
        std::vector<std::string> list;
        std::vector<std::string> left;
    };
    const std::string t1(InAppData::IN_APP_TIER1), t2(InAppData::IN_APP_TIER2), t25(InAppData::IN_APP_TIER2_5);
    const std::string d1(InAppData::IN_APP_TIER1_DISCOUNT);
    const Case cases[] = {
        {"A", {t1, t2, t25}, {t2, t25}},
        {"B", {t2, t25, t1}, {t2, t25}}, // the last entry counts too
        {"A", {t2, d1, t1}, {t2, t1}},   // a discount of tier 1 is tier 1; only the first goes
        {"C", {t1, t2}, {t1, t2}},
    };
    for (const Case& c : cases) {
        Group(c.group);
        // The same IDs go into both list forms, plain models and pairs with a key, so the two
        // overloads are held to the same result.
        std::vector<std::shared_ptr<InAppItemModel>> models;
        std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>> pairs;
        for (const std::string& id : c.list) {
            models.push_back(InAppData::Find(id));
            pairs.emplace_back(id, InAppData::Find(id));
        }
        // Both calls change the list in place; the results are read from the lists themselves
        // afterwards.
        StoreABManager::VerifyCoinList(models);
        StoreABManager::VerifyCoinList(pairs);
        std::vector<std::string> left, leftPairs;
        // The item ID is optional and is dereferenced here, so the listed products must carry one.
        for (const auto& m : models)
            left.push_back(*m->itemId);
        for (const auto& [id, m] : pairs)
            leftPairs.push_back(id);
        EXPECT_EQ(left, c.left) << c.group;
        EXPECT_EQ(leftPairs, c.left) << c.group;
    }
}

} // namespace
