/*
 * Builds in-app packs by hand and checks the payload a store cell is drawn from: the amount's
 * text, the colours and the sale mark. The running sale is read from the settings that the
 * fixture's store world holds, so a test writes the flags before it asks for a payload. The old
 * amount takes another path, through the normal pack's id and a lookup among the known products.
 * The calls are static and return plain values, so no UI root is needed.
 */
#include "ui/store/screen/cells/ShopCellManager.h"
#include "engine/loop/Debug.h"
#include "progression/hooks/RemoteSettings.h"
#include "store/records/InAppData.h"
#include "support/EngineTest.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using storetest::Hex;

// Leaves normalOfferId unset; a test that looks at the old amount has to fill it in itself.
InAppItemModel Pack(InAppItemModel::ItemType type, InAppItemModel::OfferType offer, int32_t amount) {
    InAppItemModel pack;
    pack.itemId = "com.test.pack";
    pack.itemType = type;
    pack.itemOfferType = offer;
    pack.payoutAmount = amount;
    return pack;
}

class ShopCellManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world.Up();
    }
    void TearDown() override {
        world.Down();
        EngineTest::TearDown();
    }
    storetest::StoreWorld world;
    // A short name for the world's own settings, not a copy. It has to be declared after world,
    // since members are initialised in the order of declaration.
    storetest::Settings& settings = world.settings;
};

// 99999 is the last value written in full and 100000 the first shortened one, as 100k. Millions
// keep a fraction: 1500000 gives 1.5M. The payload has to use the same text, followed by the
// currency.
TEST_F(ShopCellManagerTest, AmountsAboveFiveDigitsAreShortened) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {99999, "99999"}, {100000, "100k"}, {250000, "250k"}, {1500000, "1.5M"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShopCellManager::FormatValueText(c.value), c.text) << c.value;
        const auto payload = ShopCellManager::GetCellPayloadForOffer(
            Pack(InAppItemModel::ItemType::Coins, InAppItemModel::OfferType::Normal, c.value));
        EXPECT_EQ(payload.valueText, std::string(c.text) + " Coins");
    }
}

// With both flags on, summer wins over black friday; with neither, a promotion falls back to its
// general scheme.
TEST_F(ShopCellManagerTest, TheSaleThatRunsChoosesThePromotionScheme) {
    using S = ShopCellManager::SaleScheme;
    const struct {
        bool summer, blackFriday;
        InAppItemModel::OfferType offer;
        S scheme;
        uint32_t fillTop;
    } cases[] = {
        {true, true, InAppItemModel::OfferType::Promotion, S::Summer, 0xFF7F46FF},
        {false, true, InAppItemModel::OfferType::Promotion, S::BlackFriday, 0x101010FF},
        {false, false, InAppItemModel::OfferType::Promotion, S::Promotion, 0x002AC5FF},
        // A pack that is no promotion keeps its own colours whatever sale runs.
        {true, false, InAppItemModel::OfferType::Sale, S::None, 0xED770EFF},
    };
    for (const auto& c : cases) {
        settings.values["summer_sale_active"] = c.summer ? "true" : "false";
        settings.values["black_friday_sale_active"] = c.blackFriday ? "true" : "false";
        const InAppItemModel keys = Pack(InAppItemModel::ItemType::Keys, c.offer, 10);
        EXPECT_EQ(ShopCellManager::SchemeFor(keys), c.scheme);
        const auto payload = ShopCellManager::GetCellPayloadForOffer(keys);
        EXPECT_EQ(payload.fillTopColor, Hex(c.fillTop)) << static_cast<int>(c.scheme);
        // The mark goes by the scheme, not by the offer type: the last case is of type Sale and
        // still expects no mark, as its scheme is None.
        EXPECT_EQ(payload.showSale, c.scheme != S::None);
    }
}

// Offer type and amount are the same for both packs, so the item type alone accounts for the
// difference in colour.
TEST_F(ShopCellManagerTest, CoinAndKeyPacksHaveTheirOwnBaseColours) {
    const auto coins = ShopCellManager::GetCellPayloadForOffer(
        Pack(InAppItemModel::ItemType::Coins, InAppItemModel::OfferType::Normal, 10));
    const auto keys = ShopCellManager::GetCellPayloadForOffer(
        Pack(InAppItemModel::ItemType::Keys, InAppItemModel::OfferType::Normal, 10));
    EXPECT_EQ(coins.frameTopColor, Hex(0x155889FF));
    EXPECT_EQ(coins.valueColor, UI::ColorData::instance().midnight);
    EXPECT_EQ(keys.frameTopColor, Hex(0xB95401FF));
    EXPECT_EQ(keys.fillBottomColor, UI::ColorData::instance().sun);
}

TEST_F(ShopCellManagerTest, TheOldAmountIsTheNormalPacksAndAMissingOneFallsBackLogged) {
    InAppItemModel sale = Pack(InAppItemModel::ItemType::Coins, InAppItemModel::OfferType::Sale, 30000);
    sale.normalOfferId = std::string(InAppData::IN_APP_TIER5);
    const InAppData::Product normal = InAppData::Find(InAppData::IN_APP_TIER5);
    ASSERT_TRUE(normal);
    // Searches for the amount instead of comparing the whole text, so words around it may change
    // freely.
    EXPECT_NE(ShopCellManager::GetCellPayloadForOffer(sale).oldValueText.find(
                  ShopCellManager::FormatValueText(normal->payoutAmount)),
              std::string::npos);

    // No product has this id, so the pack's own amount is used. 30000 is below the limit for
    // shortening and appears in full, and the error has to name the id that was not found.
    sale.normalOfferId = "com.test.nosuchpack";
    engine::ScopedLogCapture log;
    const auto payload = ShopCellManager::GetCellPayloadForOffer(sale);
    EXPECT_NE(payload.oldValueText.find("30000"), std::string::npos);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "com.test.nosuchpack"));
}

} // namespace
