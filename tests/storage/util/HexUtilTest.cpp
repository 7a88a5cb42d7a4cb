/*
 * Checks that hex text and bytes convert both ways, with either letter case accepted on input and
 * malformed text refused.
 */
#include "storage/util/HexUtil.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::Utility;

TEST(HexUtil, FormatsAndParsesBothCases) {
    const std::vector<uint8_t> bytes{0x0F, 0xA0};
    EXPECT_EQ(HexUtil::ToHex(bytes), "0FA0");
    EXPECT_EQ(HexUtil::ToHex(bytes, true), "0fa0");
    EXPECT_EQ(HexUtil::FromHex("0fA0"), bytes);
    EXPECT_EQ(HexUtil::FromHex(""), std::vector<uint8_t>{});
    // Every byte value once, so each pair of digits is formatted and parsed back.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(HexUtil::FromHex(HexUtil::ToHex(all)), all);
}

TEST(HexUtil, RefusesOddLengthAndBadDigits) {
    // An odd count, a bad second digit, blanks, and a "0x" prefix, which is not skipped but read
    // as digits.
    for (const char* text : {"ABC", "0G", "  ", "0x"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(HexUtil::FromHex(text), ArgumentException);
    }
    struct Case {
        char c;
        int value;
    };
    for (const Case& c : {Case{'0', 0}, Case{'9', 9}, Case{'A', 10}, Case{'f', 15}})
        EXPECT_EQ(HexUtil::ParseHexDigit(c.c), c.value);
    EXPECT_THROW(HexUtil::ParseHexDigit('g'), ArgumentException);
}
