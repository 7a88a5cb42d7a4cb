/*
 * Checks the editor's store, which answers product requests, purchases and restores with fixed
 * data on the frame after the request. A test binds the recording manager with Init, asks for
 * something, runs Frame() and compares the lines that Take() hands over and clears. Some tests
 * also call Take() before the frame, to prove that the answer does not come inside the call. Two
 * further tests check the icon name derived from a product id and look up its sprite in the
 * atlases.
 */
#include "store/providers/EditorPurchaseProvider.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Random.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Atlas.h"
#include "store/StoreTestSupport.h"
#include "store/records/InAppData.h"
#include "store/records/InAppDecorator.h"
#include "support/EngineTest.h"

namespace {

using InAppPurchase::Internal::EditorPurchaseProvider;
using Strings = std::vector<std::string>;

class EditorPurchaseProviderTest : public EngineTest {
protected:
    // Declared before the provider, so it is destroyed after it: from Init on the provider reports
    // to this object.
    RecordingInAppManager manager;
    EditorPurchaseProvider provider;
};

// The price depends on the position in the request, index modulo seven. Eight ids show the wrap:
// "h" has index 7, and 7 % 7 = 0 gives the first price again. The fifth price equals the first as
// well, but the sixth is $3.95 and not 0,79 €, so the row does not start over after four.
TEST_F(EditorPurchaseProviderTest, PricesComeInTurnOfSevenOnALaterFrame) {
    provider.Init(&manager);
    EXPECT_EQ(manager.Take(), Strings{"init true"});
    provider.RequestProductInfo({"a", "b", "c", "d", "e", "f", "g", "h"});
    EXPECT_TRUE(manager.Take().empty());
    Frame();
    EXPECT_EQ(manager.Take(), Strings{"products true 8"});
    Strings prices;
    for (const auto& record : manager.lastProducts)
        prices.push_back(record.localizedPrice);
    EXPECT_EQ(prices, (Strings{"$1.95", "0,79 €", "59,00 kr", "$19.95", "$1.95", "$3.95", "$9.95", "$1.95"}));
    EXPECT_EQ(manager.lastProducts[7].productId, "h");
    EXPECT_EQ(manager.lastProducts[7].title, "Editor title");
    EXPECT_EQ(manager.lastProducts[7].description, "Editor description");
}

// Before Init a start is refused and queues nothing, so the next frame stays silent. After Init
// the same id can be bought twice in a row with the same answer, as the editor's store keeps no
// ownership.
TEST_F(EditorPurchaseProviderTest, PurchasesAreAnsweredNextFrameAgainAndAgain) {
    EXPECT_FALSE(provider.StartPurchase("x")); // nothing bound yet
    Frame();
    EXPECT_TRUE(manager.Take().empty());
    provider.Init(&manager);
    manager.Take();
    const std::string answer =
        "purchase x|dummytransactionid|" + EditorPurchaseProvider::DummyReceipt() + "|dummycookie|Completed";
    EXPECT_EQ(EditorPurchaseProvider::DummyReceipt().size(), 145u);
    for (int i = 0; i < 2; ++i) {
        // The cookie given here does not come back: the answer carries dummycookie instead.
        EXPECT_TRUE(provider.StartPurchase("x", std::string("ignored")));
        EXPECT_TRUE(manager.Take().empty());
        Frame();
        EXPECT_EQ(manager.Take(), Strings{answer});
        provider.FinishPurchase("x", "dummytransactionid", EditorPurchaseProvider::DummyReceipt());
    }
}

TEST_F(EditorPurchaseProviderTest, RestoresFindOnlyTheFixedIds) {
    provider.Init(&manager);
    manager.Take();
    struct Case {
        Strings ids;
        Strings answers;
    };
    const Case cases[] = {
        {{"com.tessal.orvaneboard.cherry", "com.tessal.orvanes.coinstier1"},
         {"restored com.tessal.orvaneboard.cherry|dummytransactionid|dummycookie", "restore Completed"}},
        {{"com.tessal.orvanes.coinstier1", "x"}, {"restore NothingToRestore"}},
        {{}, {"restore NothingToRestore"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(provider.RestoreNonConsumablePurchases(c.ids));
        Frame();
        EXPECT_EQ(manager.Take(), c.answers);
    }
}

// Each answer takes one draw of the default random source for its failure chance,
// the restore's too, although its chance is none: what the game draws after it
// stays where it would be.
TEST_F(EditorPurchaseProviderTest, EachAnswerTakesOneDrawForItsFailureChance) {
    provider.Init(&manager);
    manager.Take();
    struct Case {
        const char* name;
        std::function<void()> ask;
        Strings answers;
    };
    const Case cases[] = {
        {"product request", [this] { provider.RequestProductInfo({"a"}); }, {"products true 1"}},
        {"purchase",
         [this] { provider.StartPurchase("a"); },
         {"purchase a|dummytransactionid|" + EditorPurchaseProvider::DummyReceipt() + "|dummycookie|Completed"}},
        {"restore", [this] { provider.RestoreNonConsumablePurchases({"a"}); }, {"restore NothingToRestore"}},
    };
    for (const Case& c : cases) {
        // Seeds, drops one value and keeps the second, which is what the game must draw next if
        // the answer took exactly one. Seeding again with the same number replays the sequence, so
        // no draw or two draws would leave another value.
        engine::Random::InitState(42);
        engine::Random::value();
        const float afterOneDraw = engine::Random::value();
        engine::Random::InitState(42);
        c.ask();
        Frame();
        EXPECT_EQ(manager.Take(), c.answers) << c.name;
        EXPECT_EQ(engine::Random::value(), afterOneDraw) << c.name;
    }
}

// The number in the icon name is the tier's place in the row, not the tier: 2.5 takes a place of
// its own after 2, so coinstier2.5 gives coin_pack_3 and coinstier5 gives coin_pack_6. The
// discount endings do not change the icon.
TEST(InAppDecoratorTest, ProductsNameTheirIcons) {
    struct Case {
        std::optional<std::string_view> id;
        const char* icon;
    };
    const Case cases[] = {
        {"com.tessal.orvanes.coinstier2.5", "coin_pack_3"},
        {"com.tessal.orvanes.coinstier2_discount", "coin_pack_2"},
        {"com.tessal.orvaneskarrows.coinstier5specialdiscount", "coin_pack_6"},
        {"com.tessal.orvanes.keystier1.5discount", "key_pack_2"},
        {"com.tessal.orvanes.doublecoinsdiscount", "coin_double"},
        {"com.tessal.orvanes.adremovaltier3", "Icon_Ad_Removal_Stroke"},
        {"com.tessal.orvaneboard.rioboard03.bundletier2", "icon_chroma"},
        {"com.tessal.orvaneboard.chick.bundletier2", ""},
        {"com.tessal.orvanes.bundletier5", "legend_pack"},
        {"com.tessal.orvanecharacter.zombieslick", ""},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InAppDecorator::GetIconName(c.id), c.icon) << c.id.value_or("<none>");
        // The product record names the same icon.
        InAppItemModel product;
        if (c.id) {
            const InAppData::Product listed = InAppData::Find(*c.id);
            ASSERT_TRUE(listed) << *c.id;
            product = *listed;
        }
        // Without an id, product is still the default model, which must name no icon either.
        EXPECT_EQ(product.GetIconName(), c.icon) << c.id.value_or("<none>");
    }
}

// A product whose icon no atlas holds shows an empty sprite, and logs at every show.
TEST(InAppDecoratorTest, EveryProductsIconIsInTheShippedAtlases) {
    int withIcon = 0;
    for (const std::string& id : InAppData::GetAllProductIds()) {
        const std::string icon = InAppDecorator::GetIconName(id);
        if (icon.empty()) continue;
        ++withIcon;
        EXPECT_NE(engine::ui::Atlas::FindAtlasWithSprite(icon), nullptr) << id << ": " << icon;
    }
    // Keeps the loop from passing by skipping everything: if the names came back empty, no atlas
    // would be searched. The sum asks for at least 24 products with an icon.
    EXPECT_GE(withIcon, 11 + 2 + 4 + 2 + 5) << "the currency tiers, double coins, ad removal, Rio and the bundles";
}

} // namespace
