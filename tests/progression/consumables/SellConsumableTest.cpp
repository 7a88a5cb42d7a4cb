/*
 * Checks the sale of consumables: their prices and texts, the online switch that allows sales
 * during a run, and the path from opening the popup to announcing the end. The consumable on sale
 * and the completion signal are static, so they outlive a single test.
 */
#include "progression/consumables/SellConsumable.h"

#include "progression/SourcesFixture.h"
#include "progression/records/Upgrades.h"

namespace {

class SellConsumableTest : public SourcesTest {
protected:
    // Clears the static sale state before the base fixture is taken down; otherwise a sale begun
    // in one test would still be active in the next.
    void TearDown() override {
        SellConsumable::ResetForTests();
        SourcesTest::TearDown();
    }
};

TEST_F(SellConsumableTest, TheThreeConsumablesArePricedAtTheirFirstTier) {
    for (const SellableConsumable* c :
         {&SellableConsumable::headstart(), &SellableConsumable::scorebooster(), &SellableConsumable::hoverboard()}) {
        // The expected price is read from the upgrade table, so a change of prices there does not
        // break the test.
        EXPECT_EQ(c->price(), Upgrades::upgrades().at(c->upgradeType()).GetPriceToIncreaseTier(0));
        EXPECT_GT(c->price(), 0);
    }
    EXPECT_EQ(SellableConsumable::headstart().upgradeType(), UpgradeType::headstart2000);
    EXPECT_EQ(SellableConsumable::scorebooster().header(), "CONSUMABLES_POPUP_HEADER_SCOREBOOSTER");
    EXPECT_EQ(SellableConsumable::hoverboard().spriteName(), "icon_upgrades_hoverboard_large");
}

TEST_F(SellConsumableTest, TheOnlineSwitchReadsAsAFlagWithSalesAllowedByDefault) {
    struct Case {
        std::optional<std::string> value;
        bool allowed;
    };
    // Only "false", in either case shown, turns sales off. A missing value and unreadable ones
    // such as "nope" or "0" give the default, which is allowed.
    const Case cases[] = {{std::nullopt, true}, {"False", false}, {"false", false},
                          {"TRUE", true},       {"nope", true},   {"0", true}};
    for (const Case& c : cases) {
        settings.values.erase("consumables_sell_during_run");
        if (c.value) settings.values["consumables_sell_during_run"] = *c.value;
        EXPECT_EQ(SellConsumable::allowSellConsumablesDuringRun(), c.allowed) << c.value.value_or("<absent>");
    }
    // Falling back because of an unreadable value also leaves a log line naming the setting and
    // the text received.
    EXPECT_TRUE(log->Contains("OnlineSettings.GetValue() consumables_sell_during_run returns the defaultValue "
                              "because send string was nope"));
}

TEST_F(SellConsumableTest, ASaleOpensThePopupAndItsEndIsAnnounced) {
    EXPECT_EQ(SellConsumable::activeConsumable(), nullptr);
    SellConsumable::CompleteSelling(UpgradeType::hoverboard, 1); // nobody listens: nothing happens
    std::vector<std::pair<UpgradeType, int32_t>> ended;
    // Subscribed after the first completion, which therefore must not appear in the list; the list
    // is declared first, so it outlives the connection.
    Connection onEnd = SellConsumable::completed.Subscribe(
        [&ended](UpgradeType type, int32_t amount) { ended.emplace_back(type, amount); });
    SellConsumable::Sell(SellableConsumable::scorebooster());
    // Compared by address: the sale refers to the shared consumable itself, not to a copy.
    EXPECT_EQ(SellConsumable::activeConsumable(), &SellableConsumable::scorebooster());
    EXPECT_EQ(screens.calls, std::vector<std::string>{"Queue:ConsumablesPopup"});
    // An amount of 0 is still announced, so listeners also hear of a sale that ended with nothing
    // sold.
    SellConsumable::CompleteSelling(UpgradeType::scorebooster, 0);
    EXPECT_EQ(ended, (std::vector<std::pair<UpgradeType, int32_t>>{{UpgradeType::scorebooster, 0}}));
}

} // namespace
