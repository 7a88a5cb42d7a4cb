#include <gtest/gtest.h>

#include "storage/Exceptions.h"
#include "storage/io/TestStreams.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/SerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"
#include "support/TimeTestSupport.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using namespace Tessal::Common::Utility;
using serialtest::Color;
using serialtest::Everything;
using serialtest::Inner;
using storage::Value;

namespace {

Everything Sample(bool forJson) {
    Everything e;
    e.flag = true;
    e.letter = u'\u00E9';
    e.tiny = -5;
    e.byte = 200;
    e.shortValue = -300;
    e.ushortValue = 60000;
    e.number = -123456;
    e.unsignedNumber = 4000000000u;
    e.big = -9000000000000000000;
    e.unsignedBig = forJson ? 9000000000000000000u : 18446744073709551615u;
    e.single = 0.5f;
    e.real = forJson ? 0.1 : 0.1 + 0.2;
    // JSON numbers are doubles, which keep 15 significant digits of a decimal.
    e.money = *storage::Decimal::Parse(forJson ? "-1234.5678" : "-79228162514264.3375");
    e.text = "h\xC3\xA9llo \"quoted\"\n";
    e.when = DateTime(2019, 5, 1, 10, 0, 0, 123, DateTimeKind::Utc);
    e.whenOffset = DateTimeOffset(DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::FromHours(2));
    e.id = *storage::Guid::TryParse("00112233-4455-6677-8899-aabbccddeeff");
    e.blob = {0, 1, 255};
    e.color = static_cast<Color>(5);
    e.mode = serialtest::Mode::On;
    e.maybe = 7;
    e.list = {3, 1, 2};
    e.tags = {"b", "a"};
    e.scores = {{"x", 1}, {"y", -1}};
    e.byColor = {{Color::Green, "g"}};
    e.inner = {4, "four"};
    e.inners = {{1, "one"}, {2, "two"}};
    e.shared = std::make_shared<Inner>(Inner{9, "nine"});
    e.dynamic = Value("dynamic");
    return e;
}

TessalSerializer WithFormat(TessalSerializerFormat format) {
    TessalSerializer s;
    s.serializerFormat = format;
    return s;
}

} // namespace

TEST(TessalSerializer, RoundTripsThroughBothFormatsWhateverTheReaderExpects) {
    for (auto writeFormat : {TessalSerializerFormat::Bson, TessalSerializerFormat::Json}) {
        for (auto readFormat : {TessalSerializerFormat::Bson, TessalSerializerFormat::Json}) {
            bool json = writeFormat == TessalSerializerFormat::Json;
            Everything original = Sample(json);
            TessalSerializer writer = WithFormat(writeFormat), reader = WithFormat(readFormat);
            MemoryStream stream;
            writer.WriteObject(ValueRef::Of(original), stream);
            int64_t end = stream.Position();
            EXPECT_EQ(end, stream.Length()) << "the stream stays open after the written data";
            stream.SetPosition(0);
            Everything back;
            reader.ReadObject(storage::TypeOf<Everything>(), stream, true, &back);
            EXPECT_TRUE(back == original) << "written as " << (json ? "JSON" : "BSON") << ":\n"
                                          << TessalJson::Serialize(back, nullptr, true);
            EXPECT_EQ(back.when.Kind(), DateTimeKind::Utc);
            EXPECT_EQ(back.whenOffset.Offset(), TimeSpan::FromHours(2));
        }
    }
}

TEST(TessalSerializer, DatesLoseWhatBsonCannotCarry) {
    ScopedTimeZone zone(kPlusTwoRule);
    Everything e;
    e.when = DateTime(2019, 5, 1, 12, 0, 0, DateTimeKind::Local).AddTicks(9999);
    TessalSerializer s;
    auto bytes = BsonSerializerExtensions::ToBson(s, e);
    Everything back = BsonSerializerExtensions::FromBson<Everything>(s, bytes);
    EXPECT_EQ(back.when, DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Utc)) << "the same instant, whole milliseconds";
    EXPECT_EQ(back.when.Kind(), DateTimeKind::Utc);
}

TEST(TessalSerializer, SniffingEdgeCases) {
    TessalSerializer bson = WithFormat(TessalSerializerFormat::Bson);
    TessalSerializer json = WithFormat(TessalSerializerFormat::Json);
    {
        MemoryStream empty;
        auto result = SerializerExtensions::ReadObject<std::shared_ptr<Inner>>(bson, empty, true);
        EXPECT_EQ(result, nullptr) << "an empty stream is JSON with no value: none";
    }
    {
        MemoryStream shortText(storagetest::Bytes("{}"));
        auto result = SerializerExtensions::ReadObject<Inner>(bson, shortText, true);
        EXPECT_EQ(result, Inner{}) << "fewer than 5 bytes read as JSON";
    }
    {
        storagetest::ForwardOnlyStream text(std::string("{\"value\": 1}"));
        EXPECT_ANY_THROW(SerializerExtensions::ReadObject<Inner>(bson, text, true))
            << "a stream that cannot seek is read in the serializer's format";
    }
    {
        storagetest::ForwardOnlyStream text(std::string("{\"value\": 3, \"label\": \"x\"} trailing"));
        Inner inner = SerializerExtensions::ReadObject<Inner>(json, text, false);
        EXPECT_EQ(inner, (Inner{3, "x"}));
        EXPECT_EQ(text.Consumed(), 26u) << "no byte beyond the JSON value";
    }
    {
        storagetest::ForwardOnlyStream bytes(BsonSerializerExtensions::ToBson(bson, Inner{5, "y"}));
        EXPECT_EQ(SerializerExtensions::ReadObject<Inner>(bson, bytes, false), (Inner{5, "y"}));
    }
    TessalSerializer odd;
    odd.serializerFormat = static_cast<TessalSerializerFormat>(7);
    MemoryStream sink;
    try {
        odd.WriteObject(ValueRef::Of(Inner{}), sink);
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Serializer format not supported: 7");
    }
    storagetest::ForwardOnlyStream forward(std::vector<uint8_t>{});
    EXPECT_THROW(SerializerExtensions::ReadObject<Inner>(odd, forward, true), NotSupportedException);
    try {
        bson.WriteObject(ValueRef{}, sink);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
}

TEST(TessalSerializer, JsonIsIndentedUnlessAskedOtherwise) {
    TessalSerializer s;
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, Inner{1, "a"}), "{\n  \"value\": 1,\n  \"label\": \"a\"\n}");
    s.indent = false;
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, Inner{1, "a"}), "{\"value\":1,\"label\":\"a\"}");
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, ValueRef{}), "null");
    EXPECT_EQ(JsonSerializerExtensions::FromJson<std::shared_ptr<Inner>>(s, ""), nullptr);
}

TEST(SerializerExtensions, OneCallFormsAgree) {
    TessalSerializer s;
    Everything e = Sample(false);
    auto bson = BsonSerializerExtensions::ToBson(s, e);
    EXPECT_EQ(SerializerExtensions::Serialize(s, e), bson);
    EXPECT_TRUE(SerializerExtensions::Deserialize<Everything>(s, bson) == e);
    EXPECT_TRUE(BsonSerializerExtensions::FromBson<Everything>(s, bson) == e);
    // The document carries no type: another record reads the members it knows.
    Inner asInner = BsonSerializerExtensions::FromBson<Inner>(s, BsonSerializerExtensions::ToBson(s, e.inner));
    EXPECT_EQ(asInner, e.inner);

    const Value notDocuments[] = {Value("text"), Value(int32_t{1})};
    for (const auto& value : notDocuments) {
        try {
            BsonSerializerExtensions::ToBson(s, ValueRef::Of(value));
            ADD_FAILURE();
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "Unsupported type.");
        }
    }
    std::string json = JsonSerializerExtensions::ToJson(s, e.inner);
    TessalSerializer bsonFormat;
    EXPECT_EQ(SerializerExtensions::Deserialize<Inner>(bsonFormat, storagetest::Bytes(json)), e.inner)
        << "bytes are sniffed, so JSON reads as JSON";
    // A truncated document fails with end of stream.
    auto cut = bson;
    cut.resize(cut.size() / 2);
    EXPECT_THROW(BsonSerializerExtensions::FromBson<Everything>(s, cut), EndOfStreamException);
    EXPECT_EQ(BsonSerializerExtensions::ConvertValue<int32_t>(s, Value(int64_t{4})), 4);
}
