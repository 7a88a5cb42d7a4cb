/*
 * Checks JsonApi::DeserializeDom and JsonApi::SerializeDom against exact texts, value kinds,
 * exceptions and recorded error state. Many tests are tables: a row's text is parsed, the tree is
 * written back through Compact, and the result is compared with the row. A parse does not return
 * its outcome; LastDecodeSuccessful, GetLastErrorIndex and GetLastErrorSnippet report it per
 * thread, so they must be read on the parsing thread before its next parse. Malformed or
 * overflowing numbers raise exceptions instead of being recorded. The global locale and the
 * builder capacity outlive a test, so the tests that change them put them back.
 */
#include "storage/Decimal.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace VARNOK::Components::Json;

namespace {

std::string Compact(const JsonValue& value) {
    JsonContext context;
    context.RemoveWhitespace = true;
    // A value the writer refuses comes back as nullopt. The marker stands in for it and is no
    // valid JSON, so a refusal shows up as a readable mismatch. Exceptions from the writer pass
    // through.
    return JsonApi::SerializeDom(value, context).value_or("<no JSON form>");
}

// Repeats the opening text, then the closing text: "[", "]" and 2 give "[[]]". With an empty close
// the text stays unclosed. With "{\"a\":" as the opening, the innermost object has a colon but no
// value after it.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// "{"k0":0,"k1":1,..." without its closing brace; named members hold the given texts.
std::string LargeObject(int count, const std::string& name1 = "", const std::string& value1 = "",
                        const std::string& name2 = "", const std::string& value2 = "") {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        std::string name = "k" + std::to_string(i);
        // Each generated name starts with "k", so the empty default names match nothing and the
        // member keeps its number as value. LargeObject(2, "k1", "[]") gives {"k0":0,"k1":[] and
        // the caller adds the brace.
        std::string value = name == name1 ? value1 : name == name2 ? value2 : std::to_string(i);
        text += (i ? ",\"" : "\"") + name + "\":" + value;
    }
    return text;
}

} // namespace

TEST(JsonParser, LenientReadingAndErrorIndexTable) {
    struct Case {
        const char* name;
        std::string text;
        std::string compact; // the value as compact JSON; "null" for none
        bool success;
        // Index at which the parse failed, or -1 when it counts as successful. A row can have the
        // value null and still be a success.
        int32_t errorIndex;
    };
    // The rows separate two outcomes. A container that breaks off inside becomes null while the
    // parse still succeeds with index -1; a text whose first character after blanks can start no
    // value fails with index 0. Raw string literals keep the backslashes, so the escapes reach the
    // parser undecoded.
    const Case cases[] = {
        {"doubled, leading and trailing commas", "[,1,,2,]", "[1,2]", true, -1},
        {"elements separated by a blank", "[1 2]", "[1,2]", true, -1},
        {"members without a comma", R"({"a":1 "b":2})", R"({"a":1,"b":2})", true, -1},
        {"commas before the first and the closing brace", R"({,"a":1,})", R"({"a":1})", true, -1},
        // The inner failure stops after the 1, so its brace closes the outer object.
        {"nested object without a colon becomes null", R"({"a":{"b" 1},"c":2})", R"({"a":null})", true, -1},
        {"nested object cut off at its name", R"({"a":{"b":1,"c"}})", R"({"a":null})", true, -1},
        {"nested array cut off becomes null", R"({"a":[1,)", "null", true, -1},
        {"object cut off before its brace", R"({"a":1)", "null", true, -1},
        {"a repeated name keeps its first place", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})", true, -1},
        {"names alike in length and first letter stay apart", R"({"ab":1,"ac":2,"ab":3,"ad":[4]})",
         R"({"ab":3,"ac":2,"ad":[4]})", true, -1},
        {"a repeated name with escapes", R"({"a\n":1,"b":"\u00e9","a\n":{"c\t":"d\""}})",
         R"({"a\n":{"c\t":"d\""},"b":"\u00e9"})", true, -1},
        {"a repeated name in a large object", LargeObject(20) + R"(,"k3":"again","k19":[]})",
         LargeObject(20, "k3", "\"again\"", "k19", "[]") + "}", true, -1},
        {"a repeated member whose object failed becomes null", R"({"a":1,"a":{"b"}})", R"({"a":null})", true, -1},
        {"text after the value is ignored", "[1] trailing", "[1]", true, -1},
        {"a word needs no boundary", "truex", "true", true, -1},
        {"null followed by letters", "nully", "null", true, -1},
        {"a letter inside an array makes it null", "[1 x]", "null", true, -1},
        {"a member name skips whatever opens it", R"({1a":2})", R"({"a":2})", true, -1},
        {"an unknown escape is dropped", R"(["a\qb"])", R"(["ab"])", true, -1},
        {"escapes of the grammar", R"(["\"\\\/\b\f\n\r\t"])", R"(["\"\\/\b\f\n\r\t"])", true, -1},
        {"a \\u escape", R"(["\u00e9"])", R"(["\u00e9"])", true, -1},
        {"a surrogate pair in two escapes", R"(["\ud83d\ude39"])", R"(["\ud83d\ude39"])", true, -1},
        {"\\u digits with blanks around them", R"(["\u 41 "])", R"(["A"])", true, -1},
        {"a string cut off", R"(["abc)", "null", true, -1},
        {"capital True fails at index 0", "True", "null", false, 0},
        {"a closing brace fails at index 0", "}", "null", false, 0},
        {"blank text fails at index 0", "   ", "null", false, 0},
        {"empty text fails at index 0", "", "null", false, 0},
        {"a leading point is no number", ".5", "null", false, 0},
        {"a colon fails", ":1", "null", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonValue value = JsonApi::DeserializeDom(c.text);
        // Compact runs before the outcome is read, so the next two checks also rely on the writer
        // leaving the recorded parse outcome alone.
        EXPECT_EQ(Compact(value), c.compact);
        EXPECT_EQ(JsonApi::LastDecodeSuccessful(), c.success);
        EXPECT_EQ(JsonApi::GetLastErrorIndex(), c.errorIndex);
    }
}

TEST(JsonParser, NumberKindsAndNumberErrors) {
    struct Case {
        const char* text;
        JsonValueKind kind;
        double value;
    };
    // Plain decimal integers are Int64 however small they are. Hexadecimal ones take Int32 when
    // they fit in 32 bits and are read as a bit pattern, so 0xFFFFFFFF is -1, while 0x100000000
    // needs Int64. A point or an exponent makes a Double, and a value too small for a double, such
    // as 1.0e-400, becomes 0 without an error.
    const Case cases[] = {
        {"12", JsonValueKind::Int64, 12},
        {"-7", JsonValueKind::Int64, -7},
        {"007", JsonValueKind::Int64, 7},
        {"9223372036854775807", JsonValueKind::Int64, 9223372036854775807.0},
        {"0x10", JsonValueKind::Int32, 16},
        {"0XfF", JsonValueKind::Int32, 255},
        {"0xFFFFFFFF", JsonValueKind::Int32, -1},
        {"0x100000000", JsonValueKind::Int64, 4294967296.0},
        {"0xFFFFFFFFFFFFFFFF", JsonValueKind::Int64, -1},
        {"1.0", JsonValueKind::Double, 1.0},
        {"-.5", JsonValueKind::Double, -0.5},
        {"1.5e+3", JsonValueKind::Double, 1500},
        {"2.", JsonValueKind::Double, 2},
        {"1e5", JsonValueKind::Double, 1e5},
        {"1E+20", JsonValueKind::Double, 1e20},
        {"1E-05", JsonValueKind::Double, 1e-5},
        {"1.0e-400", JsonValueKind::Double, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue value = JsonApi::DeserializeDom(c.text);
        ASSERT_EQ(value.Kind(), c.kind);
        // The assertion on the kind has already limited the value to these three kinds, so the
        // last branch can dereference AsDouble. For the largest int64 both the cast and the
        // literal in the table round to 2 to the power 63, which is why they compare equal.
        double read = value.AsInt32()   ? *value.AsInt32()
                      : value.AsInt64() ? static_cast<double>(*value.AsInt64())
                                        : *value.AsDouble();
        EXPECT_EQ(read, c.value);
    }

    struct ErrorCase {
        const char* text;
        bool overflow;
    };
    // Malformed digits raise FormatException, well-formed numbers out of range raise
    // OverflowException. The limit for hexadecimal is 64 bits: sixteen F digits are accepted in
    // the table above, a 1 in front of them is not.
    const ErrorCase errors[] = {
        {"12abc", false},
        {"-", false},
        {"0x", false},
        {"1.2.3", false},
        {"1.5e", false},
        {"1e+", false},
        {"0x1-", false},
        {"1-2", false},
        {"[1.0ee]", false},
        {"\"\\uzzzz\"", false},
        {"99999999999999999999", true},
        {"-9223372036854775809", true},
        {"0x1FFFFFFFFFFFFFFFF", true},
        {"1.0e999", true},
    };
    // Plants index 0 as a known outcome. A successful parse would set -1, so the 0 checked after
    // each exception shows that the outcome was not reset to success.
    JsonApi::DeserializeDom("}");
    ASSERT_EQ(JsonApi::GetLastErrorIndex(), 0);
    for (const auto& e : errors) {
        SCOPED_TRACE(e.text);
        if (e.overflow)
            EXPECT_THROW(JsonApi::DeserializeDom(e.text), OverflowException);
        else
            EXPECT_THROW(JsonApi::DeserializeDom(e.text), FormatException);
        // A raised number error leaves the recorded outcome of the previous parse.
        EXPECT_EQ(JsonApi::GetLastErrorIndex(), 0);
    }
}

TEST(JsonParser, StringsBecomeUtf8) {
    JsonValue value = JsonApi::DeserializeDom(R"(["\u00e9", "\ud801\udc37", "\ud800x", "caf\u00e9\u0000end", "€"])");
    const JsonList* list = value.ListOrNull();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 5u);
    EXPECT_EQ(list->GetString(0), "\xC3\xA9");
    // The pair d801 dc37 joins to 0x10000 + (1 << 10) + 0x37 = U+10437, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(list->GetString(1), "\xF0\x90\x90\xB7");
    // A lone surrogate keeps its three-byte form and is written back as it came.
    EXPECT_EQ(list->GetString(2), "\xED\xA0\x80x");
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 3 letters, 2 bytes for the accented one, the zero and 3 more letters make 9.
    EXPECT_EQ(list->GetString(3), std::string("caf\xC3\xA9\0end", 9));
    EXPECT_EQ(list->GetString(4), "\xE2\x82\xAC");
    EXPECT_EQ(Compact(value), R"(["\u00e9","\ud801\udc37","\ud800x","caf\u00e9\u0000end","\u20ac"])");
}

// An escape the reader does not know is dropped with the character after it, all
// of that character's bytes: what is left is the text as it came, less both.
TEST(JsonParser, AnUnknownEscapeIsDroppedWithTheWholeCharacterAfterIt) {
    struct Case {
        const char* name;
        std::string escaped; // the bytes after the backslash
    };
    const Case cases[] = {
        {"a letter", "q"},
        {"two bytes", "\xC3\xA9"},
        {"three bytes", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x8C\x80"},
        {"a lone surrogate's three bytes", "\xED\xA0\x80"},
        {"a byte that starts no character", "\x9F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same escape goes into a member name and into a string value, so both must drop it.
        // With "q" the text is {"k\q":"a\qb"}, which reads as the name k and the value ab. If only
        // the first byte of a longer character were dropped, the rest would stay behind in both.
        const JsonValue value = JsonApi::DeserializeDom("{\"k\\" + c.escaped + "\":\"a\\" + c.escaped + "b\"}");
        const JsonDict* dict = value.DictOrNull();
        ASSERT_NE(dict, nullptr);
        ASSERT_EQ(dict->size(), 1u);
        EXPECT_EQ(dict->begin()->first, "k");
        EXPECT_EQ(dict->GetString("k"), "ab");
        EXPECT_EQ(Compact(value), R"({"k":"ab"})");
    }
}

TEST(JsonParser, ErrorSnippetShowsTheTextAroundTheFailure) {
    JsonApi::DeserializeDom("@ this text starts with no value at all");
    EXPECT_FALSE(JsonApi::LastDecodeSuccessful());
    // The snippet reaches from five characters before the failure to fifteen after it, cut at the
    // start of the text. With the failure at index 0 that leaves 16 characters.
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), "@ this text star");
    JsonApi::DeserializeDom("[1]");
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), "");
    // A depth failure points at the bracket that went too deep.
    std::string deep = "  " + Nested("[", "]", 101);
    JsonApi::DeserializeDom(deep);
    // Two blanks come first, so the first bracket is at index 2 and the 101st at index 102. The
    // snippet then starts at 102 - 5 = 97 and is 5 + 1 + 15 = 21 characters long.
    EXPECT_EQ(JsonApi::GetLastErrorIndex(), 102);
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), deep.substr(97, 21));
    // An absent text keeps the index but shows no snippet.
    JsonApi::DeserializeDom(std::nullopt);
    EXPECT_EQ(JsonApi::GetLastErrorIndex(), 102);
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), "");
}

TEST(JsonParser, NestingBeyondTheLimitFailsTheParse) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // One hundred levels are accepted and 101 are not, for arrays and objects alike. The last row
    // has no closing brackets at all and is far deeper than the limit, so the parser has to stop
    // at the limit instead of descending to the end of the text.
    const Case cases[] = {
        {Nested("[", "]", 100), true},        {Nested("[", "]", 101), false},   {Nested("{\"a\":", "}", 100), true},
        {Nested("{\"a\":", "}", 101), false}, {Nested("[", "", 100000), false},
    };
    for (const auto& c : cases) {
        JsonValue value = JsonApi::DeserializeDom(c.text);
        // The size is printed to identify the row, since a text here can be 100000 characters
        // long.
        EXPECT_EQ(JsonApi::LastDecodeSuccessful(), c.accepted) << c.text.size();
        // A depth failure discards the whole tree, including the levels that were within the
        // limit.
        EXPECT_EQ(value.IsNull(), !c.accepted);
    }
}

TEST(JsonParser, WriterOutputIsExact) {
    auto object = std::make_shared<JsonDict>();
    object->Set("a", 1);
    auto list = std::make_shared<JsonList>();
    list->push_back(1);
    list->push_back(2);
    object->Set("b", list);

    JsonContext indented;
    EXPECT_EQ(JsonApi::SerializeDom(object, indented), "{\n\t\"a\":1,\n\t\"b\":[\n\t\t1,\n\t\t2\n\t]\n}");
    // Without a context the writer gives the same indented form as with a default JsonContext: one
    // tab per level and no blank after the colon.
    EXPECT_EQ(JsonApi::SerializeDom(object), "{\n\t\"a\":1,\n\t\"b\":[\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(Compact(object), R"({"a":1,"b":[1,2]})");

    auto nestedEmpty = std::make_shared<JsonDict>();
    nestedEmpty->Set("a", std::make_shared<JsonDict>());
    nestedEmpty->Set("b", std::make_shared<JsonList>());
    // Empty containers differ when indented: an object still breaks the line before its closing
    // brace, which sits at the object's own level, while a list stays "[]" on one line.
    EXPECT_EQ(JsonApi::SerializeDom(nestedEmpty), "{\n\t\"a\":{\n\t},\n\t\"b\":[]\n}");
    EXPECT_EQ(JsonApi::SerializeDom(std::make_shared<JsonDict>()), "{\n}");
    EXPECT_EQ(JsonDict().Serialize(), "{\n}");
    EXPECT_EQ(JsonApi::SerializeDom(std::make_shared<JsonList>()), "[]");

    struct Case {
        JsonValue value;
        const char* text;
    };
    // Numbers show where the form changes: 123456789012345 is written plainly but 1e15 with an
    // exponent, 0.0001 plainly but 0.00001 as 1E-05. Whole doubles lose their point, except
    // negative zero, which keeps "-0.0" and with it its sign. The largest uint64 does not fit an
    // int64 and is written as a double; 0.1f shows the digits it has after widening to double.
    const Case cases[] = {
        {JsonValue(), "null"},
        {true, "true"},
        {false, "false"},
        {"a\"b", R"("a\"b")"},
        {"back\\slash/", R"("back\\slash/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x0B", R"("\u000b")"},
        {"\x7F", R"("\u007f")"},
        {"\xC3\xA9", R"("\u00e9")"},
        {"\xF0\x9F\x98\xB9", R"("\ud83d\ude39")"},
        {"\xFF", R"("\ufffd")"},
        {"\xF8\x80\x80", R"("\ufffd\ufffd\ufffd")"}, // an invalid sequence is replaced byte by byte
        {"\xE2\x82", R"("\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ud800")"},
        {std::string("nul\0", 4), R"("nul\u0000")"},
        {int32_t(-5), "-5"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "1.8446744073709552E+19"},
        {0.1, "0.1"},
        {3.0, "3"},
        {-0.0, "-0.0"},
        {0.0, "0"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.33333333333333331"},
        {0.1f, "0.10000000149011612"},
        {uint32_t(4000000000u), "4000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compact(c.value), c.text) << c.text;
}

TEST(JsonParser, RoundTripFormTakesFifteenDigitsWhenTheyReadBackElseSeventeen) {
    // The definition, against the writer's faster way to it, over doubles of every
    // magnitude and over short decimal fractions.
    auto expected = [](double value) {
        // Seventeen digits with sign, point and exponent take fewer than 40 characters, so
        // to_chars cannot run out of room.
        char buffer[40];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        // from_chars leaves its target untouched when the number is out of range. Near the largest
        // double, 15 digits can round up past the range; back then stays 0, differs from value,
        // and 17 digits are chosen.
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        // 0.1 reads back from "0.1" and keeps the short form. One third gives 0.333333333333333,
        // which reads back as another double, so it is written again as 0.33333333333333331.
        if (back != value)
            written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
        std::string text(buffer, written.ptr);
        std::replace(text.begin(), text.end(), 'e', 'E');
        return text;
    };
    // The fixed seed makes each run draw the same numbers, so a mismatch can be reproduced.
    std::mt19937_64 random(20240611);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Odd rounds replace the random bits with thousandths from -1000 to 1000, for instance
        // 1234567 becomes 234.567. Every seventh round, odd or even, then replaces that with a
        // whole number below 100000 scaled by a power of two from -80 to 79. The remaining rounds
        // keep the raw bits.
        if (i % 2) value = static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) / 1000.0;
        if (i % 7 == 0) value = std::ldexp(static_cast<double>(bits % 100000), static_cast<int>(bits % 160) - 80);
        // Raw bits can also form NaN or an infinity, which have no decimal digits to compare.
        if (!std::isfinite(value)) continue;
        // The count rises only when the texts differ, and only the first four differences are
        // printed in full; the total is checked after the loop.
        if (Internal::FormatRoundTrip(value) != expected(value) && ++mismatches < 5)
            ADD_FAILURE() << expected(value) << " written as " << Internal::FormatRoundTrip(value);
    }
    EXPECT_EQ(mismatches, 0);
    // Hand-picked edges: the smallest subnormal and smallest normal double, both sides of the
    // switches to exponent form, and values that need more than 15 digits. 9007199254740993 is 2
    // to the power 53 plus 1, which no double holds; the literal becomes the even neighbour below.
    // For -0.0 this form is "-0", so the point in the "-0.0" expected from the writer is added
    // outside FormatRoundTrip.
    for (double value : {0.0,
                         -0.0,
                         1e15,
                         1e14,
                         123456789012345.0,
                         1e-4,
                         1e-5,
                         5e-324,
                         -1.18962363012479E-310,
                         2.2250738585072014e-308,
                         1e300,
                         -1.5e-7,
                         100.0,
                         1e-6,
                         9.9999999999999995e-7,
                         999999999999999.9,
                         999999999999999.0,
                         123456789012345.625,
                         0.30000000000000004,
                         9007199254740993.0})
        EXPECT_EQ(Internal::FormatRoundTrip(value), expected(value));
    // Below a power of two the neighbouring double is nearer than above it.
    for (int exponent = -40; exponent <= 60; ++exponent) {
        // Checks the power itself, one step above it and one and two steps below. The gap between
        // doubles halves below a power of two, so a shortcut that assumes equal gaps on both sides
        // would misjudge whether 15 digits read back.
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power),
                             std::nextafter(std::nextafter(power, 0.0), 0.0)})
            EXPECT_EQ(Internal::FormatRoundTrip(value), expected(value)) << exponent;
    }
}

TEST(JsonParser, ShortTextsAreEscapedWhereverTheSpecialCharacterSits) {
    // Texts up to 16 bytes are checked and copied as one block: a character that
    // needs escaping must be found at any place, and nothing past the end counts.
    struct Special {
        std::string raw;
        std::string escaped;
    };
    // The rows take both ends of the control range, 0x7F and a two-byte character. Blank and tilde
    // are the first and last printable ASCII characters and must pass through unchanged.
    const Special specials[] = {{"\"", R"(\")"},
                                {"\\", R"(\\)"},
                                {"\n", R"(\n)"},
                                {"\x01", R"(\u0001)"},
                                {"\x1F", R"(\u001f)"},
                                {"\x7F", R"(\u007f)"},
                                {"\xC3\xA9", R"(\u00e9)"},
                                {" ", " "},
                                {"~", "~"}};
    // Lengths run past 16 so that both the block path and the path for longer texts are covered.
    // The two-byte row adds one byte, so its text of length 16 already has 17 bytes.
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (const Special& special : specials) {
                std::string text, escaped;
                for (size_t i = 0; i < length; ++i) {
                    // The filler letter depends on the position, so a character that is lost,
                    // doubled or moved changes the text.
                    const std::string& part = i == at ? special.raw : std::string(1, static_cast<char>('a' + i));
                    text += part;
                    escaped += i == at ? special.escaped : part;
                }
                SCOPED_TRACE(escaped);
                auto list = std::make_shared<JsonList>();
                list->push_back(text);
                EXPECT_EQ(Compact(list), "[\"" + escaped + "\"]");
                // The text is written once as a value and once as a member name, since both must
                // be escaped the same way.
                auto dict = std::make_shared<JsonDict>();
                dict->Set(text, 1);
                EXPECT_EQ(Compact(dict), "{\"" + escaped + "\":1}");
            }
        }
    }
    // Texts whose buffers hold quotes and controls after their end, in the string
    // itself and on the heap.
    for (size_t length = 0; length <= 16; ++length) {
        for (size_t capacity : {size_t{15}, size_t{40}}) {
            // Fills the buffer with quotes, overwrites the first length characters and then
            // shrinks, which leaves the old quotes after the end. With length 16 and capacity 15,
            // replace clamps the range it removes and the string grows to 16, so resize changes
            // nothing there.
            std::string text(capacity, '"');
            text.replace(0, length, std::string(length, 'x'));
            text.resize(length);
            std::string name(capacity, '\n');
            name.replace(0, length, std::string(length, 'n'));
            name.resize(length);
            auto dict = std::make_shared<JsonDict>();
            dict->Set(name, text);
            EXPECT_EQ(Compact(dict), "{\"" + std::string(length, 'n') + "\":\"" + std::string(length, 'x') + "\"}")
                << length << " " << capacity;
        }
    }
}

TEST(JsonParser, IntegersOfEveryLengthAreWrittenInFull) {
    // The minimum values are listed by hand because the loop below builds negatives by negating
    // positives, and the smallest int64 has no positive counterpart.
    std::vector<int64_t> values = {0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                   std::numeric_limits<int32_t>::min()};
    int64_t power = 1;
    // For each number of digits the loop adds the power of ten, its two neighbours and a number
    // such as 1000 + 999 / 3 * 2 = 1666, each with both signs. The neighbours cross the change in
    // length, as 999 and 1001 do around 1000.
    for (int digits = 1; digits <= 19; ++digits) {
        // The last has every digit but the first alike and stays in range at 19 digits.
        for (int64_t v : {power, power - 1, power + 1, power + (power - 1) / 3 * 2})
            if (v > 0) values.insert(values.end(), {v, -v});
        // Stops at 10 to the power 18; one more multiplication would overflow int64.
        if (digits < 19) power *= 10;
    }
    for (int64_t v : values) {
        const std::string text = std::to_string(v);
        auto list = std::make_shared<JsonList>();
        list->push_back(v);
        // The number is written twice so that a wrong length for the first shows in the comma and
        // the digits that follow it.
        list->push_back(v);
        EXPECT_EQ(Compact(list), "[" + text + "," + text + "]");
        // Values that fit are also written as Int32, which must give the same digits as the Int64
        // form.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            EXPECT_EQ(Compact(JsonValue(static_cast<int32_t>(v))), text);
        }
    }
}

TEST(JsonParser, IndentationFollowsEveryDepth) {
    for (int depth = 1; depth <= JsonContext::MaximumNestingDepth; ++depth) {
        JsonValue value = 7;
        std::string expected = "7";
        // Builds tree and text from the inside out, wrapping both once per round. Members sit one
        // tab deeper than the brace that closes them: at depth 2 the inner member has two tabs,
        // the inner closing brace one and the outer brace none.
        for (int level = depth - 1; level >= 0; --level) {
            auto dict = std::make_shared<JsonDict>();
            dict->Set("k", value);
            value = dict;
            expected =
                "{\n" + std::string(level + 1, '\t') + "\"k\":" + expected + "\n" + std::string(level, '\t') + "}";
        }
        ASSERT_EQ(JsonApi::SerializeDom(value), expected) << depth;
    }
}

TEST(JsonParser, LongTextsAreEscapedWhole) {
    // Escapes are written in runs of the input; a character may straddle two runs.
    for (size_t plain : {4093u, 4094u, 4095u, 4096u, 9000u}) {
        SCOPED_TRACE(plain);
        std::string text(plain, 'x');
        std::string expected = "[\"" + text;
        for (int i = 0; i < 3000; ++i) {
            // Each round adds five bytes to the input and 14 characters to the output. With 4093
            // plain characters the first four-byte character covers offsets 4093 to 4096, across
            // the 4096 mark, and because rounds are five bytes long the later ones shift against
            // any boundary at a power of two.
            text += "\xF0\x9F\x98\xB9\n";
            expected += "\\ud83d\\ude39\\n";
        }
        auto list = std::make_shared<JsonList>();
        list->push_back(text);
        EXPECT_EQ(Compact(list), expected + "\"]");
    }
}

TEST(JsonParser, DecimalsAndCharactersAreWrittenAsTexts) {
    auto list = std::make_shared<JsonList>();
    // The trailing zero must survive, so the decimal goes out as the quoted text "12.50" rather
    // than as a number.
    list->push_back(JsonValue::Other(*storage::Decimal::Parse("12.50")));
    list->push_back(JsonValue::Other(u'\u00e9'));
    EXPECT_EQ(Compact(list), R"(["12.50","\u00e9"])");
}

TEST(JsonParser, WriterRefusesWhatHasNoJsonForm) {
    // A string wrapped by Other is refused although a plain string value is written, so the writer
    // does not look for ordinary types inside such a value.
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue::Other(std::string("not a tree value"))), std::nullopt);
    auto dict = std::make_shared<JsonDict>();
    dict->Set("ok", 1);
    dict->Set("bad", JsonValue::Other(42));
    // One member without a JSON form makes the whole dictionary yield nullopt; the good member
    // before it is not returned as partial text.
    EXPECT_EQ(JsonApi::SerializeDom(dict), std::nullopt);
    EXPECT_EQ(dict->Serialize(), std::nullopt);

    struct Case {
        double value;
        const char* message;
    };
    const Case cases[] = {
        {std::nan(""), "Cannot serialize NaN to JSON."},
        {std::numeric_limits<double>::infinity(), "Cannot serialize infinity to JSON."},
        {-std::numeric_limits<double>::infinity(), "Cannot serialize infinity to JSON."},
    };
    for (const auto& c : cases) {
        try {
            JsonApi::SerializeDom(c.value);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler and fails the test as well.
            ADD_FAILURE() << c.message;
        } catch (const JsonSerializationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonParser, NamesThatAreNoUtf8ReadAsTheWriterWritesThem) {
    // Each byte that is no UTF-8 becomes U+FFFD, so such names can meet: the later
    // member wins, as for any repeated name, and the text written reads back alike.
    struct Case {
        std::string text;
        std::string compact;
    };
    // Some literals are split in two because a hexadecimal escape in C++ takes every hex digit
    // that follows: "\xFFb" would be read as one escape, not as a byte and the letter b. In the
    // first row both names become U+FFFD, so one member is left, with the later value 2.
    const Case cases[] = {
        {"{\"\xCD\":1,\"\xBA\":2}", R"({"\ufffd":2})"},
        {"{\"a\xFF"
         "b\":1,\"a\xFE"
         "b\":2,\"c\":3}",
         R"({"a\ufffdb":2,"c":3})"},
        {"{\"\xE2\x82\":1}", R"({"\ufffd\ufffd":1})"},
        {"{\"\xEF\xBF\xBD\":1,\"\xFF\":2}", R"({"\ufffd":2})"},                // U+FFFD itself and a bad byte
        {"{\"\xED\xA0\x80\":1,\"\xC3\xA9\":2}", R"({"\ud800":1,"\u00e9":2})"}, // kept as they are
        {"{\"\\u00e9\xFF\":1}", R"({"\u00e9\ufffd":1})"},
        {LargeObject(40, "k3", "1") + ",\"\xCD\":1,\"\xBA\":2}", ""}, // an indexed object
    };
    for (const auto& c : cases) {
        JsonValue value = JsonApi::DeserializeDom(c.text);
        ASSERT_TRUE(JsonApi::LastDecodeSuccessful()) << c.compact;
        const std::string written = Compact(value);
        // An empty compact text means that only the read-back checks below apply to the row.
        if (!c.compact.empty()) {
            EXPECT_EQ(written, c.compact);
        }
        // Names that meet must already be merged in the first tree. If it still held both, its
        // size would be larger than that of the tree read back from the written text.
        EXPECT_EQ(value.DictOrNull()->size(), JsonApi::DeserializeDom(written).DictOrNull()->size()) << written;
        EXPECT_EQ(Compact(JsonApi::DeserializeDom(written)), written);
    }
}

TEST(JsonParser, WriterRefusesANameThatIsNoUtf8) {
    // Built in code rather than read, such names would merge when the text is read.
    auto dict = std::make_shared<JsonDict>();
    dict->Set("\xCD", 1);
    dict->Set("\xBA", 2);
    try {
        JsonApi::SerializeDom(dict);
        ADD_FAILURE() << "written";
    } catch (const JsonSerializationException& e) {
        EXPECT_STREQ(e.what(), "A member name is not valid UTF-8.");
    }
    auto fine = std::make_shared<JsonDict>();
    // The name joins an accented letter and a lone surrogate in its three-byte form. The writer
    // accepts that form in names, as it does in values.
    fine->Set("\xC3\xA9\xED\xA0\x80", JsonValue(std::string("\xFF"))); // a text value is replaced, not refused
    EXPECT_EQ(Compact(fine), R"({"\u00e9\ud800":"\ufffd"})");
}

TEST(JsonParser, WriterStopsAtTheNestingLimit) {
    auto build = [](int depth) {
        // The innermost empty list is already one level, so the loop adds depth - 1 more. The
        // limit of 100 is the same one the parser tests expect, so a tree the writer accepts is
        // not too deep to be read back.
        JsonValue value = std::make_shared<JsonList>();
        for (int i = 1; i < depth; ++i) {
            auto outer = std::make_shared<JsonList>();
            outer->push_back(value);
            value = outer;
        }
        return value;
    };
    EXPECT_NO_THROW(JsonApi::SerializeDom(build(100)));
    EXPECT_THROW(JsonApi::SerializeDom(build(101)), JsonSerializationException);
    // A tree that holds itself would otherwise never end.
    auto cyclic = std::make_shared<JsonList>();
    cyclic->push_back(cyclic);
    EXPECT_THROW(JsonApi::SerializeDom(cyclic), JsonSerializationException);
    // The list owns a pointer to itself, so its reference count would never reach zero. Clearing
    // it breaks the cycle and lets the memory go.
    cyclic->clear();
}

TEST(JsonParser, DoublesSurviveARoundTrip) {
    // A whole number is written without a point and so reads back as an integer.
    const double values[] = {0.1,
                             1.0 / 3.0,
                             1e20,
                             1e-5,
                             5e-324,
                             1.7976931348623157e308,
                             -123.456e-78,
                             2.2250738585072014e-308,
                             0.1f,
                             1e15,
                             9007199254740992.0,
                             4.35,
                             -0.0,
                             0.0};
    for (double v : values) {
        std::string text = Compact(v);
        JsonValue back = JsonApi::DeserializeDom(text);
        // Whole values such as 9007199254740992 come back as Int64 and are converted, the others
        // as Double. The fallback -1 is not among the values, so an unexpected kind fails the
        // comparison.
        double read = back.AsInt64() ? static_cast<double>(*back.AsInt64()) : back.AsDouble() ? *back.AsDouble() : -1;
        // Compares the bits because 0.0 == -0.0 holds, and a lost sign would go unnoticed with an
        // ordinary comparison.
        EXPECT_EQ(std::memcmp(&read, &v, sizeof v), 0) << text;
    }
}

namespace {
// A process locale that writes and reads numbers with a decimal comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 is a group size, not the digit: digits are grouped in threes, so
    // 1234567.25 would appear as 1.234.567,25.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(JsonParser, NumbersIgnoreTheProcessLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The call returns
    // the former global locale, which is needed to put it back.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    JsonValue value = JsonApi::DeserializeDom("[2.5, 1234567.25]");
    std::string written = Compact(value);
    auto dict = std::make_shared<JsonDict>();
    // A number held as text is converted when GetDouble reads it, a separate conversion from that
    // of the parser. If it failed, the fallback 0 would differ from the expected 2.5.
    dict->Set("n", "2.5");
    double fromText = dict->GetDouble("n", 0);
    // Must come before the assertions: ASSERT_NE leaves the test at once on failure, and the
    // decimal comma would then stay in force for the tests that run later.
    std::locale::global(previous);

    ASSERT_NE(value.ListOrNull(), nullptr);
    EXPECT_EQ(value.ListOrNull()->GetDouble(0, 0), 2.5);
    EXPECT_EQ(written, "[2.5,1234567.25]");
    EXPECT_EQ(fromText, 2.5);
}

TEST(JsonParser, LastErrorIsPerThread) {
    JsonApi::DeserializeDom("]");
    // Both start values differ from what the worker should store, so the checks cannot pass unless
    // it stored them. The join below makes them readable here without a race.
    int32_t otherIndex = 7;
    bool otherSuccess = false;
    std::thread worker([&] {
        JsonApi::DeserializeDom("[1]");
        otherIndex = JsonApi::GetLastErrorIndex();
        otherSuccess = JsonApi::LastDecodeSuccessful();
    });
    worker.join();
    EXPECT_EQ(otherIndex, -1);
    EXPECT_TRUE(otherSuccess);
    EXPECT_FALSE(JsonApi::LastDecodeSuccessful());
    EXPECT_EQ(JsonApi::GetLastErrorIndex(), 0);
}

TEST(JsonParser, ParsesAndWritesOnSeveralThreadsAtOnce) {
    // Each thread parses and writes its own documents; with shared state the
    // outputs would mix.
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    // Each thread writes only to its own element, and the totals are read after all joins, so no
    // lock is needed.
    std::vector<int> mismatches(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < 300; ++i) {
                std::string text = "{\"thread\":" + std::to_string(t) + ",\"list\":[" + std::to_string(i) + ",\"x\"]}";
                JsonValue value = JsonApi::DeserializeDom(text);
                JsonContext context;
                context.RemoveWhitespace = true;
                // The input is already compact and its members are in order, so the written text
                // must equal it character by character.
                if (JsonApi::SerializeDom(value, context) != text || !JsonApi::LastDecodeSuccessful()) ++mismatches[t];
                // Alternating a success with a failure switches the recorded index between -1 and
                // 0 in every round, so an outcome taken from another thread would be likely to
                // show.
                JsonApi::DeserializeDom("}");
                if (JsonApi::GetLastErrorIndex() != 0) ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[t], 0) << t;
}

TEST(JsonParser, BuilderCapacityIsASetting) {
    int32_t previous = JsonApi::BuilderCapacity();
    // Holds only while nothing earlier in the process has changed the setting; 2000 is the value
    // before any call to SetBuilderCapacity here.
    EXPECT_EQ(previous, 2000);
    JsonApi::SetBuilderCapacity(16);
    EXPECT_EQ(JsonApi::BuilderCapacity(), 16);
    // The text is longer than the 16 set above and must still come out whole: the capacity is a
    // starting size, not a limit.
    EXPECT_EQ(Compact(JsonApi::DeserializeDom("[\"a longer text than sixteen characters\"]")),
              "[\"a longer text than sixteen characters\"]");
    // The setting outlives the test. The checks above are EXPECT, which continue after a mismatch,
    // so the former value is restored then too.
    JsonApi::SetBuilderCapacity(previous);
}

TEST(JsonParser, PartsOfAParsedTreeOutliveItOnAnyThread) {
    // Parsed containers share the memory of their parse: what is kept of a tree
    // must stay whole when the rest goes, and grow like any other container.
    std::string text = "[";
    for (int i = 0; i < 3000; ++i)
        text += (i ? "," : "") + std::string(R"({"n":)") + std::to_string(i) +
                R"(,"inner":{"a":[1,2],"t":"a text longer than the short-text buffer"}})";
    text += "]";
    std::vector<JsonDictPtr> kept;
    std::vector<JsonListPtr> keptLists;
    // Declared outside the block so that it can be joined after it; a thread object destroyed
    // while still joinable ends the process.
    std::thread destroyer;
    {
        JsonValue tree = JsonApi::DeserializeDom(text);
        // This reference does not keep the list alive and must not be used once the tree has been
        // moved to the other thread. The pointers collected below are owners and stay valid.
        const JsonList& list = *tree.ListOrNull();
        ASSERT_EQ(list.size(), 3000u);
        // Takes the elements 0, 997, 1994 and 2991, which makes the four parts expected later and
        // spreads them over the whole parse.
        for (size_t i = 0; i < list.size(); i += 997) {
            kept.push_back(list[i].DictOrNull()->GetDict("inner"));
            keptLists.push_back(kept.back()->GetList("a"));
        }
        // The rest of the tree goes on another thread while this one parses again.
        destroyer = std::thread([doomed = std::move(tree)]() mutable { doomed = JsonValue(); });
        EXPECT_EQ(Compact(JsonApi::DeserializeDom(R"({"again":[1]})")), R"({"again":[1]})");
    }
    // Waits until the other thread has let go of the tree, so the checks below see the kept parts
    // after the rest has been released.
    destroyer.join();
    ASSERT_EQ(kept.size(), 4u);
    for (size_t k = 0; k < kept.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Compact(JsonValue(kept[k])), R"({"a":[1,2],"t":"a text longer than the short-text buffer"})");
        for (int i = 0; i < 20; ++i)
            kept[k]->Set("g" + std::to_string(i), i);
        keptLists[k]->push_back(3);
        // The two parsed members and the twenty added ones make 22, so growing the dictionary lost
        // none of the old members.
        EXPECT_EQ(kept[k]->size(), 22u);
        EXPECT_EQ(kept[k]->GetInt("g19", 0), 19);
        EXPECT_EQ(Compact(JsonValue(keptLists[k])), "[1,2,3]");
    }
}
