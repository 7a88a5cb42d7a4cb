#include <gtest/gtest.h>

#include "storage/json/text/TessalJson.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"
#include "support/TimeTestSupport.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using serialtest::Color;
using serialtest::Inner;
using storage::Value;
using storage::ValueDict;

namespace converttest {

struct Shape {
    virtual ~Shape() = default;
    virtual int32_t Corners() const = 0;
};
BOOST_DESCRIBE_STRUCT(Shape, (), ())

struct Square : Shape {
    int32_t side = 0;
    int32_t Corners() const override { return 4; }
};
BOOST_DESCRIBE_STRUCT(Square, (Shape), (side))

struct Badge {
    Badge(std::string n, int32_t l) : name(std::move(n)), level(l) {}
    std::string name;
    int32_t level;
    int32_t extra = 0;
};
BOOST_DESCRIBE_STRUCT(Badge, (), (name, level, extra))
STORAGE_CONSTRUCTORS(Badge, storage::Constructor<Badge, std::string, int32_t>({"name", "level"}))

struct Target {
    int32_t count = 11;
    int64_t big = 0;
    uint8_t small = 0;
    uint64_t huge = 0;
    bool flag = false;
    char16_t letter = u'-';
    double real = 0;
    float single = 0;
    storage::Decimal money;
    std::string text = "unset";
    Color color = Color::Red;
    DateTime when;
    DateTimeOffset whenOffset;
    storage::Guid id;
    std::vector<uint8_t> blob;
    std::vector<int32_t> list;
    std::set<int32_t> set;
    std::map<Color, int32_t> byColor;
    std::map<int32_t, std::string> byNumber;
    std::vector<char16_t> chars;
    std::optional<int32_t> maybe = 5;
    Inner inner;
    std::shared_ptr<Shape> shape;
    std::vector<std::shared_ptr<Badge>> badges;
    Value anything;
};
BOOST_DESCRIBE_STRUCT(Target, (),
                      (count, big, small, huge, flag, letter, real, single, money, text, color, when, whenOffset, id,
                       blob, list, set, byColor, byNumber, chars, maybe, inner, shape, badges, anything))

struct Names {
    std::string firstName;
    std::string FirstName;
    int32_t ab = 0;
};
BOOST_DESCRIBE_STRUCT(Names, (), (firstName, FirstName, ab))

} // namespace converttest

using namespace converttest;

namespace {

// The member after conversion, as compact JSON.
std::string MemberJson(const Target& t, std::string_view member) {
    for (const auto& f : storage::TypeOf<Target>().Record().fields)
        if (f.name == member) return TessalJson::Serialize(ValueRef{f.type, f.Address(&t)}, nullptr, false);
    return "<no member>";
}

Value Document(std::string_view member, const Value& value) {
    ValueDict d(true);
    d.Add(std::string(member), value);
    return Value(std::move(d));
}

Value Json(std::string_view text) {
    return TessalJson::Deserialize(text, true);
}

} // namespace

TEST(ConvertValue, RulesTable) {
    ScopedTimeZone zone(kPlusTwoRule);
    struct Case {
        const char* member;
        Value input;
        const char* expected;          // the member as JSON afterwards, or none when it fails
        const char* cause = nullptr;   // a part of the innermost message when it fails
        const char* ignored = nullptr; // the member with ignoreErrors
    };
    storage::Guid guid = *storage::Guid::TryParse("00112233-4455-6677-8899-aabbccddeeff");
    const Case cases[] = {
        // numbers: range-checked, floats rounded halves to even, text parsed invariantly
        {"count", Value(int64_t{3}), "3"},
        {"count", Value(int64_t{3000000000}), nullptr, "too large or too small", "0"},
        {"count", Value(2.5), "2"},
        {"count", Value(3.5), "4"},
        {"count", Value(-2.5), "-2"},
        {"count", Value(" -17 "), "-17"},
        {"count", Value("1,000"), nullptr, "correct format", "0"},
        {"count", Value("99999999999"), nullptr, "too large or too small", "0"},
        {"count", Value(true), "1"},
        {"count", Value(u'A'), "65"},
        {"count", Value(), nullptr, nullptr, "0"},
        {"count", Value(DateTime()), nullptr, "Invalid cast", "0"},
        {"small", Value(int64_t{-1}), nullptr, "too large or too small", "0"},
        {"small", Value(int32_t{255}), "255"},
        {"huge", Value(int64_t{-1}), nullptr, "too large or too small", "0"},
        {"huge", Value(uint64_t{18446744073709551615u}), "18446744073709551615"},
        {"big", Value(*storage::Decimal::Parse("2.5")), "2"},
        {"real", Value(int64_t{3}), "3"},
        {"real", Value("1,234.5e1"), "12345"},
        {"real", Value("abc"), nullptr, "correct format", "0"},
        {"single", Value(0.1), "0.1"},
        {"money", Value(0.1), "0.1"},
        {"money", Value(1e30), nullptr, "too large or too small", "0"},
        {"money", Value(" 12.50 "), "12.50"},
        {"flag", Value("tRUe"), "true"},
        {"flag", Value(int64_t{0}), "false"},
        {"flag", Value(2.0), "true"},
        {"flag", Value("yes"), nullptr, "valid Boolean", "false"},
        {"flag", Value(u'x'), nullptr, "Invalid cast", "false"},
        {"letter", Value("q"), "\"q\""},
        {"letter", Value("qq"), nullptr, "exactly one character", "\"\\u0000\""},
        {"letter", Value(int64_t{66}), "\"B\""},
        // text: basic values become their standard text
        {"text", Value(int64_t{5}), "\"5\""},
        {"text", Value(true), "\"True\""},
        {"text", Value(1.5), "\"1.5\""},
        {"text", Value(guid), "\"00112233-4455-6677-8899-aabbccddeeff\""},
        {"text", Value(DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Utc)), "\"05/01/2019 10:00:00\""},
        {"text", Value(), "\"\""},
        {"text", Value::List({}), nullptr, "No suitable collection initializer found in std::string", "\"\""},
        // enumerations: names in any case, flag lists, any decimal text, defined numbers only
        {"color", Value("green"), "\"Green\""},
        {"color", Value("Red, blue"), "\"Red, Blue\""},
        {"color", Value("99"), "\"99\""},
        {"color", Value(int64_t{2}), "\"Green\""},
        {"color", Value(int64_t{99}), nullptr, "Enum value not defined", "\"0\""},
        {"color", Value(int64_t{3}), nullptr, "Enum value not defined", "\"0\""},
        {"color", Value("Purple"), nullptr, "Purple", "\"0\""},
        {"color", Value(1.0), nullptr, "Invalid cast", "\"0\""},
        // dates: no zone means UTC, a zone is converted to UTC
        {"when", Value("2019-05-01T10:00:00Z"), "\"2019-05-01T10:00:00.0000000Z\""},
        {"when", Value("2019-05-01T10:00:00+02:00"), "\"2019-05-01T08:00:00.0000000Z\""},
        {"when", Value("2019-05-01 10:00"), "\"2019-05-01T10:00:00.0000000Z\""},
        {"when", Value(" 2019-05-01 10:00 "), "\"2019-05-01T10:00:00.0000000Z\""},
        {"when", Value("someday"), nullptr, "valid DateTime", "\"0001-01-01T00:00:00.0000000Z\""},
        {"whenOffset", Value("2019-05-01T10:00:00+02:00"), "\"2019-05-01T10:00:00.0000000+02:00\""},
        {"whenOffset", Value("Wed, 01 May 2019 10:00:00 GMT"), "\"2019-05-01T10:00:00.0000000+00:00\""},
        {"whenOffset", Value("2019-05-01T10:00:00-5"), "\"2019-05-01T10:00:00.0000000-05:00\""},
        {"whenOffset", Value("2019-05-01"), "\"2019-05-01T00:00:00.0000000+00:00\""},
        {"whenOffset", Value(DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Utc)),
         "\"2019-05-01T10:00:00.0000000+00:00\""},
        // a local or unmarked date-time takes the device's offset at that time
        {"whenOffset", Value(DateTime(2019, 5, 1, 12, 0, 0, DateTimeKind::Local)),
         "\"2019-05-01T12:00:00.0000000+02:00\""},
        {"whenOffset", Value(DateTime(2019, 5, 1, 12, 0, 0)), "\"2019-05-01T12:00:00.0000000+02:00\""},
        // GUIDs and bytes
        {"id", Value("{00112233-4455-6677-8899-AABBCCDDEEFF}"), "\"00112233-4455-6677-8899-aabbccddeeff\""},
        {"id", Value(std::vector<uint8_t>(guid.bytes.begin(), guid.bytes.end())),
         "\"00112233-4455-6677-8899-aabbccddeeff\""},
        {"id", Value("not-a-guid"), nullptr, "32 digits", "\"00000000-0000-0000-0000-000000000000\""},
        {"blob", Value("AQID"), "\"AQID\""},
        {"blob", Value("AQI"), nullptr, "Base-64", "\"\""},
        {"blob", Value::List({int64_t{1}, int64_t{2}}), "\"AQI=\""},
        // collections
        {"list", Json("[1, 2, 3]"), "[1,2,3]"},
        {"list", Json("[1, \"x\"]"), nullptr, "correct format", "[1,0]"},
        {"set", Json("[3, 1, 3]"), "[1,3]"},
        // a dictionary where a list is declared: its entries are key-value pairs, no items
        {"list", Json("{\"a\": 1, \"b\": 2}"), nullptr, "Could not convert [a, 1] to int32_t", "[0,0]"},
        {"set", Json("{\"a\": 1, \"b\": 2}"), nullptr, "Could not convert [a, 1] to int32_t", "[0]"},
        {"badges", Json("{\"name\": \"gold\", \"level\": 3}"), nullptr, "Could not convert [name, \"gold\"] to ",
         "[null,null]"},
        {"byColor", Json("{\"red\": 1, \"Blue\": 2}"), "{\"Red\":1,\"Blue\":2}"},
        {"byColor", Json("{\"Red\": 1, \"red\": 2}"), "{\"Red\":2}"},
        {"byNumber", Json("{\"5\": \"x\", \"-1\": 7}"), "{\"-1\":\"7\",\"5\":\"x\"}"},
        {"byNumber", Json("[1]"), nullptr, "No suitable collection initializer", "{}"},
        // two texts that convert to one key
        {"byNumber", Json("{\"1\": \"a\", \"01\": \"b\"}"), nullptr, "same key", "{}"},
        {"chars", Value("hi"), "\"hi\""},
        {"maybe", Value(), "null"},
        {"maybe", Value(int64_t{9}), "9"},
        {"maybe", Value("x"), nullptr, "correct format", "null"},
        // records
        {"inner", Json("{\"value\": 4, \"label\": \"L\", \"unknown\": 1}"), "{\"value\":4,\"label\":\"L\"}"},
        {"inner", Json("{\"value\": \"x\"}"), nullptr, "correct format", "{\"value\":0,\"label\":\"\"}"},
        {"inner", Value(), "{\"value\":0,\"label\":\"\"}"},
        {"shape", Json("{\"side\": 2}"), nullptr, "No suitable constructor for converttest::Shape", "null"},
        {"badges", Json("[{\"name\": \"gold\", \"level\": 3, \"extra\": 1}]"),
         "[{\"name\":\"gold\",\"level\":3,\"extra\":1}]"},
        {"badges", Json("[{\"name\": \"gold\"}]"), nullptr, "No suitable constructor for converttest::Badge",
         "[{\"name\":\"gold\",\"level\":0,\"extra\":0}]"},
        // values already of the type are taken as they are
        {"anything", Json("{\"a\": [1]}"), "{\"a\":[1]}"},
        {"count", Value(int32_t{8}), "8"},
    };
    for (const auto& c : cases) {
        for (bool ignoreErrors : {false, true}) {
            TessalSerializer serializer;
            serializer.ignoreErrors = ignoreErrors;
            Target target;
            Value document = Document(c.member, c.input);
            std::string label = std::string(c.member) + " from " + TessalJson::Serialize(ValueRef::Of(c.input)) +
                                (ignoreErrors ? " ignoring errors" : "");
            try {
                serializer.ConvertValue(storage::TypeOf<Target>(), document, &target);
                if (c.expected) {
                    EXPECT_EQ(MemberJson(target, c.member), c.expected) << label;
                } else if (ignoreErrors) {
                    EXPECT_EQ(MemberJson(target, c.member), c.ignored) << label;
                } else {
                    ADD_FAILURE() << label << " converted to " << MemberJson(target, c.member);
                }
            } catch (const ConversionException& e) {
                if (c.expected || ignoreErrors) {
                    ADD_FAILURE() << label << " failed: " << e.InnermostMessage();
                    continue;
                }
                EXPECT_NE(std::string(e.what()).find("Could not convert "), std::string::npos) << label;
                EXPECT_NE(std::string(e.what()).find(" to converttest::Target"), std::string::npos) << label;
                ASSERT_TRUE(e.InnerException()) << label;
                try {
                    std::rethrow_exception(e.InnerException());
                } catch (const ConversionException& member) {
                    EXPECT_EQ(std::string(member.what()).rfind("Error assigning " + std::string(c.member) + ". ", 0),
                              0u)
                        << label << ": " << member.what();
                } catch (...) {
                    ADD_FAILURE() << label << ": the cause is not the member's conversion error";
                }
                if (c.cause) {
                    EXPECT_NE(e.InnermostMessage().find(c.cause), std::string::npos)
                        << label << ": " << e.InnermostMessage();
                }
            }
        }
    }
}

TEST(ConvertValue, ExactMessagesOfAFailingMember) {
    TessalSerializer serializer;
    Target target;
    try {
        serializer.ConvertValue(storage::TypeOf<Target>(), Json("{\"count\": 3000000000}"), &target);
        FAIL();
    } catch (const ConversionException& e) {
        try {
            std::rethrow_exception(e.InnerException());
        } catch (const ConversionException& member) {
            EXPECT_STREQ(member.what(), "Error assigning count. Could not convert 3000000000 to int32_t");
        }
    }
    try {
        serializer.ConvertValue(storage::TypeOf<Target>(), Json("{\"count\": null}"), &target);
        FAIL();
    } catch (const ConversionException& e) {
        EXPECT_EQ(e.InnermostMessage(), "Error assigning count. Could not convert null to int32_t")
            << "no rule applied, so there is no deeper cause";
    }
    try {
        serializer.ConvertValue(storage::TypeOf<int32_t>(), Value("x"), &target.count);
        FAIL();
    } catch (const ConversionException& e) {
        EXPECT_STREQ(e.what(), "Could not convert \"x\" to int32_t");
    }
}

TEST(ConvertValue, KeysAreSanitizedAndMatchedIgnoringCase) {
    TessalSerializer serializer;
    Names names = serializer.ConvertValue<Names>(Json("{\"First-Name\": \"x\"}"));
    EXPECT_EQ(names.firstName, "x") << "sanitized to FirstName, compared ignoring case";
    EXPECT_EQ(names.FirstName, "x");

    serializer.ignoreCase = false;
    Names exact = serializer.ConvertValue<Names>(TessalJson::Deserialize("{\"First-Name\": \"x\"}", false));
    EXPECT_EQ(exact.firstName, "");
    EXPECT_EQ(exact.FirstName, "x");

    Names later = serializer.ConvertValue<Names>(TessalJson::Deserialize("{\"a-b\": 1, \"ab\": 2}", false));
    EXPECT_EQ(later.ab, 2);
    Names earlier = serializer.ConvertValue<Names>(TessalJson::Deserialize("{\"ab\": 2, \"a-b\": 1}", false));
    EXPECT_EQ(earlier.ab, 1) << "the later store under the same key wins";
}

TEST(ConvertValue, BindingsBuildTheBoundTypeAndConstructorsTakeParameterKeys) {
    TessalSerializer serializer;
    auto mapping = std::make_shared<TessalSerializerMapping>();
    mapping->Map<Shape>().To<Square>();
    serializer.mapping = mapping;
    Target target = serializer.ConvertValue<Target>(Json("{\"shape\": {\"side\": 3}}"));
    ASSERT_TRUE(target.shape);
    EXPECT_EQ(target.shape->Corners(), 4);
    EXPECT_EQ(static_cast<Square&>(*target.shape).side, 3);

    TessalSerializer plain;
    auto badge = plain.ConvertValue<std::shared_ptr<Badge>>(Json("{\"NAME\": \"n\", \"Level\": 2}"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->name, "n");
    EXPECT_EQ(badge->level, 2);
}

TEST(ConvertValue, IgnoringErrorsReplacesTheConstructedValue) {
    TessalSerializer serializer;
    serializer.ignoreErrors = true;
    Target target = serializer.ConvertValue<Target>(Json("{\"count\": \"x\", \"text\": 4}"));
    EXPECT_EQ(target.count, 0) << "the failing member gets its zero value, not its initializer";
    EXPECT_EQ(target.text, "4");
    EXPECT_EQ(target.maybe, 5) << "members with no key keep what construction gave them";
}
