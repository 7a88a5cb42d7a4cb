/*
 * Pins the text helpers: matching by mode, reading and writing bracketed properties and semicolon
 * sets, hex conversion, joining, enum checks and line splitting. Most tests run a table of inputs
 * with expected results, and the failure message carries the input so that a broken row can be
 * found. The property reader and writer are also run against each other, so a change to one format
 * has to be made in both. Problems are reported in two ways, by exceptions for bad hex and by log
 * errors for bad properties and enum texts.
 */
#include "foundation/utilities/text/StringUtility.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using Tessal::Common::Utility::StringUtility;
using MatchType = StringUtility::MatchType;

namespace {

// The Boost description below makes the names available at run time, and their order here is the
// order expected in the validation message.
enum class Board : int32_t { Classic = 0, Hover = 1, Super = 2 };
BOOST_DESCRIBE_ENUM(Board, Classic, Hover, Super)

using Props = std::vector<std::pair<std::string, std::string>>;

// Copies the pairs in iteration order, so comparing the result checks the order of the keys as
// well as their values.
Props Entries(const OrderedMap<std::string, std::string>& map) {
    Props entries;
    for (const auto& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

TEST(StringUtility, MatchByMode) {
    struct Case {
        const char* str;
        const char* pattern;
        MatchType type;
        bool ignoreCase;
        bool expected;
    };
    // The pairs that differ only in case show that ignoreCase alone decides the result. A pattern
    // longer than the text must simply fail to match, and so must a mode value outside the enum.
    const Case cases[] = {
        {"abc", "ABC", MatchType::Is, true, true},
        {"abc", "ABC", MatchType::Is, false, false},
        {"abc", "abc", MatchType::Is, false, true},
        {"player.png", ".PNG", MatchType::EndsWith, true, true},
        {"player.png", ".PNG", MatchType::EndsWith, false, false},
        {"player.png", "play", MatchType::BeginsWith, false, true},
        {"png", "player.png", MatchType::EndsWith, false, false},
        {"xaBy", "Ab", MatchType::Contains, true, true},
        {"xaBy", "Ab", MatchType::Contains, false, false},
        {"abc", "abc", static_cast<MatchType>(9), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtility::Match(c.str, c.pattern, c.type, c.ignoreCase), c.expected)
            << c.str << " / " << c.pattern << " mode " << static_cast<int>(c.type);
}

TEST(StringUtility, ParsePropertiesTable) {
    struct Case {
        const char* text;
        Props expected;
    };
    // Text before the first bracket is skipped, and keys and values are trimmed. A repeated key
    // keeps its first place but takes the last value, so a comes before b and holds 3. A bracket
    // that is not closed ends the reading, which leaves only a from "[a] 1 [b".
    const Case cases[] = {
        {"header [a] 1 [b]  two words  [a] 3", {{"a", "3"}, {"b", "two words"}}},
        {"[a] x \\[y] [b] z", {{"a", "x \\[y] [b] z"}}}, // an escaped bracket swallows the rest
        {"[ key ]\n value \n", {{"key", "value"}}},
        {"[a]", {{"a", ""}}},
        {"[a] 1 [b", {{"a", "1"}}},
        {"no entries", {}},
        {"", {}},
        {"\\[a] 1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entries(StringUtility::ParseProperties(c.text)), c.expected) << c.text;
}

TEST(StringUtility, KeyValueReaderAndEscapes) {
    std::optional<std::string> key;
    std::optional<std::string> value;
    // The result is the index of the next opening bracket, from which a caller can go on: in "[k]
    // v [n] w" that is 6.
    EXPECT_EQ(StringUtility::GetNextKeyValuePair("[k] v [n] w", 0, key, value), 6);
    EXPECT_EQ(key, "k");
    EXPECT_EQ(value, "v");
    // Without a closing bracket there is no pair. Both outputs are cleared, so the k and v from
    // the call before do not linger.
    EXPECT_EQ(StringUtility::GetNextKeyValuePair("[k v", 0, key, value), -1);
    EXPECT_FALSE(key);
    EXPECT_FALSE(value);

    EXPECT_EQ(StringUtility::NonEscapedIndexOf("[a", 0, '['), 0);
    EXPECT_EQ(StringUtility::NonEscapedIndexOf("x\\[a[", 0, '['), -1); // does not go on past the escaped one
    // A start index equal to the text's length is allowed and finds nothing.
    EXPECT_EQ(StringUtility::NonEscapedIndexOf("ab", 2, 'a'), -1);
}

TEST(StringUtility, FormatPropertiesRoundTripsAndSkipsEmptyEntries) {
    // Insertion order puts b before a, and the output must keep it. The entries with an empty key
    // or an empty value are left out without a log message.
    OrderedMap<std::string, std::string> props{{"b", "2"}, {"a", "one"}, {"empty", ""}, {"", "no key"}};
    engine::ScopedLogCapture capture;
    std::string text = StringUtility::FormatProperties(props);
    EXPECT_EQ(text, "[b]\n2\n\n[a]\none\n\n");
    EXPECT_EQ(Entries(StringUtility::ParseProperties(text)), (Props{{"b", "2"}, {"a", "one"}}));
    EXPECT_TRUE(capture->Entries().empty());

    // Brackets inside a key are logged as an error, yet the entry is still written out unchanged.
    OrderedMap<std::string, std::string> bracketed{{"a[1]", "v"}};
    EXPECT_EQ(StringUtility::FormatProperties(bracketed), "[a[1]]\nv\n\n");
    EXPECT_TRUE(capture->Contains(engine::LogType::Error, "Property data should not contain '[' and ']' characters"));
}

TEST(StringUtility, ParseSetsTable) {
    using Sets = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        Sets expected;
    };
    // The results are those of cutting the text at ");(" and stripping the outer parentheses.
    // Empty items inside a set survive, so "c;;d" gives three, and spaces around items are kept. A
    // lone "(" is a piece that becomes one empty item, whereas ");(" has only empty pieces and
    // gives no sets.
    const Case cases[] = {
        {"(a;b);(c;;d)", {{"a", "b"}, {"c", "", "d"}}},
        {"(x)", {{"x"}}},
        {"", {}},
        {"( a ; b )", {{" a ", " b "}}},
        {"(a);();(b)", {{"a"}, {"b"}}}, // the empty piece between separators is dropped
        {");(", {}},
        {"(", {{""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtility::ParseSets(c.text), c.expected) << c.text;
}

TEST(StringUtility, HexTextBothWays) {
    // The zero byte checks that two digits are written per byte, and 0xAB and 0xFF show the
    // difference in letter case.
    const std::vector<uint8_t> bytes{0x00, 0xAB, 0xFF};
    EXPECT_EQ(StringUtility::ToHexString(bytes), "00ABFF");
    EXPECT_EQ(StringUtility::ToHexString(bytes, true), "00abff");
    EXPECT_EQ(StringUtility::FromHexString("00ABFF"), bytes);
    EXPECT_EQ(StringUtility::FromHexString("00abff"), bytes);
    EXPECT_TRUE(StringUtility::FromHexString("").empty());
    // An odd number of digits cannot form whole bytes, and G is no hex digit. Both throw instead
    // of giving a partial result.
    EXPECT_THROW(StringUtility::FromHexString("ABC"), std::invalid_argument);
    EXPECT_THROW(StringUtility::FromHexString("AG"), std::invalid_argument);
    EXPECT_EQ(StringUtility::ParseHexDigit('f'), 15);
    EXPECT_THROW(StringUtility::ParseHexDigit('g'), std::invalid_argument);
}

TEST(StringUtility, ArrayToStringSkipsNullElements) {
    const char* items[] = {"a", nullptr, "c"};
    // The null element adds no text but keeps its separator, so the other items stay in their
    // positions.
    EXPECT_EQ(StringUtility::ArrayToString(items, ", "), "a, , c");
    EXPECT_EQ(StringUtility::ArrayToString(std::vector<int>{1, 2, 3}, "-"), "1-2-3");
    EXPECT_EQ(StringUtility::ArrayToString(std::vector<int>{}, "-"), "");
}

TEST(StringUtility, ValidateEnumValueString) {
    struct Case {
        const char* text;
        bool mayBeEmpty;
        bool error;
    };
    // Names match without regard to case, and numbers and comma-separated lists are accepted too.
    // One unknown name spoils a whole list, as in "Hover, Jetpack". Empty text passes only with
    // mayBeEmpty set.
    const Case cases[] = {
        {"Hover", false, false}, {"hover", false, false}, {"2", false, false},      {"Classic, super", false, false},
        {"", true, false},       {"", false, true},       {"Jetpack", false, true}, {"Hover, Jetpack", false, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an error from one row out of the next row's count.
        engine::ScopedLogCapture capture;
        StringUtility::ValidateEnumValueString<Board>(c.text, c.mayBeEmpty, "boardType");
        EXPECT_EQ(capture->Count(engine::LogType::Error), c.error ? 1u : 0u) << c.text;
        if (c.error) {
            EXPECT_TRUE(capture->Contains("boardType must be one of: Classic, Hover, Super"));
        }
    }
}

// The using line below picks a different class with the same short name, hiding the file-wide
// alias inside this test only.
TEST(StringUtility, SplitStringOnNewlinesKeepsEmptyLines) {
    using VARNOK::Components::Utilities::StringUtility;
    // A carriage return with a line feed is one break, not two. The break at the very end still
    // opens a last, empty line, which gives four parts.
    EXPECT_EQ(StringUtility::SplitStringOnNewlines("a\r\nb\n\n"), (std::vector<std::string>{"a", "b", "", ""}));
    // A lone carriage return also breaks a line, so the pair followed by another return leaves one
    // empty line between b and c.
    EXPECT_EQ(StringUtility::SplitStringOnNewlines("a\rb\r\n\rc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(StringUtility::SplitStringOnNewlines(""), (std::vector<std::string>{""}));
}

} // namespace
