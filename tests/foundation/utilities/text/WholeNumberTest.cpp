/*
 * Checks that a text is read as a number only when the whole of it fits the given rules, with an
 * empty optional for everything else.
 */
#include "foundation/utilities/text/WholeNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(WholeNumber, ReadsOnlyAWholeDecimalTextUnderItsRules) {
    // Default rules accept digits with an optional minus, and refuse surrounding spaces and a
    // leading plus.
    const WholeNumberRules plain{};
    const WholeNumberRules lenient{.trimmed = true, .plusSign = true};
    const WholeNumberRules counts{.nonNegative = true};
    struct Case {
        const char* text;
        WholeNumberRules rules;
        std::optional<int32_t> expected;
    };
    // 2147483648 is one more than the largest int32_t, so it must be refused and not wrap round.
    // With nonNegative set, 0 still passes.
    const Case cases[] = {
        {"42", plain, 42},
        {"-7", plain, -7},
        {"", plain, std::nullopt},
        {" 42", plain, std::nullopt},
        {"+42", plain, std::nullopt},
        {"42x", plain, std::nullopt},
        {"2147483648", plain, std::nullopt},
        {" +42 ", lenient, 42},
        {" -42 ", lenient, -42},
        {"+", lenient, std::nullopt},
        {"++4", lenient, std::nullopt},
        // One sign only: a plus before a minus is no number.
        {"+-5", lenient, std::nullopt},
        {"-3", counts, std::nullopt},
        {"0", counts, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWholeNumber<int32_t>(c.text, c.rules), c.expected);
    }
}

} // namespace
