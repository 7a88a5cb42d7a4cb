#include <gtest/gtest.h>

#include "storage/files/UnbufferedStreamReader.h"
#include "storage/io/TestStreams.h"
#include "storage/json/text/TessalJson.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TestRecords.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using storage::Value;
using storage::ValueDict;

namespace {

Value Dict(std::initializer_list<std::pair<std::string, Value>> entries) {
    ValueDict d;
    for (const auto& [k, v] : entries)
        d.Add(k, v);
    return Value(std::move(d));
}

} // namespace

TEST(TessalJson, LenientReadingTable) {
    struct Case {
        const char* json;
        Value expected;
    };
    const Case cases[] = {
        {"", Value()},
        {" 42 ", Value(int64_t{42})},
        {"{}xyz", Dict({})},
        {"1e5", Value(100000.0)},
        {"-", Value(int64_t{0})},
        {"1.5e3", Value(1500.0)},
        {"2.0", Value(2.0)},
        {"9223372036854775808", Value(9223372036854775808.0)},
        {"-9223372036854775808", Value(INT64_MIN)},
        {"12abc", Value(int64_t{0})},
        {"1.2.3", Value(0.0)},
        {"[1,,2,]", Value::List({int64_t{1}, int64_t{2}})},
        {"{,\"a\":1,}", Dict({{"a", int64_t{1}}})},
        {"{\"a\" 1}", Value()},
        {"{a:1}", Value()},
        {"[1}]", Value::List({int64_t{1}, Value()})},
        // The failed object stops before 2; the array goes on from there.
        {"[1, {\"a\" 2}, 3]", Value::List({int64_t{1}, Value(), int64_t{2}, Value(), int64_t{3}})},
        {"\"ab", Value("ab")},
        {"\"a\\qb\\sc\"", Value("abc")},
        {"\"\\u00E9\\u00e9\"", Value("\xC3\xA9\xC3\xA9")},
        {"\"\\ud83d\\ude00\"", Value("\xF0\x9F\x98\x80")},
        {"\"\\ud83d!\"", Value("\xEF\xBF\xBD!")},
        {"\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", Value("/\b\f\n\r\t\"\\")},
        {"true", Value(true)},
        {"True", Value()},
        {"nul", Value()},
        {"[1 : 2]", Value::List({int64_t{1}, int64_t{2}})},
        {"{\"k\":[true,false,null]}", Dict({{"k", Value::List({true, false, Value()})}})},
        {"[\"unterminated", Value()},
        {"{\"a\":1", Value()},
        {"{\"x\":1,\"x\":2}", Dict({{"x", int64_t{2}}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TessalJson::Deserialize(c.json), c.expected) << c.json;
    EXPECT_EQ(TessalJson::Deserialize(nullptr), Value());
}

// Senders other than our writer put exponents on numbers without a point, and
// integers past 64 bits: both read as the double they are. Only words that are no
// number stay 0.
TEST(TessalJson, NumbersWithAnExponentOrPast64BitsReadAsTheirValue) {
    struct Case {
        const char* json;
        Value expected;
    };
    const Case cases[] = {
        {"1e5", Value(1e5)},
        {"20E1", Value(200.0)},
        {"-2e-3", Value(-0.002)},
        {"1E+2", Value(100.0)},
        {"0e1", Value(0.0)},
        {"123e65", Value(123e65)},
        {"100000000000000000000", Value(1e20)},
        {"-123123123123123123123123123123", Value(-123123123123123123123123123123.0)},
        {"{\"n\":3e2}", Dict({{"n", Value(300.0)}})},
        {"[1e1,2]", Value::List({Value(10.0), int64_t{2}})},
        {"42", Value(int64_t{42})},
        {"-0", Value(int64_t{0})},
        // no number: 0 as before
        {"1e999", Value(int64_t{0})},
        {"1e", Value(int64_t{0})},
        {"1e+", Value(int64_t{0})},
        {"1ee2", Value(int64_t{0})},
        {"-e2", Value(int64_t{0})},
        {"-Infinity", Value(int64_t{0})},
        {"-NaN", Value(int64_t{0})},
        {"0x10", Value(int64_t{0})},
        {"1e5x", Value(int64_t{0})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TessalJson::Deserialize(c.json), c.expected) << c.json;
}

TEST(TessalJson, ErrorsAreRaisedOnlyWhereTheTextEndsTooEarly) {
    const char* cases[] = {"   ", "[1, ", "{\"a\": ", "\"\\u12", "\"\\u12G4\""};
    for (const char* json : cases)
        EXPECT_THROW(TessalJson::Deserialize(json), FormatException) << json;
}

TEST(TessalJson, NestingBeyondTheCapFailsTheParse) {
    std::string ok(TessalJson::kMaxDepth, '['), deep(TessalJson::kMaxDepth + 1, '[');
    EXPECT_NO_THROW(TessalJson::Deserialize(ok));
    EXPECT_THROW(TessalJson::Deserialize(deep), FormatException);
    std::string objects;
    for (int i = 0; i < 5000; ++i)
        objects += "{\"a\":";
    EXPECT_THROW(TessalJson::Deserialize(objects), FormatException) << "no stack exhaustion";
}

TEST(TessalJson, IgnoringCaseMergesKeys) {
    Value merged = TessalJson::Deserialize("{\"Key\":1,\"key\":2}", true);
    ASSERT_TRUE(merged.IsDict());
    EXPECT_EQ(merged.AsDict()->size(), 1u);
    EXPECT_EQ(*merged.AsDict()->Find("KEY"), Value(int64_t{2}));
    Value exact = TessalJson::Deserialize("{\"Key\":1,\"key\":2}", false);
    EXPECT_EQ(exact.AsDict()->size(), 2u);
}

TEST(TessalJson, ReadsOnlyAsFarAsTheValueFromAStream) {
    storagetest::ForwardOnlyStream stream(std::string("{\"a\":[1,2]}REST"));
    Tessal::Common::Utility::UnbufferedStreamReader reader(stream);
    Value value = TessalJson::Deserialize(reader);
    EXPECT_TRUE(value.IsDict());
    EXPECT_EQ(stream.Consumed(), 11u);
}

TEST(TessalJson, ABrokenCharacterReadsAlikeFromAStreamAndFromMemory) {
    const std::string text = "{\"text\":\"a\xC3\",\"number\":5}";
    Value inMemory = TessalJson::Deserialize(text);
    storagetest::ForwardOnlyStream stream(text);
    Tessal::Common::Utility::UnbufferedStreamReader reader(stream);
    Value fromStream = TessalJson::Deserialize(reader);
    ASSERT_TRUE(fromStream.IsDict());
    EXPECT_EQ(fromStream, inMemory);
    EXPECT_EQ(*fromStream.AsDict()->Find("number"), Value(int64_t{5}));
    EXPECT_EQ(*fromStream.AsDict()->Find("text"), Value("a\xEF\xBF\xBD"));
}

TEST(TessalJson, IndentedAndCompactOutput) {
    Value value = Dict({{"a", int64_t{1}}, {"b", Value::List({int64_t{1}, int64_t{2}})}});
    EXPECT_EQ(TessalJson::Serialize(ValueRef::Of(value), nullptr, true),
              "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(TessalJson::Serialize(ValueRef::Of(value), nullptr, false), "{\"a\":1,\"b\":[1,2]}");
    struct Case {
        Value value;
        const char* json;
    };
    const Case cases[] = {
        {Value("\t\xC3\xA9/\x0B\"\\"), "\"\\t\\u00e9/\\u000b\\\"\\\\\""},
        {Value("\xF0\x9F\x98\x80\x7F"), "\"\\ud83d\\ude00\\u007f\""},
        // Broken UTF-8 is written as U+FFFD, once per broken sequence; unlike the tree
        // writer's, an encoded surrogate is broken too.
        {Value("\xE2\x82!"), "\"\\ufffd!\""},
        {Value("\xED\xA0\x80"), "\"\\ufffd\\ufffd\\ufffd\""},
        {Value("\xFF\xC3\xA9"), "\"\\ufffd\\u00e9\""},
        {Value(true), "true"},
        {Value(u'x'), "\"x\""},
        {Value(), "null"},
        {Value::List({}), "[]"},
        {Dict({}), "{}"},
        {Value(0.5f), "0.5"},
        {Value(1e20), "1.0E+20"},
        {Value(-1.5e-7), "-1.5E-07"},
        {Value(1.7976931348623157e308), "1.7976931348623157E+308"},
        {Value(3e10f), "3.0E+10"},
        {Value(uint64_t{18446744073709551615u}), "18446744073709551615"},
        {Value(std::vector<uint8_t>{255}), "\"/w==\""},
        {Value::Box(std::string("boxed")), "\"boxed\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TessalJson::Serialize(ValueRef::Of(c.value), nullptr, false), c.json);
        EXPECT_EQ(TessalJson::Serialize(ValueRef::Of(c.value), nullptr, true), c.json) << "the same when indenting";
    }
}

TEST(TessalJson, WrittenNumbersReadBackAsTheSameNumber) {
    // Written in the general form, a double with an exponent and no point would read
    // back as the integer 0; it gets a point so that it reads back as itself.
    const double cases[] = {1e20, 1e15, 1e-7, 0.1, 2.0, -3.25e200, 1.7976931348623157e308, 5e-324};
    for (double d : cases) {
        std::string text = TessalJson::Serialize(ValueRef::Of(Value(d)), nullptr, false);
        Value back = TessalJson::Deserialize(text);
        double read = back.Is<double>() ? back.Get<double>() : static_cast<double>(back.Get<int64_t>());
        EXPECT_NEAR(read, d, std::abs(d) * 1e-14) << text;
        EXPECT_NE(read, 0.0) << text;
    }
}
