/*
 * Checks that Bucket names the range a number falls into, for ascending integer bounds and for
 * both integer and float values.
 */
#include "foundation/utilities/text/Bucket.h"

#include "engine/loop/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Diagnostics::Bucket;

TEST(BucketTest, AValueIsLabelledWithTheRangeThatStartsAtOrBelowIt) {
    // Three bounds give four labels. A value equal to a bound belongs to the range starting there:
    // 5 gives 5-10, and 10 opens the last range.
    const std::vector<int32_t> bounds{0, 5, 10};
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {-1, "<0"}, {0, "0-5"}, {4, "0-5"}, {5, "5-10"}, {9, "5-10"}, {10, "10>"}, {99, "10>"},
    };
    for (const auto& [value, label] : cases)
        EXPECT_EQ(Bucket::BucketThis(value, bounds), label) << value;
    const std::vector<int32_t> two{100, 200};
    EXPECT_EQ(Bucket::BucketThis(150, two), "100-200");
    EXPECT_EQ(Bucket::BucketThis(99, two), "<100");
}

TEST(BucketTest, RealValuesAreRoundedFirst) {
    // -0.4 rounds to 0 and stays in range, while -0.6 becomes -1 and falls below it. 9.5 becomes
    // 10.
    const std::vector<int32_t> bounds{0, 5, 10};
    const std::vector<std::pair<float, std::string>> cases = {
        {4.4f, "0-5"}, {4.6f, "5-10"}, {-0.4f, "0-5"}, {-0.6f, "<0"}, {9.5f, "10>"},
    };
    for (const auto& [value, label] : cases)
        EXPECT_EQ(Bucket::BucketThis(value, bounds), label) << value;
}

TEST(BucketTest, FewerThanTwoBoundsGiveNoLabel) {
    for (const std::vector<int32_t>& bounds : {std::vector<int32_t>{}, std::vector<int32_t>{5}})
        EXPECT_EQ(Bucket::BucketThis(3, bounds), "") << bounds.size();
}

} // namespace
