// What the screen controller hears of the store: the offers on sale and each
// purchase that went through.
#include "store/InAppFlowTestSupport.h"

#include <gtest/gtest.h>

#include "store/slots/StoreOffersSource.h"

namespace {

using namespace storeflow;

// Writes what the screens hear into the same log as the purchase flow's own lines, so one list
// shows which came first.
class StoreOffersSourceTest : public InAppFlowTest {
protected:
    void SetUp() override {
        InAppFlowTest::SetUp();
        // Ticks are counted from the DateTime epoch, so the Unix seconds in kNow are scaled to
        // ticks and added to the Unix epoch's own.
        clock.SetUtcTicks(DateTime::UnixEpochTicks + kNow * TimeSpan::TicksPerSecond);
        StoreOffers::Install(&source);
        connections.push_back(StoreOffers::onPurchaseSuccess.Subscribe([this](const std::string& id, bool restored) {
            log.push_back("screens hear " + id + (restored ? " restored" : ""));
        }));
    }
    void TearDown() override {
        // Taken out before the base fixture is torn down, and before the member it points to is
        // destroyed.
        StoreOffers::Remove(&source);
        InAppFlowTest::TearDown();
    }
    static constexpr int64_t kNow = 1800000000;
    StoreOffersSource source;
};

TEST_F(StoreOffersSourceTest, TheOffersOnSaleAreThePurchaseFlowsOwn) {
    // One minute after the fixture's clock, so the discount is still running.
    const std::string end = std::to_string(kNow + 60);
    for (const auto& values :
         {std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"discount_end_time", end}, {"in_app_tier_1", "7500"}}}) {
        settings.values = values;
        std::vector<std::string> expected;
        // Read again for each set of settings and compared as "id payout" lines, so a difference
        // in order fails too.
        for (const auto& [id, offer] : InApp::InAppManager::GetActiveInAppOffers())
            expected.push_back(id + " " + std::to_string(offer->payoutAmount));
        std::vector<std::string> seen;
        for (const InAppItemModel& offer : StoreOffers::GetActiveInAppOffers())
            seen.push_back(offer.itemId.value_or("?") + " " + std::to_string(offer.payoutAmount));
        EXPECT_EQ(seen, expected);
        // Two empty lists would be equal, so the match above needs this to mean anything.
        EXPECT_FALSE(seen.empty());
    }
    settings.values = {{"discount_end_time", end}, {"in_app_tier_1", "7500"}};
    const std::vector<InAppItemModel> offers = StoreOffers::GetActiveInAppOffers();
    // With the discount running, the configured 7500 reaches the screens as a payout of 15000.
    EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [](const InAppItemModel& offer) {
        return offer.itemId == "com.tessal.orvanes.coinstier1discount" && offer.payoutAmount == 15000;
    }));
}

TEST_F(StoreOffersSourceTest, TheScreensHearAPurchaseOnceItIsPaidOut) {
    manager->StartPurchase(std::string(InAppData::IN_APP_TIER1));
    // Empties the log of the lines from starting the purchase, leaving those of its completion for
    // the next Take.
    Take();
    Complete(std::string(InAppData::IN_APP_TIER1), "tx-1");
    const Log taken = Take();
    const auto paid = std::find(taken.begin(), taken.end(), "success " + std::string(InAppData::IN_APP_TIER1));
    const auto heard = std::find(taken.begin(), taken.end(), "screens hear " + std::string(InAppData::IN_APP_TIER1));
    ASSERT_NE(heard, taken.end());
    // Both iterators point into taken, so the smaller one was logged earlier. A missing payout
    // line would leave paid at the end and fail here as well.
    EXPECT_LT(paid, heard);
    // A duplicate transaction is neither paid nor announced.
    Complete(std::string(InAppData::IN_APP_TIER1), "tx-1");
    const Log again = Take();
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& line) { return line.starts_with("screens hear"); }),
              0);
}

} // namespace
