// A store cell or offer panel whose template holds its star's prefab inside its own
// tree: a copy of the cell draws the copy's star, never the template's.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/store/offers/CharacterBoardPromotionItem.h"
#include "ui/store/offers/buying/TripleItemPromotionPopup.h"
#include "ui/store/offers/teasers/MultiBoardPromotionPopup.h"
#include "ui/store/screen/deals/StoreBundleContainer.h"
#include "ui/store/screen/deals/StorePromotionsContainer.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using namespace UI::Popups;

// The cell types share no base that this check uses, only a member called _starObject with a
// prefab in it. A template method therefore runs the same steps for each.
class StarCopyTest : public EngineTest {
protected:
    template <class Cell>
    void ExpectTheCopysOwnStar(const char* what) {
        SCOPED_TRACE(what);
        GameObject* original = GameObject::Create("Template");
        original->SetActive(false); // a template: nothing of it runs
        auto* cell = original->AddComponent<Cell>();
        GameObject* star = GameObject::Create("Star");
        star->transform()->SetParent(original->transform(), false);
        // The reference points into the very tree that is copied next. Copied as it stands, it
        // would still lead to the template's star, so Instantiate has to redirect it to the
        // matching child of the copy.
        cell->_starObject.prefab = engine::Ref<GameObject>(star);

        GameObject* copy = engine::Instantiate(original);
        const Cell* copied = copy->GetComponent<Cell>();
        ASSERT_NE(copied, nullptr);
        // Looked up by name, so it has to match the name the star was created with above.
        engine::Transform* copiedStar = copy->transform()->Find("Star");
        ASSERT_NE(copiedStar, nullptr);
        EXPECT_EQ(copied->_starObject.prefab.get(), copiedStar->gameObject());
        // Copying must leave the template's own reference alone, or the next copy would start from
        // a wrong star.
        EXPECT_EQ(cell->_starObject.prefab.get(), star);
    }
};

// The label passed with each type goes into the trace; without it a failure would not say which
// cell it came from, as all of them run the same lines.
TEST_F(StarCopyTest, ACopiedCellDrawsTheStarOfItsOwnTree) {
    ExpectTheCopysOwnStar<StoreBundleContainer>("bundle cell");
    ExpectTheCopysOwnStar<StorePromotionsContainer>("promotions cell");
    ExpectTheCopysOwnStar<MultiboardPromotionEntryView>("multi-board entry");
    ExpectTheCopysOwnStar<TripleItemPromotionEntryView>("triple item entry");
    ExpectTheCopysOwnStar<CharacterPromotionItem>("character panel");
    ExpectTheCopysOwnStar<BoardPromotionItem>("board panel");
}

} // namespace
