/*
 * Checks how a scrolling row of character slots loads models and overlays around its centre, and
 * which bubble a slot's overlay shows. The list tests build a row with MakeRow, then move the
 * centre through UpdateSlotsState or LoadAInitialModels and look at slots, requests and the
 * owner's records. Where bundles are deferred, requests stay pending until Frames and DeliverAll
 * move them on, so the order of these calls decides which stage a test sees. The overlay tests
 * reuse the same fixture but work on a single cell, driven by save data.
 */
#include "CharacterListTestSupport.h"

#include "engine/loop/Debug.h"
#include "presentation/character/CharacterRig.h"
#include "progression/collection/CharacterStickerManager.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

namespace {

using namespace characterstest;

// The initial character sits in slot 0, so both windows lose their left half: models reach slot 4
// and overlays slot 7.
TEST_F(CharacterListTest, TheFirstLoadBuildsTheWindowAroundTheFirstCentreAtOnce) {
    MakeRow(20);
    owner.initial = ids[0];
    list->LoadAInitialModels();
    EXPECT_EQ(WithModels(), Range(0, 4)) << "built before LoadAInitialModels returned";
    EXPECT_TRUE(Requesting().empty());
    EXPECT_EQ(Overlays(), Range(0, 7));
    EXPECT_EQ(owner.initialDone, 1);
    EXPECT_TRUE(owner.single.empty()) << "the first models are not reported one by one";
    EXPECT_TRUE(list->allModelsLoaded);
    for (int32_t i : Range(0, 4))
        EXPECT_EQ(Slot(i)->model->name(), NameOf(ids[static_cast<size_t>(i)]));
}

TEST_F(CharacterListTest, SlotsAreRankedByDistanceLeftFirstWithWindowsOfFourAndSeven) {
    struct Case {
        int32_t centre;
        std::vector<int32_t> ranking; // the first five
        std::vector<int32_t> models;
        std::vector<int32_t> overlays;
    };
    // Both windows are clipped at the ends of the row: centre 19 would reach models 15 to 23, but
    // 20 slots leave 15 to 19. Centre 10 shows the tie rule, as 9 and 11 are equally far and 9
    // comes first.
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4}, Range(0, 4), Range(0, 7)},
        {10, {10, 9, 11, 8, 12}, Range(6, 14), Range(3, 17)},
        {19, {19, 18, 17, 16, 15}, Range(15, 19), Range(12, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        list.reset();
        MakeRow(20);
        // Deferred bundles keep the requests alive, so their slots and priorities can still be
        // read after the update.
        bundles.deferred = true;
        list->UpdateSlotsState(c.centre);
        const auto ordered = list->GetPrioritizedPendingSlots(c.centre, true);
        ASSERT_EQ(ordered.size(), 20u);
        for (size_t k = 0; k < c.ranking.size(); ++k)
            EXPECT_EQ(ordered[k]->index, c.ranking[k]);
        EXPECT_EQ(Requesting(), c.models);
        EXPECT_EQ(Overlays(), c.overlays);
        // A request's priority is its slot's rank, 0 being the centre.
        for (size_t k = 0; k < c.ranking.size(); ++k)
            EXPECT_EQ(Slot(c.ranking[k])->request->priority(), static_cast<int32_t>(k));
    }
}

TEST_F(CharacterListTest, ScrollingOnePlaceCancelsTheSlotLeftBehindAndRequestsTheNewOneByRank) {
    MakeRow(20);
    bundles.deferred = true;
    list->UpdateSlotsState(10);
    ASSERT_NE(Slot(6)->request, nullptr);
    list->UpdateSlotsState(11);
    EXPECT_EQ(Slot(6)->request, nullptr);
    ASSERT_NE(Slot(15)->request, nullptr);
    // Around centre 11 the ranking is 11, 10, 12, 9, 13, 8, 14, 7, 15, which puts slot 15 at rank
    // 8, last in the window.
    EXPECT_EQ(Slot(15)->request->priority(), 8);
    EXPECT_EQ(Requesting(), Range(7, 15));
    EXPECT_EQ(AssetBundleManager::Instance().pendingCharacterBundleRequests(), 9u)
        << "the cancelled request left the bundle queue";
}

TEST_F(CharacterListTest, BackgroundModelsArriveInTheirSlotsAndALateOneOfACancelledRequestIsDestroyed) {
    MakeRow(20);
    bundles.deferred = true;
    owner.centered = 10;
    list->UpdateSlotsState(10);
    // The queue hands every request to the factory, whose items wait.
    Frames(3);
    // The request must already be past its bundle and into building; cancelled any earlier, it
    // would have no late model to deliver.
    ASSERT_EQ(Slot(6)->request->State(), CharacterModelRequest::RequestState::BuildingCharacter);
    list->UpdateSlotsState(11); // slot 6 leaves the window while its model is built
    DeliverAll();
    Frames(2);
    EXPECT_EQ(Slot(6)->model, nullptr);
    EXPECT_EQ(WithModels(), Range(7, 14)) << "15 was requested after the delivery";
    int live = 0;
    // Rigs already marked for destruction may still be found, so only unmarked ones count. Slots 7
    // to 14 make the expected 8.
    for (CharacterRig* rig : engine::FindObjectsOfType<CharacterRig>(true))
        live += rig->gameObject()->IsDestroyRequested() ? 0 : 1;
    EXPECT_EQ(live, 8) << "no stray preview of slot 6";
    EXPECT_EQ(owner.single.size(), 8u);
    EXPECT_EQ(Slot(10)->model->transform()->parent(), Slot(10)->transform());
    EXPECT_EQ(Slot(10)->model->layer(), CharacterListManager::kListModelLayer);
    EXPECT_TRUE(Slot(10)->ui->hasInited3D());
}

TEST_F(CharacterListTest, ARebuildWhileModelsAreBuiltLeavesNothingBehind) {
    MakeRow(12);
    bundles.deferred = true;
    list->UpdateSlotsState(5);
    Frames(3);
    list.reset(); // the screen's rebuild drops the manager and its slots' requests
    // Slots hold their own requests, so dropping the manager alone would leave these running.
    for (CharacterScrollListSlot* slot : engine::FindObjectsOfType<CharacterScrollListSlot>(true))
        slot->request.reset();
    DeliverAll();
    Frames(2);
    int live = 0;
    for (CharacterRig* rig : engine::FindObjectsOfType<CharacterRig>(true))
        live += rig->gameObject()->IsDestroyRequested() ? 0 : 1;
    EXPECT_EQ(live, 0);
}

TEST_F(CharacterListTest, ASecondOutfitOfACharacterJoinsItsPendingBundleRequest) {
    MakeRow(20);
    bundles.deferred = true;
    list->UpdateSlotsState(0);
    const size_t pending = AssetBundleManager::Instance().pendingCharacterBundleRequests();
    // Slot 0 already waits for ids[0]; a request for the same character with a different second
    // argument must leave the pending count as it was.
    CharacterModelRequest other(ids[0], 1, 0, list.get(), false);
    EXPECT_EQ(AssetBundleManager::Instance().pendingCharacterBundleRequests(), pending);
}

TEST_F(CharacterListTest, BadIndicesAreRefusedAndLogged) {
    MakeRow(3);
    engine::ScopedLogCapture log;
    EXPECT_EQ((*list)[3], nullptr);
    // The log check below covers index 3, one past the end; for -1 only the null result is
    // checked.
    EXPECT_EQ((*list)[-1], nullptr);
    EXPECT_TRUE(
        log->Contains("Character List manager: Character Slot index invalid. Index requested: 3. Array size: 3"));
}

} // namespace

namespace {

using namespace characterstest;

// The first-purchase character, collectable and with an outfit new in this update.
class OverlayTest : public CharacterListTest {
protected:
    void SetUp() override {
        CharacterListTest::SetUp();
        // The outfits are written before UnloadAll, so that the next load reads this text and not
        // data kept from earlier.
        resources.Write("Info/Outfits.json", R"({"outfitSets": [
          {"_serializedCharacter": "firstPurchaseBonusCharacter01", "outfitList": [
            {"title": "NEW", "isNewInThisUpdate": true, "price": 5}]}]})");
        engine::Resources::UnloadAll();
        UserSave::SetIsFreshInstall(false);
        UserSave::SetInAppConsumablePurchaseCount(1);
        CharacterManager::LockCharacter(Id::firstPurchaseBonusCharacter01);
        engine::GameObject* cell = engine::GameObject::Create("cell");
        overlay = cell->AddComponent<ScrollListCharacterUI>();
        // The component is added to a bare cell, so its bubble references are filled by hand;
        // Bubbles dereferences all five.
        for (auto* bubble : {&overlay->_collectBubble, &overlay->_eventBubble, &overlay->_giftBubble,
                             &overlay->_newBubble, &overlay->_limitedBubble}) {
            engine::GameObject* b = engine::GameObject::Create("bubble");
            b->transform()->SetParent(cell->transform(), false);
            *bubble = engine::Ref<engine::GameObject>(b);
        }
        overlay->isEnabled = true;
    }
    // The flags come in the order collect, event, gift, new, limited, which the expected vectors
    // rely on.
    std::vector<bool> Bubbles() const {
        return {overlay->_collectBubble->activeSelf(), overlay->_eventBubble->activeSelf(),
                overlay->_giftBubble->activeSelf(), overlay->_newBubble->activeSelf(),
                overlay->_limitedBubble->activeSelf()};
    }
    // Not owned here: the component belongs to the cell made in SetUp.
    ScrollListCharacterUI* overlay = nullptr;
};

TEST_F(OverlayTest, ANeighbourBothCollectableAndNewShowsOnlyCollectAndTheCentredSlotShowsNone) {
    // Without a new theme the first check would pass with nothing competing against the collect
    // bubble.
    ASSERT_TRUE(CharacterStickerManager::HasCharacterNewTheme(Id::firstPurchaseBonusCharacter01));
    overlay->Init2D(Id::firstPurchaseBonusCharacter01, false);
    EXPECT_EQ(Bubbles(), (std::vector<bool>{true, false, false, false, false}));
    UserSave::SetInAppConsumablePurchaseCount(0); // nothing bought: not collectable, still new
    // Refreshing after the save changes lets the new bubble take the place that collect held.
    overlay->RefreshUI(false);
    EXPECT_EQ(Bubbles(), (std::vector<bool>{false, false, false, true, false}));
    overlay->CenteredInMenu();
    EXPECT_EQ(Bubbles(), (std::vector<bool>(5, false)));
    // Centring also records the character as seen, besides hiding the bubbles.
    EXPECT_TRUE(CharacterManager::HasCharacterBeenSeen(Id::firstPurchaseBonusCharacter01));
}

} // namespace
