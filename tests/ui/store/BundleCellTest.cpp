// The bundle cell of the limited deals: ownership of every character and board of a
// duo, a character-board pair or a character-board bundle, the owned look reached
// within a frame of a purchase made elsewhere, a press on an owned bundle, and the
// one render texture the cell keeps however often it is set up.
#include "engine/animation/Animation.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "foundation/utilities/text/Layers.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "storage/save/facades/InventorySave.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/deals/StoreBundleContainer.h"
#include "ui/store/screen/deals/StorePromotionsContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace VARNOK::Orvane::Promotion;
using Action = EventCellButtonAction;
using Data::Managers::BoardManager;
using engine::GameObject;
using C = Characters::CharacterId;
using B = Info::Boards::BoardId;

// The child takes the layer its parent has at this moment, so a tree must be built from the top
// down, with the root on its final layer before the first call. The position is local to the
// parent, so the default leaves the child at the parent's own origin.
GameObject* Node(GameObject* parent, std::string name, engine::Vector3 position = {}) {
    GameObject* child = GameObject::Create(std::move(name));
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(position);
    child->SetLayer(parent->layer());
    return child;
}

// The cell as the store's template builds it: title, models, and a buy button that
// takes taps through the hit test.
StoreBundleContainer* MakeCell(GameObject& parent, GameObject& star, GameObject*& button) {
    // The star is only referenced as a prefab and stays owned by the caller, which must keep it
    // alive as long as the cell. The button comes back through the reference parameter because the
    // tests tap the object itself, while the cell holds only its look component.
    GameObject* object = Node(&parent, "BundleCell");
    auto* cell = object->AddComponent<StoreBundleContainer>();
    cell->_titleText = Node(object, "Title")->AddComponent<engine::ui::Label>();
    // ACellWithoutAPromotionKeepsItsTemplateTitleAndDrawsOnlyTheStar compares against this exact
    // text, so the two strings must change together.
    cell->_titleText->SetText("template title");
    auto* texture = Node(object, "Models")->AddComponent<engine::ui::TextureWidget>();
    texture->SetDimensions(140, 100);
    cell->_texture = texture;
    cell->_starObject.name = "star";
    cell->_starObject.prefab = engine::Ref<GameObject>(&star);
    GameObject* buttonObject = Node(object, "BuyButton", {0, -30, 0});
    // The sprite has its size before the collider is fitted to it, which gives the button a tap
    // area of 60 by 20. Without the collider a simulated tap would find nothing to hit.
    auto* sprite = buttonObject->AddComponent<engine::ui::Sprite>();
    sprite->SetDimensions(60, 20);
    buttonObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
    // The callback receives the component registered with it as a plain Component. The downcast
    // holds because the target passed here is the cell itself, and the lambda captures nothing, so
    // it keeps no pointer of its own.
    buttonObject->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<StoreBundleContainer&>(c).OnButtonClicked(); },
        "OnButtonClicked");
    auto* look = buttonObject->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = sprite;
    cell->_buyButton = look;
    button = buttonObject;
    cell->_buyButtonLabel = Node(buttonObject, "Label")->AddComponent<engine::ui::Label>();
    cell->_buyButtonPriceIcon = Node(buttonObject, "PriceIcon")->AddComponent<engine::ui::Sprite>();
    cell->_buyButtonCheckedSprite = Node(buttonObject, "Tick")->AddComponent<engine::ui::Sprite>();
    return cell;
}

class BundleCellTest : public UiTest {
protected:
    // The order matters: the store world and the promotion types come before the tests load
    // promotion assets, and the render texture manager has its prefabs and root before a cell is
    // set up. The closing frame runs before the first Setup in a test body.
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
        cell = MakeCell(*m_root, *star, button);
        Frame();
    }
    // Undoes SetUp from the inside out: the store world goes first, then the loaded resources, and
    // the base fixture last.
    void TearDown() override {
        world.Down();
        engine::Resources::UnloadAll();
        UiTest::TearDown();
    }
    // Each call makes a new payload, so a test may change the result without touching a later one.
    // The default action is OpenPopup, for which a bundle not yet owned reads "View".
    std::shared_ptr<StoreEventContainerPayload> Duo(Action action = Action::OpenPopup) {
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("duo");
        // A missing asset or one of another type gives a null pointer from the cast. The check
        // after it is an EXPECT because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one, so the test goes on with a null promotion.
        payload->duoPromotion =
            std::dynamic_pointer_cast<DuoPromotion>(engine::Resources::LoadAsset("Promotions/DuoPromotion_Monaco"));
        EXPECT_TRUE(payload->duoPromotion);
        payload->cellAppearancePayload.buttonAction = action;
        payload->cellAppearancePayload.popupID = "DuoBundlePopup";
        return payload;
    }
    // Sets the ownership of the Monaco duo's four items exactly, whatever an earlier case left
    // behind. All four are locked first, then the listed ones unlocked: passing both characters
    // and hongKongBoard01 leaves amsterdamBoard01 locked, and two empty lists lock everything in
    // the duo. An item outside these four is never locked again here, so a test that unlocks
    // another one must not count on this method to clear it.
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
    // Reads the tick object's own active flag, so a hidden parent would not make this false.
    bool Ticked() const { return cell->_buyButtonCheckedSprite->gameObject()->activeSelf(); }

    // Brought up and down by SetUp and TearDown rather than by its lifetime alone, so a derived
    // fixture must call both base methods.
    storetest::StoreWorld world;
    GameObject* cameraPrefab = nullptr;
    GameObject* star = nullptr;
    Menus::RenderTextureManager* manager = nullptr;
    StoreBundleContainer* cell = nullptr;
    GameObject* button = nullptr;
};

// The method's answer, the tick and the label are checked side by side, so a cell that knows it is
// owned but does not show it fails too. The two partial cases hold three of the four items, one
// missing a board and the other a character, so neither half of the check can be dropped
// unnoticed.
TEST_F(BundleCellTest, ADuoIsOwnedOnlyWithBothCharactersAndBothBoards) {
    const struct {
        const char* name;
        // The arrays behind these lists live as long as the table, since the table is
        // brace-initialised as an aggregate. A list copied out of a row must not outlive the
        // table.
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

// Setup runs once, before the purchase, so the change of look can come only from the cell noticing
// the new ownership by itself.
TEST_F(BundleCellTest, TheLastBoardBoughtElsewhereTurnsTheCellOwnedWithinAFrame) {
    Own({C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01});
    cell->Setup(Duo());
    Frame();
    // Proves the cell started as not owned. Without it, a cell that showed "Purchased" from the
    // beginning would pass.
    ASSERT_EQ(Label(), "View");
    BoardManager::UnlockBoard(B::amsterdamBoard01);
    Frame();
    EXPECT_EQ(Label(), "Purchased");
    EXPECT_TRUE(Ticked());
}

// None of the payload's promotion pointers is set. An empty bundle must not count as owned,
// although no item of it is missing, and the render setup must still exist with the star as its
// single entry.
TEST_F(BundleCellTest, ACellWithoutAPromotionKeepsItsTemplateTitleAndDrawsOnlyTheStar) {
    auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("none");
    cell->Setup(payload);
    EXPECT_EQ(cell->_titleText->text(), "template title");
    EXPECT_FALSE(cell->IsBundleContentOwned());
    ASSERT_NE(cell->renderTextureSetup(), nullptr);
    // This and the null check above are ASSERTs because the next lines dereference the setup and
    // index its first entry.
    ASSERT_EQ(cell->renderTextureSetup()->renderTextureObjects.size(), 1u);
    EXPECT_EQ(cell->renderTextureSetup()->renderTextureObjects[0].name, "star");
}

TEST_F(BundleCellTest, LiveRenderTexturesStayConstantOverManySetups) {
    Own({}, {});
    cell->Setup(Duo());
    Frame();
    const int32_t lent = manager->lentCount();
    // Pins the starting count to one. Comparing only before and after would also pass if the cell
    // never borrowed a texture at all.
    ASSERT_EQ(lent, 1);
    // Each round passes a fresh payload, so the cell cannot skip the work by recognising the same
    // pointer. A cell that borrowed again without giving back would end at 101 lent textures
    // instead of 1.
    for (int i = 0; i < 100; ++i)
        cell->Setup(Duo());
    Frame();
    EXPECT_EQ(manager->lentCount(), lent);
    EXPECT_EQ(manager->cameras().size(), 1u);
}

// The coin balance is the measure: if the press went through as a purchase, the balance would
// drop.
TEST_F(BundleCellTest, APressOnAnOwnedBundleSellsNothing) {
    // A character sold for coins through the cell; the player has it already.
    auto payload = Duo(Action::Buy);
    // The payload carries the duo promotion and a single character at once. Both have to be owned
    // here, and lucy is unlocked on her own because Own handles only the duo's items.
    payload->useCharacter = true;
    payload->character.charID = C::lucy;
    CharacterManager::UnlockCharacter(C::lucy, false);
    Own({C::monacoCharacter01, C::amsterdamCharacter01}, {B::hongKongBoard01, B::amsterdamBoard01});
    // The grant comes before the balance is read, so the comparison value includes it. With this
    // many coins, an unchanged balance is not simply the result of an empty purse.
    InventorySave::IncreaseCoins(100000, "test");
    const int32_t coins = InventorySave::coins();
    cell->Setup(payload);
    // The not-available look does not stop the press by itself.
    cell->_buyButton->GoToNormalState();
    // The tap goes through the collider and the click event to OnButtonClicked, so the whole path
    // of a real press is covered, not only the handler.
    TapOn(*button);
    Frame();
    EXPECT_EQ(InventorySave::coins(), coins);
}

// The models of a character-board bundle play the clips the promotion names, each
// looked up among its own template's clips; an empty or unknown name leaves it still.
TEST_F(BundleCellTest, ThePreviewModelsPlayTheClipsThePromotionNames) {
    // The clip gets the same string as its own name and as the key it is added under, so the name
    // looked up and the name read back from the found clip can be compared directly.
    auto withClip = [](const char* name, const char* clip) {
        GameObject* prefab = GameObject::CreateAsset(name);
        prefab->AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>(clip, 1.0f), clip);
        return prefab;
    };
    // The controller is not handed to the cell. "Wave" exists only on the prefab set here, so
    // finding it shows that the character's clip was taken from this controller's model.
    auto* models = GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    models->ModelPrefab = engine::Ref<GameObject>(withClip("Runner", "Wave"));
    // The path is built from the board's real data, so the template registered below stands under
    // the name that belongs to sanyaBoard01. The at() call throws if the board has no data entry.
    const std::string boardModel = Info::Boards::boardData().at(B::sanyaBoard01).boardModelName;
    const std::string boardPath = "Prefabs/HoverboardAssets/" + boardModel;
    engine::Resources::RegisterTemplate(boardPath, [](GameObject& t) {
        t.AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>("Hover", 1.0f), "Hover");
    });
    const struct {
        const char* name;
        const char* characterClip;
        const char* boardClip;
        bool animated;
    } cases[] = {
        {"clips of the templates", "Wave", "Hover", true},
        {"no clips named", "", "", false},
        {"names the templates lack", "Jump", "Spin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = engine::ScriptableObject::CreateInstance<CharacterBoardBundlePromotion>("bundle");
        // The clip names are pasted into the JSON unescaped, so names in the table must hold no
        // quotes or backslashes. The first row gives "_characterAnimation": "Wave" and
        // "_boardAnimation": "Hover"; the second gives two empty strings.
        const std::string text = std::string(R"({"_boardId": "sanyaBoard01", "_characterId": "sanyaCharacter01",
            "_characterAnimation": ")") +
                                 c.characterClip + R"(", "_boardAnimation": ")" + c.boardClip + R"("})";
        const std::optional<engine::JsonValue> json = engine::Json::Parse(text);
        ASSERT_TRUE(json);
        ASSERT_TRUE(engine::ReadSettings(*json, *bundle, "bundle"));
        // Called by hand because the bundle is filled straight from JSON here, not loaded as an
        // asset. It has to follow ReadSettings, which writes the fields it works on.
        bundle->OnAfterDeserialize();
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("bundle");
        payload->characterBoardBundlePromotion = bundle;
        cell->Setup(payload);
        ASSERT_NE(cell->renderTextureSetup(), nullptr);
        const auto& objects = cell->renderTextureSetup()->renderTextureObjects;
        ASSERT_EQ(objects.size(), 3u) << "character, board and star";
        // Turns a missing clip into the word "none", so the still cases compare as plain strings
        // and a null clip is never dereferenced.
        const auto clipName = [](const Menus::RenderTextureObject& o) {
            return o.animationClip ? o.animationClip->name() : std::string("none");
        };
        // Entry 0 is the character and entry 1 the board. Each has a different clip name, so a
        // clip looked up on the wrong model would fail in the first row.
        EXPECT_EQ(clipName(objects[0]), c.animated ? "Wave" : "none");
        EXPECT_EQ(clipName(objects[1]), c.animated ? "Hover" : "none");
    }
    engine::Resources::UnregisterTemplate(boardPath);
}

// The first six checks tie the models to whatever the promotion's store getters return; the last
// two pin real values of the asset. Without those, getters that all returned zero would still
// match. Anyone who retunes the asset's character scale or board rotation has to update the
// numbers here.
TEST_F(BundleCellTest, ACharacterBoardPromotionPlacesItsModelsAsItsStoreCellSays) {
    auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("pair");
    payload->characterBoardPromotion = std::dynamic_pointer_cast<CharacterBoardPromotion>(
        engine::Resources::LoadAsset("Promotions/CharacterBoardPromotion_Amsterdam"));
    ASSERT_TRUE(payload->characterBoardPromotion);
    const CharacterBoardPromotion& pair = *payload->characterBoardPromotion;
    cell->Setup(payload);
    ASSERT_NE(cell->renderTextureSetup(), nullptr);
    const auto& objects = cell->renderTextureSetup()->renderTextureObjects;
    ASSERT_EQ(objects.size(), 3u) << "character, board and star";
    EXPECT_EQ(objects[0].position, pair.StoreCharacterPosition());
    EXPECT_EQ(objects[0].rotation, pair.StoreCharacterRotation());
    EXPECT_EQ(objects[0].scale, pair.StoreCharacterScale());
    EXPECT_EQ(objects[1].position, pair.StoreBoardPosition());
    EXPECT_EQ(objects[1].rotation, pair.StoreBoardRotation());
    EXPECT_EQ(objects[1].scale, pair.StoreBoardScale());
    // The shipped asset places both models at the duo cells' size.
    EXPECT_EQ(objects[0].scale, (engine::Vector3{13, 13, 13}));
    EXPECT_EQ(objects[1].rotation, (engine::Vector3{10, 115, -80}));
}

} // namespace

namespace {

// The triple-item promotion's cell, built as the store builds it.
class PromotionsCellTest : public BundleCellTest {
protected:
    // The inherited setup also builds the bundle cell, so two cells share the root in these tests.
    // The view button gets no collider and no click event: these tests read the look and never tap
    // it.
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
    // The cast goes to the common PromotionDefinition type, which lets the triple-item and the
    // multi-stage assets share this helper. The asset path is printed on failure, since the tables
    // run several.
    std::shared_ptr<StoreEventContainerPayload> For(const std::string& asset) {
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("promotions");
        payload->promotion = std::dynamic_pointer_cast<PromotionDefinition>(engine::Resources::LoadAsset(asset));
        EXPECT_TRUE(payload->promotion) << asset;
        payload->cellAppearancePayload.popupID = "TripleItemPromotionPopup";
        return payload;
    }
    // Everything the Monaco triple offers, but the last board.
    void OwnAllButTheLastBoard() {
        // The character is unlocked before its outfit. The last board is locked explicitly, so the
        // starting point does not depend on what the fresh store world grants.
        CharacterManager::UnlockCharacter(C::monacoCharacter01, false);
        CharacterManager::UnlockOutfit(C::monacoCharacter01, 1);
        BoardManager::UnlockBoard(B::hongKongBoard01);
        BoardManager::LockBoard(B::amsterdamBoard01);
    }
    // Hides the base fixture's Label, so an unqualified call in these tests reads the promotions
    // cell. Ticked is not redefined and still reads the bundle cell, which is why the tests below
    // look at the tick sprite directly.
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
        // The same cell is set up for every row, so the second row also shows that the three
        // entries of the first are dropped: the count must go from 3 to 0.
        promotions->Setup(For(c.asset));
        Frame();
        EXPECT_EQ(promotions->promotedItems().size(), c.entries);
        // Holds for the row with no entries too: an empty list must read "View", not "Purchased",
        // even though nothing in it is left to buy.
        EXPECT_EQ(Label(), "View");
        EXPECT_FALSE(promotions->_buyButtonCheckedSprite->gameObject()->activeSelf());
    }
}

// As with the bundle cell, Setup is not called again after the unlock; the cell has one frame to
// notice it.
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

namespace {

// The cell's "view" under a running screen controller: the screen or popup it opens
// presents the deal's own item, not whatever it showed last.
class BundleCellViewTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        RegisterPromotionTypes();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        // These values differ on purpose from the deal's lucy and hongKongBoard01, and both flags
        // start false. The checks after a press can therefore pass only if the press wrote them.
        CharacterScreens::externalSelectedCharacter = C::slick;
        CharacterScreens::externalForceCenterOnCharacter = false;
        BoardScreenManager::Instance().forceSpecificBoard = B::normal;
        BoardScreenManager::Instance().forceCenterOnSpecificBoard = false;
        // The names must match the opened column of the test's table, and registration comes
        // before the controller is made and the first screen pushed.
        for (const char* screen : {"FrontScreen", "CharacterScreen", "BoardScreen"})
            RegisterScreen(screen);
        RegisterPopup("LimitedCharacterPopup");
        RegisterPopup("LimitedBoardPopup");
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
        star = GameObject::CreateAsset("Star");
        cell = MakeCell(*root, *star, button);
        Frame();
    }
    // The popup managers and the two centring flags are global and outlive the fixture. They are
    // reset so that a screen opened by a later test is not forced onto this test's item.
    void TearDown() override {
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        CharacterScreens::externalForceCenterOnCharacter = false;
        BoardScreenManager::Instance().forceCenterOnSpecificBoard = false;
        ScreenControllerTest::TearDown();
        world.Down();
        engine::Resources::UnloadAll();
    }

    storetest::StoreWorld world;
    GameObject* star = nullptr;
    StoreBundleContainer* cell = nullptr;
    GameObject* button = nullptr;
};

TEST_F(BundleCellViewTest, ViewOpensTheScreenOrPopupOnTheDealsItem) {
    // The rows cover both button actions with both values of useCharacter. The popup column stays
    // empty for the redirects, where the target follows from useCharacter instead.
    const struct {
        const char* name;
        Action action;
        const char* popup;
        bool useCharacter;
        const char* opened; // the top screen or the popup on display
    } cases[] = {
        {"character screen", Action::RedirectToScreen, "", true, "CharacterScreen"},
        {"board screen", Action::RedirectToScreen, "", false, "BoardScreen"},
        {"limited character popup", Action::OpenPopup, "LimitedCharacterPopup", true, "LimitedCharacterPopup"},
        {"limited board popup", Action::OpenPopup, "LimitedBoardPopup", false, "LimitedBoardPopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>("deal");
        payload->duoPromotion =
            std::dynamic_pointer_cast<DuoPromotion>(engine::Resources::LoadAsset("Promotions/DuoPromotion_Monaco"));
        ASSERT_TRUE(payload->duoPromotion);
        payload->cellAppearancePayload.buttonAction = c.action;
        payload->cellAppearancePayload.popupID = c.popup;
        payload->useCharacter = c.useCharacter;
        // The character and the board are both filled in on every row, so useCharacter alone
        // decides which is presented. In the board rows lucy is still in the payload, and opening
        // her screen or popup would be a failure.
        payload->character.charID = C::lucy;
        payload->character.charOutfitIndex = 1;
        payload->board.boardID = B::hongKongBoard01;
        cell->Setup(payload);
        Frame();
        // Makes sure the deal is not shown as owned before the press, since an owned bundle is
        // meant to ignore it.
        ASSERT_EQ(cell->_buyButtonLabel->text(), "View");
        TapOn(*button);
        Frames(3);
        // A popup lies over the screens, so it is asked for first. If an expected popup did not
        // open, the name of the top screen is compared instead and appears in the failure message.
        const std::string shown =
            controller->isShowingPopup() ? controller->GetCurrentPopupName() : controller->GetTopScreenName();
        EXPECT_EQ(shown, c.opened);
        // Each branch checks a different piece of global state, so no row can pass on values left
        // by an earlier one, although nothing is reset between rows.
        if (c.action == Action::RedirectToScreen && c.useCharacter) {
            EXPECT_EQ(CharacterScreens::externalSelectedCharacter, C::lucy);
            EXPECT_TRUE(CharacterScreens::externalForceCenterOnCharacter);
        } else if (c.action == Action::RedirectToScreen) {
            EXPECT_EQ(BoardScreenManager::Instance().forceSpecificBoard, B::hongKongBoard01);
            EXPECT_TRUE(BoardScreenManager::Instance().forceCenterOnSpecificBoard);
        } else if (c.useCharacter) {
            EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentCharacter(), C::lucy);
            // The theme index comes from charOutfitIndex, set to 1 above. A popup that fell back
            // to a default of 0 would fail here.
            EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentThemeIndex(), 1);
        } else {
            EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), B::hongKongBoard01);
        }
        // Back to the front screen for the next case.
        if (controller->isShowingPopup()) controller->CloseActivePopups(c.opened);
        // Runs after the popup rows as well, where no other screen was opened, so every row starts
        // from the front screen with no popup on display.
        controller->PushScreen("FrontScreen");
        Frames(3);
    }
}

} // namespace
