// The starter pack's tiles and amounts, the offer after the last tier, and the
// double coins cell's stars and sold look.
#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/StoreCellTemplates.h"
#include "ui/store/screen/cells/CoinContainer.h"
#include "ui/store/screen/cells/DoubleCoinsCell.h"
#include "ui/store/screen/cells/StarterPack.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using Tier = InAppData::BundleTier;

// The cells differ from test to test, so the fixture only sets up the store world and the root,
// and each test builds and wires its own cell.
class StoreCellsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Up();
        MakeRoot();
    }
    void TearDown() override {
        world.Down();
        UiTest::TearDown();
    }
    // A button with a label under the parent, pressed through the hit test.
    GameObject* Button(GameObject* parent, engine::Component& target, engine::ui::ClickEvent::Method method,
                       engine::Ref<UIButtonOverlayOff>& look, engine::Ref<engine::ui::Label>& label) {
        GameObject* object = Child(parent, "Button", {0, -30, 0});
        auto* sprite = object->AddComponent<engine::ui::Sprite>();
        sprite->SetDimensions(60, 20);
        // The collider takes its size from the sprite, so the sprite's 60 by 20 has to be set
        // first.
        object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        object->AddComponent<engine::ui::ClickEvent>()->Add(target, method, "press");
        auto* overlay = object->AddComponent<UIButtonOverlayOff>();
        overlay->_fillSprite = sprite;
        // look and label are references to the cell's own fields. Filling them here wires the cell
        // to the button, which has to be done before its Init uses them.
        look = overlay;
        label = Child(object, "Label")->AddComponent<engine::ui::Label>();
        return object;
    }
    storetest::StoreWorld world;
};

// The size depends on the index as well as on the number: of five tiles the first four are 47 by
// 47 and the fifth, index 4, is 97 high. With four items the tiles are 72 wide, and with three
// they are as tall as that fifth one.
TEST_F(StoreCellsTest, TilesAreSizedByTheNumberOfItems) {
    const struct {
        int32_t amount;
        int32_t index;
        float width, height;
    } cases[] = {{5, 0, 47, 47}, {5, 3, 47, 47}, {5, 4, 47, 97}, {4, 0, 72, 47}, {4, 3, 72, 47}, {3, 0, 47, 97}};
    for (const auto& c : cases) {
        const engine::Vector2 size = StarterPack::GetCellSize(c.index, c.amount);
        EXPECT_EQ(size.x, c.width) << c.amount << "/" << c.index;
        EXPECT_EQ(size.y, c.height) << c.amount << "/" << c.index;
    }
}

// The rest is cut off, not rounded: 10999 gives 10K and 12500 gives 12K. This is a rule of its own
// beside ShopCellManager's, which writes amounts up to 99999 in full and uses a small k.
TEST_F(StoreCellsTest, AmountsFromTenThousandAreWholeThousands) {
    const struct {
        int32_t amount;
        const char* text;
    } cases[] = {{9999, "9999"}, {10000, "10K"}, {10999, "10K"}, {12500, "12K"}, {15000, "15K"}};
    for (const auto& c : cases)
        EXPECT_EQ(StarterPack::GetFormattedAmount(c.amount), c.text);
}

TEST_F(StoreCellsTest, TheTierAfterTheLastBoughtIsOfferedAndNoneAfterTheFifth) {
    GameObject* object = Child(m_root, "StarterPack");
    auto* pack = object->AddComponent<StarterPack>();
    // Init changes the look of the buy button, so the pack gets a real one, and its enabled state
    // can be read at the end.
    Button(
        object, *pack, [](engine::Component& c) { static_cast<StarterPack&>(c).OnBuyClicked(); }, pack->_priceButton,
        pack->_priceLabel);
    Frame();
    // Init works from the tier in the save, so that is written first. Tier 2 bought means tier 3
    // offered.
    UserSave::SetLastPurchasedBundle(Tier::BundleTier2);
    pack->Init();
    EXPECT_EQ(pack->GetBundleToSell(), Tier::BundleTier3);
    ASSERT_TRUE(pack->currentBundle());
    EXPECT_EQ(InAppData::GetBundleTier(pack->currentBundle()->itemId.value_or("")), Tier::BundleTier3);

    // The same pack still holds the tier 3 product from the first Init. The second one has to drop
    // it, not just find nothing new.
    UserSave::SetLastPurchasedBundle(Tier::BundleTier5);
    pack->Init();
    EXPECT_EQ(pack->GetBundleToSell(), Tier::None);
    EXPECT_EQ(pack->currentBundle(), nullptr) << "no product after the fifth tier";
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*pack->_priceButton->gameObject()));
}

TEST_F(StoreCellsTest, DoubleCoinsStarsAreMadeOnceAndOwningTheUpgradeShowsItSold) {
    // The purchase is announced further down through this instance, so it is asked for before the
    // cell is built, and it is reset at the end of the test.
    InApp::InAppManager::instance();
    GameObject* object = Child(m_root, "DoubleCoins");
    auto* cell = object->AddComponent<DoubleCoinsCell>();
    GameObject* star = GameObject::CreateAsset("Star");
    cell->_starPrefab = star;
    // The anchors stand 10 units apart, so a star placed on the wrong one would show in its
    // position.
    for (int i = 0; i < 4; ++i)
        cell->_starPosition.emplace_back(Child(object, "Anchor" + std::to_string(i), {i * 10.0f, 0, 0}));
    GameObject* button = Button(
        object, *cell, [](engine::Component& c) { static_cast<DoubleCoinsCell&>(c).OnPurchaseClicked(); },
        cell->_priceButton, cell->_priceButtonLabel);
    // A turned anchor: its star sits on it, upright all the same.
    cell->_starPosition[2]->transform()->SetLocalEulerAngles({0, 0, 30});
    Frame();
    cell->Init();
    // The second call is deliberate: four anchors must still give four stars, not eight.
    cell->Init();
    ASSERT_EQ(cell->stars().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const engine::Transform* placed = cell->stars()[i]->transform();
        EXPECT_EQ(placed->parent(), cell->_starPosition[i]->transform());
        EXPECT_EQ(placed->position(), cell->_starPosition[i]->transform()->position());
        // An upright star may report an angle just under 360 as well as one near 0. The remainder
        // folds both to about zero: 359.9999 becomes -0.0001.
        EXPECT_NEAR(std::remainder(placed->eulerAngles().z, 360.0f), 0.0f, 1e-3f) << i;
    }
    EXPECT_TRUE(cell->starRoutineRunning());
    // Checked before the purchase, so that the disabled button below is known to come from it.
    EXPECT_TRUE(engine::ui::Query::IsEnabled(*button));

    // A restore while the store is open: the purchase flow records it, then announces it.
    UserSave::SetHasDoubleCoinsUpgrade(true);
    // No Init follows, so the cell has to react to the event itself and change both its label and
    // its button.
    InApp::InAppManager::instance()->onPurchaseSuccess.Invoke(std::string(DoubleCoinsCell::kDoubleCoinsInAppId), true);
    EXPECT_EQ(cell->_priceButtonLabel->text(), "Purchased");
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*button));
    InApp::InAppManager::ResetForTests();
}

// Samples the stars once a frame and notes which one is playing and when. The list of star and
// time is then compared, first for a full round and then across a break.
TEST_F(StoreCellsTest, DoubleCoinsStarsTwinkleInTurnAndGoOnWhereTheyStopped) {
    GameObject* object = Child(m_root, "DoubleCoins");
    auto* cell = object->AddComponent<DoubleCoinsCell>();
    cell->_starCountDown = 0.2f;
    cell->_starAnimationPause = 2.0f;
    // Each star's twinkle is shorter than a frame: it shows as playing only in the frame it starts.
    GameObject* star = GameObject::CreateAsset("Star");
    GameObject* sparkle = GameObject::CreateAsset("Sparkle");
    sparkle->transform()->SetParent(star->transform(), false);
    auto* twinkle = sparkle->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("twinkle", 0.005f, engine::WrapMode::Once);
    twinkle->AddClip(clip, "twinkle");
    twinkle->SetClip(clip);
    // Left on, a new star could start its clip by itself and be noted as if the routine had played
    // it.
    twinkle->SetPlayAutomatically(false);
    cell->_starPrefab = star;
    for (int i = 0; i < 4; ++i)
        cell->_starPosition.emplace_back(Child(object, "Anchor" + std::to_string(i), {i * 10.0f, 0, 0}));
    Frame();

    double now = 0.0;
    std::vector<std::pair<int, double>> played; // star, time
    // Notes the index and the time of each star whose animation is playing right now. The
    // animation is found on the star's first child, which is the sparkle.
    auto look = [&] {
        for (size_t i = 0; i < cell->stars().size(); ++i) {
            auto* animation =
                cell->stars()[i]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animation>();
            if (animation->isPlaying()) played.emplace_back(static_cast<int>(i), now);
        }
    };
    auto run = [&](double seconds) {
        // Adding up 0.01 leaves small rounding errors. The margin of 1e-9 keeps them from causing
        // a frame too many, so 0.25 s is 25 frames.
        for (const double end = now + seconds; now < end - 1e-9;) {
            Frame(0.01);
            now += 0.01;
            look();
        }
    };
    cell->Init();
    // The first star plays inside Init, before any frame, so this look has to come before run or
    // that play would be missed.
    look();
    // The plays fall near 0, 0.2, 0.4, 0.6 and 2.8 s, which makes five. The sixth is due near 3.0
    // s and is left to the run after this one.
    run(3.0);
    // Star and the time since the play before: 0.2 s apart, the first again after its wait and the pause.
    const std::vector<std::pair<int, double>> expected = {{0, 0.0}, {1, 0.2}, {2, 0.2}, {3, 0.2}, {0, 2.2}};
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(played[i].first, expected[i].first) << i;
        // Gaps are compared instead of absolute times, so small delays do not add up along the
        // list. The tolerance is a little over two frames of 0.01 s.
        EXPECT_NEAR(played[i].second - (i ? played[i - 1].second : 0.0), expected[i].second, 0.025) << i;
    }

    // Switched off while the second star's wait runs: back on, the third star comes at once.
    played.clear();
    run(0.25); // the second star at 3.0
    // One play only: the run ends before the third star is due, which leaves the second star's
    // wait unfinished for the break.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, 1);
    object->SetActive(false);
    run(1.0);
    // Emptied after the break, so that the list holds only what plays once the cell is on again.
    played.clear();
    object->SetActive(true);
    // Without a frame in between, this catches a star that starts within SetActive itself.
    look();
    run(0.25);
    // The third star comes at once and the fourth 0.2 s later, both within 0.25 s. The next would
    // need the pause as well and falls outside.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, 2) << "the third star at once, not the first again";
    EXPECT_EQ(played[1].first, 3);
}

// Enabling is where a stopped routine goes on, so the cell is switched off and on after Init to
// show that nothing starts there either.
TEST_F(StoreCellsTest, WithoutStarAnchorsNoStarRoutineRuns) {
    GameObject* object = Child(m_root, "DoubleCoins");
    auto* cell = object->AddComponent<DoubleCoinsCell>();
    Frame();
    cell->Init();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(cell->starRoutineRunning());
}

} // namespace

namespace {

// The small cell's glow follows the running seasonal sale, black friday first; its
// rays take the payload's colour unless that is left at its opaque black default.
TEST_F(StoreCellsTest, TheSmallCellsGlowFollowsTheSaleAndItsRaysThePayload) {
    const struct {
        const char* name;
        bool winter, blackFriday;
        std::optional<engine::Color> rays; // 0-255 channels; none keeps the default
        // Channels from 0 to 1, unlike the rays above. The winter glow is 249/255 and 187/255 in
        // green and blue, and black friday's alpha is 160/255.
        std::optional<engine::Color> glow; // none: the template's colour
        std::optional<engine::Color> rayShown;
    } cases[] = {
        {"no sale, default rays", false, false, std::nullopt, std::nullopt, std::nullopt},
        {"winter", true, false, std::nullopt, engine::Color{1.0f, 0.9764706f, 0.73333335f, 1.0f}, std::nullopt},
        {"black friday", false, true, std::nullopt, engine::Color{1.0f, 1.0f, 1.0f, 0.627451f}, std::nullopt},
        {"both", true, true, std::nullopt, engine::Color{1.0f, 1.0f, 1.0f, 0.627451f}, std::nullopt},
        {"coloured rays", false, false, engine::Color{255.0f, 51.0f, 0.0f, 255.0f}, std::nullopt,
         engine::Color{1.0f, 0.2f, 0.0f, 1.0f}},
    };
    // The colours come out of divisions by 255, so they are compared channel by channel with a
    // tolerance. The coloured rays, for example, expect 51/255 = 0.2 in green.
    auto expectColour = [](engine::Color actual, engine::Color expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
    };
    GameObject* templates = Child(m_root, "Templates");
    GameObject* prefab = StoreCellTemplates::SmallCell(*templates);
    // Only the holder of the template is switched off. The copies are made under the root instead,
    // so they are not hidden with it.
    templates->SetActive(false);
    // Unix seconds: the ticks since the epoch divided by the ticks in a second. The sale's end is
    // set an hour after this.
    const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only flags that are on are written below, so the ones from the case before have to go
        // first. The end time goes with them and is written again.
        world.settings.values.clear();
        world.settings.values["discount_end_time"] = std::to_string(now + 3600);
        if (c.winter) world.settings.values["winter_holiday_sale_active"] = "true";
        if (c.blackFriday) world.settings.values["black_friday_sale_active"] = "true";
        GameObject* object = engine::Instantiate(prefab, m_root->transform());
        object->SetActive(true);
        auto* cell = object->GetComponent<StoreContainerSmall>();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->_glow && !cell->_rays.empty() && cell->_rays[0]);
        // Both colours are read before Setup, because a case without an expected colour means that
        // Setup must leave the template's as it was.
        const engine::Color templateGlow = cell->_glow->color();
        const engine::Color templateRay = cell->_rays[0]->color();
        StoreContainerSmall::StoreContainerSmallPayload payload;
        if (c.rays) payload.rayColor = *c.rays;
        cell->Setup(payload);
        expectColour(cell->_glow->color(), c.glow.value_or(templateGlow), "glow");
        expectColour(cell->_rays[0]->color(), c.rayShown.value_or(templateRay), "rays");
        // Destroying takes effect when the frame ends, so a frame runs before the next case makes
        // its copy.
        engine::Destroy(object);
        Frame();
    }
}

} // namespace

namespace {

// The coin row: cells added from a template or moved in, laid out now or at the
// next update, and emptied with its counter.
TEST_F(StoreCellsTest, TheCoinRowAddsLaysOutAndEmptiesItsTable) {
    GameObject* object = Child(m_root, "CoinRow");
    auto* row = object->AddComponent<CoinContainer>();
    GameObject* tableObject = Child(object, "Table");
    auto* table = tableObject->AddComponent<engine::ui::Table>();
    // With three columns the three cells share one row, so the order of the cells shows in their x
    // positions.
    table->columns = 3;
    row->_table = table;
    GameObject* prefab = Child(m_root, "CellTemplate");
    prefab->AddComponent<engine::ui::Widget>()->SetDimensions(50, 50);
    GameObject* loose = Child(m_root, "Loose");
    loose->AddComponent<engine::ui::Widget>()->SetDimensions(50, 50);
    Frame();

    // The special sale's offset is a plain field that stays until the default is asked for again,
    // so both directions are checked.
    EXPECT_FLOAT_EQ(row->offsetForElementsOnDisplay, -59.5f);
    row->ActivateSpecialSale();
    EXPECT_FLOAT_EQ(row->offsetForElementsOnDisplay, -150.0f);
    row->UseDefaultOffsetForElementsOnDisplay();
    EXPECT_FLOAT_EQ(row->offsetForElementsOnDisplay, -59.5f);

    GameObject* first = row->AddChildPrefab(prefab);
    GameObject* second = row->AddChildPrefab(prefab);
    ASSERT_TRUE(first && second);
    // AddChildPrefab makes a new object from the template, while this call moves the given object
    // itself and returns the same pointer.
    EXPECT_EQ(row->AddChildGo(loose), loose);
    EXPECT_EQ(first->transform()->parent(), tableObject->transform());
    EXPECT_EQ(loose->transform()->parent(), tableObject->transform());
    ASSERT_EQ(tableObject->transform()->childCount(), 3);
    // Lays the table out within the call: the positions are right with no frame in between, and no
    // request is left over.
    row->RepositionTable();
    EXPECT_GT(second->transform()->localPosition().x, first->transform()->localPosition().x + 1.0f);
    EXPECT_FALSE(table->repositionNow());
    // Despite its name, this leaves a request on the table, which is carried out at the table's
    // next update.
    row->RepositionTableNow();
    EXPECT_TRUE(table->repositionNow());

    // These references turn false once their object is destroyed, which a raw pointer cannot show.
    // They have to be taken while the objects are alive.
    const engine::Ref<GameObject> firstRef(first), looseRef(loose);
    row->counterForElementsOnDisplay = 3;
    row->Reset();
    EXPECT_EQ(row->counterForElementsOnDisplay, 0);
    // Reset takes the cells out of the table and switches them off at once, but the objects live
    // until the frame ends. That is why first can still be read on the next line.
    EXPECT_EQ(tableObject->transform()->childCount(), 0);
    EXPECT_FALSE(first->activeSelf());
    Frame();
    EXPECT_FALSE(firstRef) << "destroyed once the frame ends";
    // The cell that was moved in is destroyed like the copies, so a caller must not go on using an
    // object it has given to the row.
    EXPECT_FALSE(looseRef);
}

} // namespace

namespace {

// Item and currency art of any shape keeps its own inside the cell's frames: the
// longer side fills the frame, the shorter one follows the art.
TEST_F(StoreCellsTest, TheSmallCellsIconsKeepTheirArtsShapeInsideTheirFrames) {
    auto atlas = std::make_shared<engine::ui::Atlas>("CellArt", 1.0f);
    atlas->AddSprite({.name = "test_wide_item", .width = 40, .height = 20});
    atlas->AddSprite({.name = "test_tall_item", .width = 20, .height = 40});
    atlas->AddSprite({.name = "test_tall_currency", .width = 10, .height = 20});
    // Setup gets the icons by name only, so the atlas has to be registered before the cell is set
    // up.
    engine::ui::Atlas::Register(atlas);
    GameObject* templates = Child(m_root, "Templates");
    GameObject* prefab = StoreCellTemplates::SmallCell(*templates);
    templates->SetActive(false);
    GameObject* object = engine::Instantiate(prefab, m_root->transform());
    object->SetActive(true);
    auto* cell = object->GetComponent<StoreContainerSmall>();
    ASSERT_NE(cell, nullptr);
    // The icon's longer side becomes 44. The wide art of 40 by 20 grows by 44/40 = 1.1 to 44 by
    // 22, and the tall one gives the same numbers the other way round.
    const struct {
        const char* icon;
        int32_t width, height;
    } cases[] = {{"test_wide_item", 44, 22}, {"test_tall_item", 22, 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        StoreContainerSmall::StoreContainerSmallPayload payload;
        payload.iconName = c.icon;
        payload.priceTypeIconName = "test_tall_currency";
        // The same cell is set up twice, so the second icon has to be sized from its own art and
        // not from the 44 by 22 left by the first.
        cell->Setup(payload);
        EXPECT_EQ(cell->_icon->width(), c.width);
        EXPECT_EQ(cell->_icon->height(), c.height);
        // The currency art of 10 by 20 is scaled to a height of 12, a factor of 0.6, which makes
        // it 6 wide.
        EXPECT_EQ(cell->_priceIcon->width(), 6);
        EXPECT_EQ(cell->_priceIcon->height(), 12);
    }
}

} // namespace
