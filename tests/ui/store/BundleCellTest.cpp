// The bundle cell of the limited deals: ownership of every character and board of a
// duo, a character-board pair or a character-board bundle, the owned look reached
// within a frame of a purchase made elsewhere, a press on an owned bundle, and the
// one render texture the cell keeps however often it is set up.
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/utilities/text/Layers.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/InventorySave.h"
#include "store/PromotionKinds.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/StoreBundleContainer.h"
#include "ui/store/screen/StorePromotionsContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace VARNOK::Orvane::Promotion;
using Action = EventCellButtonAction;
using Data::Managers::BoardManager;
using engine::GameObject;
using C = Characters::CharacterId;
using B = Info::Boards::BoardId;

class BundleCellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Up();
        RegisterPromotionTypes();
        Layers::ResetForTests();
        // The preview cameras the cell borrows.
        cameraPrefab = GameObject::CreateAsset("PreviewCamera");
        cameraPrefab->AddComponent<engine::Camera>();
        GameObject::CreateAsset("Anchor")->transform()->SetParent(cameraPrefab->transform(), false);
        GameObject* cameras = GameObject::Create("RenderTextureManager");
        manager = cameras->AddComponent<Menus::RenderTextureManager>();
        manager->_cameraPrefab = engine::Ref<GameObject>(cameraPrefab);
        manager->_renderTextureCamerasRoot = engine::Ref<engine::Transform>(cameras->transform());
        manager->_renderTexturePrefab = std::make_shared<engine::RenderTexture>(128, 64, 16);
        star = GameObject::CreateAsset("Star");

        MakeRoot();
        GameObject* object = Child(m_root, "BundleCell");
        cell = object->AddComponent<StoreBundleContainer>();
        cell->_titleText = Child(object, "Title")->AddComponent<engine::ui::Label>();
        cell->_titleText->SetText("template title");
        auto* texture = Child(object, "Models")->AddComponent<engine::ui::TextureWidget>();
        texture->SetDimensions(140, 100);
        cell->_texture = texture;
        cell->_starObject.name = "star";
        cell->_starObject.prefab = engine::Ref<GameObject>(star);
        GameObject* buttonObject = Child(object, "BuyButton", {0, -30, 0});
        auto* sprite = buttonObject->AddComponent<engine::ui::Sprite>();
        sprite->SetDimensions(60, 20);
        buttonObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        buttonObject->AddComponent<engine::ui::ClickEvent>()->Add(
            *cell, [](engine::Component& c) { static_cast<StoreBundleContainer&>(c).OnButtonClicked(); },
            "OnButtonClicked");
        auto* look = buttonObject->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = sprite;
        cell->_buyButton = look;
        button = buttonObject;
        cell->_buyButtonLabel = Child(buttonObject, "Label")->AddComponent<engine::ui::Label>();
        cell->_buyButtonPriceIcon = Child(buttonObject, "PriceIcon")->AddComponent<engine::ui::Sprite>();
        cell->_buyButtonCheckedSprite = Child(buttonObject, "Tick")->AddComponent<engine::ui::Sprite>();
        Frame();
    }
    void TearDown() override {
        world.Down();
        engine::Resources::UnloadAll();
        UiTest::TearDown();
    }
    std::shared_ptr<StoreEventContainerPayload> Duo(Action action = Action::OpenPopup) {
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("duo");
        payload->duoPromotion =
            std::dynamic_pointer_cast<DuoPromotion>(engine::Resources::LoadAsset("Promotions/DuoPromotion_Monaco"));
        EXPECT_TRUE(payload->duoPromotion);
        payload->cellAppearancePayload.buttonAction = action;
        payload->cellAppearancePayload.popupID = "DuoBundlePopup";
        return payload;
    }
    void Own(std::initializer_list<C> characters, std::initializer_list<B> boards) {
        for (C c : {C::monacoCharacter01, C::amsterdamCharacter01})
            CharacterManager::LockCharacter(c);
        for (B b : {B::hongKongBoard01, B::amsterdamBoard01})
            BoardManager::LockBoard(b);
        for (C c : characters)
            CharacterManager::UnlockCharacter(c, false);
        for (B b : boards)
            BoardManager::UnlockBoard(b);
    }
    std::string Label() const { return cell->_buyButtonLabel->text(); }
    bool Ticked() const { return cell->_buyButtonCheckedSprite->gameObject()->activeSelf(); }

    storetest::StoreWorld world;
    GameObject* cameraPrefab = nullptr;
    GameObject* star = nullptr;
    Menus::RenderTextureManager* manager = nullptr;
    StoreBundleContainer* cell = nullptr;
    GameObject* button = nullptr;
};

TEST_F(BundleCellTest, ADuoIsOwnedOnlyWithBothCharactersAndBothBoards) {
    const struct {
        const char* name;
        std::initializer_list<C> characters;
        std::initializer_list<B> boards;
        bool owned;
    } cases[] = {
        {"nothing", {}, {}, false},
        {"both characters, one board", {C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01}, false},
        {"both boards, one character", {C::amsterdamCharacter01}, {B::hongKongBoard01, B::amsterdamBoard01}, false},
        {"all four", {C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01, B::amsterdamBoard01}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.characters, c.boards);
        cell->Setup(Duo());
        EXPECT_EQ(cell->IsBundleContentOwned(), c.owned);
        EXPECT_EQ(Ticked(), c.owned);
        EXPECT_EQ(Label(), c.owned ? "Purchased" : "View");
    }
}

TEST_F(BundleCellTest, TheLastBoardBoughtElsewhereTurnsTheCellOwnedWithinAFrame) {
    Own({C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01});
    cell->Setup(Duo());
    Frame();
    ASSERT_EQ(Label(), "View");
    BoardManager::UnlockBoard(B::amsterdamBoard01);
    Frame();
    EXPECT_EQ(Label(), "Purchased");
    EXPECT_TRUE(Ticked());
}

TEST_F(BundleCellTest, ACellWithoutAPromotionKeepsItsTemplateTitleAndDrawsOnlyTheStar) {
    auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("none");
    cell->Setup(payload);
    EXPECT_EQ(cell->_titleText->text(), "template title");
    EXPECT_FALSE(cell->IsBundleContentOwned());
    ASSERT_NE(cell->renderTextureSetup(), nullptr);
    ASSERT_EQ(cell->renderTextureSetup()->renderTextureObjects.size(), 1u);
    EXPECT_EQ(cell->renderTextureSetup()->renderTextureObjects[0].name, "star");
}

TEST_F(BundleCellTest, LiveRenderTexturesStayConstantOverManySetups) {
    Own({}, {});
    cell->Setup(Duo());
    Frame();
    const int32_t lent = manager->lentCount();
    ASSERT_EQ(lent, 1);
    for (int i = 0; i < 100; ++i)
        cell->Setup(Duo());
    Frame();
    EXPECT_EQ(manager->lentCount(), lent);
    EXPECT_EQ(manager->cameras().size(), 1u);
}

TEST_F(BundleCellTest, APressOnAnOwnedBundleSellsNothing) {
    // A character sold for coins through the cell; the player has it already.
    auto payload = Duo(Action::Buy);
    payload->useCharacter = true;
    payload->character.charID = C::lucy;
    CharacterManager::UnlockCharacter(C::lucy, false);
    Own({C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01, B::amsterdamBoard01});
    InventorySave::IncreaseCoins(100000, "test");
    const int32_t coins = InventorySave::coins();
    cell->Setup(payload);
    // The not-available look does not stop the press by itself.
    cell->_buyButton->GoToNormalState();
    TapOn(*button);
    Frame();
    EXPECT_EQ(InventorySave::coins(), coins);
}

} // namespace

namespace {

// The triple-item promotion's cell, built as the store builds it.
class PromotionsCellTest : public BundleCellTest {
protected:
    void SetUp() override {
        BundleCellTest::SetUp();
        GameObject* object = Child(m_root, "PromotionsCell");
        promotions = object->AddComponent<StorePromotionsContainer>();
        GameObject* buttonObject = Child(object, "ViewButton", {0, 60, 0});
        auto* sprite = buttonObject->AddComponent<engine::ui::Sprite>();
        sprite->SetDimensions(60, 20);
        auto* look = buttonObject->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = sprite;
        promotions->_buyButton = look;
        promotions->_buyButtonLabel = Child(buttonObject, "Label")->AddComponent<engine::ui::Label>();
        promotions->_buyButtonCheckedSprite = Child(buttonObject, "Tick")->AddComponent<engine::ui::Sprite>();
        Frame();
    }
    std::shared_ptr<StoreEventContainerPayload> For(const std::string& asset) {
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("promotions");
        payload->promotion = std::dynamic_pointer_cast<PromotionDefinition>(engine::Resources::LoadAsset(asset));
        EXPECT_TRUE(payload->promotion) << asset;
        payload->cellAppearancePayload.popupID = "TripleItemPromotionPopup";
        return payload;
    }
    // Everything the Monaco triple offers, but the last board.
    void OwnAllButTheLastBoard() {
        CharacterManager::UnlockCharacter(C::monacoCharacter01, false);
        CharacterManager::UnlockOutfit(C::monacoCharacter01, 1);
        BoardManager::UnlockBoard(B::hongKongBoard01);
        BoardManager::LockBoard(B::amsterdamBoard01);
    }
    std::string Label() const { return promotions->_buyButtonLabel->text(); }
    StorePromotionsContainer* promotions = nullptr;
};

TEST_F(PromotionsCellTest, TheCellReadsItsOwnPromotionNotTheCurrentOne) {
    const struct {
        const char* name;
        const char* asset;
        size_t entries;
    } cases[] = {
        {"a triple-item promotion", "Promotions/TripleItemPromotion_Monaco", 3},
        // Its running stage (if any) is no triple-item promotion, and nothing is current.
        {"a campaign of other stages", "Promotions/MultiStagePromotion_Spring", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        promotions->Setup(For(c.asset));
        Frame();
        EXPECT_EQ(promotions->promotedItems().size(), c.entries);
        EXPECT_EQ(Label(), "View");
        EXPECT_FALSE(promotions->_buyButtonCheckedSprite->gameObject()->activeSelf());
    }
}

TEST_F(PromotionsCellTest, TheLastEntryBoughtElsewhereTurnsTheCellPurchasedWithinAFrame) {
    OwnAllButTheLastBoard();
    promotions->Setup(For("Promotions/TripleItemPromotion_Monaco"));
    Frame();
    ASSERT_EQ(Label(), "View");
    BoardManager::UnlockBoard(B::amsterdamBoard01);
    Frame();
    EXPECT_EQ(Label(), "Purchased");
    EXPECT_TRUE(promotions->_buyButtonCheckedSprite->gameObject()->activeSelf());
}

} // namespace
