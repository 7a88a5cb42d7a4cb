// The starter pack's tiles and amounts, the offer after the last tier, and the
// double coins cell's stars and sold look.
#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "storage/save/UserSave.h"
#include "store/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/DoubleCoinsCell.h"
#include "ui/store/screen/StarterPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using Tier = InAppData::BundleTier;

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
        object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        object->AddComponent<engine::ui::ClickEvent>()->Add(target, method, "press");
        auto* overlay = object->AddComponent<UIButtonOverlayOff>();
        overlay->_fillSprite = sprite;
        look = overlay;
        label = Child(object, "Label")->AddComponent<engine::ui::Label>();
        return object;
    }
    storetest::StoreWorld world;
};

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
    Button(
        object, *pack, [](engine::Component& c) { static_cast<StarterPack&>(c).OnBuyClicked(); }, pack->_priceButton,
        pack->_priceLabel);
    Frame();
    UserSave::SetLastPurchasedBundle(Tier::BundleTier2);
    pack->Init();
    EXPECT_EQ(pack->GetBundleToSell(), Tier::BundleTier3);
    ASSERT_TRUE(pack->currentBundle());
    EXPECT_EQ(InAppData::GetBundleTier(pack->currentBundle()->itemId.value_or("")), Tier::BundleTier3);

    UserSave::SetLastPurchasedBundle(Tier::BundleTier5);
    pack->Init();
    EXPECT_EQ(pack->GetBundleToSell(), Tier::None);
    EXPECT_EQ(pack->currentBundle(), nullptr) << "no product after the fifth tier";
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*pack->_priceButton->gameObject()));
}

TEST_F(StoreCellsTest, DoubleCoinsStarsAreMadeOnceAndOwningTheUpgradeShowsItSold) {
    InApp::InAppManager::instance();
    GameObject* object = Child(m_root, "DoubleCoins");
    auto* cell = object->AddComponent<DoubleCoinsCell>();
    GameObject* star = GameObject::CreateAsset("Star");
    cell->_starPrefab = star;
    for (int i = 0; i < 4; ++i)
        cell->_starPosition.emplace_back(Child(object, "Anchor" + std::to_string(i), {i * 10.0f, 0, 0}));
    GameObject* button = Button(
        object, *cell, [](engine::Component& c) { static_cast<DoubleCoinsCell&>(c).OnPurchaseClicked(); },
        cell->_priceButton, cell->_priceButtonLabel);
    // A turned anchor: its star sits on it, upright all the same.
    cell->_starPosition[2]->transform()->SetLocalEulerAngles({0, 0, 30});
    Frame();
    cell->Init();
    cell->Init();
    ASSERT_EQ(cell->stars().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const engine::Transform* placed = cell->stars()[i]->transform();
        EXPECT_EQ(placed->parent(), cell->_starPosition[i]->transform());
        EXPECT_EQ(placed->position(), cell->_starPosition[i]->transform()->position());
        EXPECT_NEAR(std::remainder(placed->eulerAngles().z, 360.0f), 0.0f, 1e-3f) << i;
    }
    EXPECT_TRUE(cell->starRoutineRunning());
    EXPECT_TRUE(engine::ui::Query::IsEnabled(*button));

    // A restore while the store is open: the purchase flow records it, then announces it.
    UserSave::SetHasDoubleCoinsUpgrade(true);
    InApp::InAppManager::instance()->onPurchaseSuccess.Invoke(std::string(DoubleCoinsCell::kDoubleCoinsInAppId), true);
    EXPECT_EQ(cell->_priceButtonLabel->text(), "Purchased");
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*button));
    InApp::InAppManager::ResetForTests();
}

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
    twinkle->SetPlayAutomatically(false);
    cell->_starPrefab = star;
    for (int i = 0; i < 4; ++i)
        cell->_starPosition.emplace_back(Child(object, "Anchor" + std::to_string(i), {i * 10.0f, 0, 0}));
    Frame();

    double now = 0.0;
    std::vector<std::pair<int, double>> played; // star, time
    auto look = [&] {
        for (size_t i = 0; i < cell->stars().size(); ++i) {
            auto* animation =
                cell->stars()[i]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animation>();
            if (animation->isPlaying()) played.emplace_back(static_cast<int>(i), now);
        }
    };
    auto run = [&](double seconds) {
        for (const double end = now + seconds; now < end - 1e-9;) {
            Frame(0.01);
            now += 0.01;
            look();
        }
    };
    cell->Init();
    look();
    run(3.0);
    // Star and the time since the play before: 0.2 s apart, the first again after its wait and the pause.
    const std::vector<std::pair<int, double>> expected = {{0, 0.0}, {1, 0.2}, {2, 0.2}, {3, 0.2}, {0, 2.2}};
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(played[i].first, expected[i].first) << i;
        EXPECT_NEAR(played[i].second - (i ? played[i - 1].second : 0.0), expected[i].second, 0.025) << i;
    }

    // Switched off while the second star's wait runs: back on, the third star comes at once.
    played.clear();
    run(0.25); // the second star at 3.0
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, 1);
    object->SetActive(false);
    run(1.0);
    played.clear();
    object->SetActive(true);
    look();
    run(0.25);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, 2) << "the third star at once, not the first again";
    EXPECT_EQ(played[1].first, 3);
}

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
