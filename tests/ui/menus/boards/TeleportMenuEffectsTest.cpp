#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/effects/EffectPlayer.h"
#include "presentation/run/PresentationScene.h"
#include "progression/records/Boards.h"
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"
#include "ui/framework/effects/teleboard/ColorTeleboardMenuEffect.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/BoardScreen.h"

#include "support/EngineTest.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using BoardId = Info::Boards::BoardId;
using UI::Effects::BatTeleboardMenuEffect;
using UI::Effects::ColorTeleboardMenuEffect;

std::string BundlePath(BoardId board) {
    return std::string(HoverboardModelFactory::kBundleFolder) + boost::describe::enum_to_string(board, "");
}

// The board bundles as the game has them once the board screen's template is built.
class TeleportMenuEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PresentationScene::RegisterBoards();
        engine::Resources::RegisterTemplate<UI::Screens::BoardScreen>();
        engine::Resources::LoadTemplate(UI::Screens::BoardScreen::TemplatePath());
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate<UI::Screens::BoardScreen>();
        for (const auto& [id, board] : Info::Boards::boardData())
            engine::Resources::UnregisterTemplate(BundlePath(id));
        EngineTest::TearDown();
    }
    // The menu effect of a board's set, as the board screen's preview makes it.
    engine::GameObject* MenuEffectOf(BoardId board, size_t set) {
        engine::GameObject* bundleTemplate = engine::Resources::LoadTemplate(BundlePath(board));
        EXPECT_NE(bundleTemplate, nullptr);
        if (!bundleTemplate) return nullptr;
        const auto& sets = bundleTemplate->GetComponent<HoverboardBundle>()->CustomSets();
        EXPECT_GT(sets.size(), set);
        if (sets.size() <= set || !sets[set].ExtraMenuFXPrefab) return nullptr;
        return engine::Instantiate(sets[set].ExtraMenuFXPrefab.get());
    }
};

} // namespace

// The hero board's teleport theme vanishes in one puff and comes back in the other,
// each a short flip-book of smoke.
TEST_F(TeleportMenuEffectsTest, TheHeroBoardsTeleportThemePuffsOnStartAndAgainOnEnd) {
    engine::GameObject* made = MenuEffectOf(BoardId::theoriginal, 1);
    ASSERT_NE(made, nullptr) << "the teleport theme's menu effect";
    auto* effect = made->GetComponent<BatTeleboardMenuEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(dynamic_cast<ColorTeleboardMenuEffect*>(effect), nullptr);
    EffectPlayer* first = effect->_poof1.get();
    EffectPlayer* second = effect->_poof2.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->transform()->IsChildOf(made->transform())) << "the copy's own puffs";
    effect->Initialize(nullptr, true);
    Frame();
    effect->StartTeleboardEffect(0.4f, nullptr);
    Frame();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_GE(first->currentIndex(), 0) << "its smoke shows";
    effect->EndTeleboardEffect(0.4f, nullptr);
    Frame();
    EXPECT_TRUE(second->gameObject()->activeSelf());
    Frames(60);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "a puff switches itself off after its pass";
}

// Mumbai's colour splash is the colour kind of the same puffs; a board without a
// teleporting theme gets none.
TEST_F(TeleportMenuEffectsTest, OnlyTeleportingThemesGetAMenuEffectTheColourSplashItsColourKind) {
    engine::GameObject* colour = MenuEffectOf(BoardId::mumbaiBoard02, 2);
    ASSERT_NE(colour, nullptr);
    EXPECT_NE(colour->GetComponent<ColorTeleboardMenuEffect>(), nullptr);
    EXPECT_EQ(MenuEffectOf(BoardId::mumbaiBoard02, 1), nullptr) << "its speed theme";
    EXPECT_EQ(MenuEffectOf(BoardId::rome, 2), nullptr) << "rome's speed theme";
    EXPECT_NE(MenuEffectOf(BoardId::rome, 1), nullptr) << "rome's teleport theme";
}

// On a board of the bundle popup the effect stays under the board, which may turn: its
// puffs keep facing the menu's camera upright.
TEST_F(TeleportMenuEffectsTest, ThePuffsStayUprightUnderATurningBoard) {
    engine::GameObject* made = MenuEffectOf(BoardId::theoriginal, 1);
    ASSERT_NE(made, nullptr);
    auto* effect = made->GetComponent<BatTeleboardMenuEffect>();
    ASSERT_NE(effect, nullptr);
    engine::GameObject* board = engine::GameObject::Create("board");
    made->transform()->SetParent(board->transform(), false);
    effect->Initialize(board->transform(), true);
    board->transform()->SetRotation(engine::Quaternion::Euler(engine::Vector3(0, 90, 20)));
    effect->StartTeleboardEffect(0.4f, nullptr);
    Frame();
    const engine::Quaternion shown = effect->_poof1->transform()->rotation();
    EXPECT_NEAR(engine::Quaternion::Angle(shown, engine::Quaternion::identity()), 0.0f, 0.01f);
}
