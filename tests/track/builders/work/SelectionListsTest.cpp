/*
 * Checks how sets of selection lists are borrowed and given back. A Lease takes a set from the
 * shared Spare store, or gets a new one when the store is empty, and puts it back when it is
 * destroyed, so the scopes in these cases decide when a set returns. The store is held through a
 * shared_ptr that a lease shares. Sets come back with their capacity kept, which is what lets a
 * prepared store serve selections without heap use.
 */
#include "track/builders/work/SelectionLists.h"
#include "engine/CountedAllocations.h"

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
    EXPECT_GE(again->subSelectors.capacity(), 40u);
    EXPECT_TRUE(spare->empty());
}

// Prepared for a route, a selection nested as deep as the sets go and filling every
// list to its size takes nothing from the heap, also for a set lent a second time.
TEST(SelectionListsTest, PreparedSetsHoldASelectionWithinTheirSizesWithoutTheHeap) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    SelectionLists::Lease early(spare); // out on loan while the route is prepared
    const SelectionLists::Sizes sizes{6, 3, 20};
    SelectionLists::Prepare(*spare, 3, sizes);
    EXPECT_EQ(spare->size(), 3u);
    // Counting starts only after Prepare, so its own allocations are left out. The second round
    // borrows what the first gave back, so both the lending and the return are counted.
    const enginetest::AllocationScope scope;
    for (int round = 0; round < 2; ++round) {
        SelectionLists::Lease top(spare);
        SelectionLists::Lease level(spare);
        SelectionLists::Lease nested(spare);
        for (SelectionLists::Lease* lease : {&top, &level, &nested}) {
            SelectionLists& lists = *lease->operator->();
            lists.selectors.assign(sizes.selectors, {});
            lists.subSelectors.assign(sizes.selectors, nullptr);
            lists.objectsToVisit.assign(sizes.objects, nullptr);
            lists.toActivate.assign(sizes.objects, {});
            lists.processed.assign(sizes.processed, nullptr);
        }
    }
    EXPECT_EQ(scope.Made(), 0);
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
        // The moved-from lease must hold nothing: if it also gave the set back, the store would
        // end with two entries and lend one set to two borrowers.
        SelectionLists::Lease moved(std::move(lease));
    }
    EXPECT_EQ(spare->size(), 1u);
}

TEST(SelectionListsTest, ALeaseMayOutliveTheOwnerOfTheSpareSets) {
    auto spare = std::make_shared<SelectionLists::Spare>();
    std::weak_ptr<SelectionLists::Spare> watch = spare;
    std::optional<SelectionLists::Lease> lease(std::in_place, spare);
    spare.reset();
    EXPECT_FALSE(watch.expired());
    lease.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
