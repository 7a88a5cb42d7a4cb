/*
 * Checks a list that is lent out and taken back so its storage can be reused. Borrow hands out the
 * kept list, emptied but with its capacity, and the end of the Borrowed object's scope returns it.
 * A nested Borrow gets a separate list.
 */
#include "foundation/utilities/containers/KeptList.h"

#include <gtest/gtest.h>

namespace {

TEST(KeptListTest, TheOuterCallGetsTheKeptListEmptiedWithItsRoom) {
    KeptList<int> kept;
    const int* storage = nullptr;
    {
        KeptList<int>::Borrowed list = kept.Borrow();
        list->assign(64, 7);
        storage = list->data();
    }
    KeptList<int>::Borrowed again = kept.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 64u);
    again->push_back(1);
    // One element fits in the kept room for 64, so the data must still be at the old address.
    EXPECT_EQ(again->data(), storage);
}

TEST(KeptListTest, ANestedCallGetsAListOfItsOwnAndLeavesTheOuterOneAlone) {
    KeptList<int> kept;
    KeptList<int>::Borrowed outer = kept.Borrow();
    outer->assign({1, 2, 3});
    {
        KeptList<int>::Borrowed nested = kept.Borrow();
        EXPECT_TRUE(nested->empty());
        nested->push_back(9);
        EXPECT_NE(&*nested, &*outer);
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
}

TEST(KeptListTest, TheListIsFreeAgainOnceTheOuterCallEnds) {
    KeptList<int> kept;
    std::vector<int>* first = nullptr;
    {
        KeptList<int>::Borrowed outer = kept.Borrow();
        first = &*outer;
    }
    KeptList<int>::Borrowed next = kept.Borrow();
    // The pointer serves just for comparing addresses: the same list is lent again, not a spare
    // one.
    EXPECT_EQ(&*next, first);
}

TEST(KeptListTest, ACopiedOwnerStartsEmptyAndFree) {
    KeptList<int> kept;
    KeptList<int>::Borrowed lent = kept.Borrow();
    lent->push_back(5);
    // Copied while the list is on loan: the copy takes over neither the 5 nor the borrowed state.
    KeptList<int> copy(kept);
    KeptList<int>::Borrowed fromCopy = copy.Borrow();
    EXPECT_TRUE(fromCopy->empty());
    EXPECT_NE(&*fromCopy, &*lent);
}

} // namespace
