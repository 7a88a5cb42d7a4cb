/*
 * Pins down how GUIDs and decimals are read from text and written back, and how decimals round,
 * compare and convert to other number types. Text that is refused gives an empty result, which the
 * tables mark as a bad form or a missing expected value.
 */
#include <gtest/gtest.h>

#include "storage/Decimal.h"
#include "storage/Guid.h"

#include <set>
#include <string>

using storage::Decimal;
using storage::Guid;

TEST(Guid, StandardTextFormsParseToOneValue) {
    const char* forms[] = {
        "00112233-4455-6677-8899-aabbccddeeff",
        "00112233445566778899AABBCCDDEEFF",
        "{00112233-4455-6677-8899-AABBCCDDEEFF}",
        "(00112233-4455-6677-8899-aabbccddeeff)",
        " {0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}} ",
    };
    for (const char* form : forms) {
        auto g = Guid::TryParse(form);
        ASSERT_TRUE(g) << form;
        EXPECT_EQ(g->ToString(), "00112233-4455-6677-8899-aabbccddeeff") << form;
        // The first three groups are stored with their lowest byte first: 00112233 becomes 33 22
        // 11 00, and 4455 becomes 55 44 from index 4 on.
        EXPECT_EQ(g->bytes[0], 0x33) << "first group little-endian";
        EXPECT_EQ(g->bytes[4], 0x55);
        EXPECT_EQ(g->bytes[8], 0x88) << "last eight bytes in text order";
    }
    // Refused in turn: no text, a first group one digit short, a letter that is not hexadecimal, a
    // brace left open and a wrong separator.
    const char* bad[] = {"", "0011223-4455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeefg",
                         "{00112233-4455-6677-8899-aabbccddeeff", "00112233_4455-6677-8899-aabbccddeeff"};
    for (const char* text : bad)
        EXPECT_FALSE(Guid::TryParse(text)) << text;
}

TEST(Guid, NewOnesAreRandomVersion4InTheTextsLayout) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4') << text;                                         // the version
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text; // the variant
        EXPECT_EQ(Guid::TryParse(text)->ToString(), text);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Decimal, TextConversionsAndComparison) {
    struct Case {
        const char* text;
        const char* expected; // none: refused
    };
    // The largest value is 2^96 - 1, and one more is refused. At most 28 decimal places are kept:
    // 29 places ending in 15 round to 28 ending in 2. Trailing zeros survive, so 1.50 is written
    // back as 1.50.
    const Case cases[] = {
        {"1.50", "1.50"},
        {" -0.001 ", "-0.001"},
        {"+12", "12"},
        {"1,234.5", "1234.5"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950336", nullptr},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"1e5", nullptr},
        {".", nullptr},
        {"", nullptr},
        {"-0", "0"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::Parse(c.text);
        if (!c.expected) {
            EXPECT_FALSE(d) << c.text;
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->ToString(), c.expected) << c.text;
    }
    // Comparison goes by value, although the two keep different numbers of decimal places and so
    // different texts.
    EXPECT_EQ(*Decimal::Parse("1.5"), *Decimal::Parse("1.50"));
    EXPECT_LT(*Decimal::Parse("-2"), *Decimal::Parse("1.5"));
    EXPECT_GT(*Decimal::Parse("79228162514264337593543950335"), *Decimal::Parse("0.0000000000000000000000000001"));
    EXPECT_EQ(Decimal::FromDouble(0.1)->ToString(), "0.1") << "fifteen significant digits";
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3)->ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(1e20)->ToString(), "100000000000000000000");
    // Above the largest value, which is about 7.9e28, so the conversion gives nothing instead of a
    // clipped number.
    EXPECT_FALSE(Decimal::FromDouble(1e29));
    EXPECT_EQ(Decimal::Parse("2.5")->ToInt64(), 2) << "halves to even";
    EXPECT_EQ(Decimal::Parse("-3.5")->ToInt64(), -4);
    // Rounds to -2, which an unsigned result cannot hold.
    EXPECT_EQ(Decimal::Parse("-1.5")->ToUInt64(), std::nullopt);
    EXPECT_DOUBLE_EQ(Decimal::Parse("-1234.5678")->ToDouble(), -1234.5678);
}
