/*
 * Checks the conversions between enum values, their numbers and their sorted positions, and then
 * the bit operations of FlagsHelper. Both work on enums described with BOOST_DESCRIBE_ENUM, so an
 * enumerator must be added to that list as well.
 */
#include "foundation/utilities/text/EnumUtility.h"
#include "foundation/utilities/text/FlagsHelper.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using VARNOK::Common::Utilities::EnumUtility;
using VARNOK::Common::Utilities::Flags::FlagsHelper;

namespace {

// The declaration order differs from the numeric order, so a missing sort would show.
enum class Signed : int32_t { Two = 2, MinusOne = -1, Zero = 0, Five = 5 };
BOOST_DESCRIBE_ENUM(Signed, Two, MinusOne, Zero, Five)

enum class Ability : int32_t { None = 0, Jump = 1, Dash = 2, Magnet = 8 };
BOOST_DESCRIBE_ENUM(Ability, None, Jump, Dash, Magnet)

TEST(EnumUtility, ValuesAreOrderedByUnsignedNumber) {
    // Seen as unsigned, -1 is 4294967295 and therefore sorts last.
    EXPECT_EQ(EnumUtility::ConvertEnumToIntArray<Signed>(), (std::vector<int32_t>{0, 2, 5, -1}));
    struct Case {
        Signed value;
        int32_t index;
    };
    for (Case c : {Case{Signed::Zero, 0}, Case{Signed::Two, 1}, Case{Signed::Five, 2}, Case{Signed::MinusOne, 3}}) {
        EXPECT_EQ(EnumUtility::ConvertEnumValueToIndex(c.value), c.index);
        EXPECT_EQ(EnumUtility::ConvertIndexToEnumValue<Signed>(c.index), c.value);
        // Despite its name this takes a position, not a number: 1 gives Two, whose number is 2.
        EXPECT_EQ(EnumUtility::ConvertIntToFlagEnumValue<Signed>(c.index), c.value);
    }
    EXPECT_THROW(EnumUtility::ConvertIndexToEnumValue<Signed>(4), std::out_of_range);
    // This one is a plain cast, so even the undeclared 9 passes through unchanged.
    EXPECT_EQ(static_cast<int32_t>(EnumUtility::ConvertIntToEnumValue<Signed>(9)), 9);
}

TEST(EnumUtility, AnUndeclaredValueHasNoIndexAndLogsOnce) {
    // Must exist before the call, so that the error it logs is captured.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(EnumUtility::ConvertEnumValueToIndex(static_cast<Signed>(7)), -1);
    EXPECT_EQ(capture->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(capture->Contains("Did not find enumvalue: 7 in Enum"));
}

TEST(FlagsHelper, SharedBitsAndUpdates) {
    struct Case {
        int32_t flags;
        int32_t flag;
        bool set;
    };
    // One shared bit is enough: 5 & 6 is 4, so the result is true although bit 2 is missing from
    // 5. A zero flag shares no bit and is never set.
    for (Case c : {Case{5, 4, true}, Case{5, 2, false}, Case{5, 6, true}, Case{5, 0, false}, Case{0, 0, false}})
        EXPECT_EQ(FlagsHelper::IsSet(static_cast<Ability>(c.flags), static_cast<Ability>(c.flag)), c.set)
            << c.flags << " & " << c.flag;

    Ability flags = Ability::Jump;
    FlagsHelper::Set(flags, Ability::Magnet);
    EXPECT_EQ(static_cast<int32_t>(flags), 9);
    FlagsHelper::Unset(flags, Ability::Jump);
    EXPECT_EQ(flags, Ability::Magnet);
    FlagsHelper::SetEverything(flags);
    // Everything means the declared bits, 1 + 2 + 8, not all 32.
    EXPECT_EQ(static_cast<int32_t>(flags), 11);
    FlagsHelper::SetNothing(flags);
    EXPECT_EQ(flags, Ability::None);
}

} // namespace
