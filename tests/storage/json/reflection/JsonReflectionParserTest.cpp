#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonList.h"

#include "engine/loop/Debug.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/FieldAttributes.h"
#include "storage/Guid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

using namespace VARNOK::Components::Json;

namespace mapper_test {

enum class Color : int32_t { Red = 0, Green = 1, Blue = 2 };
BOOST_DESCRIBE_ENUM(Color, Red, Green, Blue)

enum class Small : uint8_t { A = 0, B = 1 };
BOOST_DESCRIBE_ENUM(Small, A, B)

struct Basic {
    int32_t a = 0;
    std::string b = "keep";
};
BOOST_DESCRIBE_STRUCT(Basic, (), (a, b))

struct Everything {
    bool flag = false;
    int32_t i32 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    char16_t ch = u'x';
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::optional<int32_t> maybe;
    std::vector<int32_t> list;
    std::vector<std::string> words;
    std::map<std::string, int32_t> scores;
    std::map<Color, int32_t> byColor;
    Color color = Color::Red;
    Color named = Color::Red;
    JsonDictPtr extra;
    JsonListPtr raw;
    storage::Guid id;
    std::vector<uint8_t> bytes;
    Basic nested;
    std::shared_ptr<Basic> shared;
    std::vector<Basic> items;
    std::vector<Color> namedList;
};
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (flag, i32, i16, u32, u16, i8, u8, ch, i64, f, d, text, maybe, list, words, scores, byColor,
                       color, named, extra, raw, id, bytes, nested, shared, items, namedList))
STORAGE_FIELD_ATTRIBUTES(Everything, storage::Field("named").EnumAsString(), storage::Field("namedList").EnumAsString())

struct Unsigned64 {
    uint64_t big = 0;
};
BOOST_DESCRIBE_STRUCT(Unsigned64, (), (big))

struct SmallEnum {
    Small small = Small::B;
};
BOOST_DESCRIBE_STRUCT(SmallEnum, (), (small))

struct Limited {
    std::string soft;
    std::string hard;
    Color color = Color::Green;
};
BOOST_DESCRIBE_STRUCT(Limited, (), (soft, hard, color))
STORAGE_FIELD_ATTRIBUTES(Limited, storage::Field("soft").SizeLimit(5), storage::Field("hard").SizeLimit(5, true),
                         storage::Field("color").EnumAsString().SizeLimit(3))

struct Node {
    int32_t value = 0;
    std::shared_ptr<Node> next;
};
BOOST_DESCRIBE_STRUCT(Node, (), (value, next))

} // namespace mapper_test

using namespace mapper_test;

namespace {

std::string Compact(const JsonValue& value) {
    JsonContext context;
    context.RemoveWhitespace = true;
    return JsonApi::SerializeDom(value, context).value_or("<no JSON form>");
}

template <class T>
std::string Write(const T& obj) {
    JsonContext context;
    context.RemoveWhitespace = true;
    return JsonApi::Serialize(obj, &context).value_or("<no JSON form>");
}

// The member as it is written back after reading `{"<field>": <json>}`.
std::string ReadBack(const std::string& field, const std::string& json) {
    auto object = JsonApi::Deserialize<Everything>("{\"" + field + "\":" + json + "}");
    JsonValue written = Internal::JsonReflectionParser::Serialize(object);
    const JsonValue* member = written.DictOrNull()->Find(field);
    return member ? Compact(*member) : "<missing>";
}

enum class Error { None, Format, Overflow, Argument };

} // namespace

TEST(JsonReflectionParser, ReadRulesTable) {
    struct Case {
        const char* field;
        const char* json;
        const char* written; // the field written back; unused when an error is expected
        Error error = Error::None;
        const char* message = nullptr;
    };
    const Case cases[] = {
        {"i32", "5", "5"},
        {"i32", "2.5", "2"},
        {"i32", "3.5", "4"},
        {"i32", "\"12\"", "12"},
        {"i32", "true", "1"},
        {"i32", "{}", "0"},
        {"i32", "\"12x\"", "", Error::Format},
        {"i32", "99999999999", "", Error::Overflow},
        {"i64", "0x10", "16"},
        {"u8", "300", "", Error::Overflow},
        {"u16", "\"65535\"", "65535"},
        {"i8", "-128", "-128"},
        {"u32", "4000000000", "4000000000"},
        {"f", "0.1", "0.10000000149011612"},
        {"d", "\"2.5\"", "2.5"},
        {"ch", "\"\\u00e9\"", "\"\\u00e9\""},
        {"ch", "65", "\"A\""},
        {"ch", "\"ab\"", "", Error::Format},
        {"ch", "\"\\ud800\"", "\"\\ud800\""},          // a lone surrogate stays one unit
        {"ch", "\"\xF8\x80\x80\"", "", Error::Format}, // no lead byte: three replacements
        {"flag", "true", "true"},
        {"flag", "1", "", Error::Format, "Cannot translate value 1 to a bool"},
        {"text", "12", "\"12\""},
        {"text", "true", "\"True\""},
        {"maybe", "7", "7"},
        {"list", "[1,2,3]", "[1,2,3]"},
        {"list", "\"1, 2, 3\"", "[1,2,3]"},
        {"list", "5", "[5]"},
        {"words", "\" a , b \"", "[\"a\",\"b\"]"},
        {"scores", "{\"x\":1,\"y\":\"2\"}", "{\"x\":1,\"y\":2}"},
        {"scores", "[1]", "", Error::Format, "Cannot translate value VARNOK.Components.Json.JsonList to a Dictionary"},
        {"byColor", "{\"Green\":1,\"2\":3}", "{\"Green\":1,\"Blue\":3}"},
        {"byColor", "{\"green\":1}", "", Error::Format},
        {"color", "\"blue\"", "2"},
        {"color", "\"Green, Blue\"", "3"},
        {"color", "1", "1"},
        {"color", "1.6", "2"},
        {"color", "\"2\"", "2"},
        {"color", "\"Purple\"", "", Error::Argument},
        {"named", "1", "\"Green\""},
        {"named", "\"BLUE\"", "\"Blue\""},
        {"namedList", "\"Red, Blue\"", "[\"Red\",\"Blue\"]"},
        {"extra", "{\"k\":1}", "{\"k\":1}"},
        {"extra", "3", "", Error::Format, "Cannot translate value 3 to a JsonDict"},
        {"raw", "[1,\"a\"]", "[1,\"a\"]"},
        {"raw", "{}", "", Error::Format, "Cannot translate value VARNOK.Components.Json.JsonDict to a JsonList"},
        {"id", "\"0F8FAD5B-D9CB-469F-A165-70867728950E\"", "\"0f8fad5b-d9cb-469f-a165-70867728950e\""},
        {"id", "\"zz\"", "", Error::Format},
        {"id", "5", "", Error::Format},
        {"bytes", "[1,2]", "[1,2]"},
        {"bytes", "\"3,4\"", "[3,4]"},
        {"nested", "{\"a\":5}", "{\"a\":5,\"b\":\"keep\"}"},
        {"nested", "5", "", Error::Format, "Cannot translate value 5 to a Basic"},
        {"shared", "{\"a\":1}", "{\"a\":1,\"b\":\"keep\"}"},
        {"items", "[{\"a\":1},{\"b\":\"x\"}]", "[{\"a\":1,\"b\":\"keep\"},{\"a\":0,\"b\":\"x\"}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.json);
        try {
            std::string written = ReadBack(c.field, c.json);
            EXPECT_EQ(c.error, Error::None);
            EXPECT_EQ(written, c.written);
        } catch (const FormatException& e) {
            EXPECT_EQ(c.error, Error::Format);
            EXPECT_STREQ(e.what(), c.message ? c.message : e.what());
        } catch (const OverflowException&) {
            EXPECT_EQ(c.error, Error::Overflow);
        } catch (const ArgumentException&) {
            EXPECT_EQ(c.error, Error::Argument);
        }
    }
}

TEST(JsonReflectionParser, MissingAndNullMembersKeepTheField) {
    Basic basic;
    basic.a = 9;
    basic.b = "old";
    JsonContext context;
    Internal::JsonReflectionParser::DeserializeOnto(basic, *JsonDict::Deserialize(R"({"a":5})"), context);
    EXPECT_EQ(basic.a, 5);
    EXPECT_EQ(basic.b, "old");
    Internal::JsonReflectionParser::DeserializeOnto(basic, *JsonDict::Deserialize(R"({"a":null,"b":null})"), context);
    EXPECT_EQ(basic.a, 5);
    EXPECT_EQ(basic.b, "old");
    // A nested record read anew starts from its defaults.
    Everything everything;
    everything.nested.b = "changed";
    Internal::JsonReflectionParser::DeserializeOnto(everything, *JsonDict::Deserialize(R"({"nested":{"a":1}})"),
                                                    context);
    EXPECT_EQ(everything.nested.b, "keep");
    // An array gets exactly the elements of the source.
    everything.list = {9, 9, 9, 9};
    Internal::JsonReflectionParser::DeserializeOnto(everything, *JsonDict::Deserialize(R"({"list":[1,2]})"), context);
    EXPECT_EQ(everything.list, (std::vector<int32_t>{1, 2}));
}

TEST(JsonReflectionParser, WriteRulesGiveExactText) {
    Everything e;
    e.flag = true;
    e.i32 = -3;
    e.u32 = 4000000000u;
    e.ch = u'\u00e9';
    e.i64 = int64_t(1) << 40;
    e.f = 0.1f;
    e.d = 0.1;
    e.text = "t";
    e.list = {1, 2};
    e.scores = {{"x", 1}};
    e.byColor = {{Color::Blue, 5}};
    e.color = Color::Blue;
    e.named = Color::Green;
    e.bytes = {7};
    e.shared = std::make_shared<Basic>();
    e.items = {Basic{}};
    e.namedList = {Color::Red, Color::Blue};
    EXPECT_EQ(Write(e), "{\"flag\":true,\"i32\":-3,\"i16\":0,\"u32\":4000000000,\"u16\":0,\"i8\":0,\"u8\":0,"
                        "\"ch\":\"\\u00e9\",\"i64\":1099511627776,\"f\":0.10000000149011612,\"d\":0.1,\"text\":\"t\","
                        "\"maybe\":null,\"list\":[1,2],\"words\":[],\"scores\":{\"x\":1},\"byColor\":{\"Blue\":5},"
                        "\"color\":2,\"named\":\"Green\",\"extra\":null,\"raw\":null,"
                        "\"id\":\"00000000-0000-0000-0000-000000000000\",\"bytes\":[7],"
                        "\"nested\":{\"a\":0,\"b\":\"keep\"},\"shared\":{\"a\":0,\"b\":\"keep\"},"
                        "\"items\":[{\"a\":0,\"b\":\"keep\"}],\"namedList\":[\"Red\",\"Blue\"]}");
    // Indented, as the default context writes.
    Basic basic;
    EXPECT_EQ(JsonApi::Serialize(basic), "{\n\t\"a\":0,\n\t\"b\":\"keep\"\n}");
}

TEST(JsonReflectionParser, WriteErrors) {
    auto message = [](const std::function<void()>& write) -> std::string {
        try {
            write();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<no error>";
    };
    EXPECT_EQ(message([] { Write(Unsigned64{}); }), "ulongs are not supported.");
    EXPECT_THROW(Write(SmallEnum{}), InvalidCastException);
    // Reading an unsigned 64-bit field has no rule either.
    EXPECT_EQ(message([] { JsonApi::Deserialize<Unsigned64>(R"({"big":5})"); }),
              "Cannot translate value 5 to a UInt64");
    // A record that refers back to itself stops at the nesting limit.
    auto loop = std::make_shared<Node>();
    loop->next = loop;
    EXPECT_EQ(message([&] { Write(*loop); }), "Nesting depth must be less than 100");
    loop->next.reset();
}

TEST(JsonReflectionParser, ReadingATreeThatHoldsItselfStopsAtTheLimit) {
    auto dict = std::make_shared<JsonDict>();
    dict->Set("next", dict);
    EXPECT_THROW(Internal::JsonReflectionParser::Deserialize<Node>(JsonValue(dict)), JsonSerializationException);
    dict->Clear();
    // A chain below the limit reads.
    std::string text = "{\"value\":1";
    for (int i = 0; i < 90; ++i)
        text += ",\"next\":{\"value\":1";
    text += std::string(91, '}');
    Node node = JsonApi::Deserialize<Node>(text);
    int length = 0;
    for (const Node* n = &node; n; n = n->next.get())
        ++length;
    EXPECT_EQ(length, 91);
}

TEST(JsonReflectionParser, SizeLimitsCutOrThrow) {
    engine::ScopedLogCapture log;
    Limited limited;
    limited.soft = "12345678";
    limited.hard = "12345";
    limited.color = Color::Green;
    EXPECT_EQ(Write(limited), R"({"soft":"12345","hard":"12345","color":"Gre"})");
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("Json - Truncating field value due to limit (5)\n12345678"));

    // Characters are counted as UTF-16 units and never split.
    limited.soft = "\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\xB9x";
    limited.color = Color::Red;
    EXPECT_EQ(Write(limited),
              "{\"soft\":\"\\u00e9\\u00e9\\u00e9\\ud83d\\ude39\",\"hard\":\"12345\",\"color\":\"Red\"}");

    limited.hard = "12345678";
    try {
        Write(limited);
        ADD_FAILURE();
    } catch (const SizeLimitException& e) {
        EXPECT_STREQ(e.what(), "JsonField hard Failed on Size Limit\nSize: 8\nLimit: 5\nFull string: 12345678");
    }
}

TEST(JsonReflectionParser, EntryPointsKeepTreeValuesAndDefaults) {
    JsonDictPtr dict = JsonApi::Deserialize<JsonDictPtr>(R"({"a":1})");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->GetInt("a", 0), 1);
    EXPECT_EQ(JsonApi::Deserialize<JsonListPtr>("[1]")->size(), 1u);
    // A text that parses to nothing gives the default.
    EXPECT_EQ(JsonApi::Deserialize<Basic>("]").b, "keep");
    EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Basic>>("null"), nullptr);
    EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Basic>>(R"({"a":4})")->a, 4);
    EXPECT_EQ(JsonApi::Deserialize<int32_t>("7"), 7);
    EXPECT_EQ(JsonApi::Deserialize<std::vector<int32_t>>("[1,2]").size(), 2u);

    // Erased entry points build the object of the type they are given.
    auto basic = std::static_pointer_cast<Basic>(
        JsonApi::ReflectionDeserializeDomAsType(storage::TypeOf<Basic>(), *JsonDict::Deserialize(R"({"a":3})")));
    EXPECT_EQ(basic->a, 3);
    EXPECT_EQ(Compact(JsonApi::ReflectionSerializeDomAsType(storage::TypeOf<Basic>(), basic.get())),
              R"({"a":3,"b":"keep"})");
    auto shared = std::static_pointer_cast<Basic>(
        JsonApi::ReflectionDeserializeDom(storage::TypeOf<Basic>(), JsonApi::DeserializeDom(R"({"a":2})")));
    EXPECT_EQ(shared->a, 2);
    EXPECT_EQ(JsonApi::ReflectionDeserializeDom(storage::TypeOf<Basic>(), JsonValue()), nullptr);
}

TEST(JsonReflectionParser, FilterAndStatics) {
    JsonContext context;
    context.RemoveWhitespace = true;
    context.ShouldFilterField = [](const JsonFieldInfo& field) { return field.SerializedName == "b"; };
    Basic basic;
    basic.b = "hidden";
    EXPECT_EQ(JsonApi::Serialize(basic, &context), R"({"a":0})");
    Basic read = JsonApi::Deserialize<Basic>(R"({"a":1,"b":"x"})", &context);
    EXPECT_EQ(read.a, 1);
    EXPECT_EQ(read.b, "keep");
}

namespace mapper_test {

struct Dated {
    DateTime when;
    std::vector<DateTime> times;
    DateTime shortened;
};
BOOST_DESCRIBE_STRUCT(Dated, (), (when, times, shortened))
STORAGE_FIELD_ATTRIBUTES(Dated, storage::Field("shortened").SizeLimit(10))

// The process time zone for one test; POSIX rules need no zone database.
class ScopedZone {
public:
    explicit ScopedZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_previous = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedZone() {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace mapper_test

TEST(JsonReflectionParser, DatesAreWrittenAsUtcInOnePattern) {
    struct Case {
        const char* zone;
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", DateTime(2020, 1, 2, 3, 4, 5, 500, DateTimeKind::Utc), "2020-01-02T03:04:05.5Z"},
        {"UTC0", DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc), "2020-01-02T03:04:05Z"},
        {"UTC0", DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc).AddTicks(1234567), "2020-01-02T03:04:05.1234567Z"},
        {"XXT-2", DateTime(2020, 7, 1, 12, 0, 0, DateTimeKind::Local), "2020-07-01T10:00:00Z"},
        {"XXT-2", DateTime(2020, 7, 1, 12, 0, 0, DateTimeKind::Unspecified), "2020-07-01T10:00:00Z"},
        {"XXT-2", DateTime(2020, 7, 1, 12, 0, 0, DateTimeKind::Utc), "2020-07-01T12:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedZone zone(c.zone);
        Dated dated;
        dated.when = c.value;
        JsonValue tree = Internal::JsonReflectionParser::Serialize(dated);
        EXPECT_EQ(tree.DictOrNull()->GetString("when"), c.text);
    }
}

TEST(JsonReflectionParser, DatesReadInEitherPatternAsLocalTime) {
    struct Case {
        const char* zone;
        const char* text;
        DateTime local;
    };
    const Case cases[] = {
        {"UTC0", "2020-01-02T03:04:05.1234567Z", DateTime(2020, 1, 2, 3, 4, 5).AddTicks(1234567)},
        {"UTC0", "2020-01-02T03:04:05.5Z", DateTime(2020, 1, 2, 3, 4, 5, 500)},
        {"UTC0", "2020-01-02T03:04:05Z", DateTime(2020, 1, 2, 3, 4, 5)},
        {"XXT-2", "2020-07-01T10:00:00Z", DateTime(2020, 7, 1, 12, 0, 0)},
        {"XXT-2", "2020-07-01T10:00:00.25Z", DateTime(2020, 7, 1, 12, 0, 0, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedZone zone(c.zone);
        Dated dated = JsonApi::Deserialize<Dated>(std::string("{\"when\":\"") + c.text + "\"}");
        EXPECT_EQ(dated.when.Ticks(), c.local.Ticks());
        EXPECT_EQ(dated.when.Kind(), DateTimeKind::Local);
        // And back to the same text.
        EXPECT_EQ(Internal::JsonReflectionParser::Serialize(dated).DictOrNull()->GetString("when"), c.text);
    }
    ScopedZone utc("UTC0");
    Dated list = JsonApi::Deserialize<Dated>(R"({"times":["2021-03-04T05:06:07Z","2022-01-01T00:00:00.1Z"]})");
    ASSERT_EQ(list.times.size(), 2u);
    EXPECT_EQ(list.times[1].Millisecond(), 100);
}

TEST(JsonReflectionParser, AnUnmatchedDateGivesTheZeroDateAndThreeLogLines) {
    engine::ScopedLogCapture log;
    Dated dated;
    dated.when = DateTime(2000, 1, 1);
    dated = JsonApi::Deserialize<Dated>(R"({"when":"2020-01-02 03:04:05"})");
    EXPECT_EQ(dated.when.Ticks(), 0);
    auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "2020-01-02 03:04:05");
    EXPECT_EQ(entries[1].message, Internal::JsonReflectionParser::DateTimeFormatString);
    EXPECT_EQ(entries[2].message, Internal::JsonReflectionParser::DateTimeFormatString2);
    EXPECT_THROW(JsonApi::Deserialize<Dated>(R"({"when":5})"), FormatException);
}

TEST(JsonReflectionParser, DateTextsPassTheSizeLimit) {
    ScopedZone utc("UTC0");
    engine::ScopedLogCapture log;
    Dated dated;
    dated.shortened = DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    EXPECT_EQ(Internal::JsonReflectionParser::Serialize(dated).DictOrNull()->GetString("shortened"), "2020-01-02");
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}
