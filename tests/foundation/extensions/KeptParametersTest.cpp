/*
 * Checks a store with a fixed set of keys whose values can be set again and again: order, number
 * text and heap use. The keys are named at construction, Set writes a string or a number over the
 * old value, and parameters() or Text() reads it back.
 */
#include "foundation/extensions/KeptParameters.h"
#include "engine/CountedAllocations.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Entries(const KeptParameters& kept) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : kept.parameters())
        out.emplace_back(key, value);
    return out;
}

TEST(KeptParameters, ValuesAreWrittenOverInTheKeysOrder) {
    KeptParameters kept{"Amount", "currency_id", "source_id"};
    // The long first value is later replaced by a short one, which would show any leftover
    // characters. Setting the keys out of order shows that the constructor's order decides.
    kept.Set("source_id", "a very long source name");
    kept.Set("Amount", 1250);
    kept.Set("currency_id", "Coins");
    kept.Set("source_id", "run");
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(Entries(kept), (std::vector<Entry>{{"Amount", "1250"}, {"currency_id", "Coins"}, {"source_id", "run"}}));
}

TEST(KeptParameters, NumbersAreWrittenInFull) {
    // INT32_MIN has the longest text, 11 characters with its sign, and cannot be negated within 32
    // bits.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {-7, "-7"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    KeptParameters kept{"Tier"};
    for (const auto& [value, text] : cases) {
        kept.Set("Tier", value);
        EXPECT_EQ(kept.Text("Tier"), text);
    }
}

TEST(KeptParameters, ValuesWithinTheRoomTakeNothingFromTheHeap) {
    KeptParameters kept{"Award", "Tier"};
    // Counting starts after construction, so whatever the constructor allocates is not measured.
    const enginetest::AllocationScope heap;
    // At 26 characters this is too long for the inline buffer of the common std::string
    // implementations, so an ordinary string copy would show up in the count.
    kept.Set("Award", "Coin collector of the week");
    kept.Set("Tier", INT32_MIN);
    EXPECT_EQ(heap.Made(), 0);
}

} // namespace
