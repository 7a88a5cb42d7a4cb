/*
 * Pins down the JSON parser, writer and value types through tables of inputs and exact expected
 * results. Valid text is parsed and written back; invalid text must give a message and a byte
 * offset; values built in code are written and, in several tests, parsed again. The recurring
 * concerns are number fidelity (exact 64-bit integers, signed zero, floats that survive a trip
 * through text) and strict input checking. The tests share no state, except that one switches the
 * process locale and puts it back.
 */
#include "engine/resources/Json.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using engine::Json;
using engine::JsonError;
using engine::JsonObject;
using engine::JsonStyle;
using engine::JsonType;
using engine::JsonValue;

namespace {

// A parse failure is returned as text instead of raising an assertion, so the comparison in the
// caller prints the parser's reason beside the expected output.
std::string RoundTrip(std::string_view text) {
    JsonError error;
    auto value = Json::Parse(text, &error);
    if (!value) return "error: " + error.ToString();
    return Json::Write(*value);
}

} // namespace

TEST(Json, ValidDocumentsParseAndWriteBackCompactly) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // Numbers without a fraction or exponent stay exact while they fit int64; 9223372036854775808
    // is 2^63, one too many, so it goes through a double, which holds that power of two exactly.
    // The surrogate pair d83d de00 combines to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, written
    // as four raw UTF-8 bytes. An escaped slash comes back plain, while control characters are
    // escaped again.
    const Case cases[] = {
        {R"({"a":1,"b":[true,false,null],"c":"x"})", R"({"a":1,"b":[true,false,null],"c":"x"})"},
        {" \t\r\n{ \"a\" : [ 1 , 2 ] }\n ", R"({"a":[1,2]})"},
        {R"({"z":1,"a":2,"m":3})", R"({"z":1,"a":2,"m":3})"}, // insertion order kept
        {"[[],{},[{}]]", "[[],{},[{}]]"},
        {"\xEF\xBB\xBF{\"bom\":true}", R"({"bom":true})"},
        {"-0", "-0"},
        {"0", "0"},
        {"1.5e3", "1500"},
        {"1E-7", "1e-07"},
        {"0.1", "0.1"},
        {"-12.25", "-12.25"},
        {"9007199254740993", "9007199254740993"}, // beyond 2^53: only exact int64 keeps it
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9223372036854775808"},
        {"1e-400", "0"},
        {"-1e-400", "-0"},
        {"0.000e5", "0"},
        {"0e400", "0"}, // zero with a huge exponent is still zero
        {"[-0.0e999]", "[-0]"},
        {"17976931348623157" + std::string(292, '0'), "1.7976931348623157e+308"}, // just below the double maximum
        {R"("\u00e9\ud83d\ude00\n\"\\\/\b\f\r\t")", "\"\xC3\xA9\xF0\x9F\x98\x80\\n\\\"\\\\/\\b\\f\\r\\t\""},
        {R"("\u0000\u001f")", R"("\u0000\u001f")"},
        {"\"\xE2\x82\xAC \xF4\x8F\xBF\xBF\"", "\"\xE2\x82\xAC \xF4\x8F\xBF\xBF\""}, // raw UTF-8 up to U+10FFFF
        {R"("")", R"("")"},
        {"true", "true"},
        {"null", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.input), c.expected) << c.input;
}

TEST(Json, InvalidDocumentsFailWithReasonAndPosition) {
    struct Case {
        // A std::string, not a C string, so that inputs with an embedded NUL keep their full
        // length; such a byte must be reported and must not end the text early.
        std::string input;
        std::string message; // a part of the error text
        size_t offset;
    };
    const Case cases[] = {
        {"", "expected a value", 0},
        {"   ", "expected a value", 3},
        {R"({"a":1,})", "expected a string key", 7},
        {"[1,]", "expected a value", 3},
        {"[1 2]", "expected ',' or ']'", 3},
        {R"({"a" 1})", "expected ':'", 5},
        {R"({"a":1 "b":2})", "expected ',' or '}'", 7},
        {"[1", "unterminated array", 2},
        {R"({"a":1)", "unterminated object", 6},
        {"01", "leading zero", 0},
        {"-", "invalid number", 0},
        {"1.", "digit expected after '.'", 2},
        {"1e", "digit expected in exponent", 2},
        {".5", "expected a value", 0},
        {"+1", "expected a value", 0},
        {"NaN", "expected a value", 0},
        {"Infinity", "expected a value", 0},
        {"tru", "invalid literal", 0},
        {"True", "expected a value", 0},
        {"'a'", "expected a value", 0},
        {"\"abc", "unterminated string", 4},
        {"\"a\x01\"", "control character", 2},
        {"\"a\nb\"", "control character", 2},
        {R"("\x")", "invalid escape", 1},
        {R"("\u12G4")", "invalid hex digit", 5},
        {R"("\u12")", "truncated", 3},
        {R"("\ud800")", "high surrogate", 1},
        {R"("\ud800\u0041")", "high surrogate", 1},
        {R"("\udc00")", "lone low surrogate", 1},
        {R"("\udc00\x")", "lone low surrogate", 1},
        {R"("\ud800\u12")", "truncated", 9},
        {R"("\ud800\u12x4")", "invalid hex digit", 11},
        {"[01]", "leading zero", 1},
        {std::string("\"a\0\"", 4), "control character", 2},
        {std::string("1\0", 2), "unexpected text after the value", 1},
        {"\"\xFF\"", "invalid UTF-8", 1},
        {"\"\xC0\xAF\"", "invalid UTF-8", 1},         // overlong '/'
        {"\"\xED\xA0\x80\"", "invalid UTF-8", 1},     // an encoded surrogate
        {"\"\xF4\x90\x80\x80\"", "invalid UTF-8", 1}, // past U+10FFFF
        {"\"\xE2\x82\"", "invalid UTF-8", 1},         // cut sequence
        {R"({"a":1,"a":2})", "duplicate key \"a\"", 7},
        {"1 2", "unexpected text after the value", 2},
        {"[1],", "unexpected text after the value", 3},
        {"1e999", "number out of range", 0},
        {"-1e999", "number out of range", 0},
        {"// note\n1", "expected a value", 0},
    };
    for (const Case& c : cases) {
        JsonError error;
        EXPECT_FALSE(Json::Parse(c.input, &error)) << c.input;
        // Matches part of the message, so wording around it may change, while the offset below has
        // to be exact.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.input << " -> " << error.message;
        EXPECT_EQ(error.offset, c.offset) << c.input << " -> " << error.message;
    }
}

TEST(Json, ErrorPositionCountsLinesAndColumns) {
    JsonError error;
    ASSERT_FALSE(Json::Parse("{\n  \"a\": 1,\n  x\n}", &error));
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 3u);
    EXPECT_EQ(error.offset, 14u);
    EXPECT_NE(error.ToString().find("line 3, column 3"), std::string::npos);
}

TEST(Json, NestingDeeperThanTheCapFails) {
    struct Case {
        size_t depth;
        size_t cap;
        bool ok;
    };
    // A depth equal to the cap is accepted and one more is refused. The case of 100000 levels
    // shows that the parser stops at the cap and does not first descend through the whole text.
    const Case cases[] = {{256, 256, true}, {257, 256, false}, {2, 2, true}, {3, 2, false}, {100000, 256, false}};
    for (const Case& c : cases) {
        std::string arrays = std::string(c.depth, '[') + std::string(c.depth, ']');
        std::string objects;
        for (size_t i = 0; i < c.depth; ++i)
            objects += "{\"k\":";
        // The innermost value is a plain number, which does not count as a level: 256 objects
        // around a 0 still pass with a cap of 256.
        objects += "0" + std::string(c.depth, '}');
        for (const std::string& text : {arrays, objects}) {
            JsonError error;
            engine::JsonParseOptions options;
            options.maxDepth = c.cap;
            EXPECT_EQ(Json::Parse(text, &error, options).has_value(), c.ok) << c.depth << "/" << c.cap;
            if (!c.ok) {
                EXPECT_NE(error.message.find("nesting deeper than " + std::to_string(c.cap)), std::string::npos);
                // The error points at the first bracket over the cap. Arrays use one byte a level
                // and objects the five bytes of {"k":, so with a cap of 2 the offsets are 2 and
                // 10.
                EXPECT_EQ(error.offset, text[0] == '[' ? c.cap : c.cap * 5);
            }
        }
    }
}

// Covers what the indented style has to keep stable: two spaces a level, empty arrays and objects
// on one line, members in insertion order and no newline at the end. Parsing the indented text
// must also give back an equal value.
TEST(Json, IndentedOutputIsExact) {
    JsonObject inner;
    inner.Set("x", JsonValue(1));
    inner.Set("list", JsonValue(JsonValue::Array{JsonValue(true), JsonValue()}));
    JsonObject root;
    root.Set("name", JsonValue("runner"));
    root.Set("empty", JsonValue::MakeArray());
    root.Set("none", JsonValue::MakeObject());
    root.Set("inner", JsonValue(std::move(inner)));
    const std::string expected = "{\n"
                                 "  \"name\": \"runner\",\n"
                                 "  \"empty\": [],\n"
                                 "  \"none\": {},\n"
                                 "  \"inner\": {\n"
                                 "    \"x\": 1,\n"
                                 "    \"list\": [\n"
                                 "      true,\n"
                                 "      null\n"
                                 "    ]\n"
                                 "  }\n"
                                 "}";
    JsonValue value(std::move(root));
    EXPECT_EQ(Json::Write(value, JsonStyle::Indented), expected);
    EXPECT_EQ(Json::Write(value), R"({"name":"runner","empty":[],"none":{},"inner":{"x":1,"list":[true,null]}})");
    EXPECT_EQ(Json::Parse(expected), value);
}

// JSON has no form for NaN or the infinities, so they are written as null, and bytes that are not
// valid UTF-8 are replaced, so that the output can be parsed whatever the value held.
TEST(Json, WriterAlwaysProducesValidJson) {
    struct Case {
        JsonValue value;
        std::string expected;
    };
    // Each broken byte gives its own U+FFFD, so the cut sequence E2 82 becomes two of them. The
    // literal is split before the b because the hex escape would otherwise take it in as another
    // digit. A value made from a float is written with the digits a float needs, 0.1, while the
    // same number widened to double needs 0.10000000149011612. The largest uint64 does not fit
    // int64 and is written as the nearest double, 2^64.
    const Case cases[] = {
        {JsonValue(std::numeric_limits<double>::quiet_NaN()), "null"},
        {JsonValue(std::numeric_limits<double>::infinity()), "null"},
        {JsonValue(-std::numeric_limits<float>::infinity()), "null"},
        {JsonValue(std::string("a\xFF"
                               "b")),
         "\"a\xEF\xBF\xBD"
         "b\""},
        {JsonValue(std::string("\xE2\x82")), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {JsonValue(std::string("\x01\x7F", 2)), "\"\\u0001\x7F\""},
        {JsonValue(std::string("\0", 1)), "\"\\u0000\""},
        {JsonValue(0.1f), "0.1"},
        {JsonValue(static_cast<double>(0.1f)), "0.10000000149011612"},
        {JsonValue(uint64_t{18446744073709551615u}), "18446744073709551616"},
        {JsonValue(int64_t{-42}), "-42"},
        {JsonValue(1e21), "1e+21"},
    };
    for (const Case& c : cases) {
        std::string written = Json::Write(c.value);
        EXPECT_EQ(written, c.expected);
        EXPECT_TRUE(Json::Parse(written)) << written;
    }
}

TEST(Json, FloatsReadBackBitForBit) {
    // 0x15ae43fd: its shortest text read as a double then narrowed lands on the next float.
    std::vector<float> values = {std::bit_cast<float>(0x15ae43fdu),
                                 std::bit_cast<float>(0x95ae43fdu),
                                 0.1f,
                                 1.0f / 3.0f,
                                 -2.5e-38f,
                                 1.17549435e-38f,
                                 1.4e-45f,
                                 3.4028235e38f,
                                 16777217.0f,
                                 -0.0f,
                                 123456.789f};
    // Unsigned wrap-around gives a repeatable walk over 20000 bit patterns, which reaches
    // subnormals, both signs and the whole exponent range better than a list of round numbers.
    uint32_t bits = 0x9E3779B9u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN and infinities are left out because they are written as null and have no number to
        // read back.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        auto parsed = Json::Parse(Json::Write(JsonValue(f)));
        ASSERT_TRUE(parsed);
        // Reads the text as a double and narrows it afterwards, the path on which rounding twice
        // can land on a neighbouring float; the written digits have to survive both steps.
        float back = static_cast<float>(*parsed->GetDouble());
        // Compares bytes, since == would accept 0.0 in place of -0.0.
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << Json::Write(JsonValue(f));
    }
}

TEST(Json, NumbersIgnoreTheProcessLocale) {
    const CommaLocale comma = CommaDecimalLocale();
    ASSERT_FALSE(comma.name.empty()) << comma.problem;
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer that the query
    // returned.
    std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, comma.name.c_str()));
    // Both directions run while the comma is the decimal sign; a parser or writer that followed
    // the locale would stop at the point or write 1,5, which would split one array element into
    // two.
    auto parsed = Json::Parse("[1.5,-2.25e2]");
    std::string written = Json::Write(JsonValue(JsonValue::Array{JsonValue(1.5), JsonValue(0.25f)}));
    // Restored before the assertions, which leave the test on failure and would otherwise pass the
    // comma locale on to the tests after this one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*(*parsed->GetArray())[0].GetDouble(), 1.5);
    EXPECT_EQ(*(*parsed->GetArray())[1].GetDouble(), -225.0);
    EXPECT_EQ(written, "[1.5,0.25]");
}

TEST(Json, IntegerAccessKeepsExactValuesAndRefusesFractions) {
    struct Case {
        std::string text;
        bool isInteger;
        std::optional<int64_t> value;
    };
    // Being an integer is a matter of how the number was written and stored, while integer access
    // asks whether the value is whole and in range. So 3.0 is not an integer yet yields 3, 3.5
    // yields nothing, and 1e19 yields nothing because int64 ends near 9.22e18. The exponent form
    // of -2^63 is exact as a double and still fits.
    const Case cases[] = {
        {"42", true, 42},
        {"-5", true, -5},
        {"-0", false, 0}, // a double, so its sign survives
        {"-9223372036854775808", true, INT64_MIN},
        {"3.0", false, 3},
        {"3.5", false, std::nullopt},
        {"1e19", false, std::nullopt},
        {"-9.223372036854775808e18", false, INT64_MIN},
        {"\"3\"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        auto value = Json::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->IsInteger(), c.isInteger) << c.text;
        EXPECT_EQ(value->GetInt64(), c.value) << c.text;
    }
    // Exact integers compare exactly, even where their doubles are equal.
    EXPECT_NE(*Json::Parse("9007199254740993"), *Json::Parse("9007199254740992"));
    // An integer and a double holding the same value compare equal, although the two are stored
    // differently.
    EXPECT_EQ(*Json::Parse("3"), *Json::Parse("3.0"));
}

TEST(Json, ObjectsKeepInsertionOrderThroughSetAndErase) {
    JsonObject object;
    for (int i = 0; i < 12; ++i)
        object.Set("k" + std::to_string(i), JsonValue(i)); // past the scan-only size
    // Replacing a value keeps the key's place; k3 is later found at index 2 just because erasing
    // k0 moved the rest down by one.
    object.Set("k3", JsonValue("three"));
    // TryAdd refuses a key that is present, where Set would replace its value.
    EXPECT_FALSE(object.TryAdd("k5", JsonValue(0)));
    EXPECT_TRUE(object.Erase("k0"));
    EXPECT_FALSE(object.Erase("k0"));
    EXPECT_EQ(object.size(), 11u);
    EXPECT_EQ(object.at(0).first, "k1");
    EXPECT_EQ(object.at(2).first, "k3");
    EXPECT_EQ(*object.Find("k3")->GetString(), "three");
    // The last key is looked up after the erase because its position has shifted from 11 to 10; a
    // lookup that kept old positions would miss it or find a neighbour.
    EXPECT_EQ(*object.Find("k11")->GetInt64(), 11);
    EXPECT_EQ(object.Find("k0"), nullptr);
    EXPECT_EQ(object.Find("missing"), nullptr);
    // The copy has to answer lookups by itself, beyond the scan-only size as well.
    JsonObject copy = object;
    EXPECT_EQ(*copy.Find("k11")->GetInt64(), 11);
    EXPECT_EQ(copy, object);
}

// A mismatch is reported as an empty optional or a null pointer, without conversion: asking a text
// for a member is answered like asking for a missing one.
TEST(Json, TypedAccessorsReturnNothingForOtherTypes) {
    JsonValue text("x");
    EXPECT_EQ(text.type(), JsonType::String);
    EXPECT_FALSE(text.GetBool());
    EXPECT_FALSE(text.GetDouble());
    EXPECT_FALSE(text.GetInt64());
    EXPECT_EQ(text.GetArray(), nullptr);
    EXPECT_EQ(text.GetObject(), nullptr);
    EXPECT_EQ(text.Find("a"), nullptr);
    EXPECT_EQ(JsonValue(true).GetString(), nullptr);
}

TEST(Json, FloatAccessRefusesNumbersPastTheFloatRange) {
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    // The largest float is 2^128 - 2^104, and the halfway point to 2^128 is 2^128 - 2^103, about
    // 3.4028235677973366e38. Below it a value rounds down to the maximum; at it, ties go to even
    // and the result would be infinite, so nothing is returned. Too small is not an error: 1e-50
    // becomes 0.
    const Case cases[] = {
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"3.4028235677973362e38", std::numeric_limits<float>::max()}, // just below halfway to 2^128
        {"3.4028235677973366e38", std::nullopt},                      // halfway: rounds to infinity
        {"-1e39", std::nullopt},
        {"1e-50", 0.0f},
        {"0.5", 0.5f},
        {"\"1\"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto value = Json::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->GetFloat(), c.value) << c.text;
    }
}
