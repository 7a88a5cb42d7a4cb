// The quick coin box as a screen sets it up: its segments laid out from the right
// end with what is switched off, its place at an anchor widget or at the top of the
// screen, and the balances it follows.
#include "ScreenControllerTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/helpers/UITextShadowHelper.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;

class CoinBoxTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Resources::RegisterTemplate<CoinBoxSizer>();
        registered.push_back(UIScreen::kCoinboxTemplate);
        RegisterScreen("StoreScreen");
        Controller();
        controller->PushScreen("StoreScreen");
        screen = controller->GetScreenFromCache("StoreScreen");
        InventorySave::SetCoins(1234);
        InventorySave::SetKeys(56);
    }

    CoinBoxSizer* Box(bool funds, bool coins, bool keys, engine::ui::Widget* anchor = nullptr, float x = 0,
                      float y = 0) {
        engine::GameObject* box = screen->InitializeCoinbox(anchor, funds, coins, keys, x, y, 5);
        Frame();
        return box ? box->GetComponentInChildren<CoinBoxSizer>() : nullptr;
    }
    static float X(const engine::Ref<Sprite>& sprite) { return sprite->transform()->localPosition().x; }
    static float X(const engine::Ref<Label>& label) { return label->transform()->localPosition().x; }
    static float W(const engine::Ref<Sprite>& sprite) { return static_cast<float>(sprite->width()); }
    static float W(const engine::Ref<Label>& label) { return static_cast<float>(label->width()); }

    UIScreen* screen = nullptr;
};

} // namespace

// The coins stand at the right end, the keys to their left; a segment switched off
// takes no room, and the background and its touch area span what is on plus half
// the key icon.
TEST_F(CoinBoxTest, TheSegmentsLineUpFromTheRightEndWithoutThoseSwitchedOff) {
    struct Case {
        bool coins;
        bool keys;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.coins ? "coins " : "") + (c.keys ? "keys" : ""));
        CoinBoxSizer* box = Box(true, c.coins, c.keys);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->_coinsParent->activeSelf(), c.coins);
        EXPECT_EQ(box->_keysParent->activeSelf(), c.keys);
        const float iconW = W(box->_coinIcon);
        const float keyIconW = W(box->_keyIcon);
        const float coinsW = c.coins ? W(box->_grayFGCoins) : 0.0f;
        const float iconOffset = iconW * (c.coins ? 2.0f / 3.0f : 1.0f / 3.0f);
        if (c.coins) {
            EXPECT_EQ(box->coinAmountLabel->text(), "1234");
            EXPECT_EQ(W(box->_grayFGCoins), std::round(W(box->coinAmountLabel) + 25));
            EXPECT_EQ(X(box->_coinIcon), X(box->_grayFGCoins) - coinsW - iconW / 2);
        }
        const float keysW = c.keys ? W(box->_grayFGKeys) : 0.0f;
        EXPECT_EQ(X(box->_grayFGKeys), X(box->_grayFGCoins) - coinsW) << "the keys move to the right end without coins";
        if (c.keys) {
            EXPECT_EQ(box->keyAmountLabel->text(), "56");
            EXPECT_EQ(W(box->_grayFGKeys), std::round(W(box->keyAmountLabel) + 13 + iconOffset));
            EXPECT_EQ(X(box->keyAmountLabel), X(box->_grayFGKeys) - iconOffset);
            EXPECT_EQ(X(box->_keyIcon), X(box->_grayFGKeys) - keysW - keyIconW / 2);
        }
        const float width = coinsW + keysW + 2;
        EXPECT_EQ(W(box->_shadow), std::round(width));
        EXPECT_EQ(W(box->_addFundsSprite), std::round(width + keyIconW / 2));
        const engine::ui::BoxCollider& area = *box->_boxCollider;
        EXPECT_EQ(area.size.x, W(box->_addFundsSprite));
        EXPECT_EQ(area.size.y, 2.0f * box->_addFundsSprite->height());
        EXPECT_EQ(area.center, (engine::Vector3{X(box->_addFundsSprite) - area.size.x / 2, 0, -15}));
        if (!c.coins && !c.keys) {
            EXPECT_EQ(W(box->_addFundsSprite), 2 + keyIconW / 2);
        }
        engine::Destroy(box->transform()->parent()->gameObject());
        Frame();
    }
}

// Without the add-funds segment there is no shadow and nothing to tap.
TEST_F(CoinBoxTest, WithoutTheAddFundsSegmentNothingIsTappable) {
    CoinBoxSizer* box = Box(false, true, true);
    EXPECT_FALSE(box->_fundsParent->activeSelf());
    EXPECT_FALSE(box->_shadow->enabled());
    EXPECT_FALSE(box->_boxCollider->enabled());
    EXPECT_FALSE(engine::ui::Query::Describe(*box->gameObject()).enabled);
}

// At an anchor widget the box sits at the popup's place from the widget's centre,
// moved by half the widget and the offsets; without one at the screen's place from
// the top of the screen.
TEST_F(CoinBoxTest, TheBoxIsPlacedAtItsAnchorOrAtTheTopOfTheScreen) {
    engine::GameObject* frame = Child(root, "Frame", {20, 30, 0});
    auto* anchor = frame->AddComponent<engine::ui::Widget>();
    anchor->SetDimensions(100, 40);
    CoinBoxSizer* box = Box(true, true, true, anchor, 4, -3);
    const engine::Vector3 parent = box->transform()->parent()->position();
    EXPECT_EQ(parent, (engine::Vector3{20, 30, 0}));
    EXPECT_EQ(box->transform()->localPosition(), (engine::Vector3{-70 + 4 + 50, -25 - 3 + 20, 0}));

    CoinBoxSizer* top = Box(true, true, true, nullptr, 6, 2);
    const engine::Vector3 topParent = top->transform()->parent()->position();
    EXPECT_EQ(topParent.x, 0);
    EXPECT_EQ(topParent.y, 240) << "the top of a 480 high screen";
    EXPECT_EQ(top->transform()->localPosition(), (engine::Vector3{90 + 6, -60 + 2, 0}));
    // Placed again at another anchor.
    screen->UpdateCoinboxPosition(top->transform()->parent()->gameObject(), anchor, 0, 0, 0);
    Frame();
    EXPECT_EQ(top->transform()->parent()->position(), (engine::Vector3{20, 30, 0}));
}

// The box follows the balances; with automatic updates off (a popup counting coins
// up in the label) the coins are left alone and shown again when switched back on,
// while the keys still follow.
TEST_F(CoinBoxTest, TheBalancesAreFollowedAndTheCoinsCanBeHeldBack) {
    CoinBoxSizer* box = Box(true, true, true);
    InventorySave::SetCoins(99999);
    EXPECT_EQ(box->coinAmountLabel->text(), "99999");
    const float wide = W(box->_grayFGCoins);
    InventorySave::SetCoins(7);
    EXPECT_LT(W(box->_grayFGCoins), wide);
    box->SetUpdateAutomatically(false);
    InventorySave::SetCoins(500);
    InventorySave::SetKeys(3);
    EXPECT_EQ(box->coinAmountLabel->text(), "7");
    EXPECT_EQ(box->keyAmountLabel->text(), "3");
    box->SetUpdateAutomatically(true);
    EXPECT_EQ(box->coinAmountLabel->text(), "500");
    // Disabled it does not listen; enabled again it shows what it missed.
    box->gameObject()->SetActive(false);
    InventorySave::SetCoins(42);
    EXPECT_EQ(box->coinAmountLabel->text(), "500");
    box->gameObject()->SetActive(true);
    EXPECT_EQ(box->coinAmountLabel->text(), "42");
}

// In a panel of static widgets a new amount is drawn at once: the panel is rebuilt
// and stays static.
TEST_F(CoinBoxTest, AStaticPanelIsRebuiltForANewAmount) {
    auto* panel = screen->GetComponent<engine::ui::Panel>();
    panel->SetWidgetsAreStatic(true);
    CoinBoxSizer* box = Box(true, true, true);
    const int64_t rebuilds = panel->rebuildCount();
    InventorySave::SetCoins(2000);
    EXPECT_EQ(box->coinAmountLabel->text(), "2000");
    EXPECT_EQ(panel->rebuildCount(), rebuilds + 1);
    EXPECT_TRUE(panel->widgetsAreStatic());
}

// A touch down on the box takes its shadow away until the finger lifts.
TEST_F(CoinBoxTest, APressedBoxLosesItsShadowUntilReleased) {
    RegisterPopup("StorePopup");
    CoinBoxSizer* box = Box(true, true, true);
    ASSERT_NE(box, nullptr);
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*box->_addFundsSprite->gameObject());
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, box->gameObject());
    ASSERT_TRUE(box->_shadow->gameObject()->activeSelf());
    Touch(0, centre, engine::TouchPhase::Began);
    EXPECT_FALSE(box->_shadow->gameObject()->activeSelf());
    Touch(0, centre, engine::TouchPhase::Ended);
    EXPECT_TRUE(box->_shadow->gameObject()->activeSelf());
}

// Each amount casts a shadow that shows the same figure, one depth below and offset
// from it, and follows it when the balance changes and the box re-lays it out.
TEST_F(CoinBoxTest, TheAmountsCastShadowsThatFollowTheBalance) {
    CoinBoxSizer* box = Box(true, true, true);
    ASSERT_NE(box, nullptr);
    InventorySave::SetCoins(987654);
    InventorySave::SetKeys(3);
    Frames(2);
    for (const Label* amount : {box->coinAmountLabel.get(), box->keyAmountLabel.get()}) {
        SCOPED_TRACE(amount->gameObject()->name());
        auto* helper = amount->gameObject()->GetComponent<UITextShadowHelper>();
        ASSERT_NE(helper, nullptr);
        const Label& shadow = *helper->shadowLabel;
        EXPECT_EQ(shadow.gameObject()->name(), amount->gameObject()->name() + "Shadow");
        EXPECT_EQ(shadow.text(), amount->text());
        EXPECT_EQ(shadow.depth(), amount->depth() - 1);
        const engine::Vector3 offset{1.0f, -1.0f, 0.0f};
        EXPECT_EQ(shadow.transform()->localPosition(), amount->transform()->localPosition() + offset);
    }
    EXPECT_EQ(box->coinAmountLabel->text(), "987654");
}
