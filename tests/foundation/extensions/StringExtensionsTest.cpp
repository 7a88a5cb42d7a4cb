/*
 * Pins down the text helpers: composite formatting, tests for null and blank text, trimming,
 * splitting and small conversions. Most tests walk a table whose rows pair an input with the exact
 * expected text. Formatting comes in a strict form that throws on a malformed format and a lenient
 * one that copies the malformed part through. Enum names are available only for enums described
 * through Boost.Describe, which is why the file declares one enum with a description and one
 * without.
 */
#include "foundation/extensions/StringExtensions.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

using Tessal::Common::Extensions::AppendCompositeText;
using Tessal::Common::Extensions::FindFormatSpec;
using Tessal::Common::Extensions::StringExtensions;
using Pieces = std::vector<std::string_view>;

namespace {

// Described below, so Format and ToLowerString can find its names. Plain has no description and is
// formatted as its number.
enum class Lane : int32_t { Left = 0, Middle = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(Lane, Left, Middle, Right)
enum class Plain : int32_t { One = 1 };

// A placeholder has the form {index,width:spec}. A positive width pads on the left and a negative
// one on the right, so {0,5} puts three spaces before 42 and {1,-4} puts two after "ab". Doubled
// braces stand for one literal brace, hence {{{0}}} with 1 gives {1}. A null pointer or an empty
// optional becomes empty text.
TEST(StringExtensionsFormat, NumbersAndValuesInTheInvariantCulture) {
    struct Case {
        // Filled in while the table is built, so an exception from one Format call ends the test
        // before the first comparison.
        std::string actual;
        const char* expected;
    };
    // In custom patterns a trailing comma divides by a thousand (12500 becomes 12.5, then 13), %
    // multiplies by a hundred, and a second section after ; formats negatives without adding a
    // sign. Optional # digits vanish when zero: 99.999 with 0.# carries to 100, and 0 with # alone
    // leaves nothing. Without a spec, a double turns to exponent form at 1e15 and for the small
    // value 0.00001, but not at 0.0001. An enum value with no matching name, such as 9, prints as
    // its number.
    const Case cases[] = {
        {StringExtensions::Format("{0}", 42), "42"},
        {StringExtensions::Format("{0}", -7LL), "-7"},
        {StringExtensions::Format("{0:n0}", 15501), "15,501"},
        {StringExtensions::Format("{0:n0}", -1234567), "-1,234,567"},
        {StringExtensions::Format("{0:n0}", 999), "999"},
        {StringExtensions::Format("{0:N2}", 1234.5), "1,234.50"},
        {StringExtensions::Format("{0:n0}", 2.5), "3"},      // halves of the exact value round away from zero
        {StringExtensions::Format("{0:F2}", 1.005), "1.00"}, // 1.00499999999999989...
        {StringExtensions::Format("{0:00}", 3), "03"},
        {StringExtensions::Format("{0:00}:{1:00}:{2:00}", 26, 3, 7), "26:03:07"},
        {StringExtensions::Format("{0:D3}", 7), "007"},
        {StringExtensions::Format("{0:D3}", -7), "-007"},
        {StringExtensions::Format("{0:X}", 255), "FF"},
        {StringExtensions::Format("{0:x8}", -1), "ffffffff"},
        {StringExtensions::Format("{0:X2}", uint8_t{10}), "0A"},
        {StringExtensions::Format("{0:F1}", 0.25), "0.3"},
        {StringExtensions::Format("{0:F2}", 3), "3.00"},
        {StringExtensions::Format("{0:0.00}", 3.14159), "3.14"},
        {StringExtensions::Format("{0:0.#}", 12.345), "12.3"},
        {StringExtensions::Format("{0:0.#}", 99.999), "100"},
        {StringExtensions::Format("{0:0.#}", 10.05), "10.1"}, // custom patterns round halves away from zero
        {StringExtensions::Format("{0:0.#k}", 12.0), "12k"},
        {StringExtensions::Format("{0:#0}", 0), "0"},
        {StringExtensions::Format("{0:#}", 0), ""},
        {StringExtensions::Format("{0:0.}", 4.5f), "5"},
        {StringExtensions::Format("{0:#,##0}", 1234567), "1,234,567"},
        {StringExtensions::Format("{0:0,}", 12500), "13"},
        {StringExtensions::Format("{0:0%}", 0.5), "50%"},
        {StringExtensions::Format("{0:0.0;(0.0)}", -2.5), "(2.5)"},
        {StringExtensions::Format("{0:'#'0}", 5), "#5"},
        {StringExtensions::Format("{0:P0}", 0.25), "25 %"},
        {StringExtensions::Format("{0:E2}", 12345.0), "1.23E+004"},
        {StringExtensions::Format("{0}", 0.1), "0.1"},
        {StringExtensions::Format("{0}", 0.1f), "0.1"},
        {StringExtensions::Format("{0}", 2.5f), "2.5"},
        {StringExtensions::Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {StringExtensions::Format("{0}", 123456789012345.0), "123456789012345"},
        {StringExtensions::Format("{0}", 1e15), "1E+15"},
        {StringExtensions::Format("{0}", 0.0001), "0.0001"},
        {StringExtensions::Format("{0}", 0.00001), "1E-05"},
        {StringExtensions::Format("{0}", -0.5), "-0.5"},
        {StringExtensions::Format("{0}", std::nan("")), "NaN"},
        {StringExtensions::Format("{0}", true), "True"},
        {StringExtensions::Format("{0}", 'c'), "c"},
        {StringExtensions::Format("{0}", Lane::Right), "Right"},
        {StringExtensions::Format("{0:D}", Lane::Right), "2"},
        {StringExtensions::Format("{0}", static_cast<Lane>(9)), "9"},
        {StringExtensions::Format("{0}", Plain::One), "1"},
        {StringExtensions::Format("{0}", std::optional<std::string>()), ""},
        {StringExtensions::Format("{0}", static_cast<const char*>(nullptr)), ""},
        {StringExtensions::Format("[{0,5}|{1,-4}|{0}]", 42, "ab"), "[   42|ab  |42]"},
        {StringExtensions::Format("{{{0}}}", 1), "{1}"},
        {StringExtensions::Format("{1}{0}", "a", "b"), "ba"},
    };
    // A failure shows only the two texts, because the format string is not kept in the row.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(StringExtensionsFormat, MalformedFormatsThrowWhenStrictAndStayWhenLenient) {
    // Only argument 0 is supplied, so {1} points past the end. The others lack a closing brace, an
    // opening brace or a numeric index.
    for (const char* bad : {"{1}", "{0", "}", "{x}", "{0:00", "{,3}"})
        EXPECT_THROW((void)StringExtensions::Format(bad, 1), std::invalid_argument) << bad;

    const std::vector<std::string> args{"a"};
    std::string lenient;
    // The arguments are already text here, so the numeric spec in {0:000} has no effect and yields
    // "a". {1} has no argument and {x} no index, so both stay as written, like the lone braces at
    // the end.
    AppendCompositeText(lenient, "{0} {1} {x} {0:000} } {", args);
    EXPECT_EQ(lenient, "a {1} {x} a } {");
}

TEST(StringExtensionsFormat, FindsTheSpecOfAnArgument) {
    // Argument 1 appears twice with different specs, and the first one wins.
    EXPECT_EQ(FindFormatSpec("{0} {1:n0} {1:x}", 1), "n0");
    // The doubled braces make {{1:n0}} literal text, so the real placeholder is the later {1},
    // which has no spec.
    EXPECT_EQ(FindFormatSpec("{{1:n0}} {1}", 1), "");
    EXPECT_EQ(FindFormatSpec("{0,5:0.0}", 0), "0.0");
    // An argument that the format never uses gives an empty spec, not an error.
    EXPECT_EQ(FindFormatSpec("{0}", 3), "");
}

TEST(StringExtensions, NullEmptyAndWhiteSpaceTests) {
    const char* none = nullptr;
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExtensions::IsNullOrEmpty(" "));
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(none));
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(" \t\r\n"));
    EXPECT_FALSE(StringExtensions::IsNullOrWhiteSpace(" a "));
}

TEST(StringExtensions, TextHelpers) {
    // Runs of spaces shrink to one and the ends are trimmed.
    EXPECT_EQ(StringExtensions::FilterWhiteSpaces("  a   b  "), "a b");
    EXPECT_EQ(StringExtensions::FilterWhiteSpaces("\ta\t\tb\n"), "a\t\tb"); // tab runs stay, ends are trimmed
    EXPECT_EQ(StringExtensions::FilterWhiteSpaces(std::optional<std::string>()), "");
    // A hyphen starts a new word just as a space does, and letters inside a word are lowered.
    EXPECT_EQ(StringExtensions::ToTitleCase("hELLO wORLD-wide"), "Hello World-Wide");
    EXPECT_TRUE(StringExtensions::Contains("Haystack", "st"));
    // Without a comparison argument the search is case sensitive.
    EXPECT_FALSE(StringExtensions::Contains("Haystack", "ST"));
    EXPECT_TRUE(StringExtensions::Contains("Haystack", "ST", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(StringExtensions::Contains("Haystack", "hay", StringComparison::CurrentCultureIgnoreCase));
    const std::vector<std::string> names{"a", "b"};
    EXPECT_TRUE(StringExtensions::IsOneOf("b", names));
    EXPECT_FALSE(StringExtensions::IsOneOf("B", names));
    EXPECT_EQ(StringExtensions::ToLowerString(Lane::Middle), "middle");
    EXPECT_EQ(StringExtensions::ToYesNoString(true), "Yes");
    EXPECT_EQ(StringExtensions::ToYesNoString(false), "No");
    EXPECT_EQ(StringExtensions::Populate("{0}-{1}", 1, "x"), "1-x");
}

TEST(StringExtensions, TrimDropsWhiteSpaceOrTheGivenCharactersAtBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view characters; // empty: white space
        std::string_view trimmed;
    };
    // The given characters form a set in which order is irrelevant. With "\n \r" the tab is not in
    // the set, so it stops the trimming at the right end and "value\t" keeps it. Matching
    // characters inside the text stay, as in "a#b".
    const Case cases[] = {
        {" \t\n\v\f\ra b\r\n", "", "a b"},
        {"\xc2\xa0x\xc2\xa0", "", "\xc2\xa0x\xc2\xa0"}, // white space is ASCII only
        {" \t ", "", ""},
        {"", "", ""},
        {"##ff00aa#", "#", "ff00aa"},
        {"#a#b#", "#", "a#b"},
        {"###", "#", ""},
        {" -12-34 -", " -", "12-34"},
        {"\r\n value\t\n", "\n \r", "value\t"},
        {"abc", "xyz", "abc"},
    };
    for (const Case& c : cases) {
        // An empty set in the table selects the overload for white space, so no row calls the
        // two-argument form with an empty set.
        const std::string_view trimmed =
            c.characters.empty() ? StringExtensions::Trim(c.text) : StringExtensions::Trim(c.text, c.characters);
        EXPECT_EQ(trimmed, c.trimmed) << '"' << c.text << "\" of \"" << c.characters << '"';
    }
}

TEST(StringExtensions, SplitAtACharacterKeepsOrDropsEmptyPieces) {
    struct Case {
        std::string_view text;
        char separator;
        Pieces kept;
        Pieces dropped;
    };
    // Text with n separators gives n + 1 pieces when empty ones are kept: the four commas in
    // ",a,,b," give five. Empty text therefore gives one empty piece, or none when empty pieces
    // are dropped. Pieces are not trimmed, so " a " keeps its spaces.
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}, {"a", "b", "c"}},
        {"", ',', {""}, {}},
        {",", ',', {"", ""}, {}},
        {",a,,b,", ',', {"", "a", "", "b", ""}, {"a", "b"}},
        {"no separator", ';', {"no separator"}, {"no separator"}},
        {" a ; b ", ';', {" a ", " b "}, {" a ", " b "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::Split(c.text, c.separator), c.kept) << c.text;
        EXPECT_EQ(StringExtensions::Split(c.text, c.separator, StringSplitOptions::RemoveEmptyEntries), c.dropped)
            << c.text;
    }
}

TEST(StringExtensions, SplitAtATextOrAtAnyOfSomeCharacters) {
    struct Case {
        std::string_view text;
        std::string_view separator;
        // False treats the separator as one whole text, true as a set of single characters.
        bool any;
        StringSplitOptions options;
        Pieces pieces;
    };
    // A whole-text separator is matched from the left without overlap, so ":::" at "::" gives an
    // empty piece and ":". An empty separator or set splits nothing and returns the text as one
    // piece. In "Tue, 05 Mar" the comma and the space each split, which leaves an empty piece
    // between them unless empty pieces are dropped.
    const Case cases[] = {
        {"Not found, Errorcode: 7", "Errorcode: ", false, StringSplitOptions::None, {"Not found, ", "7"}},
        {"1.2.3", ".", false, StringSplitOptions::None, {"1", "2", "3"}},
        {"a::b:c", "::", false, StringSplitOptions::None, {"a", "b:c"}},
        {":::", "::", false, StringSplitOptions::None, {"", ":"}},
        {"abab", "ab", false, StringSplitOptions::None, {"", "", ""}},
        {"abab", "ab", false, StringSplitOptions::RemoveEmptyEntries, {}},
        {"a,b", "", false, StringSplitOptions::None, {"a,b"}},
        {"k=v;x=y", "=;", true, StringSplitOptions::None, {"k", "v", "x", "y"}},
        {"en-US_x", "-_", true, StringSplitOptions::None, {"en", "US", "x"}},
        {"Tue, 05 Mar", " ,:", true, StringSplitOptions::None, {"Tue", "", "05", "Mar"}},
        {"Tue, 05 Mar", " ,:", true, StringSplitOptions::RemoveEmptyEntries, {"Tue", "05", "Mar"}},
        {"-a-", "-_", true, StringSplitOptions::None, {"", "a", ""}},
        {"", "-_", true, StringSplitOptions::None, {""}},
        {"a-b", "", true, StringSplitOptions::None, {"a-b"}},
    };
    for (const Case& c : cases) {
        const Pieces pieces = c.any ? StringExtensions::SplitAny(c.text, c.separator, c.options)
                                    : StringExtensions::Split(c.text, c.separator, c.options);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << "\" at \"" << c.separator << '"';
    }
}

} // namespace
