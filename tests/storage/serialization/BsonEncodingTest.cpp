/*
 * Pins the BSON writer and reader to exact bytes in both directions. The encoding tests turn a
 * value, dictionary or record into a byte vector and compare it with hex literals. The reading
 * tests turn such literals into bytes and check the resulting tree, the error type or how far a
 * stream has moved. Documents reach the reader as held bytes, through a seekable stream or through
 * a forward-only one, and the error for missing data depends on which entry point is used. The
 * last test checks the guess whether a stream holds BSON at all.
 */
#include <gtest/gtest.h>

#include "storage/Exceptions.h"
#include "storage/io/TestStreams.h"
#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonBinaryWriterExtensions.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using namespace Tessal::Common::Utility;
using storage::Value;
using storage::ValueDict;

namespace {

// The vector starts empty, so offset 0 of the result is the first byte of the document's length
// prefix. Tests that index into the result depend on that.
std::vector<uint8_t> Encode(ValueRef value) {
    std::vector<uint8_t> out;
    BsonBinaryWriterExtensions::EncodeBsonObject(out, value, nullptr);
    return out;
}

// Spaces may stand between pairs but not inside one. A pair is read in base 16, so "0C 00" gives
// the bytes 12 and 0, and a pair that does not start as a number makes std::stoi throw.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

// The format has to match the literals in the tables character for character: upper-case digits,
// one space between bytes. The byte 0x3F splits into 3 (b >> 4) and 15 (b & 15) and gives "3F".
std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        // The separator goes in front of a byte, not behind it, so the text has no trailing space
        // that would break the comparison.
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// A one-member document {"a": value}.
ValueDict One(Value value) {
    // Such a document takes 8 bytes besides its payload: 4 for the length, 1 for the type, 2 for
    // the name "a" with its zero, and 1 for the terminator. An int32 therefore gives 12, the 0C
    // that opens its literal.
    ValueDict d;
    d.Add("a", std::move(value));
    return d;
}

// A record with no described members. It reaches the writer by the record path instead of the
// dictionary path, and both have to give the same five bytes.
struct Empty {};
BOOST_DESCRIBE_STRUCT(Empty, (), ())

} // namespace

TEST(BsonEncoding, ByteExactDocumentsForEachValueKind) {
    // No two bytes of this GUID are equal, so a swapped or misplaced byte shows up in the output.
    storage::Guid guid = *storage::Guid::TryParse("00112233-4455-6677-8899-aabbccddeeff");
    // The trailing zero matters: the value is kept as 150 with scale 2, which the expected bytes
    // show as 96 and 02, with 80 for the sign.
    storage::Decimal decimal = *storage::Decimal::Parse("-1.50");
    struct Case {
        const char* what;
        ValueDict document;
        const char* hex;
    };
    // Lengths count themselves and the terminator. In the list case the inner document is 4 + 7
    // (int32) + 3 (null) + 9 (string) + 1 = 24, hex 18, and the outer one is 8 + 24 = 32, hex 20;
    // the items are named "0", "1" and "2". For dates, 12345678 ticks divided by 10000 give 1234
    // milliseconds, hex 04D2, while -5000 ticks give 0 and not -1. In the GUID the first three
    // groups are byte-reversed and the last eight bytes keep their order.
    const Case cases[] = {
        {"empty document", ValueDict(), "05 00 00 00 00"},
        {"int32", One(int32_t{1}), "0C 00 00 00 10 61 00 01 00 00 00 00"},
        {"uint32 widens to int64", One(uint32_t{5}), "10 00 00 00 12 61 00 05 00 00 00 00 00 00 00 00"},
        {"uint16 widens to int32", One(uint16_t{7}), "0C 00 00 00 10 61 00 07 00 00 00 00"},
        {"char is its code", One(u'A'), "0C 00 00 00 10 61 00 41 00 00 00 00"},
        {"uint64 travels as 0x11", One(uint64_t{0xFFFFFFFFFFFFFFFF}),
         "10 00 00 00 11 61 00 FF FF FF FF FF FF FF FF 00"},
        {"int64", One(int64_t{-2}), "10 00 00 00 12 61 00 FE FF FF FF FF FF FF FF 00"},
        {"double", One(1.0), "10 00 00 00 01 61 00 00 00 00 00 00 00 F0 3F 00"},
        {"float widens to the double nearest it", One(0.1f), "10 00 00 00 01 61 00 00 00 00 A0 99 99 B9 3F 00"},
        {"bool", One(true), "09 00 00 00 08 61 00 01 00"},
        {"string", One("hi"), "0F 00 00 00 02 61 00 03 00 00 00 68 69 00 00"},
        {"null", One(Value()), "08 00 00 00 0A 61 00 00"},
        {"list with a null", One(Value::List({int32_t{1}, Value(), "x"})),
         "20 00 00 00 04 61 00 18 00 00 00 10 30 00 01 00 00 00 0A 31 00 02 32 00 02 00 00 00 78 00 00 00"},
        {"date truncated to milliseconds", One(DateTime(DateTime::UnixEpochTicks + 12345678, DateTimeKind::Utc)),
         "10 00 00 00 09 61 00 D2 04 00 00 00 00 00 00 00"},
        {"date before the epoch truncates toward zero",
         One(DateTime(DateTime::UnixEpochTicks - 5000, DateTimeKind::Utc)),
         "10 00 00 00 09 61 00 00 00 00 00 00 00 00 00 00"},
        {"GUID in platform byte order", One(guid),
         "1D 00 00 00 05 61 00 10 00 00 00 04 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF 00"},
        {"decimal in platform layout", One(decimal),
         "18 00 00 00 13 61 00 96 00 00 00 00 00 00 00 00 00 00 00 00 00 02 80 00"},
        {"bytes", One(std::vector<uint8_t>{1, 2}), "0F 00 00 00 05 61 00 02 00 00 00 00 01 02 00"},
        {"nested document", One(Value(ValueDict())), "0D 00 00 00 03 61 00 05 00 00 00 00 00"},
        {"enumeration as its name", One(Value::Box(serialtest::Color::Green)),
         "12 00 00 00 02 61 00 06 00 00 00 47 72 65 65 6E 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Encode(ValueRef::Of(c.document))), c.hex) << c.what;
    EXPECT_EQ(ToHex(Encode(ValueRef::Of(Empty{}))), "05 00 00 00 00") << "an empty record";
}

TEST(BsonEncoding, DateTimeOffsetIsWrittenAsItsRoundTripText) {
    DateTimeOffset when(DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::FromHours(2));
    auto bytes = Encode(ValueRef::Of(One(when)));
    // The text starts after 11 bytes: 4 of document length, 1 of type, 2 of name and 4 of string
    // length. The last two bytes are the zero of the string and the zero of the document.
    std::string text(bytes.begin() + 11, bytes.end() - 2);
    EXPECT_EQ(bytes[4], 0x02);
    // The local time and its offset are both kept. Converting to UTC first would give 08:00 and
    // lose the +02:00.
    EXPECT_EQ(text, "2019-05-01T10:00:00.0000000+02:00");
}

TEST(BsonEncoding, ValuesThatCannotBeDocumentsAreRefused) {
    // The root has to have named members. Null, scalars, a list, a boxed enumeration and a date
    // have none, although all but the root position would accept them as member values.
    const Value cases[] = {Value(),          Value("text"),   Value(int32_t{3}),
                           Value(true),      Value::List({}), Value::Box(serialtest::Color::Red),
                           Value(DateTime())};
    for (const auto& value : cases) {
        try {
            Encode(ValueRef::Of(value));
            ADD_FAILURE() << "accepted kind " << static_cast<int>(value.Kind());
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "Unsupported type.");
        }
    }
    ValueDict badName;
    // The explicit length 3 keeps the zero byte inside the name; a plain literal would stop at
    // "a". On the wire a name ends at its first zero, so a reader would see "a" and take the rest
    // as the value.
    badName.Add(std::string("a\0b", 3), int32_t{1});
    EXPECT_THROW(Encode(ValueRef::Of(badName)), ArgumentException) << "a name that could not be read back";
}

// The length stands in front of the body, so a writer that cannot go back and fill it in must know
// it before the first byte leaves. Both kinds of stream therefore have to be tested for the same
// output.
TEST(BsonEncoding, NonSeekableStreamsGetTheSameBytes) {
    serialtest::Everything record;
    record.text = "abc";
    record.list = {1, 2, 3};
    MemoryStream seekable;
    BinaryWriter a(seekable);
    BsonBinaryWriterExtensions::WriteBsonObject(a, record);
    storagetest::ForwardOnlyStream forward(std::vector<uint8_t>{});
    BinaryWriter b(forward);
    BsonBinaryWriterExtensions::WriteBsonObject(b, record);
    EXPECT_EQ(seekable.ToArray(), forward.written);
}

TEST(BsonReading, ElementKindsReadBackAsTheirTreeValues) {
    struct Case {
        const char* what;
        const char* hex;
        Value expected;
    };
    // The regex joins its two zero-terminated parts, "ab" and "i", into one text with slashes. The
    // two clamped dates carry the largest and the smallest int64 as milliseconds. In the UTF-8
    // case C3 announces a second byte that never comes, so one replacement character takes its
    // place.
    const Case cases[] = {
        {"0x06 undefined", "08 00 00 00 06 61 00 00", Value()},
        {"0x07 object id", "14 00 00 00 07 61 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00",
         Value(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"0x0B regex", "0D 00 00 00 0B 61 00 61 62 00 69 00 00", Value("/ab/i")},
        {"0x0D code", "0F 00 00 00 0D 61 00 03 00 00 00 68 69 00 00", Value("hi")},
        {"0x09 zero is the epoch marked UTC", "10 00 00 00 09 61 00 00 00 00 00 00 00 00 00 00",
         Value(DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc))},
        {"0x09 beyond year 9999 clamps", "10 00 00 00 09 61 00 FF FF FF FF FF FF FF 7F 00",
         Value(DateTime(DateTime::MaxTicks, DateTimeKind::Utc))},
        {"0x09 before year 1 clamps", "10 00 00 00 09 61 00 00 00 00 00 00 00 00 80 00",
         Value(DateTime(0, DateTimeKind::Utc))},
        {"0x05 other subtype drops it", "0E 00 00 00 05 61 00 01 00 00 00 80 09 00", Value(std::vector<uint8_t>{9})},
        {"0x08 non-zero byte is true", "09 00 00 00 08 61 00 02 00", Value(true)},
        {"0x11", "10 00 00 00 11 61 00 01 00 00 00 00 00 00 00 00", Value(uint64_t{1})},
        {"invalid UTF-8 becomes U+FFFD", "0E 00 00 00 02 61 00 02 00 00 00 C3 00 00", Value("\xEF\xBF\xBD")},
    };
    for (const auto& c : cases) {
        auto bytes = Hex(c.hex);
        auto document = BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(bytes), true);
        // An ASSERT, since the next line dereferences what Find returns; a missing member has to
        // end the test here.
        ASSERT_TRUE(document->Contains("a")) << c.what;
        EXPECT_EQ(*document->Find("a"), c.expected) << c.what;
    }
}

TEST(BsonReading, MalformedDocumentsAreTheReadersError) {
    struct Case {
        const char* what;
        const char* hex;
        const char* message; // a part of the message
    };
    // Several cases differ from a good document in one number. In "int32 cut by the terminator"
    // the document has 10 bytes and the payload starts at offset 7, so only offsets 7 and 8 are
    // left before the terminator where four bytes are needed. In the nested case the inner
    // document starts at offset 7 and claims 9 bytes, which ends at 16, beyond the parent's
    // terminator at 12.
    const Case cases[] = {
        {"unknown type", "08 00 00 00 7F 61 00 00", "Unknown BSON type for a: 127"},
        {"type 0x00 inside", "08 00 00 00 00 61 00 00", "Unknown BSON type for a: 0"},
        {"declared length below 5", "04 00 00 00 00", "length"},
        {"declared length past the data", "FF 00 00 00 00", "length"},
        {"negative length", "FB FF FF FF 00", "length"},
        {"missing terminator", "05 00 00 00 01", "terminator"},
        {"string length past its document", "0F 00 00 00 02 61 00 FF 00 00 00 68 69 00 00", "invalid length"},
        {"string length zero", "0D 00 00 00 02 61 00 00 00 00 00 00 00", "invalid length"},
        {"string without terminator", "0F 00 00 00 02 61 00 03 00 00 00 68 69 21 00", "not terminated"},
        {"nested document past its parent", "0D 00 00 00 03 61 00 09 00 00 00 00 00", "does not fit"},
        {"nested document without terminator", "0D 00 00 00 03 61 00 05 00 00 00 01 00", "terminator"},
        {"int32 cut by the terminator", "0A 00 00 00 10 61 00 01 00 00", "runs past"},
        {"name not terminated", "07 00 00 00 10 61 00", "not terminated"},
        {"GUID of 15 bytes", "1C 00 00 00 05 61 00 0F 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "16 bytes"},
        {"binary length past its document", "0E 00 00 00 05 61 00 7F 00 00 00 00 00 00", "invalid length"},
        {"decimal with scale 29", "18 00 00 00 13 61 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 1D 00 00",
         "invalid decimal"},
        {"document shorter than declared in the stream", "0C 00 00 00 10 61 00 01 00 00 00", "match"},
    };
    for (const auto& c : cases) {
        auto bytes = Hex(c.hex);
        try {
            BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(bytes), false);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const BsonException& e) {
            // Only a part of the message is compared, so the wording around it may change. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(BsonReading, NestingIsCapped) {
    // 101 documents inside each other.
    std::vector<uint8_t> bytes;
    // A std::function, because a lambda held by auto cannot call itself by name in its own
    // initializer. A depth of 1 gives the empty five-byte document, and each further level adds 8
    // bytes, so a depth of 100 gives 5 + 99 * 8 = 797.
    std::function<std::vector<uint8_t>(int)> build = [&](int depth) -> std::vector<uint8_t> {
        std::vector<uint8_t> body;
        if (depth > 1) {
            auto inner = build(depth - 1);
            body.push_back(0x03);
            body.push_back('a');
            body.push_back(0);
            body.insert(body.end(), inner.begin(), inner.end());
        }
        // The 5 covers the length prefix itself and the terminator.
        uint32_t length = static_cast<uint32_t>(body.size() + 5);
        // The length is split by shifts, lowest byte first, which gives the same bytes on any
        // host. At 797 it no longer fits one byte, so the second one counts too.
        std::vector<uint8_t> doc = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                    static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
        doc.insert(doc.end(), body.begin(), body.end());
        doc.push_back(0);
        return doc;
    };
    // The outermost document counts as a level: 100 in all still pass, 101 do not.
    auto ok = build(100);
    EXPECT_NO_THROW(BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(ok), false));
    auto deep = build(101);
    EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(deep), false), BsonException);
}

TEST(BsonReading, DuplicateNamesFailOnlyWhenIgnoringCase) {
    // Holds "Name" = 1 and "name" = 2. Each member takes 1 + 5 + 4 = 10 bytes, so the length is 4
    // + 20 + 1 = 25, hex 19.
    auto bytes = Hex("19 00 00 00 10 4E 61 6D 65 00 01 00 00 00 10 6E 61 6D 65 00 02 00 00 00 00");
    EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(bytes), true), ArgumentException);
    auto exact = BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(bytes), false);
    EXPECT_EQ(exact->size(), 2u);
    EXPECT_EQ(*exact->Find("name"), Value(int32_t{2}));
}

TEST(BsonReading, StreamsGiveUpExactlyTheDocumentAndTruncationIsEndOfStream) {
    auto bytes = Hex("0C 00 00 00 10 61 00 01 00 00 00 00 EE EE");
    storagetest::ForwardOnlyStream forward(bytes, 3);
    BinaryReader reader(forward);
    auto document = BsonBinaryReaderExtensions::ReadBsonObject(reader, true);
    // Found by "A" although the bytes say "a", because the document was read ignoring case.
    EXPECT_EQ(*document->Find("A"), Value(int32_t{1}));
    // The two EE bytes must still be in the stream. It cannot go back, so a reader that fetched
    // ahead would take them from whoever reads next.
    EXPECT_EQ(forward.Consumed(), 12u);

    // Declares 12 bytes and holds 8. Through a stream this is an end of stream, not the
    // BsonException that the same shortfall gives when ReadBsonObject is handed held bytes.
    auto cut = Hex("0C 00 00 00 10 61 00 01");
    MemoryStream seekable(cut);
    BinaryReader cutReader(seekable);
    EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonObject(cutReader, true), EndOfStreamException);
    storagetest::ForwardOnlyStream cutForward(cut);
    BinaryReader cutForwardReader(cutForward);
    EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonObject(cutForwardReader, true), EndOfStreamException);

    // A forged length over a short stream fails without allocating the length.
    auto forged = Hex("FF FF FF 7F 00");
    // The declared length is 0x7FFFFFFF, or 2147483647, while a single byte follows it.
    storagetest::ForwardOnlyStream forgedStream(forged);
    BinaryReader forgedReader(forgedStream);
    EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonObject(forgedReader, true), EndOfStreamException);
}

TEST(BsonReading, HeldBytesGiveTheLeadingDocumentAndFailAsTheirStreamWould) {
    auto bytes = Hex("0C 00 00 00 10 61 00 01 00 00 00 00 EE EE");
    std::span<const uint8_t> document = BsonBinaryReaderExtensions::ReadBsonDocument(std::span<const uint8_t>(bytes));
    // The result is a view into the caller's buffer, so it is valid only as long as that buffer
    // lives and is not reallocated.
    EXPECT_EQ(document.data(), bytes.data()) << "read where the bytes lie";
    EXPECT_EQ(document.size(), 12u);

    // Too few bytes and an impossible length are told apart: the first could be cured by more
    // data, the second could not.
    enum class Fails { EndOfStream, Bson };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Fails fails;
    } cases[] = {
        {"no length", Hex("0C 00"), Fails::EndOfStream},
        {"cut short", Hex("0C 00 00 00 10 61 00 01"), Fails::EndOfStream},
        {"forged length", Hex("FF FF FF 7F 00"), Fails::EndOfStream},
        {"length below 5", Hex("04 00 00 00 00 00"), Fails::Bson},
        {"negative length", Hex("FF FF FF FF 00"), Fails::Bson},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::span<const uint8_t> held(c.bytes);
        // The same bytes are read once as a span and once through a stream, and both overloads
        // have to fail with the same type.
        SpanStream stream(held);
        BinaryReader reader(stream);
        auto ignore = [](std::span<const uint8_t>) {};
        if (c.fails == Fails::EndOfStream) {
            EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonDocument(held), EndOfStreamException);
            EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonDocument(reader, ignore), EndOfStreamException);
        } else {
            EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonDocument(held), BsonException);
            EXPECT_THROW(BsonBinaryReaderExtensions::ReadBsonDocument(reader, ignore), BsonException);
        }
    }
}

TEST(BsonReading, SerializerReadsTheLeadingDocumentOfHeldBytes) {
    TessalSerializer serializer;
    serialtest::Inner inner{7, "held"};
    auto bytes = Encode(ValueRef::Of(inner));
    bytes.push_back(0xEE); // what follows the document is left alone
    // A record is read straight from the bytes, anything else through the value tree.
    serialtest::Inner record;
    // TypeOf and the address passed with it have to name the same type, here and in the map call
    // below.
    serializer.ReadBsonObject(storage::TypeOf<serialtest::Inner>(), std::span<const uint8_t>(bytes), &record);
    EXPECT_EQ(record, inner);
    std::map<std::string, Value> tree;
    serializer.ReadBsonObject(storage::TypeOf<std::map<std::string, Value>>(), std::span<const uint8_t>(bytes), &tree);
    EXPECT_EQ(tree.at("label"), Value(std::string("held")));
    EXPECT_EQ(tree.at("value"), Value(int32_t{7}));
}

TEST(CouldBeBson, SniffsWithoutMovingTheStream) {
    auto valid = Hex("0C 00 00 00 10 61 00 01 00 00 00 00");
    // Only the final zero is changed, so the declared length still matches and the terminator
    // alone decides this case.
    auto badEnd = valid;
    badEnd.back() = 0x01;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int64_t start;
        bool expected;
    };
    // Taken as a length, the first four characters of the JSON text would be 576791163, far beyond
    // its end. In the prefix case the probe starts at position 2, so length and terminator have to
    // be counted from there and not from the start of the stream.
    const Case cases[] = {
        {"one valid document", valid, 0, true},
        {"last byte not zero", badEnd, 0, false},
        {"empty", {}, 0, false},
        {"fewer than five bytes", Hex("05 00 00 00"), 0, false},
        {"a JSON text", storagetest::Bytes("{\"a\": 1, \"b\": [1, 2, 3]}"), 0, false},
        {"length below 5", Hex("04 00 00 00 00"), 0, false},
        {"a document after a prefix",
         [&] {
             auto v = Hex("AA BB");
             v.insert(v.end(), valid.begin(), valid.end());
             return v;
         }(),
         2, true},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes);
        stream.SetPosition(c.start);
        EXPECT_EQ(TessalSerializer::CouldBeBson(stream), c.expected) << c.what;
        // Checked for accepted and refused input alike, since a caller goes on to read from the
        // same position.
        EXPECT_EQ(stream.Position(), c.start) << c.what;
    }
    // The bytes are a valid document, so the refusal can only come from the stream being unable to
    // go back after the probe.
    storagetest::ForwardOnlyStream forward(valid);
    try {
        TessalSerializer::CouldBeBson(forward);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "inputStream");
        EXPECT_EQ(e.Message(), "Stream must be seekable");
    }
}
