/*
 * Checks how a board's bundle places copies of its templates and how the factory makes bundles.
 * The bundle tests place models, custom sets and effects, then compare the children and their
 * layers with an expected list. With a character model bound, the bundle also records the base
 * model and the set's renderers on it. A set can be placed ahead, then shown and hidden from ride
 * to ride. The factory tests load bundles by board name and check that the lent board follows the
 * engine's random source.
 */
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"

#include "engine/math/Random.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/hooks/RunInventory.h"
#include "game/powerups/MysteryPowerup.h"
#include "presentation/character/CharacterModel.h"
#include "storage/save/facades/PlayerSave.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace presentationtest;
using Info::Boards;

namespace {

// A template with a renderer on its root and one on a child "part" (active or not).
engine::GameObject* Model(const std::string& name, bool inactivePart = false) {
    engine::GameObject* model = engine::GameObject::CreateAsset(name);
    model->AddComponent<engine::MeshRenderer>();
    engine::GameObject* part = Child(model, "part");
    part->AddComponent<engine::MeshRenderer>();
    // An inactive part separates two rules: moving a plain model to the menu layer reaches
    // inactive objects, while collecting a set's renderers passes them over.
    if (inactivePart) part->SetActive(false);
    return model;
}

// Owns the boards it lists.
class OwnedBoards : public IRunInventory {
public:
    // The lending list is the only thing tested with this inventory, so the answers other than
    // ownership are fixed.
    Characters::CharacterId CurrentCharacterId() const override { return Characters::CharacterId::slick; }
    void SellHoverboard() override {}
    bool IsBoardOwned(Info::Boards::BoardId board) const override {
        return std::find(owned.begin(), owned.end(), board) != owned.end();
    }
    bool IsBoardActive(Info::Boards::BoardId) const override { return false; }
    bool IsCustomSetEquippedForBoard(Info::Boards::BoardId, int32_t) const override { return false; }
    bool IsBoardAbilityActive(Info::Boards::BoardId, BoardAbility) const override { return false; }
    std::vector<Info::Boards::BoardId> owned;
};

} // namespace

// Sets up a bundle with one plain model and two custom sets. Nothing is placed in SetUp, so each
// test starts with a bundle without children.
class HoverboardBundleTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        menu = Layers::Instance()._3DGUI;
        // Ordinary objects sit on layer 0. A menu layer of 0 would make "menu" and "own" the same,
        // and the layer checks would prove nothing.
        ASSERT_GT(menu, 0);
        bundle = engine::GameObject::Create("board")->AddComponent<HoverboardBundle>();
        bundle->_serializedBoardId = "normal";
        bundle->modelPrefab = Model("deck", true);
        HoverboardBundle::CustomSet set;
        set.baseModelPrefab = Model("base");
        set.modelPrefab = Model("fins", true);
        set.VanityFxPrefab = Model("sparks");
        set.VanityMenuFxPrefab = Model("menuSparks");
        // Set 0 has no templates and set 1 has all of them, so index 1 is the normal case, 0 the
        // empty one and anything from 2 up is out of range.
        bundle->_customSets = {HoverboardBundle::CustomSet{}, set};
    }
    // The bundle's children and the layers of every object in them, "name:layer" in order.
    std::vector<std::string> Placed() const {
        // Lists a parent before its children, inactive objects included, and leaves out the bundle
        // itself. Any layer but the menu's is written as "own".
        std::vector<std::string> placed;
        for (engine::Transform* t : bundle->gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
            if (t == bundle->transform()) continue;
            placed.push_back(t->gameObject()->name() + ":" + (t->gameObject()->layer() == menu ? "menu" : "own"));
        }
        return placed;
    }

    int32_t menu = -1;
    HoverboardBundle* bundle = nullptr;
};

TEST_F(HoverboardBundleTest, ThePlainModelGoesOnTheMenuLayerOnlyInAMenu) {
    bundle->AddModel(false);
    EXPECT_EQ(Placed(), (std::vector<std::string>{"deck(Clone):own", "part:own"}));
    engine::Transform* placed = bundle->transform()->GetChild(0);
    EXPECT_EQ(placed->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(placed->localScale(), engine::Vector3::one());
    // A second call adds a second copy and keeps the first, which stays on its own layer.
    bundle->AddModel(true);
    EXPECT_EQ(Placed(), (std::vector<std::string>{"deck(Clone):own", "part:own", "deck(Clone):menu", "part:menu"}))
        << "every renderer's object, inactive ones too";
}

TEST_F(HoverboardBundleTest, WithoutAPreviewModelThePreviewIsThePlainModelInTheMenu) {
    bundle->AddCustomPreviewModel();
    EXPECT_EQ(Placed(), (std::vector<std::string>{"deck(Clone):menu", "part:menu"}));

    // The two objects of the first call stay in front, so the showcase's root is entry 2 and its
    // part entry 3.
    bundle->previewModelPrefab = Model("showcase");
    bundle->AddCustomPreviewModel();
    EXPECT_EQ(Placed().back(), "part:own") << "only the preview's root moves to the menu layer";
    EXPECT_EQ(Placed()[2], "showcase(Clone):menu");
}

TEST_F(HoverboardBundleTest, ACustomSetAddsTheEffectOfWhereTheBoardIsShown) {
    struct Case {
        bool isMenu;
        bool addEffect;
        std::vector<std::string> placed;
    };
    // In a menu only the root of each copy changes layer, unlike AddModel, which moves the part
    // too. The menu also swaps the effect: menuSparks takes the place of sparks. Without the
    // effect flag the set's model comes alone.
    const Case cases[] = {
        {false, true, {"fins(Clone):own", "part:own", "sparks(Clone):own", "part:own"}},
        {true, true, {"fins(Clone):menu", "part:own", "menuSparks(Clone):menu", "part:own"}},
        {false, false, {"fins(Clone):own", "part:own"}},
    };
    for (const Case& c : cases) {
        // Counts down because each immediate removal shifts the children after it; counting up
        // would skip every second one. Removal has to be immediate, or the old copies would still
        // be listed for the next case.
        for (int i = bundle->transform()->childCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(bundle->transform()->GetChild(i)->gameObject());
        bundle->AddCustomSetModelAndEffect(1, c.isMenu, c.addEffect);
        EXPECT_EQ(Placed(), c.placed) << c.isMenu << c.addEffect;
    }
}

TEST_F(HoverboardBundleTest, ABoundModelRecordsTheBaseModelAndTheActiveSetRenderers) {
    // No character model is bound yet, so there is nowhere to record anything: fins, sparks and
    // base make the three children.
    bundle->AddCustomSetModelAndEffect(1, false, true);
    bundle->AddCustomBaseModel(1, false);
    EXPECT_EQ(bundle->transform()->childCount(), 3) << "without a bound model everything is placed anyway";

    engine::GameObject* rigless = engine::GameObject::Create("model");
    auto* model = rigless->AddComponent<CharacterModel>();
    // From here on the bundle has a model on which to record what it places.
    bundle->SetCharactermodel(model);
    bundle->AddCustomSetModelAndEffect(1, false, false);
    ASSERT_EQ(model->CurrentHoverboardModelsRenderes().size(), 1u) << "the inactive part is not collected";
    EXPECT_EQ(model->CurrentHoverboardModelsRenderes()[0]->gameObject()->name(), "fins(Clone)");
    bundle->AddCustomBaseModel(1, true);
    ASSERT_NE(model->CurrentHoverboadBasemodel(), nullptr);
    EXPECT_EQ(model->CurrentHoverboadBasemodel()->gameObject()->name(), "base(Clone)");
    EXPECT_EQ(model->CurrentHoverboadBasemodel()->gameObject()->layer(), menu);
    // The base model follows the same menu rule as a set: its root moves and its part stays on
    // layer 0.
    EXPECT_EQ(model->CurrentHoverboadBasemodel()->transform()->Find("part")->gameObject()->layer(), 0);

    const int before = bundle->transform()->childCount();
    bundle->AddCustomBaseModel(0, false);
    // Set 0 is a valid index with nothing to place, so it passes quietly; index 5 is outside the
    // list of two and logs an error. Neither changes the child count.
    bundle->AddCustomSetModelAndEffect(0, false, true);
    EXPECT_EQ(bundle->transform()->childCount(), before) << "a set without templates places nothing";
    engine::ScopedLogCapture log;
    bundle->AddCustomSetModelAndEffect(5, false, true);
    EXPECT_EQ(bundle->transform()->childCount(), before);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "no custom set 5"));
}

// A board kept from ride to ride is dressed once: each ride shows the set placed
// ahead, records its renderers as a newly placed set would, and hides it again.
TEST_F(HoverboardBundleTest, ASetPlacedAheadShowsAtEachMountAndHidesWhenPutAway) {
    engine::GameObject* rigless = engine::GameObject::Create("model");
    auto* model = rigless->AddComponent<CharacterModel>();
    bundle->SetCharactermodel(model);
    bundle->AddModel(false);
    bundle->PlaceSetAhead(1);
    bundle->PlaceSetAhead(1);
    // The children are 0 deck, 1 base, 2 fins and 3 sparks, the numbers passed to shown below.
    const std::vector<std::string> dressed = {"deck(Clone):own", "part:own", "base(Clone):own",   "part:own",
                                              "fins(Clone):own", "part:own", "sparks(Clone):own", "part:own"};
    EXPECT_EQ(Placed(), dressed) << "placed once";
    const auto shown = [&](int child) { return bundle->transform()->GetChild(child)->gameObject()->activeSelf(); };
    EXPECT_FALSE(shown(1) || shown(2) || shown(3)) << "hidden until a ride shows them";
    bundle->PutAway();
    EXPECT_FALSE(shown(0));
    // Two rides, because the second shows that putting the board away left it ready to be used
    // again.
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE(ride);
        // TakeOut comes first in each ride; the calls after it then show the copies placed ahead
        // instead of making new ones.
        bundle->TakeOut();
        bundle->AddCustomBaseModel(1, false);
        bundle->SetOwnModelVisible(false);
        bundle->AddCustomSetModelAndEffect(1, false, true);
        EXPECT_EQ(Placed(), dressed) << "nothing placed anew";
        EXPECT_TRUE(shown(0) && shown(1) && shown(2) && shown(3));
        ASSERT_NE(model->CurrentHoverboadBasemodel(), nullptr);
        EXPECT_EQ(model->CurrentHoverboadBasemodel()->gameObject()->name(), "base(Clone)");
        // The sparks are shown as well, with two active renderers, yet they are not counted: only
        // the set's model is recorded.
        ASSERT_EQ(model->CurrentHoverboardModelsRenderes().size(), 1u) << "the inactive part is not collected";
        EXPECT_EQ(model->CurrentHoverboardModelsRenderes()[0]->gameObject()->name(), "fins(Clone)");
        // Hiding the own model turns off its renderer only. The object itself stays active, as
        // shown(0) has just confirmed.
        EXPECT_FALSE(bundle->transform()->GetChild(0)->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_FALSE(bundle->IsGone());

        bundle->PutAway();
        // Emptied here, so that the count of one in the second ride comes from that ride's own
        // recording.
        model->CurrentHoverboardModelsRenderes().clear(); // as the model's removal does
        EXPECT_FALSE(shown(0) || shown(1) || shown(2) || shown(3));
        EXPECT_TRUE(bundle->transform()->GetChild(0)->GetComponent<engine::MeshRenderer>()->enabled())
            << "its own model is whole again for a ride without the base model";
        EXPECT_FALSE(bundle->IsGone()) << "gone only from the next frame, as a destroyed board";
        Frame();
        EXPECT_TRUE(bundle->IsGone());
    }
    // In a menu every call still places its own.
    bundle->AddCustomSetModelAndEffect(1, true, true);
    // The four copies placed ahead, plus a new fins and a new menuSparks.
    EXPECT_EQ(bundle->transform()->childCount(), 6);
}

TEST_F(HoverboardBundleTest, TheBoardIdIsParsedOnceFromItsExactName) {
    bundle->_serializedBoardId = "bouncer";
    const Boards::BoardId first = bundle->boardId();
    bundle->_serializedBoardId = "normal";
    EXPECT_EQ(bundle->boardId(), first) << "cached after the first read";
    // A name that can't be parsed falls back to normal, so a result other than normal shows that
    // "bouncer" was really read.
    EXPECT_NE(first, Boards::BoardId::normal);

    // A second bundle is needed, as the first already holds its cached id and would not parse
    // another name.
    auto* other = engine::GameObject::Create("other")->AddComponent<HoverboardBundle>();
    other->_serializedBoardId = "Bouncer";
    engine::ScopedLogCapture log;
    EXPECT_EQ(other->boardId(), Boards::BoardId::normal) << "names are case-sensitive";
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "'Bouncer' is no board id"));
}

// Registers three board templates under the path the factory loads from, so the requests work
// without real assets.
class HoverboardModelFactoryTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        for (const char* name : {"normal", "bouncer", "monster"}) {
            // The lambda copies the pointer to a string literal, which outlives the loop, so the
            // name is still valid when the template is built during a later request.
            engine::Resources::RegisterTemplate(
                std::string("Prefabs/HoverboardAssets/") + name,
                [name](engine::GameObject& root) { root.AddComponent<HoverboardBundle>()->_serializedBoardId = name; });
        }
    }
    void TearDown() override {
        // The registrations are not tied to the fixture object, so they are taken back here, or
        // later tests would find these boards.
        for (const char* name : {"normal", "bouncer", "monster"})
            engine::Resources::UnregisterTemplate(std::string("Prefabs/HoverboardAssets/") + name);
        PresentationTest::TearDown();
    }
    HoverboardModelFactory* Factory() { return HoverboardModelFactory::Instance(); }
};

TEST_F(HoverboardModelFactoryTest, EachRequestMakesANewBundleOfTheNamedBoard) {
    HoverboardBundle* first = Factory()->RequestHoverboardInstance("bouncer");
    HoverboardBundle* second = Factory()->RequestHoverboardInstance("bouncer");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Asking twice for the same name must not hand out a shared bundle, as each one carries its
    // own placed models and cached id.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->_serializedBoardId, "bouncer");

    PlayerSave::SetCurrentBoardId(Boards::BoardId::normal);
    HoverboardBundle* equipped = Factory()->RequestEquippedHoverboardInstance();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->boardId(), Boards::BoardId::normal);
}

TEST_F(HoverboardModelFactoryTest, AMissingBoardOrAnEmptyLendingListGivesNoBundleAndSaysWhy) {
    // The capture must be in place before the requests, as they log the errors checked below.
    engine::ScopedLogCapture log;
    EXPECT_EQ(Factory()->RequestHoverboardInstance("nothing"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Failed to load board bundle from: Prefabs/HoverboardAssets/nothing for name:nothing"));
    // A fresh save owns only the selected board, which is never lent.
    EXPECT_EQ(Factory()->RequestRandomHoverboardInstance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The eligible board list is empty."));
}

TEST_F(HoverboardModelFactoryTest, ALentBoardIsDrawnFromTheEligibleBoardsWithTheEngineSource) {
    OwnedBoards inventory;
    inventory.owned = {Boards::BoardId::normal, Boards::BoardId::bouncer, Boards::BoardId::monster};
    // The inventory is a local of this test, so it has to be removed again before the test ends.
    RunInventory::Install(&inventory);
    PlayerSave::SetCurrentBoardId(Boards::BoardId::normal);
    const std::vector<Boards::BoardId> eligible = MysteryPowerup::GetRandomBoardList();
    // Also guards the loop below, whose draw from 0 to 2, the upper end excluded, gives index 0 or
    // 1 and needs exactly two boards.
    ASSERT_EQ(eligible.size(), 2u) << "the selected board is never lent";
    for (int32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        const Boards::BoardId expected = eligible[static_cast<size_t>(engine::Random::Range(0, 2))];
        // The same seed is set again, so the factory's draw repeats the one just made for the
        // expected board. An extra draw before its choice, or another random source, would break
        // the match for some of the ten seeds.
        engine::Random::InitState(seed);
        HoverboardBundle* lent = Factory()->RequestRandomHoverboardInstance();
        ASSERT_NE(lent, nullptr);
        EXPECT_EQ(lent->boardId(), expected) << "seed " << seed;
    }
    RunInventory::Remove(RunInventory::instance());
}
