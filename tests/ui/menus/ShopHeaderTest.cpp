/*
 * Checks that a shop header reuses its one segment divider and shows its banner as the payload
 * says. The fixture builds a divider template with its label and background, then a header that is
 * given this template as its prefab. The tests call the header's set-up methods twice and look at
 * what the second call changed.
 */
#include "ui/menus/header/ShopHeader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "support/EngineTest.h"
#include "ui/framework/widgets/SegmentDivider.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class ShopHeaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dividerTemplate = GameObject::CreateAsset("Divider");
        auto* divider = dividerTemplate->AddComponent<SegmentDivider>();
        GameObject* label = GameObject::CreateAsset("Label");
        label->transform()->SetParent(dividerTemplate->transform(), false);
        divider->_headerLabel = label->AddComponent<engine::ui::Label>();
        divider->_background = dividerTemplate->AddComponent<engine::ui::Sprite>();

        GameObject* go = GameObject::Create("Header");
        // The height decides where the divider is expected: the bottom edge lies 50 below the
        // middle of a 100 high widget, and -48 is 2 units above it.
        go->AddComponent<engine::ui::Widget>()->SetDimensions(240, 100);
        header = go->AddComponent<ShopHeader>();
        header->_segmentDividerPrefab = dividerTemplate;
    }
    // Passing true counts inactive children too, so a second divider that was merely hidden would
    // still show up in the count.
    int Dividers() const {
        return static_cast<int>(header->gameObject()->GetComponentsInChildren<SegmentDivider>(true).size());
    }

    GameObject* dividerTemplate = nullptr;
    ShopHeader* header = nullptr;
};

TEST_F(ShopHeaderTest, ASecondDividerSetUpRecoloursTheSameDividerOnTheBottomEdge) {
    header->SetupSegmentDivider({"LIMITED", engine::Color::red(), engine::Color::white(), engine::Color::black()});
    header->SetupSegmentDivider({"SPECIAL", engine::Color::blue(), engine::Color::white(), engine::Color::black()});
    EXPECT_EQ(Dividers(), 1);
    SegmentDivider* divider = header->segmentDivider();
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->_headerLabel->text(), "SPECIAL");
    EXPECT_EQ(divider->_background->color(), engine::Color::blue());
    EXPECT_FLOAT_EQ(divider->transform()->localPosition().y, -48.0f);
}

TEST_F(ShopHeaderTest, AnUnknownCharacterDrawsNoneAndTheBannerFollowsThePayload) {
    GameObject* banner = GameObject::Create("Banner");
    banner->transform()->SetParent(header->transform(), false);
    header->_beatBotBannerSection = banner;
    // The banner starts active, so this first payload has to switch it off and the second has to
    // switch it on again. Without divider values no divider is made.
    header->Setup({"STORE", std::nullopt, false, Characters::CharacterId::slick});
    EXPECT_EQ(header->characterSetup(), nullptr);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(Dividers(), 0);
    header->Setup({"STORE", std::nullopt, true, Characters::CharacterId::slick});
    EXPECT_TRUE(banner->activeSelf());
}

} // namespace
