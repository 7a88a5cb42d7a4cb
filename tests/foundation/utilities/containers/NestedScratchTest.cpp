#include "foundation/utilities/containers/NestedScratch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Each depth's list, as the walk at that depth saw it.
struct Seen {
    const int* data = nullptr;
    size_t capacity = 0;
    bool emptyWhenLent = false;
};

// Lends a list at every depth down to `depth`, fills it with `fill` entries, goes
// deeper, then checks that the deeper walk left its own list alone.
bool Walk(int depth, size_t fill, std::vector<Seen>& seen) {
    NestedScratch<int> list;
    seen.push_back({nullptr, list->capacity(), list->empty()});
    const size_t mine = seen.size() - 1;
    list->assign(fill, depth);
    seen[mine].data = list->data();
    bool intact = true;
    if (depth > 1) intact = Walk(depth - 1, fill * 2, seen);
    for (int value : *list)
        intact = intact && value == depth;
    return intact && list->size() == fill && list->data() == seen[mine].data;
}

TEST(NestedScratchTest, NestedWalksGetListsOfTheirOwnThatKeepTheirRoomForTheNextWalk) {
    // Deeper walks than before, as deep, and shallower: each depth gets its own list.
    for (int depth : {3, 3, 5, 1}) {
        std::vector<Seen> first, again;
        ASSERT_TRUE(Walk(depth, 40, first)) << "depth " << depth;
        ASSERT_TRUE(Walk(depth, 40, again)) << "depth " << depth;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_TRUE(again[i].emptyWhenLent) << "depth " << depth << " level " << i;
            EXPECT_EQ(again[i].data, first[i].data) << "the same walk again reuses level " << i << "'s room";
            EXPECT_GE(again[i].capacity, 40u << i);
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(first[i].data, first[j].data) << "levels " << i << " and " << j << " share a list";
        }
    }
}

TEST(NestedScratchTest, AnotherThreadLendsListsOfItsOwn) {
    const int* mine = nullptr;
    const int* theirs = nullptr;
    {
        NestedScratch<int> list;
        list->assign(8, 1);
        mine = list->data();
        std::thread other([&] {
            NestedScratch<int> outer;
            outer->assign(8, 2);
            theirs = outer->data();
        });
        other.join();
        EXPECT_EQ((*list)[0], 1);
    }
    EXPECT_NE(mine, theirs);
}

} // namespace
