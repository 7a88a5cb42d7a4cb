#include <gtest/gtest.h>

#include <bson/bson.h>

#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonBinaryWriterExtensions.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"

// Our BSON against libbson: what we write it accepts with the same values, and what
// it writes for the types both share we read back the same.
using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using storage::Value;
using storage::ValueDict;

namespace {

struct BsonDoc {
    bson_t* doc = nullptr;
    explicit BsonDoc(const std::vector<uint8_t>& bytes) { doc = bson_new_from_data(bytes.data(), bytes.size()); }
    BsonDoc() : doc(bson_new()) {}
    ~BsonDoc() {
        if (doc) bson_destroy(doc);
    }
    std::vector<uint8_t> Bytes() const { return {bson_get_data(doc), bson_get_data(doc) + doc->len}; }
};

storage::Guid SampleGuid() {
    return *storage::Guid::TryParse("00112233-4455-6677-8899-aabbccddeeff");
}

} // namespace

TEST(LibbsonConformance, LibbsonAcceptsWhatWeWrite) {
    ValueDict nested;
    nested.Add("x", int32_t{1});
    ValueDict d;
    d.Add("int32", int32_t{-7});
    d.Add("int64", int64_t{1} << 40);
    d.Add("uint32", uint32_t{4000000000u});
    d.Add("double", 2.5);
    d.Add("string", "h\xC3\xA9");
    d.Add("bool", true);
    d.Add("null", Value());
    d.Add("date", DateTime(2019, 5, 1, 10, 0, 0, 250, DateTimeKind::Utc));
    d.Add("bytes", std::vector<uint8_t>{1, 2, 3});
    d.Add("guid", SampleGuid());
    d.Add("doc", Value(nested));
    d.Add("list", Value::List({int32_t{1}, "two", Value()}));
    std::vector<uint8_t> bytes;
    BsonBinaryWriterExtensions::EncodeBsonObject(bytes, ValueRef::Of(d), nullptr);

    BsonDoc doc(bytes);
    ASSERT_NE(doc.doc, nullptr);
    size_t offset = 0;
    ASSERT_TRUE(bson_validate(doc.doc, BSON_VALIDATE_UTF8, &offset)) << "invalid at " << offset;
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init(&it, doc.doc));
    int seen = 0;
    while (bson_iter_next(&it)) {
        std::string key = bson_iter_key(&it);
        ++seen;
        if (key == "int32")
            EXPECT_EQ(bson_iter_int32(&it), -7);
        else if (key == "int64")
            EXPECT_EQ(bson_iter_int64(&it), int64_t{1} << 40);
        else if (key == "uint32")
            EXPECT_EQ(bson_iter_int64(&it), 4000000000);
        else if (key == "double")
            EXPECT_EQ(bson_iter_double(&it), 2.5);
        else if (key == "string")
            EXPECT_STREQ(bson_iter_utf8(&it, nullptr), "h\xC3\xA9");
        else if (key == "bool")
            EXPECT_TRUE(bson_iter_bool(&it));
        else if (key == "null")
            EXPECT_EQ(bson_iter_type(&it), BSON_TYPE_NULL);
        else if (key == "date")
            EXPECT_EQ(bson_iter_date_time(&it), 1556704800250);
        else if (key == "bytes") {
            bson_subtype_t subtype;
            uint32_t length;
            const uint8_t* data;
            bson_iter_binary(&it, &subtype, &length, &data);
            EXPECT_EQ(subtype, BSON_SUBTYPE_BINARY);
            EXPECT_EQ(std::vector<uint8_t>(data, data + length), (std::vector<uint8_t>{1, 2, 3}));
        } else if (key == "guid") {
            bson_subtype_t subtype;
            uint32_t length;
            const uint8_t* data;
            bson_iter_binary(&it, &subtype, &length, &data);
            EXPECT_EQ(subtype, BSON_SUBTYPE_UUID);
            auto g = SampleGuid();
            EXPECT_EQ(std::vector<uint8_t>(data, data + length), std::vector<uint8_t>(g.bytes.begin(), g.bytes.end()));
        } else if (key == "doc") {
            bson_iter_t child;
            ASSERT_TRUE(bson_iter_recurse(&it, &child));
            ASSERT_TRUE(bson_iter_find(&child, "x"));
            EXPECT_EQ(bson_iter_int32(&child), 1);
        } else if (key == "list") {
            EXPECT_EQ(bson_iter_type(&it), BSON_TYPE_ARRAY);
            bson_iter_t child;
            ASSERT_TRUE(bson_iter_recurse(&it, &child));
            std::vector<std::string> keys;
            while (bson_iter_next(&child))
                keys.push_back(bson_iter_key(&child));
            EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2"}));
        }
    }
    EXPECT_EQ(seen, 12);

    // A whole record with every kind validates too (the two codes of our own are
    // well-formed elements for libbson: a timestamp and a decimal128).
    serialtest::Everything e;
    e.inners = {{1, "a"}};
    e.shared = std::make_shared<serialtest::Inner>();
    TessalSerializer s;
    BsonDoc record(Tessal::Common::Utility::BsonSerializerExtensions::ToBson(s, e));
    ASSERT_NE(record.doc, nullptr);
    EXPECT_TRUE(bson_validate(record.doc, BSON_VALIDATE_UTF8, &offset)) << "invalid at " << offset;
}

TEST(LibbsonConformance, WeReadWhatLibbsonWrites) {
    BsonDoc doc;
    bson_t child, list;
    BSON_APPEND_INT32(doc.doc, "int32", -7);
    BSON_APPEND_INT64(doc.doc, "int64", int64_t{1} << 40);
    BSON_APPEND_DOUBLE(doc.doc, "double", -0.125);
    BSON_APPEND_UTF8(doc.doc, "string", "h\xC3\xA9");
    BSON_APPEND_BOOL(doc.doc, "bool", true);
    BSON_APPEND_NULL(doc.doc, "null");
    BSON_APPEND_DATE_TIME(doc.doc, "date", 1556704800250);
    const uint8_t raw[] = {9, 8};
    BSON_APPEND_BINARY(doc.doc, "bytes", BSON_SUBTYPE_BINARY, raw, 2);
    auto g = SampleGuid();
    BSON_APPEND_BINARY(doc.doc, "guid", BSON_SUBTYPE_UUID, g.bytes.data(), 16);
    BSON_APPEND_DOCUMENT_BEGIN(doc.doc, "doc", &child);
    BSON_APPEND_UTF8(&child, "k", "v");
    bson_append_document_end(doc.doc, &child);
    BSON_APPEND_ARRAY_BEGIN(doc.doc, "list", &list);
    BSON_APPEND_INT32(&list, "0", 1);
    BSON_APPEND_UTF8(&list, "1", "two");
    bson_append_array_end(doc.doc, &list);
    BSON_APPEND_REGEX(doc.doc, "regex", "a+", "i");
    BSON_APPEND_UNDEFINED(doc.doc, "undefined");

    auto bytes = doc.Bytes();
    auto tree = BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(bytes), false);
    ValueDict nested;
    nested.Add("k", "v");
    struct Case {
        const char* key;
        Value expected;
    };
    const Case cases[] = {
        {"int32", Value(int32_t{-7})},
        {"int64", Value(int64_t{1} << 40)},
        {"double", Value(-0.125)},
        {"string", Value("h\xC3\xA9")},
        {"bool", Value(true)},
        {"null", Value()},
        {"date", Value(DateTime(2019, 5, 1, 10, 0, 0, 250, DateTimeKind::Utc))},
        {"bytes", Value(std::vector<uint8_t>{9, 8})},
        {"guid", Value(g)},
        {"doc", Value(nested)},
        {"list", Value::List({int32_t{1}, "two"})},
        {"regex", Value("/a+/i")},
        {"undefined", Value()},
    };
    EXPECT_EQ(tree->size(), std::size(cases));
    for (const auto& c : cases) {
        const Value* found = tree->Find(c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(*found, c.expected) << c.key;
    }

    // And into a typed record through the serializer.
    BsonDoc record;
    BSON_APPEND_INT32(record.doc, "value", 12);
    BSON_APPEND_UTF8(record.doc, "label", "twelve");
    TessalSerializer s;
    auto inner = Tessal::Common::Utility::BsonSerializerExtensions::FromBson<serialtest::Inner>(s, record.Bytes());
    EXPECT_EQ(inner, (serialtest::Inner{12, "twelve"}));
}
