#include "foundation/utilities/containers/StableInsertionSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Sorted by key as std::stable_sort sorts: equal keys keep the order they came in.
TEST(StableInsertionSort, SortsByKeyAndKeepsTiesInTheirOrder) {
    using Entry = std::pair<int, char>;
    const std::vector<std::vector<Entry>> cases = {
        {},
        {{1, 'a'}},
        {{1, 'a'}, {2, 'b'}, {3, 'c'}, {0, 'n'}}, // a new entry at the end, the usual case
        {{3, 'a'}, {2, 'b'}, {1, 'c'}},
        {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}},
        {{5, 'a'}, {5, 'b'}, {5, 'c'}},
    };
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    for (const std::vector<Entry>& input : cases) {
        std::vector<Entry> expected = input;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        std::vector<Entry> sorted = input;
        StableInsertionSort(sorted.begin(), sorted.end(), byKey);
        EXPECT_EQ(sorted, expected) << "case of " << input.size();
    }
}
