/*
 * Checks that a SelectionLists::Lease borrows a set of lists from a shared Spare collection and
 * returns it when the lease ends, so that grown buffers are reused. The tests follow this through
 * the collection's size and the address of the set lent.
 */
#include "track/builders/SelectionLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

TEST(SelectionListsTest, AGivenBackSetIsLentAgainWithWhatItHadGrownTo) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    const SelectionLists* first = nullptr;
    {
        SelectionLists::Lease lease(spare);
        first = lease.operator->();
        lease->subSelectors.resize(40);
    }
    ASSERT_EQ(spare->size(), 1u);
    SelectionLists::Lease again(spare);
    EXPECT_EQ(again.operator->(), first);
    // Capacity is checked instead of size, since the room for 40 entries is what reuse has to
    // keep.
    EXPECT_GE(again->subSelectors.capacity(), 40u);
    EXPECT_TRUE(spare->empty());
}

TEST(SelectionListsTest, NestedLeasesGetSetsOfTheirOwn) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    SelectionLists::Lease outer(spare);
    SelectionLists::Lease inner(spare);
    EXPECT_NE(outer.operator->(), inner.operator->());
}

TEST(SelectionListsTest, AMovedLeaseGivesItsSetBackOnce) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    {
        SelectionLists::Lease lease(spare);
        SelectionLists::Lease moved(std::move(lease));
    }
    EXPECT_EQ(spare->size(), 1u);
}

TEST(SelectionListsTest, ALeaseMayOutliveTheOwnerOfTheSpareSets) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    std::weak_ptr<SelectionLists::Spare> watch = spare;
    std::optional<SelectionLists::Lease> lease(std::in_place, spare);
    // The lease shares ownership of the collection, which therefore expires only when the lease
    // itself ends.
    spare.reset();
    EXPECT_FALSE(watch.expired());
    lease.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
