#include "storage/json/text/JsonObject.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>

#include <cmath>

using storage::Value;
using storage::ValueDict;
using storage::ValueList;
using Tessal::Common::JsonObject;
using namespace Tessal::Common::Utility;

namespace jsonobjecttest {
struct Opaque {
    int32_t x = 1;
};
BOOST_DESCRIBE_STRUCT(Opaque, (), (x))
} // namespace jsonobjecttest

TEST(JsonObject, IntegerGetterWithDefault) {
    struct Case {
        const char* what;
        Value member; // none: the member is missing
        int32_t expected;
    };
    const Case cases[] = {
        {"number", Value(int64_t{12}), 12},
        {"text", Value("12"), 12},
        {"text with spaces", Value(" -12 "), -12},
        {"not a number", Value("x"), 5},
        {"missing", Value(), 5},
        {"out of range", Value(int64_t{3000000000}), 5},
        {"double rounds to even", Value(2.5), 2},
        {"boolean", Value(true), 1},
        {"list", Value::List({Value(int64_t{1})}), 5},
    };
    for (const auto& c : cases) {
        JsonObject json;
        if (!c.member.IsNull()) json.Set("n", c.member);
        EXPECT_EQ(json.Get<int32_t>("n", 5), c.expected) << c.what;
    }
}

TEST(JsonObject, BooleanAndTextGetters) {
    auto json = JsonObject::Deserialize(R"({"a": "true", "b": 1, "c": "False", "d": "yes", "e": 0.5, "f": 3})");
    struct Case {
        const char* key;
        bool expected;
    };
    for (const Case& c : {Case{"a", true}, Case{"b", true}, Case{"c", false}, Case{"d", false}, Case{"e", true}})
        EXPECT_EQ(json.Get<bool>(c.key, false), c.expected) << c.key;
    EXPECT_EQ(json.Get<std::string>("f", ""), "3"); // numbers become text
    EXPECT_EQ(json.Get<std::string>("a", ""), "true");
    EXPECT_EQ(json.Get<int64_t>("f"), 3);
}

TEST(JsonObject, FloatingAndFlagGettersConvertAsTheGeneralConversionDoes) {
    struct Case {
        const char* what;
        Value member;
        double expected; // with the default -1
    };
    const Case cases[] = {
        {"group separators", Value("1,000.5"), 1000.5},
        {"exponent with spaces", Value(" 2.5e3 "), 2500.0},
        {"the invariant word", Value("Infinity"), HUGE_VAL},
        {"a short word the culture does not know", Value("inf"), -1.0},
        {"lower-case not-a-number", Value("nan"), -1.0},
        {"beyond the range", Value("1e400"), -1.0},
        {"a character", Value(u'x'), -1.0},
        {"an integer", Value(int64_t{7}), 7.0},
    };
    for (const auto& c : cases) {
        JsonObject json;
        json.Set("d", c.member);
        EXPECT_EQ(json.Get<double>("d", -1.0), c.expected) << c.what;
    }
    // A character has no flag either.
    JsonObject json;
    json.Set("c", Value(u'x'));
    EXPECT_FALSE(json.Get<bool>("c", false));
    EXPECT_THROW(json.Get<bool>("c"), InvalidCastException);
    EXPECT_EQ(json.Get<int32_t>("c", 0), 120); // its code does convert to an integer
}

TEST(JsonObject, DatesReadAsUtc) {
    auto json = JsonObject::Deserialize(
        R"({"plain": "2018-05-01T10:00:00", "offset": "2018-05-01T12:00:00+02:00", "bad": "someday"})");
    const DateTime expected(2018, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(json.Get<DateTime>("plain"), expected);
    EXPECT_EQ(json.Get<DateTime>("plain").Kind(), DateTimeKind::Utc);
    EXPECT_EQ(json.Get<DateTime>("offset"), expected);
    EXPECT_EQ(json.Get<DateTime>("bad", DateTime::MinValue()), DateTime::MinValue());
    EXPECT_THROW(json.Get<DateTime>("bad"), FormatException);
}

TEST(JsonObject, NestedObjectsShareTheirDictionary) {
    auto outer = JsonObject::Deserialize(R"({"inner": {"a": 1}, "list": [1, "two"]})");
    auto inner = outer.Get<JsonObject>("inner");
    EXPECT_EQ(inner.Get<int64_t>("a"), 1);
    inner.Set("a", Value(int64_t{2}));
    EXPECT_EQ(JsonObject::Get<int64_t>(outer["inner"], "a"), 2); // the outer object sees the change
    EXPECT_EQ(outer.Get<ValueList>("list").size(), 2u);
    // Static getters accept anything: a non-dictionary simply has no members.
    EXPECT_FALSE(JsonObject::HasKey(outer["list"], "a"));
    EXPECT_EQ(JsonObject::Get<int32_t>(outer["list"], "a", 9), 9);
    EXPECT_EQ(JsonObject::Get<int32_t>(Value(), "a", 9), 9);
}

TEST(JsonObject, MissingMembersRaiseOnlyWithoutADefault) {
    JsonObject json;
    json.Set("none", Value());
    EXPECT_THROW(json.Get<std::string>("missing"), InvalidCastException);
    EXPECT_THROW(json.Get<std::string>("none"), InvalidCastException);
    std::string text = "stale";
    EXPECT_FALSE(json.TryGet("missing", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(json.Get<std::string>("missing", "d"), "d");
    EXPECT_TRUE(json["missing"].IsNull());
    EXPECT_TRUE(json.HasKey("none"));
    json.Remove("none");
    EXPECT_FALSE(json.HasKey("none"));
}

TEST(JsonObject, SettersStoreWritableValues) {
    JsonObject json;
    json.Set("when", DateTime(2018, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(json.Get<std::string>("when"), "2018-05-01T10:00:00.0000000Z");
    json.Set("record", jsonobjecttest::Opaque{});
    EXPECT_TRUE(json["record"].IsString()); // its text form
    JsonObject child;
    child.Set("x", Value(int64_t{1}));
    json.Set("child", child);
    EXPECT_TRUE(json["child"].IsDict());
    json.Set("n", Value(int64_t{4}));
    json.Set("n", Value("replaced"));
    EXPECT_EQ(json.Get<std::string>("n"), "replaced");
    EXPECT_TRUE(json.CanSerialize());

    struct Case {
        const char* what;
        Value value;
        bool writable;
    };
    const Case cases[] = {
        {"none", Value(), true},
        {"text", Value("a"), true},
        {"float", Value(1.5f), true},
        {"list of numbers", Value::List({Value(int32_t{1}), Value(uint64_t{2})}), true},
        {"list holding a date", Value::List({Value(DateTime(2018, 5, 1))}), false},
        {"record", Value::Box(jsonobjecttest::Opaque{}), false},
        {"dictionary of lists", Value(ValueDict{{"a", Value::List({})}}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonObject::CanSerialize(c.value), c.writable) << c.what;
}

TEST(JsonObject, ParsingAndWriting) {
    EXPECT_TRUE(JsonObject::Deserialize("").Dictionary()->empty());
    EXPECT_THROW(JsonObject::Deserialize("[1, 2]"), InvalidCastException);
    EXPECT_THROW(JsonObject::FromValue(Value("text")), InvalidCastException);
    auto json = JsonObject::Deserialize(R"({"Key": 1})");
    EXPECT_FALSE(json.HasKey("key")); // keys are case-sensitive
    EXPECT_EQ(json.Serialize(), "{\n  \"Key\": 1\n}");
    JsonObject shared(json.Dictionary());
    shared.Set("other", Value(true));
    EXPECT_TRUE(json.HasKey("other"));
}
